#!/usr/bin/env bash
# Runs a command in a private desktop session: an Xvfb display, the openbox
# window manager on it and a PulseAudio server with a null sink, each started
# here and stopped here by its process id when the command ends (or fails, or is
# interrupted). The command sees DISPLAY, XDG_RUNTIME_DIR, PULSE_SERVER and the
# client settings of that server.
#
#   scripts/desktop-session.sh COMMAND [ARG...]
#
# DESKTOP_DISPLAYS="FIRST LAST" chooses the display numbers tried (default
# "100 199"); the first free one is taken. A part that cannot start ends the run
# with a message that names it and a non-zero status: the command never runs
# without its whole session.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

say() { echo "desktop-session: $*" >&2; }
fail() { say "$*"; exit 1; }

for tool in Xvfb openbox pulseaudio pactl xprop xdpyinfo; do
  command -v "$tool" >/dev/null || fail "cannot start: '$tool' is not installed (scripts/install-deps.sh installs it)"
done

session_dir=$(mktemp -d "${TMPDIR:-/tmp}/talverne-desktop.XXXXXX")
chmod 700 "$session_dir"
pids=()

stop_session() {
  local status=$?
  # Last started, first stopped; each by its own id.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$session_dir"
  exit "$status"
}
trap stop_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Polls `check` every 0.1 s until it succeeds, up to `seconds`; fails early when
# the process `pid` has ended.
wait_for() {
  local seconds=$1 pid=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# --- the display ------------------------------------------------------------
read -r first last <<<"${DESKTOP_DISPLAYS:-100 199}"
display=""
for ((n = first; n <= last; n++)); do
  # A lock or socket of another server: taken.
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$session_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if wait_for 20 "$xvfb_pid" xdpyinfo -display ":$n"; then
    pids+=("$xvfb_pid")
    display=":$n"
    break
  fi
  # Lost the race for this number to another server, or it did not start.
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
done
[ -n "$display" ] || fail "the display did not start: no Xvfb on displays :$first to :$last ($(tail -n 3 "$session_dir/xvfb.log" 2>/dev/null | tr '\n' ' '))"
export DISPLAY=$display

# --- the window manager -----------------------------------------------------
# Its own configuration folders, so no user's settings change the frames.
mkdir -p "$session_dir/config" "$session_dir/cache" "$session_dir/home"
XDG_CONFIG_HOME="$session_dir/config" XDG_CACHE_HOME="$session_dir/cache" HOME="$session_dir/home" \
  openbox --sm-disable >"$session_dir/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 20 "${pids[-1]}" wm_running ||
  fail "the window manager did not start on $display ($(tail -n 3 "$session_dir/openbox.log" | tr '\n' ' '))"

# --- the sound sink ---------------------------------------------------------
export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="$XDG_RUNTIME_DIR/pulse/native"
export PULSE_SERVER="unix:$socket"
# Clients never start a server of their own. The server asks for no cookie, but
# clients look for one, so they are given one of the session's.
printf 'autospawn = no\n' >"$session_dir/client.conf"
export PULSE_CLIENTCONFIG="$session_dir/client.conf"
head -c 256 /dev/urandom >"$session_dir/cookie"
export PULSE_COOKIE="$session_dir/cookie"
# As root PulseAudio only warns; HOME keeps its state files in the session.
HOME="$session_dir/home" XDG_CONFIG_HOME="$session_dir/config" \
  pulseaudio --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes -n \
  -L "module-null-sink sink_name=talverne_null" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$socket" \
  --log-target=stderr >"$session_dir/pulseaudio.log" 2>&1 &
pids+=($!)
sink_ready() { pactl list short sinks | grep -q talverne_null; }
wait_for 20 "${pids[-1]}" sink_ready ||
  fail "the sound sink did not start ($(grep -E '^E:' "$session_dir/pulseaudio.log" | tail -n 3 | tr '\n' ' '))"
pactl set-default-sink talverne_null >/dev/null

say "display $DISPLAY, openbox, PulseAudio null sink ready"
"$@"
