#!/usr/bin/env bash
# Plays every amount the game can say and every voice segment to a speech recogniser, as
# the game plays them (150..195 as the "one" range followed by the amount's range), and
# fails when a word is heard wrong. The recogniser chooses among every phrase the game
# says (the amounts, the names with their actions, the prompts), as a player who knows the
# game listens. VERBOSE=1 lists what was heard right as well.
#
#   check-speech.sh [SOUND_FOLDER]      (default: ../Sound beside this script)
#
# A faint noise floor is mixed in, as in any room: FLOOR, its peak as a fraction of full
# scale, 0.002 by default, below the 8-bit recordings' own noise. The recogniser's answers
# shift with it, so compare recordings at the same FLOOR, and at more than one (the
# committed recordings are heard right from 0.001 to 0.02).
# Needs sox and pocketsphinx with its US English model (Debian: pocketsphinx,
# pocketsphinx-en-us). A developer check, not part of the build's tests.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../Sound}
model=${POCKETSPHINX_MODEL:-/usr/share/pocketsphinx/model/en-us}
verbose=${VERBOSE:-0}
FLOOR=${FLOOR:-0.002}

command -v sox >/dev/null || { echo "check-speech.sh: sox is needed" >&2; exit 2; }
command -v pocketsphinx_batch >/dev/null || { echo "check-speech.sh: pocketsphinx is needed" >&2; exit 2; }
[ -d "$model/en-us" ] || { echo "check-speech.sh: no US English model in $model" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every word the game says, numbers and voice alike.
words="one two three four five six seven eight nine ten fifteen twenty thirty forty fifty sixty
seventy eighty ninety hundred oh pass player leads deals starts the bidding wins bid click on
meld play screen next hand"
# The pronunciations of those words only, so nothing else can be heard.
for w in $words; do grep -E "^$w(\([0-9]\))? " "$model/cmudict-en-us.dict"; done > "$work/said.dict"

tens=(zero ten twenty thirty forty fifty sixty seventy eighty ninety)
units=("" one two three four five six seven eight nine)
# words N: how the game means amount N to be heard.
words_of() {
    local n=$1
    if [ "$n" -eq 0 ]; then echo pass; return; fi
    local h=$((n / 100)) r=$((n % 100)) out=""
    if [ "$h" -eq 1 ]; then
        if [ "$r" -eq 0 ]; then echo "one hundred"; return; fi
        out="one "
        if [ "$r" -lt 10 ]; then echo "one oh ${units[$r]}"; return; fi
    fi
    case $r in
        10) out+="ten" ;;
        15) out+="fifteen" ;;
        *) out+="${tens[$((r / 10))]}"; [ $((r % 10)) -ne 0 ] && out+=" ${units[$((r % 10))]}" ;;
    esac
    echo "$out"
}

# The numbers file's ranges, as the game's table gives them.
declare -A range=(
    [0]="229775 234030" [50]="0 5840" [51]="5840 13980" [52]="13980 22780" [53]="22780 31340"
    [54]="31340 40457" [55]="40457 48355" [56]="48355 54371" [57]="54371 63107" [58]="63107 69687"
    [59]="69587 78147" [60]="78147 84659" [65]="84659 92771" [70]="92771 98195" [75]="98195 107091"
    [80]="107091 112643" [85]="112643 120931" [90]="120931 127907" [95]="127927 136403"
    [100]="136403 142963" [105]="142963 151219" [110]="151219 159859" [115]="159859 171107"
    [120]="171107 179139" [125]="179139 191027" [130]="191027 198771" [135]="198771 210675"
    [140]="210675 218915" [145]="218915 229779"
)
ONE="9569 12600"

voice="Player1 0 8290 player one
Player2 8290 17248 player two
Player3 17248 27200 player three
Player4 27200 35888 player four
Leads 35888 40160 leads
Deals 40160 45024 deals
StartsTheBidding 45024 55600 starts the bidding
WinsTheBid 55600 65584 wins the bid
ClickMeldScreen 65584 87078 click on the meld screen
ClickPlayScreen 87078 108996 click on the play screen
ClickNextHand 108996 130748 click on next hand"

amounts="0 $(seq 50 60) $(seq 65 5 195)"
# What the recogniser may hear: any phrase the game says.
{
    echo "#JSGF V1.0;"
    echo "grammar corvella;"
    phrases=()
    for n in $amounts; do phrases+=("( $(words_of "$n") )"); done
    while read -r _ _ _ said; do phrases+=("( $said )"); done <<< "$voice"
    for k in 1 2 3 4; do
        for a in leads deals "starts the bidding" "wins the bid"; do
            phrases+=("( player ${units[$k]} $a )")
        done
    done
    printf 'public <said> = %s ;\n' "$(IFS='|'; echo "${phrases[*]}")"
} > "$work/said.gram"

# piece FILE FROM TO OUT: the samples [FROM, TO) of FILE.
piece() { sox -V1 "$1" -b 16 -e signed-integer "$4" trim "${2}s" "=${3}s"; }

# utterance ID PIECES...: the pieces one after the other, as the device plays them, with a
# little silence around, at the recogniser's rate, ready for it as ID. A faint noise floor,
# as in any room, keeps the recogniser from losing its way in pure digital silence.
ids=()
utterance() {
    local id=$1
    shift
    sox -V1 -n -r 11025 -c 1 -b 16 -e signed-integer "$work/quiet.wav" trim 0 0.3
    sox -V1 "$work/quiet.wav" "$@" "$work/quiet.wav" "$work/clean.wav"
    sox -V1 -R -n -r 11025 -c 1 -b 16 -e signed-integer "$work/floor.wav" \
        synth "$(soxi -s "$work/clean.wav")s" whitenoise vol "$FLOOR"
    sox -V1 -m -v 1 "$work/clean.wav" -v 1 "$work/floor.wav" -r 16000 -t raw "$work/heard/$id.raw"
    ids+=("$id")
}

nums="$dir/cvlnum08.wav"
voc="$dir/cvlvoc08.Wav"
[ -f "$nums" ] || { echo "missing: $nums"; exit 1; }
[ -f "$voc" ] || { echo "missing: $voc"; exit 1; }
mkdir -p "$work/heard"

declare -A want
piece "$nums" $ONE "$work/one.wav"
for n in $amounts; do
    if [ "$n" -ge 150 ]; then
        piece "$nums" ${range[$((n - 100))]} "$work/p.wav"
        utterance "$n" "$work/one.wav" "$work/p.wav"
    else
        piece "$nums" ${range[$n]} "$work/p.wav"
        utterance "$n" "$work/p.wav"
    fi
    want[$n]=$(words_of "$n")
done
while read -r name from to said; do
    piece "$voc" "$from" "$to" "$work/p.wav"
    utterance "$name" "$work/p.wav"
    want[$name]=$said
done <<< "$voice"

# Each utterance whole, its level normalised over all of it, as a listener hears a word.
printf '%s\n' "${ids[@]}" > "$work/heard.ctl"
pocketsphinx_batch -adcin yes -cepdir "$work/heard" -cepext .raw -ctl "$work/heard.ctl" \
    -hyp "$work/heard.hyp" -hmm "$model/en-us" -dict "$work/said.dict" -jsgf "$work/said.gram" \
    -logfn "$work/recogniser.log" || { echo "check-speech.sh: the recogniser failed" >&2; exit 2; }
declare -A got
# Each line: the words heard, then "(ID SCORE)".
while read -r line; do
    id=${line##*(}
    id=${id%% *}
    words=${line%(*}
    got[$id]=$(echo "$words" | sed 's/  */ /g; s/^ //; s/ $//')
done < "$work/heard.hyp"

failed=0
for id in "${ids[@]}"; do
    [ "$id" = Player1 ] && echo "$(basename "$voc"): every spoken segment"
    [ "$id" = 0 ] && echo "$(basename "$nums"): every amount the game says"
    if [ "${got[$id]:-}" = "${want[$id]}" ]; then
        if [ "$verbose" = 1 ]; then printf '  %-17s ok    "%s"\n' "$id" "${got[$id]}"; fi
    else
        printf '  %-17s WRONG "%s", heard "%s"\n' "$id" "${want[$id]}" "${got[$id]:-}"
        failed=$((failed + 1))
    fi
done

if [ $failed -eq 0 ]; then
    echo "all ${#ids[@]} heard right"
else
    echo "$failed of ${#ids[@]} heard wrong"
fi
[ $failed -eq 0 ]
