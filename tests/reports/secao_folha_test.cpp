// The cross-section on its sheet: a section the sheet cannot hold is refused
// naming its borehole, and whatever a hostile work puts on the sheet stays
// inside it — every word inside the sheet's frame and inside its own box
// (drawing, legend, title block), every line inside the frame.
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <functional>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_documento.h"
#include "reports/taludex_nivel_agua.h"
#include "reports/taludex_registro.h"
#include "reports/taludex_secao_pdf.h"
#include "support/test_support.h"

using namespace taludex;

namespace {

// Fixed, so that nothing on the sheet depends on the day the tests run.
const QDate DATA(2026, 3, 14);

// A borehole at (e, 0) of one layer per `camadas`, a sample every metre.
models::Furo furo(int numero, double e, double cota, double profundidade, const QStringList& camadas = {}) {
    models::Furo f;
    // Padded to three digits, 1 becoming "001", because the cases and the expected messages refer
    // to boreholes by names such as SP-001.
    f.numero = QString::number(numero).rightJustified(3, u'0');
    f.coord_e = e;
    f.coord_n = 0;
    f.cota_boca = cota;
    f.limite_sondagem = profundidade;
    // Half the depth caps the level in shallow boreholes, so the water stays above the bottom of
    // the hole: 10 m deep gives 3 m, while 4 m would give 2 m.
    f.na_inicial = std::min(3.0, profundidade / 2);
    const QStringList familias = {"argila", "silte", "areia", "pedregulho", "aterro"};
    // With no units given the list becomes one layer with a null unit. The loop below then runs at
    // least once and its division by the list's size is not a division by zero.
    const QStringList unidades = camadas.isEmpty() ? QStringList{QString()} : camadas;
    for (int i = 0; i < unidades.size(); ++i) {
        models::Camada c;
        // Layers of equal thickness, stated by their tops alone: 40 units in 18 m start at 0,
        // 0.45, 0.90 m and so on. The families repeat after five layers, so neighbouring layers
        // differ in family even when there are many.
        c.profundidade_topo = profundidade * i / unidades.size();
        c.familia = familias[i % familias.size()];
        c.unidade = unidades[i];
        f.camadas.push_back(c);
    }
    // The depth is truncated, so the last sample does not pass the end of the borehole: 22.9 m
    // gives samples at 1 to 22 m. The remainders make the values change from metre to metre.
    for (int m = 1; m <= int(profundidade); ++m) {
        models::AmostraCampo a;
        a.profundidade = m;
        a.g1 = 2 + m % 7;
        a.g2 = 3 + m % 9;
        a.g3 = 4 + m % 11;
        f.amostras.push_back(a);
    }
    return f;
}

// Lists the boreholes by name, in the project's order, as they stand at the call. Code that later
// adds, drops or renames boreholes must rebuild s.furos itself, as several of the hostile cases
// do. The scales are left at their defaults for the caller to set.
models::Secao secao_de(const models::Projeto& p, const QString& folha = "A3") {
    models::Secao s;
    s.nome = "A–A′";
    s.folha = folha;
    for (const auto& f : p.furos) s.furos << f.nome();
    return s;
}

// A mixed borehole linked to `spt`, its runs from `de` to `ate` in 3 m runs.
mista::FuroMisto misto(const QString& spt, double de, double ate) {
    mista::FuroMisto fm;
    fm.nome = "SM-01";
    fm.furo_spt_nome = spt;
    fm.prof_inicio_rot = de;
    // The last run is cut at `ate`: from 20 to 130 m there are 36 runs of 3 m down to 128 m and
    // one of 2 m. The 1e-9 stops accumulated rounding from adding a run of practically no length
    // when `ate` falls on a multiple.
    for (double t = de; t < ate - 1e-9; t += 3) {
        mista::ManobraRotativa m;
        m.prof_ini = t;
        m.prof_fim = std::min(t + 3, ate);
        m.trecho_perf = m.prof_fim - m.prof_ini;
        m.testem_recup = m.trecho_perf * 0.8;
        m.rqd = 60;
        m.grau_alt = "A2 — Pouco alterada";
        fm.manobras.push_back(m);
    }
    return fm;
}

// The refusal comes from the document's constructor, so building it is enough and nothing is
// written. Returns the exception's text, read as UTF-8 to keep its accents, or a null string when
// the section is accepted. An exception not derived from runtime_error passes through and fails
// the test.
QString mensagem(const models::Projeto& p, const models::Secao& s, const std::vector<mista::FuroMisto>& m) {
    try {
        const secao_pdf::PerfilPDF doc(p, s, DATA, m);
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

// The vertical scales run 1:100, 1:200, 1:250, 1:500; a section that the
// sheet does not hold even at 1:500 is refused, naming the borehole and its
// depth (or the two boreholes and the fall between them), by the document,
// by the command's check before it and by the window's preview alike.
TEST(SecaoFolha, ASectionTheSheetCannotHoldIsRefusedNamingItsBorehole) {
    struct Caso {
        const char* nome;
        std::vector<std::array<double, 3>> furos;  // station, collar, depth
        const char* folha;
        const char* escala_v;  // asked for ("" by default)
        double runs_ate;       // a mixed borehole's runs under the last borehole, to this depth (0: none)
        int escala;            // the vertical scale drawn; 0: refused
        QStringList contem;    // in the refusal
    };
    // In the case of boreholes far apart in elevation no borehole is deeper than 15 m. What fails
    // is the span from the highest collar to the lowest end: SP-003 ends at 100 − 15 = 85, and 300
    // − 85 = 215 m. The case of the mixed borehole likewise has columns of 10 and 20 m that would
    // fit, and it is the runs down to 130 m that do not.
    const std::vector<Caso> casos = {
        {"100 m fits A3 at 1:500", {{0, 100, 100}, {40, 100, 10}}, "A3", "", 0, 500, {}},
        {"120 m does not fit A3",
         {{0, 100, 10}, {40, 100, 120}},
         "A3",
         "",
         0,
         0,
         {"A sondagem SP-002 tem 120,00 m de profundidade", "folha A3", "1:500", "até 107 m"}},
        {"75 m does not fit A4: A3 does",
         {{0, 100, 75}, {40, 100, 10}},
         "A4",
         "",
         0,
         0,
         {"SP-001 tem 75,00 m", "folha A4", "Escolha a folha A3."}},
        {"the runs of its mixed borehole make it too deep",
         {{0, 100, 10}, {40, 100, 20}},
         "A3",
         "",
         130,
         0,
         {"A sondagem SP-002, com as manobras rotativas do furo misto SM-01, tem 130,00 m"}},
        {"short boreholes far apart in elevation",
         {{0, 300, 10}, {40, 180, 10}, {80, 100, 15}},
         "A3",
         "",
         0,
         0,
         {"Da boca de SP-001 (cota 300,00) ao fim de SP-003 (cota 85,00) são 215,00 m de desnível",
          "Divida a seção"}},
        {"a coarser scale the engineer asked for is his",
         {{0, 100, 150}, {40, 100, 10}},
         "A3",
         "1:1000",
         0,
         1000,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        models::Projeto p;
        for (std::size_t i = 0; i < c.furos.size(); ++i)
            p.furos.push_back(furo(int(i + 1), c.furos[i][0], c.furos[i][1], c.furos[i][2]));
        auto s = secao_de(p, c.folha);
        s.escala_v = c.escala_v;
        std::vector<mista::FuroMisto> mistos;
        // The runs start where the last borehole of the case stops, so they continue its column
        // downwards. The link is by name, hence the borehole's own nome().
        if (c.runs_ate > 0) mistos.push_back(misto(p.furos.back().nome(), c.furos.back()[2], c.runs_ate));
        const QString m = mensagem(p, s, mistos);
        // What the command checks before writing, and what the window says.
        registro::Dados d;
        // The data holds the addresses of the project, the section and the mixed boreholes. They
        // must outlive the call to recusa and already have their final contents.
        d.projeto = &p;
        d.secao = &s;
        d.mistos = &mistos;
        d.opcoes = {{"--furos", ""}};
        const auto recusa = registro::achar("perfil")->recusa(d);
        if (c.escala) {
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
            EXPECT_FALSE(recusa);
            // mensagem() discards the document it builds, so a second one is needed to read the
            // scale from its layout. The scale drawn must match the case exactly: a coarser one
            // asked for, such as 1:1000, may not be brought back to 1:500.
            const secao_pdf::PerfilPDF doc(p, s, DATA, mistos);
            EXPECT_EQ(doc.layout().escala_v, c.escala);
            continue;
        }
        // An ASSERT leaves the whole test, the remaining cases included, while an EXPECT lets it
        // go on. It is used where the lines that follow make no sense, or dereference nothing,
        // once the condition fails.
        ASSERT_FALSE(m.isEmpty());
        for (const auto& t : c.contem)
            EXPECT_TRUE(m.contains(t)) << m.toStdString() << "\n  " << t.toStdString();
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->linha, m);
        EXPECT_EQ(recusa->aviso, m);
        EXPECT_FALSE(recusa->uso);
        // The third route to the same refusal, step by step: build the profile, take the sheet's
        // size, lay the profile out, then ask whether it fits. The order is fixed, since nao_cabe
        // judges a finished layout. Its text must equal the constructor's word for word.
        const auto r = secao::montar(p, s, mistos);
        ASSERT_TRUE(r.perfil);
        const auto [w, h] = secao_pdf::folha(s);
        const auto nao = secao_pdf::nao_cabe(*r.perfil, s, secao_desenho::dispor(*r.perfil, s, w, h));
        ASSERT_TRUE(nao);
        EXPECT_EQ(nao->mensagem, m);
        for (const auto& f : nao->furos) EXPECT_TRUE(m.contains(f)) << f.toStdString();
    }
}

// A coordinate typed wrong (a borehole 2000 km away) would run the section
// over a thousand mostly empty sheets: past 20 sheets it is refused, naming
// the two adjacent boreholes farthest apart and their distance, by the
// document and by the command's check alike; evenly spaced columns take no
// distance from the coordinates and are drawn.
TEST(SecaoFolha, ASectionOverTooManySheetsIsRefusedNamingTheWidestGap) {
    // The metres one sheet holds at 1:d, as the section is laid out.
    const auto por_folha = [](const char* folha, int d) {
        // The two boreholes serve just to obtain a layout. The width comes from its drawing area
        // less the inset at both ends, and the scale `d` is applied afterwards, so the scale this
        // small section is itself drawn at does not matter.
        models::Projeto p;
        p.furos = {furo(1, 0, 100, 10), furo(2, 40, 100, 10)};
        const auto s = secao_de(p, folha);
        const auto r = secao::montar(p, s);
        const auto [w, h] = secao_pdf::folha(s);
        const auto l = secao_desenho::dispor(*r.perfil, s, w, h);
        return (l.area.width() - 2 * l.recuo) / secao_desenho::pontos_por_metro(d);
    };
    // The longest section the limit allows at 1:5000, derived from the layout rather than written
    // as a number, so the cases 5 m to either side of it follow a change of margins or of the
    // limit. At that scale 5 m is 1 mm on paper.
    const double limite = secao_desenho::FOLHAS_MAXIMAS * por_folha("A3", 5000);
    struct Caso {
        const char* nome;
        std::vector<double> estacoes;
        const char* escala_h;  // asked for ("" chosen to fit)
        const char* folha;
        bool uniforme;
        int folhas;            // sheets drawn; 0: refused
        QStringList contem;    // in the refusal
        QStringList nomeados;  // the boreholes it names
    };
    // The distances expected in the messages are those between neighbours, not from the origin: 2
    // 000 040 − 40 gives 2.000,00 km and 10 040 − 40 gives 10,00 km. A gap of exactly 10 km is
    // already written in kilometres, while 9 040 − 40 = 9 000 m stays in metres.
    const std::vector<Caso> casos = {
        {"just under the limit is drawn", {0, 400, limite - 5}, "", "A3", false, 20, {}, {}},
        {"just over the limit is refused",
         {0, 400, limite + 5},
         "",
         "A3",
         false,
         0,
         {QStringLiteral("O perfil precisaria de %1 folhas A3 na escala horizontal 1:5000")
              .arg(secao_desenho::FOLHAS_MAXIMAS + 1),
          QStringLiteral("o limite é de %1 folhas").arg(secao_desenho::FOLHAS_MAXIMAS),
          "entre SP-002 e SP-003"},
         {"SP-002", "SP-003"}},
        {"a borehole 2000 km away: the gap in kilometres, the Brazilian way",
         {0, 40, 2'000'040},
         "",
         "A3",
         false,
         0,
         {"o maior vão, entre SP-002 e SP-003, é de 2.000,00 km", "Confira as coordenadas",
          "“Igualmente espaçadas”"},
         {"SP-002", "SP-003"}},
        {"the widest gap is named wherever it lies",
         {0, 1'998'400, 1'998'440, 1'998'500},
         "",
         "A4",
         false,
         0,
         {"folhas A4", "entre SP-001 e SP-002, é de 1.998,40 km"},
         {"SP-001", "SP-002"}},
        {"a scale the engineer asked for: a smaller one is suggested",
         {0, 40, 10'040},
         "1:500",
         "A3",
         false,
         0,
         {"na escala horizontal 1:500", "entre SP-002 e SP-003, é de 10,00 km",
          "escolha uma escala horizontal menor (até 1:5000)"},
         {"SP-002", "SP-003"}},
        {"the same section at the scale chosen to fit is drawn",
         {0, 40, 10'040},
         "",
         "A3",
         false,
         int(std::ceil(10'040 / por_folha("A3", 5000))),
         {},
         {}},
        {"a gap under 10 km in metres", {0, 40, 9'040}, "1:100", "A3", false, 0, {"é de 9.000,00 m"}, {}},
        {"evenly spaced ignores the distance", {0, 40, 2'000'040}, "", "A3", true, 1, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        models::Projeto p;
        for (std::size_t i = 0; i < c.estacoes.size(); ++i)
            p.furos.push_back(furo(int(i + 1), c.estacoes[i], 100, 10));
        auto s = secao_de(p, c.folha);
        s.escala_h = c.escala_h;
        // With uniform spacing the same stations that are refused above, 2000 km apart, must come
        // out on one sheet, because the distance between columns no longer follows the
        // coordinates.
        s.espacamento_uniforme = c.uniforme;
        const QString m = mensagem(p, s, {});
        registro::Dados d;
        d.projeto = &p;
        d.secao = &s;
        d.opcoes = {{"--furos", ""}};
        const auto recusa = registro::achar("perfil")->recusa(d);
        if (c.folhas) {
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
            EXPECT_FALSE(recusa);
            const secao_pdf::PerfilPDF doc(p, s, DATA, {});
            EXPECT_EQ(int(doc.layout().folhas.size()), c.folhas);
            continue;
        }
        ASSERT_FALSE(m.isEmpty());
        for (const auto& t : c.contem)
            EXPECT_TRUE(m.contains(t)) << m.toStdString() << "\n  " << t.toStdString();
        // Compares two truths, so it works both ways: the advice to pick a smaller horizontal
        // scale must appear when the case asked for a scale, and must be absent when the scale was
        // left to be chosen, since there is then none smaller to offer.
        EXPECT_EQ(m.contains("escala horizontal menor"), QString(c.escala_h) != "") << m.toStdString();
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->linha, m);
        EXPECT_EQ(recusa->aviso, m);
        const auto r = secao::montar(p, s);
        ASSERT_TRUE(r.perfil);
        const auto [w, h] = secao_pdf::folha(s);
        const auto l = secao_desenho::dispor(*r.perfil, s, w, h);
        // A refused layout has no sheets, so code that receives one may not take its first or last
        // sheet before checking. nao_cabe must still be able to compose the full message from it.
        EXPECT_TRUE(l.folhas.empty()) << "no sheet laid out past the limit";
        const auto nao = secao_pdf::nao_cabe(*r.perfil, s, l);
        ASSERT_TRUE(nao);
        EXPECT_EQ(nao->mensagem, m);
        // Here the names are compared as a list, in order along the section, so an extra or
        // swapped borehole fails. A case that leaves `nomeados` empty skips the comparison.
        if (!c.nomeados.isEmpty()) {
            EXPECT_EQ(nao->furos, c.nomeados);
        }
    }
}

namespace {

// One hostile work: what it changes in a plain section of three boreholes.
struct Hostil {
    const char* nome;
    const char* folha;
    // Receives the plain section of tres_furos(), the section listing its boreholes and an empty
    // list of mixed boreholes, and alters them in place before the document is built.
    std::function<void(models::Projeto&, models::Secao&, std::vector<mista::FuroMisto>&)> mudar;
};

// The names share their words up to the number near the end, so a name cut short could not be told
// from the others. That is what makes the later search for the full name meaningful.
QStringList unidades_longas(int n) {
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("Solo residual maduro de gnaisse, silte argiloso micáceo nº %1 (saprólito)")
                 .arg(i + 1);
    return r;
}

// The collars and depths differ on purpose. The ends lie at 794.4, 787.2 and 798.7, so the drawing
// spans 813.7 − 787.2 = 26.5 m, more than the deepest borehole's 22.9 m.
models::Projeto tres_furos(const QStringList& camadas = {}) {
    models::Projeto p;
    p.furos = {furo(1, 0, 812.4, 18, camadas), furo(2, 35, 810.1, 22.9, camadas),
               furo(3, 80, 813.7, 15, camadas)};
    p.empresa.nome = "Geotécnica Planalto";
    p.contrato.obra = "Ponte sobre o Ribeirão";
    p.contrato.cliente = "Prefeitura";
    p.responsavel.nome = "Eng. João";
    p.responsavel.registro = "CREA 12345/D";
    return p;
}

// A word's box (poppler's, top down) within a box in page points (y up).
bool dentro(const test::PdfText& t, const QRectF& r, double altura, double folga = 0.5) {
    // In a box with y up, bottom() is the larger y and so the upper edge on paper. Subtracting
    // from the page height swaps the two: on a page 842 high, a box from y = 20 to 100 runs from
    // 742 down to 822 in the words' coordinates.
    const double topo = altura - r.bottom(), fundo = altura - r.top();
    return t.x >= r.left() - folga && t.x + t.w <= r.right() + folga && t.y >= topo - folga &&
           t.y + t.h <= fundo + folga;
}

// The ink of one drawing operation, in page points, as its clip leaves it;
// nothing for one that draws nothing.
std::optional<QRectF> tinta(const pdf::Op& o) {
    QRectF r;
    switch (o.kind) {
        case pdf::OpKind::Rect:
        case pdf::OpKind::RoundRect:
        case pdf::OpKind::Ellipse:
        case pdf::OpKind::Arc:
            // A box given with negative width or height is turned the right way round. Otherwise
            // its left could exceed its right and the comparisons with the frame would test the
            // wrong edges.
            r = QRectF(o.x, o.y, o.w, o.h).normalized();
            break;
        case pdf::OpKind::Line:
            r = QRectF(QPointF(o.x, o.y), QPointF(o.x2, o.y2)).normalized();
            break;
        case pdf::OpKind::Lines:
        case pdf::OpKind::Polyline:
        case pdf::OpKind::Dots: {
            // Without points the extremes below would keep their starting values and give an
            // inside-out box of enormous size. The starting values lie far beyond a page, so the
            // first point replaces all four.
            if (o.points.empty()) return std::nullopt;
            double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
            for (const auto& q : o.points) {
                x0 = std::min(x0, q.x()), y0 = std::min(y0, q.y());
                x1 = std::max(x1, q.x()), y1 = std::max(y1, q.y());
            }
            r = QRectF(QPointF(x0, y0), QPointF(x1, y1));
            break;
        }
        case pdf::OpKind::DrawPath:
            if (!o.path) return std::nullopt;
            r = o.path->bounds();
            break;
        case pdf::OpKind::Circle:
            r = QRectF(o.x - o.radius, o.y - o.radius, 2 * o.radius, 2 * o.radius);
            break;
        case pdf::OpKind::Text:
            // An estimate from the font size: a quarter of it below the baseline for descenders
            // and three quarters above. Size 8 on a baseline at y = 100 gives 98 to 106.
            r = QRectF(o.left, o.y - o.size * 0.25, o.width, o.size);
            break;
        case pdf::OpKind::Image:
            r = o.drawn;
            break;
        // Kinds not listed above count as leaving no ink. A new kind of operation that draws must
        // get its own case here, or its marks will not be held to the frame.
        default:
            return std::nullopt;
    }
    // The order matters. The box is first carried to page points by the operation's transform,
    // then widened by half the line width, and last cut by the clip, which is compared as page
    // points. Cutting before the transform would mix two coordinate systems.
    r = o.ctm.mapRect(r);
    const double meia = o.kind == pdf::OpKind::Text || o.kind == pdf::OpKind::Image ? 0 : o.line_width / 2;
    r.adjust(-meia, -meia, meia, meia);
    // What lies wholly outside its clip does not show on paper, so it must not fail the frame
    // check. A partly clipped mark is judged by the part that remains.
    if (o.clip) {
        r = r.intersected(*o.clip);
        if (r.isEmpty()) return std::nullopt;
    }
    return r;
}

}  // namespace

// Looks at each work twice. The operations recorded on a canvas show lines, fills and images,
// which are held to the frame. Then the written PDF is read back for its words as a reader would
// find them, and these are held to the narrower boxes, checked for full unit names and checked for
// overlaps.
TEST(SecaoFolha, EveryWordAndLineOfAHostileSectionStaysInsideTheSheetAndItsBox) {
    const QString longo = QStringLiteral(
        "Seção transversal longitudinal do eixo principal da barragem de terra — ombreira esquerda até a "
        "ombreira direita, passando pelo leito do córrego São João da Boa Vista");
    const std::vector<Hostil> casos = {
        {"plain, A3", "A3", [](auto&, auto&, auto&) {}},
        {"plain, A4", "A4", [](auto&, auto&, auto&) {}},
        {"40 units of long accented names, A4", "A4",
         [](auto& p, auto&, auto&) { p = tres_furos(unidades_longas(40)); }},
        {"40 units of long accented names, A3", "A3",
         [](auto& p, auto&, auto&) { p = tres_furos(unidades_longas(40)); }},
        {"long section, company, work, client and responsible names, A4", "A4",
         [&](models::Projeto& p, models::Secao& s, auto&) {
             s.nome = longo;
             p.empresa.nome =
                 "Companhia Brasileira de Sondagens, Fundações e Engenharia Geotécnica do "
                 "Planalto Central e Entorno S.A. — Matriz Goiânia";
             p.empresa.subtitulo = longo;
             p.contrato.obra = longo;
             p.contrato.cliente = longo;
             p.responsavel.nome = "Maria da Conceição Albuquerque Vasconcelos de Souza e Silva Bragança";
             p.responsavel.profissao = longo;
             p.responsavel.registro = "CREA-GO 1234567890/D — visto CREA-DF 0987654321";
         }},
        {"boreholes 20 km apart, A3", "A3",
         [](models::Projeto& p, models::Secao&, auto&) {
             // A3 is 420 mm wide, so at 1:5000 a sheet covers at most 2.1 km. The 20 km between
             // the first two boreholes therefore leave sheets with no column on them, and the
             // frame, texts and continuation must hold there too.
             p.furos[1].coord_e = 20000;
             p.furos[2].coord_e = 20040;
         }},
        {"long borehole names, A4", "A4",
         [](models::Projeto& p, models::Secao& s, auto&) {
             s.furos.clear();
             for (auto& f : p.furos) {
                 // Changing the number changes the name, so the section's list is emptied first
                 // and refilled with the new names.
                 f.numero += QStringLiteral("-COMPLEMENTAR-ADITIVO-Nº7-ÁREA-NORTE");
                 s.furos << f.nome();
             }
         }},
        {"40 boreholes a metre apart, A4", "A4",
         [](models::Projeto& p, models::Secao& s, auto&) {
             p.furos.clear();
             s.furos.clear();
             for (int i = 0; i < 40; ++i) {
                 p.furos.push_back(furo(i + 1, i, 800 + (i % 3), 8 + i % 5));
                 s.furos << p.furos.back().nome();
             }
         }},
        {"30 boreholes, ten continued by ten rotary runs each, A3", "A3",
         [](models::Projeto& p, models::Secao& s, std::vector<mista::FuroMisto>& m) {
             p.furos.clear();
             s.furos.clear();
             for (int i = 0; i < 30; ++i) {
                 p.furos.push_back(furo(i + 1, 25.0 * i, 800 + (i % 4) * 0.7, 12 + i % 6, {"a", "b", "c"}));
                 s.furos << p.furos.back().nome();
             }
             // Takes boreholes 0, 3, 6 and so on up to 27, and continues them by 30 m, which
             // misto() divides into ten runs of 3 m. The first goes from 12 to 42 m.
             for (int k = 0; k < 10; ++k) {
                 const auto& f = p.furos[std::size_t(k * 3)];
                 m.push_back(misto(f.nome(), f.limite_sondagem, f.limite_sondagem + 30));
                 // misto() gives the same name to whatever it builds, so the ten are renamed to be
                 // distinct.
                 m.back().nome = QStringLiteral("SM-%1").arg(k + 1);
             }
         }},
        {"a straight section, boreholes far off it and close together, A4", "A4",
         [](models::Projeto& p, models::Secao& s, auto&) {
             s.projecao = "reta";
             p.furos.push_back(furo(4, 40, 811, 9));
             p.furos.back().coord_n = -1234.56;
             p.furos.push_back(furo(5, 41, 809.5, 31));
             p.furos.back().coord_n = 987.65;
             // The order of the list is not that of the coordinates: SP-004 (e = 40) and SP-005 (e
             // = 41) come before SP-002 (e = 35).
             s.furos = {"SP-001", "SP-004", "SP-005", "SP-002", "SP-003"};
         }},
        {"evenly spaced on a depth axis, A4", "A4",
         [](models::Projeto& p, models::Secao& s, auto&) {
             s.espacamento_uniforme = true;
             for (auto& f : p.furos) f.cota_boca = 0;
         }},
        {"the deepest column the sheet holds, A4", "A4",
         [](models::Projeto& p, models::Secao&, auto&) { p.furos[1].limite_sondagem = 58; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Built anew for each case, so that one case's changes do not reach the next. The section
        // is made before `mudar` runs, and the document after it, since it must see the changed
        // work.
        auto p = tres_furos();
        auto s = secao_de(p, c.folha);
        std::vector<mista::FuroMisto> mistos;
        c.mudar(p, s, mistos);
        // No exception is caught here: a hostile work in this list must still be one the sheet can
        // hold, and a refusal fails the test.
        const secao_pdf::PerfilPDF doc(p, s, DATA, mistos);
        const auto& l = doc.layout();
        // The frame every mark keeps inside, and the three boxes of the sheet.
        const QRectF moldura(secao_desenho::MARGEM, secao_desenho::MARGEM,
                             l.largura - 2 * secao_desenho::MARGEM, l.altura - 2 * secao_desenho::MARGEM);
        const QRectF legenda = secao_pdf::caixa_legenda(l.largura),
                     carimbo = secao_pdf::caixa_carimbo(l.largura);
        QRectF desenho = moldura;
        // With y up, setTop moves the lower edge on paper. The drawing's box thus begins above the
        // legend and reaches the top of the frame.
        desenho.setTop(legenda.bottom());

        pdf::Canvas canvas(true);
        doc.desenhar(canvas);
        // An operation does not say which box it belongs to, so it is held to the frame alone. The
        // half point allows for rounding.
        for (const auto& o : canvas.operations())
            if (const auto r = tinta(o))
                EXPECT_TRUE(r->left() >= moldura.left() - 0.5 && r->right() <= moldura.right() + 0.5 &&
                            r->top() >= moldura.top() - 0.5 && r->bottom() <= moldura.bottom() + 0.5)
                    << "page " << o.page << " op " << int(o.kind) << " " << o.text.toStdString() << " at ("
                    << r->left() << ", " << r->top() << ")–(" << r->right() << ", " << r->bottom() << ")";

        test::TempDir dir;
        const auto pdf = test::read_pdf(documento::gravar_em(doc, dir / "perfil.pdf"));
        ASSERT_TRUE(pdf.ok);
        ASSERT_EQ(int(pdf.pages.size()), doc.paginas());
        // There may be more pages than sheets of the section, so the exact count is compared with
        // paginas() and the layout gives just a lower bound.
        ASSERT_GE(pdf.pages.size(), l.folhas.size());
        for (std::size_t i = 0; i < pdf.pages.size(); ++i) {
            const auto& pg = pdf.pages[i];
            for (const auto& t : pg.texts) {
                // A word must lie whole in one of the three boxes. One that crosses from the
                // legend into the title block is refused, although it is still inside the frame.
                const bool no_desenho = dentro(t, desenho, pg.height),
                           na_legenda = dentro(t, legenda, pg.height),
                           no_carimbo = dentro(t, carimbo, pg.height);
                EXPECT_TRUE(no_desenho || na_legenda || no_carimbo)
                    << "page " << i + 1 << " '" << t.text << "' at (" << t.x << ", " << t.y << ") " << t.w
                    << "×" << t.h;
            }
        }
        // Every unit is named in full somewhere, never only cut short.
        std::string texto;
        // The pages are joined because a name may stand in full on a different page from its
        // layer. The search needs the name unbroken.
        for (const auto& pg : pdf.pages) texto += pg.all_text;
        for (const auto& it : secao_desenho::legenda(doc.perfil()))
            EXPECT_NE(texto.find(it.nome.toStdString()), std::string::npos) << it.nome.toStdString();
        // Staying in its box does not keep a word off its neighbours, so overlaps are looked for
        // separately.
        const auto sob = test::sobreposicoes(pdf);
        EXPECT_TRUE(sob.empty()) << test::descrever(sob);
    }
}

// Every water reading is labelled beside its column: the whole reading where
// it has room, else its depth alone (the first column's room ends at the
// area's edge, beyond which the elevations stand).
TEST(SecaoFolha, EveryWaterReadingIsLabelledBesideItsColumn) {
    auto p = *models::carregar_projeto(std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    const auto s = secao_pdf::secao_dos_furos({"SP-001", "SP-002", "SP-003"});
    const secao_pdf::PerfilPDF doc(p, s, DATA);
    test::TempDir dir;
    const auto pdf = test::read_pdf(documento::gravar_em(doc, dir / "perfil.pdf"));
    ASSERT_TRUE(pdf.ok);
    // The first page is enough: these three boreholes fill a single sheet, as the example test of
    // secao_pdf_test.cpp asserts.
    const auto& pg = pdf.pages[0];
    const auto& l = doc.layout();
    int lidas = 0;
    for (const auto& c : doc.perfil().colunas) {
        const double xc = l.x(l.folhas[0], c.estacao);
        for (const auto& li : nivel_agua::leituras(*c.furo)) {
            SCOPED_TRACE(li.rotulo().toStdString());
            // Poppler splits "6,10 m" into "6,10" and "m"; the number ends left of the column.
            const std::string numero = config::num_br(li.profundidade, 2).toStdString();
            // The height of the reading, at the collar's elevation less its depth, turned into the
            // top-down coordinate of the words.
            const double base = pg.height - l.y(c.cota - li.profundidade);
            bool achou = false;
            // The number must end left of the column's edge yet within 80 pt of its axis, so the
            // same number beside another column is less likely to count. Its middle may lie up to
            // 12 pt above or below the water, which leaves room for a label that was shifted.
            for (const auto& t : pg.texts)
                achou = achou || (t.text == numero && t.x + t.w < xc - secao_desenho::LARGURA_COLUNA / 2 &&
                                  t.x + t.w > xc - 80 && std::abs(t.y + t.h / 2 - base) < 12);
            EXPECT_TRUE(achou);
            ++lidas;
        }
    }
    // Without this the test would pass with nothing checked if the example lost its readings.
    EXPECT_GE(lidas, 3);
}
