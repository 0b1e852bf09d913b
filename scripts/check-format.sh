#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=$(git ls-files '*.cpp' '*.h' | while read -r file; do
    clang-format --style=file "$file" | cmp -s - "$file" || echo "$file"
done)

if [ -n "$unformatted" ]; then
    echo "Not in the project's clang-format style (run clang-format -i on them):"
    echo "$unformatted"
    exit 1
fi
