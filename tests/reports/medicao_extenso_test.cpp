// The amount of a measurement in words.
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "reports/taludex_medicao.h"
#include "support/test_support.h"

namespace {

using taludex::medicao::_ext_3;
using taludex::medicao::extenso_centavos;
using taludex::medicao::primeiros_caracteres;
using taludex::medicao::valor_com_2_casas;
using taludex::medicao::valor_por_extenso;

// Written out by hand, not by the program: reais and centavos apart, so that
// amounts no binary number holds exactly (R$ 999.999.999.999.999,99) are
// asked for as they are.
struct Caso {
    // Both parts carry the sign of the amount: -21 and -50 make -2150 centavos, while -21 and 50
    // would make -2050.
    long long reais;
    int centavos;
    const char* palavras;
};

// Each row of the table below runs as a test of its own, so one wrong amount does not hide the
// others.
class Extenso : public ::testing::TestWithParam<Caso> {};

TEST_P(Extenso, EscreveOValor) {
    const Caso& c = GetParam();
    // Whole numbers keep the sum exact: the largest row makes 99,999,999,999,999,999 centavos,
    // well within 64 bits, where a double would already round.
    EXPECT_EQ(extenso_centavos(c.reais * 100 + c.centavos), QString::fromUtf8(c.palavras))
        << c.reais << "," << c.centavos;
}

// The rows pin down the joining words. The last group takes "e" when it is below a hundred or a
// round hundred (1200, "mil e duzentos") and a comma otherwise (1250, "mil, duzentos e
// cinquenta"). "de reais" appears only when nothing follows the millions or a higher group:
// 1000000 has it, 1000001 does not. A thousand is "mil", never "um mil".
INSTANTIATE_TEST_SUITE_P(
    Tabela, Extenso,
    ::testing::Values(
        Caso{0, 0, "zero reais"}, Caso{0, 1, "um centavo"}, Caso{0, 10, "dez centavos"},
        Caso{0, 99, "noventa e nove centavos"}, Caso{1, 0, "um real"}, Caso{1, 1, "um real e um centavo"},
        Caso{2, 0, "dois reais"}, Caso{21, 0, "vinte e um reais"}, Caso{100, 0, "cem reais"},
        Caso{101, 0, "cento e um reais"}, Caso{115, 0, "cento e quinze reais"},
        Caso{999, 0, "novecentos e noventa e nove reais"}, Caso{1000, 0, "mil reais"},
        Caso{1001, 0, "mil e um reais"}, Caso{1100, 0, "mil e cem reais"},
        Caso{1200, 0, "mil e duzentos reais"}, Caso{1250, 0, "mil, duzentos e cinquenta reais"},
        Caso{1019, 10, "mil e dezenove reais e dez centavos"},
        Caso{2500, 75, "dois mil e quinhentos reais e setenta e cinco centavos"},
        Caso{6378, 25, "seis mil, trezentos e setenta e oito reais e vinte e cinco centavos"},
        Caso{14959, 37, "quatorze mil, novecentos e cinquenta e nove reais e trinta e sete centavos"},
        Caso{100000, 0, "cem mil reais"}, Caso{101000, 0, "cento e um mil reais"},
        Caso{1000000, 0, "um milhão de reais"}, Caso{1000000, 50, "um milhão de reais e cinquenta centavos"},
        Caso{1000001, 0, "um milhão e um reais"}, Caso{1001000, 0, "um milhão e mil reais"},
        Caso{1100000, 0, "um milhão e cem mil reais"}, Caso{2000000, 0, "dois milhões de reais"},
        Caso{2300000, 0, "dois milhões e trezentos mil reais"},
        Caso{1234567, 89,
             "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove "
             "centavos"},
        Caso{999999999, 99,
             "novecentos e noventa e nove milhões, novecentos e noventa e nove mil, "
             "novecentos e noventa e nove reais e noventa e nove centavos"},
        Caso{1000000000, 0, "um bilhão de reais"}, Caso{3000000000, 0, "três bilhões de reais"},
        Caso{2000000100, 0, "dois bilhões e cem reais"}, Caso{1000000000000, 0, "um trilhão de reais"},
        Caso{5002000000000, 0, "cinco trilhões e dois bilhões de reais"},
        Caso{
            999999999999999, 99,
            "novecentos e noventa e nove trilhões, novecentos e noventa e nove bilhões, novecentos e noventa "
            "e nove milhões, novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e "
            "nove centavos"},
        Caso{-21, -50, "menos vinte e um reais e cinquenta centavos"}));

// Beyond the largest amount there are no words (the document refuses it).
TEST(Extenso, AlemDoMaiorValorNaoHaPalavras) {
    EXPECT_FALSE(extenso_centavos(taludex::dinheiro::MAXIMO).isEmpty());
    // The limit itself still has words; a single centavo more gives an empty string.
    EXPECT_EQ(extenso_centavos(taludex::dinheiro::MAXIMO + 1), "");
    EXPECT_EQ(valor_por_extenso(1e15), "");
    // This amount and the next do not fit a 64-bit count of centavos, so they have to be refused
    // before any conversion to a whole number.
    EXPECT_EQ(valor_por_extenso(1e21), "");
    EXPECT_EQ(valor_por_extenso(1e300), "");
}

// An amount in reais is rounded to the centavo first: half away from zero on
// the figures as typed, not on the binary number nearest to them.
TEST(Extenso, ValorEmReaisArredondadoAoCentavo) {
    // The double nearest to 1.005 is slightly below it, so rounding the binary value would lose
    // the centavo; 2.675 is the same. 0.125 is held exactly and is a true tie, which goes up to 13
    // centavos and not to the even 12. -0.001 rounds to zero and must not keep a "menos".
    const std::pair<double, const char*> casos[] = {{0.001, "zero reais"},
                                                    {-0.001, "zero reais"},
                                                    {0.999, "um real"},
                                                    {1.995, "dois reais"},
                                                    {1.005, "um real e um centavo"},
                                                    {0.125, "treze centavos"},
                                                    {0.015, "dois centavos"},
                                                    {2.675, "dois reais e sessenta e oito centavos"},
                                                    {0.375, "trinta e oito centavos"}};
    for (const auto& [valor, palavras] : casos)
        EXPECT_EQ(valor_por_extenso(valor), QString::fromUtf8(palavras)) << valor;
}

TEST(Extenso, ValorNaoNumericoLeComoZero) {
    // What is not a finite number reads as zero, unlike a finite amount that is too large, which
    // gives no words at all.
    EXPECT_EQ(valor_por_extenso(std::nan("")), "zero reais");
    EXPECT_EQ(valor_por_extenso(std::numeric_limits<double>::infinity()), "zero reais");
}

TEST(Ext3, Grupos) {
    // Zero gives an empty string and not "zero", since a group of three digits may be empty inside
    // a larger number. A hundred is "cem" alone and "cento" as soon as anything follows it.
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

// The payment code's amount: the centavos the document prints, with a point.
TEST(Valor2Casas, CentavosDoDocumentoComPonto) {
    // The roundings agree with those of the words above, so 0.125 is 0.13 here and thirteen
    // centavos there. The upper limit does not apply: 1e15 has no words but is still written in
    // figures. A negative amount that rounds to zero loses its sign.
    const std::pair<double, const char*> casos[] = {
        {0, "0.00"},     {2700, "2700.00"}, {1234.5, "1234.50"},    {0.125, "0.13"},
        {0.015, "0.02"}, {2.675, "2.68"},   {1.005, "1.01"},        {1.995, "2.00"},
        {-3.5, "-3.50"}, {-0.001, "0.00"},  {std::nan(""), "0.00"}, {1e15, "1000000000000000.00"}};
    for (const auto& [valor, texto] : casos) EXPECT_EQ(valor_com_2_casas(valor), texto) << valor;
}

TEST(PrimeirosCaracteres, NaoPartemUmCaractereDeDuasUnidades) {
    // The length asked for counts whole characters: "ab" and the emoji are 3 characters but 4
    // units, so cutting at 3 units would leave half of the pair.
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
    // Asking for more than the text holds gives all of it, and asking for none gives an empty
    // string.
    for (const auto& c : casos)
        EXPECT_EQ(primeiros_caracteres(c.texto, c.n), c.esperado) << c.texto.toStdString();
}

}  // namespace
