#!/usr/bin/env bash
# Starts the installed program under a headless Weston through Qt's Wayland plugin, in its
# normal and its minimised start, and saves what the compositor shows.
#   bash tools/wayland_check.sh [PROGRAM] [OUTPUT FOLDER]
# Needs the packages weston and qt6-wayland (installed if missing, as root).
set -euo pipefail
program=$(realpath "${1:-build-test/stage/bin/lumorka}")
out=$(realpath -m "${2:-build-test/wayland}")
for p in weston qt6-wayland; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    { apt-get update -qq && apt-get install -y -qq --no-install-recommends "$p"; }
done
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=lumorka-check QT_QPA_PLATFORM=wayland
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
  --use-pixman --debug >"$out/weston.log" 2>&1 &
weston_pid=$!
trap 'kill $weston_pid 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do [[ -S $runtime/$WAYLAND_DISPLAY ]] && break; sleep 0.1; done

status=0
for show in normal minimized; do
  LUMORKA_SHOW=$show "$program" >"$out/$show.log" 2>&1 &
  pid=$!
  sleep 3
  if kill -0 $pid 2>/dev/null; then
    (cd "$out" && rm -f wayland-screenshot-*.png && weston-screenshooter && mv wayland-screenshot-*.png "$show.png")
    echo "$show: running; screen saved as $out/$show.png"
    kill $pid
    wait $pid || true
  else
    wait $pid || status=$?
    echo "$show: ended early with status $status: $(cat "$out/$show.log")"
    status=1
  fi
done
exit $status
