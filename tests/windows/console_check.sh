#!/usr/bin/env bash
# The Windows console's state read back under wine in a tmux pane
# (console_check_windows.exe): its own screen buffer drawn, the window, the
# cursor, the user's buffer and colours back afterwards.
# usage: console_check.sh CONSOLE_CHECK_EXE WORK_DIR
# Exits 77 (skipped) without tmux, or when wine cannot run it here.
set -uo pipefail
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") work=$2
wine=${WINE:-wine}
export WINEDEBUG=${WINEDEBUG:--all}
command -v tmux >/dev/null || { echo "SKIPPED: no tmux"; exit 77; }
command -v "$wine" >/dev/null || { echo "SKIPPED: no wine"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
socket=windows-console-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null' EXIT
tmux -L "$socket" new-session -d -s check -x 80 -y 25 "cd '$work' && exec '$wine' '$check'"
tmux -L "$socket" set-option -t check remain-on-exit on >/dev/null
for _ in $(seq 200); do grep -q "^cursor" "$work/console-check.txt" 2>/dev/null && break; sleep 0.1; done
tmux -L "$socket" send-keys -t check q
for _ in $(seq 200); do grep -q "^done" "$work/console-check.txt" 2>/dev/null && break; sleep 0.1; done
[ -s "$work/console-check.txt" ] || { echo "SKIPPED: wine ran no console here"; exit 77; }
# wine keeps no colour table (it reads back as zeros), so that line is only shown.
grep "^colour table" "$work/console-check.txt"
expected="cells drawn: yes
attribute: 21
window at least 80 x 25: yes
cursor: 6,2 size 25 visible yes
user's buffer active again: yes
user's colour table back: yes
done"
if ! diff <(grep -v "^colour table" "$work/console-check.txt") <(echo "$expected"); then
  echo "DIFFERS: the console's state"; exit 1
fi
echo "the console drew in a buffer of its own and gave the user's back"
