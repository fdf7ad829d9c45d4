// The formats' seam with both of its formats: a work goes out and comes back
// through the same interface, and each says why a file could not be used.
#include "geotech/taludex_ags_formato.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/taludex_config.h"
#include "support/ags_verificador.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;
using formato::Formato;
using formato::Obra;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

// A failed load is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value; the caller then still gets a valid, empty Obra to go on with.
Obra exemplo() {
    formato::FormatoJson json;
    const auto l = json.ler(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    EXPECT_TRUE(l.obra) << l.erro.toStdString();
    return l.obra.value_or(Obra{});
}

// Boreholes come first, then the mixed ones, both in stored order, so comparing two of these lists
// checks order as well as names.
QStringList nomes(const Obra& o) {
    QStringList n;
    for (const auto& f : o.projeto.furos) n << f.nome();
    for (const auto& m : o.mistos) n << m.nome;
    return n;
}

std::vector<std::unique_ptr<Formato>> formatos() {
    std::vector<std::unique_ptr<Formato>> v;
    v.push_back(std::make_unique<formato::FormatoJson>());
    ags::OpcoesExportacao op;
    op.data = QDate(2026, 2, 1);
    // The zone is given here because the example's contract carries none, and gravar refuses to
    // write coordinates without one.
    op.fuso_utm = QStringLiteral("23S");
    v.push_back(std::make_unique<ags::FormatoAgs>(op));
    return v;
}

TEST(Formatos, TheExampleWorkGoesOutAndComesBackThroughEachFormat) {
    const Obra o = exemplo();
    ASSERT_EQ(o.projeto.furos.size(), 3u);
    for (const auto& f : formatos()) {
        SCOPED_TRACE(f->nome().toStdString());
        TempDir t;
        const fs::path arquivo = t / ("obra." + f->extensao().toStdString());
        ASSERT_TRUE(f->gravar(o, arquivo)) << f->ultimo_erro().toStdString();
        EXPECT_TRUE(f->pode_ler(arquivo));
        const formato::Leitura l = f->ler(arquivo);
        ASSERT_TRUE(l.obra) << l.erro.toStdString();
        EXPECT_TRUE(f->ultimo_erro().isEmpty());
        EXPECT_EQ(nomes(*l.obra), nomes(o));
        for (size_t i = 0; i < o.projeto.furos.size(); ++i) {
            const auto& a = o.projeto.furos[i];
            const auto& b = l.obra->projeto.furos[i];
            EXPECT_EQ(b.amostras.size(), a.amostras.size());
            EXPECT_EQ(b.camadas.size(), a.camadas.size());
            // Both coordinates must be present before they are dereferenced below; the 0.01
            // tolerance leaves room for a format that writes them to two decimals.
            ASSERT_TRUE(b.coord_e && b.coord_n) << b.nome().toStdString();
            EXPECT_NEAR(*b.coord_e, *a.coord_e, 0.01);
            EXPECT_NEAR(*b.coord_n, *a.coord_n, 0.01);
        }
    }
}

TEST(Formatos, AgsFilesWrittenFollowTheFormatsRules) {
    TempDir t;
    ags::FormatoAgs f;  // the zone comes from the work's contract
    Obra o = exemplo();
    o.projeto.contrato.fuso_utm = QStringLiteral("23S");
    ASSERT_TRUE(f.gravar(o, t / "obra.ags")) << f.ultimo_erro().toStdString();
    // The raw bytes are checked and not a parsed file, so that quoting and line ends are covered
    // as well.
    const QString bytes = QString::fromStdString(read_file(t / "obra.ags"));
    const QStringList erros = test::verificar_ags(bytes.toUtf8());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    // Without a zone, coordinates cannot be written: nothing is, and it says why.
    o.projeto.contrato.fuso_utm.clear();
    // The same object has just written successfully, so the error has to come from this call; the
    // new file name lets the last check show that no partial file is left.
    EXPECT_FALSE(f.gravar(o, t / "sem_fuso.ags"));
    EXPECT_FALSE(f.ultimo_erro().isEmpty());
    EXPECT_FALSE(fs::exists(t / "sem_fuso.ags"));
}

// A mixed borehole of its own has its collar as a text the user typed; the
// format writes the number it gives, Brazilian thousands points and all.
TEST(Formatos, MixedBoreholeCollarAsTyped) {
    TempDir t;
    ags::FormatoAgs f;
    // Three spellings of one level: point for thousands with a comma for decimals, comma alone,
    // and decimal point with a unit. All must reach the file as 1052.30.
    for (const char* cota : {"1.052,30", "1052,3", "1052.30 m"}) {
        SCOPED_TRACE(cota);
        Obra o = exemplo();
        o.projeto.contrato.fuso_utm = QStringLiteral("23S");
        ASSERT_FALSE(o.mistos.empty());
        o.mistos[0].cota_boca = QString::fromUtf8(cota);
        // While the name of an SPT borehole stands here, the mixed borehole shares that borehole's
        // row in LOCA, and the search by its own name below would find nothing.
        o.mistos[0].furo_spt_nome.clear();  // a hole of its own in LOCA
        ASSERT_TRUE(f.gravar(o, t / "obra.ags")) << f.ultimo_erro().toStdString();
        const ags::Arquivo a = ags::ler(QByteArray::fromStdString(read_file(t / "obra.ags")));
        const ags::Grupo* loca = a.grupo(QStringLiteral("LOCA"));
        ASSERT_NE(loca, nullptr);
        // Stays empty when no row bears the name, so the comparison after the loop fails then too.
        QString gl;
        for (size_t i = 0; i < loca->dados.size(); ++i)
            if (loca->valor(i, QStringLiteral("LOCA_ID")) == o.mistos[0].nome)
                gl = loca->valor(i, QStringLiteral("LOCA_GL"));
        EXPECT_EQ(gl, "1052.30");
    }
}

TEST(Formatos, AgsFilesThatCannotBeReadSayWhy) {
    TempDir t;
    write_file(t / "lixo.ags", "isto não é AGS4\r\n");
    fs::create_directories(t / "pasta.ags");
    struct Caso {
        const char* nome;
        fs::path arquivo;
        const char* erro;
    };
    const Caso casos[] = {
        {"missing", t / "nada.ags", "Arquivo AGS4 não encontrado: "},
        {"a folder", t / "pasta.ags", "Não foi possível ler o arquivo AGS4 (não é um arquivo comum)"},
        {"not AGS4 text", t / "lixo.ags", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new object for each case, so that ultimo_erro can hold only what this ler call left.
        ags::FormatoAgs f;
        const auto l = f.ler(c.arquivo);
        EXPECT_FALSE(l.obra);
        EXPECT_FALSE(l.erro.isEmpty());
        EXPECT_TRUE(l.erro.startsWith(QString::fromUtf8(c.erro))) << l.erro.toStdString();
        EXPECT_EQ(f.ultimo_erro(), l.erro);
    }
    ags::FormatoAgs f;
    EXPECT_EQ(f.extensao(), "ags");
    // The test writes no file of either name: the answer comes from the extension, in capitals or
    // not.
    EXPECT_TRUE(f.pode_ler("OBRA.AGS"));
    EXPECT_FALSE(f.pode_ler("obra.json"));
}

}  // namespace
