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
#       sets $user_folder.
# The caller sets $out through xvfb_session and may read $display.
# QUORVIN_XVFB_SCREEN gives another screen than 1280x900x24.

helpers_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shell_tests_folder=$(cd "$helpers_folder/.." && pwd)
app=""
window=""
xvfb=""

fail() { echo "FAIL: $*"; exit 1; }

require_desktop_tools() {
  local tool
  for tool in Xvfb xdotool xwd python3; do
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
  for _ in $(seq 100); do
    [ -s "$out/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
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
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Quorvin' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "quorvin ended at start-up: $(cat "$out/quorvin.log")"
    sleep 0.1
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
# for up to 15 s.
wait_title() { visible_window "$1" 60; }

# wait_gone <title pattern>: true once no visible window has that title,
# waited for up to 15 s.
wait_gone() {
  local _
  for _ in $(seq 60); do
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
  for _ in $(seq 40); do
    visible_window "$1" >/dev/null || return 0
    sleep 0.25
  done
  fail "Escape did not close \"$1\""
}

first_run_done() {
  QUORVIN_KEEP_LEVEL_DIALOG=1 start_quorvin "$@"
  visible_window '^(Avant de commencer|Before you start)' 40 >/dev/null ||
    fail "a first run did not ask the Belote level"
  dismiss_level_dialog
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
  local _
  for _ in $(seq 40); do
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
