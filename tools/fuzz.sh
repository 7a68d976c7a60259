#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a few seconds from its seed inputs.
#   tools/fuzz.sh [SECONDS_EACH] [TARGET...]
# Skips (status 0) when clang++ is not installed. A crash stops with status 1 and leaves the
# input under build/fuzz/crashes/<Target>/; copy it into tests/fuzz/regressions/<Target>/ so
# that the suite replays it once the reader is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; fuzzing skipped"
  exit 0
fi
cmake --preset fuzz >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  while read -r name _; do targets+=("$name"); done < build/fuzz/FuzzSeeds.txt
fi
# Only the fuzz programs and what they link: the window and the GL renderer are not needed.
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}" -- -j"$(nproc)"

status=0
for target in "${targets[@]}"; do
  seeds=$(awk -v t="$target" '$1 == t { $1 = ""; print }' build/fuzz/FuzzSeeds.txt)
  # A scratch corpus, so that what the fuzzer adds never lands in the repository.
  corpus="build/fuzz/corpus/$target"
  crashes="build/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  for seed in $seeds; do
    if [ -d "$seed" ]; then cp -r "$seed"/. "$corpus"/; else cp "$seed" "$corpus"/; fi
  done
  regressions="tests/fuzz/regressions/$target"
  [ -d "$regressions" ] && cp -r "$regressions"/. "$corpus"/
  echo "fuzz: $target for ${seconds}s"
  dictionary=()
  # Sounds and replays are not JSON.
  if [ "$target" != Sound ] && [ "$target" != Replay ]; then dictionary=(-dict=tests/fuzz/json.dict); fi
  if ! ASAN_OPTIONS=detect_leaks=0 "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" "${dictionary[@]}" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" \
      > "build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target found a failure (build/fuzz/$target.log, input in $crashes/):"
    grep -m1 -A12 "ERROR\|==ERROR\|deadly signal\|runtime error\|timeout" "build/fuzz/$target.log" || tail -20 "build/fuzz/$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "build/fuzz/$target.log" | tail -2
  fi
done
exit $status
