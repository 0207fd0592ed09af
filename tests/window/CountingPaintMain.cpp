// The program whose refresh also writes one line, "refresh", to standard error each time it
// runs, so that a test outside the process can count the paints of the main window.
#include <cstdio>

#include "vcl/TApplication.h"
#include "window/Unit1.h"

using vcl::Application;

int main(int argc, char* argv[]) {
  return vcl::ProgramMain(argc, argv, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->SetOnPaint([refresh = Form1->OnPaint()](vcl::TObject* sender) {
      refresh(sender);
      std::fputs("refresh\n", stderr);
      std::fflush(stderr);
    });
    Application->Run();
  });
}
