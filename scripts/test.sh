#!/usr/bin/env bash
# Installs what is needed, builds everything with the sanitizers and warnings as errors, checks
# src/ with clang-tidy, runs every test, checks that the program installs into a temporary prefix and starts from there,
# then runs each fuzz target for about 30 seconds (a crash or a sanitizer report fails the
# command).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=build-tests
cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DLEXVANE_BUILD_TESTS=ON \
  -DLEXVANE_SANITIZE=ON \
  -DLEXVANE_WERROR=ON
cmake --build "$build_dir"
# Any finding of the checks in .clang-tidy fails the command.
run-clang-tidy -p "$build_dir" -quiet -j "$(nproc)" "$PWD/src/.*\.cpp$" > "$build_dir/clang-tidy.log" ||
  { cat "$build_dir/clang-tidy.log"; exit 1; }
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure --no-tests=error
bash scripts/check-install.sh "$build_dir"
bash scripts/fuzz.sh 30 4
