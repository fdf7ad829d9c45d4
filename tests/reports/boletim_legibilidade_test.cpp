// The borehole log kept readable and signed: no grid line over a depth
// label, the responsible's signature picture on the signature line.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "boletim_apoio.h"
#include "obra_hostil.h"
#include "support/test_support.h"

using namespace taludex;
using config::num_br;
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

namespace {

// A borehole of 10 m whose layers from 2 to 5 m are 3 cm thick and from 5 to
// 6 m 5 cm thick: far more than the profile's column holds. Each layer says
// which it is.
models::Furo furo_de_delgadas(int camadas = 120) {
    models::Furo f = test::furo_hostil();
    f.limite_sondagem = 10;
    f.amostras.resize(9);
    f.camadas.clear();
    for (int i = 0; i < camadas; ++i)
        f.camadas.push_back(camada(i < 100 ? 2 + 0.03 * i : 5 + 0.05 * (i - 100),
                                   QStringLiteral("Camada %1: argila siltosa mole, cinza, ação γ").arg(i)));
    return f;
}

// The numbered layers whose own text stands in the profile's classification column.
std::set<int> no_perfil(const std::vector<Op>& ops, int paginas) {
    std::set<int> v;
    static const QRegularExpression numero(QStringLiteral("^Camada (\\d+):"));
    for (const Op& o : ops)
        if (o.kind == OpKind::Text && o.page <= paginas && o.left >= 390)
            if (const auto m = numero.match(o.text); m.hasMatch()) v.insert(m.captured(1).toInt());
    return v;
}

}  // namespace

// Every layer is found once: by its own text on the profile, or, merged
// there into "camadas delgadas: ver tabela", in the table that follows it,
// with its depths from and to.
TEST(TabelaDeDelgadas, EachLayerOnTheProfileOrInTheTable) {
    const models::Furo f = furo_de_delgadas();
    const test::Registros r;
    const boletim::BoletimPDF doc(f, r.contrato, r.empresa, r.rt);
    const auto delgadas = doc.camadas_delgadas();
    const int perfil = boletim::plano_paginas(10).paginas;
    ASSERT_FALSE(delgadas.empty());

    std::set<int> listadas;
    double anterior = -1;
    for (const auto& d : delgadas) {
        const int i = d.descricao.section(QLatin1Char(':'), 0, 0).mid(7).toInt();
        EXPECT_EQ(d.descricao, f.camadas[size_t(i)].classificacao);
        EXPECT_NEAR(d.topo, f.camadas[size_t(i)].profundidade_topo, 1e-9);
        const double base =
            size_t(i) + 1 < f.camadas.size() ? f.camadas[size_t(i) + 1].profundidade_topo : 10.0;
        EXPECT_NEAR(d.base, base, 1e-9) << i;
        EXPECT_GT(d.topo, anterior);  // top down, each once
        anterior = d.topo;
        listadas.insert(i);
    }
    const auto ops = test::desenhar(f, r);
    const std::set<int> desenhadas = no_perfil(ops, perfil);
    for (int i = 0; i < int(f.camadas.size()); ++i)
        EXPECT_NE(listadas.count(i), desenhadas.count(i)) << "layer " << i;
}

// Read back: the table's sheets follow the profile, numbered with it; the
// list goes on over as many sheets as it needs, head row repeated; every
// word of it inside the table's frame, none over another, each layer's
// depths and description there.
TEST(TabelaDeDelgadas, ListedOnSheetsAfterTheProfileInsideTheFrame) {
    test::TempDir dir;
    struct Caso {
        const char* nome;
        models::Furo furo;
    };
    models::Furo poucas = furo_de_delgadas(0);
    for (int i = 0; i < 27; ++i)
        poucas.camadas.push_back(camada(i < 25 ? 3 + 0.02 * i : 3.5 + 2 * (i - 25),
                                        QStringLiteral("Camada %1: areia fina, pouco siltosa").arg(i)));
    models::Furo longa = furo_de_delgadas();
    // One of them described at a length no sheet holds.
    longa.camadas[40].classificacao =
        QStringLiteral("Camada 40: ") + QStringLiteral("silte φ ção γ ").repeated(4000);
    const Caso casos[] = {
        {"a few", poucas}, {"120 with accents and Greek", furo_de_delgadas()}, {"one endless", longa}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        test::Registros r;
        r.rt.nome = QStringLiteral("Marina Albuquerque Costa");
        const auto delgadas = boletim::BoletimPDF(k.furo, r.contrato, r.empresa, r.rt).camadas_delgadas();
        ASSERT_FALSE(delgadas.empty());
        const int perfil = boletim::plano_paginas(10).paginas;
        const fs::path pdf =
            boletim::gerar_boletim(k.furo, r.contrato, r.empresa, r.rt, dir / "delgadas.pdf");
        const test::PdfInfo info = test::read_pdf(pdf);
        ASSERT_TRUE(info.ok);
        const int total = int(info.pages.size());
        ASSERT_GT(total, perfil);
        const auto v = test::sobreposicoes(info);
        EXPECT_TRUE(v.empty()) << test::descrever(v);

        // The frame of the table, in poppler's top-down coordinates.
        const double topo = boletim::PAGE_H - (boletim::BODY_TOP + boletim::COLHEAD_H);
        const double fundo = boletim::PAGE_H - boletim::BODY_BOTTOM;
        std::multiset<std::string> palavras;
        for (int p = 0; p < total; ++p) {
            const test::PdfPage& pg = info.pages[size_t(p)];
            EXPECT_NE(pg.all_text.find(QStringLiteral("%1/%2").arg(p + 1).arg(total).toStdString()),
                      std::string::npos)
                << "sheet " << p + 1;
            if (p < perfil) continue;
            EXPECT_NE(pg.all_text.find("Camadas delgadas"), std::string::npos);
            EXPECT_NE(pg.all_text.find("Descrição do material"), std::string::npos);
            EXPECT_NE(pg.all_text.find("Marina"), std::string::npos) << "signed, as every sheet";
            for (const test::PdfText& w : pg.texts) {
                if (w.x >= boletim::M + boletim::CW) continue;  // the side band, outside the frame
                // Nothing straddles the frame: a word is above it, below it or in it.
                const bool dentro = w.y >= topo && w.y + w.h <= fundo;
                EXPECT_TRUE(dentro || w.y + w.h <= topo || w.y >= fundo) << w.text;
                if (!dentro) continue;
                EXPECT_GE(w.x, boletim::M) << w.text;
                EXPECT_LE(w.x + w.w, boletim::M + boletim::CW) << w.text;
                palavras.insert(w.text);
            }
        }
        for (const auto& d : delgadas) {
            EXPECT_TRUE(palavras.count(num_br(d.topo, 2).toStdString())) << d.topo;
            EXPECT_TRUE(palavras.count(num_br(d.base, 2).toStdString())) << d.base;
            // "Camada 17:" comes back as two words.
            EXPECT_TRUE(
                palavras.count(d.descricao.section(QLatin1Char(':'), 0, 0).mid(7).toStdString() + ":"))
                << d.descricao.left(20).toStdString();
        }
        EXPECT_EQ(palavras.count("argila") + palavras.count("areia") + palavras.count("silte") > 0, true);
    }
}

// A log without thin layers has no table: its sheets are the profile's.
TEST(TabelaDeDelgadas, NoThinLayersNoTable) {
    models::Furo f = test::furo_hostil();
    f.limite_sondagem = 10;
    f.amostras.resize(9);
    f.camadas = {camada(0, QStringLiteral("Aterro")), camada(4, QStringLiteral("Argila"))};
    const test::Registros r;
    EXPECT_TRUE(boletim::BoletimPDF(f, r.contrato, r.empresa, r.rt).camadas_delgadas().empty());
    const auto ops = test::desenhar(f, r);
    const int paginas =
        int(std::count_if(ops.begin(), ops.end(), [](const Op& o) { return o.kind == OpKind::ShowPage; }));
    EXPECT_EQ(paginas, boletim::plano_paginas(10).paginas);
    for (const Op& o : ops) EXPECT_FALSE(o.kind == OpKind::Text && o.text.startsWith("Camadas delgadas"));
}
