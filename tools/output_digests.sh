#!/usr/bin/env bash
# Drives the program over every screen, period, tested number, date step,
# click and help dialog, writing a drawing log and a state file after every
# action, then the draw and analyses exports before and after a saved draw,
# and prints one SHA-256 line per file. tests/e2e/output_digests.txt holds the
# digests of the committed program; a change that alters an output on purpose
# remakes it and says why:
#   bash tools/output_digests.sh build/mirrabel > tests/e2e/output_digests.txt
set -euo pipefail

binary=${1:?usage: tools/output_digests.sh MIRRABEL_BINARY}
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/out"
export XDG_DATA_HOME="$work/data"

script="$work/every_screen.txt"
step=0
# One action, then the active screen's drawing log and the state after it.
act() {
  step=$((step + 1))
  local name
  name=$(printf '%04d' "$step")
  printf '%s\nops %s/out/%s.ops\nstate %s/out/%s.state\n' "$1" "$work" "$name" "$work" "$name" >>"$script"
}
each() {  # each ACTION FIRST LAST: ACTION FIRST .. ACTION LAST
  local i
  for ((i = $2; i <= $3; i++)); do act "$1 $i"; done
}
help() {  # a help item's dialog, then its OK
  act "menu $1"
  act "button 1"
}

# The main window, its keys and the help of every analysis.
act "key Tab"
act "key Tab"
act "key BackTab"
act "key F10"
act "key Escape"
help 12
for item in 109 110 111 112 113 114 115 116 117 118; do help $item; done

# Frequency Analyzer: every period.
act "button 1000"
each button 717 721
act "button 718"
help 109
act "button 1013"

# Regression Analyzer: every number up and down, and through the menu.
act "button 1001"
for _ in $(seq 1 52); do act "button 1016"; done
for _ in $(seq 1 3); do act "button 1015"; done
each menu 601 651
help 110
act "button 1013"

# Conjunction Analyzer: every period, a click on every column, clicks beside
# them, and the click that stays through a period change.
act "button 1002"
each button 717 721
for n in $(seq 1 51); do act "click $((55 + 11 * (n - 1) + 5)) 200"; done
act "click 61 30"
act "click 61 393"
act "click 20 200"
act "click 100 200"
act "button 719"
act "click 616 200"
act "button 717"
help 111
act "button 1013"
act "button 1002"
act "button 1013"

# 'OVERDUE' Chart.
act "button 1003"
help 112
act "button 1013"

# The two date screens that step through every draw: every step at both
# ends and between them, then their second screens.
date_steps() {
  act "button 1022"
  act "button 1024"
  act "button 1026"
  for c in 301 302 303 304; do act "menu $c"; done
  act "button 1021"
  act "button 1023"
  act "button 1025"
  for c in 401 402 403 404; do act "menu $c"; done
  act "button 1025"
  for c in 401 402 403; do act "menu $c"; done
  for _ in $(seq 1 12); do act "button 1021"; done
  for _ in $(seq 1 6); do act "button 1023"; done
  for _ in $(seq 1 6); do act "button 1024"; done
  for _ in $(seq 1 12); do act "button 1022"; done
  act "button 1025"
  for _ in $(seq 1 60); do act "button 1022"; done
  act "menu 404"
  for _ in $(seq 1 3); do act "button 1023"; done
}
act "button 1004"
date_steps
act "button 1020"
help 1132
act "button 1012"
act "menu 303"
act "button 1020"
act "button 1012"
help 1131
act "button 1013"

act "button 1007"
date_steps
act "button 1025"
act "button 1020"
for _ in $(seq 1 52); do act "button 1016"; done
act "button 1015"
each menu 601 651
help 1162
act "button 1012"
act "menu 402"
act "button 1020"
act "button 1012"
act "menu 404"
act "button 1020"
act "button 1012"
help 1161
act "button 1013"

# Patterns: a click on every number's band and beside them.
act "button 1005"
for n in $(seq 1 51); do act "click 300 $((6 * n + 30))"; done
act "click 300 33"
act "click 300 339"
act "click 10 34"
help 114
act "button 1013"

# Skipping Habit Table: every period, every number.
act "button 1008"
each menu 101 106
for _ in $(seq 1 52); do act "button 1016"; done
act "button 1015"
act "menu 101"
each menu 601 651
act "menu 106"
act "menu 607"
help 117
act "button 1013"

# Random Numbers Generator.
act "button 1009"
for _ in $(seq 1 5); do act "button 1019"; done
help 118
act "button 1013"

# Entry: every row step, the draft by mouse and keys, a save of an unfinished
# draft (which does nothing), a
# correction of an old draw and a new draw saved.
entry_click() {  # the centre of number $1's cell
  if [ "$1" = 50 ]; then act "click 346 177"; return; fi
  if [ "$1" = 51 ]; then act "click 387 177"; return; fi
  act "click $((41 * (($1 - 1) / 7) + 59)) $((39 * (($1 - 1) % 7) + 158))"
}
act "button 1006"
act "button 1022"
act "button 1022"
act "button 1026"
for _ in $(seq 1 30); do act "button 1023"; done
act "button 1021"
for _ in $(seq 1 30); do act "button 1024"; done
act "button 1026"
act "button 1020"
help 1152
for n in 11 14 50 51 1 49 7 43; do entry_click "$n"; done
for k in Right Down Down Space Left Up Enter Space Right Right Right Right Right Right Right Down Space; do
  act "key $k"
done
act "click 5 5"
entry_click 51
act "button 1000"
act "button 1012"
help 1151
act "button 1021"
act "button 1021"
act "button 1020"
entry_click 11
entry_click 12
entry_click 13
act "button 1000"
act "button 1022"
act "button 1022"
act "button 1022"
act "button 1020"
for n in 44 3 17 9 26 38; do entry_click "$n"; done
act "button 1000"
act "button 1020"
act "button 1012"
act "button 1013"
act "button 1010"

"$binary" --export-csv "$work/out/before.csv"
"$binary" --export-analyses "$work/out/before-analyses"
# A failing line fails the run; its outputs are still compared.
status=0
"$binary" --time-of-day 08:15:30.25 --script "$script" 2>"$work/out/script.err" || status=$?
echo "exit status $status" >>"$work/out/script.err"
cp "$XDG_DATA_HOME/mirrabel/draw_history.bin" "$work/out/saved_history.bin"
"$binary" --export-csv "$work/out/after.csv"
"$binary" --export-analyses "$work/out/after-analyses"

cd "$work/out"
# Messages name the temporary folder; the digest sees them without it.
sed -i "s|$work|WORK|g" script.err
find . -type f | LC_ALL=C sort | sed 's|^\./||' | xargs sha256sum
