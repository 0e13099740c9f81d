#!/usr/bin/env bash
# Configures and builds Pomelo, setup and the tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that another checkout of the same tree reuses the cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
