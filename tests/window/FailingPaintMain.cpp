// The program with a refresh that fails on every paint once it has done its work, as a handler
// might: the failure must be reported once, after the paint, and the program must go on and end
// normally when closed.
#include "vcl/Exception.h"
#include "vcl/TApplication.h"
#include "window/Unit1.h"

using vcl::Application;

int main(int argc, char* argv[]) {
  return vcl::ProgramMain(argc, argv, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->SetOnPaint([refresh = Form1->OnPaint()](vcl::TObject* sender) {
      refresh(sender);
      throw vcl::Exception("the refresh failed");
    });
    Application->Run();
  });
}
