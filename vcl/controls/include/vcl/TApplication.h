#pragma once
// The application object: one per process, made by ProgramMain before the program's main sequence
// runs and destroyed after it. It owns the forms, runs the event loop, and carries the application
// title (from the executable's name) that titles the taskbar entry and every message box.

#include <functional>
#include <memory>
#include <string>

#include "vcl/TComponent.h"
#include "vcl/TForm.h"
#include "vcl/native/NativeApplication.h"
#include "vcl/native/ProgramIdentity.h"
#include "vcl/native/host/ApplicationHost.h"

namespace vcl {

class TApplication : public TComponent, private native::ApplicationHost {
  VCL_CLASS(TApplication)

 public:
  // Around a started native application, titled `title`.
  TApplication(std::unique_ptr<native::NativeApplication> native, std::string title);
  // For tests and measurements: the toolkit started as the process stands, the program unnamed.
  TApplication(int argc, char** argv);
  ~TApplication() override;

  // Runs the optional start-up hook; none is installed.
  void Initialize() {}

  // Allocates a Form, stores it in `reference`, builds it from its layout and shows it; the first
  // form created becomes the main form. If building fails, `reference` is empty again.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>(this);
    reference = form.get();
    TForm* raw = form.get();
    InsertComponent(std::move(form));
    try {
      BuildForm(*raw);
    } catch (...) {
      reference = nullptr;
      RemoveAndDestroy(raw);
      throw;
    }
  }

  // Destroys a form before the application ends (the application destroys the rest at its end).
  void DestroyForm(TForm* form);

  // Applies the start-up show request and runs the event loop until Terminate's request is taken.
  void Run();
  // Posts a quit request; the loop ends when it takes it.
  void Terminate();
  [[nodiscard]] bool Terminated() const { return terminated_; }

  // The desktop session is ending (log-off, shutdown): nothing here refuses, so the program
  // consents and ends.
  void SessionEnding() override { Terminate(); }

  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] TForm* MainForm() const { return mainForm_; }

 private:
  void BuildForm(TForm& form);

  std::string title_;
  std::unique_ptr<native::NativeApplication> native_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

// The one application object, set while it exists.
extern TApplication* Application;

// The process around the program's main sequence: sets up the platform and the application
// object for the program named by `identity`, runs the sequence, tears everything down. Returns
// the exit status: 0 after a normal end, 1 when a failure escapes the sequence (reported in a box
// titled "Application Error") or when the program cannot start (said in one line, "NAME: cannot
// start: why").
int ProgramMain(int argc, char** argv, const native::ProgramIdentity& identity,
                const std::function<void()>& mainSequence);

}  // namespace vcl
