#!/usr/bin/env bash
# A blind pupil's session through a real screen reader: fenrir in its own
# pseudo-terminal (-e), its generic speech driver appending each utterance to
# a file, the program in the reader mode inside it, keys typed through tmux.
# Every step waits for the words it expects, with a time limit.
# Usage: fenrir_test.sh PROGRAM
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
keys() { tmux -S "$socket" send-keys "$@"; }

hear "TORVANE2"
hear "Pulsa tecla 'c' para continuar..."
keys c
hear "Ejercicios ortográficos"
# Each arrow moves the cursor to the highlighted option, which fenrir says.
keys Down
hear "Ejercicios ortográficos"
keys Down
hear "Ejercicios semánticos"
keys Up
hear "Ejercicios ortográficos"
keys 1
hear "Singular y plural"
keys 1
# The page in one utterance: its question, its three words and the field.
hear "avarcar"
keys avarcar Enter
hear "Incorrecto"
keys abarcar Enter
hear "Correcto"
keys q Enter
# The outcome and the continue prompt come in one utterance.
hear "Pulsa tecla"
[[ $said == *"Has saltado esta página."* ]] || fail "the skipped page not said before the prompt"
# The other pages skipped, each after its continue prompt, to the score.
for ((page = 0; page < 20; page++)); do
  [[ $said == *"Resultado:"* ]] && break
  keys c
  hear "Tu respuesta"
  keys q Enter
  hear "Pulsa tecla"
done
[[ $said == *"Resultado: 1 error y "*"FIN DE ESTA PRUEBA"* ]] || fail "no score sentence with the one error"
keys c
hear "Singular y plural"
keys S
hear "Ejercicios ortográficos"

# Each outcome said once: one wrong answer, one right one.
[[ $(grep -c -w "Incorrecto" "$spoken") -eq 1 ]] || fail "\"Incorrecto\" said other than once"
[[ $(grep -c -w "Correcto" "$spoken") -eq 1 ]] || fail "\"Correcto\" said other than once"
# Nothing drawn is said: no frame, block or shade character.
if grep -q -P '[\x{2500}-\x{259F}]' "$spoken"; then
  fail "a frame, block or shade character was said"
fi
echo "fenrir said $(wc -l <"$spoken") utterances, all in words"
