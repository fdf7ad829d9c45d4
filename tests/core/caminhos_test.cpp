/*
 * Checks how picture paths are stored and found again: relativo shortens a path that lies inside a
 * folder, and resolver makes it full again from that folder. Table tests cover the two functions
 * alone; the others go through the readers and writers of projects, covers, mixed boreholes and
 * the register of works. The tests of a moved folder share one course: PastaDeDados makes real
 * pictures, a record is saved, the folder is copied and the first one removed, and what is loaded
 * must equal the record as rewritten by mudado.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_caminhos.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "core/taludex_obras.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using namespace taludex;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

namespace {

// Runs the test from another folder and comes back, whatever happens.
struct NaPasta {
    // Initialised before the constructor's body changes folder, so it holds the one to come back
    // to. A NaPasta declared after a TempDir is destroyed first, and so leaves that folder before
    // the TempDir goes.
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
    // An empty path stays empty and does not become the folder. Relative ones get slashes for
    // backslashes and have their dots worked out: ./fotos/../caixa.png gives
    // /dados/obra/caixa.png. Paths with a drive letter or two leading backslashes count as
    // absolute and keep their text untouched.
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
    // The expected path starts from current_path and not from dir, since the system may report the
    // folder with its links resolved.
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
    // The test runs from a folder beside the data, so a path taken from the current folder would
    // come out wrong. The pictures are never created here: reading must not depend on their
    // existence.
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

namespace {

// The same conversion as texto, under a second name: a test below has a local called texto that
// hides the function.
QString em(const fs::path& p) {
    return config::path_text(p);
}

TEST(Caminhos, RelativoSoDentroDaPasta) {
    const fs::path pasta = "/dados/Taludex";
    struct Caso {
        const char* nome;
        QString caminho;
        QString esperado;
    };
    // Folders are compared part by part, after .. is worked out. Taludex2 only shares its first
    // letters with the folder, and the folder itself is not a path inside it, so both stay in
    // full.
    const Caso casos[] = {
        {"vazio", "", ""},
        {"dentro da pasta", "/dados/Taludex/fotos/a.jpg", "fotos/a.jpg"},
        {"numa subpasta funda", "/dados/Taludex/capa/2026/logo.png", "capa/2026/logo.png"},
        {"dentro, escrito com ..", "/dados/Outra/../Taludex/capa/logo.png", "capa/logo.png"},
        {"fora da pasta", "/home/ana/Imagens/logo.png", "/home/ana/Imagens/logo.png"},
        {"pasta de nome parecido", "/dados/Taludex2/a.png", "/dados/Taludex2/a.png"},
        {"a própria pasta", "/dados/Taludex", "/dados/Taludex"},
        {"já relativo", "fotos/a.jpg", "fotos/a.jpg"},
    };
    for (const Caso& c : casos) EXPECT_EQ(caminhos::relativo(c.caminho, pasta), c.esperado) << c.nome;
    // What is made relative comes back where it was.
    for (const Caso& c : casos) {
        // A relative input would come back as a full path, so only absolute ones can make the
        // round trip. The result is compared in normal form because
        // /dados/Outra/../Taludex/capa/logo.png returns without its dots.
        if (!config::text_path(c.caminho).is_absolute()) continue;
        EXPECT_EQ(caminhos::resolver(caminhos::relativo(c.caminho, pasta), pasta),
                  em(config::text_path(c.caminho).lexically_normal()))
            << c.nome;
    }
}

// A data folder with one picture of every kind inside it, and a logo of the
// user's that stayed outside (an older file named it so).
struct PastaDeDados {
    TempDir dir;
    TempDir fora;
    fs::path dados = dir / "dados";
    // Writes a real file, since the test of the moved project looks for each picture on disk, and
    // returns its full path, as a record in memory holds it.
    QString imagem(const std::string& rel) {
        write_file(dados / rel, "imagem " + rel);
        return em(dados / rel);
    }
};

// May be called again on the same d: the files are rewritten with the same content and the paths
// come out equal. The signature is the one picture outside the data folder.
models::Projeto projeto_em(PastaDeDados& d) {
    models::Projeto p;
    p.empresa.logo_path = d.imagem("empresa/logo.png");
    write_file(d.fora / "assinatura.png", "assinatura");
    p.responsavel.assinatura_path = em(d.fora / "assinatura.png");
    models::Furo f;
    models::FotoFuro foto;
    foto.arquivo = d.imagem("fotos/SP-001_caixa γ.jpg");
    foto.arquivo_anotado = d.imagem("fotos/x_SP-001_caixa_anotada.jpg");
    f.fotos.push_back(foto);
    p.furos.push_back(f);
    models::CroquiProjeto c;
    c.arquivo = d.imagem("croquis/planta.png");
    p.croquis.push_back(c);
    return p;
}

// Every path of a record that lies in `de`, moved to `para`.
template <class R>
R mudado(R r, const fs::path& de, const fs::path& para) {
    caminhos::cada_imagem(r, [&](QString& c) {
        // For a path inside de this gives the part below it, for one outside a path starting with
        // .., and for an empty path nothing. Only the first kind is moved: with de /d and para /n,
        // /d/fotos/a.jpg becomes /n/fotos/a.jpg.
        const auto rel = config::text_path(c).lexically_relative(de);
        if (!rel.empty() && *rel.begin() != "..") c = em(para / rel);
    });
    return r;
}

TEST(Caminhos, ProjetoGuardaRelativoEAchaAsImagensNaPastaMovida) {
    PastaDeDados d;
    const auto p = projeto_em(d);
    models::salvar_projeto(p, d.dados / "projeto.json");

    // The raw text is read, since loading makes the paths full again and would hide how they were
    // stored.
    const std::string texto = read_file(d.dados / "projeto.json");
    EXPECT_NE(texto.find("\"logo_path\": \"empresa/logo.png\""), std::string::npos) << texto;
    EXPECT_NE(texto.find("\"arquivo\": \"fotos/SP-001_caixa γ.jpg\""), std::string::npos);
    EXPECT_NE(texto.find("\"arquivo_anotado\": \"fotos/x_SP-001_caixa_anotada.jpg\""), std::string::npos);
    EXPECT_NE(texto.find("\"arquivo\": \"croquis/planta.png\""), std::string::npos);
    // A picture outside the data folder keeps its full path.
    EXPECT_NE(texto.find(em(d.fora / "assinatura.png").toStdString()), std::string::npos);
    EXPECT_EQ(texto.find(em(d.dados).toStdString()), std::string::npos) << "nenhum caminho da pasta de dados";

    // The data folder copied elsewhere and the old one gone.
    const fs::path nova = d.dir / "outra máquina" / "dados";
    fs::create_directories(nova.parent_path());
    fs::copy(d.dados, nova, fs::copy_options::recursive);
    // With the old folder gone, a path still pointing there would fail the search for files below.
    fs::remove_all(d.dados);
    const auto lido = models::carregar_projeto(nova / "projeto.json");
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, mudado(p, d.dados, nova));
    auto achados = *lido;
    caminhos::cada_imagem(achados, [](QString& c) {
        EXPECT_TRUE(fs::is_regular_file(config::text_path(c))) << c.toStdString();
    });
    const auto guardado = models::carregar_projeto_ou_falhar(nova / "projeto.json");
    ASSERT_TRUE(guardado);
    EXPECT_EQ(*guardado, *lido);
}

TEST(Caminhos, ArquivoAntigoComCaminhosCompletosContinuaValendo) {
    PastaDeDados d;
    const auto p = projeto_em(d);
    // As older versions wrote it: every path in full.
    write_file(d.dados / "projeto.json", models::projeto_to_dict(p).dump(2));
    // Paths already in full are left alone on reading, so the result must equal p with no change.
    const auto lido = models::carregar_projeto(d.dados / "projeto.json");
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, p);
}

TEST(Caminhos, CapaMistosERegistroGuardamRelativo) {
    PastaDeDados d;
    const fs::path nova = d.dir / "copia";

    capa::CapaConfig capa;
    capa.logo_path = d.imagem("capa/logo.png");
    // One entry inside the data folder, one outside and one empty: the empty one must keep its
    // place in the list.
    capa.imagens_extra = {d.imagem("capa/mapa.png"), em(d.fora / "selo.png"), QString()};
    capa::salvar(capa, d.dados / "capa_config.json");
    EXPECT_NE(read_file(d.dados / "capa_config.json").find("\"capa/mapa.png\""), std::string::npos);

    mista::FuroMisto m;
    m.nome = "SM-01";
    m.imagem_original = d.imagem("fotos/SM-01_caixa.jpg");
    m.imagem_caixa = d.imagem("fotos/caixa_SM-01.jpg");
    mista::_save_mistos({m}, d.dados / "furos_mistos.json");
    EXPECT_NE(read_file(d.dados / "furos_mistos.json").find("\"imagem_caixa\": \"fotos/caixa_SM-01.jpg\""),
              std::string::npos);

    obras::Obra obra;
    obra.id = "0123456789ab";
    obra.furos = projeto_em(d).furos;
    obra.croquis = projeto_em(d).croquis;
    obra.mistos = {m};
    obras::salvar(obra, false, d.dados / "obras.json");
    const std::string reg = read_file(d.dados / "obras.json");
    EXPECT_EQ(reg.find(em(d.dados).toStdString()), std::string::npos) << reg;

    // copia stands beside dados and not in it, so the recursive copy never meets its own output.
    fs::copy(d.dados, nova, fs::copy_options::recursive);
    fs::remove_all(d.dados);

    EXPECT_EQ(capa::ler(nova / "capa_config.json"), mudado(capa, d.dados, nova));
    EXPECT_EQ(capa::carregar_ou_falhar(nova / "capa_config.json"), mudado(capa, d.dados, nova));
    const std::vector<mista::FuroMisto> mistos = {m};
    EXPECT_EQ(mista::ler_mistos(nova / "furos_mistos.json").furos, mudado(mistos, d.dados, nova));
    EXPECT_EQ(mista::ler_mistos_ou_falhar(nova / "furos_mistos.json").furos, mudado(mistos, d.dados, nova));
    const auto lida = obras::ler(obra.id, nova / "obras.json");
    ASSERT_TRUE(lida);
    // Only the three lists this test filled are compared, not the whole record.
    const auto esperada = mudado(obra, d.dados, nova);
    EXPECT_EQ(lida->furos, esperada.furos);
    EXPECT_EQ(lida->croquis, esperada.croquis);
    EXPECT_EQ(lida->mistos, esperada.mistos);
}

}  // namespace
