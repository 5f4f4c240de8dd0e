#!/usr/bin/env bash
# The package tests' machine-wide lock (package_lock.sh), on a lock file of
# its own: while one run holds it, another waits and gives up after its
# wait; once it is free, the other takes it at once.
#   package_lock_test.sh PACKAGE_LOCK_SH
set -euo pipefail
helper=$1
work=$(mktemp -d)
holder=
trap '[[ -z $holder ]] || kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
export TORVANE_PACKAGE_LOCK=$work/lock
fail() { echo "FAIL: $*" >&2; exit 1; }

# The first run takes the lock and holds it until told to let go.
mkfifo "$work/release"
bash -c 'source "$1"; take_package_lock 5 || exit 1; echo held >"$2/held"; read -r _ <"$2/release"' \
  holder "$helper" "$work" &
holder=$!
for ((waited = 0; waited < 600; waited++)); do
  [[ -s $work/held ]] && break
  kill -0 "$holder" 2>/dev/null || fail "the first run could not take the lock"
  sleep 0.1
done
[[ -s $work/held ]] || fail "the first run did not take the lock within a minute"

# A second run waits, says so, and gives up after its 1 s.
status=0
output=$(bash -c 'source "$1"; take_package_lock 1' second "$helper" 2>&1) || status=$?
[[ $status -ne 0 ]] || fail "the second run took the lock while the first held it"
grep -q "waiting up to 1 s" <<<"$output" || fail "the second run did not say it waits: $output"
grep -q "held for more than 1 s" <<<"$output" || fail "the second run did not say why it gave up: $output"

# Once the first lets go, the next run takes it without waiting.
echo go >"$work/release"
wait "$holder" || fail "the first run failed"
holder=
output=$(bash -c 'source "$1"; take_package_lock 60 && echo taken' third "$helper" 2>&1) ||
  fail "the lock, free, was not taken: $output"
[[ $output == taken ]] || fail "the free lock was waited for: $output"
# The lock file is the lock only: never emptied or written.
[[ ! -s $work/lock ]] || fail "the lock file was written"
echo "the install lock makes runs take turns"
