/*
 * Checks the copying shared by photos, sketches and cover images: copiar puts a file into the
 * folder of a Destino and returns the stored path, or an error text. A taken name is compared by
 * content, so the same file reuses its copy and a different one gets the next number. The Destino
 * supplies the prefix, the numbering style and the folder's name for messages, which lets one loop
 * check both naming styles.
 */
#include "core/taludex_copias.h"

#include <gtest/gtest.h>

#include <set>

#include "core/taludex_config.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex::copias;
using taludex::config::path_text;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

// Directory order is unspecified, so the names go into a set that compares directly. The iterator
// throws if the folder does not exist.
std::set<std::string> nomes_em(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

// Photos and sketches share one rule and differ only in their names: the
// photo's borehole prefix (made safe with the name) and the numbering.
TEST(Copias, OneRuleTwoNamings) {
    TempDir t;
    write_file(t / "a" / "foto.jpg", "A");
    write_file(t / "b" / "foto.jpg", "B");
    write_file(t / "c" / "foto.jpg", "C");
    struct Caso {
        const char* nome;
        Destino destino;
        std::vector<std::string> guardados;  // for a, b, a again, c, b again
    };
    // The slash in the prefix would otherwise split the name into a folder and a file, so
    // "SP-1/2_" is stored as "SP-1-2_".
    const Caso casos[] = {
        {"fotos",
         {t / "fotos", "fotos", "SP-1/2_", Destino::Numeracao::Sublinhado},
         {"SP-1-2_foto.jpg", "SP-1-2_foto_2.jpg", "SP-1-2_foto.jpg", "SP-1-2_foto_3.jpg",
          "SP-1-2_foto_2.jpg"}},
        {"croquis",
         {t / "croquis", "croquis", "", Destino::Numeracao::Parenteses},
         {"foto.jpg", "foto (2).jpg", "foto.jpg", "foto (3).jpg", "foto (2).jpg"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Same index as guardados. The last step is the telling one: b has to pass over the first
        // name, held by a, and recognise its own copy under the second.
        const fs::path origens[] = {t / "a" / "foto.jpg", t / "b" / "foto.jpg", t / "a" / "foto.jpg",
                                    t / "c" / "foto.jpg", t / "b" / "foto.jpg"};
        for (size_t i = 0; i < std::size(origens); ++i) {
            const Copia r = copiar(path_text(origens[i]), c.destino);
            ASSERT_TRUE(r.ok) << r.erro.toStdString();
            EXPECT_EQ(r.caminho, path_text(c.destino.pasta / c.guardados[i]));
            EXPECT_EQ(read_file(c.destino.pasta / c.guardados[i]), read_file(origens[i]));
        }
        // Five copies leave three files: entries 2 and 4 repeat 0 and 1.
        EXPECT_EQ(nomes_em(c.destino.pasta),
                  (std::set<std::string>{c.guardados[0], c.guardados[1], c.guardados[3]}));
        // A copy already in the folder is stored as it is.
        const QString ja = path_text(c.destino.pasta / c.guardados[1]);
        // Without this rule, saving a record again would copy its own stored file.
        EXPECT_EQ(copiar(ja, c.destino).caminho, ja);
        EXPECT_EQ(nomes_em(c.destino.pasta).size(), 3u);
    }
}

TEST(Copias, FailuresSayWhereAndLeaveNothing) {
    TempDir t;
    write_file(t / "planta.png", "P");
    write_file(t / "ocupado", "");
    // "ocupado" is a file, so no folder can be made in its place.
    Copia r =
        copiar(path_text(t / "planta.png"), {t / "ocupado", "fotos", "", Destino::Numeracao::Sublinhado});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.caminho.isEmpty());
    EXPECT_TRUE(r.erro.startsWith("Não foi possível criar a pasta de fotos ")) << r.erro.toStdString();

    const fs::path pasta = t / "capa";
    // Occupies the working name, the final name plus ".parcial", with a folder. The inner "x"
    // keeps it from being empty, so a plain remove cannot clear it.
    fs::create_directories(pasta / "planta.png.parcial" / "x");
    r = copiar(path_text(t / "planta.png"), {pasta, "imagens da capa", "", Destino::Numeracao::Parenteses});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.startsWith("Não foi possível copiar \"planta.png\" para a pasta de imagens da capa "))
        << r.erro.toStdString();
    // No planta.png may appear: a failed copy must not leave a file that looks complete.
    EXPECT_EQ(nomes_em(pasta), std::set<std::string>{"planta.png.parcial"});
}

}  // namespace
