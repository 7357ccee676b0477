#!/usr/bin/env bash
# The Windows data tool under wine against the Linux one on the demonstration
# data: every output and file byte for byte, and every exit status.
# usage: compare_data_tool.sh LINUX_TOOL WINDOWS_TOOL DATA_FILE WORK_DIR [--full]
# --full also compares the whole demonstration digest (every search and
# schema the data gives: 483 runs, half a minute under wine).
# Exits 77 (skipped) when wine cannot run the Windows tool here.
set -uo pipefail
full=${5:-}
source "$(dirname "$0")/wine_setup.sh"
failures=0

# NAME ARGS...: both tools in their own folders, output, errors and status
# compared; with kinds=out before it, the errors are not (the system's own
# reason, "File not found", is in Windows' words).
# Files the command writes there are compared by `files`.
run() {
  local name=$1; shift
  (cd "$work/linux" && "$linux" "$@" >"out-$name" 2>"err-$name"; echo "status $?" >>"out-$name")
  (cd "$work/windows" && "$wine" "$windows" "$@" >"out-$name" 2>"err-$name"; echo "status $?" >>"out-$name")
  for kind in ${kinds:-out err}; do
    if ! cmp -s "$work/linux/$kind-$name" "$work/windows/$kind-$name"; then
      echo "DIFFERS: $name ($kind)"; diff "$work/linux/$kind-$name" "$work/windows/$kind-$name" | head -6
      failures=$((failures + 1))
    fi
  done
}
files() {  # FILE...: as each tool wrote it
  for f in "$@"; do
    if ! cmp -s "$work/linux/$f" "$work/windows/$f"; then echo "DIFFERS: file $f"; failures=$((failures + 1)); fi
  done
}

run search-text search RMO-304.DAT --value 4ø --from 65 --to 70 --stamps 2 --rm D,A
run search-tsv search RMO-304.DAT --value 4ø --from 65 --to 70 --stamps 2 --rm D,A --format tsv
run search-whole search RMO-304.DAT --value 2s --stamps 1
run search-strip search RMO-304.DAT --value 10c --stamps 3 --format tsv
run schema-ovals schema RMO-304.DAT --value 4ø --printing 12
run schema-frames schema RMO-304.DAT --value 4ø --printing 12 --frames
run schema-sheet-b schema RMO-304.DAT --value 4ø --printing 12 --sheet B
run schema-svg schema RMO-304.DAT --value 4ø --printing 12 --frames --svg schema.svg
# Written again over the picture of the run before: another file than the data file.
run schema-svg-again schema RMO-304.DAT --value 4ø --printing 12 --sheets both --svg schema.svg
files schema.svg
run schema-svg-data schema RMO-304.DAT --value 4ø --printing 12 --svg RMO-304.DAT
run dump dump RMO-304.DAT
cp "$work/linux/out-dump" "$work/linux/source.txt" && sed -i '$d' "$work/linux/source.txt"
cp "$work/linux/source.txt" "$work/windows/source.txt"
run build build source.txt -o rebuilt.DAT
files rebuilt.DAT
cmp -s "$work/windows/rebuilt.DAT" "$data" || { echo "DIFFERS: the rebuilt data file from the demonstration data"; failures=$((failures + 1)); }
run check check RMO-304.DAT

# A folder and files named beyond ASCII, as a collector's own may be: each
# tool takes its arguments in UTF-8 and names the files in UTF-8 again.
for side in linux windows; do
  mkdir -p "$work/$side/data-ø"
  cp "$data" "$work/$side/data-ø/RMO-304.DAT" && cp "$data" "$work/$side/data-ø/kopi-ø.DAT"
  cp "$work/linux/source.txt" "$work/$side/data-ø/kilde-ø.txt"
  # The search form a program saved: 4ø, printings 65 to 70, a pair of frames D and A.
  printf '"4\x9b","65","70","\xfa","\xfa","\xfa","\xfa","\xfa","\xfa","\xfa","\xfa","\xfa","D","A","\xfa","\xfa","\xfa","\xfa",2\r\n' \
    >"$work/$side/data-ø/søgning-ø.CFG"
done
run utf8-search search data-ø/RMO-304.DAT --settings data-ø/søgning-ø.CFG
run utf8-svg schema data-ø/RMO-304.DAT --value 4ø --printing 12 --svg data-ø/skema-æ.svg
files data-ø/skema-æ.svg
# The caption names the data file; the day it was drawn is left out of the comparison.
run utf8-paper schema data-ø/kopi-ø.DAT --value 4ø --printing 12 --svg data-ø/papir-æ.svg --paper
if ! cmp -s <(sed 's/tegnet [0-9-]*/tegnet/' "$work/linux/data-ø/papir-æ.svg") \
            <(sed 's/tegnet [0-9-]*/tegnet/' "$work/windows/data-ø/papir-æ.svg"); then
  echo "DIFFERS: file data-ø/papir-æ.svg"; failures=$((failures + 1))
fi
run utf8-build build data-ø/kilde-ø.txt -o data-ø/bygget-æ.DAT
files data-ø/bygget-æ.DAT
run utf8-same-file build data-ø/kilde-ø.txt -o data-ø/kilde-ø.txt
kinds=out run utf8-missing search data-ø/mangler-æ.DAT --value 4ø
grep -q '^dovudir-data: cannot open data-ø/mangler-æ.DAT: ' "$work/windows/err-utf8-missing" ||
  { echo "DIFFERS: the message does not name data-ø/mangler-æ.DAT"; failures=$((failures + 1)); }
run unknown-value search RMO-304.DAT --value 99x
kinds=out run missing-file search NOTHERE.DAT --value 4ø
run version --version

if [ "$full" = --full ]; then
  here=$(cd "$(dirname "$0")" && pwd)
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$wine" "$windows" >"$work/windows-tool"
  chmod +x "$work/windows-tool"
  if ! "$here/../demo/capture_results.sh" "$work/windows-tool" "$data" --digest | diff -u "$here/../demo/demo_results.digest" -; then
    echo "DIFFERS: the demonstration digest"; failures=$((failures + 1))
  fi
fi

[ "$failures" -eq 0 ] && echo "the Windows data tool gives the Linux tool's bytes"
exit $((failures > 0))
