#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts Taludex.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debian-release
cmake --build --preset debian-release -j"$(nproc)"
exec ./build-release/taludex "$@"
