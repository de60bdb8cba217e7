#!/usr/bin/env bash
# Deal files opened while a game runs, as a player opens them, in the real
# program under Xvfb:
# - a file from the Exemples menu and one from the recent files open in a
#   second copy of the program, whose window names the file;
# - a recent file whose name holds "; & # é '" survives a restart and opens;
# - the second copy leaves the profile to the first: what the first changed
#   is what the settings keep once both have closed;
# - "#-1" after a file that is no deal file, on the command line and handed
#   to a running copy, leaves that file byte for byte as it was.
# Usage: xvfb_second_copy.sh <quorvin> <output folder> [wm]
# With "wm" the session runs under evilwm. Ends with 77 (skipped) when a
# desktop tool is missing.
set -u
program=$(realpath "$1")
program_data=$(dirname "$program")/data
here=$(cd "$(dirname "$0")" && pwd)
. "$here/helpers/xvfb_session.sh"
require_desktop_tools
with_wm=${3:-}
if [ "$with_wm" = wm ]; then
  command -v evilwm >/dev/null 2>&1 || { echo "SKIP: evilwm is missing"; exit 77; }
fi
xvfb_session "$2" 0 0

# The copies this test starts besides $app, ended with the session.
others=""
end_others() {
  local pid
  for pid in $others; do kill "$pid" 2>/dev/null; done
  sleep 0.3
  for pid in $others; do kill -9 "$pid" 2>/dev/null; done
  others=""
}
trap 'end_others; xvfb_cleanup' EXIT

wm=""
if [ "$with_wm" = wm ]; then
  evilwm -fn fixed >"$out/wm.log" 2>&1 &
  wm=$!
  others="$wm"
  sleep 0.5
fi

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
ini="$user_folder/quorvin1.ini"

# ini_value <key>: the value of a key of the user's settings as written.
ini_value() {
  python3 - "$ini" "$1" <<'PY'
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
for line in text.split("\r\n"):
    if line.startswith(sys.argv[2] + "="):
        value = line[len(sys.argv[2]) + 1:]
        print(value[:-1] if value.endswith(";") else value)
        break
PY
}

focus_window() {
  if [ -n "$wm" ]; then
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
  else
    xdotool windowfocus --sync "$1" 2>/dev/null
  fi
  sleep 0.3
}

# stop_app: ends the first copy as a desktop session does (it saves its
# settings then) and waits for every copy to end.
stop_app() {
  kill -TERM "$app" 2>/dev/null
  local _
  for _ in $(seq 60); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.25
  done
  kill -0 "$app" 2>/dev/null && fail "the program did not end on SIGTERM"
  wait "$app" 2>/dev/null
  app=""
  for _ in $(seq 60); do
    [ -z "$(xdotool search --name '^Quorvin' 2>/dev/null)" ] && return 0
    sleep 0.25
  done
  shot copies_left
  fail "a copy of the program is still there after the first one ended (see copies_left.png)"
}

# dismiss_boxes: Return to every window but the main one (message boxes).
dismiss_boxes() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    focus_window "$id"
    xdotool key Return
    sleep 0.3
  done
}

# start_game: a new game (F2, the key of Jouer > Nouvelle partie).
start_game() {
  focus_window "$window"
  xdotool key F2
  sleep 2
  shot "game_$1"
}

# menu_key <menu x> <key>: opens a menu of the bar with a click (the keys
# of the bar reach it only when no control has the focus) and chooses the
# item by its underlined letter.
menu_key() {
  focus_window "$window"
  xdotool mousemove --window "$window" "$1" 9 click 1
  sleep 0.7
  xdotool key "$2"
  sleep 0.5
}

# second_copy <title pattern> <what>: the window of the copy started on a
# file; sets $copy_window and $copy_pid.
second_copy() {
  copy_window=$(visible_window "$1" 60) || {
    shot "no_copy_$2"
    fail "$2: no second window named after the file (see no_copy_$2.png)"
  }
  copy_pid=$(pgrep -P "$app" -x quorvin | head -1)
  [ -n "$copy_pid" ] || fail "$2: the second window belongs to no copy started by the first"
  others="$others $copy_pid"
  [ "$copy_window" != "$window" ] || fail "$2: the file opened in the first window"
  echo "$2: second copy $copy_pid, window \"$(xdotool getwindowname "$copy_window")\""
  visible_window 'Ouverture impossible' 1 >/dev/null && fail "$2: the second copy could not open the file"
  shot "copy_$2"
}

# ---- "#-1" after a file from outside ----
notes="$out/notes.txt"
printf 'Mes notes ; rien a voir avec une donne.\n' >"$notes"
cp "$notes" "$out/notes.orig"
cd "$out"
start_quorvin "$program" notes.txt '#-1'
cd - >/dev/null
sleep 2
shot minus_one_command_line
cmp -s "$notes" "$out/notes.orig" || fail "'quorvin notes.txt #-1' rewrote notes.txt"
dismiss_boxes
# The same request handed to the running copy.
"$program" "$notes" '#-1' >"$out/hand_over.log" 2>&1 &
hand_over=$!
others="$others $hand_over"
for _ in $(seq 40); do kill -0 "$hand_over" 2>/dev/null || break; sleep 0.25; done
kill -0 "$hand_over" 2>/dev/null && fail "the request was not handed to the running copy"
sleep 2
shot minus_one_hand_over
cmp -s "$notes" "$out/notes.orig" || fail "'#-1' handed to a running copy rewrote notes.txt"
stop_app

# ---- A recent file whose name holds "; & # é '" ----
mkdir -p "$out/donnes"
odd="$out/donnes/Essai é&'#;x.qvn"
cp "$program_data/Exemples/_Standard/Tests/Donnes pour tester l'affichage.qvn" "$odd"
start_quorvin "$program" "$odd"
sleep 1
case "$(xdotool getwindowname "$window")" in
  *"Essai é&'#;x.qvn"*) ;;
  *) fail "the file named on the command line did not open: $(xdotool getwindowname "$window")" ;;
esac
stop_app
recent=$(ini_value "Fichier 0")
case "$recent" in
  *"Essai é&'#;x.qvn") ;;
  *) fail "the recent file is kept as '$recent'" ;;
esac

# ---- Files opened during a game go to a second copy ----
[ "$(ini_value "Voir chemin fichiers")" = 0 ] || fail "full paths shown before the test"
start_quorvin "$program"
start_game exemples
menu_key 311 t
second_copy "affichage.qvn" exemples
# The second copy closing alone leaves the profile as it was.
cp "$ini" "$out/ini_before"
kill -TERM "$copy_pid"
for _ in $(seq 40); do kill -0 "$copy_pid" 2>/dev/null || break; sleep 0.25; done
kill -0 "$copy_pid" 2>/dev/null && fail "the second copy did not end"
cmp -s "$ini" "$out/ini_before" || fail "the second copy wrote the settings when it closed"

# The recent file, from the File menu: entry 2, the example having become
# the first.
menu_key 24 2
second_copy "Essai .*x\.qvn" recent
case "$(xdotool getwindowname "$copy_window")" in
  *"Essai é&'#;x.qvn"*) ;;
  *) fail "the second copy names another file: $(xdotool getwindowname "$copy_window")" ;;
esac
# The first copy changes a setting (Ctrl+H: full paths); it closes first
# and the copy it started closes with it: the change is what stays.
focus_window "$window"
shot before_full_paths
xdotool key ctrl+h
# The View menu opening after the key shows that the key was taken first;
# a fixed wait could end before a loaded machine gets to it.
xdotool key alt+a
shot_until_changed full_paths_menu before_full_paths || fail "the View menu did not open after Ctrl+H"
xdotool key Escape
stop_app
[ "$(ini_value "Voir chemin fichiers")" = 1 ] || fail "the settings of the first copy were lost (the second wrote its own)"
case "$(ini_value "Fichier 0")" in
  *"Essai é&'#;x.qvn") ;;
  *) fail "the recent file is kept as '$(ini_value "Fichier 0")' after the second session" ;;
esac
echo "PASS${with_wm:+ (evilwm)}: both files opened in a second copy, the odd name survived, one copy wrote the profile, '#-1' changed nothing"
