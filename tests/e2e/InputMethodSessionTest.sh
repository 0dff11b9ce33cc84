#!/bin/bash
# InputMethodSessionTest.sh FUMIKKO IME_TOOLS
# The whole program under a real Japanese input method (ibus + mozc on a private Xvfb display,
# keys typed with xdotool, fields read back through the clipboard): a composition cancelled with
# Escape must not come back at the next focus change or Return, and a composition that is
# converted and committed arrives once, as 日本語. IME_TOOLS is the folder of the shared scripts
# that start the input method (ime-session.sh).
# Exit status: 0 passed, 1 failed, 77 skipped (the reason is printed).
set -u
skip() {
    echo "SKIP: $*"
    exit 77
}
[ $# -eq 2 ] || {
    echo "usage: $0 FUMIKKO IME_TOOLS" >&2
    exit 2
}
FUMIKKO=$1
TOOLS=$2
[ -f "$TOOLS/ime-session.sh" ] ||
    skip "no input method scripts in $TOOLS (the shared tools folder beside the project)"
for command in Xvfb xdotool xclip ibus ibus-daemon dbus-daemon setpriv setsid; do
    command -v "$command" > /dev/null ||
        skip "$command is not installed (needs xvfb xdotool xclip ibus ibus-mozc dbus-daemon)"
done
[ -f /usr/share/ibus/component/mozc.xml ] || skip "ibus-mozc is not installed"
[ -x "$FUMIKKO" ] || {
    echo "FAIL: no program at $FUMIKKO"
    exit 1
}

# A bound on the whole run, below CTest's own: a stuck step ends in the clean-up below.
if [ -z "${FUMIKKO_IME_INNER:-}" ]; then
    export FUMIKKO_IME_INNER=1
    exec timeout -k 10 240 bash "$0" "$@"
fi

. "$TOOLS/ime-session.sh"

WORK=$(mktemp -d /tmp/fumikko-ime.XXXXXX)
chmod 755 "$WORK"
PROGRAM_SID=
CLIP_PID=
cleanup() {
    trap - EXIT TERM INT
    [ -n "$CLIP_PID" ] && kill "$CLIP_PID" 2> /dev/null
    [ -n "$PROGRAM_SID" ] && ime_stop_session "$PROGRAM_SID"
    ime_stop
    ime_xvfb_stop
    wait 2> /dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'echo "FAIL: stopped (time out or signal)"; show_logs; cleanup; exit 1' TERM INT

show_logs() {
    for log in "$WORK/ime/fumikko.log" "$WORK/xvfb.log"; do
        [ -s "$log" ] && sed "s|^|${log##*/}: |" "$log" | tail -20
    done
}

. "$(dirname "$0")/PrivateDisplay.sh"
private_display_start "$WORK" || {
    echo "FAIL: Xvfb did not start"
    show_logs
    exit 1
}
# shellcheck disable=SC2034 # read by ime_xvfb_stop
IME_XVFB_PID=$XVFB_PID

# The program runs in a folder of its own (it writes setting.ini there), as the input method's
# user, from a copy that user can read.
mkdir -p "$WORK/ime/doc"
cp "$FUMIKKO" "$WORK/ime/fumikko"
ime_start "$WORK/ime" "$DISPLAY" || {
    echo "FAIL: the input method did not start"
    sed 's/^/ibus.log: /' "$WORK/ime/ibus.log" | tail -20
    exit 1
}
ime_spawn "$WORK/ime/fumikko.pid" "$WORK/ime/fumikko.log" "$WORK/ime/doc" "$WORK/ime/fumikko" || {
    echo "FAIL: the program did not start"
    exit 1
}
PROGRAM_SID=$(cat "$WORK/ime/fumikko.pid")

# Polls (up to about 15 s) until the command succeeds.
await() {
    for _ in $(seq 1 75); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
main_window_shown() {
    MAIN=$(xdotool search --onlyvisible --name '^ふみっこ$' 2> /dev/null | head -1)
    [ -n "$MAIN" ]
}
focus_is() { [ "$(xdotool getwindowfocus 2> /dev/null)" = "$1" ]; }
focus_is_not() { ! focus_is "$1"; }

# The input method processes keys asynchronously: a pause after each, and typing at a human pace.
compose() {
    xdotool type --delay 150 "$1"
    sleep 0.8
}
press() {
    xdotool key --delay 150 "$@"
    sleep 1
}

# Copies the text of the focused field or the selection with the given keys and prints it; a
# marker put on the clipboard first stands for "nothing was copied" and is printed as empty.
copied() {
    local marker="nothing-copied-$$"
    printf '%s' "$marker" | xclip -quiet -i -selection clipboard > /dev/null 2>&1 &
    CLIP_PID=$!
    sleep 0.5
    press "$@"
    local text
    text=$(timeout 5 xclip -o -selection clipboard 2> /dev/null)
    kill "$CLIP_PID" 2> /dev/null
    wait "$CLIP_PID" 2> /dev/null
    CLIP_PID=
    [ "$text" = "$marker" ] && text=
    printf '%s' "$text"
}

FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}
expect() { # what, expected, actual
    if [ "$2" = "$3" ]; then
        echo "ok: $1 [$3]"
    else
        fail "$1: expected [$2], got [$3]"
    fi
}

await main_window_shown || {
    echo "FAIL: the main window did not appear"
    show_logs
    exit 1
}
timeout 10 xdotool windowfocus --sync "$MAIN"
sleep 1.5

# The editing area: a composition converted and committed, then one cancelled.
compose nihongo
press space Return
compose ka
press Escape
# Ctrl+F opens the search window: a focus change, where a cancelled composition came back.
press ctrl+f
await focus_is_not "$MAIN" || fail "the search window did not take the focus"

# The search field: cancelled, then Tab moves on; the replacement field: cancelled, then
# Shift+Tab moves back. Both fields stay empty.
compose nihongo
press Escape Tab
compose te
press Escape shift+Tab
expect "search field after a cancel and Tab" "" "$(copied ctrl+a ctrl+c)"
press Tab
expect "replacement field after a cancel and Shift+Tab" "" "$(copied ctrl+a ctrl+c)"

# The search field: a committed composition, then a cancelled one and Return, another place where
# a cancelled composition came back. Return presses 検索, which selects the text found in the
# editing area and returns the focus there: the search was for exactly 日本語.
press shift+Tab
compose nihongo
press space Return
compose ka
press Escape Return
await focus_is "$MAIN" || fail "Return in the search field did not find the text"
expect "text found by the search field's text" "日本語" "$(copied ctrl+c)"
expect "the editing area" "日本語" "$(copied ctrl+a ctrl+c)"

[ "$FAILED" -eq 0 ] || show_logs
exit "$FAILED"
