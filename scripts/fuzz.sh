#!/usr/bin/env bash
# Builds one libFuzzer target with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in its own tree (build/fuzz) and runs it for the given number of seconds (0: build only).
# Usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]
#   TARGET: one of the names in seed_patterns below (the fuzz_* targets of fuzz/CMakeLists.txt)
# QM_FUZZ_PREBUILT=1 skips the configure and build, for runs side by side of targets already
# built (scripts/fuzz-campaign.sh builds first, then runs).
# Seeds: the fixtures of tests/data and ../shared/corpus of the target's kind (for sfnt
# also the fonts of the fonts-wine package, for langpack the program's own texts and
# menus). The corpus the run grows and any crash, hang or over-allocation it finds
# (crash-*, timeout-*, oom-*) land in build/fuzz/runs/TARGET.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

declare -A seed_patterns=(
    [rtf]="*.rtf"
    [text]="*.txt"
    [write]="*.wri"
    [html]="*.html *.htm"
    [xml]="*.xml"
    [cfb]="*.doc *.xls *.msg"
    [doc]="*.doc"
    [docx]="*.docx"
    [odt]="*.odt"
    [odtcontent]="content.xml"
    [ini]="*.ini"
    [pattern]="*.pat"
    [sysdata]="*.dat"
    [datapack]="*.qsd"
    [sfnt]="*.ttf *.otf *.ttc"
    [langpack]="*.txt"
    [zip]="*.zip *.docx *.odt *.epub"
    [png]="*.png"
    [gif]="*.gif"
    [bmp]="*.bmp"
    [jpeg]="*.jpg *.jpeg"
    [svg]="*.svg"
    [emf]="*.emf"
    [wmf]="*.wmf"
    [zlx]="*.zlx"
    [spellcache]="*.cache"
    [tlx]="*.tlx"
    [hyph]="*.hyph *.dic"
    [thes]="*.thes *.dat"
    [wave]="*.wav"
)
if [ $# -lt 2 ] || [ -z "${seed_patterns[$1]:-}" ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 TARGET SECONDS [libFuzzer options]   (TARGET: ${!seed_patterns[*]})" >&2
    exit 2
fi
target=$1 seconds=$2
shift 2
build_dir=$root/build/fuzz

build_target() {
    # The fuzzing compiler is not part of the normal install.
    if ! command -v clang++ >/dev/null ||
        [ ! -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
        echo "Fuzzing needs clang with its run-time libraries. Install them with:" >&2
        echo "  sudo apt-get install -y clang libclang-rt-14-dev" >&2
        exit 1
    fi
    # The build folder is part of the cache key here: fuzz builds of two checkouts once shared
    # objects compiled from different headers.
    export CCACHE_BASEDIR="$root"
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
    cmake -S "$root" -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build_dir" --target "fuzz_$target"
}
[ "${QM_FUZZ_PREBUILT:-}" = 1 ] || build_target
[ "$seconds" = 0 ] && exit 0

run_dir=$build_dir/runs/$target
seeds=$run_dir/seeds
rm -rf "$seeds"
mkdir -p "$run_dir/corpus" "$seeds"
seed_folders=("$root/tests/data" "$root/../shared/corpus")
[ "$target" = sfnt ] && seed_folders+=(/usr/share/wine/fonts)
[ "$target" = langpack ] && seed_folders+=("$root/resources")
for pattern in ${seed_patterns[$target]}; do
    find "${seed_folders[@]}" -name "$pattern" -type f -exec cp -t "$seeds" {} + 2>/dev/null || true
done
# Seeds from the parts of the packages that the find arguments select: every part whose
# name ends with one of the suffixes (a "|"-separated list), the prefix (hexadecimal bytes)
# put before it.
seed_package_parts() {
    local suffixes=$1 prefix=$2
    shift 2
    find "${seed_folders[@]}" "$@" -type f -print0 |
        python3 -c '
import sys, zipfile, hashlib
suffixes, prefix = tuple(sys.argv[2].split("|")), bytes.fromhex(sys.argv[3])
for name in sys.stdin.read().split("\0"):
    if not name:
        continue
    try:
        with zipfile.ZipFile(name) as z:
            for entry in z.namelist():
                if entry.endswith(suffixes):
                    data = prefix + z.read(entry)[:1 << 20]
                    open(sys.argv[1] + "/" + hashlib.sha1(data).hexdigest(), "wb").write(data)
    except (zipfile.BadZipFile, OSError):
        pass
' "$seeds" "$suffixes" "$prefix"
}
# The XML parser starts from the parts of the packages; a leading byte of 0 chooses no
# switches.
[ "$target" = xml ] && seed_package_parts ".xml|.rels" 00 \( -name "*.docx" -o -name "*.odt" \)
# The DOCX reader also starts from the packages' main parts alone.
[ "$target" = docx ] && seed_package_parts "word/document.xml" "" -name "*.docx"
# The body walker of the ODT reader starts from the content.xml of the ODT packages.
[ "$target" = odtcontent ] && seed_package_parts "content.xml" "" -name "*.odt"

# libFuzzer reads at most 1 MiB of a seed unless given a larger bound, and a long document
# cut short is a damaged file rather than the real one.
largest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -n 1)
length_bound=()
[ "${largest:-0}" -gt $((1 << 20)) ] && length_bound=(-max_len="$largest")

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$run_dir"
# The largest real documents of the seeds take seconds to read under the sanitizers, and
# several times that on a busy machine; a hang still stands out at this bound.
"$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$run_dir/" "${length_bound[@]}" "$@" \
    "$run_dir/corpus" "$seeds"
