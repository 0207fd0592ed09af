#include "vcl/TApplication.h"

#include <cstdio>

#include "vcl/ApplicationTitle.h"
#include "vcl/native/MessageBox.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(int argc, char** argv)
    : TComponent(nullptr),
      title_(ApplicationTitleFromPath(native::ExecutablePath(argc > 0 ? argv[0] : nullptr))),
      showRequest_(native::StartupShowRequest()),
      native_(native::NativeApplication::Create(argc > 0 ? argv[0] : nullptr, title_, *this)) {
  Application = this;
}

TApplication::~TApplication() {
  // Shutdown: pop-ups hidden, the forms destroyed, then the toolkit.
  native_->HidePopups();
  DestroyComponents();
  native_.reset();
  Application = nullptr;
}

void TApplication::BuildForm(TForm& form) {
  const bool first = mainForm_ == nullptr;
  if (first) {
    switch (showRequest_) {
      case native::ShowRequest::Normal:
        break;
      case native::ShowRequest::Maximized:
        form.SetWindowState(TWindowState::wsMaximized);
        break;
      case native::ShowRequest::MinimizedWithoutActivation:
        form.SetWindowState(TWindowState::wsMinimized);
        break;
    }
  }
  form.Construct();
  if (first) {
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
  terminated_ = true;
}

void TApplication::Terminate() {
  native_->Quit();
}

int ProgramMain(int argc, char** argv, const std::function<void()>& mainSequence) {
  native::KeepStandardStreams();
  for (const auto check : {native::DescriptorProblem, native::ChooseDisplay}) {
    if (const std::string problem = check(); !problem.empty()) {
      std::fprintf(stderr, "lumorka: cannot start: %s\n", problem.c_str());
      return 1;
    }
  }
  native::CatchSessionSignals();
  native::ToolkitStarting();
  native::UseStartupFonts();
  TApplication application(argc, argv);
  if (const std::string problem = native::ScreenProblem(); !problem.empty()) {
    std::fprintf(stderr, "lumorka: cannot start: %s\n", problem.c_str());
    return 1;
  }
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
