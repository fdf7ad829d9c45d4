/*
 * Checks the borehole list page and the dialog that edits one borehole, without a person at the
 * screen. Page tests mount the page in a fake window `j`, whose `roteiro` is a script: the test
 * queues dialog handlers and yes/no answers first, then calls a page action, which consumes them
 * while it runs. The results are read back from the project in `j`, the table, and what the fake
 * recorded: publications, warnings, questions, status lines and page changes. Dialog tests skip
 * the window, build a `FuroDialog` on a borehole, set its widgets and write the result back with
 * `para_furo`.
 */
#include "ui/taludex_page_sondagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "support/test_support.h"
#include "ui/taludex_furo_dialog.h"
#include "ui/taludex_page_planilha.h"

namespace {

using taludex::models::AmostraCampo;
using taludex::models::Camada;
using taludex::models::Furo;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using namespace taludex::ui;

// Sets just the number and the kind; the other fields keep the defaults of `Furo`, so a test can
// tell which values it put there itself.
Furo furo(const QString& numero, const QString& tipo = "SP") {
    Furo f;
    f.numero = numero;
    f.tipo = tipo;
    return f;
}

// Keeps the order given, and each borehole has the default kind SP: `com_furos({"001", "003"})`
// puts "003" at index 1, shown as SP-003 in table row 1.
Projeto com_furos(std::initializer_list<QString> numeros) {
    Projeto p;
    for (const auto& n : numeros) p.furos.push_back(furo(n));
    return p;
}

// Fills the borehole dialog (when given) and presses OK; records what it showed.
struct Preenche {
    std::function<void(FuroDialog&)> preencher;
    // Not owned. It must outlive the page action, because it is written while the dialog runs, not
    // when the handler is queued.
    Furo* mostrado = nullptr;
    // Takes the snapshot before `preencher` runs, so `mostrado` holds what the page put in the
    // dialog and not what the test types. Swapping the two steps would make the checks on proposed
    // numbers meaningless. The cast to a reference throws if the page opens some other kind of
    // dialog. Returning true stands for OK; the handlers that cancel return false.
    bool operator()(QDialog& d) const {
        auto& dlg = dynamic_cast<FuroDialog&>(d);
        if (mostrado) dlg.para_furo(*mostrado);
        if (preencher) preencher(dlg);
        return true;
    }
};

// `j` is the fake window and `pg` the page mounted in it. Both are set by `abrir`, so a test must
// call that, or mount the page by hand, before using the helpers below.
class Sondagens : public NaJanela<PaginaSondagens, Pag::Sondagens> {
protected:
    // The cell must exist: `item` gives null for a row or column out of range, so tests check the
    // row count first when it is in doubt.
    QString celula(int r, int c) { return pg->sond_table->item(r, c)->text(); }
    void selecionar(int r) { pg->sond_table->selectRow(r); }
};

TEST(NumeroDeFuro, ContagemMaisUmPulandoNumerosTomados) {
    struct Caso {
        std::vector<std::pair<QString, QString>> existentes;  // (kind, number)
        QString esperado;
    };
    // The search starts at count + 1 and goes up while that text is taken. With 001 and 003 the
    // count gives 3, "003" is taken, so "004" comes out; the free "002" is not filled in. With "2"
    // and "3" it also starts at 3, but "003" differs from "3" as text and is accepted. In the last
    // case four boreholes give 5, "005" belongs to an SR, and the answer is "006".
    const std::vector<Caso> casos = {
        {{}, "001"},
        {{{"SP", "001"}}, "002"},
        {{{"SP", "001"}, {"SP", "003"}}, "004"},
        {{{"SP", "002"}}, "003"},
        {{{"SP", "001"}, {"ST", "002"}}, "003"},  // taken by any kind
        {{{"SP", "1"}}, "002"},                   // compared as text
        {{{"SP", "2"}, {"SP", "3"}}, "003"},
        {{{"SP", "A"}, {"SP", "B"}, {"SP", "004"}, {"SR", "005"}}, "006"},
    };
    for (const auto& c : casos) {
        std::vector<Furo> furos;
        for (const auto& [tipo, n] : c.existentes) furos.push_back(furo(n, tipo));
        EXPECT_EQ(proximo_numero_furo(furos), c.esperado) << c.existentes.size();
    }
    std::vector<Furo> muitos;
    // Three digits are a minimum width, not a limit: `rightJustified` pads 7 to "007" but leaves
    // 1200 whole. The next number must therefore grow to four digits and not be cut or wrap round.
    for (int i = 1; i <= 1200; ++i) muitos.push_back(furo(QString::number(i).rightJustified(3, '0')));
    EXPECT_EQ(proximo_numero_furo(muitos), "1201");
}

TEST_F(Sondagens, TabelaMostraAsSeteColunas) {
    Projeto p;
    Furo a = furo("7");
    a.data_inicio = "01/02/2026";
    a.data_termino = "03/02/2026";
    a.cota_boca = 1012.5;
    a.na_inicial = 1.5;
    // Depths are out of order on purpose. No limit is set on this borehole, so the table derives
    // one from the samples: the deepest, 9.0, plus 0.45 gives "9,45". Using the last sample would
    // give 4,45 instead.
    for (double d : {1.0, 9.0, 4.0}) {
        AmostraCampo s;
        s.profundidade = d;
        a.amostras.push_back(s);
    }
    Furo b = furo("002", "ST");
    b.rascunho = true;
    // A limit given on the borehole is shown as it is; there are no samples here to derive it
    // from.
    b.limite_sondagem = 12.25;
    b.na_inicial = 2.0;
    // The flag wins over the reading: 2.0 is still stored above, yet the column must say
    // "Ausente".
    b.na_ausente = true;
    Furo c = furo("003");  // no level given
    p.furos = {a, b, c};
    abrir(std::move(p));

    QTableWidget* t = pg->sond_table;
    ASSERT_EQ(t->columnCount(), 7);
    const QStringList cab = {"Furo", "Status", "Início", "Término", "Cota boca", "Limite (m)", "N.A."};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(t->horizontalHeaderItem(k)->text(), cab[k]);
    ASSERT_EQ(t->rowCount(), 3);
    // Numbers appear in Brazilian form, with a dot for thousands and a comma for decimals, so
    // 1012.5 becomes "1.012,50 m". The number "7" is padded only in the displayed name, SP-007. A
    // borehole with neither limit nor samples shows "0,00".
    const std::vector<QStringList> linhas = {
        {"SP-007", "✔ Completa", "01/02/2026", "03/02/2026", "1.012,50 m", "9,45", "1,50 m"},
        {"ST-002", "📝 Rascunho", "", "", "0,00 m", "12,25", "Ausente"},
        {"SP-003", "✔ Completa", "", "", "0,00 m", "0,00", "Ausente"},
    };
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 7; ++k) EXPECT_EQ(celula(r, k), linhas[size_t(r)][k]) << r << "," << k;
    // The warning colour marks the draft's status cell; the complete borehole in row 0 must not
    // have it, or the colour would tell nothing.
    EXPECT_EQ(t->item(1, 1)->foreground().color(), QColor(taludex::config::COLOR_WARNING));
    EXPECT_NE(t->item(0, 1)->foreground().color(), QColor(taludex::config::COLOR_WARNING));
    // Cells can't be typed into, so changes go through the dialog and its checks.
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(t->verticalHeader()->isVisible());
}

TEST_F(Sondagens, NovaSondagemComNumeroLivreViraAtual) {
    abrir(com_furos({"001", "003"}));
    Furo mostrado;
    // Queued before the action because the action runs the dialog and returns only after it has
    // been answered.
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_sondador->setText("Zé"); }, &mostrado});
    pg->_nova_sondagem();
    // Two boreholes propose 3, "003" is taken, so the dialog opens with "004" already filled in.
    EXPECT_EQ(mostrado.numero, "004");
    EXPECT_EQ(mostrado.descricao, "Sondagem de Reconhecimento a Percussão");
    // Stops the test here if nothing was added, since the next lines index position 2.
    ASSERT_EQ(j->proj.furos.size(), 3u);
    EXPECT_EQ(j->proj.furos[2].numero, "004");
    EXPECT_EQ(j->proj.furos[2].sondador, "Zé");
    EXPECT_EQ(j->atual, 2);
    // One refresh for the whole action; the work done by `abrir` is not in this count.
    EXPECT_EQ(j->refresh_all, 1);
    EXPECT_EQ(pg->sond_table->rowCount(), 3);
    EXPECT_EQ(celula(2, 0), "SP-004");
}

TEST_F(Sondagens, CancelarNaoMudaNada) {
    abrir(com_furos({"001"}));
    // A full copy, so the comparison below covers every field that `Projeto` compares and not just
    // the number of boreholes.
    const Projeto antes = j->proj;
    const auto cancelar = [](QDialog&) { return false; };
    // One refusal for each action that opens a dialog: new, duplicate and edit. Removing asks a
    // yes/no question instead, and takes its refusal from `respostas`.
    j->roteiro.dialogos = {cancelar, cancelar, cancelar};
    j->roteiro.respostas = {false};
    pg->_nova_sondagem();
    selecionar(0);
    pg->_duplicar_sondagem();
    pg->_editar_sondagem();
    pg->_remover_sondagem();
    EXPECT_EQ(j->proj, antes);
    // A cancelled action must stop before the refresh, not merely put the old data back.
    EXPECT_EQ(j->refresh_all, 0);
    EXPECT_TRUE(j->roteiro.avisos.empty());
}

TEST_F(Sondagens, DuplicarCopiaTudoComNumeroProprio) {
    Projeto p = com_furos({"001", "002", "003"});
    // Filled with nested lists as well as plain values, so that a field forgotten in the copy
    // shows up in the comparison further down. The reference is valid only until `p` is moved into
    // the window.
    Furo& rico = p.furos[2];
    rico.sondador = "Ana";
    rico.na_estabilizado = 3.2;
    rico.amostras.resize(4);
    rico.amostras[2].g2 = 7;
    rico.na_inicial = 1.25;
    rico.camadas.resize(1);
    rico.camadas[0].classificacao = "Argila";
    rico.fotos.resize(1);
    rico.fotos[0].arquivo = "/fotos/a.jpg";
    rico.criterios_parada.resize(1);
    rico.ensaios_permeabilidade.resize(2);
    abrir(std::move(p));

    // Remove the second: 001 and 003 remain; count + 1 gives 003, which is taken.
    selecionar(1);
    j->roteiro.respostas = {true};
    pg->_remover_sondagem();
    ASSERT_EQ(j->proj.furos.size(), 2u);
    // A copy and not a reference: duplicating appends to this same vector, which may move its
    // elements and leave a reference dangling.
    const Furo original = j->proj.furos[1];
    // After the removal "003" has moved up from row 2 to row 1.
    selecionar(1);
    Furo mostrado;
    j->roteiro.dialogos.push_back(Preenche{{}, &mostrado});
    pg->_duplicar_sondagem();
    EXPECT_EQ(mostrado.numero, "004");
    ASSERT_EQ(j->proj.furos.size(), 3u);
    Furo copia = j->proj.furos[2];
    EXPECT_EQ(copia.numero, "004");
    // The number is the one difference allowed, so it is levelled before the whole records are
    // compared. Any other field that was lost or changed then fails the next line.
    copia.numero = original.numero;
    EXPECT_EQ(copia, original);
    EXPECT_EQ(j->atual, 2);
    // One refresh for the removal and one for the duplication.
    EXPECT_EQ(j->refresh_all, 2);
    EXPECT_TRUE(j->roteiro.avisos.empty());  // said on the status line
    EXPECT_EQ(j->status.back(), "Sondagem duplicada como SP-004.");

    // The copy's records are its own.
    j->proj.furos[2].amostras[2].g2 = 99;
    j->proj.furos[2].camadas.clear();
    EXPECT_EQ(j->proj.furos[1].amostras[2].g2, 7);
    EXPECT_EQ(j->proj.furos[1].camadas.size(), 1u);
}

TEST_F(Sondagens, EditarGuardaODialogoEMantemOQueEleNaoMostra) {
    Projeto p = com_furos({"001", "002"});
    // This reading has a box in the dialog that the test leaves alone, while the drop height and
    // the address below have no row in the form. All three must come through the edit unchanged,
    // which means the dialog writes onto the existing record and does not build a new one.
    p.furos[1].na_estabilizado = 4.0;
    p.furos[1].altura_queda_cm = 80;
    p.furos[1].endereco = "Rua A";
    abrir(std::move(p));
    selecionar(1);
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) {
        // The blanks around the number are trimmed before it is stored: " 7 " is kept as "7", and
        // only the table pads it, to SR-007.
        d.ed_numero->setText(" 7 ");
        d.cb_tipo->setCurrentText("SR");
        d.sp_na->setValue(2.35);
        d.chk_rascunho->setChecked(true);
    }});
    pg->_editar_sondagem();
    const Furo& f = j->proj.furos[1];
    EXPECT_EQ(f.numero, "7");
    EXPECT_EQ(f.tipo, "SR");
    EXPECT_EQ(f.na_inicial, 2.35);
    EXPECT_TRUE(f.rascunho);
    EXPECT_EQ(f.na_estabilizado, 4.0);
    EXPECT_EQ(f.altura_queda_cm, 80);
    EXPECT_EQ(f.endereco, "Rua A");
    EXPECT_EQ(j->atual, 0);  // editing does not change the current borehole
    EXPECT_EQ(celula(1, 0), "SR-007");
    EXPECT_EQ(celula(1, 1), "📝 Rascunho");
}

// The driving system and a rig's energy ratio are edited in the dialog; a
// manual system keeps no ratio.
TEST_F(Sondagens, SistemaDeCravacaoEEficienciaNoDialogo) {
    struct Caso {
        const char* nome;
        int sistema;  // index in the list
        std::optional<double> er;
        const char* guardado;
        std::optional<double> er_guardada;
    };
    // Index 1 is the mechanised system. The second case leaves the ratio box untouched, which must
    // store no value at all. The third sets 75 while "manual" is chosen; that value must be
    // dropped when the dialog is written back.
    const Caso casos[] = {
        {"mecanizado com ER", 1, 82.0, "mecanizado", 82.0},
        {"mecanizado sem ER", 1, std::nullopt, "mecanizado", std::nullopt},
        {"manual descarta a ER", 0, 75.0, "manual", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Opens a fresh project for each case, so a ratio stored by the one before can't leak into
        // the next.
        abrir(com_furos({"001"}));
        selecionar(0);
        // Set inside the handler and read after the action, because the dialog's widgets are
        // within reach only while the dialog runs.
        bool habilitado = false;
        j->roteiro.dialogos.push_back(Preenche{[&](FuroDialog& d) {
            EXPECT_EQ(d.cb_sistema->currentText(), "manual");  // a file without it reads as manual
            EXPECT_FALSE(d.sp_eficiencia->isEnabled());
            d.cb_sistema->setCurrentIndex(c.sistema);
            habilitado = d.sp_eficiencia->isEnabled();
            // `setValue` works on a disabled box too, so the manual case really does put 75 in it.
            // What keeps it out of the record is the chosen system, not the box refusing input.
            if (c.er) d.sp_eficiencia->setValue(*c.er);
        }});
        pg->_editar_sondagem();
        const Furo& f = j->proj.furos[0];
        EXPECT_EQ(habilitado, c.sistema == 1);
        EXPECT_EQ(f.sistema_cravacao, c.guardado);
        EXPECT_EQ(f.eficiencia_energia, c.er_guardada);
    }
}

TEST_F(Sondagens, SemLinhaSelecionadaAgeSobreOPrimeiro) {
    abrir(com_furos({"001", "002"}));
    EXPECT_EQ(pg->_furo_selecionado_idx(), 0);
    selecionar(1);
    EXPECT_EQ(pg->_furo_selecionado_idx(), 1);
    // Clears the current cell, as happens when no row is picked. The index then falls back to 0,
    // the first borehole, and does not keep the last row used.
    pg->sond_table->setCurrentCell(-1, -1);
    EXPECT_EQ(pg->_furo_selecionado_idx(), 0);
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_observacao->setText("x"); }});
    pg->_editar_sondagem();
    EXPECT_EQ(j->proj.furos[0].observacao, "x");
}

TEST_F(Sondagens, RemoverPerguntaEEscolheOPrimeiroRestante) {
    abrir(com_furos({"001", "002", "003"}));
    // Makes the last borehole current, so the reset to 0 after the removal can be told from an
    // index that was left alone.
    j->atual = 2;
    selecionar(1);
    // Answers are used in order: the first removal is refused and must leave three boreholes, the
    // second is confirmed.
    j->roteiro.respostas = {false, true};
    pg->_remover_sondagem();
    EXPECT_EQ(j->proj.furos.size(), 3u);
    pg->_remover_sondagem();
    ASSERT_EQ(j->proj.furos.size(), 2u);
    EXPECT_EQ(j->proj.furos[1].numero, "003");
    // The current index goes back to the first remaining borehole. It does not follow "003", which
    // was current at index 2 and now sits at index 1.
    EXPECT_EQ(j->atual, 0);
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[1].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[1].texto, "Remover SP-002?");
    EXPECT_EQ(pg->sond_table->rowCount(), 2);
}

TEST_F(Sondagens, RemoverOUltimoDeixaSemFuroAtual) {
    abrir(com_furos({"001"}));
    j->roteiro.respostas = {true};
    pg->_remover_sondagem();
    EXPECT_TRUE(j->proj.furos.empty());
    // -1 means there is no current borehole; 0 would point past the end of an empty list.
    EXPECT_EQ(j->atual, -1);
    // With nothing left, the actions on a borehole do nothing and ask nothing.
    pg->_duplicar_sondagem();
    pg->_editar_sondagem();
    pg->_remover_sondagem();
    // Still the single question from the real removal. The dialog script is empty as well, so the
    // calls above have no dialog to answer.
    EXPECT_EQ(j->roteiro.perguntas.size(), 1u);
    // The report button, unlike the three actions above, tells the user why nothing happens: one
    // warning and no publication.
    taludex::test::achar_botao(pg, "⬇ Gerar boletim")->click();
    EXPECT_TRUE(j->publicados.empty());
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Nenhuma sondagem selecionada.");
}

TEST_F(Sondagens, BoletimDoFuroSelecionadoESintetico) {
    abrir(com_furos({"001", "002", "003"}));
    selecionar(2);
    taludex::test::achar_botao(pg, "⬇ Gerar boletim")->click();
    // With no current row the second report must be for the first borehole, not a repeat of
    // SP-003.
    pg->sond_table->setCurrentCell(-1, -1);
    taludex::test::achar_botao(pg, "⬇ Gerar boletim")->click();
    ASSERT_EQ(j->publicados.size(), 2u);
    EXPECT_EQ(j->publicados[0].furo_atual, 2);
    EXPECT_TRUE(j->publicados[0].caminho.contains("SP-003")) << j->publicados[0].caminho.toStdString();
    EXPECT_EQ(j->publicados[1].furo_atual, 0);
    EXPECT_TRUE(j->publicados[1].caminho.contains("SP-001")) << j->publicados[1].caminho.toStdString();
    // Searched in the whole window by its text, since this report covers the whole work and does
    // not depend on the selected row.
    for (auto* b : j->findChildren<QPushButton*>())
        if (b->text() == "📑 Relatório Sintético") b->click();
    ASSERT_EQ(j->publicados.size(), 3u);
    // The file handed over for opening must be the one just published, not an earlier report.
    EXPECT_EQ(j->roteiro.abertos.back(), j->publicados[2].caminho);
    EXPECT_EQ(j->status.back(),
              "Relatório sintético gerado — " + QFileInfo(j->publicados[2].caminho).fileName());
    for (auto* b : j->findChildren<QPushButton*>())
        if (b->text() == "📚 Relatório completo") QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(j->publicados.size(), 4u);
    EXPECT_TRUE(QFileInfo(j->publicados[3].caminho).fileName().startsWith("Relatorio_Completo_"))
        << j->publicados[3].caminho.toStdString();
    EXPECT_EQ(j->status.back(),
              "Relatório completo gerado — " + QFileInfo(j->publicados[3].caminho).fileName());
}

TEST_F(Sondagens, DuploCliqueAbrePlanilhaNoFuro) {
    Projeto p = com_furos({"001", "002"});
    p.furos[1].amostras.resize(3);
    // Built by hand instead of with `abrir` because the field sheet page has to be mounted in the
    // same window. Both pages must be in place before `_refresh_all`, which fills them from the
    // project.
    j = std::make_unique<JanelaFake>(std::move(p));
    pg = &j->montar<PaginaSondagens>(Pag::Sondagens);
    auto& plan = j->montar<PaginaPlanilha>(Pag::Planilha);
    j->_refresh_all();
    j->show();
    // Takes the row and the column of the cell. The row chooses the borehole; it becomes the
    // current one, and the sheet opens on it with its three samples.
    pg->_abrir_furo_planilha(1, 3);
    EXPECT_EQ(j->atual, 1);
    EXPECT_EQ(j->gotos, std::vector<Pag>{Pag::Planilha});
    EXPECT_EQ(plan.cb_furo->currentIndex(), 1);
    EXPECT_EQ(plan.plan_table->rowCount(), 3);
    pg->_abrir_furo_planilha(5, 0);  // not a borehole
    // Still the one page change from the valid row: a row outside the list must not navigate.
    EXPECT_EQ(j->gotos.size(), 1u);
}

TEST_F(Sondagens, PaginaComSeusBotoesTextosEMargens) {
    abrir(com_furos({"001"}));
    // The table sits in a card and the card in the page, so one more wrapper around the table
    // would break these two lookups.
    QWidget* card = pg->sond_table->parentWidget();
    QWidget* pagina = card->parentWidget();
    taludex::test::conferir_botoes(
        pagina,
        {{"＋ Nova sondagem", "SmBtn", ""},
         {"⎘ Duplicar", "SmBtn", ""},
         {"✎ Editar", "SmBtn", ""},
         {"⬇ Gerar boletim", "Primary", ""},
         {"📑 Relatório Sintético", "SmBtn",
          "Resumo executivo da obra: contrato, quadro de sondagens, N-SPT e camadas — em PDF."},
         {"📚 Relatório completo", "SmBtn",
          "Um só PDF da obra: capa, relatório sintético, perfis geotécnicos, croquis, boletins, laudos "
          "fotográficos e boletins mistos."},
         {"🗑 Remover", "DangerBtn", ""}});
    taludex::test::conferir_rotulos(pagina, {{"Sondagens", "PageTitle"},
                                             {"Furos cadastrados no contrato", "PageSub"},
                                             {"Duplo-clique → abre Planilha de Campo.", "PageSub"}});
    EXPECT_EQ(card->objectName(), "Card");
    // The margins are in the order left, top, right, bottom.
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(18, 16, 18, 16));
    EXPECT_EQ(pagina->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(pg->sond_table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch) << c;
}

TEST_F(Sondagens, BotoesDaPaginaChamamSuasAcoes) {
    abrir(com_furos({"001", "002"}));
    QWidget* pagina = pg->sond_table->parentWidget()->parentWidget();
    // A row is chosen before each button that acts on a borehole, because the action before it may
    // have moved the selection. The steps build on each other: new gives three boreholes,
    // duplicating gives four, removing goes back to three.
    selecionar(1);
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_sondador->setText("novo"); }});
    taludex::test::achar_botao(pagina, "＋ Nova sondagem")->click();
    ASSERT_EQ(j->proj.furos.size(), 3u);
    EXPECT_EQ(j->proj.furos[2].sondador, "novo");

    selecionar(1);
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_sondador->setText("editado"); }});
    taludex::test::achar_botao(pagina, "✎ Editar")->click();
    EXPECT_EQ(j->proj.furos[1].sondador, "editado");

    selecionar(1);
    // An empty handler changes nothing and just confirms, so the copy must carry "editado" from
    // the edit made in the step before.
    j->roteiro.dialogos.push_back(Preenche{});
    taludex::test::achar_botao(pagina, "⎘ Duplicar")->click();
    ASSERT_EQ(j->proj.furos.size(), 4u);
    EXPECT_EQ(j->proj.furos[3].sondador, "editado");

    selecionar(3);
    taludex::test::achar_botao(pagina, "⬇ Gerar boletim")->click();
    ASSERT_EQ(j->publicados.size(), 1u);
    EXPECT_EQ(j->publicados[0].furo_atual, 3);

    selecionar(0);
    j->roteiro.respostas = {true};
    taludex::test::achar_botao(pagina, "🗑 Remover")->click();
    ASSERT_EQ(j->proj.furos.size(), 3u);
    // Row 0 was removed, so the former second borehole is now first.
    EXPECT_EQ(j->proj.furos[0].numero, "002");
}

TEST_F(Sondagens, RemoverOUltimoDeixaAPlanilhaVazia) {
    Projeto p = com_furos({"001"});
    p.furos[0].amostras.resize(4);
    p.furos[0].coordenadas = "E 1 N 2";
    j = std::make_unique<JanelaFake>(std::move(p));
    pg = &j->montar<PaginaSondagens>(Pag::Sondagens);
    auto& plan = j->montar<PaginaPlanilha>(Pag::Planilha);
    j->_refresh_all();
    j->show();
    // Shows the sheet with its data first. The checks below prove there was something to clear;
    // without them an always empty page would pass the test.
    j->_goto(Pag::Planilha);
    ASSERT_EQ(plan.plan_table->rowCount(), 4);
    ASSERT_FALSE(plan.conf_criterios->text().isEmpty());

    j->roteiro.respostas = {true};
    pg->_remover_sondagem();
    j->_goto(Pag::Planilha);
    EXPECT_EQ(plan.plan_table->rowCount(), 0);
    EXPECT_EQ(plan.cb_furo->count(), 0);
    // Nothing is left to score: the strip does not go on showing the removed one.
    EXPECT_EQ(plan.conf_score->text(), "");
    EXPECT_EQ(plan.conf_criterios->text(), "");
}

// After Editar or Duplicar the table keeps the edited borehole / shows the
// copy selected, so the next Editar opens that one.
TEST_F(Sondagens, SelecaoFicaNoEditadoENaCopia) {
    abrir(com_furos({"001", "002", "003"}));
    QPushButton* editar = nullptr;
    QPushButton* duplicar = nullptr;
    // The buttons are looked up once and pressed again after refreshes, so a refresh may rebuild
    // the table's rows but must keep the buttons themselves.
    for (auto* b : j->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("✎ Editar")) editar = b;
        if (b->text() == QStringLiteral("⎘ Duplicar")) duplicar = b;
    }
    ASSERT_NE(editar, nullptr);
    ASSERT_NE(duplicar, nullptr);

    selecionar(1);
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_sondador->setText("Ana"); }});
    editar->click();
    // Qt keeps the current cell and the selected rows apart, so both are checked: the first alone
    // could be right while no row looks selected.
    EXPECT_EQ(pg->sond_table->currentRow(), 1);
    EXPECT_TRUE(pg->sond_table->selectionModel()->isRowSelected(1, {}));
    Furo mostrado;
    j->roteiro.dialogos.push_back(Preenche{{}, &mostrado});
    // No row is chosen again before this press. The dialog shows "Ana" and "002" only if the
    // selection survived the refresh of the first edit.
    editar->click();
    EXPECT_EQ(mostrado.sondador, "Ana");
    EXPECT_EQ(mostrado.numero, "002");

    selecionar(0);
    j->roteiro.dialogos.push_back(Preenche{});
    duplicar->click();
    ASSERT_EQ(j->proj.furos.size(), 4u);
    // The copy is appended at the end: three boreholes make its row index 3 and its number 3 + 1,
    // "004".
    EXPECT_EQ(pg->sond_table->currentRow(), 3);
    EXPECT_TRUE(pg->sond_table->selectionModel()->isRowSelected(3, {}));
    j->roteiro.dialogos.push_back(Preenche{{}, &mostrado});
    editar->click();
    EXPECT_EQ(mostrado.numero, "004");
}

// --- the dialog -----------------------------------------------------------

TEST(FuroDialogo, MostraOsValoresDoFuroNosSeusLimites) {
    // Several values are deliberately outside what the widgets accept. The dialog must show the
    // nearest one it can hold: -20000 becomes -9999, 3.456 is rounded to 3.46, and a kind not in
    // the list falls back to SP.
    Furo f;
    f.tipo = "XX";  // not offered: shown as SP
    f.numero = "012";
    f.descricao = "desc";
    f.cota_boca = -20000;
    f.revestimento = 3.456;
    f.limite_sondagem = 15;
    f.coordenadas = "E 1 N 2";
    f.datum = "SIRGAS";
    f.rascunho = true;
    FuroDialog d(f);
    EXPECT_EQ(d.windowTitle(), "Sondagem");
    EXPECT_EQ(d.minimumWidth(), 520);
    EXPECT_EQ(d.cb_tipo->currentText(), "SP");
    EXPECT_EQ(d.cb_tipo->count(), 4);
    EXPECT_FALSE(d.cb_tipo->isEditable());
    EXPECT_EQ(d.ed_numero->text(), "012");
    EXPECT_EQ(d.sp_cota->value(), -9999);
    EXPECT_EQ(d.sp_revestimento->value(), 3.46);
    EXPECT_EQ(d.sp_na->value(), 0.0);  // no level: 0
    EXPECT_EQ(d.sp_na->minimum(), -1);
    EXPECT_EQ(d.sp_limite->maximum(), 9999);
    EXPECT_EQ(d.sp_revestimento->minimum(), 0);
    EXPECT_EQ(d.ed_datum->text(), "SIRGAS");
    EXPECT_TRUE(d.chk_rascunho->isChecked());
    EXPECT_EQ(d.chk_na_ausente->text(), "Não encontrado");
    EXPECT_EQ(d.chk_rascunho->text(), "Rascunho — dados incompletos, completar depois");

    struct Faixa {
        QDoubleSpinBox* caixa;
        double minimo, maximo;
    };
    // The water levels go down to -1, while the casing and the limit stop at 0 and the mouth
    // elevation may go far below it.
    for (const Faixa& k :
         {Faixa{d.sp_cota, -9999, 9999}, Faixa{d.sp_revestimento, 0, 9999}, Faixa{d.sp_limite, 0, 9999},
          Faixa{d.sp_na, -1, 9999}, Faixa{d.sp_na_estabilizado, -1, 9999}, Faixa{d.sp_na_final, -1, 9999}}) {
        EXPECT_EQ(k.caixa->minimum(), k.minimo);
        EXPECT_EQ(k.caixa->maximum(), k.maximo);
        EXPECT_EQ(k.caixa->decimals(), 2);
    }
    EXPECT_EQ(d.sp_limite->value(), 15.0);

    auto* botoes = d.findChild<QDialogButtonBox*>();
    // Asserted because the next lines go through the pointer.
    ASSERT_NE(botoes, nullptr);
    EXPECT_EQ(botoes->button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), "Cancelar");

    auto* form = d.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    // The order matters, as the labels are compared row by row. The water level has a single label
    // although there are three boxes for it, so a new row for one of them would break the count
    // below.
    const QStringList rotulos = {"Tipo:",
                                 "Número:",
                                 "Descrição:",
                                 "Início:",
                                 "Término:",
                                 "Cota da boca (m):",
                                 "Revestimento (m):",
                                 "Limite sondagem (m):",
                                 "Nível d'água (m):",
                                 "Coordenadas:",
                                 "Datum:",
                                 "Sondador:",
                                 "Observação:",
                                 "Status:",
                                 "Sistema de cravação:",
                                 "Eficiência de energia (%):"};
    ASSERT_EQ(form->rowCount(), rotulos.size());
    for (int i = 0; i < form->rowCount(); ++i) {
        // The cast gives null if the label cell holds some other widget, and the assertion stops
        // the test before the text is read.
        auto* l = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), rotulos[i]);
    }
}

TEST(FuroDialogo, TextoLongoApareceDoComeco) {
    Furo f;
    f.observacao = "Sondagem paralisada por impenetrável ao trépano; ver croqui e fotos da caixa 3.";
    FuroDialog d(f);
    // `QLineEdit` leaves the cursor at the end after its text is set, which scrolls a long text to
    // its last words. The dialog has to move it back to 0 for the start to be seen.
    EXPECT_EQ(d.ed_observacao->cursorPosition(), 0);
    EXPECT_EQ(d.ed_observacao->text(), f.observacao);
}

TEST(FuroDialogo, NovoMostraUmFuroPadrao) {
    FuroDialog d;
    Furo f;
    d.para_furo(f);
    EXPECT_EQ(d.ed_numero->text(), "001");
    EXPECT_EQ(d.cb_tipo->currentText(), "SP");
    EXPECT_FALSE(d.chk_na_ausente->isChecked());
    EXPECT_FALSE(d.chk_rascunho->isChecked());
    // Confirmed as shown: a default borehole, with no water level measured.
    for (CampoNumero* c : {d.sp_na, d.sp_na_estabilizado, d.sp_na_final}) EXPECT_EQ(c->text(), "");
    EXPECT_EQ(f, Furo{});
    EXPECT_EQ(f.na_inicial, std::nullopt);
}

// The three readings are the borehole's own: each kept, emptied or typed on
// its own; "Não encontrado" stores none of them and turns their boxes off.
TEST(FuroDialogo, TresNiveisDAguaENaoEncontrado) {
    using N = std::optional<double>;
    struct Caso {
        const char* nome;
        bool ausente;
        N inicial, estabilizado, final_;  // typed; nothing: the box emptied
    };
    // The second case types 0.0 in the middle box and empties the others: zero must be stored as a
    // reading, while an emptied box stores nothing. The last case types three values that the
    // check box must then discard.
    const Caso casos[] = {
        {"os tres", false, 1.2, 2.5, 3.75},
        {"so o estabilizado", false, N{}, 0.0, N{}},
        {"inicial e final", false, -1.0, N{}, 12.0},
        {"nao encontrado", true, 1.0, 2.0, 3.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Furo f;
        // All three start filled with values no case types, so an old reading left behind is
        // noticed.
        f.na_inicial = 9.0;
        f.na_estabilizado = 9.5;
        f.na_final = 9.9;
        FuroDialog d(f);
        EXPECT_EQ(d.sp_na_estabilizado->valor(), 9.5);
        EXPECT_EQ(d.sp_na_final->valor(), 9.9);
        const std::pair<CampoNumero*, N> caixas[] = {
            {d.sp_na, c.inicial}, {d.sp_na_estabilizado, c.estabilizado}, {d.sp_na_final, c.final_}};
        for (const auto& [caixa, v] : caixas) {
            if (v)
                caixa->setValue(*v);
            else {  // erased as a user erases it
                // `setValue` can't empty a box, as it needs a number. The text is erased with a
                // key press in the line edit inside it, the way a user does it.
                auto* linha = caixa->findChild<QLineEdit*>();
                linha->selectAll();
                QTest::keyClick(linha, Qt::Key_Backspace);
            }
        }
        // Ticked after the boxes were filled, so it must turn off boxes that already hold values.
        d.chk_na_ausente->setChecked(c.ausente);
        for (const auto& [caixa, v] : caixas) EXPECT_EQ(caixa->isEnabled(), !c.ausente);
        d.para_furo(f);
        EXPECT_EQ(f.na_ausente, c.ausente);
        EXPECT_EQ(f.na_inicial, c.ausente ? N{} : c.inicial);
        EXPECT_EQ(f.na_estabilizado, c.ausente ? N{} : c.estabilizado);
        EXPECT_EQ(f.na_final, c.ausente ? N{} : c.final_);
    }
}

TEST(FuroDialogo, ParaFuro) {
    struct Caso {
        QString numero;
        bool ausente;
        double na;
        QString numero_esperado;
        std::optional<double> na_esperado;
    };
    // A blank number, empty or just spaces, becomes "001". A level of 0.0 or -1.0 is a reading and
    // is kept; with the box for no water ticked, the 3.0 typed is dropped.
    const std::vector<Caso> casos = {
        {" 7 ", false, 0.0, "7", 0.0},           {"", false, 1.2, "001", 1.2},
        {"   ", true, 3.0, "001", std::nullopt}, {"A-1", true, 0.0, "A-1", std::nullopt},
        {"010", false, -1.0, "010", -1.0},
    };
    for (const auto& c : casos) {
        Furo f;
        f.na_inicial = 9.0;
        FuroDialog d(f);
        d.ed_numero->setText(c.numero);
        d.chk_na_ausente->setChecked(c.ausente);
        // Here the value is set after the tick, the reverse of the test above, so the result may
        // not depend on which came first.
        d.sp_na->setValue(c.na);
        d.ed_descricao->setText("  com brancos ");
        d.para_furo(f);
        EXPECT_EQ(f.numero, c.numero_esperado);
        EXPECT_EQ(f.na_ausente, c.ausente);
        EXPECT_EQ(f.na_inicial, c.na_esperado) << c.numero.toStdString();
        EXPECT_EQ(f.descricao, "  com brancos ");  // texts are kept as typed
    }
}

// The numeric coordinates follow an edit of the text; an untouched text keeps
// numbers that came apart from it.
TEST(FuroDialogo, CoordenadasNumericasAcompanhamOTexto) {
    struct Caso {
        const char* digitado;
        std::optional<double> e, n;
    };
    // In the first text the dots separate thousands and the comma decimals, so "179.842,15" reads
    // as 179842.15. The second can't be read and must clear the old 500 and 600, which would no
    // longer match the text. Parsing the third would give 1 and 2, so keeping 500 and 600 shows it
    // was not read again.
    const Caso casos[] = {
        {"E 179.842,15 / N 8.247.615,30", 179842.15, 8247615.30},
        {"ver croqui", std::nullopt, std::nullopt},
        {"E 1 N 2", 500.0, 600.0},  // unchanged: the numbers the record had
    };
    for (const auto& c : casos) {
        Furo f;
        f.coordenadas = "E 1 N 2";
        f.coord_e = 500.0;
        f.coord_n = 600.0;
        FuroDialog d(f);
        d.ed_coordenadas->setText(QString::fromUtf8(c.digitado));
        d.para_furo(f);
        EXPECT_EQ(f.coordenadas, QString::fromUtf8(c.digitado));
        EXPECT_EQ(f.coord_e, c.e) << c.digitado;
        EXPECT_EQ(f.coord_n, c.n) << c.digitado;
    }
}

// Under the coordinates the dialog says what they read as, following what
// is typed: E and N, latitude and longitude with their place on the UTM
// grid, or why nothing could be read.
TEST(FuroDialogo, MostraAsCoordenadasLidasOuPorQueNao) {
    struct Caso {
        const char* digitado;  // nullptr: the text as it came, unchanged
        const char* mostrado;
    };
    // A UTM zone is 6 degrees wide, counted from longitude -180. For -47.9292, 132.07 / 6 is
    // 22.01, so the point is in the 23rd zone, with S for the negative latitude. For 3°42'14" W,
    // 176.30 / 6 is 29.38, which gives 30, with N. Text with only blanks counts as no coordinates
    // and not as a reading error.
    const Caso casos[] = {
        {nullptr, "Lidas: E 500,00 · N 600,00 m"},  // the numbers the borehole holds
        {"E 179.842,15 / N 8.247.615,30", "Lidas: E 179.842,15 · N 8.247.615,30 m"},
        {"-15,7801; -47,9292",
         "Lidas: latitude -15,780100°, longitude -47,929200°\nUTM 23S: E 186.142,52 · N 8.253.205,33 m"},
        {"40°25'0\"N 3°42'14\"W", "UTM 30N: E 440."},
        {"E 179.842,15", "Não lidas: falta o valor N."},
        {"ver croqui", "Não lidas: não há valores E e N nem latitude e longitude.\nEx.: “E 179.842,15"},
        {"  ", "Sem coordenadas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado ? c.digitado : "(unchanged)");
        Furo f;
        f.coordenadas = "E 1 N 2";
        f.coord_e = 500.0;
        f.coord_n = 600.0;
        FuroDialog d(f);
        ASSERT_NE(d.lbl_coordenadas, nullptr);
        // Setting the text from code emits `textChanged` but not `textEdited`, so the label has to
        // follow the former to be up to date here.
        if (c.digitado) d.ed_coordenadas->setText(QString::fromUtf8(c.digitado));
        // Looks for a fragment, since some cases give just the start or one part of the message.
        EXPECT_TRUE(d.lbl_coordenadas->text().contains(QString::fromUtf8(c.mostrado)))
            << d.lbl_coordenadas->text().toStdString();
    }
}

// An imported borehole keeps its whole name ("BH01") through an edit that
// leaves its kind and number alone, and takes the usual name once renamed.
TEST(FuroDialogo, NomeImportadoFicaAteORenomear) {
    Furo f;
    f.tipo = QStringLiteral("BH");
    f.numero = QStringLiteral("01");
    f.nome_fixo = QStringLiteral("BH01");
    {
        // The inner block closes the first dialog before the second opens on the same record. The
        // fixed name must therefore survive being written back, not just being shown.
        FuroDialog d(f);
        d.ed_descricao->setText(QStringLiteral("outra descrição"));
        d.para_furo(f);
        EXPECT_EQ(f.nome(), "BH01");
    }
    FuroDialog d(f);
    d.ed_numero->setText(QStringLiteral("7"));
    d.para_furo(f);
    // Changing the number alone drops the fixed name. The kind comes from the list in the dialog,
    // which gives SP and not the imported BH.
    EXPECT_EQ(f.nome(), "SP-007");
}

}  // namespace

// A name another borehole of the work has (also but for letter case) is
// refused where a borehole is made or renamed: the dialog comes back with
// what was typed, until the name is free or the user gives up.
TEST_F(Sondagens, NomeRepetidoERecusadoEODialogoVoltaComOQueFoiDigitado) {
    struct Caso {
        const char* nome;
        std::function<void(PaginaSondagens&)> acao;
        QString repetido;  // typed in the first try
    };
    // The first entry of each case clashes with another borehole: "a1" with "A1" by case alone,
    // the copy with the very borehole it came from, and the edit of "001" with the third one.
    const Caso casos[] = {
        {"nova", [](PaginaSondagens& p) { p._nova_sondagem(); }, "002"},
        {"nova, só a caixa difere", [](PaginaSondagens& p) { p._nova_sondagem(); }, "a1"},
        {"duplicada", [](PaginaSondagens& p) { p._duplicar_sondagem(); }, "001"},
        {"editada", [](PaginaSondagens& p) { p._editar_sondagem(); }, "A1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(com_furos({"001", "002", "A1"}));
        selecionar(0);
        Furo segunda;
        j->roteiro.dialogos.push_back(Preenche{[&](FuroDialog& d) {
            d.ed_numero->setText(c.repetido);
            d.ed_sondador->setText("Zé");
        }});
        // Runs only if the page opens the dialog again after the refusal. The snapshot is taken
        // before "009" is typed, so it shows what came back from the first try.
        j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_numero->setText("009"); }, &segunda});
        c.acao(*pg);
        ASSERT_EQ(j->roteiro.avisos.size() >= 1, true);
        EXPECT_TRUE(j->roteiro.avisos[0].texto.startsWith("Já existe a sondagem SP-"))
            << j->roteiro.avisos[0].texto.toStdString();
        EXPECT_EQ(segunda.sondador, "Zé");  // the second try shows what was typed
        QStringList nomes;
        for (const Furo& f : j->proj.furos) nomes << f.nome().toUpper();
        // `removeDuplicates` returns how many entries it took out, so 0 means the names are
        // unique. They were put in upper case first, so names that differ by case alone count as
        // equal.
        EXPECT_EQ(nomes.removeDuplicates(), 0) << nomes.join(", ").toStdString();
        EXPECT_TRUE(nomes.contains("SP-009")) << nomes.join(", ").toStdString();
    }
    // Given up after the refusal, nothing changes.
    abrir(com_furos({"001", "002"}));
    const Projeto antes = j->proj;
    j->roteiro.dialogos.push_back(Preenche{[](FuroDialog& d) { d.ed_numero->setText("001"); }});
    // Cancels the second dialog. What was typed in the refused first try must not have reached the
    // project.
    j->roteiro.dialogos.push_back([](QDialog&) { return false; });
    pg->_nova_sondagem();
    EXPECT_EQ(j->proj, antes);
}
