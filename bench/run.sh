#!/usr/bin/env bash
# The benchmark: builds the program, the two floors and the measuring tools in build-bench/,
# then measures on Xvfb with openbox and writes bench/results/ (latest.md, latest.json,
# chart.png). Takes about seven minutes; not part of the tests. Installs what is missing (root).
#   bash bench/run.sh
# LUMORKA_BENCH_RUNS (start-ups per program, 20), LUMORKA_BENCH_IDLE_SECONDS (120),
# LUMORKA_BENCH_CLICKS (30) and LUMORKA_BENCH_SOAK_CLICKS (50000) make it shorter or longer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build-bench"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libxcb1-dev libxcb-icccm4-dev
          libfontconfig-dev fonts-dejavu-core qt6-translations-l10n
          python3 xvfb xauth openbox xdotool x11-utils libx11-dev libxdamage-dev libxtst-dev
          dbus-daemon dbus-bin at-spi2-core libbenchmark-dev strace valgrind librsvg2-bin)
# shellcheck source=bench/install_missing.sh
source "$here/bench/install_missing.sh"
install_missing "${packages[@]}"

if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORKA_BENCHMARKS=ON -DBUILD_TESTING=OFF \
    -DLUMORKA_DESKTOP_TESTS=OFF
fi
cmake --build "$build" --target lumorka xlib_floor qt_floor screenwatch refresh_bench rules_bench
exec python3 "$here/bench/run.py" --build "$build" --out "$here/bench/results"
