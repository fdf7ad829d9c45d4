// Writing and reading our files under hostile conditions: a full disk, a
// device or pipe where a file should be, a file nested or sized beyond any of
// ours, names longer than a file system takes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "core/taludex_nomes.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// A 64 KiB file system of its own, when the tests may mount one (as root);
// unmounted at the end.
class DiscoPequeno {
public:
    explicit DiscoPequeno(const fs::path& ponto) : ponto_(ponto) {
        fs::create_directories(ponto_);
        const std::string cmd = "mount -t tmpfs -o size=64k tmpfs '" + ponto_.string() + "' 2>/dev/null";
        montado_ = geteuid() == 0 && std::system(cmd.c_str()) == 0;
    }
    ~DiscoPequeno() {
        if (montado_) std::system(("umount '" + ponto_.string() + "'").c_str());
    }
    bool montado() const { return montado_; }
    // Fills what is left of the disk.
    void encher() const {
        FILE* f = std::fopen((ponto_ / "enchimento").c_str(), "wb");
        if (!f) return;
        const std::string bloco(4096, 'x');
        while (std::fwrite(bloco.data(), 1, bloco.size(), f) == bloco.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }

private:
    fs::path ponto_;
    bool montado_ = false;
};

std::vector<std::string> nomes_na(const fs::path& pasta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(pasta)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(DiscoCheio, ArquivoPequenoOuGrandeFicaInteiroEOMotivoEDito) {
    test::TempDir dir;
    DiscoPequeno disco(dir / "disco");
    if (!disco.montado()) GTEST_SKIP() << "a tmpfs can only be mounted as root";
    for (const std::size_t tamanho : {std::size_t(3000), std::size_t(12000), std::size_t(30000)}) {
        SCOPED_TRACE(tamanho);
        const fs::path alvo = dir / "disco" / ("projeto-" + std::to_string(tamanho) + ".json");
        const std::string velho(tamanho / 2, 'v');
        io::gravar_atomico(alvo, velho);
        disco.encher();
        try {
            io::gravar_atomico(alvo, std::string(tamanho, 'n'));
            ADD_FAILURE() << "a full disk was reported as written";
        } catch (const io::ErroGravacao& e) {
            EXPECT_FALSE(e.motivo.empty()) << e.what();
            EXPECT_EQ(std::string(e.what()).find("Unknown error"), std::string::npos) << e.what();
        }
        EXPECT_EQ(test::read_file(alvo), velho);
        fs::remove(dir / "disco" / "enchimento");
    }
    // No temporary file is left behind.
    for (const std::string& n : nomes_na(dir / "disco")) EXPECT_EQ(n.rfind("projeto-", 0), 0u) << n;
}

TEST(DiscoCheio, CopiaDeArquivoIlegivelQueFalhaNaoDeixaPedaco) {
    test::TempDir dir;
    DiscoPequeno disco(dir / "disco");
    if (!disco.montado()) GTEST_SKIP() << "a tmpfs can only be mounted as root";
    const fs::path alvo = dir / "disco" / "projeto.json";
    const std::string estragado(20000, '{');
    test::write_file(alvo, estragado);
    disco.encher();
    EXPECT_THROW(io::gravar_json(alvo, io::json::object(), [](const std::string&) { return false; }),
                 io::ErroGravacao);
    EXPECT_EQ(test::read_file(alvo), estragado);
    EXPECT_EQ(nomes_na(dir / "disco"), (std::vector<std::string>{"enchimento", "projeto.json"}));
}

TEST(Gravacao, SoSubstituiArquivoComum) {
    test::TempDir dir;
    const fs::path canal = dir / "canal.pdf";
    ASSERT_EQ(mkfifo(canal.c_str(), 0600), 0);
    const fs::path pasta = dir / "pasta.pdf";
    fs::create_directories(pasta);
    for (const fs::path& p : {canal, pasta}) {
        try {
            io::gravar_atomico(p, "%PDF");
            ADD_FAILURE() << p;
        } catch (const io::ErroGravacao& e) {
            EXPECT_NE(std::string(e.what()).find("não é um arquivo comum"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(fs::is_fifo(canal));
    EXPECT_TRUE(fs::is_directory(pasta));
    // A link to a regular file writes the file it names.
    const fs::path real = dir / "real.json";
    test::write_file(real, "velho");
    fs::create_symlink(real, dir / "link.json");
    io::gravar_atomico(dir / "link.json", "novo");
    EXPECT_EQ(test::read_file(real), "novo");
}

TEST(Leitura, AninhamentoAlemDosRegistrosEIlegivel) {
    const auto aninhado = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    EXPECT_TRUE(io::parse_json(aninhado(30)).has_value());
    EXPECT_TRUE(io::parse_json(aninhado(64)).has_value());
    EXPECT_FALSE(io::parse_json(aninhado(65)).has_value());
    EXPECT_FALSE(io::parse_json(aninhado(90000)).has_value());
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(io::parse_json("{\"a\": \"" + std::string(500, '[') + "\\\"\"}").has_value());
    // The project reader treats such a file as any unreadable file.
    test::TempDir dir;
    test::write_file(dir / "p.json", "{\"furos\": " + aninhado(5000) + "}");
    EXPECT_FALSE(models::carregar_projeto(dir / "p.json").has_value());
}

// A file whose end was overwritten with zeros is damaged, not the part before
// them: the parser itself would stop at the first NUL and take the rest.
TEST(Leitura, BytesNulosTornamOTextoIlegivel) {
    using namespace std::string_literals;
    EXPECT_TRUE(io::parse_json("{\"a\": [1]}  "s).has_value());
    EXPECT_FALSE(io::parse_json("{\"a\": [1]}\0\0\0"s).has_value());
    EXPECT_FALSE(io::parse_json("[1]\0]"s).has_value());
    EXPECT_FALSE(io::parse_json("\0"s).has_value());
}

TEST(Leitura, ArquivoMaiorQueQualquerProjetoOuSemFimNaoELido) {
    test::TempDir dir;
    const fs::path grande = dir / "grande.json";
    test::write_file(grande, "{}");
    fs::resize_file(grande, io::MAX_BYTES_LEITURA + 1);  // sparse: nothing is really written
    EXPECT_FALSE(io::ler_arquivo(grande).has_value());
    EXPECT_FALSE(io::ler_arquivo("/dev/zero").has_value());
    test::write_file(grande, "{}");
    EXPECT_EQ(io::ler_arquivo(grande), "{}");
}

TEST(Nomes, NomeLongoCabeNoSistemaDeArquivosESeparaNomesParecidos) {
    const QString base = QStringLiteral("Boletim_SP-001_") + QString(237, QChar('A'));
    const QString casos[] = {
        base + QStringLiteral("1.pdf"), base + QStringLiteral("2.pdf"),
        QStringLiteral("Medicao_") + QString(119, QChar(0x00E7)) + QStringLiteral(".pdf"),
        QString::fromUtf8("😀").repeated(100) + QStringLiteral(".pdf")};  // surrogate pairs
    QStringList vistos;
    for (const QString& n : casos) {
        const QString c = nomes::componente_seguro(n);
        EXPECT_LE(c.toUtf8().size(), nomes::MAX_BYTES_NOME) << c.toStdString();
        EXPECT_TRUE(c.endsWith(QStringLiteral(".pdf"))) << c.toStdString();
        EXPECT_TRUE(n.startsWith(c.left(8))) << c.toStdString();
        EXPECT_FALSE(c.contains(QChar(QChar::ReplacementCharacter))) << c.toStdString();
        EXPECT_FALSE(vistos.contains(c)) << c.toStdString();
        vistos << c;
    }
    // Names that fit are kept as they are.
    EXPECT_EQ(nomes::componente_seguro(QStringLiteral("Boletim_SP-001_0007-26.pdf")),
              QStringLiteral("Boletim_SP-001_0007-26.pdf"));
}
