#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, checks every file at its place
# (the manual pages as man reads them, the desktop entry as the desktop does),
# then uninstalls and checks that nothing is left.
#   install_test.sh SOURCE_DIR BUILD_DIR VERSION CHANGELOG APPSTREAM_ID
set -euo pipefail
# Every tool below reads and writes UTF-8 alike, whatever the caller's
# locale; man formats the pages as it does by default.
export LC_ALL=C.UTF-8
unset MANOPT MAN_KEEP_FORMATTING
source_dir=$1
build=$2
version=$3
changelog=$4  # whether the build installs the changelog (debhelper installs its own)
appstream_id=$5  # the metainfo's component id, as CMake sets it (TORVANE_APPSTREAM_ID)

root=$(mktemp -d)
record=$build/installed_files.txt
# A real install's record is kept aside and put back: this test must not
# make `make uninstall` forget it.
saved=""
if [[ -e $record ]]; then
  saved=$(mktemp)
  cp "$record" "$saved"
fi
cleanup() {
  rm -rf "$root"
  if [[ -n $saved ]]; then mv "$saved" "$record"; else rm -f "$record"; fi
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=/usr/local
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
base=$root$prefix

files=(bin/torvane2 share/man/man1/torvane2.1.gz share/man/es/man1/torvane2.1.gz
  share/applications/torvane2.desktop share/doc/torvane2/README.md share/doc/torvane2/examples/torvane2.conf
  share/icons/hicolor/scalable/apps/torvane2.svg share/icons/hicolor/256x256/apps/torvane2.png
  share/metainfo/$appstream_id.metainfo.xml)
[[ $changelog == ON ]] && files+=(share/doc/torvane2/changelog.gz)
for file in "${files[@]}"; do
  [[ -f $base/$file ]] || fail "$prefix/$file not installed"
done
[[ -x $base/bin/torvane2 ]] || fail "the program is not executable"
[[ $("$base/bin/torvane2" --version) == "torvane2 $version" ]] || fail "the installed program's version"
# Nothing outside the prefix.
outside=$(cd "$root" && find . -type f ! -path ".$prefix/*")
[[ -z $outside ]] || fail "installed outside the prefix: $outside"

# The manual pages, as man formats them: no warnings, every section, the
# version, and every option and exit code the program has.
# The options of the four family menus, as their tables list them (the
# titles stand less indented).
menu_names=$(grep -hoP '^ {12}" \K[^"]+(?="(_cp)?,)' "$source_dir"/src/{spelling,semantic,operational,logic}/*_menu.cpp)
[[ $(wc -l <<<"$menu_names") -eq 28 ]] || fail "the menus' options were not found: $menu_names"
check_page() {
  local page=$1 language=$2 exit_section=$3
  shift 3
  local text warnings
  warnings=$(MANWIDTH=200 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed"
  [[ -z $warnings ]] || fail "$language page: man warns: $warnings"
  # col -x: blanks as spaces (newer col writes tabs otherwise).
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -bx)
  for section in "$@"; do
    grep -q "^$section\$" <<<"$text" || fail "$language page: no section $section"
  done
  grep -q "torvane2 $version" <<<"$text" || fail "$language page: no version $version"
  for option in --silencio --mute --resultados --results --ayuda --help -h --version -V; do
    grep -q -- "$option" <<<"$text" || fail "$language page: option $option missing"
  done
  local codes
  codes=$(sed -n "/^$exit_section\$/,/^[[:upper:]]/p" <<<"$text")
  for code in 0 1 2 3 4 5 129 131 143 255; do
    grep -qE "^ +([0-9]+, )*$code(,| |\$)" <<<"$codes" || fail "$language page: exit status $code missing"
  done
  while IFS= read -r name; do
    grep -qF -- "$name" <<<"$text" || fail "$language page: exercise \"$name\" missing"
  done <<<"$menu_names"
}
check_page "$base/share/man/man1/torvane2.1.gz" English "EXIT STATUS" NAME SYNOPSIS DESCRIPTION "FAMILIES AND EXERCISES" \
  KEYS OPTIONS "EXIT STATUS" TERMINAL SOUND FILES ENVIRONMENT EXAMPLES AUTHORS COPYRIGHT
check_page "$base/share/man/es/man1/torvane2.1.gz" Spanish "CÓDIGOS DE SALIDA" NOMBRE SINOPSIS DESCRIPCIÓN "FAMILIAS Y EJERCICIOS" \
  TECLAS OPCIONES "CÓDIGOS DE SALIDA" TERMINAL SONIDO FICHEROS ENTORNO EJEMPLOS AUTORES "DERECHOS DE AUTOR"

# The desktop entry.
desktop=$base/share/applications/torvane2.desktop
if command -v desktop-file-validate >/dev/null 2>&1; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  [[ -z $report ]] || fail "desktop-file-validate: $report"
else
  echo "desktop-file-validate is not installed: the desktop entry's keys only are checked"
fi
for line in "Type=Application" "Exec=torvane2" "Terminal=true"; do
  grep -qx "$line" "$desktop" || fail "desktop entry: no $line"
done
grep -qE '^Categories=(.*;)?Education;' "$desktop" || fail "desktop entry: not in Education"
grep -qE '^Name\[es\]=|^GenericName\[es\]=' "$desktop" || fail "desktop entry: no Spanish name"
grep -qE '^Comment\[es\]=' "$desktop" || fail "desktop entry: no Spanish comment"

# The README's pictures, where its links find them.
while IFS= read -r picture; do
  [[ -f $base/share/doc/torvane2/$picture ]] || fail "the README's $picture is not installed"
done < <(grep -o 'docs/screenshots/[a-z-]*\.png' "$base/share/doc/torvane2/README.md" | sort -u)
# The metainfo, as software centres read it.
if command -v appstreamcli >/dev/null 2>&1; then
  report=$(appstreamcli validate --no-net --pedantic "$base/share/metainfo/$appstream_id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $report"
else
  echo "appstreamcli is not installed: the metainfo is not validated"
fi
[[ -f $base/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$desktop").svg ]] ||
  fail "the desktop entry's icon is not installed"

# Uninstall removes exactly what was installed, and the folders it made.
cmake --build "$build" --target uninstall >/dev/null
left=$(cd "$base" && find . -mindepth 1)
[[ -z $left ]] || fail "left after uninstall: $left"
[[ ! -e $record ]] || fail "the record of the install is left after uninstall"

if [[ $failures -gt 0 ]]; then
  exit 1
fi
echo "installed, checked and uninstalled: ${files[*]}"
