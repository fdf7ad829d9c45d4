#include "taludex_nomes.h"

namespace taludex::nomes {

QString componente_seguro(const QString& texto) {
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        s += (c.unicode() < 0x20 || c.unicode() == 0x7F || proibidos.contains(c)) ? QChar('-') : c;
    // Windows drops trailing dots and blanks, which would change the name.
    while (!s.isEmpty() && (s.endsWith('.') || s.endsWith(' '))) s.chop(1);
    // "..", "." and names made only of dots would leave or denote the folder.
    if (s.isEmpty() || s.count('.') == s.size()) return QStringLiteral("_");
    // A leading ".." could still read as a parent reference in some tools.
    if (s.startsWith(QStringLiteral(".."))) s[0] = '_';
    return s;
}

}  // namespace taludex::nomes
