#!/usr/bin/env bash
# The front end's files stand in a line: from the display down through the views, the
# keyboard and the control kinds to the widgets, none includes a file that leads back to
# it. A header and its source count as one; any include ring among them fails.
set -uo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
edges=$(
    find src/qt -name '*.h' -o -name '*.cpp' | sort | while IFS= read -r file; do
        from=${file%.*}
        grep -oE '^#include "qt/[^"]+"' "$file" | sed -E 's/#include "(qt\/[^"]+)\.[a-z]+"/src\/\1/' |
            while IFS= read -r to; do
                [ "$to" != "$from" ] && echo "$from $to"
            done
    done
)
if ! loop=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null) || [ -n "$loop" ]; then
    echo "the files of src/qt include each other in a ring:"
    printf '%s\n' "$loop" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | sed 's/^/  /'
    exit 1
fi
exit 0
