#!/usr/bin/env bash
# Compiles every source file of src/ for Windows (MinGW-w64, -fsyntax-only),
# so that code written for one system only fails here before it reaches a
# Windows build. The compiler sees the Windows C and C++ headers, Qt's
# headers and a small folder holding only the other libraries' headers the
# sources include; never the system's glibc headers. Any error fails.
#   scripts/windows-check.sh [build folder]   (default build-windows-check)
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=${TALUDEX_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
saida=${1:-build-windows-check}
command -v "$CXX" >/dev/null || { echo "Falta o compilador $CXX (scripts/setup.sh o instala)." >&2; exit 1; }

qt=$(pkg-config --variable=includedir Qt6Core)
inc="$saida/include"
rm -rf "$inc" && mkdir -p "$inc"
# nlohmann/json, libharu and libqrencode are plain C/C++ headers with no
# system-specific parts: the installed ones serve for every target.
ln -s /usr/include/nlohmann "$inc/nlohmann"
ln -s /usr/include/qrencode.h "$inc/qrencode.h"
for h in /usr/include/hpdf*.h; do ln -s "$h" "$inc/"; done

# The definitions Qt's CMake package gives every Windows target.
comuns=(-std=c++20 -w -DUNICODE -D_UNICODE -DWIN32 -D_WIN64 -DQT_CORE_LIB -DQT_GUI_LIB
  -DQT_WIDGETS_LIB -Isrc -isystem "$inc" -isystem "$qt")
for m in QtCore QtGui QtWidgets; do comuns+=(-isystem "$qt/$m"); done
flags=("${comuns[@]}" -fsyntax-only)

# Qt's headers are most of the work: parsed once into a precompiled header.
pch="$saida/qt_windows.h"
trap 'rm -f "$pch.gch"' EXIT  # about 200 MB, rebuilt in seconds
printf '#include <%s>\n' QByteArray QDateTime QFile QRegularExpression QString QStringList QColor QImage \
  QPainter QApplication QComboBox QDialog QHBoxLayout QHeaderView QLabel QLineEdit QPushButton QTableWidget \
  QVBoxLayout QWidget nlohmann/json.hpp filesystem functional map optional string vector >"$pch"
"$CXX" "${comuns[@]}" -x c++-header "$pch" -o "$pch.gch"

mapfile -t fontes < <(find src -name '*.cpp' | sort)
export CXX
falhas=$(printf '%s\n' "${fontes[@]}" | xargs -P "$(nproc)" -I{} sh -c '
  "$CXX" "$@" -include "'"$pch"'" {} 2>"'"$saida"'/$(echo {} | tr / _).log" || echo {}' _ "${flags[@]}")
if [ -n "$falhas" ]; then
  echo "Não compilam para Windows:" >&2
  for f in $falhas; do
    echo "== $f" >&2
    cat "$saida/$(echo "$f" | tr / _).log" >&2
  done
  exit 1
fi
echo "Windows (MinGW-w64, só sintaxe): ${#fontes[@]} arquivos de src/ conferidos."
