/*
 * Turns amounts into whole centavos on their decimal digits, writes them in Brazilian or
 * plain-point form and reads what a user types. A double first becomes a Decimal, its shortest
 * digits with a power of ten; centavos rounds that directly, while centavos_do_produto multiplies
 * two of them exactly and rounds once. The writers work on the unsigned magnitude from modulo and
 * put the sign in front. ler goes from text to a double and does no rounding to centavos.
 */
#include "core/taludex_dinheiro.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/taludex_config.h"

namespace taludex::dinheiro {

namespace {

// A decimal number: its digits (most significant first) × 10^expoente.
struct Decimal {
    std::vector<int> digitos;
    int expoente = 0;
    bool negativo = false;
};

// The shortest decimal form that reads back as `v` (what was typed or stored).
std::optional<Decimal> decimal(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (r.ec != std::errc()) return std::nullopt;
    const std::string s(buf, r.ptr);
    Decimal d;
    size_t i = 0;
    if (s[i] == '-') {
        d.negativo = true;
        ++i;
    }
    int casas = 0;
    bool depois_do_ponto = false;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            depois_do_ponto = true;
            continue;
        }
        d.digitos.push_back(s[i] - '0');
        if (depois_do_ponto) ++casas;
    }
    const int exp = i < s.size() ? std::stoi(s.substr(i + 1)) : 0;
    // Each digit after the point lowers the exponent by one: 1.005 prints as 1.005e+00, giving
    // digits 1 0 0 5 and exponent 0 - 3 = -3.
    d.expoente = exp - casas;
    return d;
}

// Long multiplication from the last digits, with carries settled as they arise. The result has as
// many digits as both factors together, so it may start with a zero: 1.5 × 0.25 is 15 × 25 with
// exponents -1 and -2, stored as 0 3 7 5 with exponent -3.
Decimal produto(const Decimal& a, const Decimal& b) {
    Decimal p;
    p.negativo = a.negativo != b.negativo;
    p.expoente = a.expoente + b.expoente;
    std::vector<int> r(a.digitos.size() + b.digitos.size(), 0);
    for (size_t i = a.digitos.size(); i-- > 0;)
        for (size_t j = b.digitos.size(); j-- > 0;) {
            r[i + j + 1] += a.digitos[i] * b.digitos[j];
            r[i + j] += r[i + j + 1] / 10;
            r[i + j + 1] %= 10;
        }
    p.digitos = std::move(r);
    return p;
}

// The number × 100, rounded half away from zero to a whole number.
std::optional<Centavos> em_centavos(const Decimal& d) {
    // Adding 2 to the exponent multiplies by 100. For 1.005 it becomes -1, so three of the four
    // digits are whole centavos, 100, and the next digit, 5, rounds them up to 101.
    const int exp = d.expoente + 2;
    const int n = int(d.digitos.size());
    const int inteiros = n + exp;  // digits left of the decimal point
    std::uint64_t v = 0;
    int significativos = 0;
    for (int k = 0; k < std::max(inteiros, 0); ++k) {
        const int dig = k < n ? d.digitos[size_t(k)] : 0;
        if (v == 0 && dig == 0) continue;
        // Leading zeros do not count. Eighteen digits stay below 10^18, so neither the build-up
        // nor the round-up overflows an int64.
        if (++significativos > 18) return std::nullopt;
        v = v * 10 + std::uint64_t(dig);
    }
    // The first dropped digit alone decides a rounding half away from zero. A negative inteiros
    // means less than a tenth of a centavo, which gives zero.
    if (inteiros >= 0 && inteiros < n && d.digitos[size_t(inteiros)] >= 5) ++v;
    const auto c = Centavos(v);
    return d.negativo ? -c : c;
}

QString digitos_agrupados(std::uint64_t inteiro) {
    const std::string s = std::to_string(inteiro);
    QString out;
    const int n = int(s.size());
    for (int k = 0; k < n; ++k) {
        out += QLatin1Char(s[size_t(k)]);
        // A point follows a digit when the count still to come is a multiple of three: 1234567
        // becomes 1.234.567.
        const int resto = n - 1 - k;
        if (resto > 0 && resto % 3 == 0) out += QLatin1Char('.');
    }
    return out;
}

// Negating c + 1 and adding the 1 back as unsigned avoids the overflow that -c has at the lowest
// int64.
std::uint64_t modulo(Centavos c) {
    return c < 0 ? std::uint64_t(-(c + 1)) + 1 : std::uint64_t(c);
}

QString centavos_br(Centavos c) {
    const std::uint64_t m = modulo(c);
    return digitos_agrupados(m / 100) + QLatin1Char(',') +
           QString::number(m % 100).rightJustified(2, QLatin1Char('0'));
}

bool so_digitos(const QString& s) {
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

std::optional<Centavos> centavos(double valor) {
    const auto d = decimal(valor);
    if (!d) return std::nullopt;
    return em_centavos(*d);
}

std::optional<Centavos> centavos_do_produto(double a, double b) {
    const auto da = decimal(a), db = decimal(b);
    if (!da || !db) return std::nullopt;
    return em_centavos(produto(*da, *db));
}

QString money_br(Centavos c, const QString& prefix) {
    return (c < 0 ? QStringLiteral("-") : QString()) + prefix + centavos_br(c);
}

QString num_br(Centavos c) {
    return (c < 0 ? QStringLiteral("-") : QString()) + centavos_br(c);
}

QByteArray com_ponto(Centavos c) {
    const std::uint64_t m = modulo(c);
    return (c < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(qulonglong(m / 100)) + '.' +
           QByteArray::number(qulonglong(m % 100)).rightJustified(2, '0');
}

QString mensagem_maximo() {
    return QStringLiteral("O total da medição passaria de ") + money_br(MAXIMO) +
           QStringLiteral(", o maior valor que se escreve por extenso.");
}

std::optional<double> ler(const QString& texto, QString* erro, int* casas) {
    auto recusa = [&](const QString& motivo) -> std::optional<double> {
        if (erro) *erro = motivo;
        return std::nullopt;
    };
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        // One leading minus is taken off here; a second one, or a space after it, fails the
        // character check below.
        negativo = true;
        t.remove(0, 1);
    }
    if (t.isEmpty()) return recusa(QStringLiteral("Informe um valor."));
    const QString exemplo = QStringLiteral(" Escreva como 1.200,50 (ponto no milhar, vírgula nos centavos).");
    for (QChar ch : t)
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('.') && ch != QLatin1Char(','))
            return recusa(QStringLiteral("Valor não entendido: \"") + texto.trimmed() +
                          QStringLiteral("\".") + exemplo);

    QString inteiro, decimais;
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0) {
        if (t.indexOf(QLatin1Char('.'), virgula) >= 0)
            return recusa(QStringLiteral("\"") + texto.trimmed() +
                          QStringLiteral("\" mistura ponto e vírgula como separador decimal.") + exemplo);
        if (t.count(QLatin1Char(',')) > 1)
            return recusa(QStringLiteral("\"") + texto.trimmed() +
                          QStringLiteral("\" tem mais de uma vírgula.") + exemplo);
        decimais = t.mid(virgula + 1);
        const QStringList grupos = t.left(virgula).split(QLatin1Char('.'));
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            // Without points the whole part may have any length, even none, so ",50" reads as
            // 0.50. With points the first group has one to three digits and the others exactly
            // three.
            const bool ok = i == 0 ? (grupos.size() == 1 || (!grupos[i].isEmpty() && grupos[i].size() <= 3))
                                   : grupos[i].size() == 3;
            if (!ok)
                return recusa(QStringLiteral("\"") + texto.trimmed() +
                              QStringLiteral("\" tem um ponto de milhar fora do lugar.") + exemplo);
            inteiro += grupos[i];
        }
    } else {
        // Each point: followed by exactly three digits it groups thousands,
        // otherwise it is the decimal mark, and there is only one of those.
        const QStringList partes = t.split(QLatin1Char('.'));
        inteiro = partes[0];
        bool tem_decimal = false;
        for (qsizetype i = 1; i < partes.size(); ++i) {
            // "1.234.5" gathers 1234 and then takes 5 as decimals. A text starting with a point
            // has nothing to group, so ".500" is 0.500; a short group before the last point is
            // refused, as in "1.5.200".
            if (partes[i].size() == 3 && !tem_decimal && !partes[0].isEmpty()) {
                inteiro += partes[i];
            } else if (!tem_decimal && i == partes.size() - 1) {
                tem_decimal = true;
                decimais = partes[i];
            } else {
                return recusa(QStringLiteral("\"") + texto.trimmed() +
                              QStringLiteral("\" tem pontos que não são de milhar nem decimal.") + exemplo);
            }
        }
    }
    if (inteiro.isEmpty() && decimais.isEmpty())
        return recusa(QStringLiteral("Valor não entendido: \"") + texto.trimmed() + QStringLiteral("\".") +
                      exemplo);
    if (!so_digitos(inteiro) || !so_digitos(decimais))
        return recusa(QStringLiteral("Valor não entendido: \"") + texto.trimmed() + QStringLiteral("\".") +
                      exemplo);
    const QString numero = (negativo ? QStringLiteral("-") : QString()) +
                           (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + QLatin1Char('.') +
                           (decimais.isEmpty() ? QStringLiteral("0") : decimais);
    // With NaN as the second argument, a conversion that falls back to it is refused by the
    // finiteness test.
    const double v = config::safe_float(numero, std::nan(""));
    if (!std::isfinite(v)) return recusa(QStringLiteral("Valor grande demais."));
    // Written on success only; "5," gives 0.
    if (casas) *casas = int(decimais.size());
    return v;
}

}  // namespace taludex::dinheiro
