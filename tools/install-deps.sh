#!/usr/bin/env bash
# Installs the Debian packages that the build (and, with "test", the tests and
# the benchmark; with "fuzz", the fuzz target) need and this machine lacks. Without root or apt-get it only names them.
set -euo pipefail

build_packages=(cmake g++ make libncurses-dev)
# libasound2, libpulse0: the speaker test plays through ALSA with the PulseAudio client present but no server.
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev pkg-config tmux hunspell hunspell-es libasound2 libpulse0)

# clang and its sanitizer runtimes build the libFuzzer target.
fuzz_packages=(clang libclang-rt-dev)

wanted=("${build_packages[@]}")
case "${1:-}" in
  test) wanted+=("${test_packages[@]}") ;;
  fuzz) wanted+=("${fuzz_packages[@]}") ;;
esac

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
