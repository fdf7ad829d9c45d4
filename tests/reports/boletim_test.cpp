// The borehole log's pure rules: page plan, allowable pressure, file name and
// column grid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geotech/taludex_calc.h"
#include "reports/taludex_boletim.h"

using namespace taludex;
using boletim::Coluna;
using boletim::PlanoPaginas;

namespace {

// One row of the page plan table: a final depth in metres, then the page count and the whole
// metres per page expected for it.
struct CasoPlano {
    double profundidade_final;
    int paginas;
    int metros;
};

// The fixture holds no state and only carries the row into TEST_P. Its name has to differ from the
// plain PlanoPaginas suite below, because googletest wants one fixture class per suite.
class PlanoPaginasTest : public ::testing::TestWithParam<CasoPlano> {};

TEST_P(PlanoPaginasTest, MetrosInteirosPorPaginaComCaudaDeTresMetros) {
    const CasoPlano c = GetParam();
    const PlanoPaginas p = boletim::plano_paginas(c.profundidade_final);
    EXPECT_EQ(p.paginas, c.paginas) << c.profundidade_final;
    EXPECT_EQ(p.metros_por_pagina, c.metros) << c.profundidade_final;
    // The pages together reach at least 3 m below the end of the borehole.
    EXPECT_GE(p.paginas * p.metros_por_pagina, c.profundidade_final + 3.0 - 1e-9);
}

// The 3 m tail is added before dividing: 48.7 m becomes 51.7, two pages of 25.85, rounded up to
// 26. At 22.9 m the 25.9 m already take two pages, so the page count turns on a limit just under
// 26 m, not on the rounded metres.
INSTANTIATE_TEST_SUITE_P(Exemplos, PlanoPaginasTest,
                         ::testing::Values(CasoPlano{0.0, 1, 3}, CasoPlano{20.45, 1, 24},
                                           CasoPlano{22.9, 2, 13}, CasoPlano{30.0, 2, 17},
                                           CasoPlano{48.7, 2, 26}, CasoPlano{51.0, 3, 18},
                                           CasoPlano{100.0, 4, 26},
                                           // 23 m + 3 m over two pages is exactly 13 m each:
                                           // rounding noise must not add a metre.
                                           CasoPlano{23.0, 2, 13}, CasoPlano{49.0, 3, 18},
                                           // A negative limit typed by mistake still gives a page.
                                           CasoPlano{-5.0, 1, 1}));

// The printed scale is the one a page really has: its metres over the body's
// 191,87 mm, rounded to a whole number.
TEST(EscalaImpressa, MetrosPorPaginaSobreAAlturaDoCorpo) {
    // Rounding is to the nearest whole number, not upwards: 26 000 mm over 191,87 mm is 135,5 and
    // prints 136, while 1 000 over 191,87 is 5,2 and prints 5.
    const std::pair<int, const char*> casos[] = {{13, "1:68"}, {26, "1:136"}, {3, "1:16"},
                                                 {1, "1:5"},   {10, "1:52"},  {20, "1:104"}};
    for (const auto& [metros, esperado] : casos) {
        SCOPED_TRACE(metros);
        EXPECT_EQ(boletim::escala_impressa(metros), QString::fromUtf8(esperado));
    }
}

// Sweeps depths in 5 cm steps to catch a rounding edge the table misses. Asserts rather than
// expects, so a broken rule stops at its first depth instead of reporting thousands.
TEST(PlanoPaginas, EscalaNuncaAbaixoDe26MetrosPorPagina) {
    for (double d = 0; d <= 400; d += 0.05) {
        const PlanoPaginas p = boletim::plano_paginas(d);
        ASSERT_LE(p.metros_por_pagina, 26) << d;
        // At 26 m a page leaves about 20.92 points per metre, just over this bound; 27 m would
        // leave 20.14 and fail.
        ASSERT_GE(boletim::BODY_H / p.metros_por_pagina, 20.9) << d;
    }
}

// One row for the allowable pressure text: N, which may be absent, the soil family, and the text
// with its decimal comma.
struct CasoQa {
    std::optional<int> n;
    const char* familia;
    const char* texto;
};

class CapacidadeCargaTest : public ::testing::TestWithParam<CasoQa> {};

TEST_P(CapacidadeCargaTest, Texto) {
    const CasoQa c = GetParam();
    EXPECT_EQ(boletim::_capacidade_carga(c.n, c.familia), QString::fromUtf8(c.texto));
}

// No N gives a dash, while zero or a negative N gives "<0,01". The value grows with N up to a
// ceiling: clay at 12 gives 0,41, about 0,034 per unit, so 80 would give some 2,7, yet 1,70 is
// expected, which is what 50 gives. Fill, organic soil and shells share the figure of "generico".
INSTANTIATE_TEST_SUITE_P(Fatores, CapacidadeCargaTest,
                         ::testing::Values(CasoQa{std::nullopt, "areia", "—"}, CasoQa{0, "areia", "<0,01"},
                                           CasoQa{10, "areia", "0,61"}, CasoQa{80, "argila", "1,70"},
                                           CasoQa{50, "rocha", "5,95"}, CasoQa{12, "generico", "0,57"},
                                           CasoQa{12, "silte", "0,49"}, CasoQa{12, "pedregulho", "0,90"},
                                           CasoQa{12, "aterro", "0,57"}, CasoQa{12, "organico", "0,57"},
                                           CasoQa{12, "conchas", "0,57"}, CasoQa{12, "argila", "0,41"},
                                           CasoQa{-3, "areia", "<0,01"}, CasoQa{1, "argila", "0,03"}));

struct CasoNome {
    const char* tipo;
    const char* numero;
    const char* referencia;
    const char* esperado;
};

class NomeArquivoTest : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeArquivoTest, Nome) {
    const CasoNome c = GetParam();
    models::Furo f;
    f.tipo = QString::fromUtf8(c.tipo);
    f.numero = QString::fromUtf8(c.numero);
    models::Contrato k;
    k.referencia = QString::fromUtf8(c.referencia);
    EXPECT_EQ(boletim::nome_arquivo(f, k), QString::fromUtf8(c.esperado));
}

// A short number is padded with zeros to three characters, so "7" becomes "007". Each forbidden or
// control character turns into one hyphen; dots, spaces and accents stay, which is why a reference
// of ".." ends the name in "...pdf".
INSTANTIATE_TEST_SUITE_P(Casos, NomeArquivoTest,
                         ::testing::Values(CasoNome{"SP", "001", "0001/26", "Boletim_SP-001_0001-26.pdf"},
                                           CasoNome{"SP", "7", "12/2026/A", "Boletim_SP-007_12-2026-A.pdf"},
                                           CasoNome{"SM", "002", "Obra Água", "Boletim_SM-002_Obra Água.pdf"},
                                           // Typed freely: nothing may lead out of the reports folder.
                                           CasoNome{"SP", "../../x", "..", "Boletim_SP-..-..-x_...pdf"},
                                           CasoNome{"SP", "1\\2", "a:b*c?d\"e<f>g|h",
                                                    "Boletim_SP-1-2_a-b-c-d-e-f-g-h.pdf"},
                                           CasoNome{"SP", "1\t2\n", "x\x01y", "Boletim_SP-1-2-_x-y.pdf"}));

// Tries every pair of the bad strings, as number and as reference, since either field could bring
// a forbidden character into the name.
TEST(NomeArquivo, NuncaTemSeparadorNemCaractereProibido) {
    const char* maus[] = {"/", "\\", "..", "../..", "C:\\Windows", "a/b\\c", "*?<>|\"", "\x7f", ". ."};
    for (const char* a : maus)
        for (const char* b : maus) {
            models::Furo f;
            f.numero = QString::fromUtf8(a);
            models::Contrato k;
            k.referencia = QString::fromUtf8(b);
            const QString nome = boletim::nome_arquivo(f, k);
            for (QChar ch : nome) {
                EXPECT_FALSE(QStringLiteral("/\\:*?\"<>|").contains(ch)) << nome.toStdString();
                EXPECT_GE(ch.unicode(), 0x20) << nome.toStdString();
                EXPECT_NE(ch.unicode(), 0x7F) << nome.toStdString();
            }
            EXPECT_TRUE(nome.startsWith("Boletim_")) << nome.toStdString();
            EXPECT_TRUE(nome.endsWith(".pdf")) << nome.toStdString();
        }
}

// Columns abut: each x is the previous x plus its width, as in 26 + 13 = 39, so widening one moves
// all those to its right. The grid and label tests in boletim_legibilidade_test.cpp have 162, 186,
// 334 and 390 written in and must follow such a change.
TEST(GradeDeColunas, LargurasEPosicoes) {
    models::Furo f;
    models::Contrato k;
    models::Empresa e;
    models::ResponsavelTecnico rt;
    const boletim::BoletimPDF pdf(f, k, e, rt);
    struct {
        Coluna col;
        double x, w;
    } const casos[] = {
        {Coluna::na, 26, 13},     {Coluna::rev, 39, 16},
        {Coluna::s1, 55, 11},     {Coluna::s2, 66, 11},
        {Coluna::s3, 77, 11},     {Coluna::g12, 88, 26},
        {Coluna::g23, 114, 26},   {Coluna::comp, 140, 11},
        {Coluna::cons, 151, 11},  {Coluna::cota, 162, 24},
        {Coluna::graf, 186, 148}, {Coluna::qa, 334, 34},
        {Coluna::prof, 368, 22},  {Coluna::classif, 390, 179.2756},
    };
    for (const auto& c : casos) {
        const auto [x, w] = pdf._cx(c.col);
        EXPECT_NEAR(x, c.x, 1e-9) << int(c.col);
        // Looser than the check on x because the last width, 179.2756, is written to four decimals
        // only.
        EXPECT_NEAR(w, c.w, 1e-4) << int(c.col);
    }
    // The last column must end exactly at the frame's right edge, with no gap or overrun.
    const auto [xc, wc] = pdf._cx(Coluna::classif);
    EXPECT_NEAR(xc + wc, boletim::M + boletim::CW, 1e-9);
}

// Heights grow upwards, so the top is the larger number. The 543.8898 points between the two edges
// are the 191,87 mm behind the printed scale.
TEST(Faixas, BordasDaFolha) {
    EXPECT_NEAR(boletim::BODY_TOP, 633.8898, 1e-4);
    EXPECT_DOUBLE_EQ(boletim::BODY_BOTTOM, 90);
    EXPECT_NEAR(boletim::CW, 543.2756, 1e-4);
}

}  // namespace

// A depth typed in centimetres or without its comma must not turn into a log
// of millions of pages: it is refused with a message naming the depth.
TEST(PlanoPaginas, ProfundidadeAbsurdaERecusada) {
    // The maximum itself is still accepted: 1000 m and the tail make 1003 m, 25.7 m on each of 39
    // pages, where 38 would need 26.4.
    EXPECT_EQ(boletim::plano_paginas(boletim::PROFUNDIDADE_MAXIMA).paginas, 39);
    // NaN compares false with everything, so a bare "greater than the maximum" check would let it
    // through; it has to be refused like the infinite depth.
    for (double d : {1000.01, 2290.0, 1e9, 1e300, std::nan(""), std::numeric_limits<double>::infinity()}) {
        try {
            boletim::plano_paginas(d);
            // Reached only when nothing was thrown, so a depth that is quietly accepted fails
            // here.
            ADD_FAILURE() << d;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("passa de 1.000,00 m"), std::string::npos) << e.what();
        }
    }
    // Only the deep side is refused: a negative depth, however large, falls back to a single page.
    EXPECT_EQ(boletim::plano_paginas(-1e300).paginas, 1);
}
