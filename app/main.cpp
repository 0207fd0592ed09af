// Lumorka: the program's main sequence.
#include "vcl/TApplication.h"
#include "window/Unit1.h"

using vcl::Application;

// Whatever ProgramMain returns becomes the process exit code; the lambda holds the start-up order.
int main(int argc, char* argv[]) {
  return vcl::ProgramMain(argc, argv, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
