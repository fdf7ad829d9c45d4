// The shared report blocks: the table that goes on over pages, the signature
// line, the labelled field, and writing any document.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>

#include <filesystem>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_blocos.h"
#include "reports/taludex_documento.h"
#include "support/test_support.h"

using namespace taludex;
using pdf::Align;
using pdf::Canvas;
using pdf::Font;
using pdf::Op;
using pdf::OpKind;
using taludex::test::read_file;
using taludex::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Copies the text operations out in drawing order, pages ended by show_page included, so the tests
// can index them (t[0] is the first text drawn) and erase from their own list without touching the
// canvas.
std::vector<Op> textos(const Canvas& c) {
    std::vector<Op> v;
    for (const auto& op : c.operations())
        if (op.kind == OpKind::Text) v.push_back(op);
    return v;
}

// The widths 30, 200 and 80 add up to largura (310) and the columns start at t.x (30). Change one
// of these and the others must follow, or the columns no longer match the table's frame.
blocos::Tabela tabela_de_teste() {
    blocos::Tabela t;
    t.titulo = QStringLiteral("ITENS");
    t.titulos = {QStringLiteral("Nº"), QStringLiteral("Descrição"), QStringLiteral("Total")};
    // The first alignment list is for the headings, the second for the cells: the number column
    // has its heading at the left and its cells centred. The columns begin at 30, 60 and 260.
    t.colunas = blocos::colunas(30, {30, 200, 80}, {Align::Left, Align::Left, Align::Right},
                                {Align::Centre, Align::Left, Align::Right});
    t.x = 30;
    t.largura = 310;
    t.estilo_titulo = pdf::text_style(Font::HelveticaBold, 9, "#0B4EA2");
    t.estilo_cabeca = pdf::text_style(Font::HelveticaBold, 7.4, "#1F2A33");
    t.estilo_celula = pdf::text_style(Font::Helvetica, 7.6, "#1F2A33");
    t.fundo_cabeca = "#EEF3F5";
    t.borda_cabeca = "#1F2A33";
    t.zebra = "#F6FBFB";
    t.borda = "#C9D6DD";
    return t;
}

}  // namespace

TEST(BlocoTabela, ColumnsSideBySide) {
    // Each column starts where the one before it ends: 10, then 10 + 20 = 30, then 30 + 30 = 60.
    // One heading alignment for three columns and no list for the cells: what is not given falls
    // back to Left.
    const auto cols = blocos::colunas(10, {20, 30, 5}, {Align::Right});
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_DOUBLE_EQ(cols[1].x, 30);
    EXPECT_DOUBLE_EQ(cols[2].x, 60);
    EXPECT_EQ(cols[0].titulo, Align::Right);
    EXPECT_EQ(cols[1].titulo, Align::Left);
    EXPECT_EQ(cols[2].celula, Align::Left);
}

TEST(BlocoTabela, GoesOnOverPagesWithItsHeadRowAndNeverCrossesTheFloor) {
    const auto t = tabela_de_teste();
    struct Caso {
        int linhas;
        int linhas_por_celula;
        double reserva;
    };
    // In turn: no rows at all, one short page, many short rows, tall rows of six lines with a
    // small reserve, and a reserve so large that it governs where the last rows may go.
    const Caso casos[] = {{0, 1, 0}, {3, 1, 0}, {120, 1, 0}, {40, 6, 16}, {45, 1, 300}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linhas);
        std::vector<blocos::Celulas> linhas;
        for (int i = 0; i < caso.linhas; ++i) {
            QStringList desc;
            for (int k = 0; k < caso.linhas_por_celula; ++k)
                desc << QStringLiteral("linha %1.%2").arg(i).arg(k);
            linhas.push_back({{QString::number(i + 1)}, desc, {QStringLiteral("R$ %1").arg(i)}});
        }
        Canvas c(true);
        const double piso = 30;
        int novas = 0;
        // The table asks for a page only through this callback, which must end the current page
        // and return the y at which the table goes on. The result, fundo, is the y under the last
        // row.
        const double fundo = blocos::tabela(c, t, linhas, 800, piso, caso.reserva, [&] {
            ++novas;
            c.show_page();
            return 800.0;
        });
        // The callback is not called for the page the table starts on, hence the one added.
        const int paginas = novas + 1;
        // Counted beforehand, as a document numbering its sheets needs.
        EXPECT_EQ(blocos::paginas_tabela(t, linhas, 800, piso, caso.reserva, 800), paginas);
        int titulos = 0, continuacoes = 0, cabecas = 0, primeiras = 0;
        for (const auto& op : textos(c)) {
            // y grows upwards, so staying on the page means being at or above the floor. The
            // operations cover all the pages, so one loop checks every page the table used.
            EXPECT_GE(op.y, piso) << op.text.toStdString();
            if (op.text == QStringLiteral("ITENS")) ++titulos;
            if (op.text == QStringLiteral("ITENS (continuação)")) ++continuacoes;
            if (op.text == QStringLiteral("Descrição")) ++cabecas;
            // Only the first line of a row's description ends in ".0", so a row of six lines
            // counts once. A row dropped or repeated at a page break would change the total.
            if (op.text.startsWith(QStringLiteral("linha ")) && op.text.endsWith(QStringLiteral(".0")))
                ++primeiras;
        }
        // These hold for the empty table too: with no rows it still draws its title and one head
        // row.
        EXPECT_EQ(titulos, 1);
        EXPECT_EQ(continuacoes, paginas - 1);
        EXPECT_EQ(cabecas, paginas);
        EXPECT_EQ(primeiras, caso.linhas);  // every row once
        for (const auto& op : c.operations()) {
            // A rectangle's y is its lower edge, so this also keeps row backgrounds and borders
            // from reaching below the floor.
            if (op.kind == OpKind::Rect) {
                EXPECT_GE(op.y, piso);
            }
        }
        // What follows the table (`reserva` of it) fits under the last row.
        if (caso.linhas > 0) {
            // With a reserve of 300 and the floor at 30, the last row has to end at 330 or higher,
            // even if that costs another page.
            EXPECT_GE(fundo - caso.reserva, piso);
        }
        // Makes sure the longer cases really break, since the checks on continuation titles and
        // repeated heads prove little on a single page.
        if (caso.linhas > 30) {
            EXPECT_GT(paginas, 1);
        }
    }
}

TEST(BlocoAssinatura, NameAndRoleCentredUnderTheLineAndKeptInsideIt) {
    blocos::Assinatura a;
    a.nome = QStringLiteral("Eng. Maria das Graças Conceição de Albuquerque e Vasconcellos γ 🏗");
    a.papel = QStringLiteral("Engenheira Civil · CREA 1234567890/D-GO");
    a.cor_linha = "#1F2A33";
    a.espessura = 0.6;
    a.estilo_nome = pdf::text_style(Font::HelveticaBold, 8, "#1F2A33");
    a.estilo_papel = pdf::text_style(Font::Helvetica, 7, "#5E7080");
    a.minimo_nome = 6;
    Canvas c(true);
    blocos::assinatura(c, 100, 200, 120, a);
    const auto t = textos(c);
    ASSERT_EQ(t.size(), 2u);
    for (const auto& op : t) {
        EXPECT_EQ(op.align, Align::Centre);
        // The line runs from 100 to 220, so its middle is 160. x is the anchor of the centred
        // text, while left and width give the extent it really takes up.
        EXPECT_DOUBLE_EQ(op.x, 160);
        EXPECT_GE(op.left, 100 - 1e-9);
        EXPECT_LE(op.left + op.width, 220 + 1e-9);
    }
    EXPECT_TRUE(t[0].text.endsWith(QStringLiteral("…")));
    // The name may shrink down to minimo_nome but no further; what still does not fit is cut.
    EXPECT_GE(t[0].size, 6);
    EXPECT_DOUBLE_EQ(t[0].y, 200 - 11);
    EXPECT_EQ(t[1].fill_color, pdf::hex_color("#5E7080"));
    ASSERT_FALSE(c.operations().empty());
    EXPECT_EQ(c.operations()[0].kind, OpKind::Line);
    EXPECT_DOUBLE_EQ(c.operations()[0].line_width, 0.6);
}

TEST(BlocoCampo, LabelThenValueKeptInItsWidth) {
    // The last number belongs to the style as a whole and is the same for every case below.
    const blocos::EstiloCampo e{pdf::text_style(Font::Helvetica, 7, "#5E7080"),
                                pdf::text_style(Font::HelveticaBold, 7.4, "#1F2A33"), 5};
    struct Caso {
        const char* valor;
        bool cortado;
    };
    const Caso casos[] = {
        {"Ponte", false}, {"", false}, {"Avenida Juscelino Kubitschek de Oliveira, 12345, bloco Ω", true}};
    for (const auto& caso : casos) {
        Canvas c(true);
        blocos::campo(c, 36, 500, QStringLiteral("Obra:"), 74, 90, QString::fromUtf8(caso.valor), e);
        const auto t = textos(c);
        // An empty value is still recorded as a text of its own, so t[1] exists in every case. The
        // band and the frame differ: they draw nothing for an empty text.
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].text, QStringLiteral("Obra:"));
        EXPECT_EQ(t[0].fill_color, pdf::hex_color("#5E7080"));
        EXPECT_DOUBLE_EQ(t[1].x, 74);
        EXPECT_LE(t[1].width, 90 + 1e-9);
        EXPECT_EQ(t[1].text.endsWith(QStringLiteral("…")), caso.cortado) << caso.valor;
        EXPECT_EQ(t[1].font, Font::HelveticaBold);
    }
}

// The band hangs from its top edge: with the top at 800 and a height of 60 it fills 740 to 800,
// and the strip of 3 lies right under it, from 737 to 740.
TEST(BlocoFaixa, BandStripLogoThenTextsRightAlignedClearOfTheLogoAndOnTheBand) {
    blocos::Faixa f;
    f.cor = "#112233";
    f.cor_filete = "#FFB000";
    f.altura = 60;
    f.filete = 3;
    f.recuo = 4;
    f.base_nome = 16;
    f.base_linhas = 28;
    f.passo = 11;
    f.estilo_nome = pdf::text_style(Font::HelveticaBold, 9, "#FFFFFF");
    f.estilo_linha = pdf::text_style(Font::Helvetica, 7.5, "#FFFFFF", 0.85);
    // Repeated until it is far wider than the band, so a name or line made of it cannot pass
    // without being fitted.
    const QString longo = QStringLiteral("Sondagens e Fundações γ φ 🙂 ").repeated(6);
    struct Caso {
        QString nome;
        QStringList linhas;
        int desenhadas;  // non-empty lines
        double passo;    // between their baselines
    } casos[] = {
        {QStringLiteral("Sonda Sul"), {}, 0, 11},
        {QString(), {QStringLiteral("Rua A, 1"), QString(), QStringLiteral("(61) 3333-4455")}, 2, 11},
        {longo, {longo, longo, longo}, 3, 11},
        // Seven lines would run off the band 11 apart: they close up so
        // that the last stays 4 above its bottom.
        {QStringLiteral("Sonda Sul"), QStringList(7, QStringLiteral("linha")), 7, (60 - 28 - 4) / 6.0},
    };
    for (const auto& k : casos) {
        Canvas c(true);
        int chamadas = 0;
        // The callback draws the logo and returns the x from which texts may start. Here the logo
        // ends at 135 and the 145 returned leaves a gap of 10. The band's own result is the y
        // under the strip, where the page goes on.
        const double y = blocos::faixa(c, 30, 800, 500, f, k.nome, k.linhas, [&] {
            ++chamadas;
            c.rect(35, 750, 100, 40, true, false);
            return 145.0;
        });
        EXPECT_EQ(chamadas, 1);
        EXPECT_DOUBLE_EQ(y, 800 - 60 - 3);
        const auto& ops = c.operations();
        ASSERT_GE(ops.size(), 3u);
        EXPECT_EQ(ops[0].kind, OpKind::Rect);
        EXPECT_DOUBLE_EQ(ops[0].y, 740);
        EXPECT_DOUBLE_EQ(ops[0].h, 60);
        EXPECT_EQ(ops[0].fill_color, pdf::hex_color("#112233"));
        EXPECT_DOUBLE_EQ(ops[1].y, 737);
        EXPECT_DOUBLE_EQ(ops[1].h, 3);
        EXPECT_EQ(ops[1].fill_color, pdf::hex_color("#FFB000"));
        EXPECT_EQ(ops[2].kind, OpKind::Rect);  // the logo comes after the band, under the texts

        auto t = textos(c);
        // Empty names and lines leave no operation behind, so the second case gives two texts from
        // three lines.
        ASSERT_EQ(t.size(), size_t(k.desenhadas + (k.nome.isEmpty() ? 0 : 1))) << k.nome.toStdString();
        for (const auto& op : t) {
            EXPECT_EQ(op.align, Align::Right);
            EXPECT_DOUBLE_EQ(op.x, 30 + 500 - 4);
            EXPECT_GE(op.left, 145 - 1e-9) << op.text.toStdString();
            EXPECT_GE(op.y, 740 + 4 - 1e-9);
        }
        if (!k.nome.isEmpty()) {
            EXPECT_DOUBLE_EQ(t[0].y, 800 - 16);
            EXPECT_EQ(t[0].font, Font::HelveticaBold);
            EXPECT_EQ(t[0].text.endsWith(QStringLiteral("…")), k.nome == longo);
            // The smallest sizes checked here, 7 for the name and 6 for the lines, are not set on
            // f above.
            EXPECT_GE(t[0].size, 7);
            // With the name gone, index 0 is the first line in every case, which the baselines
            // computed below rely on.
            t.erase(t.begin());
        }
        for (size_t i = 0; i < t.size(); ++i) {
            // An empty line takes no room: in the second case the two drawn lines stand at 772 and
            // 761. With seven lines the step is 28 / 6, so they run from 772 down to 744, which is
            // 4 above the band's bottom at 740.
            EXPECT_NEAR(t[i].y, 800 - 28 - k.passo * double(i), 1e-9);
            EXPECT_GE(t[i].size, 6);
            // The opacity given to text_style has to survive the fitting of the text and reach the
            // drawn colour.
            EXPECT_NEAR(t[i].fill_color.a, 0.85, 1e-9);
        }
    }
}

TEST(BlocoMoldura, FrameMarkAndBoxWithEveryTextInsideItsPlace) {
    blocos::Moldura m;
    m.altura = 56;
    m.largura_caixa = 104;
    m.marca = 40;
    m.cor = "#1F2A33";
    m.estilo_referencia = pdf::text_style(Font::HelveticaBold, 11, "#0B4EA2");
    m.estilo_caixa = pdf::text_style(Font::Helvetica, 8, "#1F2A33");
    m.estilo_nome = pdf::text_style(Font::HelveticaBold, 14, "#0B4EA2");
    m.estilo_titulo = pdf::text_style(Font::HelveticaBold, 10.5, "#1F2A33");
    m.estilo_contato = pdf::text_style(Font::Helvetica, 7, "#5E7080");
    m.minimo_nome = 9;
    const QString longo = QStringLiteral("Geotecnia γ φ 🙂 Sondagens e Fundações ").repeated(5);
    TempDir dir;
    // Twice as wide as it is high, so it does not have the shape of the mark's square.
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString logo = taludex::config::path_text(dir / "logo.png");
    ASSERT_TRUE(img.save(logo, "PNG"));
    // The members go in the order referencia, caixa, nome, titulo, contato, logo; a case that
    // stops early leaves logo empty. The cases mix missing texts, overlong ones, a real logo and a
    // path that leads nowhere.
    const blocos::TextosMoldura casos[] = {
        {QStringLiteral("CT-01"), QStringLiteral("17/12/2026"), QStringLiteral("Sonda Sul"),
         QStringLiteral("Título"), QStringLiteral("(61) 3333-4455")},
        {QString(), QStringLiteral("Nº 3"), longo, QStringLiteral("Título"), QString()},
        {longo, longo, longo, longo, longo},
        {QStringLiteral("CT-01"), QStringLiteral("17/12/2026"), longo, QStringLiteral("Título"),
         QStringLiteral("(61) 3333-4455"), logo},
        {QStringLiteral("CT-01"), QString(), QStringLiteral("Sonda Sul"), QString(), QString(),
         QStringLiteral("/nao/existe.png")},
    };
    for (const auto& k : casos) {
        Canvas c(true);
        blocos::moldura(c, 40, 700, 515, m, k);
        // The company's logo in the mark's square, or nothing at all: the
        // texts then begin where the mark would have stood.
        const bool com_logo = k.logo == logo;
        // The iterator points into the canvas's own list of operations, so it is used before
        // anything more is drawn on c.
        const auto imagem = std::find_if(c.operations().begin(), c.operations().end(),
                                         [](const taludex::pdf::Op& o) { return o.kind == OpKind::Image; });
        ASSERT_EQ(imagem != c.operations().end(), com_logo);
        if (com_logo) {
            EXPECT_EQ(imagem->image, logo);
        }
        // With the logo: the frame's x 40, an inset of 8, the mark of 40 and a gap of 6 give 94.
        // Without it only the inset counts: 48.
        const double x_texto = com_logo ? 40 + 8 + 40 + 6 : 40 + 8;
        // The box takes the last 104 of the frame's width, from 451 to 555, so its centred texts
        // have their anchor at 503.
        const double caixa = 40 + 515 - 104;
        const auto& ops = c.operations();
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops[0].kind, OpKind::Rect);
        EXPECT_DOUBLE_EQ(ops[0].h, 56);
        EXPECT_DOUBLE_EQ(ops[0].line_width, 1.1);
        const auto t = textos(c);
        size_t esperados = 0;
        for (const QString* s : {&k.referencia, &k.caixa, &k.nome, &k.titulo, &k.contato})
            esperados += s->isEmpty() ? 0 : 1;
        ASSERT_EQ(t.size(), esperados);
        for (const auto& op : t) {
            // The alignment tells the two places apart: centred texts belong to the box and must
            // stay between 455 and 551; the others start at x_texto and must end by 445.
            if (op.align == Align::Centre) {  // in the box
                EXPECT_DOUBLE_EQ(op.x, caixa + 52);
                EXPECT_GE(op.left, caixa + 4 - 1e-9) << op.text.toStdString();
                EXPECT_LE(op.left + op.width, 40 + 515 - 4 + 1e-9) << op.text.toStdString();
            } else {  // beside the mark, clear of the box
                EXPECT_DOUBLE_EQ(op.x, x_texto);
                EXPECT_LE(op.left + op.width, caixa - 6 + 1e-9) << op.text.toStdString();
            }
            // A text is drawn as given or cut with "…" (every long one is).
            const bool inteiro = op.text == k.referencia || op.text == k.caixa || op.text == k.nome ||
                                 op.text == k.titulo || op.text == k.contato;
            EXPECT_NE(op.text.endsWith(QStringLiteral("…")), inteiro) << op.text.toStdString();
            // A cut text is recognised by its first 12 characters, "Geotecnia γ " with its final
            // blank. This also demands that at least 12 characters are left before the "…", and
            // that the long text is never drawn whole.
            EXPECT_EQ(inteiro, !longo.startsWith(op.text.left(12))) << op.text.toStdString();
        }
    }
}

namespace {

// The smallest document there can be: one line of text and a file name, which decides where gravar
// writes when it gets no path.
struct Folha : documento::Documento {
    QString nome = QStringLiteral("Folha de teste.pdf");
    void desenhar(Canvas& c) const override {
        c.draw_text(40, 700, QStringLiteral("Olá"), pdf::text_style(Font::Helvetica, 12, "#000000"));
    }
    QString nome_arquivo() const override { return nome; }
};

}  // namespace

TEST(Gravar, ToTheGivenPathOrTheReportsFolderAndNeverHalfWritten) {
    TempDir dir;
    Folha f;
    const fs::path dado = dir / "sub" / "a.pdf";
    // The folder "sub" does not exist yet: gravar has to make it, and it returns the path it
    // wrote.
    EXPECT_EQ(documento::gravar(f, dado), dado);
    const std::string pdf = read_file(dado);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);

    // Without a path the file goes to the program's reports folder, outside this test's TempDir,
    // under the document's own name.
    const fs::path padrao = documento::gravar(f);
    EXPECT_EQ(padrao, config::REPORTS_DIR() / config::text_path(f.nome));
    EXPECT_TRUE(fs::exists(padrao));

    // A folder in the way: the error says why and what stood there stays.
    const fs::path ocupado = dir / "ocupado.pdf";
    // The folder standing at the target path is given a child so that it is not empty; an empty
    // one could be removed or replaced without the last check noticing the loss of any content.
    fs::create_directories(ocupado / "x");
    EXPECT_THROW(documento::gravar(f, ocupado), std::exception);
    EXPECT_TRUE(fs::is_directory(ocupado / "x"));
}

TEST(Gravar, AtAGivenPlaceOnlyTheFoldersOnItsWayAreMade) {
    TempDir dir;
    Folha f;
    std::error_code ec;
    // An earlier test may have left the reports folder behind, and then the check that gravar_em
    // does not make it would fail for no reason. With the error code, a folder that is not there
    // raises nothing.
    fs::remove_all(config::REPORTS_DIR(), ec);
    const fs::path dado = dir / "a" / "b" / "c.pdf";
    EXPECT_EQ(documento::gravar_em(f, dado), dado);
    EXPECT_EQ(read_file(dado).rfind("%PDF-", 0), 0u);
    EXPECT_FALSE(fs::exists(config::REPORTS_DIR()));
    // gravar, given the same place, makes the program's folders as well.
    documento::gravar(f, dado);
    EXPECT_TRUE(fs::is_directory(config::REPORTS_DIR()));
    // dado is a regular file by now, so no folder can be made in its place to hold x.pdf, and the
    // error has to reach the caller.
    EXPECT_THROW(documento::gravar_em(f, dado / "x.pdf"), std::exception);
}

namespace {

TEST(BlocoAssinatura, SignaturePictureStandsOnTheLineFittedToItsLengthAndRoom) {
    TempDir dir;
    struct Caso {
        int w, h;        // the picture's pixels
        double largura;  // the line's length
        double esperado_w, esperado_h;
    };
    // The picture keeps its proportions under two limits, the line's length and a height of 28. At
    // 160 wide the first would be 40 high, so the height decides: 28 × 4 = 112. The second is 16
    // times as wide as high: 160 / 16 = 10.
    const Caso casos[] = {
        {400, 100, 160, 112, 28},  // bound by the room above the line
        {800, 50, 160, 160, 10},   // bound by the line's length
    };
    for (const Caso& k : casos) {
        QImage img(k.w, k.h, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        const QString arquivo = taludex::config::path_text(dir / "assinatura.png");
        // Both cases save to the same path, so the second passes only if the new picture's size is
        // used and not the first one's.
        ASSERT_TRUE(img.save(arquivo, "PNG"));
        Canvas c(true);
        blocos::Assinatura a;
        a.nome = "Marina";
        a.imagem = arquivo;
        blocos::assinatura(c, 100, 200, k.largura, a);
        const auto it = std::find_if(c.operations().begin(), c.operations().end(),
                                     [](const taludex::pdf::Op& o) { return o.kind == OpKind::Image; });
        ASSERT_NE(it, c.operations().end());
        EXPECT_EQ(it->image, arquivo);
        EXPECT_NEAR(it->drawn.width(), k.esperado_w, 1e-6);
        EXPECT_NEAR(it->drawn.height(), k.esperado_h, 1e-6);
        // Takes the lower edge whichever way up the rectangle is stored. It stands 1 above the
        // line, which is at 200.
        EXPECT_NEAR(it->drawn.bottom() < it->drawn.top() ? it->drawn.bottom() : it->drawn.top(), 201, 1e-6);
        EXPECT_NEAR(it->drawn.center().x(), 100 + k.largura / 2, 1e-6);
        // With no transformation in force, the drawn rectangle is already in page coordinates,
        // which the comparisons above take for granted.
        EXPECT_TRUE(it->ctm.isIdentity());
    }
    // Without a picture, or with one that cannot be read, the line alone.
    for (const QString& sem : {QString(), QStringLiteral("/nao/existe.png")}) {
        Canvas c(true);
        blocos::Assinatura a;
        a.imagem = sem;
        blocos::assinatura(c, 100, 200, 160, a);
        EXPECT_TRUE(std::none_of(c.operations().begin(), c.operations().end(),
                                 [](const taludex::pdf::Op& o) { return o.kind == OpKind::Image; }));
    }
}

}  // namespace
