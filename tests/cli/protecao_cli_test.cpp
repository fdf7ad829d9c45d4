// What every command owes the files around it: a pipe or a device where a
// file should be is refused by name and never waited on (the program runs
// as a child with a time limit); no document takes the place of the
// program's own data, however the path is spelt; a flush the disk refuses is
// a failure and leaves the old file; a damaged stored file is kept aside and
// no document is made from defaults in its place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/taludex_cli.h"
#include "core/taludex_arquivo.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_nomes.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::Resultado;

const fs::path EXEMPLOS = fs::path(TALUDEX_EXAMPLES);

// Qt string form of a path, needed because the command arguments and the picture fields of the
// models are QStrings while the tests build their paths with std::filesystem.
QString txt(const fs::path& p) {
    return config::path_text(p);
}

// The example's mixed boreholes, with their pictures found wherever the test runs.
fs::path mistos(const fs::path& arquivo) {
    auto furos = mista::_load_mistos(EXEMPLOS / "furos_mistos.json");
    // Both pictures are set on every borehole, whatever paths the example file holds, so a mixed
    // log drawn from the copy does not depend on the folder the test was started in.
    for (auto& f : furos) {
        f.imagem_caixa = txt(EXEMPLOS / "caixa_SM-01.png");
        f.imagem_original = txt(EXEMPLOS / "caixa_SM-01_foto.jpg");
    }
    mista::_save_mistos(furos, arquivo);
    return arquivo;
}

// The example work with a photo (and its annotated picture) on SP-001 and
// the company's logo, in `dir`.
fs::path projeto_com_foto(const test::TempDir& dir, const fs::path& foto, const fs::path& anotada = {},
                          const fs::path& logo = {}) {
    // The project is changed in memory and saved under a new name in `dir`; the example file
    // itself is only read.
    models::Projeto p = *models::carregar_projeto(test::EXEMPLO);
    models::FotoFuro f;
    f.arquivo = txt(foto);
    f.arquivo_anotado = anotada.empty() ? QString() : txt(anotada);
    f.tipo = QStringLiteral("Caixa");
    // The photo goes on the first borehole. The callers then ask for SP-001 by name, so SP-001 has
    // to stay first in the example project.
    p.furos.at(0).fotos.push_back(f);
    p.empresa.logo_path = logo.empty() ? QString() : txt(logo);
    // The counter runs for the whole process, giving com-foto-1.json, com-foto-2.json and so on. A
    // caller can therefore build several projects in one folder before running a command on any of
    // them, as the table in the photo test does; a fixed name would leave each row reading the
    // last project saved.
    static int n = 0;
    return models::salvar_projeto(p, dir / ("com-foto-" + std::to_string(++n) + ".json"));
}

// Every document command, writing to `saida`; the mixed log reads `arq_mistos`.
std::vector<std::pair<const char*, QStringList>> comandos(const fs::path& saida, const fs::path& arq_mistos) {
    // Both statics are made on the first call and reused by later ones, since this function is
    // called inside nested loops. `dir` has to come before `com_foto`, which is written into it,
    // and it must stay static so that the project is still there when the returned arguments are
    // run.
    static const test::TempDir dir;
    static const fs::path com_foto = projeto_com_foto(dir, EXEMPLOS / "caixa_SM-01_foto.jpg");
    const QString projeto = txt(test::EXEMPLO), s = txt(saida);
    // Each pair is a label for the trace and the full argument list. Keep boletim first: the flush
    // test takes front() as its plain document command. The relatorio and capa rows name no mixed
    // or cover file, so they use the data folder's.
    return {
        {"boletim", {"boletim", "SP-001", "--projeto", projeto, "--saida", s}},
        {"medicao", {"medicao", "--projeto", projeto, "--saida", s}},
        {"sintetico", {"sintetico", "--projeto", projeto, "--saida", s}},
        {"relatorio", {"relatorio", "--projeto", projeto, "--saida", s}},
        {"capa", {"capa", "--saida", s}},
        {"laudo", {"laudo", "SP-001", "--projeto", txt(com_foto), "--saida", s}},
        {"mista", {"mista", "SM-01", "--projeto", projeto, "--mistos", txt(arq_mistos), "--saida", s}},
    };
}

// Plain byte search, so the accents in an expected message must be encoded as the program writes
// them. An empty `trecho` is found in any text.
bool contem(const std::string& texto, const std::string& trecho) {
    return texto.find(trecho) != std::string::npos;
}

// The data folder's files a case put there are gone at its end (never the
// folder itself: run by hand, it is the user's).
class Protecao : public ::testing::Test {
protected:
    // The cases put links and files straight into the data folder, and create_symlink does not
    // make missing parent folders.
    void SetUp() override { config::ensure_dirs(); }
    // GoogleTest runs this even when an ASSERT has ended the case early. The error_code overloads
    // keep a file or folder that is already gone from throwing here.
    void TearDown() override {
        std::error_code ec;
        for (const fs::path& p : criados) fs::remove(p, ec);
        // A damaged cover or mixed borehole file leaves copies that no case registers in
        // `criados`, so they are found by prefix: rfind(x, 0) == 0 means "starts with x". For
        // capa_config.json that matches capa_config.json.ilegivel-20260101-000000 but not
        // capa_config.json itself.
        for (const fs::path& p : {capa::CAPA_FILE(), mista::MISTA_FILE()})
            for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
                if (e.path().filename().string().rfind(p.filename().string() + ".ilegivel-", 0) == 0)
                    fs::remove(e.path(), ec);
        // A case that stops early skips its own reset, and the simulated disk error would then
        // reach the next case.
        io::simular_sincronizacao({});
    }
    // Writes a file and registers it for removal in TearDown. It returns its own argument by
    // reference, so a caller that passes a temporary has to copy the result within the same
    // expression, as the vector of data files does.
    const fs::path& criar(const fs::path& p, const std::string& conteudo) {
        fs::create_directories(p.parent_path());
        test::write_file(p, conteudo);
        criados.push_back(p);
        return p;
    }
    // Files to delete at the end of the case. They are removed with fs::remove, which does not
    // empty folders, so only files belong here.
    std::vector<fs::path> criados;
};

}  // namespace

TEST_F(Protecao, ArquivoInformadoQueNaoEArquivoERecusadoPeloNomeSemEsperar) {
    test::TempDir dir;
    const fs::path arq_mistos = mistos(dir / "mistos.json");
    const fs::path saida = dir / "saida.pdf";
    const QString projeto = txt(test::EXEMPLO), s = txt(saida);
    for (const auto& h : test::caminhos_hostis(dir)) {
        const QString x = txt(h.caminho);
        // In each row `x` is the one bad input. The rows for --config and --projeto of mista also
        // pass a good --mistos, so the command gets past the boreholes and the path it complains
        // of can only be `x`.
        const std::vector<std::pair<const char*, QStringList>> leitores = {
            {"capa --config", {"capa", "--config", x, "--saida", s}},
            {"mista --mistos", {"mista", "SM-01", "--mistos", x, "--saida", s}},
            {"mista --config", {"mista", "SM-01", "--mistos", txt(arq_mistos), "--config", x, "--saida", s}},
            {"mista --projeto",
             {"mista", "SM-01", "--mistos", txt(arq_mistos), "--projeto", x, "--saida", s}},
            {"boletim --projeto", {"boletim", "SP-001", "--projeto", x, "--saida", s}},
            {"resumo --projeto", {"resumo", "--projeto", x}},
        };
        for (const auto& [nome, args] : leitores) {
            SCOPED_TRACE(h.nome + " em " + nome);
            // Opening a pipe for reading blocks until something opens its other end. Run inside
            // this process, such a wait would hang the whole suite; in a child it ends at the
            // limit and fails one row.
            const Resultado r = test::executar_programa(args, QProcessEnvironment::systemEnvironment(), 20);
            // 1 is the code of a command that failed on its files. A usage error gives 2, so a
            // mistyped argument list in the table cannot pass for a refusal.
            EXPECT_EQ(r.codigo, 1) << r.err;
            EXPECT_TRUE(contem(r.err, h.caminho.string())) << r.err;
            EXPECT_TRUE(contem(r.err, h.motivo)) << r.err;
            EXPECT_FALSE(fs::exists(saida));
        }
    }
}

TEST_F(Protecao, FotoOuLogoQueNaoEArquivoNaoEsperaEDizImagemIndisponivel) {
    test::TempDir dir;
    const fs::path foto = EXEMPLOS / "caixa_SM-01_foto.jpg";
    const fs::path saida = dir / "saida.pdf";
    for (const auto& h : test::caminhos_hostis(dir)) {
        SCOPED_TRACE(h.nome);
        struct Caso {
            const char* nome;
            fs::path projeto;
            QString comando;
            bool indisponivel;  // the photo's box says so
        };
        // All four projects are saved before the first command runs. fs::exists follows links, so
        // the expected flag of the first row is false for a link to nothing and true for a pipe or
        // a device.
        const Caso casos[] = {
            // A link to nothing is a missing photo: its box stays empty, as for any missing one.
            {"foto", projeto_com_foto(dir, h.caminho), "laudo", fs::exists(h.caminho)},
            // An annotated picture that is not a file gives way to the photo.
            {"foto anotada", projeto_com_foto(dir, foto, h.caminho), "laudo", false},
            {"logo no laudo", projeto_com_foto(dir, foto, {}, h.caminho), "laudo", false},
            {"logo no boletim", projeto_com_foto(dir, foto, {}, h.caminho), "boletim", false},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Without this, a run that wrote nothing would be judged by the PDF of the row before
            // it.
            fs::remove(saida);
            const Resultado r = test::executar_programa(
                {c.comando, "SP-001", "--projeto", txt(c.projeto), "--saida", txt(saida)},
                QProcessEnvironment::systemEnvironment(), 20);
            // A bad picture must not stop the document, unlike a bad project or settings file. The
            // rest of the row needs the PDF, hence ASSERT.
            ASSERT_EQ(r.codigo, 0) << r.err;
            const auto info = test::read_pdf(saida);
            ASSERT_TRUE(info.ok);
            bool indisponivel = false;
            for (const auto& pagina : info.pages)
                indisponivel = indisponivel || contem(pagina.all_text, "Imagem indisponível");
            // Compared in both directions: the rows that expect false also fail if the notice
            // appears, which is how a bad logo or annotated picture is shown not to spoil the
            // photo's box.
            EXPECT_EQ(indisponivel, c.indisponivel);
        }
    }
}

TEST_F(Protecao, ArquivoGuardadoQueNaoEArquivoERecusadoPeloNomeSemEsperar) {
    test::TempDir dir;
    const fs::path saida = dir / "saida.pdf";
    const QString projeto = txt(test::EXEMPLO), s = txt(saida);
    // A stored file to be replaced by a link, and a command that reads it without any option
    // naming it.
    struct Guardado {
        fs::path arquivo;
        QStringList args;
    };
    // relatorio appears twice because it reads both the cover settings and the mixed boreholes
    // from the data folder. Rows that test those files with relatorio pass --projeto, so the
    // stored project plays no part. resumo writes no document and has no --saida.
    const Guardado guardados[] = {
        {capa::CAPA_FILE(), {"capa", "--saida", s}},
        {capa::CAPA_FILE(), {"relatorio", "--projeto", projeto, "--saida", s}},
        {mista::MISTA_FILE(), {"relatorio", "--projeto", projeto, "--saida", s}},
        {mista::MISTA_FILE(), {"mista", "SM-01", "--saida", s}},
        {config::PROJECT_FILE(), {"resumo"}},
        {config::PROJECT_FILE(), {"boletim", "SP-001", "--saida", s}},
    };
    for (const auto& h : test::caminhos_hostis(dir)) {
        for (const Guardado& g : guardados) {
            SCOPED_TRACE(h.nome + " em " + g.arquivo.filename().string() + " / " +
                         g.args.front().toStdString());
            // create_symlink throws if the name is taken, so the stored file must not exist at
            // this point. The same path recurs in the table, which is why the link is removed at
            // the end of each turn.
            fs::create_symlink(h.caminho, g.arquivo);
            const Resultado r = test::executar_programa(g.args, QProcessEnvironment::systemEnvironment(), 20);
            EXPECT_EQ(r.codigo, 1) << r.err;
            // The name to report is the stored file's own path, the one the user can act on, not
            // the target of the link.
            EXPECT_TRUE(contem(r.err, g.arquivo.string())) << r.err;
            EXPECT_TRUE(contem(r.err, h.motivo)) << r.err;
            EXPECT_FALSE(fs::exists(saida));
            // is_symlink looks at the link itself and does not follow it, so this fails if the
            // command moved the entry aside or wrote a regular file over it.
            EXPECT_TRUE(fs::is_symlink(g.arquivo));  // left as it was
            fs::remove(g.arquivo);
        }
    }
}

// Seven data files, four spellings and seven commands make 196 runs, all inside this process. The
// inputs named by --projeto and --mistos lie outside the data folder, so the refusal expected is
// the one for data files, with code 1, and not the one for an output equal to an input, which
// gives 2.
TEST_F(Protecao, NenhumDocumentoSubstituiUmArquivoDeDados) {
    test::TempDir dir;
    const fs::path arq_mistos = mistos(dir / "mistos.json");
    const fs::path dados = config::DATA_DIR();
    // The set goes beyond the four JSON files: a copy kept aside as unreadable, a photo and a
    // sketch count as data too. The last two hold a single word, so the refusal cannot depend on
    // their being valid pictures.
    const std::vector<fs::path> arquivos = {
        criar(config::PROJECT_FILE(), test::read_file(test::EXEMPLO)),
        criar(config::OBRAS_FILE(), "{\"obras\": []}"),
        criar(capa::CAPA_FILE(), "{\"empresa\": \"Geo\"}"),
        criar(mista::MISTA_FILE(), test::read_file(arq_mistos)),
        criar(dados / "obras.json.ilegivel-20260101-000000", "{ quebrado"),
        criar(config::FOTOS_DIR() / "SP-001_foto.jpg", "jpeg"),
        criar(config::CROQUIS_DIR() / "planta.png", "png"),
    };
    const fs::path cwd = fs::current_path();
    int link = 0;
    for (const fs::path& arquivo : arquivos) {
        // The links share one folder and need distinct names, link-1.pdf to link-7.pdf. Each lies
        // outside the data folder and ends in .pdf, so only following it reveals the data file
        // behind.
        const fs::path ligado = dir / ("link-" + std::to_string(++link) + ".pdf");
        fs::create_symlink(arquivo, ligado);
        // The third spelling goes up and comes back down: photo fotos/a.jpg becomes
        // fotos/../fotos/a.jpg. It names the same file, but a comparison of the two texts would
        // not match.
        const std::pair<const char*, fs::path> grafias[] = {
            {"absoluto", arquivo},
            {"relativo", fs::relative(arquivo, cwd)},
            {"com ..", arquivo.parent_path() / ".." / arquivo.parent_path().filename() / arquivo.filename()},
            {"por um link", ligado},
        };
        // Taken once per file, before any command, so damage done by one run shows in that run's
        // check and in those after it.
        const std::string antes = test::impressao(arquivo);
        for (const auto& [grafia, caminho] : grafias) {
            for (const auto& [comando, args] : comandos(caminho, arq_mistos)) {
                SCOPED_TRACE(arquivo.filename().string() + " " + grafia + " em " + comando);
                const Resultado r = executar(args);
                EXPECT_EQ(r.codigo, 1) << r.err;
                // The commands print the path of each document written, so empty output means that
                // none was announced.
                EXPECT_TRUE(r.out.empty()) << r.out;
                EXPECT_TRUE(contem(r.err, "O arquivo de saída é um arquivo de dados do programa: ")) << r.err;
                EXPECT_EQ(test::impressao(arquivo), antes);
            }
        }
    }
    // Nor does every log land among them.
    for (const fs::path& pasta : {dados, config::FOTOS_DIR()}) {
        SCOPED_TRACE(pasta);
        const auto antes = std::distance(fs::directory_iterator(pasta), fs::directory_iterator());
        const Resultado r =
            executar({"boletim", "--todos", "--projeto", txt(test::EXEMPLO), "--pasta", txt(pasta)});
        EXPECT_EQ(r.codigo, 1) << r.err;
        EXPECT_TRUE(contem(r.err, "O arquivo de saída é um arquivo de dados do programa: ")) << r.err;
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), antes);
    }
}

TEST_F(Protecao, FalhaAoDescarregarNoDiscoEFalhaEODocumentoAntigoFica) {
    test::TempDir dir;
    const fs::path arq_mistos = mistos(dir / "mistos.json");
    const fs::path saida = dir / "doc.pdf";
    for (const std::errc erro : {std::errc::io_error, std::errc::no_space_on_device}) {
        // The replacement ignores the path and fails every flush. `erro` is captured by value
        // because the function is kept and called later, during the commands.
        io::simular_sincronizacao([erro](const fs::path&) { return std::make_error_code(erro); });
        for (const auto& [comando, args] : comandos(saida, arq_mistos)) {
            SCOPED_TRACE(comando);
            // Written again for each command, so every one starts with an old document to lose.
            test::write_file(saida, "documento anterior");
            const Resultado r = executar(args);
            EXPECT_EQ(r.codigo, 1) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_TRUE(contem(r.err, saida.string())) << r.err;
            // The expected reason comes from the same function the program uses, so the test does
            // not depend on the system's wording of the error.
            EXPECT_TRUE(contem(r.err, io::motivo(std::make_error_code(erro)).toStdString())) << r.err;
            EXPECT_EQ(test::read_file(saida), "documento anterior");
            for (const auto& e : fs::directory_iterator(dir.path()))
                EXPECT_EQ(e.path().filename().string().find(".taludex-tmp-"), std::string::npos) << e.path();
        }
        // The folder does not exist beforehand. is_empty throws on a missing folder, so the check
        // below requires that it was made and that no log, whole or partial, stayed in it.
        const Resultado r =
            executar({"boletim", "--todos", "--projeto", txt(test::EXEMPLO), "--pasta", txt(dir / "todos")});
        EXPECT_EQ(r.codigo, 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(fs::is_empty(dir / "todos"));
    }
    // The run that follows shows that the refusals came from the simulated flush and not from the
    // arguments: the old text gives way to a real PDF.
    io::simular_sincronizacao({});
    // With a disk that holds, the same command writes.
    EXPECT_EQ(executar(comandos(saida, arq_mistos).front().second).codigo, 0);
    EXPECT_EQ(test::read_file(saida).rfind("%PDF", 0), 0u);
}

TEST_F(Protecao, ConfiguracaoDaCapaTruncadaNaoViraCapaPadrao) {
    test::TempDir dir;
    const fs::path arq_mistos = mistos(dir / "mistos.json");
    const fs::path saida = dir / "doc.pdf";
    // The default settings are saved and read back, and their first 40 bytes kept, which cuts the
    // JSON off before its end. substr would return a shorter text whole, so the saved settings
    // must stay longer than 40 bytes.
    const std::string truncado = test::read_file(capa::salvar(capa::CapaConfig{})).substr(0, 40);
    criar(capa::CAPA_FILE(), truncado);
    const QString projeto = txt(test::EXEMPLO), s = txt(saida);
    // None of the three passes --config, so all of them, mista included, fall back on the stored
    // cover settings.
    const std::pair<const char*, QStringList> leitores[] = {
        {"capa", {"capa", "--saida", s}},
        {"relatorio", {"relatorio", "--projeto", projeto, "--saida", s}},
        {"mista", {"mista", "SM-01", "--projeto", projeto, "--mistos", txt(arq_mistos), "--saida", s}},
    };
    for (const auto& [nome, args] : leitores) {
        SCOPED_TRACE(nome);
        const Resultado r = executar(args);
        EXPECT_EQ(r.codigo, 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(contem(r.err, "configuração da capa " + capa::CAPA_FILE().string())) << r.err;
        EXPECT_FALSE(fs::exists(saida));
        // The damaged file is copied, not moved. The next command meets it again and fails too,
        // instead of finding no file and starting from defaults.
        EXPECT_EQ(test::read_file(capa::CAPA_FILE()), truncado);
    }
    // Kept aside once, whole.
    std::vector<fs::path> copias;
    // Three commands met the same damaged file, yet one copy is expected: repeated runs must not
    // fill the data folder.
    for (const auto& e : fs::directory_iterator(config::DATA_DIR()))
        if (e.path().filename().string().rfind("capa_config.json.ilegivel-", 0) == 0)
            copias.push_back(e.path());
    ASSERT_EQ(copias.size(), 1u);
    EXPECT_EQ(test::read_file(copias.front()), truncado);
}

TEST(OpcoesVazias, SaoErroDeUso) {
    // Each row gives a label, the arguments, the exit code and the text expected in the error. A
    // value made only of blanks counts as empty, as the --projeto row shows. Code 2 marks a usage
    // error.
    test::conferir_erros({
        {"--pasta vazia",
         {"boletim", "--todos", "--pasta", ""},
         2,
         "A opção --pasta precisa de um valor não vazio."},
        {"--saida vazia",
         {"boletim", "SP-001", "--saida", ""},
         2,
         "A opção --saida precisa de um valor não vazio."},
        {"--projeto em branco",
         {"resumo", "--projeto", "  "},
         2,
         "A opção --projeto precisa de um valor não vazio."},
        {"--config vazia", {"capa", "--config", ""}, 2, "A opção --config precisa de um valor não vazio."},
        {"--mistos vazia",
         {"mista", "SM-01", "--mistos", ""},
         2,
         "A opção --mistos precisa de um valor não vazio."},
        {"--modo vazio",
         {"mista", "SM-01", "--modo", ""},
         2,
         "A opção --modo precisa de um valor não vazio."},
    });
}

// Boreholes whose logs would share a file name each keep their own file:
// the same name twice, names made alike by the safe-name rule, names that
// differ only in letter case (one file in a Windows folder).
TEST(NomesRepetidos, CadaBoletimTemSeuArquivoEOAvisoDiz) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, QString>> furos;  // kind, number
    };
    const Caso casos[] = {
        {"o mesmo nome", {{"SP", "001"}, {"SP", "001"}, {"SP", "001"}}},
        {"o nome seguro igual", {{"SP", "A/1"}, {"SP", "A-1"}}},
        {"só a caixa difere", {{"SP", "a1"}, {"SP", "A1"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::TempDir dir;
        models::Projeto p = *models::carregar_projeto(test::EXEMPLO);
        // This has to be a copy: the clear() below destroys the element that a reference would
        // point to.
        const models::Furo modelo = p.furos.at(0);
        p.furos.clear();
        for (const auto& [tipo, numero] : c.furos) {
            models::Furo f = modelo;
            f.tipo = tipo;
            f.numero = numero;
            p.furos.push_back(f);
        }
        const fs::path proj = models::salvar_projeto(p, dir / "p.json");
        const Resultado r =
            executar({"boletim", "--todos", "--projeto", txt(proj), "--pasta", txt(dir / "logs")});
        // A shared name is settled with a warning and is not a failure.
        EXPECT_EQ(r.codigo, 0) << r.err;
        std::vector<std::string> escritos;
        std::istringstream linhas(r.out);
        for (std::string l; std::getline(linhas, l);) escritos.push_back(fs::path(l).filename().string());
        // The checks below use `escritos` and the boreholes with one index, so the counts must
        // agree before going on.
        ASSERT_EQ(escritos.size(), c.furos.size()) << r.out;
        std::vector<std::string> na_pasta;
        for (const auto& e : fs::directory_iterator(dir / "logs"))
            na_pasta.push_back(e.path().filename().string());
        // Directory order is unspecified, so both sides are sorted. `escritos` itself keeps the
        // printed order, which the checks below rely on, and only its copy is sorted.
        std::sort(na_pasta.begin(), na_pasta.end());
        std::vector<std::string> esperado = escritos;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(na_pasta, esperado);
        // No two of them are one file where case does not count.
        for (std::size_t a = 0; a < escritos.size(); ++a)
            for (std::size_t b = a + 1; b < escritos.size(); ++b)
                EXPECT_FALSE(nomes::mesmo_nome(QString::fromStdString(escritos[a]),
                                               QString::fromStdString(escritos[b])))
                    << escritos[a] << " / " << escritos[b];
        // The suffix counts the boreholes that share the name: the last of three ends in "
        // (3).pdf", the last of two in " (2).pdf".
        EXPECT_NE(escritos.back().find(" (" + std::to_string(c.furos.size()) + ").pdf"), std::string::npos)
            << escritos.back();
        EXPECT_TRUE(contem(r.err, "teria o mesmo nome do de outro furo")) << r.err;
        // Every file is a whole log of its own borehole.
        for (std::size_t i = 0; i < escritos.size(); ++i) {
            // The paths are printed in the project's borehole order, so line i of the output
            // belongs to borehole i.
            const auto info = test::read_pdf(dir / "logs" / escritos[i]);
            ASSERT_TRUE(info.ok) << escritos[i];
            EXPECT_TRUE(contem(info.pages.at(0).all_text, p.furos[i].nome().toStdString())) << escritos[i];
        }
    }
}
