#!/usr/bin/env bash
# Runs fuzz targets until each has had the given CPU time, four at once at low priority so
# that a shared machine stays usable. A target runs in rounds of scripts/fuzz.sh that go on
# growing its corpus; when a busy machine leaves a round short of CPU, the next round runs
# for the rest. A target stops at its first finding (see build/fuzz/runs/TARGET).
# Usage: scripts/fuzz-campaign.sh MINUTES [TARGET...]   (no TARGET: every target)
# Each round adds "TARGET CPU-SECONDS EXIT-STATUS" to build/fuzz/runs/campaign.log; the
# libFuzzer output of a target's rounds goes to build/fuzz/runs/TARGET/campaign.out.
# QM_FUZZ_PREBUILT=1 skips the build, as for scripts/fuzz.sh; QM_FUZZ_AT_ONCE=N runs N
# targets at once instead of four (for a campaign beside another).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 MINUTES [TARGET...]" >&2
    exit 2
fi
readonly parallel_runs=${QM_FUZZ_AT_ONCE:-4}
export campaign_seconds=$(($1 * 60)) fuzz_script=$root/scripts/fuzz.sh
export campaign_log=$root/build/fuzz/runs/campaign.log
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
    mapfile -t targets < <(sed -n 's/^qm_add_fuzzer(\([a-z]*\) .*/\1/p' "$root/fuzz/CMakeLists.txt")

for target in "${targets[@]}"; do
    "$fuzz_script" "$target" 0
done
mkdir -p "$(dirname "$campaign_log")"
touch "$campaign_log"

# The CPU seconds (user and system) the target's rounds have had so far.
cpu_spent() {
    awk -v target="$1" '$1 == target { sum += $2 } END { printf "%d", sum }' "$campaign_log"
}

# The seconds to run for the CPU seconds still owed, at the share of a CPU the last round
# had (a round's share of a busy machine says more than the hope of a whole CPU).
round_seconds() {
    local owed=$1 times=$2
    awk -v owed="$owed" '{ cpu = $1 + $2; wall = $3 }
        END { printf "%d", (cpu > 0 && wall > cpu) ? owed * wall / cpu + 1 : owed }' "$times"
}

run_target() {
    local target=$1 spent status times
    times=$(mktemp)
    mkdir -p "$root/build/fuzz/runs/$target"
    while spent=$(cpu_spent "$target") && [ "$spent" -lt "$campaign_seconds" ]; do
        status=0
        QM_FUZZ_PREBUILT=1 /usr/bin/time -f "%U %S %e" -o "$times" \
            nice -n 10 "$fuzz_script" "$target" \
            "$(round_seconds $((campaign_seconds - spent)) "$times")" \
            >>"$root/build/fuzz/runs/$target/campaign.out" 2>&1 || status=$?
        awk -v target="$target" -v status="$status" 'END { print target, $1 + $2, status }' \
            "$times" >>"$campaign_log"
        [ "$status" = 0 ] || break
    done
    rm -f "$times"
}
export -f cpu_spent round_seconds run_target
export root
printf '%s\n' "${targets[@]}" | xargs -P "$parallel_runs" -I{} bash -c 'run_target "$1"' _ {}

for target in "${targets[@]}"; do
    echo "$target $(cpu_spent "$target") CPU seconds"
done
