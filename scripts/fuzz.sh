#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer, UBSan) in build-fuzz
# and runs each for the given time, one after the other.
#   scripts/fuzz.sh [seconds per harness] [harness...]
# Harnesses: projeto obras capa mista numeros planilha imagem (all by default).
# New inputs go to build-fuzz/corpus/<name>; a crash is written to
# build-fuzz/artefatos/<name>/ and stops the run: add it to fuzz/corpus/<name>
# once fixed, so the ordinary test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
TALUDEX_FUZZ=1 bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

segundos=${1:-60}
shift || true
nomes=("$@")
[ ${#nomes[@]} -gt 0 ] || nomes=(projeto obras capa mista numeros planilha imagem)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALUDEX_FUZZ=ON -DTALUDEX_TESTS=OFF
cmake --build build-fuzz -j"$(nproc)" --target "${nomes[@]/#/fuzz_}"

for n in "${nomes[@]}"; do
  mkdir -p "build-fuzz/corpus/$n" "build-fuzz/artefatos/$n"
  dicionario=()
  case $n in projeto|obras|capa|mista) dicionario=(-dict=fuzz/json.dict) ;; esac
  echo "== $n: ${segundos}s"
  "build-fuzz/fuzz/fuzz_$n" "${dicionario[@]}" -max_len=16384 -timeout=20 -rss_limit_mb=4096 \
    -max_total_time="$segundos" -print_final_stats=1 -artifact_prefix="build-fuzz/artefatos/$n/" \
    "build-fuzz/corpus/$n" "fuzz/corpus/$n"
done
