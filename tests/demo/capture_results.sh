#!/usr/bin/env bash
# Prints what the demonstration data gives: every value's full-range search for
# a single stamp, a pair and a strip, and all four schema screens of the first
# five printings of every value. With --digest, one checksum line per section,
# so a change that must keep every result can be compared in a few lines.
# usage: capture_results.sh DATA_TOOL DATA_FILE [--digest]
set -euo pipefail
tool=$1 data=$2 digest=${3:-}

section() {  # NAME COMMAND...: the command's output under a heading, or its digest
  local name=$1; shift
  local out
  out=$("$@" 2>&1; echo "status $?")
  if [ "$digest" = --digest ]; then
    printf '%s %s\n' "$(printf '%s\n' "$out" | sha256sum | cut -c1-16)" "$name"
  else
    printf '=== %s\n%s\n' "$name" "$out"
  fi
}

# "[value 4ø]" headers and "T…" printing lines of the source text, first five per value.
"$tool" dump "$data" | awk '
  /^\[value /{ v = $2; sub(/\]$/, "", v); n = 0; print "V " v; next }
  /^T/ && v != "" { if (n < 5) { p = substr($0, 2); sub(/-.*/, "", p); gsub(/ /, "", p); print "P " v " " p } n++ }
' | while read -r kind value printing; do
  if [ "$kind" = V ]; then
    for stamps in 1 2 3; do
      section "search $value stamps $stamps" "$tool" search "$data" --value "$value" --stamps "$stamps"
    done
  else
    for sheet in A B; do
      section "schema $value $printing sheet $sheet ovals" "$tool" schema "$data" --value "$value" --printing "$printing" --sheet "$sheet"
      section "schema $value $printing sheet $sheet frames" "$tool" schema "$data" --value "$value" --printing "$printing" --sheet "$sheet" --frames
    done
  fi
done
