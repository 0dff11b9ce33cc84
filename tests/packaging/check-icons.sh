#!/bin/sh
# Checks the installed icon theme folder: the program's icon at every size from 16 to 256 px, each
# PNG as large as its folder says, and the scalable SVG.
# Usage: check-icons.sh HICOLOR_DIR ICON_NAME
set -eu
dir=$1
name=$2
status=0
for size in 16 22 24 32 48 64 128 256; do
    png=$dir/${size}x${size}/apps/$name.png
    if [ ! -f "$png" ]; then
        echo "missing: $png"
        status=1
        continue
    fi
    # The PNG signature, then the IHDR chunk: width and height as 32-bit big-endian numbers.
    set -- $(od -An -tu1 -N24 "$png")
    if [ "$1 $2 $3 $4" != "137 80 78 71" ] || [ "${13} ${14} ${15} ${16}" != "73 72 68 82" ]; then
        echo "not a PNG: $png"
        status=1
        continue
    fi
    width=$(((${17} << 24) | (${18} << 16) | (${19} << 8) | ${20}))
    height=$(((${21} << 24) | (${22} << 16) | (${23} << 8) | ${24}))
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        echo "$png is ${width}x${height}, not ${size}x${size}"
        status=1
    fi
done
svg=$dir/scalable/apps/$name.svg
if ! grep -q '<svg [^>]*viewBox=' "$svg" 2>/dev/null; then
    echo "missing or not an SVG: $svg"
    status=1
fi
exit $status
