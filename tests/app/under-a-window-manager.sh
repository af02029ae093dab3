#!/usr/bin/env bash
# Runs one test class of a test program under a real X server with a window manager, where a
# window is activated as the window manager decides, not as the offscreen platform does (it
# activates every window it shows).
#
#   under-a-window-manager.sh TEST_PROGRAM TEST_CLASS
#
# Needs xvfb-run, Xvfb, xauth, openbox and xprop; without one of them it is skipped (exit 77).
set -euo pipefail

for tool in xvfb-run Xvfb xauth openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

# shellcheck disable=SC2016 # expanded by the inner shell
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -nolisten tcp" bash -c '
  openbox >/dev/null 2>&1 &
  manager=$!
  trap "kill $manager" EXIT
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; do
    if [ $((tries += 1)) -gt 100 ]; then
      echo "openbox did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  LEXVANE_TEST_CLASS="$2" QT_QPA_PLATFORM=xcb "$1"
' bash "$1" "$2"
