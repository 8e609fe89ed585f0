# The journeys of the end-to-end suite, one function case_NAME each, run in this order by
# run.sh (ctest runs each as its own test). Every case starts the program on a fresh install
# and drives it only with the pointer and the keyboard.

# ---------------------------------------------------------------------------------------
# Steps shared by the cases

# A fresh install with the tip of the day switched off, started up to its main window.
start_fresh() {
  fresh_install --tips 0
  start_app
  use_window "$PANEL_TITLE"
  activate
}

# An enabled button's caption is dark (black, or navy on the graph window); a disabled
# one is light grey, so it has no dark pixels at all.
button_enabled() { (($(ink_pixels $(inner "$1" 5)) >= 10)); }
button_disabled() { (($(ink_pixels $(inner "$1" 5)) == 0)); }

# The case is open once the red band letters of its first row sit where the open case
# shows them and the case button is enabled again (it is disabled while the case slides).
case_is_open() { colour_present $(rect Image1_0) 232 74 60 16 && button_enabled cmdCase; }
# Closed: the choosers' navy headings are back and the button is enabled again.
case_is_closed() { colour_present $(rect lblcboAntenna) 0 0 128 30 && button_enabled cmdCase; }

open_case() {
  click_on cmdCase
  park
  wait_until "the storage case opens" case_is_open
}

close_case() {
  click_on cmdCase
  park
  wait_until "the storage case closes" case_is_closed
}

# drag_to_socket COLUMN SIDE: drags the picture shown in the first row of the open case,
# column COLUMN, into socket SIDE (0 FWD, 1 REF).
drag_to_socket() {
  drag $(centre "Image1_$1") $(centre "Picture1_$2")
  park
}

# drop_element IMAGE SIDE: with the case at its top, drops element IMAGE (0 to 4) into
# socket SIDE and waits for the settings file to name it.
drop_element() {
  local setting=FWDSlug
  ((${2} == 1)) && setting=REFSlug
  drag_to_socket "$1" "$2"
  wait_setting $setting "$1" "after dropping element $1 into socket $2, EMULATOR.QVD"
}

slider_of() { ((${1} == 0)) && echo HScrollFWDPower || echo HScrollREFPower; }

# insert_element IMAGE SIDE: into a socket whose slider is empty or not at 0, so that the
# slider visibly takes the element (the reflected element turns over first; the slider is
# set only after that).
insert_element() {
  local slider before
  slider=$(slider_of "$2")
  before=$(settled_hash $(rect "$slider"))
  drop_element "$1" "$2"
  wait_until "the $slider slider takes element $1" region_differs $(rect "$slider") "$before"
}

# focus_slider SIDE: a click on the slider's left arrow, which leaves a slider at 0 there.
focus_slider() {
  click_at $(scroll_left_arrow "$(slider_of "$1")")
  park
}

# Proof that the main window has handled all input sent before: its popup menu opens on a
# right-click on the "SWR Value" heading (a message box would keep it from opening) and
# closes on Escape.
main_barrier() {
  local before
  before=$(app_windows)
  click_at $(centre lblSWRValue) 3
  wait_until "the popup menu opens on a right-click (is the main window blocked?)" \
    window_opened_since "$before"
  key Escape
  wait_until "the popup menu closes on Escape" no_window_opened_since "$before"
  park
}

# The same for the graph window: Alt+G opens the print window, Escape closes it.
graph_barrier() {
  key alt+g
  wait_window '^Ostrel Graph Printer$'
  key Escape
  wait_window_gone '^Ostrel Graph Printer$'
}

# choose_in_list_box BOX TEXT: opens the combo box's list with a click on its arrow and
# picks the row that starts with TEXT by typing it and pressing Enter.
choose_in_list_box() {
  local before
  before=$(app_windows)
  click_at $(combo_arrow "$1")
  wait_until "the list of $1 opens" window_opened_since "$before"
  type_text "$2"
  key Return
  wait_until "the list of $1 closes" no_window_opened_since "$before"
}

# click_list_row BOX ROW: opens the combo box's list and clicks its row ROW (from 0).
click_list_row() {
  local before popup px py
  before=$(app_windows)
  click_at $(combo_arrow "$1")
  wait_until "the list of $1 opens" window_opened_since "$before"
  popup=$(new_windows "$before" | head -n1)
  read -r px py < <(x xwininfo -id "$popup" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
  # Rows of the open list are LIST_ROW pixels high below a one-pixel frame.
  x xdotool mousemove $((px + 60)) $((py + 1 + $2 * LIST_ROW + LIST_ROW / 2)) click 1
  wait_until "the list of $1 closes" no_window_opened_since "$before"
  park
}

# Height of a row in the list boxes and the combo boxes' open lists (bold 8.25 pt).
LIST_ROW=13

# The graph window open, with "20 Meters Mid" chosen in its own band box.
open_graph_with_band() {
  use_window "$PANEL_TITLE"
  click_on cmdSWRChart
  use_window "$GRAPH_TITLE"
  activate
  choose_in_list_box graph.cboBand "20 Meters M"
  park
  # The band item's rows are drawn at their initial 1.5, in the chart's teal.
  wait_until "the graph shows the rows of the band item" colour_present $(rect graph.SWRChart) 0 128 128
}

# A hand entry of 2.75 (orange in the chart) for the third frequency: the frequency picked
# with the mouse, the value typed, Add Entry pressed from the keyboard.
hand_entry_275() {
  click_at $(list_row graph.lstFrequency 2 $LIST_ROW)
  click_on graph.txtSWRValue
  key End BackSpace BackSpace BackSpace BackSpace
  type_text 2.75
  key Tab space
  park
  wait_until "the hand entry 2.75 shows as an orange point" colour_present $(rect graph.SWRChart) 224 112 0
}

# expect_hand_entry_kept SWR_BOX_HASH WHAT: after WHAT (a user action that is no band choice)
# the SWR box looks as it did (settled_hash of its rectangle before) and the hand entry shows.
expect_hand_entry_kept() {
  [[ $(region_hash $(rect graph.txtSWRValue)) == "$1" ]] || fail "$2 reset the SWR box"
  colour_present $(rect graph.SWRChart) 224 112 0 || fail "$2 lost the hand entry"
}

# ---------------------------------------------------------------------------------------
# Start-up

# The tip of the day comes first; the main window opens when it closes. Unticking "Show Tips
# at Startup" makes the next start go straight to the main window.
case_first_run() {
  fresh_install
  start_app
  use_window "$TIPS_TITLE"
  activate
  window_gone "$PANEL_TITLE" || fail "the main window is up while the tip of the day is shown"
  [[ $(system_flag FirstRun) == 1 ]] || fail "FirstRun was cleared before the main window loaded"
  key alt+t
  wait_until "unticking Show Tips at Startup stores 0" tips_option_is 0
  key Return
  use_window "$PANEL_TITLE"
  wait_window_gone "$TIPS_TITLE"
  wait_until "the first start clears FirstRun" flag_is FirstRun 0
  click_on cmdClose
  expect_app_exit
  start_app
  use_window "$PANEL_TITLE"
  window_gone "$TIPS_TITLE" || fail "the tip of the day came back although it was switched off"
}

# Enter on a focused "Next Tip" presses that button: the next tip shows and the window
# stays open.
case_next_tip_by_enter() {
  fresh_install
  start_app
  use_window "$TIPS_TITLE"
  activate
  # Sequential, so that the next tip is another line; then Tab past the check box and OK.
  key alt+u Tab Tab Tab
  # The tip text lies on the white card left of the buttons (laid out by Qt layouts in
  # shell/ui/TipsOfDay.cpp, in a window of fixed size).
  local tip
  tip=$(settled_hash 90 60 250 180)
  key Return
  wait_until "Enter changes the tip or closes the window" \
    eval "window_gone '$TIPS_TITLE' || region_differs 90 60 250 180 $tip"
  window_shown "$TIPS_TITLE" || fail "Enter on the focused Next Tip button closed the tips window"
  window_gone "$PANEL_TITLE" || fail "Enter on Next Tip opened the main window"
}

# ---------------------------------------------------------------------------------------
# Storage case, sockets and sliders

# An empty socket's slider asks for an element and OK opens the case; elements are dragged
# into both sockets, replaced, and the same element may sit in both.
case_elements_by_drag() {
  start_fresh
  click_at $(scroll_left_arrow HScrollFWDPower)
  wait_window '^Insert Meter Element$'
  key Return
  wait_window_gone '^Insert Meter Element$'
  park
  wait_until "OK in Insert Meter Element opens the storage case" case_is_open
  insert_element 1 0
  insert_element 3 1
  # A new element replaces the old one and sets its slider back to 0.
  focus_slider 1
  key End
  wait_setting REFPower 500
  drop_element 1 1
  wait_setting REFPower 0
  drop_element 2 0
  close_case
}

# Arrows and track by mouse; the thumb dragged.
case_sliders_by_mouse() {
  start_fresh
  open_case
  insert_element 1 0 # 2500 W: 10 watts per click
  click_at $(scroll_right_arrow HScrollFWDPower)
  wait_setting FWDPower 10 "a click on the right arrow: EMULATOR.QVD"
  click_at $(scroll_track_right HScrollFWDPower)
  wait_setting FWDPower 20 "a click on the track right of the thumb: EMULATOR.QVD"
  click_at $(scroll_left_arrow HScrollFWDPower)
  wait_setting FWDPower 10 "a click on the left arrow: EMULATOR.QVD"
  # The thumb sits just right of the left arrow; drag it most of the way to the right.
  local tx ty
  read -r tx ty < <(scroll_left_arrow HScrollFWDPower)
  drag $((tx + 18)) "$ty" $((tx + 60)) "$ty"
  park
  wait_until "dragging the thumb raises the power" eval '(($(user_setting FWDPower) > 500))'
}

# Every key of a horizontal scroll bar: Right, Down and PageDown raise, Left, Up and PageUp
# lower, Home and End go to the ends.
case_slider_keys() {
  start_fresh
  open_case
  insert_element 1 0 # 2500 W: 10 watts per step and per page
  focus_slider 0
  local step k v
  for step in Right:10 Down:20 Next:30 Left:20 Up:10 Prior:0 End:2500 Home:0; do
    k=${step%%:*} v=${step#*:}
    key "$k"
    wait_setting FWDPower "$v" "after the key $k, EMULATOR.QVD"
  done
}

# A right-click on a power slider opens no menu of its own.
case_slider_right_click() {
  start_fresh
  open_case
  insert_element 1 0
  focus_slider 0
  local before
  before=$(app_windows)
  click_at $(centre HScrollFWDPower) 3
  # End proves the click was handled: it reaches the slider unless a menu took the keyboard.
  key End
  wait_until "End after the right-click raises the slider, or a menu opened" \
    eval "window_opened_since '$before' || setting_is FWDPower 2500"
  window_opened_since "$before" && fail "a right-click on the power slider opened a popup menu"
  return 0
}

# The SWR readout's colour: cyan below 2.5, orange from 2.5, red from 3.
case_swr_colours() {
  start_fresh
  open_case
  insert_element 1 0 # forward 2500 W
  focus_slider 0
  key End
  wait_setting FWDPower 2500
  local swr
  swr=$(rect lblVSWR)
  # Reflected 250 W: SWR 1.92; then 500 W: 2.62; then 1000 W: 4.44.
  insert_element 4 1
  focus_slider 1
  key End
  wait_setting REFPower 250
  wait_until "SWR 1.92 shows in cyan" colour_present $swr 0 255 255 8
  drop_element 3 1
  wait_setting REFPower 0
  key End
  wait_setting REFPower 500
  wait_until "SWR 2.62 shows in orange" colour_present $swr 255 128 0 8
  (($(count_colour $swr 0 255 255 8) == 0)) || fail "cyan is left in the orange readout"
  drop_element 2 1
  wait_setting REFPower 0
  key End
  wait_setting REFPower 1000
  wait_until "SWR 4.44 shows in red" colour_present $swr 255 0 0 8
}

# One notch of the wheel over the element pictures scrolls the case by one row.
case_case_wheel() {
  start_fresh
  open_case
  local first
  first=$(settled_hash $(rect Image1_0))
  wheel_at $(centre Image1_2) 5
  park
  wait_until "a wheel notch over the element pictures scrolls the case" \
    region_differs $(rect Image1_0) "$first"
  # One row down: the first picture is now element 5.
  drag_to_socket 0 0
  wait_setting FWDSlug 5 "the first picture after one notch down is element 5; EMULATOR.QVD"
  wheel_at $(centre Image1_2) 4
  park
  wait_until "a notch up scrolls back" eval "[[ \$(region_hash $(rect Image1_0)) == $first ]]"
}

# Alt+O opens the case from anywhere, also while the antenna box has the focus: the focus
# leaving the hidden choosers must not land on an empty slider and ask for an element.
case_alt_o_from_antenna_box() {
  start_fresh
  click_at $(combo_text cboAntenna)
  key alt+o
  park
  wait_until "Alt+O opens the case" eval "case_is_open || window_shown '^Insert Meter Element$'"
  window_gone '^Insert Meter Element$' ||
    fail "Alt+O from the antenna box asked for a meter element"
}

# Enter on the focused button presses it, as everywhere on the desktop; the first focus
# after start-up is on Open Case.
case_enter_on_focused_button() {
  start_fresh
  key Return
  park
  wait_until "Enter on the focused Open Case button opens the case" case_is_open
}

# ---------------------------------------------------------------------------------------
# Antenna, band and frequency

# Antenna and band chosen from their lists by mouse and keyboard, a frequency clicked, the
# wattmeter's SWR added to the graph.
case_choices_and_entry() {
  start_fresh
  open_case
  insert_element 1 0
  insert_element 2 1
  focus_slider 0
  key End
  wait_setting FWDPower 2500
  focus_slider 1
  key End
  wait_setting REFPower 1000 # SWR 4.44, red
  close_case
  click_list_row cboAntenna 2
  wait_setting Antenna 2 "picking the third antenna: EMULATOR.QVD"
  choose_in_list_box cboBand "20 Meters M"
  wait_until "opening the band list marks the program configured" flag_is Configured 1
  wait_setting Band 11
  click_at $(list_row lstFrequency 2 $LIST_ROW)
  park
  wait_until "a frequency click enables Add Entry" button_enabled cmdAddEntry
  click_on cmdAddEntry
  park
  wait_until "Add Entry is disabled after the entry" button_disabled cmdAddEntry
  click_on cmdSWRChart
  use_window "$GRAPH_TITLE"
  park
  wait_until "the entry 4.44 shows as a red point in the graph" \
    colour_present $(rect graph.SWRChart) 200 0 0
}

# A new name typed into the antenna box and Enter (or keypad Enter) offers to add it; OK
# appends it, in proper case, to ANTENNAS.QVD.
case_new_antenna() {
  start_fresh
  local before
  before=$(antenna_lines)
  local entry
  for entry in "beam:Return:Beam" "quad loop:KP_Enter:Quad Loop"; do
    IFS=: read -r typed enter stored <<<"$entry"
    click_at $(combo_text cboAntenna)
    key ctrl+a
    type_text "$typed"
    key "$enter"
    wait_window '^Add Antenna\?$'
    key Return
    wait_window_gone '^Add Antenna\?$'
    wait_until "OK adds $stored to ANTENNAS.QVD" antenna_listed "$stored"
    before+=$'\n'$stored
  done
  [[ $(antenna_lines) == "$before" ]] ||
    fail "ANTENNAS.QVD should be the old lines followed by Beam and Quad Loop: $(antenna_lines | tr '\n' '|')"
  (($(grep -c $'\r$' "$ANTENNAS") == $(wc -l <"$ANTENNAS"))) || fail "a line of ANTENNAS.QVD lacks CR LF"
}

# A known name typed into the antenna box is not a choice: neither Tab nor Enter saves it
# as the chosen antenna, whether typed as listed or in other letter case (and Enter asks
# nothing, the name being known).
case_typed_antenna_is_no_choice() {
  start_fresh
  local typed leave
  for typed in "Yagi 3 El" "YAGI 3 el"; do
    for leave in Tab Return; do
      click_at $(combo_text cboAntenna)
      key ctrl+a
      type_text "$typed"
      key $leave
      main_barrier
      expect_setting Antenna 0 "after typing $typed and $leave, EMULATOR.QVD"
    done
  done
}

# Text typed into the band box, ended with Enter or Tab, and a wheel notch over the box
# while it has no focus, change neither the band nor the frequency list.
case_band_box_typing() {
  start_fresh
  choose_in_list_box cboBand "20 Meters M"
  wait_setting Band 11
  park
  main_barrier
  # The rows below the first: the focus may mark the first row of the list.
  local rows list
  rows="$(rect lstFrequency | awk '{print $1 + 3, $2 + 3 + '$LIST_ROW', $3 - 20, 3 * '$LIST_ROW'}')"
  list=$(settled_hash $rows)
  local leave
  for leave in Return Tab; do
    click_at $(combo_text cboBand)
    key ctrl+a
    type_text "30 Meters"
    key $leave
    main_barrier
    expect_setting Band 11 "after typing 30 Meters and $leave in the band box, EMULATOR.QVD"
    [[ $(region_hash $rows) == "$list" ]] || fail "typing 30 Meters and $leave changed the frequency list"
  done
  # The focus is in the frequency list now.
  wheel_at $(combo_text cboBand) 5
  main_barrier
  expect_setting Band 11 "after a wheel notch over the band box, EMULATOR.QVD"
  [[ $(region_hash $rows) == "$list" ]] || fail "a wheel notch over the band box changed the frequency list"
}

# ---------------------------------------------------------------------------------------
# Graph window

# A value typed by hand and added from the keyboard shows in the graph.
case_graph_hand_entry() {
  start_fresh
  open_graph_with_band
  hand_entry_275
  # Close hides the window; View Graph shows it again with the entry.
  click_on graph.cmdClose
  wait_window_gone "$GRAPH_TITLE"
  use_window "$PANEL_TITLE"
  click_on cmdSWRChart
  use_window "$GRAPH_TITLE"
  park
  wait_until "the entry is still there after Close and View Graph" \
    colour_present $(rect graph.SWRChart) 224 112 0
}

# The graph window's Add Entry looks disabled while it is: a light grey caption, not the
# dark one of the enabled button.
case_graph_add_entry_look() {
  start_fresh
  open_graph_with_band
  button_disabled graph.cmdAddEntry ||
    fail "Add Entry of the graph window is disabled but its caption is dark ($(ink_pixels $(inner graph.cmdAddEntry 5)) dark pixels)"
  click_at $(list_row graph.lstFrequency 1 $LIST_ROW)
  park
  wait_until "a frequency click enables Add Entry (dark caption)" button_enabled graph.cmdAddEntry
  key alt+a
  park
  wait_until "Add Entry looks disabled again after the entry" button_disabled graph.cmdAddEntry
}

# Typing a band item's name into the graph window's band box and leaving it with Tab is no
# band choice: the hand entry stays.
case_graph_band_box_typing() {
  start_fresh
  open_graph_with_band
  hand_entry_275
  local value
  value=$(settled_hash $(rect graph.txtSWRValue))
  click_at $(combo_text graph.cboBand)
  key ctrl+a
  type_text "12 Meters"
  key Tab
  graph_barrier
  park
  expect_hand_entry_kept "$value" "typing 12 Meters and Tab in the graph's band box"
}

# A wheel notch over the graph window's band box while it has no focus changes nothing.
case_graph_band_wheel() {
  start_fresh
  open_graph_with_band
  hand_entry_275
  local value band
  value=$(settled_hash $(rect graph.txtSWRValue))
  band=$(settled_hash $(combo_field graph.cboBand))
  wheel_at $(combo_text graph.cboBand) 5
  graph_barrier
  park
  [[ $(region_hash $(combo_field graph.cboBand)) == "$band" ]] ||
    fail "a wheel notch over the unfocused band box changed the band item"
  expect_hand_entry_kept "$value" "a wheel notch over the unfocused band box"
}

# The SWR box edits like any text box: Ctrl+A selects all, Ctrl+C and Ctrl+V copy and paste;
# typed letters, minus signs and commas never reach it.
case_swr_box_editing() {
  start_fresh
  open_graph_with_band
  set_clipboard "sentinel"
  click_on graph.txtSWRValue
  key End BackSpace BackSpace BackSpace BackSpace
  type_text 1.35
  key ctrl+a
  type_text 1.2
  key ctrl+a ctrl+c
  poll clipboard_is 1.2 || fail "1.35, Ctrl+A, 1.2, Ctrl+A, Ctrl+C should copy 1.2; the clipboard holds '$(clipboard)'"
  set_clipboard 2.5
  key ctrl+a ctrl+v
  type_text "5x-,"
  key ctrl+a ctrl+c
  poll clipboard_is 2.55 || fail "pasting 2.5 and typing 5x-, should leave 2.55; the clipboard holds '$(clipboard)'"
}

# Print Graph prints one landscape page on the chosen printer (a CUPS PDF queue).
case_print_graph() {
  if [[ -z ${OSTREL_TEST_PRINTER:-} || -z ${OSTREL_TEST_PDF_DIR:-} ]]; then
    [[ ${CI:-} == true ]] && fail "no test printer (OSTREL_TEST_PRINTER); scripts/test.sh starts one"
    echo "    skipped: no test printer (scripts/test.sh starts one)"
    exit $SKIP_STATUS
  fi
  if ! command -v pdfinfo >/dev/null || ! command -v pdftoppm >/dev/null; then
    [[ ${CI:-} == true ]] && fail "pdfinfo and pdftoppm (poppler-utils) are missing"
    echo "    skipped: pdfinfo and pdftoppm (poppler-utils) are missing"
    exit $SKIP_STATUS
  fi
  start_fresh
  open_graph_with_band
  hand_entry_275
  key alt+g
  use_window '^Ostrel Graph Printer$'
  choose_in_list_box print.cmbPrinter "$OSTREL_TEST_PRINTER"
  local before pdf=""
  before=$(ls "$OSTREL_TEST_PDF_DIR")
  key alt+p
  new_pdf() {
    local f
    for f in $(comm -13 <(echo "$before") <(ls "$OSTREL_TEST_PDF_DIR")); do
      pdfinfo "$OSTREL_TEST_PDF_DIR/$f" >/dev/null 2>&1 && pdf=$OSTREL_TEST_PDF_DIR/$f && return 0
    done
    return 1
  }
  wait_until "a PDF comes out of the queue $OSTREL_TEST_PRINTER" new_pdf
  local pages pw ph bw bh bx by
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  [[ $pages == 1 ]] || fail "the printout has $pages pages"
  # Landscape: the graph's long side runs along the sheet's long side, whether the queue
  # stores the sheet landscape or portrait with the content turned. And it is centred.
  pdftoppm -r 30 -png -singlefile "$pdf" "$APP_DIR/page"
  read -r pw ph < <(identify -format '%w %h' "$APP_DIR/page.png")
  IFS='x+' read -r bw bh bx by < <(convert "$APP_DIR/page.png" -fuzz 5% -format '%@' info:)
  (((bw > bh) == (pw > ph))) || fail "the graph (${bw}x$bh) lies across the sheet (${pw}x$ph)"
  ((bw * 2 > pw || bh * 2 > ph)) || fail "the graph (${bw}x$bh) is far smaller than the sheet"
  ((2 * bx + bw - pw <= 4 && pw - 2 * bx - bw <= 4 && 2 * by + bh - ph <= 4 && ph - 2 * by - bh <= 4)) ||
    fail "the graph (${bw}x$bh at $bx,$by) is not centred on the sheet (${pw}x$ph)"
  rm -f "$pdf"
  key alt+f
  wait_window_gone '^Ostrel Graph Printer$'
}

# ---------------------------------------------------------------------------------------
# Popup menu, end and restart

# Right-click: the menu opens to the left of the pointer; About, Tips of the Day and Close.
case_popup_menu() {
  start_fresh
  local before menu mx my mw
  # open_menu: right-click on the left meter face; sets menu to the menu's window.
  open_menu() {
    before=$(app_windows)
    click_at 150 100 3
    wait_until "the popup menu opens" window_opened_since "$before"
    menu=$(new_windows "$before" | head -n1)
  }
  open_menu
  read -r mx my mw < <(x xwininfo -id "$menu" | awk '/Absolute upper-left X/ {x = $NF}
    /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} END {print x, y, w}')
  ((mx + mw >= OX + 148 && mx + mw <= OX + 152 && my >= OY + 98 && my <= OY + 102)) ||
    fail "the menu (${mw} wide at $mx,$my) should open left of the pointer at $((OX + 150)),$((OY + 100))"
  key Escape
  wait_until "Escape closes the menu" no_window_opened_since "$before"
  # Items: Close, Tips of the Day, Help Contents, About Ostrel (Down skips the separators).
  open_menu
  key Down Down Down Down Return
  wait_window '^About Ostrel$'
  key Escape
  wait_window_gone '^About Ostrel$'
  use_window "$PANEL_TITLE"
  open_menu
  key Down Down Return
  use_window "$TIPS_TITLE"
  key Return
  wait_window_gone "$TIPS_TITLE"
  window_shown "$PANEL_TITLE" || fail "closing the tips window from the menu hid the main window"
  use_window "$PANEL_TITLE"
  open_menu
  key Down Return
  expect_app_exit
}

# Close and start again: nothing comes back until the band list has been opened once; then
# elements, slider positions, antenna, band item and frequency list all come back.
case_restore_after_restart() {
  start_fresh
  local empty
  empty=$(settled_hash $(rect Picture1_0))
  open_case
  insert_element 1 0 # 2500 W
  insert_element 4 1 # 250 W: 2 watts per step
  close_case
  click_list_row cboAntenna 2
  wait_setting Antenna 2
  # The sliders last, so that the antenna box has lost the focus (and its caret).
  focus_slider 0
  key End
  focus_slider 1
  key Down Down Down
  wait_setting REFPower 6
  # Off the slider, whose focus frame the restarted panel (the focus on Open Case) has not.
  key Tab
  local shown=(Picture1_0 Picture1_1 HScrollFWDPower HScrollREFPower lblFwdPower lblRefPower lblVSWR)
  declare -A look
  local c
  for c in "${shown[@]}"; do look[$c]=$(settled_hash $(rect $c)); done
  local antenna
  antenna=$(settled_hash $(combo_field cboAntenna))
  click_on cmdClose
  expect_app_exit
  local saved
  saved=$(tr -d '\r' <"$INI" | grep -E '^(Antenna|FWDPower|FWDSlug|REFPower|REFSlug)=' | tr '\n' ' ')
  [[ $saved == "Antenna=2 FWDPower=2500 FWDSlug=1 REFPower=6 REFSlug=4 " ]] ||
    fail "EMULATOR.QVD after Close: $saved"

  start_app
  use_window "$PANEL_TITLE"
  choose_in_list_box cboBand "20 Meters M"
  wait_setting Band 11
  park
  # The start-up was over before the band list opened.
  [[ $(region_hash $(rect Picture1_0)) == "$empty" ]] ||
    fail "the FWD element came back although the band list had never been opened"
  look[lstFrequency]=$(settled_hash $(rect lstFrequency))
  click_on cmdClose
  expect_app_exit

  start_app
  use_window "$PANEL_TITLE"
  park
  for c in "${shown[@]}" lstFrequency; do
    wait_until "$c shows what it showed before the restart" eval "[[ \$(region_hash $(rect $c)) == ${look[$c]} ]]"
  done
  [[ $(region_hash $(combo_field cboAntenna)) == "$antenna" ]] || fail "the antenna box does not show the antenna of before"
  expect_setting FWDPower 2500 "after the restart, EMULATOR.QVD"
  expect_setting REFPower 6 "after the restart, EMULATOR.QVD"
}

# ---------------------------------------------------------------------------------------
# The keyboard alone

# The whole wattmeter journey without the mouse: the case opened, an element put into each
# socket from the focused picture, both powers set, the SWR read off the screen, antenna,
# band and frequency chosen and the entry added and seen in the graph.
case_keyboard_journey() {
  start_fresh
  key Return # the first focus is on Open Case
  wait_until "Enter on Open Case opens the case" case_is_open
  local second
  second=$(settled_hash $(rect Image1_1))
  key Tab Right
  wait_until "the focus frame moves onto the second picture" \
    region_differs $(rect Image1_1) "$second"
  key Return # element 1, 2500 W, into FWD
  wait_setting FWDSlug 1 "after Enter on the second picture, EMULATOR.QVD"
  key Right r # element 2, 1000 W, into REF
  wait_setting REFSlug 2 "after R on the third picture, EMULATOR.QVD"
  key alt+o
  wait_until "Alt+O closes the case" case_is_closed
  # From Open Case: View Graph, Close, the antenna box.
  key Tab Tab Tab Down Down # the first antenna, then the second
  wait_setting Antenna 1 "after Down twice in the antenna box, EMULATOR.QVD"
  local before
  before=$(app_windows)
  key Tab alt+Down
  wait_until "Alt+Down opens the band list" window_opened_since "$before"
  type_text "20 Meters M"
  key Return
  wait_setting Band 11 "after choosing the band from its list, EMULATOR.QVD"
  key Tab Down
  wait_until "a frequency picked with Down enables Add Entry" button_enabled cmdAddEntry
  key Tab End
  wait_setting FWDPower 2500
  key Tab End
  wait_setting REFPower 1000
  wait_until "SWR 4.44 shows in red" colour_present $(rect lblVSWR) 255 0 0 8
  key Tab Return
  wait_until "Add Entry is disabled after the entry" button_disabled cmdAddEntry
  # The menu key opens the popup menu, once, and Escape closes it.
  before=$(app_windows)
  key Menu
  wait_until "the menu key opens the popup menu" window_opened_since "$before"
  (($(new_windows "$before" | wc -l) == 1)) || fail "the menu key opened more than one menu"
  key Escape
  wait_until "Escape closes the popup menu" no_window_opened_since "$before"
  key alt+v
  use_window "$GRAPH_TITLE"
  park
  wait_until "the entry 4.44 shows as a red point in the graph" \
    colour_present $(rect graph.SWRChart) 200 0 0
}

# ---------------------------------------------------------------------------------------
# The logbook

# logbook_rows SQL: what the sqlite3 shell reads from the install's logbook.
logbook_rows() { sqlite3 -separator '|' "$APP_DIR/Data/LOGBOOK.DB" "$1" 2>/dev/null; }
logbook_count_is() { [[ $(logbook_rows 'select count(*) from readings') == "$1" ]]; }

# log_hand_entry ROW VALUE: in the graph window, a value typed for frequency ROW and Add
# Entry pressed from the keyboard; waits for the logbook to hold COUNT readings.
log_hand_entry() {
  # An entry scrolls the lists to its row: back to the top first, so ROW is where it shows.
  wheel_at $(centre graph.lstFrequency) 4 12
  click_at $(list_row graph.lstFrequency "$1" $LIST_ROW)
  click_on graph.txtSWRValue
  key End BackSpace BackSpace BackSpace BackSpace
  type_text "$2"
  key Tab space
  park
  wait_until "the hand entry $2 is in the logbook" logbook_count_is "$3"
}

# log_meter_entry ROW COUNT: on the panel, frequency ROW picked and Add Entry clicked.
log_meter_entry() {
  wheel_at $(centre lstFrequency) 4 12
  click_at $(list_row lstFrequency "$1" $LIST_ROW)
  park
  wait_until "a frequency click enables Add Entry" button_enabled cmdAddEntry
  click_on cmdAddEntry
  park
  wait_until "the meter's reading is in the logbook" logbook_count_is "$2"
}

# export_graph KEYS TITLE FILE: the shortcut opens the file dialog titled TITLE; the file's
# full name typed over the offered one and Enter; waits for the file.
export_graph() {
  key "$1"
  wait_window "$2"
  key ctrl+a
  type_text "$3"
  key Return
  wait_window_gone "$2"
  wait_until "$3 is written" test -s "$3"
  use_window "$GRAPH_TITLE"
  activate
}

# Readings from the meter and by hand outlive the program in Data/LOGBOOK.DB; after a
# restart a week-old day (seeded with the sqlite3 shell) is laid over the graph through the
# chart's right-click menu, the latest readings come back into the rows, the resonance line
# shows under the chart, and the logbook exports as CSV.
case_logbook() {
  if ! command -v sqlite3 >/dev/null; then
    [[ ${CI:-} == true ]] && fail "the sqlite3 shell is missing (scripts/test-packages.txt)"
    echo "    skipped: the sqlite3 shell is missing"
    exit $SKIP_STATUS
  fi
  start_fresh
  [[ ! -e $APP_DIR/Data/LOGBOOK.DB ]] || fail "the start-up made LOGBOOK.DB"
  open_case
  insert_element 1 0 # 2500 W
  insert_element 4 1 # 250 W: 2 watts per step
  focus_slider 0
  key End
  wait_setting FWDPower 2500
  focus_slider 1
  key Down Down Down
  wait_setting REFPower 6 # SWR 1.10
  close_case
  click_list_row cboAntenna 0 # Dipole
  wait_setting Antenna 0
  choose_in_list_box cboBand "40 Meters M"
  wait_setting Band 7

  click_on cmdSWRChart
  use_window "$GRAPH_TITLE"
  activate
  log_hand_entry 1 2.6 1 # 7.120 MHz
  log_hand_entry 2 1.6 2 # 7.140 MHz

  use_window "$PANEL_TITLE"
  activate
  log_meter_entry 3 3 # 7.160 MHz
  focus_slider 1
  key Down Down Down Down Down Down Down Down Down Down
  wait_setting REFPower 24 # the click on the arrow took a step off: SWR 1.22
  log_meter_entry 4 4 # 7.180 MHz
  click_on cmdClose
  expect_app_exit

  local kept expected
  kept=$(logbook_rows 'select antenna, band_item, frequency_mhz, swr, forward_watts,
                       reflected_watts, source from readings order by id')
  expected="Dipole|40 Meters Mid|7.12|2.6|||hand
Dipole|40 Meters Mid|7.14|1.6|||hand
Dipole|40 Meters Mid|7.16|1.1|2500.0|6.0|meter
Dipole|40 Meters Mid|7.18|1.22|2500.0|24.0|meter"
  [[ $kept == "$expected" ]] || fail "select * from readings shows:
$kept
expected:
$expected"
  logbook_rows "select 1 from readings where taken_at not like '$(date -u +%Y-%m-%d)T__:__:__Z'" |
    grep -q . && fail "taken_at is not today's date in UTC: $(logbook_rows 'select taken_at from readings')"

  # Last week: high readings across the band item, from the sqlite3 shell.
  local week mhz values=""
  week=$(date -u -d '7 days ago' +%Y-%m-%d)
  for mhz in 7.1 7.12 7.14 7.16 7.18 7.2 7.22 7.24 7.26 7.28 7.3; do
    values+="${values:+,}('${week}T12:00:00Z','Dipole','40 Meters Mid',$mhz,3.4,NULL,NULL,'hand')"
  done
  logbook_rows "insert into readings (taken_at, antenna, band_item, frequency_mhz, swr,
                forward_watts, reflected_watts, source) values $values" ||
    fail "could not seed last week's readings"

  start_app
  use_window "$PANEL_TITLE"
  click_on cmdSWRChart
  use_window "$GRAPH_TITLE"
  activate
  park
  # The band item of before is back, with no reading in it yet; the upper part of the plot
  # (SWR 3 to 4) shows no overlay.
  local upper plot
  upper=$(of graph.SWRChart 'x + 60' 'y + 40' 'w - 80' '70')
  # The plot without the legend, whose keys have the points' colours.
  plot=$(of graph.SWRChart 'x + 40' 'y + 30' 'w - 50' 'h - 110')
  ! colour_present $upper 150 110 160 20 || fail "an overlay shows before any day was ticked"
  ! colour_present $plot 200 0 0 || fail "a red point shows before the latest readings"

  # Right-click the chart, E for the earlier readings, the second day (last week) ticked.
  local before
  before=$(app_windows)
  click_at $(centre graph.SWRChart) 3
  wait_until "the chart's menu opens on a right-click" window_opened_since "$before"
  key e
  wait_until "the earlier readings open beside the menu" \
    eval '(($(new_windows "$before" | wc -l) >= 2))'
  key Down Return
  wait_until "the chart's menu closes" no_window_opened_since "$before"
  park
  wait_until "last week's readings (3.4) are laid over the chart in their colour" \
    colour_present $upper 150 110 160 20

  # Ctrl+L: the latest reading of each frequency, today's where there is one, last week's
  # 3.4 (red points) elsewhere.
  key ctrl+l
  park
  wait_until "the latest readings come back as red points" colour_present $plot 200 0 0
  # Ctrl+R: the line under the chart, in its dark green.
  local strip
  strip=$(of graph.SWRChart 'x + 40' 'y + h - 22' 'w - 80' '20')
  ! colour_present $strip 0 90 45 30 || fail "a resonance line shows before Ctrl+R"
  key ctrl+r
  park
  wait_until "the resonance line shows under the chart" colour_present $strip 0 90 45 30

  # Export: the file named in the dialog. The CSV holds the chart's eleven readings (the
  # latest of each frequency) and last week's eleven laid over it; PNG and PDF follow.
  export_graph ctrl+shift+c '^Save the Graph.s Values$' "$APP_DIR/graph.csv"
  (($(wc -l <"$APP_DIR/graph.csv") == 23)) ||
    fail "the graph's CSV holds $(wc -l <"$APP_DIR/graph.csv") lines: $(cat "$APP_DIR/graph.csv")"
  tr -d '\r' <"$APP_DIR/graph.csv" | grep -q '^7\.160,1\.10,26\.44,0\.01,[^,]*Z,Dipole,40 Meters Mid,meter$' ||
    fail "the graph's CSV lacks the meter's reading at 7.16 MHz"
  export_graph ctrl+shift+p '^Save the Graph as a Picture$' "$APP_DIR/graph.png"
  [[ $(identify -format '%w' "$APP_DIR/graph.png") == 1170 ]] ||
    fail "the PNG is $(identify -format '%wx%h' "$APP_DIR/graph.png"), not twice the chart's 585 pixels"
  export_graph ctrl+shift+d '^Save the Graph as a PDF Page$' "$APP_DIR/graph.pdf"
  [[ $(head -c 4 "$APP_DIR/graph.pdf") == %PDF ]] || fail "graph.pdf is no PDF"
  use_window "$PANEL_TITLE"
  activate
  click_on cmdClose
  expect_app_exit

  # The logbook as CSV from the command line: today's four readings and last week's eleven.
  (cd "$APP_DIR" && QT_QPA_PLATFORM=offscreen ./Ostrelsim --export-csv "$APP_DIR/all.csv" \
    --antenna Dipole --band "40 Meters Mid") >>"$SCRATCH/app.log" 2>&1 ||
    fail "--export-csv failed"
  [[ $(head -n1 "$APP_DIR/all.csv" | tr -d '\r') == \
    frequency_mhz,swr,return_loss_db,mismatch_loss_db,taken_at,antenna,band_item,source ]] ||
    fail "the CSV's header reads: $(head -n1 "$APP_DIR/all.csv")"
  (($(wc -l <"$APP_DIR/all.csv") == 16)) || fail "the CSV holds $(wc -l <"$APP_DIR/all.csv") lines"
  tr -d '\r' <"$APP_DIR/all.csv" | grep -q '^7\.160,1\.10,26\.44,0\.01,[^,]*Z,Dipole,40 Meters Mid,meter$' ||
    fail "the CSV lacks the meter's reading at 7.16 MHz: $(cat "$APP_DIR/all.csv")"
}
