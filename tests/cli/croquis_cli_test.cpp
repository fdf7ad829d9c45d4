// taludex croquis [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "reports/taludex_croquis_pdf.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;

// Runs the croquis command on a project made for the test and reads the PDF back to check its
// pages. The helper loads the example project, saves one small picture in the test's folder,
// appends as many sketches as asked, all showing that picture, and returns the path of the saved
// project for --projeto. Sketch i carries i in its title, coordinates and note, so a page can be
// matched to its sketch. The example must have no sketches of its own, or the page count and the
// empty case would not hold.
fs::path projeto_com(const test::TempDir& dir, int croquis) {
    models::Projeto p = *models::carregar_projeto(test::EXEMPLO);
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(QColor("#88AA66"));
    const QString planta = config::path_text(dir / "planta.png");
    EXPECT_TRUE(img.save(planta));
    for (int i = 1; i <= croquis; ++i)
        p.croquis.push_back({QStringLiteral("Planta %1").arg(i), planta, QStringLiteral("E %1 N %1").arg(i),
                             "1:500", QStringLiteral("Observação γ φ %1").arg(i)});
    return models::salvar_projeto(p, dir / "p.json");
}

TEST(ComandoCroquis, UmaPaginaPorCroquiComSuaLegenda) {
    test::TempDir dir;
    const fs::path saida = dir / "croquis.pdf";
    const auto r = executar({"croquis", "--projeto", config::path_text(projeto_com(dir, 2)), "--saida",
                             config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 2u);
    // Page i must hold the legend of sketch i + 1: the second page, for instance, is searched for
    // "Planta 2" and "Página 2 de 2".
    for (int i = 0; i < 2; ++i) {
        const std::string& t = info.pages[std::size_t(i)].all_text;
        const std::string n = std::to_string(i + 1);
        for (const std::string& trecho :
             {"Planta " + n, "E " + n + " N " + n, std::string("1:500"), "Observação γ φ " + n,
              "Página " + n + " de 2", std::string("Geosolo Sondagens e Fundações Ltda.")})
            EXPECT_NE(t.find(trecho), std::string::npos) << trecho << "\n" << t;
    }
    EXPECT_NE(info.title.find("Croquis de localização"), std::string::npos);
}

// With no sketches the command ends with 1, gives the reason on standard error and leaves no file
// at the path asked for.
TEST(ComandoCroquis, SemCroquisNadaEGravado) {
    test::TempDir dir;
    const fs::path saida = dir / "croquis.pdf";
    const auto r = executar({"croquis", "--projeto", config::path_text(projeto_com(dir, 0)), "--saida",
                             config::path_text(saida)});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find(croquis::SEM_CROQUIS.toStdString()), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(saida));
}

}  // namespace
