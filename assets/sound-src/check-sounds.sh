#!/usr/bin/env bash
# Reads the three recordings back by the ranges the game plays and reports, for each,
# its loudness and the loudest sample in its first and last 32 samples. A range that is
# nearly silent, or that starts or ends loud (a word cut or running into the next), fails.
#
#   check-sounds.sh [SOUND_FOLDER]      (default: ../Sound beside this script)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../Sound}
EDGE=32
MIN_RMS=0.02     # of full scale
MAX_EDGE=0.04

# The ranges as the game plays them (the numbers ranges overlap and have a gap on purpose).
numbers="pass 229775 234030
50 0 5840
51 5840 13980
one 9569 12600
52 13980 22780
53 22780 31340
54 31340 40457
55 40457 48355
56 48355 54371
57 54371 63107
58 63107 69687
59 69587 78147
60 78147 84659
65 84659 92771
70 92771 98195
75 98195 107091
80 107091 112643
85 112643 120931
90 120931 127907
95 127927 136403
100 136403 142963
105 142963 151219
110 151219 159859
115 159859 171107
120 171107 179139
125 179139 191027
130 191027 198771
135 198771 210675
140 210675 218915
145 218915 229779"
voice="Player1 0 8290
Player2 8290 17248
Player3 17248 27200
Player4 27200 35888
Leads 35888 40160
Deals 40160 45024
StartsTheBidding 45024 55600
WinsTheBid 55600 65584
ClickMeldScreen 65584 87078
ClickPlayScreen 87078 108996
ClickNextHand 108996 130748
slap1 130748 131595
slap2 131595 132508
slap3 132508 133494
slap4 133494 134268"

failed=0
# stat_of FILE FROM TO NAME: sox's statistics line NAME of samples [FROM, TO).
stat_of() {
    sox "$1" -n trim "${2}s" "=${3}s" stat 2>&1 | awk -v k="$4" -F: '$1 ~ k { gsub(/ /, "", $2); print $2 }'
}

check() {
    local file=$1 table=$2 name from to rms head tail verdict
    [ -f "$file" ] || { echo "missing: $file"; failed=1; return; }
    echo "$(basename "$file"): $(soxi -r "$file") Hz, $(soxi -c "$file") channel(s), $(soxi -b "$file") bit, $(soxi -s "$file") samples"
    while read -r name from to; do
        rms=$(stat_of "$file" "$from" "$to" "RMS     amplitude")
        head=$(stat_of "$file" "$from" "$((from + EDGE))" "Maximum amplitude")
        # 8-bit audio sits in [-1, 1) around its midpoint; the start and end edges are both checked.
        tail=$(stat_of "$file" "$((to - EDGE))" "$to" "Maximum amplitude")
        local hmin tmin
        hmin=$(stat_of "$file" "$from" "$((from + EDGE))" "Minimum amplitude")
        tmin=$(stat_of "$file" "$((to - EDGE))" "$to" "Minimum amplitude")
        verdict=$(awk -v r="$rms" -v h="$head" -v t="$tail" -v hm="$hmin" -v tm="$tmin" \
            -v minr=$MIN_RMS -v maxe=$MAX_EDGE 'BEGIN {
                bad = ""
                if (r < minr) bad = bad " quiet"
                if (h > maxe || -hm > maxe) bad = bad " loud-start"
                if (t > maxe || -tm > maxe) bad = bad " loud-end"
                print (bad == "" ? "ok" : "FAIL" bad) }')
        printf '  %-17s %6d..%-6d rms %-9s start %-9s end %-9s %s\n' "$name" "$from" "$to" "$rms" "$head" "$tail" "$verdict"
        [ "$verdict" = ok ] || failed=1
    done <<< "$table"
}

check "$dir/cvlnum08.wav" "$numbers"
check "$dir/cvlvoc08.Wav" "$voice"
check "$dir/cvlshu08.wav" "shuffle 0 $(soxi -s "$dir/cvlshu08.wav" 2>/dev/null || echo 64)"
[ $failed -eq 0 ] && echo "all ranges hold sound and start and end quietly"
exit $failed
