#!/usr/bin/env bash
# Builds the libFuzzer event fuzzer with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs it on its corpus
# (build-fuzz/corpus); the arguments go to libFuzzer (-runs=N,
# -max_total_time=S, -jobs=N). A failing input lands in build-fuzz/artifacts/;
# docs/robustness.md says how to turn it into a regression script.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRRABEL_FUZZ=ON -DMIRRABEL_SANITIZE=ON -DMIRRABEL_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)" --target mirrabel_event_fuzzer
mkdir -p "$build/corpus" "$build/artifacts"
exec "$build/fuzz/mirrabel_event_fuzzer" -timeout=20 -max_len=4096 \
  -artifact_prefix="$build/artifacts/" "$@" "$build/corpus"
