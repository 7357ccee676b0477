#!/usr/bin/env bash
# Unpacks a built .deb into a scratch folder, checks that both programs are
# hardened, and starts the unpacked program: --version, then on a copy of the unpacked demonstration data in a tmux pane
# up to the form and out again with Esc.
#   tests/package/check_deb.sh build-deb/dovudir_3.04_amd64.deb
set -euo pipefail
deb=$1
scratch=$(mktemp -d)
socket="dovudir-deb-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$scratch/root"
program=$scratch/root/usr/bin/dovudir
# The distribution's flags: PIE, stack protector, fortify, RELRO, bind now.
# Control-flow protection needs every object linked to carry it, which this
# release's C library start files do not.
if command -v hardening-check >/dev/null; then
  hardening-check -q --nocfprotection "$program" "$scratch/root/usr/bin/dovudir-data" >&2 ||
    fail "the programs are not built with the distribution's hardening"
fi
[ ! -e "$scratch/root/usr/share/dovudir/README" ] || fail "a README outside /usr/share/doc"
[ -e "$scratch/root/usr/share/doc/dovudir/README.demo-data" ] || fail "no README.demo-data"
grep -q '^License: Expat' "$scratch/root/usr/share/doc/dovudir/copyright" || fail "the copyright file names no Expat licence"
version=$("$program" --version)
[ "${version%%$'\n'*}" = "dovudir 3.04" ] || fail "--version printed: $version"
"$scratch/root/usr/bin/dovudir-data" --help >/dev/null || fail "dovudir-data does not run"

mkdir "$scratch/demo"
cp "$scratch/root/usr/share/dovudir/RMO-304.DAT" "$scratch/demo/"

# Polls the pane until it shows $1; fails with the screen after 10 s.
wait_for() {
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t deb 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.1
  done
  tmux -L "$socket" capture-pane -p -t deb >&2 || true
  fail "the screen never showed: $1"
}

# No status line, so the pane has all 25 rows.
printf 'set -g status off\nset -g default-terminal tmux-256color\n' > "$scratch/tmux.conf"
tmux -L "$socket" -f "$scratch/tmux.conf" new-session -d -s deb -x 80 -y 25 \
  "'$program' -C '$scratch/demo'; echo \"status \$?\" > '$scratch/status'; sleep 5"
wait_for "Press any key to continue"
tmux -L "$socket" send-keys -t deb Space
wait_for "Værdi"
tmux -L "$socket" send-keys -t deb Escape
for _ in $(seq 100); do [ -e "$scratch/status" ] && break; sleep 0.1; done
[ "$(cat "$scratch/status" 2>/dev/null)" = "status 0" ] || fail "the program did not end with status 0 on Esc"
[ -e "$scratch/demo/RMO-304.CFG" ] || fail "no RMO-304.CFG beside the data"
echo "check_deb: $deb unpacks and runs"
