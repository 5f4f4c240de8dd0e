#!/usr/bin/env bash
# The tests keep out of a school's configuration: with a hostile
# /etc/xdg/torvane2/torvane2.conf and ~/.config/torvane2/torvane2.conf (the
# results into a class folder, the pupil's name asked for), the tests that
# start the program pass, and the class folder stays empty. Each PROGRAM is
# a test program run on its own, one after the other; after "--", one
# command with its arguments (`make test-school` runs the whole `make test`).
#
# Nothing of the machine's is touched. As root, where unshare works, the
# system file is put in /etc inside a private mount namespace of its own
# (an overlay over /etc, on a tmpfs), which goes away with the test, with
# XDG_CONFIG_DIRS unset so that /etc/xdg is where the program would look;
# otherwise XDG_CONFIG_DIRS names a scratch folder holding it. The user's
# file is in a scratch HOME, with XDG_CONFIG_HOME unset.
#   TORVANE2_PROGRAM=BUILT-PROGRAM school_configuration_test.sh PROGRAM...
#   TORVANE2_PROGRAM=BUILT-PROGRAM school_configuration_test.sh -- COMMAND [ARGUMENT]...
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

# Whether the program, started at a terminal (tmux) with this HOME and
# nothing of its own, asks the pupil's name, as the school's file says; with
# a second argument, XDG_CONFIG_DIRS is that folder.
meets_name_page() {
  local socket="torvane2-school-$$-$RANDOM" tries=0 seen=1
  local -a dirs=()
  [[ $# -lt 2 ]] || dirs=("XDG_CONFIG_DIRS=$2")
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$1" "${dirs[@]}" TMUX_TMPDIR="$work" \
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "$TORVANE2_PROGRAM --silencio"
  until TMUX_TMPDIR="$work" tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q "TE LLAMAS"; do
    tries=$((tries + 1))
    [[ $tries -lt 200 ]] || { seen=0; break; }
    sleep 0.1
  done
  TMUX_TMPDIR="$work" tmux -L "$socket" kill-server 2>/dev/null || true
  return $((1 - seen))
}

# First each school file is shown to be in effect for a program started
# plainly, the system's alone and the user's alone; then each test program
# runs, with both.
run_tests() {
  if [[ -x ${TORVANE2_PROGRAM:-} ]] && command -v tmux >/dev/null; then
    mkdir -p "$work/empty-home" "$work/no-system"
    meets_name_page "$work/empty-home" ${XDG_CONFIG_DIRS:+"$XDG_CONFIG_DIRS"} ||
      { echo "FAIL: the system's school file is not in effect for a program started plainly" >&2; return 1; }
    meets_name_page "$work/home" "$work/no-system" ||
      { echo "FAIL: the user's school file is not in effect for a program started plainly" >&2; return 1; }
    echo "both school files are in effect for a program started plainly"
  else
    echo "no TORVANE2_PROGRAM or no tmux: the school files are not shown to be in effect first"
  fi
  if [[ $1 == -- ]]; then
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$work/home" "${@:2}" || return 1
    return 0
  fi
  for program in "$@"; do
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$work/home" "$program" || return 1
  done
}

status=0
if [[ $(id -u) -eq 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
  echo "the school's file in /etc/xdg/torvane2, in a private mount namespace"
  export -f meets_name_page run_tests
  export work hostile TORVANE2_PROGRAM
  unshare --mount --propagation private bash -c '
    set -euo pipefail
    mkdir -p "$work/overlay"
    mount -t tmpfs tmpfs "$work/overlay"
    mkdir "$work/overlay/upper" "$work/overlay/work"
    mount -t overlay overlay -o "lowerdir=/etc,upperdir=$work/overlay/upper,workdir=$work/overlay/work" /etc
    mkdir -p /etc/xdg/torvane2
    printf "%s" "$hostile" >/etc/xdg/torvane2/torvane2.conf
    env -u XDG_CONFIG_DIRS bash -c "$(declare -f meets_name_page run_tests); run_tests \"\$@\"" run_tests "$@"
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
