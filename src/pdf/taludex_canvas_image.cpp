/*
 * Makes pictures ready for embedding: JPEG bytes, or packed gray or RGB samples with an optional
 * alpha mask. Files to be decoded pass checked_bytes and then the limit on the pixel count their
 * header gives, before Qt decodes them. From there prepare_file keeps a JPEG's own bytes,
 * compresses it anew, or hands the decoded image to prepare_image. Sizes are compared upright but
 * given to the decoder in the stored orientation, so a sideways picture has its size transposed in
 * between. The worker count is the one piece of shared state, an atomic that in_parallel reads
 * through threads() when it starts.
 */
#include "pdf/taludex_canvas_image.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"

namespace taludex::pdf::image {

namespace {

// A picture is reduced only when it is clearly larger than its box needs;
// a few percent more pixels are not worth a second decoding pass.
constexpr double SLACK = 1.1;

// Qt builds the 270 degree turn from the 90 degree bit and others, so this one test finds both
// quarter turns, mirrored or not. Half turns and plain mirrorings lack the bit, and they leave
// width and height as they are.
bool turns_sideways(QImageIOHandler::Transformations t) {
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}

// Components and precision of a baseline or progressive JPEG, read from its
// frame header: the PDF viewer decodes it itself, so only the common cases
// (8-bit gray or YCbCr/RGB) are passed through unchanged.
bool plain_jpeg(const QByteArray& b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        // FF may be repeated as filler before a marker, so move on by one byte and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // Big-endian, and counting its own two bytes but not the marker's two. Hence the step of 2
        // + len: a segment at offset 2 with length 16 puts the next marker at 20.
        const int len = (p[i + 2] << 8) | p[i + 3];
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // After the length come one byte of precision, two of height, two of width and the
            // component count, so i + 9 is the last byte read.
            if (i + 10 > n) return false;
            const int precision = p[i + 4];
            const int components = p[i + 9];
            return precision == 8 && (components == 1 || components == 3);
        }
        // C4, C8 and CC lie in this range but start no frame, so they are stepped over like any
        // other segment.
        if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
            marker == 0xDA)
            return false;  // other coding processes, or scan data before a frame
        i += 2 + len;
    }
    return false;
}

// Packs the lines without gaps. QImage pads each line to a multiple of four bytes (5 RGB pixels
// take 15 bytes in a line of 16), so the buffer cannot be copied in one piece. The image must
// already be in a format of `bytes_per_pixel` bytes.
QByteArray rows(const QImage& img, int bytes_per_pixel) {
    const int w = img.width(), h = img.height();
    QByteArray out(qsizetype(w) * h * bytes_per_pixel, Qt::Uninitialized);
    char* dst = out.data();
    for (int y = 0; y < h; ++y) {
        std::copy_n(reinterpret_cast<const char*>(img.constScanLine(y)), w * bytes_per_pixel, dst);
        dst += qsizetype(w) * bytes_per_pixel;
    }
    return out;
}

// An alpha channel alone is not enough: one pixel must really be less than opaque, so that a fully
// opaque picture gets no mask.
bool has_transparency(const QImage& img) {
    if (!img.hasAlphaChannel()) return false;
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(line[x]) != 255) return true;
    }
    return false;
}

Prepared as_jpeg(const QImage& img) {
    Prepared p;
    p.kind = Prepared::Kind::Jpeg;
    p.size = img.size();
    // For true-colour images this goes by the pixels, so a picture holding only grays is stored
    // with one component whatever its format.
    p.gray = img.isGrayscale();
    QBuffer buf(&p.data);
    buf.open(QIODevice::WriteOnly);
    const QImage src =
        p.gray ? img.convertToFormat(QImage::Format_Grayscale8) : img.convertToFormat(QImage::Format_RGB888);
    src.save(&buf, "JPEG", 90);
    return p;
}

}  // namespace

bool png_chunk_past_end(const QByteArray& b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    if (n < 8 || std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    qsizetype i = 8;
    while (n - i >= 8) {
        // Widened to 64 bits before the shift: as an int, a first byte of 0x80 or more would make
        // the length negative and pass the test below.
        const qint64 len = (qint64(p[i]) << 24) | (p[i + 1] << 16) | (p[i + 2] << 8) | p[i + 3];
        // With 30 bytes left, a length of 18 just fits (18 + 12) and 19 does not.
        if (len + 12 > n - i) return true;  // length, type, data and CRC
        if (std::memcmp(p + i + 4, "IEND", 4) == 0) return false;
        i += 12 + qsizetype(len);
    }
    return false;
}

int pixels_for(double points, double dpi) {
    // Written as a negation so that NaN ends here too. Further down, 100 points at 300 dpi are
    // 416.7 pixels, rounded up to 417.
    if (!(points > 0)) return 1;
    return std::max(1, int(std::ceil(points / 72.0 * dpi)));
}

// Each side is judged alone: for a limit of 1000, 1100 stays and 1101 becomes 1000. The
// proportions therefore hold only as far as `max_px` has those of the source.
QSize reduced_size(QSize source, QSize max_px) {
    int w = source.width(), h = source.height();
    if (w > max_px.width() * SLACK) w = std::max(1, max_px.width());
    if (h > max_px.height() * SLACK) h = std::max(1, max_px.height());
    return {w, h};
}

std::optional<QSize> upright_size(const QString& path) {
    // Only the header is read here, from the file itself once it is known to
    // be one: a pipe or a device is never opened.
    if (io::nao_comum(config::text_path(path))) return std::nullopt;
    QImageReader r(path);
    r.setAutoTransform(true);
    QSize s = r.size();
    // Without a size in the header the picture is decoded whole. It comes back already turned, so
    // this way out needs no transposing.
    if (!s.isValid()) {
        const QImage img = r.read();
        if (img.isNull()) return std::nullopt;
        return img.size();
    }
    if (turns_sideways(r.transformation())) s.transpose();
    return s;
}

// The file's bytes, unless it cannot be read or is a damaged PNG.
static std::optional<QByteArray> checked_bytes(const QString& path) {
    const auto lidos = io::ler_arquivo(config::text_path(path));
    if (!lidos) return std::nullopt;
    QByteArray bytes = QByteArray::fromStdString(*lidos);
    if (bytes.isEmpty() || png_chunk_past_end(bytes)) return std::nullopt;
    return bytes;
}

// Multiplied in 64 bits, as 50,000 by 50,000 is beyond an int. An unknown size counts as
// acceptable.
static bool too_many_pixels(QSize stored) {
    return stored.isValid() && qint64(stored.width()) * stored.height() > MAX_PIXELS;
}

QImage read_upright(const QString& path, QSize max_px) {
    const auto bytes = checked_bytes(path);
    if (!bytes) return {};
    QBuffer buf;
    buf.setData(*bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf);
    r.setAutoTransform(true);
    const QSize stored = r.size();
    if (too_many_pixels(stored)) return {};
    const bool sideways = turns_sideways(r.transformation());
    if (!max_px.isEmpty() && stored.isValid()) {
        const QSize upright = sideways ? stored.transposed() : stored;
        if (upright.width() > max_px.width() || upright.height() > max_px.height()) {
            // Reduced while decoding; the decoder takes the size in the file's own orientation.
            const QSize target = upright.scaled(max_px, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            // A sideways 4000x3000 photo for a box of 1000x1000 is 3000x4000 upright, has the
            // target 750x1000 and is asked for as 1000x750. The minimum of 1x1 keeps a very thin
            // picture from losing a side.
            r.setScaledSize(sideways ? target.transposed() : target);
        }
    }
    QImage img = r.read();
    // Catches what the decoder did not reduce, such as a picture whose header gave no size.
    if (!img.isNull() && !max_px.isEmpty() &&
        (img.width() > max_px.width() || img.height() > max_px.height()))
        img = img.scaled(max_px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

std::optional<Prepared> prepare_image(const QImage& source, QSize max_px, bool keep_alpha) {
    if (source.isNull()) return std::nullopt;
    QImage img = source;
    const QSize target = reduced_size(img.size(), max_px);
    if (target != img.size()) img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    Prepared p;
    p.size = img.size();
    if (has_transparency(img)) {
        // Straight (not premultiplied) colours, so half-transparent edges keep
        // their hue under the mask.
        img = img.convertToFormat(QImage::Format_ARGB32);
        if (keep_alpha) {
            // Taken before the conversion to gray or RGB at the end, which has no room for alpha.
            p.alpha = rows(img.convertToFormat(QImage::Format_Alpha8), 1);
        } else {
            QImage flat(img.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            for (int y = 0; y < img.height(); ++y) {
                const auto* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
                auto* d = reinterpret_cast<QRgb*>(flat.scanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    const int a = qAlpha(s[x]);
                    // Blends with white; the 127 rounds to the nearest value. For c = 10 and a =
                    // 200 the sum is 16025, or 62.8 times 255, and gives 63 instead of 62.
                    auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                    d[x] = qRgb(mix(qRed(s[x])), mix(qGreen(s[x])), mix(qBlue(s[x])));
                }
            }
            img = flat;
        }
    }
    p.gray = img.isGrayscale();
    p.data = p.gray ? rows(img.convertToFormat(QImage::Format_Grayscale8), 1)
                    : rows(img.convertToFormat(QImage::Format_RGB888), 3);
    return p;
}

std::optional<Prepared> prepare_photo_file(const QString& path, QSize max_px) {
    auto p = prepare_file(path, max_px, true);
    if (!p || p->kind == Prepared::Kind::Jpeg || !p->alpha.isEmpty()) return p;
    const int w = p->size.width(), h = p->size.height();
    const int bytes_per_pixel = p->gray ? 1 : 3;
    // Only a view of p->data, which must outlive it. The line length is given because rows()
    // leaves no padding, while QImage would otherwise expect lines aligned to four bytes.
    const QImage samples(reinterpret_cast<const uchar*>(p->data.constData()), w, h,
                         qsizetype(w) * bytes_per_pixel,
                         p->gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    return as_jpeg(samples);
}

std::optional<Prepared> prepare_file(const QString& path, QSize max_px, bool keep_alpha) {
    const auto file = checked_bytes(path);
    if (!file) return std::nullopt;
    const QByteArray& bytes = *file;

    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf);
    r.setAutoTransform(true);
    // The buffer has no file name, so the format is told from the bytes and a wrong extension does
    // no harm.
    const bool jpeg = r.format() == "jpeg";
    const auto turn = r.transformation();
    QSize stored = r.size();
    if (too_many_pixels(stored)) return std::nullopt;
    QSize upright = stored;
    if (upright.isValid() && turns_sideways(turn)) upright.transpose();

    if (upright.isValid()) {
        const QSize target = reduced_size(upright, max_px);
        if (target != upright) {
            // Let the decoder reduce while reading (much faster for big
            // photos); the size is given in the file's stored orientation.
            QSize scaled = target;
            if (turns_sideways(turn)) scaled.transpose();
            r.setScaledSize(scaled);
        }
    }
    const QImage img = r.read();
    if (img.isNull()) return std::nullopt;

    if (jpeg) {
        // Equal sizes mean the decoder reduced nothing. A JPEG with four components fails the last
        // test and is written anew by as_jpeg.
        if (img.size() == upright && turn == QImageIOHandler::TransformationNone && plain_jpeg(bytes)) {
            Prepared p;
            p.kind = Prepared::Kind::Jpeg;
            p.data = bytes;
            p.size = img.size();
            p.gray = img.isGrayscale();
            return p;
        }
        return as_jpeg(img.size() == reduced_size(img.size(), max_px)
                           ? img
                           : img.scaled(reduced_size(img.size(), max_px), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation));
    }
    return prepare_image(img, max_px, keep_alpha);
}

static std::atomic<int> chosen_threads{0};

int threads() {
    const int n = chosen_threads.load();
    return n > 0 ? n : std::max(1, QThread::idealThreadCount());
}

void set_threads(int n) {
    chosen_threads.store(std::max(0, n));
}

void in_parallel(std::size_t n, const std::function<void(std::size_t)>& job) {
    // With no jobs this is 0, and the plain loop below runs zero times.
    const int workers = int(std::min<std::size_t>(n, std::size_t(threads())));
    if (workers <= 1) {
        for (std::size_t i = 0; i < n; ++i) job(i);
        return;
    }
    // Each worker takes the next job left: pictures differ much in cost.
    std::atomic<std::size_t> next{0};
    // A pool of its own, so that waitForDone waits for these workers and no others.
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    for (int w = 0; w < workers; ++w)
        pool.start([&] {
            // fetch_add hands out each index once; a worker stops at the first one that is n or
            // more.
            for (std::size_t i; (i = next.fetch_add(1)) < n;) job(i);
        });
    // The workers hold `job`, `next` and `n` by reference, so the function must not return before
    // they end.
    pool.waitForDone();
}

}  // namespace taludex::pdf::image
