// The billing rules below the widgets: memory lines from the boreholes and
// the items of the pricing rule.
#include "geotech/taludex_cobranca.h"

#include <QStringList>
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using namespace taludex;
using cobranca::RegraMedicao;
using models::DetalheMedicao;
using models::Furo;

// The limit passed here is the length that detalhes_dos_furos is expected to bill; no samples are
// added.
Furo furo(const char* numero, double limite, const QString& obs = {}) {
    Furo f;
    f.numero = numero;
    f.limite_sondagem = limite;
    f.data_termino = QStringLiteral("10/03/2026");
    f.coordenadas = QStringLiteral("E 1 N 2");
    f.observacao = obs;
    return f;
}

TEST(Cobranca, DetalhesCopiadosDosFuros) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x8D");
    // 79 letters and the emoji make 80 characters but 81 QChars, as the emoji takes a surrogate
    // pair. A cut at 80 QChars would split that pair and leave half a character.
    const QString longa = QString(79, QLatin1Char('a')) + emoji + QStringLiteral("resto");
    const auto d = cobranca::detalhes_dos_furos({furo("001", 20.1), furo("002", 8.0, longa)});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].sondagem, "SP-001");
    EXPECT_EQ(d[0].termino, "10/03/2026");
    EXPECT_DOUBLE_EQ(d[0].executado, 20.1);
    // The measured length starts out equal to the drilled one.
    EXPECT_DOUBLE_EQ(d[0].medido, 20.1);
    EXPECT_EQ(d[0].coordenadas, "E 1 N 2");
    EXPECT_EQ(d[1].observacao, QString(79, QLatin1Char('a')) + emoji);  // 80 characters, the emoji whole
    EXPECT_TRUE(cobranca::detalhes_dos_furos({}).empty());
}

TEST(Cobranca, ItensDaRegra) {
    std::vector<DetalheMedicao> det(3);
    det[0].medido = 20.1;
    det[1].medido = 8.0;
    det[2].medido = 12.5;
    RegraMedicao r;
    r.valor_furo = 900;
    r.prof_base = 10;
    r.valor_add = 85;
    const auto itens = cobranca::itens_da_regra(r, det);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].descricao, QStringLiteral("Sondagem por furo até 10,00 m"));
    // Three boreholes at 900 each, whatever their depth.
    EXPECT_DOUBLE_EQ(itens[0].total(), 2700);
    EXPECT_EQ(itens[0].tipo_cobranca, "furo");
    EXPECT_EQ(itens[1].descricao, QStringLiteral("Metragem adicional acima de 10,00 m"));
    // The excess over 10 m is summed borehole by borehole: 10.1 + 0 + 2.5 = 12.6. The one with 8.0
    // m adds 0 and does not take 2 m off the others. The result is compared with a tolerance
    // because 20.1 has no exact binary form.
    EXPECT_NEAR(itens[1].medido, 12.6, 1e-9);
    EXPECT_NEAR(itens[1].total(), 1071, 1e-6);

    // Every value set: five items, in order; nothing set: none.
    const auto todos = cobranca::itens_da_regra({900, 10, 85, 50, 3, 20, 1500}, det);
    QStringList tipos;
    for (const auto& it : todos) tipos << it.tipo_cobranca;
    // The types repeat, so an item is identified by its position and description, not by its type
    // alone.
    EXPECT_EQ(tipos, (QStringList{"furo", "metro", "taxa_fixa", "metro", "taxa_fixa"}));
    EXPECT_TRUE(cobranca::itens_da_regra({}, det).empty());
    // No memory lines: only the fixed charges.
    EXPECT_EQ(cobranca::itens_da_regra({900, 10, 85, 50, 0, 0, 0}, {}).size(), 1u);
}

}  // namespace
