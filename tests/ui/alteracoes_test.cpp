// Unsaved work: the title marks it, closing asks about it, the keys users
// expect save and close, and every page that edits the project says so.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/taludex_config.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_camadas.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_page_empresa.h"
#include "ui/taludex_page_sondagens.h"
#include "ui/taludex_paginas.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;
using ui::Pag;

// The title of a window with nothing unsaved. The checks compare it whole, and marcado() adds just
// " *" to it, so a change to the program's title text has to be repeated here.
const QString TITULO =
    QStringLiteral("Taludex · Boletins, perfis e laudos de sondagem geotécnica e geológica");

// Answers scripted through roteiro->escolhas when the closing question is asked. The numbers
// matter: in the tests below 0 saves, 1 drops the work and 2 keeps the window open.
enum Botao { SALVAR = 0, DESCARTAR = 1, CANCELAR = 2 };

// Two boreholes with one layer each. Removing one borehole leaves exactly one, the count the
// closing and key tests look for, and the layer table has a row 0 to select.
models::Projeto exemplo() {
    models::Projeto p;
    p.contrato.referencia = QStringLiteral("0042/26");
    for (const char* n : {"001", "002"}) {
        models::Furo f;
        f.numero = QString::fromLatin1(n);
        models::Camada c;
        c.profundidade_topo = 0;
        c.classificacao = QStringLiteral("Argila siltosa");
        f.camadas.push_back(c);
        p.furos.push_back(f);
    }
    return p;
}

class Alteracoes : public test::JanelaReal {
public:  // the cases of a table reach the fixture
    // Hides the base method of the same name to give it a default project, so the call inside must
    // name JanelaReal or it would call itself.
    void abrir(models::Projeto p = exemplo()) { JanelaReal::abrir(std::move(p)); }
    using JanelaReal::roteiro;
    using JanelaReal::w;

    // An exact comparison: a title carrying the mark twice, or with other text after it, does not
    // count as marked.
    bool marcado() const { return w->windowTitle() == TITULO + QStringLiteral(" *"); }

    // Yields null when the page under id is not a P. The callers use the result unchecked, so each
    // id must be paired with its own page type.
    template <class P>
    P* pagina(Pag id) {
        return dynamic_cast<P*>(w->pagina(id));
    }
};

TEST_F(Alteracoes, EveryPageThatEditsTheProjectMarksTheTitle) {
    struct Caso {
        const char* nome;
        std::function<void(Alteracoes&)> editar;
    };
    const Caso casos[] = {
        {"contract applied",
         [](Alteracoes& t) {
             auto* c = t.pagina<ui::PaginaContrato>(Pag::Contrato);
             c->ct_cliente->setText(QStringLiteral("Prefeitura"));
             c->_aplicar_contrato();
         }},
        {"company applied",
         [](Alteracoes& t) {
             auto* e = t.pagina<ui::PaginaEmpresa>(Pag::Empresa);
             e->emp_nome->setText(QStringLiteral("Geotécnica Ω"));
             e->_aplicar_empresa();
         }},
        {"borehole removed",
         [](Alteracoes& t) {
             // The removal asks for confirmation, so the yes has to be scripted before the call.
             // An unscripted question is a failure in itself.
             t.roteiro->respostas = {true};
             t.pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
         }},
        {"layer removed",
         [](Alteracoes& t) {
             // Page, row, answer, removal, in this order: row 0 is the one layer of a sample
             // borehole, and it must be selected before the removal acts on it.
             t.w->_goto(Pag::Camadas);
             auto* cam = t.pagina<ui::PaginaCamadas>(Pag::Camadas);
             cam->cam_table->selectRow(0);
             t.roteiro->respostas = {true};
             cam->_del_camada();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so a mark left by the previous edit cannot make this one
        // pass.
        abrir();
        ASSERT_EQ(w->windowTitle(), TITULO);
        // A copy, not a reference: it has to keep the state from before the edit for the
        // comparison below.
        const models::Projeto antes = w->projeto();
        c.editar(*this);
        // Comes before the title check, because an edit that left the project equal would say
        // nothing about the mark.
        ASSERT_NE(w->projeto(), antes) << "the action changed nothing";
        EXPECT_TRUE(marcado()) << w->windowTitle().toStdString();
        // Saving takes the mark away.
        ASSERT_TRUE(w->_salvar());
        EXPECT_EQ(w->windowTitle(), TITULO);
    }
}

TEST_F(Alteracoes, ClosingWithoutChangesAsksNothing) {
    abrir();
    w->_goto(Pag::Sondagens);  // looking around changes nothing
    w->_goto(Pag::Camadas);
    // Applying what is already there, or undoing back to it, is no change.
    pagina<ui::PaginaEmpresa>(Pag::Empresa)->_aplicar_empresa();
    EXPECT_EQ(w->windowTitle(), TITULO);
    auto* e = pagina<ui::PaginaEmpresa>(Pag::Empresa);
    // The name is kept so that it can be typed back. Applying "Outra" sets the mark and applying
    // the old name clears it: the mark follows the content, not the number of edits.
    const QString nome = e->emp_nome->text();
    e->emp_nome->setText(QStringLiteral("Outra"));
    e->_aplicar_empresa();
    EXPECT_TRUE(marcado());
    e->emp_nome->setText(nome);
    e->_aplicar_empresa();
    EXPECT_EQ(w->windowTitle(), TITULO);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(roteiro->pedidos_escolha.empty());
}

TEST_F(Alteracoes, ClosingWithChangesAsksAndDoesWhatWasAnswered) {
    struct Caso {
        const char* nome;
        int resposta;
        bool pasta_ocupada;  // the project file cannot be replaced
        // fecha is the result expected from close(); gravou tells whether a project can be read
        // back from disk afterwards.
        bool fecha;
        bool gravou;
    };
    const Caso casos[] = {
        {"save", SALVAR, false, true, true},
        {"discard", DESCARTAR, false, true, false},
        {"cancel", CANCELAR, false, false, false},
        {"save fails", SALVAR, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        // Puts a folder where the project file belongs. The inner folder keeps it from being
        // empty, so the save cannot put a file in its place and fails.
        if (c.pasta_ocupada) fs::create_directories(config::PROJECT_FILE() / "ocupado");
        abrir();
        roteiro->respostas = {true};
        pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
        ASSERT_TRUE(marcado());
        // Drops the messages shown so far, so that the single warning expected below can only come
        // from closing.
        roteiro->avisos.clear();
        roteiro->escolhas = {c.resposta};

        // QWidget::close() returns false when the window refuses to close, as after a cancel or a
        // failed save.
        EXPECT_EQ(w->close(), c.fecha);

        ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
        EXPECT_EQ(roteiro->pedidos_escolha[0].texto, QStringLiteral("Salvar alterações antes de sair?"));
        // Read from disk, not from the window: after "save" it holds one borehole, the edited
        // state, and in the other three cases there is nothing to read.
        const auto lido = models::carregar_projeto();
        EXPECT_EQ(lido.has_value(), c.gravou);
        if (c.gravou) {
            EXPECT_EQ(lido->furos.size(), 1u);
        }
        if (c.pasta_ocupada) {
            // The reason is shown and the work is still there to save elsewhere.
            ASSERT_EQ(roteiro->avisos.size(), 1u);
            EXPECT_TRUE(roteiro->avisos[0].erro);
            EXPECT_TRUE(
                roteiro->avisos[0].texto.startsWith(QStringLiteral("Não foi possível salvar o projeto:\n")));
        }
        // A window that stays open must keep the edit too: one borehole of the two, still marked
        // as unsaved.
        if (!c.fecha) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(marcado());
            EXPECT_EQ(w->projeto().furos.size(), 1u);
        }
        // The window goes first, then whatever is at the project path, file or folder, so the next
        // case begins without either. The error code keeps a failed removal from throwing.
        w.reset();
        std::error_code ec;
        fs::remove_all(config::PROJECT_FILE(), ec);
    }
}

TEST_F(Alteracoes, KeysSaveCloseAndShowTheVersion) {
    abrir();
    // Qt's window shortcuts fire only in the active window, so the keys below would be lost
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    roteiro->respostas = {true};
    pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
    ASSERT_TRUE(marcado());

    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(models::carregar_projeto().has_value());
    EXPECT_EQ(models::carregar_projeto()->furos.size(), 1u);
    EXPECT_EQ(w->windowTitle(), TITULO);
    // Only the last message is looked at, since the steps before the save may have shown others.
    EXPECT_EQ(roteiro->avisos.back().texto, QStringLiteral("Projeto salvo."));

    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(roteiro->avisos_titulados.size(), 1u);
    EXPECT_TRUE(
        roteiro->avisos_titulados[0].texto.startsWith(QStringLiteral("Taludex ") + config::APP_VERSION))
        << roteiro->avisos_titulados[0].texto.toStdString();

    // Ctrl+Q goes through the question when something is unsaved.
    auto* e = pagina<ui::PaginaEmpresa>(Pag::Empresa);
    e->emp_nome->setText(QStringLiteral("Sondagens φ"));
    e->_aplicar_empresa();
    // Cancel is tried first because the window must survive it for the second Ctrl+Q, which asks
    // again and closes on discard.
    roteiro->escolhas = {CANCELAR};
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(roteiro->pedidos_escolha.size(), 1u);
    EXPECT_TRUE(w->isVisible());
    roteiro->escolhas = {DESCARTAR};
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace taludex
