#!/usr/bin/env bash
# Runs the benchmarks of bench/ and writes docs/performance.md from their
# medians: opening a screen, a screenshot, whole runs of the program (an
# empty script, the guide's tour of every screen, the analyses export) and
# their peak resident memory and processor time, start-up to the first
# painted frame and the whole paint of every screen on the shipped draws and
# on 30,000 draws; each against its target where it has one, and beside the
# limit of the machine it is compared with.
#
#   bash tools/performance.sh [BUILD_FOLDER]
#
# BUILD_FOLDER (default build) must hold a RelWithDebInfo or Release build
# with the benchmarks (MIRRABEL_BENCH on). Needs jq. Takes a few minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
repetitions=5

results=$(mktemp -d)
draft=$(mktemp "$root/docs/.performance.md.XXXXXX")
trap 'rm -rf "$results" "$draft"' EXIT

# Whole runs write their files into a folder in memory, so that their
# figures show the program rather than the disk of a machine shared with
# other builds; the tour runs once more with its files on the disk.
memory_folder=/dev/shm
[ -w "$memory_folder" ] || memory_folder=${TMPDIR:-/tmp}
disk_folder=${TMPDIR:-/tmp}

# Runs benchmark program BENCH, its medians into RESULT.json.
run_bench() {
  local bench=$1 result=$2
  shift 2
  echo "running bench_${bench}_bench $*" >&2
  "$build/bench/bench_${bench}_bench" --benchmark_format=json \
    --benchmark_repetitions=$repetitions --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 "$@" >"$results/$result.json" 2>/dev/null
}

load_at_start=$(cut -d' ' -f1 /proc/loadavg)
for bench in bar_chart_screens regression_screen date_screens pattern_screens \
  main_and_entry_screens startup screen_opening backtest chance_screens tickets; do
  run_bench $bench $bench
done
TMPDIR=$memory_folder run_bench png png
TMPDIR=$disk_folder run_bench png png_disk --benchmark_filter=writeScreen
TMPDIR=$memory_folder run_bench program_runs program_runs
TMPDIR=$disk_folder run_bench program_runs program_runs_disk --benchmark_filter='tourOf'

load_at_end=$(cut -d' ' -f1 /proc/loadavg)

# The median of run NAME of benchmark program BENCH: its wall time in UNIT
# (ms or us), or the counter COUNTER.
median() {
  local bench=$1 name=$2 unit=$3
  jq -r --arg name "$name" --arg unit "$unit" '
    .benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
    | .real_time * ({"ns": 1e-6, "us": 1e-3, "ms": 1}[.time_unit])
      * (if $unit == "us" then 1000 else 1 end)' "$results/$bench.json"
}
counter() {
  local bench=$1 name=$2 counter=$3
  jq -r --arg name "$name" --arg counter "$counter" '
    .benchmarks[] | select(.run_name == $name and .aggregate_name == "median") | .[$counter]' \
    "$results/$bench.json"
}
# The median processor time of run NAME of benchmark BENCH, in UNIT.
cpu_median() {
  local bench=$1 name=$2 unit=$3
  jq -r --arg name "$name" --arg unit "$unit" '
    .benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
    | .cpu_time * ({"ns": 1e-6, "us": 1e-3, "ms": 1}[.time_unit])
      * (if $unit == "us" then 1000 else 1 end)' "$results/$bench.json"
}
figure() { printf "%.${2:-1}f" "$1"; }
# "met" when VALUE is below LIMIT.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v < l ? "met" : "**missed**") }'; }

paint_row() {
  local screen=$1 bench=$2 shipped=$3 large=$4
  echo "| $screen | $(figure "$(median "$bench" "$shipped" us)" 0) | $(figure "$(median "$bench" "$large" us)" 0) |"
}

chance_row() {
  local screen=$1 name=$2
  local shipped large
  shipped=$(median chance_screens "$name/0" us)
  large=$(median chance_screens "$name/1" us)
  echo "| $screen | $(figure "$shipped" 0) | $(figure "$large" 0) | $(awk -v a="$shipped" -v b="$large" 'BEGIN { print (a < 500 && b < 3000 ? "met" : "**missed**") }') |"
}

run_row() {
  local what=$1 name=$2
  local t0 p0 m0 t1 p1 m1
  t0=$(median program_runs "$name/0/real_time" ms)
  p0=$(counter program_runs "$name/0/real_time" processor_ms)
  m0=$(counter program_runs "$name/0/real_time" peak_resident_MB)
  t1=$(median program_runs "$name/1/real_time" ms)
  p1=$(counter program_runs "$name/1/real_time" processor_ms)
  m1=$(counter program_runs "$name/1/real_time" peak_resident_MB)
  echo "| $what | $(figure "$t0") ms | $(figure "$p0") ms | $(figure "$m0") MB | $(figure "$t1") ms | $(figure "$p1") ms | $(figure "$m1") MB |"
}

# The slowest single method of the backtest on history size SIZE (0 or 1).
slowest_method() {
  jq -r --arg size "$1" '[.benchmarks[] | select(.aggregate_name == "median")
    | select(.run_name | startswith("oneMethod/" + $size + "/")) | .real_time] | max' \
    "$results/backtest.json"
}
backtest_row() {
  local m=$1
  local name
  name=$(jq -r --arg run "oneMethod/0/$m" '.benchmarks[] | select(.run_name == $run and .aggregate_name == "median") | .label' "$results/backtest.json")
  echo "| \`$name\` | $(figure "$(median backtest "oneMethod/0/$m" ms)" 2) | $(figure "$(median backtest "oneMethod/1/$m" ms)") |"
}

startup=$(median startup StartupToFirstPaint ms)
# The slowest of the ten analysis screens; the Backtest screen runs the
# backtest of every method as it opens, and stands in a row of its own.
opening=$(jq -r '[.benchmarks[] | select(.aggregate_name == "median")
  | select(.run_name | startswith("openScreen/")) | select(.run_name != "openScreen/1030")
  | .real_time * ({"ns": 1e-3, "us": 1, "ms": 1e3}[.time_unit])] | max' \
  "$results/screen_opening.json")
opening_backtest=$(median screen_opening openScreen/1030 us)
frame_copy=$(median screen_opening copyOneFrame us)
shot=$(median png writeScreen/0 us)
shot_cpu=$(cpu_median png writeScreen/0 us)
shot_disk=$(median png_disk writeScreen/0 us)
zlib_frame=$(median png zlibFastestOnOneFrame/0 us)
zlib_frame_bytes=$(counter png zlibFastestOnOneFrame/0 bytes)
row_pass=$(median png compareEveryRowWithTheOneAbove/0 us)
shot_bytes=$(counter png writeTheShotsBytes/0 bytes)
shot_bytes_written=$(median png writeTheShotsBytes/0 us)
shots=$(grep -c '^shot' "$root/docs/guide/screens.script")
tour_disk_cpu=$(counter program_runs_disk tourOfEveryScreen/0/real_time processor_ms)
tour_cpu=$(counter program_runs tourOfEveryScreen/0/real_time processor_ms)
tour_limit=$(awk -v n="$shots" -v p="$row_pass" -v w="$shot_bytes_written" \
  -v t="$(median program_runs processThatDoesNothing/0/real_time ms)" \
  'BEGIN { print t + n * (p + w) / 1000 }')
empty=$(median program_runs emptyScript/0/real_time ms)
empty_cpu=$(counter program_runs emptyScript/0/real_time processor_ms)
nothing=$(median program_runs processThatDoesNothing/0/real_time ms)
version_only=$(median program_runs versionOnly/0/real_time ms)
export_wall=$(median program_runs exportAnalyses/1/real_time ms)
export_cpu=$(counter program_runs exportAnalyses/1/real_time processor_ms)
export_memory=$(counter program_runs exportAnalyses/1/real_time peak_resident_MB)
export_bytes=$(counter program_runs writeTheExportsBytes/1/real_time bytes)
export_write=$(median program_runs writeTheExportsBytes/1/real_time ms)
overdue_first=$(median chance_screens overdueFirstChancePaint/iterations:3 ms)
regression_first=$(median chance_screens regressionFirstChancePaint/iterations:3 ms)
backtest_shipped=$(slowest_method 0)
backtest_large=$(slowest_method 1)
tour=$(median program_runs tourOfEveryScreen/0/real_time ms)
tour_large=$(median program_runs tourOfEveryScreen/1/real_time ms)
tour_memory=$(counter program_runs tourOfEveryScreen/1/real_time peak_resident_MB)
tour_memory_shipped=$(counter program_runs tourOfEveryScreen/0/real_time peak_resident_MB)
tour_memory=$(awk -v a="$tour_memory" -v b="$tour_memory_shipped" 'BEGIN { print (a > b ? a : b) }')
tour_disk=$(median program_runs_disk tourOfEveryScreen/0/real_time ms)
ten_disk=$(median program_runs_disk tourOfTheTenScreens/0/real_time ms)
ten_disk_cpu=$(counter program_runs_disk tourOfTheTenScreens/0/real_time processor_ms)
ten_limit=$(awk -v p="$row_pass" -v w="$shot_bytes_written" \
  -v t="$(median program_runs processThatDoesNothing/0/real_time ms)" \
  'BEGIN { print t + 11 * (p + w) / 1000 }')
tour_disk_large=$(median program_runs_disk tourOfEveryScreen/1/real_time ms)

output="$root/docs/performance.md"
{
  cat <<EOF
# Performance

Written by \`bash tools/performance.sh\` on $(date -u +%Y-%m-%d), on a machine of
$(nproc) processors ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')),
shared with other builds: load average $load_at_start when the benchmarks began and
$load_at_end when they ended. Build type $(grep -m1 '^CMAKE_BUILD_TYPE' "$build/CMakeCache.txt" | cut -d= -f2).
Every figure is the median of $repetitions repetitions of its benchmark in
\`bench/\`; times are wall-clock times.

## Targets

The machine is shared with other engineers' builds, so wall-clock times
wait for a processor now and then: each figure is a median, and the
processor time of the run (user and system) stands beside the wall time
where the run waits on anything but the processor. The limit beside each
figure is what the machine needs at least for the same work.

| what | measured | processor | target | | limit it is compared with |
|---|---|---|---|---|---|
| Opening a screen from the main window, whole (made, surface filled, first paint), the slowest of the ten analysis screens | $(figure "$opening" 0) µs | | 200 µs | $(verdict "$opening" 200) | one frame's 921,600 bytes copied (memory bandwidth): $(figure "$frame_copy" 0) µs |
| Opening the Backtest screen, which runs the backtest of every pick method as it opens | $(figure "$opening_backtest" 0) µs | | | | |
| One screenshot of the main window: composed, encoded, written (in $memory_folder) | $(figure "$shot" 0) µs | $(figure "$shot_cpu" 0) µs | 400 µs | $(verdict "$shot" 400) | one pass over the frame's pixels (each row compared with the one above): $(figure "$row_pass" 0) µs; its file's $(figure "$shot_bytes" 0) bytes written whole: $(figure "$shot_bytes_written" 0) µs |
| A tour of the main window and the ten screens its buttons open, 11 PNGs, one process, files on the disk ($disk_folder) | $(figure "$ten_disk") ms | $(figure "$ten_disk_cpu") ms | 12 ms | $(verdict "$ten_disk" 12) | a process that does nothing and 11 times that pass and that file: $(figure "$ten_limit") ms |
| The guide's tour, main window and every screen (the date screens' second screens and the Backtest too), $shots PNGs, one process, files on the disk ($disk_folder) | $(figure "$tour_disk") ms | $(figure "$tour_disk_cpu") ms | | | a process that does nothing and $shots times that pass and that file: $(figure "$tour_limit") ms |
| \`--export-analyses\`, 30,000 draws: processor time | $(figure "$export_wall") ms | $(figure "$export_cpu") ms | 150 ms of processor | $(verdict "$export_cpu" 150) | writing its $(awk -v b="$export_bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB: $(figure "$export_write") ms |
| \`--export-analyses\`, 30,000 draws: peak resident memory | $(figure "$export_memory") MB | | 20 MB | $(verdict "$export_memory" 20) | |
| An empty script run, a whole process | $(figure "$empty" 2) ms | $(figure "$empty_cpu" 2) ms | 2 ms | $(verdict "$empty" 2) | a process that does nothing (\`/bin/true\`): $(figure "$nothing" 2) ms; the program's own start and exit without a file (\`--version\`): $(figure "$version_only" 2) ms |
| Start-up to the first painted frame (history read, working values built, main window painted and composed) | $(figure "$startup" 2) ms | | 5 ms | $(verdict "$startup" 5) | |
| The tour in $memory_folder, shipped draws | $(figure "$tour") ms | $(figure "$tour_cpu") ms | 40 ms | $(verdict "$tour" 40) | the tour's time over its PNGs: $(awk -v t="$tour" -v n="$shots" 'BEGIN { printf "%.2f", t / n }') ms in $memory_folder, $(awk -v t="$tour_disk" -v n="$shots" 'BEGIN { printf "%.2f", t / n }') ms on the disk |
| The same on 30,000 draws | $(figure "$tour_large") ms | | 120 ms | $(verdict "$tour_large" 120) | |
| Peak resident memory of the tour, the larger of the two histories | $(figure "$tour_memory") MB | | 20 MB | $(verdict "$tour_memory" 20) | |
| The backtest of the slowest pick method over the shipped draws (806 draws picked for) | $(figure "$backtest_shipped" 2) ms | | 30 ms | $(verdict "$backtest_shipped" 30) | |
| The same over 30,000 draws | $(figure "$backtest_large") ms | | 1 s | $(verdict "$backtest_large" 1000) | |

Pictures, drawing logs, state files and exports are written whole and
renamed into place but not flushed to the disk (docs/robustness.md says
why); only the history file and its backup wait for the disk to take their
bytes. Each picture is still a new file, which takes the old one's name by
swapping names with it rather than by a rename over it, so that the disk
does not start writing it at once (docs/robustness.md says why): the tour
took $(figure "$tour_disk") ms on the disk ($disk_folder) against
$(figure "$tour") ms in memory ($memory_folder), and one screenshot
$(figure "$shot_disk" 0) µs against $(figure "$shot" 0) µs.

## Whole runs of the program

Each run is a process of its own, from its start to its end, with its files
in $memory_folder. The tour is \`docs/guide/screens.script\`, the script that
makes the pictures of the guide. Processor time is the process's own (user
and system); the rest of the wall time is spent waiting.

| run | shipped draws | processor | peak memory | 30,000 draws | processor | peak memory |
|---|---|---|---|---|---|---|
$(run_row "A start and an exit (an empty script)" emptyScript)
$(run_row "The tour: main window and 14 screens, a PNG of each" tourOfEveryScreen)
$(run_row "\`--export-analyses\` (seven CSV files)" exportAnalyses)

The export streams: each file goes to the atomic file writer a few
kilobytes at a time, so its peak memory stays the same whatever the number
of draws, though on 30,000 draws \`trend.csv\` (51 figures for every draw)
alone is some 50 MB.

## The backtest

Each pick method alone, from draw 209 to the newest: its picks for every
draw, carried forward from the draw before, their matches and the exact law
of chance for the total, in milliseconds. On 30,000 draws the law of chance
is most of what the "same-again" and "random" rows cost, whose picks cost
next to nothing. Run together, as \`--backtest\` and the Backtest screen run
them, the methods build the law of the draws where every pick has all six
numbers in play once and share it, so every method at once costs less than
the methods alone added up.

| method | shipped draws (1014) | 30,000 draws |
|---|---|---|
$(for m in 0 1 2 3 4 5 6 7 8 9; do backtest_row $m; done)
| every method at once, as \`--backtest\` runs them | $(figure "$(median backtest everyMethod/0 ms)" 2) | $(figure "$(median backtest everyMethod/1 ms)") |
| the Backtest screen's whole paint, the 208 newest draws (as it opens) | $(figure "$(median backtest backtestPaintTwoYears/0 ms)" 2) | $(figure "$(median backtest backtestPaintTwoYears/1 ms)" 2) |
| the Backtest screen's whole paint, every draw from 209 | $(figure "$(median backtest backtestPaintAllDraws/0 ms)" 2) | $(figure "$(median backtest backtestPaintAllDraws/1 ms)") |

## My tickets

The report of \`--tickets\` on a book of 1,000 tickets over 53,248 draws,
each ticket played from a draw of its own to the newest (one in four to a
last draw of its own): their matches, chance's exact figures, the evidence
and the text. Then the My Tickets screen, its first ticket played from draw
1 on: its opening (the book read, the ticket's figures made, the whole
paint) and a press of its buttons, each answered with the figures made anew.

| what | shipped draws (1014) | 53,248 draws | target |
|---|---|---|---|
| the report of 1,000 tickets | | $(figure "$(median tickets bookReport ms)") ms | 50 ms |
| opening the screen | $(figure "$(median tickets openMyTickets/0 us)" 0) µs | $(figure "$(median tickets openMyTickets/1 ms)" 2) ms | 1 ms, 16 ms |
| Ticket UP | $(figure "$(median tickets ticketUp/0 us)" 0) µs | $(figure "$(median tickets ticketUp/1 ms)" 2) ms | 1 ms, 16 ms |
| All Draws and 2 Years in turn | $(figure "$(median tickets allDrawsThenTwoYears/0 us)" 0) µs | $(figure "$(median tickets allDrawsThenTwoYears/1 ms)" 2) ms | 1 ms, 16 ms |

## One screenshot

The screen encoded as PNG in memory, then written through the atomic file
writer. A screen with no dialog or menu over it is its own window's pixels,
its buttons drawn into them, so nothing of its size is copied; dialogs and
an open menu are composed over it in a picture of the screen's size. The
encoder compares pixels, 16 bytes at a time: a row like the one above is
one copy from a row up, and the rest is runs of one colour, stretches like
the row above, repeats of the two pixels before (a dithered picture) and
lone pixels, each a copy or a literal of deflate's fixed codes; only a row
unlike the one above has its index bytes set and summed for Adler-32. So
its time follows the
number of such pieces, not the bytes: zlib's fastest level alone on the
main window's $(figure "$zlib_frame_bytes" 0) bytes of rows (a palette of
18 colours, one byte a pixel) takes $(figure "$zlib_frame" 0) µs, and
$(figure "$(median png zlibFastestOnOneFrame/1001 us)" 0) µs on the Regression Analyzer's.

| screen | encoded | bytes | composed, encoded and written |
|---|---|---|---|
| The main window (18 colours) | $(figure "$(median png encodeScreen/0 us)" 0) µs | $(figure "$(counter png encodeScreen/0 bytes)" 0) | $(figure "$(median png writeScreen/0 us)" 0) µs |
| Frequency Analyzer | $(figure "$(median png encodeScreen/1000 us)" 0) µs | $(figure "$(counter png encodeScreen/1000 bytes)" 0) | |
| Regression Analyzer | $(figure "$(median png encodeScreen/1001 us)" 0) µs | $(figure "$(counter png encodeScreen/1001 bytes)" 0) | $(figure "$(median png writeScreen/1001 us)" 0) µs |
| Patterns | $(figure "$(median png encodeScreen/1005 us)" 0) µs | $(figure "$(counter png encodeScreen/1005 bytes)" 0) | |
| 640 × 480 of 307,200 colours (written as RGB) | $(figure "$(median png encodeManyColours us)" 0) µs | | |

## The whole paint of every screen

One paint of the open screen: its figures computed, every drawing call made,
logged and rasterised into the window's 640 × 480 surface. In microseconds.

| screen | shipped draws (1014) | 30,000 draws |
|---|---|---|
$(paint_row "Main window (its picture; its buttons are drawn as the screen is composed)" main_and_entry_screens mainWindowPaint/0 mainWindowPaint/1)
$(paint_row "Frequency Analyzer" bar_chart_screens frequencyAnalyzerPaint/0 frequencyAnalyzerPaint/1)
$(paint_row "Regression Analyzer (number 15)" regression_screen regressionScreenPaint/15/0 regressionScreenPaint/15/1)
$(paint_row "Conjunction Analyzer" bar_chart_screens conjunctionAnalyzerPaint/0 conjunctionAnalyzerPaint/1)
$(paint_row "'OVERDUE' Chart" bar_chart_screens overdueChartPaint/0 overdueChartPaint/1)
$(paint_row "Frequency Chart - Select Date" date_screens dateSelectionPaint/0 dateSelectionPaint/1)
$(paint_row "Frequency Chart (up to the newest draw)" date_screens frequencyChartPaint/0 frequencyChartPaint/1)
$(paint_row "Patterns" pattern_screens patternsPaint/0 patternsPaint/1)
$(paint_row "Enter New or Change Old Data - Select Date" main_and_entry_screens entryDatesPaint/0 entryDatesPaint/1)
$(paint_row "Enter New Data" main_and_entry_screens drawEntryPaint/0 drawEntryPaint/1)
$(paint_row "Archives - Trend Graph Select Date" main_and_entry_screens trendGraphDatesPaint/0 trendGraphDatesPaint/1)
$(paint_row "Trend Graph (600 draws from the first)" date_screens trendGraphPaint/0 trendGraphPaint/1)
$(paint_row "Skipping Habit Table (2 years)" pattern_screens skippingTablePaint/0 skippingTablePaint/1)
$(paint_row "Skipping Habit Table, refreshed for every draw since the first" pattern_screens skippingRefreshSinceTheFirstDraw/0 skippingRefreshSinceTheFirstDraw/1)
$(paint_row "Random Numbers Generator" pattern_screens randomNumbersPaint/0 randomNumbersPaint/1)

## The whole paint with chance shown

The same paints with what chance alone would show drawn too (the B key):
the exact bands and the fair walk's band are worked out in the paint; the
simulated figures (10,000 fair two-year tables for the 'OVERDUE' Chart and
the regression slopes) are made once, by the first paint that shows them, and
kept for the run, so the benchmark makes them before it times. Targets: under
0.5 ms on the shipped draws, under 3 ms on 30,000 draws. Number 7 is tested.

| screen | shipped draws (1014) | 30,000 draws | |
|---|---|---|---|
$(chance_row "Frequency Analyzer" frequencyAnalyzerChancePaint)
$(chance_row "Regression Analyzer" regressionAnalyzerChancePaint)
$(chance_row "Conjunction Analyzer" conjunctionAnalyzerChancePaint)
$(chance_row "'OVERDUE' Chart" overdueChartChancePaint)
$(chance_row "Frequency Chart (up to the newest draw)" frequencyChartChancePaint)
$(chance_row "Trend Graph (600 draws from the first)" trendGraphChancePaint)
$(chance_row "Skipping Habit Table (2 years)" skippingHabitChancePaint)

The first paint with chance shown on the 'OVERDUE' Chart, which simulates the
10,000 tables, took $(figure "$overdue_first" 0) ms; on the Regression Analyzer, which simulates
10,000 periods of each of its five lengths, $(figure "$regression_first" 0) ms.
EOF
} >"$draft"
# Renamed over the old table, so that it is never seen half written.
chmod 644 "$draft"
mv "$draft" "$output"
echo "wrote $output" >&2
