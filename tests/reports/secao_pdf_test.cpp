#include "reports/taludex_secao_pdf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "reports/taludex_documento.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

models::Projeto exemplo() {
    auto p = models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    EXPECT_TRUE(p);
    return p ? *p : models::Projeto{};
}

const test::PdfText* palavra(const test::PdfPage& pg, const std::string& t, double x_perto = -1) {
    const test::PdfText* melhor = nullptr;
    for (const auto& w : pg.texts)
        if (w.text == t && (!melhor || (x_perto >= 0 && std::abs(w.x + w.w / 2 - x_perto) <
                                                            std::abs(melhor->x + melhor->w / 2 - x_perto))))
            melhor = &w;
    return melhor;
}

// A section of columns at these stations, collars and depths, one clay layer each.
secao::Perfil perfil(const std::vector<std::array<double, 3>>& colunas) {
    models::Projeto p;
    models::Secao s;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        models::Furo f;
        f.numero = QString::number(i + 1);
        f.coord_e = colunas[i][0];
        f.coord_n = 0;
        f.cota_boca = colunas[i][1];
        f.limite_sondagem = colunas[i][2];
        f.camadas.resize(1);
        f.camadas[0].familia = QStringLiteral("argila");
        p.furos.push_back(f);
        s.furos << f.nome();
    }
    auto r = secao::montar(p, s);
    EXPECT_TRUE(r.perfil);
    return r.perfil ? *r.perfil : secao::Perfil{};
}

}  // namespace

TEST(SecaoPdf, ScalesAndSheetsFollowTheDeepestColumnAndTheLength) {
    struct Caso {
        const char* nome;
        std::vector<std::array<double, 3>> colunas;  // station, collar, depth
        const char* folha;
        const char* escala_v;
        const char* escala_h;
        int v, h, folhas;
    };
    const std::vector<Caso> casos = {
        {"10 m fits 1:100", {{0, 100, 10}, {45, 100, 8}}, "A3", "1:100", "", 100, 200, 1},
        {"22,9 m does not: 1:200", {{0, 100, 22.9}, {45, 100, 8}}, "A3", "1:100", "", 200, 200, 1},
        {"60 m: 1:500", {{0, 100, 60}, {45, 100, 8}}, "A3", "1:100", "", 500, 500, 1},
        {"A4 holds less", {{0, 100, 14}, {45, 100, 8}}, "A4", "1:100", "", 200, 250, 1},
        {"a coarser scale asked is kept", {{0, 100, 5}, {45, 100, 5}}, "A3", "1:250", "", 250, 250, 1},
        {"a horizontal scale asked: more sheets",
         {{0, 100, 5}, {50, 100, 5}, {100, 100, 5}},
         "A3",
         "1:100",
         "1:100",
         100,
         100,
         3},
        {"a long section at the coarsest scale",
         {{0, 100, 5}, {6000, 100, 5}},
         "A3",
         "1:100",
         "",
         100,
         5000,
         4},
    };
    for (const auto& c : casos) {
        const auto p = perfil(c.colunas);
        models::Secao s;
        s.folha = c.folha;
        s.escala_v = c.escala_v;
        s.escala_h = c.escala_h;
        const auto [w, h] = secao_pdf::folha(s);
        const auto l = secao_desenho::dispor(p, s, w, h);
        EXPECT_EQ(l.escala_v, c.v) << c.nome;
        EXPECT_EQ(l.escala_h, c.h) << c.nome;
        ASSERT_EQ(int(l.folhas.size()), c.folhas) << c.nome;
        // The deepest column fits the area; each sheet's stations its width.
        EXPECT_LE((l.cota_topo - l.cota_base) * secao_desenho::pontos_por_metro(l.escala_v),
                  l.area.height() + 1e-6)
            << c.nome;
        for (const auto& f : l.folhas) EXPECT_LE(l.x(f, f.ate), l.area.right() - l.recuo + 1e-6) << c.nome;
        EXPECT_DOUBLE_EQ(l.folhas.back().ate, p.comprimento()) << c.nome;
    }
}

TEST(SecaoPdf, TheExampleSectionReadsBackAtItsStationsAndElevations) {
    const auto p = exemplo();
    const auto s = secao_pdf::secao_dos_furos({"SP-001", "SP-002", "SP-003"});
    const secao_pdf::PerfilPDF doc(p, s, QDate(2026, 3, 14));
    test::TempDir dir;
    const auto arq = documento::gravar_em(doc, dir / "perfil.pdf");
    const auto pdf = test::read_pdf(arq);
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(pdf.pages.size(), 1u);
    const auto& pg = pdf.pages[0];
    EXPECT_NEAR(pg.width, 1190.55, 0.1);
    EXPECT_NEAR(pg.height, 841.89, 0.1);
    const auto& l = doc.layout();
    EXPECT_EQ(l.escala_v, 200) << "SP-001 is 22,90 m deep";
    const auto& f = l.folhas[0];
    for (const auto& c : doc.perfil().colunas) {
        // The name centred over its column, at the station for the scale.
        const double xc = l.x(f, c.estacao);
        const auto* w = palavra(pg, c.nome.toStdString(), xc);
        ASSERT_TRUE(w) << c.nome.toStdString();
        EXPECT_NEAR(w->x + w->w / 2, xc, 0.5) << c.nome.toStdString();
        // N-SPT beside the column at its sample's elevation.
        int vistos = 0;
        for (const auto& a : c.furo->amostras) {
            const auto n = calc::n_spt(a);
            if (!n) continue;
            const double base = pg.height - (l.y(c.cota - a.profundidade) - 2);
            bool achou = false;
            for (const auto& t : pg.texts)
                if (t.text == std::to_string(*n) &&
                    std::abs(t.x - (xc + secao_desenho::LARGURA_COLUNA / 2 + 2)) < 0.5 && base >= t.y &&
                    base <= t.y + t.h + 0.5)
                    achou = true;
            EXPECT_TRUE(achou) << c.nome.toStdString() << " N " << *n << " at " << a.profundidade;
            ++vistos;
        }
        EXPECT_GT(vistos, 0) << c.nome.toStdString();
    }
    // Elevation labels every 5 m on both sides, on their grid lines.
    int rotulos = 0;
    for (int cota = int(std::ceil(l.cota_base / 5.0)) * 5; cota <= l.cota_topo; cota += 5) {
        const std::string t = config::num_br(cota, 0).toStdString();
        const double base = pg.height - (l.y(cota) - 2.5);
        int lados = 0;
        for (const auto& w : pg.texts)
            if (w.text == t && base >= w.y && base <= w.y + w.h + 0.5 &&
                (std::abs(w.x + w.w - (l.area.left() - 4)) < 0.5 ||
                 std::abs(w.x - (l.area.right() + 4)) < 0.5))
                ++lados;
        EXPECT_EQ(lados, 2) << t;
        ++rotulos;
    }
    EXPECT_GE(rotulos, 5);
    EXPECT_NE(pg.all_text.find("interpretados; podem não representar as condições reais do subsolo"),
              std::string::npos);
    EXPECT_NE(pg.all_text.find("Exagero vertical"), std::string::npos);
    EXPECT_NE(pg.all_text.find("V 1:100 não cabe na folha"), std::string::npos);
    for (const auto& c : doc.perfil().colunas)
        EXPECT_NE(
            pg.all_text.find(calc::detectar_impenetravel(*c.furo) ? "Impenetrável" : "Limite de sondagem"),
            std::string::npos);
    EXPECT_EQ(pdf.title, "Perfil Geotécnico - SP-001 – SP-003");
    const auto sob = test::sobreposicoes(pdf);
    EXPECT_TRUE(sob.empty()) << test::descrever(sob);
}

TEST(SecaoPdf, ASectionOverManySheetsCarriesAMatchLineOnEach) {
    auto p = exemplo();
    auto s = secao_pdf::secao_dos_furos({"SP-001", "SP-002", "SP-003"});
    s.escala_h = "1:100";
    s.escala_v = "1:500";
    s.folha = "A4";
    const secao_pdf::PerfilPDF doc(p, s);
    test::TempDir dir;
    const auto pdf = test::read_pdf(documento::gravar_em(doc, dir / "p.pdf"));
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(pdf.pages.size(), doc.layout().folhas.size());
    ASSERT_GE(pdf.pages.size(), 2u);
    for (std::size_t i = 0; i < pdf.pages.size(); ++i) {
        EXPECT_NEAR(pdf.pages[i].width, 841.89, 0.1);
        EXPECT_NE(pdf.pages[i].all_text.find("LINHA DE CONTINUAÇÃO"), std::string::npos) << i;
        EXPECT_NE(pdf.pages[i].all_text.find("folha " + std::to_string(i + 1) + "/"), std::string::npos) << i;
    }
}
