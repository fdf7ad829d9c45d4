/*
 * Turns text into runs of four kinds (WinAnsi bytes, Symbol font bytes, drawn glyphs and pictures
 * of grapheme clusters) and measures them. encode tries the cheapest way first: plain Latin as one
 * run, then character by character, and cluster by cluster only when that cannot show the text.
 * shown_text turns the runs back into characters, and runs_width adds up their advances from width
 * tables built once per process. A drawn glyph is described by glyph_for, glyph_advance,
 * glyph_char and glyph_shape together, so a change to one usually needs the others.
 */
#include "pdf/taludex_canvas_text.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <hpdf.h>

#include <algorithm>
#include <optional>

#include "pdf/taludex_canvas_cluster.h"

namespace taludex::pdf::text {

namespace {

// The codes 0x80..0x9F of WinAnsi (0 where the encoding leaves a hole).
constexpr char16_t WINANSI_80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Greek letters and mathematical signs of the standard Symbol font, by
// their code in its own encoding.
struct CodigoSymbol {
    char16_t u;
    unsigned char code;
};
// Searched from the front in both directions. Code 0x65 stands here for both U+03B5 and U+03F5,
// and shown_text gives back the first, so the preferred character of such a pair has to come
// first. Capital delta is absent because glyph_for draws it, and small mu because substitute turns
// it into the micro sign.
constexpr CodigoSymbol SYMBOL[] = {
    {0x0391, 0x41}, {0x0392, 0x42}, {0x0393, 0x47}, {0x0395, 0x45}, {0x0396, 0x5A}, {0x0397, 0x48},
    {0x0398, 0x51}, {0x0399, 0x49}, {0x039A, 0x4B}, {0x039B, 0x4C}, {0x039C, 0x4D}, {0x039D, 0x4E},
    {0x039E, 0x58}, {0x039F, 0x4F}, {0x03A0, 0x50}, {0x03A1, 0x52}, {0x03A3, 0x53}, {0x03A4, 0x54},
    {0x03A5, 0x55}, {0x03A6, 0x46}, {0x03A7, 0x43}, {0x03A8, 0x59}, {0x03A9, 0x57}, {0x03B1, 0x61},
    {0x03B2, 0x62}, {0x03B3, 0x67}, {0x03B4, 0x64}, {0x03B5, 0x65}, {0x03B6, 0x7A}, {0x03B7, 0x68},
    {0x03B8, 0x71}, {0x03B9, 0x69}, {0x03BA, 0x6B}, {0x03BB, 0x6C}, {0x03BD, 0x6E}, {0x03BE, 0x78},
    {0x03BF, 0x6F}, {0x03C0, 0x70}, {0x03C1, 0x72}, {0x03C2, 0x56}, {0x03C3, 0x73}, {0x03C4, 0x74},
    {0x03C5, 0x75}, {0x03C6, 0x66}, {0x03C7, 0x63}, {0x03C8, 0x79}, {0x03C9, 0x77}, {0x03D1, 0x4A},
    {0x03D5, 0x6A}, {0x03D6, 0x76}, {0x03F5, 0x65}, {0x2200, 0x22}, {0x2202, 0xB6}, {0x2203, 0x24},
    {0x2207, 0xD1}, {0x2208, 0xCE}, {0x2209, 0xCF}, {0x2211, 0xE5}, {0x221D, 0xB5}, {0x221E, 0xA5},
    {0x2220, 0xD0}, {0x2229, 0xC7}, {0x222A, 0xC8}, {0x222B, 0xF2}, {0x2248, 0xBB}, {0x2261, 0xBA},
    {0x22A5, 0x5E}, {0x2234, 0x5C},
};

// Several characters may share one shape, and glyph_char returns a single one of them: U+2192,
// U+279C and U+27F6 are all drawn as ArrowRight and read back as U+2192.
std::optional<Glyph> glyph_for(char32_t u) {
    switch (u) {
        case 0x2212:
            return Glyph::Minus;
        case 0x2264:
            return Glyph::LessEqual;
        case 0x2265:
            return Glyph::GreaterEqual;
        case 0x2260:
            return Glyph::NotEqual;
        case 0x2192:
        case 0x279C:
        case 0x27F6:
            return Glyph::ArrowRight;
        case 0x2190:
        case 0x27F5:
            return Glyph::ArrowLeft;
        case 0x2191:
            return Glyph::ArrowUp;
        case 0x2193:
            return Glyph::ArrowDown;
        case 0x25BC:
        case 0x25BE:
            return Glyph::TriangleDown;
        case 0x25B2:
        case 0x25B4:
            return Glyph::TriangleUp;
        case 0x25B6:
        case 0x25B8:
        case 0x25BA:
        case 0x2023:
            return Glyph::TriangleRight;
        case 0x25C0:
        case 0x25C2:
        case 0x25C4:
            return Glyph::TriangleLeft;
        case 0x25CF:
        case 0x26AB:
            return Glyph::DiscFilled;
        case 0x25CB:
        case 0x25EF:
        case 0x26AA:
            return Glyph::Circle;
        case 0x25A0:
        case 0x25AA:
        case 0x25FC:
            return Glyph::SquareFilled;
        case 0x25A1:
        case 0x25AB:
        case 0x25FB:
        case 0x2610:
            return Glyph::Square;
        case 0x2713:
        case 0x221A:
            return Glyph::Check;
        case 0x2714:
        case 0x2705:
        case 0x2611:
            return Glyph::CheckHeavy;
        case 0x2717:
        case 0x2718:
        case 0x274C:
        case 0x2612:
            return Glyph::Cross;
        case 0x0394:
        case 0x2206:
            return Glyph::Delta;
        case 0x25BD:
        case 0x25BF:
        case 0x26DB:
            return Glyph::TriangleDownOutline;
        case 0x25B3:
        case 0x25B5:
            return Glyph::TriangleUpOutline;
        default:
            return std::nullopt;
    }
}

// Plain stand-ins for characters that have a close WinAnsi equivalent.
std::optional<QString> substitute(char32_t u) {
    if ((u >= 0x2000 && u <= 0x200A) || u == 0x202F || u == 0x205F || u == 0x3000) return QStringLiteral(" ");
    // An empty string is an answer too: the character is dropped and counts as handled, whereas
    // nullopt sends append_fallback on to the Symbol font.
    if ((u >= 0x200B && u <= 0x200D) || u == 0x2060 || u == 0xFEFF || (u >= 0xFE00 && u <= 0xFE0F))
        return QString();
    switch (u) {
        case 0x2010:
        case 0x2011:
        case 0x2043:
            return QStringLiteral("-");
        case 0x2012:
            return QString(QChar(0x2013));
        case 0x2015:
            return QString(QChar(0x2014));
        case 0x201B:
        case 0x2032:
            return QStringLiteral("'");
        case 0x201F:
        case 0x2033:
            return QStringLiteral("\"");
        case 0x2035:
            return QStringLiteral("`");
        case 0x2044:
        case 0x2215:
            return QStringLiteral("/");
        case 0x2216:
            return QStringLiteral("\\");
        case 0x2217:
            return QStringLiteral("*");
        case 0x2219:
        case 0x22C5:
            return QString(QChar(0x00B7));
        case 0x2223:
            return QStringLiteral("|");
        case 0x223C:
            return QStringLiteral("~");
        case 0x2205:
        case 0x2300:
            return QString(QChar(0x00D8));
        case 0x03BC:
            return QString(QChar(0x00B5));
        case 0x2103:
            return QString(QChar(0x00B0)) + QStringLiteral("C");
        case 0x2116:
            return QStringLiteral("N") + QChar(0x00BA);
        default:
            return std::nullopt;
    }
}

// Continues the last run only when it is WinAnsi text. A run has one font, and the same byte means
// different things in each: 0x61 is "a" here and alpha in Symbol.
void append_code(std::vector<Run>& runs, int code) {
    if (runs.empty() || runs.back().is_glyph || runs.back().is_picture || runs.back().symbol)
        runs.push_back(Run{});
    runs.back().bytes.append(char(code));
}

void append_symbol(std::vector<Run>& runs, int code) {
    // `symbol` is set nowhere else here, so a run that has it is neither a glyph nor a picture and
    // this one test is enough.
    if (runs.empty() || !runs.back().symbol) {
        Run r;
        r.symbol = true;
        runs.push_back(r);
    }
    runs.back().bytes.append(char(code));
}

// Characters that take no room of their own: joiners, variation selectors,
// combining marks and emoji modifiers.
bool invisivel(char32_t u) {
    switch (QChar::category(u)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            return true;
        default:
            // The five skin tones are modifier symbols to Unicode, not marks, so the categories
            // above miss them.
            return u >= 0x1F3FB && u <= 0x1F3FF;
    }
}

// Each glyph has a run to itself; two minus signs in a row make two runs.
void append_glyph(std::vector<Run>& runs, Glyph g) {
    Run r;
    r.is_glyph = true;
    r.glyph = g;
    runs.push_back(r);
}

// One character that is not WinAnsi: a symbol, a stand-in, or its plain
// letters; false when nothing could stand for it.
bool append_fallback(std::vector<Run>& runs, char32_t u, int depth) {
    if (auto g = glyph_for(u)) {
        append_glyph(runs, *g);
        return true;
    }
    if (auto s = substitute(u)) {
        for (char32_t v : s->toUcs4())
            if (winansi_code(v) > 0) append_code(runs, winansi_code(v));
        return true;
    }
    if (const int code = symbol_code(u); code > 0) {
        append_symbol(runs, code);
        return true;
    }
    // Parts of a decomposed character come back with depth 1 and stop here. Compatibility
    // decomposition is already complete after one pass, so a second would find nothing new.
    if (depth > 0) return false;
    const QString one = QString::fromUcs4(&u, 1);
    // U+0151 becomes "o" and a double acute, and is written as "o"; the ligature U+FB01 becomes
    // "f" and "i"; U+03AC becomes alpha, from the Symbol font, and an accent that is left out.
    const QString parts = one.normalized(QString::NormalizationForm_KD);
    if (parts == one) return false;
    bool any = false;
    for (char32_t v : parts.toUcs4()) {
        if (QChar::category(v) == QChar::Mark_NonSpacing || QChar::category(v) == QChar::Mark_Enclosing)
            continue;  // accents WinAnsi cannot place on this letter
        const int code = winansi_code(v);
        if (code > 0)
            append_code(runs, code);
        else if (!append_fallback(runs, v, depth + 1))
            continue;
        // One part shown is enough for success; parts that nothing stands for are left out.
        any = true;
    }
    return any;
}

}  // namespace

// Gives -1 for a character outside the table; callers take only codes above 0.
int symbol_code(char32_t u) {
    for (const CodigoSymbol& c : SYMBOL)
        if (c.u == u) return c.code;
    return -1;
}

int winansi_code(char32_t u) {
    if (u >= 0x20 && u <= 0x7E) return int(u);
    if (u >= 0xA0 && u <= 0xFF) return int(u);
    // U+20AC is entry 0 and gives 0x80, U+2022 is entry 21 and gives 0x95. The test for 0 keeps
    // U+0000 from matching a hole of the encoding.
    for (int i = 0; i < 32; ++i)
        if (WINANSI_80[i] != 0 && char32_t(WINANSI_80[i]) == u) return 0x80 + i;
    return -1;
}

namespace {

// What append_characters turns into a space. Most of these are control characters that its next
// test would drop, so they must be recognised first, or the words on either side would run
// together.
bool line_break(char32_t u) {
    return u == '\t' || u == '\n' || u == '\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 ||
           u == 0x2029;
}

// Characters that only mean something inside an emoji's cluster.
bool emoji_joiner(char32_t u) {
    // On their own these would not make append_characters fail: substitute drops the joiner and
    // the selector, and invisivel lets the keycap mark pass. The emoji would then fall apart into
    // its characters, so encode looks for these three first.
    return u == 0x200D || u == 0xFE0F || u == 0x20E3;
}

// Appends the characters [from, to) of `units` one by one; false, leaving the
// runs as they may be, when one of them has nothing to stand for it.
bool append_characters(std::vector<Run>& runs, const QList<uint>& units, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        const char32_t u = units[i];
        if (u == '\r' && i + 1 < units.size() && units[i + 1] == '\n') continue;  // one break
        if (line_break(u)) {
            append_code(runs, ' ');
            continue;
        }
        // Dropped without a trace, and without counting as a failure.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) continue;  // control characters
        // Only a character that takes room and has nothing to stand for it makes the whole call
        // fail. A combining mark that cannot be shown is left out, and its base letter stays.
        const int code = winansi_code(u);
        if (code > 0)
            append_code(runs, code);
        else if (!append_fallback(runs, u, 0) && !invisivel(u))
            return false;
    }
    return true;
}

// Appends `more` to the runs, joining text of one font into one run.
void append_runs(std::vector<Run>& runs, std::vector<Run>&& more) {
    for (Run& r : more) {
        // Fetched anew on each turn, since push_back may move the runs elsewhere.
        Run* last = runs.empty() ? nullptr : &runs.back();
        if (last && !r.is_glyph && !r.is_picture && !last->is_glyph && !last->is_picture &&
            last->symbol == r.symbol)
            last->bytes.append(r.bytes);
        else
            runs.push_back(std::move(r));
    }
}

void append_picture(std::vector<Run>& runs, const QString& c) {
    // The text's font is not known while encoding, so Helvetica is asked for, merely to learn
    // whether the cluster has a glyph. runs_width asks again with the real font.
    if (!cluster::advance(c, Font::Helvetica)) {
        append_glyph(runs, Glyph::Missing);
        return;
    }
    Run r;
    r.is_picture = true;
    r.cluster = c;
    runs.push_back(std::move(r));
}

// Cluster by cluster: one the fonts here show goes as before, character by
// character; the others become pictures.
std::vector<Run> encode_clusters(const QString& s) {
    std::vector<Run> runs;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    // toNextBoundary gives -1 after the last boundary, which ends the loop.
    for (qsizetype end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        const QString c = s.mid(start, end - start);
        const QList<uint> units = c.toUcs4();
        // A trial of its own for each cluster: append_characters may leave some runs behind when
        // it fails, and they vanish with `piece` instead of standing beside the picture.
        std::vector<Run> piece;
        // The emoji test comes first because the characters alone might succeed: U+2714 followed
        // by U+FE0F would otherwise become the drawn check mark.
        if (!cluster::is_emoji_sequence(c) && append_characters(piece, units, 0, units.size()))
            append_runs(runs, std::move(piece));
        else
            append_picture(runs, c);
    }
    return runs;
}

}  // namespace

// For "a", U+2192, "b" the scan stops at the arrow, and the second way gives three runs: text,
// ArrowRight, text.
std::vector<Run> encode(const QString& s) {
    std::vector<Run> runs;
    // Nearly every text is plain Latin: one run, bytes straight from UTF-16.
    bool plain = true;
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u > 0xFF) {
            plain = false;
            break;
        }
    }
    if (plain) {
        if (s.isEmpty()) return runs;
        Run r;
        r.bytes.resize(s.size());
        // Outside 0x80..0x9F, which the scan above has ruled out, WinAnsi codes equal the Unicode
        // values, so a cast is the whole conversion.
        for (qsizetype i = 0; i < s.size(); ++i) r.bytes[i] = char(s[i].unicode());
        runs.push_back(std::move(r));
        return runs;
    }
    // Then texts with symbols, Greek or typographic signs, character by
    // character; only a text with something none of those can show is cut
    // into grapheme clusters, and only such clusters reach Qt.
    const QList<uint> units = s.toUcs4();
    // The joiners are looked for before anything is appended. When append_characters fails
    // instead, `runs` may be half filled; it is abandoned, and encode_clusters starts from the
    // whole text with runs of its own.
    if (std::none_of(units.begin(), units.end(), [](uint u) { return emoji_joiner(u); }) &&
        append_characters(runs, units, 0, units.size()))
        return runs;
    return encode_clusters(s);
}

// Goes through encode, so it gives what the reader will see and not the input: U+2011 comes back
// as a plain hyphen, U+0151 as "o", and a cluster without a glyph as U+FFFD.
QString shown_text(const QString& s) {
    QString out;
    for (const Run& r : encode(s)) {
        if (r.is_picture) {
            out += r.cluster;
            continue;
        }
        if (r.is_glyph) {
            char32_t c = glyph_char(r.glyph);
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        if (r.symbol) {
            for (char b : r.bytes)
                for (const CodigoSymbol& c : SYMBOL)
                    if (c.code == static_cast<unsigned char>(b)) {
                        // The first entry with the code wins; going on would add a second
                        // character for 0x65.
                        out += QChar(c.u);
                        break;
                    }
            continue;
        }
        for (char b : r.bytes) {
            // Where char is signed, 0x95 would be negative and miss the table; as unsigned it
            // gives entry 21, U+2022. The table's holes are not reached, since encode does not
            // produce their codes.
            const auto code = static_cast<unsigned char>(b);
            out += (code >= 0x80 && code < 0xA0) ? QChar(WINANSI_80[code - 0x80]) : QChar(code);
        }
    }
    return out;
}

const char* font_name(Font font) {
    switch (font) {
        case Font::HelveticaBold:
            return "Helvetica-Bold";
        case Font::HelveticaOblique:
            return "Helvetica-Oblique";
        // Leaves the switch for the common return, which also serves a value outside the enum.
        case Font::Helvetica:
            break;
    }
    return "Helvetica";
}

namespace {

// Advances in 1/1000 em by character code, one table for each text font and one for Symbol. Code 0
// is not measured and keeps the width 0, as does a whole table whose font could not be had.
struct WidthTables {
    std::array<std::uint16_t, 256> w[3]{};
    std::array<std::uint16_t, 256> symbol{};
    WidthTables() {
        // The fonts' own metrics, as the PDF library knows them for WinAnsi.
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        // Without a document the tables stay at zero.
        if (!doc) return;
        // widths() picks a table by int(font), so this order has to follow the enum's numbering.
        const Font fonts[3] = {Font::Helvetica, Font::HelveticaBold, Font::HelveticaOblique};
        for (int f = 0; f < 3; ++f) {
            HPDF_Font font = HPDF_GetFont(doc, font_name(fonts[f]), "WinAnsiEncoding");
            if (!font) continue;
            for (int c = 1; c < 256; ++c) {
                const HPDF_BYTE b = HPDF_BYTE(c);
                w[f][c] = std::uint16_t(HPDF_Font_TextWidth(font, &b, 1).width);
            }
        }
        // No encoding is named, so the font keeps its own, the one the codes in SYMBOL belong to.
        if (HPDF_Font font = HPDF_GetFont(doc, SYMBOL_FONT, nullptr))
            for (int c = 1; c < 256; ++c) {
                const HPDF_BYTE b = HPDF_BYTE(c);
                symbol[c] = std::uint16_t(HPDF_Font_TextWidth(font, &b, 1).width);
            }
        // The fonts belong to the document and go with it, so the widths are copied out before
        // this.
        HPDF_Free(doc);
    }
};

// Built on first use. The language runs the initialisation of a local static once even when
// several threads arrive together, and the references handed out stay valid while the program
// runs.
const WidthTables& tabelas() {
    static const WidthTables tables;
    return tables;
}

}  // namespace

const std::array<std::uint16_t, 256>& widths(Font font) {
    return tabelas().w[int(font)];
}

const std::array<std::uint16_t, 256>& symbol_widths() {
    return tabelas().symbol;
}

// In 1/1000 em, and tied to the coordinates in glyph_shape: ArrowRight ends at 0.9 em within an
// advance of 1000, Minus runs from 0.08 to 0.504 within 584. Change the two together.
int glyph_advance(Glyph g) {
    switch (g) {
        case Glyph::Minus:
            return 584;
        case Glyph::LessEqual:
        case Glyph::GreaterEqual:
        case Glyph::NotEqual:
            return 549;
        case Glyph::ArrowRight:
        case Glyph::ArrowLeft:
            return 1000;
        case Glyph::ArrowUp:
        case Glyph::ArrowDown:
            return 603;
        case Glyph::TriangleDown:
        case Glyph::TriangleUp:
        case Glyph::TriangleRight:
        case Glyph::TriangleLeft:
        case Glyph::TriangleDownOutline:
        case Glyph::TriangleUpOutline:
            return 667;
        case Glyph::DiscFilled:
        case Glyph::Circle:
        case Glyph::SquareFilled:
        case Glyph::Square:
            return 600;
        case Glyph::Check:
        case Glyph::CheckHeavy:
            return 750;
        case Glyph::Cross:
            return 667;
        case Glyph::Delta:
            return 612;
        case Glyph::Missing:
            return 667;
    }
    // The switch has no default, so that a compiler can warn of a glyph without a case; this
    // return is left for values outside the enum.
    return 600;
}

// For each glyph but Missing, the character given here leads back to the same glyph through
// glyph_for, so shown text can be encoded again with the same shapes.
char32_t glyph_char(Glyph g) {
    switch (g) {
        case Glyph::Minus:
            return 0x2212;
        case Glyph::LessEqual:
            return 0x2264;
        case Glyph::GreaterEqual:
            return 0x2265;
        case Glyph::NotEqual:
            return 0x2260;
        case Glyph::ArrowRight:
            return 0x2192;
        case Glyph::ArrowLeft:
            return 0x2190;
        case Glyph::ArrowUp:
            return 0x2191;
        case Glyph::ArrowDown:
            return 0x2193;
        case Glyph::TriangleDown:
            return 0x25BC;
        case Glyph::TriangleUp:
            return 0x25B2;
        case Glyph::TriangleRight:
            return 0x25B6;
        case Glyph::TriangleLeft:
            return 0x25C0;
        case Glyph::DiscFilled:
            return 0x25CF;
        case Glyph::Circle:
            return 0x25CB;
        case Glyph::SquareFilled:
            return 0x25A0;
        case Glyph::Square:
            return 0x25A1;
        case Glyph::Check:
            return 0x2713;
        case Glyph::CheckHeavy:
            return 0x2714;
        case Glyph::Cross:
            return 0x2717;
        case Glyph::Delta:
            return 0x0394;
        case Glyph::TriangleDownOutline:
            return 0x25BD;
        case Glyph::TriangleUpOutline:
            return 0x25B3;
        case Glyph::Missing:
            break;
    }
    return 0xFFFD;
}

double runs_width(const std::vector<Run>& runs, Font font, double size) {
    const auto& w = widths(font);
    // Summed in whole units and scaled once at the end, so long texts gather no rounding errors. A
    // Minus and an ArrowRight are 584 + 1000 units, 15.84 points at size 10.
    long units = 0;
    for (const Run& r : runs) {
        if (r.is_glyph) {
            units += glyph_advance(r.glyph);
            continue;
        }
        if (r.is_picture) {
            // encode asked for the advance in Helvetica; should this font have none, the cluster
            // is as wide as the missing-glyph box.
            units += cluster::advance(r.cluster, font).value_or(glyph_advance(Glyph::Missing));
            continue;
        }
        const auto& tabela = r.symbol ? symbol_widths() : w;
        for (char b : r.bytes) units += tabela[static_cast<unsigned char>(b)];
    }
    return double(units) * size / 1000.0;
}

// Coordinates are in em, with x from the pen and y up from the baseline. Filled shapes turn
// `stroked` off; the others keep its default and are drawn as lines `weight` thick.
GlyphShape glyph_shape(Glyph g, bool bold) {
    // Shapes sit on Helvetica's proportions: x-height 0.523, cap height
    // 0.718, math axis about 0.32 em.
    GlyphShape s;
    s.weight = bold ? 0.105 : 0.07;
    Path& p = s.path;
    const double a = 0.32;  // math axis
    switch (g) {
        case Glyph::Minus:
            p.move_to(0.08, a).line_to(0.504, a);
            break;
        case Glyph::LessEqual:
            // Angle and bar span 0.09 to 0.46, which centres them in the advance of 549.
            // GreaterEqual mirrors the angle within the same span.
            p.move_to(0.46, 0.64).line_to(0.09, 0.45).line_to(0.46, 0.26);
            p.move_to(0.09, 0.1).line_to(0.46, 0.1);
            break;
        case Glyph::GreaterEqual:
            p.move_to(0.09, 0.64).line_to(0.46, 0.45).line_to(0.09, 0.26);
            p.move_to(0.09, 0.1).line_to(0.46, 0.1);
            break;
        case Glyph::NotEqual:
            // The bars lie at 0.41 and 0.23, evenly about the math axis. The stroke through them
            // has its middle at (0.275, 0.32), which is also the middle of the pair.
            p.move_to(0.08, a + 0.09).line_to(0.47, a + 0.09);
            p.move_to(0.08, a - 0.09).line_to(0.47, a - 0.09);
            p.move_to(0.17, 0.06).line_to(0.38, 0.58);
            break;
        case Glyph::ArrowRight:
            p.move_to(0.08, a).line_to(0.9, a);
            // The head is one open line through the tip, so its two arms meet exactly where the
            // shaft ends.
            p.move_to(0.7, a + 0.2).line_to(0.9, a).line_to(0.7, a - 0.2);
            break;
        case Glyph::ArrowLeft:
            p.move_to(0.92, a).line_to(0.1, a);
            p.move_to(0.3, a + 0.2).line_to(0.1, a).line_to(0.3, a - 0.2);
            break;
        case Glyph::ArrowUp:
            p.move_to(0.3, -0.02).line_to(0.3, 0.7);
            p.move_to(0.1, 0.5).line_to(0.3, 0.7).line_to(0.5, 0.5);
            break;
        case Glyph::ArrowDown:
            p.move_to(0.3, 0.72).line_to(0.3, 0.0);
            p.move_to(0.1, 0.2).line_to(0.3, 0.0).line_to(0.5, 0.2);
            break;
        case Glyph::TriangleDown:
            s.stroked = false;
            p.move_to(0.06, 0.64).line_to(0.61, 0.64).line_to(0.335, 0.06).close();
            break;
        case Glyph::TriangleUp:
            s.stroked = false;
            p.move_to(0.06, 0.06).line_to(0.61, 0.06).line_to(0.335, 0.64).close();
            break;
        case Glyph::TriangleRight:
            s.stroked = false;
            p.move_to(0.08, 0.06).line_to(0.08, 0.64).line_to(0.6, 0.35).close();
            break;
        case Glyph::TriangleLeft:
            s.stroked = false;
            p.move_to(0.59, 0.06).line_to(0.59, 0.64).line_to(0.07, 0.35).close();
            break;
        case Glyph::DiscFilled:
            s.stroked = false;
            p.circle(0.3, a, 0.24);
            break;
        case Glyph::Circle:
            // The radius is smaller than the filled disc's 0.24 because half the line lies outside
            // it: 0.22 + 0.035 gives 0.255 in regular weight.
            p.circle(0.3, a, 0.22);
            break;
        case Glyph::SquareFilled:
            s.stroked = false;
            p.rect(0.08, a - 0.22, 0.44, 0.44);
            break;
        case Glyph::Square:
            // Smaller than the filled square for the same reason as the circle: the line adds half
            // its thickness on each side.
            p.rect(0.09, a - 0.21, 0.42, 0.42);
            break;
        case Glyph::Check:
        case Glyph::CheckHeavy:
            // Thickens whatever weight was chosen above: 0.07 becomes 0.112, and the bold 0.105
            // becomes 0.168.
            if (g == Glyph::CheckHeavy) s.weight *= 1.6;
            p.move_to(0.08, 0.36).line_to(0.28, 0.08).line_to(0.68, 0.66);
            break;
        case Glyph::Cross:
            p.move_to(0.12, 0.08).line_to(0.55, 0.6);
            p.move_to(0.12, 0.6).line_to(0.55, 0.08);
            break;
        case Glyph::TriangleDownOutline: {
            // Half the line's thickness. The corners move inwards by it, so the stroked outline
            // keeps to about the size of the filled triangle: in bold h is 0.0525, the top edge is
            // drawn at 0.5875, and its line reaches up to 0.64 again.
            const double h = s.weight / 2;
            p.move_to(0.06 + h, 0.64 - h).line_to(0.61 - h, 0.64 - h).line_to(0.335, 0.06 + h).close();
            break;
        }
        case Glyph::TriangleUpOutline: {
            const double h = s.weight / 2;
            p.move_to(0.06 + h, 0.06 + h).line_to(0.61 - h, 0.06 + h).line_to(0.335, 0.64 - h).close();
            break;
        }
        case Glyph::Delta: {
            // Raises the base by half a line, so that the line's lower edge rests on the baseline
            // instead of hanging below it.
            const double h = s.weight / 2;
            p.move_to(0.04 + h, h).line_to(0.572 - h, h).line_to(0.306, 0.718 - h).close();
            break;
        }
        case Glyph::Missing:
            // The box fonts draw for a character they lack, cap-high.
            s.weight = bold ? 0.07 : 0.05;
            // The outer edge of the line is the box from 0.1 to 0.567 across and from 0 to 0.718
            // up, whatever the weight. That leaves 0.1 on both sides of the advance of 667. In
            // regular weight the path itself is 0.417 by 0.668, starting at (0.125, 0.025).
            p.rect(0.1 + s.weight / 2, s.weight / 2, 0.467 - s.weight, 0.718 - s.weight);
            break;
    }
    return s;
}

}  // namespace taludex::pdf::text
