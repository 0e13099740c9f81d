#!/usr/bin/env bash
# Configures and builds Pomelo, setup and the tests into build/. Arguments are more CMake options
# (scripts/test.sh makes warnings errors).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build
