#!/usr/bin/env bash
# A blind pupil's session through a real screen reader, keyboard only: fenrir
# in its own pseudo-terminal (-e), its generic speech driver appending each
# utterance to a file, the program in the reader mode inside it, keys typed
# through tmux. From the title, through the menus with the arrows, to the
# score of one exercise of each family (two of them drawn on the grid: the
# fractions and the dominoes), with a wrong, a right and a skipped answer in
# each. Every step waits for the words it expects, with a time limit.
# Usage: fenrir_test.sh PROGRAM
# With TORVANE_SPOKEN set to a file's name, what fenrir said is kept there, to
# be read (listened to) whole.
set -euo pipefail

program=$1
for tool in fenrir tmux; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: the screen reader test cannot run (tools/install-deps.sh test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
  tmux -S "$socket" kill-server >/dev/null 2>&1 || true
  if [[ -n ${TORVANE_SPOKEN:-} ]]; then cp "$spoken" "$TORVANE_SPOKEN"; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/dirs" "$work/data" "$work/home"
spoken="$work/spoken.txt"
: >"$spoken"

# What fenrir says, one utterance a line.
cat >"$work/speak" <<SPEAK
#!/bin/sh
printf '%s\n' "\$*" >>"$spoken"
SPEAK
# The program, with empty configuration folders of its own.
cat >"$work/program" <<PROGRAM
#!/bin/sh
exec env XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/dirs" XDG_DATA_HOME="$work/data" \
  HOME="$work/home" "$program" --lector --silencio
PROGRAM
chmod +x "$work/speak" "$work/program"

options="speech#driver=genericDriver;speech#genericSpeechCommand=$work/speak fenrirText"
options+=";sound#enabled=False;general#shell=$work/program;general#debugFile=$work/fenrir.log"
HOME="$work/home" tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "fenrir -e -o '$options'"

heard=0  # the utterances already matched
said=""  # the last one matched
fail() {
  echo "FAIL: $*"
  echo "--- what fenrir said:"
  cat "$spoken"
  exit 1
}
# Waits, at most 30 s, for an utterance after the last one matched that holds
# the text (a fixed string); it becomes the last one matched.
hear() {
  local deadline=$((SECONDS + 30)) line
  while ((SECONDS < deadline)); do
    line=$(tail -n +"$((heard + 1))" "$spoken" | grep -n -F -m1 -- "$1" | cut -d: -f1 || true)
    if [[ -n $line ]]; then
      heard=$((heard + line))
      said=$(sed -n "${heard}p" "$spoken")
      return 0
    fi
    if ! tmux -S "$socket" has-session 2>/dev/null; then
      fail "fenrir ended before saying \"$1\""
    fi
    sleep 0.1
  done
  fail "fenrir did not say \"$1\" within 30 s"
}
# The same, where the last one matched may already hold the text.
hear_too() { [[ $said == *"$1"* ]] || hear "$1"; }
# What fenrir said after the utterance numbered $1, up to the last one matched.
said_since() { sed -n "$(($1 + 1)),${heard}p" "$spoken"; }
keys() { tmux -S "$socket" send-keys "$@"; }
# An answer typed, then Enter once the field shows it, as a pupil types:
# fenrir reads each change of the screen, and the echo is one.
answer() {
  local deadline=$((SECONDS + 30)) y row
  keys -l -- "$1"
  while ((SECONDS < deadline)); do
    y=$(tmux -S "$socket" display-message -p '#{cursor_y}')
    row=$(tmux -S "$socket" capture-pane -p -S "$y" -E "$y")
    if [[ ${row%"${row##*[! ]}"} == *": $1" ]]; then
      keys Enter
      return 0
    fi
    sleep 0.1
  done
  fail "the field did not show the answer \"$1\" within 30 s"
}
# An arrow, then the highlighted option is what fenrir says, alone.
arrow() {
  keys "$1"
  hear "$2"
  [[ ${said%"${said##*[! ]}"} == "$2" ]] || fail "after $1 fenrir said \"$said\", not only \"$2\""
}

# One exercise of each family: the main menu's key; the arrows in the family
# menu (which opens on the option of the same number) to the exercise, each
# with the option it reaches; words its first page must say (";" between
# them); a wrong answer to its first field, then the right one.
exercises=(
  '1|Down=2: Singular y plural;Up=1: Ortografía palabras 3|¿Cuál de estas tres palabras es la correcta?;avarcar;abarcar|avarcar|abarcar'
  '2|Up=1: Exclusión de palabras 2|INDICAR LA PALABRA QUE SOBRA;remover;elevar;retorcer|1|2'
  '3|Down=4: Números Romanos;Down=5: Fracciones|COMPLETA LAS SIGUIENTES FRACCIONES;Fracción 1;Fracción 6;Hueco 1|3|2'
  '4|Up=3: Analogías;Up=2: Palabras cruzadas;Up=1: Dominós|CORRESPONDEN A LAS FICHAS VACÍAS;15 arriba y 64 abajo;fichas 4 y 5 están vacías|31|30'
)
wrong_answers=0
right_answers=0

# The title says the name, not its drawing.
hear "TORVANE2"
hear "Pulsa tecla 'c' para continuar..."
keys c
hear "Pulsa la tecla de tu opción, o usa las flechas arriba y abajo y pulsa Intro."
for option in "1: Ejercicios ortográficos" "2: Ejercicios semánticos" "3: Ejercicios operatorios" \
  "4: Ejercicios lógicos" "S: SALIR" "Al abrir el menú, está seleccionada la opción S: SALIR."; do
  [[ $said == *"$option"* ]] || fail "the main menu did not say \"$option\""
done
# Each arrow moves the cursor to the highlighted option, which fenrir says.
arrow Down "1: Ejercicios ortográficos"
arrow Down "2: Ejercicios semánticos"
arrow Up "1: Ejercicios ortográficos"

for exercise in "${exercises[@]}"; do
  IFS='|' read -r family arrows words wrong right <<<"$exercise"
  keys "$family"
  hear "S: SALIR al menú general"
  IFS=';' read -r -a moves <<<"$arrows"
  for move in "${moves[@]}"; do
    arrow "${move%%=*}" "${move#*=}"
  done
  # The page in words: its heading, its items and the field with its prompt.
  start=$heard
  keys Enter
  hear "q para saltar la página"
  page=$(said_since "$start")
  IFS=';' read -r -a expected <<<"$words"
  for word in "${expected[@]}"; do
    [[ $page == *"$word"* ]] || fail "the first page of exercise $family did not say \"$word\""
  done
  answer "$wrong"
  hear "Incorrecto."
  # The field asked for again, before the pupil types.
  hear_too "q para saltar la página"
  wrong_answers=$((wrong_answers + 1))
  answer "$right"
  hear "Correcto."
  right_answers=$((right_answers + 1))
  # The page skipped, then the others, each after its continue prompt, to
  # the score.
  pages=0
  while :; do
    mark=$heard
    answer q
    hear "Has saltado esta página."
    pages=$((pages + 1))
    hear_too "Pulsa tecla 'c' para"
    [[ $said != *"regresar al menú"* ]] || break
    ((pages < 30)) || fail "exercise $family has no end"
    last_page=$page
    start=$heard
    keys c
    hear "q para saltar la página"
    # The next page starts with its own words, none of the last page's
    # said again. (fenrir says a line break as " , ".)
    page=$(said_since "$start")
    first=$(echo "$page" | sed -e 's/^[ ,]*//' -e 's/  , .*//' | head -n 1)
    [[ $last_page != *"$first"* ]] || fail "exercise $family, page $((pages + 1)) opens with the last page's \"$first\""
  done
  score=$(said_since "$mark")
  [[ $score == *"Resultado: 1 error y $pages páginas saltadas."*"FIN DE ESTA PRUEBA."* ]] ||
    fail "exercise $family: no score sentence with its one error and $pages skipped pages"
  keys c
  hear "S: SALIR al menú general"
  keys S
  hear "S: SALIR"
done
keys S

# Each outcome said once: as many as the answers given.
[[ $(grep -o -w "Incorrecto" "$spoken" | wc -l) -eq $wrong_answers ]] ||
  fail "\"Incorrecto\" said other than once for each of the $wrong_answers wrong answers"
[[ $(grep -o -w "Correcto" "$spoken" | wc -l) -eq $right_answers ]] ||
  fail "\"Correcto\" said other than once for each of the $right_answers right answers"
# Nothing drawn is said: no frame, block or shade character; and no sign the
# screen reader spells out (its default punctuation is in English).
if grep -q -P '[\x{2500}-\x{259F}]' "$spoken"; then
  fail "a frame, block or shade character was said"
fi
if grep -q -w -E 'dash|slash|smile|plus|backslash' "$spoken"; then
  fail "a sign was spelled out: $(grep -w -E 'dash|slash|smile|plus|backslash' "$spoken" | head -1)"
fi
echo "fenrir said $(wc -l <"$spoken") utterances, all in words"
