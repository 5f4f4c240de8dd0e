# shellcheck shell=bash
# The machine-wide lock of the tests that install the package system-wide
# (dpkg -i, autopkgtest, dpkg --purge): held from the first install to the
# last purge, so that runs from several work trees (or builds) on one
# machine take turns, instead of one finding the package installed, or
# purging it under another's tests. It lives in /run/lock, which a private
# mount namespace (the school configuration's test overlays only /etc)
# shares with the machine.
#   source package_lock.sh; take_package_lock SECONDS
# The lock is held until the shell exits. TORVANE_PACKAGE_LOCK names
# another lock file (for this lock's own test).
package_lock_file=${TORVANE_PACKAGE_LOCK:-/run/lock/torvane2-package.lock}
if [[ -z ${TORVANE_PACKAGE_LOCK:-} && ! -d /run/lock ]]; then
  package_lock_file=/var/lock/torvane2-package.lock
fi

take_package_lock() {
  local seconds=$1
  # Opened for reading and writing: made if missing, never emptied.
  exec {package_lock_fd}<>"$package_lock_file" || { echo "cannot open the lock $package_lock_file" >&2; return 1; }
  flock -n "$package_lock_fd" && return 0
  echo "another run has the package installed: waiting up to $seconds s for $package_lock_file"
  if ! flock -w "$seconds" "$package_lock_fd"; then
    echo "the lock $package_lock_file was held for more than $seconds s" >&2
    return 1
  fi
}
