#!/usr/bin/env bash
# The whole road with the keyboard alone, in a window on a desktop: the first-run name box,
# the menu, a battle straight from PLAY, its pause panel and home again.
set -u
bin=$1
dir=$(mktemp -d)
. "$(dirname "$0")/lib/desktop.sh"
trap 'desktop_stop; rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }
loads() { grep -c "scene $1 loaded" "$dir/log" 2>/dev/null; }
desktop_start

game_start --scene 1 --offline
focus_game
check 'await_log "scene 1 loaded" 20' "the menu did not open"
sleep 1
xdotool type --delay 40 "Ada"
keys Return
check '[ "$(sqlite3 "$dir/save/save.db" "select value from settings where key=\"PlayerName\"")" = Ada ]' \
    "the name box did not take the name from the keyboard"
# The first key shows the focus (on PLAY), the second presses it: the next level's battle.
keys Return Return
check 'await_log "scene 3 loaded" 30' "PLAY did not open the next battle"
sleep 3
shot keyboard-fighter-choice
keys Return  # the random fighter
check 'await_log "battle: the fight begins" 10' "the fighter choice did not start the fight"
keys Escape
shot keyboard-pause
keys Down Down Return  # RESUME, RESTART, HOME
for _ in $(seq 200); do [ "$(loads 1)" -ge 2 ] && break; sleep 0.1; done
check '[ "$(loads 1)" -ge 2 ]' "HOME on the pause panel did not go back to the menu"
game_stop

[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
