#!/usr/bin/env bash
# Builds the Debian source and binary packages as Debian does, from the
# upstream tarball (make dist): it becomes torvane2_VERSION.orig.tar.gz, is
# unpacked with debian/ beside it, and dpkg-buildpackage builds the
# "3.0 (quilt)" source package and the binary package, running the tests
# (DEB_BUILD_OPTIONS as given). Leaves them in OUTPUT_DIR. Any further
# arguments go to dpkg-buildpackage.
#   tools/build-package.sh OUTPUT_DIR [DPKG-BUILDPACKAGE-OPTION]...
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(mkdir -p "$1" && cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree as it is: uncommitted changes too (the tarball is then named
# -dirty, and is for this build only).
tarball=$(tools/make-dist.sh --allow-dirty "$work/dist")
# The version as make-dist.sh read it, from the tarball's name.
version=${tarball##*/torvane2-}
version=${version%.tar.gz}
version=${version%-dirty}
cp "$tarball" "$work/torvane2_$version.orig.tar.gz"
mkdir "$work/torvane2-$version"
tar -xzf "$work/torvane2_$version.orig.tar.gz" -C "$work/torvane2-$version" --strip-components=1
cp -r debian "$work/torvane2-$version/"
# Without root, fakeroot gives the files of the package their owner.
root_command=()
[[ $(id -u) -eq 0 ]] || root_command=(-rfakeroot)
(cd "$work/torvane2-$version" && dpkg-buildpackage -us -uc -jauto "${root_command[@]}" "${@:2}" >"$work/build.log" 2>&1) || {
  cat "$work/build.log" >&2
  exit 1
}
cp "$work/build.log" "$output/build.log"
find "$work" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.dsc' -o -name '*.tar.*' -o -name '*.changes' \
  -o -name '*.buildinfo' \) -exec mv -t "$output" {} +
echo "The packages: $output"
