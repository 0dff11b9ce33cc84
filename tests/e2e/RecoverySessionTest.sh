#!/bin/bash
# RecoverySessionTest.sh FUMIKKO
# The whole program on a private Xvfb display, keys typed with xdotool: text typed and then the
# program killed (SIGKILL) is offered back at the next start in the same folder and environment;
# Yes takes it back, No keeps it aside; an orderly exit leaves no snapshot; two running copies keep
# a snapshot each.
# Exit status: 0 passed, 1 failed, 77 skipped (the reason is printed).
set -u
skip() {
    echo "SKIP: $*"
    exit 77
}
[ $# -eq 1 ] || {
    echo "usage: $0 FUMIKKO" >&2
    exit 2
}
FUMIKKO=$(readlink -f "$1")
for command in Xvfb xdotool; do
    command -v "$command" > /dev/null || skip "$command is not installed (needs xvfb xdotool)"
done
[ -x "$FUMIKKO" ] || {
    echo "FAIL: no program at $FUMIKKO"
    exit 1
}
if [ -z "${FUMIKKO_RECOVERY_INNER:-}" ]; then
    export FUMIKKO_RECOVERY_INNER=1
    exec timeout -k 10 400 bash "$0" "$@"
fi

WORK=$(mktemp -d /tmp/fumikko-recovery.XXXXXX)
XVFB_PID=
PIDS=()
cleanup() {
    trap - EXIT TERM INT
    for pid in "${PIDS[@]}"; do kill -9 "$pid" 2> /dev/null; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'echo "FAIL: stopped (time out or signal)"; cleanup; exit 1' TERM INT

. "$(dirname "$0")/PrivateDisplay.sh"
private_display_start "$WORK" || {
    echo "FAIL: Xvfb did not start"
    exit 1
}
# The program's data (the recovery folder) and its settings folder belong to this run alone.
export HOME=$WORK/home XDG_DATA_HOME=$WORK/data LANG=C.UTF-8
mkdir -p "$HOME" "$WORK/doc"
RECOVERY=$XDG_DATA_HOME/fumikko/recovery
unset QT_QPA_PLATFORM

await() { # polls up to about 60 s until the command succeeds (a loaded machine starts slowly)
    for _ in $(seq 1 300); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
start() { # starts a copy; its pid in PID
    (cd "$WORK/doc" && exec "$FUMIKKO" > "$WORK/fumikko.log" 2>&1) &
    PID=$!
    PIDS+=("$PID")
}
window_of() { # the visible window of that name belonging to the pid, in WIN
    WIN=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2> /dev/null | head -1)
    [ -n "$WIN" ]
}
type_into() { # pid text
    await window_of '^ふみっこ$' "$1" || return 1
    timeout 10 xdotool windowactivate --sync "$WIN" 2> /dev/null ||
        timeout 10 xdotool windowfocus --sync "$WIN"
    sleep 0.5
    xdotool type --delay 50 "$2"
}
snapshots() { find "$RECOVERY" -name snapshot.fumikko 2> /dev/null | sort; }
snapshot_count() { snapshots | wc -l; }
has_snapshot_with() { grep -lqa "$1" $(snapshots) 2> /dev/null; }

FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}
check() { # what, then the command
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# Typing, then the program killed: the snapshot written a short while after the typing stays.
start
FIRST=$PID
type_into "$FIRST" "lost draft" || fail "the first run's window did not appear"
check "a snapshot follows the typing" await has_snapshot_with "lost draft"
kill -9 "$FIRST"
wait "$FIRST" 2> /dev/null
KILLED=$(snapshots)

# The next start asks before its window takes input; Yes (the default, Return) takes it back and
# keeps it in the new run's own snapshot, the killed run's one then gone.
start
SECOND=$PID
check "the question comes at start-up" await window_of '^確認$' "$SECOND"
answer() { # the key that answers the question window WIN
    timeout 10 xdotool windowactivate --sync "$WIN" 2> /dev/null ||
        timeout 10 xdotool windowfocus --sync "$WIN" 2> /dev/null
    sleep 0.3
    xdotool key "$1"
}
answer Return
check "the text is back, in the new run's snapshot" await bash -c \
    "[ \"\$(find '$RECOVERY' -name snapshot.fumikko 2> /dev/null | sort)\" != '$KILLED' ] &&
     grep -lqa 'lost draft' \$(find '$RECOVERY' -name snapshot.fumikko 2> /dev/null)"
check "the killed run's snapshot is gone" await bash -c "[ ! -e '$KILLED' ]"

# Two running copies: a third started now is asked nothing (the second is alive) and keeps its
# own snapshot.
start
THIRD=$PID
type_into "$THIRD" "third copy" || fail "the third window did not appear"
check "two running copies keep a snapshot each" await bash -c \
    "[ \$(find '$RECOVERY' -name snapshot.fumikko 2> /dev/null | wc -l) -eq 2 ]"
check "the third copy was not asked" bash -c "! xdotool search --all --onlyvisible --pid $THIRD --name '^確認$' > /dev/null"

# An orderly exit of the third (F4, Yes): its snapshot goes.
timeout 10 xdotool windowactivate --sync "$WIN" 2> /dev/null
xdotool key F4
await window_of '^確認$' "$THIRD" && answer y
check "an orderly exit leaves no snapshot" await bash -c \
    "! kill -0 $THIRD 2> /dev/null && [ \$(find '$RECOVERY' -name snapshot.fumikko 2> /dev/null | wc -l) -eq 1 ]"

# The second killed in turn; No at the next start keeps its snapshot aside and starts empty.
kill -9 "$SECOND"
wait "$SECOND" 2> /dev/null
start
FOURTH=$PID
check "asked again after the second kill" await window_of '^確認$' "$FOURTH"
answer n
check "No keeps the snapshot aside" await bash -c \
    "ls -d '$RECOVERY'/kept-* > /dev/null 2>&1 && grep -lqa 'lost draft' '$RECOVERY'/kept-*/snapshot.fumikko"

[ "$FAILED" -eq 0 ] || sed 's/^/fumikko.log: /' "$WORK/fumikko.log" | tail -20
exit "$FAILED"
