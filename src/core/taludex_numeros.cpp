#include "core/taludex_numeros.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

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

namespace {

// A decimal with a comma or a point.
double decimal_de(const QString& t) {
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

struct Angulo {
    double graus = 0.0;  // unsigned
    bool negativo = false;
    QChar hemisferio;  // 'N', 'S', 'E' or 'W'; null when none was written
    int eixo = -1;     // 0 latitude, 1 longitude by its label; -1 none
    bool marcado = false;
    int casas = 0;  // decimals of the degrees
};

}  // namespace

std::optional<GrausLatLong> ler_lat_long(const QString& texto) {
    QString t = texto;
    // The marks as keyboards and word processors type them.
    t.replace(QChar(0x00BA), QChar(0x00B0)).replace(QChar(0x02DA), QChar(0x00B0));
    for (QChar c : {QChar(0x2032), QChar(0x2019), QChar(0x00B4)}) t.replace(c, QLatin1Char('\''));
    for (QChar c : {QChar(0x2033), QChar(0x201D)}) t.replace(c, QLatin1Char('"'));
    t.replace(QStringLiteral("''"), QStringLiteral("\""));
    t.replace(QChar(0x2212), QLatin1Char('-'));
    static const QRegularExpression angulo(
        QStringLiteral("(?<![\\p{L}\\d.])"
                       "(?:(lat(?:itude)?|long?(?:itude)?)\\.?\\s*[:=]?\\s*)?"
                       "(?:((?-i:[NSEWLO]))\\s*)?"
                       "([+-]?)\\s*(\\d{1,3})(?:[.,](\\d+))?"
                       "(?:\\s*°(?:\\s*(\\d{1,2}(?:[.,]\\d+)?)\\s*'(?:\\s*(\\d{1,2}(?:[.,]\\d+)?)\\s*\")?)?)?"
                       "(?:\\s*((?-i:[NSEWLO])))?"
                       "(?![\\p{L}\\d])"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Angulo> achados;
    QString resto;  // the text around the angles
    qsizetype fim = 0;
    for (qsizetype de = 0;;) {
        const auto m = angulo.match(t, de);
        if (!m.hasMatch()) break;
        resto += t.mid(fim, m.capturedStart(0) - fim);
        Angulo a;
        const QString rotulo = m.captured(1).toLower();
        if (!rotulo.isEmpty()) a.eixo = rotulo.startsWith(QLatin1String("lat")) ? 0 : 1;
        const QString antes = m.captured(2);
        // A letter between two angles ("S 15° W 47°") leads the second when
        // the first has its own.
        const bool devolve = !antes.isEmpty() && !m.captured(8).isEmpty();
        const QString depois = devolve ? QString() : m.captured(8);
        fim = devolve ? m.capturedStart(8) : m.capturedEnd(0);
        de = fim;
        QString h = antes.isEmpty() ? depois : antes;
        if (h == QLatin1String("L")) h = QStringLiteral("E");
        if (h == QLatin1String("O")) h = QStringLiteral("W");
        if (!h.isEmpty()) a.hemisferio = h.front();
        a.negativo = m.captured(3) == QLatin1String("-");
        a.casas = int(m.captured(5).size());
        a.graus = decimal_de(m.captured(4) + QLatin1Char('.') +
                             (m.captured(5).isEmpty() ? QStringLiteral("0") : m.captured(5)));
        if (!m.captured(6).isEmpty()) {
            // Minutes and seconds follow whole degrees.
            if (a.casas > 0) return std::nullopt;
            const double min = decimal_de(m.captured(6)), seg = decimal_de(m.captured(7));
            if (min >= 60 || seg >= 60) return std::nullopt;
            a.graus += min / 60 + seg / 3600;
            a.casas = 6;
        }
        a.marcado = m.captured(0).contains(QChar(0x00B0)) || !h.isEmpty() || a.eixo >= 0;
        achados.push_back(a);
    }
    resto += t.mid(fim);
    if (achados.size() != 2) return std::nullopt;
    // No other number may stand in the text: the two are the whole position.
    static const QRegularExpression digito(QStringLiteral("\\d"));
    if (resto.contains(digito)) return std::nullopt;
    Angulo& a = achados[0];
    Angulo& b = achados[1];
    auto da_letra = [](QChar h) {
        if (h == QLatin1Char('N') || h == QLatin1Char('S')) return 0;
        if (h == QLatin1Char('E') || h == QLatin1Char('W')) return 1;
        return -1;
    };
    auto eixo = [&](const Angulo& x) { return x.eixo >= 0 ? x.eixo : da_letra(x.hemisferio); };
    int ea = eixo(a), eb = eixo(b);
    if (ea < 0 && eb < 0) ea = 0, eb = 1;
    if (ea < 0) ea = 1 - eb;
    if (eb < 0) eb = 1 - ea;
    if (ea == eb) return std::nullopt;
    for (const Angulo* x : {&a, &b}) {
        if (!x->marcado && x->casas < 3) return std::nullopt;
        // A letter that names the other axis ("lat 47 W").
        if (x->eixo >= 0 && !x->hemisferio.isNull() && da_letra(x->hemisferio) != x->eixo)
            return std::nullopt;
        // A minus sign says south or west: with N or E the text contradicts itself.
        if (x->negativo && (x->hemisferio == QLatin1Char('N') || x->hemisferio == QLatin1Char('E')))
            return std::nullopt;
    }
    auto valor = [](const Angulo& x) {
        const bool sul_oeste = x.hemisferio == QLatin1Char('S') || x.hemisferio == QLatin1Char('W');
        return (x.negativo || sul_oeste) ? -x.graus : x.graus;
    };
    GrausLatLong r;
    r.lat = valor(ea == 0 ? a : b);
    r.lon = valor(ea == 0 ? b : a);
    if (std::abs(r.lat) > 90 || std::abs(r.lon) > 180) return std::nullopt;
    return r;
}

QString motivo_sem_coordenadas(const QString& texto) {
    if (texto.trimmed().isEmpty() || ler_coordenadas(texto) || ler_lat_long(texto)) return {};
    static const QRegularExpression antes(QStringLiteral("(?<!\\p{L})") + ROTULO +
                                          QStringLiteral("\\s*[:=]?\\s*[+-]?[0-9]"));
    static const QRegularExpression depois(QStringLiteral("[0-9]\\s*m?\\s*") + ROTULO +
                                           QStringLiteral("(?!\\p{L})"));
    int e = 0, n = 0;
    for (const auto* forma : {&antes, &depois}) {
        int fe = 0, fn = 0;
        for (auto it = forma->globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            ++(m.captured(1).front().toUpper() == QLatin1Char('N') ? fn : fe);
        }
        if (fe + fn > e + n) e = fe, n = fn;
    }
    if (e == 0 && n == 0) return QStringLiteral("não há valores E e N nem latitude e longitude");
    if (e > 1) return QStringLiteral("há mais de um valor E");
    if (n > 1) return QStringLiteral("há mais de um valor N");
    if (e == 0) return QStringLiteral("falta o valor E");
    if (n == 0) return QStringLiteral("falta o valor N");
    return QStringLiteral("um dos valores não é um número em metros (ex.: 179.842,15)");
}

}  // namespace taludex::numeros
