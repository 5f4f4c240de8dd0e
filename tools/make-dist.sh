#!/usr/bin/env bash
# The upstream tarball (make dist): torvane2-VERSION.tar.gz of the files git
# knows, the Debian packaging left out, with a .sha256 beside it, in
# OUTPUT_DIR. Reproducible: the files sorted by name, owned by root, every
# date the last commit's, gzip without a name or a date of its own. The
# version is CMake's project version, the one place it is set.
#   tools/make-dist.sh OUTPUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(mkdir -p "$1" && cd "$1" && pwd)
version=$(sed -n 's/^project(torvane2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "make-dist: no project version in CMakeLists.txt" >&2; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "make-dist: needs a git checkout" >&2; exit 1; }
name=torvane2-$version
stamp=$(git log -1 --format=%ct)
tarball=$output/$name.tar.gz
git ls-files -z --cached -- . ':!:debian' |
  tar --null --files-from=- --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
      --mode='u+rwX,go+rX,go-w' --transform="s,^,$name/," --format=gnu -cf - |
  gzip -9 -n > "$tarball"
(cd "$output" && sha256sum "$name.tar.gz" > "$name.tar.gz.sha256")
echo "$tarball"
