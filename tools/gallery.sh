#!/usr/bin/env bash
# Takes the README's screenshots again: every screen a player meets, from real windowed runs
# under Xvfb, reached with clicks and keys as a player reaches them. Saves are prepared with
# sqlite3 so one run can show a streak or an owned crown without playing for it.
#   tools/gallery.sh [BINARY] [OUT_DIR]     (default build/zorbul-arena and docs/)
#   GALLERY_ONLY="menu battle" tools/gallery.sh    only these parts (first menu battle won offline)
# Needs Xvfb, xdotool, ImageMagick (import, convert) and sqlite3. GALLERY_DISPLAY picks the
# display (default :97); GALLERY_LOGS=DIR keeps the runs' logs there. Clicks are in pixels of
# the 1280x720 window; when a screen's layout moves, the coordinates here move with it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$here/build/zorbul-arena}")
out=$(realpath "${2:-$here/docs}")
only=${GALLERY_ONLY:-first menu battle won offline}
display=${GALLERY_DISPLAY:-:97}
for tool in Xvfb xdotool import convert sqlite3; do
    command -v "$tool" >/dev/null || { echo "gallery: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    # GALLERY_LOGS=DIR keeps each run's log and printed lines, to see why a shot went wrong.
    [ -n "${GALLERY_LOGS:-}" ] && mkdir -p "$GALLERY_LOGS" && cp "$work"/*.log "$work"/*.out "$GALLERY_LOGS"/
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The same morning every run: the daily reward and the free spin depend on the wall clock.
now="2026/12/24 09:30:00"
yesterday="2026/12/23 08:00:00"

say() { echo "gallery: $*" >&2; }

# save NAME KEY=VALUE...: a save of the game's own making (the first run's grant), then these keys.
save() {
    local dir=$work/$1
    shift
    "$bin" --headless --frames 5 --save-dir "$dir" >/dev/null 2>&1
    local kv value
    for kv in "$@"; do
        value=${kv#*=}
        # Whole numbers are stored as integers, as the game stores them.
        [[ $value =~ ^-?[0-9]+$ ]] || value="'$value'"
        sqlite3 "$dir/save.db" "INSERT OR REPLACE INTO settings (key, value) VALUES
            ('${kv%%=*}', $value)"
    done
}

# launch NAME [OPTION...]: the game in a window on the save NAME (fresh when never prepared).
# Every ad loads and loads quickly, so each ad the game asks for is there to be shot.
launch() {
    local name=$1
    shift
    log=$work/$name.log
    lines=$work/$name.out
    "$bin" --save-dir "$work/$name" --log-file "$log" --now "$now" --seed 3 \
        --ads fill=1,latency=0.2 "$@" >"$lines" 2>/dev/null &
    game=$!
    seen=0
    xdotool search --sync --onlyvisible --name "Zorbul Arena" >/dev/null
}
quit() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
}

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
key() { xdotool key "$1"; sleep "${2:-0.6}"; }

# shot NAME: the screen as it is now, at most 960 pixels wide.
shot() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -resize '960x>' -strip -define png:compression-level=9 \
        "$out/$1.png"
    say "$1.png"
}

# mark: from here on, waitlog looks only at log lines written after this point.
mark() { seen=$(wc -l <"$log"); }
# waitlog PATTERN [SECONDS]: until a log line written since the mark matches.
waitlog() {
    local t=0 limit=$((${2:-20} * 10))
    until tail -n +$((seen + 1)) "$log" | grep -qE "$1"; do
        sleep 0.1
        t=$((t + 1))
        ((t < limit)) || { say "no line '$1' after ${2:-20} s"; return 1; }
    done
}
# waitout PATTERN [SECONDS]: until the game prints a line matching.
waitout() {
    local t=0 limit=$((${2:-20} * 10))
    until grep -qE "$1" "$lines"; do
        sleep 0.1
        t=$((t + 1))
        ((t < limit)) || { say "no printed line '$1' after ${2:-20} s"; return 1; }
    done
}

# looks X Y KIND...: every pixel named is of its kind: green (the OK, COLLECT and REVIVE
# buttons) or panel (the dark blue of the panels).
looks() {
    local rgb r g b
    while (($# >= 3)); do
        rgb=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -oE 'srgb\([0-9,]+\)')
        IFS=, read -r r g b <<<"${rgb//[srgb()]/}"
        case $3 in
            green) ((g > r + 60 && g > b + 40)) || return 1 ;;
            panel) ((r < 70 && g < 70 && b < 110 && b > r)) || return 1 ;;
        esac
        shift 3
    done
}
# waitfor SECONDS X Y KIND...: until looks X Y KIND... holds.
waitfor() {
    local limit=$(($1 * 10)) t=0
    shift
    until looks "$@"; do
        sleep 0.1
        t=$((t + 1))
        ((t < limit)) || { say "no such screen: $*"; return 1; }
    done
    sleep 0.3
}

# fighterchoice: until the battle's fighter choice is up (RANDOM FIGHTER on its panel).
fighterchoice() { waitfor 30 560 587 green 160 530 panel; }

# closead: the full-screen ad's cross, once its countdown allows it.
closead() {
    local before
    before=$(grep -c "full screen content closed" "$log" || true)
    for _ in $(seq 30); do
        click 1221 54 0.5
        [ "$(grep -c "full screen content closed" "$log" || true)" -gt "$before" ] && break
    done
    sleep 0.8
}

# loading NAME: shoots the loading screen of the load now starting, the first frame whose bar
# has begun to fill (its left end turns cyan).
loading() {
    local px
    for _ in $(seq 200); do
        import -window root "$work/load.png"
        px=$(convert "$work/load.png" -crop 1x1+352+386 -depth 8 txt:- | grep -oE '#[0-9A-F]{6}')
        # cyan: little red, much green and blue
        if [ $((16#${px:1:2})) -lt 110 ] && [ $((16#${px:3:2})) -gt 150 ] &&
            [ $((16#${px:5:2})) -gt 190 ]; then
            convert "$work/load.png" -resize '960x>' -strip "$out/$1.png"
            say "$1.png"
            return 0
        fi
    done
    say "no loading screen seen"
}

veteran=(PlayerName=Mira SelectedAvatar=2 firstTime=2 FirstTime=1 TutorialDone=1 Coins=5400
    Mode0=1 Mode1=1 Mode2=1 uLevels0=4 uLevels1=4 uLevels2=2 Chapter1=1
    Cars0=1 Cars1=1 SelectedPlayer=1 Item0isUnlocked5=1 Item2isUnlocked1=1 Item10=5 Item12=1
    hasFreeSpin=1 lastReward=2 "lastRewardTime=$yesterday" Quality=2 GraphicsLevel=2
    Stars1Level0=4 BestTime1Level0=38 BestKills1Level0=3 Stars1Level1=3 BestTime1Level1=71
    BestKills1Level1=1 Stars1Level2=2 BestTime1Level2=150 BestKills1Level2=0 Stars1Level3=1
    BestTime1Level3=140 BestKills1Level3=0)

# A first run: splash, loading, the name box, the app-open ad, the menu and level selection
# with their first hints, and the first battle's.
part_first() {
    launch first
    sleep 0.5
    shot menu-splash
    loading menu-loading
    sleep 1.5
    click 588 287 0.3        # the third avatar
    click 640 406 0.3        # the name field
    xdotool type --delay 80 "Mira"
    sleep 0.4
    shot menu-name-box
    waitlog "Showing app open ad"
    sleep 1
    shot ads-app-open
    closead
    click 640 516 1.5        # SAVE
    shot main-menu
    click 640 603 2.5        # PLAY
    shot level-select-fresh
    click 172 350 1.5        # the first map
    shot level-select-fresh-levels
    mark
    click 640 603 0.2        # START: the first battle, and its hints
    if waitlog "Showing interstitial ad" 4; then closead; fi
    fighterchoice
    click 640 570 3.5        # RANDOM FIGHTER
    shot battle-hints
    quit
}

# With the network off: a rewarded ad asked for and none to show.
part_offline() {
    save offline "${veteran[@]}"
    launch offline --offline
    sleep 3
    click 1120 460 1.5       # FREE COINS
    shot ads-no-ad-panel
    quit
}

# The main menu's panels on a save that has played a while.
part_menu() {
    save menu "${veteran[@]}"
    launch menu
    sleep 3
    waitlog "Showing app open ad"
    sleep 1
    closead
    click 160 246 1.5        # DAILY
    shot daily-reward-calendar
    click 640 563 0.7        # CLAIM
    shot reward-box-counting
    waitfor 30 600 563 green
    click 640 563 1          # OK
    click 1130 156 1         # the calendar's cross
    click 160 352 1.5        # SPIN
    click 906 376 1.2        # FREE SPIN
    shot spin-wheel-turning
    waitfor 30 530 532 green 760 532 green
    sleep 0.5
    shot spin-prize-panel
    click 640 532 1.5        # COLLECT
    click 1130 140 1         # the wheel's cross
    click 1120 246 2         # FIGHTERS
    shot roster-owned
    click 620 606 2          # next fighter: one not owned
    shot roster-locked
    click 66 127 1.5         # home
    click 160 458 2          # SHOP
    click 972 205 1          # GLASSES
    click 1035 340 2         # Star Frames, tried on
    shot shop-preview
    click 66 127 1.5         # home
    click 1120 352 1.2       # SETTINGS
    shot settings-menu
    key Escape 1
    click 1120 460 2         # FREE COINS: a rewarded ad
    shot ads-rewarded
    quit
}

# Level selection, the interstitials between its screens, and one battle: paused, then the
# revive offer and the failed level of a player who walks into the Zorbuls.
part_battle() {
    save battle "${veteran[@]}"
    launch battle
    waitlog "Showing app open ad"
    sleep 1
    closead
    click 640 603 2          # PLAY
    shot level-select-maps
    click 406 350 1.5        # the second map
    shot level-select-chapters
    mark
    click 318 376 0.2        # its first chapter: an interstitial first
    waitlog "Showing interstitial ad"
    sleep 1.2
    shot ads-interstitial
    closead
    shot level-select-levels
    mark
    click 640 603 0.2        # START: another interstitial
    waitlog "Showing interstitial ad"
    closead
    fighterchoice
    shot battle-character-choice
    # Movie Cam, in the crown and gloves it wears, owned, so it plays at once: a defender,
    # whom the Zorbuls hunt.
    mark
    click 349 424 0.2
    sleep 3
    shot battle
    key Escape 1             # pause
    shot battle-pause
    click 820 130 1.2        # the pause panel's gear
    shot settings-pause
    key Escape 0.8           # closes the settings
    click 640 536 0.8        # DIFFICULTY: HARD, where Zorbuls chase whoever they see
    key Escape 1             # resumes
    # Straight at the Zorbuls until one knocks us out.
    xdotool keydown w
    waitfor 60 580 368 green 700 368 green 420 368 panel || true
    xdotool keyup w
    shot battle-revive
    sleep 3
    key Escape 2             # no thanks
    shot battle-level-failed
    quit
}

# A won level, as the autoplay bot wins it in a window.
part_won() {
    launch won --autoplay
    waitout "^battle: result=won" 300
    sleep 2.4                # the stars fill in; the bot taps on after 3 s
    shot battle-level-complete
    quit
}

mkdir -p "$out"
for part in $only; do
    say "part $part"
    "part_$part"
done
