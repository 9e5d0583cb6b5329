#!/bin/sh
# Makes assets/granted.wav, the chime the login window plays when the audience
# sees ACCESS GRANTED: a rising three-note beep with a soft tail, about 1.4 s,
# 16-bit mono PCM at 22050 Hz. Needs sox. Run by hand; the wav is committed.
set -e
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 22050 -b 16 -c 1 "$tmp/a.wav" synth 0.16 square 880 vol 0.35 fade 0.005 0.16 0.02
sox -n -r 22050 -b 16 -c 1 "$tmp/b.wav" synth 0.16 square 1175 vol 0.35 fade 0.005 0.16 0.02
sox -n -r 22050 -b 16 -c 1 "$tmp/c.wav" synth 0.9 sine 1760 sine 2637 vol 0.5 fade 0.005 0.9 0.6
sox -n -r 22050 -b 16 -c 1 "$tmp/gap.wav" trim 0 0.04
sox "$tmp/a.wav" "$tmp/gap.wav" "$tmp/b.wav" "$tmp/gap.wav" "$tmp/c.wav" -b 16 assets/granted.wav
soxi assets/granted.wav
