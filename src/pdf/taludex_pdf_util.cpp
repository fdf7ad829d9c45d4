/*
 * Paints a hatched band and two marks made of nested arcs on the caller's canvas. For a band,
 * `grid` or `diagonals` works out positions from its corner, the chosen branch collects them in
 * one path or list, and the canvas then draws them in a single call. Marks may overshoot the band,
 * so the clip has to be set before they are drawn. Each drawing function saves the canvas state
 * first and restores it last, so its colours, widths and clip do not reach the caller's later
 * drawing.
 */
#include "pdf/taludex_pdf_util.h"

#include <algorithm>

#include "core/taludex_config.h"

namespace taludex::pdf {

// --- hatching ----------------------------------------------------------------

namespace {

constexpr double HATCH_STROKE_ALPHA = 0.32;
constexpr double HATCH_DOT_ALPHA = 0.4;
constexpr double HATCH_LINE_WIDTH = 0.4;

// Marks laid on rows from the band's lower-left corner: row r starts at
// x + shift on odd rows; rows and marks repeat while they start inside the band.
template <class Mark>
void grid(double x, double y, double w, double h, double row_pitch, double mark_pitch, double odd_shift,
          Mark mark) {
    int row = 0;
    // Positions are counter times pitch, not a running sum, so rounding errors do not pile up
    // across a wide band.
    for (double ry = y; ry < y + h; ry = y + (++row) * row_pitch) {
        const double x0 = x + (row % 2 == 1 ? odd_shift : 0.0);
        int i = 0;
        for (double mx = x0; mx < x + w; mx = x0 + (++i) * mark_pitch) mark(mx, ry);
    }
}

// 45° lines through (x + d + t, y + t), cut at the band's edges; `mirror`
// reflects them about the band's vertical middle.
void diagonals(std::vector<Canvas::Segment>& out, double x, double y, double w, double h, double pitch,
               bool mirror) {
    int i = 0;
    for (double d = -(h + w); d < w; d = -(h + w) + (++i) * pitch) {
        // t is limited to the part of the line inside the band. With w = 20, h = 10 and pitch 5, d
        // = -5 gives t from 5 to 10, a line from (x, y + 5) to (x + 5, y + 10); d = -30 gives 30
        // to 10 and is skipped.
        const double t0 = std::max(0.0, -d), t1 = std::min(h, w - d);
        if (t1 <= t0) continue;
        double xa = x + d + t0, xb = x + d + t1;
        if (mirror) xa = 2 * x + w - xa, xb = 2 * x + w - xb;
        out.push_back({xa, y + t0, xb, y + t1});
    }
}

}  // namespace

void hatch_rect(Canvas& c, double x, double y, double w, double h, const QString& hex_fill,
                const QString& pattern) {
    // The negated form turns NaN away too; returning before save_state keeps saves and restores
    // paired.
    if (!(h > 0) || !(w > 0)) return;
    c.save_state();
    c.clip_rect(x, y, w, h);
    c.set_fill_color(hex_fill);
    c.rect(x, y, w, h, false, true);

    c.set_stroke_color_rgb(0, 0, 0, HATCH_STROKE_ALPHA);
    c.set_fill_color_rgb(0, 0, 0, HATCH_DOT_ALPHA);
    c.set_line_width(HATCH_LINE_WIDTH);
    c.clear_dash();

    // A name that matches no branch, HATCH_FILL among them, leaves the plain fill.
    if (pattern == HATCH_DOTS) {
        std::vector<QPointF> centres;
        grid(x, y, w, h, 5, 5, 2.5, [&](double mx, double my) { centres.emplace_back(mx + 2, my + 2); });
        c.dots(centres, 0.7);
    } else if (pattern == HATCH_DASH) {
        std::vector<Canvas::Segment> s;
        grid(x, y, w, h, 5, 7, 3, [&](double mx, double my) { s.push_back({mx, my + 2, mx + 3, my + 2}); });
        c.lines(s);
    } else if (pattern == HATCH_PEBBLES) {
        Path p;
        grid(x, y, w, h, 7, 10, 5, [&](double mx, double my) { p.ellipse(mx, my + 1, mx + 4, my + 3); });
        c.draw_path(p, true, false);
    } else if (pattern == HATCH_SHELLS) {
        Path p;
        grid(x, y, w, h, 6, 8, 0, [&](double mx, double my) { p.arc(mx, my, mx + 6, my + 6, 20, 140); });
        c.draw_path(p, true, false);
    } else if (pattern == HATCH_SOLID_LINES) {
        std::vector<Canvas::Segment> s;
        diagonals(s, x, y, w, h, 5, false);
        c.lines(s);
    } else if (pattern == HATCH_ROCK) {
        std::vector<Canvas::Segment> s;
        diagonals(s, x, y, w, h, 4, false);
        diagonals(s, x, y, w, h, 4, true);
        c.lines(s);
    }

    // The rule is centred on the top edge, so the clip leaves only its lower 0.3 visible; drawn
    // last, it lies over the marks.
    c.set_stroke_color_rgb(1, 1, 1, 0.9);
    c.set_line_width(0.6);
    c.line(x, y + h, x + w, y + h);
    c.restore_state();
}

// --- marks -------------------------------------------------------------------

void draw_brand_mark(Canvas& c, double x, double y, double s, bool with_dot) {
    const QString colours[3] = {config::BRAND_DEEP_BLUE, config::BRAND_OCEAN_BLUE, config::BRAND_AQUA_TEAL};
    const double cx = x + s / 2, cy = y + s / 2, r = 0.42 * s;
    c.save_state();
    c.clear_dash();
    c.set_line_width(0.1 * s);
    for (int i = 0; i < 3; ++i) {
        // Radii are 0.42, 0.36 and 0.30 of s; the step is below the 0.1 line width, so
        // neighbouring arcs overlap.
        const double in = 0.06 * s * i;
        c.set_stroke_color(colours[i]);
        c.arc(cx - r + in, cy - r + in, cx + r - in, cy + r - in, 200, 250);
    }
    if (with_dot) {
        c.set_fill_color(config::BRAND_AQUA_TEAL);
        c.circle(cx + 0.15 * r, cy + 0.15 * r, 0.1 * s, false, true);
    }
    c.restore_state();
}

void draw_emblem(Canvas& c, double x, double y, double s) {
    const QString colours[3] = {config::COLOR_PRIMARY, config::BRAND_OCEAN_BLUE, config::BRAND_DEEP_BLUE};
    const double cx = x + s / 2, cy = y + s / 2;
    c.save_state();
    c.clear_dash();
    c.set_line_width(0.09 * s);
    for (int i = 0; i < 3; ++i) {
        // Radii are 0.88, 0.59 and 0.30 of s; the 0.29 step exceeds the line width, so gaps stay
        // between the arcs.
        const double r = 0.88 * s - 0.29 * s * i;
        c.set_stroke_color(colours[i]);
        c.arc(cx - r, cy - r, cx + r, cy + r, 150, 240);
    }
    c.set_fill_color(config::COLOR_PRIMARY);
    c.circle(cx, cy, 0.06 * s, false, true);
    c.restore_state();
}

}  // namespace taludex::pdf
