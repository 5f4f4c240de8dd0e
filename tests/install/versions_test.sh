#!/usr/bin/env bash
# The version CMake's project() sets, as each place that shows it says it:
# the program's --version, both manual pages' headings, the AppStream
# metainfo's latest release, and the Debian changelog's upstream version.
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
changelog=$(sed -n '1s/^torvane2 (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
[[ ${changelog%-*} == "$version" ]] || fail "debian/changelog's version $changelog is not $version with a Debian revision"
[[ $failures -eq 0 ]] || exit 1
echo "every place says $version"
