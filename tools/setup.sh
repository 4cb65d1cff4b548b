#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt, builds, and then
# runs the program (`run`), every test (`test`), installs the program for the
# desktop under a prefix (`install PREFIX`), or makes the Debian package
# mirrabel_VERSION_ARCH.deb in the current folder (`package`). Run as root on
# Debian.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."

what=${1:-}
case "$what" in
  run | test | package) ;;
  install)
    if [ -z "${2:-}" ]; then echo "usage: tools/setup.sh install PREFIX" >&2; exit 2; fi ;;
  *) echo "usage: tools/setup.sh run|test|package|install PREFIX" >&2; exit 2 ;;
esac

packages=$(grep -v '^#' tools/debian-packages.txt | tr '\n' ' ')
missing=$(dpkg-query -W -f='${Status} ${Package}\n' $packages 2>/dev/null | grep -c -v '^install ok installed' || true)
if [ "$missing" != 0 ] || ! dpkg-query -W $packages >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $packages
fi

jobs=$(nproc)
if [ "$what" = package ]; then
  # A build of its own, of the program alone (cpack then installs it without
  # building everything else). The file times in the package are those of
  # the commit (or of the changelog's newest entry outside git), so that the
  # same commit always gives the same bytes.
  build=${BUILD_DIR:-build-package}
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
      dpkg-parsechangelog -l packaging/changelog -S Timestamp)
  fi
  export SOURCE_DATE_EPOCH
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DMIRRABEL_BENCH=OFF -DMIRRABEL_REPRODUCIBLE=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    ${CMAKE_EXTRA_ARGS:-}
  cmake --build "$build" -j "$jobs" --target mirrabel
  cd "$build"
  exec cpack -D CPACK_OUTPUT_FILE_PREFIX="$caller"
fi

build=${BUILD_DIR:-build}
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
