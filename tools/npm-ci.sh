#!/usr/bin/env bash
# `npm ci`, only when package-lock.json has changed since node_modules was
# made from it: the browser tests may be running from that node_modules while
# `make web` runs, and npm ci begins by wiping it. Two of these at once take
# turns (flock).
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=node_modules/.torvane-package-lock.sha256
wanted=$(sha256sum package-lock.json | cut -d' ' -f1)
exec 9>.npm-ci.lock
flock 9
if [[ -d node_modules && -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
  exit 0
fi
npm ci --no-audit --no-fund --loglevel=error
echo "$wanted" > "$stamp"
