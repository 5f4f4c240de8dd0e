#!/usr/bin/env bash
# The upstream tarball (tools/make-dist.sh), made from a scratch clone of this
# checkout (git-known files only): the same bytes twice; an entry for every folder; no debian/; a
# tree with uncommitted changes refused, or packed as -dirty when asked;
# and the tarball unpacked on its own configures, with its package test
# skipping (there is no debian/ in it).
#   dist_test.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1
version=$2
if [[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) != "$(cd "$source_dir" && pwd -P)" ]]; then
  echo "SKIP: not a git checkout: make dist cannot be made here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@invalid GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@invalid

# The clone holds this tree as it is (its uncommitted changes committed
# there), so that what is tested is what is being changed.
clone=$work/clone
git clone --quiet --shared "$source_dir" "$clone"
changes=$(git -C "$source_dir" stash create)
[[ -z $changes ]] || git -C "$clone" reset --quiet --hard "$changes"
name=torvane2-$version
tarball=$("$clone/tools/make-dist.sh" "$work/a")
[[ $tarball == "$work/a/$name.tar.gz" ]] || fail "the tarball is $tarball"
"$clone/tools/make-dist.sh" "$work/b" >/dev/null
cmp -s "$work/a/$name.tar.gz" "$work/b/$name.tar.gz" || fail "two tarballs of one commit differ"
(cd "$work/a" && sha256sum --quiet -c "$name.tar.gz.sha256") || fail "the .sha256 does not match"

listing=$(tar -tzf "$tarball")
grep -qx "$name/" <<<"$listing" || fail "no entry for the top folder"
grep -q "^$name/debian/" <<<"$listing" && fail "debian/ is in the tarball"
grep -v "^$name/" <<<"$listing" && fail "entries outside $name/"
# Every file's folders have entries of their own.
missing=$(grep -v '/$' <<<"$listing" | sed 's,/[^/]*$,/,' | sort -u | comm -23 - <(grep '/$' <<<"$listing" | sort -u))
[[ -z $missing ]] || fail "folders without an entry: $missing"
for file in CMakeLists.txt CHANGELOG LICENSE README.md src/main.cpp; do
  grep -qx "$name/$file" <<<"$listing" || fail "$file is not in the tarball"
done

# Uncommitted changes: refused, or packed under a -dirty name when asked.
echo "uncommitted" >> "$clone/README.md"
if "$clone/tools/make-dist.sh" "$work/c" >/dev/null 2>"$work/refused"; then
  fail "a tree with uncommitted changes was packed"
fi
grep -q "uncommitted changes" "$work/refused" || fail "the refusal says: $(cat "$work/refused")"
[[ ! -e $work/c/$name.tar.gz ]] || fail "a tarball was written for a tree with uncommitted changes"
dirty=$("$clone/tools/make-dist.sh" --allow-dirty "$work/c" 2>"$work/warned")
[[ $dirty == "$work/c/$name-dirty.tar.gz" ]] || fail "the tarball of a changed tree is $dirty"
grep -q "WARNING" "$work/warned" || fail "no warning for a changed tree: $(cat "$work/warned")"
tar -xzOf "$dirty" "$name-dirty/README.md" | tail -n 1 | grep -qx uncommitted || fail "the -dirty tarball lacks the change"
"$clone/tools/make-dist.sh" --allow-dirty "$work/d" >/dev/null 2>&1
cmp -s "$dirty" "$work/d/$name-dirty.tar.gz" || fail "two -dirty tarballs of the same changes differ"

# The tarball on its own: it configures, and the package test skips.
tar -xzf "$tarball" -C "$work"
cmake -S "$work/$name" -B "$work/build" -DBUILD_TESTING=ON -DTORVANE_BENCHMARKS=OFF >"$work/configure.log" 2>&1 ||
  fail "the unpacked tarball does not configure: $(tail -n 20 "$work/configure.log")"
status=0
bash "$work/$name/tests/install/package_test.sh" "$work/$name" "$version" >"$work/package.log" 2>&1 || status=$?
[[ $status -eq 77 ]] || fail "the package test in the unpacked tarball ended with $status: $(cat "$work/package.log")"

[[ $failures -eq 0 ]] || exit 1
echo "$name.tar.gz: reproducible, every folder listed, changes refused, configures on its own"
