#pragma once
// Calls run from the event loop later, after what already waits, through a message-only window.

#include <functional>

namespace vcl::native {

// Makes the window the calls come through; false if Windows refuses.
bool PreparePostedCalls();
// Runs `call` from the event loop. The call guards itself: what escapes it is dropped.
void PostToLoop(std::function<void()> call);

}  // namespace vcl::native
