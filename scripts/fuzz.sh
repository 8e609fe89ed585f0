#!/usr/bin/env bash
# Builds the fuzz preset (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every fuzz target for SECONDS each, one after another. Each target runs in a work
# folder of its own under build/fuzz/runs/<target>, on a copy of its seed corpus, so the
# repository's corpus is never written to. Exits non-zero when any target finds a fault and
# prints where the input that caused it was kept. The inputs in fuzz/regressions/<target> are
# run at the start of every run. OSTREL_FUZZ_SEED=N fixes libFuzzer's random seed (the test
# command sets one, so that its short run mutates the same way every time).
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     (default 60 seconds, all targets)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
all_targets=(fuzz_ini_file fuzz_antenna_list fuzz_tip_list fuzz_numbers)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}" -j2

runs="$root/build/fuzz/runs"
failed=()
for target in "${targets[@]}"; do
    work="$runs/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/tmp"
    cp "$root/fuzz/corpus/$target/"* "$work/corpus/"
    # The inputs that once found a fault run first, every time (libFuzzer adds new inputs to
    # the first folder only, so this one is only read).
    regressions=()
    [ -d "$root/fuzz/regressions/$target" ] && regressions=("$root/fuzz/regressions/$target")
    echo "== $target: ${seconds}s in $work"
    # -max_len above the antenna list's size limit (32767 characters); TMPDIR keeps the
    # targets' own work files in the run folder.
    if (cd "$work" && TMPDIR="$work/tmp" \
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$root/build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=40000 \
        -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" \
        ${OSTREL_FUZZ_SEED:+-seed="$OSTREL_FUZZ_SEED"} \
        corpus "${regressions[@]}" >"$work/log.txt" 2>&1); then
        grep -E '^stat::number_of_executed_units|^Done' "$work/log.txt" || true
    else
        echo "FINDING in $target:"
        grep -E 'FUZZ CHECK FAILED|ERROR:|SUMMARY:|Test unit written' "$work/log.txt" || true
        echo "log: $work/log.txt"
        for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
            [ -e "$crash" ] && echo "input: $crash"
        done
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: no findings"
