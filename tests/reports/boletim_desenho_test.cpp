// What the borehole log draws where, read from the canvas's recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_boletim.h"
#include "boletim_apoio.h"
#include "pdf/taludex_caber.h"

using namespace taludex;
using boletim::BODY_BOTTOM;
using boletim::BODY_H;
using boletim::BODY_TOP;
using boletim::Coluna;
using pdf::Align;
using pdf::Font;
using pdf::Op;
using pdf::OpKind;

namespace {

// In PDF points. It absorbs floating-point error in sums such as 64 + 26.0 / 3 + 3 while still
// catching a shift of a hundredth of a point.
constexpr double TOL = 1e-3;

using test::amostra;
using test::desenhar;
using test::Registros;

// The pointers lead into ops, so the recording must be a named variable that outlives them;
// calling this on a temporary would leave them dangling. The match is on the whole string, so
// "3,20 m" does not find "N.A. inicial 3,20 m". Drawing order is kept.
std::vector<const Op*> textos(const std::vector<Op>& ops, int pagina, const QString& texto) {
    std::vector<const Op*> v;
    for (const Op& o : ops)
        if (o.kind == OpKind::Text && o.page == pagina && o.text == texto) v.push_back(&o);
    return v;
}

// A count other than one is recorded as a failure but does not stop the test. The result is null
// when nothing was found, so a caller that goes on to read the operation needs an ASSERT_NE first.
// With duplicates the first one drawn comes back.
const Op* texto_unico(const std::vector<Op>& ops, int pagina, const QString& texto) {
    const auto v = textos(ops, pagina, texto);
    EXPECT_EQ(v.size(), 1u) << texto.toStdString() << " on page " << pagina;
    return v.empty() ? nullptr : v.front();
}

// Texts of a page whose baseline lies at y, by the x they were drawn at.
std::map<double, QString> linha(const std::vector<Op>& ops, int pagina, double y) {
    // Two texts at the same rounded x share a key, and the one drawn later replaces the earlier.
    std::map<double, QString> m;
    // Rotated texts are left out because their y is in their own turned coordinates and could
    // match a baseline by chance. The x is rounded to hundredths so that it can be looked up
    // exactly by a value rounded the same way, as centro() gives.
    for (const Op& o : ops)
        if (o.kind == OpKind::Text && o.page == pagina && std::abs(o.y - y) < TOL && o.ctm.isIdentity() &&
            !o.text.isEmpty())
            m[std::round(o.x * 100) / 100] = o.text;
    return m;
}

// Takes the left edge and width of a column from the log's own layout and rounds the middle
// exactly as linha() rounds its keys; without the same rounding a lookup by double would miss. An
// empty borehole serves for all the tests, so they rely on the columns standing at the same place
// whatever the data.
double centro(Coluna col) {
    static const models::Furo f;
    static const models::Contrato k;
    static const models::Empresa e;
    static const models::ResponsavelTecnico rt;
    const auto [x, w] = boletim::BoletimPDF(f, k, e, rt)._cx(col);
    return std::round((x + w / 2) * 100) / 100;
}

// The y of a depth on a page covering d0..d0 + metros.
double y_de(double d, double d0, int metros) {
    // PDF y grows upwards while depth grows downwards, hence the subtraction. The top of the
    // page's range falls on BODY_TOP and d0 + metros falls BODY_H lower. On a page of 5 m from the
    // mouth, a depth of 1.5 m lies 0.3 of BODY_H under the top.
    return BODY_TOP - (d - d0) * BODY_H / metros;
}

// The margin of 0.001 per channel is smaller than one step of a hex colour (1/255, about 0.0039),
// so two neighbouring hex values are still told apart. Opacity is compared too: a translucent
// version of the right colour does not match unless alpha is given.
bool cor(const pdf::Color& c, const QString& hex, double alpha = 1.0) {
    const pdf::Color e = pdf::hex_color(hex, alpha);
    return std::abs(c.r - e.r) < 1e-3 && std::abs(c.g - e.g) < 1e-3 && std::abs(c.b - e.b) < 1e-3 &&
           std::abs(c.a - e.a) < 1e-3;
}
// The same comparison for colours given as fractions, used for the translucent tints. The alpha is
// part of what identifies a shade, as in the 0.22 of the casing and water bands.
bool rgb(const pdf::Color& c, double r, double g, double b, double a) {
    return std::abs(c.r - r) < 1e-3 && std::abs(c.g - g) < 1e-3 && std::abs(c.b - b) < 1e-3 &&
           std::abs(c.a - a) < 1e-3;
}

// The rectangle is in PDF coordinates, where y grows upwards, but QRectF counts it downwards:
// top() therefore holds the lower edge, BODY_BOTTOM, and bottom() the upper one. Comparisons with
// a recorded clip must pair the edges by these names, not by how they look on the sheet.
const QRectF CORPO(boletim::M, BODY_BOTTOM, boletim::CW, BODY_H);

// True only when the clip in force is the whole body. An operation with no clip gives false, and
// so does one clipped to something narrower, such as a band of the profile strip.
bool no_corpo(const Op& o) {
    return o.clip && std::abs(o.clip->left() - CORPO.left()) < TOL &&
           std::abs(o.clip->right() - CORPO.right()) < TOL && std::abs(o.clip->top() - CORPO.top()) < TOL &&
           std::abs(o.clip->bottom() - CORPO.bottom()) < TOL;
}

// Both texts are decoded from UTF-8 into strings of their own, so a pointer into a temporary, as
// in familia.toUtf8().constData(), only has to last for the call.
models::Camada camada(double topo, const char* texto, const char* familia = "") {
    models::Camada c;
    c.profundidade_topo = topo;
    c.classificacao = QString::fromUtf8(texto);
    c.familia = QString::fromUtf8(familia);
    return c;
}

// --- pages ----------------------------------------------------------------

TEST(Paginas, UmaPaginaPorFaixaComEscalaEContagem) {
    // A limit of 22.9 m needs two pages of 13 m. The mouth at elevation 100 makes each elevation
    // 100 minus the depth, so 7 m must read "93,00".
    models::Furo f;
    f.cota_boca = 100;
    f.limite_sondagem = 22.9;
    const auto ops = desenhar(f);
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const Op& o) { return o.kind == OpKind::ShowPage; }),
              2);
    ASSERT_NE(texto_unico(ops, 1, "1/2"), nullptr);
    ASSERT_NE(texto_unico(ops, 2, "2/2"), nullptr);

    // Page 1 covers 0..13 m and page 2 13..26 m: depth labels and elevations
    // centred 2 below each metre's line; those of the page's first and last
    // metre just inside the body, below and above their lines.
    struct {
        int pagina;
        // Depth 13 stands in the table twice, since it closes page 1 and opens page 2.
        int d;
        // Depth at the top of the page, from which y_de() measures.
        double d0;
        // Points from the metre's line to the label's baseline, negative when the label is below
        // the line. At the head of a page the label drops 5.8 and at the foot it rises 1.6, so
        // that neither leaves the body.
        double desvio;
    } const marcas[] = {{1, 0, 0, -5.8},   {1, 7, 0, -2},   {1, 13, 0, 1.6},
                        {2, 13, 13, -5.8}, {2, 20, 13, -2}, {2, 26, 13, 1.6}};
    for (const auto& m : marcas) {
        const double y = y_de(m.d, m.d0, 13) + m.desvio;
        const auto l = linha(ops, m.pagina, y);
        // A missing label is compared as an empty text, so the failure shows what was expected
        // instead of at() throwing.
        EXPECT_EQ(l.count(centro(Coluna::prof)) ? l.at(centro(Coluna::prof)) : "", QString::number(m.d))
            << m.pagina << " " << m.d;
        EXPECT_EQ(l.count(centro(Coluna::cota)) ? l.at(centro(Coluna::cota)) : "",
                  config::num_br(100.0 - m.d, 2))
            << m.pagina << " " << m.d;
    }
    // The hole has no samples, so a "14" here could only be a depth label that ran past the page's
    // last metre; the same goes for "12" on page 2.
    EXPECT_TRUE(textos(ops, 1, "14").empty());
    EXPECT_TRUE(textos(ops, 2, "12").empty());
}

// With neither samples nor a limit the final depth is 0, yet a page is still drawn, with a body of
// 3 m.
TEST(Paginas, FuroSemAmostrasTemUmaPaginaDeTresMetros) {
    const auto ops = desenhar(models::Furo{});
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const Op& o) { return o.kind == OpKind::ShowPage; }),
              1);
    EXPECT_NE(texto_unico(ops, 1, "1/1"), nullptr);
    const double px = centro(Coluna::prof);
    // operator[] on the returned map yields an empty string for a label that was not drawn, which
    // then fails the comparison.
    EXPECT_EQ(linha(ops, 1, y_de(3, 0, 3) + 1.6)[px], "3");  // the page's last metre: above its line
    // Depth 4 would fall a third of the body's height below its foot.
    EXPECT_FALSE(linha(ops, 1, y_de(4, 0, 3) - 2).count(px));
    // Final depth 0 sits on the body top: the end box hangs from there.
    const Op* lim = texto_unico(ops, 1, "LIMITE DE SONDAGEM");
    ASSERT_NE(lim, nullptr);
    EXPECT_NEAR(lim->y, BODY_TOP - 9, TOL);
}

// --- sheet frame ------------------------------------------------------------

struct CasoTexto {
    const char* texto;
    Font fonte;
    double tamanho;
    // Hex text, turned into a colour by cor().
    QString cor;
    // The anchor that goes with the alignment, not always the left edge: for Centre it is the
    // middle of the text and for Right its end. "1/2", for example, is anchored at 565.2756, 4
    // points inside the frame's right edge at 569.2756.
    double x, y;
    Align alinhamento;
};

// Compares each fixed text of the sheet with its font, size, colour, anchor and alignment. The
// client is left empty on purpose, to show the dash, and the limit of 22.9 m gives two pages, so
// the frame is checked on both.
TEST(Moldura, TextosDoCabecalhoIdentificacaoColunasERodape) {
    models::Furo f;
    f.limite_sondagem = 22.9;
    f.data_termino = "14/01/2026";
    f.sondador = "Ana";
    Registros r;
    r.empresa.nome = "Geo Teste";
    r.empresa.contato = "(61) 3333-0000";
    r.empresa.endereco = "Rua A, 1";
    r.rt.nome = "Maria";
    r.rt.registro = "CREA 1";
    r.contrato.obra = "Obra";
    r.contrato.local = "Local";
    const auto ops = desenhar(f, r);

    using namespace config;
    // Feet of the header, of the identification block and of the column heads; the offsets in the
    // table are counted upwards from them. The column heads stand directly on the body, so their
    // foot is BODY_TOP.
    const double yh = 755.8898, y0 = 667.8898, yc = BODY_TOP;
    // bx is the left edge of the box at the header's right end. The box is 86 wide, which is why
    // its centred texts are at bx + 43 and its right edge, 569.2756, is also the frame's (26 +
    // CW). midx splits the identification block at 56 % of its width.
    const double bx = 483.2756, midx = 26 + 0.56 * boletim::CW, cw = boletim::CW;
    const CasoTexto casos[] = {
        // header
        {"0001/26", Font::HelveticaBold, 11, BRAND_DEEP_BLUE, bx + 43, yh + 46, Align::Centre},
        {"SP-001", Font::HelveticaBold, 10, COLOR_TEXT, bx + 43, yh + 29, Align::Centre},
        {"Página", Font::Helvetica, 6, COLOR_MUTED, bx + 4, yh + 15, Align::Left},
        {"Data", Font::Helvetica, 6, COLOR_MUTED, bx + 4, yh + 3, Align::Left},
        {"1/2", Font::Helvetica, 7, COLOR_TEXT, 565.2756, yh + 15, Align::Right},
        {"14/01/2026", Font::Helvetica, 7, COLOR_TEXT, 565.2756, yh + 3, Align::Right},
        {"Geo Teste", Font::HelveticaBold, 15, BRAND_DEEP_BLUE, 90, yh + 40, Align::Left},
        {"Sondagem de Reconhecimento a Percussão", Font::HelveticaBold, 11, COLOR_TEXT, 90, yh + 24,
         Align::Left},
        // identification block: labels, values, the empty client as a dash
        {"Cliente:", Font::Helvetica, 6.6, COLOR_MUTED, 31, y0 + 76, Align::Left},
        {"—", Font::Helvetica, 7.2, COLOR_TEXT, 31 + 42, y0 + 76, Align::Left},
        {"Amostrador ext/int:", Font::Helvetica, 6.6, COLOR_MUTED, midx + 8, y0 + 76, Align::Left},
        {"2\" / 1.3/8\"", Font::Helvetica, 7.2, COLOR_TEXT, midx + 8 + 96, y0 + 76, Align::Left},
        {"75 cm", Font::Helvetica, 7.2, COLOR_TEXT, midx + 8 + 96, y0 + 63, Align::Left},
        {"65 kgf", Font::Helvetica, 7.2, COLOR_TEXT, midx + 8 + 96, y0 + 50, Align::Left},
        {"Cota da boca:", Font::Helvetica, 6.6, COLOR_MUTED, 31, y0 + 33, Align::Left},
        {"Revestimento:", Font::Helvetica, 6.6, COLOR_MUTED, 26 + 0.24 * cw, y0 + 33, Align::Left},
        // 13 m over each page's body: the scale really drawn, not the stored "1:100".
        {"1:68", Font::Helvetica, 7.2, COLOR_TEXT, 26 + 0.45 * cw + 52, y0 + 33, Align::Left},
        {"Ausente", Font::HelveticaBold, 7.2, COLOR_TEXT, 26 + 0.62 * cw + 54, y0 + 33, Align::Left},
        {"- / - / - / -", Font::Helvetica, 7.2, COLOR_TEXT, 26 + 0.8 * cw + 38, y0 + 33, Align::Left},
        {"; WGS84", Font::Helvetica, 7.2, COLOR_TEXT, 31 + 60, y0 + 20, Align::Left},
        {"Sistema:", Font::Helvetica, 6.6, COLOR_MUTED, 26 + 0.45 * cw, y0 + 20, Align::Left},
        {"manual", Font::Helvetica, 7.2, COLOR_TEXT, 26 + 0.45 * cw + 36, y0 + 20, Align::Left},
        {"Ana", Font::Helvetica, 7.2, COLOR_TEXT, 26 + 0.8 * cw + 46, y0 + 20, Align::Left},
        {"Perfuração:   TC = Trado Concha    TH = Trado Helicoidal    TO = Trado Oco    "
         "CA = Circulação de Água    CL = Circulação de Lama    RT = Rotativa",
         Font::Helvetica, 5.8, COLOR_MUTED, 31, y0 + 4, Align::Left},
        // column heads
        {"N.A.", Font::HelveticaBold, 5.6, COLOR_TEXT, 32.5, yc + 22, Align::Centre},
        {"Perf", Font::HelveticaBold, 5.4, COLOR_TEXT, 47, yc + 15, Align::Centre},
        {"Ensaio SPT", Font::HelveticaBold, 5.6, COLOR_TEXT, 71.5, yc + 25, Align::Centre},
        {"2ª", Font::HelveticaBold, 5.8, COLOR_TEXT, 71.5, yc + 5, Align::Centre},
        {"Nº Golpes / 30 cm", Font::HelveticaBold, 5.4, COLOR_TEXT, 114, yc + 25, Align::Centre},
        {"2ª e 3ª", Font::HelveticaBold, 5.4, COLOR_TEXT, 127, yc + 6, Align::Centre},
        {"(m)", Font::HelveticaBold, 5.6, COLOR_TEXT, 174, yc + 15, Align::Centre},
        {"Resistência × Profundidade", Font::HelveticaBold, 5.6, COLOR_TEXT, 247, yc + 25, Align::Centre},
        {"— 1ª+2ª", Font::Helvetica, 4.8, SPT_CURVE_12, 186 + 0.28 * 122, yc + 17, Align::Centre},
        {"-- 2ª+3ª", Font::Helvetica, 4.8, SPT_CURVE_23, 186 + 0.72 * 122, yc + 17, Align::Centre},
        {"40", Font::Helvetica, 4.8, COLOR_MUTED, 186 + 0.8 * 122, yc + 4, Align::Centre},
        {"Perfil", Font::HelveticaBold, 5.0, COLOR_TEXT, 321, yc + 17, Align::Centre},
        {"qa", Font::HelveticaBold, 4.8, BRAND_DEEP_BLUE, 351, yc + 26, Align::Centre},
        {"kgf/cm²", Font::Helvetica, 4.4, COLOR_MUTED, 351, yc + 18, Align::Centre},
        {"Classificação do Material", Font::HelveticaBold, 6.4, COLOR_TEXT, 390 + 179.2756 / 2, yc + 16,
         Align::Centre},
        // footer
        {"Compacidade / Consistência", Font::HelveticaBold, 5.6, COLOR_TEXT, 29, 82, Align::Left},
        {"Areias / siltes arenosos", Font::Helvetica, 5.2, COLOR_TEXT, 29, 64 + 26.0 / 3 + 3, Align::Left},
        {"Argilas / siltes argilosos", Font::Helvetica, 5.2, COLOR_TEXT, 29, 67, Align::Left},
        // Six cells: the clays' six steps, the sands' five.
        {"Medianamente compacta(o)", Font::Helvetica, 5.0, COLOR_TEXT, 176 + 2.5 * 65.54593,
         64 + 26.0 / 3 + 3, Align::Centre},
        {"Rija(o)", Font::Helvetica, 5.0, COLOR_TEXT, 176 + 3.5 * 65.54593, 67, Align::Centre},
        {"Muito rija(o)", Font::Helvetica, 5.0, COLOR_TEXT, 176 + 4.5 * 65.54593, 67, Align::Centre},
        {"Dura(o)", Font::Helvetica, 5.0, COLOR_TEXT, 176 + 5.5 * 65.54593, 67, Align::Centre},
        {"6", Font::HelveticaBold, 5.4, BRAND_DEEP_BLUE, 176 + 5.5 * 65.54593, 82, Align::Centre},
        {"Rua A, 1", Font::Helvetica, 6.2, COLOR_MUTED, 29, 44, Align::Left},
        {"(61) 3333-0000", Font::Helvetica, 6.2, COLOR_MUTED, 29, 35, Align::Left},
        {"Maria", Font::HelveticaBold, 6.2, COLOR_TEXT, 463.0532, 34, Align::Centre},
        {"Engenheiro Civil · CREA 1", Font::Helvetica, 5.6, COLOR_MUTED, 463.0532, 27, Align::Centre},
    };
    for (int pagina : {1, 2})
        for (const CasoTexto& c : casos) {
            const QString t = QString::fromUtf8(c.texto);
            // The page number is the one text in the table that changes from page to page.
            if (pagina == 2 && t == "1/2") continue;
            SCOPED_TRACE(c.texto);
            const Op* o = nullptr;
            // Some texts, such as the dash of an empty field, may stand at several places, so the
            // text alone does not pick the right one. A text drawn at the wrong place therefore
            // shows up as not found.
            for (const Op* v : textos(ops, pagina, t))
                if (std::abs(v->x - c.x) < TOL && std::abs(v->y - c.y) < TOL) o = v;
            ASSERT_NE(o, nullptr) << "page " << pagina;
            EXPECT_EQ(o->font, c.fonte);
            EXPECT_DOUBLE_EQ(o->size, c.tamanho);
            EXPECT_TRUE(cor(o->fill_color, c.cor));
            EXPECT_NEAR(o->x, c.x, TOL);
            EXPECT_NEAR(o->y, c.y, TOL);
            EXPECT_EQ(o->align, c.alinhamento);
            // The frame is drawn outside the body's clip. If that clip were still in force, the
            // header and the footer would be cut away.
            EXPECT_FALSE(o->clip.has_value());
        }
    // The legend's level numbers and both scales, one per cell: six cells,
    // the sixth for the clays' "dura" alone.
    for (int i = 0; i < 6; ++i) {
        const auto l = linha(ops, 1, 82);
        // The row titles take the first 150 points of the width, and the rest is split into six
        // cells from x = 176, each 65.55 wide. The last cell is centred on 176 + 5.5 * 65.54593 =
        // 536.50, rounded as linha() rounds its keys.
        const double cx = std::round((176 + (i + 0.5) * (boletim::CW - 150) / 6) * 100) / 100;
        // Stops here when the cell is empty, because the next check reads it with at().
        ASSERT_TRUE(l.count(cx)) << i;
        EXPECT_EQ(l.at(cx), QString::number(i + 1));
        const auto comp = linha(ops, 1, 64 + 26.0 / 3 + 3);
        // The sands have five steps, so the sixth cell of their row must stay empty. The condition
        // on i also keeps the index within those five.
        EXPECT_EQ(comp.count(cx) ? comp.at(cx) : QString(), i < 5 ? config::LEGENDA_COMP[i] : QString());
        EXPECT_EQ(linha(ops, 1, 67).at(cx), config::LEGENDA_CONS[i]);
    }
}

// A typed level replaces "Ausente" and a typed description replaces the default title. The second
// drawing sets only the absence flag and leaves the level as it was, to show which of the two
// wins.
TEST(Moldura, NivelDaguaEDescricaoInformados) {
    models::Furo f;
    f.na_inicial = 3.2;
    f.descricao = "Sondagem da guarita";
    f.coordenadas = "E 1 / N 2";
    // An empty datum still leaves the separator, so the coordinates are expected with "; " at
    // their end.
    f.datum = "";
    const auto ops = desenhar(f);
    // The N.A. column also writes this level, but within a longer label. Since whole texts are
    // compared, only the value in the identification block counts here.
    const Op* na = texto_unico(ops, 1, "3,20 m");
    ASSERT_NE(na, nullptr);
    EXPECT_EQ(na->font, Font::HelveticaBold);
    EXPECT_NE(texto_unico(ops, 1, "Sondagem da guarita"), nullptr);
    EXPECT_TRUE(textos(ops, 1, "Sondagem de Reconhecimento a Percussão").empty());
    EXPECT_NE(texto_unico(ops, 1, "E 1 / N 2; "), nullptr);

    // Flagged absent wins over a typed level.
    f.na_ausente = true;
    const auto ops2 = desenhar(f);
    EXPECT_NE(texto_unico(ops2, 1, "Ausente"), nullptr);
    EXPECT_TRUE(textos(ops2, 1, "3,20 m").empty());
}

TEST(Moldura, FaixaLateralLidaDeBaixoParaCima) {
    const auto ops = desenhar(models::Furo{});
    const Op* o = texto_unico(ops, 1, "CONFORME NBR 6484:2020");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->font, Font::Helvetica);
    EXPECT_DOUBLE_EQ(o->size, 5.4);
    EXPECT_TRUE(cor(o->fill_color, config::COLOR_MUTED));
    // The recorded x and y are in the rotated system, and the matrix carries them to the page. The
    // comparison is therefore with the place on the sheet.
    const QPointF origem = o->ctm.map(QPointF(o->x, o->y));
    EXPECT_NEAR(origem.x(), 589.2756, TOL);
    EXPECT_NEAR(origem.y(), 100, TOL);
    // One unit along the baseline must become one unit straight up the page. That proves both the
    // quarter turn to the left and that the text is not scaled.
    const QPointF adiante = o->ctm.map(QPointF(o->x + 1, o->y)) - origem;
    EXPECT_NEAR(adiante.x(), 0, 1e-9);
    EXPECT_NEAR(adiante.y(), 1, 1e-9);
}

TEST(Moldura, SemLogoOQuadradoFicaVazio) {
    // The firm signs its log: without a company logo (or with one that
    // cannot be read) no picture and no product mark stand in the square.
    Registros sem_logo;
    Registros quebrado;
    // A path that leads to no file stands for any logo that cannot be read; it must give the same
    // empty square as no path at all.
    quebrado.empresa.logo_path = "/nao/existe/logo.png";
    for (const Registros* reg : {&sem_logo, &quebrado}) {
        const auto ops = desenhar(models::Furo{}, *reg);
        for (const Op& o : ops) {
            if (o.page != 1) continue;
            EXPECT_NE(o.kind, OpKind::Image);
            EXPECT_NE(o.kind, OpKind::Arc);
            if (o.kind == OpKind::Circle) {
                // The graph's markers are circles too, so circles are allowed up to the top of the
                // body. Higher than that they would belong to a mark in the header.
                EXPECT_LE(o.y, BODY_TOP);
            }
        }
    }
}

// --- sample rows ------------------------------------------------------------

struct CasoLinha {
    // Names the case in the failure message.
    const char* nome;
    // Every case uses a depth of 1 m, because the test looks for the row at one fixed height.
    models::AmostraCampo amostra;
    const char* camada;  // classification of the only layer, "" for none
    // Expected texts by column (empty: nothing drawn there).
    const char *rev, *s1, *s2, *s3, *g12, *g23, *comp, *cons, *qa;
    // The centimetres of a segment short of 15 cm, on the line under the row.
    const char *cm1 = "", *cm2 = "", *cm3 = "";
};

// Changes a copy of the sample, so that a case of the table fits in one expression. The parameter
// is a plain function pointer: the lambdas passed here convert to it because they capture nothing,
// and one with a capture would not compile.
models::AmostraCampo com(models::AmostraCampo a, void (*f)(models::AmostraCampo&)) {
    f(a);
    return a;
}

// Each case draws a single sample and compares the whole row, empty columns included. The sums of
// a short segment add blows and centimetres alike: 30 and 25 blows with 8 cm in the third segment
// give "55/23", from 15 + 8. The qa follows the second sum in proportion: in sand 7 blows give
// 0,43, 5 give 0,31 and a refusal, counted as 50, gives 3,06.
TEST(LinhaDeAmostra, TextosPorColuna) {
    const CasoLinha casos[] = {
        {"golpes em areia", amostra(1.0, 2, 3, 4), "Areia fina siltosa", "CA", "2", "3", "4", "5", "7", "2",
         "", "0,43"},
        {"golpes em argila", amostra(1.0, 2, 3, 4), "Argila siltosa mole", "CA", "2", "3", "4", "5", "7", "",
         "3", "0,24"},
        {"sem camada conta como generico", amostra(1.0, 0, 0, 12), "", "CA", "0", "0", "12", "0", "12", "3",
         "", "0,57"},
        {"peso da haste", com(amostra(1.0, 1, 1, 1), [](auto& a) { a.ph = true; }), "Areia", "CA", "PH", "PH",
         "PH", "PH", "PH", "1", "", "0,12"},
        {"peso do martelo", com(amostra(1.0, 1, 2, 3), [](auto& a) { a.pm = true; }), "Areia", "CA", "PM",
         "PM", "PM", "3", "5", "2", "", "0,31"},
        {"penetracao parcial",
         com(amostra(1.0, {}, {}, {}),
             [](auto& a) {
                 // Blows recorded without separate segments: both sums show them over their
                 // centimetres, and the three segment columns stay blank.
                 a.frac_golpes = 30;
                 a.frac_cm = 10;
                 // Replaces the "CA" that a new sample carries, as the first cases show.
                 a.perfuracao = "TH";
             }),
         // A refusal counts as N = 50: the highest class and its qa.
         "Areia", "TH", "", "", "", "30/10", "30/10", "5", "", "3,06"},
        // A short segment: its blows on the row, its centimetres under them.
        {"3o segmento parcial", com(amostra(1.0, 10, 30, 25), [](auto& a) { a.p3_cm = 8; }), "Areia", "CA",
         "10", "30", "25", "40", "55/23", "5", "", "3,06", "", "", "/8"},
        {"2o segmento parcial em argila", com(amostra(1.0, 12, 30, {}), [](auto& a) { a.p2_cm = 10; }),
         "Argila siltosa", "CA", "12", "30", "", "42/25", "30/10", "", "6", "1,70", "", "/10", ""},
        // The sand leads a clayey sand: compactness and the sand's factor.
        {"areia argilosa", amostra(1.0, 2, 3, 4), "Areia fina argilosa, fofa(o)", "CA", "2", "3", "4", "5",
         "7", "2", "", "0,43"},
        {"parcial sem centimetros",
         com(amostra(1.0, {}, {}, {}),
             [](auto& a) {
                 // Without centimetres the sums show the bare number and the sample does not count
                 // as a refusal. It is graded as 30 blows, which gives class 4 and 1,84, where 30
                 // blows for 10 cm gave class 5 and 3,06.
                 a.frac_golpes = 30;
                 a.frac_cm = 0;
             }),
         "Areia", "CA", "", "", "", "30", "30", "4", "", "1,84"},
        {"sem golpes", com(amostra(1.0, {}, {}, {}), [](auto& a) { a.perfuracao = ""; }), "Areia", "", "", "",
         "", "", "", "", "", "—"},
        {"so o primeiro segmento", amostra(1.0, 2, {}, {}), "Areia", "CA", "2", "", "", "2", "", "", "", "—"},
    };
    for (const CasoLinha& c : casos) {
        SCOPED_TRACE(c.nome);
        models::Furo f;
        f.amostras = {c.amostra};
        // Tests the first character, so an empty text leaves the borehole without layers.
        if (*c.camada) f.camadas = {camada(0, c.camada)};
        const auto ops = desenhar(f);
        // The row of a sample at 1 m stands on the y of 1.5 m (page of 5 m).
        const double y = y_de(1.5, 0, 5);
        // All upright texts on the row's baseline, whatever their column. The depth labels do not
        // interfere, as they stand next to the whole metres.
        const auto l = linha(ops, 1, y);
        const std::pair<Coluna, const char*> esperado[] = {
            {Coluna::rev, c.rev},   {Coluna::s1, c.s1},     {Coluna::s2, c.s2},
            {Coluna::s3, c.s3},     {Coluna::g12, c.g12},   {Coluna::g23, c.g23},
            {Coluna::comp, c.comp}, {Coluna::cons, c.cons}, {Coluna::qa, c.qa},
        };
        // Number of columns that should hold a text. Comparing it with the size of the row catches
        // a text in a column that the table does not list.
        size_t n = 0;
        for (const auto& [col, t] : esperado) {
            const double x = centro(col);
            EXPECT_EQ(l.count(x) ? l.at(x) : QString(), QString::fromUtf8(t)) << "column " << int(col);
            n += *t ? 1 : 0;
        }
        EXPECT_EQ(l.size(), n) << "texts outside the expected columns";
        // The centimetres of a short segment stand on a baseline of their own, 5.2 points under
        // the row.
        const auto sob = linha(ops, 1, y - 5.2);
        const std::pair<Coluna, const char*> cms[] = {
            {Coluna::s1, c.cm1}, {Coluna::s2, c.cm2}, {Coluna::s3, c.cm3}};
        size_t m = 0;
        for (const auto& [col, t] : cms) {
            const double x = centro(col);
            EXPECT_EQ(sob.count(x) ? sob.at(x) : QString(), QString::fromUtf8(t))
                << "under column " << int(col);
            m += *t ? 1 : 0;
        }
        EXPECT_EQ(sob.size(), m) << "texts under the row outside the segments";
    }
}

TEST(LinhaDeAmostra, FontesECores) {
    // One driven by the rod's weight, one by the hammer's and one by blows, a metre apart, so that
    // each row can be told by its text or by its height.
    models::Furo f;
    f.amostras = {com(amostra(1.0, 1, 1, 1), [](auto& a) { a.ph = true; }),
                  com(amostra(2.0, 1, 2, 3), [](auto& a) { a.pm = true; }), amostra(3.0, 2, 3, 4)};
    f.camadas = {camada(0, "Areia fina")};
    const auto ops = desenhar(f);
    for (const Op& o : ops) {
        // Keeps to texts drawn under the body's clip, so the header, the column heads and the
        // footer are not held to the row's fonts.
        if (o.kind != OpKind::Text || o.page != 1 || !no_corpo(o)) continue;
        if (o.text == "PH") {
            // Only the colour is checked here, as the font of "PH" depends on the column; the loop
            // further down takes care of that.
            EXPECT_TRUE(cor(o.fill_color, config::COLOR_DANGER));
        } else if (o.text == "PM") {
            EXPECT_EQ(o.font, Font::HelveticaBold);
            EXPECT_DOUBLE_EQ(o.size, 5.4);
            EXPECT_TRUE(rgb(o.fill_color, 0.2, 0.4, 0.8, 1));
        } else if (o.text == "0,43") {  // qa of N 7 in sand
            EXPECT_EQ(o.font, Font::HelveticaBold);
            EXPECT_DOUBLE_EQ(o.size, 5.4);
            EXPECT_TRUE(cor(o.fill_color, config::BRAND_DEEP_BLUE));
        } else if (std::abs(o.y - y_de(3.5, 0, 7)) < TOL && o.text != "0,43") {
            // The row of the third sample, drawn at 3.5 m on a page of 7 m. Its ordinary values
            // share one plain style, unlike the qa handled in the branch before.
            EXPECT_EQ(o.font, Font::Helvetica) << o.text.toStdString();
            EXPECT_DOUBLE_EQ(o.size, 5.8) << o.text.toStdString();
            EXPECT_TRUE(cor(o.fill_color, config::COLOR_TEXT)) << o.text.toStdString();
        }
    }
    // PH: bold in the blow columns, regular in the sums.
    for (const Op* o : textos(ops, 1, "PH")) {
        const bool soma =
            std::abs(o->x - centro(Coluna::g12)) < TOL || std::abs(o->x - centro(Coluna::g23)) < TOL;
        EXPECT_EQ(o->font, soma ? Font::Helvetica : Font::HelveticaBold);
        EXPECT_DOUBLE_EQ(o->size, soma ? 5.8 : 5.4);
    }
    // "PH" fills the three segment columns and both sums, hence five.
    EXPECT_EQ(textos(ops, 1, "PH").size(), 5u);
    // "PM" fills the segment columns alone, because the sums of such a sample are still written as
    // numbers (3 and 5).
    EXPECT_EQ(textos(ops, 1, "PM").size(), 3u);
}

TEST(LinhaDeAmostra, PertoDaDivisaImpressaUmaVezNaPaginaQueTemALinha) {
    // Page 1 covers 0..13 m, page 2 13..26 m; a row is drawn half a metre
    // below its sample's depth.
    struct {
        // Depth of the sample, not of its row: 12.45 is drawn at 12.95 and stays on page 1, 12.5
        // falls exactly on the foot of page 1, and 12.90 is drawn at 13.40, on page 2, although
        // the sample itself lies above the division.
        double p;
        int pagina;
    } const casos[] = {{12.45, 1}, {12.5, 1}, {12.90, 2}, {13.00, 2}, {13.10, 2}};
    for (const auto& caso : casos) {
        models::Furo f;
        f.limite_sondagem = 22.9;
        // The second and third segments add up to 55 and the first and second to 33, so the text
        // "55" marks the row without being mistaken for another value.
        f.amostras = {amostra(caso.p, 11, 22, 33)};
        const auto ops = desenhar(f);
        const auto v1 = textos(ops, 1, "55");
        const auto v2 = textos(ops, 2, "55");
        // Counts both pages together: a row near the division must be neither repeated nor lost.
        ASSERT_EQ(v1.size() + v2.size(), 1u) << caso.p;
        const Op& o = *(caso.pagina == 1 ? v1 : v2).at(0);
        EXPECT_EQ(o.page, caso.pagina) << caso.p;
        EXPECT_TRUE(no_corpo(o));
        EXPECT_NEAR(o.y, y_de(caso.p + 0.5, caso.pagina == 1 ? 0 : 13, 13), TOL) << caso.p;
        // Its baseline lies inside the body of its page.
        EXPECT_GE(o.y, BODY_BOTTOM - TOL) << caso.p;
        // The two ends differ on purpose: a row may stand on the foot of its page but not on its
        // top edge, so a depth equal to the division belongs to the page above it.
        EXPECT_LT(o.y, BODY_TOP) << caso.p;
    }
}

// --- graph ------------------------------------------------------------------

TEST(Grafico, PontosCurvasEMarcadores) {
    // Three samples with growing blows; the last adds up to 70 in its second and third segments,
    // beyond the graph's scale of 50.
    models::Furo f;
    f.amostras = {amostra(1.0, 2, 3, 4), amostra(2.0, 5, 6, 7), amostra(3.0, 10, 30, 40)};
    const auto ops = desenhar(f);
    // The scale comes from the same plan that the log uses, so the expected points follow the page
    // instead of a fixed number of metres.
    const int metros = boletim::plano_paginas(calc::profundidade_final(f)).metros_por_pagina;
    const auto series = calc::series_grafico(f);
    // Turns a series into points of the sheet. The graph starts at x = 186 and 50 blows take its
    // 122 points, so 7 blows fall at 186 + 17.08 = 203.08; anything above 50 is held at the right
    // edge, 308.
    const auto pontos = [&](const std::vector<std::pair<double, int>>& s) {
        std::vector<QPointF> v;
        for (const auto& [d, n] : s) v.emplace_back(186 + std::min(n, 50) / 50.0 * 122, y_de(d, 0, metros));
        return v;
    };
    const auto p12 = pontos(series.c12);
    const auto p23 = pontos(series.c23);
    ASSERT_EQ(p12.size(), 3u);
    EXPECT_NEAR(p12[0].y(), y_de(1.45, 0, metros), TOL);  // bottom of the 45 cm drive
    EXPECT_NEAR(p23[2].x(), 308, TOL);                    // 70 blows drawn as 50

    std::vector<const Op*> linhas, discos12, discos23;
    for (const Op& o : ops) {
        if (o.kind == OpKind::Polyline) linhas.push_back(&o);
        // The markers of the two curves are told apart by radius: 1.5 for the first sum and 1.2
        // for the second.
        if (o.kind == OpKind::Circle && o.fill && std::abs(o.radius - 1.5) < 1e-9) discos12.push_back(&o);
        if (o.kind == OpKind::Circle && o.fill && std::abs(o.radius - 1.2) < 1e-9) discos23.push_back(&o);
    }
    // The order of the two matters in what follows, as the curve drawn later lies over the other
    // where they cross.
    ASSERT_EQ(linhas.size(), 2u);
    // 2nd + 3rd first, dashed 2/2, width 1.0; then 1st + 2nd solid, width 1.4.
    EXPECT_TRUE(cor(linhas[0]->stroke_color, config::SPT_CURVE_23));
    EXPECT_EQ(linhas[0]->dash, (std::vector<double>{2, 2}));
    EXPECT_DOUBLE_EQ(linhas[0]->line_width, 1.0);
    EXPECT_TRUE(cor(linhas[1]->stroke_color, config::SPT_CURVE_12));
    EXPECT_TRUE(linhas[1]->dash.empty());
    EXPECT_DOUBLE_EQ(linhas[1]->line_width, 1.4);
    // Same number of points, in the same order, each within the tolerance. The size is compared
    // first so that the loop can index both lists.
    const auto mesmos = [](const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].x() - b[i].x()) > TOL || std::abs(a[i].y() - b[i].y()) > TOL) return false;
        return true;
    };
    EXPECT_TRUE(mesmos(linhas[0]->points, p23));
    EXPECT_TRUE(mesmos(linhas[1]->points, p12));
    ASSERT_EQ(discos12.size(), 3u);
    ASSERT_EQ(discos23.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(discos12[i]->x, p12[i].x(), TOL);
        EXPECT_NEAR(discos12[i]->y, p12[i].y(), TOL);
        EXPECT_TRUE(cor(discos12[i]->fill_color, config::SPT_CURVE_12));
        EXPECT_NEAR(discos23[i]->x, p23[i].x(), TOL);
        EXPECT_TRUE(cor(discos23[i]->fill_color, config::SPT_CURVE_23));
        EXPECT_TRUE(no_corpo(*discos12[i]));
    }
}

// A curve needs two points. With one sample each series leaves only its marker, which makes two
// circles in the body.
TEST(Grafico, UmPontoSoTemMarcadorSemCurva) {
    models::Furo f;
    f.amostras = {amostra(1.0, 2, 3, 4)};
    const auto ops = desenhar(f);
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const Op& o) { return o.kind == OpKind::Polyline; }));
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [](const Op& o) { return o.kind == OpKind::Circle && o.fill && o.y < BODY_TOP; }),
              2);
}

TEST(Grafico, MarcaDeImpenetravel) {
    models::Furo f;
    // The last sample has 25 + 26 = 51 blows in its second and third segments, enough for the
    // mark. Its test ends at 2.45 m, and the mark is expected at that final depth, not at the
    // sample's 2 m.
    f.amostras = {amostra(1.0, 2, 3, 4), amostra(2.0, 10, 25, 26)};  // N 51
    const auto ops = desenhar(f);
    const double final_ = calc::profundidade_final(f);
    const int metros = boletim::plano_paginas(final_).metros_por_pagina;
    const double yi = y_de(final_, 0, metros);
    const Op* linha_ = nullptr;
    const Op* sombra = nullptr;
    for (const Op& o : ops) {
        if (o.kind == OpKind::Line && cor(o.stroke_color, config::COLOR_DANGER)) linha_ = &o;
        // The shade is recognised by its very low opacity together with its colour.
        if (o.kind == OpKind::Rect && o.fill && rgb(o.fill_color, 0.84, 0.25, 0.27, 0.08)) sombra = &o;
    }
    ASSERT_NE(linha_, nullptr);
    EXPECT_NEAR(linha_->y, yi, TOL);
    EXPECT_NEAR(linha_->y2, yi, TOL);
    EXPECT_NEAR(linha_->x, 186, TOL);
    EXPECT_NEAR(linha_->x2, 308, TOL);
    EXPECT_EQ(linha_->dash, (std::vector<double>{4, 2}));
    EXPECT_DOUBLE_EQ(linha_->line_width, 1.5);
    ASSERT_NE(sombra, nullptr);
    EXPECT_FALSE(sombra->stroke);
    EXPECT_NEAR(sombra->x, 186, TOL);
    EXPECT_NEAR(sombra->w, 122, TOL);
    // Covers the graph from the line of the final depth down to the foot of the body.
    EXPECT_NEAR(sombra->y, BODY_BOTTOM, TOL);
    EXPECT_NEAR(sombra->y + sombra->h, yi, TOL);

    // Without the hard sample the deepest one has 7 blows, and the line must go away.
    f.amostras.pop_back();
    const auto sem = desenhar(f);
    EXPECT_TRUE(std::none_of(sem.begin(), sem.end(), [](const Op& o) {
        return o.kind == OpKind::Line && cor(o.stroke_color, config::COLOR_DANGER);
    }));
}

// --- profile strip ----------------------------------------------------------

TEST(Perfil, CadaFamiliaComSeuPadraoRecortadoNaFaixa) {
    // Goes through the whole table of patterns, so a family added there is tested without any
    // change here.
    for (const auto& [familia, padrao] : config::GEO_PATTERNS) {
        SCOPED_TRACE(familia.toStdString());
        models::Furo f;
        f.limite_sondagem = 10;
        // Both layers have the same classification and the second also names its family. The
        // colour expected below is the family's, so the test shows that a given family prevails
        // over the text.
        f.camadas = {camada(0, "Areia fina"), camada(3.5, "Areia fina", familia.toUtf8().constData())};
        const auto ops = desenhar(f);
        const double y_topo = y_de(3.5, 0, 13), y_base = y_de(10, 0, 13);

        // The band is clipped to itself and filled with the family's colour.
        auto it = std::find_if(ops.begin(), ops.end(), [&](const Op& o) {
            // The lower edge is what selects the second layer, as the first has the same x and
            // width but ends at 3.5 m.
            return o.kind == OpKind::ClipRect && std::abs(o.x - 308) < TOL && std::abs(o.w - 25) < TOL &&
                   std::abs(o.y - y_base) < TOL;
        });
        ASSERT_NE(it, ops.end());
        EXPECT_NEAR(it->y + it->h, y_topo, TOL);
        // In PDF coordinates, so top() is the lower edge here as well.
        const QRectF faixa(308, y_base, 25, y_topo - y_base);
        bool preenchida = false;
        // Counts what is drawn in the band besides its fill and the translucent white lines, that
        // is, the marks of the pattern itself.
        int marcas = 0;
        // The operations from the clip up to the next restore are the ones that belong to the
        // band. All of them must carry its clip, or the pattern would spill over the neighbouring
        // columns.
        for (auto o = it + 1; o != ops.end() && o->kind != OpKind::RestoreState; ++o) {
            if (o->kind == OpKind::SaveState) continue;
            ASSERT_TRUE(o->clip.has_value());
            EXPECT_NEAR(o->clip->left(), faixa.left(), TOL);
            EXPECT_NEAR(o->clip->right(), faixa.right(), TOL);
            EXPECT_NEAR(o->clip->top(), faixa.top(), TOL);
            EXPECT_NEAR(o->clip->bottom(), faixa.bottom(), TOL);
            if (o->kind == OpKind::Rect && o->fill && cor(o->fill_color, padrao.cor))
                preenchida = true;
            else if (o->kind != OpKind::Line || !rgb(o->stroke_color, 1, 1, 1, 0.9))
                ++marcas;
        }
        EXPECT_TRUE(preenchida);
        // Works both ways: a family with a plain fill must have no marks, and any other must have
        // at least one.
        EXPECT_EQ(marcas > 0, padrao.hatch != pdf::HATCH_FILL) << padrao.hatch.toStdString();

        // The top of a layer below the mouth is written beside the strip.
        // Two decimals and the decimal comma, as every depth of the log.
        const Op* rotulo = texto_unico(ops, 1, "3,50");
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->align, Align::Right);
        // One point to the left of the strip, whose edge is at 308. With right alignment the text
        // grows away from it.
        EXPECT_NEAR(rotulo->x, 307, TOL);
        EXPECT_NEAR(rotulo->y, y_topo + 1, TOL);
        EXPECT_EQ(rotulo->font, Font::Helvetica);
        EXPECT_DOUBLE_EQ(rotulo->size, 4.8);
        EXPECT_TRUE(textos(ops, 1, "0.00").empty());
    }
}

TEST(Perfil, CamadaDeEspessuraNulaNaoDesenhaFaixa) {
    models::Furo f;
    f.limite_sondagem = 5;
    // Two layers start at 2 m, so the one that comes first has no thickness. The bands left are 0
    // to 2 m and 2 to 5 m.
    f.camadas = {camada(0, "Areia"), camada(2, "Argila"), camada(2, "Silte")};
    const auto ops = desenhar(f);
    // A band is counted by its clip, which starts at the strip's left edge.
    const auto faixas = std::count_if(ops.begin(), ops.end(), [](const Op& o) {
        return o.kind == OpKind::ClipRect && std::abs(o.x - 308) < TOL;
    });
    EXPECT_EQ(faixas, 2);
}

// --- casing and water ---------------------------------------------------------

TEST(RevestimentoENivel, FaixasERotulosGirados) {
    models::Furo f;
    f.limite_sondagem = 10;
    f.revestimento = 8;
    f.na_inicial = 3.2;
    const auto ops = desenhar(f);
    const double y_rev = y_de(8, 0, 13), y_na = y_de(3.2, 0, 13);
    const Op* rev = nullptr;
    const Op* agua = nullptr;
    for (const Op& o : ops) {
        // The two shades share part of their columns, so they are told apart by colour and not by
        // position.
        if (o.kind == OpKind::Rect && o.fill && rgb(o.fill_color, 0.6, 0.6, 0.6, 0.22)) rev = &o;
        if (o.kind == OpKind::Rect && o.fill && rgb(o.fill_color, 0.42, 0.62, 0.85, 0.22)) agua = &o;
    }
    ASSERT_NE(rev, nullptr);
    // The casing's shade spans the first two columns, from 26 to 55, and goes from the top of the
    // body down to its depth.
    EXPECT_NEAR(rev->x, 26, TOL);
    EXPECT_NEAR(rev->w, 29, TOL);
    EXPECT_NEAR(rev->y, y_rev, TOL);
    EXPECT_NEAR(rev->y + rev->h, BODY_TOP, TOL);
    EXPECT_FALSE(rev->stroke);
    // The saturated ground is shaded from the water level down; the dry zone
    // above it is left clear.
    ASSERT_NE(agua, nullptr);
    EXPECT_NEAR(agua->x, 28, TOL);
    EXPECT_NEAR(agua->w, 9, TOL);
    EXPECT_NEAR(agua->y, BODY_BOTTOM, TOL);
    EXPECT_NEAR(agua->y + agua->h, y_na, TOL);

    // The casing's label ends just above its lower end, reading upwards.
    const Op* r = texto_unico(ops, 1, "Rev. 8,00 m");
    ASSERT_NE(r, nullptr);
    // The label is rotated, so its anchor has to go through the matrix to be compared with places
    // on the page.
    const QPointF pr = r->ctm.map(QPointF(r->x, r->y));
    EXPECT_NEAR(pr.x(), 26 + 4.6, TOL);
    // The label reads upwards and is centred, so half its width lies below the anchor. This puts
    // its lower end 2 points above the casing's line.
    EXPECT_NEAR(pr.y(), y_rev + 2 + r->width / 2, TOL);
    EXPECT_EQ(r->align, Align::Centre);
    EXPECT_DOUBLE_EQ(r->size, 4.4);
    // The water level says which reading it is, centred on its line.
    const Op* n = texto_unico(ops, 1, "N.A. inicial 3,20 m");
    ASSERT_NE(n, nullptr);
    const QPointF pn = n->ctm.map(QPointF(n->x, n->y));
    EXPECT_NEAR(pn.x(), 26 + 4.6, TOL);
    EXPECT_NEAR(pn.y(), y_na, TOL);
    EXPECT_TRUE(cor(n->fill_color, config::BRAND_DEEP_BLUE));
    // Maps a unit step to find the direction of the text: one point up the page.
    EXPECT_NEAR((n->ctm.map(QPointF(1, 0)) - n->ctm.map(QPointF(0, 0))).y(), 1, 1e-9);
    // The two labels stay apart.
    EXPECT_GT(pn.y() - n->width / 2, pr.y() + r->width / 2);
    // The open triangle stands on the water line.
    const Op* triangulo = texto_unico(ops, 1, "▽");
    ASSERT_NE(triangulo, nullptr);
    EXPECT_NEAR(triangulo->y, y_na - 0.3, TOL);
    // The triangle stands to the right of the rotated label and must end inside the N.A. column,
    // whose right edge is at 39.
    EXPECT_GT(triangulo->left, pn.x() + 1);
    EXPECT_LE(triangulo->left + triangulo->width, 39);

    // The casing line is dashed 3/2 and the water line solid blue.
    bool tracejada = false, linha_agua = false;
    for (const Op& o : ops) {
        // The casing's line crosses both columns, from 26 to 55. The water line is shorter: it
        // starts at 33.1, to the right of the rotated labels, and stops at 38.5, just inside its
        // column.
        if (o.kind == OpKind::Line && std::abs(o.y - y_rev) < TOL && o.dash == std::vector<double>{3, 2} &&
            std::abs(o.x - 26) < TOL && std::abs(o.x2 - 55) < TOL)
            tracejada = true;
        if (o.kind == OpKind::Line && std::abs(o.y - y_na) < TOL &&
            cor(o.stroke_color, config::BRAND_OCEAN_BLUE) && std::abs(o.x - 26 - 7.1) < TOL &&
            std::abs(o.x2 - 38.5) < TOL)
            linha_agua = true;
    }
    EXPECT_TRUE(tracejada);
    EXPECT_TRUE(linha_agua);
}

TEST(RevestimentoENivel, AusentesNaoDesenham) {
    models::Furo f;
    // A level is typed as well, to show that the flag alone decides: no shade, no triangle, only
    // the notice.
    f.na_inicial = 2;
    f.na_ausente = true;
    const auto ops = desenhar(f);
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const Op& o) {
        return o.kind == OpKind::Rect &&
               (rgb(o.fill_color, 0.42, 0.62, 0.85, 0.22) || rgb(o.fill_color, 0.6, 0.6, 0.6, 0.22));
    }));
    // A borehole that found no water says so in the column.
    EXPECT_NE(texto_unico(ops, 1, "N.A. não encontrado"), nullptr);
    EXPECT_TRUE(textos(ops, 1, "▽").empty());
}

// The casing is named once, on the page where it ends; one deeper than the
// sheets reach is named on the last page.
TEST(RevestimentoENivel, RevestimentoNomeadoUmaVez) {
    struct Caso {
        double revestimento;
        // Page that must name the casing. With a limit of 40 m the log has two pages, so a casing
        // of 200 m, deeper than both, is named on page 2.
        int pagina;
    };
    const Caso casos[] = {{4, 1}, {30, 2}, {200, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.revestimento);
        models::Furo f;
        f.limite_sondagem = 40;
        f.revestimento = c.revestimento;
        const auto ops = desenhar(f);
        const QString t = QStringLiteral("Rev. ") + config::metros_br(c.revestimento);
        // Counted over all pages, because a repeat on the other page is just what must not happen.
        int vezes = 0;
        for (const Op& o : ops)
            if (o.kind == OpKind::Text && o.text == t) {
                ++vezes;
                EXPECT_EQ(o.page, c.pagina);
            }
        EXPECT_EQ(vezes, 1);
    }
}

// Three readings, each with its label by its own triangle, in the order they
// lie down the column, none over another; the shade starts at the stabilised
// level.
TEST(RevestimentoENivel, TresLeiturasCadaUmaComSeuRotulo) {
    models::Furo f;
    // The page covers 13 m, about 42 points to the metre, so the levels at 3.1 and 3.2 m are some
    // 4 points apart. Labels written along the column are much longer than that and cannot all be
    // centred on their lines.
    f.limite_sondagem = 10;
    f.na_inicial = 2.6;
    f.na_estabilizado = 3.2;
    f.na_final = 3.1;
    f.revestimento = 4;  // its label wants the same place
    const auto ops = desenhar(f);
    struct Caso {
        const char* texto;
        double prof;
    };
    // In order of depth, which is not the order in which the readings are filled in. The loop
    // below needs it, as it compares each label with the one before.
    const Caso casos[] = {{"N.A. inicial 2,60 m", 2.6},
                          {"N.A. final 3,10 m", 3.1},
                          {"N.A. estabilizado 3,20 m", 3.2},
                          {"Rev. 4,00 m", 4}};
    // Lower end of the label above, moved down at each turn. It starts a point over the body's top
    // to leave the first label room to reach that edge.
    double acima = BODY_TOP + 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Op* o = texto_unico(ops, 1, c.texto);
        ASSERT_NE(o, nullptr);
        // The labels are rotated, so their width runs up the page and their ends lie half a width
        // above and below this middle.
        const double meio = o->ctm.map(QPointF(o->x, o->y)).y();
        EXPECT_LT(meio + o->width / 2, acima);  // below the label above it, apart
        acima = meio - o->width / 2;
        // Near its own line: on it, or joined to it by a leader.
        EXPECT_LT(std::abs(meio - y_de(c.prof, 0, 13)), 60);
    }
    EXPECT_EQ(textos(ops, 1, "▽").size(), 3u);
    const auto agua = std::find_if(ops.begin(), ops.end(), [](const Op& o) {
        return o.kind == OpKind::Rect && o.fill && rgb(o.fill_color, 0.42, 0.62, 0.85, 0.22);
    });
    ASSERT_NE(agua, ops.end());
    // The shade starts at the stabilised level of 3.2 m although the other two readings are higher
    // up.
    EXPECT_NEAR(agua->y + agua->h, y_de(3.2, 0, 13), TOL);
}

// --- classification column ------------------------------------------------------

TEST(Classificacao, TextoDaCamadaCortadoEmQuatroLinhas) {
    const QString longo = QStringLiteral(
        "Argila siltosa, com lentes milimétricas de areia, com concreções ferruginosas, muito porosa(o), "
        "mole a média(o), vermelha(o) variegada(o) cinza, colúvio (Co) sobre solo residual maduro de "
        "ardósia, com raízes e matéria orgânica nos primeiros centímetros da camada.");
    // Breaks the text with the same function, font and width as the column: 179.2756 less a margin
    // of 4 on each side. The expected lines thus follow the font's metrics instead of being typed
    // in.
    const QStringList todas = caber::quebrar(longo, Font::Helvetica, 6.4, 179.2756 - 8);
    // More than four lines are needed for the cut to happen at all, and for todas[4] to exist at
    // the end.
    ASSERT_GT(todas.size(), 4);
    // The fourth line says that the text goes on.
    const QString quarta = caber::elidir(todas[3], Font::Helvetica, 6.4, 179.2756 - 8, true);
    ASSERT_TRUE(quarta.endsWith(QStringLiteral("…")));
    models::Furo f;
    f.limite_sondagem = 10;
    f.camadas = {camada(2, longo.toUtf8().constData())};
    const auto ops = desenhar(f);
    const double yt = y_de(2, 0, 13);
    for (int i = 0; i < 4; ++i) {
        const Op* o = texto_unico(ops, 1, i < 3 ? todas[i] : quarta);
        ASSERT_NE(o, nullptr) << i;
        EXPECT_NEAR(o->x, 394, TOL);
        // The first baseline is 8 points under the layer's top and the others follow at steps of
        // 7.6.
        EXPECT_NEAR(o->y, yt - 8 - 7.6 * i, TOL);
        EXPECT_EQ(o->font, Font::Helvetica);
        EXPECT_DOUBLE_EQ(o->size, 6.4);
    }
    // The fifth line must not be drawn even though there is plenty of room under the fourth.
    EXPECT_TRUE(textos(ops, 1, todas[4]).empty());
}

TEST(Classificacao, CaixaDeFimComObservacao) {
    models::Furo f;
    f.limite_sondagem = 8;
    f.observacao = QStringLiteral(
        "Furo paralisado por impenetrável ao amostrador; nível d'água medido 24 h após o término da "
        "perfuração, com revestimento retirado.");
    f.camadas = {camada(0, "Areia fina")};
    const auto ops = desenhar(f);
    // A limit of 8 m is drawn on a page of 11 m, which leaves 3 m of body for the box.
    const double yf = y_de(8, 0, 11);
    const Op* caixa = nullptr;
    for (const Op& o : ops)
        if (o.kind == OpKind::Rect && o.fill && cor(o.fill_color, config::COLOR_CARD) &&
            std::abs(o.x - 390) < 1)
            caixa = &o;
    ASSERT_NE(caixa, nullptr);
    // The box hangs from the line of the final depth. Its y is the lower edge, 60 points further
    // down.
    EXPECT_NEAR(caixa->y, yf - 60, TOL);
    EXPECT_NEAR(caixa->h, 60, TOL);
    // Over the whole column, short of the rule and the frame it sits between.
    EXPECT_GT(caixa->x, 390);
    EXPECT_LT(caixa->x, 390.5);
    EXPECT_LT(caixa->x + caixa->w, 569.2756);
    EXPECT_GT(caixa->x + caixa->w, 569.2756 - 0.5);
    EXPECT_FALSE(caixa->stroke);
    const Op* lim = texto_unico(ops, 1, "LIMITE DE SONDAGEM");
    ASSERT_NE(lim, nullptr);
    EXPECT_NEAR(lim->x, 394, TOL);
    EXPECT_NEAR(lim->y, yf - 9, TOL);
    EXPECT_EQ(lim->font, Font::HelveticaBold);
    EXPECT_DOUBLE_EQ(lim->size, 6.2);
    EXPECT_TRUE(cor(lim->fill_color, config::COLOR_DANGER));
    // The prefix is broken together with the text, since it takes room on the first line. The font
    // must be the italic one that is drawn, or the lines would end at other words.
    const QStringList obs =
        caber::quebrar("Obs.: " + f.observacao, Font::HelveticaOblique, 5.4, 179.2756 - 8);
    // With a single line the spacing between lines would go untested.
    ASSERT_GE(obs.size(), 2);
    for (int i = 0; i < obs.size(); ++i) {
        const Op* o = texto_unico(ops, 1, obs[i]);
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->y, yf - 18 - 6.4 * i, TOL);
        EXPECT_EQ(o->font, Font::HelveticaOblique);
        EXPECT_TRUE(cor(o->fill_color, config::COLOR_MUTED));
    }
    // The clip of the body ends with the layer texts: the footer is free.
    const Op* rodape = texto_unico(ops, 1, "Compacidade / Consistência");
    ASSERT_NE(rodape, nullptr);
    EXPECT_FALSE(rodape->clip.has_value());
    // The end box is still drawn under the body's clip, in contrast to the footer text checked
    // before it.
    EXPECT_TRUE(no_corpo(*lim));
}

// An observation longer than the end box holds takes the room below the
// end down to the body's foot before it is cut: whole while it fits there,
// its last line ending with "…" only when it does not; the white box grows
// with it and stays in the body, and no layer text stands under it.
TEST(Classificacao, ObservacaoLongaOcupaOEspacoAbaixoDoFim) {
    struct Caso {
        // Number of sentences in the observation, which sets its length.
        int frases;
        // Whether the whole text is expected to fit between the end and the foot of the body.
        bool inteira;
    };
    // 22.9 m: the last page covers 13-26 m, 3.1 m (some 130 pt) under the end.
    for (const Caso& k : {Caso{1, true}, Caso{8, true}, Caso{18, true}, Caso{60, false}}) {
        SCOPED_TRACE(k.frases);
        models::Furo f;
        f.limite_sondagem = 22.9;
        // The layers at 21 and 22.5 m put texts close to the end, the last one only 0.4 m above
        // it, so a text sliding under the box would be noticed.
        f.camadas = {camada(0, "Areia fina"), camada(21, "Argila siltosa, mole, cinza escura"),
                     camada(22.5, "Silte arenoso")};
        QStringList frases;
        // The sentences are numbered so that no two are alike; a line lost, repeated or out of
        // order changes the text read back.
        for (int i = 1; i <= k.frases; ++i)
            frases << QStringLiteral("Frase %1 da observação do sondador.").arg(i);
        f.observacao = frases.join(' ');
        const auto ops = desenhar(f);
        const double yf = y_de(22.9, 13, 13);
        const Op* caixa = nullptr;
        for (const Op& o : ops)
            if (o.page == 2 && o.kind == OpKind::Rect && o.fill && cor(o.fill_color, config::COLOR_CARD) &&
                std::abs(o.x - 390) < 1)
                caixa = &o;
        ASSERT_NE(caixa, nullptr);
        EXPECT_NEAR(caixa->y + caixa->h, yf, TOL);
        EXPECT_GE(caixa->h, 60 - TOL);
        EXPECT_GE(caixa->y, BODY_BOTTOM - TOL);
        // The observation put together again from its lines, in the order they were drawn. The
        // spaces added between lines are evened out by simplified() before the comparison.
        QString lido;
        double ultima = yf;
        for (const Op& o : ops)
            if (o.page == 2 && o.kind == OpKind::Text && o.font == Font::HelveticaOblique && o.x > 390 &&
                o.y < yf) {
                lido += o.text + ' ';
                ultima = std::min(ultima, o.y);
                // A quarter of the font size is allowed under the baseline for letters such as "ç"
                // and "g", so the box has to cover them too.
                EXPECT_GE(o.y - 0.25 * o.size, caixa->y - TOL) << o.text.toStdString();
            }
        // The comparison holds in both directions: a short observation must be complete and the
        // longest must not be.
        EXPECT_EQ(lido.simplified() == (QStringLiteral("Obs.: ") + f.observacao), k.inteira)
            << lido.toStdString();
        EXPECT_EQ(lido.simplified().endsWith(QStringLiteral("…")), !k.inteira);
        EXPECT_GT(ultima, BODY_BOTTOM);
        // The layer texts keep out of the box.
        for (const Op& o : ops)
            if (o.page == 2 && o.kind == OpKind::Text && o.font == Font::Helvetica && o.x > 390 &&
                o.ctm.isIdentity() && o.y < yf && o.y > caixa->y) {
                // Reached by an upright text in the regular font whose baseline falls within the
                // box, which is how the layer texts are drawn. The observation is italic and the
                // box's title bold, so neither counts.
                ADD_FAILURE() << "texto sob a caixa: " << o.text.toStdString();
            }
    }
}

TEST(Classificacao, CamadaDaPaginaAnteriorRepeteTextoNoTopo) {
    models::Furo f;
    f.limite_sondagem = 22.9;
    // The first layer runs from 0 to 20 m and so crosses the division at 13 m, while the second
    // starts on page 2.
    f.camadas = {camada(0, "Areia fina"), camada(20, "Argila siltosa")};
    const auto ops = desenhar(f);
    EXPECT_EQ(textos(ops, 1, "Areia fina").size(), 1u);
    const Op* repetido = texto_unico(ops, 2, "Areia fina");
    ASSERT_NE(repetido, nullptr);
    // On the second page the text stands 8 points under the body's top, as if the layer began
    // there; its true top is on the page before.
    EXPECT_NEAR(repetido->y, BODY_TOP - 8, TOL);
    EXPECT_NEAR(repetido->x, 394, TOL);
    EXPECT_DOUBLE_EQ(repetido->size, 6.4);
    EXPECT_EQ(textos(ops, 2, "Argila siltosa").size(), 1u);
    // The end box belongs only to the page that holds the final depth.
    EXPECT_TRUE(textos(ops, 1, "LIMITE DE SONDAGEM").empty());
    EXPECT_EQ(textos(ops, 2, "LIMITE DE SONDAGEM").size(), 1u);
}

}  // namespace
