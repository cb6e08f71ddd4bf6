#!/usr/bin/env bash
# Makes docs/ride.webp: the roller coaster from the front car ("Ride the coaster" in the Final scene's "Try"
# list), about six seconds of an animated WebP, from a recording of one lap as PNG frames.
#   scripts/make-ride.sh            records the lap (a final-scene frame takes a second or more here: minutes)
#   scripts/make-ride.sh FOLDER     uses the frames of an earlier recording (frame-000001.png, ...)
# The clip takes every second frame from frame FIRST_FRAME on (the climb before it shows only sky), so it
# plays the ride at twice its speed, at half the window's size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
FIRST_FRAME=170
LAP_FRAMES=520
CLIP_FPS=30
QUALITY=40
MAX_BYTES=$((3 * 1024 * 1024))
out="$root/docs/ride.webp"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ $# -ge 1 ]; then
  frames="$(realpath "$1")"
else
  "$root/scripts/build.sh"
  mkdir -p "$scratch/run"
  ln -s "$root/Shader" "$scratch/Shader"
  (cd "$scratch/run" && "$root/scripts/with-display.sh" "$root/build/vorlo" --scene Final --try "Ride the coaster" \
    --record frames --frames "$LAP_FRAMES")
  frames="$scratch/run/frames"
fi
[ -f "$frames/frame-$(printf %06d "$FIRST_FRAME").png" ] || { echo "no frame $FIRST_FRAME in $frames"; exit 1; }

# Every second frame from FIRST_FRAME, renumbered from 1 for ffmpeg's image sequence.
mkdir -p "$scratch/clip"
n=0
for ((i = FIRST_FRAME; ; i += 2)); do
  source_frame="$frames/frame-$(printf %06d "$i").png"
  [ -f "$source_frame" ] || break
  n=$((n + 1))
  ln -s "$source_frame" "$scratch/clip/$(printf %04d "$n").png"
done
ffmpeg -v error -y -framerate "$CLIP_FPS" -i "$scratch/clip/%04d.png" -vf "scale=iw/2:ih/2:flags=area" \
  -c:v libwebp_anim -lossless 0 -q:v "$QUALITY" -compression_level 6 -loop 0 "$out"
bytes="$(stat -c %s "$out")"
echo "docs/ride.webp: $n frames, $(awk -v n="$n" -v f="$CLIP_FPS" 'BEGIN{printf "%.1f", n / f}') s, $((bytes / 1024)) KB"
[ "$bytes" -le "$MAX_BYTES" ] || { echo "docs/ride.webp is larger than 3 MB: lower QUALITY"; exit 1; }
