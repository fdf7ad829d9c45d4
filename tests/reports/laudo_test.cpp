// The photo report of a borehole: its page plan, its blocks, the picture each
// block shows and how long texts stay inside their frame.
#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_image.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_registro.h"
#include "reports/taludex_relatorio.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using laudo::CW;
using laudo::M;
using laudo::PH;
using laudo::PW;
using pdf::Op;
using pdf::OpKind;
using test::TempDir;
namespace fs = std::filesystem;

// Canvas heights grow from the foot of the page upwards, so the tests find each part of a block by
// subtracting from this value: block i of a page, counted from zero, has its top at Y1 - PASSO *
// i.
const double Y1 = laudo::TOPO_BLOCOS;  // top of a page's first block

// The models keep paths as QString while the tests build them as fs::path, so paths go through the
// program's own conversion and can be compared with what it reports.
QString caminho(const fs::path& p) {
    return config::path_text(p);
}

// A picture with a dark left half, so that its orientation shows.
QString gravar_imagem(const fs::path& p, int w, int h, const char* formato = nullptr,
                      bool transparente = false) {
    // A transparent picture needs the format with an alpha channel. The dark half is painted
    // opaque in both cases, so with transparente set only the right half stays see-through.
    QImage img(w, h, transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(transparente ? QColor(0, 0, 0, 0) : QColor("#C8D8E0"));
    QPainter pt(&img);
    pt.fillRect(0, 0, w / 2, h, QColor("#203040"));
    // The painter must let go of the image before the image is saved.
    pt.end();
    // QImage::save creates no folders, and one test asks for a picture inside a subfolder that
    // does not exist yet.
    fs::create_directories(p.parent_path());
    // EXPECT is needed here because the ASSERT macros work only in functions that return void.
    // With a null formato, Qt picks the format from the file's suffix.
    EXPECT_TRUE(img.save(caminho(p), formato));
    return caminho(p);
}

// Every caption field is filled, so a test that needs one absent clears it. The depth 3.5 is
// expected on the page as "3,50 m". Without arquivo the photo has no picture at all, which is
// enough for tests of layout alone.
models::FotoFuro foto(const QString& titulo, const QString& arquivo = {}) {
    models::FotoFuro f;
    f.titulo = titulo;
    f.arquivo = arquivo;
    f.tipo = QStringLiteral("Caixa de amostras");
    f.profundidade_m = 3.5;
    f.data = QStringLiteral("12/03/2026");
    f.observacao = QStringLiteral("Caixa 1 de 2");
    return f;
}

// Titles count from 1 like the numbers on the page, while the vector counts from 0: fotos[1] is
// "Foto número 2" and prints as "Foto 2: Foto número 2". Only the number "1" is set, and the page
// shows the borehole as SP-001.
models::Furo furo_com(int n) {
    models::Furo f;
    f.numero = QStringLiteral("1");
    for (int i = 1; i <= n; ++i) f.fotos.push_back(foto(QStringLiteral("Foto número %1").arg(i)));
    return f;
}

// The work and the client stay empty here, so a test that looks for the "Obra" and "Cliente" line
// has to set both on the contract first.
struct Documento {
    models::Empresa empresa;
    models::Contrato contrato;
    Documento() {
        empresa.nome = QStringLiteral("Geosolo Sondagens Ltda.");
        contrato.referencia = QStringLiteral("0007/26");
    }
    // Draws the report without writing a file and returns what was drawn as a vector of its own,
    // which outlives the local canvas. paginas may be null when the page count is of no interest.
    std::vector<Op> ops(const models::Furo& f, int* paginas = nullptr) const {
        pdf::Canvas c(true);
        laudo::LaudoPDF(f, empresa, contrato).desenhar(c);
        if (paginas) *paginas = c.page_count();
        return c.operations();
    }
};

// Copies the matches in drawing order, so the result stays valid when the source was a temporary,
// and the n-th image or rectangle can be matched to the n-th photo.
std::vector<Op> de_tipo(const std::vector<Op>& ops, OpKind k) {
    std::vector<Op> r;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(r), [k](const Op& o) { return o.kind == k; });
    return r;
}

// Returns a pointer into ops, or null when no text is exactly equal. The vector must be kept in a
// variable for as long as the pointer is used.
const Op* texto(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == t) return &o;
    return nullptr;
}

// Matches the beginning only, for texts that may be wrapped or cut. Pages count from 1, which
// leaves 0 free to mean any page. Captions are searched as "Foto 1: " with the colon, so that
// photo 10 is not taken for photo 1. The pointer lives as long as ops does.
const Op* texto_comecando(const std::vector<Op>& ops, const QString& inicio, int pagina = 0) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text.startsWith(inicio) && (pagina == 0 || o.page == pagina))
            return &o;
    return nullptr;
}

// Where the caption of a block without a picture begins: past the whole box.
const double X_LEGENDA = M + laudo::FOTO_DX + laudo::FOTO_W + 12;

TEST(Laudo, TresFotosPorPagina) {
    EXPECT_NEAR(Y1, 741.8898, 1e-4);
    // The page count is the number of photos divided by three, rounded up. Both sides of the step
    // are covered: 3 photos fit one page, 4 need a second, and 7 leave a single photo on the
    // third.
    const struct { int fotos, paginas; } casos[] = {{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {12, 4}};
    const Documento d;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fotos);
        int paginas = 0;
        const auto ops = d.ops(furo_com(c.fotos), &paginas);
        EXPECT_EQ(paginas, c.paginas);
        // Each page, the last included, must be closed exactly once.
        EXPECT_EQ(de_tipo(ops, OpKind::ShowPage).size(), size_t(c.paginas));
        // The header and the page count on every page, and each page's first
        // block at the top.
        for (int p = 1; p <= c.paginas; ++p) {
            const Op* h = texto_comecando(ops, QStringLiteral("Laudo Fotográfico — SP-001"), p);
            ASSERT_NE(h, nullptr) << p;
            const Op* n = texto_comecando(ops, QStringLiteral("Página %1 de %2").arg(p).arg(c.paginas), p);
            ASSERT_NE(n, nullptr) << p;
            EXPECT_LT(n->y, 40);
            // Numbering runs on across pages: page 2 begins with photo 3 * (2 - 1) + 1 = 4.
            // Passing p makes sure the caption is on that page and not merely somewhere in the
            // document.
            const Op* primeira = texto_comecando(ops, QStringLiteral("Foto %1: ").arg(3 * (p - 1) + 1), p);
            ASSERT_NE(primeira, nullptr) << p;
            EXPECT_NEAR(primeira->y, Y1 - 18, 1e-6);
        }
    }
}

TEST(Laudo, CabecalhoDaObraEBlocosNasPosicoesDoDesenho) {
    Documento d;
    d.contrato.obra = QStringLiteral("Edifício Águas Claras");
    d.contrato.cliente = QStringLiteral("Construtora Alvorada");
    models::Furo f = furo_com(2);
    // The second photo is the sparse one: no title, a date of blanks only, no remark. Its type and
    // depth differ from the first photo's, so that its lines can be found by their exact text.
    f.fotos[1].titulo.clear();
    f.fotos[1].tipo = QStringLiteral("Equipamento");
    f.fotos[1].data = QStringLiteral("  ");
    f.fotos[1].observacao.clear();
    f.fotos[1].profundidade_m = 12.25;
    pdf::Canvas c(true);
    // The date is passed in so that the header can be compared with a fixed text; when it is left
    // out, the header carries the current day.
    laudo::LaudoPDF(f, d.empresa, d.contrato, QDate(2026, 3, 9)).desenhar(c);
    const auto ops = c.operations();

    // The work's header: the company in its colour, the document and the
    // borehole, the work and the client, the reference and the date.
    const struct {
        const char* texto;
        QString cor;
    } cabecalho[] = {{"Geosolo Sondagens Ltda.", config::BRAND_DEEP_BLUE},
                     {"Laudo Fotográfico — SP-001", config::COLOR_TEXT},
                     {"Obra: Edifício Águas Claras  ·  Cliente: Construtora Alvorada", config::COLOR_MUTED},
                     {"0007/26", config::BRAND_DEEP_BLUE},
                     {"09/03/2026", config::COLOR_TEXT}};
    for (const auto& t : cabecalho) {
        SCOPED_TRACE(t.texto);
        const Op* o = texto(ops, QString::fromUtf8(t.texto));
        ASSERT_NE(o, nullptr);
        // The header has to fit between the top margin and the first block.
        EXPECT_GT(o->y, Y1);
        EXPECT_LT(o->y, PH - M);
        EXPECT_EQ(o->fill_color, pdf::hex_color(t.cor));
    }

    // One frame a photo, the height the page gives three of them.
    std::vector<Op> molduras;
    // Frames are told from any other rectangle by the colour of their border.
    for (const Op& r : de_tipo(ops, OpKind::Rect))
        if (r.stroke_color == pdf::hex_color(config::COLOR_BORDER)) molduras.push_back(r);
    ASSERT_EQ(molduras.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Op& r = molduras[size_t(i)];
        EXPECT_NEAR(r.x, M, 1e-6);
        // A rectangle's y is its lower edge, hence the block height taken off the top of the
        // block.
        EXPECT_NEAR(r.y, Y1 - laudo::PASSO * i - laudo::ALTURA_BLOCO, 1e-6);
        EXPECT_NEAR(r.h, laudo::ALTURA_BLOCO, 1e-6);
        EXPECT_NEAR(r.w, CW, 1e-6);
        EXPECT_TRUE(r.stroke && !r.fill);
    }
    // Only two frames are drawn here, so the place of a third is worked out: its lower edge must
    // still clear the footer line by more than 10 points.
    EXPECT_GT(Y1 - 2 * laudo::PASSO - laudo::ALTURA_BLOCO, laudo::LINHA_RODAPE + 10);

    // In the table below dy is the distance down from Y1, so the second block's lines are the
    // first block's offsets plus one step.
    const double P = laudo::PASSO;
    const struct {
        const char* texto;
        double dy, tamanho;
        pdf::Font fonte;
    } linhas[] = {
        {"Foto 1: Foto número 1", 18, 9, pdf::Font::HelveticaBold},
        {"Tipo: Caixa de amostras", 33, 8, pdf::Font::Helvetica},
        {"Prof.: 3,50 m", 44, 8, pdf::Font::Helvetica},
        {"Data: 12/03/2026", 55, 8, pdf::Font::Helvetica},
        {"Caixa 1 de 2", 68, 7, pdf::Font::Helvetica},
        // Without a title the type names the photo; a blank date reads "—".
        {"Foto 2: Equipamento", P + 18, 9, pdf::Font::HelveticaBold},
        {"Tipo: Equipamento", P + 33, 8, pdf::Font::Helvetica},
        {"Prof.: 12,25 m", P + 44, 8, pdf::Font::Helvetica},
        {"Data: —", P + 55, 8, pdf::Font::Helvetica},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.texto);
        const Op* t = texto(ops, QString::fromUtf8(l.texto));
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->x, X_LEGENDA, 1e-6);
        EXPECT_NEAR(t->y, Y1 - l.dy, 1e-6);
        EXPECT_EQ(t->size, l.tamanho);
        EXPECT_EQ(t->font, l.fonte);
    }
    // A photo without remark draws no remark line.
    int nos_blocos = 0;
    // Counts the texts between the top of the blocks and the footer line, which leaves out the
    // header and the page number. The full photo gives five lines, the one without a remark four;
    // a stray empty remark line would make it ten.
    for (const Op& t : de_tipo(ops, OpKind::Text)) nos_blocos += t.y < Y1 && t.y > laudo::LINHA_RODAPE;
    EXPECT_EQ(nos_blocos, 5 + 4);
}

// The document title uses a plain hyphen where the heading on the page uses a long dash, so the
// two texts cannot be swapped.
TEST(Laudo, DocumentoComTituloEAutor) {
    Documento d;
    const auto m = laudo::LaudoPDF(furo_com(1), d.empresa, d.contrato).metadados();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->titulo, QStringLiteral("Laudo Fotográfico - SP-001"));
    EXPECT_EQ(m->autor, QStringLiteral("Geosolo Sondagens Ltda."));
}

// Each picture at the largest size its box allows, aspect kept, never cut:
// it reaches the box's edges on one axis, stands at the box's top left, and
// its caption begins just past it.
TEST(Laudo, ImagemOcupaACaixaEmUmEixoUprightEReduzida) {
    TempDir dir;
    const struct {
        const char* nome;
        QString arquivo;
        double w, h;  // upright pixels
    } casos[] = {
        {"paisagem", gravar_imagem(dir / "paisagem.jpg", 400, 300, "JPEG"), 400, 300},
        {"retrato", gravar_imagem(dir / "retrato.png", 300, 400), 300, 400},
        {"panorama", gravar_imagem(dir / "panorama.png", 800, 100), 800, 100},
        // Stored 40 × 20, turned a quarter by its EXIF tag.
        {"girada", caminho(test::fixture("pdf", "girada.jpg")), 20, 40},
        {"grande", gravar_imagem(dir / "grande.jpg", 4000, 3000, "JPEG"), 4000, 3000},
    };
    // Five photos take two pages, so the last two pictures are the first and second blocks of page
    // 2.
    models::Furo f = furo_com(int(std::size(casos)));
    for (size_t i = 0; i < std::size(casos); ++i) f.fotos[i].arquivo = casos[i].arquivo;
    const auto ops = Documento().ops(f);
    const auto imgs = de_tipo(ops, OpKind::Image);
    // Pictures are paired with cases by position from here on, so one that failed to draw would
    // shift all those after it.
    ASSERT_EQ(imgs.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const Op& o = imgs[i];
        // The place on the page starts over every three photos: i = 4 is the second block of its
        // page, one step below Y1.
        const double topo = Y1 - laudo::PASSO * double(i % 3);
        // The operation's own x, y, w and h describe the box, the same for every picture; the area
        // the picture really covers is in drawn.
        EXPECT_NEAR(o.x, M + laudo::FOTO_DX, 1e-6);
        EXPECT_NEAR(o.y, topo - laudo::FOTO_DY - laudo::FOTO_H, 1e-6);
        EXPECT_NEAR(o.w, laudo::FOTO_W, 1e-6);
        EXPECT_NEAR(o.h, laudo::FOTO_H, 1e-6);
        const QRectF& r = o.drawn;
        EXPECT_NEAR(r.width() / r.height(), casos[i].w / casos[i].h, 1e-6) << "aspect kept";
        EXPECT_LE(r.width(), o.w + 1e-6);
        EXPECT_LE(r.height(), o.h + 1e-6);
        // Touching at least one pair of edges proves the picture could not be larger without being
        // cut. The two checks above rule out overflow on the other axis.
        const bool alto = std::abs(r.height() - o.h) < 1e-6, largo = std::abs(r.width() - o.w) < 1e-6;
        EXPECT_TRUE(alto || largo) << r.width() << " × " << r.height();
        EXPECT_NEAR(r.left(), o.x, 1e-6);
        // QRectF calls the edge with the larger y its bottom. With heights growing upwards that is
        // the upper edge, so this line checks that the picture hangs from the top of its box.
        EXPECT_NEAR(r.bottom(), o.y + o.h, 1e-6);
        const Op* t = texto_comecando(ops, QStringLiteral("Foto %1: ").arg(i + 1));
        ASSERT_NE(t, nullptr);
        // The caption follows the picture and not the box, so a narrow portrait leaves more width
        // for text. It still has to end inside the frame's inner margin.
        EXPECT_NEAR(t->x, r.right() + 12, 1e-6);
        EXPECT_LE(t->x + t->width, PW - M - laudo::FOTO_DX + 1e-6);
    }
    // The box is most of the frame: the caption keeps only the room it needs.
    EXPECT_GT(laudo::FOTO_W * laudo::FOTO_H, 0.55 * CW * laudo::ALTURA_BLOCO);
    EXPECT_NEAR(imgs[0].drawn.height(), laudo::FOTO_H, 1e-6);  // a landscape photo fills the height
    EXPECT_NEAR(imgs[1].drawn.height(), laudo::FOTO_H, 1e-6);  // so does a portrait one
    EXPECT_NEAR(imgs[2].drawn.width(), laudo::FOTO_W, 1e-6);   // a panorama the width
    EXPECT_EQ(imgs[3].pixels, QSize(20, 40));                  // upright
    // About 277 × 208 points at no more than a photo's 200 dpi, from a 12-megapixel file.
    EXPECT_LE(imgs[4].pixels.width(), pdf::image::pixels_for(imgs[4].drawn.width(), pdf::image::PHOTO_DPI));
    EXPECT_LE(imgs[4].pixels.height(), pdf::image::pixels_for(imgs[4].drawn.height(), pdf::image::PHOTO_DPI));
    // At 72 points to the inch, 277 points at 200 dpi come to about 769 pixels, just under this
    // bound. The lower bound catches a picture reduced so far that it would print coarse.
    EXPECT_LT(imgs[4].pixels.width(), 800);
    EXPECT_GT(imgs[4].pixels.width(), 500);
}

TEST(Laudo, FotoAusenteDeixaACaixaVaziaEIlegivelAvisa) {
    TempDir dir;
    // Three kinds of failure side by side: a path to no file, a file that is no picture, and no
    // path at all. Only the middle one gets a message in its box.
    test::write_file(dir / "lixo.jpg", "isto não é uma foto");
    models::Furo f = furo_com(3);
    f.fotos[0].arquivo = caminho(dir / "sumiu.jpg");
    f.fotos[1].arquivo = caminho(dir / "lixo.jpg");
    f.fotos[2].arquivo.clear();
    const auto ops = Documento().ops(f);
    EXPECT_TRUE(de_tipo(ops, OpKind::Image).empty());
    std::vector<const Op*> avisos;
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == QStringLiteral("Imagem indisponível")) avisos.push_back(&o);
    ASSERT_EQ(avisos.size(), 1u);
    // In the middle of the second block's picture box.
    EXPECT_NEAR(avisos[0]->x, M + laudo::FOTO_DX + laudo::FOTO_W / 2, 1e-6);
    EXPECT_EQ(avisos[0]->align, pdf::Align::Centre);
    // One step down for the second block, then down to half the height of its box.
    EXPECT_NEAR(avisos[0]->y, Y1 - laudo::PASSO - laudo::FOTO_DY - laudo::FOTO_H / 2, 1e-6);
    EXPECT_EQ(avisos[0]->size, 7);
    EXPECT_EQ(avisos[0]->fill_color, pdf::hex_color(config::COLOR_MUTED));
    for (int i = 1; i <= 3; ++i) {
        const Op* t = texto_comecando(ops, QStringLiteral("Foto %1: ").arg(i));
        ASSERT_NE(t, nullptr);
        // With no picture to follow, the caption starts past the full width of the box, whether or
        // not a message stands in it.
        EXPECT_NEAR(t->x, X_LEGENDA, 1e-6);
    }
}

// A photo whose picture is missing leaves its frame empty, and the user is
// told so when the report is written (the window's notice, the command
// line's standard error), naming the photo; the complete report says it too,
// naming the borehole. A file that is there but unreadable says it on the
// page instead ("Imagem indisponível").
TEST(Laudo, FotosSemImagemSaoAvisadasAoGravar) {
    TempDir dir;
    test::write_file(dir / "lixo.jpg", "isto não é uma foto");
    models::Furo f = furo_com(4);
    // Of these four photos two must be reported: the missing file and the empty path. The
    // unreadable file and the good one stay out of the list. The third also loses its title, so
    // its notice has to name it by its type.
    f.fotos[0].arquivo = caminho(dir / "sumiu.jpg");
    f.fotos[1].arquivo = caminho(dir / "lixo.jpg");
    f.fotos[2].arquivo.clear();
    f.fotos[2].titulo.clear();
    f.fotos[3].arquivo = gravar_imagem(dir / "boa.png", 40, 30);
    const QStringList esperado = {
        QStringLiteral("Foto 1 (Foto número 1): arquivo de imagem não encontrado — ") +
            caminho(dir / "sumiu.jpg") + QStringLiteral("; o quadro da foto fica vazio no laudo."),
        QStringLiteral(
            "Foto 3 (Caixa de amostras): sem arquivo de imagem; o quadro da foto fica vazio no laudo."),
    };
    EXPECT_EQ(laudo::avisos(f), esperado);

    models::Projeto p;
    // The project takes a copy of the borehole, so the changes made to f at the end of the test do
    // not reach it.
    p.furos = {f};
    const registro::Registro* r = registro::achar(QStringLiteral("laudo"));
    // Both the entry and its notice function are checked, because calling through either one while
    // empty would end the whole test run.
    ASSERT_TRUE(r && r->avisos);
    registro::Dados d;
    d.projeto = &p;
    // This points into the project's own list, which must not grow or shrink while d is in use.
    d.furo = &p.furos.front();
    EXPECT_EQ(r->avisos(d), esperado);

    const capa::CapaConfig capa;
    const std::vector<mista::FuroMisto> mistos;
    const QStringList do_relatorio = relatorio::avisos(relatorio::Fontes{p, capa, mistos});
    ASSERT_EQ(do_relatorio.size(), 2);
    // The complete report puts the borehole in front and otherwise keeps the report's own wording.
    EXPECT_EQ(do_relatorio[0], QStringLiteral("SP-001 — ") + esperado[0]);

    // Every photo with a file on disk, readable or not: nothing to say.
    f.fotos[0].arquivo = caminho(dir / "lixo.jpg");
    f.fotos[2].arquivo = caminho(dir / "boa.png");
    EXPECT_TRUE(laudo::avisos(f).isEmpty());
}

TEST(Laudo, FotoQueFalhaNoPreparoEmParaleloAvisaComoAntes) {
    // A PNG cut short has a size in its header, and fails only when decoded,
    // which now happens on a worker thread.
    TempDir dir;
    const QString inteira = gravar_imagem(dir / "inteira.png", 300, 200);
    // The PNG signature and its size chunk take 33 bytes, so they survive a cut at 120, while the
    // picture data does not.
    test::write_file(dir / "cortada.png", test::read_file(config::text_path(inteira)).substr(0, 120));
    models::Furo f = furo_com(4);
    f.fotos[0].arquivo = gravar_imagem(dir / "a.png", 400, 300);
    f.fotos[1].arquivo = caminho(dir / "cortada.png");
    f.fotos[2].arquivo = gravar_imagem(dir / "b.jpg", 300, 400, "JPEG");
    // The uncut source of the damaged file is used too, which shows that the cut alone makes the
    // second photo fail.
    f.fotos[3].arquivo = inteira;
    // One thread and four must give the same page, so a failure on a worker may neither be lost
    // nor land on another photo.
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        pdf::image::set_threads(threads);
        const auto ops = Documento().ops(f);
        // The setting is shared by the whole program. It is put back before the checks, since a
        // failing ASSERT leaves the function at once and would carry it into later tests.
        pdf::image::set_threads(0);
        EXPECT_EQ(de_tipo(ops, OpKind::Image).size(), 3u);
        std::vector<const Op*> avisos;
        for (const auto& o : ops)
            if (o.kind == OpKind::Text && o.text == QStringLiteral("Imagem indisponível"))
                avisos.push_back(&o);
        ASSERT_EQ(avisos.size(), 1u);
        // The message must be in the second block, where the damaged photo belongs, whatever order
        // the pictures finished in.
        EXPECT_NEAR(avisos[0]->y, Y1 - laudo::PASSO - laudo::FOTO_DY - laudo::FOTO_H / 2, 1e-6);
    }
}

TEST(Laudo, ImagemAnotadaEnquantoOArquivoExiste) {
    TempDir dir;
    models::FotoFuro fo = foto(QStringLiteral("Caixa"), gravar_imagem(dir / "caixa.png", 200, 100));
    // The annotated picture is upright and the original lies on its side, both being real files,
    // so the choice rests only on whether the annotated one exists.
    fo.arquivo_anotado = gravar_imagem(dir / "caixa_anotada.png", 100, 200);
    EXPECT_EQ(laudo::_img_for(fo), fo.arquivo_anotado);
    models::Furo f;
    f.fotos = {fo};
    auto imgs = de_tipo(Documento().ops(f), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0].image, fo.arquivo_anotado);

    // Only the file goes; the model still names it. The choice therefore has to look at the disk
    // each time, and not merely at whether the field is filled.
    fs::remove(dir / "caixa_anotada.png");
    EXPECT_EQ(laudo::_img_for(fo), fo.arquivo);
    imgs = de_tipo(Documento().ops(f), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0].image, fo.arquivo);

    fo.arquivo_anotado.clear();
    EXPECT_EQ(laudo::_img_for(fo), fo.arquivo);
}

// Every text of a block lies inside its frame beside the picture, whatever
// its length; the header's inside the header.
TEST(Laudo, TextosLongosFicamDentroDaMoldura) {
    TempDir dir;
    Documento d;
    d.empresa.nome = QStringLiteral(
        "Companhia Brasileira de Sondagens, Fundações e Geotecnia Aplicada do Planalto Central");
    d.contrato.referencia = QStringLiteral("Contrato 0007/26 — Edifício Águas Claras, bloco B, torre 2");
    // Greek letters and the emoji are outside the Latin characters of the standard Helvetica font,
    // and the run of x offers no space to break at, so both measuring and cutting are put to the
    // test.
    d.contrato.obra = QStringLiteral("Edifício Águas Claras γ φ 🙂 ") + QString(120, QChar('x'));
    d.contrato.cliente = QString(80, QChar('C'));
    models::Furo f;
    f.numero = QStringLiteral("1");
    models::FotoFuro fo = foto(QString(200, QChar('W')), gravar_imagem(dir / "p.jpg", 400, 300, "JPEG"));
    fo.tipo = QStringLiteral("Caixa de amostras γ φ 🙂 ") + QString(80, QChar('x'));
    fo.data = QStringLiteral("de 12/03/2026 até 15/03/2026, turno da manhã e da tarde, com chuva forte");
    QString obs;
    for (int i = 0; i < 120; ++i) obs += QStringLiteral("argila siltosa γ=18 kN/m³ φ=28° ");
    obs += QString(300, QChar('Z'));
    fo.observacao = obs;
    // The second photo has no picture, so one page checks a caption that follows a picture and one
    // that starts past the full box.
    f.fotos = {fo, foto(QStringLiteral("curta"))};
    f.fotos[1].observacao = QStringLiteral("https://exemplo.com.br/") + QString(150, QChar('a'));
    const auto ops = d.ops(f);
    const auto imgs = de_tipo(ops, OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);

    for (const auto& o : de_tipo(ops, OpKind::Text)) {
        SCOPED_TRACE(o.text.toStdString());
        // The extent is taken from left and not from x, because x is only the anchor: for centred
        // or right-aligned text the words begin elsewhere.
        const double direita = o.left + o.width;
        if (o.y > Y1) {  // header
            EXPECT_GE(o.left, M - 1e-6);
            EXPECT_LE(direita, PW - M + 1e-6);
            continue;
        }
        if (o.y < laudo::LINHA_RODAPE) continue;  // page count
        const int bloco = int((Y1 - o.y) / laudo::PASSO);
        const double topo = Y1 - laudo::PASSO * bloco;
        const double inicio = bloco == 0 ? imgs[0].drawn.right() + 12 : X_LEGENDA;
        EXPECT_GE(o.left, inicio - 1e-6);
        EXPECT_LE(direita, PW - M - laudo::FOTO_DX + 1e-6);
        EXPECT_LE(o.y, topo - 8);
        // Baselines keep 8 points from the frame's lower edge, as they do from the upper one.
        EXPECT_GE(o.y, topo - laudo::ALTURA_BLOCO + 8 - 1e-6);
    }
    // The company's name and the reference box do not meet.
    const Op* ref = texto_comecando(ops, QStringLiteral("Contrato"));
    const Op* emp = texto_comecando(ops, QStringLiteral("Companhia"));
    ASSERT_TRUE(ref && emp);
    EXPECT_LT(emp->left + emp->width, ref->left);
    // The title goes over three lines at most, the last cut with "…"; the
    // remark fills the block's foot and ends with "…" when even that is full.
    std::vector<Op> titulo, obs1;
    for (const auto& o : de_tipo(ops, OpKind::Text)) {
        // Within the first block only the title is bold, so the font is enough to pick out its
        // lines.
        if (o.font == pdf::Font::HelveticaBold && o.y < Y1 && o.y > Y1 - laudo::ALTURA_BLOCO)
            titulo.push_back(o);
        // Remarks are set at 7 points, type, depth and date at 8, so the size separates them; the
        // limits on y keep to the first block.
        if (o.size == 7 && o.y < Y1 - 40 && o.y > Y1 - laudo::ALTURA_BLOCO) obs1.push_back(o);
    }
    ASSERT_EQ(titulo.size(), 3u);
    EXPECT_TRUE(titulo[0].text.startsWith(QStringLiteral("Foto 1:")));
    EXPECT_TRUE(titulo.back().text.endsWith(QStringLiteral("…")));
    ASSERT_GE(obs1.size(), 10u);
    // The last line must be near the foot of the block, which shows that the remark was cut for
    // want of room and not earlier.
    EXPECT_LT(obs1.back().y, Y1 - laudo::ALTURA_BLOCO + 20);
    EXPECT_TRUE(obs1.back().text.endsWith(QStringLiteral("…")));
    // An unbroken address is split over lines instead of running out.
    const Op* url = texto_comecando(ops, QStringLiteral("https://exemplo.com.br/"));
    ASSERT_NE(url, nullptr);
    // A line that begins in the middle of the run of letters proves that the address went on to
    // another line.
    EXPECT_NE(texto_comecando(ops, QStringLiteral("aaaa"), 1), nullptr);
}

TEST(Laudo, NomeDoArquivoSeguro) {
    const struct {
        const char* tipo;
        const char* numero;
        const char* esperado;
    } casos[] = {
        {"SP", "1", "Laudo_Fotografico_SP-001.pdf"},
        {"SM", "12/A", "Laudo_Fotografico_SM-12-A.pdf"},
        {"SP", "..\\..\\x", "Laudo_Fotografico_SP-..-..-x.pdf"},
    };
    for (const auto& c : casos) {
        models::Furo f;
        f.tipo = c.tipo;
        f.numero = c.numero;
        EXPECT_EQ(laudo::nome_arquivo(f), QString::fromUtf8(c.esperado));
    }
}

TEST(Laudo, GravaOPdfLegivelComCabecalhoENumeroEmCadaPagina) {
    TempDir dir;
    Documento d;
    d.contrato.obra = QStringLiteral("Edifício Águas Claras");
    d.contrato.cliente = QStringLiteral("Construtora Alvorada");
    models::Furo f = furo_com(7);
    f.fotos[0].arquivo = gravar_imagem(dir / "fotos" / "a.jpg", 1600, 1200, "JPEG");
    // A picture with transparency goes through the whole writing path too, on the same page as an
    // ordinary photo.
    f.fotos[1].arquivo = gravar_imagem(dir / "fotos" / "t.png", 300, 200, "PNG", true);
    // The folder "sub" does not exist yet: writing the report has to create it.
    const fs::path saida = dir / "sub" / "laudo.pdf";
    EXPECT_EQ(laudo::gerar_laudo(f, d.empresa, d.contrato, saida), saida);
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 3u);
    // No date is given to gerar_laudo, so every page is expected to carry the current day.
    const std::string hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    for (size_t i = 0; i < info.pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto& p = info.pages[i];
        EXPECT_NEAR(p.width, PW, 0.5);
        EXPECT_NEAR(p.height, PH, 0.5);
        for (const std::string& t :
             {std::string("Laudo Fotográfico — SP-001"), std::string("Geosolo Sondagens Ltda."),
              std::string("0007/26"), std::string("Obra: Edifício Águas Claras"),
              std::string("Cliente: Construtora Alvorada"), hoje})
            EXPECT_NE(p.all_text.find(t), std::string::npos) << t << "\n" << p.all_text;
        const std::string numero = "Página " + std::to_string(i + 1) + " de 3";
        EXPECT_NE(p.all_text.find(numero), std::string::npos) << p.all_text;
        // At the foot of the page, under every block.
        const auto pagina = std::find_if(p.texts.begin(), p.texts.end(),
                                         [](const test::PdfText& t) { return t.text == "Página"; });
        ASSERT_NE(pagina, p.texts.end());
        // Positions read back from the file count downwards from the top of the page, the reverse
        // of the canvas, so being below the footer line means a larger y.
        EXPECT_GT(pagina->y, PH - laudo::LINHA_RODAPE);
        for (const auto& t : p.texts)
            if (t.text.rfind("Foto", 0) == 0) {
                // The prefix also matches "Fotográfico" in the heading, so heading and captions
                // alike must be at least 200 points above the page number.
                EXPECT_LT(t.y, pagina->y - 200);
            }
    }
    EXPECT_NE(info.pages[0].all_text.find("Foto 3: Foto número 3"), std::string::npos);
    EXPECT_NE(info.pages[1].all_text.find("Foto 4: Foto número 4"), std::string::npos);
    EXPECT_NE(info.pages[0].all_text.find("Prof.: 3,50 m"), std::string::npos);
    EXPECT_EQ(info.title, "Laudo Fotográfico - SP-001");
    EXPECT_EQ(info.author, "Geosolo Sondagens Ltda.");
    // The 1600 × 1200 photo has to be reduced for its box for the file to stay under 400 KiB.
    EXPECT_LT(fs::file_size(saida), 400u * 1024);
}

// An annotated core box is a PNG made from a photo: it goes in as a photo.
TEST(Laudo, FotoEmPngNaoPesaComoImagemSemPerdas) {
    TempDir dir;
    QImage img(2400, 1800, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run, so the file size can be compared with a
    // limit.
    quint32 s = 7;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            s = s * 1664525u + 1013904223u;
            // The top five bits give noise from 0 to 31. The brightest red is 110 + 59 + 31 = 200,
            // so no channel passes 255. Noise of this kind compresses badly without loss: the raw
            // picture is about 13 million bytes.
            const int g = int(s >> 27);
            img.setPixel(x, y, qRgb(110 + x / 40 + g, 90 + y / 40 + g, 70 + g));
        }
    const fs::path png = dir / "caixa_anotada.png";
    ASSERT_TRUE(img.save(caminho(png)));
    Documento d;
    models::Furo f = furo_com(1);
    f.fotos[0].arquivo = caminho(png);
    const fs::path saida = dir / "laudo.pdf";
    laudo::gerar_laudo(f, d.empresa, d.contrato, saida);
    // Lossless storage could not come near this limit; the picture has to be reduced and stored
    // with loss, as a photo is.
    EXPECT_LT(fs::file_size(saida), 200u * 1024) << fs::file_size(saida);
    EXPECT_EQ(test::read_pdf(saida).pages.size(), 1u);
}

TEST(Laudo, SemFotosNadaEGravado) {
    TempDir dir;
    Documento d;
    const fs::path saida = dir / "laudo.pdf";
    try {
        laudo::gerar_laudo(furo_com(0), d.empresa, d.contrato, saida);
        // Reached only if nothing was thrown; it reports the failure and leaves the test.
        FAIL() << "sem exceção";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), laudo::SEM_FOTOS);
    }
    // The refusal must come before the output is opened, so that not even an empty file is left
    // behind.
    EXPECT_FALSE(fs::exists(saida));
}

TEST(Laudo, SemSaidaVaiParaAPastaDeRelatorios) {
    Documento d;
    models::Furo f = furo_com(1);
    // The slash shows that the number is cleaned for the default name as well, where it would
    // otherwise point into a subfolder.
    f.numero = QStringLiteral("7/B");
    const fs::path esperado = config::REPORTS_DIR() / "Laudo_Fotografico_SP-7-B.pdf";
    EXPECT_EQ(laudo::gerar_laudo(f, d.empresa, d.contrato), esperado);
    EXPECT_TRUE(fs::is_regular_file(esperado));
    // This file goes to the program's reports folder and not to a temporary one, so the test has
    // to remove it itself.
    fs::remove(esperado);
}

}  // namespace
