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
# Any finding of the checks in .clang-tidy fails the command. Only findings and failures are
# shown: the logs keep the command run for each file and clang-tidy's count of the warnings it
# raised in code outside src/ and did not show ("NNN warnings generated.").
tidy_log=$build_dir/clang-tidy.log
tidy_status=0
run-clang-tidy -p "$build_dir" -quiet -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  "$PWD/src/.*\.cpp$" >"$tidy_log" 2>"$tidy_log.stderr" || tidy_status=$?
grep -Ev '^[0-9]+ warnings? generated\.$' "$tidy_log.stderr" >&2 || true
if [ "$tidy_status" -ne 0 ]; then
  # A finding ends without a line break, so the next file's command may follow on its line.
  sed -E 's/\x1b\[0m(clang-tidy[-0-9]* )/\x1b[0m\n\1/' "$tidy_log" | grep -v '^clang-tidy[-0-9]* ' || true
  exit 1
fi
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure --no-tests=error
bash scripts/check-install.sh "$build_dir"
bash scripts/fuzz.sh 30
