#!/usr/bin/env bash
# Builds the game with the sanitizers on and runs every test (unit, integration and,
# where Xvfb is present, the window tests). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset dev
cmake --build --preset dev --parallel "$(nproc)"
ctest --preset dev --parallel "$(nproc)" "$@"
