// Money in centavos: rounding on the typed figures, the Brazilian form, money
// fields read the Brazilian way.
#include "core/taludex_dinheiro.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using dinheiro::Centavos;

// centavos rounds the decimal figures as typed, half away from zero: 1.005 is 100.5 centavos and
// becomes 101, although the stored double lies below the tie. config::num_br rounds the binary
// value instead, so the two can differ by a centavo. NaN, infinity and amounts too large give an
// empty optional, while a tiny value is simply 0.
TEST(Centavos, ArredondadosMeioParaLongeDoZeroNosAlgarismosDigitados) {
    const std::pair<double, std::optional<Centavos>> casos[] = {
        {0, 0},
        {1.005, 101},  // the binary number nearest to 1,005 lies below it
        {0.125, 13},
        {-0.125, -13},
        {2.675, 268},
        {0.004999, 0},
        {-0.004, 0},
        {1175.1025, 117510},
        {1234567.891, 123456789},
        {1e16, std::nullopt},  // 19 digits of centavos
        {std::nan(""), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {1e300, std::nullopt},
        {1e-300, 0},
    };
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(dinheiro::centavos(valor), esperado) << valor;
}

// Every quantity in centimetres times every value in centavos of a range,
// against the product worked in integers: ten-thousandths of a real rounded
// half up to centavos.
TEST(Centavos, ProdutoExatoContraInteiros) {
    int erros = 0;
    // The steps of 11 and 17 sample the range and still meet exact ties: q = 22 and v = 425 is
    // 0,22 x 4,25 = 0,9350, and (9350 + 50) / 100 gives 94. Adding 50 rounds half up correctly
    // because neither factor is negative.
    for (long long q = 0; q <= 3000; q += 11)
        for (long long v = 0; v <= 20000; v += 17) {
            const long long esperado = (q * v + 50) / 100;
            const auto c = dinheiro::centavos_do_produto(q / 100.0, v / 100.0);
            // The right side of && runs only on a mismatch, so erros counts every one while just
            // the first five are printed. An empty result is printed as -1.
            if (c != std::optional<Centavos>(esperado) && ++erros <= 5)
                ADD_FAILURE() << q << " cm x " << v << " centavos: " << c.value_or(-1) << " != " << esperado;
        }
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(dinheiro::centavos_do_produto(0.67, 1.5), 101);  // 1,005
    // The mirror of the line above: a tie moves away from zero on both sides.
    EXPECT_EQ(dinheiro::centavos_do_produto(-0.67, 1.5), -101);
    // A large product that must still be exact: 999999 x 9999999 = 9999989000001 reais, then two
    // zeros for the centavos.
    EXPECT_EQ(dinheiro::centavos_do_produto(999999, 9999999), 999998900000100LL);
    // Each factor is acceptable, but the product is beyond what can be counted.
    EXPECT_EQ(dinheiro::centavos_do_produto(1e10, 1e10), std::nullopt);
    EXPECT_EQ(dinheiro::centavos_do_produto(std::nan(""), 1), std::nullopt);
}

// The column adds up to the total printed under it.
TEST(Centavos, TotalESomaDosItensArredondados) {
    // Each item is 12,35 x 95,15 = 1175,1025, rounded to 1175,10, and three of them make 3525,30.
    // Rounding only the sum, 3525,3075, would give 3525,31 and disagree with the printed column.
    models::Medicao m;
    for (int i = 0; i < 3; ++i) {
        models::ItemMedicao it;
        it.medido = 12.35;
        it.valor_unitario = 95.15;
        m.itens.push_back(it);
    }
    EXPECT_EQ(m.itens[0].centavos(), 117510);
    EXPECT_DOUBLE_EQ(m.itens[0].total(), 1175.10);
    EXPECT_EQ(m.total_centavos(), 352530);
    EXPECT_DOUBLE_EQ(m.total(), 3525.30);
    // No items is a known total of zero, unlike the empty optional for a total that cannot be
    // counted.
    EXPECT_EQ(models::Medicao{}.total_centavos(), 0);

    // An item that cannot be counted leaves the total without centavos.
    models::ItemMedicao enorme;
    enorme.medido = 1e10;
    enorme.valor_unitario = 1e10;
    m.itens.push_back(enorme);
    // One uncountable item empties the whole total; leaving it out would show a sum that is too
    // small.
    EXPECT_EQ(m.total_centavos(), std::nullopt);
}

TEST(Centavos, EscritosAoJeitoBrasileiro) {
    // The same amount in three forms: with currency, grouped without currency, and com_ponto with
    // a decimal point and no grouping. The smallest Centavos is included because its positive
    // counterpart does not fit the type, so a formatter that simply negates it would overflow.
    const struct {
        Centavos c;
        const char *money, *num, *ponto;
    } casos[] = {
        {0, "R$ 0,00", "0,00", "0.00"},
        {1, "R$ 0,01", "0,01", "0.01"},
        {637825, "R$ 6.378,25", "6.378,25", "6378.25"},
        {-1250, "-R$ 12,50", "-12,50", "-12.50"},
        {100000000, "R$ 1.000.000,00", "1.000.000,00", "1000000.00"},
        {dinheiro::MAXIMO, "R$ 999.999.999.999.999,99", "999.999.999.999.999,99", "999999999999999.99"},
        {std::numeric_limits<Centavos>::min(), "-R$ 92.233.720.368.547.758,08", "-92.233.720.368.547.758,08",
         "-92233720368547758.08"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(dinheiro::money_br(c.c), QString::fromUtf8(c.money)) << c.c;
        EXPECT_EQ(dinheiro::num_br(c.c), QString::fromUtf8(c.num)) << c.c;
        EXPECT_EQ(dinheiro::com_ponto(c.c), QByteArray(c.ponto)) << c.c;
    }
    EXPECT_TRUE(dinheiro::cabe(dinheiro::MAXIMO));
    // MAXIMO lies far below the limit of the type, so adding 1 does not overflow.
    EXPECT_FALSE(dinheiro::cabe(dinheiro::MAXIMO + 1));
    EXPECT_TRUE(dinheiro::mensagem_maximo().contains(QStringLiteral("R$ 999.999.999.999.999,99")));
}

TEST(LerDinheiro, AoJeitoBrasileiro) {
    // With a comma, points can only separate thousands. Without one, a point followed by exactly
    // three digits is a thousands mark, so "1.200" is 1200, while "1.5" and "1.2345" are decimals.
    // In "1.234.5" the last point has one digit after it and becomes the decimal mark, giving
    // 1234.5.
    const std::pair<const char*, double> casos[] = {
        {"1.200,50", 1200.50},
        {"1200,50", 1200.50},
        {"1.200", 1200},
        {"1.234.567", 1234567},
        {"1.5", 1.5},
        {"12.50", 12.5},
        {"1,5", 1.5},
        {"12", 12},
        {"0,05", 0.05},
        {",5", 0.5},
        {".5", 0.5},
        {"1.234.567,89", 1234567.89},
        {" 85,00 ", 85},
        {"1.200,", 1200},
        {"1.", 1},
        {"1.234.5", 1234.5},
        {"1.2345", 1.2345},
        {"-1.200,50", -1200.5},
        {"0", 0},
    };
    for (const auto& [texto, valor] : casos) {
        QString erro;
        const auto v = dinheiro::ler(QString::fromUtf8(texto), &erro);
        ASSERT_TRUE(v.has_value()) << texto << ": " << erro.toStdString();
        EXPECT_DOUBLE_EQ(*v, valor) << texto;
    }
}

TEST(LerDinheiro, RecusadosComMensagem) {
    // A doubtful text is refused with a reason and not guessed at. "1.20,50" has a group of two
    // digits, and "12345.678,00" begins with one of five. "1e5" is refused too, although
    // config::safe_float accepts exponents.
    const std::pair<const char*, const char*> casos[] = {
        {"1,200.50", "mistura"},      {"1,2,3", "mais de uma vírgula"},
        {"1.20,50", "fora do lugar"}, {"12345.678,00", "fora do lugar"},
        {"1.5.3", "pontos"},          {"abc", "não entendido"},
        {"1 200", "não entendido"},   {"", "Informe"},
        {"R$ 10", "não entendido"},   {"1e5", "não entendido"},
    };
    for (const auto& [texto, trecho] : casos) {
        QString erro;
        EXPECT_FALSE(dinheiro::ler(QString::fromUtf8(texto), &erro).has_value()) << texto;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(trecho))) << texto << ": " << erro.toStdString();
    }
}

// The program's own formatting, not the C library's: under a Brazilian locale
// printf writes "6378,25" and the grouping made "6.378.,25" of it.
TEST(NumerosSemLocale, FormatosBrasileirosSobLocalePtBr) {
    // Kept as a string because the next setlocale may overwrite the text behind the pointer.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    // Systems spell the name in two ways, and the second is tried only when the first fails. If
    // both fail nothing has changed, so the skip needs no restoring.
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8") && !std::setlocale(LC_ALL, "pt_BR.utf8"))
        GTEST_SKIP() << "locale pt_BR.UTF-8 ausente (locale-gen)";
    char buf[32];
    // The control: printf itself must write a comma here, or the checks below would pass without a
    // Brazilian locale.
    std::snprintf(buf, sizeof buf, "%.2f", 1.5);
    EXPECT_STREQ(buf, "1,50");  // the locale is in force
    EXPECT_EQ(config::num_br(6378.25), "6.378,25");
    EXPECT_EQ(config::money_br(6378.25), "R$ 6.378,25");
    EXPECT_EQ(config::metros_br(22.9), "22,90 m");
    EXPECT_EQ(config::num_br(14959.37, 0), "14.959");
    EXPECT_EQ(dinheiro::com_ponto(637825), "6378.25");
    EXPECT_EQ(dinheiro::centavos(1.005), 101);
    EXPECT_EQ(config::safe_float(QStringLiteral("1.5")), 1.5);
    // Restored by hand, so it must be reached. The checks above are EXPECTs, which go on after a
    // failure; an ASSERT would return and leave the locale set for later tests.
    std::setlocale(LC_ALL, antes.c_str());
}

}  // namespace
