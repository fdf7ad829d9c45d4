#include "ui/taludex_tabela.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "janela_fake.h"

namespace {

using taludex::test::JanelaFake;
using namespace taludex::ui;

// The list editor over whole numbers, its dialog answering from a queue.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        tabela = tabela_registros({QStringLiteral("Valor")});
        j.lay->addWidget(tabela);
        ed = std::make_unique<EditorLista<int>>(j, tabela);
        ed->lista = [this] { return &valores; };
        ed->celulas = [](const int& v) { return QStringList{QString::number(v)}; };
        ed->dialogo = [this](const int* atual) -> std::optional<int> {
            abertos.push_back(atual ? *atual : -1);
            if (respostas.empty()) return std::nullopt;
            const int r = respostas.front();
            respostas.erase(respostas.begin());
            return r;
        };
        ed->pergunta_remover = QStringLiteral("Remover valor?");
    }
    // Shown largest first.
    void por_maior() {
        ed->ordem = [](const std::vector<int>& l) {
            std::vector<size_t> o(l.size());
            std::iota(o.begin(), o.end(), size_t(0));
            std::stable_sort(o.begin(), o.end(), [&](size_t a, size_t b) { return l[a] > l[b]; });
            return o;
        };
    }
    QStringList mostrados() {
        QStringList r;
        for (int i = 0; i < tabela->rowCount(); ++i) r << tabela->item(i, 0)->text();
        return r;
    }
    void escolher(int linha) {
        ed->redesenhar();
        selecionar_linha(tabela, linha);
    }

    JanelaFake j;
    QTableWidget* tabela = nullptr;
    std::unique_ptr<EditorLista<int>> ed;
    std::vector<int> valores{1, 3, 2};
    std::vector<int> respostas;  // what the dialog hands back, in turn; none left: cancelled
    std::vector<int> abertos;    // the record each dialog opened on, -1 for a new one
};

// A shown order of its own: each row reaches the record it shows, the stored
// order is kept, and the changed record is found where it now shows.
TEST_F(Editor, OrdemMostradaLevaCadaLinhaAoSeuRegistro) {
    por_maior();
    ed->redesenhar();
    EXPECT_EQ(mostrados(), QStringList({"3", "2", "1"}));

    escolher(0);
    ASSERT_NE(ed->selecionado(), nullptr);
    EXPECT_EQ(*ed->selecionado(), 3);
    respostas = {0};
    EXPECT_EQ(ed->editar(), 2);  // 3 became 0: now the last row
    EXPECT_EQ(abertos, std::vector<int>{3});
    EXPECT_EQ(valores, (std::vector<int>{1, 0, 2}));

    escolher(1);  // shown 2, 1, 0: the 1, stored first
    j.roteiro.respostas = {true};
    EXPECT_TRUE(ed->remover());
    EXPECT_EQ(valores, (std::vector<int>{0, 2}));

    respostas = {5};
    EXPECT_EQ(ed->adicionar(), 0);  // the largest shows first
    EXPECT_EQ(valores, (std::vector<int>{0, 2, 5}));
    const int modelo = 7;
    respostas = {1};
    EXPECT_EQ(ed->adicionar(&modelo), 2);
    EXPECT_EQ(abertos, (std::vector<int>{3, -1, 7}));
    EXPECT_EQ(valores, (std::vector<int>{0, 2, 5, 1}));
}

TEST_F(Editor, GuardadaNaOrdemMostrada) {
    por_maior();
    ed->guarda_na_ordem = true;
    escolher(2);  // the 1
    respostas = {4};
    EXPECT_EQ(ed->editar(), 0);
    EXPECT_EQ(valores, (std::vector<int>{4, 3, 2}));
    respostas = {3};  // equal to one there: after it
    EXPECT_EQ(ed->adicionar(), 2);
    EXPECT_EQ(valores, (std::vector<int>{4, 3, 3, 2}));
    ed->redesenhar();
    EXPECT_EQ(mostrados(), QStringList({"4", "3", "3", "2"}));
}

// Nothing picked, a cancelled dialog or a refused question change nothing.
TEST_F(Editor, SemEscolhaOuCanceladoNadaMuda) {
    por_maior();
    ed->redesenhar();
    EXPECT_EQ(ed->selecionado(), nullptr);
    EXPECT_EQ(ed->editar(), -1);
    EXPECT_FALSE(ed->remover());
    escolher(1);
    EXPECT_EQ(ed->editar(), -1);  // cancelled
    j.roteiro.respostas = {false};
    EXPECT_FALSE(ed->remover());
    EXPECT_EQ(ed->adicionar(), -1);
    EXPECT_EQ(valores, (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(j.mudancas.empty());
}

// An order that does not name every record exactly once is not followed: the
// list shows, and is changed, in its own order.
TEST_F(Editor, OrdemInvalidaCaiNaOrdemDaLista) {
    const std::vector<std::vector<size_t>> ordens = {{0, 1}, {0, 1, 2, 0}, {0, 0, 1}, {2, 1, 7}};
    for (const auto& o : ordens) {
        SCOPED_TRACE(::testing::PrintToString(o));
        valores = {1, 3, 2};
        ed->ordem = [o](const std::vector<int>&) { return o; };
        ed->guarda_na_ordem = true;
        ed->redesenhar();
        EXPECT_EQ(mostrados(), QStringList({"1", "3", "2"}));
        escolher(2);
        respostas = {9};
        EXPECT_EQ(ed->editar(), 2);
        EXPECT_EQ(valores, (std::vector<int>{1, 3, 9}));
    }
}

// With no list to work on, adding says why only when the page has something to say.
TEST_F(Editor, SemLista) {
    ed->lista = [] { return static_cast<std::vector<int>*>(nullptr); };
    EXPECT_EQ(ed->adicionar(), -1);
    EXPECT_TRUE(j.roteiro.avisos.empty());
    ed->aviso_sem_lista = QStringLiteral("Selecione um furo.");
    EXPECT_EQ(ed->adicionar(), -1);
    ASSERT_EQ(j.roteiro.avisos.size(), 1u);
    EXPECT_TRUE(abertos.empty());
    ed->redesenhar();
    EXPECT_EQ(tabela->rowCount(), 0);
    EXPECT_EQ(ed->selecionado(), nullptr);
}

}  // namespace

namespace {

// What the table says when the pointer rests on a cell.
QString dica_em(QTableWidget* t, int r, int c) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    const QPoint p = t->visualItemRect(t->item(r, c)).center();
    QHelpEvent e(QEvent::ToolTip, p, t->viewport()->mapToGlobal(p));
    QApplication::sendEvent(t->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(Dicas, ACellCutShortShowsItsWholeTextAndAWholeOneShowsNothing) {
    QTableWidget* t = taludex::ui::tabela_registros({"Título", "Tipo"});
    std::unique_ptr<QTableWidget> dono(t);
    t->resize(300, 200);
    const QString longo = QStringLiteral("Caixa de testemunhos 3 — trecho rochoso muito fraturado, γ φ 🚧");
    taludex::ui::preencher_tabela(t, {{longo, "Campo"}});
    t->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    EXPECT_EQ(dica_em(t, 0, 0), longo);
    EXPECT_EQ(dica_em(t, 0, 1), QString());
    // A tooltip a cell sets for itself shows whatever its width.
    t->item(0, 1)->setToolTip(QStringLiteral("Aviso: tipo não previsto"));
    EXPECT_EQ(dica_em(t, 0, 1), QStringLiteral("Aviso: tipo não previsto"));
}

}  // namespace
