#include "taludex_nomes.h"

#include <QCryptographicHash>
#include <QStringList>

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
    if (reservado_windows(s)) s.prepend(QLatin1Char('_'));
    return curto(s);
}

bool reservado_windows(const QString& nome) {
    // Windows looks at the part before the first dot, blanks at its end ignored.
    QString base = nome.left(nome.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' '))) base.chop(1);
    base = base.toUpper();
    static const QStringList dispositivos = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                             QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (dispositivos.contains(base)) return true;
    if (base.size() != 4 ||
        !(base.startsWith(QStringLiteral("COM")) || base.startsWith(QStringLiteral("LPT"))))
        return false;
    const char16_t n = base.back().unicode();
    return (n >= u'1' && n <= u'9') || n == u'\u00B9' || n == u'\u00B2' || n == u'\u00B3';
}

QString curto(const QString& nome) {
    if (nome.toUtf8().size() <= MAX_BYTES_NOME) return nome;
    // The extension (a short last part after a dot) is kept; the start of the
    // name is kept as far as it fits, followed by a mark of the whole name so
    // that two long names cut alike stay apart.
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString ext = ponto > 0 && nome.size() - ponto <= 8 ? nome.mid(ponto) : QString();
    const QString marca =
        QLatin1Char('~') +
        QString::fromLatin1(
            QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    const qsizetype livre = MAX_BYTES_NOME - (ext + marca).toUtf8().size();
    QString inicio = nome.left(nome.size() - ext.size());
    while (!inicio.isEmpty() && inicio.toUtf8().size() > livre)
        inicio.chop(inicio.size() > 1 && inicio.back().isLowSurrogate() ? 2 : 1);
    while (!inicio.isEmpty() && (inicio.endsWith('.') || inicio.endsWith(' '))) inicio.chop(1);
    return inicio + marca + ext;
}

bool mesmo_nome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

QString numerado(const QString& nome, int k) {
    if (k <= 1) return nome;
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const qsizetype corte = ponto > 0 ? ponto : nome.size();
    return curto(nome.left(corte) + QStringLiteral(" (%1)").arg(k) + nome.mid(corte));
}

}  // namespace taludex::nomes
