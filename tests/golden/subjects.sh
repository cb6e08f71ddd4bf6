#!/usr/bin/env bash
# The subject of a view (the setting that turns its technique off, `vorlo --list-views`) must change a good share
# of what the view draws: the case of the view (cases.sh) is rendered as it is and with the subject given after
# it, and subject_share compares the two.
#   subjects.sh NAME VORLO SUBJECT_SHARE OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Shadows of small shapes and markers are a small part of a busy picture: a few per cent is what they cover.
MINIMUM_SHARE=0.02
name=$1 vorlo=$2 share_tool=$3 outdir=$4

source "$here/case_table.sh"
index="$(case_index "$name")" || { echo "no case '$name' in $here/cases.sh"; exit 2; }
scene="${case_scenes[index]}" view="${case_views[index]}"
[ -n "$view" ] || { echo "the case '$name' shows no view (no --try in $here/cases.sh)"; exit 2; }
subject="$("$vorlo" --list-views | awk -F'\t' -v s="$scene" -v v="$view" '$1 == s && $2 == v { print $3 }')"
[ -n "$subject" ] || { echo "FAIL: $scene has no view \"$view\" in vorlo --list-views"; exit 1; }

mkdir -p "$outdir"
with="$outdir/$name-view.png" without="$outdir/$name-without-subject.png"
# Rendered by golden.sh's own runner, once as the case is and once with the subject after it.
bash "$here/golden.sh" render "$name" "$vorlo" "$with"
bash "$here/golden.sh" render "$name" "$vorlo" "$without" --set "$subject"
status=0
result="$("$share_tool" "$with" "$without" "$MINIMUM_SHARE")" || status=$?
echo "$scene, \"$view\": the subject $subject changes $result"
if [ "$status" -ne 0 ]; then
  echo "FAIL: the subject changes less than $MINIMUM_SHARE of what the view draws: $with $without"
  exit 1
fi
