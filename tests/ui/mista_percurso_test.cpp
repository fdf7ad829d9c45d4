// A day with a mixed borehole, in the real main window: the borehole linked to
// an SPT borehole of the work, three rotary runs, the core-box photo
// annotated, both logs written; then the program is closed, started again on
// the same data folder, and everything is found where it was left.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_anotador.h"
#include "ui/taludex_mista_dialogos.h"
#include "ui/taludex_page_mista.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;
using taludex::test::NoDialogo;
using ui::AnotadorCaixa;
using ui::FuroMistoDialog;
using ui::ManobDialog;
using ui::PaginaMista;

// Makes one sample per metre, with depths from 1 to metros and blows that grow with depth: metre 1
// has 3, 4 and 5, metre 8 has 10, 11 and 12. The layer text carries a Greek letter, a dash and a
// superscript, so saving and printing have to cope with them.
models::Furo spt(const QString& numero, int metros) {
    models::Furo f;
    f.numero = numero;
    f.limite_sondagem = metros;
    for (int i = 1; i <= metros; ++i) {
        models::AmostraCampo a;
        a.n_amostra = QString::number(i);
        a.profundidade = i;
        a.g1 = 2 + i;
        a.g2 = 3 + i;
        a.g3 = 4 + i;
        f.amostras.push_back(a);
    }
    models::Camada c;
    c.classificacao = QStringLiteral("Silte argiloso, compacto, marrom — γ 18 kN/m³.");
    f.camadas.push_back(c);
    return f;
}

class MistaPercurso : public test::JanelaRealMistos {
protected:
    // Goes through the menu and returns the page of the current window, so it has to be called
    // again after abrir() builds a new one. It uses EXPECT because ASSERT can't be used in a
    // function that returns a value.
    PaginaMista& pagina_mista() {
        menu(QStringLiteral("🔬  Sondagem Mista"));
        auto* pg = dynamic_cast<PaginaMista*>(w->pagina(ui::Pag::Mista));
        EXPECT_NE(pg, nullptr);
        EXPECT_EQ(w->stack->currentIndex(), 13);
        return *pg;
    }
    // Searches only below the widget it is given, which lets the test aim at the buttons of one
    // tab.
    QPushButton* botao(QWidget* onde, const QString& texto) {
        for (auto* b : onde->findChildren<QPushButton*>())
            if (b->text() == texto) return b;
        ADD_FAILURE() << "sem o botão " << texto.toStdString();
        return nullptr;
    }
    // Brings a tab forward with a click on its tab, as a person would.
    static void aba(QTabWidget* abas, int i) {
        // tabRect is in tab bar coordinates, so the click goes to the bar and not to the tab
        // widget.
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
        EXPECT_EQ(abas->currentIndex(), i);
    }
    void clicar(QWidget* onde, const QString& texto) {
        if (QPushButton* b = botao(onde, texto)) QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types a number into a box as a person would: everything in it selected, then the keys.
    static void digitar_em(QAbstractSpinBox* caixa, const QString& texto) {
        // The keys are sent without naming a target, so the box must have the focus first.
        // Selecting everything makes them replace the old value instead of adding to it.
        caixa->setFocus(Qt::TabFocusReason);
        caixa->selectAll();
        test::digitar(texto);
    }
};

TEST_F(MistaPercurso, DoFuroMistoAosBoletinsEDeVoltaAoReabrirOPrograma) {
    test::TempDir campo;
    const fs::path pasta_fotos = campo / "Fotos do campo — São João";
    fs::create_directories(pasta_fotos);
    const fs::path foto = pasta_fotos / "caixa 1 ação.jpg";
    fs::copy_file(test::fixture("ui", "caixa_girada.jpg"), foto);

    models::Projeto p;
    p.contrato.referencia = QStringLiteral("0042/26");
    p.contrato.obra = QStringLiteral("Encosta da Rua das Águas");
    p.empresa.nome = QStringLiteral("Geosolo Sondagens");
    p.furos = {spt("001", 8), spt("002", 5)};
    abrir(p);
    clicar(w.get(), QStringLiteral("💾  Salvar Projeto"));
    ASSERT_TRUE(fs::is_regular_file(config::PROJECT_FILE()));

    PaginaMista& pg = pagina_mista();
    QWidget* aba_furos = pg.mista_tabs->widget(0);
    QWidget* aba_manobras = pg.mista_tabs->widget(1);

    // The borehole, linked to SP-001 (the drop-down offers the work's boreholes).
    QStringList opcoes;
    roteiro->dialogos.push_back(NoDialogo<FuroMistoDialog>{[&](FuroMistoDialog& d) {
        opcoes = test::itens(d.cb_spt);
        d.ed_nome->setText(QStringLiteral("SM-01 — Encosta γ"));
        d.cb_spt->setCurrentIndex(d.cb_spt->findText(QStringLiteral("SP-001")));
        d.sp_inicio_rot->setValue(8);
        d.ed_sondador->setText(QStringLiteral("João Conceição"));
    }});
    clicar(aba_furos, QStringLiteral("＋ Furo Misto"));
    EXPECT_EQ(opcoes, QStringList({"(nenhum)", "SP-001", "SP-002"}));
    ASSERT_EQ(pg.mista_furo_table->rowCount(), 1);
    test::clicar_linha(pg.mista_furo_table, 0);

    // Three runs: the first typed on the keyboard with a comma, as a Brazilian types it.
    roteiro->dialogos.push_back(test::no_teclado<ManobDialog>([](ManobDialog& d) {
        digitar_em(d.sp_prof_ini, QStringLiteral("8,0"));
        digitar_em(d.sp_prof_fim, QStringLiteral("9,5"));
        digitar_em(d.sp_trecho, QStringLiteral("1,5"));
        digitar_em(d.sp_recup, QStringLiteral("1,35"));
        digitar_em(d.sp_rqd, QStringLiteral("62"));
        test::tecla(Qt::Key_Return);
    }));
    const struct {
        double ini, fim, recup;
        int rqd;
    } outras[] = {{9.5, 11, 1.2, 40}, {11, 12.5, 1.5, 88}};
    for (const auto& m : outras)
        roteiro->dialogos.push_back(NoDialogo<ManobDialog>{[m](ManobDialog& d) {
            d.sp_prof_ini->setValue(m.ini);
            d.sp_prof_fim->setValue(m.fim);
            d.sp_trecho->setValue(1.5);
            d.sp_recup->setValue(m.recup);
            d.sp_rqd->setValue(m.rqd);
            d.ed_litologia->setPlainText(QStringLiteral("Gnaisse são, cinza — φ 35°"));
        }});
    aba(pg.mista_tabs, 1);
    for (int i = 0; i < 3; ++i) clicar(aba_manobras, QStringLiteral("＋ Manobra"));
    ASSERT_TRUE(roteiro->dialogos.empty());
    ASSERT_EQ(pg.mista_man_table->rowCount(), 3);
    EXPECT_EQ(test::linha_tabela(pg.mista_man_table, 0),
              QStringList({"1", "8.0", "9.5", "1.50", "1.35", "90%", "62%", "A3 "}));

    // The core box: the photo chosen, two balloons placed with the mouse.
    roteiro->arquivos.push_back(config::path_text(foto));
    roteiro->entradas = {QStringLiteral("8,00"), QStringLiteral("9,50")};
    QSize tamanho_foto;
    roteiro->dialogos.push_back([&](QDialog& dlg) {
        auto& a = dynamic_cast<AnotadorCaixa&>(dlg);
        a.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&a));
        tamanho_foto = a.tamanho_imagem();
        for (const QPointF cena : {QPointF(20, 15), QPointF(20, 45)}) {
            QTest::mouseClick(a.btn_add, Qt::LeftButton);  // one balloon per press of the button
            QTest::mouseClick(a.view->viewport(), Qt::LeftButton, {}, a.view->mapFromScene(cena));
        }
        EXPECT_EQ(a._balloons().size(), 2u);
        a.hide();
        return true;
    });
    aba(pg.mista_tabs, 0);
    clicar(aba_furos, QStringLiteral("🎯 Anotar caixa"));
    EXPECT_EQ(tamanho_foto, QSize(40, 60));  // upright, as the phone meant it

    // Both logs, written and opened.
    roteiro->abertos.clear();
    clicar(aba_furos, QStringLiteral("📄 Boletim Limpo"));
    clicar(aba_furos, QStringLiteral("📑 Boletim Técnico"));
    ASSERT_EQ(roteiro->abertos.size(), 2u);
    for (const QString& aberto : roteiro->abertos) {
        SCOPED_TRACE(aberto.toStdString());
        const fs::path arquivo = config::text_path(aberto);
        EXPECT_EQ(arquivo.parent_path(), config::REPORTS_DIR());
        const test::PdfInfo pdf = test::read_pdf(arquivo);
        ASSERT_TRUE(pdf.ok);
        std::string texto;
        for (const auto& pagina : pdf.pages) texto += pagina.all_text;
        EXPECT_NE(texto.find("TRECHO DE SOLO — PERCUSSÃO (SPT)"), std::string::npos);
        EXPECT_NE(texto.find("Furo SPT: SP-001"), std::string::npos);
        EXPECT_NE(texto.find("SM-01"), std::string::npos);
    }
    EXPECT_NE(roteiro->abertos[0], roteiro->abertos[1]);

    // The program is closed, saving what the question names, and started
    // again on the same data folder.
    roteiro->escolhas = {0};
    ASSERT_TRUE(w->close());
    ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
    EXPECT_TRUE(roteiro->pedidos_escolha[0].texto.contains(QStringLiteral("Sondagem Mista")))
        << roteiro->pedidos_escolha[0].texto.toStdString();
    w.reset();
    // The file names its pictures inside the data folder relative to it, so
    // the folder moved elsewhere keeps them.
    const std::string arquivo_mistos = test::read_file(mista::MISTA_FILE());
    EXPECT_NE(arquivo_mistos.find("\"imagem_original\": \"fotos/SM-01 — Encosta γ_caixa 1 ação.jpg\""),
              std::string::npos)
        << arquivo_mistos;
    EXPECT_EQ(arquivo_mistos.find(config::path_text(config::DATA_DIR()).toStdString()), std::string::npos);
    const std::optional<models::Projeto> lido = models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    abrir(*lido);
    PaginaMista& de_novo = pagina_mista();
    ASSERT_EQ(de_novo.mista_furo_table->rowCount(), 1);
    EXPECT_EQ(test::linha_tabela(de_novo.mista_furo_table, 0)[0], QStringLiteral("SM-01 — Encosta γ"));
    EXPECT_EQ(test::linha_tabela(de_novo.mista_furo_table, 0)[2], QStringLiteral("3"));
    test::clicar_linha(de_novo.mista_furo_table, 0);
    aba(de_novo.mista_tabs, 1);
    EXPECT_EQ(test::coluna_tabela(de_novo.mista_man_table, 1), QStringList({"8.0", "9.5", "11.0"}));
    EXPECT_EQ(test::coluna_tabela(de_novo.mista_man_table, 6), QStringList({"62%", "40%", "88%"}));

    const mista::FuroMisto& salvo = de_novo._furos_mistos.at(0);
    EXPECT_EQ(salvo.furo_spt_nome, QStringLiteral("SP-001"));
    EXPECT_EQ(salvo.sondador, QStringLiteral("João Conceição"));
    EXPECT_EQ(salvo.manobras.at(2).litologia, QStringLiteral("Gnaisse são, cinza — φ 35°"));
    // The chosen photo is kept as a copy among the photos, as every picture.
    const fs::path copia = ui::FOTOS_DIR() / "SM-01 — Encosta γ_caixa 1 ação.jpg";
    EXPECT_EQ(salvo.imagem_original, config::path_text(copia));
    EXPECT_EQ(test::read_file(copia), test::read_file(foto));
    ASSERT_EQ(salvo.anotacoes_caixa.size(), 2u);
    EXPECT_EQ(salvo.anotacoes_caixa[0].texto, QStringLiteral("8,00"));
    EXPECT_EQ(salvo.anotacoes_caixa[1].texto, QStringLiteral("9,50"));
    EXPECT_LT(salvo.anotacoes_caixa[0].y, salvo.anotacoes_caixa[1].y);
    const QImage caixa(salvo.imagem_caixa);
    EXPECT_EQ(config::text_path(salvo.imagem_caixa).parent_path(), ui::FOTOS_DIR());
    EXPECT_EQ(caixa.size(), QSize(40, 60));

    // The link is shown again in the dialog, and the logs still carry the SPT part.
    aba(de_novo.mista_tabs, 0);
    QString vinculo;
    roteiro->dialogos.push_back(
        NoDialogo<FuroMistoDialog>{[&](FuroMistoDialog& d) { vinculo = d.cb_spt->currentText(); }, false});
    clicar(de_novo.mista_tabs->widget(0), QStringLiteral("✎ Editar"));
    EXPECT_EQ(vinculo, QStringLiteral("SP-001"));
    roteiro->abertos.clear();
    clicar(de_novo.mista_tabs->widget(0), QStringLiteral("📑 Boletim Técnico"));
    ASSERT_EQ(roteiro->abertos.size(), 1u);
    std::string texto;
    for (const auto& pagina : test::read_pdf(config::text_path(roteiro->abertos[0])).pages)
        texto += pagina.all_text;
    EXPECT_NE(texto.find("Furo SPT: SP-001"), std::string::npos);
}

}  // namespace
