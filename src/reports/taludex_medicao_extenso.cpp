// The amount of a measurement written out in Brazilian Portuguese words.
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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
// Up to the trillions: R$ 999.999.999.999.999,99 (dinheiro::MAXIMO) is the
// largest amount a billing prints; beyond it the document is refused.
const std::array<Escala, 5> ESCALAS = {{{"", ""},
                                        {" mil", " mil"},
                                        {" milhão", " milhões"},
                                        {" bilhão", " bilhões"},
                                        {" trilhão", " trilhões"}}};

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

QByteArray valor_com_2_casas(double valor) {
    return dinheiro::com_ponto(dinheiro::centavos(config::safe_float(valor)).value_or(0));
}

QString extenso_centavos(dinheiro::Centavos valor) {
    if (!dinheiro::cabe(valor)) return {};
    const bool negativo = valor < 0;
    const std::uint64_t m = negativo ? std::uint64_t(-valor) : std::uint64_t(valor);
    std::uint64_t reais = m / 100;
    const int centavos = int(m % 100);
    if (reais == 0 && centavos == 0) return QStringLiteral("zero reais");

    // The groups of three digits, lowest first, with their position.
    struct Grupo {
        int valor;
        size_t escala;
    };
    std::vector<Grupo> grupos;
    for (size_t i = 0; reais > 0; ++i, reais /= 1000)
        if (const int g = int(reais % 1000); g != 0) grupos.push_back({g, i});

    QString texto;
    for (size_t k = grupos.size(); k-- > 0;) {
        const Grupo& g = grupos[k];
        const QString parte = (g.escala == 1 && g.valor == 1)
                                  ? QStringLiteral("mil")
                                  : _ext_3(g.valor) + palavra(g.valor > 1 ? ESCALAS[g.escala].plural
                                                                          : ESCALAS[g.escala].singular);
        if (!texto.isEmpty()) {
            // "mil e um", "mil e duzentos", "dois milhões e trezentos mil":
            // "e" before the last group when it is below a hundred or a whole
            // hundred; a comma between every other pair.
            const bool ultimo = k == 0;
            texto += (ultimo && (g.valor < 100 || g.valor % 100 == 0)) ? QStringLiteral(" e ")
                                                                       : QStringLiteral(", ");
        }
        texto += parte;
    }
    if (!grupos.empty()) {
        // "um milhão de reais": a whole million (or more) with nothing below.
        if (grupos.front().escala >= 2) texto += QStringLiteral(" de");
        texto += m / 100 == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        const QString c =
            _ext_3(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
        texto = texto.isEmpty() ? c : texto + QStringLiteral(" e ") + c;
    }
    // The page only produces amounts of zero or more; a negative one read from
    // a hand-edited project still has to read as what it is.
    return negativo ? QStringLiteral("menos ") + texto : texto;
}

QString valor_por_extenso(double valor) {
    const auto c = dinheiro::centavos(config::safe_float(valor));
    if (!c) return std::isfinite(valor) ? QString() : QStringLiteral("zero reais");
    return extenso_centavos(*c);
}

}  // namespace taludex::medicao
