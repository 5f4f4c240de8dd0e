#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from a
# clean copy of the tree (the files git knows, or every file but the build
# folders outside a git checkout), and leaves them in OUTPUT_DIR.
#   tools/build-package.sh OUTPUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(mkdir -p "$1" && cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/torvane2"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - | tar -xf - -C "$work/torvane2"
else
  tar -cf - --exclude='./build*' --exclude=./node_modules . | tar -xf - -C "$work/torvane2"
fi
# Without root, fakeroot gives the files of the package their owner.
root_command=()
[[ $(id -u) -eq 0 ]] || root_command=(-rfakeroot)
(cd "$work/torvane2" && dpkg-buildpackage -us -uc -jauto "${root_command[@]}" >"$work/build.log" 2>&1) || {
  cat "$work/build.log" >&2
  exit 1
}
find "$work" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.dsc' -o -name '*.tar.*' -o -name '*.changes' \
  -o -name '*.buildinfo' \) -exec mv -t "$output" {} +
echo "The packages: $output"
