#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what lands there: the program,
# its desktop menu entry (valid, naming the installed program), its icon and the web engine's
# plug-in where the program looks for it. Then starts the
# installed program offscreen with a fresh home folder and checks that it makes its dictionary
# group folder in the data folder (~/.local/share/Lexvane2), removes the private temporary
# folder a run ended by force left behind (and no folder of a like name that is not its own),
# and keeps running.
#
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail

build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
program=$prefix/bin/Lexvane2
entry=$prefix/share/applications/lexvane2.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/lexvane2.svg
[ -x "$program" ] || fail "the program is not installed: $program"
libdir=$(grep '^CMAKE_INSTALL_LIBDIR:' "$build_dir/CMakeCache.txt" | cut -d= -f2)
plugin=$prefix/$libdir/Lexvane2/lexvane_webview.so
[ -f "$plugin" ] || fail "the web engine's plug-in is not installed: $plugin"
[ -f "$icon" ] || fail "the icon is not installed: $icon"
[ -f "$entry" ] || fail "the desktop entry is not installed: $entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qxF "TryExec=$program" "$entry" || fail "the desktop entry does not name $program"

home=$work/home
group_folder=$home/.local/share/Lexvane2/DictionaryGroupFolder
mkdir -p "$home"
# A folder a run ended by force left behind carries the mark a run writes into its folder; a
# folder of a like name without it is not the program's and stays.
left_behind=$work/tmp/Lexvane2-Left01
mkdir -p "$left_behind"
touch "$left_behind/Brisquel2-temp"
printf 'Lexvane2 999999\n' >"$left_behind/.Lexvane2-folder"
not_ours=$work/tmp/Lexvane2-dictionaries
mkdir -p "$not_ours"
touch "$not_ours/kept"
env HOME="$home" TMPDIR="$work/tmp" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  timeout 60 "$program" >"$work/log" 2>&1 &
pid=$!
# The folder is made before the first window; the program must still run a moment later.
for _ in $(seq 100); do
  [ -d "$group_folder" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
[ -d "$group_folder" ] && sleep 1
running=no
kill -0 "$pid" 2>/dev/null && running=yes
kill "$pid" 2>/dev/null || true
wait "$pid" || true
if [ ! -d "$group_folder" ] || [ "$running" != yes ]; then
  cat "$work/log" >&2
  fail "the installed program did not start with its group folder in $group_folder"
fi
[ ! -e "$left_behind" ] || fail "the folder a run ended by force left behind is still there"
[ -f "$not_ours/kept" ] || fail "a folder that is not the program's was removed at start"
echo "check-install: the program, its plug-in, its desktop entry and its icon are installed; it starts"
