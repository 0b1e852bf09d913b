#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the whole test suite
# twice: built with g++ as released, and built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the thread checks and the format check. Every stage
# runs whatever became of the others, except that a suite whose build failed is skipped
# rather than run on an earlier build's programs; the output ends with a summary of them
# all, and the exit status is non-zero when any of them failed.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh || exit 1

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
summary=()
failures=0

summarise() { summary+=("$(printf '%-46s %s' "$1" "$2")"); }

# stage NAME COMMAND...: runs the command, showing its output and keeping it for the
# summary line, which gives CTest's counts when the command ran tests. Returns the
# command's status.
stage()
{
    local name=$1 log="$logs/stage-${#summary[@]}.log" status=0 outcome counts total failed
    shift
    printf '\n=== %s\n' "$name"
    "$@" 2>&1 | tee "$log" || status=$?
    if [ "$status" = 0 ]; then
        outcome="passed"
    else
        outcome="FAILED"
        failures=$((failures + 1))
    fi
    counts=$(sed -nE 's/.* ([0-9]+) tests? failed out of ([0-9]+)$/\2 \1/p' "$log" | tail -n 1)
    if [ -n "$counts" ]; then
        read -r total failed <<< "$counts"
        outcome="$outcome: $((total - failed)) of $total tests passed, $failed failed"
    fi
    summarise "$name" "$outcome"
    return "$status"
}

# skip NAME REASON: a stage that does not run, with the reason in the summary.
skip()
{
    printf '\n=== %s\n%s\n' "$1" "skipped: $2"
    summarise "$1" "skipped: $2"
}

if stage "Build with g++" scripts/build.sh; then
    stage "Suite, g++ build" \
        ctest --test-dir build --label-exclude threads --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 300
else
    skip "Suite, g++ build" "the g++ build failed"
fi
if stage "Build with clang, ASan and UBSan" scripts/test-asan.sh build; then
    stage "Suite, clang with ASan and UBSan" scripts/test-asan.sh suite
else
    skip "Suite, clang with ASan and UBSan" "the sanitized build failed"
fi
if stage "Build of the thread checks, ThreadSanitizer" scripts/test-tsan.sh build; then
    stage "Thread checks, ThreadSanitizer" scripts/test-tsan.sh suite
else
    skip "Thread checks, ThreadSanitizer" "their build failed"
fi
stage "Format check" scripts/check-format.sh

printf '\n=== Summary\n'
printf '%s\n' "${summary[@]}"
exit $((failures > 0))
