#!/usr/bin/env bash
# Builds the optimised game and starts it. Installs what is missing first.
# Extra arguments go to the game (for example --headless, --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)" --target fare-empire
exec ./build/release/fare-empire "$@"
