// The borehole log kept readable and signed: no grid line over a depth
// label, the responsible's signature picture on the signature line.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "boletim_apoio.h"
#include "obra_hostil.h"
#include "support/test_support.h"

using namespace taludex;
using pdf::Op;
using pdf::OpKind;
namespace fs = std::filesystem;

namespace {

bool mesma_cor(const pdf::Color& c, const QString& hex) {
    const pdf::Color e = pdf::hex_color(hex);
    return std::abs(c.r - e.r) < 1e-3 && std::abs(c.g - e.g) < 1e-3 && std::abs(c.b - e.b) < 1e-3;
}

// The ink of a label (the digits' height above the baseline, a comma's tail
// below it), as the reader sees it.
QRectF tinta(const Op& t) {
    return {t.left, t.y - 0.15 * t.size, t.width, 0.85 * t.size};
}

// Every grid line of the log's body that crosses a depth, elevation, layer
// top or refusal label, described for the failure message.
std::vector<std::string> linhas_sobre_rotulos(const std::vector<Op>& ops) {
    const double x0 = 162, x1 = 390;  // from the elevation column to the depth column
    std::vector<std::string> v;
    for (const Op& t : ops) {
        if (t.kind != OpKind::Text || !t.ctm.isIdentity() || !t.clip || t.text.isEmpty()) continue;
        if (t.left < x0 || t.left + t.width > x1) continue;
        const QRectF r = tinta(t);
        for (const Op& l : ops) {
            if (l.kind != OpKind::Line || l.page != t.page ||
                !mesma_cor(l.stroke_color, config::COLOR_BORDER_SOFT))
                continue;
            const double m = l.line_width / 2;
            const QRectF linha = QRectF(QPointF(std::min(l.x, l.x2) - m, std::min(l.y, l.y2) - m),
                                        QPointF(std::max(l.x, l.x2) + m, std::max(l.y, l.y2) + m));
            if (linha.intersects(r))
                v.push_back("page " + std::to_string(t.page) + ": \"" + t.text.toStdString() + "\" at y " +
                            std::to_string(t.y) + " under the line " + std::to_string(l.x) + "," +
                            std::to_string(l.y) + "-" + std::to_string(l.x2) + "," + std::to_string(l.y2));
        }
    }
    return v;
}

models::Camada camada(double topo, const QString& texto) {
    models::Camada c;
    c.profundidade_topo = topo;
    c.classificacao = texto;
    return c;
}

}  // namespace

// Layer tops just below whole metres put their labels on the metre lines;
// thin runs give wide "from–to" labels across the N grid; a refusal's label
// sits by the right end of the graph. The lines break behind every label.
TEST(GradeDoBoletim, NoGridLineCrossesALabel) {
    models::Furo rente;
    rente.limite_sondagem = 12;
    for (int m = 1; m <= 10; ++m) rente.camadas.push_back(camada(m + 0.05, QStringLiteral("Argila siltosa")));
    for (int d = 1; d <= 11; ++d) rente.amostras.push_back(test::amostra(d, 3, 4, 5));
    models::AmostraCampo recusa = test::amostra(12, 30, std::nullopt, std::nullopt);
    recusa.p1_cm = 8;
    rente.amostras.push_back(recusa);

    models::Furo delgadas = test::furo_hostil();
    delgadas.limite_sondagem = 10;
    delgadas.camadas.clear();
    for (int i = 0; i < 120; ++i)
        delgadas.camadas.push_back(
            camada(i < 100 ? 2 + 0.03 * i : 5 + 0.05 * (i - 100),
                   i % 2 ? QStringLiteral("Argila siltosa mole, cinza") : QStringLiteral("Areia fina")));

    const struct {
        const char* nome;
        models::Furo furo;
    } casos[] = {{"tops just below the metres", rente},
                 {"thin runs", delgadas},
                 {"136 layers over 100 m", test::furo_hostil()}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const auto ops = test::desenhar(k.furo);
        // The layer-top labels are there to be crossed at all.
        ASSERT_TRUE(std::any_of(ops.begin(), ops.end(), [](const Op& o) {
            return o.kind == OpKind::Text && std::abs(o.size - 4.8) < 1e-9 && o.clip && o.text.contains(',');
        }));
        const auto v = linhas_sobre_rotulos(ops);
        EXPECT_TRUE(v.empty()) << v.size() << " crossings, the first: " << (v.empty() ? "" : v.front());
    }
}

// The grid stays whole where no label stands: the metre lines of a log
// without layers run across the graph and the profile strip in one piece.
TEST(GradeDoBoletim, WithoutLabelsEachGridLineIsWhole) {
    models::Furo f;
    f.limite_sondagem = 10;
    const auto ops = test::desenhar(f);
    int metros = 0;
    for (const Op& l : ops)
        if (l.kind == OpKind::Line && mesma_cor(l.stroke_color, config::COLOR_BORDER_SOFT) &&
            std::abs(l.y - l.y2) < 1e-9) {
            EXPECT_NEAR(l.x, 186, 1e-6);
            EXPECT_NEAR(l.x2, 334, 1e-6);
            ++metros;
        }
    EXPECT_EQ(metros, 14);  // 0 to 13 m on the one page
}

namespace {

fs::path assinatura_png(const test::TempDir& dir) {
    QImage img(300, 100, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int x = 10; x < 290; ++x) img.setPixelColor(x, 50 + int(30 * std::sin(x / 20.0)), Qt::darkBlue);
    const fs::path p = dir / "assinatura.png";
    EXPECT_TRUE(img.save(config::path_text(p), "PNG"));
    return p;
}

}  // namespace

// The signature picture stands upright on the line of every sheet, inside the
// line's length and under the legend table; without one, no picture at all.
TEST(AssinaturaDoBoletim, PictureOnTheLineOfEverySheetWhenSet) {
    test::TempDir dir;
    const fs::path png = assinatura_png(dir);
    models::Furo f;
    f.limite_sondagem = 30;  // two sheets
    test::Registros r;
    r.rt.nome = QStringLiteral("Marina Albuquerque Costa");
    r.rt.assinatura_path = config::path_text(png);

    const double a0 = boletim::M + 0.62 * boletim::CW, a1 = boletim::M + boletim::CW - 6;
    const auto ops = test::desenhar(f, r);
    std::vector<int> paginas;
    for (const Op& o : ops) {
        if (o.kind != OpKind::Image) continue;
        paginas.push_back(o.page);
        EXPECT_EQ(o.image, r.rt.assinatura_path);
        EXPECT_TRUE(o.ctm.isIdentity());
        const QRectF d = o.drawn.normalized();
        EXPECT_GE(d.top(), 42);     // above the line...
        EXPECT_LE(d.bottom(), 64);  // ...under the legend table
        EXPECT_GE(d.left(), a0 - 1e-6);
        EXPECT_LE(d.right(), a1 + 1e-6);
        EXPECT_NEAR(d.center().x(), (a0 + a1) / 2, 1e-6);
        EXPECT_GT(d.height(), 15);  // as tall as the room lets it be
    }
    EXPECT_EQ(paginas, (std::vector<int>{1, 2}));

    // And in the file: the picture is there when set, absent when not.
    const models::Contrato k;
    const models::Empresa e;
    const auto imagens = [](const fs::path& pdf) {
        const std::string s = test::read_file(pdf);
        std::size_t n = 0;
        for (std::size_t p = s.find("/Subtype /Image"); p != std::string::npos;
             p = s.find("/Subtype /Image", p + 1))
            ++n;
        return n;
    };
    const fs::path com = boletim::gerar_boletim(f, k, e, r.rt, dir / "com.pdf");
    EXPECT_GE(imagens(com), 1u);
    EXPECT_EQ(test::read_pdf(com).pages.size(), 2u);
    models::ResponsavelTecnico sem = r.rt;
    sem.assinatura_path.clear();
    EXPECT_EQ(imagens(boletim::gerar_boletim(f, k, e, sem, dir / "sem.pdf")), 0u);
    for (const Op& o : test::desenhar(f, {k, e, sem})) EXPECT_NE(o.kind, OpKind::Image);
}
