#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/, runs every one of them with
# JSON output and writes docs/performance.md from it (also printed here).
# Exits with 1 when a benchmark failed or the animation pacing missed its 2 %.
# Called by ./run.sh bench once the Debian packages are installed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-bench
results=$build/results
repetitions=10
processes=5

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWAY_BUILD_TESTS=OFF -DSWAY_BUILD_TOOLS=OFF \
  -DSWAY_BUILD_BENCHMARKS=ON -DSWAY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target duosway_bench monosway_bench duosway_tick_bench monosway_tick_bench \
  pacing_bench startup_bench ground_record_bench peak_response_bench peak_response_window_bench bench_report
rm -rf "$results"
mkdir -p "$results"

source scripts/xvfb.sh
runtime_dir=""
busy=()  # processes that keep the cores busy beside an animation
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
cleanup() {
  stop_busy
  sway_stop_xvfb
  [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
}
trap cleanup EXIT

# run <JSON name> <executable> [benchmark options...]: console output here, JSON into the results.
run() {
  local json=$1 name=$2
  shift 2
  echo "== $json"
  "$build/bench/$name" --benchmark_out="$results/$json.json" --benchmark_out_format=json "$@"
}

# Medians over repetitions for the short, steady measurements. The repetitions
# of a run and of its bare loop, or of an early and a late tick, take turns in
# random order, so a slow spell of the machine falls on both sides of a ratio.
repeated=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_min_time=0.05
  --benchmark_enable_random_interleaving=true)
# Each in several processes too: on a shared virtual machine a spell of
# interference can slow memory-bound work by half for a minute; the report
# takes the least of the processes' medians.
for process in $(seq "$processes"); do
  run "duosway_bench-$process" duosway_bench "${repeated[@]}"
  run "monosway_bench-$process" monosway_bench "${repeated[@]}"
  run "duosway_tick_bench-$process" duosway_tick_bench --benchmark_filter=BM_Tick "${repeated[@]}"
  run "monosway_tick_bench-$process" monosway_tick_bench "${repeated[@]}"
done
# Reading each record format, per sample beside the programs' own list.
run ground_record_bench ground_record_bench "${repeated[@]}"
# The memory figure alone in its process: nothing else may have grown it first.
run duosway_memory duosway_tick_bench --benchmark_filter=BM_MainWindowMemory
# The response spectrum: its periods against a plain loop of the same recurrence, and the window's redraw after an edit.
run peak_response_bench peak_response_bench "${repeated[@]}"
QT_QPA_PLATFORM=offscreen run peak_response_window_bench peak_response_window_bench

# Start-up and the animation as a user sees them: the xcb platform on a
# virtual X display, which picks a free display itself; offscreen when there
# is no Xvfb. The animation's ticks are paid for by the program and by the X
# server drawing what it sends: both processes' CPU times are read.
if command -v Xvfb >/dev/null; then
  sway_start_xvfb
  # A desktop session has its own runtime folder; Qt looks for one.
  runtime_dir=$(mktemp -d)
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime_dir run startup_bench startup_bench
  # Each program's 10 s animation and the bare window's ticks in turn, three rounds.
  for round in 1 2 3; do
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime_dir SWAY_XSERVER_PID=$SWAY_XVFB_PID \
      run "pacing_bench-$round" pacing_bench
  done
  # The animations and the bare window again beside two processes that keep both cores busy.
  for core in 1 2; do
    (while :; do :; done) &
    busy+=($!)
  done
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime_dir SWAY_XSERVER_PID=$SWAY_XVFB_PID \
    run pacing_busy_bench pacing_bench
  stop_busy
else
  echo "bench: no Xvfb, start-up and the animation measured offscreen" >&2
  QT_QPA_PLATFORM=offscreen run startup_bench startup_bench
  QT_QPA_PLATFORM=offscreen run pacing_bench pacing_bench
fi

echo
status=0
"$build/bench/bench_report" "$results" docs/performance.md || status=$?
echo
if [ "$status" -ne 0 ]; then
  echo "bench: docs/performance.md written, but not every benchmark passed (see its last section and the pacing)" >&2
  exit "$status"
fi
echo "bench: docs/performance.md written"
