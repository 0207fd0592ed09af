#pragma once
// How a program names itself, handed down by the program: the class library names no program.

#include <string>

namespace vcl::native {

struct ProgramIdentity {
  // Starts each line the program says itself ("NAME: cannot start: ...").
  std::string name;
  // The name of its installed desktop entry, by which a desktop matches its windows to the
  // entry's name and icon; empty for none.
  std::string appId;
  // The environment variable in which a launcher asks for the first window shown maximised or
  // minimised, where the platform hands a process no show request of its own; empty for none.
  std::string showVariable;
};

}  // namespace vcl::native
