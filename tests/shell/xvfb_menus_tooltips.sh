#!/usr/bin/env bash
# Menus, tooltips, the toolbars' layout and the window's placement in the
# real program under Xvfb, with the small window manager and without, driven
# by real clicks and keys:
# - a menu opened by a click on its title and closed by a second click on it
#   leaves no window mapped and the table as it was; Escape and a click
#   outside close one too;
# - no tooltip is mapped while a menu is open (the pointer resting on a
#   toolbar button beside it), after it closed, or while a dialog opened
#   from a toolbar button is open;
# - Shift held over one of South's cards shows its tooltip;
# - no control of the toolbars overlaps another, at 1920 x 1080, 1280 x 800
#   and 800 x 600 (the program traces its windows' rectangles, see
#   QUORVIN_TRACE_WINDOWS);
# - under the window manager, the window filling the screen keeps its frame
#   on it, and a window resized and moved is saved so on "Quitter" and comes
#   back at that size and place.
# Screenshots stay in the output folder.
# Usage: xvfb_menus_tooltips.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd, xwininfo or evilwm is missing.
set -u
for tool in Xvfb xdotool xwd xwininfo python3 evilwm; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit 77; }
done
program=$(realpath "$1")
root_out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/helpers/xvfb_session.sh"
probe_py=$here/helpers/table_probe.py
overlaps_py=$here/helpers/toolbar_overlaps.py
wm=""
end_session() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  wm=""
  xvfb_cleanup
  app=""
  xvfb=""
}
trap end_session EXIT

write_settings() {
  user_settings <<'S'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[JEU]
Avertissements critiques=0
Avertissements forts=0
Avertissements faibles=0
[RYTHME]
Distribution instantanée=1
Délai enchère=3
Délai carte=3
Délai annonce=3
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
S
}

# session <name> <with window manager 0|1> [screen]: a fresh server, the
# settings above, and the program started.
session() {
  rm -rf "$root_out/$1"
  mkdir -p "$root_out"
  QUORVIN_XVFB_SCREEN=${3:-1280x900x24} xvfb_session "$root_out/$1" 0 0
  trap end_session EXIT
  write_settings
  if [ "$2" = 1 ]; then
    evilwm -fn fixed >"$out/wm.log" 2>&1 &
    wm=$!
    sleep 0.5
  fi
  export QUORVIN_TRACE_WINDOWS=$out/windows.txt
  start_quorvin "$program"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

# The program's other windows mapped now (menus and tooltips have no title;
# the window manager's frames have no class either), one "width x height" a
# line, from the X server's own tree.
untitled_mapped() {
  local id
  for id in $(xwininfo -root -tree | awk '/has no name/ && /\("[^"]+" "[^"]+"\)/ {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
  done
}
count_mapped() { untitled_mapped | grep -c x; }
# wait_mapped <n>: true once exactly n of them are mapped, waited for up to 5 s
# (a loaded machine may take a while to map or unmap a window).
wait_mapped() {
  local _
  for _ in $(seq 20); do
    [ "$(count_mapped)" = "$1" ] && return 0
    sleep 0.25
  done
  return 1
}

probe() {
  local _
  for _ in 1 2 3; do xwd -root -silent >"$out/probe.xwd" 2>/dev/null && break; sleep 0.2; done
  python3 "$probe_py" "$out/probe.xwd" "$@"
}
value() { sed -n "s/^$1=//p" <<<"$2"; }

# ---- Menus closed by their title, by Escape, by a click outside ----
check_menus() {
  local tag=$1 table n
  xdotool mousemove --window "$window" 600 500; sleep 0.5
  table=$(probe region 0 20 400 400)
  xdotool mousemove --window "$window" 24 9 click 1; sleep 0.8
  wait_mapped 1
  shot "menu_open_$tag"
  n=$(count_mapped)
  [ "$n" = 1 ] || fail "$tag: $n windows mapped with the Fichier menu open, not 1 (see menu_open_$tag.png)"
  xdotool mousemove --window "$window" 24 9 click 1; sleep 0.8
  xdotool mousemove --window "$window" 600 500; sleep 0.5
  wait_mapped 0
  shot "menu_closed_by_title_$tag"
  n=$(count_mapped)
  [ "$n" = 0 ] || fail "$tag: $n windows still mapped after the Fichier menu was closed by its title: $(untitled_mapped | tr '\n' ' ')(see menu_closed_by_title_$tag.png)"
  [ "$(probe region 0 20 400 400)" = "$table" ] ||
    fail "$tag: the Fichier menu closed by its title is still drawn over the table (see menu_closed_by_title_$tag.png)"
  # The table takes clicks again: the Fichier menu opens and Escape closes it.
  xdotool mousemove --window "$window" 24 9 click 1; sleep 0.8
  wait_mapped 1 || fail "$tag: the Fichier menu does not open again after being closed by its title"
  xdotool key Escape; sleep 0.6
  wait_mapped 0 || fail "$tag: Escape left a window mapped"
  # A click on another title goes on to that menu; a click on the table closes it.
  xdotool mousemove --window "$window" 24 9 click 1; sleep 0.8
  xdotool mousemove --window "$window" 180 9 click 1; sleep 0.8
  wait_mapped 1
  shot "menu_switched_$tag"
  [ "$(count_mapped)" = 1 ] || fail "$tag: $(count_mapped) windows mapped after a click on a second title (see menu_switched_$tag.png)"
  xdotool mousemove --window "$window" 600 500 click 1; sleep 0.8
  wait_mapped 0 || fail "$tag: a click on the table left a menu mapped"
}

# ---- No tooltip over an open menu, after it, or over a dialog ----
check_tooltips() {
  local tag=$1 sizes
  # The Exemples menu open, the pointer resting on toolbar buttons beside it.
  xdotool mousemove --window "$window" 311 9 click 1; sleep 0.8
  wait_mapped 1 || fail "$tag: the Exemples menu does not open"
  xdotool mousemove --window "$window" 760 44; sleep 0.2
  xdotool mousemove --window "$window" 762 44; sleep 1.5
  xdotool mousemove --window "$window" 760 90; sleep 0.2
  xdotool mousemove --window "$window" 762 90; sleep 1.5
  shot "tooltip_over_menu_$tag"
  sizes=$(untitled_mapped | tr '\n' ' ')
  [ "$(count_mapped)" = 1 ] || fail "$tag: a tooltip shows over the open Exemples menu: $sizes(see tooltip_over_menu_$tag.png)"
  xdotool key Escape; sleep 1
  shot "tooltip_after_menu_$tag"
  [ "$(count_mapped)" = 0 ] || fail "$tag: a tooltip stays after the Exemples menu closed (see tooltip_after_menu_$tag.png)"
  # The first toolbar button opens the file dialog; the pointer goes back
  # to the button, beside the dialog.
  xdotool mousemove --window "$window" 600 500; sleep 0.5
  xdotool mousemove --window "$window" 20 42; sleep 0.2
  xdotool mousemove --window "$window" 22 44; sleep 1.5
  wait_mapped 1 || fail "$tag: no tooltip over the first toolbar button"
  xdotool click 1
  local dialog=""
  for _ in $(seq 40); do
    dialog=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -v "^$window$" | head -1)
    [ -n "$dialog" ] && break
    sleep 0.25
  done
  [ -n "$dialog" ] || fail "$tag: the first toolbar button opened no dialog"
  xdotool mousemove --window "$window" 60 44; sleep 0.3
  xdotool mousemove --window "$window" 20 42; sleep 0.2
  xdotool mousemove --window "$window" 22 44; sleep 1.5
  shot "tooltip_over_dialog_$tag"
  [ "$(count_mapped)" = 0 ] || fail "$tag: a tooltip shows while the file dialog is open: $(untitled_mapped | tr '\n' ' ')(see tooltip_over_dialog_$tag.png)"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key Escape; sleep 0.8
  xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qv "^$window$" && fail "$tag: Escape did not close the file dialog"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

# ---- Shift over one of South's cards ----
check_card_tooltip() {
  local tag=$1 facts big left right hand_y try
  facts=$(probe table)
  big=$(value big_button "$facts")
  [ "$big" != none ] || fail "$tag: no big button to start a game"
  xdotool mousemove --window "$window" "${big%,*}" "${big#*,}" click 1
  for _ in $(seq 40); do
    sleep 0.25
    facts=$(probe table)
    read -r left right hand_y <<<"$(value hand "$facts")"
    [ "$left" -ge 0 ] && break
  done
  [ "$left" -ge 0 ] || { shot "no_hand_$tag"; fail "$tag: South holds no cards after a new game (see no_hand_$tag.png)"; }
  # Shift pressed with the pointer at rest on the first card.
  for try in 1 2; do
    xdotool mousemove --window "$window" $((left + 15)) $((hand_y + 30)); sleep 0.8
    [ "$(count_mapped)" = 0 ] || fail "$tag: a tooltip shows over South's card without Shift"
    xdotool keydown shift; sleep 1.5
    shot "card_tooltip_$tag"
    local n
    n=$(count_mapped)
    xdotool keyup shift; sleep 0.5
    [ "$n" = 1 ] && break
    echo "NOTE: no card tooltip at try $try"
  done
  [ "$n" = 1 ] || fail "$tag: no tooltip over South's card with Shift held (see card_tooltip_$tag.png)"
  [ "$(count_mapped)" = 0 ] || fail "$tag: the card tooltip stays after Shift was released"
}

check_toolbars() {
  local tag=$1 report _
  for _ in $(seq 20); do [ -s "$out/windows.txt" ] && break; sleep 0.25; done
  report=$(python3 "$overlaps_py" "$out/windows.txt") ||
    { shot "toolbars_$tag"; fail "$tag: toolbar controls overlap (see toolbars_$tag.png):
$report"; }
  grep -q "toolbars=2 buttons=5[0-9]" <<<"$report" || fail "$tag: the toolbars traced read '$report'"
}

# fits_screen <screen width> <screen height>: the window, with the frame the
# window manager puts around it, lies within the screen (its status bar shows).
fits_screen() {
  local parent geo x y w h border
  parent=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ {print $4}')
  geo=$(xwininfo -id "$parent" 2>/dev/null)
  grep -q "the root window" <<<"$(xwininfo -id "$window" -tree | grep 'Parent window id:')" && geo=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geo")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geo")
  w=$(awk '/Width:/ {print $2}' <<<"$geo")
  h=$(awk '/Height:/ {print $2}' <<<"$geo")
  border=$(awk '/Border width:/ {print $3}' <<<"$geo")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w + 2 * border)) -le "$1" ] && [ $((y + h + 2 * border)) -le "$2" ] ||
    { shot "fits_$1x$2"; fail "the window and its frame ($w x $h at $x, $y, border $border) pass the edge of the $1 x $2 screen (see fits_$1x$2.png)"; }
}

# Quitter, from the Fichier menu by its mnemonic; the question about a game
# in progress is answered with Return.
quit_by_menu() {
  local id
  xdotool mousemove --window "$window" 24 9 click 1; sleep 0.8
  xdotool key q; sleep 1
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] || { xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null; xdotool key Return; }
  done
  for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.25; done
  kill -0 "$app" 2>/dev/null && fail "Quitter did not end the program"
  app=""
}

setting() { iconv -f utf-16le -t utf-8 "$user_folder/quorvin1.ini" | tr -d '\r' | sed -n "s/^$1=\(.*\);$/\1/p"; }

geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }

near() { [ $(( $1 - $2 )) -le 2 ] && [ $(( $2 - $1 )) -le 2 ]; }

check_placement() {
  local x y w h
  xdotool windowsize --sync "$window" 900 650; sleep 0.5
  xdotool windowmove --sync "$window" 120 80; sleep 1
  read -r x y w h <<<"$(geometry)"
  shot placement_moved
  [ "$w $h" = "900 650" ] || fail "the window manager did not resize the window ($w x $h)"
  quit_by_menu
  [ "$(setting xDim) $(setting yDim) $(setting Maximisée)" = "900 650 0" ] ||
    fail "the settings keep xDim=$(setting xDim) yDim=$(setting yDim) Maximisée=$(setting Maximisée) after the window was resized to 900 x 650"
  near "$(setting xPos)" "$x" && near "$(setting yPos)" "$y" ||
    fail "the settings keep xPos=$(setting xPos) yPos=$(setting yPos) for a window at $x, $y"
  start_quorvin "$program"
  local x2 y2 w2 h2
  read -r x2 y2 w2 h2 <<<"$(geometry)"
  shot placement_restarted
  [ "$w2 $h2" = "900 650" ] || fail "the window comes back at $w2 x $h2, not 900 x 650 (see placement_restarted.png)"
  near "$x2" "$x" && near "$y2" "$y" || fail "the window comes back at $x2, $y2, not $x, $y (see placement_restarted.png)"
  # And once more: the place does not creep by the frame at each start.
  quit_by_menu
  start_quorvin "$program"
  local x3 y3
  read -r x3 y3 _ _ <<<"$(geometry)"
  [ "$x3 $y3" = "$x2 $y2" ] || fail "the window crept from $x2, $y2 to $x3, $y3 on a second restart"
}

session plain 0
check_menus plain
check_tooltips plain
check_card_tooltip plain
end_session

session wm 1
check_menus wm
check_tooltips wm
check_card_tooltip wm
check_placement
end_session

for screen in 1920x1080 1280x800 800x600; do
  session "toolbars_$screen" 1 "${screen}x24"
  check_toolbars "$screen"
  fits_screen "${screen%x*}" "${screen#*x}"
  end_session
done
session toolbars_plain_1920x1080 0 1920x1080x24
check_toolbars "1920x1080 without a window manager"
end_session
echo "PASS"
