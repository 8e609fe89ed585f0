# Damaged and unusual Data folders against the real program: one table, a row per state of
# the folder or of one of its files. Every row runs the same short journey (start, drop an
# element, move a slider, choose a band, add an antenna, close) and then checks that
#  - the program neither crashed nor hung and ended with status 0,
#  - every message it showed is one the row expects, and none came twice,
#  - no byte of a file the journey does not write was lost (the tips file stays as it was,
#    the antenna list only gains the new name at its end, the settings file keeps every line
#    but those of the settings the journey changes, a hard link stays one file).
# The rows run as an ordinary user (nobody, when the suite runs as root), for whom file
# permissions bind. Each row's outcome goes to $E2E_OUTCOMES (default: the case output).

# ---------------------------------------------------------------------------------------
# The table: name, file, state, the message titles the row expects (comma separated, or -).
#
# A state of a file is one of: missing, empty, dir (a directory in its place), binary,
# long-line (a 10 MB line before the usual lines), cr-only (lines ended by CR alone),
# utf8-mark (UTF-8 with a byte-order mark and a line of non-ASCII text), utf16 (UTF-16 with
# its mark), read-only, folder-read-only (the folder 555, the file writable), symlink (the
# file lives elsewhere), hard-link (the file has a second name).

NOT_SAVED="Settings Not Saved"
NO_ANTENNAS="Antenna Data File Missing"
ANTENNA_REFUSED="Antenna Not Added"
NO_FOLDER="Data Folder Not Created"

BAD_FILE_STATES=(missing empty dir binary long-line cr-only utf8-mark utf16 read-only
  folder-read-only symlink hard-link)

# expected_messages FILE STATE: the titles a sound program shows for that row.
expected_messages() {
  case $1:$2 in
    EMULATOR.QVD:dir | EMULATOR.QVD:read-only) echo "$NOT_SAVED" ;;
    # Without write access to the folder the missing file cannot be created.
    EMULATOR.QVD:folder-read-only) echo - ;;
    ANTENNAS.QVD:missing | ANTENNAS.QVD:dir) echo "$NO_ANTENNAS,$ANTENNA_REFUSED" ;;
    # A 10 MB name leaves no room under the list's size limit: the list is full.
    ANTENNAS.QVD:read-only | ANTENNAS.QVD:long-line) echo "$ANTENNA_REFUSED" ;;
    *) echo - ;;
  esac
}

# ---------------------------------------------------------------------------------------
# Making the states

DATA=""       # the Data folder of the current row
KEPT=""       # copies of the files as they were before the journey
JOURNEY_NAME="Test Yagi"

# A line of text outside ASCII, for the encodings' rows.
non_ascii_line() {
  case $1 in
    TOD.QVD) printf 'Keep the SWR ≤ 1.5 at 25 °C – the µ-match needs no tuner.' ;;
    ANTENNAS.QVD) printf 'Måst Ørn Δ-Loop' ;;
    *) printf '; Notizen: Größe µ' ;;
  esac
}

# The file's text as it stands, with LF line ends.
plain_text() { tr -d '\r' <"$DATA/$1"; }
with_crlf() { sed 's/$/\r/'; }

# transformed FILE STATE: the text of FILE in one of the states of its contents.
transformed() {
  case $2 in
    long-line) head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' 'A'; printf '\r\n'; plain_text "$1" | with_crlf ;;
    cr-only) plain_text "$1" | tr '\n' '\r' ;;
    utf8-mark)
      { printf '\xef\xbb\xbf'; plain_text "$1" | iconv -f LATIN1 -t UTF-8; non_ascii_line "$1"; printf '\n'; } |
        with_crlf ;;
    utf16) { plain_text "$1"; non_ascii_line "$1" | iconv -f UTF-8 -t LATIN1//TRANSLIT; printf '\n'; } |
      with_crlf | iconv -f LATIN1 -t UTF-16 ;;
  esac
}

# make_file_state FILE STATE: puts FILE of $DATA into STATE.
make_file_state() {
  local f=$DATA/$1
  # A settings file as a person keeps it: a comment and a section of their own, whose lines
  # must outlive every write of the program.
  [[ $1 == EMULATOR.QVD ]] && printf '; station notes\r\n[MY-SECTION]\r\nRig=FT 101\r\n' >>"$f"
  case $2 in
    missing) rm -f "$f" ;;
    empty) : >"$f" ;;
    dir) rm -f "$f" && mkdir "$f" ;;
    # Real binary bytes (NULs, control bytes, 8-bit bytes), the same in every run of a build.
    binary) tail -c +4097 "$APP_BINARY" | head -c 4096 >"$f" ;;
    # The new text is made from the file as it stands, then put in its place.
    long-line | cr-only | utf8-mark | utf16) transformed "$1" "$2" >"$f.new" && mv "$f.new" "$f" ;;
    read-only) chmod 444 "$f" ;;
    folder-read-only) chmod 666 "$f" 2>/dev/null; chmod 555 "$DATA" ;;
    symlink) mkdir -p "$APP_DIR/elsewhere" && mv "$f" "$APP_DIR/elsewhere/$1" &&
      ln -s "$APP_DIR/elsewhere/$1" "$f" ;;
    hard-link) ln "$f" "$APP_DIR/$1.second-name" ;;
    *) fail "no such file state: $2" ;;
  esac
}

# ---------------------------------------------------------------------------------------
# Running as an ordinary user

# As root, the rows run as nobody: the install (and the X session's runtime folders) are
# handed to that user, and the scratch folder is made passable.
bad_data_user() {
  RUN_AS=() RUN_HOME="" RUN_RUNTIME=""
  ((EUID == 0)) || return 0
  command -v setpriv >/dev/null || fail "setpriv (util-linux) is needed to run as nobody"
  local uid gid
  uid=$(id -u nobody) && gid=$(id -g nobody) || fail "there is no user nobody"
  chmod 711 "$SCRATCH"
  chown -R "$uid:$gid" "$APP_DIR" "$CFG_DIR"
  mkdir -p "$SCRATCH/nobody-home" "$SCRATCH/nobody-runtime"
  chmod 700 "$SCRATCH/nobody-runtime"
  chown "$uid:$gid" "$SCRATCH/nobody-home" "$SCRATCH/nobody-runtime"
  RUN_AS=(${E2E_WRAP:-} setpriv --reuid="$uid" --regid="$gid" --clear-groups)
  RUN_HOME=$SCRATCH/nobody-home RUN_RUNTIME=$SCRATCH/nobody-runtime
}

# ---------------------------------------------------------------------------------------
# Messages

SEEN=()  # titles of the messages shown in this row, in order

# The program's message boxes and questions on screen (dialog windows other than the tip of
# the day), one id per line.
app_dialogs() {
  local w
  for w in $(app_windows); do
    x xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
    [[ $(x xdotool getwindowname "$w" 2>/dev/null) =~ $TIPS_TITLE ]] && continue
    echo "$w"
  done
}

# Answers one message box with Enter (its default button: OK, or Yes for the question the
# journey asks) and notes its title.
answer_dialog() {
  local w=$1 title
  title=$(x xdotool getwindowname "$w")
  SEEN+=("$title")
  # E2E_KEEP=1 keeps a picture of every message in the artifacts folder.
  [[ ${E2E_KEEP:-} == 1 ]] &&
    x import -window "$w" "$ARTIFACTS/${CASE_NAME}-message-${#SEEN[@]}.png" 2>/dev/null
  x timeout 10 xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
  key Return
  wait_until "the message \"$title\" closes on Enter" eval "! app_windows | grep -qx $w"
}

# Whether the main window takes input again: its popup menu opens on a right-click on the
# "SWR Value" heading (a message box would keep it from opening) and closes on Escape.
panel_answers() {
  local before
  before=$(app_windows)
  click_at $(centre lblSWRValue) 3
  local deadline=$((SECONDS + 3))
  while ((SECONDS < deadline)); do
    if window_opened_since "$before" && [[ -z $(app_dialogs) ]]; then
      key Escape
      wait_until "the popup menu closes on Escape" no_window_opened_since "$before"
      return 0
    fi
    [[ -n $(app_dialogs) ]] && return 1
    sleep 0.1
  done
  return 1
}

# Answers every message the last step brought up, until the main window takes input again.
settle() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) d
  while ((SECONDS < deadline)); do
    d=$(app_dialogs | head -n1)
    if [[ -n $d ]]; then
      answer_dialog "$d"
      continue
    fi
    use_window "$PANEL_TITLE"
    panel_answers && { park; return 0; }
  done
  fail "the main window does not take input again after: $1"
}

# ---------------------------------------------------------------------------------------
# The journey

# Up to the main window: the tip of the day (when it shows) is closed with Enter, any
# message answered.
reach_panel() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) d
  while ((SECONDS < deadline)); do
    d=$(app_dialogs | head -n1)
    if [[ -n $d ]]; then
      answer_dialog "$d"
    elif window_shown "$TIPS_TITLE"; then
      WIN=$(visible_window_named "$TIPS_TITLE")
      activate
      key Return
      wait_window_gone "$TIPS_TITLE"
    elif window_shown "$PANEL_TITLE"; then
      settle "the start"
      return 0
    elif app_ended; then
      collect_exit_status
      fail "the program ended (status $APP_EXIT) before its main window showed"
    fi
    sleep 0.1
  done
  fail "the main window did not show"
}

journey() {
  start_app
  reach_panel
  use_window "$PANEL_TITLE"
  activate

  local before
  before=$(settled_hash $(rect Picture1_0))
  click_on cmdCase
  park
  wait_until "the storage case opens" case_is_open
  drag_to_socket 1 0
  settle "dropping an element"
  wait_until "the FWD socket shows the element" region_differs $(rect Picture1_0) "$before"

  # A click on the arrow is a step too small to see on a 2500 W element; End moves the
  # thumb to the other end.
  before=$(settled_hash $(rect HScrollFWDPower))
  click_at $(scroll_right_arrow HScrollFWDPower)
  key End
  settle "moving the slider"
  wait_until "the slider moves" region_differs $(rect HScrollFWDPower) "$before"
  close_case

  before=$(settled_hash $(rect lstFrequency))
  click_list_row cboBand 3
  settle "choosing a band item"
  wait_until "the frequency list shows the band item" region_differs $(rect lstFrequency) "$before"

  click_at $(combo_text cboAntenna)
  key ctrl+a
  type_text "$JOURNEY_NAME"
  key Return
  settle "typing a new antenna name and Enter"

  click_on cmdClose
  local deadline=$((SECONDS + E2E_TIMEOUT)) d
  while app_running && ((SECONDS < deadline)); do
    d=$(app_dialogs | head -n1)
    [[ -n $d ]] && answer_dialog "$d"
    sleep 0.1
  done
  expect_app_exit
}

# ---------------------------------------------------------------------------------------
# Checks after the journey

# The settings the journey writes; every other line of the settings file must stay.
JOURNEY_KEYS='FWDSlug|FWDPower|REFSlug|REFPower|Band|Antenna|FirstRun|Configured'

# Lines of a settings file as text, one per line (UTF-16 decoded; CR, LF and CR LF each end
# a line), without the lines of the keys the journey writes and without the sections'
# headers (a section the file lacked is added), sorted.
settings_lines() {
  local f=$1
  if [[ $(head -c 2 "$f" | od -An -tx1 | tr -d ' ') == fffe ]]; then
    iconv -f UTF-16 -t UTF-8 "$f"
  else
    cat "$f"
  fi | sed '1s/^\xef\xbb\xbf//' | tr '\r' '\n' |
    grep -avE "^[[:space:]]*($JOURNEY_KEYS)[[:space:]]*=|^[[:space:]]*\[" | grep -av '^$' | sort
}

keep_files() {
  KEPT=$APP_DIR.kept
  mkdir -p "$KEPT"
  [[ -f $DATA ]] && cp "$DATA" "$KEPT/Data"
  local f
  for f in EMULATOR.QVD ANTENNAS.QVD TOD.QVD; do
    [[ -f $DATA/$f ]] && cp "$DATA/$f" "$KEPT/$f"
  done
}

check_files_kept() {
  local f=$KEPT/Data
  if [[ -f $f ]] && ! cmp -s "$f" "$DATA"; then
    fail "the file in place of the Data folder changed"
  fi
  f=$KEPT/TOD.QVD
  if [[ -f $f ]] && ! cmp -s "$f" "$DATA/TOD.QVD"; then
    fail "the tips file changed"
  fi
  f=$KEPT/ANTENNAS.QVD
  if [[ -f $f ]]; then
    [[ -f $DATA/ANTENNAS.QVD ]] || fail "the antenna list is gone"
    cmp -s -n "$(stat -c %s "$f")" "$f" "$DATA/ANTENNAS.QVD" ||
      fail "the antenna list lost or changed bytes it had (it may only gain a name at its end)"
  fi
  f=$KEPT/EMULATOR.QVD
  if [[ -f $f ]]; then
    [[ -f $DATA/EMULATOR.QVD ]] || fail "the settings file is gone"
    local lost
    lost=$(LC_ALL=C comm -23 <(LC_ALL=C settings_lines "$f") <(LC_ALL=C settings_lines "$DATA/EMULATOR.QVD"))
    [[ -z $lost ]] || fail "the settings file lost lines: $(head -c 200 <<<"$lost" | tr '\n\r\0' '|||')"
  fi
  for f in "$APP_DIR"/*.second-name; do
    [[ -e $f ]] || continue
    local name=${f##*/}
    cmp -s "$f" "$DATA/${name%.second-name}" || fail "${name%.second-name} is no longer one file with its second name"
  done
  for f in "$APP_DIR"/elsewhere/*; do
    [[ -e $f ]] || continue
    [[ -L $DATA/${f##*/} ]] || fail "${f##*/} is no longer a link to the file elsewhere"
  done
}

# check_messages EXPECTED: every title seen is expected, none twice, and every expected one
# came.
check_messages() {
  local expected=$1 t
  local -A count=()
  for t in "${SEEN[@]}"; do
    [[ $t == "Add Antenna?" ]] && continue
    count[$t]=$((${count[$t]:-0} + 1))
    ((${count[$t]} == 1)) || fail "the message \"$t\" came ${count[$t]} times (all: ${SEEN[*]})"
    [[ ,$expected, == *",$t,"* ]] || fail "an unexpected message: \"$t\" (expected: $expected; all: ${SEEN[*]})"
  done
  [[ $expected == - ]] && return
  local IFS=,
  for t in $expected; do
    [[ -n ${count[$t]:-} ]] || fail "the message \"$t\" did not come"
  done
}

outcome() {
  local line="$1: $(IFS=,; echo "${SEEN[*]:-no message}")"
  echo "    $line"
  [[ -n ${E2E_OUTCOMES:-} ]] && echo "$line" >>"$E2E_OUTCOMES"
  return 0
}

# bad_data_row NAME SETUP EXPECTED [--tips]: a fresh install, SETUP run on it, the journey,
# the checks.
bad_data_row() {
  local name=$1 setup=$2 expected=$3 tips=0
  [[ ${4:-} == --tips ]] && tips=1
  # E2E_ROWS=REGEX runs only the rows whose names match.
  [[ -z ${E2E_ROWS:-} || $name =~ $E2E_ROWS ]] || return 0
  echo "    row: $name"
  (
    trap 'stop_app; undo_full_fs' EXIT
    SEEN=()
    fresh_install --tips "$tips"
    DATA=$APP_DIR/Data
    bad_data_user
    eval "$setup"
    keep_files
    bad_data_user
    journey
    check_files_kept
    check_messages "$expected"
    outcome "$name"
    # A folder left read-only would keep the scratch folder from being removed.
    chmod u+w "$DATA" 2>/dev/null
    return 0
  ) || exit 1
}

# Rows of one data file in every state.
file_rows() {
  local file=$1 tips=${2:-} state
  for state in "${BAD_FILE_STATES[@]}"; do
    bad_data_row "$file $state" "make_file_state $file $state" "$(expected_messages "$file" "$state")" $tips
  done
}

# ---------------------------------------------------------------------------------------
# States of the whole folder

FULL_FS=""

# A file system with no room left: a small tmpfs (mounted as root) holding the Data files and
# a filler that takes every free block. The settings file is padded to fill its last block
# exactly, so that it cannot grow by a byte.
full_fs() {
  if ((EUID != 0)); then
    [[ ${CI:-} == true ]] && fail "the full file system row needs root to mount a tmpfs"
    echo "    skipped: the full file system row needs root to mount a tmpfs"
    return 1
  fi
  local files=$APP_DIR/data-files
  mv "$DATA" "$files" && mkdir "$DATA" || fail "could not move the Data files aside"
  mount -t tmpfs -o size=64k,mode=0755 ostrel-e2e-full "$DATA" || fail "could not mount a tmpfs"
  FULL_FS=$DATA
  cp -a "$files/." "$DATA/"
  local f=$DATA/EMULATOR.QVD pad
  printf '; station notes\r\n' >>"$f"
  pad=$((4096 - $(stat -c %s "$f") % 4096 - 2))
  { head -c "$pad" /dev/zero | tr '\0' ';'; printf '\r\n'; } >>"$f"
  dd if=/dev/zero of="$DATA/filler" bs=4096 2>/dev/null
  [[ $(stat -f -c %a "$DATA") == 0 ]] || fail "the tmpfs still has free blocks"
}

undo_full_fs() {
  [[ -n $FULL_FS ]] && umount "$FULL_FS" 2>/dev/null
  FULL_FS=""
}

# A home where no data folder can be made (a file where ~/.local should be).
unusable_home() {
  local home=${RUN_HOME:-$SCRATCH/home}
  rm -rf "$home/.local"
  echo "not a folder" >"$home/.local"
}

ten_thousand_antennas() {
  local i
  for ((i = 1; i <= 10000; i++)); do printf 'Antenna %05d\r\n' "$i"; done >"$DATA/ANTENNAS.QVD"
}

# ---------------------------------------------------------------------------------------
# The cases

case_bad_data_folder() {
  # Without Data beside it the program makes the user's own folder; a copy outside an
  # install has no default files to put there.
  bad_data_row "no Data folder" 'rm -rf "$DATA"' "$NO_ANTENNAS,$ANTENNA_REFUSED"
  bad_data_row "no Data folder and no room in the home" 'rm -rf "$DATA" && unusable_home' \
    "$NO_FOLDER,$NOT_SAVED,$NO_ANTENNAS,$ANTENNA_REFUSED"
  bad_data_row "Data is a file" 'rm -rf "$DATA" && echo "not a folder" >"$DATA"' \
    "$NOT_SAVED,$NO_ANTENNAS,$ANTENNA_REFUSED"
  if ((EUID == 0)) || [[ ${CI:-} == true ]]; then
    bad_data_row "full file system" full_fs "$NOT_SAVED"
  fi
  # 10,000 names pass the list's size limit: they load, and a new one is refused.
  bad_data_row "10,000 antenna names" ten_thousand_antennas "$ANTENNA_REFUSED"
  bad_data_row "tips file of one empty line" 'printf "\r\n" >"$DATA/TOD.QVD"' - --tips
}

case_bad_settings_file() {
  file_rows EMULATOR.QVD
}

case_bad_antenna_file() {
  file_rows ANTENNAS.QVD
}

case_bad_tips_file() {
  file_rows TOD.QVD --tips
}
