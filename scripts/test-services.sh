# Services the tests need, sourced by scripts/test.sh: a CUPS print server with a PDF
# printer of our own, so the printing tests go through a real print queue.
#
# start_test_services starts a CUPS daemon when none answers, adds a queue of this run
# (OstrelTestPDF_<pid>: cups-pdf, writing into a directory of its own) and exports
#   OSTREL_TEST_PRINTER   the queue's name
#   OSTREL_TEST_PDF_DIR   where the queue writes its PDF files
# stop_test_services removes only what start_test_services created; a daemon it started
# is left running while queues of other runs on the same machine still use it.
# Where CUPS is missing or will not start, start_test_services says so and the printing
# tests skip themselves; under CI (CI=true) that is an error instead: it says what failed
# and returns non-zero, since a skipped print test would leave CI green without a page
# ever printed.

OSTREL_TEST_QUEUE=OstrelTestPDF_$$
_ostrel_cupsd_pid=""
_ostrel_queue_added=""
_ostrel_pdf_conf=""
_ostrel_pdf_dir=""

_ostrel_under_ci() {
  [[ ${CI:-} == true || ${CI:-} == 1 ]]
}

# Reports a service that cannot run; the status is non-zero under CI.
_ostrel_service_missing() {
  if _ostrel_under_ci; then
    echo "test services: ERROR: $1. CI=true needs the print queue: the printing tests would fail." >&2
    return 1
  fi
  echo "test services: $1; printing tests will skip"
}

_ostrel_cups_answers() {
  LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running"
}

start_test_services() {
  if [[ ! -x /usr/sbin/cupsd || ! -x /usr/lib/cups/backend/cups-pdf ]] \
    || ! command -v lpadmin >/dev/null; then
    _ostrel_service_missing "CUPS or cups-pdf is not installed"
    return
  fi
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo

  if ! _ostrel_cups_answers; then
    $sudo mkdir -p /run/cups
    $sudo /usr/sbin/cupsd -f &
    _ostrel_cupsd_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
      _ostrel_cups_answers && break
      sleep 0.1
    done
    if ! _ostrel_cups_answers; then
      stop_test_services
      _ostrel_service_missing "the CUPS daemon did not start"
      return
    fi
  fi

  # cups-pdf reads cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME, so the
  # test queue writes into its own directory and leaves the users' ~/PDF alone.
  _ostrel_pdf_dir=$(mktemp -d /tmp/ostrel-test-pdf.XXXXXX)
  chmod 1777 "$_ostrel_pdf_dir"
  _ostrel_pdf_conf=/etc/cups/cups-pdf-$OSTREL_TEST_QUEUE.conf
  printf 'Out %s\nLabel 1\nGrp lpadmin\n' "$_ostrel_pdf_dir" | $sudo tee "$_ostrel_pdf_conf" >/dev/null

  # The PPD file itself: on a fresh machine cups-driverd may not list the model yet
  # ("copy_model: empty PPD file"), so -m works only where the driver index is built.
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  local model=(-P "$ppd")
  [[ -f $ppd ]] || model=(-m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd)
  if ! lpstat -p "$OSTREL_TEST_QUEUE" >/dev/null 2>&1; then
    if $sudo lpadmin -p "$OSTREL_TEST_QUEUE" -E -v "cups-pdf:/$OSTREL_TEST_QUEUE" "${model[@]}"; then
      _ostrel_queue_added=1
    else
      stop_test_services
      _ostrel_service_missing "could not add the queue $OSTREL_TEST_QUEUE (lpadmin ${model[*]})"
      return
    fi
  fi
  export OSTREL_TEST_PRINTER=$OSTREL_TEST_QUEUE
  export OSTREL_TEST_PDF_DIR=$_ostrel_pdf_dir
  echo "test services: printer $OSTREL_TEST_PRINTER writes into $OSTREL_TEST_PDF_DIR"
}

stop_test_services() {
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  if [[ -n $_ostrel_queue_added ]]; then
    $sudo lpadmin -x "$OSTREL_TEST_QUEUE" 2>/dev/null || true
    _ostrel_queue_added=""
  fi
  if [[ -n $_ostrel_pdf_conf ]]; then
    $sudo rm -f "$_ostrel_pdf_conf"
    _ostrel_pdf_conf=""
  fi
  if [[ -n $_ostrel_pdf_dir ]]; then
    $sudo rm -rf "$_ostrel_pdf_dir"
    _ostrel_pdf_dir=""
  fi
  if [[ -n $_ostrel_cupsd_pid ]] && ! lpstat -e 2>/dev/null | grep -q "^OstrelTestPDF"; then
    $sudo kill "$_ostrel_cupsd_pid" 2>/dev/null || true
    wait "$_ostrel_cupsd_pid" 2>/dev/null || true
    _ostrel_cupsd_pid=""
  fi
  unset OSTREL_TEST_PRINTER OSTREL_TEST_PDF_DIR
}
