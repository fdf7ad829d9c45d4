/*
 * Gives tests temporary folders, whole-file reading and writing, awkward paths to open, and the
 * content of a PDF as plain data. read_pdf turns a document into words with their boxes,
 * sobreposicoes looks for words printed over each other in that result, and descrever makes the
 * findings readable in a failure message. File helpers throw on failure, while read_pdf reports an
 * unreadable document through its ok flag.
 */
#include "test_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <QCryptographicHash>

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-page.h>

namespace fs = std::filesystem;

namespace taludex::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The counter keeps names apart within one process and the random number keeps them apart
    // between processes running together.
    auto name = "taludex-test-" + std::to_string(rd()) + "-" + std::to_string(counter++);
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form is used because an exception leaving a destructor would end the program.
    // A folder that cannot be removed is left behind.
    fs::remove_all(path_, ec);
}

std::string read_file(const fs::path& p) {
    // Binary mode keeps CR LF and other bytes as they are on disk, which hashes and byte
    // comparisons need.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const fs::path& p, const std::string& content) {
    // A bare file name has no parent folder to create.
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

fs::path fixture(const std::string& layer, const std::string& name) {
    return fs::path(TALUDEX_FIXTURES) / layer / "fixtures" / name;
}

// Builds paths that exist or look usable but are not regular files, each with a label and a text
// naming what it is. Those inside dir vanish with it, so dir must outlive the list. On Windows
// only the folder is offered.
std::vector<CaminhoHostil> caminhos_hostis(const TempDir& dir) {
    std::vector<CaminhoHostil> v;
    fs::create_directories(dir / "pasta");
    v.push_back({"pasta", dir / "pasta", "é uma pasta"});
#ifndef _WIN32
    const fs::path canal = dir / "canal";
    if (::mkfifo(canal.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    v.push_back({"canal (FIFO)", canal, "canal (pipe)"});
    v.push_back({"dispositivo /dev/null", "/dev/null", "dispositivo"});
    v.push_back({"dispositivo /dev/zero", "/dev/zero", "dispositivo"});
    fs::create_symlink("/dev/zero", dir / "link-dispositivo");
    // A link carries the same text as its target, since it is what the link leads to that matters.
    v.push_back({"link para um dispositivo", dir / "link-dispositivo", "dispositivo"});
    fs::create_symlink(canal, dir / "link-canal");
    v.push_back({"link para um canal", dir / "link-canal", "canal (pipe)"});
    fs::create_symlink(dir / "nada.json", dir / "link-quebrado");
    v.push_back({"link quebrado", dir / "link-quebrado", "link) para um arquivo que não existe"});
    const fs::path soquete = dir / "soquete";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un end{};
    end.sun_family = AF_UNIX;
    const std::string nome = soquete.string();
    // The strict comparison leaves room for the final zero, already there because end is zeroed.
    // If the temporary path is too long or bind fails, the list simply has no socket entry.
    if (s >= 0 && nome.size() < sizeof end.sun_path) {
        std::copy(nome.begin(), nome.end(), end.sun_path);
        if (::bind(s, reinterpret_cast<sockaddr*>(&end), sizeof end) == 0)
            v.push_back({"soquete", soquete, "soquete"});
    }
    // Closing the descriptor does not remove the socket's file, so the path stays usable for the
    // test.
    if (s >= 0) ::close(s);
#endif
    return v;
}

// The SHA-256 of the content as 64 hex digits, enough to tell whether a file changed. It throws if
// the file cannot be read.
std::string impressao(const fs::path& p) {
    return QCryptographicHash::hash(QByteArray::fromStdString(read_file(p)), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

static std::string utf8(const poppler::ustring& s) {
    // Built from the byte range because the array is not a zero-terminated string.
    auto bytes = s.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

PdfInfo read_pdf(const fs::path& p) {
    PdfInfo info;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(p.string()));
    // A missing, damaged or password-locked file returns with ok still unset and no pages.
    if (!doc || doc->is_locked()) return info;
    info.ok = true;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        PdfPage pg;
        auto r = page->page_rect();
        pg.width = r.width();
        pg.height = r.height();
        for (auto& box : page->text_list()) {
            auto b = box.bbox();
            pg.texts.push_back({utf8(box.text()), b.x(), b.y(), b.width(), b.height()});
        }
        // The empty rectangle asks for the whole page, and raw order keeps the text in the order
        // the page draws it.
        pg.all_text = utf8(page->text(poppler::rectf(), poppler::page::raw_order_layout));
        info.pages.push_back(std::move(pg));
    }
    for (auto& f : doc->fonts()) info.fonts.push_back(f.name());
    info.title = utf8(doc->info_key("Title"));
    info.author = utf8(doc->info_key("Author"));
    info.creator = utf8(doc->info_key("Creator"));
    // A document without a date gives a negative time, which is stored as 0.
    info.created = std::max<long long>(0, doc->get_creation_date_t());
    return info;
}

// Finds pairs of words on one page whose boxes overlap by more than folga in both directions.
// Words that only touch, or cross by a rounding error, are not reported.
std::vector<Sobreposicao> sobreposicoes(const PdfInfo& pdf, double folga) {
    std::vector<Sobreposicao> r;
    for (std::size_t p = 0; p < pdf.pages.size(); ++p) {
        std::vector<const PdfText*> w;
        for (const PdfText& t : pdf.pages[p].texts)
            if (!t.text.empty() && t.w > 0 && t.h > 0) w.push_back(&t);
        // Sorted by their left edge, a word is compared only with the words
        // that start before it ends.
        std::sort(w.begin(), w.end(), [](const PdfText* a, const PdfText* b) { return a->x < b->x; });
        // The inner loop can stop at the first word starting too far right, as the order puts the
        // rest further still. With a word from 10 to 30 and folga 0.5, it stops at x 29.5.
        for (std::size_t i = 0; i < w.size(); ++i)
            for (std::size_t j = i + 1; j < w.size() && w[j]->x < w[i]->x + w[i]->w - folga; ++j) {
                const PdfText& a = *w[i];
                const PdfText& b = *w[j];
                // The shared width is the smaller right edge less the larger left edge: 10 to 30
                // and 25 to 40 share 5. It is negative when the boxes are apart. dy does the same
                // for height.
                const double dx = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                const double dy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                // Pages are counted from 1 here, as a reader counts them.
                if (dx > folga && dy > folga) r.push_back({int(p) + 1, a, b});
            }
    }
    return r;
}

std::string descrever(const std::vector<Sobreposicao>& v, std::size_t max) {
    std::ostringstream o;
    // The full count comes first, so it stays right when max cuts the list short.
    o << v.size() << " sobreposições\n";
    for (std::size_t i = 0; i < v.size() && i < max; ++i) {
        const auto& s = v[i];
        o << "  p." << s.pagina << ": \"" << s.a.text << "\" (" << s.a.x << ", " << s.a.y << ", " << s.a.w
          << " x " << s.a.h << ") sobre \"" << s.b.text << "\" (" << s.b.x << ", " << s.b.y << ", " << s.b.w
          << " x " << s.b.h << ")\n";
    }
    return o.str();
}

}  // namespace taludex::test
