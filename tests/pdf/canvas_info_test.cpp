// Document properties (title, author) as a viewer reads them back.
#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "pdf/taludex_canvas.h"
#include "support/test_support.h"

using namespace taludex::pdf;
using taludex::test::read_file;
using taludex::test::read_pdf;
using taludex::test::TempDir;

TEST(CanvasInfo, TitleAndAuthorReachTheViewerWholeAndLatinOnesAreWrittenAsBefore) {
    const struct Caso {
        QString titulo, autor;
        std::string lido_titulo, lido_autor;
        bool latinos;  // both written as plain strings, as they always were
    } casos[] = {
        {QStringLiteral("Relatório completo"), QStringLiteral("Geo Ltda"), "Relatório completo", "Geo Ltda",
         true},
        {QStringLiteral("Relatório γ 🙂"), QStringLiteral("Sondagens φ Ω"), "Relatório γ 🙂",
         "Sondagens φ Ω", false},
        {QStringLiteral("Medição — nº 3"), QStringLiteral("Geo Ltda"), "Medição — nº 3", "Geo Ltda", false},
        // Line breaks become single blanks, as in every one-line property.
        {QStringLiteral("Laudo\n\tγ  final"), QStringLiteral("Ação"), "Laudo γ final", "Ação", false},
        // Half of a surrogate pair is not text: the replacement mark stands for it.
        {QStringLiteral("Capa ") + QChar(0xD83D) + QStringLiteral(" x"), QStringLiteral("Geo"),
         "Capa \xEF\xBF\xBD x", "Geo", false},
    };
    for (const auto& k : casos) {
        Canvas c;
        c.rect(10, 10, 10, 10);
        c.set_metadata(k.titulo, k.autor);
        TempDir dir;
        c.save(dir / "info.pdf");
        const auto info = read_pdf(dir / "info.pdf");
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.title, k.lido_titulo);
        EXPECT_EQ(info.author, k.lido_autor);
        EXPECT_EQ(info.creator.rfind("Taludex", 0), 0u) << info.creator;
        const std::string bytes = read_file(dir / "info.pdf");
        EXPECT_EQ(bytes.find("/Title (") != std::string::npos, k.latinos) << k.lido_titulo;
        EXPECT_EQ(bytes.find("/Title <FEFF") != std::string::npos, !k.latinos) << k.lido_titulo;
    }
}
