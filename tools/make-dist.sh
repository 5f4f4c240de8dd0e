#!/usr/bin/env bash
# The upstream tarball (make dist): torvane2-VERSION.tar.gz of the files git
# knows at the last commit, the Debian packaging left out, with a .sha256
# beside it, in OUTPUT_DIR. Every folder has its own entry. Reproducible: git
# archive writes the files sorted, owned by root, every date the commit's,
# and gzip adds no name or date of its own. The version is CMake's project
# version, the one place it is set.
#
# A tree with uncommitted changes is refused: a release tarball under a
# commit's name and date must hold that commit and nothing else. With
# --allow-dirty (the local package builds, which test the tree as it is) the
# changes are packed, and the tarball is named torvane2-VERSION-dirty.
#   tools/make-dist.sh [--allow-dirty] OUTPUT_DIR
set -euo pipefail
allow_dirty=0
if [[ ${1:-} == --allow-dirty ]]; then
  allow_dirty=1
  shift
fi
[[ $# -eq 1 ]] || { echo "usage: tools/make-dist.sh [--allow-dirty] OUTPUT_DIR" >&2; exit 2; }
cd "$(dirname "$0")/.."
output=$(mkdir -p "$1" && cd "$1" && pwd)
version=$(sed -n 's/^project(torvane2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "make-dist: no project version in CMakeLists.txt" >&2; exit 1; }
# This tree's own checkout, not one that an unpacked tarball happens to lie in.
[[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]] || { echo "make-dist: needs a git checkout" >&2; exit 1; }
name=torvane2-$version
commit=HEAD
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  if [[ $allow_dirty -eq 0 ]]; then
    echo "make-dist: the tree has uncommitted changes (git status): commit them first;" \
         "a tarball of the tree as it is is named $name-dirty (tools/make-dist.sh --allow-dirty)" >&2
    exit 1
  fi
  # A commit of the tree as it is, on no branch (the work tree untouched),
  # dated and signed as HEAD's, so that the same changes pack the same.
  stamp=$(git log -1 --format=%ct)
  commit=$(GIT_AUTHOR_NAME=make-dist GIT_AUTHOR_EMAIL=make-dist GIT_AUTHOR_DATE=@$stamp \
           GIT_COMMITTER_NAME=make-dist GIT_COMMITTER_EMAIL=make-dist GIT_COMMITTER_DATE=@$stamp git stash create)
  name=$name-dirty
  echo "make-dist: WARNING: uncommitted changes packed into $name.tar.gz, which is no release" >&2
fi
tarball=$output/$name.tar.gz
git -c tar.umask=022 archive --format=tar --prefix="$name/" "$commit" -- . ':(exclude)debian' |
  gzip -9 -n > "$tarball"
(cd "$output" && sha256sum "$name.tar.gz" > "$name.tar.gz.sha256")
echo "$tarball"
