// The amount of a measurement written out in Brazilian Portuguese words.
#include <QStringList>

#include <array>
#include <cmath>

#include "core/taludex_config.h"
#include "reports/taludex_medicao.h"

namespace taludex::medicao {

namespace {

const std::array<const char*, 20> UNIDADES = {
    "",    "um",   "dois", "três",  "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
    "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> DEZENAS = {"",          "",         "vinte",   "trinta",  "quarenta",
                                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> CENTENAS = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Escala {
    const char* singular;
    const char* plural;
};
// A measurement can add up past the billions (the item dialog allows up to
// 999 999 × 9 999 999 per item), so the scale goes on to the quintillions
// rather than silently dropping the highest digits.
const std::array<Escala, 7> ESCALAS = {{{"", ""},
                                        {" mil", " mil"},
                                        {" milhão", " milhões"},
                                        {" bilhão", " bilhões"},
                                        {" trilhão", " trilhões"},
                                        {" quatrilhão", " quatrilhões"},
                                        {" quintilhão", " quintilhões"}}};

QString palavra(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

QString _ext_3(int n) {
    if (n <= 0 || n > 999) return {};
    if (n == 100) return QStringLiteral("cem");
    const int c = n / 100, d = (n / 10) % 10, u = n % 10;
    QStringList partes;
    if (c > 0) partes << palavra(CENTENAS[size_t(c)]);
    if (d == 1) {
        partes << palavra(UNIDADES[size_t(10 + u)]);
    } else {
        if (d > 1) partes << palavra(DEZENAS[size_t(d)]);
        if (u > 0) partes << palavra(UNIDADES[size_t(u)]);
    }
    return partes.join(QStringLiteral(" e "));
}

QString valor_por_extenso(double valor) {
    double v = config::safe_float(valor);
    if (!std::isfinite(v)) v = 0.0;
    const bool negativo = v < 0;
    // Whole centavos first, so 14959.37 (stored as 14959.3699...) keeps its 37
    // and 0.999 becomes one real rather than a hundred centavos.
    const long double centavos_total = std::round(std::fabs(static_cast<long double>(v)) * 100.0L);
    long double reais = std::floor(centavos_total / 100.0L);
    const int centavos = int(centavos_total - reais * 100.0L);

    if (reais == 0 && centavos == 0) return QStringLiteral("zero real");

    QStringList grupos;  // highest first
    const bool um_real = reais == 1;
    for (size_t i = 0; i < ESCALAS.size() && reais > 0; ++i) {
        const int g = int(std::fmod(reais, 1000.0L));
        reais = std::floor(reais / 1000.0L);
        if (g == 0) continue;
        QString texto;
        if (i == 1 && g == 1)
            texto = QStringLiteral("mil");
        else
            texto = _ext_3(g) + palavra(g > 1 ? ESCALAS[i].plural : ESCALAS[i].singular);
        grupos.prepend(texto);
    }

    QString resultado;
    if (!grupos.isEmpty())
        resultado = grupos.join(QStringLiteral(", ")) +
                    (um_real ? QStringLiteral(" real") : QStringLiteral(" reais"));
    if (centavos > 0) {
        const QString c =
            _ext_3(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
        resultado = resultado.isEmpty() ? c : resultado + QStringLiteral(" e ") + c;
    }
    resultado = resultado.trimmed();
    // The page only produces amounts of zero or more; a negative one read from
    // a hand-edited project still has to read as what it is.
    return negativo ? QStringLiteral("menos ") + resultado : resultado;
}

}  // namespace taludex::medicao
