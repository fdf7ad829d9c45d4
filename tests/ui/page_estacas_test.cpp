// The pile estimate page: the work's pile edited on screen, the table and the
// chart recomputed as the user types, the PDF written for the current borehole.
#include "ui/taludex_page_estacas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "janela_fake.h"
#include "support/test_support.h"
#include "ui/taludex_formulario.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using taludex::test::NaJanela;

// Read from disk on every call, so edits made by one test cannot reach another.
models::Projeto exemplo() {
    return *models::carregar_projeto(std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
}

class Estacas : public NaJanela<PaginaEstacas, Pag::Estacas> {
protected:
    // The cell must exist, so a test checks the row count before reading.
    QString celula(int r, int c) { return pg->tabela->item(r, c)->text(); }
    // Types as a user does. Selecting everything first makes the keys replace the old number, and
    // Tab leaves the field, so a value committed on leaving is covered too. Decimals take a comma,
    // as in "0,60".
    void digitar(CampoNumero* sp, const QString& texto) {
        sp->selectAll();
        QTest::keyClicks(sp, texto);
        QTest::keyClick(sp, Qt::Key_Tab);
    }
};

TEST_F(Estacas, TabelaSegueOQueOUsuarioDigita) {
    abrir(exemplo());
    // SP-001 has 22 tests: tips from the third (3 m) to the last (22 m).
    ASSERT_EQ(pg->tabela->rowCount(), 20);
    EXPECT_EQ(celula(0, 0), "3,00 m");
    // Kept as shown text: the test asks only that the load changes with the diameter, not for a
    // certain number.
    const QString antes = celula(0, 5);
    // Filling the widgets while opening must not count as an edit.
    EXPECT_FALSE(j->aberto().modificado());

    digitar(pg->sp_diametro, QStringLiteral("0,60"));
    EXPECT_DOUBLE_EQ(j->proj.estacas.diametro, 0.60);
    EXPECT_NE(celula(0, 5), antes) << "a wider pile carries more";
    EXPECT_TRUE(j->aberto().modificado());

    digitar(pg->sp_comprimento, QStringLiteral("10"));
    EXPECT_EQ(pg->tabela->rowCount(), 8) << "tips from 3 m to 10 m";

    // Picked by the stored identifier, so the test does not depend on the label or the position of
    // the entry.
    pg->cb_tipo->setCurrentIndex(pg->cb_tipo->findData(QStringLiteral("raiz")));
    EXPECT_EQ(j->proj.estacas.tipo, "raiz");

    // The second section is described by area and perimeter. The diameter is switched off and
    // stored as 0, and the area must get a usable value at once.
    pg->cb_secao->setCurrentIndex(1);
    EXPECT_FALSE(pg->sp_diametro->isEnabled());
    EXPECT_DOUBLE_EQ(j->proj.estacas.diametro, 0.0);
    EXPECT_GT(j->proj.estacas.area, 0.0);
    QTest::mouseClick(pg->chk_relatorio, Qt::LeftButton);
    EXPECT_TRUE(j->proj.estacas.no_relatorio);
}

TEST_F(Estacas, ConfiguracaoGuardadaVoltaAoAbrir) {
    auto p = exemplo();
    p.estacas.tipo = QStringLiteral("metalica");
    // A diameter of 0 with an area and a perimeter is how the second section is stored, and the
    // page must recognise it on opening.
    p.estacas.diametro = 0.0;
    p.estacas.area = 0.0120;
    p.estacas.perimetro = 0.90;
    abrir(p);
    EXPECT_EQ(pg->cb_tipo->currentData().toString(), "metalica");
    EXPECT_EQ(pg->cb_secao->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(pg->sp_area->value(), 0.0120);
    EXPECT_FALSE(j->aberto().modificado()) << "showing the stored settings changes nothing";
}

TEST_F(Estacas, GerarPdfDoFuroAtual) {
    abrir(exemplo());
    test::TempDir dir;
    QPushButton* gerar = nullptr;
    for (auto* b : pg->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("⬇ Gerar PDF")) gerar = b;
    ASSERT_NE(gerar, nullptr);
    QTest::mouseClick(gerar, Qt::LeftButton);
    ASSERT_EQ(j->publicados.size(), 1u);
    // The name joins the borehole's label and the pile type.
    EXPECT_TRUE(j->publicados[0].caminho.endsWith("Estacas_SP-001_franki.pdf"))
        << j->publicados[0].caminho.toStdString();
    const auto pdf = test::read_pdf(config::text_path(j->publicados[0].caminho));
    ASSERT_TRUE(pdf.ok);
    EXPECT_NE(pdf.pages[0].all_text.find("Estimativa de Capacidade de Carga"), std::string::npos);
    // The PDF lies where the page published it, so the test removes it itself.
    std::filesystem::remove(config::text_path(j->publicados[0].caminho));
}

TEST_F(Estacas, SemSondagemDizOQueFazer) {
    abrir({});
    EXPECT_EQ(pg->tabela->rowCount(), 0);
    EXPECT_EQ(pg->resumo->text(), "Selecione uma sondagem.");
}

}  // namespace
