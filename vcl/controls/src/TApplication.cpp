/*
 * ProgramMain starts the native toolkit, runs the caller's main sequence and turns a failed start
 * or an escaping exception into exit code 1. A form built while there is no main form becomes the
 * main one, and closing it ends the event loop through Terminate. The global Application pointer
 * is set by the constructor and cleared last in the destructor, after the forms and the toolkit
 * are gone.
 */
#include "vcl/TApplication.h"

#include <cstdio>
#include <utility>

#include "vcl/ApplicationTitle.h"
#include "vcl/native/MessageBox.h"
#include "vcl/native/Platform.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

const char* ProgramName(int argc, char** argv) {
  return argc > 0 ? argv[0] : nullptr;
}
std::string TitleOf(const char* programName) {
  return ApplicationTitleFromPath(native::ExecutablePath(programName));
}

}  // namespace

TApplication::TApplication(std::unique_ptr<native::NativeApplication> native, std::string title)
    : TComponent(nullptr), title_(std::move(title)), native_(std::move(native)) {
  native_->SetHost(*this);
  Application = this;
}

TApplication::TApplication(int argc, char** argv)
    : TApplication(native::NativeApplication::Create({}, ProgramName(argc, argv),
                                                     TitleOf(ProgramName(argc, argv))),
                   TitleOf(ProgramName(argc, argv))) {}

TApplication::~TApplication() {
  // Shutdown: pop-ups hidden, the forms destroyed, then the toolkit.
  native_->HidePopups();
  // Called explicitly because the base destructor runs only after native_ is destroyed, too late
  // for forms that own native windows.
  DestroyComponents();
  native_.reset();
  Application = nullptr;
}

void TApplication::BuildForm(TForm& form) {
  const bool first = mainForm_ == nullptr;
  if (first) {
    switch (native_->StartupShowRequest()) {
      case native::ShowRequest::Normal:
        break;
      case native::ShowRequest::Maximized:
        // The window is not visible yet, so the state is only remembered. It has to be set before
        // Construct, which may already show the form.
        form.SetWindowState(TWindowState::wsMaximized);
        break;
      case native::ShowRequest::MinimizedWithoutActivation:
        form.SetWindowState(TWindowState::wsMinimized);
        break;
    }
  }
  form.Construct();
  if (first) {
    // Reached only when Construct did not throw, so a form that failed to load never becomes the
    // main one.
    mainForm_ = &form;
    form.closeEndsProgram_ = [this] { Terminate(); };
  }
}

void TApplication::DestroyForm(TForm* form) {
  if (form == mainForm_) {
    mainForm_ = nullptr;
  }
  RemoveAndDestroy(form);
}

void TApplication::Run() {
  if (mainForm_ != nullptr && !mainForm_->Visible()) {
    mainForm_->Show();
  }
  native_->Run();
  // Set once the loop has returned; Terminate itself only asks it to quit.
  terminated_ = true;
}

void TApplication::Terminate() {
  native_->Quit();
}

int ProgramMain(int argc, char** argv, const native::ProgramIdentity& identity,
                const std::function<void()>& mainSequence) {
  std::string title = TitleOf(ProgramName(argc, argv));
  native::NativeApplication::Started started =
      native::NativeApplication::Start(identity, ProgramName(argc, argv), title);
  if (started.application == nullptr) {
    std::fprintf(stderr, "%s: cannot start: %s\n", identity.name.c_str(), started.problem.c_str());
    return 1;
  }
  // Declared outside the try block so that it still exists while a handler shows its message box.
  TApplication application(std::move(started.application), std::move(title));
  try {
    mainSequence();
  } catch (const std::exception& failure) {
    native::RunMessageBox("Application Error", failure.what(), native::MessageIcon::Stop);
    return 1;
  } catch (...) {
    native::RunMessageBox("Application Error", "Unknown failure", native::MessageIcon::Stop);
    return 1;
  }
  return 0;
}

}  // namespace vcl
