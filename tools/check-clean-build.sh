#!/usr/bin/env bash
# Builds the Debian package as a buildd would, in a minimal chroot of SUITE
# (bookworm, trixie, unstable, ...) made with mmdebstrap from the Debian
# mirror this machine's apt sources name: only build-essential and the
# Build-Depends are installed (each first alternative only, as sbuild takes
# them; and fakeroot, which sbuild adds), and dpkg-buildpackage builds the
# source and binary packages with their tests, as an ordinary user and
# without a network. With --lintian, the suite's own lintian then checks the
# result at --pedantic. The chroot
# is thrown away afterwards; the downloaded packages are kept in
# WORK_DIR/cache/SUITE for the next run, and the build log, the lintian
# report and the packages are left in WORK_DIR/SUITE.
# With --nocheck, the package is built without its tests (the nocheck
# option and profile), for a quick look at what lintian says.
#   tools/check-clean-build.sh [--lintian] [--nocheck] [--parallel N] SUITE [WORK_DIR]
# WORK_DIR is TMPDIR's torvane2-clean-chroot unless given (never inside the
# source tree).
# Needs root (or mmdebstrap's unshare mode), mmdebstrap and dpkg-dev; the
# source package is made from the tree as it is (make dist).
set -euo pipefail
# Read whole before it runs, and left on the line that runs it: an edit of
# this file during a run cannot change it.
main() {
cd "$(dirname "$0")/.."
lintian=0
nocheck=0
parallel=$(nproc 2>/dev/null || echo 2)
while [[ $# -gt 0 ]]; do
  case $1 in
    --lintian) lintian=1; shift ;;
    --parallel) parallel=${2:-}; shift 2 ;;
    --nocheck) nocheck=1; shift ;;
    -*) echo "check-clean-build: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[[ $# -ge 1 ]] || { echo "usage: tools/check-clean-build.sh [--lintian] [--nocheck] [--parallel N] SUITE [WORK_DIR]" >&2; exit 2; }
suite=$1
[[ $suite =~ ^[a-z][a-z0-9-]*$ ]] || { echo "check-clean-build: not a suite name: $suite" >&2; exit 2; }
[[ $parallel =~ ^[1-9][0-9]*$ ]] || { echo "check-clean-build: --parallel takes a number of jobs" >&2; exit 2; }
work_dir=${2:-${TMPDIR:-/tmp}/torvane2-clean-chroot}
work=$(mkdir -p "$work_dir" && cd "$work_dir" && pwd)
# The folder is written into mmdebstrap's hooks between single quotes.
[[ $work != *"'"* ]] || { echo "check-clean-build: no quote may be in the folder's name: $work" >&2; exit 2; }
source_tree=$(pwd)
case $work/ in
  "$source_tree"/*) echo "check-clean-build: $work is inside the source tree" >&2; exit 2 ;;
esac
for tool in mmdebstrap dpkg-source perl; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-clean-build: needs $tool" >&2; exit 2; }
done

# The Debian mirror of this machine's apt sources (the one that is not the
# security archive); deb.debian.org if none is configured.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(LABEL)' 'Created-By: Packages' 2>/dev/null |
  awk '$2 == "Debian" { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}

results=$work/$suite
cache=$work/cache/$suite
# Another run of the same suite in the same folder (another work tree's
# clean-chroot test, on this machine) would empty this one's results and
# share its package cache mid-run: such runs take turns, each waiting up to
# an hour for the one before.
exec {suite_lock}<>"$work/$suite.lock"
if ! flock -n "$suite_lock"; then
  echo "check-clean-build: another run uses $work for $suite: waiting for it"
  flock -w 3600 "$suite_lock" || { echo "check-clean-build: $work/$suite.lock held for an hour" >&2; exit 1; }
fi
rm -rf "$results"
mkdir -p "$results" "$cache"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The source package, from the upstream tarball and debian/ beside it.
# The tree as it is: uncommitted changes too (make-dist says so).
tarball=$(tools/make-dist.sh --allow-dirty "$scratch/dist")
version=${tarball##*/torvane2-}
version=${version%.tar.gz}
version=${version%-dirty}
mkdir -p "$scratch/source/torvane2-$version"
cp "$tarball" "$scratch/source/torvane2_$version.orig.tar.gz"
tar -xzf "$tarball" -C "$scratch/source/torvane2-$version" --strip-components=1
cp -r debian "$scratch/source/torvane2-$version/"
(cd "$scratch/source" && dpkg-source -b "torvane2-$version" >/dev/null)
rm -rf "$scratch/source/torvane2-$version"

# The Build-Depends as sbuild installs them: the first of each set of
# alternatives, with the build profiles (none: the tests run) applied.
profiles=""
[[ $nocheck -eq 0 ]] || profiles=nocheck
build_depends=$(PROFILES=$profiles perl -MDpkg::Control::Info -MDpkg::Deps -e '
  my $source = Dpkg::Control::Info->new("debian/control")->get_source();
  my @wanted;
  for my $field (qw(Build-Depends Build-Depends-Arch Build-Depends-Indep)) {
    next unless defined $source->{$field};
    my $deps = deps_parse($source->{$field}, build_dep => 1, reduce_restrictions => 1,
                          build_profiles => [split /,/, $ENV{PROFILES}], host_arch => `dpkg --print-architecture` =~ s/\n//r);
    for my $group ($deps->get_deps()) {
      push @wanted, ($group->isa("Dpkg::Deps::OR") ? ($group->get_deps())[0] : $group)->output();
    }
  }
  print join(", ", @wanted);')
echo "Build-Depends installed: $build_depends" > "$results/build-depends"

build_options="parallel=$parallel"
[[ $nocheck -eq 0 ]] || build_options+=" nocheck"
run_lintian=$lintian
# Run inside the chroot, as root: installs the Build-Depends, makes the
# building user, builds as that user with no network, then lints.
cat > "$scratch/build-in-chroot.sh" <<'SCRIPT'
#!/bin/sh
set -eu
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
# The terminals of the tests as a buildd's chroot gives them: a devpts of its
# own whose terminals belong to the user that opens them.
mount -t devpts -o newinstance,gid=5,mode=620,ptmxmode=666 devpts /dev/pts
trap 'umount /dev/pts' EXIT
if ! apt-get satisfy -y --no-install-recommends "$BUILD_DEPENDS" > /results/build-depends.log 2>&1; then
  echo unresolved > /results/build-status
  exit 0
fi
useradd --create-home --shell /bin/sh builder
mkdir /build
cp /source/* /build/
cd /build
dpkg-source -x torvane2_*.dsc torvane2 >/dev/null
chown -R builder:builder /build
status=0
unshare --net runuser -u builder -- sh -c \
  "cd /build/torvane2 && env -i PATH=/usr/bin:/bin HOME=/home/builder LC_ALL=C.UTF-8 \
     DEB_BUILD_OPTIONS='$BUILD_OPTIONS' DEB_BUILD_PROFILES='$BUILD_PROFILES' dpkg-buildpackage -us -uc" > /results/build.log 2>&1 || status=$?
echo "$status" > /results/build-status
if [ "$status" -eq 0 ] && [ "$RUN_LINTIAN" = 1 ]; then
  apt-get install -y --no-install-recommends lintian > /dev/null
  dpkg-query -W -f='${Version}\n' lintian > /results/lintian-version
  lintian_status=0
  runuser -u builder -- lintian --pedantic --info --display-info /build/torvane2_*.changes \
    > /results/lintian.txt 2>&1 || lintian_status=$?
  echo "$lintian_status" > /results/lintian-status
fi
cp /build/*.deb /build/*.dsc /build/*.buildinfo /build/*.changes /results/ 2>/dev/null || true
SCRIPT

echo "Building in a clean $suite chroot from $mirror (log: $results/build.log)..."
# A snapshot of the archive (as a mirror may be) keeps Release files past
# their Valid-Until date: they are taken as they are.
mmdebstrap --variant=buildd --components=main --include=fakeroot \
  --aptopt='Acquire::Check-Valid-Until "false"' \
  --skip=download/empty --skip=essential/unlink \
  --setup-hook="mkdir -p \"\$1\"/var/cache/apt/archives/" \
  --setup-hook="sync-in '$cache' /var/cache/apt/archives/" \
  --customize-hook="mkdir -p \"\$1\"/source \"\$1\"/results" \
  --customize-hook="sync-in '$scratch/source' /source" \
  --customize-hook="copy-in '$scratch/build-in-chroot.sh' /" \
  --customize-hook="chroot \"\$1\" env BUILD_DEPENDS='$build_depends' BUILD_OPTIONS='$build_options' BUILD_PROFILES='$profiles' RUN_LINTIAN=$run_lintian sh /build-in-chroot.sh" \
  --customize-hook="sync-out /results '$results'" \
  --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
  "$suite" /dev/null "$mirror" > "$results/mmdebstrap.log" 2>&1 || {
  tail -n 30 "$results/mmdebstrap.log" >&2
  echo "check-clean-build: the $suite chroot could not be made or set up (log: $results/mmdebstrap.log)" >&2
  exit 3
}
status=$(cat "$results/build-status" 2>/dev/null || echo missing)
if [[ $status == unresolved ]]; then
  tail -n 30 "$results/build-depends.log" >&2
  echo "check-clean-build: the Build-Depends cannot be installed in $suite (log: $results/build-depends.log)" >&2
  exit 1
fi
if [[ $status != 0 ]]; then
  tail -n 60 "$results/build.log" >&2
  echo "check-clean-build: dpkg-buildpackage failed in $suite (status $status; log: $results/build.log)" >&2
  exit 1
fi
echo "dpkg-buildpackage passed in $suite."
if [[ $lintian -eq 1 ]]; then
  echo "lintian $(cat "$results/lintian-version") --pedantic:"
  cat "$results/lintian.txt"
  if [[ $(cat "$results/lintian-status") != 0 || -s $results/lintian.txt ]]; then
    echo "check-clean-build: lintian of $suite has something to say (in $results/lintian.txt)" >&2
    exit 1
  fi
fi
}
main "$@"; exit "$?"
