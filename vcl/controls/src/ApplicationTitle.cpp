#include "vcl/ApplicationTitle.h"

#include <algorithm>

#include "vcl/native/Platform.h"

namespace vcl {
namespace {

// The length of the UTF-8 sequence that `lead` begins (1 for anything malformed).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0U) {
    return 4;
  }
  if (lead >= 0xE0U) {
    return 3;
  }
  return lead >= 0xC0U ? 2 : 1;
}

}  // namespace

std::string ApplicationTitleFromPath(std::string_view executablePath) {
  std::string_view name = executablePath;
  if (const auto slash = name.find_last_of(native::FolderSeparators());
      slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  if (name.empty()) {
    return {};
  }
  // The first character stays as it is, however many bytes it takes; the rest are lower-cased
  // by characters, so that a Cyrillic name comes out right too.
  const std::size_t first =
      std::min(name.size(), SequenceLength(static_cast<unsigned char>(name.front())));
  return std::string(name.substr(0, first)) + native::LowerCase(name.substr(first));
}

}  // namespace vcl
