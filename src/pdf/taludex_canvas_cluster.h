#pragma once
// Grapheme clusters the standard fonts cannot show (emoji with their skin
// tones, flags and joined sequences; letters of scripts other than Latin and
// Greek), laid out and drawn by Qt with the system's fonts, so that the canvas
// can place them as small pictures on the text's baseline.
//
// Qt's fonts need a QGuiApplication: where there is none (a core application
// only) no cluster has a glyph, and the canvas draws its missing-glyph mark.
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

#include "pdf/taludex_canvas.h"

namespace taludex::pdf::cluster {

// Whether the cluster asks for an emoji's picture although each of its
// characters alone could be shown otherwise: a keycap, a skin tone, a flag's
// tags, a sequence joined by ZWJ, or a symbol followed by the emoji
// presentation selector.
bool is_emoji_sequence(const QString& cluster);

// Whether the cluster is drawn in an emoji face, in colours of its own: its
// picture is the same in any face and colour of the text.
bool own_colours(const QString& cluster);

// The cluster's advance in 1/1000 em, as Qt lays it out in the face that
// stands for `font`; nothing when no font of the system has a glyph for it.
// Kept for the process: measuring and drawing always agree.
std::optional<int> advance(const QString& cluster, Font font);

// Pixels to the em a cluster is drawn with in a text of `size` points: four
// per point (about 290 dpi), within limits that keep a tiny text legible and
// a huge one small.
int em_pixels(double size);

struct Picture {
    QImage image;  // premultiplied ARGB, cut to the ink
    // Where the ink lies, in em: x from the pen, y up from the baseline.
    QRectF ink;
};

// The cluster drawn in `rgb` (a colour emoji keeps its own colours) at
// `em_px` pixels to the em; nothing when it has no glyph or no ink.
std::optional<Picture> render(const QString& cluster, Font font, int em_px, QRgb rgb);

}  // namespace taludex::pdf::cluster
