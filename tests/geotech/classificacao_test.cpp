/*
 * Table-driven checks of the soil vocabulary: the option lists behind a layer description, the
 * reading of a description into its soils, the grading of N into a resistance word, and the
 * composing of the final text. A table row holds one input with its expected result, and
 * SCOPED_TRACE names the row when it fails. Some tests tie two sources together instead of fixing
 * values: the labels of the N tables must exist in the option lists, and the calc grading must
 * give the same words as the classificacao one. The tests share no mutable state, so their order
 * does not matter.
 */
#include "geotech/taludex_classificacao.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"

namespace {

namespace cl = taludex::classificacao;
using std::nullopt;
using std::optional;

// --- option lists ------------------------------------------------------------

TEST(ListasDeOpcoes, TamanhosPrimeiraEntradaVaziaEOrdem) {
    struct Caso {
        const char* nome;
        // A reference, so the row reads the library's own list. The sizes count the blank first
        // entry: FRACOES_1 with 8 offers seven named soils.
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
        // ASSERT, because at(1) and last() below need a list long enough to index. A wrong size
        // ends the whole test, so the rows after it are not checked.
        ASSERT_EQ(c.lista.size(), c.tamanho);
        // Qt compares a null and an empty QString as equal, so the blank entry may be stored
        // either way.
        EXPECT_EQ(c.lista.first(), QString());
        EXPECT_EQ(c.lista.at(1), QString::fromUtf8(c.segunda));
        EXPECT_EQ(c.lista.last(), QString::fromUtf8(c.ultima));
        // removeDuplicates works in place and returns how many entries it took out, so it runs on
        // a copy and 0 means the entries are distinct.
        EXPECT_EQ(QStringList(c.lista).removeDuplicates(), 0) << "no entry twice";
    }
}

// The second fraction and the first complement depend on the first fraction. Words agree in gender
// with the soil they follow ("Argila" takes "arenosa", "Silte" takes "arenoso"), so the lists
// cannot be shared between soils.
TEST(ListasDeOpcoes, SegundaFracaoEPrimeiroComplementoPorFracao) {
    struct Caso {
        QString fracao1;
        QStringList fracao2, complemento1;
    };
    // One blank entry, not an empty list. It is the answer both for a soil without options, such
    // as "Turfa", and for an unknown key, so the blank choice remains available.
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
        EXPECT_EQ(cl::opcoes_fracao2(c.fracao1), c.fracao2);
        EXPECT_EQ(cl::opcoes_complemento1(c.fracao1), c.complemento1);
    }
}

// contains compares whole strings, case included, so "média" in an N table would fail against
// "média(o)" in the list.
TEST(ListasDeOpcoes, RotulosDasTabelasDeNsptExistemNasListas) {
    for (const auto& f : cl::NSPT_CONSISTENCIA)
        EXPECT_TRUE(cl::CONSISTENCIA.contains(f.label)) << f.label.toStdString();
    for (const auto& f : cl::NSPT_COMPACIDADE)
        EXPECT_TRUE(cl::COMPACIDADE.contains(f.label)) << f.label.toStdString();
}

// The log's designation column and the layer texts grade on one scale: a
// clay with N = 25 is "muito rija" in both, never "Dura" beside "muito rija".
TEST(ListasDeOpcoes, DesignacaoEDescricaoNaMesmaEscala) {
    // 0 to 60 crosses the limits of both scales, the last being 30/31 for clay and 40/41 for sand,
    // so a limit moved in one module but not in the other shows up at that N.
    for (int n = 0; n <= 60; ++n) {
        SCOPED_TRACE(n);
        // The flag picks the scale: true for consistency, false for compactness. The label is put
        // in lower case because the wording has to agree, not the capitals.
        const auto argila = taludex::calc::designacao(n, true).label.toLower();
        EXPECT_EQ(argila, cl::resistencia_por_nspt(n, QStringLiteral("Argila")));
        const auto areia = taludex::calc::designacao(n, false).label.toLower();
        EXPECT_EQ(areia, cl::resistencia_por_nspt(n, QStringLiteral("Areia")));
    }
    // One fewer than the option lists, which have 7 and 6 entries because they start with a blank.
    // The legend must keep the same count as the consistency grades.
    EXPECT_EQ(taludex::config::CONSISTENCIA.size(), 6u);
    EXPECT_EQ(taludex::config::LEGENDA_CONS.size(), 6u);
    EXPECT_EQ(taludex::config::COMPACIDADE.size(), 5u);
}

// --- the soil that leads ----------------------------------------------------

// Descriptions as field crews and this program's own form write them; the
// principal and secondary soils, whether the layer reads on the consistency
// scale, and its family.
TEST(SolosDaDescricao, OPrimeiroSubstantivoDeSoloLidera) {
    struct Caso {
        const char* texto;
        // Empty when no soil noun leads. The family may still be known then: "Solo argiloso" has
        // no principal soil but belongs to "argila".
        const char* principal;
        // Taken from a qualifying soil word, not from a complement: "Argila arenosa" gives
        // "areia", while "Argila com lentes milimétricas de areia" leaves it empty.
        const char* secundario;
        // Not the same as the family: "Silte argiloso" and "Silte arenoso" are both "silte", but
        // the first reads on consistency and the second on compactness.
        bool consistencia;
        const char* familia;
    };
    const Caso casos[] = {
        // Adjectives never replace the principal soil.
        {"Areia fina argilosa, fofa(o), marrom claro, sedimento marinho (SM).", "areia", "argila", false,
         "areia"},
        {"Areia fina siltosa, medianamente compacta(o), amarela(o), solo residual jovem.", "areia", "silte",
         false, "areia"},
        {"Argila arenosa, média(o), marrom avermelhada(o), solo residual maduro.", "argila", "areia", true,
         "argila"},
        {"Argila siltosa, muito porosa(o), mole, vermelha(o), colúvio (Co).", "argila", "silte", true,
         "argila"},
        // Complements never replace it either.
        {"Argila siltosa, com pedregulhos finos", "argila", "silte", true, "argila"},
        {"Argila arenosa, blocos de quartzo", "argila", "areia", true, "argila"},
        {"Areia média, com fragmentos de conchas, medianamente compacta(o), cinza claro.", "areia", "", false,
         "areia"},
        {"Argila com lentes milimétricas de areia, mole, cinza.", "argila", "", true, "argila"},
        {"Areia grossa com pedregulhos e matacões", "areia", "", false, "areia"},
        {"Argila orgânica, muito mole, preta(o)", "argila", "", true, "argila"},
        {"Pedregulho fino, com seixos rolados, compacta(o), cinza, aluvião (Al).", "pedregulho", "", false,
         "pedregulho"},
        // A silt follows its second soil word.
        {"Silte argiloso, pouco micácea(o), rija(o), variegada(o), solo residual jovem.", "silte", "argila",
         true, "silte"},
        {"Silte arenoso, com fragmentos de quartzo/feldspato, compacta(o), rosada(o), saprolito.", "silte",
         "areia", false, "silte"},
        {"SILTE ARGILO-ARENOSO, cinza", "silte", "argila", true, "silte"},
        // Residual-soil words describe a soil.
        {"Solo residual maduro, silte argiloso", "silte", "argila", true, "silte"},
        {"saprolito de gnaisse, silte arenoso", "silte", "areia", false, "silte"},
        {"Solo de alteração de rocha, areia siltosa, compacta(o)", "areia", "silte", false, "areia"},
        // A rock leads only as the principal word.
        {"Rocha alterada mole (saprolito), muito compacta(o), cinza escuro.", "rocha", "", false, "rocha"},
        {"Impenetrável à percussão", "rocha", "", false, "rocha"},
        {"Argila siltosa com fragmentos de rocha", "argila", "silte", true, "argila"},
        // A fill and organic soils lead too; a fill follows its soil word.
        {"Aterro argiloso, com entulho, marrom, aterro (AT).", "aterro", "argila", true, "aterro"},
        {"Aterro arenoso, variegada(o). (aterro (AT))", "aterro", "areia", false, "aterro"},
        {"Turfa preta", "organico", "", false, "organico"},
        {"Solo orgânico escuro", "organico", "", false, "organico"},
        // A noun after "de" leads when the text names no other soil.
        {"Camada de argila siltosa", "argila", "silte", true, "argila"},
        // No soil noun: the older word rules stay.
        {"Solo argiloso, vermelho", "", "", true, "argila"},
        {"Saprolito", "", "", false, "generico"},
        {"", "", "", false, "generico"},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        // Three functions read the same text, and a row fixes their answers side by side. A change
        // to the word rules has to keep the nouns, the scale and the family consistent with one
        // another.
        const cl::Solos s = cl::solos_da_descricao(texto);
        EXPECT_EQ(s.principal, QString::fromUtf8(c.principal));
        EXPECT_EQ(s.secundario, QString::fromUtf8(c.secundario));
        EXPECT_EQ(taludex::calc::is_argiloso(texto), c.consistencia);
        EXPECT_EQ(taludex::calc::familia_geologica(texto), QString::fromUtf8(c.familia));
    }
}

// A layer is read from its description; its stored fractions count only
// when the description is empty, and a forced family still wins.
TEST(SolosDaCamada, DescricaoAntesDasFracoesEFamiliaForcadaVence) {
    struct Caso {
        const char* nome;
        const char* texto;
        const char* f1;
        const char* f2;
        // Empty leaves the family to the text or the fractions. A forced "argila" or "areia" also
        // settles the scale, even against the text; a forced "silte" does not, so "Silte argiloso"
        // still reads on consistency through its second word.
        const char* forcada;
        bool consistencia;
        const char* familia;
    };
    const Caso casos[] = {
        // The example's "Areia fina siltosa" stores the fractions "Areia" / "fina".
        {"descricao vence as fracoes", "Argila siltosa, mole", "Areia", "fina", "", true, "argila"},
        {"fracoes sem descricao", "", "Areia", "argilosa", "", false, "areia"},
        {"fracoes de silte argiloso", "", "Silte", "argiloso", "", true, "silte"},
        {"forcada argila", "Areia fina", "", "", "argila", true, "argila"},
        {"forcada areia", "Argila siltosa", "", "", "areia", false, "areia"},
        {"forcada silte segue o texto", "Silte argiloso", "", "", "silte", true, "silte"},
        {"nada", "", "", "", "", false, "generico"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new layer for each row, so that no field is carried over from the row before.
        taludex::models::Camada k;
        k.classificacao = QString::fromUtf8(c.texto);
        k.fracao1 = QString::fromUtf8(c.f1);
        k.fracao2 = QString::fromUtf8(c.f2);
        k.familia = QString::fromUtf8(c.forcada);
        EXPECT_EQ(taludex::calc::is_argiloso(&k), c.consistencia);
        EXPECT_EQ(taludex::calc::familia_camada(k), QString::fromUtf8(c.familia));
    }
    // The cast selects the layer overload by type. A missing layer is accepted and does not count
    // as clayey.
    EXPECT_FALSE(taludex::calc::is_argiloso(static_cast<const taludex::models::Camada*>(nullptr)));
}

// --- resistance scale ----------------------------------------------------------

TEST(TipoResistencia, ArgilososPelaConsistenciaDemaisPelaCompacidade) {
    struct Caso {
        QString f1, f2;
        // True stands for "consistencia" and false for "compacidade", which is also the answer for
        // empty fractions. Silt needs "argiloso" to reach consistency; alone or with "arenoso" it
        // stays on compactness. "ARGILA" in capitals still counts as clay, unlike the exact keys
        // of the option lists.
        bool consistencia;
    };
    const Caso casos[] = {
        {QStringLiteral("Argila"), {}, true},
        {QStringLiteral("Argila"), QStringLiteral("arenosa"), true},
        {QStringLiteral("Argila"), QStringLiteral("siltosa"), true},
        {QStringLiteral("Silte"), QStringLiteral("argiloso"), true},
        {QStringLiteral("Aterro"), QStringLiteral("argiloso"), true},
        // The sand leads: a clayey sand is graded by compactness.
        {QStringLiteral("Areia"), QStringLiteral("argilosa"), false},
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
        // Compares addresses, not contents: the function has to return a reference to one of the
        // two shared lists, so an equal copy would not pass.
        EXPECT_EQ(&cl::opcoes_resistencia(c.f1, c.f2), c.consistencia ? &cl::CONSISTENCIA : &cl::COMPACIDADE);
    }
}

// The grades are closed ranges of whole numbers. For clay, 2 is still "muito mole" and 3 is
// already "mole", so 2.5 belongs to neither and gives an empty label, while 2.0 grades as 2. Both
// scales run from 0 to 9999: -1 and 10000 give an empty label, as do a missing N and a NaN.
TEST(ResistenciaPorNspt, LimitesAusentesEForaDeFaixa) {
    struct Caso {
        optional<double> n;
        QString f1, f2;
        const char* label;
    };
    const QString argila = QStringLiteral("Argila"), areia = QStringLiteral("Areia"),
                  silte = QStringLiteral("Silte");
    // The fractions choose the scale before N is looked up: N = 3 is "mole" for a clayey silt but
    // "fofa(o)" for a sandy one, and also "fofa(o)" when no fraction is given.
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
        // The dash stands for a missing N, since reading an empty optional is undefined.
        SCOPED_TRACE(testing::Message()
                     << (c.n ? std::to_string(*c.n) : "-") << " " << (c.f1 + " " + c.f2).toStdString());
        EXPECT_EQ(cl::resistencia_por_nspt(c.n, c.f1, c.f2), QString::fromUtf8(c.label));
    }
}

// An optional<int> converts to the optional<double> parameter and stays empty if it was empty.
// Were it turned into 0, a missing N would be graded "muito mole".
TEST(ResistenciaPorNspt, AceitaONDaFichaComoOpcionalInteiro) {
    const optional<int> n = 7, ausente;
    EXPECT_EQ(cl::resistencia_por_nspt(n, QStringLiteral("Argila")), QStringLiteral("média(o)"));
    EXPECT_EQ(cl::resistencia_por_nspt(ausente, QStringLiteral("Argila")), QString());
}

// --- composition -------------------------------------------------------------

TEST(GerarDescricao, OrdemPontuacaoEMaiuscula) {
    struct Caso {
        // Filled by position as fracao1, fracao2, comp1, comp2, resistencia, cor, genese. The text
        // uses another order, with comp1 before fracao2: "Areia", "siltosa", "fina" becomes "Areia
        // fina siltosa".
        cl::Escolhas e;
        // The soil words are joined by spaces, the complement, resistance and colour follow after
        // commas, then a full stop, and the genesis comes last in parentheses. An empty part
        // leaves no stray comma or space.
        const char* esperado;
    };
    // Two parts do not stand alone. comp1 is dropped without a fracao1, so "siltosa" with "fina"
    // gives "Siltosa.", and a genesis with nothing before it gives an empty text.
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
        // The capital is made from the first code point, not the first QChar: U+10428 takes two
        // UTF-16 units and must become U+10400 as a whole. Accented letters count too, as in
        // "Ébano."
        EXPECT_EQ(cl::gerar_descricao(c.e), QString::fromUtf8(c.esperado));
        // The overload with separate arguments takes them in the order of the struct's fields and
        // must produce the same text.
        EXPECT_EQ(cl::gerar_descricao(c.e.fracao1, c.e.fracao2, c.e.comp1, c.e.comp2, c.e.resistencia,
                                      c.e.cor, c.e.genese),
                  QString::fromUtf8(c.esperado));
    }
}

}  // namespace
