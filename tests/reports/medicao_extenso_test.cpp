// The amount of a measurement in words.
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "reports/taludex_medicao.h"
#include "support/test_support.h"

namespace {

using taludex::medicao::_ext_3;
using taludex::medicao::primeiros_caracteres;
using taludex::medicao::valor_com_2_casas;
using taludex::medicao::valor_por_extenso;

struct Caso {
    double valor;
    const char* palavras;
};

class Extenso : public ::testing::TestWithParam<Caso> {};

TEST_P(Extenso, EscreveOValor) {
    EXPECT_EQ(valor_por_extenso(GetParam().valor), QString::fromUtf8(GetParam().palavras));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Extenso,
    ::testing::Values(
        Caso{0, "zero real"}, Caso{0.001, "zero real"}, Caso{1, "um real"}, Caso{21, "vinte e um reais"},
        Caso{100, "cem reais"}, Caso{115, "cento e quinze reais"}, Caso{1000, "mil reais"},
        Caso{1001, "mil, um reais"}, Caso{2500.75, "dois mil, quinhentos reais e setenta e cinco centavos"},
        Caso{1000000, "um milhão reais"}, Caso{2000000, "dois milhões reais"}, Caso{0.01, "um centavo"},
        Caso{1.01, "um real e um centavo"},
        Caso{14959.37, "quatorze mil, novecentos e cinquenta e nove reais e trinta e sete centavos"},
        // Group boundaries and the teens.
        Caso{1100, "mil, cem reais"}, Caso{100000, "cem mil reais"},
        Caso{1019.1, "mil, dezenove reais e dez centavos"}, Caso{2001000, "dois milhões, mil reais"},
        Caso{1000001, "um milhão, um reais"},
        Caso{999999999.99,
             "novecentos e noventa e nove milhões, novecentos e noventa e nove mil, "
             "novecentos e noventa e nove reais e noventa e nove centavos"},
        Caso{3000000000, "três bilhões reais"},
        // A cent that rounds up carries into the reais.
        Caso{0.999, "um real"}, Caso{1.995, "dois reais"},
        // Beyond the billions the highest digits are still spelled.
        Caso{1000000000000, "um trilhão reais"}, Caso{5002000000000, "cinco trilhões, dois bilhões reais"},
        Caso{-21.5, "menos vinte e um reais e cinquenta centavos"},
        // Half-centavo totals (0.5 × 0.25, 46.35 × 95.5 …) round as the printed
        // figure does: on the exact binary value, an exact tie to the even digit.
        Caso{0.125, "doze centavos"}, Caso{0.015, "um centavo"},
        Caso{2.675, "dois reais e sessenta e sete centavos"}, Caso{0.375, "trinta e oito centavos"},
        Caso{-0.001, "zero real"}));

TEST(Extenso, ValorNaoNumericoLeComoZero) {
    EXPECT_EQ(valor_por_extenso(std::nan("")), "zero real");
    EXPECT_EQ(valor_por_extenso(std::numeric_limits<double>::infinity()), "zero real");
}

TEST(Ext3, Grupos) {
    const std::pair<int, const char*> casos[] = {
        {0, ""},
        {1, "um"},
        {10, "dez"},
        {11, "onze"},
        {14, "quatorze"},
        {20, "vinte"},
        {99, "noventa e nove"},
        {100, "cem"},
        {101, "cento e um"},
        {110, "cento e dez"},
        {120, "cento e vinte"},
        {200, "duzentos"},
        {315, "trezentos e quinze"},
        {999, "novecentos e noventa e nove"},
        // Out of range gives nothing rather than reading past the tables.
        {1000, ""},
        {-3, ""}};
    for (const auto& [n, palavras] : casos) EXPECT_EQ(_ext_3(n), QString::fromUtf8(palavras)) << n;
}

// The figure beside the words, the words and the payment code all take their
// centavos from one rounding: the one money_br prints.
TEST(Valor2Casas, ConcordaComOValorImpresso) {
    const std::pair<double, const char*> casos[] = {
        {0, "0.00"},     {2700, "2700.00"}, {1234.5, "1234.50"},    {0.125, "0.12"},
        {0.015, "0.01"}, {2.675, "2.67"},   {1.005, "1.00"},        {1.995, "2.00"},
        {-3.5, "-3.50"}, {-0.001, "0.00"},  {std::nan(""), "0.00"}, {1e15, "1000000000000000.00"}};
    for (const auto& [valor, texto] : casos) EXPECT_EQ(valor_com_2_casas(valor), texto) << valor;

    // Every total the page can make from quantities and values with two
    // decimals, in a sweep over the thousandths.
    int diferentes = 0;
    for (int i = 0; i < 2000000; i += 7) {
        const double v = i / 1000.0;
        QString impresso = taludex::config::money_br(v);
        impresso.remove(QStringLiteral("R$ ")).remove('.').replace(',', '.');
        if (impresso.toUtf8() != valor_com_2_casas(v) && ++diferentes <= 5)
            ADD_FAILURE() << v << ": " << impresso.toStdString() << " / "
                          << valor_com_2_casas(v).toStdString();
    }
    EXPECT_EQ(diferentes, 0);
}

TEST(PrimeirosCaracteres, NaoPartemUmCaractereDeDuasUnidades) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    const struct {
        QString texto;
        int n;
        QString esperado;
    } casos[] = {
        {"abcdef", 3, "abc"},
        {"ab", 5, "ab"},
        {"abc", 0, ""},
        {"ab" + emoji + "cd", 3, "ab" + emoji},
        {"ab" + emoji + "cd", 4, "ab" + emoji + "c"},
        {emoji + emoji + emoji, 2, emoji + emoji},
        {QStringLiteral("Impenetrável"), 6, QStringLiteral("Impene")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(primeiros_caracteres(c.texto, c.n), c.esperado) << c.texto.toStdString();
}

}  // namespace
