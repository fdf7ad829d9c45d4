#pragma once
// Output file names built from text the user typed freely.
#include <QString>

namespace taludex::nomes {

// Makes one file-name component safe on every file system: path separators,
// the characters Windows forbids (\ / : * ? " < > |) and control characters
// become "-", trailing dots and blanks are dropped, and a name that is empty
// or made only of dots becomes "_", so the file always lands in the folder it
// is meant for.
// The result is also kept short enough for every file system (see curto).
QString componente_seguro(const QString& texto);

// Longest file name we write, in UTF-8 bytes: below the 255 bytes of the file
// systems, and short enough that the whole path stays well below the 260
// characters Windows allows.
inline constexpr qsizetype MAX_BYTES_NOME = 150;

// A name longer than MAX_BYTES_NOME cut to fit: its start and its extension
// kept, with a short mark of the whole name so that names stay distinct.
QString curto(const QString& nome);

// Whether two names stand for the same file on every file system we write
// to: equal, or equal but for letter case (as Windows compares them).
bool mesmo_nome(const QString& a, const QString& b);

// The k-th of several files that would share `nome`: the name itself for
// k = 1, then "nome (2).ext", "nome (3).ext"..., kept as short as curto keeps
// any name.
QString numerado(const QString& nome, int k);

}  // namespace taludex::nomes
