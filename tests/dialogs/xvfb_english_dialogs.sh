#!/usr/bin/env bash
# The English language file chosen, the program under Xvfb with a window
# manager, at 1920 x 1080 and at 800 x 600: the dialogs a player opens from
# the keyboard (language, North-South advantage, General and Rule
# preferences, statistics, opening a deal file) come up under their English
# captions and lie whole on the screen. Screenshots: <screen>_<dialog>.
# Usage: xvfb_english_dialogs.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or evilwm is missing.
set -u
program=$(realpath "$1")
root=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
command -v evilwm >/dev/null 2>&1 || { echo "SKIP: evilwm is missing"; exit 77; }
[ -f "$(dirname "$program")/data/Langages/Pavonel_Anglais.txt" ] || fail "no English language file beside the program"

# check_dialog <keys> <English caption> <name>: the keys open a dialog of
# that caption, inside the screen; Escape closes it again.
check_dialog() {
  local keys=$1 caption=$2 name=$3 id x y w h
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  xdotool key "$keys"
  id=$(wait_title "^$caption") || { shot "${screen}_$name"; fail "$keys showed no \"$caption\" at $screen (French or not opened)"; }
  sleep 0.8
  shot "${screen}_$name"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] && [ $((y + h)) -le "$screen_height" ] ||
    fail "\"$caption\" lies at $x,$y ${w}x$h on a screen of $screen"
  echo "  $caption: $x,$y ${w}x$h"
  close_with_escape "^$caption"
  sleep 0.3
}

for screen in 1920x1080 800x600; do
  screen_width=${screen%x*} screen_height=${screen#*x}
  QUORVIN_XVFB_SCREEN=${screen}x24 xvfb_session "$root/$screen" 0 0
  user_settings <<'INI'
[PREFERENCES]
Version=127;
[LANGAGE]
Utiliser langage personnalisé=1;
Langage personnalisé=<quorvin>Langages\Pavonel_Anglais.txt;
[AFFICHAGE]
Voir astuces=0;
[SONS]
Sons actifs=0;
[VOIX]
Voix actives=0;
INI
  evilwm -fn fixed >"$out/wm.log" 2>&1 &
  wm=$!
  sleep 0.5
  start_quorvin "$program"
  echo "$screen:"
  check_dialog ctrl+l "Change the language" language
  check_dialog shift+a "Set the North-South advantage" advantage
  check_dialog ctrl+g "General preferences" general
  check_dialog ctrl+r "Rule preferences" rules
  check_dialog ctrl+F5 "Statistics" statistics
  check_dialog ctrl+o "Open a deal file" open
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
  kill "$wm" 2>/dev/null
  xvfb_cleanup
  xvfb=""
done
echo "PASS: the dialogs speak English and lie on the screen"
