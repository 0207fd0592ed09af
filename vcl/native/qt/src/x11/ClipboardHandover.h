#pragma once
// At the end, what the program holds on the clipboard goes to the desktop's clipboard manager,
// which keeps it for pasting once the program has gone (the CLIPBOARD_MANAGER selection's
// SAVE_TARGETS). The toolkit does so as it tears down, but waits five seconds for the manager's
// answer: a manager that is stopped, or one that keeps copies of its own and never answers
// (xfce4-clipman 1.6), kept the ended program's process alive that long after its window had
// gone. Done here first, with a short wait; whatever the program still holds afterwards it gives
// up, and the toolkit finds nothing left to hand over.

#include <chrono>

namespace vcl::native {

// Hands the clipboard over, waiting for the manager at most `bound`; nothing where the program
// holds no selection or there is no X server. Runs a loop of its own meanwhile.
void HandOverClipboard(std::chrono::milliseconds bound);

}  // namespace vcl::native
