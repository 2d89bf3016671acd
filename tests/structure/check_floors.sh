#!/usr/bin/env bash
# The code stands in floors; a file includes only its own floor and the floors below.
#   1 platform, ui, core   2 the subsystems   3 game   4 qt, app
set -uo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
floor() {
    case "$1" in
        platform|ui|core) echo 1 ;;
        meld|bidding|play|computer|knowledge|history|scoring|storage|tournament|options|sound) echo 2 ;;
        game) echo 3 ;;
        qt|app) echo 4 ;;
        *) echo 0 ;;
    esac
}
status=0
while IFS= read -r file; do
    dir=${file#src/}; dir=${dir%%/*}
    [[ $file == app/* ]] && dir=app
    own=$(floor "$dir")
    while IFS= read -r inc; do
        target=${inc%%/*}
        tf=$(floor "$target")
        [ "$tf" = 0 ] && continue
        if [ "$tf" -gt "$own" ]; then
            echo "$file includes $inc, a floor above its own"
            status=1
        fi
    done < <(grep -oE '^#include "[^"]+"' "$file" | sed -E 's/#include "([^"]+)"/\1/')
    if [ "$own" -lt 4 ] && grep -qE '^#include <Q' "$file"; then
        echo "$file includes a Qt header outside the front end"
        status=1
    fi
done < <(find src app -name '*.h' -o -name '*.cpp' | sort)
exit $status
