#!/usr/bin/env bash
# Prints the program's speed and memory figures side by side, in one run:
# start-up to the first picture under Xvfb at 1920 x 1080 (median of 10),
# peak resident memory after one deal played through the window, the table
# repaint benchmarks, and automatic deals with four computer seats.
# Usage: bench/figures.sh [build folder]   (default build/release)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build/release}")
program=$build/quorvin
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== start-up to the first picture, 1920x1080 (ms, 10 runs)"
(
  . "$here/tests/shell/helpers/xvfb_session.sh"
  QUORVIN_XVFB_SCREEN=1920x1080x24 xvfb_session "$work/startup" 231 260
  python3 - "$program" "$out" <<'PY'
import os, subprocess, sys, time, statistics, shutil
program, out = sys.argv[1], sys.argv[2]
times = []
for run in range(10):
    home = os.path.join(out, "home%d" % run)
    os.makedirs(home)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", QUORVIN_TRACE_FIRST_FRAME="1")
    start = time.monotonic() * 1000.0
    p = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    seen = None
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        line = p.stderr.readline()
        if not line: break
        if line.startswith("first frame "):
            seen = float(line.split()[2]) - start
            break
    p.terminate()
    try: p.wait(5)
    except subprocess.TimeoutExpired: p.kill(); p.wait()
    if seen is not None: times.append(seen)
if times:
    print("median %.0f  min %.0f  max %.0f  (%d runs)" % (statistics.median(times), min(times), max(times), len(times)))
else:
    print("no first frame reported")
PY
)

echo "== peak resident memory after one played deal, 1920x1080"
QUORVIN_XVFB_SCREEN=1920x1080x24 bash "$here/tests/engine/xvfb_deal.sh" "$program" "$work/deal" >"$work/deal.log" 2>&1
if [ -s "$work/deal/peak_memory_kb.txt" ]; then
  echo "$(( $(cat "$work/deal/peak_memory_kb.txt") / 1024 )) MB"
else
  echo "no figure: $(tail -1 "$work/deal.log")"
fi

echo "== table repaint"
"$build/bench_table_repaint" 2>/dev/null | grep -E "_median"
"$build/bench_platform_paint" 2>/dev/null | grep -E "^BM_"

echo "== automatic deals, four computer seats (deals_per_s), window hidden and shown"
"$build/bench_engine_games" --benchmark_filter=ComputerPlayers 2>/dev/null | grep -E "^BM_" |
  sed -E 's/ +[0-9.]+ ms +[0-9.]+ ms +[0-9]+ / /'
