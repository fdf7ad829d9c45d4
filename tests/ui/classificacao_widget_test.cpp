/*
 * Builds the real widget for each scenario, sets its combo boxes and compares the composed
 * description with the expected sentence. A choice travels from the combo box to the preview, to
 * texto() and to one descricao_changed signal, and the tests read all three ends. The first
 * fraction decides what the second-fraction, first-complement and resistance lists offer, so a
 * test sets cb_f1 before the boxes that depend on it. Spies are attached after the setup choices
 * wherever only the later step is to be counted.
 */
#include "ui/taludex_classificacao_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "geotech/taludex_classificacao.h"

namespace {

namespace cl = taludex::classificacao;
using taludex::ui::ClassificacaoWidget;

// Reads the entries in index order, so comparing the result with a list also checks the order and
// the blank entry, not just which words are present.
QStringList itens(const QComboBox* cb) {
    QStringList r;
    for (int i = 0; i < cb->count(); ++i) r << cb->itemText(i);
    return r;
}

// Needs at least one recorded emission, because last() on an empty spy has nothing to return. The
// count is checked before each call.
QString ultimo(const QSignalSpy& spy) {
    return spy.last().at(0).toString();
}

TEST(ClassificacaoWidget, NasceComPreviaVaziaListasIniciaisESemEmitir) {
    ClassificacaoWidget w;
    QSignalSpy spy(&w, &ClassificacaoWidget::descricao_changed);
    // Runs whatever the constructor left queued, so the zero count below also covers an emission
    // that was merely deferred.
    QCoreApplication::processEvents();

    EXPECT_EQ(w.preview->toPlainText(), QString());
    EXPECT_EQ(w.texto(), QString());
    EXPECT_EQ(spy.count(), 0);

    struct Caso {
        const char* nome;
        QComboBox* cb;
        QStringList itens;
        bool editavel;
    };
    // The second fraction and first complement depend on the first fraction, so with none chosen
    // they hold one blank entry. {QString()} is a list of one empty string, not an empty list.
    // Only the second complement and the colour accept typed text.
    const Caso casos[] = {
        {"cb_f1", w.cb_f1, cl::FRACOES_1, false},     {"cb_f2", w.cb_f2, {QString()}, false},
        {"cb_c1", w.cb_c1, {QString()}, false},       {"cb_c2", w.cb_c2, cl::COMPLEMENTOS_2, true},
        {"cb_res", w.cb_res, cl::COMPACIDADE, false}, {"cb_cor", w.cb_cor, cl::CORES, true},
        {"cb_gen", w.cb_gen, cl::GENESES, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stops here on a null box, since the next lines dereference it.
        ASSERT_NE(c.cb, nullptr);
        EXPECT_EQ(itens(c.cb), c.itens);
        EXPECT_EQ(c.cb->isEditable(), c.editavel);
        EXPECT_EQ(c.cb->currentIndex(), 0);
    }
}

TEST(ClassificacaoWidget, RotulosPreviaEBotao) {
    ClassificacaoWidget w;
    auto* form = qobject_cast<QFormLayout*>(w.layout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->verticalSpacing(), 8);
    // Each label is looked up through its field, so the check ties a caption to the right box and
    // doesn't depend on the row order.
    const std::pair<QWidget*, const char*> linhas[] = {
        {w.cb_f1, "1ª Fração *:"},    {w.cb_f2, "2ª Fração:"},      {w.cb_c1, "1º Complemento:"},
        {w.cb_c2, "2º Complemento:"}, {w.cb_res, "Resistência *:"}, {w.cb_cor, "Cor *:"},
        {w.cb_gen, "Gênese:"},        {w.preview, "Prévia:"},
    };
    for (const auto& [campo, rotulo] : linhas) {
        SCOPED_TRACE(rotulo);
        // Gives null when the field isn't in the form or its label isn't a QLabel; the assertion
        // after it covers both.
        auto* label = qobject_cast<QLabel*>(form->labelForField(campo));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(rotulo));
    }
    EXPECT_TRUE(w.preview->isReadOnly());
    EXPECT_EQ(w.preview->maximumHeight(), 60);
    EXPECT_EQ(w.preview->styleSheet(),
              QStringLiteral("background:#f0faf9; border-radius:6px; color:#102033;"));
    ASSERT_NE(w.btn_atualizar, nullptr);
    EXPECT_EQ(w.btn_atualizar->text(), QStringLiteral("↺ Atualizar prévia"));
    EXPECT_EQ(w.btn_atualizar->objectName(), QStringLiteral("SmBtn"));
}

TEST(ClassificacaoWidget, CadaEscolhaEmiteUmaVezOTextoComposto) {
    ClassificacaoWidget w;
    QSignalSpy spy(&w, &ClassificacaoWidget::descricao_changed);
    // Holds a pointer to member instead of a widget pointer, so the table names the boxes and the
    // loop applies each one to w.
    struct Passo {
        QComboBox* ClassificacaoWidget::*cb;
        const char* texto;
        const char* esperado;
    };
    // The steps accumulate, and the sentence order is not the order of choosing: "fina" is picked
    // before "siltosa" and stays between it and "Areia". The genesis comes after the full stop in
    // its own parentheses, so an entry that already ends in "(SM)" gives a double closing one.
    const Passo passos[] = {
        {&ClassificacaoWidget::cb_f1, "Areia", "Areia."},
        {&ClassificacaoWidget::cb_c1, "fina", "Areia fina."},
        {&ClassificacaoWidget::cb_f2, "siltosa", "Areia fina siltosa."},
        {&ClassificacaoWidget::cb_c2, "com concreções ferruginosas",
         "Areia fina siltosa, com concreções ferruginosas."},
        {&ClassificacaoWidget::cb_res, "pouco compacta(o)",
         "Areia fina siltosa, com concreções ferruginosas, pouco compacta(o)."},
        {&ClassificacaoWidget::cb_cor, "amarela(o)",
         "Areia fina siltosa, com concreções ferruginosas, pouco compacta(o), amarela(o)."},
        {&ClassificacaoWidget::cb_gen, "sedimento marinho (SM)",
         "Areia fina siltosa, com concreções ferruginosas, pouco compacta(o), amarela(o). (sedimento marinho "
         "(SM))"},
    };
    int emitidos = 0;
    for (const auto& p : passos) {
        SCOPED_TRACE(p.texto);
        QComboBox* cb = w.*(p.cb);
        const int i = cb->findText(QString::fromUtf8(p.texto));
        // findText returns -1 for a missing entry, and setCurrentIndex(-1) would clear the box
        // instead of choosing.
        ASSERT_GE(i, 0);
        cb->setCurrentIndex(i);
        ++emitidos;
        // Must stop the test on a mismatch: one choice gives exactly one emission, and the running
        // total catches both a silent step and a repeated one.
        ASSERT_EQ(spy.count(), emitidos);
        EXPECT_EQ(ultimo(spy), QString::fromUtf8(p.esperado));
        EXPECT_EQ(w.preview->toPlainText(), QString::fromUtf8(p.esperado));
        EXPECT_EQ(w.texto(), QString::fromUtf8(p.esperado));
    }
}

TEST(ClassificacaoWidget, TurfaDeixaUmaEntradaVaziaEMantemCompacidade) {
    ClassificacaoWidget w;
    w.cb_f1->setCurrentText(QStringLiteral("Areia"));
    // On a box that isn't editable, setCurrentText selects a matching entry and otherwise changes
    // nothing.
    w.cb_f2->setCurrentText(QStringLiteral("média"));
    w.cb_c1->setCurrentText(QStringLiteral("grossa"));
    // Neither "média" nor "grossa" survives the switch, because both lists shrink to the blank
    // entry; the text falls back to "Turfa." alone.
    w.cb_f1->setCurrentText(QStringLiteral("Turfa"));
    EXPECT_EQ(itens(w.cb_f2), QStringList{QString()});
    EXPECT_EQ(itens(w.cb_c1), QStringList{QString()});
    EXPECT_EQ(itens(w.cb_res), cl::COMPACIDADE);
    EXPECT_EQ(w.texto(), QStringLiteral("Turfa."));
}

TEST(ClassificacaoWidget, TrocaDeFracaoRecarregaListasEMantemEscolhaQueAindaExiste) {
    ClassificacaoWidget w;
    w.cb_f1->setCurrentText(QStringLiteral("Areia"));
    w.cb_f2->setCurrentText(QStringLiteral("siltosa"));
    w.cb_c1->setCurrentText(QStringLiteral("fina"));
    w.cb_res->setCurrentText(QStringLiteral("compacta(o)"));
    ASSERT_EQ(w.texto(), QStringLiteral("Areia fina siltosa, compacta(o)."));

    // Attached after the four setup choices, so the count covers only the switch to Argila.
    QSignalSpy spy(&w, &ClassificacaoWidget::descricao_changed);
    w.cb_f1->setCurrentText(QStringLiteral("Argila"));
    EXPECT_EQ(spy.count(), 1) << "refilling the lists must not re-enter the handler";
    EXPECT_EQ(itens(w.cb_f2), cl::opcoes_fracao2(QStringLiteral("Argila")));
    // "siltosa" is offered for both Areia and Argila and is kept. "fina" and "compacta(o)" are not
    // in the new lists, so those boxes return to blank and the sentence shrinks to "Argila
    // siltosa."
    EXPECT_EQ(w.cb_f2->currentText(), QStringLiteral("siltosa"));
    EXPECT_EQ(itens(w.cb_c1), cl::opcoes_complemento1(QStringLiteral("Argila")));
    EXPECT_EQ(w.cb_c1->currentText(), QString());
    EXPECT_EQ(itens(w.cb_res), cl::CONSISTENCIA);
    EXPECT_EQ(w.cb_res->currentText(), QString());
    EXPECT_EQ(ultimo(spy), QStringLiteral("Argila siltosa."));
}

TEST(ClassificacaoWidget, ResistenciaSegueASegundaFracao) {
    struct Caso {
        const char* nome;
        const char* f1;
        const char* res;
        const char* f2;
        const QStringList& lista;
        const char* res_depois;
    };
    // Silte starts on the compactness list. "argiloso" moves it to consistency, where "fofa(o)"
    // doesn't exist and is dropped, while "arenoso" keeps the list and the choice. Argila is on
    // consistency already, so "mole" stays.
    const Caso casos[] = {
        {"silte passa a argiloso", "Silte", "fofa(o)", "argiloso", cl::CONSISTENCIA, ""},
        {"silte passa a arenoso", "Silte", "fofa(o)", "arenoso", cl::COMPACIDADE, "fofa(o)"},
        {"argila continua argilosa", "Argila", "mole", "arenosa", cl::CONSISTENCIA, "mole"},
        {"aterro passa a argiloso", "Aterro", "compacta(o)", "argiloso", cl::CONSISTENCIA, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ClassificacaoWidget w;
        w.cb_f1->setCurrentText(QString::fromUtf8(c.f1));
        w.cb_res->setCurrentText(QString::fromUtf8(c.res));
        // Proves the resistance was really selected first; otherwise the cases that expect a blank
        // afterwards would pass without testing anything.
        ASSERT_EQ(w.cb_res->currentText(), QString::fromUtf8(c.res));
        w.cb_f2->setCurrentText(QString::fromUtf8(c.f2));
        EXPECT_EQ(w.cb_f2->currentText(), QString::fromUtf8(c.f2));
        EXPECT_EQ(itens(w.cb_res), c.lista);
        EXPECT_EQ(w.cb_res->currentText(), QString::fromUtf8(c.res_depois));
    }
}

TEST(ClassificacaoWidget, CorDigitadaForaDaListaEntraComoDigitada) {
    ClassificacaoWidget w;
    w.cb_f1->setCurrentText(QStringLiteral("Argila"));
    QSignalSpy spy(&w, &ClassificacaoWidget::descricao_changed);
    w.cb_cor->setFocus();
    // Empties the edit line so the typed keys make up the whole colour.
    w.cb_cor->lineEdit()->clear();
    QTest::keyClicks(w.cb_cor, QStringLiteral("verde musgo"));
    EXPECT_EQ(w.texto(), QStringLiteral("Argila, verde musgo."));
    // Only asks for some emission, because typing changes the text key by key; the last one must
    // carry the finished colour.
    ASSERT_GT(spy.count(), 0);
    EXPECT_EQ(ultimo(spy), QStringLiteral("Argila, verde musgo."));

    ClassificacaoWidget so_cor;
    // With no first fraction the colour opens the sentence and takes the capital, which must work
    // for an accented letter too.
    so_cor.cb_cor->setEditText(QStringLiteral("ébano"));
    EXPECT_EQ(so_cor.preview->toPlainText(), QStringLiteral("Ébano."));
}

TEST(ClassificacaoWidget, BotaoRecompoeEmiteETextoLivreNaoEmite) {
    ClassificacaoWidget w;
    w.cb_f1->setCurrentText(QStringLiteral("Argila"));
    QSignalSpy spy(&w, &ClassificacaoWidget::descricao_changed);

    // Replaces only what the preview shows. The choices stay, so texto() still composes "Argila."
    // while the preview holds the free text.
    w.set_texto_livre(QStringLiteral("Texto livre do usuário"));
    EXPECT_EQ(w.preview->toPlainText(), QStringLiteral("Texto livre do usuário"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(w.cb_f1->currentText(), QStringLiteral("Argila"));
    EXPECT_EQ(w.texto(), QStringLiteral("Argila."));

    // The button composes from the choices again, overwriting the free text, and emits even though
    // no choice has changed.
    QTest::mouseClick(w.btn_atualizar, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(ultimo(spy), QStringLiteral("Argila."));
    EXPECT_EQ(w.preview->toPlainText(), QStringLiteral("Argila."));

    ClassificacaoWidget vazio;
    QSignalSpy spy_vazio(&vazio, &ClassificacaoWidget::descricao_changed);
    QTest::mouseClick(vazio.btn_atualizar, Qt::LeftButton);
    // An untouched widget also emits on the button, with an empty string, so a listener can
    // receive an empty description.
    ASSERT_EQ(spy_vazio.count(), 1);
    EXPECT_EQ(ultimo(spy_vazio), QString());
}

TEST(ClassificacaoWidget, VoltarAoVazioLimpaAPrevia) {
    ClassificacaoWidget w;
    w.cb_gen->setCurrentText(QStringLiteral("saprolito"));
    EXPECT_EQ(w.preview->toPlainText(), QString()) << "a genesis alone composes nothing";
    w.cb_f1->setCurrentText(QStringLiteral("Silte"));
    EXPECT_EQ(w.preview->toPlainText(), QStringLiteral("Silte. (saprolito)"));
    // Index 0 is the blank entry. Clearing the genesis and then the fraction must leave nothing
    // behind, neither a full stop nor parentheses.
    w.cb_gen->setCurrentIndex(0);
    w.cb_f1->setCurrentIndex(0);
    EXPECT_EQ(w.preview->toPlainText(), QString());
}

}  // namespace
