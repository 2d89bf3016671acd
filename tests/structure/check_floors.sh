#!/usr/bin/env bash
# The code stands in floors (docs/architecture.md); a file includes only its own floor and the
# floors below:  1 platform, ui, core   2 the subsystems   3 game   4 qt, app.
# The build holds each floor's library to the headers of its floor and those below; this check
# says the same of every file, and fails as well on
#   - an include loop between folders (two folders that include each other, or a longer ring),
#   - a screen header (src/ui, a `struct Frm...`) included by a file that does not use that
#     screen: no type, function or constant of the header, no member of the screen, nor the
#     program's member for it (frmX),
#   - a Qt header outside the front end.
set -uo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root" || exit 2

floor() {
    case "$1" in
        platform|ui|core) echo 1 ;;
        meld|bidding|tricks|play|computer|knowledge|history|scoring|storage|tournament|options|sound) echo 2 ;;
        game) echo 3 ;;
        qt|app) echo 4 ;;
        *) echo 0 ;;
    esac
}

# A file's folder under src/ (qt/art for src/qt/art/x.cpp), app for app/.
folder_of() {
    local f=${1#src/}
    [[ $1 == app/* ]] && { echo app; return; }
    echo "${f%/*}"
}

# The quoted includes of a file, one a line.
includes_of() { sed -nE 's/^#include "([^"]+)".*/\1/p' "$1"; }

# A file without its comments and the text of its string literals.
code_of() { sed -E -e 's://.*$::' -e 's/"([^"\\]|\\.)*"/""/g' "$1"; }

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

# ---- Floors, Qt, and the folder graph
while IFS= read -r file; do
    dir=$(folder_of "$file")
    own=$(floor "${dir%%/*}")
    while IFS= read -r inc; do
        target=${inc%/*}
        tf=$(floor "${target%%/*}")
        [ "$tf" = 0 ] && continue
        if [ "$tf" -gt "$own" ]; then
            echo "$file includes $inc, a floor above its own"
            status=1
        fi
        [ "$target" != "$dir" ] && echo "$dir $target" >> "$edges"
    done < <(includes_of "$file")
    if [ "$own" -lt 4 ] && grep -qE '^#include <Q' "$file"; then
        echo "$file includes a Qt header outside the front end"
        status=1
    fi
done < <(find src app -name '*.h' -o -name '*.cpp' | sort)

# tsort names the folders of every loop it has to break; each include that closes a loop is
# named with its file.
loops=$(sort -u "$edges" | tsort 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' | sort -u)
if [ -n "$loops" ]; then
    echo "folders that include each other round a loop:" $loops
    while IFS= read -r file; do
        dir=$(folder_of "$file")
        grep -qxF "$dir" <<< "$loops" || continue
        while IFS= read -r inc; do
            target=${inc%/*}
            [ "$target" != "$dir" ] && grep -qxF "$target" <<< "$loops" && echo "  $file includes $inc"
        done < <(includes_of "$file")
    done < <(find src app -name '*.h' -o -name '*.cpp' | sort)
    status=1
fi

# ---- Screens included where they are used
screens=$(grep -lE '^struct Frm' src/ui/*.h | sort)
declare -A words members
for h in $screens; do
    # Namespace-level names, types and screens (with the program's member frmX), and the
    # screens' own members: the first name declared on each line.
    out=$(code_of "$h" | awk '
        function first(line, kind,   m) {
            if (match(line, /[A-Za-z_][A-Za-z0-9_]*[ \t]*[({;=[]/)) {
                m = substr(line, RSTART, RLENGTH); sub(/[ \t]*[({;=[]$/, "", m); print kind, m
            }
        }
        /^(struct|class|enum class|enum) [A-Za-z_]/ {
            n = $0; sub(/^(struct|class|enum class|enum) /, "", n); sub(/[^A-Za-z0-9_].*/, "", n)
            print "word", n
            if (n ~ /^Frm/) { print "word", "frm" substr(n, 4); screen = 1 }
            next
        }
        /^}/ { screen = 0; next }
        /^(namespace|#)/ { next }
        /^[A-Za-z]/ { first($0, "word"); next }
        screen && /^    [A-Za-z]/ { first($0, "member") }')
    words[$h]=$(awk '$1 == "word" { print $2 }' <<< "$out" | sort -u | paste -sd'|')
    members[$h]=$(awk '$1 == "member" { print $2 }' <<< "$out" | sort -u)
done
# A member counts only where no other screen has one of that name.
shared=$(for h in $screens; do echo "${members[$h]}"; done | sort | uniq -d)
for h in $screens; do
    members[$h]=$(comm -23 <(echo "${members[$h]}") <(echo "$shared") | paste -sd'|')
done

while IFS= read -r file; do
    for h in $screens; do
        inc=${h#src/}
        grep -qxF "#include \"$inc\"" "$file" || continue
        [ "$file" = "${h%.h}.cpp" ] && continue
        pattern="\\b(${words[$h]})\\b"
        [ -n "${members[$h]}" ] && pattern="$pattern|(\\.|->)(${members[$h]})\\b"
        if ! grep -qE "$pattern" <(code_of "$file"); then
            echo "$file includes $inc but does not use that screen"
            status=1
        fi
    done
done < <(find src app tests bench -name '*.h' -o -name '*.cpp' | sort)

exit $status
