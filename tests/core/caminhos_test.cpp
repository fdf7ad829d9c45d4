#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_caminhos.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using namespace taludex;
using taludex::test::TempDir;
using taludex::test::write_file;

namespace {

// Runs the test from another folder and comes back, whatever happens.
struct NaPasta {
    fs::path antes = fs::current_path();
    explicit NaPasta(const fs::path& p) { fs::current_path(p); }
    ~NaPasta() { fs::current_path(antes); }
};

QString texto(const fs::path& p) {
    return config::path_text(p);
}

}  // namespace

TEST(Caminhos, RelativePathsAreTakenFromTheFilesFolderAndOthersKept) {
    const fs::path pasta = "/dados/obra";
    struct Caso {
        const char* guardado;
        QString esperado;
    };
    const Caso casos[] = {
        {"", ""},
        {"caixa.png", "/dados/obra/caixa.png"},
        {"fotos/caixa.png", "/dados/obra/fotos/caixa.png"},
        {"fotos\\caixa.png", "/dados/obra/fotos/caixa.png"},
        {"./fotos/../caixa.png", "/dados/obra/caixa.png"},
        {"../logo.png", "/dados/logo.png"},
        {"Fotos de campo/Caixa ç 1.jpg", QString::fromUtf8("/dados/obra/Fotos de campo/Caixa ç 1.jpg")},
        {"/outra/caixa.png", "/outra/caixa.png"},
        {"C:/Users/ana/caixa.png", "C:/Users/ana/caixa.png"},
        {"c:\\Users\\ana\\caixa.png", "c:\\Users\\ana\\caixa.png"},
        {"\\\\servidor\\fotos\\caixa.png", "\\\\servidor\\fotos\\caixa.png"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(caminhos::resolver(QString::fromUtf8(c.guardado), pasta), c.esperado) << c.guardado;
}

TEST(Caminhos, AFolderGivenRelativeIsTakenFromWhereTheProgramRuns) {
    TempDir dir;
    fs::create_directories(dir.path() / "exemplos");
    NaPasta em(dir.path());
    EXPECT_EQ(caminhos::resolver("caixa.png", "exemplos"),
              texto(fs::current_path() / "exemplos" / "caixa.png"));
}

// A file that names its pictures relative to itself opens them from any
// folder: the core-box photos of the mixed boreholes, the cover's logo and
// extra pictures. Absolute paths and empty ones stay as they were.
TEST(Caminhos, MixedBoreholesAndCoverReadTheirPicturesBesideTheFile) {
    TempDir dir;
    const fs::path pasta = dir.path() / "dados";
    fs::create_directories(pasta);
    const fs::path mistos = pasta / "furos_mistos.json";
    write_file(mistos, R"([{"nome": "SM-01", "imagem_caixa": "fotos/caixa_SM-01.png",
                           "imagem_original": "/fotos/original.jpg"},
                          {"nome": "SM-02", "imagem_caixa": ""}])");
    const fs::path conf = pasta / "capa_config.json";
    write_file(conf, R"({"logo_path": "logo.png", "imagens_extra": ["capa/a.jpg", "/b.jpg"]})");
    fs::create_directories(dir.path() / "outra");
    NaPasta em(dir.path() / "outra");

    for (const auto& lidos : {mista::ler_mistos(mistos).furos, mista::ler_mistos_ou_falhar(mistos).furos}) {
        ASSERT_EQ(lidos.size(), 2u);
        EXPECT_EQ(lidos[0].imagem_caixa, texto(pasta / "fotos" / "caixa_SM-01.png"));
        EXPECT_EQ(lidos[0].imagem_original, "/fotos/original.jpg");
        EXPECT_EQ(lidos[1].imagem_caixa, "");
        EXPECT_EQ(lidos[1].imagem_original, "");
    }
    for (const auto& c : {*capa::ler(conf), capa::carregar(conf), capa::carregar_ou_falhar(conf)}) {
        EXPECT_EQ(c.logo_path, texto(pasta / "logo.png"));
        ASSERT_EQ(c.imagens_extra.size(), 2);
        EXPECT_EQ(c.imagens_extra[0], texto(pasta / "capa" / "a.jpg"));
        EXPECT_EQ(c.imagens_extra[1], "/b.jpg");
    }
}
