#!/usr/bin/env bash
# The Windows program's benchmark under Wine: start to painted window and memory of lumorka.exe
# against a bare Win32 window (bench/wine/BareWindow.cpp), taking turns on Xvfb with openbox,
# and the sizes of the program and its installer. Writes bench/results/wine.md and wine.json.
# Not part of the tests. Installs what is missing (root). LUMORKA_BENCH_RUNS (20) sets the turns.
#   bash bench/wine.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(cmake ninja-build g++ python3 xvfb openbox xdotool x11-utils libx11-dev libxdamage-dev
          libxtst-dev g++-mingw-w64-x86-64-posix msitools wixl wine wine64 libwine fonts-wine
          qt6-base-dev libgl-dev libxcb1-dev libxcb-icccm4-dev libfontconfig-dev libbenchmark-dev)
# shellcheck source=bench/install_missing.sh
source "$here/bench/install_missing.sh"
install_missing "${packages[@]}"

# The screen watcher, from the Linux benchmark's build; the two Windows programs and the installer
# as users get them (Release, stripped).
if [[ ! -f $here/build-bench/build.ninja ]]; then
  cmake -S "$here" -B "$here/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORKA_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF -DLUMORKA_DESKTOP_TESTS=OFF
fi
cmake --build "$here/build-bench" --target screenwatch
windows="$here/build-bench-windows"
if [[ ! -f $windows/build.ninja ]]; then
  cmake -S "$here" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORKA_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF -DCMAKE_TOOLCHAIN_FILE="$here/cmake/MingwToolchain.cmake"
fi
cmake --build "$windows" --target lumorka bare_window lumorka_msi
exec python3 "$here/bench/wine.py" --watch "$here/build-bench/bench/screenwatch" --build "$windows" \
  --out "$here/bench/results"
