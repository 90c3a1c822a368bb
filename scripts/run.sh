#!/usr/bin/env bash
# Builds the game in Release and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRK_TESTS=OFF -DBRK_BENCH=ON
cmake --build build/release -j "$(nproc)" --target tambervale
exec build/release/bin/tambervale "$@"
