// The rules alone: the cost of one refresh's worth of computing, and of one toggle.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "rules/SegmentCode.h"

namespace {

using rules::CellCaptions;
using rules::CodeTexts;
using rules::SegmentColor;
using rules::ToggleCaption;

// Cell 0 receives bit 7 and cell 7 bit 0, so 0xA5 becomes 1, 0, 1, 0, 0, 1, 0, 1.
CellCaptions CaptionsOf(int value) {
  CellCaptions captions;
  for (std::size_t cell = 0; cell < 8; ++cell) {
    captions[cell].assign(1, ((value >> (7 - cell)) & 1) != 0 ? '1' : '0');
  }
  return captions;
}

void CodeTextsOfEveryByte(benchmark::State& state) {
  // The captions are built outside the timed loop, leaving only CodeTexts in the measurement.
  std::array<CellCaptions, 256> all;
  for (int value = 0; value < 256; ++value) {
    all[static_cast<std::size_t>(value)] = CaptionsOf(value);
  }
  std::size_t at = 0;
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(CodeTexts(all[at]));
    // The mask wraps 255 back to 0, so the iterations cycle through all 256 values.
    at = (at + 1) & 255;
  }
}
BENCHMARK(CodeTextsOfEveryByte);

void EightSegmentColors(benchmark::State& state) {
  // Four cells are set and four clear, so both colours are chosen equally often; one iteration
  // covers eight calls.
  const CellCaptions captions = CaptionsOf(0xA5);
  while (state.KeepRunning()) {
    for (const auto& caption : captions) {
      benchmark::DoNotOptimize(SegmentColor(caption));
    }
  }
}
BENCHMARK(EightSegmentColors);

void ToggleOneCaption(benchmark::State& state) {
  std::string caption = "0";
  while (state.KeepRunning()) {
    // Each result is the next input, so the calls alternate between "0" and "1".
    caption = ToggleCaption(caption);
    benchmark::DoNotOptimize(caption);
  }
}
BENCHMARK(ToggleOneCaption);

}  // namespace

BENCHMARK_MAIN();
