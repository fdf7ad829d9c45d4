// The document outline: bookmarks kept by the canvas and written to the file.
#include <gtest/gtest.h>

#include <poppler-document.h>
#include <poppler-toc.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "pdf/taludex_canvas.h"
#include "support/test_support.h"

using namespace taludex::pdf;
using taludex::test::read_file;
using taludex::test::read_pdf;
using taludex::test::TempDir;

namespace {

// Titles of the file's outline, depth first, children indented by two blanks.
std::vector<std::string> toc_titles(const std::filesystem::path& p) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(p.string()));
    std::vector<std::string> out;
    if (!doc) return out;
    std::unique_ptr<poppler::toc> toc(doc->create_toc());
    if (!toc) return out;
    auto walk = [&](auto&& self, poppler::toc_item* item, int depth) -> void {
        for (poppler::toc_item* child : item->children()) {
            const auto bytes = child->title().to_utf8();
            out.push_back(std::string(std::size_t(depth) * 2, ' ') + std::string(bytes.begin(), bytes.end()));
            self(self, child, depth + 1);
        }
    };
    walk(walk, toc->root(), 0);
    return out;
}

TEST(CanvasOutline, EntriesPointAtTheCurrentOrNextPage) {
    Canvas c;
    // Before anything is drawn: the first page.
    EXPECT_EQ(c.add_outline(QStringLiteral("Capa")), 0);
    c.rect(10, 10, 10, 10);
    // A page in progress: that page.
    EXPECT_EQ(c.add_outline(QStringLiteral("Ainda a capa"), 0), 1);
    c.show_page();
    // Between pages: the one the next drawing begins.
    EXPECT_EQ(c.add_outline(QStringLiteral("Boletins")), 2);
    EXPECT_EQ(c.add_outline(QStringLiteral("SP-003"), 2), 3);
    c.show_page();
    c.show_page();
    // A parent that is no entry is refused and nothing is added.
    EXPECT_EQ(c.add_outline(QStringLiteral("Órfão"), 7), -1);
    EXPECT_EQ(c.add_outline(QStringLiteral("Órfão"), -2), -1);
    const std::vector<OutlineEntry> esperado = {{QStringLiteral("Capa"), -1, 1},
                                                {QStringLiteral("Ainda a capa"), 0, 1},
                                                {QStringLiteral("Boletins"), -1, 2},
                                                {QStringLiteral("SP-003"), 2, 2}};
    EXPECT_EQ(c.outline(), esperado);
    EXPECT_EQ(c.page_count(), 3);
}

TEST(CanvasOutline, AnEntryAfterTheLastPageOpensTheLastPageWithoutAddingOne) {
    Canvas c;
    c.rect(0, 0, 1, 1);
    c.show_page();
    c.rect(0, 0, 1, 1);
    c.show_page();
    c.add_outline(QStringLiteral("Fim"));
    TempDir dir;
    c.save(dir / "fim.pdf");
    ASSERT_EQ(c.outline().size(), 1u);
    EXPECT_EQ(c.outline()[0].page, 2);
    EXPECT_EQ(read_pdf(dir / "fim.pdf").pages.size(), 2u);
}

TEST(CanvasOutline, TheFileCarriesTheTitlesNestedAndAccented) {
    Canvas c;
    const int capa = c.add_outline(QString::fromUtf8("Relatório — capa"));
    c.rect(10, 10, 10, 10);
    c.show_page();
    const int furos = c.add_outline(QStringLiteral("Boletins de sondagem"));
    c.add_outline(QStringLiteral("SP-001"), furos);
    c.rect(10, 10, 10, 10);
    c.show_page();
    // Letters WinAnsi lacks reach the viewer too, and a broken pair becomes
    // the replacement mark, never a broken entry.
    c.add_outline(QString::fromUtf8("Ensaio γ 🙂 — φ"), furos);
    c.add_outline(QString::fromUtf8("Furo ") + QChar(0xD83D), furos);
    c.rect(10, 10, 10, 10);
    c.set_metadata(QStringLiteral("Relatório completo"), QStringLiteral("Geo Ltda"));
    TempDir dir;
    c.save(dir / "sumario.pdf");
    EXPECT_EQ(capa, 0);
    const std::vector<std::string> esperado = {"Relatório — capa", "Boletins de sondagem", "  SP-001",
                                               "  Ensaio γ 🙂 — φ", "  Furo \uFFFD"};
    // poppler's table of contents keeps 16 bits of each character, so the
    // emoji, a surrogate pair in the file, is looked for in the file itself.
    auto titulos = toc_titles(dir / "sumario.pdf");
    ASSERT_EQ(titulos.size(), esperado.size());
    EXPECT_EQ(titulos[3].substr(0, 12), "  Ensaio γ ");
    titulos[3] = esperado[3];
    EXPECT_EQ(titulos, esperado);
    EXPECT_NE(read_file(dir / "sumario.pdf").find("03B30020D83DDE4200202014002003C6"), std::string::npos);
    const auto info = read_pdf(dir / "sumario.pdf");
    EXPECT_EQ(info.pages.size(), 3u);
    EXPECT_EQ(info.title, "Relatório completo");
    EXPECT_EQ(info.author, "Geo Ltda");
}

TEST(CanvasOutline, ADocumentWithoutBookmarksHasNoOutline) {
    Canvas c;
    c.rect(10, 10, 10, 10);
    TempDir dir;
    c.save(dir / "simples.pdf");
    EXPECT_TRUE(c.outline().empty());
    EXPECT_TRUE(toc_titles(dir / "simples.pdf").empty());
}

}  // namespace
