#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each for the given number of seconds, at most JOBS at a time, starting from the seed
# corpus in fuzz/corpus. Prints one line per target (executions, seconds, crashes) and fails
# when any target crashed, hung, ran out of memory or met a sanitizer report.
#
#   scripts/fuzz.sh [SECONDS [JOBS]]     defaults: 30 seconds, CMAKE_BUILD_PARALLEL_LEVEL or 4
#                                        at a time
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
jobs=${2:-${CMAKE_BUILD_PARALLEL_LEVEL:-4}}
build_dir=build-fuzz
work_dir=$build_dir/fuzz-runs
targets=(fuzz_listlines fuzz_indexfiles fuzz_pagekeys fuzz_linepattern fuzz_automaton fuzz_ziplisting)

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEXVANE_BUILD_FUZZERS=ON \
  -DLEXVANE_SANITIZE=ON \
  -DLEXVANE_WERROR=ON >/dev/null
cmake --build "$build_dir" --target "${targets[@]}" -- -j"$jobs"

rm -rf "$work_dir"
run_target() {
  local target=$1
  local dir=$work_dir/$target
  local status=0
  mkdir -p "$dir/corpus" "$dir/artifacts"
  # The seed corpus stays as it is in the repository; what is found goes to the work folder.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
    "$dir/corpus" "fuzz/corpus/$target" >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_target "$target" &
done
wait

failed=0
printf '%-20s %14s %9s %8s\n' target executions seconds crashes
for target in "${targets[@]}"; do
  dir=$work_dir/$target
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$dir/log" | tail -1)
  crashes=$(find "$dir/artifacts" -type f | wc -l)
  status=$(cat "$dir/status")
  if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
    crashes=1 # a report without an artifact: see the log
  fi
  [ "$crashes" -eq 0 ] || failed=1
  printf '%-20s %14s %9s %8s\n' "$target" "${executions:-?}" "${ran:-?}" "$crashes"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target failed; logs and inputs are in $work_dir" >&2
  exit 1
fi
