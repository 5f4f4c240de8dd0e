#!/usr/bin/env bash
# Runs a command several times in a row beside CPU-bound loops, to see that
# the tests hold on a busy machine: the loops are pinned to CPUS, and so is
# the command unless --wide is given (then it may use every core). Prints
# each run's result and time, and ends with the number of failed runs.
#   tools/under-load.sh [--wide] CPUS LOOPS RUNS COMMAND...
#   e.g. tools/under-load.sh 0,1 4 5 ctest --test-dir build -R '^(Cases/)?(Program|SpeakerEndToEnd|SpeakerStalled)'
set -euo pipefail
wide=0
if [[ ${1:-} == --wide ]]; then
  wide=1
  shift
fi
[[ $# -ge 4 ]] || { echo "usage: $0 [--wide] CPUS LOOPS RUNS COMMAND..." >&2; exit 2; }
cpus=$1 loops=$2 runs=$3
shift 3
pids=()
stop_loops() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_loops EXIT
for ((i = 0; i < loops; i++)); do
  taskset -c "$cpus" sh -c 'while :; do :; done' &
  pids+=("$!")
done
failed=0
for ((run = 1; run <= runs; run++)); do
  start=$(date +%s.%N)
  status=0
  if [[ $wide -eq 1 ]]; then
    "$@" >"${TMPDIR:-/tmp}/under-load-$$-$run.log" 2>&1 || status=$?
  else
    taskset -c "$cpus" "$@" >"${TMPDIR:-/tmp}/under-load-$$-$run.log" 2>&1 || status=$?
  fi
  end=$(date +%s.%N)
  [[ $status -eq 0 ]] || failed=$((failed + 1))
  printf 'run %d: %s in %.1f s (log: %s)\n' "$run" "$([[ $status -eq 0 ]] && echo passed || echo "FAILED ($status)")" \
    "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "${TMPDIR:-/tmp}/under-load-$$-$run.log"
done
echo "$failed of $runs runs failed"
[[ $failed -eq 0 ]]
