#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt, builds, and then
# runs the program (`run`), every test (`test`), or installs the program for
# the desktop under a prefix (`install PREFIX`). Run as root on Debian.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-}
case "$what" in
  run | test) ;;
  install)
    if [ -z "${2:-}" ]; then echo "usage: tools/setup.sh install PREFIX" >&2; exit 2; fi ;;
  *) echo "usage: tools/setup.sh run|test|install PREFIX" >&2; exit 2 ;;
esac

packages=$(grep -v '^#' tools/debian-packages.txt | tr '\n' ' ')
missing=$(dpkg-query -W -f='${Status} ${Package}\n' $packages 2>/dev/null | grep -c -v '^install ok installed' || true)
if [ "$missing" != 0 ] || ! dpkg-query -W $packages >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $packages
fi

build=${BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-}
# The program alone for run and install (everything they use); the tests,
# benchmarks and fuzzers only for test.
if [ "$what" = test ]; then
  cmake --build "$build" -j "$jobs"
else
  cmake --build "$build" -j "$jobs" --target mirrabel
fi

if [ "$what" = run ]; then
  exec "$build/mirrabel" "${@:2}"
fi
if [ "$what" = install ]; then
  exec cmake --install "$build" --prefix "$2"
fi
# The SDL front end's own tests need a display: they run first under a
# virtual one, where they open a real window and click it, then ctest runs
# every test without a display. The display libraries leak at exit, so a
# sanitizer build checks no leaks in the first run.
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/tests_platform" --gtest_filter='WindowSdl.*' --gtest_brief=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
