#!/usr/bin/env bash
# Builds a libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs it on its corpus:
#
#   tools/fuzz.sh [event|history|script|import] [libFuzzer arguments]
#
# event (the default) drives the whole program, its corpus in
# build-fuzz/corpus; history, script and import fuzz the history file loader,
# the script parser and the import of a file of draws (its column finder and
# date reader), starting from the committed seeds in fuzz/corpus/<target>
# and keeping what they find in build-fuzz/corpus-<target>. The arguments go
# to libFuzzer (-runs=N, -max_total_time=S, -jobs=N). A failing input lands in
# build-fuzz/artifacts/; docs/robustness.md says how to keep it as a
# regression.
set -euo pipefail
cd "$(dirname "$0")/.."

target=event
if [[ $# -gt 0 && $1 != -* ]]; then
  target=$1
  shift
fi
build=build-fuzz
case $target in
  event) binary=mirrabel_event_fuzzer max_len=4096 corpora=("$build/corpus") ;;
  history) binary=mirrabel_history_file_fuzzer max_len=8192 ;;
  script) binary=mirrabel_script_parser_fuzzer max_len=8192 ;;
  import) binary=mirrabel_import_file_fuzzer max_len=8192 ;;
  *)
    echo "tools/fuzz.sh: unknown target '$target'; use event, history, script or import" >&2
    exit 2
    ;;
esac
# New inputs go to the first folder, so the committed seeds stay as they are.
[[ $target == event ]] || corpora=("$build/corpus-$target" "fuzz/corpus/$target")
prefix=$build/artifacts/
[[ $target == event ]] || prefix+=$target-

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRRABEL_FUZZ=ON -DMIRRABEL_SANITIZE=ON -DMIRRABEL_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)" --target "$binary"
mkdir -p "${corpora[0]}" "$build/artifacts"
exec "$build/fuzz/$binary" -timeout=20 -max_len="$max_len" -artifact_prefix="$prefix" "$@" \
  "${corpora[@]}"
