#include "core/taludex_planilha.h"

#include <gtest/gtest.h>

#include "core/taludex_planilha_bloco.h"

namespace {

using namespace taludex::planilha;
using taludex::models::AmostraCampo;

// A typed text is stored when the column can read it, and the cell then shows
// it in the sheet's own form; an unreadable one changes nothing.
TEST(PlanilhaCelulas, TypedTextIsStoredAndShownBack) {
    struct Caso {
        int coluna;
        const char* digitado;
        bool aceito;
        const char* mostrado;  // what the cell shows afterwards
    };
    const Caso casos[] = {
        {COL_N_AMOSTRA, " 07 ", true, "07"},
        {COL_PROF, "1,25", true, "1,25"},
        {COL_PROF, "1.234,5", true, "1.234,50"},
        {COL_PROF, "abc", false, "3,00"},
        // Depths are counted down from the mouth: none is above it.
        {COL_PROF, "-3", false, "3,00"},
        {COL_PROF, "-0,5", false, "3,00"},
        {COL_PROF, "0", true, "0,00"},
        {COL_PERF, "TH", true, "TH"},
        {COL_G1, " 4 ", true, "4"},
        {COL_G1, "", true, ""},
        {COL_G1, "1,5", false, "9"},
        // Counts are never below zero: a negative one is not understood.
        {COL_G1, "-5", false, "9"},
        {COL_G2, "-1", false, ""},
        {COL_G3, "0", true, "0"},
        {COL_P1, "-10", false, "15"},
        {COL_FRAC, "-5", false, "7/20"},
        {COL_FRAC, "-30/10", false, "7/20"},
        {COL_P1, "10 cm", true, "10"},
        {COL_P1, "15", true, "15"},
        {COL_P1, "", true, "15"},
        {COL_P2, "dez", false, "15"},
        {COL_FRAC, "3/12cm", true, "3/12"},
        {COL_FRAC, "0/10", true, ""},
        {COL_FRAC, "", true, ""},
        {COL_FRAC, "x/10", false, "7/20"},
        {COL_NSPT, "40", false, "—"},
        {COL_PHPM, "PH", false, ""},
        {N_COLUNAS_PLANILHA, "1", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.coluna) + " '" + c.digitado + "'");
        AmostraCampo a;
        a.profundidade = 3.0;
        a.g1 = 9;
        a.frac_golpes = 7;
        a.frac_cm = 20;
        const AmostraCampo antes = a;
        EXPECT_EQ(aplicar_celula(a, c.coluna, QString::fromUtf8(c.digitado)), c.aceito);
        if (!c.aceito) {
            EXPECT_EQ(a, antes);
        }
        EXPECT_EQ(texto_celula(a, c.coluna, std::nullopt), QString::fromUtf8(c.mostrado));
    }
}

TEST(PlanilhaCelulas, TheComputedColumnShowsTheGivenN) {
    AmostraCampo a;
    EXPECT_EQ(texto_celula(a, COL_NSPT, 23), "23");
    EXPECT_EQ(texto_celula(a, COL_NSPT, std::nullopt), "—");
    EXPECT_EQ(texto_celula(a, COL_G1, 23), "");
}

// A block from a spreadsheet lands cell by cell as if typed, past the last
// row as new samples; what cannot be read is listed where it stands.
TEST(PlanilhaBlocos, PastedAsTyped) {
    std::vector<AmostraCampo> amostras = {nova_amostra({})};
    const auto bloco = ler_bloco("3\t4\t5\r\nx\t2\t\n");
    ASSERT_EQ(bloco.size(), 2);
    const Colagem r = colar_bloco(amostras, 0, COL_G1, bloco);
    ASSERT_EQ(amostras.size(), 2u);
    EXPECT_EQ(r.linhas_novas, 1);
    EXPECT_EQ(amostras[0].g1, 3);
    EXPECT_EQ(amostras[0].p1_cm, 4);
    EXPECT_EQ(amostras[0].g2, 5);
    EXPECT_EQ(amostras[1].profundidade, 1.0);
    EXPECT_EQ(amostras[1].p1_cm, 2);
    EXPECT_EQ(r.invalidas, (std::vector<std::pair<int, int>>{{1, COL_G1}}));
    // A negative count in a pasted block is refused like any text not understood.
    const Colagem neg = colar_bloco(amostras, 0, COL_G1, ler_bloco("-5\t10\t-3\n"));
    EXPECT_EQ(amostras[0].g1, 3);
    EXPECT_EQ(amostras[0].g2, 5);
    EXPECT_EQ(amostras[0].p1_cm, 10);
    EXPECT_EQ(neg.invalidas, (std::vector<std::pair<int, int>>{{0, COL_G1}, {0, COL_G2}}));
    EXPECT_EQ(ler_bloco("a;b"), (QList<QStringList>{{"a", "b"}}));
    EXPECT_EQ(texto_bloco({{"1", "2"}, {"3"}}), "1\t2\n3\n");
}

}  // namespace
