#!/usr/bin/env bash
# Runs the fuzz targets of a build, each for a set time, and prints a table of what ran. Stops
# with a failure at the first target that finds a crash, a leak or an input taking longer than
# FUZZ_TIMEOUT seconds (1 by default); the input is kept in BUILD/fuzz-work/artifacts/.
# usage: run_fuzzers.sh BUILD SECONDS [TARGET...]
set -euo pipefail
build=${1:?usage: run_fuzzers.sh BUILD SECONDS [TARGET...]}
seconds=${2:?usage: run_fuzzers.sh BUILD SECONDS [TARGET...]}
shift 2
src=$(cd "$(dirname "$0")" && pwd)
if (($# == 0)); then
    set -- $(cd "$src" && ls *_fuzzer.cpp | sed 's/\.cpp$//')
fi
work="$build/fuzz-work"
mkdir -p "$work/artifacts" "$work/logs"
# The targets' scratch files, in memory where possible (the files they save are synced to disk,
# which on a disk would slow them down many times over); removed afterwards, also after a crash.
scratch_base=/dev/shm
[[ -d $scratch_base && -w $scratch_base ]] || scratch_base=${TMPDIR:-/tmp}
TMPDIR=$(mktemp -d "$scratch_base/orvo-fuzz-run.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# The wildcard matcher takes time in proportion to text × pattern: its inputs stay at the size
# of paths and search words. Other readers get files of up to 64 KiB.
max_len() { [[ $1 == wildcard_fuzzer ]] && echo 4096 || echo 65536; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen

rows=()
for target in "$@"; do
    binary="$build/fuzz/$target"
    [[ -x "$binary" ]] || { echo "fuzz: $binary is not built" >&2; exit 1; }
    corpus="$work/corpus/$target"
    log="$work/logs/$target.log"
    mkdir -p "$corpus"
    echo "== $target (${seconds} s)"
    if ! "$binary" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-1}" -rss_limit_mb=2048 \
        -max_len="$(max_len "$target")" -dict="$src/readers.dict" -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/$target-" "$corpus" "$src/corpus/$target" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz: $target failed; the input is in $work/artifacts/ (full log: $log)" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    files=$(find "$corpus" -type f | wc -l)
    rows+=("$(printf '%-22s %12s %8s %8s %8s' "$target" "${runs:-?}" "${took:-?}" "${cov:-?}" "$files")")
done

printf '\n%-22s %12s %8s %8s %8s\n' target executions seconds coverage corpus
printf '%s\n' "${rows[@]}"
