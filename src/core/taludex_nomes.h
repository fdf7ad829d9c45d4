#pragma once
// Output file names built from text the user typed freely.
#include <QString>

namespace taludex::nomes {

// Makes one file-name component safe on every file system: path separators,
// the characters Windows forbids (\ / : * ? " < > |) and control characters
// become "-", trailing dots and blanks are dropped, a name that is empty
// or made only of dots becomes "_", and a name Windows keeps for a device
// (see reservado_windows) gets a "_" in front, so the file always lands in
// the folder it is meant for. The same rules hold on every system, so that
// a work made on Linux opens on Windows.
// The result is also kept short enough for every file system (see curto).
QString componente_seguro(const QString& texto);

// Whether Windows takes `nome` for a device rather than a file: CON, PRN,
// AUX, NUL, COM1-COM9 and LPT1-LPT9 (also with the superscript digits ¹ ² ³),
// in any case, alone or before an extension ("nul.pdf", "Com1 .txt").
bool reservado_windows(const QString& nome);

// Longest file name we write, in UTF-8 bytes: below the 255 bytes of the file
// systems, and short enough that the whole path stays below the 260
// characters Windows allows (MAX_CAMINHO_WINDOWS) under a documents folder of
// up to about a hundred characters.
inline constexpr qsizetype MAX_BYTES_NOME = 150;
inline constexpr qsizetype MAX_CAMINHO_WINDOWS = 259;  // UTF-16 units, without the final NUL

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
