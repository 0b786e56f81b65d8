#!/bin/sh
# One wine session for a test run: a private X server, a prefix inside the build tree and a
# persistent wineserver, so that each test pays only for its own processes.
#   wine_session.sh start <state folder>   start Xvfb and wineserver, create the prefix once
#   wine_session.sh run <state folder> <program> [arguments]   run a Windows program
#   wine_session.sh stop <state folder>    end both
set -eu
command=$1
state=$2
shift 2

export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: nothing here needs them, and they would wait for a user.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

stop() {
  if [ -d "$WINEPREFIX" ]; then
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    # A server that is still going would refuse the next persistent one.
    timeout 20 wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  rm -f "$state/display"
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
  i=0
  while [ ! -s "$state/display.fd" ]; do
    i=$((i + 1))
    if [ $i -gt 200 ]; then
      echo "Xvfb did not start" >&2
      cat "$state/xvfb.log" >&2 || true
      stop
      exit 1
    fi
    sleep 0.05
  done
  echo ":$(head -n 1 "$state/display.fd")" >"$state/display"
  export DISPLAY="$(cat "$state/display")"
  mkdir -p "$WINEPREFIX"
  setsid wineserver -p </dev/null >/dev/null 2>&1
  # Creates the prefix the first time and always starts wine's own services here, with their
  # output going nowhere: started later by a test, they would hold its output pipe open.
  boot=-r
  [ -f "$WINEPREFIX/system.reg" ] || boot=-i
  timeout 180 setsid wineboot $boot </dev/null >"$state/wineboot.log" 2>&1 || {
    echo "wineboot failed" >&2
    cat "$state/wineboot.log" >&2
    stop
    exit 1
  }
  ;;
run)
  if [ ! -f "$state/display" ]; then
    echo "no wine session: run the wine_session_start test first" >&2
    exit 1
  fi
  export DISPLAY="$(cat "$state/display")"
  exec timeout 80 wine "$@"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: $0 start|run|stop <state folder> ..." >&2
  exit 2
  ;;
esac
