# The set-up shared by the tests that run the real program under Xvfb.
# Sourced by a test script; it provides:
#   xvfb_session <output folder> <first display> <last display>
#       a fresh output folder with home/ and run/, a private Xvfb server on
#       a free display (the server chooses it), the environment of a desktop
#       session inside the output folder, and the clean-up at exit;
#   start_quorvin <program> [arguments...]
#       starts the program (its output in quorvin.log) and waits for its
#       window: sets $app (the process) and $window (the X window). On a
#       first run the program asks the user's Belote level and then opens
#       the rule preferences: both are closed unanswered, unless
#       QUORVIN_KEEP_LEVEL_DIALOG=1;
#   first_run_done <program>
#       runs the program once and leaves it as soon as the questions of a
#       first run are closed (the settings file is written then), for tests
#       that open a deal file at start: a first run would close it again;
#   wait_title <pattern>, wait_gone <pattern>
#       wait for a window of that title to show or to go;
#   shot <name>      a screenshot of the whole screen as <name>.png;
#   fail <message>   prints FAIL and ends the test;
#   require_desktop_tools
#       ends the test as skipped (77) when Xvfb, xdotool, xwd or python3 is missing;
#   user_settings    the first user's settings file, from the lines given on
#       standard input, written as the program writes it (UTF-16, CR LF);
#       sets $user_folder;
#   require_desktop_tools <tool>...  also ends as skipped without those tools;
#   start_wm, stop_wm   a small window manager (evilwm) on the session, waited
#       for until it manages the screen; ended at exit;
#   inside_geometry <dialog>  sets X, Y, WIDTH and HEIGHT to a dialog's inside,
#       without the frame the program draws itself when no window manager runs;
#   wait_for <command...>   runs the command until it succeeds;
#   other_window [pattern], wait_other <pattern>, wait_other_gone <pattern>
#       the visible windows of that title other than the main one;
#   screen_dump <file>  the whole screen as an xwd dump (tried again while a
#       window maps); probe <what...> the facts table_probe.py reads from it;
#   shot_until_changed <name> <other shot>  a screenshot taken again until it
#       differs from another one.
# Python probes import table_probe (on PYTHONPATH): its Screen reads a dump
# or a screenshot.
# Every wait lasts up to $wait_seconds (QUORVIN_XVFB_WAIT_SECONDS, 40 by
# default): a loaded machine may take long to show a window, and a wait on a
# condition ends as soon as it holds.
# The caller sets $out through xvfb_session and may read $display.
# QUORVIN_XVFB_SCREEN gives another screen than 1280x900x24.

helpers_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shell_tests_folder=$(cd "$helpers_folder/.." && pwd)
# Screen probes written in Python read the screen through table_probe.Screen.
export PYTHONPATH="$helpers_folder${PYTHONPATH:+:$PYTHONPATH}"
app=""
window=""
xvfb=""
wm=""
wait_seconds=${QUORVIN_XVFB_WAIT_SECONDS:-40}
# Tries of a quarter of a second in $wait_seconds.
wait_tries=$((wait_seconds * 4))

fail() { echo "FAIL: $*"; exit 1; }

require_desktop_tools() {
  local tool
  for tool in Xvfb xdotool xwd python3 "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit 77; }
  done
}

user_settings() {
  user_folder=$out/home/Pavonel/Quorvin
  mkdir -p "$user_folder"
  python3 -c 'import sys; open(sys.argv[1], "wb").write(sys.stdin.read().replace("\n", "\r\n").encode("utf-16-le"))' \
    "$user_folder/quorvin1.ini"
}

xvfb_cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  if [ -n "$app" ]; then
    kill "$app" 2>/dev/null
    sleep 0.3
    kill -9 "$app" 2>/dev/null
  fi
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}

xvfb_session() {
  out=$1
  rm -rf "$out"
  mkdir -p "$out/home" "$out/run"
  chmod 700 "$out/run"
  # The server picks a free display itself and writes its number, so that
  # tests started side by side never race for one (the range the callers
  # give is no longer needed).
  display=""
  # -noreset: the server would otherwise reset when its last client leaves,
  # and a program started again at once (after a first run) could find no
  # display while it does.
  Xvfb -displayfd 3 -screen 0 "${QUORVIN_XVFB_SCREEN:-1280x900x24}" -nolisten tcp -noreset 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  trap xvfb_cleanup EXIT
  local _
  for _ in $(seq "$wait_tries"); do
    [ -s "$out/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.25
  done
  [ -s "$out/display" ] || { echo "no X server: $(cat "$out/xvfb.log")"; exit 1; }
  display=":$(tr -d '[:space:]' <"$out/display")"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY=$display HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_RUNTIME_DIR=$out/run
  unset QUORVIN_BACKEND
  # The session's desktop has a browser: the pages the program opens (the
  # information page at start among them) are listed in opened_pages.txt.
  mkdir -p "$out/desktop"
  printf '#!/bin/sh\necho "$@" >>"%s/opened_pages.txt"\n' "$out" >"$out/desktop/xdg-open"
  chmod +x "$out/desktop/xdg-open"
  export PATH="$out/desktop:$PATH"
  # In the sanitizer build: the system libraries under the desktop backend keep some memory.
  export LSAN_OPTIONS="suppressions=$shell_tests_folder/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

shot() {
  xwd -root -silent >"$out/$1.xwd" && python3 "$shell_tests_folder/xwd_to_png.py" "$out/$1.xwd" "$out/$1.png" &&
    rm -f "$out/$1.xwd"
}

start_quorvin() {
  "$@" >"$out/quorvin.log" 2>&1 &
  app=$!
  window=""
  local _
  for _ in $(seq "$wait_tries"); do
    window=$(xdotool search --name '^Quorvin' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "quorvin ended at start-up: $(cat "$out/quorvin.log")"
    sleep 0.25
  done
  [ -n "$window" ] || fail "no window titled Quorvin"
  sleep 1
  [ "${QUORVIN_KEEP_LEVEL_DIALOG:-0}" = 1 ] || dismiss_level_dialog
}

# visible_window <title pattern> [tries]: the first visible window of that
# title, waited for a quarter of a second per try.
visible_window() {
  local _ id
  for _ in $(seq "${2:-1}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}

# wait_title <title pattern>: the first visible window of that title, waited
# for up to $wait_seconds.
wait_title() { visible_window "$1" "$wait_tries"; }

# wait_gone <title pattern>: true once no visible window has that title,
# waited for up to $wait_seconds.
wait_gone() {
  local _
  for _ in $(seq "$wait_tries"); do
    visible_window "$1" >/dev/null || return 0
    sleep 0.25
  done
  return 1
}

# close_with_escape <title pattern>: Escape to that window until it is gone.
close_with_escape() {
  local id _
  id=$(visible_window "$1") || return 0
  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key Escape
  for _ in $(seq "$wait_tries"); do
    visible_window "$1" >/dev/null || return 0
    sleep 0.25
  done
  fail "Escape did not close \"$1\""
}

first_run_done() {
  QUORVIN_KEEP_LEVEL_DIALOG=1 start_quorvin "$@"
  visible_window '^(Avant de commencer|Before you start)' "$wait_tries" >/dev/null ||
    fail "a first run did not ask the Belote level"
  dismiss_level_dialog
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
  local _
  for _ in $(seq "$wait_tries"); do
    [ -z "$(xdotool search --name '^Quorvin' 2>/dev/null)" ] && return 0
    sleep 0.25
  done
  fail "the first run did not end"
}

dismiss_level_dialog() {
  local level='^(Avant de commencer|Before you start)'
  visible_window "$level" 12 >/dev/null || return 0
  close_with_escape "$level"
  visible_window '^(Pr.+rences de r.+gles|Rule preferences)' 20 >/dev/null &&
    close_with_escape '^(Pr.+rences de r.+gles|Rule preferences)'
  sleep 0.5
}

# The window manager: evilwm takes the screen by selecting the root window's
# redirection, which only one client can hold; a second holder's error then
# says it manages.
start_wm() {
  command -v evilwm >/dev/null 2>&1 || fail "evilwm is missing"
  evilwm -fn fixed >"$out/wm.log" 2>&1 &
  wm=$!
  local _
  for _ in $(seq "$wait_tries"); do
    kill -0 "$wm" 2>/dev/null || fail "the window manager ended: $(cat "$out/wm.log")"
    wm_manages && return 0
    sleep 0.25
  done
  fail "the window manager did not take the screen"
}

# The frame the program draws around a dialog when no window manager does:
# a 4-pixel border all round and a 19-pixel caption bar at the top.
inside_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  wm_manages && return 0
  X=$((X + 4)) Y=$((Y + 23)) WIDTH=$((WIDTH - 8)) HEIGHT=$((HEIGHT - 27))
}

wm_manages() {
  python3 - <<'PY' 2>/dev/null
import ctypes, ctypes.util, sys
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
refused = []
HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
handler = HANDLER(lambda d, e: refused.append(1) or 0)
x.XSetErrorHandler(handler)
d = x.XOpenDisplay(None)
if not d: sys.exit(1)
x.XSelectInput(d, x.XDefaultRootWindow(d), 1 << 20)   # SubstructureRedirectMask
x.XSync(d, 0)
sys.exit(0 if refused else 1)
PY
}

stop_wm() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$wm" ] && wait "$wm" 2>/dev/null
  wm=""
}

# wait_for <command...>: true as soon as the command succeeds, tried every
# quarter of a second for up to $wait_seconds.
wait_for() {
  local _
  for _ in $(seq "$wait_tries"); do
    "$@" && return 0
    sleep 0.25
  done
  return 1
}

# other_window [title pattern]: the last visible window of that title (any
# title by default) other than the main window.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "${1:-.}" 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    echo "$id"
  done | tail -1
}

# wait_other <title pattern>: such a window, waited for.
wait_other() {
  local _ id
  for _ in $(seq "$wait_tries"); do
    id=$(other_window "${1:-.}")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}

# wait_other_gone <title pattern>: true once no such window shows.
wait_other_gone() {
  local _
  for _ in $(seq "$wait_tries"); do
    [ -z "$(other_window "$1")" ] && return 0
    sleep 0.25
  done
  return 1
}

# screen_dump <file>: the whole screen as xwd writes it; a window mapping at
# that moment can make one dump fail, so it is tried again.
screen_dump() {
  local _
  for _ in 1 2 3 4 5; do
    xwd -root -silent >"$1" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}

# probe <what...>: what table_probe.py reads from the screen now.
probe() {
  screen_dump "$out/probe.xwd" || return 1
  python3 "$helpers_folder/table_probe.py" "$out/probe.xwd" "$@"
}

# shot_until_changed <name> <other shot>: a screenshot taken again until it
# differs from the other one; false when it never does.
shot_until_changed() {
  local _
  for _ in $(seq "$wait_tries"); do
    shot "$1"
    cmp -s "$out/$1.png" "$out/$2.png" || return 0
    sleep 0.25
  done
  return 1
}
