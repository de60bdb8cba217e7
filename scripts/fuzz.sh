#!/usr/bin/env bash
# Runs every fuzz target for a while (longer than the tests do) and tells
# what each found.
#   scripts/fuzz.sh [-t seconds per target] [-j parallel targets] [-d] [target...]
# By default the targets are built on libFuzzer with clang, ASan and UBSan in
# build/fuzz; with -d (or without clang) the sanitizer build's own driver
# (build/asan) runs them. Each run's log, the new inputs it found and any
# failing input are left in build/fuzz-output/<target>/; a failing input goes
# into tests/<area>/fuzz/corpus/<target>/ once its fault is mended, so that
# every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=600 jobs=4 driver=libfuzzer
while getopts "t:j:d" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    d) driver=standalone ;;
    *) sed -n '2,11p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
command -v clang++ >/dev/null || driver=standalone

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ "$driver" = libfuzzer ]; then
  build=build/fuzz
  [ -f $build/build.ninja ] || cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUORVIN_FUZZ=ON -DQUORVIN_SANITIZE=ON -DQUORVIN_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link "${launcher[@]}"
else
  build=build/asan
  [ -f $build/build.ninja ] || cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVIN_SANITIZE=ON \
    -DQUORVIN_BENCHMARKS=OFF "${launcher[@]}"
fi

# Every target, or those named: tests/<area>/fuzz/<name>_fuzz.cpp.
sources=()
for source in tests/*/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  if [ $# = 0 ] || [[ " $* " == *" $name "* ]]; then sources+=("$source"); fi
done
[ ${#sources[@]} -gt 0 ] || { echo "no such fuzz target: $*"; exit 2; }
targets=()
for source in "${sources[@]}"; do targets+=("fuzz_$(basename "$source" _fuzz.cpp)"); done
# The build's own generators are sanitized too; their leaks at exit do not matter.
ASAN_OPTIONS=detect_leaks=0 cmake --build $build -j "$jobs" --target "${targets[@]}"

output=$PWD/build/fuzz-output
run_one() {
  local source=$1 name area
  name=$(basename "$source" _fuzz.cpp)
  area=$(basename "$(dirname "$(dirname "$source")")")
  tests/fuzz/run_fuzz_target.sh "$PWD/$build/fuzz/fuzz_$name" "$PWD/tests/$area/fuzz/corpus/$name" \
    "$output/$name" "$seconds" >/dev/null 2>&1 && echo "$name: no failure" || echo "$name: FAILED"
}
export -f run_one
export build seconds output
echo "Running ${#sources[@]} fuzz targets for $seconds s each, $jobs at a time ($driver)..."
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | sort >"$output.summary"

# The figures of each run, from its log.
status=0
while read -r name verdict; do
  log=$output/${name%:}/fuzz.log
  # libFuzzer's final statistics, or the driver's closing line; a run that
  # failed has neither.
  runs=$( (grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$') 2>/dev/null ||
    (grep -Eo '[0-9]+ corpus inputs and [0-9]+ mutated' "$log" | awk '{print $1 + $5}') 2>/dev/null || true)
  finds=$(find "$output/${name%:}" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \) | wc -l)
  new=$(find "$output/${name%:}/new" -type f 2>/dev/null | wc -l)
  echo "${name%:}: ${runs:-?} executions, $new new inputs, $finds failing inputs ($verdict)"
  [ "$verdict" = "no failure" ] || status=1
done <"$output.summary"
echo "Logs and inputs: $output/<target>/"
exit $status
