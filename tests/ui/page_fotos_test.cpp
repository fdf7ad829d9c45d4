// The photo record page: its table, dialog, copies into the photo folder,
// preview, the annotator behind "🎯 Balões / Caixa" and the photo report.
#include "ui/taludex_page_fotos.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "reports/taludex_laudo.h"
#include "support/test_support.h"
#include "ui/taludex_anotador.h"
#include "ui/taludex_foto_dialog.h"
#include "ui/taludex_page_camadas.h"
#include "support/interacao_roteirizada.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using models::FotoFuro;
using models::Furo;
using models::Projeto;
using test::InteracaoRoteirizada;
using test::JanelaFake;
using test::NaJanela;
namespace fs = std::filesystem;
namespace t = taludex::test;

QString caminho(const fs::path& p) {
    return config::path_text(p);
}

// Writes a plain one-colour picture and returns its path as text. The folder is created first
// because saving does not create it, and the format follows the file's extension. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
QString imagem(const fs::path& p, int w, int h, QColor cor = QColor("#8A6A4A")) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    fs::create_directories(p.parent_path());
    EXPECT_TRUE(img.save(caminho(p)));
    return caminho(p);
}

// Only the number is set; "001" is shown on the page and in file names as SP-001.
Furo furo(const QString& numero) {
    Furo f;
    f.numero = numero;
    return f;
}

// Everything but title and file is fixed, so a test can write down the expected row or caption in
// full.
FotoFuro foto(const QString& titulo, const QString& arquivo = {}) {
    FotoFuro f;
    f.titulo = titulo;
    f.arquivo = arquivo;
    f.tipo = QStringLiteral("Caixa de amostras");
    f.profundidade_m = 3.5;
    f.data = QStringLiteral("12/03/2026");
    f.observacao = QStringLiteral("Caixa 1 de 2");
    return f;
}

// The bare file names in a folder. A folder that does not exist gives an empty list thanks to the
// error code, and sorting is needed because directory order is unspecified.
std::vector<fs::path> arquivos_em(const fs::path& pasta) {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec)) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
}

using NoFoto = t::NoDialogo<FotoDialog>;

// Runs the page in a stand-alone test window. The photo and report folders are shared between
// tests, so they are emptied before and after each one, while source pictures live in a temporary
// folder of the test's own.
class Fotos : public NaJanela<PaginaFotos, Pag::Fotos> {
protected:
    void SetUp() override { limpar(); }
    void TearDown() override {
        // The window goes first, so nothing of it is still using the files being deleted.
        j.reset();
        limpar();
    }
    static void limpar() {
        std::error_code ec;
        // Works whether the name holds a folder or a plain file, which
        // CopiaQueFalhaNaoAcrescentaNada puts there.
        fs::remove_all(FOTOS_DIR(), ec);
        fs::remove(config::REPORTS_DIR() / "Laudo_Fotografico_SP-001.pdf", ec);
        // GerarLaudo makes a folder under the report's name to force a failure, and this takes it
        // away even when it is not empty.
        fs::remove_all(config::REPORTS_DIR() / "Laudo_Fotografico_SP-001.pdf", ec);
    }
    // The photos go to the first borehole. The second starts without any, so switching to it must
    // change what is shown.
    void abrir_com(std::vector<FotoFuro> fotos) {
        Projeto p;
        p.empresa.nome = QStringLiteral("Geosolo Sondagens");
        p.furos = {furo("001"), furo("002")};
        p.furos[0].fotos = std::move(fotos);
        abrir(std::move(p));
    }
    // Refers into the current window's project: look it up again after another call to abrir.
    Furo& f0() { return j->proj.furos[0]; }
    QPushButton* botao(const QString& texto) { return t::achar_botao(j.get(), texto); }
    // Goes through the real button and its connection, where a direct call to the page would skip
    // both.
    void clicar(const QString& texto) { QTest::mouseClick(botao(texto), Qt::LeftButton); }

    t::TempDir dir;
};

TEST_F(Fotos, Estrutura) {
    abrir_com({});
    t::conferir_botoes(j.get(), {{"＋ Adicionar foto", "SmBtn", ""},
                                 {"✎ Editar", "SmBtn", ""},
                                 {"🎯 Balões / Caixa", "SmBtn", ""},
                                 {"🗑 Remover", "DangerBtn", ""},
                                 {"⬇ Gerar laudo fotográfico", "Primary", ""}});
    t::conferir_rotulos(j.get(), {{"Fotos / Laudo Fotográfico", "PageTitle"},
                                  {"Cadastro de imagens por furo, sem alterar o boletim atual", "PageSub"},
                                  {"Furo:", ""},
                                  {"Fotos cadastradas", "Section"},
                                  {"Pré-visualização", "Section"},
                                  {"Selecione uma foto", ""}});
    EXPECT_EQ(t::cabecalhos(pg->fotos_table),
              (QStringList{"Título", "Tipo", "Prof. (m)", "Data", "Arquivo"}));
    EXPECT_EQ(pg->fotos_table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(pg->fotos_table->verticalHeader()->isVisible());
    EXPECT_EQ(pg->fotos_cb_furo->width(), 180);
    EXPECT_EQ(t::itens(pg->fotos_cb_furo), (QStringList{"SP-001", "SP-002"}));
    EXPECT_EQ(pg->fotos_cb_furo->currentText(), "SP-001");
    // Lower bounds only, since the layout may give the preview more room.
    EXPECT_GE(pg->fotos_preview->width(), 280);
    EXPECT_GE(pg->fotos_preview->height(), 260);
    EXPECT_EQ(pg->fotos_obs->objectName(), "PageSub");
    // The table card is twice as wide as the preview card.
    EXPECT_GT(pg->fotos_table->width(), pg->fotos_preview->width() * 3 / 2);
}

TEST_F(Fotos, TabelaUmaLinhaPorFoto) {
    FotoFuro b = foto("Sem pasta", "relativa.png");
    // Rounded to two decimals for display: 12.346 is shown as 12,35.
    b.profundidade_m = 12.346;
    abrir_com({foto("Caixa 1", "/algum/lugar/IMG_0042.jpg"), b, foto("")});
    EXPECT_EQ(t::linha_tabela(pg->fotos_table, 0),
              (QStringList{"Caixa 1", "Caixa de amostras", "3,50", "12/03/2026", "IMG_0042.jpg"}));
    EXPECT_EQ(t::linha_tabela(pg->fotos_table, 1),
              (QStringList{"Sem pasta", "Caixa de amostras", "12,35", "12/03/2026", "relativa.png"}));
    // A photo without a file has an empty cell, not a stray folder or dot.
    EXPECT_EQ(t::linha_tabela(pg->fotos_table, 2)[4], "");
    // Another borehole, another list; no borehole, no rows.
    pg->fotos_cb_furo->setCurrentIndex(1);
    EXPECT_EQ(pg->fotos_table->rowCount(), 0);
    // -1 stands for no borehole. The page is redrawn by hand to pick that up.
    j->set_furo_atual(-1);
    pg->refresh();
    EXPECT_EQ(pg->fotos_table->rowCount(), 0);
    EXPECT_EQ(pg->fotos_cb_furo->currentIndex(), -1);
}

TEST_F(Fotos, DialogoDaFoto) {
    InteracaoRoteirizada roteiro;
    FotoFuro f = foto("  Caixa 1  ", "/x/a.jpg");
    // A type that is not one of the six on offer. It must be added as a seventh entry and
    // selected, or opening and accepting the dialog would change an older record.
    f.tipo = QStringLiteral("Tipo antigo");
    f.anotacoes = {{0.5, 0.5, "1,00"}};
    FotoDialog d(roteiro, &f);
    EXPECT_EQ(d.windowTitle(), "Foto do furo");
    EXPECT_GE(d.minimumWidth(), 560);
    EXPECT_EQ(t::rotulos_form(d.form),
              (QStringList{"Arquivo:", "Título:", "Tipo:", "Profundidade (m):", "Data:", "Observação:"}));
    EXPECT_EQ(t::itens(d.cb_tipo), (QStringList{"Campo", "Amostra", "Caixa de amostras", "Localização",
                                                "Equipamento", "Outro", "Tipo antigo"}));
    EXPECT_EQ(d.cb_tipo->currentText(), "Tipo antigo");
    EXPECT_EQ(d.sp_profundidade->value(), 3.5);
    EXPECT_EQ(d.sp_profundidade->maximum(), 9999);
    EXPECT_EQ(d.sp_profundidade->decimals(), 2);

    // First a cancelled picker, which must leave the path alone, then a path with blanks around it
    // and characters beyond ASCII, which must survive the trimming.
    roteiro.arquivos = {std::nullopt, QStringLiteral("  /fotos/nova γ 🙂.jpg ")};
    QTest::mouseClick(d.btn_procurar, Qt::LeftButton);
    EXPECT_EQ(d.ed_arquivo->text(), "/x/a.jpg");
    QTest::mouseClick(d.btn_procurar, Qt::LeftButton);
    ASSERT_EQ(roteiro.pedidos_arquivo.size(), 2u);
    EXPECT_EQ(roteiro.pedidos_arquivo[0].titulo, "Selecionar foto");
    EXPECT_EQ(roteiro.pedidos_arquivo[0].filtro, "Imagens (*.png *.jpg *.jpeg *.bmp *.webp)");
    d.ed_data->setText("  13/03/2026 ");
    d.ed_observacao->setText(" argila γ=18 kN/m³ 🙂 ");
    const FotoFuro r = d.para_foto();
    EXPECT_EQ(r.arquivo, "/fotos/nova γ 🙂.jpg");
    EXPECT_EQ(r.titulo, "Caixa 1");
    EXPECT_EQ(r.tipo, "Tipo antigo");
    EXPECT_EQ(r.data, "13/03/2026");
    EXPECT_EQ(r.observacao, "argila γ=18 kN/m³ 🙂");
    // The dialog hands back no balloons although f had one. Keeping them is up to the page, as
    // EditarSemTrocarOArquivoNaoCopiaDeNovo checks.
    EXPECT_TRUE(r.anotacoes.empty());

    // Without a photo to edit, the dialog starts from its defaults.
    FotoDialog nova(roteiro);
    EXPECT_EQ(nova.cb_tipo->currentText(), "Campo");
    EXPECT_EQ(nova.sp_profundidade->value(), 0);
}

TEST_F(Fotos, AdicionarSemFuroAvisaSemAbrirODialogo) {
    abrir(Projeto{});
    bool abriu = false;
    // Queued only to notice a dialog that should not open: abriu stays false unless the page asks
    // for one.
    j->roteiro.dialogos.push_back([&](QDialog&) { return abriu = true; });
    clicar("＋ Adicionar foto");
    EXPECT_FALSE(abriu);
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Cadastre uma sondagem antes de incluir fotos.");
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
}

TEST_F(Fotos, AdicionarComCaminhoVazioNaoCopiaNada) {
    abrir_com({});
    // The function fills the dialog in the user's place; the dialog is then accepted, unless false
    // is given as second value, as in the cancelled case below.
    j->roteiro.dialogos.push_back(NoFoto{[](FotoDialog& d) { d.ed_titulo->setText("Sem arquivo"); }});
    clicar("＋ Adicionar foto");
    ASSERT_EQ(f0().fotos.size(), 1u);
    EXPECT_EQ(f0().fotos[0].arquivo, "");
    EXPECT_EQ(f0().fotos[0].titulo, "Sem arquivo");
    // The photo folder is made only when there is something to copy into it.
    EXPECT_FALSE(fs::exists(FOTOS_DIR()));
    EXPECT_EQ(pg->fotos_table->rowCount(), 1);
    EXPECT_TRUE(j->roteiro.avisos.empty());  // a success has no box to close
    ASSERT_FALSE(j->status.empty());
    EXPECT_EQ(j->status.back(), "Foto cadastrada no furo.");
    // Cancelled: nothing added.
    j->roteiro.dialogos.push_back(NoFoto{nullptr, false});
    clicar("＋ Adicionar foto");
    EXPECT_EQ(f0().fotos.size(), 1u);
}

TEST_F(Fotos, AdicionarCopiaParaAPastaDeFotos) {
    abrir_com({});
    const QString original = imagem(dir / "IMG_0042.jpg", 64, 48);
    // Taken before the copy, to check that the copy keeps the time of the original.
    const auto antes = fs::last_write_time(dir / "IMG_0042.jpg");
    j->roteiro.dialogos.push_back(NoFoto{[&](FotoDialog& d) { d.ed_arquivo->setText(original); }});
    pg->adicionar();
    ASSERT_EQ(f0().fotos.size(), 1u);
    // The borehole's label is put before the original name, so the same camera name in two
    // boreholes does not clash.
    const fs::path copia = FOTOS_DIR() / "SP-001_IMG_0042.jpg";
    EXPECT_EQ(f0().fotos[0].arquivo, caminho(copia));
    // Byte for byte: the picture is copied, never decoded and saved again.
    EXPECT_EQ(t::read_file(copia), t::read_file(dir / "IMG_0042.jpg"));
    EXPECT_EQ(fs::last_write_time(copia), antes);
    EXPECT_TRUE(fs::exists(dir / "IMG_0042.jpg"));
    EXPECT_EQ(t::linha_tabela(pg->fotos_table, 0)[4], "SP-001_IMG_0042.jpg");
    // The new photo is picked and previewed.
    EXPECT_EQ(ui::linha_selecionada(pg->fotos_table, 1), 0);
    EXPECT_FALSE(pg->fotos_preview->pixmap().isNull());
}

TEST_F(Fotos, NomesIguaisNaoSobrescrevem) {
    abrir_com({});
    // Two files with the same name and different contents, so only the contents can tell them
    // apart.
    const QString a = imagem(dir / "a" / "foto.jpg", 40, 30, Qt::red);
    const QString b = imagem(dir / "b" / "foto.jpg", 40, 30, Qt::blue);
    // Traced: a becomes SP-001_foto.jpg; b finds that name taken by another picture and becomes
    // SP-001_foto_2.jpg. The second a matches the first copy and the second b matches the _2 copy,
    // so four records share two files.
    for (const QString& p : {a, b, a, b}) {
        j->roteiro.dialogos.push_back(NoFoto{[p](FotoDialog& d) { d.ed_arquivo->setText(p); }});
        pg->adicionar();
    }
    ASSERT_EQ(f0().fotos.size(), 4u);
    const fs::path pa = FOTOS_DIR() / "SP-001_foto.jpg", pb = FOTOS_DIR() / "SP-001_foto_2.jpg";
    EXPECT_EQ(f0().fotos[0].arquivo, caminho(pa));
    EXPECT_EQ(f0().fotos[1].arquivo, caminho(pb));
    // The same picture chosen again is not copied again.
    EXPECT_EQ(f0().fotos[2].arquivo, caminho(pa));
    EXPECT_EQ(f0().fotos[3].arquivo, caminho(pb));
    EXPECT_EQ(arquivos_em(FOTOS_DIR()), (std::vector<fs::path>{"SP-001_foto.jpg", "SP-001_foto_2.jpg"}));
    EXPECT_EQ(t::read_file(pa), t::read_file(dir / "a" / "foto.jpg"));
    EXPECT_EQ(t::read_file(pb), t::read_file(dir / "b" / "foto.jpg"));
}

TEST_F(Fotos, CopiarFoto) {
    const fs::path pasta = dir / "fotos";
    const QString origem = imagem(dir / "cx.png", 10, 10);
    // A plain file where a folder would be needed: creating anything below it must fail.
    test::write_file(dir / "bloqueio", "x");
    // An expected path means the photo can be recorded with it, even when nothing was copied, as
    // for a missing file or a folder, whose path comes back unchanged. No value means the copy
    // failed.
    const struct {
        const char* nome;
        QString caminho, furo;
        fs::path pasta;
        std::optional<QString> esperado;
    } casos[] = {
        {"vazio", "", "SP-001", pasta, QString("")},
        {"inexistente", caminho(dir / "nao.jpg"), "SP-001", pasta, caminho(dir / "nao.jpg")},
        {"pasta em vez de arquivo", caminho(dir.path()), "SP-001", pasta, caminho(dir.path())},
        {"copia", origem, "SP-001", pasta, caminho(pasta / "SP-001_cx.png")},
        {"ja na pasta", caminho(pasta / "SP-001_cx.png"), "SP-001", pasta, caminho(pasta / "SP-001_cx.png")},
        {"barra no nome do furo", origem, "SP-1/2", pasta, caminho(pasta / "SP-1-2_cx.png")},
        {"pasta impossivel", origem, "SP-001", dir / "bloqueio" / "fotos", std::nullopt},
    };
    // The order matters: "ja na pasta" starts from the file that "copia" has just written. A slash
    // in the borehole's name must not turn into a subfolder, so SP-1/2 becomes SP-1-2.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        EXPECT_EQ(copiar_foto(c.caminho, c.furo, c.pasta, erro), c.esperado);
        // The error text and the result exclude each other: a text is set exactly when there is no
        // path.
        EXPECT_EQ(erro.isEmpty(), c.esperado.has_value()) << erro.toStdString();
    }
    // No temporary file is left behind.
    EXPECT_EQ(arquivos_em(pasta), (std::vector<fs::path>{"SP-001_cx.png", "SP-1-2_cx.png"}));
}

TEST_F(Fotos, CopiaQueFalhaNaoAcrescentaNada) {
    abrir_com({});
    // The parent must exist for the plain file below to be written in the photo folder's place.
    fs::create_directories(FOTOS_DIR().parent_path());
    t::write_file(FOTOS_DIR(), "não é pasta");
    const QString original = imagem(dir / "IMG_1.jpg", 20, 20);
    j->roteiro.dialogos.push_back(NoFoto{[&](FotoDialog& d) { d.ed_arquivo->setText(original); }});
    pg->adicionar();
    // The copy is made before the record is added, so a failure leaves neither a photo nor a row.
    EXPECT_TRUE(f0().fotos.empty());
    EXPECT_EQ(pg->fotos_table->rowCount(), 0);
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    EXPECT_TRUE(j->roteiro.avisos[0].texto.startsWith("Não foi possível criar a pasta de fotos"));
    fs::remove(FOTOS_DIR());
}

TEST_F(Fotos, EditarSemTrocarOArquivoNaoCopiaDeNovo) {
    abrir_com({});
    const QString original = imagem(dir / "IMG_7.jpg", 30, 20);
    j->roteiro.dialogos.push_back(NoFoto{[&](FotoDialog& d) { d.ed_arquivo->setText(original); }});
    pg->adicionar();
    FotoFuro& f = f0().fotos[0];
    // Set by hand: the test needs only the record's values, so the annotated file does not have to
    // exist.
    f.anotacoes = {{0.5, 0.5, "7,40"}};
    f.arquivo_anotado = caminho(FOTOS_DIR() / "SP-001_IMG_7_anotada.png");
    const QString copia = f.arquivo;
    // The folder's contents before the edit, to show that no second copy appears.
    const auto copias = arquivos_em(FOTOS_DIR());

    // Without a picked row nothing opens.
    pg->fotos_table->clearSelection();
    // With no row picked, the queued function must stay unused. It is cleared afterwards, or the
    // next dialog would take it in place of the real one.
    bool abriu = false;
    j->roteiro.dialogos.push_back([&](QDialog&) { return abriu = true; });
    clicar("✎ Editar");
    EXPECT_FALSE(abriu);
    j->roteiro.dialogos.clear();

    t::clicar_linha(pg->fotos_table, 0);
    j->roteiro.dialogos.push_back(NoFoto{[&](FotoDialog& d) {
        // The dialog opens with the path of the copy, so accepting it unchanged does not count as
        // choosing a new file.
        EXPECT_EQ(d.ed_arquivo->text(), copia);
        d.ed_titulo->setText("Caixa 2");
        d.cb_tipo->setCurrentText("Amostra");
        d.sp_profundidade->setValue(7.4);
    }});
    clicar("✎ Editar");
    EXPECT_EQ(f0().fotos[0].arquivo, copia);
    EXPECT_EQ(f0().fotos[0].titulo, "Caixa 2");
    EXPECT_EQ(f0().fotos[0].tipo, "Amostra");
    EXPECT_EQ(f0().fotos[0].profundidade_m, 7.4);
    // The dialog does not carry the balloons or the annotated picture, so the page has to bring
    // both over from the old record.
    EXPECT_EQ(f0().fotos[0].anotacoes, (std::vector<models::Anotacao>{{0.5, 0.5, "7,40"}}));
    EXPECT_EQ(f0().fotos[0].arquivo_anotado, caminho(FOTOS_DIR() / "SP-001_IMG_7_anotada.png"));
    EXPECT_EQ(arquivos_em(FOTOS_DIR()), copias);
    EXPECT_EQ(ui::linha_selecionada(pg->fotos_table, 1), 0);
}

TEST_F(Fotos, PreVisualizacao) {
    // Opposite proportions, two to one and one to two, so the shape on screen tells which of the
    // two files was shown.
    const QString larga = imagem(dir / "larga.png", 200, 100);
    const QString alta = imagem(dir / "alta_anotada.png", 100, 200);
    FotoFuro anotada = foto("Caixa 1", larga);
    anotada.arquivo_anotado = alta;
    // One row with both pictures, one whose file is missing and one with no file at all.
    abrir_com({anotada, foto("Sumiu", caminho(dir / "sumiu.jpg")), foto("Sem arquivo")});
    EXPECT_EQ(pg->fotos_preview->text(), "Selecione uma foto");
    EXPECT_EQ(pg->fotos_obs->text(), "");

    t::clicar_linha(pg->fotos_table, 0);
    // The annotated picture while its file exists: tall, fitted to its room.
    const auto mostrado = [&] { return pg->fotos_preview->pixmap().size(); };
    // The picture is held to 420 by 320 and also to the label's present size, whichever is
    // smaller.
    const auto cabe = [&](QSize s) {
        return s.width() <= std::min(420, pg->fotos_preview->width()) &&
               s.height() <= std::min(320, pg->fotos_preview->height());
    };
    EXPECT_TRUE(cabe(mostrado()));
    // The proportions are kept: twice as tall as wide, give or take two pixels of rounding.
    EXPECT_NEAR(mostrado().height(), 2 * mostrado().width(), 2);
    // The file is 200 pixels tall, so this also shows that small pictures are enlarged to fill
    // their room.
    EXPECT_GT(mostrado().height(), 200);
    EXPECT_EQ(pg->fotos_obs->text(),
              QStringLiteral("Caixa 1 · Caixa de amostras · 3,50\u00A0m\nCaixa 1 de 2"));
    // A path that leads nowhere and an empty path give the same message, and the picture shown
    // before must be gone.
    for (int r : {1, 2}) {
        t::clicar_linha(pg->fotos_table, r);
        EXPECT_EQ(pg->fotos_preview->text(), "Imagem não encontrada");
        EXPECT_TRUE(pg->fotos_preview->pixmap().isNull());
    }
    // Going back decodes nothing again.
    const int leituras = pg->leituras_preview;
    // Row 0 is shown again after a row without a picture. The page counts the pictures it reads,
    // and that count must not move.
    t::clicar_linha(pg->fotos_table, 0);
    t::clicar_linha(pg->fotos_table, 2);
    t::clicar_linha(pg->fotos_table, 0);
    EXPECT_EQ(pg->leituras_preview, leituras);
    // Without the annotated file, the photo's own picture: wide, fitted to 420.
    fs::remove(dir / "alta_anotada.png");
    // Another row is picked first, because clicking the row already selected would change nothing.
    t::clicar_linha(pg->fotos_table, 2);
    t::clicar_linha(pg->fotos_table, 0);
    EXPECT_TRUE(cabe(mostrado()));
    // Now the wide picture: twice as wide as tall. The one remembered for this row must not be
    // used once its file is gone.
    EXPECT_NEAR(mostrado().width(), 2 * mostrado().height(), 2);
    EXPECT_GT(mostrado().width(), 250);
    // A narrower window makes the picture smaller, never cut.
    j->resize(900, 700);
    // Lets the new size pass through the layout before it is measured.
    QApplication::processEvents();
    EXPECT_TRUE(cabe(mostrado())) << mostrado().width() << " em " << pg->fotos_preview->width();
    EXPECT_GE(pg->fotos_preview->width(), 280);
    // A redraw without a picked row empties the preview.
    pg->refresh();
    EXPECT_EQ(pg->fotos_preview->text(), "Selecione uma foto");
}

// The line under the preview names what the photo has: no " · " stands alone
// for a missing title, type or depth, and the depth keeps its unit.
TEST_F(Fotos, LegendaSemSeparadorSobrando) {
    // A title of blanks only and a depth of 0 both count as missing, so "   " with type Campo and
    // depth 0 leaves just "Campo".
    struct Caso {
        const char* titulo;
        const char* tipo;
        double profundidade;
        QString esperado;
    };
    const Caso casos[] = {
        {"Caixa 1", "Campo", 5.45, QStringLiteral("Caixa 1 · Campo · 5,45\u00A0m")},
        {"", "Campo", 5.45, QStringLiteral("Campo · 5,45\u00A0m")},
        {"   ", "Campo", 0, QStringLiteral("Campo")},
        {"Caixa 1", "", 0, QStringLiteral("Caixa 1")},
        {"", "", 12.0, QStringLiteral("12,00\u00A0m")},
        {"", "", 0, QString()},
    };
    std::vector<FotoFuro> fotos;
    for (const auto& c : casos) {
        FotoFuro f = foto(QString::fromUtf8(c.titulo));
        f.tipo = QString::fromUtf8(c.tipo);
        f.profundidade_m = c.profundidade;
        // The same remark for every case, always on the second line. In the last case the first
        // line is empty, so the text starts with the line break.
        f.observacao = QStringLiteral("obs");
        fotos.push_back(f);
    }
    abrir_com(fotos);
    for (int r = 0; r < int(std::size(casos)); ++r) {
        SCOPED_TRACE(r);
        t::clicar_linha(pg->fotos_table, r);
        // Read from the tooltip, which holds the whole text even where the label itself is
        // shortened.
        EXPECT_EQ(pg->fotos_obs->toolTip(), casos[r].esperado + QStringLiteral("\nobs"));
    }
}

TEST_F(Fotos, ObservacaoLongaCabeNoCartao) {
    FotoFuro f = foto("Caixa γ 🙂");
    // Sixty repeats are far more than the card can hold, and the symbols among them would show a
    // cut made in the middle of a character.
    for (int i = 0; i < 60; ++i) f.observacao += QStringLiteral("argila siltosa γ=18 kN/m³ φ=28° 🙂 ");
    abrir_com({f, foto("Curta")});
    t::clicar_linha(pg->fotos_table, 0);
    const QString completo =
        QStringLiteral("Caixa γ 🙂 · Caixa de amostras · 3,50\u00A0m\n") + f.observacao;
    EXPECT_EQ(pg->fotos_obs->toolTip(), completo);
    EXPECT_TRUE(pg->fotos_obs->text().endsWith("…"));
    // Without the closing "…", what is shown must be the beginning of the full text, unchanged.
    EXPECT_TRUE(completo.startsWith(pg->fotos_obs->text().chopped(1)));
    // Measured with the label's own font and width. The height of 100000 is only a ceiling that
    // the text cannot reach, so the result is the height it really needs, which may be at most six
    // lines.
    const QFontMetrics fm = pg->fotos_obs->fontMetrics();
    EXPECT_LE(fm.boundingRect(QRect(0, 0, pg->fotos_obs->contentsRect().width(), 100000), Qt::TextWordWrap,
                              pg->fotos_obs->text())
                  .height(),
              6 * fm.lineSpacing());
    // A short remark after a long one is shown whole, with nothing left of the shortened text.
    t::clicar_linha(pg->fotos_table, 1);
    EXPECT_EQ(pg->fotos_obs->text(), QStringLiteral("Curta · Caixa de amostras · 3,50\u00A0m\nCaixa 1 de 2"));
}

TEST_F(Fotos, AnotarSemSelecaoOuSemArquivo) {
    abrir_com({foto("Sumiu", caminho(dir / "sumiu.jpg"))});
    // Clicked once with nothing picked and once with a photo whose file is missing. The first is
    // only a hint, the second an error, and they are checked in that order.
    clicar("🎯 Balões / Caixa");
    t::clicar_linha(pg->fotos_table, 0);
    clicar("🎯 Balões / Caixa");
    ASSERT_EQ(j->roteiro.avisos.size(), 2u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Selecione uma foto na tabela para anotar.");
    EXPECT_FALSE(j->roteiro.avisos[0].erro);
    EXPECT_EQ(j->roteiro.avisos[1].texto, "Arquivo de imagem não encontrado.");
    EXPECT_TRUE(j->roteiro.avisos[1].erro);
}

TEST_F(Fotos, AnotarGuardaBaloesEImagemAnotada) {
    const QString arquivo = imagem(FOTOS_DIR() / "SP-001_caixa.png", 400, 300);
    FotoFuro f = foto("", arquivo);
    f.anotacoes = {{0.25, 0.5, "0,00"}};
    // The earlier annotated picture is known only by its path, which must stay in the record until
    // a new one is ready.
    f.arquivo_anotado = caminho(dir / "antiga.png");
    abrir_com({f});
    t::clicar_linha(pg->fotos_table, 0);

    // Cancelled: nothing changes.
    j->roteiro.dialogos.push_back([](QDialog& d) {
        // The balloon is really moved before the dialog is turned down, so a page that took the
        // balloons over regardless would be caught.
        dynamic_cast<AnotadorCaixa&>(d)._balloons()[0]->setPos(0, 0);
        return false;
    });
    clicar("🎯 Balões / Caixa");
    EXPECT_EQ(f0().fotos[0].anotacoes, f.anotacoes);
    EXPECT_EQ(f0().fotos[0].arquivo_anotado, f.arquivo_anotado);

    // Filled while the dialog is open and checked afterwards, as the dialog may not outlive the
    // click.
    QString titulo, imagem_aberta;
    j->roteiro.dialogos.push_back([&](QDialog& d) {
        auto& a = dynamic_cast<AnotadorCaixa&>(d);
        titulo = a.windowTitle();
        imagem_aberta = a.image_path;
        // Still one balloon: the cancelled move left nothing behind.
        EXPECT_EQ(a._balloons().size(), 1u);
        // The record keeps positions as fractions of the picture: 200 of 400 and 150 of 300 give
        // the {0.5, 0.5} expected below.
        a.adicionar_balao_em(QPointF(200, 150), QStringLiteral("FIM"));
        return true;
    });
    clicar("🎯 Balões / Caixa");
    // The photo has no title, so its type stands in for it.
    EXPECT_EQ(titulo, "Anotar caixa — Caixa de amostras");
    EXPECT_EQ(imagem_aberta, arquivo);
    EXPECT_EQ(f0().fotos[0].anotacoes,
              (std::vector<models::Anotacao>{{0.25, 0.5, "0,00"}, {0.5, 0.5, "FIM"}}));
    // The picture is written away from the window: until it is whole, the
    // record keeps showing the one it had.
    EXPECT_EQ(f0().fotos[0].arquivo_anotado, f.arquivo_anotado);
    // After this the picture is complete and its path has reached the record; the checks below
    // depend on it.
    anotada::gravacoes().aguardar();
    EXPECT_EQ(anotada::gravacoes().pendentes(), 0);
    // Named by the record's id: another record of the same photo has its own.
    ASSERT_FALSE(f0().fotos[0].id.isEmpty());
    // The record's id, then the original file's name without its extension, then _anotada.jpg.
    const fs::path png = FOTOS_DIR() / config::text_path(f0().fotos[0].id + "_SP-001_caixa_anotada.jpg");
    EXPECT_EQ(f0().fotos[0].arquivo_anotado, caminho(png));
    // Written at the size of the original picture, not at the size shown on screen.
    EXPECT_EQ(QImage(caminho(png)).size(), QSize(400, 300));
    EXPECT_EQ(j->status.back(), "Anotações da caixa salvas.");
    EXPECT_EQ(ui::linha_selecionada(pg->fotos_table, 1), 0);
    // The preview shows the annotated picture.
    EXPECT_FALSE(pg->fotos_preview->pixmap().isNull());

    // Annotated again: the annotator opens the photo's own picture, never the
    // annotated one, with the stored balloons.
    j->roteiro.dialogos.push_back([&](QDialog& d) {
        auto& a = dynamic_cast<AnotadorCaixa&>(d);
        imagem_aberta = a.image_path;
        // The stored balloon and "FIM", so what was saved is what comes back for editing.
        EXPECT_EQ(a._balloons().size(), 2u);
        return true;
    });
    clicar("🎯 Balões / Caixa");
    EXPECT_EQ(imagem_aberta, arquivo);
}

TEST_F(Fotos, RemoverPerguntaEMantemOsArquivos) {
    // Both files lie in the photo folder itself, where a removal that deleted files would reach
    // them.
    const QString a = imagem(FOTOS_DIR() / "SP-001_a.png", 10, 10);
    FotoFuro fa = foto("A", a);
    fa.arquivo_anotado = imagem(FOTOS_DIR() / "SP-001_a_anotada.png", 10, 10);
    abrir_com({fa, foto("B")});
    t::clicar_linha(pg->fotos_table, 0);
    // The first click is answered no and must change nothing, the second yes.
    j->roteiro.respostas = {false, true};
    clicar("🗑 Remover");
    EXPECT_EQ(f0().fotos.size(), 2u);
    clicar("🗑 Remover");
    ASSERT_EQ(f0().fotos.size(), 1u);
    EXPECT_EQ(f0().fotos[0].titulo, "B");
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Remover foto selecionada?");
    EXPECT_TRUE(fs::exists(FOTOS_DIR() / "SP-001_a.png"));
    EXPECT_TRUE(fs::exists(FOTOS_DIR() / "SP-001_a_anotada.png"));
    // Nothing picked: nothing asked.
    clicar("🗑 Remover");
    // Still two questions: the removal left no row picked, so the third click stops before asking.
    EXPECT_EQ(j->roteiro.perguntas.size(), 2u);
}

TEST_F(Fotos, RemocaoSeDesfazComCtrlZNaPaginaENuncaEmOutroFuro) {
    abrir_com({foto("A"), foto("B"), foto("C")});
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get()));  // the keys go to the active window
    // A copy of the whole list, so the undo is compared by every value and by order, not just by
    // count.
    const auto inicio = f0().fotos;
    j->roteiro.respostas = {true, true};
    // B goes first, then A, which leaves C. The first undo brings back A and the second B, each in
    // its old place, and the redo takes B out again.
    t::clicar_linha(pg->fotos_table, 1);
    clicar("🗑 Remover");
    t::clicar_linha(pg->fotos_table, 0);
    clicar("🗑 Remover");
    ASSERT_EQ(f0().fotos.size(), 1u);
    // The keys are sent to the table, so the shortcut has to work from where the user's focus
    // really is.
    pg->fotos_table->setFocus();
    QTest::keyClick(pg->fotos_table, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(f0().fotos.size(), 2u);
    EXPECT_EQ(pg->fotos_table->rowCount(), 2);
    QTest::keyClick(pg->fotos_table, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f0().fotos, inicio);
    EXPECT_EQ(t::coluna_tabela(pg->fotos_table, 0), QStringList({"A", "B", "C"}));
    QTest::keyClick(pg->fotos_table, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f0().fotos.size(), 2u);

    // With another borehole shown, the history is gone: its photos are never touched.
    j->roteiro.respostas = {true};
    t::clicar_linha(pg->fotos_table, 0);
    clicar("🗑 Remover");
    const auto restantes = f0().fotos;
    pg->fotos_cb_furo->setCurrentIndex(1);
    // Put in directly, so that an undo applied to the wrong borehole would have a list to damage.
    j->proj.furos[1].fotos = {foto("Z")};
    pg->refresh();
    QTest::keyClick(pg->fotos_table, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f0().fotos, restantes);
    ASSERT_EQ(j->proj.furos[1].fotos.size(), 1u);
}

TEST_F(Fotos, GerarLaudo) {
    // Three refusals or results in turn, each in a new window with empty lists of notices: no
    // borehole, a borehole without photos, then a real report.
    abrir(Projeto{});
    clicar("⬇ Gerar laudo fotográfico");
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Nenhum furo selecionado.");
    EXPECT_TRUE(j->roteiro.avisos[0].erro);

    abrir_com({});
    clicar("⬇ Gerar laudo fotográfico");
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Não há fotos cadastradas para este furo.");
    // Having no photos is a plain notice, while having no borehole is an error.
    EXPECT_FALSE(j->roteiro.avisos[0].erro);
    EXPECT_TRUE(j->roteiro.abertos.empty());

    const QString a = imagem(dir / "a.png", 40, 30);
    // Four photos fill two pages, while the two photos at the end of this test fit on one. They
    // may all share one picture file.
    abrir_com({foto("A", a), foto("B", a), foto("C", a), foto("D", a)});
    clicar("⬇ Gerar laudo fotográfico");
    const fs::path pdf = config::REPORTS_DIR() / "Laudo_Fotografico_SP-001.pdf";
    EXPECT_EQ(t::read_pdf(pdf).pages.size(), 2u);
    EXPECT_EQ(j->roteiro.abertos, std::vector<QString>{caminho(pdf)});
    // Opened in the viewer: said on the status line, no box to close.
    EXPECT_TRUE(j->roteiro.avisos.empty());
    EXPECT_EQ(j->status.back(), "Laudo fotográfico gerado — Laudo_Fotografico_SP-001.pdf");

    // A file that cannot be written is said, with the reason.
    fs::remove(pdf);
    // A folder under the report's own name makes the writing fail, whatever the user's permissions
    // are.
    fs::create_directories(pdf);
    j->roteiro.avisos.clear();
    clicar("⬇ Gerar laudo fotográfico");
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    EXPECT_TRUE(j->roteiro.avisos[0].texto.startsWith("Falha ao gerar o laudo fotográfico:\n"));
    // Still the one from the first report: a report that failed is not opened.
    EXPECT_EQ(j->roteiro.abertos.size(), 1u);

    // A photo without its picture: written all the same, and the notice says
    // which frame stays empty.
    fs::remove_all(pdf);
    abrir_com({foto("A", a), foto("B")});
    clicar("⬇ Gerar laudo fotográfico");
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    // The report was written, so the missing picture is told as a notice and not as an error.
    EXPECT_FALSE(j->roteiro.avisos[0].erro);
    EXPECT_TRUE(j->roteiro.avisos[0].texto.contains(
        QStringLiteral("Foto 2 (B): sem arquivo de imagem; o quadro da foto fica vazio no laudo.")))
        << j->roteiro.avisos[0].texto.toStdString();
    EXPECT_EQ(t::read_pdf(pdf).pages.size(), 1u);
}

// --- in the real window --------------------------------------------------------

class FotosNaJanela : public t::JanelaReal {};

TEST_F(FotosNaJanela, FuroEscolhidoValeParaAsOutrasPaginas) {
    Projeto p;
    p.furos = {furo("001"), furo("002")};
    // The only photo is in the second borehole, so the table is empty until that one is picked.
    p.furos[1].fotos = {foto("Caixa do 2")};
    abrir(p);
    menu("📸  Fotos / Laudo");
    auto* pg = dynamic_cast<PaginaFotos*>(w->pagina(Pag::Fotos));
    ASSERT_NE(pg, nullptr);
    // Guards the menu itself: the checks below would mean little if another page were in front.
    ASSERT_EQ(w->stack->currentIndex(), 5);
    EXPECT_EQ(pg->fotos_cb_furo->currentText(), "SP-001");
    EXPECT_EQ(pg->fotos_table->rowCount(), 0);

    pg->fotos_cb_furo->setCurrentIndex(1);
    // The choice belongs to the window and not to the page, which is how the layers page comes to
    // show SP-002 below.
    EXPECT_EQ(w->furo_atual_idx(), 1);
    EXPECT_EQ(t::coluna_tabela(pg->fotos_table, 0), QStringList{"Caixa do 2"});
    menu("🗂   Camadas");
    auto* cam = dynamic_cast<PaginaCamadas*>(w->pagina(Pag::Camadas));
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->cb_furo_cam->currentText(), "SP-002");

    // And back: a borehole chosen elsewhere shows here.
    cam->cb_furo_cam->setCurrentIndex(0);
    // Going through the menu shows the page again, and that is when it takes up the borehole
    // chosen elsewhere.
    menu("📸  Fotos / Laudo");
    EXPECT_EQ(pg->fotos_cb_furo->currentText(), "SP-001");
    EXPECT_EQ(pg->fotos_table->rowCount(), 0);
}

}  // namespace
