/*
 * Checks the JSON form of a whole work by writing it through FormatoJson and reading it back, both
 * with ler and with the separate project and mixed-borehole readers. A work goes to disk as two
 * files: the project at the path given and the mixed boreholes in a second file, furos_mistos.json
 * in the same folder unless another was given. gravar returns a bool and leaves its reason in
 * ultimo_erro; ler returns the work as an optional, with erro for a failure and avisos for a
 * partial read.
 */
#include "core/taludex_formato.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/taludex_config.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;
using formato::Formato;
using formato::FormatoJson;
using formato::Obra;
using taludex::test::fixture;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

// The link is taken from f.nome() and not typed, so the mixed borehole points at a borehole that
// exists whatever name a default one gets. Non-ASCII text and one default layer and run make the
// round trip cover UTF-8 and nested lists.
Obra obra_exemplo() {
    Obra o;
    o.projeto.contrato.obra = QString::fromUtf8("Ampliação — bloco γ");
    models::Furo f;
    models::definir_coordenadas(f, "E 179.842,15 / N 8.247.615,30");
    f.camadas.push_back({});
    o.projeto.furos.push_back(f);
    mista::FuroMisto m;
    m.nome = "SM-01";
    m.furo_spt_nome = f.nome();
    m.manobras.push_back({});
    o.mistos.push_back(m);
    return o;
}

// Through the interface, as the window and the command line use it.
TEST(FormatoJson, WritesAndReadsBackTheWholeWork) {
    TempDir t;
    std::unique_ptr<Formato> f = std::make_unique<FormatoJson>();
    const Obra o = obra_exemplo();
    ASSERT_TRUE(f->gravar(o, t / "obra.json")) << f->ultimo_erro().toStdString();
    EXPECT_TRUE(f->ultimo_erro().isEmpty());
    // The same two files the program keeps in its data folder.
    EXPECT_TRUE(models::carregar_projeto(t / "obra.json"));
    // Read without FormatoJson, so a mistake made alike in gravar and ler cannot cancel itself
    // out.
    EXPECT_EQ(mista::ler_mistos(t / "furos_mistos.json").furos, o.mistos);

    const formato::Leitura l = f->ler(t / "obra.json");
    // The optional is dereferenced below, so a failed read has to stop the test here.
    ASSERT_TRUE(l.obra) << l.erro.toStdString();
    EXPECT_EQ(*l.obra, o);
    EXPECT_TRUE(l.avisos.isEmpty());
}

TEST(FormatoJson, ReadsTheShippedExample) {
    FormatoJson f;
    const auto l = f.ler(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    ASSERT_TRUE(l.obra) << l.erro.toStdString();
    ASSERT_EQ(l.obra->projeto.furos.size(), 3u);
    // Compared exactly: the coordinate has to be the double nearest to 179842.15.
    EXPECT_EQ(l.obra->projeto.furos[0].coord_e, 179842.15);
    ASSERT_EQ(l.obra->mistos.size(), 1u);
    EXPECT_EQ(l.obra->mistos[0].nome, "SM-01");
}

TEST(FormatoJson, WhatCannotBeReadSaysWhyAndGivesNoWork) {
    TempDir t;
    write_file(t / "ruim" / "projeto.json", "{ não é json");
    // An empty object is a readable project, so this case can fail only on the mixed-borehole file
    // beside it.
    write_file(t / "mistos_ruins" / "projeto.json", "{}");
    write_file(t / "mistos_ruins" / "furos_mistos.json",
               read_file(fixture("core", "mistos_danificado.json")));
    struct Caso {
        const char* nome;
        fs::path arquivo;
        const char* erro;
    };
    const Caso casos[] = {
        {"missing", t / "nada.json", "Arquivo não encontrado: "},
        {"not a project", t / "ruim" / "projeto.json", "Não foi possível ler o projeto"},
        {"mixed boreholes unreadable", t / "mistos_ruins" / "projeto.json",
         "Não foi possível ler o arquivo de furos mistos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FormatoJson f;
        const auto l = f.ler(c.arquivo);
        // This holds even where the project alone is readable: saving a work that had lost its
        // mixed boreholes would empty their file.
        EXPECT_FALSE(l.obra);
        EXPECT_TRUE(l.erro.startsWith(QString::fromUtf8(c.erro))) << l.erro.toStdString();
        EXPECT_EQ(f.ultimo_erro(), l.erro);
    }
    // The damaged mixed-borehole file is still there, untouched.
    EXPECT_EQ(read_file(t / "mistos_ruins" / "furos_mistos.json"),
              read_file(fixture("core", "mistos_danificado.json")));
}

TEST(FormatoJson, PartlyReadMixedBoreholesAreWarnedAbout) {
    TempDir t;
    write_file(t / "projeto.json", "{}");
    // This file yields two boreholes and three dropped entries, and the three are told in one
    // warning.
    write_file(t / "furos_mistos.json", read_file(fixture("core", "mistos_chave_desconhecida.json")));
    FormatoJson f;
    const auto l = f.ler(t / "projeto.json");
    ASSERT_TRUE(l.obra);
    EXPECT_EQ(l.obra->mistos.size(), 2u);
    ASSERT_EQ(l.avisos.size(), 1);
    EXPECT_FALSE(l.avisos[0].isEmpty());
}

// No empty mixed-borehole file is made beside a project that has none; one
// that is there takes the removal; a file given apart is the one used.
TEST(FormatoJson, MixedBoreholeFileBesideOrGiven) {
    TempDir t;
    Obra so_projeto = obra_exemplo();
    so_projeto.mistos.clear();
    FormatoJson f;
    ASSERT_TRUE(f.gravar(so_projeto, t / "a" / "obra.json"));
    EXPECT_FALSE(fs::exists(t / "a" / "furos_mistos.json"));

    ASSERT_TRUE(f.gravar(obra_exemplo(), t / "b" / "obra.json"));
    // The second write must empty the list left by the first; leaving the file alone would bring
    // the removed borehole back.
    ASSERT_TRUE(f.gravar(so_projeto, t / "b" / "obra.json"));
    EXPECT_TRUE(mista::ler_mistos(t / "b" / "furos_mistos.json").furos.empty());
    EXPECT_TRUE(mista::ler_mistos(t / "b" / "furos_mistos.json").existe);

    FormatoJson dado(t / "outro" / "m.json");
    EXPECT_EQ(dado.arquivo_mistos(t / "b" / "obra.json"), t / "outro" / "m.json");
    ASSERT_TRUE(dado.gravar(obra_exemplo(), t / "c" / "obra.json"));
    EXPECT_FALSE(fs::exists(t / "c" / "furos_mistos.json"));
    // An empty optional never equals an Obra, so this also checks that the read succeeded.
    EXPECT_EQ(dado.ler(t / "c" / "obra.json").obra, obra_exemplo());
}

TEST(FormatoJson, FailedWriteSaysWhyUntilTheNextSuccess) {
    TempDir t;
    // A regular file stands where a folder is needed, which stops the write even for root, whom
    // permissions would not stop.
    write_file(t / "ocupado", "um arquivo, não uma pasta");
    FormatoJson f;
    EXPECT_FALSE(f.gravar(obra_exemplo(), t / "ocupado" / "obra.json"));
    EXPECT_FALSE(f.ultimo_erro().isEmpty());
    EXPECT_EQ(read_file(t / "ocupado"), "um arquivo, não uma pasta");
    // The same object is used again, since the point is that a success clears the error kept from
    // the failure.
    EXPECT_TRUE(f.gravar(obra_exemplo(), t / "obra.json"));
    EXPECT_TRUE(f.ultimo_erro().isEmpty());
}

TEST(FormatoJson, NameAndWhatItReads) {
    FormatoJson f;
    EXPECT_EQ(f.extensao(), "json");
    EXPECT_FALSE(f.nome().isEmpty());
    // Only the last extension counts, in either case of letters. The bare name "json" has no
    // extension, and "obra." has nothing after its dot.
    const std::pair<const char*, bool> casos[] = {
        {"obra.json", true}, {"OBRA.JSON", true}, {"/x/y/projeto.Json", true},
        {"obra.ags", false}, {"json", false},     {"obra.json.bak", false},
        {"obra.", false}};
    for (const auto& [nome, le] : casos) EXPECT_EQ(f.pode_ler(nome), le) << nome;
}

}  // namespace
