#!/usr/bin/env bash
# The "Shaders" window in the final scene, used as a learner would: it lists GrassFin with its five stage files
# (and Track once the coaster runs); the fragment stage opens in its own window, is edited there and saved, and
# the picture changes; a broken line saved is marked in the window while the last good program keeps drawing;
# a change on disk while the window holds unsaved edits leaves the edits in the window, and closing the program
# with unsaved edits takes a second close. Works on a copy of the shaders.
# Usage: test_shaders_window.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

STAGE=Vorlo_Fragment_GrassFin.frag
GROUND="840 660 140 110"  # grass at the lower right, clear of every window
# Frames a save may take to show: the shader folder is looked at four times a second, a final frame takes a
# fifth of a second or more here.
MAX_FRAMES=60

# red_minus_green <png>: how much redder than green the ground is (negative: green grass)
red_minus_green() {
  convert "$1" -crop "$(awk '{print $3 "x" $4 "+" $1 "+" $2}' <<<"$GROUND")" \
    -format '%[fx:int(255*(mean.r-mean.g))]' info:
}
# widgets_of <window>: the labels the last frame drew in the window, one a line
widgets_of() { awk -F'\t' -v window="$1" '$1 == window { print $2 }' "$VORLO_LAYOUT"; }
has_widget() { widgets_of "$1" | grep -qxF -- "$2"; }

# frames_until <what> <command...>: waits a frame at a time until the command succeeds; fails after MAX_FRAMES
frames_until() {
  local what=$1 start
  shift
  start="$(vorlo_frame_count)"
  until "$@"; do
    (($(vorlo_frame_count) - start < MAX_FRAMES)) || fail "$what: not seen after $MAX_FRAMES frames"
    vorlo_frames 1 "$what"
  done
}
shot=""
photograph() { shot="$VORLO_TMP/now.png" && vorlo_shot "$shot"; }
# The tint takes green and blue down to a fifth: the grass turns a dark brown, redder than green.
tinted() { photograph && [ "$(red_minus_green "$shot")" -gt 5 ]; }

VORLO_SHADER_COPY=1 vorlo_start --scene Final --set Shaders=on
stage_file="$VORLO_TMP/Shader/$STAGE"
original="$(cat "$stage_file")"

# ---- the list: GrassFin with its five stage files, Track once the coaster is on ---------------------------
has_widget Shaders GrassFin || fail "GrassFin is not listed: $(widgets_of Shaders | tr '\n' ' ')"
for file in Vorlo_Vertex_GrassFin.vert "$STAGE" Vorlo_Geometry_GrassFin.geo Vorlo_Tess_Control_GrassFin.tesc \
  Vorlo_Tess_Evaluation_GrassFin.tese; do
  has_widget Shaders "$file" || fail "GrassFin's stage $file has no button"
done
! has_widget Shaders Track || fail "Track is listed before the coaster is on"
vorlo_click_widget "Final Scene" Rollercoaster
vorlo_frames 2 "after turning the coaster on"
has_widget Shaders Track || fail "Track is not listed with the coaster on: $(widgets_of Shaders | tr '\n' ' ')"
vorlo_click_widget "Final Scene" Rollercoaster  # off again: the ground in view stays clear of rails
vorlo_frames 2

photograph
before="$(red_minus_green "$shot")"
expect "the ground is green at first" "$before" "<" -30

# ---- open the stage, change the ground's colour in the window and save: the picture changes ----------------
vorlo_click_widget Shaders "$STAGE"
vorlo_frames 2 "after opening $STAGE"
vorlo_click_widget "$STAGE" Edit
vorlo_frames 2 "after ticking Edit"
vorlo_click_widget "$STAGE" Text
# To the start of main's closing brace, the last "}" of the file: a tint there reaches every ground pixel.
lines="$(awk 'END { print NR }' "$stage_file")"
brace="$(grep -n '^}' "$stage_file" | tail -n 1 | cut -d: -f1)"
vorlo_key ctrl+End
for ((i = 0; i < lines + 1 - brace; ++i)); do vorlo_key Up; done
vorlo_key Home
vorlo_type "    FragColor.rgb *= vec3(1.0, 0.2, 0.2);"
vorlo_key Return
vorlo_key ctrl+s
frames_until "the tinted ground after saving in the window" tinted
grep -qF "FragColor.rgb *= vec3(1.0, 0.2, 0.2);" "$stage_file" || fail "the saved file lacks the edit"
[ "$(wc -l <"$stage_file")" -eq $(($(wc -l <<<"$original") + 1)) ] || fail "the save did not keep the rest of the file"

# ---- a broken line saved: marked in the window, the last good program draws on -----------------------------
broken_line=$brace  # the tint moved the brace down a line; the broken line goes where the brace was
vorlo_type "    oops;"
vorlo_key Return
vorlo_key ctrl+s
frames_until "the broken line marked" has_widget "$STAGE" "Line $((broken_line + 1))"
tinted || fail "the last good (tinted) program does not keep drawing after a broken save"
grep -q "Shader reload: GrassFin: ../Shader/$STAGE" "$VORLO_TMP/stdout.txt" || fail "no reload failure reported"
vorlo_shot "$VORLO_TMP/marked.png"

# ---- unsaved edits stay when the file changes on disk --------------------------------------------------------
vorlo_type "// an edit not saved yet"
printf '%s\n' "$original" >"$VORLO_TMP/outside.frag"
mv "$VORLO_TMP/outside.frag" "$stage_file"  # another editor saves the file
frames_until "the window noticing the change on disk" has_widget "$STAGE" "Take the disk's version"
vorlo_frames 3
vorlo_key ctrl+s  # the edits are still there: saving writes them
frames_until "the edits saved over the outside change" grep -qF "// an edit not saved yet" "$stage_file"
grep -qF "oops;" "$stage_file" || fail "the window lost the edits made before the change on disk"

# ---- closing with unsaved edits takes a second close -------------------------------------------------------
vorlo_type "// typed, never saved"
"$CLOSE_WINDOW" "$WID" || fail "could not send WM_DELETE_WINDOW"
vorlo_frames 3 "after the first close with unsaved edits"
kill -0 "$VORLO_PID" || fail "the program ended at the first close, dropping unsaved edits"
vorlo_close || fail "exit status $? after the second WM_DELETE_WINDOW"
echo "PASS"
