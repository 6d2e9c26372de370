#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $BUILD_DIR) and
# runs each on its seed corpus for $FUZZ_SECONDS seconds (60 by default), all
# at once, each in fork mode on its share of the cores. Any crash, sanitizer
# report, broken invariant or input slower than 10 s fails the run; the input
# that did it is kept under build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}

CXX=${FUZZ_CXX:-clang++} cmake -S fuzz -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

# The reader's long lines are the ini_value target's work; the stop-list target
# drives the windows, whose work does not grow with the file, so it keeps to
# shorter inputs and runs more of them; so does the whole road, whose two files
# are read again for every slot and stop.
declare -A max_len=([fuzz_ini_value]=120000 [fuzz_settings]=120000 [fuzz_stop_list]=8192 [fuzz_whole_road]=8192)
targets=(fuzz_ini_value fuzz_settings fuzz_stop_list fuzz_whole_road)
workers=$(( $(nproc) / ${#targets[@]} > 0 ? $(nproc) / ${#targets[@]} : 1 ))

mkdir -p "$build_dir/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0
pids=()
for t in "${targets[@]}"; do
  found="$build_dir/found/${t#fuzz_}"  # new inputs go here; the seeds stay as they are
  mkdir -p "$found"
  "$build_dir/$t" -fork="$workers" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${max_len[$t]}" -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$t-" \
    "$found" "fuzz/corpus/${t#fuzz_}" >"$build_dir/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: no fault; $(grep -E '^#[0-9]+:' "$build_dir/$t.log" | tail -n 1)"
  else
    echo "$t: FAILED"; grep -vE '^#[0-9]+|NEW_FUNC' "$build_dir/$t.log" | tail -n 60; failed=1
  fi
done
exit $failed
