# Shared by the install and package checks: failing, skipping for want of a tool, and a
# scratch folder removed at the end.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# need TOOL...: a missing tool skips the check (77), and fails it under CI=true.
need() {
  local t
  for t in "$@"; do
    command -v "$t" >/dev/null && continue
    [[ ${CI:-} == true ]] && fail "$t is missing (scripts/test-packages.txt)"
    echo "skipped: $t is missing (scripts/test-packages.txt)"
    exit 77
  done
}

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-install.XXXXXX")
trap 'chmod -R u+w "$SCRATCH" 2>/dev/null; rm -rf "$SCRATCH"' EXIT
