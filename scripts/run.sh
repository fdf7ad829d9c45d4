#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts Taludex.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALUDEX_TESTS=OFF
cmake --build build-release -j"$(nproc)"
exec ./build-release/taludex "$@"
