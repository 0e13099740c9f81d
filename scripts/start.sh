#!/usr/bin/env bash
# Installs what Pomelo needs, builds it and starts it. Arguments are handed to Pomelo
# (an address, a file or a .url shortcut).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/src/Pomelo "$@"
