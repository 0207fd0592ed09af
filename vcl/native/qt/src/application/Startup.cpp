#include "application/Startup.h"

#include "vcl/native/StartupFonts.h"

namespace vcl::native {
namespace {

ProgramIdentity startedIdentity;

}  // namespace

const ProgramIdentity& StartedIdentity() {
  return startedIdentity;
}

NativeApplication::Started NativeApplication::Start(const ProgramIdentity& identity,
                                                    const char* argv0, const std::string& title) {
  startedIdentity = identity;
  // In this order: the standard streams before anything opens a file, the display chosen before
  // the toolkit reads the environment, the signals caught before it has a window to leave behind.
  KeepStandardStreams();
  for (const auto check : {DescriptorProblem, ChooseDisplay}) {
    if (std::string problem = check(); !problem.empty()) {
      return {nullptr, std::move(problem)};
    }
  }
  CatchSessionSignals();
  ToolkitStarting();
  UseStartupFonts();
  std::unique_ptr<NativeApplication> application = Create(identity, argv0, title);
  if (std::string problem = ScreenProblem(); !problem.empty()) {
    return {nullptr, std::move(problem)};
  }
  return {std::move(application), {}};
}

}  // namespace vcl::native
