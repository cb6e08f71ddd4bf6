# The one reader of cases.sh (sourced): fills, per case in file order, case_names, case_scenes and case_views
# (the values of --scene and --try, empty when absent) and case_argv (the case's arguments, shell-quoted: a
# script takes them back with case_arguments).
case_names=() case_scenes=() case_views=() case_argv=()
golden_case() {
  local name=$1 scene="" view="" i
  shift
  local args=("$@")
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" = --scene ] && scene="${args[i + 1]}"
    [ "${args[i]}" = --try ] && view="${args[i + 1]}"
  done
  local quoted=""
  [ $# -eq 0 ] || quoted="$(printf '%q ' "$@")"
  case_names+=("$name") case_scenes+=("$scene") case_views+=("$view") case_argv+=("$quoted")
}
source "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
unset -f golden_case

# case_arguments INDEX: sets the array `arguments` to the arguments of case INDEX.
case_arguments() { eval "arguments=(${case_argv[$1]})"; }

# case_index NAME: prints the index of the case NAME; fails when there is none.
case_index() {
  local i
  for i in "${!case_names[@]}"; do
    [ "${case_names[i]}" = "$1" ] && { echo "$i"; return 0; }
  done
  return 1
}
