#!/usr/bin/env bash
# Installs what is missing, builds the debug and the sanitizer builds, and runs the whole
# test suite headless in both; then runs every fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
fi
jobs=$(nproc)
# Services that tests need (a CUPS print server with a PDF printer), started here when
# they are not running and stopped again at the end.
# Under CI (CI=true) a service that cannot start ends the run here.
if [[ -f scripts/test-services.sh ]]; then
  source scripts/test-services.sh
  trap stop_test_services EXIT
  start_test_services || exit 1
fi
status=0
for preset in dev asan; do
  echo "=== $preset build ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  sanitized_ctest() {
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
      UBSAN_OPTIONS=print_stacktrace=1 ctest --preset "$preset" -j "$jobs" "$@"
  }
  if ! sanitized_ctest; then
    # LeakSanitizer's own stop-the-world step now and then crashes as a program ends ("Tracer
    # caught signal 11 ... LeakSanitizer has encountered a fatal error"): no finding about
    # the program, and gone on a second run. Only then are the failed tests run once more;
    # a test that fails again, or any other failure, fails the run.
    if grep -q 'LeakSanitizer has encountered a fatal error' \
      "build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null; then
      echo "=== $preset: LeakSanitizer itself failed; the failed tests once more ==="
      sanitized_ctest --rerun-failed || status=1
    else
      status=1
    fi
  fi
done
# The fuzz targets, briefly: a short run on top of the seed corpus and the inputs that once
# found a fault (a longer run: bash scripts/fuzz.sh SECONDS), with a fixed seed so that a
# run here mutates the same way each time; a run without OSTREL_FUZZ_SEED explores anew.
echo "=== fuzz (${OSTREL_FUZZ_SECONDS:-30} s per target) ==="
OSTREL_FUZZ_SEED=${OSTREL_FUZZ_SEED:-1} bash scripts/fuzz.sh "${OSTREL_FUZZ_SECONDS:-30}" || status=1
exit $status
