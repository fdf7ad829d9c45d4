#pragma once
// How the canvas turns our Unicode texts into what the standard fonts can
// show: WinAnsi bytes for everything that encoding has, small vector shapes
// for the few symbols it lacks, a plain-letter fallback where one is close,
// and a picture drawn by Qt for the rest (emoji, other scripts).
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "pdf/taludex_canvas.h"

namespace taludex::pdf::text {

// Symbols outside WinAnsi that are drawn as vector shapes.
enum class Glyph {
    Minus,
    LessEqual,
    GreaterEqual,
    NotEqual,
    ArrowRight,
    ArrowLeft,
    ArrowUp,
    ArrowDown,
    TriangleDown,
    TriangleUp,
    TriangleRight,
    TriangleLeft,
    DiscFilled,
    Circle,
    SquareFilled,
    Square,
    Check,
    CheckHeavy,
    Cross,
    Delta,
    TriangleDownOutline,  // ▽, the water level's mark
    TriangleUpOutline,
    Missing,  // a hollow box: no font of the system has the character
};

// A piece of a text: WinAnsi bytes in the font, bytes of the standard Symbol
// font (Greek letters and mathematical signs), one vector symbol, or one
// grapheme cluster drawn as a picture.
struct Run {
    bool is_glyph = false;
    bool symbol = false;  // bytes are in the Symbol font's own encoding
    QByteArray bytes;     // when neither glyph nor picture
    Glyph glyph = Glyph::Minus;
    bool is_picture = false;
    QString cluster;  // when is_picture
};

// What the document properties and bookmarks (whose text is not drawn by
// the canvas) put for a character their encoding lacks.
inline constexpr char STAND_IN = '?';

// The Symbol font's code of a code point, or -1 when it has none we use.
int symbol_code(char32_t u);

// The WinAnsi code of a code point, or -1 when the encoding has none.
int winansi_code(char32_t u);

// The text as runs. A grapheme cluster no standard font can show, or that
// asks for an emoji, becomes a picture (Glyph::Missing when no font of the
// system has it either); invisible characters (joiners, variation selectors,
// combining marks) are left out.
std::vector<Run> encode(const QString& text);

// The same text with every vector symbol and left-out character made visible
// in plain Unicode, for checks: what encode() will put on the page (a
// picture's cluster as it is, the missing-glyph box as U+FFFD).
QString shown_text(const QString& text);

// Glyph advances of the standard fonts per WinAnsi code, in 1/1000 em.
const std::array<std::uint16_t, 256>& widths(Font font);
// Glyph advances of the Symbol font per code, in 1/1000 em.
const std::array<std::uint16_t, 256>& symbol_widths();
// Advance of a vector symbol, in 1/1000 em.
int glyph_advance(Glyph g);
// The code point a vector symbol stands for.
char32_t glyph_char(Glyph g);

// Width of the runs, in points (a picture by its cluster's advance).
double runs_width(const std::vector<Run>& runs, Font font, double size);

// The symbol's outline in em units (origin on the baseline at the left end of
// the advance). `stroked` tells whether it is stroked (with `weight` em wide
// lines) or filled.
struct GlyphShape {
    Path path;
    bool stroked = true;
    double weight = 0;
};
GlyphShape glyph_shape(Glyph g, bool bold);

const char* font_name(Font font);
inline constexpr const char* SYMBOL_FONT = "Symbol";

}  // namespace taludex::pdf::text
