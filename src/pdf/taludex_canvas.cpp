/*
 * Draws vector shapes, text and pictures onto PDF pages through libharu, and can keep a list of
 * the drawing operations alongside. A call typically checks its numbers, records an Op when
 * recording is on, opens a page if none is open, and then writes to that page. Two stacks steer
 * the writing: `state` holds what the caller asked for and `applied` what the page content has in
 * force, so that only differences are written, just before something is painted. Both belong to
 * the page being drawn, and closing it unwinds them; colours, line settings and font are carried
 * to the next. Library errors are counted as they occur, and save() refuses to write a document
 * that has any.
 */
#include "pdf/taludex_canvas.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <hpdf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_plataforma.h"
#include "pdf/taludex_canvas_cluster.h"
#include "pdf/taludex_canvas_image.h"
#include "pdf/taludex_canvas_text.h"

namespace taludex::pdf {

// --- colours ---------------------------------------------------------------

namespace {

// Gives -1 for anything but 0-9, a-f or A-F, which is what hex_color's check for valid digits
// relies on.
int hex_digit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

}  // namespace

// Takes 3, 6 or 8 digits with or without "#"; any other length or a bad digit gives black with the
// `alpha` passed in. The fourth pair of an eight-digit colour multiplies `alpha` instead of
// replacing it: "#FF000080" with alpha 0.5 ends at 0.5 * 128 / 255, about 0.25.
Color hex_color(const QString& hex, double alpha) {
    QStringView h = QStringView(hex).trimmed();
    if (h.startsWith(u'#')) h = h.mid(1);
    int d[8];
    for (qsizetype i = 0; i < h.size() && i < 8; ++i) d[i] = hex_digit(h[i]);
    // Must be asked only about digits that were read: `d` is filled up to the length of the text,
    // so each test below compares the length before it calls ok().
    const auto ok = [&](int n) { return std::all_of(d, d + n, [](int v) { return v >= 0; }); };
    // A single digit stands for itself doubled, and 16v + v is 17v: "F" gives 15 * 17 = 255, "8"
    // gives 136, the same as "88".
    if (h.size() == 3 && ok(3)) return Color{d[0] * 17 / 255.0, d[1] * 17 / 255.0, d[2] * 17 / 255.0, alpha};
    if ((h.size() == 6 && ok(6)) || (h.size() == 8 && ok(8))) {
        Color c{(d[0] * 16 + d[1]) / 255.0, (d[2] * 16 + d[3]) / 255.0, (d[4] * 16 + d[5]) / 255.0, alpha};
        if (h.size() == 8) c.a = alpha * (d[6] * 16 + d[7]) / 255.0;
        return c;
    }
    return Color{0, 0, 0, alpha};
}

// --- paths -----------------------------------------------------------------

Path& Path::move_to(double x, double y) {
    elements_.push_back({Kind::Move, {x, y, 0, 0, 0, 0}});
    return *this;
}

Path& Path::line_to(double x, double y) {
    elements_.push_back({Kind::Line, {x, y, 0, 0, 0, 0}});
    return *this;
}

Path& Path::curve_to(double x1, double y1, double x2, double y2, double x3, double y3) {
    elements_.push_back({Kind::Curve, {x1, y1, x2, y2, x3, y3}});
    return *this;
}

Path& Path::close() {
    elements_.push_back({Kind::Close, {0, 0, 0, 0, 0, 0}});
    return *this;
}

Path& Path::rect(double x, double y, double w, double h) {
    return move_to(x, y).line_to(x + w, y).line_to(x + w, y + h).line_to(x, y + h).close();
}

// Built counterclockwise from the bottom edge: four sides joined by quarter arcs, each arc
// starting where the side before it ended. A negative width or height is turned round first,
// because the corner arithmetic needs the lower left corner and positive sides.
Path& Path::round_rect(double x, double y, double w, double h, double radius) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    // Two corners share each side, so the radius stops at half the shorter one: a box of 10 by 4
    // asked for radius 5 gets 2, and its short sides become half circles.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (r <= 0) return rect(x, y, w, h);
    move_to(x + r, y);
    line_to(x + w - r, y);
    arc(x + w - 2 * r, y, x + w, y + 2 * r, 270, 90, true);
    line_to(x + w, y + h - r);
    arc(x + w - 2 * r, y + h - 2 * r, x + w, y + h, 0, 90, true);
    line_to(x + r, y + h);
    arc(x, y + h - 2 * r, x + 2 * r, y + h, 90, 90, true);
    line_to(x, y + r);
    arc(x, y, x + 2 * r, y + 2 * r, 180, 90, true);
    return close();
}

Path& Path::circle(double cx, double cy, double r) {
    return ellipse(cx - r, cy - r, cx + r, cy + r);
}

Path& Path::ellipse(double x1, double y1, double x2, double y2) {
    // Kept as one element, centre then radii, instead of four curves, so that put_path can hand it
    // to the library in a single call. It leaves no point that a later joined arc would continue
    // from.
    elements_.push_back(
        {Kind::Ellipse, {(x1 + x2) / 2, (y1 + y2) / 2, std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2, 0, 0}});
    return *this;
}

// The arc lies on the ellipse inscribed in the box of the two corners. Angles are in degrees from
// the positive x axis, counterclockwise for a positive extent; a negative one makes `step` and `k`
// negative and runs clockwise. With `join` the arc is tied by a line to the open subpath,
// otherwise it starts a new one.
Path& Path::arc(double x1, double y1, double x2, double y2, double start_deg, double extent_deg, bool join) {
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double rx = std::abs(x2 - x1) / 2, ry = std::abs(y2 - y1) / 2;
    // Bézier pieces of at most 90°, each with the usual 4/3·tan(θ/4) handles.
    const int n = std::max(1, int(std::ceil(std::abs(extent_deg) / 90.0 - 1e-9)));
    // The small amount taken off before rounding up keeps 90° in one piece and 360° in four even
    // when the division lands a hair above a whole number. An extent of 100° becomes two pieces of
    // 50°, and for a 90° piece `k` is about 0.5523.
    const double step = extent_deg / n * std::numbers::pi / 180.0;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = start_deg * std::numbers::pi / 180.0;
    const double sx = cx + rx * std::cos(a), sy = cy + ry * std::sin(a);
    // Only an open subpath can be joined; after a close, an ellipse or nothing at all the arc
    // begins with a move of its own.
    const bool has_point =
        !elements_.empty() && elements_.back().kind != Kind::Close && elements_.back().kind != Kind::Ellipse;
    if (join && has_point)
        line_to(sx, sy);
    else
        move_to(sx, sy);
    for (int i = 0; i < n; ++i) {
        const double b = a + step;
        const double c0 = std::cos(a), s0 = std::sin(a), c1 = std::cos(b), s1 = std::sin(b);
        // Each handle lies along the tangent at its end: (-sin, cos) forward from the start, and
        // the same direction backward from the end. Consecutive pieces therefore meet without a
        // corner.
        curve_to(cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0), cx + rx * (c1 + k * s1),
                 cy + ry * (s1 - k * c1), cx + rx * c1, cy + ry * s1);
        a = b;
    }
    return *this;
}

// The box that holds every point given, handles of curves included. A curve stays within the hull
// of its four points, so the box always covers it but may be larger than the ink. A path without
// points gives a null rectangle.
QRectF Path::bounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto take = [&](double x, double y) {
        if (!any) {
            x0 = x1 = x, y0 = y1 = y, any = true;
            return;
        }
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    };
    for (const Element& e : elements_) {
        switch (e.kind) {
            case Kind::Move:
            case Kind::Line:
                take(e.p[0], e.p[1]);
                break;
            case Kind::Curve:
                take(e.p[0], e.p[1]);
                take(e.p[2], e.p[3]);
                take(e.p[4], e.p[5]);
                break;
            case Kind::Ellipse:
                take(e.p[0] - e.p[2], e.p[1] - e.p[3]);
                take(e.p[0] + e.p[2], e.p[1] + e.p[3]);
                break;
            case Kind::Close:
                break;
        }
    }
    return any ? QRectF(QPointF(x0, y0), QPointF(x1, y1)) : QRectF();
}

// --- canvas state ----------------------------------------------------------

namespace {

// One level of graphics state. Its defaults are those a PDF page starts with (black, opaque, width
// 1, solid line), so a fresh GState describes a page on which nothing has been set yet. PDF has no
// starting font, hence `font_set`.
struct GState {
    Color stroke{0, 0, 0, 1};
    Color fill{0, 0, 0, 1};
    double line_width = 1;
    std::vector<double> dash;
    double dash_phase = 0;
    Font font = Font::Helvetica;
    double size = 12;
    bool font_set = false;  // only meaningful for the state applied to the page
    // User space to page space, kept for recording and for working out picture resolution; the
    // drawing itself is transformed by the matrix written into the page.
    QTransform ctm;
    // The bounding box, in page space, of the clips made so far; unset means no clip.
    std::optional<QRectF> clip;
};

bool finite(std::initializer_list<double> v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

// NaN and both infinities become 0, so an infinite channel gives 0 and not 1.
double unit(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

Color clamped(const Color& c) {
    return Color{unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

// Opacities are compared and shared in thousandths: 0.3004 and 0.3 both give 300 and use the same
// graphics state object.
int alpha_key(double a) {
    return int(std::lround(a * 1000));
}

// Helvetica-Oblique slants by 12°; vector symbols follow it.
const double OBLIQUE_SKEW = std::tan(12.0 * std::numbers::pi / 180.0);

}  // namespace

// Owns the libharu document and everything known about its pages. While a page is open, `applied`
// and `state` have the same depth between public calls; both are pushed at a save and popped at a
// restore, and a mismatch would make the sync methods compare against the wrong level.
struct Canvas::Impl {
    HPDF_Doc doc = nullptr;
    // The page being drawn on, null between pages. Drawing calls go through open_page(), which
    // starts a new page when this is null.
    HPDF_Page page = nullptr;
    HPDF_Page last = nullptr;  // the page most recently begun
    int pages = 0;
    int errors = 0;
    std::vector<HPDF_Page> begun;  // every page, in order
    // Same length and order as `begun`: open_page() adds a slot and close_page() fills it, so that
    // reopen_page() can continue with what the content really has in force.
    std::vector<GState> ended;     // what each page's content had in force when it ended
    int reopened = 0;              // the earlier page being drawn over, 0 when none
    double width = A4_WIDTH, height = A4_HEIGHT;
    std::vector<GState> state{GState{}};  // what the caller asked for
    std::vector<GState> applied;          // what the page's content has in force
    // One graphics state object per pair of stroke and fill opacity, shared by all the pages of
    // the document.
    std::map<std::pair<int, int>, HPDF_ExtGState> alphas;
    HPDF_Font fonts[3] = {nullptr, nullptr, nullptr};
    HPDF_Font symbol = nullptr;
    // Embedded pictures by key, size included. Drawing one again refers to the same object, so its
    // data is in the document once.
    QHash<QString, HPDF_Image> images;
    QHash<QString, QSize> sizes;  // upright pixel sizes of the files drawn so far
    // Pictures prepared ahead of their drawing (prepare_images), by key;
    // nothing for one that could not be read.
    QHash<QString, std::optional<image::Prepared>> ready;
    // Clusters drawn as pictures so far, by face, size and colour.
    QHash<QString, std::optional<cluster::Picture>> clusters;
    // Grows in step with the canvas's `outline_`, failed bookmarks included as null, so that one
    // index serves both.
    std::vector<HPDF_Outline> outlines;  // handles of the bookmarks, by entry index
    std::vector<HPDF_Outline> pending;   // bookmarks waiting for the next page to open

    static void on_error(HPDF_STATUS, HPDF_STATUS, void* user) {
        // The library reports and carries on; the operation is simply lost.
        static_cast<Impl*>(user)->errors++;
    }

    Impl() {
        plataforma::heap_para_compressao();
        doc = HPDF_New(&Impl::on_error, this);
        HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
        const QString criador = config::APP_NAME + ' ' + config::APP_VERSION;
        set_info(HPDF_INFO_PRODUCER, "Producer", criador);
        set_info(HPDF_INFO_CREATOR, "Creator", criador);
        // Local time with its distance from UTC split into sign, hours and minutes: an offset of
        // -12600 seconds is written as '-', 3 and 30.
        const QDateTime agora = QDateTime::currentDateTime();
        HPDF_Date data{};
        data.year = agora.date().year();
        data.month = agora.date().month();
        data.day = agora.date().day();
        data.hour = agora.time().hour();
        data.minutes = agora.time().minute();
        data.seconds = agora.time().second();
        const int desvio = agora.offsetFromUtc();
        data.ind = desvio > 0 ? '+' : desvio < 0 ? '-' : 'Z';
        data.off_hour = std::abs(desvio) / 3600;
        data.off_minutes = std::abs(desvio) % 3600 / 60;
        HPDF_SetInfoDateAttr(doc, HPDF_INFO_CREATION_DATE, data);
        clear_error();
    }

    // A document property as the PDF's own text encoding takes it: Latin-1
    // letters as they are, anything else as a stand-in.
    static QByteArray info_text(const QString& s) {
        QByteArray out;
        for (QChar ch : s.simplified()) {
            const char16_t u = ch.unicode();
            if (ch.isLowSurrogate()) continue;
            out.append(latin_info(u) ? char(u) : text::STAND_IN);
        }
        return out;
    }

    static bool latin_info(char16_t u) {
        return u >= 0x20 && u != 0x7F && (u < 0x80 || u >= 0xA0) && u <= 0xFF;
    }

    // Sets a document property. A text of Latin-1 letters only is written
    // as it always was; any other goes whole as a UTF-16 text string (byte
    // order mark first), so that Greek letters and emoji reach the viewer's
    // properties instead of stand-ins.
    void set_info(HPDF_InfoType tipo, const char* chave, const QString& s) {
        HPDF_SetInfoAttr(doc, tipo, info_text(s).constData());
        const QString t = s.simplified();
        if (std::all_of(t.begin(), t.end(), [](QChar ch) { return latin_info(ch.unicode()); })) return;
        if (doc->info) set_utf16(doc->info, chave, t);
    }

    // Puts `t` under `chave` of `dict` as a UTF-16 text string: big-endian,
    // byte order mark first; half of a pair with no other half is not text
    // and becomes the replacement mark.
    void set_utf16(HPDF_Dict dict, const char* chave, const QString& t) {
        QByteArray bytes("\xFE\xFF", 2);
        for (qsizetype i = 0; i < t.size(); ++i) {
            char16_t u = t[i].unicode();
            const bool par = t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate();
            // Both halves of a pair go out in order, the high one here and the low one by the
            // common line below. U+1F600 becomes the bytes D8 3D DE 00.
            if (par) {
                bytes.append(char(u >> 8)).append(char(u & 0xFF));
                u = t[++i].unicode();
            } else if (t[i].isSurrogate()) {
                u = 0xFFFD;
            }
            bytes.append(char(u >> 8)).append(char(u & 0xFF));
        }
        HPDF_Binary valor =
            HPDF_Binary_New(doc->mmgr, reinterpret_cast<HPDF_BYTE*>(bytes.data()), HPDF_UINT(bytes.size()));
        if (valor) HPDF_Dict_Add(dict, chave, valor);
    }

    // Pages, fonts, images, graphics states and bookmarks all belong to the document and go with
    // it; none of the handles kept here is released on its own.
    ~Impl() { HPDF_Free(doc); }

    GState& cur() { return state.back(); }

    // The library keeps an error until it is reset and refuses further document calls meanwhile,
    // so one lost operation would take the following ones with it. `errors` has already counted it
    // and is not lowered here.
    void clear_error() {
        if (HPDF_GetError(doc) != HPDF_OK) HPDF_ResetError(doc);
    }

    // Starts a page only when none is open, with the size in force at that moment. `applied`
    // restarts at the defaults because a new page inherits nothing from the one before; the
    // colours and font carried in `state` are written when something first needs them.
    void open_page() {
        if (page) return;
        page = HPDF_AddPage(doc);
        HPDF_Page_SetWidth(page, HPDF_REAL(width));
        HPDF_Page_SetHeight(page, HPDF_REAL(height));
        last = page;
        ++pages;
        begun.push_back(page);
        ended.emplace_back();
        applied.assign(1, GState{});
        // Bookmarks added between pages were meant for the page that comes next, which now exists.
        for (HPDF_Outline o : pending) point_at_page(o);
        pending.clear();
    }

    void point_at_page(HPDF_Outline o) {
        HPDF_Destination dst = HPDF_Page_CreateDestination(page ? page : last);
        if (dst) HPDF_Outline_SetDestination(o, dst);
    }

    // Ends the page and readies the state for the next one. Does no harm between pages: the page
    // part is skipped and the state is only brought back to one level.
    void close_page() {
        // Saved states left open end with their page.
        if (page) {
            // The bottom level has no matching save, so the count starts at 1. Unbalanced saves
            // would otherwise be left in the content, and anything added after reopening the page
            // would be drawn inside them.
            for (std::size_t i = 1; i < state.size(); ++i) HPDF_Page_GRestore(page);
            const int n = reopened ? reopened : pages;
            // After those restores the bottom level is what the content has in force, which is why
            // front() is kept and not back().
            if (!applied.empty() && n >= 1) ended[std::size_t(n - 1)] = applied.front();
        }
        clear_error();
        page = nullptr;
        reopened = 0;
        // Colours, line and font carry over to the next page; the transform,
        // the clip and saved states belong to the page that ended.
        GState keep = cur();
        keep.ctm = QTransform();
        keep.clip.reset();
        state.assign(1, keep);
        applied.clear();
    }

    // Looked up once per face and kept. The face's number is the index into `fonts`, so a face
    // added to the enum needs a larger array.
    HPDF_Font font(Font f) {
        HPDF_Font& slot = fonts[int(f)];
        if (!slot) slot = HPDF_GetFont(doc, text::font_name(f), "WinAnsiEncoding");
        return slot;
    }

    HPDF_Font symbol_font() {
        // No encoding is named, so the font's built-in one applies and the bytes of a symbol run
        // are codes of that font.
        if (!symbol) symbol = HPDF_GetFont(doc, text::SYMBOL_FONT, nullptr);
        return symbol;
    }

    // Opacity can only be set through a graphics state object, and one object carries both values,
    // so the pair is always set together. Nothing is written when both match to the thousandth.
    // Needs an open page.
    void set_alpha(double stroke_a, double fill_a) {
        GState& a = applied.back();
        if (alpha_key(a.stroke.a) == alpha_key(stroke_a) && alpha_key(a.fill.a) == alpha_key(fill_a)) return;
        const auto key = std::make_pair(alpha_key(stroke_a), alpha_key(fill_a));
        auto it = alphas.find(key);
        if (it == alphas.end()) {
            HPDF_ExtGState gs = HPDF_CreateExtGState(doc);
            HPDF_ExtGState_SetAlphaStroke(gs, HPDF_REAL(key.first / 1000.0));
            HPDF_ExtGState_SetAlphaFill(gs, HPDF_REAL(key.second / 1000.0));
            it = alphas.emplace(key, gs).first;
        }
        HPDF_Page_SetExtGState(page, it->second);
        a.stroke.a = stroke_a;
        a.fill.a = fill_a;
    }

    // Brings the page's stroke colour, line width and dash to those asked for, writing only what
    // differs. Opacity is left to set_alpha(), which sync_for() calls afterwards.
    void sync_stroke() {
        GState& a = applied.back();
        const Color& c = cur().stroke;
        if (a.stroke.r != c.r || a.stroke.g != c.g || a.stroke.b != c.b) {
            HPDF_Page_SetRGBStroke(page, HPDF_REAL(c.r), HPDF_REAL(c.g), HPDF_REAL(c.b));
            a.stroke.r = c.r, a.stroke.g = c.g, a.stroke.b = c.b;
        }
        if (a.line_width != cur().line_width) {
            HPDF_Page_SetLineWidth(page, HPDF_REAL(cur().line_width));
            a.line_width = cur().line_width;
        }
        if (a.dash != cur().dash || a.dash_phase != cur().dash_phase) {
            // The library takes whole-point dashes; every pattern our reports
            // use is whole.
            std::vector<HPDF_UINT16> ptn;
            // Each length is rounded and kept within 1 to 100: 0.4 would round to 0 and is raised
            // to 1.
            for (double v : cur().dash) ptn.push_back(HPDF_UINT16(std::clamp(std::lround(v), 1L, 100L)));
            if (ptn.size() > 8) ptn.resize(8);
            HPDF_Page_SetDash(page, ptn.empty() ? nullptr : ptn.data(), HPDF_UINT(ptn.size()),
                              HPDF_UINT(std::max(0L, std::lround(cur().dash_phase))));
            // The pattern as asked for is remembered, not the rounded one, so that the same
            // request compares equal next time and is not written again.
            a.dash = cur().dash;
            a.dash_phase = cur().dash_phase;
        }
    }

    void sync_fill() {
        GState& a = applied.back();
        const Color& c = cur().fill;
        if (a.fill.r != c.r || a.fill.g != c.g || a.fill.b != c.b) {
            HPDF_Page_SetRGBFill(page, HPDF_REAL(c.r), HPDF_REAL(c.g), HPDF_REAL(c.b));
            a.fill.r = c.r, a.fill.g = c.g, a.fill.b = c.b;
        }
    }

    // The side that is not painted keeps the opacity already in force, so a fill does not switch
    // the graphics state merely because an unused stroke opacity differs.
    void sync_for(bool stroke, bool fill) {
        if (stroke) sync_stroke();
        if (fill) sync_fill();
        set_alpha(stroke ? cur().stroke.a : applied.back().stroke.a,
                  fill ? cur().fill.a : applied.back().fill.a);
    }

    // Writes the outline only. The library then stays in path mode, where it refuses other
    // operators, so paint() or a clip followed by EndPath must come next.
    void put_path(const Path& p) {
        bool has_point = false;
        for (const Path::Element& e : p.elements()) {
            switch (e.kind) {
                case Path::Kind::Move:
                    HPDF_Page_MoveTo(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]));
                    has_point = true;
                    break;
                case Path::Kind::Line:
                    // The library refuses a segment without a current point, so a path that begins
                    // with a line starts at that line's end, and one that begins with a curve
                    // starts at the curve's first handle.
                    if (has_point)
                        HPDF_Page_LineTo(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]));
                    else
                        HPDF_Page_MoveTo(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]));
                    has_point = true;
                    break;
                case Path::Kind::Curve:
                    if (!has_point) HPDF_Page_MoveTo(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]));
                    HPDF_Page_CurveTo(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]), HPDF_REAL(e.p[2]),
                                      HPDF_REAL(e.p[3]), HPDF_REAL(e.p[4]), HPDF_REAL(e.p[5]));
                    has_point = true;
                    break;
                case Path::Kind::Close:
                    if (has_point) HPDF_Page_ClosePath(page);
                    break;
                case Path::Kind::Ellipse:
                    // One library call writes the four quarters.
                    if (e.p[2] == e.p[3])
                        HPDF_Page_Circle(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]), HPDF_REAL(e.p[2]));
                    else
                        HPDF_Page_Ellipse(page, HPDF_REAL(e.p[0]), HPDF_REAL(e.p[1]), HPDF_REAL(e.p[2]),
                                          HPDF_REAL(e.p[3]));
                    HPDF_Page_ClosePath(page);
                    // Closing leaves the current point at the start of the subpath, so a line may
                    // follow without a move.
                    has_point = true;
                    break;
            }
        }
    }

    void paint(bool stroke, bool fill) {
        if (stroke && fill)
            HPDF_Page_FillStroke(page);
        else if (stroke)
            HPDF_Page_Stroke(page);
        else if (fill)
            HPDF_Page_Fill(page);
        else
            HPDF_Page_EndPath(page);
        // Every path ends here or in a clip, so an error in any of its segments is cleared before
        // the next operation.
        clear_error();
    }

    // Fills or strokes a path in user space with the current colours.
    void draw(const Path& p, bool stroke, bool fill) {
        // Leaves before open_page(), so an empty path or one with nothing to paint does not start
        // a page.
        if (p.empty() || (!stroke && !fill)) return;
        open_page();
        sync_for(stroke, fill);
        put_path(p);
        paint(stroke, fill);
    }

    // Draws a symbol the fonts lack as a path designed on an em of 1, scaled to the text size by
    // the matrix. It happens inside a save and restore of its own, so the width, caps and matrix
    // set here do not reach the drawing that follows.
    void draw_glyph(text::Glyph g, double x, double y) {
        const Font f = cur().font;
        const double size = cur().size;
        const text::GlyphShape shape = text::glyph_shape(g, f == Font::HelveticaBold);
        const Color& c = cur().fill;
        HPDF_Page_GSave(page);
        // A symbol takes the text's colour and opacity whether stroked or filled.
        HPDF_Page_SetRGBStroke(page, HPDF_REAL(c.r), HPDF_REAL(c.g), HPDF_REAL(c.b));
        // Mirrors the save just written: the opacity noted by set_alpha() is dropped again by the
        // pop below, together with the restore.
        applied.push_back(applied.back());
        set_alpha(c.a, c.a);
        const double skew = f == Font::HelveticaOblique ? OBLIQUE_SKEW : 0.0;
        // Maps (u, v) to (x + size * (u + skew * v), y + size * v), so the baseline stays put and
        // higher points lean to the right. Line widths set after this are in ems as well: a weight
        // of 0.1 at size 10 draws 1 point wide.
        HPDF_Page_Concat(page, HPDF_REAL(size), 0, HPDF_REAL(skew * size), HPDF_REAL(size), HPDF_REAL(x),
                         HPDF_REAL(y));
        HPDF_Page_SetLineWidth(page, HPDF_REAL(shape.weight));
        HPDF_Page_SetLineCap(page, HPDF_ROUND_END);
        HPDF_Page_SetLineJoin(page, HPDF_ROUND_JOIN);
        // Symbols are drawn with solid lines even when the caller has a dash in force.
        if (!applied.back().dash.empty()) HPDF_Page_SetDash(page, nullptr, 0, 0);
        put_path(shape.path);
        paint(shape.stroked, !shape.stroked);
        HPDF_Page_GRestore(page);
        applied.pop_back();
    }

    // The library refuses a text of more than 65,535 bytes and leaves its text
    // object open, so long runs are shown in pieces well below that.
    static constexpr qsizetype PEDACO_TEXTO = 16384;

    // Shows the runs from x on the baseline y; `picture` draws a cluster's
    // picture with its pen at the given x.
    void show_runs(const std::vector<text::Run>& runs, double x, double y,
                   const std::function<void(const QString&, double)>& picture) {
        const Font f = cur().font;
        const double size = cur().size;
        double pen = x;
        for (const text::Run& r : runs) {
            // A picture run cannot be shown with text operators. The callback places it, and the
            // pen moves by the run's own width whether or not a picture appeared.
            if (r.is_picture) {
                picture(r.cluster, pen);
                pen += text::runs_width({r}, f, size);
                continue;
            }
            if (r.is_glyph) {
                draw_glyph(r.glyph, pen, y);
                pen += text::glyph_advance(r.glyph) * size / 1000.0;
                continue;
            }
            // A run of 40,000 bytes is shown in three pieces: 16,384, 16,384 and 7,232.
            for (qsizetype i = 0; i < r.bytes.size(); i += PEDACO_TEXTO) {
                text::Run parte;
                parte.symbol = r.symbol;
                parte.bytes = r.bytes.mid(i, PEDACO_TEXTO);
                HPDF_Page_BeginText(page);
                // Looked up afresh: drawing a symbol pushes onto the applied stack.
                GState& a = applied.back();
                if (r.symbol) {
                    HPDF_Page_SetFontAndSize(page, symbol_font(), HPDF_REAL(size));
                    a.font_set = false;  // the next plain run sets its own font again
                } else if (!a.font_set || a.font != f || a.size != size) {
                    // The font stays in force after the text object ends, so it is written again
                    // only when face or size changes or a symbol run came between.
                    HPDF_Page_SetFontAndSize(page, font(f), HPDF_REAL(size));
                    a.font_set = true, a.font = f, a.size = size;
                }
                HPDF_Page_MoveTextPos(page, HPDF_REAL(pen), HPDF_REAL(y));  // from BT's identity matrix
                HPDF_Page_ShowText(page, parte.bytes.constData());
                HPDF_Page_EndText(page);
                clear_error();
                pen += text::runs_width({parte}, f, size);
            }
        }
    }
};

// --- canvas ------------------------------------------------------------------

Canvas::Canvas(bool record) : d_(std::make_unique<Impl>()), recording_(record) {}

Canvas::~Canvas() = default;

// Notes the operation with the state in force and returns it for the caller to complete, or null
// when not recording, which is why calls are wrapped in an `if`. The details must be filled in
// before anything else is recorded.
Op* Canvas::record(OpKind kind) {
    if (!recording_) return nullptr;
    Op& op = ops_.emplace_back();
    const GState& s = d_->cur();
    op.kind = kind;
    // With no page open the operation will start one, hence the count plus one. On a reopened page
    // its own number is used, not that of the last page.
    op.page = d_->reopened ? d_->reopened : d_->page ? d_->pages : d_->pages + 1;
    op.stroke_color = s.stroke;
    op.fill_color = s.fill;
    op.line_width = s.line_width;
    op.dash = s.dash;
    op.font = s.font;
    op.size = s.size;
    op.ctm = s.ctm;
    op.clip = s.clip;
    // The number of saves still open. save_state() records before pushing and restore_state()
    // after popping, so the two ends of a pair carry the same depth.
    op.depth = int(d_->state.size()) - 1;
    return &op;
}

void Canvas::set_stroke_color(const QString& hex, double alpha) {
    set_stroke_color(hex_color(hex, alpha));
}
// Setters change only the caller's state. Nothing reaches the page until something is painted, so
// setting a colour does not open a page.
void Canvas::set_stroke_color(const Color& c) {
    d_->cur().stroke = clamped(c);
}
void Canvas::set_stroke_color_rgb(double r, double g, double b, double alpha) {
    set_stroke_color(Color{r, g, b, alpha});
}
void Canvas::set_fill_color(const QString& hex, double alpha) {
    set_fill_color(hex_color(hex, alpha));
}
void Canvas::set_fill_color(const Color& c) {
    d_->cur().fill = clamped(c);
}
void Canvas::set_fill_color_rgb(double r, double g, double b, double alpha) {
    set_fill_color(Color{r, g, b, alpha});
}

void Canvas::set_line_width(double w) {
    // A value that is not finite leaves the width as it was; others are held within 0 to 100.
    if (std::isfinite(w)) d_->cur().line_width = std::clamp(w, 0.0, 100.0);
}

void Canvas::set_dash(double on, double off) {
    set_dash(std::vector<double>{on, off});
}

// Lengths that are zero, negative or not finite are dropped. When none is left the line is solid
// and the phase is 0, whatever phase was given.
void Canvas::set_dash(const std::vector<double>& pattern, double phase) {
    std::vector<double> p;
    for (double v : pattern)
        if (std::isfinite(v) && v > 0) p.push_back(v);
    d_->cur().dash = p;
    d_->cur().dash_phase = p.empty() || !std::isfinite(phase) ? 0 : phase;
}

void Canvas::clear_dash() {
    set_dash({});
}

Color Canvas::stroke_color() const {
    return d_->cur().stroke;
}
Color Canvas::fill_color() const {
    return d_->cur().fill;
}
double Canvas::line_width() const {
    return d_->cur().line_width;
}

// The pattern the shape methods follow: numbers that are not finite make the call do nothing, the
// operation is recorded in user space as given, then the path is drawn.
void Canvas::rect(double x, double y, double w, double h, bool stroke, bool fill) {
    if (!finite({x, y, w, h})) return;
    if (Op* op = record(OpKind::Rect)) {
        op->x = x, op->y = y, op->w = w, op->h = h;
        op->stroke = stroke, op->fill = fill;
    }
    d_->draw(Path().rect(x, y, w, h), stroke, fill);
}

void Canvas::round_rect(double x, double y, double w, double h, double radius, bool stroke, bool fill) {
    if (!finite({x, y, w, h, radius})) return;
    if (Op* op = record(OpKind::RoundRect)) {
        op->x = x, op->y = y, op->w = w, op->h = h, op->radius = radius;
        op->stroke = stroke, op->fill = fill;
    }
    d_->draw(Path().round_rect(x, y, w, h, radius), stroke, fill);
}

void Canvas::line(double x1, double y1, double x2, double y2) {
    if (!finite({x1, y1, x2, y2})) return;
    if (Op* op = record(OpKind::Line)) {
        op->x = x1, op->y = y1, op->x2 = x2, op->y2 = y2;
        op->stroke = true;
    }
    d_->draw(Path().move_to(x1, y1).line_to(x2, y2), true, false);
}

// All segments form one path stroked once, so where they cross under a translucent colour the
// crossing is no darker than the rest, and the page needs a single paint operator.
void Canvas::lines(const std::vector<Segment>& segments) {
    Path p;
    std::vector<QPointF> pts;
    for (const Segment& s : segments) {
        if (!finite({s.x1, s.y1, s.x2, s.y2})) continue;
        p.move_to(s.x1, s.y1).line_to(s.x2, s.y2);
        pts.emplace_back(s.x1, s.y1);
        pts.emplace_back(s.x2, s.y2);
    }
    if (pts.empty()) return;
    if (Op* op = record(OpKind::Lines)) {
        op->points = std::move(pts);
        op->stroke = true;
    }
    d_->draw(p, true, false);
}

void Canvas::polyline(const std::vector<QPointF>& points) {
    Path p;
    std::vector<QPointF> pts;
    for (const QPointF& q : points) {
        // A bad point is left out and its neighbours are joined directly: of A, NaN, B, C the line
        // A-B-C remains.
        if (!finite({q.x(), q.y()})) continue;
        if (pts.empty())
            p.move_to(q.x(), q.y());
        else
            p.line_to(q.x(), q.y());
        pts.push_back(q);
    }
    if (pts.size() < 2) return;
    if (Op* op = record(OpKind::Polyline)) {
        op->points = std::move(pts);
        op->stroke = true;
    }
    d_->draw(p, true, false);
}

void Canvas::circle(double cx, double cy, double r, bool stroke, bool fill) {
    if (!finite({cx, cy, r})) return;
    if (Op* op = record(OpKind::Circle)) {
        op->x = cx, op->y = cy, op->radius = r;
        op->stroke = stroke, op->fill = fill;
    }
    d_->draw(Path().circle(cx, cy, std::abs(r)), stroke, fill);
}

// Draws each dot as a line of no length with round caps, which paints a disc as wide as the line.
// One stroke covers them all, far shorter in the page than a circle of curves for each.
void Canvas::dots(const std::vector<QPointF>& centres, double r) {
    if (!finite({r}) || r <= 0) return;
    std::vector<QPointF> pts;
    pts.reserve(centres.size());
    for (const QPointF& q : centres)
        if (finite({q.x(), q.y()})) pts.push_back(q);
    if (pts.empty()) return;
    d_->open_page();
    const Color c = d_->cur().fill;
    HPDF_Page_GSave(d_->page);
    // Dots are strokes in the fill colour. The pushed level takes that opacity and goes with the
    // restore, so the stroke settings noted for the page stay true.
    d_->applied.push_back(d_->applied.back());
    HPDF_Page_SetRGBStroke(d_->page, HPDF_REAL(c.r), HPDF_REAL(c.g), HPDF_REAL(c.b));
    d_->set_alpha(c.a, c.a);
    HPDF_Page_SetLineWidth(d_->page, HPDF_REAL(2 * r));
    HPDF_Page_SetLineCap(d_->page, HPDF_ROUND_END);
    if (!d_->applied.back().dash.empty()) HPDF_Page_SetDash(d_->page, nullptr, 0, 0);
    for (const QPointF& q : pts) {
        HPDF_Page_MoveTo(d_->page, HPDF_REAL(q.x()), HPDF_REAL(q.y()));
        HPDF_Page_LineTo(d_->page, HPDF_REAL(q.x()), HPDF_REAL(q.y()));
    }
    HPDF_Page_Stroke(d_->page);
    HPDF_Page_GRestore(d_->page);
    d_->applied.pop_back();
    d_->clear_error();
    if (Op* op = record(OpKind::Dots)) {
        op->points = std::move(pts);
        op->radius = r;
        op->fill = true;
    }
}

void Canvas::ellipse(double x1, double y1, double x2, double y2, bool stroke, bool fill) {
    if (!finite({x1, y1, x2, y2})) return;
    if (Op* op = record(OpKind::Ellipse)) {
        op->x = std::min(x1, x2), op->y = std::min(y1, y2);
        op->w = std::abs(x2 - x1), op->h = std::abs(y2 - y1);
        op->stroke = stroke, op->fill = fill;
    }
    d_->draw(Path().ellipse(x1, y1, x2, y2), stroke, fill);
}

void Canvas::arc(double x1, double y1, double x2, double y2, double start_deg, double extent_deg) {
    if (!finite({x1, y1, x2, y2, start_deg, extent_deg})) return;
    if (Op* op = record(OpKind::Arc)) {
        op->x = std::min(x1, x2), op->y = std::min(y1, y2);
        op->w = std::abs(x2 - x1), op->h = std::abs(y2 - y1);
        op->start = start_deg, op->extent = extent_deg;
        op->stroke = true;
    }
    d_->draw(Path().arc(x1, y1, x2, y2, start_deg, extent_deg), true, false);
}

void Canvas::draw_path(const Path& path, bool stroke, bool fill) {
    const QRectF b = path.bounds();
    if (!finite({b.x(), b.y(), b.width(), b.height()})) return;
    if (Op* op = record(OpKind::DrawPath)) {
        // The operation keeps its own copy, so the caller may go on changing its path afterwards.
        op->path = std::make_shared<const Path>(path);
        op->x = b.x(), op->y = b.y(), op->w = b.width(), op->h = b.height();
        op->stroke = stroke, op->fill = fill;
    }
    d_->draw(path, stroke, fill);
}

void Canvas::save_state() {
    record(OpKind::SaveState);
    // The page must be open before the save is written: opening it sets `applied` back to one
    // level, and the push below has to come on top of that.
    d_->open_page();
    if (HPDF_Page_GSave(d_->page) != HPDF_OK) d_->clear_error();
    d_->state.push_back(d_->cur());
    d_->applied.push_back(d_->applied.back());
}

void Canvas::restore_state() {
    // The bottom level is never popped, as cur() and applied.back() need one to be there. The
    // page's end also brings the stack down to one, so a restore that comes after show_page() for
    // a save made before it does nothing.
    if (d_->state.size() < 2) return;  // unbalanced: nothing to restore
    d_->state.pop_back();
    record(OpKind::RestoreState);
    if (d_->page) {
        HPDF_Page_GRestore(d_->page);
        d_->clear_error();
        if (d_->applied.size() > 1) d_->applied.pop_back();
    }
}

// Limits later drawing to the path until the matching restore_state() or the end of the page. A
// clip can only shrink, so a wider area is regained only by restoring.
void Canvas::clip_path(const Path& path) {
    const QRectF b = path.bounds();
    if (path.empty() || !finite({b.x(), b.y(), b.width(), b.height()})) return;
    GState& s = d_->cur();
    // Recorded in page space, so that clips made under different transforms can be intersected.
    // Under a rotation mapRect() gives the enclosing upright box, which is larger than the true
    // clip.
    const QRectF on_page = s.ctm.mapRect(b);
    s.clip = s.clip ? s.clip->intersected(on_page) : on_page;
    if (Op* op = record(OpKind::ClipPath)) {
        op->path = std::make_shared<const Path>(path);
        op->x = b.x(), op->y = b.y(), op->w = b.width(), op->h = b.height();
    }
    d_->open_page();
    d_->put_path(path);
    HPDF_Page_Clip(d_->page);
    HPDF_Page_EndPath(d_->page);
    d_->clear_error();
}

void Canvas::clip_rect(double x, double y, double w, double h) {
    if (!finite({x, y, w, h})) return;
    GState& s = d_->cur();
    // normalized() is for a negative width or height, which the path accepts but which would upset
    // the intersection.
    const QRectF on_page = s.ctm.mapRect(QRectF(x, y, w, h).normalized());
    s.clip = s.clip ? s.clip->intersected(on_page) : on_page;
    if (Op* op = record(OpKind::ClipRect)) op->x = x, op->y = y, op->w = w, op->h = h;
    d_->open_page();
    d_->put_path(Path().rect(x, y, w, h));
    HPDF_Page_Clip(d_->page);
    HPDF_Page_EndPath(d_->page);
    d_->clear_error();
}

void Canvas::translate(double dx, double dy) {
    if (!finite({dx, dy})) return;
    if (Op* op = record(OpKind::Translate)) op->x = dx, op->y = dy;
    d_->open_page();
    // The new matrix goes on the left because Qt multiplies row vectors: the latest transform acts
    // on the coordinates first, as PDF's own operator does. After translate(10, 0) and rotate(90),
    // the point (1, 0) turns to (0, 1) and lands on (10, 1). `ctm` and the page must be changed
    // together.
    d_->cur().ctm = QTransform::fromTranslate(dx, dy) * d_->cur().ctm;
    HPDF_Page_Concat(d_->page, 1, 0, 0, 1, HPDF_REAL(dx), HPDF_REAL(dy));
}

// Turns counterclockwise about the current origin, so turning about another point takes a
// translate to it first.
void Canvas::rotate(double degrees) {
    if (!finite({degrees})) return;
    if (Op* op = record(OpKind::Rotate)) op->angle = degrees;
    d_->open_page();
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    d_->cur().ctm = QTransform(c, s, -s, c, 0, 0) * d_->cur().ctm;
    HPDF_Page_Concat(d_->page, HPDF_REAL(c), HPDF_REAL(s), HPDF_REAL(-s), HPDF_REAL(c), 0, 0);
}

void Canvas::set_font(Font font, double size) {
    if (!std::isfinite(size)) return;
    d_->cur().font = font;
    d_->cur().size = size;
}

Font Canvas::font() const {
    return d_->cur().font;
}
double Canvas::font_size() const {
    return d_->cur().size;
}

void Canvas::draw_string(double x, double y, const QString& s) {
    draw_text(x, y, s, Align::Left);
}
void Canvas::draw_centred_string(double x, double y, const QString& s) {
    draw_text(x, y, s, Align::Centre);
}
void Canvas::draw_right_string(double x, double y, const QString& s) {
    draw_text(x, y, s, Align::Right);
}

TextStyle text_style(Font font, double size, const QString& hex, double alpha) {
    return {font, size, hex_color(hex, alpha)};
}

void Canvas::set_text_style(const TextStyle& style) {
    set_font(style.font, style.size);
    set_fill_color(style.color);
}

void Canvas::draw_text(double x, double y, const QString& s, const TextStyle& style, Align align) {
    set_text_style(style);
    draw_text(x, y, s, align);
}

// Measures the same encoded runs that draw_text() lays down, so a line fitted with this width is
// drawn at that width.
double Canvas::string_width(const QString& s, Font font, double size) {
    if (!std::isfinite(size)) return 0;
    return text::runs_width(text::encode(s), font, size);
}

void Canvas::draw_text(double x, double y, const QString& s, Align align) {
    if (!finite({x, y})) return;
    const GState& st = d_->cur();
    const auto runs = text::encode(s);
    const double width = text::runs_width(runs, st.font, st.size);
    // x is the left end, the centre or the right end of the line: a text 40 wide at x = 100 starts
    // at 100, 80 or 60.
    const double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    if (Op* op = record(OpKind::Text)) {
        op->x = x, op->y = y;
        op->text = s;
        op->align = align;
        op->width = width;
        op->left = left;
    }
    // The page is opened and the operation recorded even when nothing will be shown. An empty
    // text, a size that is not positive, or one over the library's limit of 600 stops after this.
    d_->open_page();
    if (runs.empty() || !(st.size > 0) || st.size > 600) return;
    d_->sync_for(false, true);
    d_->show_runs(runs, left, y, [&](const QString& c, double pen) {
        draw_cluster(c, pen, y);
        d_->sync_for(false, true);  // the picture went with its own opacity
    });
}

// --- images ------------------------------------------------------------------

namespace {

// The rectangle a picture takes in its box. Without `keep_aspect` it is the box itself; with it,
// the largest size that fits, placed by `anchor`. A picture of 200 by 100 in a box of 100 by 100
// becomes 100 by 50: `dy` is 25 when centred, 50 at the top (y grows upwards) and 0 at the bottom.
QRectF fitted(QSizeF pic, double x, double y, double w, double h, bool keep_aspect, Anchor anchor) {
    if (!keep_aspect || pic.width() <= 0 || pic.height() <= 0) return QRectF(x, y, w, h);
    const double scale = std::min(w / pic.width(), h / pic.height());
    const double dw = pic.width() * scale, dh = pic.height() * scale;
    double dx = x + (w - dw) / 2, dy = y + (h - dh) / 2;
    switch (anchor) {
        case Anchor::SW:
        case Anchor::W:
        case Anchor::NW:
            dx = x;
            break;
        case Anchor::SE:
        case Anchor::E:
        case Anchor::NE:
            dx = x + w - dw;
            break;
        default:
            break;
    }
    switch (anchor) {
        case Anchor::SW:
        case Anchor::S:
        case Anchor::SE:
            dy = y;
            break;
        case Anchor::NW:
        case Anchor::N:
        case Anchor::NE:
            dy = y + h - dh;
            break;
        default:
            break;
    }
    return QRectF(dx, dy, dw, dh);
}

// Pixels the box needs on the page, through the current transform.
QSize pixels_needed(const QTransform& ctm, const QRectF& r, double dpi) {
    // The length a unit step along x has on the page. A rotation leaves it at 1, so a turned
    // picture needs no more pixels, while a scale of 2 doubles them.
    const double sx = std::hypot(ctm.m11(), ctm.m12());
    const double sy = std::hypot(ctm.m21(), ctm.m22());
    return QSize(image::pixels_for(r.width() * sx, dpi), image::pixels_for(r.height() * sy, dpi));
}

// JPEG data is embedded as it stands; anything else is raw samples of 8 bits, grey or RGB, whose
// length must match `size`. Transparency goes in as a second grey image of the same size.
HPDF_Image load(HPDF_Doc doc, const image::Prepared& p) {
    const auto* data = reinterpret_cast<const HPDF_BYTE*>(p.data.constData());
    if (p.kind == image::Prepared::Kind::Jpeg)
        return HPDF_LoadJpegImageFromMem(doc, data, HPDF_UINT(p.data.size()));
    HPDF_Image img =
        HPDF_LoadRawImageFromMem(doc, data, HPDF_UINT(p.size.width()), HPDF_UINT(p.size.height()),
                                 p.gray ? HPDF_CS_DEVICE_GRAY : HPDF_CS_DEVICE_RGB, 8);
    if (img && !p.alpha.isEmpty()) {
        HPDF_Image mask = HPDF_LoadRawImageFromMem(
            doc, reinterpret_cast<const HPDF_BYTE*>(p.alpha.constData()), HPDF_UINT(p.size.width()),
            HPDF_UINT(p.size.height()), HPDF_CS_DEVICE_GRAY, 8);
        if (mask) HPDF_Image_AddSMask(img, mask);
    }
    return img;
}

}  // namespace

std::optional<QSize> Canvas::image_size(const QString& path) {
    return image::upright_size(path);
}

bool Canvas::draw_image(const QString& path, double x, double y, double w, double h, bool keep_aspect,
                        Anchor anchor, bool transparency) {
    return draw_file(path, x, y, w, h, keep_aspect, anchor, transparency, false);
}

bool Canvas::draw_photo(const QString& path, double x, double y, double w, double h, bool keep_aspect,
                        Anchor anchor) {
    return draw_file(path, x, y, w, h, keep_aspect, anchor, true, true);
}

// What place_image() needs to know about a picture wherever it comes from, so that files, images
// in memory and text clusters share one way onto the page.
struct Canvas::Picture {
    QSize size;          // upright pixel size
    QString key;         // the picture and how it is prepared
    QString path;        // recorded; empty for a picture in memory
    bool prepared_size;  // record the size actually prepared, not the one asked for
    // Makes the data at the given pixel size, or nothing when it cannot be made. Called only when
    // the picture is not already embedded or waiting in `ready`.
    std::function<std::optional<image::Prepared>(QSize)> prepare;
    double dpi = image::MAX_DPI;
};

// Looks up a file's size, once per canvas when it can be read, and builds the key. Transparency
// and photo handling are part of the key because the same file prepared in another way is other
// data.
std::optional<Canvas::Picture> Canvas::file_picture(const QString& path, bool transparency, bool photo) {
    std::optional<QSize> pic;
    if (auto it = d_->sizes.constFind(path); it != d_->sizes.cend())
        pic = *it;
    else if ((pic = image::upright_size(path)))
        d_->sizes.insert(path, *pic);
    if (!pic || pic->isEmpty()) return std::nullopt;
    // The preparation holds copies only: it may run on another thread.
    return Picture{*pic,
                   path + QStringLiteral("|%1") + QString::number(transparency ? 1 : 0) +
                       (photo ? QStringLiteral("|foto") : QString()),
                   path,
                   true,
                   [path, transparency, photo](QSize target) {
                       return photo ? image::prepare_photo_file(path, target)
                                    : image::prepare_file(path, target, transparency);
                   },
                   photo ? image::PHOTO_DPI : image::MAX_DPI};
}

bool Canvas::draw_file(const QString& path, double x, double y, double w, double h, bool keep_aspect,
                       Anchor anchor, bool transparency, bool photo) {
    if (path.isEmpty() || !finite({x, y, w, h}) || w <= 0 || h <= 0) return false;
    const auto p = file_picture(path, transparency, photo);
    if (!p) return false;
    return place_image(*p, x, y, w, h, keep_aspect, anchor);
}

bool Canvas::draw_image(const QImage& picture, double x, double y, double w, double h, bool keep_aspect,
                        Anchor anchor, bool transparency) {
    if (picture.isNull() || !finite({x, y, w, h}) || w <= 0 || h <= 0) return false;
    // The key comes from QImage's cache key, which changes with the contents, and starts with a
    // control character to stay apart from file paths. The preparation holds a reference to
    // `picture`, so it must not outlive this call.
    Picture p{picture.size(),
              QStringLiteral("\x01mem:%1|").arg(picture.cacheKey()) + QString::number(transparency ? 1 : 0),
              QString(), false,
              [&](QSize target) { return image::prepare_image(picture, target, transparency); }};
    return place_image(p, x, y, w, h, keep_aspect, anchor);
}

// The size a picture is prepared at for a box, and the key it is kept under.
static std::pair<QSize, QString> slot_for(const QSize& pic, const QString& pic_key, const QTransform& ctm,
                                          const QRectF& box, double dpi) {
    // Pictures are brought down to what the box needs at `dpi`. The key names the resulting pixel
    // size, not the box, so boxes that come to the same size share one embedded picture.
    const QSize target = image::reduced_size(pic, pixels_needed(ctm, box, dpi));
    return {target, pic_key + QStringLiteral("|%1x%2").arg(target.width()).arg(target.height())};
}

// Prepares files on several threads ahead of their drawing; nothing is drawn or embedded here. It
// helps only when a later draw arrives at the same key: same path and options, same box size and a
// transform of the same scale. Otherwise place_image() prepares the picture again.
void Canvas::prepare_images(const std::vector<ImageRequest>& pictures) {
    struct Job {
        QString key;
        QSize target;
        std::function<std::optional<image::Prepared>(QSize)> prepare;
        std::optional<image::Prepared> out;
    };
    std::vector<Job> jobs;
    QSet<QString> queued;
    for (const ImageRequest& r : pictures) {
        if (r.path.isEmpty() || !finite({r.w, r.h}) || r.w <= 0 || r.h <= 0) continue;
        // draw_photo() passes transparency as true, and that is part of the key, so a photo
        // request has to carry it too for its result to be found.
        const auto pic = file_picture(r.path, r.transparency, r.photo);
        if (!pic) continue;
        // Only the size of the box matters for the key, so position and anchor are arbitrary.
        const QRectF box = fitted(QSizeF(pic->size), 0, 0, r.w, r.h, r.keep_aspect, Anchor::C);
        auto [target, key] = slot_for(pic->size, pic->key, d_->cur().ctm, box, pic->dpi);
        // Skips what is embedded, already prepared, or asked for twice in this list.
        if (d_->images.contains(key) || d_->ready.contains(key) || queued.contains(key)) continue;
        queued.insert(key);
        jobs.push_back({key, target, pic->prepare, std::nullopt});
    }
    // Each job writes only its own `out`, and `jobs` no longer grows, so the threads share nothing
    // that changes. The maps and the PDF document are touched only by the calling thread, before
    // and after.
    image::in_parallel(jobs.size(), [&](std::size_t i) { jobs[i].out = jobs[i].prepare(jobs[i].target); });
    for (Job& j : jobs) d_->ready.insert(j.key, std::move(j.out));
}

// Puts a picture in its box, taking the data from the first place that has it: embedded in the
// document, prepared ahead, or made now. False means it could not be made or embedded, and then
// nothing is recorded and no page is opened.
bool Canvas::place_image(const Picture& pic, double x, double y, double w, double h, bool keep_aspect,
                         Anchor anchor, double alpha) {
    const QRectF box = fitted(QSizeF(pic.size), x, y, w, h, keep_aspect, anchor);
    const auto [target, key] = slot_for(pic.size, pic.key, d_->cur().ctm, box, pic.dpi);
    HPDF_Image img = d_->images.value(key, nullptr);
    QSize embedded = target;
    if (!img) {
        std::optional<image::Prepared> prepared;
        if (auto it = d_->ready.find(key); it != d_->ready.end()) {
            // Taken out of `ready` to release the data: once it is embedded, the handle in
            // `images` serves later draws.
            prepared = std::move(*it);
            d_->ready.erase(it);
        } else {
            prepared = pic.prepare(target);
        }
        if (!prepared) return false;
        img = load(d_->doc, *prepared);
        d_->clear_error();
        if (!img) return false;
        d_->images.insert(key, img);
        if (pic.prepared_size) embedded = prepared->size;
    }
    if (Op* op = record(OpKind::Image)) {
        op->x = x, op->y = y, op->w = w, op->h = h;
        op->image = pic.path;
        op->drawn = box;
        op->pixels = embedded;
    }
    d_->open_page();
    // Pictures are painted with the fill opacity, while the stroke's stays as it is. What is
    // painted next sets its own again through sync_for().
    d_->set_alpha(d_->applied.back().stroke.a, alpha);
    HPDF_Page_DrawImage(d_->page, img, HPDF_REAL(box.x()), HPDF_REAL(box.y()), HPDF_REAL(box.width()),
                        HPDF_REAL(box.height()));
    d_->clear_error();
    return true;
}

// Draws a cluster of characters as a picture, with the pen at x on the baseline y. The picture's
// ink box is in ems, so it is multiplied by the text size to give the place on the page.
void Canvas::draw_cluster(const QString& c, double x, double y) {
    const GState& st = d_->cur();
    const int px = cluster::em_pixels(st.size);
    // An emoji is one picture whatever the text's face and colour.
    const bool own = cluster::own_colours(c);
    // With face and colour held constant for such clusters, the same emoji in red bold and in
    // black text is rendered once for each pixel size.
    const Font face = own ? Font::Helvetica : st.font;
    const auto channel = [](double v) { return int(std::lround(unit(v) * 255)); };
    const QRgb rgb = own ? qRgb(0, 0, 0) : qRgb(channel(st.fill.r), channel(st.fill.g), channel(st.fill.b));
    const QString key = QStringLiteral("\x02cluster:%1|%2|%3|").arg(int(face)).arg(px).arg(rgb, 0, 16) + c;
    auto it = d_->clusters.find(key);
    // An empty result is kept as well, so a cluster without visible ink is not rendered at each
    // use.
    if (it == d_->clusters.end()) it = d_->clusters.insert(key, cluster::render(c, face, px, rgb));
    if (!*it) return;  // nothing to see: its advance is all it takes
    const cluster::Picture& pic = **it;
    const double size = st.size;
    const Picture p{pic.image.size(), key, QString(), false,
                    [&pic](QSize target) { return image::prepare_image(pic.image, target, true); }};
    if (place_image(p, x + pic.ink.x() * size, y + pic.ink.y() * size, pic.ink.width() * size,
                    pic.ink.height() * size, false, Anchor::C, st.fill.a) &&
        recording_)
        ops_.back().text = c;
}

// --- pages and output --------------------------------------------------------

void Canvas::show_page() {
    // Opens a page first so that calling this with nothing drawn still gives a blank page.
    d_->open_page();
    record(OpKind::ShowPage);
    d_->close_page();
}

// Takes effect when the next page is opened; a page already begun keeps its size. Values that are
// not positive are ignored.
void Canvas::set_page_size(double width, double height) {
    if (width > 0 && height > 0) {
        d_->width = width;
        d_->height = height;
    }
}

int Canvas::page_count() const {
    return d_->pages;
}

std::pair<double, double> Canvas::page_size(int n) const {
    // A number that names no page gives the size the next page would have.
    if (n < 1 || n > d_->pages) return {d_->width, d_->height};
    HPDF_Page p = d_->begun[std::size_t(n - 1)];
    return {double(HPDF_Page_GetWidth(p)), double(HPDF_Page_GetHeight(p))};
}

// Makes an earlier page the current one, numbered from 1, so that drawing is added on top of its
// content. A page in progress is finished first. The next show_page() leaves it, and drawing after
// that starts a new page at the end.
bool Canvas::reopen_page(int n) {
    if (n < 1 || n > d_->pages) return false;
    if (d_->page) show_page();
    d_->page = d_->begun[std::size_t(n - 1)];
    d_->reopened = n;
    // The content resumes where it ended, not at the page defaults; starting from a fresh GState
    // would skip settings that look unchanged but are not.
    d_->applied.assign(1, d_->ended[std::size_t(n - 1)]);
    return true;
}

void Canvas::set_metadata(const QString& title, const QString& author) {
    if (!title.trimmed().isEmpty()) d_->set_info(HPDF_INFO_TITLE, "Title", title);
    if (!author.trimmed().isEmpty()) d_->set_info(HPDF_INFO_AUTHOR, "Author", author);
    d_->clear_error();
}

// Adds a bookmark under the entry `parent`, or at the top level for -1, and returns its index for
// use as a parent. A parent that does not exist yet gives -1 and adds nothing.
int Canvas::add_outline(const QString& title, int parent) {
    if (parent < -1 || parent >= int(outline_.size())) return -1;
    HPDF_Encoder enc = HPDF_GetEncoder(d_->doc, "WinAnsiEncoding");
    const QString t = title.simplified();
    QByteArray bytes;
    bool winansi = true;
    for (QChar ch : t) {
        if (ch.isLowSurrogate()) continue;
        const int code = ch.isHighSurrogate() ? -1 : text::winansi_code(char32_t(ch.unicode()));
        winansi = winansi && code >= 0x20;
        bytes.append(code >= 0x20 ? char(code) : text::STAND_IN);
    }
    HPDF_Outline root = parent < 0 ? nullptr : d_->outlines[std::size_t(parent)];
    HPDF_Outline o = HPDF_CreateOutline(d_->doc, root, bytes.constData(), enc);
    // A title WinAnsi cannot spell (Greek, emoji) goes whole as UTF-16.
    if (o && !winansi) d_->set_utf16(o, "Title", t);
    // Top-level entries show their children at once, nested ones start folded.
    if (o) HPDF_Outline_SetOpened(o, parent < 0 ? HPDF_TRUE : HPDF_FALSE);
    if (outline_.empty()) HPDF_SetPageMode(d_->doc, HPDF_PAGE_MODE_USE_OUTLINE);
    if (o && d_->page)
        d_->point_at_page(o);
    else if (o)
        d_->pending.push_back(o);
    // Stored even when null, to keep the indices in step with `outline_`.
    d_->outlines.push_back(o);
    outline_.push_back({t, parent, d_->page ? d_->pages : d_->pages + 1});
    return int(outline_.size()) - 1;
}

// Finishes the open page and returns the whole document, or an empty string when the library
// cannot write it. Saves still open on that page end here, and drawing afterwards starts a new
// page.
std::string Canvas::to_bytes() {
    if (d_->page) d_->close_page();
    // A document needs at least one page, so an unused canvas gives a single blank one. Opening it
    // also settles bookmarks that were waiting.
    if (d_->pages == 0) {
        d_->open_page();
        d_->close_page();
    }
    // Bookmarks added after the last page open that page.
    if (!d_->pending.empty()) {
        for (HPDF_Outline o : d_->pending) d_->point_at_page(o);
        d_->pending.clear();
        for (OutlineEntry& e : outline_) e.page = std::min(e.page, d_->pages);
    }
    std::string out;
    if (HPDF_SaveToStream(d_->doc) != HPDF_OK) {
        d_->clear_error();
        return out;
    }
    out.resize(HPDF_GetStreamSize(d_->doc));
    std::size_t done = 0;
    while (done < out.size()) {
        // `n` goes in as the room left and comes back as the bytes read. A status other than OK
        // also marks the end of the stream, so the bytes are counted before the loop stops.
        HPDF_UINT32 n = HPDF_UINT32(out.size() - done);
        const HPDF_STATUS st =
            HPDF_ReadFromStream(d_->doc, reinterpret_cast<HPDF_BYTE*>(out.data() + done), &n);
        done += n;
        if (st != HPDF_OK || n == 0) break;
    }
    out.resize(done);
    HPDF_ResetStream(d_->doc);
    d_->clear_error();
    return out;
}

// Writes the document or throws io::ErroGravacao with a message for the user. The refusal of the
// program's own files comes before any work, and the bytes are complete in memory before the disk
// is touched.
void Canvas::save(const std::filesystem::path& path) {
    // Every document passes here: none may take the place of the program's data.
    io::recusar_arquivo_do_programa(path);
    // Built before the error count is read, because closing the last page and writing the document
    // can add errors. The count is never lowered, so once an operation is lost each later save of
    // this canvas throws too.
    const std::string bytes = to_bytes();
    // Anything the PDF library refused would be missing from the pages: such
    // a document is never announced as written.
    if (d_->errors > 0)
        throw io::ErroGravacao(QStringLiteral("Não foi possível montar o PDF %1: a biblioteca de PDF recusou "
                                              "parte do desenho (%2 operações); nada foi gravado.")
                                   .arg(config::path_text(path))
                                   .arg(d_->errors)
                                   .toStdString());
    if (bytes.empty())
        throw io::ErroGravacao(
            QStringLiteral("Não foi possível montar o PDF %1.").arg(config::path_text(path)).toStdString());
    try {
        io::gravar_atomico(path, bytes);
    } catch (const io::ErroGravacao& e) {
        // The error is raised again with the path and the reason in the text; `motivo` is passed
        // on unchanged for callers that read it.
        QString texto =
            QStringLiteral("Não foi possível gravar o PDF %1: %2.")
                .arg(config::path_text(path), QString::fromStdString(e.motivo.empty() ? e.what() : e.motivo));
#ifdef _WIN32
        // Only there does a viewer lock the file it shows.
        std::error_code ec;
        // The form with an error code does not throw, so a failing check only leaves out the hint.
        if (std::filesystem::exists(path, ec))
            texto +=
                QStringLiteral(" Se ele estiver aberto em um visualizador de PDF, feche-o e tente de novo.");
#endif
        throw io::ErroGravacao(texto.toStdString(), e.motivo);
    }
}

}  // namespace taludex::pdf
