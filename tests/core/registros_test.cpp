// The borehole records kept by the criteria, sketch, permeability and quick
// expression pages: their lists of choices and their round trip through the
// project file.
#include <gtest/gtest.h>

#include "core/taludex_edicao.h"
#include "core/taludex_models.h"
#include "core/taludex_permeabilidade.h"
#include "support/test_support.h"

namespace {

using namespace taludex::models;
using taludex::test::fixture;
using taludex::test::read_file;
using taludex::test::TempDir;

// Each new list gets a filled record and a blank or default one, so a writer or reader that
// skipped blank entries would be caught. The text saved from this project must match
// projeto_registros.json, so the two change together.
Projeto projeto_com_registros() {
    Projeto p;
    Furo f;
    f.numero = "1";
    CriterioParada c;
    c.tipo = QStringLiteral("Critério de paralisação NBR");
    // Depth is free text here, with a decimal comma and unit, while the permeability record has a
    // number under the same name.
    c.profundidade_m = QStringLiteral("20,45 m");
    c.atendido = true;
    c.descricao = QStringLiteral("Impenetrável ao trépano — γ = 19 kN/m³, φ = 32° 🚧");
    // The line break has to be escaped in JSON and come back as a single character.
    c.justificativa = QStringLiteral("Conferir com o RT.\nSegunda linha.");
    f.criterios_parada.push_back(c);
    CriterioParada vazio;
    // The default is "NBR 6484", not empty. Clearing it checks that a text emptied by the user is
    // written out and read back empty, and not taken for a missing member that gets its default
    // again.
    vazio.referencia_normativa.clear();
    f.criterios_parada.push_back(vazio);
    EnsaioPermeabilidade e;
    e.tipo = QStringLiteral("Infiltração");
    e.profundidade_m = 3.25;
    // A level may be negative, as the remark below about water above the ground suggests, so
    // reading must not clamp it to zero.
    e.nivel_inicial_m = -0.125;
    e.nivel_final_m = 1.5;
    e.tempo_min = 10.0;
    // Small enough that rounding to two decimals would turn it into zero.
    e.vazao_l_min = 0.0035;
    e.coeficiente_k = QStringLiteral("2,3 × 10⁻⁵ cm/s");
    e.observacao = QStringLiteral("Nível acima do terreno");
    f.ensaios_permeabilidade = {e, EnsaioPermeabilidade{}};
    p.furos.push_back(f);
    // A borehole without records must load with empty lists and not pick up those of its
    // neighbour.
    Furo sem_registros;
    sem_registros.numero = "2";
    p.furos.push_back(sem_registros);

    CroquiProjeto cq;
    cq.titulo = QStringLiteral("Planta de locação — São José");
    // Only a text as far as these tests go: nothing creates the file, and its accents, spaces and
    // brackets must survive unchanged.
    cq.arquivo = QStringLiteral("/home/usuário/Documentos/Taludex/croquis/planta (1).png");
    cq.coordenadas_referencia = QStringLiteral("UTM 23S E 190000 N 8250000");
    cq.escala = QStringLiteral("1:500");
    cq.observacao = QStringLiteral("Furos SP-001 a SP-004");
    p.croquis = {cq, CroquiProjeto{}};

    ExpressaoRapida ex;
    ex.categoria = QStringLiteral("Penetrações");
    ex.texto = QStringLiteral("Impenetrável ao amostrador padrão");
    ex.traducao_en = QStringLiteral("Refusal of the standard sampler");
    p.expressoes_rapidas = {ex, ExpressaoRapida{}};
    return p;
}

TEST(RegistrosArquivo, RoundTripKeepsEveryRecord) {
    TempDir t;
    const Projeto p = projeto_com_registros();
    // The returned path goes straight into the load, so both calls are sure to use the same file.
    auto lido = carregar_projeto(salvar_projeto(p, t / "p.json"));
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, p);
    // Spelled out as well, so that a field the comparison forgot cannot slip by.
    ASSERT_EQ(lido->furos.size(), 2u);
    EXPECT_EQ(lido->furos[0].criterios_parada, p.furos[0].criterios_parada);
    // Qt treats a null and an empty QString as equal, so either passes, but the default would not.
    EXPECT_EQ(lido->furos[0].criterios_parada[1].referencia_normativa, QString());
    // Exact equality is intended for these numbers: the text in the file must carry enough digits
    // to give back the same double.
    EXPECT_EQ(lido->furos[0].ensaios_permeabilidade[0].vazao_l_min, 0.0035);
    EXPECT_EQ(lido->furos[0].ensaios_permeabilidade[0].nivel_inicial_m, -0.125);
    EXPECT_EQ(lido->furos[0].ensaios_permeabilidade[0].coeficiente_k, QStringLiteral("2,3 × 10⁻⁵ cm/s"));
    EXPECT_TRUE(lido->furos[1].criterios_parada.empty());
    EXPECT_EQ(lido->croquis, p.croquis);
    EXPECT_EQ(lido->expressoes_rapidas, p.expressoes_rapidas);
}

// Members in the fields' order, numbers with a fractional part, texts as they are.
TEST(RegistrosArquivo, LayoutIsByteForByteTheExpectedFile) {
    TempDir t;
    // A field added to one of these records, or a changed default, alters this text and calls for
    // a new fixture even when the round trip still passes.
    EXPECT_EQ(read_file(salvar_projeto(projeto_com_registros(), t / "p.json")),
              read_file(fixture("core", "projeto_registros.json")));
}

TEST(RegistrosLeitura, MissingMembersTakeTheirDefaults) {
    auto j = nlohmann::ordered_json::parse(R"({
        "furos": [{"numero": "3",
                   "criterios_parada": [{"tipo": "Outro"}],
                   "ensaios_permeabilidade": [{"profundidade_m": 2.5}]},
                  {"numero": "4"}],
        "croquis": [{"titulo": "Só o título"}],
        "expressoes_rapidas": [{"texto": "Solo residual"}]})");
    const Projeto p = projeto_from_dict(j);
    ASSERT_EQ(p.furos.size(), 2u);
    // The expected record starts from the defaults and sets only what the JSON gives, so one
    // comparison covers every omitted field.
    CriterioParada c;
    c.tipo = QStringLiteral("Outro");
    EXPECT_EQ(p.furos[0].criterios_parada, std::vector<CriterioParada>{c});
    // Spelled out because the comparison above takes its defaults from the struct and would pass
    // whatever they were. The same goes for the literal checks of the test type and the category
    // below.
    EXPECT_EQ(p.furos[0].criterios_parada[0].referencia_normativa, QStringLiteral("NBR 6484"));
    EnsaioPermeabilidade e;
    e.profundidade_m = 2.5;
    EXPECT_EQ(p.furos[0].ensaios_permeabilidade, std::vector<EnsaioPermeabilidade>{e});
    EXPECT_EQ(p.furos[0].ensaios_permeabilidade[0].tipo, QStringLiteral("Carga variável"));
    EXPECT_TRUE(p.furos[1].criterios_parada.empty());
    EXPECT_TRUE(p.furos[1].ensaios_permeabilidade.empty());
    CroquiProjeto cq;
    cq.titulo = QStringLiteral("Só o título");
    EXPECT_EQ(p.croquis, std::vector<CroquiProjeto>{cq});
    ASSERT_EQ(p.expressoes_rapidas.size(), 1u);
    EXPECT_EQ(p.expressoes_rapidas[0].categoria, QStringLiteral("Classificação do material"));
    EXPECT_EQ(p.expressoes_rapidas[0].texto, QStringLiteral("Solo residual"));

    // A project written before these pages existed has none of the lists.
    const Projeto antigo = projeto_from_dict(nlohmann::ordered_json::parse(R"({"furos": [{}]})"));
    EXPECT_TRUE(antigo.croquis.empty());
    EXPECT_TRUE(antigo.expressoes_rapidas.empty());
    EXPECT_TRUE(antigo.furos[0].criterios_parada.empty());
}

TEST(RegistrosLeitura, WrongTypesReadAsNumbersWouldBe) {
    // Numbers stand in text fields and texts in number fields. "4.5" converts to 4.5, "abc" falls
    // back to 0, and 7 becomes the text "7".
    auto j = nlohmann::ordered_json::parse(R"({"furos": [{
        "criterios_parada": [{"tipo": 7, "profundidade_m": 12.5, "atendido": 1}],
        "ensaios_permeabilidade": [{"profundidade_m": "4.5", "vazao_l_min": "abc", "coeficiente_k": 1e-05}]}]})");
    const Projeto p = projeto_from_dict(j);
    // at() throws on an empty list, so a record dropped for its wrong types fails the test instead
    // of being read out of bounds.
    const auto& c = p.furos[0].criterios_parada.at(0);
    EXPECT_EQ(c.tipo, QStringLiteral("7"));
    // Only presence is checked, here and for the coefficient, so the way a fractional number is
    // spelled as text stays open.
    EXPECT_FALSE(c.profundidade_m.isEmpty());
    const auto& e = p.furos[0].ensaios_permeabilidade.at(0);
    EXPECT_EQ(e.profundidade_m, 4.5);
    EXPECT_EQ(e.vazao_l_min, 0.0);
    EXPECT_FALSE(e.coeficiente_k.isEmpty());
}

// A new record starts at the first choice its page offers.
TEST(RegistrosEscolhas, ListsInOrderAndDefaultsAreTheirFirstEntry) {
    // Comparing the whole list fixes its order, spelling and length, so a new choice must be added
    // here too.
    const QStringList tipos = {QStringLiteral("Carga variável"), QStringLiteral("Carga constante"),
                               QStringLiteral("Infiltração"), QStringLiteral("Bombeamento"),
                               QStringLiteral("Outro")};
    EXPECT_EQ(taludex::permeabilidade::TIPOS_ENSAIO, tipos);
    // The default is held by the record and the choices by another module, and this check ties the
    // two together: putting another entry first means changing the default as well.
    EXPECT_EQ(EnsaioPermeabilidade{}.tipo, tipos.front());
    const QStringList categorias = {QStringLiteral("Classificação do material"),
                                    QStringLiteral("Penetrações"),
                                    QStringLiteral("C.O.V."),
                                    QStringLiteral("Observação"),
                                    QStringLiteral("Relatório"),
                                    QStringLiteral("Outro")};
    EXPECT_EQ(taludex::edicao::CATEGORIAS_EXPRESSAO, categorias);
    // The same tie holds for the categories: a new expression must start on the first one in the
    // list.
    EXPECT_EQ(ExpressaoRapida{}.categoria, categorias.front());
}

}  // namespace
