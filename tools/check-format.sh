#!/usr/bin/env bash
# Holds every C++ file of the tree to .clang-format.
#   tools/check-format.sh        list the files that differ from the style, exit 1 if any
#   tools/check-format.sh --fix  format them in place
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is missing; tools/setup.sh installs it" >&2
    exit 1
fi

mapfile -d '' files < <(find app bench catalogue cli fuzz gsd mru platform selection tests text ui \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi

unformatted=()
for file in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${unformatted[@]}" >&2
    echo "run tools/check-format.sh --fix" >&2
    exit 1
fi
