#!/usr/bin/env bash
# Files made to break the program, as a user might have them: each refused with one short line, and nothing
# ends the program or loses a file. At start (--curves, --track): exit 2 and one line naming the file and the
# limit. In the running program ("Load", "Load Track"): the program draws on and keeps what it had. imgui.ini
# as a pipe or of 10 MB: start-up neither waits nor reads it, and the file is left as it was. A screenshot or
# recording name of 100 000 bytes is quoted by its start. Saves through a
# link keep the link and the file's mode; "Export SVG" never writes over the document. An option with a value
# given twice: exit 2.
# Usage: test_hostile_files.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

scratch="$(mktemp -d)"
trap 'vorlo_stop; rm -rf "$scratch"' EXIT
hostile="$scratch/hostile"
mkdir -p "$hostile"

# The hostile documents, one file each: NAME<TAB>the part of the refusal that names the limit.
python3 - "$hostile" >"$scratch/cases.txt" <<'PY'
import itertools, os, string, sys
folder = sys.argv[1]
letters = string.ascii_letters + string.digits
keys = ["".join(k) for k in itertools.islice(itertools.product(letters, repeat=3), 101000)]
cases = {
    "deep": ('{"format": ' + "[" * 100000 + "]" * 100000 + ', "k": 1}', "nests deeper than 32 levels"),
    "long_key": ('{"' + "k" * 30000 + '": 1}', "has a text of 30000 bytes (at most 256)"),
    "long_string": ('{"format": "' + "x" * 1000000 + '"}', "has a text of 1000000 bytes (at most 256)"),
    "many_keys": ("{" + ",".join('"%s":0' % k for k in keys) + "}", "has an object of more than 64 fields"),
    "nul_junk": ('{"format": "vorlo-curves"}\0junk', "a NUL byte at byte 27"),
}
for name, (text, refusal) in cases.items():
    with open(os.path.join(folder, name + ".json"), "w", newline="") as f:
        f.write(text)
    print(name + "\t" + refusal)
PY

# ---- at start: exit 2 and one short line that names the file and the limit ----------------------------------
while IFS=$'\t' read -r name refusal; do
  for option in --curves --track; do
    run "$scratch/start" "$option" "$hostile/$name.json" --frames 1
    [ "$status" -eq 2 ] || fail "$option $name: exit status $status, expected 2: $(head -c 300 "$scratch/start/err.txt")"
    lines=$(wc -l <"$scratch/start/err.txt")
    bytes=$(wc -c <"$scratch/start/err.txt")
    [ "$lines" -eq 1 ] && [ "$bytes" -lt 500 ] || fail "$option $name: $lines lines, $bytes bytes on stderr"
    grep -qF "vorlo: $hostile/$name.json: " "$scratch/start/err.txt" || fail "$option $name: the file is not named"
    grep -qF -- "$refusal" "$scratch/start/err.txt" ||
      fail "$option $name: '$refusal' not in: $(cat "$scratch/start/err.txt")"
  done
done <"$scratch/cases.txt"

# ---- an option with one value given twice ----------------------------------------------------------------------
run "$scratch/twice" --record a.mp4 --record b.mp4 --frames 1
[ "$status" -eq 2 ] || fail "--record twice: exit status $status, expected 2"
grep -qF "vorlo: --record is given twice ('a.mp4' and 'b.mp4'); it takes one value" "$scratch/twice/err.txt" ||
  fail "--record twice: $(head -n 1 "$scratch/twice/err.txt")"

# ---- a name of 100 000 bytes for a screenshot or a recording: refused with a line that quotes its start ------
long_name="$(printf 'x%.0s' $(seq 100000))"
for option in --screenshot --record; do
  name="$long_name.png"
  [ "$option" = --record ] && name="$long_name.mp4"
  run "$scratch/long" "$option" "$name" --frames 1
  [ "$status" -eq 1 ] || fail "$option with a long name: exit status $status, expected 1"
  longest=$(cat "$scratch/long/out.txt" "$scratch/long/err.txt" | awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }')
  [ "$longest" -lt 1000 ] || fail "$option with a long name: a message line of $longest bytes"
  grep -qF "... (1000" "$scratch/long/err.txt" || fail "$option with a long name: $(head -c 300 "$scratch/long/err.txt")"
done

# ---- imgui.ini as a pipe, and of 10 MB: start-up goes on, the file stays as it was -----------------------------
mkdir -p "$scratch/fifo/run" "$scratch/huge/run"
mkfifo "$scratch/fifo/run/imgui.ini"
run "$scratch/fifo" --frames 2
[ "$status" -eq 0 ] || fail "imgui.ini as a pipe: exit status $status"
[ -p "$scratch/fifo/run/imgui.ini" ] || fail "imgui.ini as a pipe: the pipe was replaced"
grep -qF "imgui.ini: is not a regular file; the window layout is neither read from it nor saved to it" \
  "$scratch/fifo/err.txt" || fail "imgui.ini as a pipe: $(cat "$scratch/fifo/err.txt")"
python3 -c '
import sys
with open(sys.argv[1], "w") as f:
    for i in range(200000): f.write("[Window][W%d]\nPos=1,1\nSize=10,10\nCollapsed=0\n\n" % i)' \
  "$scratch/huge/run/imgui.ini"
before="$(md5sum <"$scratch/huge/run/imgui.ini")"
run "$scratch/huge" --frames 2
[ "$status" -eq 0 ] || fail "imgui.ini of 10 MB: exit status $status"
grep -qF "imgui.ini: is larger than 64 KB" "$scratch/huge/err.txt" || fail "imgui.ini of 10 MB: $(cat "$scratch/huge/err.txt")"
[ "$(md5sum <"$scratch/huge/run/imgui.ini")" = "$before" ] || fail "imgui.ini of 10 MB was rewritten"

# ---- a save through a link writes the file at its end, keeps the link and the file's mode ----------------------
mkdir -p "$scratch/link/run" "$scratch/link/kept"
run "$scratch/link" --scene Curve --set Save=press --frames 1
mv "$scratch/link/run/curves.json" "$scratch/link/kept/mine.json"
chmod 600 "$scratch/link/kept/mine.json"
ln -s ../kept/mine.json "$scratch/link/run/curves.json"
echo '{}' >"$scratch/link/kept/mine.json"
run "$scratch/link" --scene Curve --set Save=press --frames 1
[ "$status" -eq 0 ] || fail "save through a link: exit status $status: $(cat "$scratch/link/err.txt")"
[ -L "$scratch/link/run/curves.json" ] || fail "save through a link replaced the link with a file"
grep -q '"format": "vorlo-curves"' "$scratch/link/kept/mine.json" || fail "save through a link did not write its target"
[ "$(stat -c %a "$scratch/link/kept/mine.json")" = 600 ] ||
  fail "save changed the mode to $(stat -c %a "$scratch/link/kept/mine.json")"

# ---- "Export SVG" never writes over the document: curves.svg, where it exports, leads to curves.json ----------
saved="$(cat "$scratch/link/kept/mine.json")"
ln -s curves.json "$scratch/link/run/curves.svg"
run "$scratch/link" --scene Curve --set "Export SVG=press" --frames 1
[ "$status" -eq 0 ] || fail "Export SVG: exit status $status"
[ "$(cat "$scratch/link/kept/mine.json")" = "$saved" ] || fail "Export SVG wrote over the curves document"

# ---- in the running program: "Load" refuses each file, draws on, keeps the curves -----------------------------
vorlo_start --scene Curve
vorlo_click_widget "Curves File" "Save"
vorlo_frames
cp "$VORLO_TMP/run/curves.json" "$scratch/start_curves.json"
while IFS=$'\t' read -r name refusal; do
  cp "$hostile/$name.json" "$VORLO_TMP/run/curves.json"
  vorlo_click_widget "Curves File" "Load"
  vorlo_frames 3 "after loading $name"
done <"$scratch/cases.txt"
rm "$VORLO_TMP/run/curves.json"
vorlo_click_widget "Curves File" "Save"
vorlo_frames
cmp -s "$VORLO_TMP/run/curves.json" "$scratch/start_curves.json" || fail "the curves changed after refused loads"
vorlo_close || fail "exit status $? after the refused loads"

# "Load Track" with the deepest file of all: the final scene draws on.
vorlo_start --scene Final --set Rollercoaster=on
cp "$hostile/deep.json" "$VORLO_TMP/run/track.json"
vorlo_click_widget "Final Scene" "Load Track"
vorlo_frames 2 "after Load Track of a deeply nested file"
vorlo_close || fail "exit status $? after Load Track of a deeply nested file"
echo "PASS"
