/*
 * Checks the cross-section against its own layout: first the scales and sheets chosen, then what
 * reaches the page. The drawing tests build a document, ask its layout where a station or an
 * elevation falls, write the PDF to a temporary directory and look for the words at that place.
 * The layout's y runs up and the words' y runs down, so expected heights are subtracted from the
 * page height before comparing. Fills cannot be read back as words, so they are sought among the
 * operations recorded on a canvas. The last test stops at the constructor, which must refuse a bad
 * run depth.
 */
#include "reports/taludex_secao_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_documento.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// A gtest ASSERT cannot be used in a function that returns a value, so a failed load is recorded
// with EXPECT and an empty project is returned instead of dereferencing an empty optional.
models::Projeto exemplo() {
    auto p = models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    EXPECT_TRUE(p);
    return p ? *p : models::Projeto{};
}

// Finds a word equal to `t`, the one whose centre is nearest to `x_perto`, or the first one when
// that is negative. A name can stand in several places on a sheet, hence the position. Returns
// null if there is none. The pointer leads into the page's own list, so the page must outlive it.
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
    // This section carries just the names needed to build the profile. The sheet and scales under
    // test are set on another section by the caller and go straight to the layout.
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
    // The scales follow from the paper. A depth of 22.9 m takes 229 mm at 1:100 but 114.5 mm at
    // 1:200, and 60 m still takes 240 mm at 1:250, hence 1:500. Where the horizontal scale is left
    // open it comes out no finer than the vertical one: 45 m would fit at 1:200, yet beside 1:500
    // it is drawn at 1:500. At 1:5000, 6000 m takes 1200 mm, spread over four sheets.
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
        // An ASSERT, because the last check takes the final sheet and needs one to exist.
        ASSERT_EQ(int(l.folhas.size()), c.folhas) << c.nome;
        // The deepest column fits the area; each sheet's stations its width.
        EXPECT_LE((l.cota_topo - l.cota_base) * secao_desenho::pontos_por_metro(l.escala_v),
                  l.area.height() + 1e-6)
            << c.nome;
        for (const auto& f : l.folhas) EXPECT_LE(l.x(f, f.ate), l.area.right() - l.recuo + 1e-6) << c.nome;
        // The final sheet must end exactly where the section does, so that the last column is not
        // left off.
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
    // A3 lying on its side, in points: 420 mm × 72 / 25.4 = 1190.55, and 297 mm gives 841.89.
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
            // The text's baseline sits 2 pt below the sample's elevation. The word's box must
            // contain that baseline, since the reader reports boxes and not baselines.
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
    // Starts at the first multiple of 5 at or above the base: 787.2 / 5 = 157.44 is rounded up to
    // 158, giving 790.
    for (int cota = int(std::ceil(l.cota_base / 5.0)) * 5; cota <= l.cota_topo; cota += 5) {
        const std::string t = config::num_br(cota, 0).toStdString();
        const double base = pg.height - (l.y(cota) - 2.5);
        int lados = 0;
        for (const auto& w : pg.texts)
            if (w.text == t && base >= w.y && base <= w.y + w.h + 0.5 &&
                (std::abs(w.x + w.w - (l.area.left() - 4)) < 0.5 ||
                 std::abs(w.x - (l.area.right() + 4)) < 0.5))
                ++lados;
        // Exactly two: one label ending 4 pt left of the area and one starting 4 pt right of it. A
        // label drawn twice on one side fails as well as a missing one.
        EXPECT_EQ(lados, 2) << t;
        ++rotulos;
    }
    EXPECT_GE(rotulos, 5);
    EXPECT_NE(pg.all_text.find("interpretados; podem não representar as condições reais do subsolo"),
              std::string::npos);
    EXPECT_NE(pg.all_text.find("Exagero vertical"), std::string::npos);
    // The 22.90 m borehole made the layout go from 1:100 to 1:200, and the sheet has to tell the
    // reader so.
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
    // A fine horizontal scale on the smaller sheet forces the section over several pages, while
    // 1:500 keeps the depth from being what decides the layout.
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

// A mixed borehole linked to a borehole of the section: its runs below the
// SPT column, each labelled with its recovery and RQD at its own elevation,
// in the rock of its grade, and the column's end at the last run's bottom.
TEST(SecaoPdf, AMixedBoreholesRunsAreDrawnUnderItsColumnWithTheirRecoveryAndRqd) {
    models::Projeto p;
    for (int i = 0; i < 2; ++i) {
        models::Furo f;
        f.numero = QString::number(i + 1);
        f.coord_e = 1000.0 + 40 * i;
        f.coord_n = 5000;
        f.cota_boca = 820.0 - i;
        f.limite_sondagem = 6;
        f.camadas.resize(1);
        f.camadas[0].familia = QStringLiteral("silte");
        p.furos.push_back(f);
    }
    mista::FuroMisto fm;
    fm.nome = "SM-02";
    fm.furo_spt_nome = "SP-002";
    fm.prof_inicio_rot = 6;
    struct Run {
        double de, ate, perf, recup;
        int rqd;
        const char* grau;
    };
    // The first run starts at 6 m, where the borehole stops, and the others follow without gaps.
    // The recoveries are 1.2 / 1.5 = 80%, 1.5 / 1.5 = 100% and 1.9 / 2.0 = 95%, all different, so
    // a label at the wrong run is noticed.
    const std::vector<Run> runs = {{6, 7.5, 1.5, 1.2, 35, "A4 — Muito alterada"},
                                   {7.5, 9, 1.5, 1.5, 72, "A2 — Pouco alterada"},
                                   {9, 11, 2.0, 1.9, 88, "A1 — Rocha sã"}};
    for (const auto& r : runs) {
        mista::ManobraRotativa m;
        m.prof_ini = r.de;
        m.prof_fim = r.ate;
        m.trecho_perf = r.perf;
        m.testem_recup = r.recup;
        m.rqd = r.rqd;
        m.grau_alt = r.grau;
        fm.manobras.push_back(m);
    }
    const std::vector<mista::FuroMisto> mistos = {fm};
    const auto s = secao_pdf::secao_dos_furos({"SP-001", "SP-002"});
    pdf::Canvas c(true);
    const secao_pdf::PerfilPDF doc(p, s, QDate(2026, 3, 14), mistos);
    doc.desenhar(c);
    const auto& l = doc.layout();
    const auto& col = doc.perfil().colunas[1];
    ASSERT_TRUE(col.misto);
    const double xc = l.x(l.folhas[0], col.estacao);

    // The rock of each run's grade fills the column between its depths.
    for (const auto& r : runs) {
        SCOPED_TRACE(r.grau);
        // The run's position in the vector is found from its address, which works because `r` is a
        // reference into contiguous storage. With a copy in the loop the subtraction would be
        // meaningless.
        const QString cor = secao_desenho::padrao_rocha(fm.manobras[&r - runs.data()]).cor;
        bool pintado = false;
        for (const auto& op : c.operations())
            if (op.kind == pdf::OpKind::Rect && op.fill && op.fill_color == pdf::hex_color(cor) &&
                std::abs(op.y - l.y(col.cota - r.ate)) < 0.5 &&
                std::abs(op.y + op.h - l.y(col.cota - r.de)) < 0.5)
                pintado = true;
        EXPECT_TRUE(pintado);
    }

    test::TempDir dir;
    const auto pdf = test::read_pdf(documento::gravar_em(doc, dir / "perfil.pdf"));
    ASSERT_TRUE(pdf.ok);
    const auto& pg = pdf.pages[0];
    std::vector<double> alturas;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.rqd);
        const std::string rqd = std::to_string(r.rqd) + "%";
        const std::string rec = std::to_string(mista::pr_pct(r.perf, r.recup)) + "%";
        // "Rec. 80% · RQD 35%" right of the column, at the run's middle.
        const double meio = pg.height - (l.y(col.cota - (r.de + r.ate) / 2) - 2);
        const test::PdfText* achado = nullptr;
        for (const auto& t : pg.texts)
            if (t.text == rqd && t.x > xc && meio >= t.y - 0.5 && meio <= t.y + t.h + 0.5) achado = &t;
        ASSERT_TRUE(achado) << pg.all_text;
        alturas.push_back(achado->y);
        // This search goes by x alone and may return the label of another run. That is enough
        // here, as the labels must share the same left edge.
        const auto* rotulo = palavra(pg, "Rec.", xc + secao_desenho::LARGURA_COLUNA);
        ASSERT_TRUE(rotulo);
        EXPECT_NEAR(rotulo->x, xc + secao_desenho::LARGURA_COLUNA / 2 + 2, 0.5);
        bool recuperacao = false;
        for (const auto& t : pg.texts)
            recuperacao =
                recuperacao || (t.text == rec && std::abs(t.y - achado->y) < 0.5 && t.x < achado->x);
        EXPECT_TRUE(recuperacao) << rec;
    }
    EXPECT_TRUE(std::is_sorted(alturas.begin(), alturas.end())) << "top down";
    // The end at the bottom of the last run.
    EXPECT_NE(pg.all_text.find("cota " + config::num_br(819.0 - 11, 2).toStdString()), std::string::npos)
        << pg.all_text;
    EXPECT_NE(pg.all_text.find("Rocha A2 (rotativa)"), std::string::npos) << "the legend";
    const auto sob = test::sobreposicoes(pdf);
    EXPECT_TRUE(sob.empty()) << test::descrever(sob);
}

// A run depth typed in centimetres (or negative) is refused naming the mixed
// borehole, as its own log refuses it, instead of stretching the section.
TEST(SecaoPdf, ARunDepthOutOfRangeIsRefusedNamingTheMixedBorehole) {
    const auto p = exemplo();
    const auto s = secao_pdf::secao_dos_furos({"SP-001", "SP-002", "SP-003"});
    // The mixed borehole is built again for each depth because its link is changed at the end of
    // the round. The first run is valid, so the message must single out the second, counted from
    // one.
    for (double fim : {5000.0, -2.0}) {
        mista::FuroMisto fm;
        fm.nome = "SM-09";
        fm.furo_spt_nome = "SP-003";
        fm.manobras.resize(2);
        fm.manobras[0].prof_ini = 8;
        fm.manobras[0].prof_fim = 9.5;
        fm.manobras[1].prof_ini = 9.5;
        fm.manobras[1].prof_fim = fim;
        try {
            const secao_pdf::PerfilPDF doc(p, s, QDate(2026, 3, 14), {fm});
            ADD_FAILURE() << "drew a section with a run to " << fim << " m";
        } catch (const std::runtime_error& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.startsWith("Furo misto SM-09: ")) << m.toStdString();
            EXPECT_TRUE(m.contains("manobra 2")) << m.toStdString();
        }
        // Linked to no borehole of the section, it is no concern of it.
        fm.furo_spt_nome = "SP-777";
        // The same bad run is kept and just the link changes, which shows that depths are checked
        // for the mixed boreholes the section uses.
        EXPECT_NO_THROW(secao_pdf::PerfilPDF(p, s, QDate(2026, 3, 14), {fm}));
    }
}
