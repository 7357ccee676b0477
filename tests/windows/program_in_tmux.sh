#!/usr/bin/env bash
# The Windows program under wine in a tmux pane against the Linux program in
# another, both driven by the same keys on the demonstration data: the form,
# a search's list, both schemas of both sheets, back, quit; then a value
# typed and Ctrl-C. Every screen is compared as text, and the settings file
# each leaves byte for byte.
# usage: program_in_tmux.sh LINUX_PROGRAM WINDOWS_PROGRAM DATA_FILE WORK_DIR
# Exits 77 (skipped) without tmux, or when wine cannot run the program here.
set -uo pipefail
command -v tmux >/dev/null || { echo "SKIPPED: no tmux"; exit 77; }
source "$(dirname "$0")/wine_setup.sh"
socket=windows-tmux-$$
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null' EXIT

# SIDE TEXT: waits (up to 20 s) until the pane shows TEXT.
wait_for() {
  for _ in $(seq 200); do
    tmux_ capture-pane -p -t "$1" 2>/dev/null | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "TIMED OUT: $1 never showed \"$2\""; tmux_ capture-pane -p -t "$1"; return 1
}
# STEP KEY TEXT: the key in both panes, then both screens once TEXT shows.
step() {
  local name=$1 key=$2 text=$3
  for side in linux windows; do
    tmux_ send-keys -t "$side" "$key"
    wait_for "$side" "$text" || return 1
    sleep 0.5  # the rest of the frame
    tmux_ capture-pane -p -t "$side" >"$work/$side/screen-$name"
  done
  if ! cmp -s "$work/linux/screen-$name" "$work/windows/screen-$name"; then
    echo "DIFFERS: the screen after $name"; diff "$work/linux/screen-$name" "$work/windows/screen-$name" | head -10
    failures=$((failures + 1))
  fi
}

# Both programs started afresh in their folders, past the first page.
start() {
  tmux_ kill-session -t linux 2>/dev/null; tmux_ kill-session -t windows 2>/dev/null
  tmux_ new-session -d -s linux -x 80 -y 25 "cd '$work/linux' && TERM=xterm-256color exec '$linux'"
  tmux_ new-session -d -s windows -x 80 -y 25 "cd '$work/windows' && exec '$wine' '$windows'"
  tmux_ set-option -t linux remain-on-exit on >/dev/null
  tmux_ set-option -t windows remain-on-exit on >/dev/null
}
# KEY: the key in both panes; both programs end (up to 20 s).
ending_key() {
  for side in linux windows; do
    tmux_ send-keys -t "$side" "$1"
    for _ in $(seq 200); do
      [ "$(tmux_ display-message -p -t "$side" '#{pane_dead}')" = 1 ] && continue 2
      sleep 0.1
    done
    echo "TIMED OUT: the $side program did not end on $1"; return 1
  done
}
# The settings file each left, byte for byte.
compare_settings() {
  if ! cmp -s "$work/linux/RMO-304.CFG" "$work/windows/RMO-304.CFG"; then
    echo "DIFFERS: RMO-304.CFG $1"; od -c "$work/linux/RMO-304.CFG" | head -5; od -c "$work/windows/RMO-304.CFG" | head -5
    failures=$((failures + 1))
  fi
}

failures=0
start
wait_for linux "Press any key" && wait_for windows "Press any key" || exit 1
step form Space "Værdi" &&
  step value "4ø" "4ø" &&
  step search Enter "fundet" &&
  step list Down "fundet" &&
  step schema M-s "Ovalskema" &&
  step frames r "Rammeskema" &&
  step sheet-b b "B-ark" &&
  step back Escape "<Retur> Søg" &&
  ending_key Escape || failures=$((failures + 1))

compare_settings "after Esc"

# Ctrl-C on the form saves it as Esc would: another value typed on the form
# as it came back (the first page is not shown again).
start
wait_for linux "<Retur> Søg" && wait_for windows "<Retur> Søg" || exit 1
step value-2s "2s" "►2s" && ending_key C-c || failures=$((failures + 1))
compare_settings "after Ctrl-C"
[ "$failures" -eq 0 ] && echo "the Windows program shows the Linux program's screens and saves its settings"
exit $((failures > 0))
