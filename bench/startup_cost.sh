#!/usr/bin/env bash
# Start-up cost of talverne against a bare Qt Widgets program with one empty
# window: time from process start to its main window shown (mapped, and so
# viewable, on a virtual X server) and peak memory (VmHWM) once that window is
# painted, over several runs that each start both programs on one processor;
# each limit holds the median of the runs' ratios. The program has no test hook:
# the window is found from outside by its title, so the ten-second start-up wait
# that follows the showing is not counted.
#
# The bare window (about 27 ms and 25.5 MB here) is what any Qt program pays:
# the executable and its libraries, QApplication and its X connection, one
# window shown; it draws no text. Before its window shows, talverne adds about
# 28 ms: the font database and four faces (~11 ms, ~4 MB), the main window's
# controls, its sixteen section lists and its menus (~7 ms, ~3.5 MB), and the
# console chooser and the four division windows that the start-up loads and
# sets, hidden (~10 ms, ~2 MB);
# its 1066 x 800 window and splash picture take ~4 MB more to paint than the
# bare 640 x 480. So the ratios stand near 2.0 (1.9 to 2.2 over runs) and 1.47.
#
# Each limit lets that pass with room for a shared machine, and fails when the
# program's own part grows by half: the time ratio then reaches 2.5 to 2.7,
# the memory ratio ~1.65 (Qt Multimedia and the audio system loaded at start
# give ~1.6).
#
#   bash bench/startup_cost.sh [runs]     # builds into $BUILD_DIR (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
build_dir=${BUILD_DIR:-build}
main_title="TALVERNE pour orgue virtuel Vespiral"
bare_title="bare window"
max_time_ratio=2.3
max_memory_ratio=1.55

if ! command -v Xvfb >/dev/null || ! command -v xev >/dev/null || ! command -v xprop >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y xvfb x11-utils
fi
[ -f "$build_dir/build.ninja" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target talverne bare_window >/dev/null

display=:$(( 90 + RANDOM % 100 ))
# Without -noreset the server resets whenever its last client leaves, and the
# next one waits some 30 ms to connect: a start would be timed to that.
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
watcher=
trap 'kill $xvfb $watcher 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# One watcher reports each top-level window as the server maps it (no window
# manager, so mapped is viewable): a start is timed to that event, not to a poll
# that spawns processes every few milliseconds.
events=$(mktemp -u)
mkfifo "$events"
xev -root -event substructure >"$events" &
watcher=$!
exec 3<"$events"
rm "$events"
sleep 0.3  # until the watcher listens

# Prints "milliseconds peak_kB" for one start of program $1 waiting for title $2:
# the time when the window is mapped (its title checked after), the peak memory
# once its first painting is surely done, so the reading races nothing.
measure() {
  local program=$1 title=$2 start mapped line id pid hwm= key value waited=0
  while IFS= read -r -t 0.05 line <&3; do :; done  # the last program's leaving
  start=${EPOCHREALTIME/./}
  (cd "$(dirname "$program")" && exec taskset -c "$cpu" "./$(basename "$program")") >/dev/null 2>&1 &
  pid=$!
  while :; do
    if ! IFS= read -r -t 1 line <&3; then
      kill -0 "$pid" 2>/dev/null || { echo "$program ended before its window was shown" >&2; return 1; }
      (( ++waited < 30 )) || { echo "no window \"$title\" in 30 s" >&2; kill "$pid"; return 1; }
      continue
    fi
    [[ $line == MapNotify* ]] || continue
    mapped=${EPOCHREALTIME/./}
    IFS= read -r line <&3  # "    event 0x..., window 0x..., override NO"
    id=${line#*window }
    id=${id%%,*}
    xprop -id "$id" WM_NAME 2>/dev/null | grep -qF "= \"$title" && break
  done
  sleep 0.3
  while read -r key value _; do [[ $key == VmHWM: ]] && hwm=$value; done <"/proc/$pid/status"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  printf '%d.%d %s\n' $(( (mapped - start) / 1000 )) $(( (mapped - start) % 1000 / 100 )) "$hwm"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

cpu=0  # the processor of the next start
measure "$build_dir/bench/bare_window" "$bare_title" >/dev/null  # warm the caches once
measure "$build_dir/talverne" "$main_title" >/dev/null
# Each run starts the two programs one after the other on one processor, drawn
# anew for each run, and the ratio is taken within the run: on a shared virtual
# machine a processor's slow spells, which can stretch a start by half, then
# fall on both.
: >"$build_dir/startup_cost.txt"
raw=
for i in $(seq "$runs"); do
  cpu=$(( RANDOM % $(nproc) ))
  read -r bt bm < <(measure "$build_dir/bench/bare_window" "$bare_title")
  read -r tt tm < <(measure "$build_dir/talverne" "$main_title")
  echo "run $i: bare ${bt} ms ${bm} kB, talverne ${tt} ms ${tm} kB" | tee -a "$build_dir/startup_cost.txt"
  raw+="$bt $bm $tt $tm"$'\n'
done
column() { awk -v c="$1" 'NF {print $c}' <<<"$raw" | median; }
ratios() { awk -v a="$1" -v b="$2" 'NF {print $a / $b}' <<<"$raw" | median; }
awk -v bt="$(column 1)" -v bm="$(column 2)" -v tt="$(column 3)" -v tm="$(column 4)" \
    -v time="$(ratios 3 1)" -v memory="$(ratios 4 2)" -v rt="$max_time_ratio" -v rm="$max_memory_ratio" 'BEGIN {
  printf "median to window shown: talverne %s ms, bare %s ms; median ratio %.2f (allowed %s)\n", tt, bt, time, rt
  printf "median peak memory:     talverne %s kB, bare %s kB; median ratio %.2f (allowed %s)\n", tm, bm, memory, rm
  exit (time <= rt && memory <= rm) ? 0 : 1 }'
