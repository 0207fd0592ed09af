#pragma once
// While the toolkit connects to the display, the libraries under it write to standard error on
// their own, past the toolkit's messages: the X library the server's refusal ("Authorization
// required, but no authorization protocol specified"), the Wayland library a missing runtime
// folder. Held back meanwhile, none of that comes before the program's one line when the start
// fails; when it succeeds, what was held is written after all.

namespace vcl::native {

// From now on standard error goes to a store of its own (where one can be made).
void HoldStandardError();
// Standard error is back, and what was held is written to it.
void PassOnStandardError();
// Standard error is back, and what was held is dropped.
void DropStandardError();

}  // namespace vcl::native
