#!/usr/bin/env bash
# The user's name shows whole in the captions of both preference dialogs,
# opened from the Préférences menu of the real program under Xvfb, with a
# window manager (evilwm) and without.
# Usage: xvfb_user_caption.sh <quorvin> <output folder>
# Ends with 77 (skipped) when a desktop tool is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
command -v evilwm >/dev/null 2>&1 || { echo "SKIP: evilwm is missing"; exit 77; }
xvfb_session "$2" 0 0

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
first_run_done "$program"
name="Bérénice d'Arc-en-Ciel"
python3 - "$user_folder/quorvin.ini" "$name" <<'PY'
import sys
path, name = sys.argv[1], sys.argv[2]
text = open(path, "rb").read().decode("utf-16-le")
assert "Nom utilisateur 1=;" in text, "no user name key in the global settings"
text = text.replace("Nom utilisateur 1=;", "Nom utilisateur 1=%s;" % name)
open(path, "wb").write(text.encode("utf-16-le"))
PY

# caption <item key> <title pattern> <shot>: opens a dialog of the
# Préférences menu and prints its caption, then closes it.
caption() {
  xdotool mousemove --window "$window" 381 9 click 1
  sleep 0.7
  xdotool key "$1"
  local dialog
  dialog=$(wait_title "$2") || { shot "$3"; fail "no dialog \"$2\" from the Préférences menu (see $3.png)"; }
  sleep 0.5
  shot "$3"
  xdotool getwindowname "$dialog"
  close_with_escape "$2"
}

check_session() {
  start_quorvin "$program"
  if [ -n "$1" ]; then
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  else
    xdotool windowfocus --sync "$window"
  fi
  sleep 0.3
  local general rules
  general=$(caption g '^Pr.+f.+rences g.+n.+rales' "general$1")
  [ "$general" = "Préférences générales de $name" ] || fail "the general preferences read \"$general\""
  rules=$(caption r '^Pr.+f.+rences de r.+gles' "rules$1")
  case "$rules" in
    *"de $name"*) ;;
    *) fail "the rule preferences read \"$rules\"" ;;
  esac
  echo "captions${1:+ (evilwm)}: \"$general\", \"$rules\""
  kill -TERM "$app"
  wait "$app" 2>/dev/null
  app=""
}

check_session ""
evilwm -fn fixed >"$out/wm.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; xvfb_cleanup' EXIT
sleep 0.5
check_session _wm
echo "PASS: the user's name shows whole in both preference captions"
