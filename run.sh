#!/usr/bin/env bash
# Installs what is missing, builds an optimized quillmar and starts it with the given files.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build/release" Release -DQM_BUILD_TESTS=OFF
exec "$root/build/release/quillmar" "$@"
