#pragma once
// Drawing helpers shared by every report: the hatched bands of the geological
// profiles and the product's vector marks.
#include <QString>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"

namespace taludex::pdf {

// The hatch pattern names of the geological families.
inline const QString HATCH_FILL = QStringLiteral("fill");
inline const QString HATCH_DOTS = QStringLiteral("dots");
inline const QString HATCH_DASH = QStringLiteral("dash");
inline const QString HATCH_SOLID_LINES = QStringLiteral("solid_lines");
inline const QString HATCH_PEBBLES = QStringLiteral("pebbles");
inline const QString HATCH_SHELLS = QStringLiteral("shells");
inline const QString HATCH_ROCK = QStringLiteral("rock");

// One band of a profile strip: filled with `hex_fill`, marked with the named
// pattern, clipped to the band, with a white rule on its top edge. Nothing is
// drawn when the band has no width or height. The canvas state is restored.
void hatch_rect(Canvas& c, double x, double y, double w, double h, const QString& hex_fill,
                const QString& pattern);
inline void hatch_rect(Canvas& c, double x, double y, double w, double h, const QString& hex_fill,
                       config::Hachura pattern) {
    hatch_rect(c, x, y, w, h, hex_fill, config::nome_hachura(pattern));
}

// The vector brand mark of the log and billing headers in the square of side
// `s` at (x, y): three nested arcs in the brand blues and teal, and, when
// `with_dot`, the small teal disc of the log header.
void draw_brand_mark(Canvas& c, double x, double y, double s, bool with_dot = true);

// The emblem of the mixed log's header: three concentric arcs opening
// upwards about the square's centre (they reach beyond the square) and a
// central dot.
void draw_emblem(Canvas& c, double x, double y, double s = 38);

}  // namespace taludex::pdf
