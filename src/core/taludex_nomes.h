#pragma once
// Output file names built from text the user typed freely.
#include <QString>

namespace taludex::nomes {

// Makes one file-name component safe on every file system: path separators,
// the characters Windows forbids (\ / : * ? " < > |) and control characters
// become "-", trailing dots and blanks are dropped, and a name that is empty
// or made only of dots becomes "_", so the file always lands in the folder it
// is meant for.
QString componente_seguro(const QString& texto);

}  // namespace taludex::nomes
