#!/usr/bin/env bash
# End-to-end tests: the real Ostrelsim binary in a scratch application directory, under Xvfb
# with a window manager (openbox), driven by operating-system input (XTEST through
# xdotool), checked through window titles, the Data files and screenshots.
#
#   run.sh PATH/TO/Ostrelsim [CASE...]     runs the named cases (see cases.sh and bad_data.sh), or all
#   run.sh --list                          prints the case names
#
# Each run starts its own X server on a free display and removes everything it started or
# wrote when it ends, also on failure. Environment:
#   CI=true              a missing tool fails the run instead of skipping it (exit 77)
#   E2E_TIMEOUT=25       seconds any one wait may take
#   E2E_ARTIFACTS=DIR    where screenshots of failures go (default ./e2e-artifacts)
#   E2E_KEEP=1           keep the scratch directory (program output, Data files)
#   OSTREL_TEST_PRINTER, OSTREL_TEST_PDF_DIR   a CUPS PDF queue for the printing case
#                        (scripts/test-services.sh); without them that case is skipped
set -uo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
SKIP_STATUS=77

source "$HERE/lib.sh"
source "$HERE/layout.sh"
source "$HERE/cases.sh"
source "$HERE/bad_data.sh"

all_cases() { sed -n 's/^case_\([a-z0-9_]*\)() {$/\1/p' "$HERE/cases.sh" "$HERE/bad_data.sh"; }

if [[ ${1:-} == --list ]]; then
  all_cases
  exit 0
fi
if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "usage: $0 PATH/TO/Ostrelsim [CASE...]" >&2
  exit 2
fi
APP_BINARY=$(realpath "$1")
shift
DEFAULT_DATA=$(realpath "$HERE/../../resources/data")
cases=("$@")
((${#cases[@]})) || mapfile -t cases < <(all_cases)
for c in "${cases[@]}"; do
  declare -F "case_$c" >/dev/null || { echo "no such case: $c" >&2; exit 2; }
done

# Tools: see scripts/test-packages.txt.
missing=()
for tool in Xvfb openbox xdotool xprop xwininfo import convert identify xclip od md5sum; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  if [[ ${CI:-} == true ]]; then
    echo "end-to-end tests: missing ${missing[*]} (install scripts/test-packages.txt)" >&2
    exit 1
  fi
  echo "end-to-end tests skipped: missing ${missing[*]}"
  exit $SKIP_STATUS
fi

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-e2e.XXXXXX")
mkdir -p "$SCRATCH/home" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
ARTIFACTS=${E2E_ARTIFACTS:-$PWD/e2e-artifacts}
mkdir -p "$ARTIFACTS"

cleanup() {
  if [[ -s $SCRATCH/app.pid ]]; then
    APP_PID=$(cat "$SCRATCH/app.pid")
    kill "$APP_PID" 2>/dev/null
  fi
  stop_x_session
  if [[ ${E2E_KEEP:-} == 1 ]]; then
    echo "scratch directory kept: $SCRATCH"
  else
    rm -rf "$SCRATCH"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_x_session || { echo "could not start Xvfb and openbox" >&2; exit 1; }

failed=()
skipped=()
for c in "${cases[@]}"; do
  CASE_NAME=$c
  echo "--- $c"
  began=$SECONDS
  rm -f "$ARTIFACTS/$c.png"
  if ! kill -0 "$WM_PID" 2>/dev/null; then
    echo "    FAIL: the window manager is no longer running:" >&2
    cat "$SCRATCH/openbox.log" >&2
    failed+=("$c")
    continue
  fi
  (
    trap 'stop_app' EXIT
    "case_$c"
  )
  status=$?
  # A program the case left behind (its subshell ended early) goes too.
  if [[ -s $SCRATCH/app.pid ]]; then
    kill "$(cat "$SCRATCH/app.pid")" 2>/dev/null
    : >"$SCRATCH/app.pid"
  fi
  if grep -qE 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$SCRATCH/app.log" 2>/dev/null; then
    echo "    FAIL: the sanitizers reported an error:" >&2
    grep -A 30 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$SCRATCH/app.log" | head -40 >&2
    status=1
  fi
  [[ -f $SCRATCH/app.log ]] && mv "$SCRATCH/app.log" "$SCRATCH/app-$c.log"
  [[ ${E2E_KEEP:-} == 1 ]] || rm -rf "$SCRATCH"/app.*
  case $status in
    0) echo "    ok ($((SECONDS - began))s)" ;;
    "$SKIP_STATUS") skipped+=("$c") ;;
    *) failed+=("$c") ;;
  esac
done

echo "=== ${#cases[@]} cases, ${#failed[@]} failed, ${#skipped[@]} skipped"
((${#failed[@]})) && { echo "failed: ${failed[*]}"; exit 1; }
((${#skipped[@]} == ${#cases[@]})) && exit $SKIP_STATUS
exit 0
