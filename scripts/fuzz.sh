#!/usr/bin/env bash
# Builds the fuzz targets and runs each for the given number of seconds
# (default 60) on its corpus in fuzz/corpus/<target>/, with leak detection.
# New inputs go to a scratch folder, not into the committed corpus. Prints
# each target's executions; fails on the first crash, leak or timeout.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(fuzz_maskline fuzz_maskfile fuzz_recordfile fuzz_import fuzz_picture)
scripts/build-sanitize.sh "${targets[@]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# Fontconfig's font cache, which Qt keeps for the life of the process.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:${LSAN_OPTIONS:-}"
status=0
for t in "${targets[@]}"; do
    mkdir -p "$scratch/$t"
    log="$scratch/$t.log"
    if ! build-sanitize/fuzz/"$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$scratch/$t-" \
        "$scratch/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
        echo "$t: FAILED" >&2
        tail -n 60 "$log" >&2
        cp "$scratch/$t"-* . 2>/dev/null || true
        status=1
        continue
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    took="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")"
    echo "$t: $runs executions in ${took:-$seconds} s, no finding"
done
exit $status
