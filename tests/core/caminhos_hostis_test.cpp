// Paths that are not what a reader or a writer expects: pipes, devices,
// sockets and links where a file should be; a disk that fails to flush; a
// crash that left a temporary file; a document aimed at the program's own
// data. Nothing may wait for ever (this test has a time limit of its own),
// be lost or be reported as written when it was not.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/taludex_arquivo.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "core/taludex_obras.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// directory_iterator gives names in no set order; sorting them lets the tests compare whole lists
// and rely on positions.
std::vector<std::string> nomes_na(const fs::path& pasta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(pasta)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// Every write's flush fails with `erro` until the object goes.
class DiscoQueFalha {
public:
    // The hook keeps a pointer to this object, so it must stay where it was made; a copy or a move
    // would leave the hook on the first one.
    explicit DiscoQueFalha(std::errc erro) {
        io::simular_sincronizacao([erro, this](const fs::path& alvo) {
            // The folder is listed before the error is returned, while the temporary file still
            // exists; after the failed write it must be gone.
            vistos.push_back(nomes_na(alvo.parent_path()));
            return std::make_error_code(erro);
        });
    }
    // An empty function takes the hook away. Without this, later writes would call into an object
    // that no longer exists.
    ~DiscoQueFalha() { io::simular_sincronizacao({}); }
    std::vector<std::vector<std::string>> vistos;  // the folder's names at each flush
};

}  // namespace

TEST(CaminhosHostis, CadaLeitorRecusaComOMotivoSemEsperar) {
    test::TempDir dir;
    for (const auto& h : test::caminhos_hostis(dir)) {
        SCOPED_TRACE(h.nome);
        // nao_comum gives the reason why a path is not a plain file, and nothing for a regular
        // one; ler_arquivo must refuse with exactly that text.
        const auto motivo = io::nao_comum(h.caminho);
        ASSERT_TRUE(motivo.has_value());
        EXPECT_NE(motivo->toStdString().find(h.motivo), std::string::npos) << motivo->toStdString();
        QString dito;
        EXPECT_FALSE(io::ler_arquivo(h.caminho, &dito).has_value());
        EXPECT_EQ(dito, *motivo);
        // The stores read through the same test.
        EXPECT_FALSE(models::carregar_projeto(h.caminho).has_value());
        // The refusal takes several forms: no value from the project and cover readers, legivel
        // false for mixed boreholes, an empty list from obras::listar, and ErroLeitura from
        // obras::conferir and capa::carregar_ou_falhar.
        EXPECT_FALSE(capa::ler(h.caminho).has_value());
        EXPECT_FALSE(mista::ler_mistos(h.caminho).legivel);
        EXPECT_EQ(obras::listar(h.caminho).size(), 0u);
        EXPECT_THROW(obras::conferir(h.caminho), io::ErroLeitura);
        EXPECT_THROW(capa::carregar_ou_falhar(h.caminho), io::ErroLeitura);
    }
    // A regular file, also through a link, is read.
    test::write_file(dir / "ok.json", "{}");
    fs::create_symlink(dir / "ok.json", dir / "link-ok.json");
    for (const fs::path& p : {dir / "ok.json", dir / "link-ok.json"}) {
        EXPECT_FALSE(io::nao_comum(p).has_value()) << p;
        EXPECT_EQ(io::ler_arquivo(p), "{}") << p;
    }
    QString dito;
    // A missing file is told apart from an unusual one by a reason of its own.
    EXPECT_FALSE(io::ler_arquivo(dir / "nada.json", &dito));
    EXPECT_EQ(dito, QStringLiteral("o arquivo não existe"));
}

TEST(CaminhosHostis, GravarSobreAlgoQueNaoEArquivoNaoEsperaNemSubstitui) {
    test::TempDir dir;
    for (const auto& h : test::caminhos_hostis(dir)) {
        if (h.caminho.string().rfind("/dev/", 0) == 0) continue;  // not ours to test as a target
        SCOPED_TRACE(h.nome);
        // symlink_status looks at the path itself and not at what it points to, so a link replaced
        // by a regular file would show as a change of type.
        const auto tipo = fs::symlink_status(h.caminho).type();
        EXPECT_THROW(io::gravar_json(h.caminho, io::json::object(), [](const std::string&) { return false; }),
                     io::ErroGravacao);
        EXPECT_EQ(fs::symlink_status(h.caminho).type(), tipo);
    }
    // Nothing was copied aside from a pipe or a device, no temporary file left.
    for (const std::string& n : nomes_na(dir.path())) {
        EXPECT_EQ(n.find("ilegivel"), std::string::npos) << n;
        EXPECT_EQ(n.find(".taludex-tmp-"), std::string::npos) << n;
    }
}

TEST(Gravacao, FalhaAoDescarregarNoDiscoMantemOArquivoAntigo) {
    struct Caso {
        std::errc erro;
        const char* motivo;
    };
    const Caso casos[] = {
        {std::errc::io_error, "erro de leitura ou gravação no disco"},
        {std::errc::no_space_on_device, "não há espaço livre no disco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        test::TempDir dir;
        const fs::path alvo = dir / "projeto.json";
        test::write_file(alvo, "velho");
        // Declared after dir, so the hook is taken away before the folder object goes.
        DiscoQueFalha disco(c.erro);
        try {
            io::gravar_atomico(alvo, "novo");
            ADD_FAILURE() << "a failed flush was reported as written";
        } catch (const io::ErroGravacao& e) {
            EXPECT_EQ(e.motivo, c.motivo);
            EXPECT_NE(std::string(e.what()).find(alvo.string()), std::string::npos) << e.what();
        }
        // The new bytes may take the target's name only after a successful flush, so a failure
        // leaves the old content and no temporary file.
        EXPECT_EQ(test::read_file(alvo), "velho");
        EXPECT_EQ(nomes_na(dir.path()), std::vector<std::string>{"projeto.json"});
        // The data went to a temporary file of a recognisable name beside it.
        ASSERT_EQ(disco.vistos.size(), 1u);
        // The two names are the temporary file and projeto.json. A dot sorts before a letter, so
        // the temporary one is at index 0.
        ASSERT_EQ(disco.vistos[0].size(), 2u);
        EXPECT_EQ(disco.vistos[0][0].rfind(".taludex-tmp-projeto.json.", 0), 0u) << disco.vistos[0][0];
        // The stores say so too, and keep their file.
        const fs::path capa_arq = dir / "capa.json";
        test::write_file(capa_arq, "{}");
        // disco is still in force here, so this save meets the same error.
        EXPECT_THROW(capa::salvar(capa::CapaConfig{}, capa_arq), io::ErroGravacao);
        EXPECT_EQ(test::read_file(capa_arq), "{}");
    }
}

TEST(Gravacao, TemporarioDeUmaGravacaoInterrompidaESubstituidoNaProxima) {
    test::TempDir dir;
    const fs::path alvo = dir / "Boletim_SP-001.pdf";
    // A leftover is the prefix, the full target name, a dot and six characters. Each name in
    // alheios breaks one part of that: another target, something after the six characters, or no
    // prefix.
    const std::vector<std::string> sobras = {".taludex-tmp-Boletim_SP-001.pdf.Ab12Cd",
                                             ".taludex-tmp-Boletim_SP-001.pdf.zzzzzz"};
    // Not leftovers of this target: another file's, a name of another form.
    const std::vector<std::string> alheios = {".taludex-tmp-Boletim_SP-002.pdf.Ab12Cd",
                                              ".taludex-tmp-Boletim_SP-001.pdf.Ab12Cd.txt",
                                              "Boletim_SP-001.pdf.Ab12Cd"};
    for (const auto& n : sobras) test::write_file(dir / n, "meio");
    for (const auto& n : alheios) test::write_file(dir / n, "alheio");
    // A successful write also clears the leftovers of its own target; the files in alheios must
    // survive it.
    io::gravar_atomico(alvo, "%PDF");
    std::vector<std::string> esperado = alheios;
    esperado.push_back("Boletim_SP-001.pdf");
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(nomes_na(dir.path()), esperado);
    EXPECT_EQ(test::read_file(alvo), "%PDF");
    // A name as long as a file system takes still has a temporary name that fits.
    const fs::path longo = dir / (std::string(240, 'a') + ".pdf");
    // The name has 244 characters; the prefix adds 13, the dot and suffix 7, which makes 264 and
    // passes the usual limit of 255. The temporary name must therefore be shortened, while the
    // target keeps its full one.
    io::gravar_atomico(longo, "x");
    EXPECT_EQ(test::read_file(longo), "x");
}

TEST(Gravacao, PermissoesDoArquivoSubstituidoFicam) {
    test::TempDir dir;
    const fs::path alvo = dir / "a.json";
    test::write_file(alvo, "1");
    // Mode 0640 differs from the 0644 a new file gets under the common mask 022, so a replacement
    // that lost the old mode would show there.
    fs::permissions(alvo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    io::gravar_atomico(alvo, "2");
    EXPECT_EQ(fs::status(alvo).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A new file gets the usual permissions of the user, not a private mode.
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    io::gravar_atomico(dir / "novo.json", "1");
    // umask can only be read by setting it, hence the change and the return just before. With a
    // mask of 022 the expected mode is 0666 without those bits, 0644.
    EXPECT_EQ(unsigned(fs::status(dir / "novo.json").permissions()), 0666u & ~unsigned(mascara));
}

TEST(DadosDoPrograma, QualquerGrafiaDeUmArquivoDeDadosEReconhecida) {
    config::ensure_dirs();
    const fs::path dados = config::DATA_DIR();
    const fs::path obras = dados / "obras.json";
    // The file must exist before the links below are made: a hard link needs an existing target.
    test::write_file(obras, "{}");
    test::TempDir dir;
    fs::create_symlink(obras, dir / "link.pdf");
    fs::create_symlink(dados, dir / "pasta-link");
    // A hard link's path says nothing of the data folder, so it can be recognised only by
    // comparing the files themselves, not their names.
    fs::create_hard_link(obras, dir / "outro-nome.pdf");
    const fs::path cwd = fs::current_path();
    struct Caso {
        const char* nome;
        fs::path caminho;
        bool do_programa;
    };
    // Only obras.json is written here; the other data files must be recognised by where they lie.
    // The last rows guard the edges: the reports folder is not data, and dados2 must not match
    // just because its name begins with dados.
    const Caso casos[] = {
        {"o registro de obras", obras, true},
        {"o projeto, ainda inexistente", dados / "projeto.json", true},
        {"a configuração da capa", dados / "capa_config.json", true},
        {"os furos mistos", dados / "furos_mistos.json", true},
        {"uma cópia guardada", dados / "projeto.json.ilegivel-20260101-101010", true},
        {"com ..", dados / ".." / "dados" / "obras.json", true},
        {"relativo", fs::relative(obras, cwd), true},
        {"por um link", dir / "link.pdf", true},
        {"por uma pasta link", dir / "pasta-link" / "capa_config.json", true},
        {"outro nome do mesmo arquivo", dir / "outro-nome.pdf", true},
        {"uma foto copiada", config::FOTOS_DIR() / "SP-001_caixa.png", true},
        {"um croqui copiado", config::CROQUIS_DIR() / "planta.png", true},
        {"uma foto copiada por versões anteriores", config::BASE_OUTPUT_DIR() / "fotos" / "SP-001_a.png",
         true},
        {"uma imagem da capa de versões anteriores", config::BASE_OUTPUT_DIR() / "capa" / "logo.png", true},
        {"a pasta de relatórios", config::REPORTS_DIR() / "Boletim.pdf", false},
        {"uma pasta de nome parecido", dados.parent_path() / "dados2" / "obras.json", false},
        {"um arquivo qualquer", dir / "saida.pdf", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(io::arquivo_do_programa(c.caminho), c.do_programa) << c.caminho;
        // The check that throws must agree with the one that answers yes or no, in both
        // directions.
        if (c.do_programa) {
            try {
                io::recusar_arquivo_do_programa(c.caminho);
                ADD_FAILURE();
            } catch (const io::ErroGravacao& e) {
                EXPECT_EQ(
                    std::string(e.what()).rfind("O arquivo de saída é um arquivo de dados do programa: ", 0),
                    0u)
                    << e.what();
            }
        } else {
            EXPECT_NO_THROW(io::recusar_arquivo_do_programa(c.caminho));
        }
    }
    // This lies in the program's data folder and not in dir, so it would stay behind for other
    // tests.
    fs::remove(obras);
}

TEST(ArquivoGuardadoIlegivel, ECopiadoDeLadoUmaVezEODitoNomeiaArquivoEMotivo) {
    test::TempDir dir;
    const fs::path p = dir / "capa_config.json";
    const std::string truncado = "{\"empresa\": \"Geo";
    test::write_file(p, truncado);
    std::optional<fs::path> primeira;
    // The second round must find the copy made by the first and name it again instead of adding
    // another.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            io::recusar_ilegivel(p, QStringLiteral("de configuração da capa"),
                                 QStringLiteral("não é JSON válido"));
            ADD_FAILURE();
        } catch (const io::ErroLeitura& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("configuração da capa " + p.string()), std::string::npos) << m;
            EXPECT_NE(m.find("não é JSON válido"), std::string::npos) << m;
            ASSERT_TRUE(e.copia.has_value());
            EXPECT_NE(m.find(e.copia->string()), std::string::npos) << m;
            EXPECT_EQ(test::read_file(*e.copia), truncado);
            if (primeira) {
                EXPECT_EQ(*e.copia, *primeira);  // the same bytes are kept once
            }
            primeira = e.copia;
        }
    }
    EXPECT_EQ(test::read_file(p), truncado);
    // The unreadable file and its one copy. They are counted before dir is handed to
    // caminhos_hostis, as entries added there would change the number.
    EXPECT_EQ(nomes_na(dir.path()).size(), 2u);
    // Something that is not a file is reported, never read to be copied.
    for (const auto& h : test::caminhos_hostis(dir)) {
        SCOPED_TRACE(h.nome);
        try {
            io::recusar_ilegivel(h.caminho, QStringLiteral("de furos mistos"), *io::nao_comum(h.caminho));
            ADD_FAILURE();
        } catch (const io::ErroLeitura& e) {
            // With no regular file to read there is no copy, and the message must still carry the
            // reason.
            EXPECT_FALSE(e.copia.has_value());
            EXPECT_NE(std::string(e.what()).find(h.motivo), std::string::npos) << e.what();
        }
    }
}
