# Sourced by the whole-program tests: a private Xvfb display of their own.
# private_display_start WORK starts it, sets XVFB_PID and exports DISPLAY; fails (status 1) when
# Xvfb did not come up. Xvfb picks a free display itself and writes its number, so that several
# runs and other developers' displays never collide; it does not reset when its last client goes,
# so a program killed and started again at once never finds the display resetting.
private_display_start() {
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3> "$1/display" \
        > "$1/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || return 1
    DISPLAY=:$(head -1 "$1/display")
    export DISPLAY
}
