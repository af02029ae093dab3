#!/usr/bin/env bash
# Installs what is needed, makes sure a DICT server answers for the word look-up window,
# builds the program (Release) into build/ and starts it, with the sample dictionary group in
# the user's "DictionaryGroupFolder" when it has none.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/start-dictd.sh || echo "run: the word look-up window will find no DICT server" >&2

build_dir=build
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --target Lexvane2 samplegroup

# Where the program looks: beside it for a portable set-up, else ~/.local/share/Lexvane2.
group_folder=$build_dir/DictionaryGroupFolder
if [ ! -d "$group_folder" ]; then
  group_folder=${XDG_DATA_HOME:-$HOME/.local/share}/Lexvane2/DictionaryGroupFolder
fi
"$build_dir/tools/samplegroup/samplegroup" "$group_folder"

exec "$build_dir/Lexvane2"
