#!/usr/bin/env bash
# Builds Lumorka and either starts it or runs its tests.
#   bash build.sh run       check for a display, install what running needs, build the program, start it
#   bash build.sh test      install what the tests need as well, build everything (the Windows
#                           program too), run every test (the Windows ones under Wine)
#   bash build.sh package   build the Debian package (build-package/lumorka_*.deb)
#   bash build.sh windows   cross-build the Windows program and its installer (build-windows/)
# Packages come from Debian 12; when not run as root, installing them asks sudo.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode="${1:-}"

# What building and running the program needs.
run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-icccm4-dev libfontconfig-dev
  fonts-dejavu-core qt6-translations-l10n
)
# What only the tests need, beside that.
test_packages=(
  # unit and widget tests, the sanitizer build and the layout reader's fuzzer, and the formatting check
  libgtest-dev python3 clang libclang-rt-14-dev clang-format
  # desktop tests: a real X server, window managers and the tools a person's input goes through
  xvfb xauth openbox xfwm4 xdotool xclip x11-utils wmctrl imagemagick libxfixes3 libx11-6 strace
  # ... keyboard layouts and maps (setxkbmap, xmodmap), an input method (ibus) and a protocol
  # tracer (xtrace)
  x11-xkb-utils x11-xserver-utils ibus xtrace
  # ... mutter and kwin as well (kwin draws no frames without its Breeze style)
  mutter kwin-x11 kwin-style-breeze
  # ... and Wayland sessions: mutter, kwin and Weston with Xwayland, and Qt's Wayland plugin,
  # which any other Qt program would bring in
  kwin-wayland weston xwayland qt6-wayland
  # ... and what a screen reader finds: a session bus, the accessibility bus, AT-SPI for Python,
  # and the Orca screen reader speaking through speech-dispatcher (in a process namespace)
  dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
  orca speech-dispatcher speech-dispatcher-espeak-ng procps util-linux
  # ... a clipboard manager
  xfce4-clipman
  # ... a face with Chinese, Japanese and Korean letters, for the toolkit's texts in those
  # languages
  fonts-wqy-microhei
  # ... and a session manager (xfce4-session), with the session library for a client that
  # cancels a log-off
  xfce4-session libsm-dev
  # the desktop entry, the AppStream file and the Debian package, checked by their validators
  desktop-file-utils appstream lintian
)
# What making the Debian package needs, beside the run set (the tests make it too).
package_packages=(dpkg-dev file gzip binutils)
# What cross-building the Windows program and its installer needs (the tests build it too, and
# run it under Wine).
windows_packages=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix msitools wixl)
# What running the Windows program's tests under Wine needs, beside the desktop tools above.
wine_packages=(wine wine64 libwine fonts-wine xvfb)

# install_missing PACKAGE...: installs those not installed yet, asking dpkg once for all of them.
install_missing() {
  local installed missing=()
  installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "$@" 2>/dev/null |
    awk '$2 == "ii" { print $1 }' || true)
  for p in "$@"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [CMAKE OPTIONS...]: configures DIR once; later builds reconfigure themselves.
configure() {
  local dir=$1
  shift
  [[ -f $dir/build.ninja ]] || cmake -S "$here" -B "$dir" -G Ninja "$@"
}

# Why no window can be shown here, or nothing: a display is named and something answers there.
display_problem() {
  case "${QT_QPA_PLATFORM:-}" in
    "" | xcb* | wayland*) ;;
    *) return 0 ;;  # another of Qt's platforms, such as offscreen or vnc: the program checks it
  esac
  if [[ -n ${WAYLAND_DISPLAY:-} && ${QT_QPA_PLATFORM:-} != xcb* ]]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
    [[ -S $socket ]] && return 0
    [[ -z ${DISPLAY:-} ]] && { echo "no Wayland compositor answers at $socket"; return 0; }
  fi
  if [[ -z ${DISPLAY:-} ]]; then
    echo "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
    return 0
  fi
  local host=${DISPLAY%:*} number=${DISPLAY##*:}
  number=${number%%.*}
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "DISPLAY \"$DISPLAY\" names no display"
  elif [[ -z $host || $host == unix ]]; then
    [[ -S /tmp/.X11-unix/X$number ]] || echo "no X server answers at DISPLAY \"$DISPLAY\""
  elif ! timeout 3 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null; then
    echo "no X server answers at DISPLAY \"$DISPLAY\""
  fi
}

case "$mode" in
  run)
    problem=$(display_problem)
    if [[ -n $problem ]]; then
      echo "lumorka: cannot start: $problem" >&2
      exit 1
    fi
    install_missing "${run_packages[@]}"
    configure "$here/build" -DBUILD_TESTING=OFF
    cmake --build "$here/build" --target lumorka
    exec "$here/build/app/lumorka"
    ;;
  test)
    install_missing "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" \
      "${windows_packages[@]}" "${wine_packages[@]}"
    configure "$here/build-test"
    cmake --build "$here/build-test"
    # The Windows program and its tests, cross-built and run under Wine on the same desktops.
    configure "$here/build-windows-test" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/MingwToolchain.cmake" \
      -DLUMORKA_LINUX_PROGRAM="$here/build-test/app/lumorka"
    cmake --build "$here/build-windows-test"
    # The unit and widget tests once more under AddressSanitizer, UBSan and LeakSanitizer, and
    # the program itself on the real desktop.
    configure "$here/build-sanitize" -DLUMORKA_SANITIZE=ON
    cmake --build "$here/build-sanitize"
    ctest --test-dir "$here/build-sanitize" --exclude-regex layout_reader_fuzz \
      --output-on-failure -j "$(nproc)"
    ctest --test-dir "$here/build-windows-test" --output-on-failure -j "$(nproc)"
    ctest --test-dir "$here/build-test" --output-on-failure -j "$(nproc)"
    ;;
  package)
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    configure "$here/build-package" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release
    cmake --build "$here/build-package"
    (cd "$here/build-package" && cpack)
    ;;
  windows)
    install_missing "${windows_packages[@]}"
    configure "$here/build-windows" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$here/cmake/MingwToolchain.cmake"
    cmake --build "$here/build-windows"
    echo "Built: $here/build-windows/app/lumorka.exe and" "$here"/build-windows/lumorka-*-x64.msi
    ;;
  *)
    echo "usage: bash build.sh run|test|package|windows" >&2
    exit 2
    ;;
esac
