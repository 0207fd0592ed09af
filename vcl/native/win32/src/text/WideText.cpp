/*
 * Converts between UTF-8 and UTF-16 in two passes: a call without a buffer returns the length
 * needed, and a second fills a string of that size.
 */
#include "text/WideText.h"

#include "vcl/native/WindowsApi.h"

#include <limits>

namespace vcl::native {

std::wstring Wide(std::string_view text) {
  // The Windows calls count in int and treat a zero length as an error, so empty or longer text
  // gives an empty string.
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
  return result;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  // With the source length given, no terminator is counted: one Cyrillic letter gives 2 bytes.
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

}  // namespace vcl::native
