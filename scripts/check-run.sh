#!/usr/bin/env bash
# Runs the README's first command, scripts/run.sh, as a newcomer would: on a
# private X display (Xvfb) with a window manager (openbox). Passes when the
# window titled "Morvessa" shows and the program, once that window is closed
# through the window manager, ends with exit status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
morvessa_install_deps

work=$(mktemp -d /tmp/morvessa-check-run.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "check-run: $*" >&2
  if [ -s "$work/run.log" ]; then
    echo "---- last lines of scripts/run.sh's output" >&2
    tail -n 30 "$work/run.log" >&2
  fi
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.2
  done
}

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM  # the test suite runs headless; this is the real desktop

mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox >/dev/null 2>&1 &
pids+=($!)
wait_for 20 wmctrl -m || fail "openbox did not start on $DISPLAY"

echo "== scripts/run.sh on $DISPLAY (it builds first)"
scripts/run.sh >"$work/run.log" 2>&1 &
program=$!
pids+=("$program")

main_window() { xdotool search --onlyvisible --name '^Morvessa$' | head -n 1; }
window=""
deadline=$((SECONDS + 1800))
while [ -z "$window" ]; do
  kill -0 "$program" 2>/dev/null || fail "scripts/run.sh ended before the main window showed"
  [ $SECONDS -ge $deadline ] && fail "no window titled Morvessa showed"
  sleep 0.5
  window=$(main_window 2>/dev/null || true)
done
echo "the window titled \"$(xdotool getwindowname "$window")\" shows"

wmctrl -i -c "$window"
status=0
deadline=$((SECONDS + 30))
while kill -0 "$program" 2>/dev/null; do
  [ $SECONDS -ge $deadline ] && fail "the program did not end after its window was closed"
  sleep 0.2
done
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "closed through the window manager, the program ended with status 0"
