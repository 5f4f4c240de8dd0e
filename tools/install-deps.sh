#!/usr/bin/env bash
# Installs the Debian packages that the build (and, with "test", the tests and
# the benchmark; with "package", the Debian package; with "fuzz", the fuzz
# target; with "web", the web build and its browser tests) need and this
# machine lacks. Without root or apt-get it only names them.
set -euo pipefail

# xlsxwriter.pc names zlib (and, from Debian 13 on, minizip and libcrypto),
# which libxlsxwriter-dev does not depend on.
build_packages=(cmake g++ make "pkgconf|pkg-config" libncurses-dev libxlsxwriter-dev zlib1g-dev libminizip-dev libssl-dev)
# libasound2-dev (its name the same in every release, unlike the library's), libpulse0:
# the speaker test plays through ALSA with the PulseAudio client present but no server.
# A|B names one package under its two Debian names (newer releases renamed some).
# nlohmann-json3-dev: the report's tests read its JSON back with it.
# screen: the program under GNU screen given 256 colours, as its README tells.
# time: GNU time reads each program's own peak memory for make bench.
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux screen hunspell hunspell-es
  nlohmann-json3-dev
  ncurses-term time
  libasound2-dev libpulse0)

# dpkg-buildpackage (dpkg-dev) and debhelper build the Debian package;
# fakeroot, without root.
package_packages=(dpkg-dev debhelper fakeroot)
# The install and package tests also read the manual pages, check the desktop
# entry and the AppStream metainfo, and run lintian; mmdebstrap makes the
# clean chroots that the clean-chroot tests build the package in, when asked.
test_packages+=("${package_packages[@]}" man-db desktop-file-utils appstream lintian autopkgtest bsdextrautils mmdebstrap)
# LibreOffice Calc, without its windows, imports a results file as a teacher's
# spreadsheet does, and prints the workbook, whose PDF poppler-utils reads.
test_packages+=(libreoffice-calc-nogui poppler-utils)
# The class folder's tests give a teacher's hand-in folder its default access
# list (setfacl), as a school's IT does; passwd makes their test accounts.
test_packages+=(acl passwd)
# fenrir, a console screen reader run in its own pseudo-terminal, says what
# the reader mode shows (a test package only: the Debian package's build
# leaves that test out).
test_packages+=(fenrir)

# clang and its sanitizer runtimes build the libFuzzer target.
fuzz_packages=(clang libclang-rt-dev)

# emscripten builds the page; Chromium runs its tests and screenshots, and
# Firefox ESR a named subset of them (and Chromium
# prints the report page, whose PDF poppler-utils reads); the
# page carries DejaVu Sans Mono, cut to its glyphs by fonttools. node and npm (for xterm.js and Playwright)
# may come from elsewhere than Debian, so they are asked for only when missing.
web_packages=(emscripten chromium firefox-esr fonts-dejavu-core fonttools poppler-utils)

wanted=("${build_packages[@]}")
case "${1:-}" in
  test) wanted+=("${test_packages[@]}") ;;
  package) wanted+=("${package_packages[@]}") ;;
  fuzz) wanted+=("${fuzz_packages[@]}") ;;
  web)
    wanted=("${web_packages[@]}")
    command -v node >/dev/null 2>&1 || wanted+=(nodejs)
    command -v npm >/dev/null 2>&1 || wanted+=(npm)
    ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  for names in "${wanted[@]}"; do
    found=0
    for package in ${names//|/ }; do
      installed "$package" && found=1
    done
    [[ $found -eq 1 ]] || missing+=("$names")
  done
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  # Another package manager may hold the lock (an unattended upgrade, a second
  # terminal): apt waits for it, for five minutes at most, instead of failing.
  lock_wait=(-o DPkg::Lock::Timeout=300)
  echo "Installing the missing packages (waiting for the package manager's lock if another one holds it)..."
  by_hand="sudo apt-get install ${missing[*]//|/ or }"
  apt-get "${lock_wait[@]}" update -qq || { echo "The package lists could not be updated; install by hand: $by_hand" >&2; exit 1; }
  chosen=()
  for names in "${missing[@]}"; do
    # The first of the names that this release's archive has.
    for package in ${names//|/ }; do
      if apt-cache show "$package" >/dev/null 2>&1; then
        chosen+=("$package")
        break
      fi
    done
  done
  echo "Installing: ${chosen[*]}"
  apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${chosen[@]}" || {
    echo "Could not install ${chosen[*]}; install them by hand: sudo apt-get install ${chosen[*]}" >&2
    exit 1
  }
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
