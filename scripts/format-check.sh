#!/usr/bin/env bash
# Fails when a C++ file differs from the project's clang-format style, naming
# the files; `scripts/format-check.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t arquivos < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${arquivos[@]}"
  exit 0
fi
fora=()
for f in "${arquivos[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || fora+=("$f")
done
if [ ${#fora[@]} -gt 0 ]; then
  echo "Arquivos fora do estilo do clang-format (corrija com scripts/format-check.sh --fix):" >&2
  printf '  %s\n' "${fora[@]}" >&2
  exit 1
fi
echo "Formatação conferida: ${#arquivos[@]} arquivos."
