#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh <build-dir> <Debug|Release> [extra cmake args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1; build_type=$2; shift 2

# Same cache hits from any clone: paths are made relative to the checkout.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}

cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    "$@" >/dev/null
cmake --build "$build_dir"
