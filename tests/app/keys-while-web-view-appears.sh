#!/usr/bin/env bash
# Keys typed while a main window shows its first web page all reach that window's search field:
# none is lost and none goes to another window. Each run starts a fresh instance of the program
# under a real X server with a window manager, a second instance's window behind it with the
# focus in its search field; in the fresh one its first HTML page is asked for, and 120 to 240 ms
# later a 40-letter word is typed at 5 ms a key. The window must also be the one
# it was: a window made anew on the screen loses what was typed into it meanwhile.
#
#   keys-while-web-view-appears.sh PROGRAM [RUNS]
#
# Needs Xvfb, openbox, xdotool, xclip and x11-utils; without one of them it is skipped (exit 77).
set -euo pipefail

program=$(realpath "$1")
runs=${2:-20}
word=qwertyuiopasdfghjklzxcvbnmqwertyuiopasdf
mark=9
clipboard_sentinel=nothing-copied
shortest_delay_ms=120
longest_delay_ms=240
# Where the program's window puts its group pop-up and its search field, menu bar included.
group_popup=(400 35)
search_field=(590 36)

for tool in Xvfb openbox xdotool xclip xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

# The folder's name is no private folder's of the program, whose start-up sweep would take it.
work=$(mktemp -d "${TMPDIR:-/tmp}/keys-web-view.XXXXXX")
started=()
cleanup() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "$*" >&2
  exit 1
}

# Polls the command until it succeeds, for at most the seconds given.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

start_screen() {
  local number
  for number in $(seq 80 99); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
      Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
      started+=($!)
      export DISPLAY=":$number"
      wait_for 10 test -e "/tmp/.X11-unix/X$number" || fail "Xvfb did not start"
      openbox >"$work/openbox.log" 2>&1 &
      started+=($!)
      wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
      return
    fi
  done
  fail "no free X display from :80 to :99"
}

# A PDF of one blank page.
write_pdf() {
  local objects=("<</Type/Catalog/Pages 2 0 R>>" "<</Type/Pages/Kids[3 0 R]/Count 1>>"
    "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 400]>>")
  local pdf="%PDF-1.4"$'\n' offsets=() n
  for n in "${!objects[@]}"; do
    offsets+=("${#pdf}")
    pdf+="$((n + 1)) 0 obj${objects[n]}endobj"$'\n'
  done
  local xref=${#pdf}
  pdf+="xref"$'\n'"0 4"$'\n'"0000000000 65535 f "$'\n'
  for n in "${offsets[@]}"; do
    pdf+="$(printf '%010d' "$n") 00000 n "$'\n'
  done
  pdf+="trailer<</Size 4/Root 1 0 R>>"$'\n'"startxref"$'\n'"$xref"$'\n'"%%EOF"$'\n'
  printf '%s' "$pdf" >"$1"
}

# A home with one group of one dictionary: "ama" on a PDF page, "amo" on an HTML page.
write_home() {
  local home=$1
  local dictionary="$home/.local/share/Lexvane2/DictionaryGroupFolder/01 Group/Lexicon"
  mkdir -p "$dictionary/FW" "$dictionary/mImg" "$home/.config" "$home/.cache" "$home/tmp"
  mkdir -m 700 "$home/runtime"
  printf 'ama\tama\t01.pdf#1\namo\tamo\t0001.html\n' >"$dictionary/FW/a"
  write_pdf "$dictionary/mImg/01.pdf"
  : >"$dictionary/ImageIndex"
  : >"$dictionary/PageIndex"
  printf '<html><body><h1>amo</h1><p>I love.</p></body></html>\n' >"$dictionary/mImg/0001.html"
}

# Starts the program in the home; its process id is left in $instance.
start_instance() {
  local home=$1
  env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
    "$program" >"$home/program.log" 2>&1 &
  instance=$!
  started+=("$instance")
}

# The program's main window: its one visible window of the normal kind (not a menu).
window_of() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if [[ "$(xprop -id "$candidate" _NET_WM_WINDOW_TYPE 2>/dev/null)" == *_NET_WM_WINDOW_TYPE_NORMAL* ]]; then
      echo "$candidate"
      return
    fi
  done
}

cpu_ticks() {
  local fields
  read -r -a fields <"/proc/$1/stat"
  # After the name in parentheses, which has no space here: user and system time.
  echo $((fields[13] + fields[14]))
}

# Waits until the program has done what it was asked: it uses almost no processor time for half
# a second, however busy the machine is.
settle() {
  local before after deadline=$((SECONDS + 600))
  after=$(cpu_ticks "$1")
  while [ "$SECONDS" -lt "$deadline" ]; do
    before=$after
    sleep 0.5
    after=$(cpu_ticks "$1")
    [ $((after - before)) -ge 3 ] || return 0
  done
  fail "the program (pid $1) did not settle in 10 minutes"
}

has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

has_window() {
  [ -n "$(window_of "$1")" ]
}

activates() {
  window=$(window_of "$1")
  [ -n "$window" ] && xdotool windowactivate --sync "$window" && wait_for 2 has_focus "$window"
}

# Waits for the program's window to be shown and active; it is left in $window.
activate_window() {
  wait_for 60 activates "$1" || fail "the program's window (pid $1) did not take the focus"
}

wait_for_window() {
  wait_for 60 has_window "$1" || fail "the program (pid $1) showed no window"
  settle "$1"
  activate_window "$1"
}

# Opens the only group of the program's window; its dictionary opens and the search field takes
# the focus.
open_group() {
  xdotool mousemove --window "$window" "${group_popup[@]}" click 1
  settle "$1"
  xdotool key Down Return
  settle "$1"
}

engine_loaded() {
  grep -q libQt6WebEngineCore "/proc/$1/maps"
}

# A renderer of the program's runs, which the engine's zygote process forks: the web view is
# in its window, showing the page.
renders_page() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    [ -z "$(ps -o pid= --ppid "$child")" ] || return 0
  done
  return 1
}

clipboard_holds() {
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

# The text of the search field of the program's main window. A mark typed at its end is copied
# with it, so that the program takes the clipboard even from an empty field; the text is read
# once it has, however long the program takes to come to the keys.
search_field_text() {
  local pid=$1 holder text
  activate_window "$pid"
  xclip -quiet -selection clipboard <<<"$clipboard_sentinel" >/dev/null 2>&1 &
  holder=$!
  wait_for 10 clipboard_holds "$clipboard_sentinel" || fail "xclip did not take the clipboard"
  xdotool mousemove --window "$window" "${search_field[@]}" click 1 key End type "$mark"
  xdotool key ctrl+a ctrl+c
  # xclip ends when another program takes the clipboard.
  wait_for 120 eval "! kill -0 $holder" || fail "the program (pid $pid) did not copy its search field"
  text=$(xclip -o -selection clipboard)
  xdotool key End BackSpace
  echo "${text%"$mark"}"
}

clear_search_field() {
  activate_window "$1"
  xdotool key ctrl+a BackSpace
}

# Letters of the word that are missing from the text: at most one per letter typed.
lost_letters() {
  local text=$1 lost=0 i
  for ((i = 0; i < ${#word}; i++)); do
    if [[ "$text" == *"${word:i:1}"* ]]; then
      text=${text/"${word:i:1}"/}
    else
      lost=$((lost + 1))
    fi
  done
  echo "$lost"
}

start_screen
write_home "$work/behind"
start_instance "$work/behind"
behind=$instance
wait_for_window "$behind"
open_group "$behind"

failed_runs=0
for ((run = 1; run <= runs; run++)); do
  delay_ms=$((shortest_delay_ms + (longest_delay_ms - shortest_delay_ms) * (run - 1) / (runs > 1 ? runs - 1 : 1)))
  home="$work/run$run"
  write_home "$home"
  start_instance "$home"
  front=$instance
  wait_for_window "$front"
  open_group "$front"
  # "type" takes every argument after it as its text. The search shows the PDF page of its first
  # row and gives the focus to the list; Down there asks for the HTML page of the next row. Tab
  # gives the focus back to the search field, where the word typed can be read.
  xdotool type am
  xdotool key Return
  settle "$front"
  ! engine_loaded "$front" || fail "run $run: the web engine started before an HTML page was asked for"
  xdotool key Down sleep "$(printf '0.%03d' "$delay_ms")" key Tab type --delay 5 "$word"
  wait_for 120 renders_page "$front" || fail "run $run: no web page was shown"
  made_anew=no
  xwininfo -id "$window" >/dev/null 2>&1 || made_anew=yes
  front_text=$(search_field_text "$front")
  behind_text=$(search_field_text "$behind")
  lost=$(lost_letters "${front_text#am}")
  echo "run $run: typed ${delay_ms} ms after the page was asked for; window made anew: $made_anew;" \
    "letters lost: $lost of ${#word}; letters in the window behind: ${#behind_text}"
  if [ "$front_text" != "am$word" ] || [ -n "$behind_text" ] || [ "$made_anew" = yes ]; then
    failed_runs=$((failed_runs + 1))
    echo "  the field holds \"$front_text\", the one behind \"$behind_text\""
    [ -z "$behind_text" ] || clear_search_field "$behind"
  fi
  kill -TERM "$front"
  wait "$front" || true
done

echo "runs: $runs; with a letter lost or misdirected or the window made anew: $failed_runs"
[ "$failed_runs" -eq 0 ]
