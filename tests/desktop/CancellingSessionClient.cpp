// A session client like an editor with unsaved work: asked to save itself for a log-off, it asks
// to interact with the user and then cancels the log-off. Checkpoints it lets pass. It writes
// "registered" on standard output once it has joined the session and "cancelled" each time it
// has cancelled a log-off, and ends when the session manager tells it to die.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Say(const char* line) {
  std::puts(line);
  std::fflush(stdout);
}

void Interact(SmcConn connection, SmPointer /*data*/) {
  SmcInteractDone(connection, True);  // True: cancel the shutdown
  SmcSaveYourselfDone(connection, True);
  Say("cancelled");
}

void SaveYourself(SmcConn connection, SmPointer /*data*/, int /*saveType*/, Bool shutdown,
                  int interactStyle, Bool /*fast*/) {
  if (shutdown == True && interactStyle == SmInteractStyleAny &&
      SmcInteractRequest(connection, SmDialogNormal, Interact, nullptr) == True) {
    return;
  }
  SmcSaveYourselfDone(connection, True);
}

void Die(SmcConn connection, SmPointer /*data*/) {
  SmcCloseConnection(connection, 0, nullptr);
  std::exit(0);
}

void Ignore(SmcConn /*connection*/, SmPointer /*data*/) {}

// The properties a session manager wants of every client; never to be restarted, like the
// program itself, so that the test's saved session holds neither.
void SetProperties(SmcConn connection, const char* program) {
  std::string user = std::getenv("USER") != nullptr ? std::getenv("USER") : "user";
  std::array<SmPropValue, 1> programValue = {
      {{static_cast<int>(std::strlen(program)), const_cast<char*>(program)}}};
  std::array<SmPropValue, 1> userValue = {{{static_cast<int>(user.size()), user.data()}}};
  char never = SmRestartNever;
  std::array<SmPropValue, 1> hintValue = {{{1, &never}}};
  std::array<SmProp, 5> properties = {{
      {const_cast<char*>(SmProgram), const_cast<char*>(SmARRAY8), 1, programValue.data()},
      {const_cast<char*>(SmUserID), const_cast<char*>(SmARRAY8), 1, userValue.data()},
      {const_cast<char*>(SmRestartCommand), const_cast<char*>(SmLISTofARRAY8), 1,
       programValue.data()},
      {const_cast<char*>(SmCloneCommand), const_cast<char*>(SmLISTofARRAY8), 1,
       programValue.data()},
      {const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1, hintValue.data()},
  }};
  std::array<SmProp*, 5> list = {&properties[0], &properties[1], &properties[2], &properties[3],
                                 &properties[4]};
  SmcSetProperties(connection, static_cast<int>(list.size()), list.data());
}

}  // namespace

int main(int /*argc*/, char* argv[]) {
  SmcCallbacks callbacks{};
  callbacks.save_yourself.callback = SaveYourself;
  callbacks.die.callback = Die;
  callbacks.save_complete.callback = Ignore;
  callbacks.shutdown_cancelled.callback = Ignore;
  std::array<char, 256> error{};
  char* id = nullptr;
  SmcConn connection =
      SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor,
                        SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                            SmcShutdownCancelledProcMask,
                        &callbacks, nullptr, &id, static_cast<int>(error.size()), error.data());
  if (connection == nullptr) {
    std::fprintf(stderr, "cannot join the session: %s\n", error.data());
    return 1;
  }
  std::free(id);
  SetProperties(connection, argv[0]);
  Say("registered");
  IceConn ice = SmcGetIceConnection(connection);
  pollfd watched = {IceConnectionNumber(ice), POLLIN, 0};
  while (poll(&watched, 1, -1) >= 0) {
    if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) {
      return 1;
    }
  }
  return 1;
}
