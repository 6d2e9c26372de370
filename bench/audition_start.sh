#!/usr/bin/env bash
# Runs bench_audition_start on a PulseAudio server of its own with a null sink:
# nothing is heard and the machine's own sound is left alone.
#
#   bash bench/audition_start.sh [runs]    # builds into $BUILD_DIR (default build)
# $BENCH_PROGRAM names the benchmark program instead (ctest sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${BENCH_PROGRAM:-}
if [ -z "$program" ]; then
  build_dir=${BUILD_DIR:-build}
  [ -f "$build_dir/build.ninja" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build_dir" --target bench_audition_start >/dev/null
  program=$build_dir/bench/bench_audition_start
fi

runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime PULSE_RUNTIME_PATH=$runtime/pulse
unset PULSE_SERVER
pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=file:"$runtime/pulse.log" \
  -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1" &
pulse=$!
trap 'kill $pulse 2>/dev/null; wait $pulse 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || { echo "the PulseAudio server did not start (see $runtime/pulse.log)" >&2; exit 1; }

"$program" "${1:-15}"
