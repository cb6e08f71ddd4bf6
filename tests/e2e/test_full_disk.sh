#!/usr/bin/env bash
# A disk that fills up under a recording, on small file systems (tmpfs): a video and a folder of PNGs cut
# part-way, a video with no room left for its rewrite, and both started on a disk full from the first frame,
# from the command line (exit status 1) and with F9 (the failure in red in "Stats" and on standard error, the
# program goes on). No run may say "saved", and the frames a message names are the frames the kept file
# really shows.
# Mounting needs root: where it is refused the test is skipped (status 77) with a message.
# Usage: test_full_disk.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

scratch="$(mktemp -d)"
mounts=()
# The program first (its working folder may be on a small disk), then the disks, then the files.
clean_up() {
  vorlo_stop
  local disk
  for disk in "${mounts[@]}"; do umount "$disk" 2>/dev/null || umount -l "$disk" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap clean_up EXIT

# small_disk <folder> <size>: mounts a tmpfs of <size> (as mount takes it: 400k) on <folder>.
small_disk() {
  mkdir -p "$1"
  local why=""
  if [ "$(id -u)" -ne 0 ]; then
    why="not root"
  elif ! mount -t tmpfs -o "size=$2" tmpfs "$1" 2>"$scratch/mount.txt"; then
    why="mount refused: $(cat "$scratch/mount.txt")"
  fi
  if [ -n "$why" ]; then
    echo "SKIP: the full-disk cases need a small tmpfs, and none can be mounted here ($why)"
    exit 77
  fi
  mounts+=("$1")
}

# fill <folder>: takes every free byte of the disk it is on.
fill() { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true; }

# decoded_frames <file>: how many frames ffmpeg decodes from a video (0 for none or no video at all).
decoded_frames() {
  { ffmpeg -v quiet -i "$1" -fps_mode passthrough -f framemd5 - 2>/dev/null || true; } | { grep -vc '^#' || true; }
}

# said <folder> <pattern>: the line of <folder>/err.txt that matches the extended regular expression.
said() { grep -E "$2" "$1/err.txt" | head -n 1; }

# no_saved <name> <folder>: the run printed no "Recording saved" line.
no_saved() {
  ! grep -q "Recording saved" "$2/out.txt" || fail "$1: says saved: $(cat "$2/out.txt")"
}

# ---- a video cut part-way: 90 frames of white noise (3 fragments of about 70 KB) on 100 KB ----------
small_disk "$scratch/disk_video" 100k
video="$scratch/disk_video/ride.mp4"
run "$scratch/video" --scene Noise --set "Noise Type=White" --record "$video" --frames 90
[ "$status" -eq 1 ] || fail "video cut part-way: exit status $status, expected 1"
no_saved "video cut part-way" "$scratch/video"
line="$(said "$scratch/video" "^Recording (failed|stopped): .*No space left on device\. $video is fragmented and plays up to frame [0-9]+ of the 90 recorded ")"
[ -n "$line" ] || fail "video cut part-way: $(cat "$scratch/video/err.txt")"
echo "video cut part-way: $line"
named="$(echo "$line" | sed -E 's/.* plays up to frame ([0-9]+) of .*/\1/')"
decoded="$(decoded_frames "$video")"
[ "$decoded" -eq "$named" ] || fail "video cut part-way: the message names $named frames, ffmpeg decodes $decoded"
expect "video cut part-way: frames kept" "$named" ">" 0
expect "video cut part-way: frames kept" "$named" "<" 90

# ---- room for the video but not for its rewrite: 30 frames (about 70 KB) on 100 KB --------------------
small_disk "$scratch/disk_index" 100k
video="$scratch/disk_index/ride.mp4"
run "$scratch/index" --scene Noise --set "Noise Type=White" --record "$video" --frames 30
[ "$status" -eq 1 ] || fail "no room for the rewrite: exit status $status, expected 1"
no_saved "no room for the rewrite" "$scratch/index"
line="$(said "$scratch/index" "^Recording failed: the index could not be moved to the front: .*No space left on device\. $video is fragmented and plays up to frame 30 of the 30 recorded ")"
[ -n "$line" ] || fail "no room for the rewrite: $(cat "$scratch/index/err.txt")"
echo "no room for the rewrite: $line"
[ "$(decoded_frames "$video")" -eq 30 ] || fail "no room for the rewrite: the fragmented file lost frames"
[ ! -e "$video.indexed" ] || fail "no room for the rewrite: the half-written rewrite was left behind"

# ---- a folder of PNGs cut part-way: the Curve scene's frames (about 24 KB each) on 400 KB -------------
small_disk "$scratch/disk_folder" 400k
frames="$scratch/disk_folder/frames"
run "$scratch/folder" --scene Curve --record "$frames" --frames 60
[ "$status" -eq 1 ] || fail "folder cut part-way: exit status $status, expected 1"
no_saved "folder cut part-way" "$scratch/folder"
line="$(said "$scratch/folder" "^Recording stopped: cannot write $frames/frame-[0-9]{6}\.png: No space left on device\. Kept: $frames \([0-9]+ frames, ")"
[ -n "$line" ] || fail "folder cut part-way: $(cat "$scratch/folder/err.txt")"
echo "folder cut part-way: $line"
named="$(echo "$line" | sed -E 's/.*Kept: [^(]*\(([0-9]+) frames.*/\1/')"
failed_at="$(echo "$line" | sed -E 's/.*frame-0*([0-9]+)\.png: .*/\1/')"
[ "$failed_at" -eq $((named + 1)) ] || fail "folder cut part-way: kept $named frames, stopped at frame $failed_at"
expect "folder cut part-way: frames kept" "$named" ">" 0
kept="$(find "$frames" -name 'frame-*.png' | wc -l)"
[ "$kept" -eq "$named" ] || fail "folder cut part-way: the message names $named frames, the folder holds $kept"
# Every file kept is a whole PNG of the window (a half-written one would not read).
for n in $(seq 1 "$named"); do
  file="$frames/frame-$(printf '%06d' "$n").png"
  [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = 1000x800 ] || fail "folder cut part-way: $file is not whole"
done

# ---- a disk full from the first frame: nothing kept, and the message says so ------------------------
small_disk "$scratch/disk_full" 64k
fill "$scratch/disk_full"
video="$scratch/disk_full/ride.mp4"
run "$scratch/full_video" --scene Curve --record "$video" --frames 5
[ "$status" -eq 1 ] || fail "full disk, video: exit status $status, expected 1"
no_saved "full disk, video" "$scratch/full_video"
line="$(said "$scratch/full_video" "^Recording (failed|stopped): .*No space left on device\. $video holds no playable frame")"
[ -n "$line" ] || fail "full disk, video: $(cat "$scratch/full_video/err.txt")"
echo "full disk, video: $line"
[ "$(decoded_frames "$video")" -eq 0 ] || fail "full disk, video: ffmpeg decodes frames the message denies"

frames="$scratch/disk_full/frames"
run "$scratch/full_folder" --scene Curve --record "$frames" --frames 5
[ "$status" -eq 1 ] || fail "full disk, folder: exit status $status, expected 1"
no_saved "full disk, folder" "$scratch/full_folder"
line="$(said "$scratch/full_folder" "^Recording stopped: cannot write $frames/frame-000001\.png: No space left on device\. Kept: $frames \(0 frames, ")"
[ -n "$line" ] || fail "full disk, folder: $(cat "$scratch/full_folder/err.txt")"
echo "full disk, folder: $line"
[ -z "$(find "$frames" -name 'frame-*.png')" ] || fail "full disk, folder: a frame file was left behind"

# ---- F9 onto a full disk: red in "Stats", on standard error, and the program goes on ------------------
vorlo_start --scene Curve
small_disk "$VORLO_TMP/run/recordings" 64k
fill "$VORLO_TMP/run/recordings"
vorlo_key F9
vorlo_frames 3 "while recording onto a full disk"
# The encoder may give up while frames still arrive; otherwise F9 ends the recording and the failure shows.
grep -qE "^Recording (stopped|failed)" "$VORLO_TMP/stdout.txt" || vorlo_key F9
vorlo_frames 3 "after the recording failed"
vorlo_shot "$VORLO_TMP/failed.png"
line="$(grep -E "^Recording (failed|stopped): .*No space left on device\. recordings/Curve-[0-9]{8}-[0-9]{6}\.mp4 holds no playable frame" "$VORLO_TMP/stdout.txt" | head -n 1)"
[ -n "$line" ] || fail "F9 onto a full disk: $(cat "$VORLO_TMP/stdout.txt")"
echo "F9 onto a full disk: $line"
! grep -q "Recording saved" "$VORLO_TMP/stdout.txt" || fail "F9 onto a full disk: says saved"
# The error text's red (255, 115, 102) in the "Stats" window, where no other text is red.
red="$(convert "$VORLO_TMP/failed.png" -crop 412x300+250+10 \
  -fx '(r > 0.85 && g > 0.3 && g < 0.6 && b > 0.25 && b < 0.55) ? 1 : 0' -format '%[fx:int(412*300*mean+0.5)]' info:)"
expect "F9 onto a full disk: the failure in red in Stats" "$red" ">" 100
vorlo_close || fail "F9 onto a full disk: exit status $?, expected 0 (the program goes on)"

echo "PASS"
