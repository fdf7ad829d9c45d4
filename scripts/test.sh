#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: in a plain debug build
# (which also builds the benchmarks), again there under the users' locale, and
# once more with AddressSanitizer and UndefinedBehaviorSanitizer; before that,
# every source file is compiled for Windows (syntax only).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# ccache (when installed) may reuse results of files built with the
# precompiled headers only with these relaxations.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
jobs=$(nproc)

# Every C++ file in the project's clang-format style.
bash scripts/format-check.sh
# Every source file of src/ compiles for Windows.
bash scripts/windows-check.sh

cmake --preset debian-debug
cmake --build --preset debian-debug -j"$jobs"
ctest --preset debian-debug -j"$jobs"
# (the fuzz.* tests replay the fuzzing corpora, fuzz/corpus/, through the same harnesses)

# The users' locale writes a decimal comma and Portuguese month names: no
# number or file the program writes may change with it.
locale -a | grep -qix 'pt_BR.utf-\?8' || { echo "Falta o locale pt_BR.UTF-8 (scripts/setup.sh o gera)." >&2; exit 1; }
LC_ALL=pt_BR.UTF-8 ctest --preset debian-debug -j"$jobs"

cmake --preset debian-asan
cmake --build --preset debian-asan -j"$jobs"
ctest --preset debian-asan -j"$jobs"
