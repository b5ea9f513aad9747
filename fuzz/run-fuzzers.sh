#!/bin/sh
# Runs every fuzz target for a bounded time on a copy of its seed corpus.
#
#   fuzz/run-fuzzers.sh BUILD_DIR SECONDS
#
# BUILD_DIR is a clang build configured with -DROUTEGEN_FUZZ=ON
# -DROUTEGEN_SANITIZE=ON and its fuzz targets and coordinate_seeds built.
# Exits non-zero when a target crashes, leaks, hangs or is missing; the input
# that did it is kept in $FUZZ_FINDINGS (default BUILD_DIR/fuzz-findings).
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
findings=${FUZZ_FINDINGS:-$build/fuzz-findings}
work=$(mktemp -d "${TMPDIR:-/tmp}/routegen-fuzz.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The seed corpus of a target, copied so that the fuzzer's additions stay out
# of the tree. The coordinate files are written here by coordinate_seeds.
seed() {
  name=$1
  corpus=$work/$name/corpus
  mkdir -p "$corpus" "$work/$name/artifacts"
  if [ "$name" = coordinates ]; then
    maker=$build/fuzz/coordinate_seeds
    if [ ! -x "$maker" ]; then
      echo "$maker is missing: build the target coordinate_seeds" >&2
      return 1
    fi
    "$maker" "$corpus" || return 1
  else
    cp "$here/corpus/$name"/* "$corpus/"
  fi
}

failed=0
for name in sequence profile coordinates landxml; do
  target=$build/fuzz/${name}_fuzz
  if [ ! -x "$target" ]; then
    echo "FAIL $name: $target is missing" >&2
    failed=1
    continue
  fi
  if ! seed "$name"; then
    echo "FAIL $name: no seed corpus" >&2
    failed=1
    continue
  fi
  log=$work/$name/log
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix="$work/$name/artifacts/" -print_final_stats=1 \
       "$work/$name/corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "ok   $name: ${runs:-?} runs in ${seconds} s"
  else
    echo "FAIL $name:" >&2
    tail -n 60 "$log" >&2
    mkdir -p "$findings"
    for artifact in "$work/$name/artifacts"/*; do
      [ -e "$artifact" ] || continue
      cp "$artifact" "$findings/${name}-$(basename "$artifact")"
      echo "     input kept as $findings/${name}-$(basename "$artifact")" >&2
    done
    failed=1
  fi
done
exit $failed
