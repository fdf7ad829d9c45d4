// Pictures a data file names relative to itself are found from any folder
// the command runs in (--mistos, --config).
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// Runs the mista and capa commands from a working folder that holds none of the pictures, and
// looks in the PDF for signs that they were found. NaPasta moves the whole process to that folder
// for the length of a test, so the paths handed to the commands have to be absolute. One test
// looks for a page heading, the other counts image objects.
const fs::path EXEMPLOS = fs::path(TALUDEX_EXAMPLES);

QString txt(const fs::path& p) {
    return config::path_text(p);
}

// The member initialiser of antes runs before the constructor body, so it holds the old folder.
// Declare it after the TempDir: destruction runs in reverse, and the process steps out of the
// folder before the TempDir goes.
struct NaPasta {
    fs::path antes = fs::current_path();
    explicit NaPasta(const fs::path& p) { fs::current_path(p); }
    ~NaPasta() { fs::current_path(antes); }
};

// Counts the marker in the raw bytes, so it sees image objects whose dictionaries are stored
// uncompressed and spelled with this one space. A transparency mask kept as its own image object
// would count too.
size_t imagens(const fs::path& pdf) {
    const std::string bytes = test::read_file(pdf);
    size_t n = 0;
    for (auto at = bytes.find("/Subtype /Image"); at != std::string::npos;
         at = bytes.find("/Subtype /Image", at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(CaminhosRelativos, TheExampleMixedBoreholeShowsItsCoreBoxFromAnotherFolder) {
    test::TempDir dir;
    NaPasta em(dir.path());
    const fs::path saida = dir / "m.pdf";
    const test::Resultado r =
        test::executar({"mista", "SM-01", "--modo", "limpo", "--projeto", txt(test::EXEMPLO), "--mistos",
                        txt(EXEMPLOS / "furos_mistos.json"), "--saida", txt(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    bool caixa = false;
    for (const auto& p : info.pages)
        caixa |= p.all_text.find("REGISTRO FOTOGRÁFICO DA CAIXA DE TESTEMUNHOS") != std::string::npos;
    EXPECT_TRUE(caixa) << "a foto da caixa não foi encontrada ao lado do arquivo";
}

TEST(CaminhosRelativos, TheCoverDrawsItsLogoAndPicturesNamedBesideItsSettings) {
    test::TempDir dir;
    const fs::path dados = dir / "dados";
    fs::create_directories(dados / "capa");
    fs::copy_file(EXEMPLOS / "caixa_SM-01.png", dados / "logo.png");
    fs::copy_file(EXEMPLOS / "caixa_SM-01_foto.jpg", dados / "capa" / "obra.jpg");
    test::write_file(
        dados / "relativa.json",
        R"({"empresa": "Sondagens Ltda", "logo_path": "logo.png", "imagens_extra": ["capa/obra.jpg"]})");
    // generic_string gives forward slashes; Windows backslashes would need escaping inside the
    // JSON text.
    test::write_file(dados / "absoluta.json", R"({"empresa": "Sondagens Ltda", "logo_path": ")" +
                                                  (dados / "logo.png").generic_string() +
                                                  R"(", "imagens_extra": [")" +
                                                  (dados / "capa" / "obra.jpg").generic_string() + R"("]})");
    // A sibling of dados without pictures, so "logo.png" cannot be found by way of the current
    // folder.
    fs::create_directories(dir / "outra");
    NaPasta em(dir / "outra");
    size_t n[2] = {};
    const char* nomes[2] = {"relativa", "absoluta"};
    for (int i = 0; i < 2; ++i) {
        const fs::path saida = dir / (std::string(nomes[i]) + ".pdf");
        const test::Resultado r = test::executar(
            {"capa", "--config", txt(dados / (std::string(nomes[i]) + ".json")), "--saida", txt(saida)});
        ASSERT_EQ(r.codigo, 0) << r.err;
        n[i] = imagens(saida);
    }
    // The absolute names are the yardstick: logo plus one picture. Without this fixed count, two
    // covers lacking both pictures would compare equal, 0 to 0.
    EXPECT_EQ(n[1], 2u);
    EXPECT_EQ(n[0], n[1]);
}
