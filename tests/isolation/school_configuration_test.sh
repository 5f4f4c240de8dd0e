#!/usr/bin/env bash
# The tests keep out of a school's configuration: with a hostile
# /etc/xdg/torvane2/torvane2.conf and ~/.config/torvane2/torvane2.conf (the
# results into a class folder, the pupil's name asked for), the tests that
# start the program pass, and the class folder stays empty. Each PROGRAM is
# a test program run on its own, one after the other.
#
# Nothing of the machine's is touched. As root, where unshare works, the
# system file is put in /etc inside a private mount namespace of its own
# (an overlay over /etc, on a tmpfs), which goes away with the test, with
# XDG_CONFIG_DIRS unset so that /etc/xdg is where the program would look;
# otherwise XDG_CONFIG_DIRS names a scratch folder holding it. The user's
# file is in a scratch HOME, with XDG_CONFIG_HOME unset.
#   school_configuration_test.sh PROGRAM...
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
class=$work/clase
mkdir -p "$class" "$work/home/.config/torvane2" "$work/system/torvane2"
hostile="resultados = $class/
pedir-nombre = sí
"
printf '%s' "$hostile" >"$work/home/.config/torvane2/torvane2.conf"
printf '%s' "$hostile" >"$work/system/torvane2/torvane2.conf"

run_tests() {
  for program in "$@"; do
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$work/home" "$program" || return 1
  done
}

status=0
if [[ $(id -u) -eq 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
  echo "the school's file in /etc/xdg/torvane2, in a private mount namespace"
  export -f run_tests
  export work hostile
  unshare --mount --propagation private bash -c '
    set -euo pipefail
    mkdir -p "$work/overlay"
    mount -t tmpfs tmpfs "$work/overlay"
    mkdir "$work/overlay/upper" "$work/overlay/work"
    mount -t overlay overlay -o "lowerdir=/etc,upperdir=$work/overlay/upper,workdir=$work/overlay/work" /etc
    mkdir -p /etc/xdg/torvane2
    printf "%s" "$hostile" >/etc/xdg/torvane2/torvane2.conf
    env -u XDG_CONFIG_DIRS bash -c "$(declare -f run_tests); run_tests \"\$@\"" run_tests "$@"
  ' bash "$@" || status=$?
else
  echo "not root, or no private mount namespace here: the school's file in XDG_CONFIG_DIRS=$work/system"
  XDG_CONFIG_DIRS=$work/system run_tests "$@" || status=$?
fi

if [[ -n $(ls -A "$class") ]]; then
  echo "FAIL: the tests wrote into the school's class folder:" >&2
  ls -la "$class" >&2
  exit 1
fi
[[ $status -eq 0 ]] || { echo "FAIL: the tests failed with the school's configuration present (exit $status)" >&2; exit 1; }
echo "the tests passed beside the school's configuration, and its class folder is empty"
