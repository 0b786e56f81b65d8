#!/bin/sh
# The real Windows program under wine, in a prefix made fresh for each test run.
#   program_session.sh start <wine_session.sh> <state>          a new prefix, Xvfb, wineserver
#   program_session.sh stop <wine_session.sh> <state>
#   program_session.sh main-road <wine_session.sh> <state> <windows tree>
#       the program folder as built: the first start shows the wizard, which makes the
#       workspace with its key in the Credential Manager; the second start opens on it,
#       stores an order, saves its PDF (whose text layer holds the order), makes a backup
#       and restores it; closing the window ends the program with exit code 0 each time; a
#       start whose folder cannot be made says so and ends by itself with exit code 1
#   program_session.sh installer <wine_session.sh> <state> <windows tree>
#       the installer, silent and per user; the installed program starts; the uninstaller
#       removes the program and its Start-menu entry and leaves the user's files
set -eu
command=$1
session=$2
state=$3
tree=${4:-}

# A driven start may take minutes on a loaded machine.
run() { ZELBRIN_WINE_TIMEOUT=540 sh "$session" run "$state" "$@"; }
# A Linux path as wine's Z: drive shows it.
dos() { printf 'Z:%s' "$1" | tr / '\\'; }
# A folder of the prefix's user, as a Linux path.
user_folder() { run winepath -u "$(run cmd /c echo "%$1%" | tr -d '\r')" | tr -d '\r'; }
failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}
# Folders go away a moment after the process that removes them has ended.
wait_gone() {
  limit=$(($(date +%s) + 60))
  while [ -e "$1" ] && [ "$(date +%s)" -lt "$limit" ]; do sleep 0.2; done
  [ ! -e "$1" ]
}
screenshot() { # bitmap png
  /usr/bin/python3 "$(dirname "$0")/bitmap_to_png.py" "$1" "$2" && rm -f "$1"
}

case "$command" in
start)
  sh "$session" stop "$state" 2>/dev/null || true
  rm -rf "$state"
  sh "$session" start "$state"
  # No window manager: wine then stalls whenever a window hides, unless it leaves the
  # windows to itself. A crash must end the test, not wait in wine's debugger.
  run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
  run reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
  ;;
stop)
  sh "$session" stop "$state"
  ;;
main-road)
  shots="$state/main_road"
  mkdir -p "$shots"
  program=$(dos "$tree/program/zelbrin_one.exe")
  # Each start needs the one before it; the checks after the road need only the road.
  road=1
  run "$tree/test/program_driver.exe" first-start "$program" "$(dos "$shots")" || road=0
  [ $road = 1 ] && { run "$tree/test/program_driver.exe" second-start "$program" "$(dos "$shots")" || road=0; }
  [ $road = 1 ] || failed=1
  if [ $road = 1 ]; then
    # The PDF's text layer: what a reader finds and copies, not only what it shows.
    text=$(pdftotext "$shots/order.pdf" - 2>&1 || true)
    check "the PDF's text has the order's number" 'printf "%s" "$text" | grep -q "Zamówienie nr 1"'
    check "the PDF's text has the client and the line" \
      'printf "%s" "$text" | grep -q "Zofia Wiśniewska" && printf "%s" "$text" | grep -q "Wymiana klocków hamulcowych"'
  fi
  if [ $road = 1 ]; then
    # The program's folder cannot be made while a file stands where its parent folder goes.
    roaming=$(user_folder APPDATA)
    mv "$roaming/Zelbrin" "$roaming/Zelbrin.kept"
    touch "$roaming/Zelbrin"
    run "$tree/test/program_driver.exe" failed-start "$program" "$(dos "$shots")" || failed=1
    rm -f "$roaming/Zelbrin"
    mv "$roaming/Zelbrin.kept" "$roaming/Zelbrin"
  fi
  for bitmap in "$shots"/*.bmp; do
    [ -f "$bitmap" ] && screenshot "$bitmap" "${bitmap%.bmp}.png"
  done
  echo "screenshots: $shots"
  exit $failed
  ;;
installer)
  # Made here, not with every build: makensis packs the whole folder each time.
  cmake --build "$tree" --target installer >/dev/null
  run "$tree/zelbrin_one_setup.exe" /S
  local_data=$(user_folder LOCALAPPDATA)
  roaming=$(user_folder APPDATA)
  installed="$local_data/Programs/Zelbrin One"
  shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/Zelbrin One.lnk"
  check "the program is installed in the user's programs folder" '[ -f "$installed/zelbrin_one.exe" ] && [ -f "$installed/data/app.so" ]'
  check "the Start menu has its entry" '[ -f "$shortcut" ]'
  check "the uninstaller is there" '[ -f "$installed/uninstall.exe" ]'
  installed_dos=$(run winepath -w "$installed" | tr -d '\r')
  mkdir -p "$state/installed"
  run "$tree/test/program_driver.exe" start "$installed_dos\\zelbrin_one.exe" "$(dos "$state/installed")" || failed=1
  screenshot "$state/installed/start.bmp" "$state/installed/start.png" || true
  workspace="$roaming/Zelbrin/Zelbrin One"
  check "the program made its folder" '[ -d "$workspace" ]'
  run "$installed_dos\\uninstall.exe" /S
  check "the uninstaller removes the program" 'wait_gone "$installed"'
  check "the uninstaller removes the Start-menu entry" '[ ! -e "$shortcut" ]'
  check "the user's files stay" '[ -d "$workspace" ]'
  exit $failed
  ;;
*)
  echo "usage: $0 start|stop|main-road|installer <wine_session.sh> <state> [windows tree]" >&2
  exit 2
  ;;
esac
