#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (address and undefined-behaviour
# sanitizers on) in build-fuzz/ and runs each for SECONDS, one after another,
# starting from the committed corpus in fuzz/corpus/ and the inputs that once
# failed in fuzz/regressions/. What the runs find goes to build-fuzz/corpus/ (new
# inputs) and build-fuzz/artifacts/ (failing ones: commit those to
# fuzz/regressions/TARGET/ with the fix).
#
# usage: scripts/fuzz.sh [SECONDS [TARGET...]]   (60 s a target, every target by default)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD:-build-fuzz}
all=(level_reader level_setup replay_reader property_list timeline bitmap_font board_fixture picture_header)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

if ! command -v clang++ >/dev/null 2>&1; then
  echo "SKIPPED: clang++ is not installed (scripts/install-deps.sh installs it)"
  exit 0
fi

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGLIMMORA_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  inputs=("$corpus")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  log="$build/$target.log"
  status=0
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "${inputs[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} executions in ${seconds} s, nothing found"
  else
    failed=1
    echo "FAILED: $target (status $status) after ${runs:-?} executions; the input is in $artifacts, the log in $log"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|fuzz:|.*runtime error)" "$log" | head -n 5 || true
  fi
done
exit "$failed"
