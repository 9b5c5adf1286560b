#!/usr/bin/env bash
# The game in a window on a desktop: the first-run name box takes typing at once and no ad
# covers it, nor follows it at start; a short alt-tab brings no app-open ad, a minimise and
# restore does; losing focus mid-battle pauses it.
set -u
bin=$1
dir=$(mktemp -d)
. "$(dirname "$0")/lib/desktop.sh"
trap 'desktop_stop; [ -n "${KEEP:-}" ] && cp -r "$dir" /tmp/i32-keep; rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }
desktop_start

# A first run opens at the name box: typing goes straight in, and the start ad is dropped.
game_start --scene 1 --ads fill=1,latency=0.1
focus_game
await_log "App open ad skipped at start" 15
check 'grep -q "App open ad skipped at start" "$dir/log"' "the start ad was not dropped for the name box"
xdotool type --delay 40 "Ada"
xdotool key Return
sleep 0.5
check '[ "$(sqlite3 "$dir/save/save.db" "select value from settings where key=\"PlayerName\"")" = Ada ]' \
    "the name typed without a click was not saved"
check '! grep -q "Showing app open ad" "$dir/log"' "an app-open ad showed over the name box"

# An alt-tab of two seconds: focus goes and comes back, no ad.
focus_elsewhere
sleep 2
focus_game
sleep 1
check 'grep -q "App State changed to : Background" "$dir/log"' "focus loss was not seen"
check '! grep -q "Showing app open ad" "$dir/log"' "a short alt-tab brought an app-open ad"

# Minimised and restored: a return from the background, one ad.
xdotool windowminimize --sync "$win"
sleep 1
focus_game
check 'await_log "Showing app open ad" 5' "minimise and restore brought no app-open ad"
shot focus-return-ad
game_stop

# A running battle pauses when focus goes, and stays paused when it comes back.
rm -f "$dir/log"
game_start --scene 3 --level 0 --autoplay --seed 3
check 'await_log "battle: the fight begins" 40' "the battle did not begin"
check focus_game "the game's window does not take focus"
sleep 1
focus_elsewhere
check 'await_log "battle: paused, the window lost focus" 10' "focus loss did not pause the battle"
focus_game
sleep 1
shot focus-paused
game_stop

[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
