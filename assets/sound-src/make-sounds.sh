#!/usr/bin/env bash
# Makes the game's three recordings: the spoken numbers, the voice file (names, actions,
# prompts and card slaps) and the shuffle. Speech comes from flite's "slt" voice
# (espeak-ng when flite is missing); everything else is synthesised with sox.
#
#   make-sounds.sh [OUTPUT_FOLDER]      (default: ../Sound beside this script)
#
# The game plays these files by fixed sample positions, so every stretch listed in
# numbers.txt and voice.txt is written to exactly its positions: the speech is trimmed of
# silence, spoken faster when it would not fit, and padded with silence to the stretch.
# The output is mono, 11025 Hz, 8-bit unsigned PCM (dithered), and the same on every run.
# check-sounds.sh checks the ranges' edges and loudness, check-speech.sh that a speech
# recogniser hears every word right.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../Sound}
mkdir -p "$out"

RATE=11025
LEAD=66     # quiet samples before the speech of a stretch
TRAIL=132   # quiet samples after it
SHUFFLE_SAMPLES=16538  # 1.5 s
MIN_STRETCH=0.6       # the fastest the voice is asked to speak (1 is its own pace)
TREBLE_DB=9           # the consonant shelf, above the vowels' formants
TREBLE_HZ=2500
RMS_DB=-15            # every word's loudness
# The compressor: 2 ms attack and 40 ms release, so it follows the syllables; the curve
# (input, output dB) lifts what lies 30 to 50 dB down by 10 to 14 dB.
COMPAND="0.002,0.04 6:-70,-70,-50,-36,-30,-20,-12,-10,0,-6 0 -30"

command -v sox >/dev/null || { echo "make-sounds.sh: sox is needed" >&2; exit 1; }
if command -v flite >/dev/null; then
    engine=flite
elif command -v espeak-ng >/dev/null; then
    engine=espeak-ng
else
    echo "make-sounds.sh: flite or espeak-ng is needed" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every sox call repeatable: fixed seeds for noise and for dither.
sx() { sox -R -V1 "$@"; }
samples() { soxi -s "$1"; }
# awk does the fractional arithmetic bash cannot.
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# speak TEXT STRETCH OUT: raw speech, STRETCH < 1 speaks faster.
speak() {
    if [ "$engine" = flite ]; then
        flite -voice slt --setf duration_stretch="$2" -t "$1" -o "$3"
    else
        espeak-ng -v en-us -s "$(awk "BEGIN { printf \"%d\", 175 / $2 }")" -w "$3" "$1"
    fi
}

# clean IN OUT: to the file's rate, mono, silence trimmed off both ends.
clean() {
    sx "$1" -r $RATE -c 1 -b 16 "$2" silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse
}

# voice IN OUT: the speech made to survive 8 bits, where a sound 40 dB under full scale is
# a step or two of the converter: a treble shelf lifts the consonants, a fast compressor
# evens out the level so the quiet parts of words (the "s" of "pass", the "f" and "x" of
# "fifty-six") are not lost under the vowels, and every word is set to one loudness by its
# RMS (by its peak, a short word came out louder than a long one), with a limiter keeping
# the peaks below full scale.
voice() {
    sx "$1" "$work/v1.wav" highpass 90 treble +$TREBLE_DB $TREBLE_HZ 0.6s \
        compand $COMPAND
    local rms
    rms=$(sox "$work/v1.wav" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
    sx "$work/v1.wav" "$2" gain -l "$(calc "$RMS_DB - ($rms)")"
}

# say_piece N OUT WORDS...: the words fitted into N samples.
say_piece() {
    local n=$1 dst=$2
    shift 2
    local text="$*" avail=$((n - LEAD - TRAIL))
    speak "$text" 1 "$work/raw.wav"
    clean "$work/raw.wav" "$work/t.wav"
    local len
    len=$(samples "$work/t.wav")
    local stretch=1 factor="" tries=0
    # A word too long for its stretch is spoken faster by the voice, which keeps its
    # pitch and its consonants; only what even the fastest speech cannot fit is sped up.
    while [ "$len" -gt "$avail" ] && [ $tries -lt 8 ]; do
        local fastest
        stretch=$(awk -v s="$stretch" -v a="$avail" -v l="$len" -v m=$MIN_STRETCH \
            'BEGIN { s = s * a / l * 0.98; if (s < m) s = m; printf "%.4f", s }')
        fastest=$(awk -v s="$stretch" -v m=$MIN_STRETCH 'BEGIN { print (s <= m) ? 1 : 0 }')
        speak "$text" "$stretch" "$work/raw.wav"
        clean "$work/raw.wav" "$work/t.wav"
        len=$(samples "$work/t.wav")
        tries=$((tries + 1))
        [ "$fastest" = 1 ] && break
    done
    tries=0
    while [ "$len" -gt "$avail" ]; do
        factor=$(calc "$len / $avail * 1.01 + $tries * 0.01")
        sx "$work/t.wav" "$work/t2.wav" tempo -s "$factor"
        clean "$work/t2.wav" "$work/t3.wav"
        len=$(samples "$work/t3.wav")
        tries=$((tries + 1))
        [ "$len" -le "$avail" ] && mv "$work/t3.wav" "$work/t.wav"
        [ $tries -gt 20 ] && { echo "make-sounds.sh: \"$text\" does not fit $n samples" >&2; exit 1; }
    done
    [ "$stretch" != 1 ] && echo "  \"$text\": stretch $stretch${factor:+, tempo $factor}" >&2
    voice "$work/t.wav" "$work/t4.wav"
    sx "$work/t4.wav" "$dst" fade h 0.004 -0 0.008 pad ${LEAD}s ${n}s trim 0 ${n}s
}

silence_piece() {
    sx -r $RATE -c 1 -n -b 16 "$2" synth "$1"s sine 0 vol 0
}

# Sound effects are written sample by sample by awk as sox's text format (".dat"), so their
# envelopes are exact; sox filters and converts them.
dat_header() { printf '; Sample Rate %d\n; Channels 1\n' $RATE; }

# slap_piece N OUT K: card slap K in N samples: a burst of noise with a fast exponential
# decay over a short low thump; each slap has its own seed, decay, pitch and colour.
slap_piece() {
    local n=$1 dst=$2 k=$3
    local taus=(0 0.009 0.007 0.011 0.008) thumps=(0 130 165 110 150)
    local lows=(0 2600 3600 2100 3100) highs=(0 250 400 180 320)
    { dat_header; awk -v n="$n" -v k="$k" -v rate=$RATE -v tau="${taus[$k]}" -v f="${thumps[$k]}" 'BEGIN {
        srand(40 + k); lead = 44; pi = 3.14159265
        for (i = 0; i < n; i++) {
            v = 0
            if (i >= lead) {
                t = (i - lead) / rate
                attack = (t < 0.0006) ? t / 0.0006 : 1
                v = attack * ((rand() * 2 - 1) * exp(-t / tau) + 0.6 * sin(2 * pi * f * t) * exp(-t / 0.015))
            }
            printf "%.7f %.6f\n", i / rate, 0.5 * v
        } }'; } > "$work/slap.dat"
    sx "$work/slap.dat" -b 16 "$work/slap.wav" lowpass "${lows[$k]}" highpass "${highs[$k]}"
    sx "$work/slap.wav" "$dst" gain -n -1 fade t 0 -0 0.004 trim 0 ${n}s
}

# A riffle: a hundred-odd tiny clicks, quickening towards the middle and easing off,
# over a soft rustle, and the packet squared up at the end.
make_shuffle() {
    local dst=$1
    { dat_header; awk -v n=$SHUFFLE_SAMPLES -v rate=$RATE 'BEGIN {
        srand(1776); pi = 3.14159265
        for (i = 0; i < n; i++) s[i] = 0
        # The clicks: each a couple of milliseconds of coloured noise.
        start = 0.03; stop = 1.30
        for (t = start; t < stop; ) {
            x = (t - start) / (stop - start) * 2 - 1
            gap = 0.009 + 0.007 * x * x + rand() * 0.003
            amp = 0.35 + rand() * 0.65; tau = 0.0006 + rand() * 0.0012; c = 0.2 + rand() * 0.6; y = 0
            i0 = int(t * rate)
            for (j = 0; j < 0.008 * rate && i0 + j < n; j++) {
                y = c * y + (1 - c) * (rand() * 2 - 1)
                s[i0 + j] += amp * y * exp(-j / rate / tau)
            }
            t += gap
        }
        # The rustle under it, rising and falling with the riffle.
        y = 0
        for (i = int(start * rate); i < int(stop * rate); i++) {
            y = 0.7 * y + 0.3 * (rand() * 2 - 1)
            e = sin(pi * (i / rate - start) / (stop - start))
            s[i] += 0.12 * e * y
        }
        # The packet squared: a dull knock.
        i0 = int(1.36 * rate); y = 0
        for (j = 0; j < 0.09 * rate && i0 + j < n; j++) {
            t = j / rate; y = 0.85 * y + 0.15 * (rand() * 2 - 1)
            s[i0 + j] += (2.5 * y + 0.4 * sin(2 * pi * 105 * t)) * exp(-t / 0.012)
        }
        for (i = 0; i < n; i++) printf "%.7f %.6f\n", i / rate, 0.5 * s[i]
    }'; } > "$work/shuffle.dat"
    sx "$work/shuffle.dat" -b 16 "$work/shuffle.wav" highpass 150
    sx "$work/shuffle.wav" "$dst" gain -n -2 fade t 0 -0 0.02 trim 0 ${SHUFFLE_SAMPLES}s
}

# build TABLE OUT: every stretch of the table, in order, into one 8-bit file.
build() {
    local table=$1 dst=$2 expect=0 from to what rest n idx=0 parts=()
    while read -r from to what rest; do
        case "$from" in ''|'#'*) continue ;; esac
        if [ "$from" -ne "$expect" ]; then
            echo "make-sounds.sh: $table: stretch at $from, expected $expect" >&2
            exit 1
        fi
        n=$((to - from))
        idx=$((idx + 1))
        local piece="$work/p$(printf %03d $idx).wav"
        case "$what" in
            say) say_piece "$n" "$piece" $rest ;;
            silence) silence_piece "$n" "$piece" ;;
            slap) slap_piece "$n" "$piece" "$rest" ;;
            *) echo "make-sounds.sh: $table: unknown \"$what\"" >&2; exit 1 ;;
        esac
        [ "$(samples "$piece")" -eq "$n" ] || { echo "make-sounds.sh: $table: $from..$to came out wrong" >&2; exit 1; }
        parts+=("$piece")
        expect=$to
    done < "$table"
    sx "${parts[@]}" -t wav -r $RATE -c 1 -b 8 -e unsigned-integer "$dst" dither -a
    rm -f "${parts[@]}"
    echo "$(basename "$dst"): $(samples "$dst") samples"
}

build "$here/numbers.txt" "$out/cvlnum08.wav"
build "$here/voice.txt" "$out/cvlvoc08.Wav"
make_shuffle "$work/shuffle16.wav"
sx "$work/shuffle16.wav" -t wav -r $RATE -c 1 -b 8 -e unsigned-integer "$out/cvlshu08.wav" dither -a
echo "cvlshu08.wav: $(samples "$out/cvlshu08.wav") samples"
