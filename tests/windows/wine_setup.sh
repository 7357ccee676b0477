# Sourced by the scripts that run a Windows program under wine beside its
# Linux build: takes LINUX WINDOWS DATA_FILE WORK_DIR, skips (77) where wine
# cannot run the Windows program, and lays out WORK_DIR/linux and
# WORK_DIR/windows, each with its own copy of the data file.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
linux=$(absolute "$1") windows=$(absolute "$2") data=$(absolute "$3") work=$4
wine=${WINE:-wine}
export WINEDEBUG=${WINEDEBUG:--all}

# One wine server for all the runs: each wine would otherwise start its own,
# which lives no longer than its one program (a second or two apiece on a busy
# machine). A server that is still ending is waited for first, or it would be
# taken for the lasting one and then go. (-p30: it lasts 30 s after its last
# program, "-p 30" with a blank for ever; it holds no pipe of whoever started
# the test, which would otherwise wait for it.)
if command -v wineserver >/dev/null; then wineserver -w; wineserver -p30 </dev/null >/dev/null 2>&1; fi
if ! command -v "$wine" >/dev/null || ! "$wine" "$windows" --version >/dev/null 2>&1; then
  echo "SKIPPED: wine cannot run $windows here"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/linux" "$work/windows"
cp "$data" "$work/linux/RMO-304.DAT" && cp "$data" "$work/windows/RMO-304.DAT"
