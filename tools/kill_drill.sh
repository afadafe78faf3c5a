#!/usr/bin/env bash
# The long kill drill: builds the dev preset's kill_drill and kills the store's writer N times
# (1000 by default) on one profile, checking it after each kill (tools/kill_drill.cpp).
#   tools/kill_drill.sh [N] [--seed S]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target kill_drill >/dev/null
exec "$root/build/dev/tools/kill_drill" "${1:-1000}" "${@:2}"
