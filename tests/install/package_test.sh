#!/usr/bin/env bash
# Builds the Debian source and binary packages from debian/ with
# dpkg-buildpackage (tools/build-package.sh), and checks them as a Debian
# packager would: the binary package's fields and contents, lintian over
# both packages with no error and no warning, the hardening of the program,
# the AppStream metainfo and the desktop entry with its icon; as root, also
# installs the package with dpkg -i, runs it and purges it, leaving nothing.
#   package_test.sh SOURCE_DIR VERSION APPSTREAM_ID
set -euo pipefail
source_dir=$1
version=$2

# An upstream tarball has no debian/, nor the git checkout make dist needs.
if [[ ! -d $source_dir/debian ]]; then
  echo "SKIP: no debian/ (an upstream tarball): there is no package to build"
  exit 77
fi
if [[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) != "$(cd "$source_dir" && pwd -P)" ]]; then
  echo "SKIP: not a git checkout: make dist, and so the package, cannot be made"
  exit 77
fi

appstream_id=$3  # the metainfo's component id, as CMake sets it (TORVANE_APPSTREAM_ID)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The suite around this test is the package's test run: the nested build
# leaves its own out (nocheck), instead of running every test a second time
# at full width beside this one. The build dependencies are checked here,
# once, and not again by dpkg-buildpackage (-d): another package manager on
# the machine may hold a package half-configured for a moment, which fails
# the check though the package is there; so a failed check is tried again.
export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
for try in 1 2 3 4 5 6 7 8 9 10; do
  (cd "$source_dir" && dpkg-checkbuilddeps) >"$work/builddeps" 2>&1 && break
  [[ $try -lt 10 ]] || { echo "FAIL: $(cat "$work/builddeps")" >&2; exit 1; }
  sleep 3
done
"$source_dir/tools/build-package.sh" "$work/out" -d >/dev/null
# The Debian version: the upstream one and the packaging's revision.
debian_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ ${debian_version%-*} == "$version" ]] || fail "debian/changelog's $debian_version is not $version-REVISION"
architecture=$(dpkg --print-architecture)
deb=$work/out/torvane2_${debian_version}_${architecture}.deb
changes=$work/out/torvane2_${debian_version}_${architecture}.changes
dsc=$work/out/torvane2_${debian_version}.dsc
for file in "$deb" "$changes" "$dsc" "$work/out/torvane2_${version}.orig.tar.gz"; do
  [[ -f $file ]] || { echo "FAIL: no $file" >&2; exit 1; }
done
grep -q '^Format: 3.0 (quilt)$' "$dsc" || fail "the source package is not 3.0 (quilt): $(grep '^Format' "$dsc")"
# The build left its tests out, as asked.
grep -qE 'tests passed|tests failed' "$work/out/build.log" && fail "the nested build ran the tests"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == torvane2 ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$debian_version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == education ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Description) == "school exercises in Spanish at a text terminal"* ]] || fail "Description: $(field Description)"
# What the program links, found by dpkg-shlibdeps; the sound libraries only
# recommended, since they are loaded at run time.
depends=$(field Depends)
for library in libc6 libstdc++6 libtinfo6; do
  grep -qE "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -qE 'libasound|libpulse' <<<"$depends" && fail "Depends names a sound library: $depends"
# ALSA alone recommended: its plugins reach PulseAudio or PipeWire where they
# run; the PulseAudio client, with its X and D-Bus libraries, is suggested.
recommends=$(field Recommends)
grep -qE '^libasound2t64 \| libasound2$' <<<"$recommends" || fail "Recommends: $recommends"
grep -q 'libpulse0' <<<"$(field Suggests)" || fail "Suggests lacks libpulse0: $(field Suggests)"

contents=$(dpkg-deb -c "$deb")
for file in usr/bin/torvane2 usr/share/man/man1/torvane2.1.gz usr/share/man/es/man1/torvane2.1.gz \
  usr/share/applications/torvane2.desktop usr/share/doc/torvane2/copyright usr/share/doc/torvane2/changelog.Debian.gz \
  usr/share/doc/torvane2/changelog.gz \
  usr/share/icons/hicolor/scalable/apps/torvane2.svg usr/share/icons/hicolor/48x48/apps/torvane2.png \
  usr/share/metainfo/$appstream_id.metainfo.xml usr/share/doc/torvane2/docs/screenshots/main-menu.png; do
  grep -qE " \./$file\$" <<<"$contents" || fail "$file not in the package"
done
grep -v ' root/root ' <<<"$contents" && fail "files not owned by root"
grep -qE '^-rwxr-xr-x .* \./usr/bin/torvane2$' <<<"$contents" || fail "the program's mode"

# lintian over the source and the binary package: infos (such as Spanish
# words its English list calls misspelt) are fine, warnings and errors not.
# The package follows unstable's policy and tools, which an older lintian
# (bookworm's) does not know yet: a newer Standards-Version, version 5 of the
# watch file, and no Priority field, which dpkg now takes as optional.
outdated=newer-standards-version,missing-debian-watch-file-standard,recommended-field
if command -v lintian >/dev/null 2>&1; then
  report=$(lintian --no-cfg --pedantic --display-info --display-experimental --suppress-tags "$outdated" \
    "$changes" 2>/dev/null |
    grep -E '^[EW]: ' || true)
  [[ -z $report ]] || fail "lintian: $report"
else
  fail "lintian is not installed"
fi

# Built with Debian's hardening: bind now, position-independent, fortified.
tree=$work/tree
dpkg-deb -x "$deb" "$tree"
program=$tree/usr/bin/torvane2
# (Read whole first: grep -q stopping early would fail the pipe under pipefail.)
dynamic=$(readelf -d "$program")
header=$(readelf -h "$program")
symbols=$(nm -D "$program")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "not linked with bind now"
grep -q 'Position-Independent' <<<"$header" || fail "not a position-independent executable"
grep -q '_chk@' <<<"$symbols" || fail "no fortified function"

appstreamcli validate --no-net --pedantic "$tree/usr/share/metainfo/$appstream_id.metainfo.xml" >"$work/as" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/as")"
grep -qE '^[EW]:' "$work/as" && fail "appstreamcli: $(cat "$work/as")"
desktop=$tree/usr/share/applications/torvane2.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $tree/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "the desktop entry's icon $icon is not in the package"
for page in usr/share/man/man1/torvane2.1.gz usr/share/man/es/man1/torvane2.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$tree/$page" 2>&1 >/dev/null) || fail "man -l $page"
  [[ -z $warnings ]] || fail "man warns on $page: $warnings"
done

# Another package manager on the machine (apt, or a dpkg run beside this
# one) may hold dpkg's lock for a while: a step that meets the lock is tried
# again, for up to five minutes, after taking away what it left half done.
#   with_dpkg LOG COMMAND...: the command's output in LOG
with_dpkg() {
  local log=$1 try
  shift
  for ((try = 1; try <= 100; try++)); do
    "$@" >"$log" 2>&1 && return 0
    grep -qiE 'lock was locked|could not get lock|unable to acquire the dpkg' "$log" || return 1
    dpkg --purge autopkgtest-satdep >/dev/null 2>&1 || true
    sleep 3
  done
  return 1
}

# From here to the last purge the package may be installed system-wide:
# another run of this test (another work tree on the machine) waits, and
# this one waits for it (package_lock.sh).
if [[ $(id -u) -eq 0 ]]; then
  source "$source_dir/tests/install/package_lock.sh"
  take_package_lock 1200 || { echo "FAIL: the package's lock" >&2; exit 1; }
fi

# The package's own tests of the installed program (debian/tests), run on
# this machine, where autopkgtest is installed and this is root.
if ! command -v autopkgtest >/dev/null 2>&1; then
  echo "autopkgtest is not installed: the installed program's tests are not run"
elif [[ $(id -u) -ne 0 ]]; then
  echo "not root: autopkgtest cannot install the package here"
elif dpkg-query -W -f='${Status}' torvane2 2>/dev/null | grep -q "ok installed"; then
  echo "torvane2 is already installed on this machine: autopkgtest is not run"
else
  with_dpkg "$work/autopkgtest.log" autopkgtest "$deb" "$dsc" -- null || fail "autopkgtest: $(tail -20 "$work/autopkgtest.log")"
  grep -qE '^version-and-help +PASS' "$work/autopkgtest.log" || fail "autopkgtest version-and-help: $(tail -5 "$work/autopkgtest.log")"
  grep -qE '^session +PASS' "$work/autopkgtest.log" || fail "autopkgtest session: $(tail -5 "$work/autopkgtest.log")"
  # What a failed run may leave: the package and the one autopkgtest made
  # for the tests' dependencies.
  with_dpkg "$work/purge.log" dpkg --purge autopkgtest-satdep torvane2 || true
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the package is not installed and removed"
elif dpkg-query -W -f='${Status}' torvane2 2>/dev/null | grep -q "ok installed"; then
  echo "torvane2 is already installed on this machine: it is left alone"
else
  with_dpkg "$work/install.log" dpkg -i "$deb" || fail "dpkg -i: $(tail -5 "$work/install.log")"
  [[ $(/usr/bin/torvane2 --version) == "torvane2 $version" ]] || fail "the installed program's version"
  installed=$(dpkg -L torvane2)
  with_dpkg "$work/purge.log" dpkg --purge torvane2 || fail "dpkg --purge: $(tail -5 "$work/purge.log")"
  # Nothing of the package is left: its files gone, and its own folders too.
  while IFS= read -r path; do
    [[ -f $path || -L $path ]] && fail "$path left after dpkg --purge"
  done <<<"$installed"
  for folder in /usr/share/doc/torvane2; do
    [[ ! -e $folder ]] || fail "$folder left after dpkg --purge"
  done
  dpkg-query -W -f='${Status}' torvane2 2>/dev/null | grep -q "ok installed" && fail "still installed after dpkg --purge"
fi

if [[ $failures -gt 0 ]]; then
  exit 1
fi
echo "packages in $work/out checked"
