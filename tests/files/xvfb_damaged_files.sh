#!/usr/bin/env bash
# Damaged and unwritable files in the real program under Xvfb, each told
# through the program's message box (a window titled "Quorvin" over the
# table), whose lines of text are read from the screen:
#   - 8,000 random bytes as the settings file: the box says so and the file
#     is kept beside it as quorvin1.ini.damaged, byte for byte;
#   - a settings file cut short: its readable keys are kept (coinchée in the
#     window title), the box says so, the copy is kept;
#   - a data folder the program may not write to: the box says, once, that
#     the settings cannot be saved;
#   - a damaged deal file on the command line: "Ouverture impossible." and
#     "not of the required format" (two lines of text, where a missing file
#     gets three), the file left as it was.
# Screenshots: damaged_settings, cut_short_settings, not_saved,
# damaged_deal_file, missing_deal_file.
# Usage: xvfb_damaged_files.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 460 499
data_folder=$out/home/Pavonel/Quorvin

# The program's message box: the visible window titled exactly "Quorvin".
wait_box() { wait_title '^Quorvin$'; }

# The lines of text of a box, read from the screen: one "width" (in pixels,
# from the first to the last dark pixel) a line, top to bottom. The icon is
# left of the text and the button below it.
box_lines() {
  local x y w h
  inside_geometry "$1"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  xwd -root -silent >"$out/probe.xwd"
  python3 - "$out/probe.xwd" "$here/../shell/helpers" "$x" "$y" "$w" "$h" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from table_probe import Screen
s = Screen(sys.argv[1])
x, y, w, h = (int(v) for v in sys.argv[3:7])
x0, x1 = x + 75, min(x + w - 6, s.width)
def dark(c): return sum(c) < 250
lines, inside = [], None
for row in range(y + 4, y + h - 62):
    xs = [col for col in range(x0, x1) if dark(s.px(col, row))]
    if xs and inside is None: inside = [min(xs), max(xs)]
    elif xs: inside = [min(inside[0], min(xs)), max(inside[1], max(xs))]
    elif inside is not None:
        lines.append(inside[1] - inside[0] + 1)
        inside = None
print("\n".join(str(v) for v in lines))
PY
}

# Return on the box, and the box gone.
close_box() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key Return
  local _
  for _ in $(seq 40); do
    visible_window '^Quorvin$' >/dev/null || return 0
    sleep 0.25
  done
  fail "Return did not close the message box"
}

# Ends the program as the system asks it to; it saves its settings then,
# and no message box may stop it (a failed save was told already).
stop_quorvin() {
  kill "$app" 2>/dev/null
  local _
  for _ in $(seq 60); do
    kill -0 "$app" 2>/dev/null || break
    visible_window '^Quorvin$' >/dev/null && { shot "$1"; fail "a message box at the end (see $1.png)"; }
    sleep 0.25
  done
  kill -0 "$app" 2>/dev/null && fail "the program did not end"
  wait "$app" 2>/dev/null
  app=""
  wait_gone '^Quorvin' || fail "the program's window stayed"
}

# ---- 8,000 random bytes as the user's settings file ----
mkdir -p "$data_folder"
python3 -c 'import random, sys; random.seed(45); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(8000)))' \
  >"$out/noise.ini"
cp "$out/noise.ini" "$data_folder/quorvin1.ini"
QUORVIN_KEEP_LEVEL_DIALOG=1 start_quorvin "$program"
box=$(wait_box) || { shot no_box; fail "no message box for the damaged settings file (see no_box.png)"; }
sleep 0.5
shot damaged_settings
lines=$(box_lines "$box")
echo "$lines" >"$out/damaged_settings_lines.txt"
# Two lines of what happened, then where the copy is.
[ "$(wc -l <<<"$lines")" = 4 ] || fail "the damaged settings box has lines of widths: $(echo $lines)"
cmp -s "$out/noise.ini" "$data_folder/quorvin1.ini.damaged" || fail "the damaged settings file was not kept"
close_box "$box"
# The defaults of a first run: the Belote level is asked.
visible_window '^(Avant de commencer|Before you start)' 40 >/dev/null || fail "the defaults are not those of a first run"
dismiss_level_dialog
stop_quorvin end_damaged
cmp -s "$out/noise.ini" "$data_folder/quorvin1.ini.damaged" || fail "the kept copy changed"

# ---- A settings file cut short within a line ----
# The one just written, coinchée chosen, cut within its last section.
python3 - "$data_folder/quorvin1.ini" "$out/cut.ini" <<'PY'
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
text = text.replace("Type de Belote=0;", "Type de Belote=3;")
cut = text[: text.rindex("=") + 1]
open(sys.argv[2], "wb").write(cut.encode("utf-16-le"))
PY
cp "$out/cut.ini" "$data_folder/quorvin1.ini"
rm -f "$data_folder/quorvin1.ini.damaged"
QUORVIN_KEEP_LEVEL_DIALOG=1 start_quorvin "$program"
box=$(wait_box) || { shot no_box; fail "no message box for the settings file cut short (see no_box.png)"; }
sleep 0.5
shot cut_short_settings
cut_lines=$(box_lines "$box")
[ "$(wc -l <<<"$cut_lines")" = 4 ] || fail "the cut-short settings box has lines of widths: $(echo $cut_lines)"
[ "$(head -1 <<<"$cut_lines")" != "$(head -1 <<<"$lines")" ] || fail "a file cut short is told as a damaged one"
cmp -s "$out/cut.ini" "$data_folder/quorvin1.ini.damaged" || fail "the settings file cut short was not kept"
close_box "$box"
case "$(xdotool getwindowname "$window")" in
  *oinch*) ;;
  *) fail "the readable keys of the file cut short were not kept: $(xdotool getwindowname "$window")" ;;
esac
stop_quorvin end_cut_short

# ---- A data folder the program may not write to ----
rm -rf "$out/home/Pavonel"
mkdir -p "$data_folder"
if [ "$(id -u)" = 0 ]; then
  # root writes anywhere: the program runs as another user, for whom the
  # data folder (root's, read-only to others) cannot be written.
  command -v setpriv >/dev/null || { echo "SKIP: setpriv is missing"; exit 77; }
  chmod 1777 "$out/home"
  mkdir -p "$out/run_other" && chmod 1777 "$out/run_other"
  as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups env XDG_RUNTIME_DIR="$out/run_other")
else
  chmod 555 "$data_folder"
  as_other=()
fi
QUORVIN_KEEP_LEVEL_DIALOG=1 start_quorvin "${as_other[@]}" "$program"
visible_window '^(Avant de commencer|Before you start)' 40 >/dev/null || fail "a first run did not ask the Belote level"
dismiss_level_dialog
box=$(wait_box) || { shot no_box; fail "no message box when the settings cannot be saved (see no_box.png)"; }
sleep 0.5
shot not_saved
saved_lines=$(box_lines "$box")
# What failed, where the program tried, and the settings file's path.
[ "$(wc -l <<<"$saved_lines")" = 3 ] || fail "the not-saved box has lines of widths: $(echo $saved_lines)"
close_box "$box"
ls "$data_folder" | grep -q . && fail "something was written into the read-only data folder"
# Once in the session: the save at the end says nothing.
stop_quorvin told_twice
chmod 755 "$data_folder" "$out/home"
rm -rf "$out/home/Pavonel"

# ---- A damaged deal file, then a missing one, on the command line ----
first_run_done "$program"
printf '[ENTETE]\r\nFormat=autre chose;\r\n\001\377 abimé' >"$out/abime.qvn"
cp "$out/abime.qvn" "$out/abime.before"
start_quorvin "$program" "$out/abime.qvn"
box=$(wait_box) || { shot no_box; fail "no message box for the damaged deal file (see no_box.png)"; }
sleep 0.5
shot damaged_deal_file
damaged=$(box_lines "$box")
close_box "$box"
stop_quorvin end_damaged_deal
cmp -s "$out/abime.qvn" "$out/abime.before" || fail "the damaged deal file was changed"
start_quorvin "$program" "$out/absent.qvn"
box=$(wait_box) || { shot no_box; fail "no message box for the missing deal file (see no_box.png)"; }
sleep 0.5
shot missing_deal_file
missing=$(box_lines "$box")
close_box "$box"
stop_quorvin end_missing_deal
[ "$(wc -l <<<"$missing")" = 3 ] || fail "the missing file's box has lines of widths: $(echo $missing)"
# "Ouverture impossible.", then "Ce fichier n'est pas du format requis.".
[ "$(wc -l <<<"$damaged")" = 2 ] || fail "the damaged file's box has lines of widths: $(echo $damaged) (a missing file's: $(echo $missing))"
[ "$(head -1 <<<"$damaged")" = "$(head -1 <<<"$missing")" ] || fail "the two boxes start with different lines"
echo "PASS: damaged and cut-short settings kept and told, unsavable settings told once, a damaged deal file told as of the wrong format"
