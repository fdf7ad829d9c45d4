/*
 * Checks how a sketch is brought into the project's folder: _copy takes a path as text and returns
 * the path to store, with ok and an error text. Paths with nothing to copy come back unchanged,
 * and files already in the folder stay where they are. Other files are copied under their own
 * name, or a numbered one when different content holds it. The tests also list the whole folder,
 * so leftovers of an unfinished copy would show.
 */
#include "core/taludex_croqui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/taludex_config.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using taludex::config::path_text;
using taludex::croqui::_copy;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

// _copy takes and returns text, so paths are converted the same way on both sides of a comparison.
QString q(const fs::path& p) {
    return path_text(p);
}

std::set<std::string> nomes_em(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

TEST(CroquiCopia, CaminhoVazioOuInexistenteFicaComoEsta) {
    TempDir t;
    const fs::path pasta = t / "croquis";
    // An empty path, a missing file and a folder all count as success with the text untouched, so
    // a record whose sketch has gone can still be saved without losing its path.
    for (const QString& c : {QString(), q(t / "nao_existe.png"), q(t.path())}) {
        SCOPED_TRACE(c.toStdString());
        const auto r = _copy(c, pasta);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.caminho, c);
    }
    EXPECT_FALSE(fs::exists(pasta));  // nothing to copy, no folder made
}

TEST(CroquiCopia, CopiaComNomeEDatasDoArquivo) {
    TempDir t;
    const fs::path origem = t / "Planta baixa — área γ 🚧.png";
    write_file(origem, "conteudo da planta");
    // A date 30 days back cannot be mistaken for the moment of copying, so equality below proves
    // that the file time was carried over.
    const auto antiga = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    fs::last_write_time(origem, antiga);
    const fs::path pasta = t / "saida" / "croquis";  // made with its parents

    const auto r = _copy(q(origem), pasta);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The accents, the Greek letter and the emoji have to survive the conversion from text to path
    // and back.
    EXPECT_EQ(r.caminho, q(pasta / "Planta baixa — área γ 🚧.png"));
    EXPECT_EQ(read_file(pasta / "Planta baixa — área γ 🚧.png"), "conteudo da planta");
    EXPECT_EQ(fs::last_write_time(pasta / "Planta baixa — área γ 🚧.png"), antiga);
    // Also shows that no ".parcial" working file stays behind after a successful copy.
    EXPECT_EQ(nomes_em(pasta), std::set<std::string>{"Planta baixa — área γ 🚧.png"});
    EXPECT_TRUE(fs::exists(origem));
}

TEST(CroquiCopia, ArquivoJaNaPastaNaoECopiado) {
    TempDir t;
    const fs::path pasta = t / "croquis";
    fs::create_directories(pasta);
    write_file(pasta / "planta (2).png", "x");
    // The stored path of a copy, as an edit without a new file hands it back.
    const auto r = _copy(q(pasta / "planta (2).png"), pasta);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.caminho, q(pasta / "planta (2).png"));
    // Reached through another spelling of the folder.
    const auto r2 = _copy(q(pasta / ".." / "croquis" / "planta (2).png"), pasta);
    // The text of the two folder paths differs, so the check has to compare the folders they lead
    // to. Comparing strings would have made a "planta (3).png".
    EXPECT_TRUE(r2.ok);
    EXPECT_EQ(nomes_em(pasta), std::set<std::string>{"planta (2).png"});
}

TEST(CroquiCopia, NomesIguaisNuncaSubstituemAPrimeiraPlanta) {
    TempDir t;
    const fs::path pasta = t / "croquis";
    const fs::path a = t / "obra_a" / "planta.png";
    const fs::path b = t / "obra_b" / "planta.png";
    const fs::path c = t / "obra_c" / "planta.png";
    // Contents A and B have the same length, so size alone cannot tell them apart; C differs in
    // size as well.
    write_file(a, "planta A");
    write_file(b, "planta B");
    write_file(c, "planta C, maior");

    struct Passo {
        fs::path origem;
        const char* guardado;
    };
    // Each step depends on the files left by the ones before, so the order matters. In the last
    // one, b differs from planta.png, matches "planta (2).png" and is given that name again.
    const Passo passos[] = {
        {a, "planta.png"},     {b, "planta (2).png"},
        {a, "planta.png"},                             // the same file again: not copied twice
        {c, "planta (3).png"}, {b, "planta (2).png"},  // same content as the copy already there
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.origem.string());
        const auto r = _copy(q(p.origem), pasta);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(r.caminho, q(pasta / p.guardado));
        EXPECT_EQ(read_file(pasta / p.guardado), read_file(p.origem));
    }
    EXPECT_EQ(nomes_em(pasta), (std::set<std::string>{"planta.png", "planta (2).png", "planta (3).png"}));
    // Records saved earlier point to this name, so its content must still be the first sketch.
    EXPECT_EQ(read_file(pasta / "planta.png"), "planta A");

    // A file without extension, and one whose copy was changed since.
    write_file(t / "obra_a" / "LEIA", "1");
    write_file(t / "obra_b" / "LEIA", "2");
    EXPECT_EQ(_copy(q(t / "obra_a" / "LEIA"), pasta).caminho, q(pasta / "LEIA"));
    // With no extension the number goes at the end of the name.
    EXPECT_EQ(_copy(q(t / "obra_b" / "LEIA"), pasta).caminho, q(pasta / "LEIA (2)"));
    // The source now matches none of the three copies, so it takes the next free number, 4. The
    // older copy is kept as it was.
    write_file(a, "planta A revista");
    EXPECT_EQ(_copy(q(a), pasta).caminho, q(pasta / "planta (4).png"));
    EXPECT_EQ(read_file(pasta / "planta.png"), "planta A");
}

TEST(CroquiCopia, FalhaDizPorQueENaoDeixaNada) {
    TempDir t;
    const fs::path origem = t / "planta.pdf";
    write_file(origem, "%PDF-1.4");

    // The sketch folder's place is taken by a file.
    write_file(t / "ocupado", "");
    // Creating the folder fails first, so the message speaks of the folder and not of the copy.
    auto r = _copy(q(origem), t / "ocupado");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.caminho.isEmpty());
    EXPECT_TRUE(r.erro.startsWith("Não foi possível criar a pasta de croquis ")) << r.erro.toStdString();

    // The copy itself fails (its working name is held by a folder).
    const fs::path pasta = t / "croquis";
    // The file put inside keeps this folder from being empty, so it cannot be cleared by a plain
    // remove, and line by line the test can check that its content was left alone.
    fs::create_directories(pasta / "planta.pdf.parcial");
    write_file(pasta / "planta.pdf.parcial" / "guardado", "");
    r = _copy(q(origem), pasta);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.startsWith("Não foi possível copiar \"planta.pdf\" para a pasta de croquis "))
        << r.erro.toStdString();
    // Neither a partial sketch under the final name nor any loss in the folder that was in the
    // way.
    EXPECT_FALSE(fs::exists(pasta / "planta.pdf"));
    EXPECT_TRUE(fs::exists(pasta / "planta.pdf.parcial" / "guardado"));
}

// The sketches belong to the data: the data folder moved takes them along.
TEST(CroquiCopia, PastaDeCroquisNaPastaDeDados) {
    EXPECT_EQ(taludex::croqui::CROQUI_DIR(), taludex::config::DATA_DIR() / "croquis");
}

}  // namespace
