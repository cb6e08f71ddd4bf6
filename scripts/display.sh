# Sourced by the scripts that need an X display: the first run re-runs the script on one (a virtual one when none
# is set, scripts/with-display.sh); in that second run on_display is true.
#   on_display || { what to do once before; rerun_on_display "$0" "$@"; }
on_display() { [ -n "${VORLO_ON_DISPLAY:-}" ]; }
rerun_on_display() { VORLO_ON_DISPLAY=1 exec "$(dirname "${BASH_SOURCE[0]}")/with-display.sh" "$@"; }
