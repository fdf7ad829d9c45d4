#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a plain debug
# build, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# Every C++ file in the project's clang-format style.
bash scripts/format-check.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALUDEX_BENCH=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
# (the fuzz.* tests replay the fuzzing corpora, fuzz/corpus/, through the same harnesses)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALUDEX_SANITIZE=ON
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
