#pragma once
// Helpers shared by the tests of every layer.
#include <QString>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace taludex::test {

// A fresh empty folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& content);
std::filesystem::path fixture(const std::string& layer, const std::string& name);

// Something other than a file where a reader expects one: a pipe, a folder,
// devices, a socket, links to them and a link to nothing, made in `dir`; each
// with a piece of the reason the program must give.
struct CaminhoHostil {
    std::string nome;
    std::filesystem::path caminho;
    std::string motivo;
};
std::vector<CaminhoHostil> caminhos_hostis(const TempDir& dir);

// A file's bytes as a short fingerprint, to tell it unchanged.
std::string impressao(const std::filesystem::path& p);

// What a written PDF holds, read back with poppler.
struct PdfText {
    std::string text;                   // UTF-8
    double x = 0, y = 0, w = 0, h = 0;  // points, origin at the top left of the page
};
struct PdfPage {
    double width = 0, height = 0;  // points
    std::vector<PdfText> texts;    // one entry per word as poppler splits them
    std::string all_text;          // the page's text in reading order (raw layout)
};
struct PdfInfo {
    bool ok = false;
    std::vector<PdfPage> pages;
    std::vector<std::string> fonts;  // names of the fonts the document uses
    // Document properties (UTF-8) and the creation date (seconds since
    // 1970, 0 when the file has none).
    std::string title, author, creator;
    long long created = 0;
};
PdfInfo read_pdf(const std::filesystem::path& p);

// Two words of one page drawn over each other.
struct Sobreposicao {
    int pagina = 0;  // 1-based
    PdfText a, b;
};
// Every pair of words of the document whose boxes overlap by more than
// `folga` points both across and down: ink over ink. Poppler's boxes run
// from the font's ascent to its descent, so lines set at their usual pitch
// may touch without counting.
std::vector<Sobreposicao> sobreposicoes(const PdfInfo& pdf, double folga = 0.5);
// The pairs, one a line, for a failure message (the first `max` of them).
std::string descrever(const std::vector<Sobreposicao>& v, std::size_t max = 40);

}  // namespace taludex::test

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
