#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a clerk's desktop is: a private X display
# (Xvfb, on a display number it finds free, reachable only with this run's cookie and not
# over the network) under a real window manager (openbox), with the program's windows on the
# X platform (QT_QPA_PLATFORM=xcb). Both are stopped and their files removed when the
# command ends, however it ends; the command's exit status is this script's.
#
#   scripts/with-desktop.sh build/tests/app/test_app --gtest_filter='WindowManager.*'
set -euo pipefail

for tool in Xvfb openbox xauth mcookie xprop xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "with-desktop: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/raridi-desktop.XXXXXX")
xvfb=""
wm=""
run=""
stop() {
  [ -n "$run" ] && kill "$run" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# One cookie for any display number (the server picks its number only as it starts): an
# entry of the wild family with no address and no number, MIT-MAGIC-COOKIE-1 (in hex).
export XAUTHORITY="$dir/Xauthority"
: >"$XAUTHORITY"
echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $(mcookie)" \
  | xauth -q -f "$XAUTHORITY" nmerge -

# The server writes its display number once it takes connections.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -auth "$XAUTHORITY" 3>"$dir/display" \
  >"$dir/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-desktop: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$dir/display" ]; then
  echo "with-desktop: Xvfb gave no display number" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"

# The window manager keeps its settings and cache in this run's folder, not in the home.
XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
# Running once it names itself on the root window, as a window manager of the desktop
# standards does.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-desktop: openbox did not start:" >&2
    cat "$dir/openbox.log" >&2
    exit 1
  fi
  sleep 0.1
done

# The desktop's own runtime folder, as a login gives one.
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# (In the background, so that a signal to this script stops it and the desktop at once.)
QT_QPA_PLATFORM=xcb RARIDI_TEST_WINDOW_MANAGER=openbox "$@" &
run=$!
status=0
wait "$run" || status=$?
run=""
exit $status
