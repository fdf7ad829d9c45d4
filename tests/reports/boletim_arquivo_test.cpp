// The borehole log as a file: where it lands, what a PDF reader finds in it,
// and how writing fails.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <set>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// A failed load marks the test as failed but still returns an empty project, so the caller goes
// on. The lookup by name then finds nothing, and the caller's own assert ends the test without
// reading a missing value.
models::Projeto exemplo() {
    auto p = models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    EXPECT_TRUE(p.has_value());
    return p.value_or(models::Projeto{});
}

// The result points into the project's own list of boreholes, so the project must outlive it and
// its list must not change meanwhile. An unknown name gives null, which callers check before use.
const models::Furo* furo(const models::Projeto& p, const QString& nome) {
    for (const auto& f : p.furos)
        if (f.nome() == nome) return &f;
    return nullptr;
}

// Compares with a whole text item of the page, never with part of one. Phrases of several words
// are therefore looked for in all_text instead.
bool tem_palavra(const test::PdfPage& pg, const std::string& w) {
    return std::any_of(pg.texts.begin(), pg.texts.end(), [&](const test::PdfText& t) { return t.text == w; });
}

TEST(ArquivoDoBoletim, LidoDeVoltaPeloLeitorDePdf) {
    const models::Projeto p = exemplo();
    const models::Furo* f = furo(p, "SP-001");
    ASSERT_NE(f, nullptr);
    test::TempDir dir;
    // The test never creates the "sub" folder, so writing here also shows that missing folders of
    // a given output path are made.
    const fs::path saida = dir / "sub" / "boletim.pdf";
    const fs::path escrito = boletim::gerar_boletim(*f, p.contrato, p.empresa, p.responsavel, saida);
    EXPECT_EQ(escrito, saida);

    const test::PdfInfo info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 2u);  // 22.9 m
    for (const auto& pg : info.pages) {
        // A4 in points: 210 mm and 297 mm, each divided by 25.4 and multiplied by 72.
        EXPECT_NEAR(pg.width, 595.2756, 0.01);
        EXPECT_NEAR(pg.height, 841.8898, 0.01);
        // These words come from the header, the identification block, the column heads and the
        // side strip, which must be repeated on each page and not only on the first.
        for (const char* w : {"0007/26", "SP-001", "CONFORME", "Classificação", "Ensaio",
                              "Cliente:", "Marina", "Geosolo", "Perfuração:"})
            EXPECT_TRUE(tem_palavra(pg, w)) << w;
    }
    EXPECT_TRUE(tem_palavra(info.pages[0], "1/2"));
    EXPECT_TRUE(tem_palavra(info.pages[1], "2/2"));
    EXPECT_FALSE(tem_palavra(info.pages[0], "LIMITE"));
    EXPECT_TRUE(tem_palavra(info.pages[1], "LIMITE"));
    // Accented texts come back as typed.
    EXPECT_NE(info.pages[0].all_text.find("Edifício Residencial Parque das Águas"), std::string::npos);
    EXPECT_NE(info.pages[0].all_text.find("Resistência × Profundidade"), std::string::npos);

    // The set folds repeated entries, so the comparison says that these three fonts are used and
    // no fourth one.
    const std::set<std::string> fontes(info.fonts.begin(), info.fonts.end());
    EXPECT_EQ(fontes, (std::set<std::string>{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"}));
}

// The example's logs read back: a refusal reads as driven and as the hardest
// material, the final depth is where the last test ended, and a clayey sand
// is graded as a sand.
TEST(ArquivoDoBoletim, RecusaProfundidadeFinalESoloPrincipalNoExemplo) {
    const models::Projeto p = exemplo();
    test::TempDir dir;
    struct Palavra {
        std::string texto;
        double x_centro;  // PDF points from the left
        int vezes;        // words with this text centred there (0: any x)
    };
    struct Caso {
        const char* furo;
        int pagina;
        std::vector<Palavra> palavras;
        std::vector<std::string> ausentes;
        double limite;  // depth of "LIMITE DE SONDAGEM", m
    };
    const models::Furo* sp1 = furo(p, "SP-001");
    ASSERT_NE(sp1, nullptr);
    const boletim::BoletimPDF doc(*sp1, p.contrato, p.empresa, p.responsavel);
    const auto centro = [&](boletim::Coluna c) { return doc._cx(c).first + doc._cx(c).second / 2; };
    using boletim::Coluna;
    const Caso casos[] = {
        // SP-001 ends with 30 blows for 15 cm: both sums show it, the graph
        // labels its point, and N = 50 gives class 5 and qa 2,04 (silt).
        {"SP-001",
         1,
         {{"30/15", centro(Coluna::g12), 1},
          {"30/15", centro(Coluna::g23), 1},
          // rows 19-21 (N 51, 59, 68) and the refusal
          {"2,04", centro(Coluna::qa), 4},
          {"30/15", 0, 3}},
         {"1,22"},
         22.9},
        // SP-003: no limit, its last test (7 m) complete: it ends at 7,45 m;
        // its first layer, a clayey sand, is graded by compactness.
        {"SP-003",
         0,
         {{"2", centro(Coluna::comp), 1}, {"2", centro(Coluna::cons), 0}, {"3", centro(Coluna::cons), 0}},
         {},
         7.45},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.furo);
        const models::Furo* f = furo(p, QString::fromUtf8(c.furo));
        ASSERT_NE(f, nullptr);
        const fs::path saida = dir / (std::string(c.furo) + ".pdf");
        boletim::gerar_boletim(*f, p.contrato, p.empresa, p.responsavel, saida);
        const test::PdfInfo info = test::read_pdf(saida);
        ASSERT_TRUE(info.ok);
        const test::PdfPage& pg = info.pages.at(size_t(c.pagina));
        for (const Palavra& w : c.palavras) {
            SCOPED_TRACE(w.texto);
            const auto n = std::count_if(pg.texts.begin(), pg.texts.end(), [&](const test::PdfText& t) {
                return t.text == w.texto && (w.x_centro == 0 || std::abs(t.x + t.w / 2 - w.x_centro) < 1.5);
            });
            EXPECT_EQ(n, w.vezes);
        }
        for (const auto& w : c.ausentes) EXPECT_FALSE(tem_palavra(pg, w)) << w;
        // "LIMITE DE SONDAGEM" stands 9 pt under the final depth's line.
        const auto plano = boletim::plano_paginas(c.limite);
        const double escala = boletim::BODY_H / plano.metros_por_pagina;
        const double d0 = double(c.pagina) * plano.metros_por_pagina;
        const double base = boletim::BODY_TOP - (c.limite - d0) * escala - 9;
        const auto limite = std::find_if(pg.texts.begin(), pg.texts.end(),
                                         [](const test::PdfText& t) { return t.text == "LIMITE"; });
        ASSERT_NE(limite, pg.texts.end());
        EXPECT_NEAR(boletim::PAGE_H - (limite->y + limite->h), base, 2.5);
    }
}

TEST(ArquivoDoBoletim, PastaDeRelatoriosComNomeDoFuroEDaReferencia) {
    models::Furo f;
    models::Contrato k;  // reference 0001/26
    // With no output path the file goes to the reports folder, under a name made from the borehole
    // and the reference. The slash of 0001/26 becomes a dash, as it would otherwise separate
    // folders.
    const fs::path escrito = boletim::gerar_boletim(f, k, {}, {});
    EXPECT_EQ(escrito, config::REPORTS_DIR() / "Boletim_SP-001_0001-26.pdf");
    EXPECT_TRUE(fs::exists(escrito));
    const auto info = test::read_pdf(escrito);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.pages.size(), 1u);

    // An existing file of the same name is replaced.
    f.limite_sondagem = 30;
    // The limit of 30 m needs a second page where the empty borehole had one, so the page count
    // tells the new file from the old.
    EXPECT_EQ(boletim::gerar_boletim(f, k, {}, {}), escrito);
    EXPECT_EQ(test::read_pdf(escrito).pages.size(), 2u);
    fs::remove(escrito);
}

TEST(ArquivoDoBoletim, NomesDigitadosNuncaSaemDaPastaDeRelatorios) {
    const std::pair<const char*, const char*> casos[] = {
        {"../../fora", "0001/26"}, {"1", "../../../tmp/x"}, {"..", ".."}, {"a\\b", "c:d"}, {"x\ny", "*?"},
    };
    // Each pair puts separators, parent folders, a line break or wildcard characters in the number
    // or the reference. The parent of the written path must still be exactly the reports folder,
    // and each file is removed before the next pair.
    for (const auto& [numero, ref] : casos) {
        models::Furo f;
        f.numero = numero;
        models::Contrato k;
        k.referencia = ref;
        const fs::path escrito = boletim::gerar_boletim(f, k, {}, {});
        EXPECT_EQ(escrito.parent_path(), config::REPORTS_DIR()) << numero << " " << ref;
        EXPECT_TRUE(fs::is_regular_file(escrito)) << escrito;
        fs::remove(escrito);
    }
}

TEST(ArquivoDoBoletim, FalhaDeGravacaoChegaAoChamadorComMensagem) {
    test::TempDir dir;
    test::write_file(dir / "arquivo", "x");
    // The folder of the output is a file: nothing can be written there.
    const fs::path saida = dir / "arquivo" / "boletim.pdf";
    try {
        boletim::gerar_boletim(models::Furo{}, {}, {}, {}, saida);
        // Reached only when nothing was thrown. An exception of another type is not caught here,
        // and the test framework reports it as a failure.
        FAIL() << "no error";
    } catch (const io::ErroGravacao& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_FALSE(fs::exists(saida));
}

TEST(ArquivoDoBoletim, AmostraComProfundidadeAbsurdaNaoGeraArquivo) {
    test::TempDir dir;
    const fs::path saida = dir / "boletim.pdf";
    models::Furo f;
    models::AmostraCampo a;
    a.profundidade = 1e11;  // "100000000000" typed in the depth column
    f.amostras = {a};
    // The depth must be refused with an exception rather than turned into a huge number of pages,
    // and no file may remain at the output path.
    EXPECT_THROW(boletim::gerar_boletim(f, {}, {}, {}, saida), std::runtime_error);
    EXPECT_FALSE(fs::exists(saida));
}

TEST(ArquivoDoBoletim, LogoDaEmpresaEntraNoQuadrado) {
    test::TempDir dir;
    QImage img(200, 100, QImage::Format_ARGB32);
    img.fill(QColor(0, 120, 200, 128));
    const fs::path logo = dir / "logo.png";
    ASSERT_TRUE(img.save(config::path_text(logo), "PNG"));
    models::Empresa e;
    e.logo_path = config::path_text(logo);

    pdf::Canvas c(true);
    boletim::BoletimPDF(models::Furo{}, {}, e, {}).desenhar(c);
    std::vector<const pdf::Op*> imagens;
    for (const auto& o : c.operations())
        if (o.kind == pdf::OpKind::Image) imagens.push_back(&o);
    ASSERT_EQ(imagens.size(), 1u);
    const pdf::Op& o = *imagens.front();
    EXPECT_NEAR(o.x, 32, 1e-6);
    EXPECT_NEAR(o.y, 763.8898, 1e-3);
    EXPECT_NEAR(o.w, 44, 1e-6);
    EXPECT_NEAR(o.h, 44, 1e-6);
    // Aspect kept: 2:1 picture, 44 wide and 22 high, centred in the square.
    EXPECT_NEAR(o.drawn.width(), 44, 1e-3);
    EXPECT_NEAR(o.drawn.height(), 22, 1e-3);

    // A picture of the product's in the data or program folder never takes
    // the company's place, nor appears for a company without a logo.
    config::ensure_dirs();
    for (const fs::path& produto :
         {config::DATA_DIR() / "Taludex.png", config::BASE_OUTPUT_DIR() / "Taludex.png"}) {
        SCOPED_TRACE(produto);
        ASSERT_TRUE(img.scaled(50, 50).save(config::path_text(produto), "PNG"));
        for (const models::Empresa& empresa : {e, models::Empresa{}}) {
            pdf::Canvas c2(true);
            boletim::BoletimPDF(models::Furo{}, {}, empresa, {}).desenhar(c2);
            std::vector<QString> desenhadas;
            for (const auto& o : c2.operations())
                if (o.kind == pdf::OpKind::Image) desenhadas.push_back(o.image);
            EXPECT_EQ(desenhadas, empresa.logo_path.isEmpty() ? std::vector<QString>{}
                                                              : std::vector<QString>{e.logo_path});
        }
        fs::remove(produto);
    }
}

}  // namespace
