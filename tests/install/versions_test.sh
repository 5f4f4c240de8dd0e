#!/usr/bin/env bash
# The version CMake's project() sets, as each place that shows it says it:
# the program's --version, both manual pages' headings, the AppStream
# metainfo's latest release, the upstream CHANGELOG's latest entry (on the
# metainfo's date), and the Debian changelog's upstream version where there
# is a debian/ (an upstream tarball has none).
#   versions_test.sh SOURCE_DIR BUILD_DIR VERSION PROGRAM
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
program=$4
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[[ $("$program" --version) == "torvane2 $version" ]] || fail "--version says $("$program" --version)"
for page in man/torvane2.1 man/es/torvane2.1; do
  grep -q "^\.TH TORVANE2 1 \"[0-9-]*\" \"torvane2 $version\"" "$source_dir/$page" || fail "$page: $(grep '^\.TH' "$source_dir/$page")"
done
metainfo=$(find "$build_dir" -name '*.metainfo.xml' -print -quit)
[[ -n $metainfo ]] || fail "no metainfo built in $build_dir"
[[ -z $metainfo ]] || grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo: $(grep '<release ' "$metainfo" | head -1)"
entry=$(head -n 1 "$source_dir/CHANGELOG")
[[ $entry =~ ^torvane2\ ([0-9.]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]] || fail "CHANGELOG begins: $entry"
[[ ${BASH_REMATCH[1]:-} == "$version" ]] || fail "CHANGELOG's latest version is not $version: $entry"
released=${BASH_REMATCH[2]:-none}
[[ -z $metainfo ]] || grep -q "<release version=\"$version\" date=\"$released\"" "$metainfo" ||
  fail "the metainfo's release $version is not dated $released, as in CHANGELOG"
if [[ -f $source_dir/debian/changelog ]]; then
  changelog=$(sed -n '1s/^torvane2 (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
  [[ ${changelog%-*} == "$version" ]] || fail "debian/changelog's version $changelog is not $version with a Debian revision"
else
  echo "no debian/changelog (an upstream tarball): the Debian version is not checked"
fi
[[ $failures -eq 0 ]] || exit 1
echo "every place says $version"
