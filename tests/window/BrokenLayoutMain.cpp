// The program built with a layout that cannot be read. When the failure box appears it writes
// what the box shows, and whether Form1 is empty again, to standard output, then dismisses it.
#include <cstdio>

#include "app/Identity.h"

#include "tests/support/TestApplication.h"
#include "window/Unit1.h"

using vcl::Application;

int main(int argc, char* argv[]) {
  static testing_support::SeenBox seen;
  static std::unique_ptr<QTimer> watch;
  const int status = vcl::ProgramMain(argc, argv, LumorkaIdentity, [] {
    watch = testing_support::WatchForMessageBox(seen, [](QMessageBox& box) {
      std::printf("title=%s\ntext=%s\nform1=%s\nbuttons=%s\n", qPrintable(seen.title),
                  qPrintable(seen.text), Form1 == nullptr ? "empty" : "set",
                  qPrintable(seen.buttons.join(',')));
      std::fflush(stdout);
      box.defaultButton()->click();
    });
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
  return status;
}
