// Emoji and other characters no standard font has: each grapheme cluster is
// drawn by Qt as a picture on the baseline, measured as it is drawn, embedded
// once per document; texts the standard fonts show stay exactly as they were.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <memory>

#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_cluster.h"
#include "pdf/taludex_canvas_text.h"
#include "support/test_support.h"

using namespace taludex;
using namespace taludex::pdf;
using test::read_file;
using test::read_pdf;
using test::TempDir;

namespace {

// Qt's fonts need a GUI application, as the window has.
class GuiApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char nome[] = "test_canvas_emoji";
        static char* argv[] = {nome, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};
const auto* const gui_env = ::testing::AddGlobalTestEnvironment(new GuiApp);

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

int count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

// What encode() made of a text: W (standard font), S (Symbol font), G (vector
// symbol, M for the missing-glyph box) or P (picture, with its cluster).
QString kinds(const std::vector<text::Run>& runs) {
    QString out;
    for (const text::Run& r : runs) {
        if (!out.isEmpty()) out += ' ';
        if (r.is_picture)
            out += QStringLiteral("P:") + r.cluster;
        else if (r.is_glyph)
            out += r.glyph == text::Glyph::Missing ? QStringLiteral("M") : QStringLiteral("G");
        else
            out += r.symbol ? QStringLiteral("S") : QStringLiteral("W");
    }
    return out;
}

// The page rendered by poppler at `dpi`, as a picture.
QImage render(const std::filesystem::path& p, double dpi) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(p.string()));
    if (!doc) return {};
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    poppler::page_renderer r;
    r.set_render_hint(poppler::page_renderer::antialiasing, true);
    const poppler::image img = r.render_page(page.get(), dpi, dpi);
    if (!img.is_valid()) return {};
    QImage out(reinterpret_cast<const uchar*>(img.const_data()), img.width(), img.height(),
               img.bytes_per_row(), QImage::Format_ARGB32);
    return out.copy();
}

// Pixels of the rectangle (points, origin at the bottom left) that are not
// white, and those of them that are not grey either.
struct Tinta {
    int escuros = 0, coloridos = 0;
};
Tinta ink(const QImage& img, const QRectF& r, double dpi, double page_h) {
    const double k = dpi / 72.0;
    Tinta t;
    for (int y = int((page_h - r.bottom()) * k); y < int((page_h - r.top()) * k); ++y)
        for (int x = int(r.left() * k); x < int(r.right() * k); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int hi = std::max({c.red(), c.green(), c.blue()}),
                      lo = std::min({c.red(), c.green(), c.blue()});
            if (lo < 200) ++t.escuros;
            if (hi - lo > 40) ++t.coloridos;
        }
    return t;
}

std::vector<const Op*> of_kind(const Canvas& c, OpKind k) {
    std::vector<const Op*> r;
    for (const Op& op : c.operations())
        if (op.kind == k) r.push_back(&op);
    return r;
}

}  // namespace

TEST(EmojiClusters, EachClusterIsOnePictureAndTheRestStaysText) {
    struct Caso {
        const char* texto;
        const char* runs;
    };
    const Caso casos[] = {
        {"Praia 🌊 e 🪨", "W P:🌊 W P:🪨"},
        {"😀", "P:😀"},
        // Variation selector, skin tone, flag, keycap, joined sequences: one
        // picture each.
        {"⚠️ atenção", "P:⚠️ W"},
        {"👍🏽ok", "P:👍🏽 W"},
        {"🇧🇷🇵🇹", "P:🇧🇷 P:🇵🇹"},
        {"1️⃣ furo", "P:1️⃣ W"},
        {"👷‍♂️ e 👨‍👩‍👧", "P:👷‍♂️ W P:👨‍👩‍👧"},
        // Other scripts, letter by letter, with the text around them.
        {"中文 Ж", "P:中 P:文 W P:Ж"},
        // What the standard fonts and symbols show is left to them, next to a
        // picture as well.
        {"γ ≥ 2 🌊", "S W G W P:🌊"},
        {"✔ ok ✓", "G W G"},
        // A letter with an emoji selector stays a letter; a joiner between
        // letters adds nothing.
        {"©️ a\u200Db", "W"},
    };
    for (const auto& c : casos) EXPECT_EQ(kinds(text::encode(u8(c.texto))), u8(c.runs)) << c.texto;
    // A character no font of the system has: the missing-glyph box, never "?".
    const QString nada = QString::fromUcs4(U"a\U0010FFFDb", 3);
    EXPECT_EQ(kinds(text::encode(nada)), QStringLiteral("W M W"));
    EXPECT_EQ(text::shown_text(nada), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(text::shown_text(u8("Praia 🌊 👷‍♂️")), u8("Praia 🌊 👷‍♂️"));
}

TEST(EmojiClusters, EverySequenceAdvancesAsOneEmoji) {
    const int um = cluster::advance(u8("😀"), Font::Helvetica).value_or(0);
    EXPECT_GT(um, 800);
    for (const char* c : {"1️⃣", "#️⃣", "👷‍♂️", "🇧🇷", "👍🏽", "⚠️", "❤️",
                          "🏳️‍🌈", "👁️‍🗨️"})
        EXPECT_EQ(cluster::advance(u8(c), Font::Helvetica), um) << c;
}

TEST(EmojiClusters, TextsTheStandardFontsShowAreUnchanged) {
    // The runs and widths these texts had before pictures existed.
    const Font fontes[] = {Font::Helvetica, Font::HelveticaBold, Font::HelveticaOblique};
    const char* const textos[] = {
        "Argila siltosa com areia fina, muito mole a mole, cinza escura (aluvião)",
        "SPT 12/30 — Nº 1ª 2² 3³ Ø · × ½ € … • ‘x’ “y” ™ Ÿ",
        "ÁÉÍÓÚáéíóúÂÊÔâêôÃÕãõÇçÜü",
        "▼ INÍCIO DA ROTATIVA ≥ 10 cm, ≤ 5, ≠ 0 → ← ↑ ↓ −3 ✓ ✔ ✗ Δh ∆ ● ○ ■ □ ▲ ▶ ◀ ▽ △",
        "γ = 18 kN/m³, φ' = 30°, σ ≈ 2 ∞ ∑ ∂ ∫ ≡ ∈",
        "a\u2009b\u00A0c\u202Fd x\u200By\uFEFFz pré‐moldado 5′ 6″ 10 μm 25 ℃ № 7 ⌀ 75",
        "ﬁm Ｆｕｒｏ ① Ștefan ă ő",
        "a\tb\nc\r\nd ok\u0007!",
        "",
    };
    QString dump;
    for (const char* t : textos) {
        const QString s = u8(t);
        for (const text::Run& r : text::encode(s)) {
            ASSERT_FALSE(r.is_picture) << t;
            if (r.is_glyph)
                dump += QStringLiteral("G%1 ").arg(int(r.glyph));
            else
                dump += (r.symbol ? QStringLiteral("S:") : QStringLiteral("W:")) +
                        QString::fromLatin1(r.bytes.toHex()) + ' ';
        }
        dump += '\n';
        for (Font f : fontes) dump += QString::number(Canvas::string_width(s, f, 7.5), 'f', 6) + ' ';
        dump += '\n';
    }
    EXPECT_EQ(dump.toStdString(), read_file(test::fixture("pdf", "runs_winansi.txt")));
}

TEST(EmojiOnThePage, PicturesStandWhereTheMeasuredAdvancesPutThem) {
    TempDir dir;
    const auto path = dir / "emoji.pdf";
    const QString texto = u8("Praia 🌊 rocha 🪨 equipe 👷‍♂️ fim");
    const double size = 12;
    Canvas c(true);
    c.set_font(Font::Helvetica, size);
    c.set_fill_color(QStringLiteral("#000000"));
    c.draw_string(60, 700, texto);
    c.set_font(Font::HelveticaBold, 9);
    c.draw_right_string(540, 600, texto);
    c.save(path);

    const auto textos = of_kind(c, OpKind::Text);
    const auto imagens = of_kind(c, OpKind::Image);
    ASSERT_EQ(textos.size(), 2u);
    ASSERT_EQ(imagens.size(), 6u);  // three clusters in each text, the joined one whole
    const QString clusters[] = {u8("🌊"), u8("🪨"), u8("👷‍♂️")};
    const QString antes[] = {u8("Praia "), u8("Praia 🌊 rocha "), u8("Praia 🌊 rocha 🪨 equipe ")};
    for (int t = 0; t < 2; ++t) {
        const Op& op = *textos[size_t(t)];
        EXPECT_DOUBLE_EQ(op.width, Canvas::string_width(texto, op.font, op.size));
        for (int k = 0; k < 3; ++k) {
            const Op& img = *imagens[size_t(t * 3 + k)];
            EXPECT_EQ(img.text, clusters[k]);
            EXPECT_TRUE(img.image.isEmpty());
            // Inside its advance, on the baseline, about as tall as the letters.
            const double pen = op.left + Canvas::string_width(antes[k], op.font, op.size);
            const double adv = Canvas::string_width(clusters[k], op.font, op.size);
            EXPECT_GT(adv, 0.8 * op.size) << t << k;
            EXPECT_GE(img.drawn.left(), pen - 0.05 * op.size) << t << k;
            EXPECT_LE(img.drawn.right(), pen + adv + 0.05 * op.size) << t << k;
            EXPECT_LT(img.drawn.top(), op.y + 0.05 * op.size) << t << k;
            EXPECT_GT(img.drawn.bottom(), op.y + 0.6 * op.size) << t << k;
            EXPECT_LT(img.drawn.bottom(), op.y + op.size) << t << k;
            EXPECT_GE(img.pixels.height(), int(img.drawn.height() * 3.5)) << "printable resolution";
        }
    }
    // The words after each picture start where the measured width puts them,
    // and the right-aligned text ends at its x.
    const auto pdf = read_pdf(path);
    ASSERT_TRUE(pdf.ok);
    const std::string all = pdf.pages[0].all_text;
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
    for (const char* w : {"Praia", "rocha", "equipe", "fim"}) EXPECT_NE(all.find(w), std::string::npos) << w;
    const double h = pdf.pages[0].height;
    for (const Op* op : textos) {
        const double base = h - op->y;
        auto word = [&](const char* w) {
            for (const auto& t : pdf.pages[0].texts)
                if (t.text == w && std::abs(t.y + t.h - base) < op->size * 0.5) return t;
            ADD_FAILURE() << w;
            return test::PdfText{};
        };
        EXPECT_NEAR(word("rocha").x, op->left + Canvas::string_width(u8("Praia 🌊 "), op->font, op->size),
                    0.05);
        const auto fim = word("fim");
        EXPECT_NEAR(fim.x,
                    op->left + Canvas::string_width(u8("Praia 🌊 rocha 🪨 equipe 👷‍♂️ "),
                                                    op->font, op->size),
                    0.05);
        EXPECT_NEAR(fim.x + fim.w, op->left + op->width, 0.05);
    }
    // Read back, the emoji's places hold its colours.
    const QImage page = render(path, 100);
    ASSERT_FALSE(page.isNull());
    for (const Op* img : imagens) {
        const double area = img->drawn.width() * img->drawn.height() * (100 / 72.0) * (100 / 72.0);
        const Tinta t = ink(page, img->drawn, 100, h);
        EXPECT_GT(t.escuros, area / 4) << img->text.toStdString();
        if (img->text != u8("🪨")) EXPECT_GT(t.coloridos, area / 4) << img->text.toStdString();
    }
    const Tinta praia = ink(page, QRectF(60, 697, 30, 10), 100, h);  // black on white
    EXPECT_GT(praia.escuros, 20);
    EXPECT_EQ(praia.coloridos, 0);
}

TEST(EmojiOnThePage, TheSameEmojiIsEmbeddedOncePerDocument) {
    TempDir dir;
    // In any face and colour of the text, an emoji is the same picture.
    auto imagens = [&](std::initializer_list<const char*> textos, const char* nome) {
        Canvas c;
        double y = 800;
        int k = 0;
        for (const char* t : textos) {
            const Font faces[] = {Font::Helvetica, Font::HelveticaBold, Font::HelveticaOblique};
            c.draw_text(
                40, y, u8(t),
                text_style(faces[k % 3], 8, k % 2 ? QStringLiteral("#0B4EA2") : QStringLiteral("#000000")));
            ++k;
            y -= 20;
            if (y < 700) {
                c.show_page();
                y = 800;
            }
        }
        c.save(dir / nome);
        return count(read_file(dir / nome), "/Subtype /Image");
    };
    const int um = imagens({"🌊"}, "um.pdf");
    EXPECT_GE(um, 1);
    EXPECT_EQ(imagens({"🌊 mar 🌊", "🌊", "🌊", "🌊", "🌊", "🌊", "🌊 de novo, noutra página"}, "muitos.pdf"), um);
    EXPECT_EQ(imagens({"👷‍♂️", "👷‍♂️ 👷‍♂️"}, "zwj.pdf"), um);
    EXPECT_EQ(imagens({"🌊 🪨"}, "dois.pdf"), 2 * um);
    // A letter of another script takes the text's face and colour.
    EXPECT_EQ(imagens({"Ж", "Ж"}, "letras.pdf"), 2 * imagens({"Ж"}, "letra.pdf"));
}

TEST(EmojiFitting, WrappedAndFittedTextsKeepToTheirWidth) {
    const QString texto =
        QStringList{u8("Areia 🌊 fina com pedregulhos 🪨🪨🪨 e blocos ⚠️ ver"),
                    u8("👷‍♂️👷‍♂️👷‍♂️👷‍♂️👷‍♂️👷‍♂️"),
                    u8("🇧🇷🇧🇷🇧🇷🇧🇷"), u8("1️⃣2️⃣3️⃣"), u8("ЖЖЖЖЖЖЖЖ")}
            .join(' ');
    const QStringList inteiros = {u8("🌊"),  u8("🪨"),    u8("⚠️"),  u8("👷‍♂️"),
                                  u8("🇧🇷"), u8("1️⃣"), u8("2️⃣"), u8("3️⃣"),
                                  u8("Ж")};
    for (double largura : {18.0, 30.0, 55.0, 120.0}) {
        const QStringList linhas = caber::quebrar_partindo(texto, Font::Helvetica, 8, largura);
        QString junto;
        for (const QString& l : linhas) {
            EXPECT_LE(Canvas::string_width(l, Font::Helvetica, 8), largura + 1e-9) << l.toStdString();
            // No cluster is cut in two.
            for (const text::Run& r : text::encode(l))
                if (r.is_picture) EXPECT_TRUE(inteiros.contains(r.cluster)) << r.cluster.toStdString();
            junto += l;
        }
        EXPECT_EQ(junto.count(u8("👷‍♂️")), 6);
        EXPECT_EQ(junto.count(u8("🇧🇷")), 4);
        const QString cortado = caber::elidir(texto, Font::Helvetica, 8, largura);
        EXPECT_LE(Canvas::string_width(cortado, Font::Helvetica, 8), largura + 1e-9);
    }
}

TEST(EmojiOnThePage, ACharacterNoFontHasIsAHollowBoxInItsAdvance) {
    TempDir dir;
    const auto path = dir / "nada.pdf";
    const QString texto = QString::fromUcs4(U"ab\U0010FFFDcd", 5);
    Canvas c(true);
    c.set_font(Font::Helvetica, 20);
    c.draw_string(100, 700, texto);
    c.save(path);
    EXPECT_TRUE(of_kind(c, OpKind::Image).empty());
    const auto pdf = read_pdf(path);
    ASSERT_TRUE(pdf.ok);
    EXPECT_EQ(pdf.pages[0].all_text.find('?'), std::string::npos);
    const double pen = 100 + Canvas::string_width("ab", Font::Helvetica, 20);
    const double adv = text::glyph_advance(text::Glyph::Missing) * 20 / 1000.0;
    EXPECT_NEAR(Canvas::string_width(texto, Font::Helvetica, 20),
                pen - 100 + adv + Canvas::string_width("cd", Font::Helvetica, 20), 1e-9);
    const QImage page = render(path, 144);
    const double h = pdf.pages[0].height;
    // Its outline is drawn, its inside left empty.
    EXPECT_GT(ink(page, QRectF(pen, 700, adv, 15), 144, h).escuros, 40);
    EXPECT_EQ(ink(page, QRectF(pen + 0.35 * adv, 704, 0.3 * adv, 6), 144, h).escuros, 0);
}
