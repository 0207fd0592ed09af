// Lumorka: the program's main sequence.
#include "app/Identity.h"
#include "vcl/TApplication.h"
#include "window/Unit1.h"

using vcl::Application;

// Hands ProgramMain a callback that creates Form1 before entering Run; ProgramMain's result
// becomes the exit code.
int main(int argc, char* argv[]) {
  return vcl::ProgramMain(argc, argv, LumorkaIdentity, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
