/*
 * Checks the lists of choices for classifying a soil layer, the resistance term derived from the
 * blow count, and the sentence composed from the choices made. The first two fractions decide
 * which resistance scale applies, the blow count picks a label on that scale, and gerar_descricao
 * puts the label into the final text. The tests also tie the tables to the lists, so that a label
 * found by blow count is one that can be chosen. Comparisons are exact, down to accents and letter
 * case.
 */
#include "geotech/taludex_classificacao.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/taludex_config.h"

namespace {

namespace cl = taludex::classificacao;
using std::nullopt;
using std::optional;

// --- option lists ------------------------------------------------------------

TEST(ListasDeOpcoes, TamanhosPrimeiraEntradaVaziaEOrdem) {
    struct Caso {
        const char* nome;
        // A reference, so the checks run on the library's own list and not on a copy.
        const QStringList& lista;
        int tamanho;
        const char* segunda;
        const char* ultima;
    };
    const Caso casos[] = {
        {"FRACOES_1", cl::FRACOES_1, 8, "Argila", "Solo orgânico"},
        {"COMPLEMENTOS_2", cl::COMPLEMENTOS_2, 24, "com entulho", "com estrutura reliquiar"},
        {"CONSISTENCIA", cl::CONSISTENCIA, 7, "muito mole", "dura(o)"},
        {"COMPACIDADE", cl::COMPACIDADE, 6, "fofa(o)", "muito compacta(o)"},
        {"CORES", cl::CORES, 33, "branca(o)", "variegada(o) cinza"},
        {"GENESES", cl::GENESES, 14, "aterro (AT)", "saprolito"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Fatal, because first, last and at need a list with entries in it.
        ASSERT_EQ(c.lista.size(), c.tamanho);
        // QString treats a null and an empty string as equal, so either form passes for the blank
        // entry.
        EXPECT_EQ(c.lista.first(), QString());
        EXPECT_EQ(c.lista.at(1), QString::fromUtf8(c.segunda));
        EXPECT_EQ(c.lista.last(), QString::fromUtf8(c.ultima));
        // removeDuplicates alters the list it is called on and returns how many entries it
        // dropped, hence the temporary copy.
        EXPECT_EQ(QStringList(c.lista).removeDuplicates(), 0) << "no entry twice";
    }
}

TEST(ListasDeOpcoes, SegundaFracaoEPrimeiroComplementoPorFracao) {
    struct Caso {
        QString fracao1;
        QStringList fracao2, complemento1;
    };
    // A fraction without options yields a list holding one blank entry, not an empty list, so code
    // that reads the first entry still works.
    const QStringList vazio = {QString()};
    const Caso casos[] = {
        {QStringLiteral("Argila"), {"", "siltosa", "arenosa"}, {"", "pouco arenosa"}},
        {QStringLiteral("Silte"), {"", "argiloso", "arenoso"}, {"", "pouco arenoso", "pouco argiloso"}},
        {QStringLiteral("Areia"),
         {"", "fina", QStringLiteral("média"), "grossa", QStringLiteral("de granulação variada"), "argilosa",
          "siltosa"},
         {"", "fina", QStringLiteral("média"), "grossa", QStringLiteral("de granulação variada")}},
        {QStringLiteral("Pedregulho"),
         {"", "fino", QStringLiteral("médio"), "grosso", QStringLiteral("com matacões"), "com blocos"},
         vazio},
        {QStringLiteral("Aterro"), {"", "arenoso", "argiloso", "siltoso", "com entulho"}, vazio},
        {QStringLiteral("Turfa"), vazio, vazio},
        {QStringLiteral("Solo orgânico"), {"", "escuro", QStringLiteral("muito orgânico")}, vazio},
        {QString(), vazio, vazio},
        {QStringLiteral("argila"), vazio, vazio},  // the keys are matched exactly
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fracao1.toStdString());
        // Both functions take the first fraction as their key. An unknown, empty or differently
        // capitalised key gives the lone blank entry and not an error.
        EXPECT_EQ(cl::opcoes_fracao2(c.fracao1), c.fracao2);
        EXPECT_EQ(cl::opcoes_complemento1(c.fracao1), c.complemento1);
    }
}

// resistencia_por_nspt returns labels from these two tables. A label spelled differently in the
// list could be computed but not found among the choices, so a change to one has to be made in the
// other.
TEST(ListasDeOpcoes, RotulosDasTabelasDeNsptExistemNasListas) {
    for (const auto& f : cl::NSPT_CONSISTENCIA)
        EXPECT_TRUE(cl::CONSISTENCIA.contains(f.label)) << f.label.toStdString();
    for (const auto& f : cl::NSPT_COMPACIDADE)
        EXPECT_TRUE(cl::COMPACIDADE.contains(f.label)) << f.label.toStdString();
}

TEST(ListasDeOpcoes, SaoDistintasDasTabelasDeDesignacao) {
    // The designation scale ends at "Dura(o)" from 20 blows; the classification
    // keeps "muito rija(o)" up to 30.
    EXPECT_EQ(cl::resistencia_por_nspt(25, QStringLiteral("Argila")), QStringLiteral("muito rija(o)"));
    // contains is case-sensitive here, and that alone separates "Dura(o)" from "dura(o)". The two
    // sets of labels therefore can't be swapped for one another.
    for (const auto& f : taludex::config::CONSISTENCIA) EXPECT_FALSE(cl::CONSISTENCIA.contains(f.label));
}

// --- resistance scale ----------------------------------------------------------

TEST(TipoResistencia, ArgilososPelaConsistenciaDemaisPelaCompacidade) {
    // Consistency applies when the first fraction is clay, in any letter case, or when the second
    // is "argiloso" or "argilosa". Clay stays on that scale even with "arenosa" after it.
    // Everything else uses compactness, including plain silt, peat, organic soil and a pair of
    // empty fractions.
    struct Caso {
        QString f1, f2;
        bool consistencia;
    };
    const Caso casos[] = {
        {QStringLiteral("Argila"), {}, true},
        {QStringLiteral("Argila"), QStringLiteral("arenosa"), true},
        {QStringLiteral("Argila"), QStringLiteral("siltosa"), true},
        {QStringLiteral("Silte"), QStringLiteral("argiloso"), true},
        {QStringLiteral("Aterro"), QStringLiteral("argiloso"), true},
        {QStringLiteral("Areia"), QStringLiteral("argilosa"), true},
        {QStringLiteral("ARGILA"), {}, true},
        {QStringLiteral("Areia"), {}, false},
        {QStringLiteral("Areia"), QStringLiteral("siltosa"), false},
        {QStringLiteral("Pedregulho"), {}, false},
        {QStringLiteral("Turfa"), {}, false},
        {QStringLiteral("Solo orgânico"), {}, false},
        {QStringLiteral("Silte"), {}, false},
        {QStringLiteral("Silte"), QStringLiteral("arenoso"), false},
        {{}, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.f1 + " / " + c.f2).toStdString());
        EXPECT_EQ(cl::tipo_resistencia(c.f1, c.f2),
                  c.consistencia ? QStringLiteral("consistencia") : QStringLiteral("compacidade"));
        // Compares addresses: opcoes_resistencia must return the shared list itself, chosen by the
        // same rule as tipo_resistencia.
        EXPECT_EQ(&cl::opcoes_resistencia(c.f1, c.f2), c.consistencia ? &cl::CONSISTENCIA : &cl::COMPACIDADE);
    }
}

// Bands include both ends, and their edges are tested from both sides. Clay turns from "rija(o)"
// to "muito rija(o)" between 19 and 20 and to "dura(o)" between 30 and 31; sand turns to "muito
// compacta(o)" between 40 and 41. An absent count, -1 and 10000 give an empty label. The fractions
// choose the scale first, so 3 blows read "mole" in clayey silt but "fofa(o)" in sandy silt.
TEST(ResistenciaPorNspt, LimitesAusentesEForaDeFaixa) {
    struct Caso {
        // A double, so that values between the whole-number rows can be tested: 2.5 lies after the
        // band ending at 2 and before the one starting at 3, and matches neither. NaN fails every
        // comparison and so ends with the empty label too.
        optional<double> n;
        QString f1, f2;
        const char* label;
    };
    const QString argila = QStringLiteral("Argila"), areia = QStringLiteral("Areia"),
                  silte = QStringLiteral("Silte");
    const Caso casos[] = {
        {nullopt, argila, {}, ""},
        {nullopt, areia, {}, ""},
        {-1, argila, {}, ""},
        {-1, areia, {}, ""},
        {0, argila, {}, "muito mole"},
        {2, argila, {}, "muito mole"},
        {3, argila, {}, "mole"},
        {10, argila, {}, "média(o)"},
        {11, argila, {}, "rija(o)"},
        {19, argila, {}, "rija(o)"},
        {20, argila, {}, "muito rija(o)"},
        {30, argila, {}, "muito rija(o)"},
        {31, argila, {}, "dura(o)"},
        {9999, argila, {}, "dura(o)"},
        {10000, argila, {}, ""},
        {0, areia, {}, "fofa(o)"},
        {4, areia, {}, "fofa(o)"},
        {5, areia, {}, "pouco compacta(o)"},
        {18, areia, {}, "medianamente compacta(o)"},
        {19, areia, {}, "compacta(o)"},
        {40, areia, {}, "compacta(o)"},
        {41, areia, {}, "muito compacta(o)"},
        {9999, areia, {}, "muito compacta(o)"},
        {10000, areia, {}, ""},
        {3, silte, QStringLiteral("argiloso"), "mole"},
        {3, silte, QStringLiteral("arenoso"), "fofa(o)"},
        {3, {}, {}, "fofa(o)"},
        {2.5, argila, {}, ""},  // between two rows
        {2.0, argila, {}, "muito mole"},
        {std::nan(""), areia, {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << (c.n ? std::to_string(*c.n) : "-") << " " << (c.f1 + " " + c.f2).toStdString());
        EXPECT_EQ(cl::resistencia_por_nspt(c.n, c.f1, c.f2), QString::fromUtf8(c.label));
    }
}

TEST(ResistenciaPorNspt, AceitaONDaFichaComoOpcionalInteiro) {
    // An absent integer must arrive as absent. Turned into 0 on the way, it would come back as
    // "muito mole" instead of the empty string.
    const optional<int> n = 7, ausente;
    EXPECT_EQ(cl::resistencia_por_nspt(n, QStringLiteral("Argila")), QStringLiteral("média(o)"));
    EXPECT_EQ(cl::resistencia_por_nspt(ausente, QStringLiteral("Argila")), QString());
}

// --- composition -------------------------------------------------------------

TEST(GerarDescricao, OrdemPontuacaoEMaiuscula) {
    // The text runs first fraction, first complement, second fraction, then the second complement,
    // resistance and colour after commas, a full stop, and the genesis in parentheses. Parts left
    // empty take their separators with them. The first complement appears only with a first
    // fraction, so "fina" alone gives nothing, and the genesis only after some description, so
    // "saprolito" alone gives nothing either.
    struct Caso {
        // Rows filled by position follow the order of the fields, not of the sentence: {"Areia",
        // "siltosa", "fina"} puts the second fraction before the first complement, yet reads
        // "Areia fina siltosa".
        cl::Escolhas e;
        const char* esperado;
    };
    const Caso casos[] = {
        {{"Areia", "siltosa", "fina", QStringLiteral("com concreções ferruginosas"), "pouco compacta(o)",
          "amarela(o)", "sedimento marinho (SM)"},
         "Areia fina siltosa, com concreções ferruginosas, pouco compacta(o), amarela(o). (sedimento marinho "
         "(SM))"},
        {{"Argila", "arenosa", "", QStringLiteral("com lentes milimétricas de areia"), "mole", "cinza",
          QStringLiteral("aluvião (Al)")},
         "Argila arenosa, com lentes milimétricas de areia, mole, cinza. (aluvião (Al))"},
        {{"Aterro", "arenoso", "", "", "", "variegada(o)", "aterro (AT)"},
         "Aterro arenoso, variegada(o). (aterro (AT))"},
        {{.fracao2 = "siltosa"}, "Siltosa."},
        {{}, ""},
        {{.genese = "saprolito"}, ""},
        {{.comp1 = "fina"}, ""},
        {{.fracao2 = "siltosa", .comp1 = "fina"}, "Siltosa."},
        {{.fracao1 = "Areia", .comp1 = "fina"}, "Areia fina."},
        {{.fracao1 = "Argila"}, "Argila."},
        {{.resistencia = "muito mole", .genese = "saprolito"}, "Muito mole. (saprolito)"},
        {{.comp2 = QStringLiteral("orgânica"), .cor = "cinza"}, "Orgânica, cinza."},
        {{.cor = QStringLiteral("ébano")}, "Ébano."},
        {{.fracao1 = QStringLiteral("Solo orgânico"), .fracao2 = "escuro"}, "Solo orgânico escuro."},
        {{.cor = QStringLiteral("\U00010428x")}, "\U00010400x."},  // first letter outside the basic plane
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        // The capital goes to the first letter of the finished text, whichever part supplies it:
        // the resistance in "Muito mole.", the colour in "Ébano.".
        EXPECT_EQ(cl::gerar_descricao(c.e), QString::fromUtf8(c.esperado));
        // The form with seven separate strings takes them in the order of the fields and must give
        // the same sentence. All seven are strings, so the compiler would not notice two of them
        // swapped.
        EXPECT_EQ(cl::gerar_descricao(c.e.fracao1, c.e.fracao2, c.e.comp1, c.e.comp2, c.e.resistencia,
                                      c.e.cor, c.e.genese),
                  QString::fromUtf8(c.esperado));
    }
}

}  // namespace
