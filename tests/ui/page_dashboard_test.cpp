// The dashboard: figures, conformity table and boreholes table.
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_dashboard.h"
#include "support/interacao_roteirizada.h"

using namespace taludex;

namespace {

// Only g2 and g3 vary between rows. Their sum is the N the tests reason about, as in 25 + 25 = 50
// further down; g1 stays at 1.
models::AmostraCampo amostra(double prof, int g2, int g3) {
    models::AmostraCampo a;
    a.profundidade = prof;
    a.g1 = 1;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

// Passes six criteria: rows, classified layers, coordinates, water level,
// collar elevation, remark; no limit and not impenetrable.
models::Furo furo_seis_criterios() {
    // numero keeps its default, which the tables show as SP-001. A second borehole in the same
    // project needs a number of its own to be told apart.
    models::Furo f;
    // The deepest row starts at 7.0 m and its test reaches 0.45 m further, hence the 7,45 m
    // expected in the boreholes table.
    f.amostras = {amostra(0.0, 2, 2), amostra(1.0, 3, 3), amostra(7.0, 4, 4)};
    models::Camada c;
    c.classificacao = QStringLiteral("Areia fina.");
    f.camadas = {c};
    f.coordenadas = QStringLiteral("E 1 / N 2");
    f.na_inicial = 1.2;
    f.cota_boca = 1000.0;
    f.observacao = QStringLiteral("ok");
    return f;
}

// Builds a whole main window around a project and keeps its dashboard page at hand. The page is
// already filled when the constructor returns, so a test can read the figures without asking for a
// refresh.
struct ComPainel {
    explicit ComPainel(models::Projeto p)
        : w(std::move(p), std::make_unique<taludex::test::InteracaoRoteirizada>()),
          d(*dynamic_cast<ui::PaginaDashboard*>(w.pagina(ui::Pag::Painel))) {}
    // Must stay declared before d: members are initialised in declaration order, and d refers to a
    // page taken out of this window.
    ui::MainWindow w;
    ui::PaginaDashboard& d;
    // A cell without an item reads as empty text, so a missing cell fails a comparison instead of
    // crashing the test.
    QString celula(QTableWidget* t, int l, int c) {
        return t->item(l, c) ? t->item(l, c)->text() : QString();
    }
};

}  // namespace

TEST(Dashboard, Layout) {
    ComPainel j({});
    QStringList conf, dash;
    for (int c = 0; c < j.d.conf_table->columnCount(); ++c)
        conf << j.d.conf_table->horizontalHeaderItem(c)->text();
    for (int c = 0; c < j.d.dash_table->columnCount(); ++c)
        dash << j.d.dash_table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(conf, (QStringList{"Furo", "Score", "Medalha", "Critérios aprovados"}));
    EXPECT_EQ(dash, (QStringList{"Furo", "Profundidade", "Amostras", "Camadas", "Situação"}));
    EXPECT_EQ(j.d.conf_table->maximumHeight(), 130);
    for (auto* t : {j.d.conf_table, j.d.dash_table}) {
        EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(t->verticalHeader()->isVisible());
    }
    QStringList legendas;
    // Each card's caption is looked up by object name inside that card, so a caption set on the
    // wrong card shows as a wrong order.
    for (auto* c : {j.d.m_sondagens, j.d.m_prof_total, j.d.m_prof_max, j.d.m_valor})
        legendas << c->findChild<QLabel*>(QStringLiteral("MetricLabel"))->text();
    EXPECT_EQ(legendas,
              (QStringList{"Sondagens", "Profundidade total", "Profundidade máxima", "Valor da medição"}));
}

TEST(Dashboard, Figures) {
    struct Caso {
        const char* nome;
        std::function<models::Projeto()> projeto;
        QStringList figuras;
    };
    const Caso casos[] = {
        {"empty project", [] { return models::Projeto{}; }, {"0", "0,00 m", "0,00 m", "R$ 0,00"}},
        {"limit 10.45 and rows down to 7 m",
         [] {
             models::Projeto p;
             models::Furo a;
             // This borehole has no rows at all: its limit alone gives its depth. With b at 7.45 m
             // the total is 10.45 + 7.45 = 17.90 m, and the maximum is the 10.45 m limit.
             a.limite_sondagem = 10.45;
             models::Furo b = furo_seis_criterios();  // deepest test 7.0 + 0.45 m
             b.numero = QStringLiteral("2");
             p.furos = {a, b};
             return p;
         },
         {"2", "17,90 m", "10,45 m", "R$ 0,00"}},
        {"billing items",
         [] {
             models::Projeto p;
             models::ItemMedicao i;
             // One item is worth 45.5 × 120 = 5460; it is listed twice, so the sum is 10920.
             i.medido = 45.5;
             i.valor_unitario = 120.0;
             p.medicao.itens = {i, i};
             return p;
         },
         {"0", "0,00 m", "0,00 m", "R$ 10.920,00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so no figure can be left over from the case before.
        ComPainel j(c.projeto());
        QStringList figuras;
        for (auto* m : {j.d.m_sondagens, j.d.m_prof_total, j.d.m_prof_max, j.d.m_valor})
            figuras << m->valor->text();
        EXPECT_EQ(figuras, c.figuras);
    }
}

TEST(Dashboard, ConformityRowInTheMedalColour) {
    models::Projeto p;
    p.furos = {furo_seis_criterios()};
    ComPainel j(p);
    ASSERT_EQ(j.d.conf_table->rowCount(), 1);
    EXPECT_EQ(j.celula(j.d.conf_table, 0, 0), QStringLiteral("SP-001"));
    // Six criteria out of eight make 75%, which earns the silver medal checked below.
    EXPECT_EQ(j.celula(j.d.conf_table, 0, 1), QStringLiteral("75%"));
    EXPECT_EQ(j.d.conf_table->item(0, 1)->foreground().color(), QColor(QStringLiteral("#708090")));
    EXPECT_EQ(j.celula(j.d.conf_table, 0, 2), QStringLiteral("🥈 Prata"));
    EXPECT_EQ(j.celula(j.d.conf_table, 0, 3), QStringLiteral("6/8 critérios"));
}

TEST(Dashboard, BoreholeRowsAndSituation) {
    models::Projeto p;
    models::Furo normal = furo_seis_criterios();
    models::Furo impenetravel = furo_seis_criterios();
    impenetravel.numero = QStringLiteral("2");
    impenetravel.amostras.push_back(amostra(8.0, 25, 25));  // N = 50
    // A layer with nothing filled in still counts, so the Camadas column says 2.
    impenetravel.camadas.push_back({});
    p.furos = {normal, impenetravel};
    ComPainel j(p);
    ASSERT_EQ(j.d.dash_table->rowCount(), 2);
    const QStringList esperado[] = {
        {"SP-001", "7,45 m", "3", "1", "Concluída"},
        {"SP-002", "8,45 m", "4", "2", "Impenetrável"},
    };
    // Whole rows are compared, so a failure prints every column of the borehole at once.
    for (int l = 0; l < 2; ++l) {
        QStringList linha;
        for (int c = 0; c < 5; ++c) linha << j.celula(j.d.dash_table, l, c);
        EXPECT_EQ(linha, esperado[l]);
    }
}

TEST(Dashboard, ChangesShowOnlyAfterARefresh) {
    models::Projeto p;
    p.furos = {furo_seis_criterios()};
    ComPainel j(p);
    // Written straight into the window's live project, past every page, so nothing tells the
    // dashboard about it.
    j.w.projeto().furos.push_back(furo_seis_criterios());
    j.w._goto(ui::Pag::Painel);  // showing the page does not recompute it
    EXPECT_EQ(j.d.m_sondagens->valor->text(), QStringLiteral("1"));
    EXPECT_EQ(j.d.dash_table->rowCount(), 1);
    j.w._refresh_dashboard();
    EXPECT_EQ(j.d.m_sondagens->valor->text(), QStringLiteral("2"));
    EXPECT_EQ(j.d.dash_table->rowCount(), 2);
    EXPECT_EQ(j.d.conf_table->rowCount(), 2);
    // Refilled from scratch, not appended to.
    j.w.projeto().furos.clear();
    // The general refresh must reach the dashboard too, not just its own refresh used above.
    j.w._refresh_all();
    EXPECT_EQ(j.d.dash_table->rowCount(), 0);
    EXPECT_EQ(j.d.conf_table->rowCount(), 0);
    EXPECT_EQ(j.d.m_prof_total->valor->text(), QStringLiteral("0,00 m"));
}
