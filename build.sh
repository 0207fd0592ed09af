#!/usr/bin/env bash
# Builds Lumorka and either runs its tests or starts it.
#   bash build.sh test   install what is missing, build, run every test with ctest
#   bash build.sh run    install what is missing, build, start the program
# Packages come from Debian 12; installing them needs root (or sudo).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="${LUMORKA_BUILD_DIR:-$here/build}"
mode="${1:-}"

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  qt6-base-dev libgl-dev libgtest-dev libxcb1-dev libfontconfig-dev
  fonts-dejavu-core qt6-translations-l10n
  # desktop tests: a real X server, a window manager and the tools a person's input goes through
  python3 xvfb xauth openbox xdotool xclip x11-utils wmctrl imagemagick libxfixes3 libx11-6 strace
  # ... and what a screen reader finds: a session bus, the accessibility bus, AT-SPI for Python
  dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
  # the desktop entry, the AppStream file and the Debian package, checked by their validators
  desktop-file-utils appstream lintian dpkg-dev file gzip
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [CMAKE OPTIONS...]
configure_and_build() {
  local dir=$1
  shift
  if [[ ! -f $dir/build.ninja ]]; then
    cmake -S "$here" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir"
}

case "$mode" in
  test)
    install_missing
    configure_and_build "$build"
    # The unit and widget tests once more under AddressSanitizer, UBSan and LeakSanitizer, and
    # the program itself on the real desktop.
    configure_and_build "$build-sanitize" -DLUMORKA_SANITIZE=ON
    ctest --test-dir "$build-sanitize" --exclude-regex layout_reader_fuzz --output-on-failure \
      -j "$(nproc)"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    ;;
  run)
    install_missing
    configure_and_build "$build"
    exec "$build/app/lumorka"
    ;;
  *)
    echo "usage: bash build.sh test|run" >&2
    exit 2
    ;;
esac
