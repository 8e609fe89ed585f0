# Where the controls are, in pixels relative to their window's client area.
#
# Both windows are fixed-size and placed in twips, 15 to a pixel: every control gets
# placeTwips(parent, name, left, top, width, height), each value rounded to whole pixels on
# its own, relative to its parent. `place` below repeats that, so each row is the call in
#   app/MeterPanelLayout.cpp (main window; the storage case at its open position from
#     app/MeterPanelWattmeter.cpp: Top 6060, the scroll bar 5 twips lower) and
#   records/ui/VSWRChart.cpp (graph window, names prefixed "graph.").
# When a window's layout changes there, change the row here.

declare -gA AT

# tw TWIPS: pixels, rounded to the nearest (a twips value is never a half pixel).
tw() {
  if (($1 < 0)); then echo $((-((-2 * $1 + 15) / 30))); else echo $(((2 * $1 + 15) / 30)); fi
}

# place NAME PARENT LEFT TOP WIDTH HEIGHT; PARENT "-" is the window itself.
place() {
  local px=0 py=0 _w _h
  [[ $2 != - ]] && read -r px py _w _h <<<"${AT[$2]}"
  AT[$1]="$((px + $(tw "$3"))) $((py + $(tw "$4"))) $(tw "$5") $(tw "$6")"
}

# Main window (MeterPanel, 9000 x 7650 twips)
place FrameMeterPanel - 0 -240 9015 6255
place Picture3_0 FrameMeterPanel 0 240 4575 4575
place Picture3_1 FrameMeterPanel 4440 240 4575 4575
place FrameSlugSockets FrameMeterPanel -120 4680 9255 1335
place lblFwdPower FrameSlugSockets 120 840 1335 255
place HScrollFWDPower FrameSlugSockets 120 1080 1335 175
place Picture1_0 FrameSlugSockets 1720 60 1290 1305
place lblSWRValue FrameSlugSockets 4080 180 1095 195
place lblVSWR FrameSlugSockets 4080 435 1095 375
place cmdAddEntry FrameSlugSockets 4080 960 1095 375
place Picture1_1 FrameSlugSockets 6140 60 1290 1305
place lblRefPower FrameSlugSockets 7800 840 1335 255
place HScrollREFPower FrameSlugSockets 7800 1080 1335 175
place FrameControls - 75 6000 7530 1575
place lblcboAntenna FrameControls 240 240 2895 255
place cboAntenna FrameControls 120 480 3135 315
place lblBand FrameControls 3420 240 1935 255
place cboBand FrameControls 3540 480 1935 315
place lstFrequency FrameControls 5760 480 1695 960
place FrameCommands - 7680 6000 1215 1575
place cmdCase FrameCommands 135 240 975 375
place cmdSWRChart FrameCommands 130 680 975 375
place cmdClose FrameCommands 130 1120 975 375
place Picture2 - 405 6060 6975 1515
place VScroll1 - 7380 6065 255 1515
# The first row of element images while the case is open and scrolled to the top.
for _c in 0 1 2 3 4; do
  place "Image1_$_c" Picture2 $((_c == 0 ? 120 : _c == 1 ? 1470 : _c == 2 ? 2805 : _c == 3 ? 4155 : 5490)) 120 1275 1230
done
unset _c

# Graph window (VSWRChart, 9015 x 7455 twips)
place graph.SWRChart - 120 120 8775 5535
place graph.FrameDataEntry - 120 5760 8775 1575
place graph.cboAntenna graph.FrameDataEntry 120 480 2535 315
place graph.cboBand graph.FrameDataEntry 2760 480 1815 315
place graph.lstFrequency graph.FrameDataEntry 4680 480 1695 960
place graph.txtSWRValue graph.FrameDataEntry 6480 480 975 285
place graph.cmdAddEntry graph.FrameDataEntry 6480 960 975 375
place graph.cmdPrintGraph graph.FrameDataEntry 7620 360 975 375
place graph.cmdClose graph.FrameDataEntry 7620 960 975 375

# Print window (PrintOut, records/ui/PrintOut.cpp)
place print.FramePrintOptions - 120 120 5055 2295
place print.cmbPrinter print.FramePrintOptions 120 600 3015 315

# of NAME EXPR...: each arithmetic EXPR worked out over the control's rectangle x y w h, the
# results separated by spaces. The helpers below are the points and areas the cases use.
of() {
  local x y w h e out=()
  read -r x y w h <<<"${AT[$1]}"
  shift
  for e; do out+=("$((e))"); done
  echo "${out[*]}"
}

# rect NAME: "x y w h"; centre NAME: "x y".
rect() { echo "${AT[$1]}"; }
centre() { of "$1" 'x + w / 2' 'y + h / 2'; }

# Parts of a control, in the Fusion style the suite runs the program with.
# A horizontal scroll bar's arrow buttons are as wide as the bar is high.
scroll_left_arrow() { of "$1" 'x + h / 2' 'y + h / 2'; }
scroll_right_arrow() { of "$1" 'x + w - h / 2 - 1' 'y + h / 2'; }
# A point of the track near its right end (right of the thumb unless it is at the end).
scroll_track_right() { of "$1" 'x + w - h - 4' 'y + h / 2'; }
# The drop-down arrow at the right end of a combo box.
combo_arrow() { of "$1" 'x + w - 9' 'y + h / 2'; }
# The text part of a combo box.
combo_text() { of "$1" 'x + w / 3' 'y + h / 2'; }
# The text field of a combo box, without its arrow (whose hover look may linger): "x y w h".
combo_field() { of "$1" 'x + 3' 'y + 3' 'w - 25' 'h - 6'; }
# list_row NAME ROW ROW_HEIGHT: the centre of row ROW (from 0) of a list box.
list_row() { of "$1" 'x + w / 2' "y + 2 + $3 * $2 + $3 / 2"; }
# inner NAME MARGIN: the inside of a control, MARGIN pixels in from every edge: "x y w h".
inner() { of "$1" "x + $2" "y + $2" "w - 2 * $2" "h - 2 * $2"; }
