// The amount of a measurement written out in Brazilian Portuguese words.
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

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

QByteArray valor_com_2_casas(double valor) {
    double v = config::safe_float(valor);
    if (!std::isfinite(v)) v = 0.0;
    // The same conversion money_br makes: the figure printed beside the words
    // and the amount in the payment code must agree to the centavo, also on
    // half-centavo totals such as 0.125 or 4426.425.
    const int n = std::snprintf(nullptr, 0, "%.2f", v);
    QByteArray s(n, '\0');
    std::snprintf(s.data(), size_t(n) + 1, "%.2f", v);
    if (s == "-0.00") s = "0.00";
    return s;
}

QString valor_por_extenso(double valor) {
    const QByteArray texto = valor_com_2_casas(valor);
    const bool negativo = texto.startsWith('-');
    const qsizetype ponto = texto.indexOf('.');
    QByteArray inteiro = texto.mid(negativo ? 1 : 0, ponto - (negativo ? 1 : 0));
    const int centavos = texto.mid(ponto + 1, 2).toInt();
    while (inteiro.size() > 1 && inteiro.startsWith('0')) inteiro.remove(0, 1);

    if (inteiro == "0" && centavos == 0) return QStringLiteral("zero real");
    const bool um_real = inteiro == "1";
    if (inteiro == "0") inteiro.clear();

    QStringList grupos;  // highest first
    for (size_t i = 0; i < ESCALAS.size() && !inteiro.isEmpty(); ++i) {
        const qsizetype corte = std::max<qsizetype>(0, inteiro.size() - 3);
        const int g = inteiro.mid(corte).toInt();
        inteiro.truncate(corte);
        if (g == 0) continue;
        QString grupo;
        if (i == 1 && g == 1)
            grupo = QStringLiteral("mil");
        else
            grupo = _ext_3(g) + palavra(g > 1 ? ESCALAS[i].plural : ESCALAS[i].singular);
        grupos.prepend(grupo);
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
