#!/usr/bin/env bash
# Recording and scripted runs, as a user runs them: a lap of the roller coaster to MP4, a folder of PNG frames,
# "--set" with an unknown label, ffmpeg missing or failing (the run goes on, the status says so), and F9 with
# the red dot in "Stats".
# Usage: test_recording.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

# probe <file> <entry>: one stream entry of an MP4 as ffprobe reads it
probe() { ffprobe -v error -select_streams v:0 -show_entries "stream=$2" -of default=nw=1:nk=1 "$1"; }

scratch="$(mktemp -d)"

# ---- the lap command, cut to 12 frames (a final-scene frame takes a second or more): 1000 x 800, 12/30 s ---
run "$scratch/lap" --scene Final --set Rollercoaster=on --set "Coaster Cam=on" --record ride.mp4 --frames 12
[ "$status" -eq 0 ] || fail "lap: exit status $status: $(cat "$scratch/lap/err.txt")"
video="$scratch/lap/run/ride.mp4"
[ "$(probe "$video" nb_frames)" = 12 ] || fail "lap: $(probe "$video" nb_frames) frames, expected 12"
[ "$(probe "$video" width)x$(probe "$video" height)" = 1000x800 ] || fail "lap: size $(probe "$video" width)"
[ "$(probe "$video" codec_name) $(probe "$video" pix_fmt)" = "h264 yuv420p" ] || fail "lap: not H.264 yuv420p"
[ "$(probe "$video" duration)" = 0.400000 ] || fail "lap: $(probe "$video" duration) s, expected 12/30"
grep -q "^Recording saved: ride.mp4 (12 frames, 0.4 s at 30 frames per second)$" "$scratch/lap/out.txt" ||
  fail "lap: no summary: $(cat "$scratch/lap/out.txt")"
# The front car's view from the first frame on (the frames that apply the settings are not recorded), and the
# ride moves: the first and the last frame differ.
ffmpeg -v error -i "$video" -vf "select=eq(n\,0)+eq(n\,11)" -vsync 0 "$scratch/lap/frame%d.png"
expect "lap: rails and grass in the first frame" "$(red_share "$scratch/lap/frame1.png")" ">" 15
expect "lap: the ride moves" "$(compare -metric AE -fuzz 5% "$scratch/lap/frame1.png" "$scratch/lap/frame2.png" null: 2>&1 || true)" ">" 2000

# ---- a folder of PNGs, and the last one is the screenshot --------------------------------------
run "$scratch/folder" --scene Curve --record frames --frames 40 --screenshot last.png
[ "$status" -eq 0 ] || fail "folder: exit status $status: $(cat "$scratch/folder/err.txt")"
count="$(find "$scratch/folder/run/frames" -name 'frame-*.png' | wc -l)"
[ "$count" -eq 40 ] || fail "folder: $count PNGs, expected 40"
for n in 000001 000040; do
  [ "$(identify -format '%wx%h' "$scratch/folder/run/frames/frame-$n.png")" = 1000x800 ] || fail "frame-$n.png size"
done
[ "$(compare -metric AE "$scratch/folder/run/frames/frame-000040.png" "$scratch/folder/run/last.png" null: 2>&1)" = 0 ] ||
  fail "folder: the last frame is not the screenshot"
expect "folder: the curve is drawn" "$(region_mean "$scratch/folder/run/last.png" 250 350 500 100)" ">" 2

# ---- progress on standard error: a line each tenth (off a terminal), the last one the summary; --quiet --------
# VORLO_PROGRESS_AFTER=0 lets a short run report too (a long one starts after three seconds).
VORLO_PROGRESS_AFTER=0 run "$scratch/progress" --scene Curve --record frames --frames 20
[ "$status" -eq 0 ] || fail "progress: exit status $status: $(cat "$scratch/progress/err.txt")"
lines="$(grep -c "^vorlo: frame [0-9]* of 20, [0-9.]* s of video" "$scratch/progress/err.txt" || true)"
[ "$lines" -eq 10 ] || fail "progress: $lines progress lines, expected one a tenth: $(cat "$scratch/progress/err.txt")"
[ "$(tail -n 1 "$scratch/progress/err.txt")" = "vorlo: frame 20 of 20, 0.7 s of video" ] ||
  fail "progress: the last line is $(tail -n 1 "$scratch/progress/err.txt")"
grep -q "^vorlo: frame 2 of 20, 0.1 s of video, about [0-9]* s left$" "$scratch/progress/err.txt" ||
  fail "progress: no first tenth with the time left: $(cat "$scratch/progress/err.txt")"
[ "$(tail -n 1 "$scratch/progress/out.txt")" = "Recording saved: frames (20 frames, 0.7 s at 30 frames per second)" ] ||
  fail "progress: the summary is not the last line: $(cat "$scratch/progress/out.txt")"
VORLO_PROGRESS_AFTER=0 run "$scratch/quiet" --scene Curve --record frames --frames 20 --quiet
[ "$status" -eq 0 ] || fail "--quiet: exit status $status"
! grep -q "^vorlo: frame" "$scratch/quiet/err.txt" || fail "--quiet: $(cat "$scratch/quiet/err.txt")"

# ---- --set with an unknown label: status 2 and the scene's labels --------------------------------
run "$scratch/bogus" --scene Model --set Bogus=1 --frames 20
[ "$status" -eq 2 ] || fail "--set Bogus=1: exit status $status, expected 2"
for label in 'no control "Bogus"' "controls of the Model scene" "Wireframe Mode" "Shader Type" "Grid Mode"; do
  grep -q -- "$label" "$scratch/bogus/err.txt" || fail "--set Bogus=1 does not list '$label': $(cat "$scratch/bogus/err.txt")"
done

# ---- ffmpeg missing, then failing: a message on stderr, the run goes on, status 1 ----------------
run "$scratch/present" --scene Curve --record ride.mp4 --frames 3 --screenshot last.png
status_present=$status
VORLO_PATH=/nonexistent run "$scratch/missing" --scene Curve --record ride.mp4 --frames 3 --screenshot last.png
[ "$status" -eq 1 ] || fail "no ffmpeg: exit status $status, expected 1"
grep -q "Recording not started: ffmpeg not found; install the Debian package ffmpeg" "$scratch/missing/err.txt" ||
  fail "no ffmpeg: $(cat "$scratch/missing/err.txt")"
[ -f "$scratch/missing/run/last.png" ] || fail "no ffmpeg: the run did not go on to its screenshot"
[ "$status_present" -eq 0 ] || fail "with ffmpeg the same run gave status $status_present"

mkdir -p "$scratch/fake"
cat >"$scratch/fake/ffmpeg" <<'SH'
#!/bin/sh
head -c 2400000 >/dev/null
echo "pretend: No space left on device" >&2
exit 1
SH
chmod +x "$scratch/fake/ffmpeg"
VORLO_PATH="$scratch/fake:$PATH" run "$scratch/failing" --scene Curve --record ride.mp4 --frames 10 --screenshot last.png
[ "$status" -eq 1 ] || fail "failing ffmpeg: exit status $status, expected 1"
grep -q "Recording stopped: ffmpeg failed with exit status 1: pretend: No space left on device" \
  "$scratch/failing/err.txt" || fail "failing ffmpeg: $(cat "$scratch/failing/err.txt")"
[ -f "$scratch/failing/run/last.png" ] || fail "failing ffmpeg: the run did not go on to its screenshot"

# ---- F9 in the window: a red dot in "Stats" while recording, then a playable file -----------------
vorlo_start --scene Curve
vorlo_key F9
vorlo_frames 5 "while recording"
vorlo_shot "$VORLO_TMP/recording.png"
red="$(convert "$VORLO_TMP/recording.png" -crop 412x185+250+10 -fx '(r > 0.8 && g < 0.3 && b < 0.3) ? 1 : 0' \
  -format '%[fx:int(412*185*mean+0.5)]' info:)"
expect "F9: the red dot in Stats" "$red" ">" 10
vorlo_key F9
files=("$VORLO_TMP"/run/recordings/Curve-*.mp4)
[ -f "${files[0]}" ] || fail "F9 wrote no recordings/Curve-*.mp4"
[[ "$(basename "${files[0]}")" =~ ^Curve-[0-9]{8}-[0-9]{6}\.mp4$ ]] || fail "recording name $(basename "${files[0]}")"
expect "F9: frames recorded" "$(probe "${files[0]}" nb_frames)" ">=" 5
grep -q "^Recording saved: recordings/$(basename "${files[0]}") (" "$VORLO_TMP/stdout.txt" || fail "no summary printed"

# With "Stats" hidden, the saved recording's line shows for a few seconds where "Stats" would be.
# (Without it nothing would be there: the Curve scene draws nothing at the top.)
vorlo_click_widget Scene Stats
vorlo_key F9
vorlo_frames 3 "while recording with Stats hidden"
vorlo_key F9
vorlo_shot "$VORLO_TMP/saved_hidden.png"
expect "Stats hidden: the saved recording's line where Stats was" \
  "$(region_mean "$VORLO_TMP/saved_hidden.png" 250 10 400 40)" ">" 6
vorlo_close || fail "exit status $? after F9 twice"

rm -rf "$scratch"
echo "PASS"
