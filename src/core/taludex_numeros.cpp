#include "core/taludex_numeros.h"

#include <QRegularExpression>

#include <cmath>

#include "core/taludex_config.h"

namespace taludex::numeros {

std::optional<int> ler_inteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<double> ler_decimal(const QString& texto) {
    QString t = texto.trimmed();
    // The field sheet shows depths from 1 000 m on with a thousands point
    // ("1.000,00"); what it shows reads back.
    static const QRegularExpression milhares(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*$"));
    if (milhares.match(t).hasMatch()) t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = config::safe_float(t, std::nan(""));
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ler_metros(const QString& texto) {
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char('m'), Qt::CaseInsensitive)) t.chop(1);
    if (t.trimmed().isEmpty()) return std::nullopt;
    return ler_decimal(t);
}

namespace {

// A coordinate's digits: groups joined by points, then a decimal comma.
const QString NUMERO = QStringLiteral("([+-]?[0-9]+(?:\\.[0-9]+)*(?:,[0-9]+)?)");
const QString ROTULO = QStringLiteral("(E|N|[Ee]ste|[Ll]este|[Nn]orte)");

// Metres of a projected grid are not written to the thousandth with a single
// point ("179.842"): that point is taken for thousands, as Brazilian users
// write them.
std::optional<double> valor(const QString& t) {
    static const QRegularExpression com_virgula(
        QStringLiteral("^[+-]?(?:[0-9]+|[0-9]{1,3}(?:\\.[0-9]{3})+),[0-9]+$"));
    static const QRegularExpression so_milhares(QStringLiteral("^[+-]?[0-9]{1,3}(?:\\.[0-9]{3})+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+(?:\\.[0-9]+)?$"));
    QString s = t;
    if (s.contains(QLatin1Char(','))) {
        if (!com_virgula.match(s).hasMatch()) return std::nullopt;
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (so_milhares.match(s).hasMatch()) {
        s.remove(QLatin1Char('.'));
    } else if (!decimal.match(s).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The values of one labelling form; nothing unless it gives one E and one N.
std::optional<CoordenadasEN> por_forma(const QString& texto, const QRegularExpression& forma, int g_rotulo,
                                       int g_numero) {
    std::optional<double> e, n;
    int n_e = 0, n_n = 0;
    for (auto it = forma.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const bool norte = m.captured(g_rotulo).front().toUpper() == QLatin1Char('N');
        const auto v = valor(m.captured(g_numero));
        if (!v) return std::nullopt;
        (norte ? n : e) = v;
        ++(norte ? n_n : n_e);
    }
    if (n_e != 1 || n_n != 1) return std::nullopt;
    return CoordenadasEN{*e, *n};
}

}  // namespace

std::optional<double> ler_coordenada(const QString& texto) {
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char('m'), Qt::CaseInsensitive)) t = t.chopped(1).trimmed();
    return valor(t);
}

std::optional<CoordenadasEN> ler_coordenadas(const QString& texto) {
    // A label stands alone: the "e" of "Leste" or of a word is none.
    static const QRegularExpression antes(QStringLiteral("(?<!\\p{L})") + ROTULO +
                                          QStringLiteral("\\s*[:=]?\\s*") + NUMERO +
                                          QStringLiteral("(?![0-9])"));
    static const QRegularExpression depois(QStringLiteral("(?<![0-9.,])") + NUMERO +
                                           QStringLiteral("\\s*m?\\s*") + ROTULO +
                                           QStringLiteral("(?!\\p{L})"));
    if (auto c = por_forma(texto, antes, 1, 2)) return c;
    return por_forma(texto, depois, 2, 1);
}

}  // namespace taludex::numeros
