#!/usr/bin/env bash
# Runs every benchmark program built in <build dir>/bench (default build-bench), in name order.
# Extra arguments go to each program, e.g. --benchmark_filter=Decode.
set -euo pipefail
dir="${1:-build-bench}/bench"
shift || true
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
status=0
for program in "$dir"/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" "$@" || status=1
done
exit $status
