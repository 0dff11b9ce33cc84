#!/bin/sh
# Unpacks the Debian package into a scratch root and starts the program from there as a user would:
# --version and --help answer without a display, a wrong option fails, and a document named on the
# command line, relative to the folder the program starts in, is read by the running program,
# which stays up afterwards; so does a program given a file that does not exist.
# Usage: start-package.sh PACKAGE_DIR VERSION WORK_DIR
set -eu
packages=$1
version=$2
work=$3

fail() {
    echo "FAILED: $*"
    [ -f "$work/log" ] && sed 's/^/  program: /' "$work/log"
    exit 1
}

set -- "$packages"/fumikko_"$version"_*.deb
[ -f "$1" ] || fail "no package fumikko_${version}_*.deb in $packages"
rm -rf "$work"
mkdir -p "$work/root" "$work/start"
dpkg -x "$1" "$work/root"
program=$work/root/usr/bin/fumikko

# The terminal answers need no window system.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
    fail "--version failed"
[ "$answer" = "ふみっこ $version" ] || fail "--version said: $answer"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help | grep -q -- '--version' ||
    fail "--help does not list --version"
if "$program" --no-such-option >/dev/null 2>&1; then
    fail "a wrong option was accepted"
fi

# Starts the program in the start folder with one argument; stops it after it has stayed up. It
# gets a home of its own, so that nothing the user's own runs left there (work to restore, say)
# stands between it and the file.
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
mkdir -p "$work/home"
start() {
    (cd "$work/start" && exec env QT_QPA_PLATFORM=offscreen HOME="$work/home" \
        XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
        "$program" "$1") >"$work/log" 2>&1 &
    pid=$!
}
staysUp() {
    sleep 2
    kill -0 "$pid" 2>/dev/null || fail "the program ended when given $1"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# The document's access time is set far back: reading the file brings it to now (the file system
# updates an access time older than the file's change). A file system that keeps no access times
# (checked with cat first) leaves only the staying up to check.
printf '\202\240\202\242\r\n' > "$work/start/手紙.txt"
accessTime() { stat -c %X "$work/start/手紙.txt"; }
touch -a -d '2000-01-01' "$work/start/手紙.txt"
cat "$work/start/手紙.txt" > /dev/null
if [ "$(accessTime)" -gt 946771200 ]; then
    touch -a -d '2000-01-01' "$work/start/手紙.txt"
    start 手紙.txt
    read=
    for _ in $(seq 1 150); do
        [ "$(accessTime)" -gt 946771200 ] && read=yes && break
        sleep 0.2
    done
    [ -n "$read" ] || fail "the program did not read the file named on its command line"
else
    echo "note: this file system keeps no access times; only checking that the program stays up"
    start 手紙.txt
fi
staysUp "a document"

start missing.txt
staysUp "a file that does not exist"
echo "started from the package: --version, --help, a document, a missing file"
