#!/usr/bin/env bash
# Runs each fuzz target of a sanitizer build (make test-sanitize with Clang) for a bounded time: first
# the inputs of its kept findings, then inputs grown from seeds: excerpts of the demonstration data and
# the test data shapes, settings lines and key sessions. A finding stops the run with its input in
# BUILD/fuzz-findings/TARGET; keep it under tests/fuzz/regressions/TARGET once mended.
#   tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# FUZZ_ARGS adds libFuzzer options, e.g. FUZZ_ARGS=-fork=4 for several processes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}" && pwd)
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(data_file settings_file key_decoder key_stream)

corpus=$build/fuzz-corpus
# Every input is written to a file: in memory the settings file's flush to disk costs nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
findings=$build/fuzz-findings

# Data files: every source under seeds/, and the demonstration data cut down to its first frame
# settings and the first printings of a few values, small enough for the fuzzer to change them.
seed_data_files() {
  local out=$corpus/data_file source
  mkdir -p "$out"
  for source in "$here"/seeds/data_file/*.txt; do
    "$build/dovudir-data" build "$source" -o "$out/$(basename "$source" .txt).dat" >/dev/null
  done
  local demo=$build/demo-data.txt excerpt=$build/fuzz-demo-excerpt-$$.txt value
  [ -f "$demo" ] || return 0
  for value in 4ø 2s 16ø 20ø 10c; do
    awk -v value="$value" '
      section == 0 { if (/^E/ && ++settings > 3) { print "^F"; section = 1; next } print; next }
      $0 == "[value " value "]" { inside = 1; print; next }
      inside && /^\^[Ff]/ { print; exit }
      inside && /^T/ && ++printings > 4 { print "^F"; exit }
      inside { print }
    ' "$demo" > "$excerpt"
    "$build/dovudir-data" build "$excerpt" -o "$out/demo-$value.dat" >/dev/null
  done
  rm -f "$excerpt"
}

seed_data_files
mkdir -p "$corpus/settings_file" "$corpus/key_decoder" "$corpus/key_stream"
cp "$here"/seeds/settings_file/* "$corpus/settings_file/"
cp "$here"/seeds/key_stream/* "$corpus/key_decoder/"
cp "$here"/seeds/key_stream/* "$corpus/key_stream/"

# Seeds at most this long, with room to grow; the key stream is kept shorter, as each of its keys
# drives the whole program.
declare -A max_len=([data_file]=8192 [settings_file]=4096 [key_decoder]=4096 [key_stream]=512)

status=0
for target in "${targets[@]}"; do
  binary=$build/tests/fuzz_$target
  regressions=$here/regressions/$target
  mkdir -p "$findings/$target"
  echo "== fuzz_$target: kept findings"
  "$binary" -runs=0 "$regressions" 2>&1 | tail -n 2
  echo "== fuzz_$target: ${seconds}s"
  if ! (cd "$findings/$target" && "$binary" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
        -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 ${FUZZ_ARGS:-} "$corpus/$target" "$regressions" \
        > "$findings/$target.log" 2>&1); then
    echo "fuzz_$target found a fault: see $findings/$target.log and $findings/$target/"
    tail -n 40 "$findings/$target.log"
    status=1
  else
    # The executions run: a single process prints its stats, several (-fork) their last count.
    grep -a -E '^stat::number_of_executed_units' "$findings/$target.log" ||
      grep -a -E '^#[0-9]+' "$findings/$target.log" | tail -n 1
  fi
done
exit $status
