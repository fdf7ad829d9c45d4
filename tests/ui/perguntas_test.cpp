// Nothing destroyed by one key: on the real window with the real question
// boxes, Enter on every question that removes or replaces records keeps them.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_obras.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_camadas.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_page_criterios.h"
#include "ui/taludex_page_croqui.h"
#include "ui/taludex_page_expressoes.h"
#include "ui/taludex_page_fotos.h"
#include "ui/taludex_page_mista.h"
#include "ui/taludex_page_permeabilidade.h"
#include "ui/taludex_page_planilha.h"
#include "ui/taludex_page_sondagens.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;
using ui::MainWindow;
using ui::Pag;

// A work with one record of every kind a question can remove.
models::Projeto obra_cheia() {
    models::Projeto p;
    models::Furo f;
    // Sizes are above zero so that a removal shows: a sheet of 3 samples cleared or 2 layers cut
    // to 1 makes the project differ from the copy taken before.
    f.amostras.resize(3);
    f.camadas.resize(2);
    f.fotos.resize(1);
    f.fotos[0].titulo = QStringLiteral("Caixa 1");
    f.criterios_parada.resize(1);
    f.criterios_parada[0].tipo = QStringLiteral("Manual");
    f.ensaios_permeabilidade.resize(1);
    // Both boreholes are copies of f, so it has to be filled before this line. Only the number of
    // the second is changed afterwards, to tell the two apart.
    p.furos = {f, f};
    p.furos[1].numero = QStringLiteral("002");
    p.croquis.resize(1);
    p.expressoes_rapidas.resize(1);
    p.expressoes_rapidas[0].texto = QStringLiteral("Argila siltosa");
    return p;
}

using test::Enter;

// Clears the saved files before and after the test, so it neither depends on what an earlier run
// left nor leaves its own records to the next one.
class Perguntas : public ::testing::Test {
protected:
    void SetUp() override { limpar(); }
    void TearDown() override { limpar(); }
    static void limpar() {
        std::error_code ec;
        // The overload with an error code does not throw, and a file that does not exist counts as
        // nothing removed, so this can run on an empty folder.
        for (const fs::path& p :
             {config::PROJECT_FILE(), config::OBRAS_FILE(), mista::MISTA_FILE(), capa::CAPA_FILE()})
            fs::remove_all(p, ec);
        config::ensure_dirs();
    }
};

// Goes to the page before fetching it, so the action runs on the page in view. P must be the class
// of the page at id: the cast gives null otherwise, and the cases use the result directly.
template <class P>
P* pagina(MainWindow& w, Pag id) {
    w._goto(id);
    return dynamic_cast<P*>(w.pagina(id));
}

TEST_F(Perguntas, EnterOnEveryDestructiveQuestionKeepsTheData) {
    struct Caso {
        const char* nome;
        // Takes the window as an argument because the table is built before any window exists;
        // each case gets one of its own.
        std::function<void(MainWindow&)> acao;
    };
    const Caso casos[] = {
        {"borehole",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaSondagens>(w, Pag::Sondagens);
             pg->sond_table->selectRow(0);
             pg->_remover_sondagem();
         }},
        {"layer",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaCamadas>(w, Pag::Camadas);
             pg->cam_table->selectRow(0);
             pg->_del_camada();
         }},
        {"every sample of the sheet",
         [](MainWindow& w) { pagina<ui::PaginaPlanilha>(w, Pag::Planilha)->_limpar_planilha(); }},
        {"photo",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaFotos>(w, Pag::Fotos);
             pg->fotos_table->selectRow(0);
             pg->remover();
         }},
        {"stop criterion",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaCriterios>(w, Pag::Criterios);
             pg->crit_table->selectRow(0);
             pg->delete_();
         }},
        {"stop criteria replaced by the analysis",
         [](MainWindow& w) { pagina<ui::PaginaCriterios>(w, Pag::Criterios)->analisar(); }},
        {"permeability test",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaPermeabilidade>(w, Pag::Permeabilidade);
             pg->perm_table->selectRow(0);
             pg->delete_();
         }},
        {"sketch",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaCroqui>(w, Pag::Croqui);
             pg->croqui_table->selectRow(0);
             pg->delete_();
         }},
        {"quick expression",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaExpressoes>(w, Pag::Expressoes);
             pg->expr_table->selectRow(0);
             pg->delete_();
         }},
        {"mixed borehole",
         [](MainWindow& w) {
             auto* pg = pagina<ui::PaginaMista>(w, Pag::Mista);
             pg->mista_furo_table->selectRow(0);
             pg->_del_furo();
         }},
        {"rotary run",
         [](MainWindow& w) {
             // Two levels to pick: the borehole first, then the run, since row 0 of the run table
             // only means something once a borehole is chosen.
             auto* pg = pagina<ui::PaginaMista>(w, Pag::Mista);
             pg->mista_furo_table->selectRow(0);
             pg->_on_furo_select(0);
             pg->mista_man_table->selectRow(0);
             pg->_del_manobra();
         }},
        {"work in the registry",
         [](MainWindow& w) { pagina<ui::PaginaContrato>(w, Pag::Contrato)->_obra_excluir(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once for the whole table of cases, so the files are cleared again here for
        // each one.
        limpar();
        // Mixed boreholes and the registry are saved apart from the project, so obra_cheia cannot
        // supply them. They are written before the window is built.
        mista::FuroMisto fm;
        fm.nome = QStringLiteral("SM-01");
        fm.manobras.resize(2);
        mista::_save_mistos({fm});
        obras::Obra guardada;
        guardada.contrato.cliente = QStringLiteral("Outra");
        obras::salvar(guardada);
        MainWindow w(obra_cheia());  // the real question boxes
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Copies, not references: what the action does to the window's data cannot reach them, and
        // the comparison below stays meaningful.
        const models::Projeto antes = w.projeto();
        const auto mistos_antes = w.aberto().mistos();
        const auto obras_antes = obras::listar().size();

        // Made before the action, because it has to be in place while the question is up; its
        // fields are read once the action has returned.
        Enter enter;
        c.acao(w);

        // Without this, a case that never got as far as its question, say with no row picked,
        // would pass simply because nothing changed.
        EXPECT_TRUE(enter.visto) << "no question was asked";
        EXPECT_EQ(enter.padrao, QStringLiteral("Não"));
        EXPECT_EQ(w.projeto(), antes);
        EXPECT_EQ(w.aberto().mistos(), mistos_antes);
        EXPECT_EQ(obras::listar().size(), obras_antes);
        // A refused question must not mark the work as changed either, even if its records are all
        // equal.
        EXPECT_FALSE(w.aberto().modificado());
    }
}

}  // namespace
}  // namespace taludex
