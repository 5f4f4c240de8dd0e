#!/usr/bin/env bash
# The Debian package built in a minimal chroot of SUITE made from the
# archive, with only its Build-Depends (tools/check-clean-build.sh); for
# unstable, its lintian too. Each takes minutes and downloads the suite's
# packages, so it runs only when asked for:
#   TORVANE_CLEAN_CHROOT=1 ctest -L clean-chroot
# The chroots and their package cache go in TORVANE_CHROOT_DIR (a folder
# in TMPDIR unless given). Skipped, with the reason, where no chroot can be
# made: not asked for, not root, no mmdebstrap, no git checkout with its
# debian/, or no mirror to make one from.
#   clean_chroot_test.sh SOURCE_DIR SUITE
set -euo pipefail
source_dir=$1
suite=$2
skip() { echo "SKIP: $*"; exit 77; }

[[ ${TORVANE_CLEAN_CHROOT:-} == 1 ]] || skip "the build in a clean $suite chroot takes minutes: TORVANE_CLEAN_CHROOT=1 ctest -L clean-chroot runs it"
[[ $(id -u) -eq 0 ]] || skip "not root: mmdebstrap cannot make the chroot"
command -v mmdebstrap >/dev/null 2>&1 || skip "mmdebstrap is not installed"
[[ -d $source_dir/debian ]] || skip "no debian/ (an upstream tarball): there is no package to build"
[[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) == "$(cd "$source_dir" && pwd -P)" ]] ||
  skip "not a git checkout: make dist, and so the source package, cannot be made"

options=(--parallel 4)
[[ $suite == unstable ]] && options+=(--lintian)
status=0
"$source_dir/tools/check-clean-build.sh" "${options[@]}" "$suite" \
  "${TORVANE_CHROOT_DIR:-${TMPDIR:-/tmp}/torvane2-clean-chroot}" || status=$?
# 3: the chroot itself could not be made (no mirror, no network).
[[ $status -ne 3 ]] || skip "no $suite chroot could be made here"
exit "$status"
