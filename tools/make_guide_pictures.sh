#!/usr/bin/env bash
# Makes the pictures of docs/guide.md and docs/chance.md: runs
# docs/guide/screens.script, then docs/guide/chance.script, in the
# built program, without a display, on the built-in draws and a fixed clock
# (so that the random numbers come out the same), in a home of its own with
# a ticket book of two tickets; then
# draws the evidence of the built-in draws' chance report
# (chance-evidence.png) with the built tools/make_evidence_picture.
#
#   bash tools/make_guide_pictures.sh [PROGRAM [FOLDER]]
#
# PROGRAM defaults to build/mirrabel, FOLDER (where the pictures go) to
# docs/guide. After a change to what a screen draws, run it and commit the
# pictures; the guide's test compares them with what the script makes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/mirrabel}")
folder=$(realpath "${2:-$root/docs/guide}")

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/data/mirrabel"
# The My Tickets screen's ticket book and prize table, beside the history
# file that is not there: the built-in draws stand in for it.
cat > "$home/data/mirrabel/draw_history.bin.tickets.csv" <<'BOOK'
name,n1,n2,n3,n4,n5,n6,first,last,cost
Sunday numbers,4,9,33,36,39,47,700,,2.00
Birthdays,3,7,12,18,24,31,900,1000,2.00
BOOK
printf 'matches,amount\n3,10\n4,80\n5,2500\n' > "$home/data/mirrabel/prizes.csv"
cd "$folder"
for script in screens chance; do
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_RUNTIME_DIR="$home/run" \
    "$program" --time-of-day 12:00:00.00 --script "$root/docs/guide/$script.script"
done
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/run" "$program" --chance-report-csv "$home/chance"
"$(dirname "$program")/tools/make_evidence_picture" "$home/chance/chance-evidence.csv" \
  "$folder/chance-evidence.png"
