// The contract page: the form and switching between the works of the registry.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include <QTableWidget>

#include "core/taludex_arquivo.h"
#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_config.h"
#include "core/taludex_obras.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_page_medicao.h"
#include "ui/taludex_page_mista.h"
#include "ui/taludex_page_dashboard.h"
#include "support/interacao_roteirizada.h"

namespace fs = std::filesystem;
using namespace taludex;
using taludex::test::InteracaoRoteirizada;

namespace {

// Sample i gets depth i+1 and counts i, i+1 and i+2, so furo("1", 3) holds depths 1, 2, 3 with
// counts 0/1/2, 1/2/3 and 2/3/4. The same arguments give equal boreholes, which lets a case
// compare a loaded one with a freshly built one.
models::Furo furo(const QString& numero, int n_amostras) {
    models::Furo f;
    f.numero = numero;
    f.observacao = QStringLiteral("obs ") + numero;
    for (int i = 0; i < n_amostras; ++i) {
        models::AmostraCampo a;
        a.profundidade = i + 1;
        a.g1 = i;
        a.g2 = i + 1;
        a.g3 = i + 2;
        f.amostras.push_back(a);
    }
    models::Camada c;
    c.profundidade_topo = 0.5;
    c.classificacao = QStringLiteral("Silte argiloso ") + numero;
    f.camadas.push_back(c);
    return f;
}

// A work of the registry holding one borehole.
obras::Obra obra_de(models::Furo f) {
    // No id is set here; the cases go on with the one that obras::salvar returns.
    obras::Obra o;
    o.furos.push_back(std::move(f));
    return o;
}

// The work most cases open. Local and municipality stay unset, so the form must show them empty.
// The cpf_cnpj has no field on the page and the company is not part of a work, so both show
// whether apply or a switch touches more than it may.
models::Projeto obra_a() {
    models::Projeto p;
    p.contrato.referencia = QStringLiteral("0003/26");
    p.contrato.cliente = QStringLiteral("Prefeitura");
    p.contrato.obra = QStringLiteral("Ponte");
    p.contrato.cpf_cnpj = QStringLiteral("12.345.678/0001-90");
    p.contrato.uf = QStringLiteral("GO");
    p.furos = {furo("1", 3), furo("2", 5)};
    p.empresa.nome = QStringLiteral("Geotécnica");
    return p;
}

// Drives the page by calling its handlers directly. Questions get the answers queued in
// roteiro->respostas, and questions and notices are recorded there, so no box has to be closed by
// hand.
class ContratoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        // remove_all rather than remove, since one case leaves a directory with content at this
        // path. The error_code form does not throw when a removal fails.
        fs::remove_all(config::OBRAS_FILE(), ec);
        fs::remove_all(config::PROJECT_FILE(), ec);  // some cases save the project
    }
    // The same wipe after the case keeps its registry and project file out of whatever runs next.
    void TearDown() override { SetUp(); }

    // Opens a window over p. A second call replaces the window while the files on disk stay, which
    // is how the cases play a restart. The raw pointer is taken before the move, as the window
    // owns the interaction from then on.
    void abrir(models::Projeto p) {
        auto i = std::make_unique<InteracaoRoteirizada>();
        roteiro = i.get();
        w = std::make_unique<ui::MainWindow>(std::move(p), std::move(i));
        c = dynamic_cast<ui::PaginaContrato*>(w->pagina(ui::Pag::Contrato));
        ASSERT_NE(c, nullptr);
    }

    // The order is that of the form arrays in the apply case: reference, client, work, local,
    // municipality, state.
    QStringList campos() const {
        return {c->ct_referencia->text(), c->ct_cliente->text(),   c->ct_obra->text(),
                c->ct_local->text(),      c->ct_municipio->text(), c->ct_uf->text()};
    }
    // Finds the row by its id, not its label. findData gives -1 for an id the combo does not hold,
    // so a case that writes to the registry directly has to call _obras_refresh_combo first.
    void selecionar(const QString& id) {
        const int i = c->cb_obras->findData(id);
        ASSERT_GE(i, 0);
        c->cb_obras->setCurrentIndex(i);
    }
    // An empty string stands for no notice at all, so a missing notice fails the comparison
    // instead of calling back() on an empty list.
    QString ultimo_aviso() const {
        return roteiro->avisos.empty() ? QString() : roteiro->avisos.back().texto;
    }
    bool ultimo_erro() const { return !roteiro->avisos.empty() && roteiro->avisos.back().erro; }
    // Reads the number shown on the dashboard card and not the project, so a page left with old
    // data is caught. Text that is not a number reads as 0.
    int sondagens_no_painel() const {
        return dynamic_cast<ui::PaginaDashboard*>(w->pagina(ui::Pag::Painel))
            ->m_sondagens->valor->text()
            .toInt();
    }

    // roteiro and c point into this window and are good only as long as it lives; each call of
    // abrir sets both again.
    std::unique_ptr<ui::MainWindow> w;
    ui::PaginaContrato* c = nullptr;
    InteracaoRoteirizada* roteiro = nullptr;
};

}  // namespace

TEST_F(ContratoTest, FormStartsFromTheContractAndApplyCopiesAsTyped) {
    abrir(obra_a());
    EXPECT_EQ(campos(), (QStringList{"0003/26", "Prefeitura", "Ponte", "", "", "GO"}));
    // The blanks around some values are part of the check: " 0009/26" and "DF " must reach the
    // contract untrimmed.
    const QStringList novos = {" 0009/26", "Cliente  ", " Obra ", "Local", "Município", "DF "};
    QLineEdit* es[] = {c->ct_referencia, c->ct_cliente, c->ct_obra, c->ct_local, c->ct_municipio, c->ct_uf};
    for (int i = 0; i < 6; ++i) es[i]->setText(novos[i]);
    c->_aplicar_contrato();
    const auto& k = w->projeto().contrato;
    EXPECT_EQ((QStringList{k.referencia, k.cliente, k.obra, k.local, k.municipio, k.uf}), novos);
    EXPECT_EQ(k.cpf_cnpj, QStringLiteral("12.345.678/0001-90"));                 // no field on the page, kept
    EXPECT_EQ(w->status_bar->text(), QStringLiteral("  Contrato atualizado."));  // no box to close
}

TEST_F(ContratoTest, ApplyIsAButtonOfItsOwnSizeNotABarAcrossTheForm) {
    abrir(obra_a());
    // Widths mean something only once the window is shown, the page is the current one and the
    // pending layout events have run.
    w->show();
    w->_goto(ui::Pag::Contrato);
    QApplication::processEvents();
    QPushButton* aplicar = nullptr;
    // Searches the current page only, so a button with the same text on another page cannot be
    // taken for this one.
    for (auto* b : w->stack->currentWidget()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Aplicar")) aplicar = b;
    ASSERT_NE(aplicar, nullptr);
    // A width equal to the size hint shows that the layout does not stretch the button. The next
    // check ties it to the form: less than half the client field.
    EXPECT_EQ(aplicar->width(), aplicar->sizeHint().width());
    EXPECT_LT(aplicar->width(), c->ct_cliente->width() / 2);
}

TEST_F(ContratoTest, EmptyRegistry) {
    abrir(obra_a());
    // With no works the combo still has one row, the placeholder. Only its empty item data tells
    // it from a work, so a count of 1 proves nothing alone.
    ASSERT_EQ(c->cb_obras->count(), 1);
    EXPECT_EQ(c->cb_obras->itemText(0), QStringLiteral("(nenhuma obra salva ainda)"));
    EXPECT_TRUE(c->cb_obras->itemData(0).toString().isEmpty());
    c->_obra_carregar();
    EXPECT_EQ(ultimo_aviso(), QStringLiteral("Nenhuma obra salva para carregar."));
    EXPECT_TRUE(ultimo_erro());
    // Cleared so that the checks below speak of the deletion alone and not of the failed load.
    roteiro->avisos.clear();
    c->_obra_excluir();  // nothing selected: silent
    EXPECT_TRUE(roteiro->avisos.empty());
    EXPECT_TRUE(roteiro->perguntas.empty());
    EXPECT_TRUE(obras::listar().empty());
}

TEST_F(ContratoTest, SaveWorkStoresTypedFieldsWithoutApply) {
    abrir(obra_a());
    // The work has an id before its first save, and saving must store it under that same id.
    const QString id = w->obra_id();
    // Typed into the widget only; the project does not hold it until the save collects the form.
    c->ct_cliente->setText(QStringLiteral("Cliente editado"));
    c->_obra_salvar_atual();
    EXPECT_EQ(w->status_bar->text(), QStringLiteral("  Obra salva neste computador."));  // no box to close
    EXPECT_EQ(w->obra_id(), id);
    // Gives the record as JSON, so the stored keys themselves are checked.
    const auto rec = obras::carregar_obra(id);
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ((*rec)["contrato"]["cliente"], "Cliente editado");
    EXPECT_EQ((*rec)["furos"].size(), 2u);
    // Still one row, but now the saved work stands where the placeholder was.
    ASSERT_EQ(c->cb_obras->count(), 1);
    EXPECT_EQ(c->cb_obras->itemText(0), QStringLiteral("0003/26 — Cliente editado · 2 furo(s)"));
    EXPECT_EQ(c->cb_obras->itemData(0).toString(), id);
    // Saving the work does not write the project file.
    EXPECT_FALSE(fs::exists(config::PROJECT_FILE()));

    // The row selected is the work already open: a plain notice, not an error.
    c->_obra_carregar();
    EXPECT_EQ(ultimo_aviso(), QStringLiteral("Esta já é a obra ativa."));
    EXPECT_FALSE(ultimo_erro());
}

TEST_F(ContratoTest, SwitchingWorksStoresTheCurrentOneFirstAndRestoresExactly) {
    // A copy taken before anything changes, to compare with after the way there and back.
    const models::Projeto a = obra_a();
    abrir(a);
    c->_obra_salvar_atual();
    const QString id_a = w->obra_id();

    roteiro->respostas = {true};
    c->_obra_nova();
    const QString id_b = w->obra_id();
    EXPECT_NE(id_b, id_a);
    c->ct_referencia->setText(QStringLiteral("0100/26"));
    c->ct_cliente->setText(QStringLiteral("Construtora B"));
    c->_aplicar_contrato();
    // Put straight into the project, not through a page. The new work started with no current
    // borehole, so the first one is made current by hand.
    w->projeto().furos = {furo("7", 2)};
    w->set_furo_atual(0);

    selecionar(id_a);
    c->_obra_carregar();
    EXPECT_EQ(
        w->status_bar->text(),
        QStringLiteral("  Obra '0003/26' carregada — 2 sondagem(ns) deste cliente."));  // no box to close
    EXPECT_EQ(w->obra_id(), id_a);
    EXPECT_EQ(w->projeto().contrato, a.contrato);
    EXPECT_EQ(w->projeto().furos, a.furos);
    // The current borehole goes back to the first one of the loaded work.
    EXPECT_EQ(w->furo_atual_idx(), 0);
    EXPECT_EQ(w->projeto().empresa, a.empresa);  // not per work
    EXPECT_EQ(campos(), (QStringList{"0003/26", "Prefeitura", "Ponte", "", "", "GO"}));
    EXPECT_EQ(sondagens_no_painel(), 2);

    // B was stored before the switch, with what was typed and its borehole.
    const auto b = obras::carregar_obra(id_b);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ((*b)["contrato"]["cliente"], "Construtora B");
    ASSERT_EQ((*b)["furos"].size(), 1u);
    EXPECT_EQ((*b)["furos"][0]["numero"], "7");
    // Two rows for two works; the placeholder is not listed beside them.
    EXPECT_EQ(c->cb_obras->count(), 2);

    selecionar(id_b);
    c->_obra_carregar();
    EXPECT_EQ(
        w->status_bar->text(),
        QStringLiteral("  Obra '0100/26' carregada — 1 sondagem(ns) deste cliente."));  // no box to close
    ASSERT_EQ(w->projeto().furos.size(), 1u);
    // Compared as a whole, so samples and layer have to survive the registry too, not just the
    // number.
    EXPECT_EQ(w->projeto().furos[0], furo("7", 2));
}

TEST_F(ContratoTest, AWorkIsItsBillingSketchesAndMixedBoreholesTooTheCompanyAndCoverStay) {
    models::Projeto a = obra_a();
    a.medicao.numero = QStringLiteral("07");
    a.medicao.itens.resize(1);
    // The dash and the Ω must also come back unchanged from the registry.
    a.medicao.itens[0].descricao = QStringLiteral("Sondagem SPT — Ω");
    a.croquis.resize(1);
    a.croquis[0].titulo = QStringLiteral("Planta A");
    abrir(a);
    mista::FuroMisto fm;
    fm.nome = QStringLiteral("SM-A");
    // Mixed boreholes and cover hang on the window's open data, not on the Projeto, so they can be
    // set only after abrir.
    w->aberto().mistos() = {fm};
    w->aberto().capa().empresa = QStringLiteral("Capa da empresa");
    const QString id_a = w->obra_id();

    roteiro->respostas = {true};
    c->_obra_nova();
    // Nothing of A shows under the new work but what is shared.
    EXPECT_EQ(w->projeto().medicao, models::Medicao{});
    EXPECT_TRUE(w->projeto().croquis.empty());
    EXPECT_TRUE(w->aberto().mistos().empty());
    EXPECT_EQ(w->projeto().empresa, a.empresa);
    EXPECT_EQ(w->aberto().capa().empresa, QStringLiteral("Capa da empresa"));
    auto* med = dynamic_cast<ui::PaginaMedicao*>(w->pagina(ui::Pag::Medicao));
    ASSERT_NE(med, nullptr);
    // The billing page is never visited in this case, so its table can be right only if starting
    // and loading a work refresh it.
    EXPECT_EQ(med->med_table->rowCount(), 0);
    // The mixed table, by contrast, is read after going to its page, both here and after the load.
    w->_goto(ui::Pag::Mista);
    auto* mis = dynamic_cast<ui::PaginaMista*>(w->pagina(ui::Pag::Mista));
    EXPECT_EQ(mis->mista_furo_table->rowCount(), 0);

    // Changed after B was started and not saved by the case, so only the load below can store it.
    // Two mixed boreholes against A's one keep the works apart.
    w->projeto().medicao.numero = QStringLiteral("01-B");
    w->aberto().mistos().resize(2);

    selecionar(id_a);
    c->_obra_carregar();
    EXPECT_EQ(w->projeto().medicao, a.medicao);
    EXPECT_EQ(w->projeto().croquis, a.croquis);
    ASSERT_EQ(w->aberto().mistos().size(), 1u);
    EXPECT_EQ(w->aberto().mistos()[0].nome, QStringLiteral("SM-A"));
    EXPECT_EQ(med->med_table->rowCount(), 1);
    w->_goto(ui::Pag::Mista);
    EXPECT_EQ(mis->mista_furo_table->rowCount(), 1);

    // B was stored whole before the switch.
    const QString id_b = c->cb_obras->itemData(0).toString() == id_a ? c->cb_obras->itemData(1).toString()
                                                                     : c->cb_obras->itemData(0).toString();
    const auto b = obras::ler(id_b);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->medicao.numero, QStringLiteral("01-B"));
    EXPECT_EQ(b->mistos.size(), 2u);

    // Saving writes the open work's mixed boreholes beside the project file.
    ASSERT_TRUE(w->_salvar());
    ASSERT_EQ(mista::_load_mistos().size(), 1u);
    EXPECT_EQ(mista::_load_mistos()[0].nome, QStringLiteral("SM-A"));
    std::error_code ec;
    // SetUp and TearDown clear only the registry and the project file, so the mixed and cover
    // files have to be removed here.
    fs::remove_all(mista::MISTA_FILE(), ec);
    fs::remove_all(capa::CAPA_FILE(), ec);
}

TEST_F(ContratoTest, AfterARestartTheSavedWorkKeepsItsIdAndIsRegisteredOnce) {
    abrir(obra_a());
    // Writes the project file and registers the work as well, as the list checked below shows.
    w->_salvar();
    const QString id = w->obra_id();
    ASSERT_EQ(obras::listar().size(), 1u);

    // Next start: the same work goes on under the same id.
    abrir(obra_a());
    EXPECT_EQ(w->obra_id(), id);
    c->ct_cliente->setText(QStringLiteral("Prefeitura Municipal"));
    w->_salvar();
    // The second save under the same id updates the entry instead of adding one, so the list stays
    // at one with the new client.
    auto lista = obras::listar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, id);
    EXPECT_EQ(lista[0].cliente, QStringLiteral("Prefeitura Municipal"));

    // A work loaded and then saved with the project is the one the next start goes on with.
    const QString outra = obras::salvar(obra_de(furo("9", 1)));
    c->_obras_refresh_combo();
    selecionar(outra);
    c->_obra_carregar();
    ASSERT_EQ(w->obra_id(), outra);
    w->_salvar();
    // abrir takes its project by value, so the copy is made before the old window, which holds the
    // original, is destroyed.
    abrir(w->projeto());
    EXPECT_EQ(w->obra_id(), outra);
    // The first work and the loaded one; neither restart added a third.
    EXPECT_EQ(obras::listar().size(), 2u);
}

TEST_F(ContratoTest, AWorkStoredWithoutSavingTheProjectIsNotTakenAsTheProjectsOwn) {
    // The project file still holds the work from before: going on under the
    // stored work's id would overwrite that work with the older data.
    abrir(obra_a());
    const QString anterior = w->obra_id();
    w->_salvar();
    const QString outra = obras::salvar(obra_de(furo("9", 1)));
    c->_obras_refresh_combo();
    selecionar(outra);
    c->_obra_carregar();
    // Stores to the registry only. The project file keeps the work of the _salvar above, so the
    // next start must take up that id and not this one.
    c->_obra_salvar_atual();
    abrir(obra_a());
    EXPECT_EQ(w->obra_id(), anterior);
}

TEST_F(ContratoTest, LoadNoticeNamesTheClientWhenThereIsNoReference) {
    abrir(obra_a());
    // The empty id makes the registry give the work one of its own, which is returned. The
    // contract has no state on purpose, for the default checked at the end.
    const QString id = obras::salvar_obra({}, models::json{{"cliente", "Só Cliente"}, {"referencia", ""}},
                                          models::json::array());
    c->_obras_refresh_combo();
    selecionar(id);
    c->_obra_carregar();
    EXPECT_EQ(
        w->status_bar->text(),
        QStringLiteral("  Obra 'Só Cliente' carregada — 0 sondagem(ns) deste cliente."));  // no box to close
    // No boreholes in the work, hence no current one: -1, not 0.
    EXPECT_EQ(w->furo_atual_idx(), -1);
    EXPECT_EQ(w->projeto().contrato.uf, QStringLiteral("DF"));  // missing fields at their defaults
}

TEST_F(ContratoTest, NewWorkAnsweredNoChangesNothing) {
    const models::Projeto a = obra_a();
    abrir(a);
    const QString id = w->obra_id();
    roteiro->respostas = {false};
    c->_obra_nova();
    ASSERT_EQ(roteiro->perguntas.size(), 1u);
    EXPECT_EQ(roteiro->perguntas[0].titulo, QStringLiteral("Nova obra"));
    EXPECT_EQ(roteiro->perguntas[0].texto,
              QStringLiteral("Salvar a obra atual e começar uma nova em branco?\n"
                             "(a atual continua disponível em 'Procurar obra')"));
    // The whole project is compared, and the empty registry shows that a no also skips saving the
    // current work.
    EXPECT_EQ(w->projeto(), a);
    EXPECT_EQ(w->obra_id(), id);
    EXPECT_TRUE(obras::listar().empty());
    EXPECT_TRUE(roteiro->avisos.empty());
}

TEST_F(ContratoTest, NewWorkStartsBlankButForTheState) {
    abrir(obra_a());
    const QString anterior = w->obra_id();
    // Left unapplied, so that the form and the new contract can differ below.
    c->ct_uf->setText(QStringLiteral("SP"));
    roteiro->respostas = {true};
    c->_obra_nova();
    EXPECT_EQ(w->status_bar->text(),
              QStringLiteral("  Nova obra iniciada. A anterior está salva em 'Procurar obra'."));
    EXPECT_TRUE(w->projeto().furos.empty());
    EXPECT_EQ(w->furo_atual_idx(), -1);
    EXPECT_TRUE(w->projeto().contrato.referencia.isEmpty());
    // Contract and form part here: the new contract has its default DF while the field goes on
    // showing the SP typed before.
    EXPECT_EQ(w->projeto().contrato.uf, QStringLiteral("DF"));
    EXPECT_EQ(campos(), (QStringList{"", "", "", "", "", "SP"}));
    EXPECT_NE(w->obra_id(), anterior);
    EXPECT_EQ(sondagens_no_painel(), 0);
    const auto lista = obras::listar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, anterior);
    EXPECT_EQ(lista[0].n_furos, 2);
    EXPECT_EQ(lista[0].cliente, QStringLiteral("Prefeitura"));
    // The combo lists the stored work; the new one is not in the registry yet.
    EXPECT_EQ(lista[0].id, c->cb_obras->itemData(0).toString());
    // The state typed before goes into the new contract at the next apply.
    c->_aplicar_contrato_silencioso();
    EXPECT_EQ(w->projeto().contrato.uf, QStringLiteral("SP"));
}

TEST_F(ContratoTest, DeleteAsksAndOnlyThenDeletes) {
    abrir(obra_a());
    // The open work is never saved in this case, so this is the only entry of the registry.
    const QString outra = obras::salvar_obra({}, models::json{{"referencia", "0200/26"}, {"cliente", "X"}},
                                             models::json::array());
    c->_obras_refresh_combo();
    selecionar(outra);

    roteiro->respostas = {false};
    c->_obra_excluir();
    ASSERT_EQ(roteiro->perguntas.size(), 1u);
    EXPECT_EQ(roteiro->perguntas[0].titulo, QStringLiteral("Excluir obra"));
    EXPECT_EQ(
        roteiro->perguntas[0].texto,
        QStringLiteral("Excluir do registro a obra:\n0200/26 — X · 0 furo(s)\n\nEsta ação não tem volta."));
    // After the no the record must still be there; the yes below acts on the same selection.
    EXPECT_TRUE(obras::carregar_obra(outra).has_value());

    roteiro->respostas = {true};
    c->_obra_excluir();
    EXPECT_FALSE(obras::carregar_obra(outra).has_value());
    EXPECT_EQ(w->status_bar->text(),
              QStringLiteral("  Obra excluída do registro local."));  // no box to close
    // With its one entry gone, the registry is empty and the placeholder comes back.
    EXPECT_EQ(c->cb_obras->itemText(0), QStringLiteral("(nenhuma obra salva ainda)"));
}

TEST_F(ContratoTest, DeletingTheActiveWorkKeepsThePageAndGivesAFreshId) {
    const models::Projeto a = obra_a();
    abrir(a);
    c->_obra_salvar_atual();
    const QString id = w->obra_id();
    selecionar(id);
    roteiro->respostas = {true};
    c->_obra_excluir();
    // The deleted id is not used again: the work stays open under a new one, and the next save
    // registers it as a new entry.
    EXPECT_NE(w->obra_id(), id);
    EXPECT_EQ(w->projeto(), a);
    EXPECT_EQ(campos()[0], QStringLiteral("0003/26"));
    EXPECT_TRUE(obras::listar().empty());

    c->_obra_salvar_atual();
    const auto lista = obras::listar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, w->obra_id());
    EXPECT_EQ(lista[0].n_furos, 2);
}

TEST_F(ContratoTest, AWorkThatVanishedIsReportedAndTheSnapshotStays) {
    abrir(obra_a());
    const QString outra =
        obras::salvar_obra({}, models::json{{"referencia", "0200/26"}}, models::json::array());
    c->_obras_refresh_combo();
    selecionar(outra);
    // Removed without refreshing the combo, so the selected row still carries an id that the
    // registry no longer has.
    obras::excluir(outra);  // gone behind the page's back
    const auto antes = w->projeto();
    c->_obra_carregar();
    EXPECT_EQ(ultimo_aviso(), QStringLiteral("Obra não encontrada no registro."));
    EXPECT_TRUE(ultimo_erro());
    EXPECT_EQ(w->projeto(), antes);
    // The case never saves the open work, so its record can come only from the load, which stored
    // it although the other work was missing.
    EXPECT_TRUE(obras::carregar_obra(w->obra_id()).has_value());
}

TEST_F(ContratoTest, ADamagedRecordLeavesTheProjectWhole) {
    abrir(obra_a());
    // Valid JSON whose "furos" is a number instead of a list: the entry can still be listed and
    // selected, but it cannot be read as a work.
    io::gravar_atomico(config::OBRAS_FILE(),
                       R"({"obras": [{"id": "abcdef012345", "contrato": {"referencia": "R"}, "furos": 7,
                           "updated_at": "2999-01-01 00:00:00"}]})");
    c->_obras_refresh_combo();
    selecionar(QStringLiteral("abcdef012345"));
    const auto antes = w->projeto();
    const QString id = w->obra_id();
    c->_obra_carregar();
    EXPECT_TRUE(ultimo_erro());
    EXPECT_TRUE(ultimo_aviso().startsWith(QStringLiteral("A obra guardada no registro está danificada")));
    EXPECT_EQ(w->projeto(), antes);
    // The id is checked besides the project: data of one work under the id of another would
    // overwrite the wrong record at the next save.
    EXPECT_EQ(w->obra_id(), id);
}

TEST_F(ContratoTest, ARegistryThatCannotBeWrittenIsNeverReportedAsSaved) {
    abrir(obra_a());
    // Puts a directory where the registry file belongs. The entry inside keeps it from being
    // replaced as an empty one could be, so each attempt to write fails.
    fs::create_directories(config::OBRAS_FILE() / "ocupado");
    const auto antes = w->projeto();

    c->_obra_salvar_atual();
    EXPECT_TRUE(ultimo_erro());
    EXPECT_TRUE(ultimo_aviso().startsWith(QStringLiteral("Não foi possível salvar a obra:\n")));

    // Nor is the work in memory dropped for a new one it could not store.
    roteiro->respostas = {true};
    // The question is answered yes, yet the new work must not start, because storing the current
    // one fails first.
    c->_obra_nova();
    EXPECT_TRUE(ultimo_erro());
    EXPECT_EQ(w->projeto(), antes);
    for (const auto& a : roteiro->avisos) EXPECT_NE(a.texto, QStringLiteral("Obra salva neste computador."));
}
