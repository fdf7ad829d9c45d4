#pragma once
// The page canvas every report draws on: A4 pages in PDF points (origin at the
// lower-left corner, y upwards), the three standard Helvetica faces, colours
// from the palette's hex texts, and images decoded by Qt. Operations mirror the
// drawing vocabulary the report layouts are written in, one call per step, so
// a layout reads the same in code as on paper.
//
// Text is UTF-8 (QString) in our code and WinAnsi in the file. The few
// characters our reports print that WinAnsi lacks (arrows, triangles, ≤/≥,
// the minus sign, check marks...) are drawn as small vector shapes with a
// fixed advance; Greek goes in the Symbol font; others fall back to their
// closest plain letter. What none of these can show (emoji, other scripts) is
// drawn by Qt, cluster by cluster, as a small picture on the baseline,
// embedded once per document. string_width() always measures what is
// actually drawn.
//
// The canvas can record every operation it receives, with the graphics state
// in force, so tests assert geometry without parsing the PDF.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace taludex::pdf {

// A4 portrait, 210 × 297 mm in points.
inline constexpr double A4_WIDTH = 210.0 / 25.4 * 72.0;   // 595.2756
inline constexpr double A4_HEIGHT = 297.0 / 25.4 * 72.0;  // 841.8898
inline constexpr double A3_WIDTH = A4_HEIGHT;
inline constexpr double A3_HEIGHT = 420.0 / 25.4 * 72.0;  // 1190.551

enum class Font { Helvetica, HelveticaBold, HelveticaOblique };

// Where a picture sits inside its box when its aspect ratio leaves room:
// compass points, C for the centre.
enum class Anchor { SW, S, SE, W, C, E, NW, N, NE };

// RGB components and opacity, all 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

// "#RRGGBB" (also "RRGGBB" or "#RGB") to a colour with the given opacity.
// Text that is not a colour gives black, so a bad palette entry never stops a
// report.
Color hex_color(const QString& hex, double alpha = 1.0);

// A path for filling, stroking or clipping. Angles are degrees counter-clockwise
// from the positive x axis.
class Path {
public:
    enum class Kind { Move, Line, Curve, Close, Ellipse };
    struct Element {
        Kind kind;
        // Move/Line: p[0..1]; Curve: two control points then the end;
        // Ellipse (a closed subpath of its own): centre p[0..1], radii p[2..3].
        double p[6];
    };

    Path& move_to(double x, double y);
    Path& line_to(double x, double y);
    Path& curve_to(double x1, double y1, double x2, double y2, double x3, double y3);
    Path& close();
    Path& rect(double x, double y, double w, double h);
    Path& round_rect(double x, double y, double w, double h, double radius);
    Path& circle(double cx, double cy, double r);
    Path& ellipse(double x1, double y1, double x2, double y2);
    // Arc of the ellipse inscribed in the box (x1, y1)-(x2, y2). Starts a new
    // subpath unless `join` and the path already has a current point.
    Path& arc(double x1, double y1, double x2, double y2, double start_deg, double extent_deg,
              bool join = false);

    const std::vector<Element>& elements() const { return elements_; }
    bool empty() const { return elements_.empty(); }
    QRectF bounds() const;  // of all points, control points included

private:
    std::vector<Element> elements_;
};

// One recorded operation. Which fields matter depends on the kind:
//   Rect, RoundRect, Ellipse, Arc, ClipRect, Image: x, y, w, h (lower-left corner
//     and size of the rectangle or box; radius for RoundRect; start and extent
//     for Arc; `drawn` is the picture's rectangle after fitting for Image);
//   Line: x, y to x2, y2;   Lines: points in pairs (segment ends);
//   Polyline: points;   Circle: x, y centre, radius;   DrawPath, ClipPath: path;
//   Dots: points (centres), radius;
//   Text: x, y as given, `text`, font, size, align, width (string_width) and
//     `left` (x of the text's left end after alignment); each cluster of it
//     drawn as a picture follows as an Image with that cluster as `text`;
//   Translate: x, y;   Rotate: angle;   SaveState, RestoreState, ShowPage: none.
// Every operation carries the state in force when it was issued.
enum class OpKind {
    Rect,
    RoundRect,
    Line,
    Lines,
    Polyline,
    Circle,
    Dots,
    Ellipse,
    Arc,
    DrawPath,
    ClipRect,
    ClipPath,
    SaveState,
    RestoreState,
    Translate,
    Rotate,
    Text,
    Image,
    ShowPage,
};

enum class Align { Left, Centre, Right };

// How a text looks: its face, size and colour (the fill colour it is drawn in).
struct TextStyle {
    Font font = Font::Helvetica;
    double size = 10;
    Color color;
    bool operator==(const TextStyle&) const = default;
};
// The style of a palette colour ("#RRGGBB").
TextStyle text_style(Font font, double size, const QString& hex, double alpha = 1.0);

// One bookmark of the document's outline: its title, the index of its parent
// entry (-1 at the top level) and the 1-based page it opens.
struct OutlineEntry {
    QString title;
    int parent = -1;
    int page = 1;
    bool operator==(const OutlineEntry&) const = default;
};

struct Op {
    OpKind kind = OpKind::Rect;
    int page = 1;  // 1-based page the operation lands on

    double x = 0, y = 0, w = 0, h = 0;
    double x2 = 0, y2 = 0;
    double radius = 0;
    double start = 0, extent = 0;  // Arc
    double angle = 0;              // Rotate
    bool stroke = false, fill = false;
    std::vector<QPointF> points;
    std::shared_ptr<const Path> path;

    QString text;
    Font font = Font::Helvetica;
    double size = 0;
    Align align = Align::Left;
    double width = 0;  // Text: measured width
    double left = 0;   // Text: x of the left end

    QString image;  // Image: file path, or empty for an in-memory picture
    QRectF drawn;   // Image: rectangle the picture occupies (user space)
    QSize pixels;   // Image: pixel size embedded in the file

    // Graphics state in force.
    Color stroke_color;
    Color fill_color;
    double line_width = 1;
    std::vector<double> dash;    // empty: solid
    QTransform ctm;              // user space to page space
    std::optional<QRectF> clip;  // page-space bounds of the active clip, if any
    int depth = 0;               // saved-state nesting
};

// A picture a document is about to draw: its file, the box it goes into
// (points) and how it is drawn (as draw_image, or as draw_photo).
struct ImageRequest {
    QString path;
    double w = 0, h = 0;
    bool keep_aspect = true;
    bool transparency = true;
    bool photo = false;
};

class Canvas {
public:
    // A new document; the first page opens on the first drawing call.
    explicit Canvas(bool record = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // --- recording ---------------------------------------------------------
    void set_recording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    const std::vector<Op>& operations() const { return ops_; }
    void clear_operations() { ops_.clear(); }

    // --- colours and lines -------------------------------------------------
    void set_stroke_color(const QString& hex, double alpha = 1.0);
    void set_stroke_color(const Color& c);
    void set_stroke_color_rgb(double r, double g, double b, double alpha = 1.0);
    void set_fill_color(const QString& hex, double alpha = 1.0);
    void set_fill_color(const Color& c);
    void set_fill_color_rgb(double r, double g, double b, double alpha = 1.0);
    void set_line_width(double w);
    void set_dash(double on, double off);
    void set_dash(const std::vector<double>& pattern, double phase = 0);
    void clear_dash();

    Color stroke_color() const;
    Color fill_color() const;
    double line_width() const;

    // --- shapes ------------------------------------------------------------
    void rect(double x, double y, double w, double h, bool stroke = true, bool fill = false);
    void round_rect(double x, double y, double w, double h, double radius, bool stroke = true,
                    bool fill = false);
    void line(double x1, double y1, double x2, double y2);
    struct Segment {
        double x1, y1, x2, y2;
    };
    void lines(const std::vector<Segment>& segments);
    // One connected stroke through the points (needs at least two).
    void polyline(const std::vector<QPointF>& points);
    void circle(double cx, double cy, double r, bool stroke = true, bool fill = false);
    // Filled discs of one radius at many centres, in the fill colour: the same
    // as filled circles without outline, at a fraction of the file size (each
    // is a dot of a round-capped pen).
    void dots(const std::vector<QPointF>& centres, double r);
    void ellipse(double x1, double y1, double x2, double y2, bool stroke = true, bool fill = false);
    // Stroked arc of the ellipse inscribed in the box, angles in degrees
    // counter-clockwise from the positive x axis.
    void arc(double x1, double y1, double x2, double y2, double start_deg = 0, double extent_deg = 90);
    void draw_path(const Path& path, bool stroke = true, bool fill = false);

    // --- state, clipping, transforms ---------------------------------------
    void save_state();
    void restore_state();
    // Intersects the clip with the path (non-zero winding) until the matching
    // restore_state().
    void clip_path(const Path& path);
    void clip_rect(double x, double y, double w, double h);
    void translate(double dx, double dy);
    void rotate(double degrees);  // counter-clockwise

    // --- text --------------------------------------------------------------
    void set_font(Font font, double size);
    Font font() const;
    double font_size() const;
    // The baseline starts at x, is centred on x, or ends at x; text takes the
    // fill colour.
    void draw_string(double x, double y, const QString& text);
    void draw_centred_string(double x, double y, const QString& text);
    void draw_right_string(double x, double y, const QString& text);
    // The baseline starts at x, is centred on x or ends at x, by `align`, in
    // the font and fill colour in force.
    void draw_text(double x, double y, const QString& text, Align align);
    // The same in a style, which stays in force afterwards as if set by
    // set_font and set_fill_color.
    void draw_text(double x, double y, const QString& text, const TextStyle& style,
                   Align align = Align::Left);
    void set_text_style(const TextStyle& style);
    // Width of the text as drawn, from the fonts' own metrics.
    static double string_width(const QString& text, Font font, double size);
    static double string_width(const QString& text, const TextStyle& style) {
        return string_width(text, style.font, style.size);
    }

    // --- images ------------------------------------------------------------
    // Draws a picture (PNG, JPEG, BMP, WebP; turned upright by its EXIF
    // orientation) into the box. With `keep_aspect` it is scaled to fit and
    // placed by `anchor`; with `transparency` its alpha becomes a soft mask.
    // Embedded at no more than about 300 dpi of the drawn size. Returns false
    // and draws nothing when the picture cannot be read.
    bool draw_image(const QString& path, double x, double y, double w, double h, bool keep_aspect = true,
                    Anchor anchor = Anchor::C, bool transparency = true);
    bool draw_image(const QImage& image, double x, double y, double w, double h, bool keep_aspect = true,
                    Anchor anchor = Anchor::C, bool transparency = true);
    // A photograph: drawn as draw_image draws a file with transparency, but an
    // opaque picture stored in a lossless format (a PNG made from a photo, such
    // as an annotated core-box picture) is embedded as JPEG like a camera's own
    // file, instead of as raw samples many times larger; and at no more than
    // about 200 dpi of the drawn size (image::PHOTO_DPI).
    bool draw_photo(const QString& path, double x, double y, double w, double h, bool keep_aspect = true,
                    Anchor anchor = Anchor::C);
    // Upright pixel size of a picture file, nothing when it cannot be read.
    static std::optional<QSize> image_size(const QString& path);
    // Decodes and reduces, several at once, the pictures that are about to be
    // drawn (boxes in points under the transform now in force), so that
    // drawing them only embeds them. The document is the same byte for byte
    // whether this ran first or not, and on however many threads.
    void prepare_images(const std::vector<ImageRequest>& pictures);

    // --- pages and output --------------------------------------------------
    // The document's title and author, as a viewer shows them in its
    // properties. The creator (this program and its version) and the creation
    // date are set on every document.
    void set_metadata(const QString& title, const QString& author);
    // A bookmark in the viewer's side panel opening the current page, or the
    // page the next drawing call begins when none is in progress. `parent` is
    // the index returned for an earlier entry (-1: top level). Returns this
    // entry's index, -1 when `parent` is not an entry. The document then
    // opens with its outline shown.
    int add_outline(const QString& title, int parent = -1);
    // Every bookmark added, in order (kept whether recording or not).
    const std::vector<OutlineEntry>& outline() const { return outline_; }
    // Ends the current page (a blank one when nothing was drawn on it); the
    // next drawing call opens a new one. Colours, line width, dash and font
    // carry over to the new page; transforms, clips and saved states do not.
    void show_page();
    // The size of the pages begun from now on, in points (A4 portrait until
    // set): a landscape sheet is its width and height swapped.
    void set_page_size(double width, double height);
    int page_count() const;  // pages begun so far
    // Width and height of page `n` (1-based, begun earlier); the size pages
    // begin with now for another n.
    std::pair<double, double> page_size(int n) const;
    // Ends the page in progress and takes up page `n` (1-based, begun
    // earlier) again: what is drawn next lands over its content, with the
    // colours, line and font in force carried over as after show_page. The
    // next show_page ends it, and drawing after that begins a new page at the
    // end. Returns false, changing nothing, when there is no such page.
    bool reopen_page(int n);

    // Set while a document is drawn as one part of a larger one whose pages
    // carry their own count: the part's count is then a sheet count.
    void set_part_of_whole(bool on) { part_of_whole_ = on; }
    bool part_of_whole() const { return part_of_whole_; }
    // The finished document (ends a page in progress; an untouched canvas
    // gives one blank page).
    std::string to_bytes();
    // Writes the document atomically; throws io::ErroGravacao with a message
    // for the user when the file cannot be written.
    void save(const std::filesystem::path& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    bool recording_ = false;
    bool part_of_whole_ = false;
    std::vector<Op> ops_;
    std::vector<OutlineEntry> outline_;

    Op* record(OpKind kind);  // nothing when not recording
    bool draw_file(const QString& path, double x, double y, double w, double h, bool keep_aspect,
                   Anchor anchor, bool transparency, bool photo);
    // The one way a picture reaches the page, from a file or from memory: fitted
    // into the box, embedded once per size (`key` names the picture and how it
    // is prepared), recorded, drawn.
    struct Picture;
    std::optional<Picture> file_picture(const QString& path, bool transparency, bool photo);
    // `alpha` is its opacity (a text's, for a cluster's picture).
    bool place_image(const Picture& picture, double x, double y, double w, double h, bool keep_aspect,
                     Anchor anchor, double alpha = 1.0);
    // A grapheme cluster no standard font shows, as its picture with the pen
    // at x on the baseline y, in the font and fill colour in force.
    void draw_cluster(const QString& cluster, double x, double y);
};

// Saves the graphics state and restores it when it goes out of scope, so a
// clip or transform set inside a block never leaks out of it.
class SavedState {
public:
    explicit SavedState(Canvas& c) : c_(c) { c_.save_state(); }
    ~SavedState() { c_.restore_state(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    Canvas& c_;
};

}  // namespace taludex::pdf
