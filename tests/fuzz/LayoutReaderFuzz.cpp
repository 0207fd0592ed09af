// libFuzzer target: the layout reader must turn any input into a tree or an ELayoutError with a
// place, never crash, hang or throw anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vcl/LayoutError.h"
#include "vcl/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)vcl::ReadLayout(text);
  } catch (const vcl::ELayoutError& error) {
    if (error.Line() < 1 || error.Column() < 1) {
      std::abort();  // every rejection must say where
    }
  }
  return 0;
}
