/*
 * Checks the automatic analysis of a borehole's stopping criteria and the one-line conformity
 * summary. analise_automatica returns three records in a fixed order, stopping, water level and
 * coordinates, and the tests read them by index once the size is confirmed. Samples and the
 * sounding limit feed the final depth and the sign of refusal, which appear both in the first
 * record and in the summary line.
 */
#include "geotech/taludex_criterios.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace taludex;
using models::AmostraCampo;
using models::Camada;
using models::CriterioParada;
using models::Furo;

// Omitted values stay empty instead of becoming 0. g2 and g3 add up to N, so 30 and 25 give N 55;
// frac_golpes and frac_cm describe a partial advance, as in 30 blows for 10 cm.
AmostraCampo amostra(double prof, std::optional<int> g2 = {}, std::optional<int> g3 = {},
                     std::optional<int> frac_golpes = {}, std::optional<int> frac_cm = {}) {
    AmostraCampo a;
    a.profundidade = prof;
    a.g2 = g2;
    a.g3 = g3;
    a.frac_golpes = frac_golpes;
    a.frac_cm = frac_cm;
    return a;
}

struct CasoParalisacao {
    const char* nome;
    std::vector<AmostraCampo> amostras;
    // 0 means no limit, and the depth then comes from the samples: one at 1,00 m ends at 1,45 m
    // after the 0,45 m of the test. Another value replaces that depth, even a negative one.
    double limite;
    const char* profundidade;
    // Met by a final depth above zero or by a refusal. N 55 is a refusal, and so are 30 blows for
    // 10 cm, but 30 blows for 30 cm are not.
    bool atendido;
};

TEST(AnaliseAutomatica, CriterioDeParalisacaoPelaProfundidadeFinalOuRecusa) {
    const CasoParalisacao casos[] = {
        {"sem amostras e sem limite", {}, 0.0, "0,00 m", false},
        {"uma amostra sem golpes", {amostra(1.0)}, 0.0, "1,45 m", true},
        {"amostra a 0 m", {amostra(0.0)}, 0.0, "0,45 m", true},
        {"limite de sondagem", {amostra(1.0), amostra(19.0)}, 20.45, "20,45 m", true},
        {"limite sem amostras", {}, 12.0, "12,00 m", true},
        // A negative limit leaves no positive depth; only the refusal can meet it.
        {"limite negativo sem recusa", {amostra(1.0, 3, 4)}, -3.0, "-3,00 m", false},
        {"limite negativo com N 55", {amostra(1.0, 30, 25)}, -3.0, "-3,00 m", true},
        {"limite negativo com parcial de 10 cm", {amostra(1.0, {}, {}, 30, 10)}, -3.0, "-3,00 m", true},
        {"limite negativo com parcial de 30 cm", {amostra(1.0, {}, {}, 30, 30)}, -3.0, "-3,00 m", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Furo f;
        f.amostras = c.amostras;
        f.limite_sondagem = c.limite;
        const auto r = criterios::analise_automatica(f);
        // ASSERT, because the indexing below would run past the end of a shorter vector.
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].tipo, QStringLiteral("Critério de paralisação NBR"));
        EXPECT_EQ(r[0].profundidade_m, QString::fromUtf8(c.profundidade));
        EXPECT_EQ(r[0].atendido, c.atendido);
    }
}

struct CasoFuro {
    const char* nome;
    // Marking the water as absent answers the criterion just as a reading does.
    bool na_ausente;
    // Optional, so that a level of 0,00 m is told apart from no reading.
    std::optional<double> na_inicial;
    std::optional<double> na_final;
    // The text is not trimmed: three spaces count as coordinates, while an empty string does not.
    const char* coordenadas;
    bool agua, coords;
};

TEST(AnaliseAutomatica, NivelDaguaECoordenadas) {
    const CasoFuro casos[] = {
        {"nada informado", false, {}, {}, "", false, false},
        {"nível marcado ausente", true, {}, {}, "", true, false},
        {"nível inicial zero é um valor", false, 0.0, {}, "", true, false},
        {"só o nível final não basta", false, {}, 4.2, "", false, false},
        {"coordenadas só de brancos contam", false, {}, {}, "   ", false, true},
        {"coordenadas escritas", false, 3.5, {}, "S 15°47' W 47°52'", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Furo f;
        f.na_ausente = c.na_ausente;
        f.na_inicial = c.na_inicial;
        f.na_final = c.na_final;
        f.coordenadas = QString::fromUtf8(c.coordenadas);
        const auto r = criterios::analise_automatica(f);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[1].atendido, c.agua);
        EXPECT_EQ(r[2].atendido, c.coords);
    }
}

TEST(AnaliseAutomatica, TextosDosTresCriterios) {
    Furo f;
    f.limite_sondagem = 15.0;
    const auto r = criterios::analise_automatica(f);
    ASSERT_EQ(r.size(), 3u);

    // Filled by position, so these rows depend on the field order of CriterioParada. The last two
    // criteria carry no depth.
    const CriterioParada esperados[] = {
        {QStringLiteral("Critério de paralisação NBR"), QStringLiteral("15,00 m"), QStringLiteral("NBR 6484"),
         true,
         QStringLiteral("Análise automática baseada nas amostras, limite de sondagem e indicação de "
                        "recusa/impenetrável."),
         QStringLiteral("Conferir com o responsável técnico antes da emissão final.")},
        {QStringLiteral("Nível d'água"), QString(), QStringLiteral("NBR 6484"), false,
         QStringLiteral("Verifica se o nível d'água foi informado ou marcado como ausente."), QString()},
        {QStringLiteral("Coordenadas/localização"), QString(), QStringLiteral("NBR 6484 / cadastro técnico"),
         false, QStringLiteral("Verifica se as coordenadas ou localização do furo foram registradas."),
         QString()},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Compares whole records, so a change to the wording of a note fails here as well.
        EXPECT_EQ(r[size_t(i)], esperados[i]);
    }
    // None of the analysis types is one of those offered for typing by hand.
    for (const auto& c : r) EXPECT_FALSE(criterios::TIPOS_CRITERIO.contains(c.tipo)) << c.tipo.toStdString();
}

TEST(AnaliseAutomatica, TiposOferecidosEmOrdem) {
    const QStringList esperados = {
        QStringLiteral("Impenetrável ao amostrador"),       QStringLiteral("Impenetrável à lavagem"),
        QStringLiteral("Profundidade contratada atingida"), QStringLiteral("Critério do responsável técnico"),
        QStringLiteral("Recusa por avanço parcial"),        QStringLiteral("Outro"),
    };
    // List equality covers order and length as well as spelling.
    EXPECT_EQ(criterios::TIPOS_CRITERIO, esperados);
}

struct CasoResumo {
    const char* nome;
    Furo furo;
    const char* linha;
};

// Meets seven of the eight conformity checks. The one left open is the sounding limit, which the
// caller can set to reach 100%.
Furo furo_quase_completo() {
    Furo f;
    // The second sample supplies the refusal, with N 55, and the final depth, 2,00 + 0,45 = 2,45
    // m.
    f.amostras = {amostra(1.0, 3, 4), amostra(2.0, 30, 25)};
    Camada c;
    c.classificacao = QStringLiteral("Argila siltosa");
    f.camadas = {c};
    f.coordenadas = QStringLiteral("E 190000 N 8250000");
    f.na_ausente = true;
    f.cota_boca = 1002.5;
    f.observacao = QStringLiteral("Furo encerrado por impenetrável.");
    return f;
}

// Pins the percentage, its medal, the depth and the refusal wording together. Halves round to the
// even number: 7/8 is 87,5% and shows 88, while 1/8 is 12,5% and shows 12.
TEST(ResumoConformidade, LinhaDoResumo) {
    Furo completo = furo_quase_completo();
    // Fills the eighth check and also replaces the 2,45 m taken from the samples.
    completo.limite_sondagem = 3.45;
    Furo sem_recusa;
    // N of 7, 10 and 17 gives no refusal, and having samples is the one check met.
    sem_recusa.amostras = {amostra(1.0, 3, 4), amostra(2.0, 5, 5), amostra(7.0, 8, 9)};
    const CasoResumo casos[] = {
        {"furo vazio", Furo{},
         "Conformidade atual: 🥉 Bronze 0% · Profundidade final: 0,00 m · Sem recusa "
         "explícita detectada."},
        {"sete de oito", furo_quase_completo(),
         "Conformidade atual: 🥈 Prata 88% · Profundidade final: 2,45 m · Há indicação de "
         "impenetrável/recusa."},
        {"todos", completo,
         "Conformidade atual: 🥇 Ouro 100% · Profundidade final: 3,45 m · Há indicação de "
         "impenetrável/recusa."},
        {"amostras sem recusa", sem_recusa,
         "Conformidade atual: 🥉 Bronze 12% · Profundidade final: 7,45 m · Sem recusa explícita "
         "detectada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(criterios::resumo_conformidade(c.furo), QString::fromUtf8(c.linha));
    }
}

}  // namespace
