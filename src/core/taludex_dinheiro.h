#pragma once
// Money in whole centavos: a billing adds up what it prints, item by item, so
// every amount is rounded to the centavo on the decimal figures the user typed
// (1,005 is one real and one centavo, although the nearest binary number lies
// below it), and written the Brazilian way whatever the C locale says.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace taludex::dinheiro {

using Centavos = std::int64_t;

// R$ 999.999.999.999.999,99: the largest amount the billing writes out in
// words (the scale ends at the trillions).
inline constexpr Centavos MAXIMO = 99'999'999'999'999'999;

inline bool cabe(Centavos c) {
    return c >= -MAXIMO && c <= MAXIMO;
}

// The amount in centavos, rounded half away from zero on its shortest decimal
// form (the figures that were typed or stored). Nothing when it is not finite
// or beyond what 18 digits of centavos hold.
std::optional<Centavos> centavos(double valor);
// a × b in centavos, multiplied exactly on the decimal figures of both and
// then rounded as above.
std::optional<Centavos> centavos_do_produto(double a, double b);

// "R$ 1.234,50"; "-R$ 12,50" below zero; zero never carries a sign.
QString money_br(Centavos c, const QString& prefix = QStringLiteral("R$ "));
// "1.234,50".
QString num_br(Centavos c);
// "2700.00", "-3.50": two decimals and a point, no thousands separators.
QByteArray com_ponto(Centavos c);
inline double em_reais(Centavos c) {
    return double(c) / 100.0;
}

// Why a total cannot be billed: it passes the largest amount written in words.
QString mensagem_maximo();

// A money field's text read the Brazilian way. With a comma, points group
// thousands and the comma is the decimal mark ("1.200,50"); without one, a
// point followed by exactly three digits groups thousands ("1.200",
// "1.234.567") and any other point is the decimal mark ("1.5", "12.50"). A
// point after the comma ("1,200.50") mixes the two habits and is refused, as
// is any other text; `erro` then says why.
// `casas` receives the number of decimals typed.
std::optional<double> ler(const QString& texto, QString* erro = nullptr, int* casas = nullptr);

}  // namespace taludex::dinheiro
