#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the whole test suite
# twice: built with g++ as released, and built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the thread checks and the format check. Every stage
# runs whatever became of the others, the output ends with a summary of them all, and
# the exit status is non-zero when any of them failed.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh || exit 1

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
summary=()
failures=0

# stage NAME COMMAND...: runs the command, showing its output and keeping it for the
# summary line, which gives CTest's counts when the command ran tests.
stage()
{
    local name=$1 log="$logs/stage-${#summary[@]}.log" outcome counts total failed
    shift
    printf '\n=== %s\n' "$name"
    if "$@" 2>&1 | tee "$log"; then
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
    summary+=("$(printf '%-46s %s' "$name" "$outcome")")
}

stage "Build with g++" scripts/build.sh
stage "Suite, g++ build" \
    ctest --test-dir build --label-exclude threads --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 300
stage "Build and suite, clang with ASan and UBSan" scripts/test-asan.sh
stage "Thread checks, ThreadSanitizer" scripts/test-tsan.sh
stage "Format check" scripts/check-format.sh

printf '\n=== Summary\n'
printf '%s\n' "${summary[@]}"
exit $((failures > 0))
