#!/usr/bin/env bash
# The browser edition against the native build, in one run: the longest
# steady-acceleration run of each program (32,765 steps, no display) and the
# spectrum of 200 periods of that run's ground, timed inside each process
# (medians of repeats after a warm-up, start-up not counted), in rounds alternating native
# and WebAssembly; the ratio WebAssembly / native of the rounds' medians.
# Then the size of the built core file. Not part of ctest.
# Usage: bench/web/run.sh [native build dir] [web build dir] [repeats] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build}"
web="${2:-build-web}"
repeats="${3:-21}"
rounds="${4:-5}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --build "$native" -j 2 --target sway_web_bench >/dev/null
cmake --build "$web" -j 2 --target sway_cores >/dev/null
cores="$PWD/$web/web/sway_cores.js"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for ((r = 0; r < rounds; ++r)); do
  "$native/web/sway_web_bench" "$repeats" | sed 's/^/native\t/' >>"$out"
  node bench/web/bench.mjs "$cores" "$repeats" | sed 's/^/wasm\t/' >>"$out"
done
# Goals: a run within 1.2 (at most 1.5) of native, the spectrum within 1.5;
# "same" when both builds answered alike (the run's digest, the spectrum's size).
awk -F'\t' '
  function median(list, n,   i, j, t, a) {
    split(list, a, " "); n = length(a)
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return a[int((n + 1) / 2)]
  }
  { key = $2; if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    times[$1, key] = times[$1, key] " " $3
    if ($1 == "native") check[key] = $4; else same[key] = (same[key] == "" || same[key] == "yes") && check[key] == $4 ? "yes" : "NO" }
  END {
    printf "| figure | native ms | WebAssembly ms | ratio | same answer |\n|---|---:|---:|---:|---|\n"
    for (i = 1; i <= count; ++i) {
      k = order[i]; n = median(times["native", k]); w = median(times["wasm", k])
      printf "| %s | %.2f | %.2f | ×%.2f | %s |\n", k, n, w, w / n, same[k]
    }
  }' "$out"
printf '\nsway_cores.js: %d bytes\n' "$(stat -c %s "$cores")"
