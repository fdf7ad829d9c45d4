#include "pdf/taludex_canvas_cluster.h"

#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace taludex::pdf::cluster {

namespace {

// Pixels to the em the advances are measured at: enough that rounding to
// 1/1000 em never depends on hinting.
constexpr int MEASURE_PX = 200;

bool pictographic(char32_t u) {
    return (u >= 0x1F000 && u <= 0x1FAFF) || (u >= 0x2600 && u <= 0x27BF) || (u >= 0x2300 && u <= 0x23FF) ||
           (u >= 0x2B00 && u <= 0x2BFF) || u == 0x3030 || u == 0x303D || u == 0x3297 || u == 0x3299;
}

bool emoji(const QString& c) {
    const QList<uint> cps = c.toUcs4();
    return !cps.isEmpty() && (pictographic(cps.front()) || is_emoji_sequence(c));
}

bool gui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The face standing for `font`: the system's Helvetica-like sans (Qt falls
// back by script from there), with the colour emoji fonts first for emoji.
QFont face(const QString& c, Font font, int px) {
    QFont q;
    if (emoji(c))
        q.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Apple Color Emoji"),
                       QStringLiteral("Segoe UI Emoji"), QStringLiteral("Twemoji Mozilla"),
                       QStringLiteral("Arial")});
    else
        q.setFamily(QStringLiteral("Arial"));
    q.setPixelSize(px);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setWeight(font == Font::HelveticaBold ? QFont::Bold : QFont::Normal);
    q.setItalic(font == Font::HelveticaOblique);
    return q;
}

// What Qt lays out for the cluster: an emoji without its presentation
// selectors, which the face asks for already and which Qt would otherwise
// give to another font, splitting a keycap's sequence in two.
QString laid_text(const QString& c) {
    if (!emoji(c)) return c;
    QString t = c;
    t.remove(QChar(0xFE0F));
    return t;
}

// Lays the cluster out on one line; false when some font lacks a glyph.
bool lay_out(QTextLayout& layout) {
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return false;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) return false;
    for (const QGlyphRun& r : runs) {
        const QList<quint32> glyphs = r.glyphIndexes();
        if (std::any_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; })) return false;
    }
    return true;
}

std::mutex guarda;

}  // namespace

bool own_colours(const QString& c) {
    return emoji(c);
}

bool is_emoji_sequence(const QString& c) {
    const QList<uint> cps = c.toUcs4();
    if (cps.size() < 2) return false;
    bool zwj = false;
    int visible = 0;
    for (uint u : cps) {
        if (u == 0x20E3 || (u >= 0x1F3FB && u <= 0x1F3FF) || (u >= 0xE0020 && u <= 0xE007F) ||
            (u >= 0x1F1E6 && u <= 0x1F1FF))
            return true;
        // A Latin letter or sign asked to look like an emoji stays a letter.
        if (u == 0xFE0F && cps.front() > 0xFF) return true;
        if (u == 0x200D)
            zwj = true;
        else if (QChar::category(u) != QChar::Mark_NonSpacing && QChar::category(u) != QChar::Other_Format)
            ++visible;
    }
    return zwj && visible >= 2;
}

std::optional<int> advance(const QString& c, Font font) {
    static QHash<QString, int> cache;
    const QString key = QChar(u'0' + int(font)) + c;
    std::lock_guard lock(guarda);
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it < 0 ? std::nullopt : std::optional(*it);
    int adv = -1;
    if (gui()) {
        QTextLayout layout(laid_text(c), face(c, font, MEASURE_PX));
        if (lay_out(layout))
            adv = std::max(0, int(std::lround(layout.lineAt(0).naturalTextWidth() * 1000.0 / MEASURE_PX)));
    }
    cache.insert(key, adv);
    return adv < 0 ? std::nullopt : std::optional(adv);
}

int em_pixels(double size) {
    return std::clamp(int(std::lround(size * 4)), 16, 256);
}

namespace {

std::optional<Picture> draw(const QString& c, Font font, int em_px, QRgb rgb) {
    if (!gui() || em_px <= 0) return std::nullopt;
    QTextLayout layout(laid_text(c), face(c, font, em_px));
    if (!lay_out(layout)) return std::nullopt;
    const QTextLine line = layout.lineAt(0);
    // Room around the advance for what overhangs it (a slanted face, accents).
    const int margin = 2 + em_px / 4;
    const int w = int(std::ceil(line.naturalTextWidth())) + 2 * margin;
    const int h = int(std::ceil(line.ascent() + line.descent())) + 2 * margin;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setPen(QColor::fromRgb(rgb));
        layout.draw(&p, QPointF(margin, margin));
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return std::nullopt;
    const double baseline = margin + line.ascent();
    Picture pic;
    pic.image = img.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    pic.ink = QRectF((x0 - margin) / double(em_px), (baseline - (y1 + 1)) / em_px,
                     (x1 - x0 + 1) / double(em_px), (y1 - y0 + 1) / double(em_px));
    return pic;
}

}  // namespace

std::optional<Picture> render(const QString& c, Font font, int em_px, QRgb rgb) {
    // Kept for the process, so that the next document only embeds them; a
    // text of thousands of different ones is drawn again rather than kept.
    static QHash<QString, std::optional<Picture>> cache;
    constexpr qsizetype MAX_CACHE = 1024;
    const QString key = QStringLiteral("%1|%2|%3|").arg(int(font)).arg(em_px).arg(rgb, 0, 16) + c;
    std::lock_guard lock(guarda);
    if (auto it = cache.constFind(key); it != cache.cend()) return *it;
    auto pic = draw(c, font, em_px, rgb);
    if (cache.size() >= MAX_CACHE) cache.clear();
    cache.insert(key, pic);
    return pic;
}

}  // namespace taludex::pdf::cluster
