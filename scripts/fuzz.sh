#!/usr/bin/env bash
# Searches every reader of the game and its tools for inputs it mishandles.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds the fuzz targets of fuzz/ with Clang and libFuzzer into build-fuzz/
# and runs each (all of them by default, one after another) for SECONDS
# (600 by default) on its committed corpus and regression cases, with its
# dictionary. An input is a finding when the reader crashes, trips a
# sanitizer, throws anything but its own error, takes more than 1 s or more
# than 512 MB; the run goes on after a finding and each one is copied to
# fuzz/regressions/<target>/, which the tests replay. At the end the inputs
# that reach new code are merged into fuzz/corpus/<target>/, and a table
# gives each target's CPU minutes, executions, corpus size and findings
# (also in build-fuzz/summary.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]  (SECONDS a positive whole number, not '$seconds')" >&2
  exit 2
fi
shift $(( $# > 0 ? 1 : 0 ))
all=(pcx level_file demo records value_reader turtle script level_source art_source png_import)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] || { echo "fuzz.sh: no target '$t' (known: ${all[*]})" >&2; exit 2; }
done

scripts/setup.sh
echo "== build (build-fuzz/)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVORPEL_FUZZ=ON \
  -DVORPEL_WITH_SDL=OFF -DVORPEL_WITH_BENCH=OFF > build-fuzz.cmake.log 2>&1 || { cat build-fuzz.cmake.log; exit 1; }
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The readers that take a file name read a scratch file of their own; in
# memory that costs the fuzzer far less than on the disk.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

# AddressSanitizer holds freed memory back to catch late uses (256 MB by
# default), which with a reader's many small strings alone passes the 512 MB
# limit; a smaller hold keeps that limit about the reader's own memory.
export ASAN_OPTIONS=quarantine_size_mb=32

most_kept=40
summary=build-fuzz/summary.txt
mkdir -p build-fuzz/logs
printf "%-13s %8s %12s %8s %9s\n" target "CPU min" executions corpus findings | tee "$summary"
for t in "${targets[@]}"; do
  work=build-fuzz/work/$t
  findings=build-fuzz/findings/$t
  log=build-fuzz/logs/$t.log
  # Findings of earlier runs are in fuzz/regressions/ already: count only
  # this run's.
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  options=(-max_total_time="$seconds" -timeout=1 -rss_limit_mb=512 -malloc_limit_mb=512 -print_final_stats=1
           -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -artifact_prefix="$findings/")
  if [ -f "fuzz/$t.dict" ]; then options+=(-dict="fuzz/$t.dict"); fi
  seeds=("fuzz/corpus/$t")
  if [ -d "fuzz/regressions/$t" ]; then seeds+=("fuzz/regressions/$t"); fi

  # New inputs go to the scratch corpus; the committed one only takes those
  # that reach code it does not reach yet.
  TIMEFORMAT='%U %S'
  cpu=$( { time build-fuzz/fuzz/fuzz_"$t" "${options[@]}" "$work" "${seeds[@]}" > "$log" 2>&1 || true; } 2>&1 )
  # Coverage counts edges alone here (-use_counters=0), which keeps the
  # committed corpus to a few dozen inputs.
  merge=(-merge=1 -use_counters=0 -timeout=1 -rss_limit_mb=512)
  build-fuzz/fuzz/fuzz_"$t" "${merge[@]}" "fuzz/corpus/$t" "$work" > "$log.merge" 2>&1 || true
  # Still more than that: keep the hand-made seeds (named) and, of the found
  # inputs (named by their hash), only those a fresh minimal set needs.
  if [ "$(find "fuzz/corpus/$t" -type f | wc -l)" -gt "$most_kept" ]; then
    least=build-fuzz/least/$t
    rm -rf "$least" && mkdir -p "$least"
    build-fuzz/fuzz/fuzz_"$t" "${merge[@]}" "$least" "fuzz/corpus/$t" >> "$log.merge" 2>&1 || true
    for f in "fuzz/corpus/$t"/*; do
      leaf=$(basename "$f")
      if [[ "$leaf" =~ ^[0-9a-f]{40}$ ]] && [ ! -e "$least/$leaf" ]; then rm "$f"; fi
    done
  fi

  found=0
  for f in "$findings"/crash-* "$findings"/leak-* "$findings"/oom-* "$findings"/timeout-*; do
    [ -e "$f" ] || continue
    mkdir -p "fuzz/regressions/$t"
    cp "$f" "fuzz/regressions/$t/"
    found=$((found + 1))
  done
  minutes=$(awk -v u="${cpu% *}" -v s="${cpu#* }" 'BEGIN { printf "%.1f", (u + s) / 60 }')
  # The parent of the forked jobs counts every execution of all of them.
  runs=$(grep -oE '^#[0-9]+:' "$log" | tail -1 | tr -d '#:')
  corpus=$(find "fuzz/corpus/$t" -type f | wc -l)
  printf "%-13s %8s %12s %8s %9s\n" "$t" "$minutes" "${runs:-0}" "$corpus" "$found" | tee -a "$summary"
done
echo "findings, if any, are in fuzz/regressions/; logs in build-fuzz/logs/"
