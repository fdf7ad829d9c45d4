// Shared drawing helpers: the hatched bands and the marks.
#include <gtest/gtest.h>

#include <cmath>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"

using namespace taludex::pdf;
namespace config = taludex::config;

namespace {

// Checks the hatch, mark and arc helpers by what they record, not by rendering a page. A canvas
// built with true keeps its operations in a list, and the tests read kinds, coordinates, colours
// and clips from it. The hatch tests share one path: a band goes through hatch, the marks
// operation is picked out by its place in the list, and its points are compared with positions
// worked out again from pitch and shift. That place is fixed by the order in which hatch_rect
// draws, so an added or moved operation there breaks the indices here.
struct Band {
    double x, y, w, h;
    // The slack absorbs rounding: an end computed on the band's edge may land a hair outside it.
    bool holds(double px, double py, double slack = 1e-9) const {
        return px >= x - slack && px <= x + w + slack && py >= y - slack && py <= y + h + slack;
    }
};

// Where each mark of a recorded hatch sits: dot centres, ellipse centres, or
// the points where arcs start.
std::vector<QPointF> marks(const Op& m) {
    // Filled dots are recorded as one operation with a list of centres and no path to walk, so
    // they return before the path is read.
    if (m.kind == OpKind::Dots) return m.points;
    std::vector<QPointF> out;
    // One point per subpath: an arc opens with a Move to its start and an ellipse is a single
    // element that begins with its centre. Curve pieces are skipped, so the result has one entry
    // per mark.
    for (const auto& e : m.path->elements())
        if (e.kind == Path::Kind::Move || e.kind == Path::Kind::Ellipse) out.emplace_back(e.p[0], e.p[1]);
    return out;
}

// Operations between the band's save and restore (the marks).
std::vector<Op> hatch(const Band& b, const QString& pattern, const QString& cor = "#F2D49B") {
    // Each call uses a fresh recording canvas, so index 0 is the save of this band. The list then
    // runs clip, colour, marks (if the pattern has them), top line, restore; the marks are at
    // index 3.
    Canvas c(true);
    hatch_rect(c, b.x, b.y, b.w, b.h, cor, pattern);
    return c.operations();
}

}  // namespace

TEST(Hatch, EveryPatternIsClippedToItsBandAndTopped) {
    const Band b{308, 200.5, 25, 40};
    for (const QString& pattern : {HATCH_FILL, HATCH_DOTS, HATCH_DASH, HATCH_SOLID_LINES, HATCH_PEBBLES,
                                   HATCH_SHELLS, HATCH_ROCK, QString("outro")}) {
        // Names the pattern in a failure message, since the same checks run for eight of them.
        SCOPED_TRACE(pattern.toStdString());
        const auto ops = hatch(b, pattern);
        ASSERT_GE(ops.size(), 5u);
        EXPECT_EQ(ops.front().kind, OpKind::SaveState);
        EXPECT_EQ(ops[1].kind, OpKind::ClipRect);
        EXPECT_EQ(ops[2].kind, OpKind::Rect);  // the band's colour
        EXPECT_TRUE(ops[2].fill && !ops[2].stroke);
        EXPECT_EQ(ops[2].fill_color, hex_color("#F2D49B"));
        EXPECT_EQ(QRectF(ops[2].x, ops[2].y, ops[2].w, ops[2].h), QRectF(b.x, b.y, b.w, b.h));
        // Counted from the end because the index of the top line depends on whether the pattern
        // has marks: 4 of 6 operations with them, 3 of 5 without.
        const Op& top = ops[ops.size() - 2];
        EXPECT_EQ(top.kind, OpKind::Line);
        EXPECT_DOUBLE_EQ(top.y, b.y + b.h);
        EXPECT_DOUBLE_EQ(top.y2, b.y + b.h);
        EXPECT_DOUBLE_EQ(top.x, b.x);
        EXPECT_DOUBLE_EQ(top.x2, b.x + b.w);
        EXPECT_EQ(top.stroke_color, (Color{1, 1, 1, 0.9}));
        EXPECT_DOUBLE_EQ(top.line_width, 0.6);
        EXPECT_EQ(ops.back().kind, OpKind::RestoreState);
        // Starts at 2 and stops before the last, leaving out the save, the clip itself and the
        // restore; what lies between has to carry the band's clip.
        for (std::size_t i = 2; i + 1 < ops.size(); ++i) {
            ASSERT_TRUE(ops[i].clip.has_value());
            EXPECT_EQ(*ops[i].clip, QRectF(b.x, b.y, b.w, b.h));
        }
        // Plain fill and an unknown pattern name both give just the coloured band and its top
        // line.
        const bool marks = pattern != HATCH_FILL && pattern != "outro";
        EXPECT_EQ(ops.size(), marks ? 6u : 5u);
        if (marks) {
            const Op& m = ops[3];
            EXPECT_DOUBLE_EQ(m.line_width, 0.4);
            EXPECT_EQ(m.stroke_color, (Color{0, 0, 0, 0.32}));
            EXPECT_EQ(m.fill_color, (Color{0, 0, 0, 0.4}));
            EXPECT_TRUE(m.dash.empty());
        }
    }
}

TEST(Hatch, GridPatternsStartAtTheLowerLeftAndShiftOddRows) {
    const Band b{100, 50, 25, 20};
    struct Caso {
        QString pattern;
        double row_pitch, mark_pitch, shift;
        QPointF offset;  // where a mark's subpath starts, from its mark point
        bool filled;
    };
    const Caso casos[] = {
        // Dots: disc of radius 0.7 centred at (mark + 2, row + 2).
        {HATCH_DOTS, 5, 5, 2.5, {2, 2}, true},
        // Pebbles: ellipse in (mark, row + 1)-(mark + 4, row + 3), centred at (mark + 2, row + 2).
        {HATCH_PEBBLES, 7, 10, 5, {2, 2}, false},
        // Shells: arc of the circle in (mark, row)-(mark + 6, row + 6) from 20°.
        {HATCH_SHELLS,
         6,
         8,
         0,
         {3 + 3 * std::cos(20 * M_PI / 180), 3 + 3 * std::sin(20 * M_PI / 180)},
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pattern.toStdString());
        const auto ops = hatch(b, c.pattern);
        // Asserted before ops[3] is read: with five operations that index would be the top line,
        // not the marks.
        ASSERT_EQ(ops.size(), 6u);
        const Op& m = ops[3];
        EXPECT_EQ(m.kind, c.filled ? OpKind::Dots : OpKind::DrawPath);
        EXPECT_EQ(m.fill, c.filled);
        EXPECT_EQ(m.stroke, !c.filled);
        if (c.filled) {
            EXPECT_DOUBLE_EQ(m.radius, 0.7);
        }
        // The 4 by 2 box of a pebble gives radii of 2 across and 1 up.
        if (c.pattern == HATCH_PEBBLES) {
            for (const auto& e : m.path->elements()) {
                ASSERT_EQ(e.kind, Path::Kind::Ellipse);
                EXPECT_DOUBLE_EQ(e.p[2], 2);
                EXPECT_DOUBLE_EQ(e.p[3], 1);
            }
        }
        std::vector<QPointF> expected;
        // Rows go on while their base is strictly below the top. For dots in this band that is 50,
        // 55, 60 and 65; a row at 70 would lie on the edge and is left out.
        for (int row = 0; b.y + row * c.row_pitch < b.y + b.h; ++row) {
            const double x0 = b.x + (row % 2 ? c.shift : 0);
            // The same strict limit applies across. Even pebble rows start at 100, 110 and 120,
            // odd ones at 105 and 115, because 125 is the edge itself: 3 + 2 + 3 = 8 marks. A mark
            // that starts inside may reach past the edge, such as a shell from 124 to 130, and is
            // left to the clip.
            for (int i = 0; x0 + i * c.mark_pitch < b.x + b.w; ++i)
                expected.emplace_back(x0 + i * c.mark_pitch + c.offset.x(),
                                      b.y + row * c.row_pitch + c.offset.y());
        }
        const auto got = marks(m);
        // The sizes must agree before the loop, which indexes both lists; the order must also
        // match, row by row from the bottom and left to right.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-9) << i;
            EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-9) << i;
        }
    }
}

TEST(Hatch, DashesAreShortHorizontalStrokes) {
    const Band b{0, 0, 20, 10};
    const auto ops = hatch(b, HATCH_DASH);
    const Op& m = ops[3];
    ASSERT_EQ(m.kind, OpKind::Lines);
    // Rows at 0 and 5; marks at 0, 7, 14 and, shifted by 3, at 3, 10, 17.
    const double xs[] = {0, 7, 14, 3, 10, 17};
    const double ys[] = {2, 2, 2, 7, 7, 7};
    // Two points per stroke, start then end, for six strokes. The last one runs from 17 to 20 and
    // just touches the right edge.
    ASSERT_EQ(m.points.size(), 12u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(m.points[2 * i].x(), xs[i]);
        EXPECT_DOUBLE_EQ(m.points[2 * i].y(), ys[i]);
        EXPECT_DOUBLE_EQ(m.points[2 * i + 1].x(), xs[i] + 3);
        EXPECT_DOUBLE_EQ(m.points[2 * i + 1].y(), ys[i]);
    }
}

TEST(Hatch, DiagonalPatternsAreCutAtTheBandEdges) {
    // With h + w = 65, pitch 5 gives visible offsets from -35 to 20, which is 12 lines, and pitch
    // 4 gives -37 to 23, which is 16. An offset of exactly -40 only touches a corner and does not
    // count.
    const Band b{308, 90, 25, 40};
    struct Caso {
        QString pattern;
        double pitch;
        int rising, falling;
    };
    // Offsets d = -(h + w) + k·pitch below w; a line shows when -h < d < w.
    const Caso casos[] = {{HATCH_SOLID_LINES, 5, 12, 0}, {HATCH_ROCK, 4, 16, 16}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pattern.toStdString());
        const auto ops = hatch(b, c.pattern);
        const Op& m = ops[3];
        ASSERT_EQ(m.kind, OpKind::Lines);
        int rising = 0, falling = 0;
        std::vector<double> feet;  // where each rising line meets the band's lower edge line
        for (std::size_t i = 0; i + 1 < m.points.size(); i += 2) {
            const QPointF a = m.points[i], z = m.points[i + 1];
            EXPECT_TRUE(b.holds(a.x(), a.y()) && b.holds(z.x(), z.y()));
            // A vertical or zero-length segment gives an infinite or undefined slope, matches
            // neither comparison below and is reported as a failure.
            const double slope = (z.y() - a.y()) / (z.x() - a.x());
            if (std::abs(slope - 1) < 1e-9) {
                ++rising;
                // Follows the 45 degree line back to the height of the band's base. A line that
                // enters at the left edge 35 above the base has its foot at 308 - 35 = 273, which
                // is the band's x plus its offset.
                feet.push_back(a.x() - (a.y() - b.y));
            } else if (std::abs(slope + 1) < 1e-9) {
                ++falling;
            } else {
                ADD_FAILURE() << "not at 45 degrees";
            }
            // Each end lies on an edge of the band.
            for (QPointF p : {a, z}) {
                const bool on_edge = std::abs(p.x() - b.x) < 1e-9 || std::abs(p.x() - b.x - b.w) < 1e-9 ||
                                     std::abs(p.y() - b.y) < 1e-9 || std::abs(p.y() - b.y - b.h) < 1e-9;
                EXPECT_TRUE(on_edge);
            }
        }
        EXPECT_EQ(rising, c.rising);
        EXPECT_EQ(falling, c.falling);
        // Equal gaps between neighbours also require the rising lines to be recorded in order of
        // growing offset.
        for (std::size_t i = 1; i < feet.size() && int(i) < c.rising; ++i)
            EXPECT_NEAR(feet[i] - feet[i - 1], c.pitch, 1e-9);
        // Steps from -65 to the first offset that shows: -35 with pitch 5, -37 with pitch 4.
        double first = -(b.h + b.w);
        while (first <= -b.h) first += c.pitch;
        ASSERT_FALSE(feet.empty());
        EXPECT_NEAR(feet.front(), b.x + first, 1e-9);
    }
}

TEST(Hatch, EmptyBandsDrawNothing) {
    // Zero height, zero width and a negative height. Not even a save and restore may be recorded
    // for them.
    for (Band b : {Band{0, 0, 25, 0}, Band{0, 0, 0, 10}, Band{0, 10, 25, -3}}) {
        Canvas c(true);
        hatch_rect(c, b.x, b.y, b.w, b.h, "#9FD0C7", HATCH_SOLID_LINES);
        EXPECT_TRUE(c.operations().empty());
    }
}

TEST(Marks, BrandMarkArcsAndDot) {
    for (bool dot : {true, false}) {
        Canvas c(true);
        const double x = 32, y = 763.89, s = 44;
        draw_brand_mark(c, x, y, s, dot);
        std::vector<Op> arcs, discs;
        for (const Op& op : c.operations()) {
            if (op.kind == OpKind::Arc) arcs.push_back(op);
            if (op.kind == OpKind::Circle) discs.push_back(op);
        }
        ASSERT_EQ(arcs.size(), 3u);
        // For a side of 44 the centre is (54, 785.89) and the outer radius 18.48.
        const double cx = x + s / 2, cy = y + s / 2, r = 0.42 * s;
        const QString colours[] = {config::BRAND_DEEP_BLUE, config::BRAND_OCEAN_BLUE,
                                   config::BRAND_AQUA_TEAL};
        for (int i = 0; i < 3; ++i) {
            // Each arc lies 2.64 further in, giving radii 18.48, 15.84 and 13.2. The strokes are
            // 4.4 wide and so overlap, which makes the drawing order, and with it the colour
            // order, visible.
            const double in = 0.06 * s * i;
            EXPECT_NEAR(arcs[i].x, cx - r + in, 1e-9);
            EXPECT_NEAR(arcs[i].y, cy - r + in, 1e-9);
            EXPECT_NEAR(arcs[i].w, 2 * (r - in), 1e-9);
            EXPECT_NEAR(arcs[i].h, 2 * (r - in), 1e-9);
            EXPECT_DOUBLE_EQ(arcs[i].start, 200);
            EXPECT_DOUBLE_EQ(arcs[i].extent, 250);
            EXPECT_NEAR(arcs[i].line_width, 0.1 * s, 1e-9);
            EXPECT_EQ(arcs[i].stroke_color, hex_color(colours[i]));
        }
        ASSERT_EQ(discs.size(), dot ? 1u : 0u);
        if (dot) {
            EXPECT_NEAR(discs[0].x, cx + 0.15 * r, 1e-9);
            EXPECT_NEAR(discs[0].y, cy + 0.15 * r, 1e-9);
            EXPECT_NEAR(discs[0].radius, 0.1 * s, 1e-9);
            EXPECT_TRUE(discs[0].fill && !discs[0].stroke);
            EXPECT_EQ(discs[0].fill_color, hex_color(config::BRAND_AQUA_TEAL));
        }
        // The caller's colours and line survive.
        EXPECT_EQ(c.stroke_color(), (Color{0, 0, 0, 1}));
        // These are the values of a canvas nobody has set, so the mark has to put back whatever it
        // changed.
        EXPECT_DOUBLE_EQ(c.line_width(), 1);
    }
}

TEST(Marks, EmblemOfTheMixedLog) {
    Canvas c(true);
    draw_emblem(c, 39, 737, 34);
    std::vector<Op> arcs;
    const Op* dot = nullptr;
    for (const Op& op : c.operations()) {
        if (op.kind == OpKind::Arc) arcs.push_back(op);
        if (op.kind == OpKind::Circle) dot = &op;
    }
    ASSERT_EQ(arcs.size(), 3u);
    // With a side of 34 these are 0.88, 0.59 and 0.3 of the side, listed from the outside in, all
    // around the centre (56, 754).
    const double radii[] = {29.92, 20.06, 10.2};
    const QString colours[] = {"#0AAE9C", "#0079B8", "#0B4EA2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(arcs[i].w / 2, radii[i], 1e-9);
        EXPECT_NEAR(arcs[i].x + arcs[i].w / 2, 39 + 17, 1e-9);
        EXPECT_NEAR(arcs[i].y + arcs[i].h / 2, 737 + 17, 1e-9);
        EXPECT_DOUBLE_EQ(arcs[i].start, 150);
        EXPECT_DOUBLE_EQ(arcs[i].extent, 240);
        EXPECT_NEAR(arcs[i].line_width, 3.06, 1e-9);
        EXPECT_EQ(arcs[i].stroke_color, hex_color(colours[i]));
    }
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(dot->radius, 2.04, 1e-9);
    EXPECT_EQ(dot->fill_color, hex_color("#0AAE9C"));
}

TEST(PathArcs, PointsLieOnTheEllipseCounterClockwise) {
    // Start and end of an arc in a 10 × 4 box centred at (5, 2).
    struct Caso {
        double start, extent;
    };
    // Covers a plain quarter, a sweep past 360°, a start off the axes, a negative (clockwise)
    // extent and a full turn that ends where it began.
    const Caso casos[] = {{0, 90}, {200, 250}, {20, 140}, {90, -180}, {0, 360}};
    for (const auto& c : casos) {
        Path p;
        p.arc(0, 0, 10, 4, c.start, c.extent);
        const auto& e = p.elements();
        ASSERT_GE(e.size(), 2u);
        const double a0 = c.start * M_PI / 180, a1 = (c.start + c.extent) * M_PI / 180;
        EXPECT_NEAR(e.front().p[0], 5 + 5 * std::cos(a0), 1e-9);
        EXPECT_NEAR(e.front().p[1], 2 + 2 * std::sin(a0), 1e-9);
        // The last element is a curve, whose end point is its third pair of coordinates, hence
        // indices 4 and 5.
        EXPECT_NEAR(e.back().p[4], 5 + 5 * std::cos(a1), 1e-9);
        EXPECT_NEAR(e.back().p[5], 2 + 2 * std::sin(a1), 1e-9);
        // No piece spans more than a quarter turn.
        EXPECT_GE(int(e.size()) - 1, int(std::ceil(std::abs(c.extent) / 90 - 1e-9)));
    }
    // Counter-clockwise: a quarter from 0° passes through the upper right.
    Path q;
    // The arguments are two opposite corners, not a corner and a size: this is the unit circle
    // around the origin.
    q.arc(-1, -1, 1, 1, 0, 90);
    const QRectF box = q.bounds();
    EXPECT_GE(box.left(), -1e-9);
    // The top of a QRectF is its smaller y. A clockwise quarter would dip to y = -1 and fail here.
    EXPECT_GE(box.top(), -1e-9);
}
