#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for S seconds each (default 20),
# starting from the seeds in fuzz/corpus/<target>. New inputs gather in
# build/fuzz/corpus/<target>, so the seeds in the repo stay as they are; a
# crash leaves its input in build/fuzz/artifacts/ and fails the run.
# scripts/fuzz.sh S [target]   (targets: save settings notifications commandline)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
targets=(save settings notifications commandline)
[ $# -ge 2 ] && targets=("$2")
mkdir -p build/fuzz/artifacts
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  echo "fuzz $t: ${seconds}s"
  if ! build/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$t-" "build/fuzz/corpus/$t" "fuzz/corpus/$t" \
      >"build/fuzz/$t.log" 2>&1; then
    echo "fuzz $t FAILED; see build/fuzz/$t.log and build/fuzz/artifacts/"
    tail -30 "build/fuzz/$t.log"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^Done " "build/fuzz/$t.log" || true
done
exit $status
