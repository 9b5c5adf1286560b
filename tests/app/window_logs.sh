#!/usr/bin/env bash
# A windowed game's log: every line, with its time, in $XDG_STATE_HOME/zorbul-arena, the last
# run kept beside it; the terminal shows only problems unless --verbose. A crash (SIGSEGV sent)
# leaves a backtrace naming the game's functions beside the log, and the next start says where.
set -u
bin=$1
dir=$(mktemp -d)
. "$(dirname "$0")/lib/desktop.sh"
trap 'desktop_stop; rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }
export XDG_STATE_HOME=$dir/state
logs=$dir/state/zorbul-arena
# Starts the game (options...) and waits for its own log to reach the menu; its terminal
# output goes to $dir/err.
run() {
    local before
    before=$(stat -c %i "$logs/zorbul-arena.log" 2>/dev/null)
    "$bin" --save-dir "$dir/save" "$@" >/dev/null 2>"$dir/err" &
    game_pid=$!
    for _ in $(seq 200); do
        [ "$(stat -c %i "$logs/zorbul-arena.log" 2>/dev/null)" != "$before" ] &&
            grep -q "scene 1 loaded" "$logs/zorbul-arena.log" && return 0
        sleep 0.1
    done
    return 1
}
desktop_start

check 'run --scene 1 --offline' "the first run did not log its menu"
check 'grep -Eq "^20[0-9-]+ [0-9:.]+ \[info\] scene 1 loaded" "$logs/zorbul-arena.log"' \
    "the log's lines carry no date and time"
check '! grep -q "\[info\]" "$dir/err"' "the terminal shows the game's chatty lines"
# Sent to one of the game's worker threads when it has one (the store's writer, the ads'
# worker), as a kill may land anywhere: the report is still the main loop's.
worker=$(ls "/proc/$game_pid/task" 2>/dev/null | grep -vx "$game_pid" | head -n 1)
case $(uname -m) in x86_64) tgkill=234 ;; aarch64) tgkill=131 ;; *) tgkill= ;; esac
if [ -n "$worker" ] && [ -n "$tgkill" ]; then
    perl -e "syscall($tgkill, $game_pid, $worker, 11) == 0 or die" || kill -SEGV "$game_pid"
else
    kill -SEGV "$game_pid"
fi
wait "$game_pid"
code=$?
game_pid=
check '[ $code -eq 139 ]' "a SIGSEGV ended the game with $code, not as the signal would"
check 'grep -q "SIGSEGV" "$logs/crash.txt"' "no crash report beside the log"
check 'grep -Eq "main|Runtime" "$logs/crash.txt"' "the backtrace names none of the game's functions"
check 'grep -q "a report is in $logs/crash.txt" "$dir/err"' "the terminal does not say where the report is"

check 'run --scene 1 --offline --verbose' "the second run did not log its menu"
check 'grep -q "the last run crashed; its report is $logs/crash-" "$dir/err"' \
    "the next start does not name the crash report"
check '[ ! -e "$logs/crash.txt" ] && ls "$logs"/crash-*.txt >/dev/null 2>&1' "the report was not kept"
check 'grep -q "(main+0x" "$logs"/crash-*.txt' "the kept report does not name main"
check 'grep -q "scene 1 loaded" "$logs/zorbul-arena.1.log"' "the crashed run's log was not kept"
check 'grep -q "\[info\]" "$dir/err"' "--verbose does not bring the chatty lines back"
game_stop
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
