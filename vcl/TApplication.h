#pragma once
// The application object: one per process, made by ProgramMain before the program's main sequence
// runs and destroyed after it. It owns the forms, runs the event loop, guards every delivered
// event, and carries the application title (from the executable's name) that titles the taskbar
// entry and every message box.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/TComponent.h"
#include "vcl/TForm.h"
#include "vcl/TNotifyEvent.h"

class QApplication;

namespace vcl {

// How the desktop asked for the program's window to be shown at start-up.
enum class TShowRequest { Normal, Maximized, MinimizedWithoutActivation };

class TApplication : public TComponent {
 public:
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
  void DestroyForm(TForm* form) {
    if (form == mainForm_) {
      mainForm_ = nullptr;
    }
    RemoveAndDestroy(form);
  }

  // Applies the start-up show request and runs the event loop until Terminate's request is taken.
  void Run();
  // Posts a quit request; the loop ends when it takes it.
  void Terminate();
  [[nodiscard]] bool Terminated() const { return terminated_; }
  // The desktop session is ending (log off, shut down): the program consents and ends.
  void SessionEnding();

  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] TForm* MainForm() const { return mainForm_; }
  [[nodiscard]] TShowRequest ShowRequest() const { return showRequest_; }

  // Runs an event handler; a failure inside it is reported (EAbort silently) and the program
  // goes on with what the handler had changed until then.
  void Dispatch(const TNotifyEvent& handler, TObject* sender);
  // The stop-sign box with the failure's message, titled with the application title.
  void ShowException(const std::string& message);

  [[nodiscard]] std::string_view ClassName() const override { return "TApplication"; }

 private:
  void BuildForm(TForm& form);

  int argc_ = 1;
  std::vector<char*> argv_;
  std::unique_ptr<QApplication> qt_;
  std::string title_;
  TForm* mainForm_ = nullptr;
  TShowRequest showRequest_ = TShowRequest::Normal;
  bool terminated_ = false;
  int dispatchDepth_ = 0;
};

// The one application object, set while ProgramMain runs.
extern TApplication* Application;

// The process around the program's main sequence: sets up the platform and the application
// object, runs the sequence, tears everything down. Returns the exit status: 0 after a normal
// end, 1 when a failure escapes the sequence (reported in a box titled "Application Error") or
// when there is no display to show a window on.
int ProgramMain(int argc, char** argv, const std::function<void()>& mainSequence);

}  // namespace vcl
