#!/usr/bin/env bash
# Installs what is needed, builds the program (Release) into build/ and starts it, with the
# sample dictionary group in the "DictionaryGroupFolder" beside the program when it has none.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=build
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --target Lexvane2 samplegroup

"$build_dir/tools/samplegroup/samplegroup" "$build_dir/DictionaryGroupFolder"

exec "$build_dir/Lexvane2"
