/*
 * Tests the sketch feature from the page and its preview picture down to the dialog, and then once
 * more inside the real window. Scripted answers (files to pick, dialog actions, yes or no replies)
 * are queued first, then the page method or button that consumes them is called, and the table,
 * project list, preview and disk are checked afterwards. Small red and blue pictures stand for
 * plans, so size and colour tell which picture is shown and which way up. The folder CROQUI_DIR()
 * is shared on disk between tests, so the fixtures that add sketches empty it.
 */
#include "ui/taludex_page_croqui.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/taludex_config.h"
#include "core/taludex_croqui.h"
#include "core/taludex_models.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_page_contrato.h"
#include "support/interacao_roteirizada.h"

namespace {

namespace fs = std::filesystem;
using taludex::config::path_text;
using taludex::models::CroquiProjeto;
using taludex::models::Projeto;
using taludex::test::InteracaoRoteirizada;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using taludex::test::NoDialogo;
using taludex::test::TempDir;
using namespace taludex::ui;
namespace t = taludex::test;

using Dlg = NoDialogo<CroquiDialog>;

// The EXIF block of a camera held upright: "turn a quarter clockwise to show".
const unsigned char EXIF_ROTACIONAR_90[] = {0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0x00,
                                            0x00, 0x49, 0x49, 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,
                                            0x01, 0x00, 0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00,
                                            0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// A picture stored `largura` × `altura`, left half red and right half blue.
QImage metades(int largura, int altura) {
    // The whole picture is filled blue first and the left half is painted over in red. The painter
    // is a temporary that ends with its statement, so painting is finished before the image is
    // returned. Shown with a quarter turn clockwise, the left edge becomes the top, which puts red
    // above blue.
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter(&img).fillRect(0, 0, largura / 2, altura, Qt::red);
    return img;
}

// Saved as a JPEG, with the EXIF orientation block when `girada`.
QString salvar_jpeg(const QImage& img, const fs::path& caminho, bool girada) {
    // The JPEG is encoded into memory rather than straight to disk so that the orientation block
    // can be spliced in before the bytes are written.
    QByteArray dados;
    QBuffer buf(&dados);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, "JPEG", 95));
    // A JPEG opens with a two-byte start marker and the block has to follow it directly, hence
    // offset 2. The length is passed explicitly because the block contains zero bytes, and a plain
    // C string would stop at the first one.
    if (girada) dados.insert(2, reinterpret_cast<const char*>(EXIF_ROTACIONAR_90), sizeof EXIF_ROTACIONAR_90);
    t::write_file(caminho, dados.toStdString());
    return path_text(caminho);
}

QString salvar_png(const QImage& img, const fs::path& caminho) {
    // Lets callers name subfolders that do not exist yet, such as obra_a and obra_b; QImage::save
    // does not create them.
    fs::create_directories(caminho.parent_path());
    EXPECT_TRUE(img.save(path_text(caminho), "PNG"));
    return path_text(caminho);
}

// Names of the files now in the sketch folder, sorted and without paths, so two calls can be
// compared directly. With the error code, a folder that cannot be opened gives an empty set
// instead of an exception.
std::set<std::string> copias() {
    std::set<std::string> r;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(taludex::croqui::CROQUI_DIR(), ec))
        r.insert(e.path().filename().string());
    return r;
}

// Upright: the red half above the blue one.
void conferir_em_pe(const QImage& img) {
    // A fatal failure here leaves only this helper; the calling test goes on with its next line.
    ASSERT_FALSE(img.isNull());
    // Samples the middle column close to the top and bottom edges, far from the seam where scaling
    // blends the two colours. The limits are loose (above 200, below 80) because JPEG does not
    // keep exact colours.
    const QColor cima = img.pixelColor(img.width() / 2, 3);
    const QColor baixo = img.pixelColor(img.width() / 2, img.height() - 4);
    EXPECT_GT(cima.red(), 200);
    EXPECT_LT(cima.blue(), 80);
    EXPECT_GT(baixo.blue(), 200);
    EXPECT_LT(baixo.red(), 80);
}

// Fixture for the page tests, with helpers that add sketches and reach the project's list. It
// starts and ends with an empty sketch folder, because the expected copy names depend on what is
// already there.
class Croqui : public NaJanela<PaginaCroqui, Pag::Croqui> {
protected:
    // Cleaning before the test as well as after it covers leftovers of an aborted run: a different
    // planta.png left behind would turn the next copy into "planta (2).png" and break the name
    // checks.
    void SetUp() override { limpar(); }
    void TearDown() override {
        j.reset();
        limpar();
    }
    static void limpar() {
        // remove_all also deletes a plain file at that path, which the failed-copy test leaves
        // there. A path that does not exist is no error.
        std::error_code ec;
        fs::remove_all(taludex::croqui::CROQUI_DIR(), ec);
    }
    // Adds a sketch through the dialog, its file picked with "Procurar...".
    void adicionar(const QString& titulo, const QString& arquivo) {
        // The file and the dialog action are both queued before add() runs, since the click on
        // "Procurar..." inside the dialog consumes the file. The title is captured by value
        // because the action is stored and run later.
        j->roteiro.arquivos.push_back(arquivo);
        j->roteiro.dialogos.push_back(Dlg{[titulo](CroquiDialog& d) {
            d.ed_titulo->setText(titulo);
            QTest::mouseClick(d.b_procurar, Qt::LeftButton);
        }});
        pg->add();
    }
    // A reference into the project itself, not a copy, so it shows what the page has just changed.
    std::vector<CroquiProjeto>& lista() { return j->proj.croquis; }
    // Two steps up from the table: first its card, then the page that holds the cards.
    QWidget* pagina() { return pg->croqui_table->parentWidget()->parentWidget(); }

    // Source pictures live here, apart from CROQUI_DIR(), so copias() counts just what the page
    // copied.
    TempDir origem;
};

TEST_F(Croqui, PaginaComSeusBotoesTextosEMargens) {
    abrir();
    t::conferir_botoes(
        pagina(),
        {{"＋ Adicionar croqui", "SmBtn", ""}, {"✎ Editar", "SmBtn", ""}, {"🗑 Remover", "DangerBtn", ""}});
    t::conferir_rotulos(pagina(),
                        {{"Croqui", "PageTitle"},
                         {"Localização de sondagens por imagem/planta e georreferenciamento", "PageSub"},
                         {"Croquis cadastrados", "Section"},
                         {"Prévia", "Section"}});
    EXPECT_EQ(pagina()->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    QWidget* card_lista = pg->croqui_table->parentWidget();
    QWidget* card_previa = pg->croqui_preview->parentWidget();
    for (QWidget* c : {card_lista, card_previa}) {
        EXPECT_EQ(c->objectName(), "Card");
        EXPECT_EQ(c->layout()->contentsMargins(), QMargins(18, 16, 18, 16));
    }
    // Two thirds for the list, one for the preview, 14 apart.
    QApplication::processEvents();
    // The pending events are processed first so the layout has settled before widths are read. The
    // tolerance of 0.1 leaves room for whole-pixel rounding, as with 659 and 329.
    EXPECT_NEAR(double(card_lista->width()) / card_previa->width(), 2.0, 0.1);
    EXPECT_EQ(card_previa->x() - (card_lista->x() + card_lista->width()), 14);

    EXPECT_EQ(t::cabecalhos(pg->croqui_table), QStringList({"Título", "Escala", "Coordenadas", "Arquivo"}));
    EXPECT_FALSE(pg->croqui_table->verticalHeader()->isVisible());
    EXPECT_EQ(pg->croqui_table->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(pg->croqui_table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch);

    EXPECT_EQ(pg->croqui_preview->text(), "Selecione um croqui");
    EXPECT_GE(pg->croqui_preview->minimumHeight(), 320);
    EXPECT_TRUE(pg->croqui_preview->styleSheet().contains("dashed"));
    EXPECT_EQ(pg->croqui_preview->alignment(), Qt::AlignCenter);
    EXPECT_EQ(pg->croqui_obs->objectName(), "PageSub");
    EXPECT_TRUE(pg->croqui_obs->wordWrap());
    EXPECT_EQ(pg->croqui_obs->text(), "");
}

TEST_F(Croqui, AdicionarCopiaListaEMostraAPrevia) {
    abrir();
    // Stored lying down at 400 × 200 with the orientation block, so it has to be shown as 200 ×
    // 400. The file name mixes accents, a Greek letter and an emoji to check that paths survive
    // the copy and the table.
    const QString foto = salvar_jpeg(metades(400, 200), origem / "Locação — área γ 📍.jpg", true);
    j->roteiro.arquivos.push_back(foto);
    j->roteiro.dialogos.push_back(Dlg{[](CroquiDialog& d) {
        d.ed_titulo->setText("  Planta de locação  ");
        QTest::mouseClick(d.b_procurar, Qt::LeftButton);
        d.ed_coordenadas->setText("E 333.120 N 7.395.410");
        d.ed_escala->setText("1:500");
        d.ed_observacao->setText("Furos SP-01 a SP-04");
    }});
    pg->add();

    ASSERT_EQ(lista().size(), 1u);
    const fs::path copia = taludex::croqui::CROQUI_DIR() / "Locação — área γ 📍.jpg";
    // The record points to the copy in the sketch folder, not to the file that was picked.
    EXPECT_EQ(lista()[0].arquivo, path_text(copia));
    EXPECT_EQ(lista()[0].titulo, "Planta de locação");
    // The copy is byte for byte, orientation block included; turning the picture upright is left
    // to the preview.
    EXPECT_EQ(t::read_file(copia), t::read_file(taludex::config::text_path(foto)));
    EXPECT_EQ(t::linha_tabela(pg->croqui_table, 0),
              QStringList({"Planta de locação", "1:500", "E 333.120 N 7.395.410", "Locação — área γ 📍.jpg"}));

    // The new sketch is picked and previewed upright, fitted to 420 × 330.
    EXPECT_EQ(linha_selecionada(pg->croqui_table, 1), 0);
    // Upright the picture is 200 × 400. The box allows a factor of 420/200 = 2.1 across but
    // 330/400 = 0.825 down; the smaller one wins and gives 165 × 330.
    EXPECT_EQ(pg->croqui_preview->imagem().size(), QSize(165, 330));
    conferir_em_pe(pg->croqui_preview->imagem());
    EXPECT_EQ(pg->croqui_preview->text(), "");
    EXPECT_EQ(pg->croqui_obs->text(),
              "Planta de locação · 1:500\nE 333.120 N 7.395.410\nFuros SP-01 a SP-04");
}

TEST_F(Croqui, EditarSemTrocarArquivoNaoCopia) {
    abrir();
    adicionar("A", salvar_png(metades(40, 20), origem / "planta.png"));
    // Taken before the edit so that a second copy under another name would make the sets differ.
    const auto antes = copias();
    const QString guardado = lista()[0].arquivo;
    pg->croqui_table->selectRow(0);
    QString mostrado;
    // Captures by reference because the text has to be read while the dialog is open and compared
    // after edit() has returned.
    j->roteiro.dialogos.push_back(Dlg{[&](CroquiDialog& d) {
        mostrado = d.ed_arquivo->text();
        d.ed_escala->setText("1:1000");
    }});
    pg->edit();
    EXPECT_EQ(mostrado, guardado);
    EXPECT_EQ(lista()[0].arquivo, guardado);
    EXPECT_EQ(lista()[0].escala, "1:1000");
    EXPECT_EQ(copias(), antes);
    EXPECT_EQ(linha_selecionada(pg->croqui_table, 1), 0);
}

TEST_F(Croqui, NomesIguaisNaoSubstituemAPrimeiraPlanta) {
    abrir();
    // Same file name but different content: one picture is 40 × 20, the other 20 × 40, so the
    // sizes read back later tell which file holds which.
    const QString a = salvar_png(metades(40, 20), origem / "obra_a" / "planta.png");
    const QString b = salvar_png(metades(20, 40), origem / "obra_b" / "planta.png");
    adicionar("A", a);
    adicionar("B", b);
    adicionar("A de novo", a);
    ASSERT_EQ(lista().size(), 3u);
    const fs::path pasta = taludex::croqui::CROQUI_DIR();
    EXPECT_EQ(lista()[0].arquivo, path_text(pasta / "planta.png"));
    EXPECT_EQ(lista()[1].arquivo, path_text(pasta / "planta (2).png"));
    // Adding the first file again reuses its copy instead of making "planta (3).png". Two records
    // can therefore share one file on disk.
    EXPECT_EQ(lista()[2].arquivo, path_text(pasta / "planta.png"));
    EXPECT_EQ(copias(), (std::set<std::string>{"planta.png", "planta (2).png"}));
    // Reading the pictures back shows that the second planta.png did not overwrite the first,
    // which names alone could not prove.
    EXPECT_EQ(QImage(lista()[0].arquivo).size(), QSize(40, 20));
    EXPECT_EQ(QImage(lista()[1].arquivo).size(), QSize(20, 40));
    EXPECT_EQ(t::coluna_tabela(pg->croqui_table, 3),
              QStringList({"planta.png", "planta (2).png", "planta.png"}));
}

TEST_F(Croqui, PlantaEmPdfEArquivoAusente) {
    abrir();
    // The file exists but is no picture. It is copied and listed like the others, and the preview
    // shows its name with a notice, a different text from the one for a file that is not found.
    t::write_file(origem / "planta geral.pdf", "%PDF-1.4\n%%EOF\n");
    adicionar("Planta", path_text(origem / "planta geral.pdf"));
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(copias(), std::set<std::string>{"planta geral.pdf"});
    EXPECT_EQ(t::linha_tabela(pg->croqui_table, 0)[3], "planta geral.pdf");
    EXPECT_TRUE(pg->croqui_preview->imagem().isNull());
    EXPECT_EQ(pg->croqui_preview->text(), "📄 planta geral.pdf\nArquivo sem prévia de imagem");

    // A path typed by hand to nothing is kept as typed; its preview says so.
    j->roteiro.dialogos.push_back(
        Dlg{[](CroquiDialog& d) { d.ed_arquivo->setText("  /nao/existe/planta.png "); }});
    pg->add();
    ASSERT_EQ(lista().size(), 2u);
    // The typed path is trimmed and stored, but nothing is copied and the sketch is still added.
    EXPECT_EQ(lista()[1].arquivo, "/nao/existe/planta.png");
    EXPECT_EQ(pg->croqui_preview->text(), "Imagem/planta não encontrada");
    // No file at all.
    j->roteiro.dialogos.push_back(Dlg{[](CroquiDialog& d) { d.ed_titulo->setText("Sem arquivo"); }});
    pg->add();
    EXPECT_EQ(lista()[2].arquivo, "");
    EXPECT_EQ(pg->croqui_preview->text(), "Imagem/planta não encontrada");
    // The text is title, " · ", scale, line break, coordinates, line break, remark. With just the
    // title filled in, the separators remain, which leaves "Sem arquivo · " and two line breaks.
    EXPECT_EQ(pg->croqui_obs->text(), "Sem arquivo · \n\n");
}

TEST_F(Croqui, CopiaQueFalhaAvisaENadaAcrescenta) {
    abrir();
    // The sketch folder's place is taken by a file.
    fs::create_directories(taludex::croqui::CROQUI_DIR().parent_path());
    // With a file on that path the folder cannot be created, so the copy fails before anything is
    // stored.
    t::write_file(taludex::croqui::CROQUI_DIR(), "");
    adicionar("A", salvar_png(metades(40, 20), origem / "planta.png"));
    EXPECT_TRUE(lista().empty());
    EXPECT_EQ(pg->croqui_table->rowCount(), 0);
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    // Only the beginning and the end of the message are fixed here; the part between them is not
    // checked.
    EXPECT_TRUE(j->roteiro.avisos[0].texto.startsWith("Não foi possível criar a pasta de croquis "));
    EXPECT_TRUE(j->roteiro.avisos[0].texto.endsWith("\nO croqui não foi salvo."));
}

TEST_F(Croqui, CadaImagemDecodificadaUmaVez) {
    abrir();
    const QString a = salvar_png(metades(400, 200), origem / "a.png");
    adicionar("A", a);
    adicionar("B", salvar_png(metades(200, 400), origem / "b.png"));
    // Each add shows its new sketch, which costs one decoding per picture, so the count stands at
    // 2 before any row is clicked.
    const int depois_de_adicionar = pg->decodificacoes();
    EXPECT_EQ(depois_de_adicionar, 2);
    // Switching back and forth must be served from pictures already decoded. The last click is on
    // row 0, so the preview then shows a.png: 400 × 200 with factor min(1.05, 1.65) = 1.05 gives
    // 420 × 210.
    for (int r : {0, 1, 0, 1, 0}) t::clicar_linha(pg->croqui_table, r, 1);
    EXPECT_EQ(pg->decodificacoes(), 2);
    EXPECT_EQ(pg->croqui_preview->imagem().size(), QSize(420, 210));
    // The copy replaced on disk is decoded again.
    const fs::path copia = taludex::config::text_path(lista()[0].arquivo);
    ASSERT_TRUE(metades(100, 300).save(lista()[0].arquivo, "PNG"));
    // The time is pushed five seconds ahead because a file rewritten this quickly could keep the
    // same timestamp on a file system with coarse times, and the change would go unnoticed.
    fs::last_write_time(copia, fs::last_write_time(copia) + std::chrono::seconds(5));
    // Row 0 is already selected, so the selection moves to row 1 and back to make the page show it
    // again. Row 1 is unchanged and costs no decoding, so the count rises by one, to 3.
    t::clicar_linha(pg->croqui_table, 1);
    t::clicar_linha(pg->croqui_table, 0);
    EXPECT_EQ(pg->decodificacoes(), 3);
    // The new picture is 100 × 300, and the factor min(4.2, 1.1) = 1.1 gives 110 × 330.
    EXPECT_EQ(pg->croqui_preview->imagem().size(), QSize(110, 330));
}

TEST_F(Croqui, RemoverPerguntaEGuardaOArquivo) {
    abrir();
    adicionar("A", salvar_png(metades(40, 20), origem / "a.png"));
    adicionar("B", salvar_png(metades(40, 20), origem / "b.png"));
    pg->croqui_table->selectRow(0);
    // The first question is answered no and the second yes. After the refusal the row is still
    // selected, so the second delete_() needs no new selectRow().
    j->roteiro.respostas = {false, true};
    pg->delete_();
    EXPECT_EQ(lista().size(), 2u);
    pg->delete_();
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(lista()[0].titulo, "B");
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Remover croqui selecionado?");
    // Removing a sketch takes away the record and leaves its file. Since records can share one
    // copy, deleting it here could take the picture from another sketch.
    EXPECT_EQ(copias(), (std::set<std::string>{"a.png", "b.png"}));
    // Nothing picked any more: the preview says so.
    EXPECT_EQ(pg->croqui_preview->text(), "Selecione um croqui");
    EXPECT_EQ(pg->croqui_obs->text(), "");
}

TEST_F(Croqui, EditarOuRemoverSemLinhaNadaFaz) {
    // The project has a row but none is selected, so it is the missing selection, not an empty
    // list, that must stop both actions.
    Projeto p;
    p.croquis = {CroquiProjeto{"A", "", "", "", ""}};
    abrir(p);
    bool aberto = false;
    j->roteiro.dialogos.push_back(Dlg{[&](CroquiDialog&) { aberto = true; }});
    pg->edit();
    pg->delete_();
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(j->roteiro.perguntas.empty());
    EXPECT_EQ(lista().size(), 1u);
}

// --- the preview picture ------------------------------------------------------

TEST(ImagemPrevia, EmPeEAjustadaACaixa) {
    TempDir d;
    struct Caso {
        const char* nome;
        QImage img;
        bool girada;
        QSize esperado;
    };
    // The box is 420 × 330. The first two become 2000 × 4000 and 20 × 40 once upright, and with
    // factors 0.0825 and 8.25 both end at 165 × 330, so small pictures are enlarged too. The third
    // is already 4000 × 2000 after its rotation and carries no orientation block; factor 0.105
    // gives 420 × 210.
    const Caso casos[] = {
        {"grande girada", metades(4000, 2000), true, {165, 330}},
        {"pequena girada", metades(40, 20), true, {165, 330}},
        {"grande de pé", metades(2000, 4000).transformed(QTransform().rotate(-90)), false, {420, 210}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString p = salvar_jpeg(c.img, d / (std::string(c.nome) + ".jpg"), c.girada);
        const QImage img = imagem_previa(p, QSize(420, 330));
        EXPECT_EQ(img.size(), c.esperado);
        // Applies to the turned cases alone: the third picture is rotated counter-clockwise, which
        // leaves its red half at the bottom.
        if (c.girada) conferir_em_pe(img);
    }
    // A .png name does not make a picture: content that cannot be decoded gives a null image, just
    // as a missing file does.
    t::write_file(d / "texto.png", "não é imagem");
    EXPECT_TRUE(imagem_previa(path_text(d / "texto.png"), QSize(420, 330)).isNull());
    EXPECT_TRUE(imagem_previa(path_text(d / "nada.png"), QSize(420, 330)).isNull());
}

TEST(ImagemPrevia, DesenhadaDentroDaArea) {
    PreviaCroqui p;
    p.resize(200, 320);
    p.mostrar_imagem(metades(420, 210));
    p.show();
    // The 420 × 210 picture has to shrink to about 200 × 100 to fit an area 200 wide and 320 high,
    // which places it roughly between y = 110 and y = 210. The points at y = 160 fall inside it,
    // left and right of the seam, and the one at y = 20 falls above it. Pure red and blue have
    // almost no green, so a high green value there means background.
    const QImage tela = p.grab().toImage();
    // Drawn narrower than the area, centred: red on the left, blue on the right,
    // background at the far edges.
    EXPECT_GT(tela.pixelColor(60, 160).red(), 200);
    EXPECT_GT(tela.pixelColor(140, 160).blue(), 200);
    EXPECT_GT(tela.pixelColor(100, 20).green(), 150);  // neither red nor blue
    // The picture asks for no width of its own.
    EXPECT_LT(p.minimumSizeHint().width(), 200);
}

// --- the dialog -----------------------------------------------------------

TEST(CroquiDialogo, EstruturaEProcurar) {
    InteracaoRoteirizada i;
    CroquiDialog d(i);
    EXPECT_EQ(d.windowTitle(), "Croqui de localização");
    EXPECT_EQ(d.minimumWidth(), 620);
    EXPECT_EQ(t::rotulos_form(d.form),
              QStringList({"Título:", "Arquivo/planta:", "Coordenadas ref.:", "Escala:", "Observação:"}));
    EXPECT_EQ(d.b_procurar->text(), "Procurar...");
    EXPECT_EQ(d.b_procurar->objectName(), "SmBtn");

    // Cancelled: the field keeps what it had.
    d.ed_arquivo->setText("x.png");
    i.arquivos.push_back(std::nullopt);
    QTest::mouseClick(d.b_procurar, Qt::LeftButton);
    ASSERT_EQ(i.pedidos_arquivo.size(), 1u);
    EXPECT_EQ(i.pedidos_arquivo[0].titulo, "Selecionar croqui/planta");
    EXPECT_EQ(i.pedidos_arquivo[0].filtro, "Imagens (*.png *.jpg *.jpeg *.bmp *.webp);;Todos (*.*)");
    EXPECT_EQ(d.ed_arquivo->text(), "x.png");

    TempDir dir;
    t::write_file(dir / "a.png", "");
    d.ed_arquivo->setText(path_text(dir / "a.png"));
    // Unlike a.png, b.jpg is never created: the dialog takes the chosen path as given, without
    // requiring the file to exist.
    i.arquivos.push_back(path_text(dir / "b.jpg"));
    QTest::mouseClick(d.b_procurar, Qt::LeftButton);
    ASSERT_EQ(i.pedidos_arquivo.size(), 2u);
    EXPECT_EQ(i.pedidos_arquivo[1].pasta, path_text(dir.path()));  // opens where the named file lies
    EXPECT_EQ(d.ed_arquivo->text(), path_text(dir / "b.jpg"));
}

TEST(CroquiDialogo, MostraEDevolveSemBrancos) {
    InteracaoRoteirizada i;
    // The five values all differ, so a field loaded into or read from the wrong input would break
    // the equality below.
    const CroquiProjeto c{"Locação φ 🚧", "/x/planta.png", "E 1 N 2", "1:200", "Obs."};
    CroquiDialog d(i, &c);
    EXPECT_EQ(d.para(), c);
    d.ed_titulo->setText("  T  ");
    // Tabs and line breaks at the ends are trimmed as well as spaces.
    d.ed_observacao->setText("\tlinha \n");
    EXPECT_EQ(d.para().titulo, "T");
    EXPECT_EQ(d.para().observacao, "linha");
}

// --- in the real window ------------------------------------------------------

class CroquiNaJanela : public t::JanelaReal {
protected:
    // The base class is torn down first and the copies are deleted after it. An empty folder
    // matters to the next test, whose first copy must get its plain name.
    void TearDown() override {
        t::JanelaReal::TearDown();
        std::error_code ec;
        fs::remove_all(taludex::croqui::CROQUI_DIR(), ec);
    }
};

TEST_F(CroquiNaJanela, PassoAPasso) {
    TempDir origem;
    const QString foto = salvar_jpeg(metades(800, 400), origem / "croqui.jpg", true);
    Projeto p;
    // One borehole marks the first work, so an empty list after _obra_nova() proves that the
    // project was really replaced.
    p.furos.resize(1);
    abrir(p);
    menu("🗺   Croqui");
    auto* pg = dynamic_cast<PaginaCroqui*>(w->pagina(Pag::Croqui));
    ASSERT_NE(pg, nullptr);
    QWidget* pagina = w->stack->currentWidget();

    roteiro->arquivos.push_back(foto);
    // This dialog is driven by key presses instead of setText(), so focus, tab order and the
    // Return key are tested too.
    roteiro->dialogos.push_back(t::no_teclado<CroquiDialog>([](CroquiDialog& d) {
        d.ed_titulo->setFocus();
        t::digitar("Locação — Área γ 🚧");
        QTest::mouseClick(d.b_procurar, Qt::LeftButton);
        d.ed_coordenadas->setFocus();
        t::digitar("E 333.120 N 7.395.410");
        // Tab has to move from the coordinates to the scale; if the order changed, "1:500" would
        // land in another field and the table check would fail.
        t::tecla(Qt::Key_Tab);
        t::digitar("1:500");
        // Return must accept the dialog, otherwise no row is added.
        t::tecla(Qt::Key_Return);
    }));
    QTest::mouseClick(t::achar_botao(pagina, "＋ Adicionar croqui"), Qt::LeftButton);
    ASSERT_EQ(pg->croqui_table->rowCount(), 1);
    EXPECT_EQ(t::linha_tabela(pg->croqui_table, 0),
              QStringList({"Locação — Área γ 🚧", "1:500", "E 333.120 N 7.395.410", "croqui.jpg"}));
    conferir_em_pe(pg->croqui_preview->imagem());

    // The sketches belong to their work: a new work starts without them, and
    // loading the first work back shows them again.
    const auto croquis = w->projeto().croquis;
    auto* contrato = dynamic_cast<PaginaContrato*>(w->pagina(Pag::Contrato));
    // The id has to be read before the new work is started, since it is the key for finding the
    // first one again.
    const QString primeira = w->obra_id();
    roteiro->respostas = {true};
    contrato->_obra_nova();
    EXPECT_TRUE(w->projeto().furos.empty());
    menu("🗺   Croqui");
    EXPECT_EQ(pg->croqui_table->rowCount(), 0);
    // The list is refreshed before the search so that it holds the first work; findData() returns
    // -1 for an unknown id, and that would leave nothing selected to load.
    contrato->_obras_refresh_combo();
    contrato->cb_obras->setCurrentIndex(contrato->cb_obras->findData(primeira));
    contrato->_obra_carregar();
    menu("🗺   Croqui");
    ASSERT_EQ(pg->croqui_table->rowCount(), 1);
    EXPECT_EQ(w->projeto().croquis, croquis);

    w->_salvar();
    // Reads the project back from storage, so the checks below compare what was saved rather than
    // what the window still holds in memory.
    const auto lido = taludex::models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    ASSERT_EQ(lido->croquis.size(), 1u);
    EXPECT_EQ(lido->croquis[0], w->projeto().croquis[0]);
    // The saved path leads to the copy in the sketch folder, so the sketch does not depend on the
    // temporary folder the photo came from.
    EXPECT_EQ(lido->croquis[0].arquivo, path_text(taludex::croqui::CROQUI_DIR() / "croqui.jpg"));
}

}  // namespace
