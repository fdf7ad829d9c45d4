#pragma once
// Pictures for the canvas: decoded by Qt, turned upright, reduced to the
// resolution their box needs, and handed over as JPEG bytes or raw samples
// with an optional alpha mask.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace taludex::pdf::image {

// Pixels per inch a picture is embedded at, at most.
inline constexpr double MAX_DPI = 300.0;
// A camera's photo prints as well at 200: a photo report of sixty phone
// pictures then decodes them at a quarter of their size, not half, and stays
// as fast and small as before its photos filled their frames.
inline constexpr double PHOTO_DPI = 200.0;

// More pixels than any camera's picture (phones reach 200 million): a file
// whose header claims more is refused before decoding, which would reserve
// memory for all of them (a progressive JPEG of a few hundred bytes can claim
// 325 million pixels and take 2 GB).
inline constexpr qint64 MAX_PIXELS = 250'000'000;

// Upright pixel size of a picture file.
std::optional<QSize> upright_size(const QString& path);

// A picture file read upright by its own orientation, decoded at no more
// than `max_px` (keeping its proportions; its own size when `max_px` is
// empty). The same refusals as prepare_file (a PNG damaged as
// png_chunk_past_end tells, more than MAX_PIXELS), so that a hostile file
// cannot hold the program while a preview is made. Null when unreadable.
QImage read_upright(const QString& path, QSize max_px = {});

// What goes into the file.
struct Prepared {
    enum class Kind { Jpeg, Raw } kind = Kind::Raw;
    QByteArray data;   // JPEG file bytes, or samples row by row (RGB or gray)
    QByteArray alpha;  // 8-bit mask, row by row; empty when opaque
    QSize size;        // pixels
    bool gray = false;
};

// The most pixels a picture drawn `points` wide needs.
int pixels_for(double points, double dpi = MAX_DPI);

// Whether the bytes are a PNG with a chunk that claims to run past their end:
// such a file is damaged, and its decoder would first reserve what the chunk
// claims (a file of a few hundred bytes can claim a gigabyte and hold the
// program for many seconds). prepare_file refuses it.
bool png_chunk_past_end(const QByteArray& bytes);

// Reads the file and prepares it to be drawn in a box that needs at most
// `max_px` pixels (a picture is never enlarged). A JPEG that needs neither
// turning nor reducing keeps its own bytes. With `keep_alpha` false,
// transparent parts are laid on white. Nothing when the file cannot be read.
std::optional<Prepared> prepare_file(const QString& path, QSize max_px, bool keep_alpha);
// prepare_file with transparency kept, except that an opaque picture which
// would go in as raw samples (a PNG, BMP or WebP photo) is compressed as JPEG.
std::optional<Prepared> prepare_photo_file(const QString& path, QSize max_px);
// The same for a picture in memory.
std::optional<Prepared> prepare_image(const QImage& img, QSize max_px, bool keep_alpha);

// The size the picture is reduced to for the box: its own when it fits.
QSize reduced_size(QSize source, QSize max_px);

// How many pictures are prepared at once: the machine's cores (those this
// process may run on), unless set_threads chose a number (0 goes back to
// the machine's).
int threads();
void set_threads(int n);
// Runs job(0) … job(n - 1) on threads() workers and returns when all are
// done; on one thread when there is one worker or one job.
void in_parallel(std::size_t n, const std::function<void(std::size_t)>& job);

}  // namespace taludex::pdf::image
