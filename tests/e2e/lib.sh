# Helpers of the end-to-end suite, sourced by run.sh: the X session, the program in its
# scratch directory, operating-system input, waits on conditions, screen and file checks.
#
# Every wait polls its condition until E2E_TIMEOUT seconds have passed; nothing is asserted
# after a fixed sleep. The short sleeps between input steps only pace the input, the way a
# hand moves.

E2E_TIMEOUT=${E2E_TIMEOUT:-25}

# Set by run.sh: SCRATCH (this run's directory), APP_BINARY, DEFAULT_DATA, E2E_DISPLAY.
APP_DIR=""
APP_PID=""
CFG_DIR=""

# ---------------------------------------------------------------------------------------
# Failing

# Ends the current case with a message, a screenshot of the whole screen and the end of
# the program's output.
fail() {
  echo "    FAIL: $*" >&2
  local shot="$ARTIFACTS/${CASE_NAME:-case}.png"
  if DISPLAY=$E2E_DISPLAY import -window root "$shot" 2>/dev/null; then
    echo "    screenshot: $shot" >&2
  fi
  echo "    windows on screen:" >&2
  list_windows | sed 's/^/      /' >&2
  if [[ -s $SCRATCH/app.log ]]; then
    echo "    program output (last lines):" >&2
    tail -n 15 "$SCRATCH/app.log" | sed 's/^/      /' >&2
  fi
  exit 1
}

list_windows() {
  local w
  for w in $(DISPLAY=$E2E_DISPLAY xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "$w \"$(DISPLAY=$E2E_DISPLAY xdotool getwindowname "$w" 2>/dev/null)\""
  done
}

app_running() { [[ -n $APP_PID ]] && kill -0 "$APP_PID" 2>/dev/null; }
app_ended() { ! app_running; }

# poll COMMAND...: runs COMMAND until it succeeds (status 0) or E2E_TIMEOUT seconds have
# passed (status 1). Fails the case at once when the program has ended while it was
# expected to answer.
poll() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    "$@" && return 0
    if [[ -n $APP_PID && ${ALLOW_EXIT:-} != 1 ]] && ! app_running; then
      collect_exit_status
      fail "the program ended (exit status $APP_EXIT) while waiting for: $*"
    fi
    sleep 0.1
  done
  "$@"
}

# wait_until DESCRIPTION COMMAND...: poll, and fail the case with DESCRIPTION on timeout.
wait_until() {
  local what=$1
  shift
  poll "$@" || fail "$what (waited ${E2E_TIMEOUT}s)"
}

# ---------------------------------------------------------------------------------------
# X session

x() { DISPLAY=$E2E_DISPLAY "$@"; }

start_x_session() {
  local fdfile=$SCRATCH/display
  # Xvfb picks a free display number and writes it to the descriptor.
  exec 5>"$fdfile"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
    >"$SCRATCH/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 5>&-
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ -s $fdfile ]]; do
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$SCRATCH/xvfb.log" >&2; return 1; }
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
  E2E_DISPLAY=:$(head -n1 "$fdfile")
  HOME=$SCRATCH/home XDG_CONFIG_HOME=$SCRATCH/home/.config DISPLAY=$E2E_DISPLAY \
    openbox --sm-disable >"$SCRATCH/openbox.log" 2>&1 &
  WM_PID=$!
  # The window manager is ready when it has announced itself on the root window.
  until x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$WM_PID" 2>/dev/null || { cat "$SCRATCH/openbox.log" >&2; return 1; }
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

stop_x_session() {
  [[ -n ${WM_PID:-} ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  WM_PID=""
  XVFB_PID=""
}

# ---------------------------------------------------------------------------------------
# The program

# A new application directory: the binary with a fresh Data directory beside it, and an
# empty per-user settings store. Options: --tips 0|1 stores "Show Tips at Startup".
fresh_install() {
  local tips=""
  [[ ${1:-} == --tips ]] && tips=$2
  APP_DIR=$(mktemp -d "$SCRATCH/app.XXXXXX")
  CFG_DIR=$APP_DIR.config
  mkdir -p "$CFG_DIR"
  cp "$APP_BINARY" "$APP_DIR/Ostrelsim"
  cp -r "$DEFAULT_DATA" "$APP_DIR/Data"
  chmod -R u+w "$APP_DIR/Data"
  if [[ -n $tips ]]; then
    mkdir -p "$CFG_DIR/Ostrel"
    printf '[Options]\nShow%%20Tips%%20at%%20Startup=%s\n' "$tips" >"$CFG_DIR/Ostrel/Ostrelsim.conf"
  fi
}

INI=""  # EMULATOR.QVD of the current install
ANTENNAS=""
RUN_AS=()  # a command that runs the program as another user (see bad_data.sh)

start_app() {
  INI=$APP_DIR/Data/EMULATOR.QVD
  ANTENNAS=$APP_DIR/Data/ANTENNAS.QVD
  (
    cd "$APP_DIR" || exit 1
    exec "${RUN_AS[@]}" env DISPLAY="$E2E_DISPLAY" QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion \
      QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_ACCESSIBILITY=0 \
      QT_XCB_GL_INTEGRATION=none LANG=C.UTF-8 LC_ALL=C.UTF-8 \
      HOME="${RUN_HOME:-$SCRATCH/home}" XDG_CONFIG_HOME="$CFG_DIR" \
      XDG_DATA_HOME="${RUN_HOME:-$SCRATCH/home}/.local/share" \
      XDG_RUNTIME_DIR="${RUN_RUNTIME:-$SCRATCH/runtime}" ./Ostrelsim
  ) >>"$SCRATCH/app.log" 2>&1 &
  APP_PID=$!
  echo "$APP_PID" >"$SCRATCH/app.pid"
  APP_EXIT=""
}

# Sets APP_EXIT to the exit status of the program, which has ended.
collect_exit_status() {
  [[ -n $APP_EXIT ]] && return
  wait "$APP_PID" 2>/dev/null
  APP_EXIT=$?
}

# The program must end by itself (after Close) with status 0.
expect_app_exit() {
  ALLOW_EXIT=1 wait_until "the program ends" app_ended
  collect_exit_status
  APP_PID=""
  : >"$SCRATCH/app.pid"
  [[ $APP_EXIT == 0 ]] || fail "the program ended with status $APP_EXIT"
}

stop_app() {
  if app_running; then
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
  fi
  APP_PID=""
  : >"$SCRATCH/app.pid"
}

# ---------------------------------------------------------------------------------------
# Windows

# Visible windows of the program except tooltips, one id per line, sorted.
app_windows() {
  local w
  for w in $(x xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    x xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || echo "$w"
  done | sort
}

# new_windows BEFORE: the program's windows that were not in the list BEFORE.
new_windows() { comm -13 <(echo "$1") <(app_windows); }
window_opened_since() { [[ -n $(new_windows "$1") ]]; }
no_window_opened_since() { [[ -z $(new_windows "$1") ]]; }

visible_window_named() { x xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }

window_shown() { [[ -n $(visible_window_named "$1") ]]; }
window_gone() { [[ -z $(visible_window_named "$1") ]]; }

# wait_window REGEX: waits for a visible window whose title matches.
wait_window() { wait_until "a window titled /$1/ appears" window_shown "$1"; }

wait_window_gone() { wait_until "the window titled /$1/ closes" window_gone "$1"; }

PANEL_TITLE='^Ostrel$'
GRAPH_TITLE='^Ostrel SWR Graph$'
TIPS_TITLE='^Ostrel Tip of the Day$'

# use_window REGEX: makes that window the one whose client area the coordinates of the
# input and screen helpers below are relative to (WIN, OX, OY).
use_window() {
  wait_window "$1"
  WIN=$(visible_window_named "$1")
  local info
  info=$(x xwininfo -id "$WIN")
  OX=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  OY=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
}

# Gives WIN the keyboard focus (as a click on its title would); bounded, as --sync waits
# for the window manager.
activate() { x timeout 10 xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true; }

# ---------------------------------------------------------------------------------------
# Input (XTEST through xdotool), coordinates relative to the client area of WIN

move_to() { x xdotool mousemove $((OX + $1)) $((OY + $2)); }
click_at() { move_to "$1" "$2"; sleep 0.05; x xdotool click "${3:-1}"; }
click_on() { local c; c=$(centre "$1"); click_at $c "${2:-1}"; }
# Several wheel notches: button 4 turns up, 5 down.
wheel_at() {
  move_to "$1" "$2"
  sleep 0.05
  x xdotool click --repeat "${4:-1}" --delay 80 "$3"
}
key() { x xdotool key --delay 40 "$@"; }
# Moves the pointer onto a spot without a tooltip or hover look (a meter face of the main
# window, the date line of the graph window), so that no tooltip covers what is compared.
park() {
  if [[ $WIN == "$(visible_window_named "$GRAPH_TITLE")" ]]; then
    move_to 60 470
  else
    move_to 150 150
  fi
}
type_text() { x xdotool type --delay 40 -- "$1"; }

# A real drag: press, move in steps with short pauses (so the toolkit sees the drag start
# and the drop target sees the pointer enter), release.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i steps=12
  move_to "$x1" "$y1"
  sleep 0.1
  x xdotool mousedown 1
  sleep 0.1
  for ((i = 1; i <= steps; i++)); do
    move_to $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.05
  done
  sleep 0.15
  x xdotool mouseup 1
}

# ---------------------------------------------------------------------------------------
# Screen

# region_hash X Y W H: a hash of the pixels of that rectangle of WIN.
region_hash() {
  x import -window root -crop "${3}x${4}+$((OX + $1))+$((OY + $2))" -depth 8 rgb:- 2>/dev/null |
    md5sum | cut -d' ' -f1
}

# settled_hash X Y W H: region_hash once the region has stopped changing (a repaint that a
# slow build is still doing must not become the picture a later check compares against).
settled_hash() {
  local previous current i
  previous=$(region_hash "$@")
  for ((i = 0; i < 50; i++)); do
    sleep 0.1
    current=$(region_hash "$@")
    [[ $current == "$previous" ]] && break
    previous=$current
  done
  echo "$current"
}

region_differs() { [[ $(region_hash "$1" "$2" "$3" "$4") != "$5" ]]; }

# count_colour X Y W H R G B [TOLERANCE]: pixels of the rectangle within TOLERANCE of the
# colour in every channel.
count_colour() {
  x import -window root -crop "${3}x${4}+$((OX + $1))+$((OY + $2))" -depth 8 rgb:- 2>/dev/null |
    od -An -v -tu1 -w3 |
    awk -v r="$5" -v g="$6" -v b="$7" -v t="${8:-0}" '
      function d(a, c) { return a > c ? a - c : c - a }
      NF == 3 && d($1, r) <= t && d($2, g) <= t && d($3, b) <= t { n++ }
      END { print n + 0 }'
}

colour_present() { (($(count_colour "$@") >= 3)); }

# ink_pixels X Y W H: dark pixels (black or navy text and its core), as opposed to the light
# greys of disabled text and the button faces.
ink_pixels() {
  x import -window root -crop "${3}x${4}+$((OX + $1))+$((OY + $2))" -depth 8 rgb:- 2>/dev/null |
    od -An -v -tu1 -w3 | awk 'NF == 3 && $1 + $2 + $3 < 330 { n++ } END { print n + 0 }'
}

# ---------------------------------------------------------------------------------------
# Files

# ini_value FILE SECTION KEY
ini_value() {
  tr -d '\r' <"$1" | awk -v s="[$2]" -v k="$3" '
    /^\[/ { in_s = ($0 == s) }
    in_s && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }'
}

user_setting() { ini_value "$INI" USER-SECTION "$1"; }
system_flag() { ini_value "$INI" SYSTEM-SECTION "$1"; }

setting_is() { [[ $(user_setting "$1") == "$2" ]]; }
flag_is() { [[ $(system_flag "$1") == "$2" ]]; }

wait_setting() {
  poll setting_is "$1" "$2" || fail "${3:-EMULATOR.QVD} should read $1=$2, it reads $1=$(user_setting "$1")"
}

expect_setting() {
  local now
  now=$(user_setting "$1")
  [[ $now == "$2" ]] || fail "${3:-EMULATOR.QVD}: expected $1=$2, found $1=$now"
}

antenna_lines() { tr -d '\r' <"$ANTENNAS"; }

# The per-user option "Show Tips at Startup" as the program stored it.
tips_option() {
  sed -n 's/^Show%20Tips%20at%20Startup=//p' "$CFG_DIR/Ostrel/Ostrelsim.conf" 2>/dev/null
}
tips_option_is() { [[ $(tips_option) == "$1" ]]; }

clipboard() { x xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [[ $(clipboard) == "$1" ]]; }
# Puts text on the clipboard; xclip stays in the background to hand it out.
set_clipboard() { printf %s "$1" | x xclip -i -selection clipboard >/dev/null 2>&1; }
antenna_listed() { antenna_lines | grep -qxF -- "$1"; }
