/*
 * Drives the cover settings through their JSON file: salvar writes a CapaConfig, carregar reads it
 * back, and ler tells whether the file held a readable record at all. Where ler returns nothing,
 * carregar answers with the defaults, so the tests compare against a fresh CapaConfig. The tests
 * that pass a path keep to a TempDir of their own, while the last one goes through CAPA_FILE() and
 * has to clear it afterwards.
 */
#include <gtest/gtest.h>

#include "core/taludex_arquivo.h"
#include "core/taludex_capa.h"
#include "support/test_support.h"

using namespace taludex::capa;
namespace fs = std::filesystem;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

namespace {

// Fills 18 of the 19 saved fields with text that stresses the file format: accents, a middle dot,
// a long dash, slashes and a blank in a path. usar_cores_proprias stays at its default.
CapaConfig exemplo() {
    CapaConfig c;
    c.logo_path = "/tmp/logo ção.png";
    c.empresa = "Geotécnica Araújo Ltda.";
    c.subtitulo = "Sondagens · Fundações";
    c.cnpj = "12.345.678/0001-90";
    c.endereco = "Rua São João, 10";
    c.cidade_uf = "Brasília / DF";
    c.telefone = "(61) 3333-4444";
    c.email = "contato@geo.com.br";
    c.site = "www.geo.com.br";
    c.titulo_rel = "RELATÓRIO DE INVESTIGAÇÃO";
    c.subtitulo_rel = "Campanha SPT — 2026";
    // The line break has to survive the round trip, which JSON stores as an escaped \n.
    c.observacoes = "Linha 1\nLinha 2 com acento: ã";
    c.cor_primaria = "#1a2b3c";
    c.cor_secundaria = "#00bfa5";
    c.cabecalho_linha1 = "Sondagens Geotécnicas · Fundações · Ensaios";
    c.cabecalho_linha2 = "(61) 3333-4444 · contato@geo.com.br";
    c.cabecalho_linha3 = "CREA 12345/D · www.geo.com.br";
    c.imagens_extra = {"/a/obra.jpg", "/b/mapa ç.png"};
    return c;
}

}  // namespace

TEST(Capa, DefaultsAreTheDocumentedOnes) {
    CapaConfig c;
    EXPECT_EQ(c.titulo_rel, QStringLiteral("RELATÓRIO DE SONDAGEM"));
    EXPECT_EQ(c.cor_primaria, "#0B4EA2");
    EXPECT_EQ(c.cor_secundaria, "#0AAE9C");
    EXPECT_TRUE(c.imagens_extra.isEmpty());
    EXPECT_TRUE(c.empresa.isEmpty());
    EXPECT_EQ(CAPA_FILE().filename(), "capa_config.json");
}

TEST(Capa, SaveThenLoadGivesTheSameRecordWithKeysInFieldOrderAndAccentsAsTheyAre) {
    TempDir t;
    // The folder "sub" does not exist yet, so salvar has to create the parent before writing.
    const fs::path arq = t / "sub" / "capa_config.json";
    const CapaConfig c = exemplo();
    EXPECT_EQ(salvar(c, arq), arq);
    EXPECT_EQ(carregar(arq), c);

    const std::string texto = read_file(arq);
    EXPECT_NE(texto.find("Geotécnica Araújo"), std::string::npos) << "accents must not be escaped";
    EXPECT_EQ(texto.find("\\u"), std::string::npos);
    // rfind with position 0 can match only at the start, so it works as a "begins with" test.
    EXPECT_EQ(texto.rfind("{\n  \"logo_path\"", 0), 0u) << "indent 2, first key first";

    const char* ordem[] = {"logo_path",
                           "empresa",
                           "subtitulo",
                           "cnpj",
                           "endereco",
                           "cidade_uf",
                           "telefone",
                           "email",
                           "site",
                           "titulo_rel",
                           "subtitulo_rel",
                           "observacoes",
                           "cor_primaria",
                           "cor_secundaria",
                           "cabecalho_linha1",
                           "cabecalho_linha2",
                           "cabecalho_linha3",
                           "imagens_extra",
                           "usar_cores_proprias"};
    auto j = taludex::io::parse_json(texto);
    ASSERT_TRUE(j && j->is_object());
    // An ASSERT because the loop below indexes ordem with i: a larger object would read past its
    // 19 entries.
    ASSERT_EQ(j->size(), 19u);
    size_t i = 0;
    // Relies on the parsed object iterating in file order. If it sorted its keys, cabecalho_linha1
    // would come first.
    for (auto it = j->begin(); it != j->end(); ++it, ++i) EXPECT_EQ(it.key(), ordem[i]);
    EXPECT_TRUE((*j)["imagens_extra"].is_array());
}

TEST(Capa, ToleratesUnknownKeysMissingKeysAndWrongTypes) {
    TempDir t;
    const fs::path arq = t / "capa_config.json";
    // One wrong type for each outcome: a number and a boolean become their text, null becomes
    // empty text, and an object leaves the field at its default.
    write_file(arq, R"({"empresa": "Sonda Sul", "chave_estranha": [1, 2], "telefone": 61999,
                        "cnpj": null, "titulo_rel": {"x": 1}, "cor_primaria": true,
                        "imagens_extra": ["/x.png", 3, null, "/y.jpg"]})");
    const CapaConfig c = carregar(arq);
    EXPECT_EQ(c.empresa, "Sonda Sul");
    EXPECT_EQ(c.telefone, "61999");
    EXPECT_EQ(c.cnpj, "");
    EXPECT_EQ(c.titulo_rel, TITULO_PADRAO);
    EXPECT_EQ(c.cor_primaria, "true");
    // List items are stricter than single fields: the 3 is dropped, not turned into "3", and the
    // order of the remaining paths is kept.
    EXPECT_EQ(c.imagens_extra, QStringList({"/x.png", "/y.jpg"}));

    write_file(arq, R"({"empresa": "Sem imagens", "extra": 1})");
    const CapaConfig d = carregar(arq);
    EXPECT_EQ(d.empresa, "Sem imagens");
    EXPECT_TRUE(d.imagens_extra.isEmpty());
}

// carregar hides a failed read behind the defaults, and the empty optional of ler is what tells
// failure from a file that really holds them. Both are checked for the same content.
TEST(Capa, AnythingButAnObjectGivesTheDefaults) {
    TempDir t;
    const fs::path arq = t / "capa_config.json";
    // conteudo is built from raw bytes in the last row: e7 and e3 are not valid UTF-8 there, and
    // the letter o ends the second hex escape because it is no hex digit.
    const struct {
        const char* nome;
        std::string conteudo;
    } casos[] = {
        {"array", R"([{"empresa": "X"}])"},
        {"invalid JSON", R"({"empresa": "X",)"},
        {"number", "42"},
        {"empty", ""},
        {"not UTF-8", std::string("{\"empresa\": \"\xe7\xe3o\"}")},
    };
    for (const auto& c : casos) {
        write_file(arq, c.conteudo);
        EXPECT_EQ(carregar(arq), CapaConfig{}) << c.nome;
        EXPECT_FALSE(ler(arq).has_value()) << c.nome;
    }
    EXPECT_EQ(carregar(t / "nao_existe.json"), CapaConfig{});
    EXPECT_FALSE(ler(t / "nao_existe.json").has_value());
}

// The user's text must not be lost just because it failed to parse, so the old bytes are expected
// under a second name beside the new file.
TEST(Capa, SavingOverAnUnreadableFileCopiesItAsideFirst) {
    TempDir t;
    const fs::path arq = t / "capa_config.json";
    write_file(arq, "{ isto não é json");
    salvar(exemplo(), arq);
    EXPECT_EQ(carregar(arq), exemplo());
    int copias = 0;
    for (const auto& e : fs::directory_iterator(t.path())) {
        const std::string nome = e.path().filename().string();
        // Only the beginning of the copy's name is fixed here; what follows the hyphen may vary.
        if (nome.rfind("capa_config.json.ilegivel-", 0) == 0) {
            ++copias;
            EXPECT_EQ(read_file(e.path()), "{ isto não é json");
        }
    }
    EXPECT_EQ(copias, 1);

    // A readable file is simply replaced.
    salvar(CapaConfig{}, arq);
    // The count stays at 1, the copy from the first save: the file now being replaced was
    // readable, so nothing more is set aside.
    copias = 0;
    for (const auto& e : fs::directory_iterator(t.path()))
        copias += e.path().filename().string().find(".ilegivel-") != std::string::npos;
    EXPECT_EQ(copias, 1);
}

TEST(Capa, SaveIntoAFolderThatCannotBeWrittenThrowsWithAMessage) {
    TempDir t;
    write_file(t / "arquivo", "x");
    // The parent is a file: nothing can be created under it.
    EXPECT_THROW(salvar(exemplo(), t / "arquivo" / "capa_config.json"), taludex::io::ErroGravacao);
}

TEST(Capa, DefaultFileLivesInTheDataFolder) {
    // Tests run with their own LOCALAPPDATA, so this is the test's folder.
    CapaConfig c = exemplo();
    salvar(c);
    EXPECT_TRUE(fs::exists(CAPA_FILE()));
    EXPECT_EQ(carregar(), c);
    // Clears the shared default file so that no other test in this process finds it, and lets the
    // next line check the fallback without a path.
    fs::remove(CAPA_FILE());
    EXPECT_EQ(carregar(), CapaConfig{});
}
