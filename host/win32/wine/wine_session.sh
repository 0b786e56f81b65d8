#!/bin/sh
# One wine session for a test run: a private X server, a prefix inside the build tree and a
# persistent wineserver, so that each test pays only for its own processes.
#   wine_session.sh start <state folder> [desktop keeper]   start Xvfb and wineserver, create
#       the prefix once; the keeper (a Windows program run as "keeper keep-desktop <ready file>")
#       holds wine's desktop open until the session stops
#   wine_session.sh run <state folder> <program> [arguments]   run a Windows program
#   wine_session.sh stop <state folder>    end both
# Every wait is bounded by time, not by a count of sleeps, and generous: the tests run beside
# many others on machines that may be loaded.
set -eu
command=$1
state=$2
shift 2

export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: nothing here needs them, and they would wait for a user;
# no menu builder, which would write shortcuts as desktop files into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

stop_wineserver() {
  if [ -d "$WINEPREFIX" ]; then
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    # A server that is still going would refuse the next persistent one.
    timeout 30 wineserver -w >/dev/null 2>&1 || true
  fi
}

stop() {
  stop_wineserver
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  rm -f "$state/display" "$state/keeper.ready"
}

# fail <message> [log file]: ends the session and the test with the message and the log.
fail() {
  echo "wine session: $1" >&2
  if [ -n "${2:-}" ] && [ -f "$2" ]; then
    echo "--- $2 ---" >&2
    cat "$2" >&2
  fi
  stop
  exit 1
}

# wait_until <seconds> <command...>: whether the command succeeded within that time; a command
# that answers 2 says that it never will.
wait_until() {
  limit=$(($(date +%s) + $1))
  shift
  while :; do
    if "$@"; then
      return 0
    else
      rc=$?
    fi
    [ "$rc" -ne 2 ] && [ "$(date +%s)" -lt "$limit" ] || return 1
    sleep 0.1
  done
}

xvfb_ready() {
  [ -s "$state/display.fd" ] && return 0
  # A server that died will never write the display: stop waiting for it.
  kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || return 2
  return 1
}

keeper_ready() {
  [ -f "$state/keeper.ready" ] && return 0
  kill -0 "$keeper_pid" 2>/dev/null || return 2
  return 1
}

# Starts the server and boots the prefix; a prefix whose first boot never finished (a run cut
# short) is made again from nothing.
boot() {
  [ -f "$state/prefix.done" ] || rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  setsid wineserver -p </dev/null >"$state/wineboot.log" 2>&1 || {
    echo "wineserver did not start" >>"$state/wineboot.log"
    return 1
  }
  # Creates the prefix the first time and always starts wine's own services here, with their
  # output going nowhere: started later by a test, they would hold its output pipe open.
  mode=-r
  [ -f "$state/prefix.done" ] || mode=-i
  timeout 200 setsid wineboot $mode </dev/null >>"$state/wineboot.log" 2>&1 || {
    echo "wineboot $mode failed or timed out (exit $?)" >>"$state/wineboot.log"
    return 1
  }
  touch "$state/prefix.done"
}

case "$command" in
start)
  mkdir -p "$state"
  stop
  # -displayfd picks a free display number and writes it once the server accepts clients.
  rm -f "$state/display.fd"
  setsid Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp \
    3>"$state/display.fd" </dev/null >/dev/null 2>"$state/xvfb.log" &
  echo $! >"$state/xvfb.pid"
  wait_until 60 xvfb_ready || fail "Xvfb did not start" "$state/xvfb.log"
  echo ":$(head -n 1 "$state/display.fd")" >"$state/display"
  export DISPLAY="$(cat "$state/display")"
  if ! boot; then
    echo "wine session: first boot failed, once more with a new prefix" >&2
    cat "$state/wineboot.log" >&2
    stop_wineserver
    rm -f "$state/prefix.done"
    boot || fail "wineboot failed twice" "$state/wineboot.log"
  fi
  if [ $# -gt 0 ]; then
    keeper=$1
    # Output to a file: the keeper outlives this test, whose output pipe it must not hold.
    (cd "$state" && exec setsid wine "$keeper" keep-desktop keeper.ready </dev/null >"$state/keeper.log" 2>&1) &
    keeper_pid=$!
    wait_until 120 keeper_ready || fail "the desktop keeper did not start" "$state/keeper.log"
  fi
  ;;
run)
  if [ ! -f "$state/display" ]; then
    echo "no wine session: run the wine_session_start test first" >&2
    exit 1
  fi
  export DISPLAY="$(cat "$state/display")"
  exec timeout "${ZELBRIN_WINE_TIMEOUT:-170}" wine "$@"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: $0 start|run|stop <state folder> ..." >&2
  exit 2
  ;;
esac
