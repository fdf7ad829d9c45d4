// Text on the canvas: WinAnsi conversion, the stand-ins for what WinAnsi
// lacks, and widths that agree with the fonts' metrics and with the page.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>

#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_text.h"
#include "support/test_support.h"

using namespace taludex::pdf;
using taludex::test::read_pdf;
using taludex::test::TempDir;

namespace {
QString u8(const char* s) {
    return QString::fromUtf8(s);
}
}  // namespace

TEST(WinAnsi, CodesOfTheCharactersWePrint) {
    struct Caso {
        char32_t u;
        int code;
    };
    const Caso casos[] = {
        {U'A', 0x41}, {U' ', 0x20},    {U'~', 0x7E},    {U'ç', 0xE7},      {U'Ã', 0xC3}, {U'ª', 0xAA},
        {U'º', 0xBA}, {U'²', 0xB2},    {U'³', 0xB3},    {U'Ø', 0xD8},      {U'·', 0xB7}, {U'×', 0xD7},
        {U'÷', 0xF7}, {U'°', 0xB0},    {U'µ', 0xB5},    {U'\u00A0', 0xA0}, {U'€', 0x80}, {U'‚', 0x82},
        {U'…', 0x85}, {U'•', 0x95},    {U'–', 0x96},    {U'—', 0x97},      {U'‘', 0x91}, {U'’', 0x92},
        {U'“', 0x93}, {U'”', 0x94},    {U'™', 0x99},    {U'Ÿ', 0x9F},      {U'≥', -1},   {U'▼', -1},
        {U'−', -1},   {U'\u0081', -1}, {U'\u007F', -1}, {U'\t', -1},       {U'😀', -1},
    };
    for (const auto& c : casos) EXPECT_EQ(text::winansi_code(c.u), c.code) << int(c.u);
}

TEST(WinAnsi, WhatIsShownForEachKindOfCharacter) {
    struct Caso {
        const char* entrada;
        const char* mostrado;
    };
    const Caso casos[] = {
        // WinAnsi letters and signs stay as they are (none decomposed).
        {"ÁÉÍÓÚáéíóúÂÊÔâêôÃÕãõÇçÜü", "ÁÉÍÓÚáéíóúÂÊÔâêôÃÕãõÇçÜü"},
        {"Nº 1ª 2² 3³ Ø — … · × ½", "Nº 1ª 2² 3³ Ø — … · × ½"},
        // Symbols drawn as vector shapes.
        {"▼ INÍCIO DA ROTATIVA", "▼ INÍCIO DA ROTATIVA"},
        {"≥ 10 cm, ≤ 5, ≠ 0", "≥ 10 cm, ≤ 5, ≠ 0"},
        {"a → b ← c ↑ ↓", "a → b ← c ↑ ↓"},
        {"−3", "−3"},
        {"✓ ok ✔ ✗ Δh ∆", "✓ ok ✔ ✗ Δh Δ"},
        {"● ○ ■ □ ▲ ▶ ◀ ► ◄", "● ○ ■ □ ▲ ▶ ◀ ▶ ◀"},
        // The water level's mark, open as engineers draw it.
        {"▽ N.A. △ ▿", "▽ N.A. △ ▽"},
        // Close plain stand-ins.
        {"a\u2009b\u00A0c\u202Fd", "a b\u00A0c d"},
        {"x\u200By\uFEFFz", "xyz"},
        {"pré‐moldado", "pré-moldado"},
        {"5′ 6″", "5' 6\""},
        {"10 μm", "10 µm"},
        {"25 ℃", "25 °C"},
        {"№ 7", "Nº 7"},
        {"⌀ 75", "Ø 75"},
        // Greek letters and mathematical signs in the standard Symbol font.
        {"γ = 18 kN/m³, φ' = 30°, σ ≈ 2", "γ = 18 kN/m³, φ' = 30°, σ ≈ 2"},
        {"ΑΒΓ αβγδεζηθικλνξοπρςστυφχψω", "ΑΒΓ αβγδεζηθικλνξοπρςστυφχψω"},
        {"∞ ∑ ∂ ∫ ≡ ∈", "∞ ∑ ∂ ∫ ≡ ∈"},
        // Compatibility forms and accents WinAnsi lacks fall back to letters.
        {"ﬁm", "fim"},
        {"Ｆｕｒｏ ①", "Furo 1"},
        {"Ștefan ă ő", "Stefan a o"},
        // Line breaks and tabs become blanks; controls and joiners go.
        {"a\tb\nc\r\nd", "a b c d"},
        {"ok\u0007!", "ok!"},
    };
    for (const auto& c : casos) {
        const QString shown = text::shown_text(u8(c.entrada));
        EXPECT_EQ(shown, u8(c.mostrado)) << c.entrada;
        EXPECT_FALSE(shown.contains(QChar(0xFFFD))) << c.entrada;
    }
    // What only Qt's fonts could draw, with no GUI application to draw it
    // (as here): the missing-glyph box, one per grapheme cluster (a skin
    // tone, a joined family, a variation selector add none), never "?".
    const Caso sem_fontes[] = {
        {"💾 Salvar 😀", "� Salvar �"},
        {"👍🏽 ❤️ 👨‍👩‍👧", "� � �"},
        {"中文 Ł", "�� �"},
    };
    for (const auto& c : sem_fontes) EXPECT_EQ(text::shown_text(u8(c.entrada)), u8(c.mostrado)) << c.entrada;
}

TEST(StringWidth, MatchesTheFontMetrics) {
    // Advances from the fonts' AFM files, in 1/1000 em.
    struct Caso {
        const char* texto;
        Font fonte;
        double tamanho;
        double esperado;
    };
    const Caso casos[] = {
        {"Boletim", Font::Helvetica, 10, (667 + 556 + 222 + 556 + 278 + 222 + 833) / 100.0},
        {"Boletim", Font::HelveticaOblique, 10, (667 + 556 + 222 + 556 + 278 + 222 + 833) / 100.0},
        {"Boletim", Font::HelveticaBold, 10, (722 + 611 + 278 + 556 + 333 + 278 + 889) / 100.0},
        {"Ação", Font::Helvetica, 10, (667 + 500 + 556 + 556) / 100.0},
        {"Nº", Font::HelveticaBold, 10, (722 + 365) / 100.0},
        {"kgf/cm²", Font::Helvetica, 4.4, (500 + 556 + 278 + 278 + 500 + 833 + 333) * 4.4 / 1000},
        {"1ª e 2ª", Font::HelveticaBold, 5.4, (556 + 370 + 278 + 556 + 278 + 556 + 370) * 5.4 / 1000},
        {"—", Font::Helvetica, 7.2, 7.2},
        {"…•€", Font::Helvetica, 10, (1000 + 350 + 556) / 100.0},
        {"W i", Font::HelveticaBold, 10, (944 + 278 + 278) / 100.0},
        {"", Font::Helvetica, 10, 0},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(Canvas::string_width(u8(c.texto), c.fonte, c.tamanho), c.esperado, 1e-9) << c.texto;
}

TEST(StringWidth, CountsWhatIsDrawnInsteadOfMissingCharacters) {
    const double a = Canvas::string_width("a", Font::Helvetica, 8);
    const double tri = text::glyph_advance(text::Glyph::TriangleDown) * 8 / 1000.0;
    EXPECT_NEAR(Canvas::string_width(u8("a▼a"), Font::Helvetica, 8), 2 * a + tri, 1e-9);
    // A stand-in measures as the text it becomes; dropped characters measure nothing.
    EXPECT_DOUBLE_EQ(Canvas::string_width(u8("ﬁ"), Font::Helvetica, 8),
                     Canvas::string_width("fi", Font::Helvetica, 8));
    EXPECT_DOUBLE_EQ(Canvas::string_width(u8("a😀"), Font::Helvetica, 8),
                     a + text::glyph_advance(text::Glyph::Missing) * 8 / 1000.0);
    // Symbol-font letters measure by that font's metrics (gamma 411, phi 521).
    EXPECT_NEAR(Canvas::string_width(u8("γφ"), Font::Helvetica, 10), (411 + 521) / 100.0, 1e-9);
    EXPECT_GT(Canvas::string_width(u8("≥"), Font::Helvetica, 8), 0);
}

TEST(TextOnThePage, AccentsAndSymbolsReadBackAndAlignmentsUseTheMeasuredWidth) {
    TempDir dir;
    const auto path = dir / "texto.pdf";
    const QString right = u8("Medição ▼ nº");
    const QString centred = u8("Classificação ≥ Média(o)");
    {
        Canvas c;
        c.set_font(Font::Helvetica, 10);
        c.draw_string(100, 700, u8("Sondagem à Percussão — 1ª e 2ª · kgf/cm² · Ø"));
        c.set_font(Font::HelveticaBold, 12);
        c.draw_right_string(500, 650, right);
        c.set_font(Font::HelveticaOblique, 9);
        c.draw_centred_string(300, 600, centred);
        c.save(path);
    }
    const auto pdf = read_pdf(path);
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(pdf.pages.size(), 1u);
    const std::string all = pdf.pages[0].all_text;
    for (const char* w : {"Sondagem", "Percussão", "—", "1ª", "2ª", "kgf/cm²", "Ø", "Medição", "nº",
                          "Classificação", "Média(o)"})
        EXPECT_NE(all.find(w), std::string::npos) << w;
    EXPECT_EQ(all.find('?'), std::string::npos);

    auto word = [&](const std::string& t) {
        const auto& ts = pdf.pages[0].texts;
        auto it = std::find_if(ts.begin(), ts.end(), [&](const auto& x) { return x.text == t; });
        EXPECT_NE(it, ts.end()) << t;
        return it == ts.end() ? taludex::test::PdfText{} : *it;
    };
    // The first word of a right-aligned text starts one measured width left of x.
    EXPECT_NEAR(word("Medição").x, 500 - Canvas::string_width(right, Font::HelveticaBold, 12), 0.05);
    EXPECT_NEAR(word("Classificação").x, 300 - Canvas::string_width(centred, Font::HelveticaOblique, 9) / 2,
                0.05);
    // The word after a vector symbol starts where the measured advance puts it.
    EXPECT_NEAR(word("nº").x,
                500 - Canvas::string_width(right, Font::HelveticaBold, 12) +
                    Canvas::string_width(u8("Medição ▼ "), Font::HelveticaBold, 12),
                0.05);
}
