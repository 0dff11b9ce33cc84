#!/bin/sh
# The package's changelog and the software-centre description both name the program's version
# as their latest release, so a new version cannot ship with the old notes.
# Usage: check-release-notes.sh VERSION CHANGELOG METAINFO
set -eu
version=$1
status=0
if ! head -n 1 "$2" | grep -qF "fumikko ($version)"; then
    echo "$2 does not start with an entry for $version: $(head -n 1 "$2")"
    status=1
fi
if [ "$(grep -o -m 1 '<release version="[^"]*"' "$3")" != "<release version=\"$version\"" ]; then
    echo "the first release in $3 is not $version"
    status=1
fi
exit $status
