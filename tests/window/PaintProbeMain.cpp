// The program with its refresh wrapped for the desktop tests. Built as lumorka_counting_paint,
// the refresh also writes one line, "refresh", to standard error each time it runs, so that a
// test outside the process can count the main window's paints. Built as lumorka_failing_paint
// (LUMORKA_PAINT_FAILS), it fails on every paint once it has done its work, as a handler might:
// the failure must be reported once, after the paint, and the program must go on and end
// normally when closed.
#include <cstdio>

#include "app/Identity.h"

#include "vcl/Exception.h"
#include "vcl/TApplication.h"
#include "window/Unit1.h"

using vcl::Application;

int main(int argc, char* argv[]) {
  return vcl::ProgramMain(argc, argv, LumorkaIdentity, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->SetOnPaint([refresh = Form1->OnPaint()](vcl::TObject* sender) {
      refresh(sender);
#ifdef LUMORKA_PAINT_FAILS
      throw vcl::Exception("the refresh failed");
#else
      std::fputs("refresh\n", stderr);
      std::fflush(stderr);
#endif
    });
    Application->Run();
  });
}
