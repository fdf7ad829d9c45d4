// The canvas: what it records, the state it keeps, and the file it writes.
#include <gtest/gtest.h>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "core/taludex_arquivo.h"
#include "pdf/taludex_canvas.h"
#include "support/test_support.h"

using namespace taludex::pdf;
using taludex::test::read_file;
using taludex::test::read_pdf;
using taludex::test::TempDir;
using taludex::test::write_file;
namespace fs = std::filesystem;

namespace {

// Reads the narrow literal as UTF-8 up to its terminating null, so accented letters arrive as
// single QChars rather than as their separate bytes.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Copies the matching operations in the order they were recorded. Because they are copies, the
// result stays usable after the canvas records more, unlike a reference into operations().
std::vector<Op> of_kind(const Canvas& c, OpKind k) {
    std::vector<Op> out;
    for (const Op& op : c.operations())
        if (op.kind == k) out.push_back(op);
    return out;
}

// Renders page `index` of a written PDF at 72 dpi (one pixel per point) and
// tells whether the pixel under page point (x, y) is not white.
class Render {
public:
    // Renders the first page. If the document does not load, the constructor returns early and the
    // image stays invalid, which is what ok() reports.
    explicit Render(const fs::path& p) {
        doc_.reset(poppler::document::load_from_file(p.string()));
        if (!doc_) return;
        std::unique_ptr<poppler::page> page(doc_->create_page(0));
        poppler::page_renderer r;
        img_ = r.render_page(page.get(), 72, 72);
        height_ = img_.height();
    }
    // Ask this before sampling: color() indexes straight into the pixel buffer, with no check that
    // an image exists or that the point lies on the page.
    bool ok() const { return img_.is_valid(); }
    // One channel below 200 is enough, so strong colours count as ink as well as black: pure red
    // has green and blue at 0. A faint tint does not count, since 10 % black on white leaves every
    // channel near 230.
    bool inked(double x, double y) const {
        const QColor c = color(x, y);
        return c.red() < 200 || c.green() < 200 || c.blue() < 200;
    }
    QColor color(double x, double y) const {
        // Page points count upwards from the bottom edge, image rows downwards from the top, hence
        // the flip. In an image 842 rows high, y = 125 falls on row 842 - 1 - 125 = 716.
        const int px = int(std::floor(x)), py = height_ - 1 - int(std::floor(y));
        // The row offset uses bytes_per_row() rather than width times four, because rows may carry
        // padding. The cast to unsigned char keeps channel values above 127 from turning negative.
        const auto* row = reinterpret_cast<const unsigned char*>(img_.const_data()) +
                          std::ptrdiff_t(py) * img_.bytes_per_row();
        // Four bytes per pixel with blue first, so red is p[2] and blue is p[0]. Swapping them
        // would break the picture test, which tells red from blue.
        const unsigned char* p = row + px * 4;  // BGRA
        return QColor(p[2], p[1], p[0]);
    }

private:
    std::unique_ptr<poppler::document> doc_;
    poppler::image img_;
    int height_ = 0;
};

}  // namespace

// The cases cover six digits with and without the hash, the three-digit short form, surrounding
// blanks, and eight digits whose last pair is the opacity: 80 in hexadecimal is 128, giving
// 128/255. Texts that cannot be read, such as five digits or a word, give black but keep the
// opacity passed in, as the 0.3 case shows.
TEST(Color, HexTexts) {
    struct Caso {
        const char* hex;
        double alpha;
        Color esperado;
    };
    const Caso casos[] = {
        {"#102033", 1, {0x10 / 255.0, 0x20 / 255.0, 0x33 / 255.0, 1}},
        {"0B4EA2", 0.5, {0x0B / 255.0, 0x4E / 255.0, 0xA2 / 255.0, 0.5}},
        {"#fff", 1, {1, 1, 1, 1}},
        {" #00BFA5 ", 1, {0, 0xBF / 255.0, 0xA5 / 255.0, 1}},
        {"#FF000080", 1, {1, 0, 0, 128 / 255.0}},
        {"", 1, {0, 0, 0, 1}},
        {"#12345", 0.3, {0, 0, 0, 0.3}},
        {"azul", 1, {0, 0, 0, 1}},
    };
    for (const auto& c : casos) {
        const Color got = hex_color(c.hex, c.alpha);
        EXPECT_NEAR(got.r, c.esperado.r, 1e-12) << c.hex;
        EXPECT_NEAR(got.g, c.esperado.g, 1e-12) << c.hex;
        EXPECT_NEAR(got.b, c.esperado.b, 1e-12) << c.hex;
        EXPECT_NEAR(got.a, c.esperado.a, 1e-12) << c.hex;
    }
}

// Eight drawing calls must leave exactly eight operations. The colour, width and dash setters add
// none of their own; their values show up inside the shapes drawn after them, so the indexes below
// follow the drawing calls alone.
TEST(Recording, EachShapeKeepsItsGeometryAndTheStateInForce) {
    Canvas c(true);
    c.set_stroke_color("#102033");
    c.set_fill_color("#DFF4F3", 0.5);
    c.set_line_width(0.8);
    c.rect(26, 633.89, 543.28, 34, true, true);
    c.set_dash(3, 2);
    c.line(26, 100, 55, 100);
    // Cleared between the line and the rounded rectangle, so the dash must be found on ops[1] and
    // be gone from ops[2].
    c.clear_dash();
    c.round_rect(31, 733, 152, 48, 5, false, true);
    c.circle(100, 200, 1.5, false, true);
    // The four numbers are two opposite corners, not a corner and a size: 40 to 44 and 50 to 52
    // are recorded as width 4 and height 2.
    c.ellipse(40, 50, 44, 52);
    c.arc(10, 20, 16, 26, 20, 140);
    // Each segment is given as x1, y1, x2, y2 and recorded as two points, so two segments make
    // four points. The polyline below keeps one point per vertex, three in all.
    c.lines({{0, 0, 1, 1}, {2, 2, 3, 3}});
    c.polyline({{1, 1}, {2, 3}, {4, 2}});

    const auto& ops = c.operations();
    ASSERT_EQ(ops.size(), 8u);

    EXPECT_EQ(ops[0].kind, OpKind::Rect);
    EXPECT_DOUBLE_EQ(ops[0].x, 26);
    EXPECT_DOUBLE_EQ(ops[0].y, 633.89);
    EXPECT_DOUBLE_EQ(ops[0].w, 543.28);
    EXPECT_DOUBLE_EQ(ops[0].h, 34);
    EXPECT_TRUE(ops[0].stroke && ops[0].fill);
    EXPECT_EQ(ops[0].stroke_color, hex_color("#102033"));
    EXPECT_EQ(ops[0].fill_color, hex_color("#DFF4F3", 0.5));
    EXPECT_DOUBLE_EQ(ops[0].line_width, 0.8);
    EXPECT_TRUE(ops[0].dash.empty());

    EXPECT_EQ(ops[1].kind, OpKind::Line);
    EXPECT_EQ(ops[1].dash, (std::vector<double>{3, 2}));
    EXPECT_DOUBLE_EQ(ops[1].x2, 55);
    EXPECT_TRUE(ops[2].dash.empty());

    EXPECT_EQ(ops[2].kind, OpKind::RoundRect);
    EXPECT_DOUBLE_EQ(ops[2].radius, 5);
    EXPECT_FALSE(ops[2].stroke);
    EXPECT_EQ(ops[3].kind, OpKind::Circle);
    EXPECT_DOUBLE_EQ(ops[3].radius, 1.5);
    EXPECT_EQ(ops[4].kind, OpKind::Ellipse);
    EXPECT_DOUBLE_EQ(ops[4].w, 4);
    EXPECT_DOUBLE_EQ(ops[4].h, 2);
    EXPECT_EQ(ops[5].kind, OpKind::Arc);
    EXPECT_DOUBLE_EQ(ops[5].start, 20);
    EXPECT_DOUBLE_EQ(ops[5].extent, 140);
    EXPECT_EQ(ops[6].kind, OpKind::Lines);
    EXPECT_EQ(ops[6].points.size(), 4u);
    EXPECT_EQ(ops[7].kind, OpKind::Polyline);
    EXPECT_EQ(ops[7].points.size(), 3u);
    for (const Op& op : ops) {
        EXPECT_EQ(op.page, 1);
        EXPECT_FALSE(op.clip.has_value());
    }
}

// Whatever the alignment, the recorded left end is x minus a share of the measured width. For a
// text 40 points wide placed at 200, that is 200 when left-aligned, 180 when centred and 160 when
// right-aligned.
TEST(Recording, TextAlignmentsAreRecordedWithTheirMeasuredLeftEnd) {
    struct Caso {
        Align align;
        double left_factor;  // of the width, subtracted from x
    };
    const Caso casos[] = {{Align::Left, 0}, {Align::Centre, 0.5}, {Align::Right, 1}};
    const QString texto = u8("Nível d'água:");
    for (const auto& caso : casos) {
        Canvas c(true);
        c.set_font(Font::HelveticaBold, 7.2);
        c.set_fill_color("#5E7080");
        if (caso.align == Align::Left) c.draw_string(200, 300, texto);
        if (caso.align == Align::Centre) c.draw_centred_string(200, 300, texto);
        if (caso.align == Align::Right) c.draw_right_string(200, 300, texto);
        ASSERT_EQ(c.operations().size(), 1u);
        const Op& op = c.operations()[0];
        // Measured with the same font and size the canvas was given; any other pair would shift
        // both the expected width and the expected left end.
        const double w = Canvas::string_width(texto, Font::HelveticaBold, 7.2);
        EXPECT_EQ(op.kind, OpKind::Text);
        EXPECT_EQ(op.text, texto);
        EXPECT_EQ(op.font, Font::HelveticaBold);
        EXPECT_DOUBLE_EQ(op.size, 7.2);
        EXPECT_EQ(op.align, caso.align);
        EXPECT_DOUBLE_EQ(op.width, w);
        EXPECT_DOUBLE_EQ(op.left, 200 - caso.left_factor * w);
        EXPECT_EQ(op.fill_color, hex_color("#5E7080"));
    }
}

// Two canvases draw the same things, one through the TextStyle overload and one through the
// separate setters, and their recordings are compared field by field. The text mixes accents,
// Greek and an emoji, so the measured widths must agree for those characters too.
TEST(Recording, AStyledTextIsTheSameAsFontColourAndAlignmentSetByHand) {
    const QString texto = u8("Solo γ φ 🏗 Nível");
    const TextStyle estilo = text_style(Font::HelveticaOblique, 6.8, "#0B4EA2", 0.5);
    for (Align a : {Align::Left, Align::Centre, Align::Right}) {
        Canvas por_estilo(true), a_mao(true);
        por_estilo.draw_text(120, 80, texto, estilo, a);
        // A shape drawn after the text shows which state the text left behind: its operation must
        // carry the same font, size and fill colour on both canvases.
        por_estilo.line(0, 0, 1, 1);
        a_mao.set_font(Font::HelveticaOblique, 6.8);
        a_mao.set_fill_color("#0B4EA2", 0.5);
        a_mao.draw_text(120, 80, texto, a);
        a_mao.line(0, 0, 1, 1);
        ASSERT_EQ(por_estilo.operations().size(), 2u);
        ASSERT_EQ(a_mao.operations().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const Op &x = por_estilo.operations()[i], &y = a_mao.operations()[i];
            EXPECT_EQ(x.kind, y.kind);
            EXPECT_EQ(x.font, y.font);
            EXPECT_DOUBLE_EQ(x.size, y.size);
            EXPECT_EQ(x.fill_color, y.fill_color);
            EXPECT_EQ(x.align, y.align);
            EXPECT_DOUBLE_EQ(x.left, y.left);
            EXPECT_DOUBLE_EQ(x.width, Canvas::string_width(x.text, estilo));
        }
        // The style stays in force, as set_font and set_fill_color would leave it.
        EXPECT_EQ(por_estilo.font(), Font::HelveticaOblique);
        EXPECT_DOUBLE_EQ(por_estilo.font_size(), 6.8);
        EXPECT_EQ(por_estilo.fill_color(), hex_color("#0B4EA2", 0.5));
        // This compares the length of the two outputs, not their bytes, so it complements the
        // field checks above rather than replacing them.
        EXPECT_EQ(por_estilo.to_bytes().size(), a_mao.to_bytes().size());
    }
}

TEST(Recording, AScopedSaveRestoresOnEveryWayOut) {
    Canvas c(true);
    c.set_stroke_color("#0B4EA2");
    auto desenha = [&](bool sai_cedo) {
        // The guard saves the state here and restores it when it goes out of scope, so the early
        // return below and the normal end both undo the clip, the translation and the colour.
        SavedState guarda(c);
        c.clip_rect(10, 10, 20, 20);
        c.translate(5, 5);
        c.set_stroke_color("#D64045");
        if (sai_cedo) return;
        c.line(0, 0, 1, 0);
    };
    for (bool sai_cedo : {false, true}) {
        desenha(sai_cedo);
        c.line(0, 0, 1, 0);
        // Refers to the line just drawn outside the lambda, whichever way the lambda ended. The
        // reference points into the canvas's own list, so it is read before the next pass records
        // anything.
        const Op& depois = c.operations().back();
        EXPECT_EQ(depois.depth, 0);
        EXPECT_FALSE(depois.clip.has_value());
        EXPECT_TRUE(depois.ctm.isIdentity());
        EXPECT_EQ(depois.stroke_color, hex_color("#0B4EA2"));
    }
    // One save and one restore for each of the two passes. A guard that restored twice, or missed
    // the early return, would upset this balance.
    const auto saves = of_kind(c, OpKind::SaveState), restores = of_kind(c, OpKind::RestoreState);
    EXPECT_EQ(saves.size(), 2u);
    EXPECT_EQ(restores.size(), 2u);
}

TEST(Recording, SavedStateRestoresColoursClipAndTransform) {
    Canvas c(true);
    c.set_stroke_color("#0B4EA2");
    c.set_line_width(2);
    // The blue stroke and the width of 2 are set before this point, so they are what
    // restore_state() must bring back.
    c.save_state();
    c.clip_rect(26, 90, 543, 543);
    c.translate(100, 150);
    c.set_stroke_color("#D64045");
    c.set_line_width(0.4);
    c.clip_rect(0, 0, 10, 10);  // in translated space
    // Comes after both clips, so it turns the line without affecting the clip rectangle expected
    // below.
    c.rotate(90);
    c.line(0, 0, 5, 0);
    c.restore_state();
    c.line(0, 0, 5, 0);

    const auto lines = of_kind(c, OpKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    const Op& inside = lines[0];
    EXPECT_EQ(inside.depth, 1);
    EXPECT_EQ(inside.stroke_color, hex_color("#D64045"));
    EXPECT_DOUBLE_EQ(inside.line_width, 0.4);
    ASSERT_TRUE(inside.clip.has_value());
    // The second clip, moved by the translation, covers x 100 to 110 and y 150 to 160. That lies
    // wholly inside the first one, so the intersection is the smaller square itself.
    EXPECT_EQ(*inside.clip, QRectF(100, 150, 10, 10));  // both clips intersected, on the page
    // The latest transform applies first: the quarter turn takes (5, 0) to (0, 5), then the
    // translation moves it to (100, 155). In the opposite order the point would land elsewhere.
    const QPointF end = inside.ctm.map(QPointF(5, 0));
    EXPECT_NEAR(end.x(), 100, 1e-9);  // rotated a quarter turn counter-clockwise
    EXPECT_NEAR(end.y(), 155, 1e-9);

    const Op& after = lines[1];
    EXPECT_EQ(after.depth, 0);
    EXPECT_EQ(after.stroke_color, hex_color("#0B4EA2"));
    EXPECT_DOUBLE_EQ(after.line_width, 2);
    EXPECT_FALSE(after.clip.has_value());
    EXPECT_TRUE(after.ctm.isIdentity());
}

// Three rectangles are drawn and only the middle one is recorded. Switching on does not bring back
// earlier shapes, and switching off keeps what was already recorded.
TEST(Recording, OffByDefaultAndSwitchable) {
    Canvas c;
    c.rect(0, 0, 1, 1);
    EXPECT_TRUE(c.operations().empty());
    c.set_recording(true);
    c.rect(0, 0, 1, 1);
    c.set_recording(false);
    c.rect(0, 0, 1, 1);
    EXPECT_EQ(c.operations().size(), 1u);
}

TEST(Pages, NewPagesKeepColoursAndFontButNotTransformOrClip) {
    Canvas c(true);
    c.set_fill_color("#0B4EA2");
    c.set_font(Font::HelveticaOblique, 5.4);
    // Left open on purpose across show_page(): the new page must start at depth 0, without this
    // level's translation and clip.
    c.save_state();
    c.translate(10, 10);
    c.clip_rect(0, 0, 50, 50);
    c.draw_string(0, 0, "um");
    c.show_page();
    c.draw_string(0, 0, "dois");
    c.restore_state();  // nothing left to restore on the new page: ignored
    c.show_page();
    EXPECT_EQ(c.page_count(), 2);

    const auto texts = of_kind(c, OpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].page, 1);
    EXPECT_EQ(texts[1].page, 2);
    EXPECT_EQ(texts[1].fill_color, hex_color("#0B4EA2"));
    EXPECT_EQ(texts[1].font, Font::HelveticaOblique);
    EXPECT_DOUBLE_EQ(texts[1].size, 5.4);
    EXPECT_TRUE(texts[1].ctm.isIdentity());
    EXPECT_FALSE(texts[1].clip.has_value());
    EXPECT_EQ(texts[1].depth, 0);
    // Neither the ignored restore nor the page change that closed the open level may appear as a
    // recorded restore.
    EXPECT_TRUE(of_kind(c, OpKind::RestoreState).empty());
    EXPECT_EQ(of_kind(c, OpKind::ShowPage).size(), 2u);
}

// Each of the first five calls carries one value that is NaN or infinite, and each must be dropped
// whole. The polyline is not shortened to its good point, and the translation leaves the transform
// as it was. The single operation left is the final rectangle.
TEST(Pages, NumbersThatAreNotFiniteAreIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TempDir dir;
    Canvas c(true);
    c.rect(nan, 0, 10, 10);
    c.line(0, 0, inf, 1);
    c.draw_string(nan, 10, "x");
    c.polyline({{0, 0}, {nan, 1}});
    c.translate(inf, 0);
    c.rect(1, 1, 2, 2);
    EXPECT_EQ(c.operations().size(), 1u);
    c.save(dir / "n.pdf");
    const auto pdf = read_pdf(dir / "n.pdf");
    ASSERT_TRUE(pdf.ok);
    EXPECT_EQ(pdf.pages.size(), 1u);
}

// The third page is already closed by show_page() when save() runs, and the file must still have
// three pages, not a blank fourth.
TEST(File, A4PagesOnlyTheThreeHelveticasAndCompressedContent) {
    TempDir dir;
    const auto path = dir / "sub" / "doc.pdf";  // missing folders are created
    {
        Canvas c;
        for (int i = 0; i < 3; ++i) {
            c.set_font(Font::Helvetica, 8);
            c.draw_string(40, 800, u8("Página %1 — Boletim de Sondagem").arg(i + 1));
            c.set_font(Font::HelveticaBold, 8);
            c.draw_string(40, 780, u8("Classificação"));
            c.set_font(Font::HelveticaOblique, 8);
            c.draw_string(40, 760, u8("Obs.: impenetrável"));
            c.show_page();
        }
        c.save(path);
    }
    const auto pdf = read_pdf(path);
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(pdf.pages.size(), 3u);
    for (const auto& p : pdf.pages) {
        EXPECT_NEAR(p.width, 595.28, 0.01);
        EXPECT_NEAR(p.height, 841.89, 0.01);
    }
    EXPECT_NE(pdf.pages[2].all_text.find("Página 3 — Boletim"), std::string::npos);
    EXPECT_NE(pdf.pages[0].all_text.find("impenetrável"), std::string::npos);
    std::vector<std::string> fonts = pdf.fonts;
    // Sorted so that the comparison does not depend on the order in which the reader lists the
    // fonts.
    std::sort(fonts.begin(), fonts.end());
    EXPECT_EQ(fonts, (std::vector<std::string>{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"}));

    const std::string bytes = read_file(path);
    EXPECT_NE(bytes.find("/FlateDecode"), std::string::npos);
    // The search stops before the cedilla, so it uses plain ASCII letters and does not depend on
    // how accented ones are encoded.
    EXPECT_EQ(bytes.find("Classifica"), std::string::npos);  // no plain content streams
    EXPECT_EQ(bytes.find("/FontFile"), std::string::npos);   // fonts referenced, not embedded
}

TEST(File, AnUntouchedCanvasGivesOneBlankPage) {
    TempDir dir;
    Canvas c;
    c.save(dir / "vazio.pdf");
    const auto pdf = read_pdf(dir / "vazio.pdf");
    ASSERT_TRUE(pdf.ok);
    EXPECT_EQ(pdf.pages.size(), 1u);
}

TEST(File, AFileThatCannotBeWrittenRaisesAPortugueseMessageAndKeepsTheOldOne) {
    TempDir dir;
    // The target's folder is a plain file: nothing can be written there.
    write_file(dir / "bloqueio", "x");
    Canvas c;
    c.draw_string(10, 10, "a");
    try {
        // Saving would need a folder named "bloqueio", but a plain file already has that name, so
        // the folder cannot be created and save() must throw.
        c.save(dir / "bloqueio" / "doc.pdf");
        FAIL() << "no error";
    } catch (const taludex::io::ErroGravacao& e) {
        const QString msg = QString::fromUtf8(e.what());
        EXPECT_TRUE(msg.contains(u8("Não foi possível gravar o PDF"))) << e.what();
        // The system's reason, not a guess about a viewer (which locks nothing here).
        EXPECT_FALSE(e.motivo.empty()) << e.what();
        // The reason is held in its own field and must also be part of the full message, so a
        // caller showing only what() still gives the cause.
        EXPECT_TRUE(msg.contains(QString::fromStdString(e.motivo))) << e.what();
        EXPECT_FALSE(msg.contains("visualizador")) << e.what();
    }
    // A target that is a folder is not replaced.
    fs::create_directories(dir / "pasta.pdf");
    // The same canvas is saved again after the failed attempt, now to a path that exists but is a
    // folder.
    EXPECT_THROW(c.save(dir / "pasta.pdf"), taludex::io::ErroGravacao);
    EXPECT_TRUE(fs::is_directory(dir / "pasta.pdf"));
}

TEST(File, ClippingAndTransformsHoldOnTheRenderedPage) {
    TempDir dir;
    const auto path = dir / "clip.pdf";
    {
        Canvas c;
        c.set_fill_color("#000000");
        c.save_state();
        c.clip_rect(100, 100, 50, 50);
        // The rectangle spans 50 to 250 both ways and the clip 100 to 150. The probes at (90, 125)
        // and (125, 160) below lie inside the rectangle but outside the clip, so ink there would
        // mean the clip was not applied.
        c.rect(50, 50, 200, 200, false, true);  // only the clipped square shows
        c.restore_state();
        c.save_state();
        c.translate(400, 400);
        c.rotate(90);
        c.rect(0, 0, 60, 10, false, true);  // turned upright: x 390..400, y 400..460
        c.restore_state();
        c.rect(300, 100, 20, 20, false, true);  // after restore: no clip, no transform
        c.save(path);
    }
    Render r(path);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.inked(125, 125));
    EXPECT_FALSE(r.inked(90, 125));
    EXPECT_FALSE(r.inked(125, 160));
    EXPECT_TRUE(r.inked(395, 450));
    // This point would be covered if the rotation were lost, since the unturned rectangle would
    // span x 400 to 460 and y 400 to 410.
    EXPECT_FALSE(r.inked(430, 405));
    EXPECT_TRUE(r.inked(310, 110));
}

TEST(File, OpacityReachesThePage) {
    TempDir dir;
    const auto path = dir / "alpha.pdf";
    {
        Canvas c;
        c.set_fill_color_rgb(0, 0, 0, 0.1);
        c.rect(100, 100, 50, 50, false, true);
        // Leaving out the opacity means fully opaque. The 0.1 set before must not linger, or the
        // second square would be too light to count as ink.
        c.set_fill_color_rgb(0, 0, 0);
        c.rect(200, 100, 50, 50, false, true);
        c.save(path);
    }
    Render r(path);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.inked(125, 125));  // 10 % black stays light
    EXPECT_TRUE(r.inked(225, 125));
}

TEST(File, DotsAreDiscsOnThePageAndLeaveTheStrokeAlone) {
    TempDir dir;
    const auto path = dir / "dots.pdf";
    Canvas c(true);
    c.set_stroke_color("#D64045");
    c.set_line_width(0.3);
    c.set_dash(2, 2);
    c.set_fill_color("#000000");
    // The dots come between the stroke settings and the line, so the line's recorded colour, width
    // and dash show whether drawing discs disturbed them.
    c.dots({{100, 100}, {200, 100}}, 4);
    c.line(300, 100, 400, 100);
    c.save(path);

    const auto& ops = c.operations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, OpKind::Dots);
    EXPECT_EQ(ops[0].points, (std::vector<QPointF>{{100, 100}, {200, 100}}));
    EXPECT_DOUBLE_EQ(ops[0].radius, 4);
    EXPECT_EQ(ops[1].stroke_color, hex_color("#D64045"));
    EXPECT_DOUBLE_EQ(ops[1].line_width, 0.3);
    EXPECT_EQ(ops[1].dash, (std::vector<double>{2, 2}));

    Render r(path);
    ASSERT_TRUE(r.ok());
    for (double cx : {100.0, 200.0}) {
        EXPECT_TRUE(r.inked(cx, 100));
        // 2.5 points from the centre is inside the radius of 4, so the disc is filled and not just
        // marked at its middle; 5.5 points away is outside.
        EXPECT_TRUE(r.inked(cx + 2.5, 100));
        EXPECT_TRUE(r.inked(cx, 102.5));
        EXPECT_FALSE(r.inked(cx + 5.5, 100));
        // Offset by 3.5 both ways, this point is about 4.95 from the centre: outside a disc of
        // radius 4, yet inside a square 8 points wide.
        EXPECT_FALSE(r.inked(cx + 3.5, 103.5));  // round, not square
    }
    // Halfway between the two centres, where ink would mean the points had been joined by a line.
    EXPECT_FALSE(r.inked(150, 100));
}

TEST(File, PicturesKeepTheirTransparencyOnThePage) {
    TempDir dir;
    // Left half opaque red, right half fully transparent.
    QImage img(40, 20, QImage::Format_ARGB32);
    // A QImage built from a size starts with undefined pixels, so the right half must be cleared
    // explicitly to be transparent.
    img.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) img.setPixelColor(x, y, QColor(255, 0, 0));
    const auto path = dir / "t.pdf";
    {
        Canvas c;
        c.set_fill_color("#0000FF");
        c.rect(100, 100, 80, 40, false, true);
        // The 40 by 20 picture is stretched to 80 by 40 points, two points per pixel, so its red
        // half ends at x = 140. The samples at x = 120 and x = 160 fall in the middle of each
        // half, away from any blending at the edge.
        EXPECT_TRUE(c.draw_image(img, 100, 100, 80, 40));
        c.save(path);
    }
    Render r(path);
    ASSERT_TRUE(r.ok());
    const QColor left = r.color(120, 120), right = r.color(160, 120);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_LT(right.red(), 60);  // the blue shows through
    EXPECT_GT(right.blue(), 200);
}

TEST(File, SavingTwiceWritesTheSameDocument) {
    TempDir dir;
    Canvas c;
    c.draw_string(40, 800, QString::fromUtf8("Relatório"));
    c.save(dir / "a.pdf");
    // The first save must leave the canvas intact: the second file has to hold the same single
    // page, with no page added and no text lost.
    c.save(dir / "b.pdf");
    const auto a = read_pdf(dir / "a.pdf"), b = read_pdf(dir / "b.pdf");
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.pages.size(), 1u);
    EXPECT_EQ(b.pages.size(), 1u);
    EXPECT_EQ(a.pages[0].all_text, b.pages[0].all_text);
}

TEST(File, ATextOfMoreThan65535BytesIsDrawnWholeAndLeavesThePageIntact) {
    TempDir dir;
    const auto path = dir / "longo.pdf";
    {
        Canvas c;
        c.set_font(Font::Helvetica, 6);
        // 70,000 letters plus four more characters make 70,004 bytes, past the 65,535 limit in the
        // test's name. The text is far wider than the page, so most of it runs off the right edge.
        c.draw_string(10, 700, QString(70000, 'a') + QStringLiteral(" fim"));
        c.draw_string(10, 600, QStringLiteral("depois"));
        c.rect(10, 10, 50, 50);
        c.save(path);
    }
    const auto pdf = read_pdf(path);
    ASSERT_TRUE(pdf.ok);
    // Drawn after the long text, so finding this word shows that the page content was still
    // readable past it.
    EXPECT_NE(pdf.pages.at(0).all_text.find("depois"), std::string::npos);
    // At 6 points a Helvetica "a" is about 3.3 points wide, so roughly 175 of them fit between x =
    // 10 and the page edge. A run of 100 is therefore well within what the reader can find on the
    // page.
    EXPECT_NE(pdf.pages.at(0).all_text.find(std::string(100, 'a')),
              std::string::npos);  // the part on the page
}
