#pragma once
// How the program names itself: in the lines it says, to the desktop, and to a launcher.

#include "vcl/native/ProgramIdentity.h"

// LUMORKA_APP_ID: the installed desktop entry's name, set by the build (lumorka_identity).
inline const vcl::native::ProgramIdentity LumorkaIdentity{"lumorka", LUMORKA_APP_ID,
                                                          "LUMORKA_SHOW"};
