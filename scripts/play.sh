#!/usr/bin/env bash
# Builds Digsite (release) and plays it. Extra arguments go to the game (see --help).
# Without a display the game plays itself headless and prints its progress.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target digsite -j "$(nproc)"
exec ./build/release/app/digsite "$@"
