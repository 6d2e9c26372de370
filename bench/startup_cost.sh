#!/usr/bin/env bash
# Start-up cost of talverne against a bare Qt Widgets program with one empty
# window: time from process start to its main window shown (mapped and
# viewable on a virtual X server) and peak memory (VmHWM) at that moment, over
# several runs each, interleaved. The program has no test hook: the window is
# found from outside by its title, so the ten-second start-up wait that follows
# the showing is not counted.
#
#   bash bench/startup_cost.sh [runs]     # builds into $BUILD_DIR (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
build_dir=${BUILD_DIR:-build}
main_title="TALVERNE pour orgue virtuel Vespiral"
bare_title="bare window"
max_time_ratio=1.3
max_memory_ratio=1.5

if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y xvfb x11-utils
fi
[ -f "$build_dir/build.ninja" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target talverne bare_window >/dev/null

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# The id of a viewable top-level window whose title starts with $1, if any.
viewable_window() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | grep -F "\"$1" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
  done
  return 1
}

# Prints "milliseconds peak_kB" for one start of program $1 waiting for title $2.
measure() {
  local program=$1 title=$2 start now pid hwm
  start=$(date +%s%N)
  (cd "$(dirname "$program")" && exec "./$(basename "$program")") >/dev/null 2>&1 &
  pid=$!
  until viewable_window "$title" >/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "$program ended before its window was shown" >&2; return 1; }
    if (( ($(date +%s%N) - start) > 30000000000 )); then echo "no window \"$title\" in 30 s" >&2; kill "$pid"; return 1; fi
  done
  now=$(date +%s%N)
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (now - start) / 1000000 )) $hwm"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure "$build_dir/bench/bare_window" "$bare_title" >/dev/null  # warm the caches once
measure "$build_dir/talverne" "$main_title" >/dev/null
: >"$build_dir/startup_cost.txt"
for i in $(seq "$runs"); do
  read -r bt bm < <(measure "$build_dir/bench/bare_window" "$bare_title")
  read -r tt tm < <(measure "$build_dir/talverne" "$main_title")
  echo "run $i: bare ${bt} ms ${bm} kB, talverne ${tt} ms ${tm} kB" | tee -a "$build_dir/startup_cost.txt"
  echo "$bt $bm $tt $tm" >>"$build_dir/startup_cost.raw"
done
raw=$(tail -n "$runs" "$build_dir/startup_cost.raw"); rm -f "$build_dir/startup_cost.raw"
bare_ms=$(awk '{print $1}' <<<"$raw" | median); bare_kb=$(awk '{print $2}' <<<"$raw" | median)
main_ms=$(awk '{print $3}' <<<"$raw" | median); main_kb=$(awk '{print $4}' <<<"$raw" | median)
awk -v bt="$bare_ms" -v bm="$bare_kb" -v tt="$main_ms" -v tm="$main_kb" \
    -v rt="$max_time_ratio" -v rm="$max_memory_ratio" 'BEGIN {
  printf "median to window shown: talverne %s ms, bare %s ms, ratio %.2f (allowed %.1f)\n", tt, bt, tt / bt, rt
  printf "median peak memory:     talverne %s kB, bare %s kB, ratio %.2f (allowed %.1f)\n", tm, bm, tm / bm, rm
  exit (tt / bt <= rt && tm / bm <= rm) ? 0 : 1 }'
