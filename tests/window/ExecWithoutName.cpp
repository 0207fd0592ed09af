// Starts a program the way no shell would: `exec_without_name empty PROGRAM` gives it an empty
// argv[0], `exec_without_name none PROGRAM` no argument vector entries at all.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: exec_without_name empty|none PROGRAM\n", stderr);
    return 2;
  }
  std::array<char, 1> empty{};
  std::array<char*, 2> withEmptyName = {empty.data(), nullptr};
  std::array<char*, 1> none = {nullptr};
  char** arguments = std::strcmp(argv[1], "none") == 0 ? none.data() : withEmptyName.data();
  execve(argv[2], arguments, environ);
  std::perror("exec_without_name");
  return 127;
}
