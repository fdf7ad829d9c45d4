// The borehole log as a client receives it: hostile texts kept inside their
// boxes, cells that never reach their neighbours, the impenetrable mark only
// where the borehole stopped, curves that run on from page to page, and the
// written file's Greek letters and document properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_blocos.h"
#include "reports/taludex_boletim.h"
#include "boletim_apoio.h"
#include "support/test_support.h"

using namespace taludex;
using boletim::BODY_BOTTOM;
using boletim::BODY_H;
using boletim::BODY_TOP;
using boletim::Coluna;
using pdf::Align;
using pdf::Op;
using pdf::OpKind;
namespace fs = std::filesystem;

namespace {

// Slack for comparing coordinates, which come out of sums and products of layout constants. Font
// sizes are held to tighter limits where they are checked.
constexpr double TOL = 1e-3;

using test::amostra;
using test::desenhar;
using test::Registros;

// Tells body drawing from the frame by the clip rectangle alone. Page y grows upwards while
// QRectF's bottom() is its larger y, so the clip's bottom() is matched with BODY_TOP and its top()
// with BODY_BOTTOM. Only the height is compared, so a clip of any width counts.
bool no_corpo(const Op& o) {
    return o.clip && std::abs(o.clip->bottom() - BODY_TOP) < TOL &&
           std::abs(o.clip->top() - BODY_BOTTOM) < TOL;
}

// Compares the three colour channels and leaves out alpha, so a translucent red passes as well.
bool vermelho(const pdf::Color& c) {
    const pdf::Color e = pdf::hex_color(config::COLOR_DANGER);
    return std::abs(c.r - e.r) < 1e-3 && std::abs(c.g - e.g) < 1e-3 && std::abs(c.b - e.b) < 1e-3;
}

// One QChar, not three dots; the cutting test relies on this when it takes off the mark with
// chopped(1).
const QString RETICENCIAS = QStringLiteral("…");

// Values too wide for their boxes, with Greek letters and an emoji mixed in. The cutting test
// finds each drawn value by its first eight characters, so no two of them may begin alike.
Registros hostis() {
    Registros r;
    r.empresa.nome = QStringLiteral(
        "Fundações, Sondagens e Geotecnia do Planalto Central Ltda. — Unidade Águas Claras e Região "
        "Metropolitana 🚧");
    r.empresa.contato = QStringLiteral(
        "(61) 99999-0000 · (61) 3333-4444 · contato-comercial@fundacoes-sondagens-planalto.com.br · "
        "www.fundacoes-sondagens-planalto.com.br");
    r.empresa.endereco = QStringLiteral(
        "SHCGN 703 Bloco G Loja 15, Asa Norte, Brasília — DF, CEP 70730-507, ao lado da estação do metrô "
        "e em frente ao posto de combustível");
    r.contrato.referencia = QStringLiteral("CT-2026/000123-ADITIVO-7");
    r.contrato.cliente = QStringLiteral(
        "Construtora Ωmega Empreendimentos Imobiliários e Participações Societárias S/A (filial Goiânia)");
    r.contrato.obra = QStringLiteral(
        "Edifício residencial multifamiliar com três subsolos, torre única de 32 pavimentos e área de lazer");
    r.contrato.local = QStringLiteral(
        "Quadra 205, Conjunto 7, Lote 12, Setor Noroeste — Brasília/DF — em frente à escola classe γ");
    r.rt.nome = QStringLiteral("Maria Aparecida de Souza Albuquerque Cavalcanti Figueiredo Nascimento");
    r.rt.profissao = QStringLiteral("Engenheira Civil e Geotécnica, Mestre em Geotecnia");
    r.rt.registro = QStringLiteral("CREA-DF 1234567890/D — RNP 0701234567");
    return r;
}

// The borehole that goes with hostis(): long texts, and numbers with many digits for the boxes
// that hold figures. It has no samples; a test that needs cells adds its own.
models::Furo furo_hostil() {
    models::Furo f;
    f.numero = QStringLiteral("0001-ADITIVO-SUBSOLO-NORTE");
    f.descricao = QStringLiteral(
        "Sondagem de simples reconhecimento com SPT e lavagem por tempo, furo complementar do aditivo 7");
    f.data_termino = QStringLiteral("14/01/2026 às 17h45min");
    f.amostrador_externo = QStringLiteral("2\" (50,8 mm) amostrador padrão Raymond-Terzaghi");
    f.amostrador_interno = QStringLiteral("1.3/8\" (34,9 mm)");
    f.escala_vertical = QStringLiteral("1:100000000000");
    f.avanco_circ_agua = QStringLiteral("12,00 / 13,00 / 14,00 / 15,00 / 16,00");
    f.coordenadas = QStringLiteral("E 8.252.123,456789 N 189.456,123456 · zona 23S · fuso 45°W · φ −15,79");
    f.datum = QStringLiteral("SIRGAS2000 / UTM zone 23S (EPSG:31983)");
    f.sondador = QStringLiteral("José Carlos dos Santos Pereira da Silva Júnior e equipe 🚜");
    f.cota_boca = -12345.678;
    f.revestimento = 123456.789;
    // Deep enough for a second page at 13 m a page, which the frame test needs because it inspects
    // pages 1 and 2.
    f.limite_sondagem = 22.9;
    return f;
}

// Texts drawn outside the body of a page (header, identification block,
// column heads, footer), not rotated.
std::vector<const Op*> moldura(const std::vector<Op>& ops, int pagina) {
    // The result points into ops, so the caller must keep that vector alive and unchanged; the
    // tests hold it in a local for this reason. A missing clip is what marks a text as lying
    // outside the body.
    std::vector<const Op*> v;
    for (const Op& o : ops)
        if (o.kind == OpKind::Text && o.page == pagina && !o.clip && o.ctm.isIdentity() && !o.text.isEmpty())
            v.push_back(&o);
    return v;
}

}  // namespace

// --- texts inside their boxes --------------------------------------------------

TEST(TextosLongos, NenhumTextoDaMolduraSaiDaPaginaOuEncostaNoVizinho) {
    const auto ops = desenhar(furo_hostil(), hostis());
    for (int pagina : {1, 2}) {
        const auto v = moldura(ops, pagina);
        // Without this floor an empty or nearly empty page would pass the loops below with nothing
        // compared.
        ASSERT_GT(v.size(), 40u);
        for (const Op* o : v) {
            EXPECT_GE(o->left, boletim::M - TOL) << o->text.toStdString();
            EXPECT_LE(o->left + o->width, boletim::M + boletim::CW + TOL) << o->text.toStdString();
        }
        // Two texts whose lines overlap in height never overlap in width.
        for (const Op* a : v)
            for (const Op* b : v) {
                // All the pointers lead into one vector, so a >= b skips a text paired with itself
                // and takes each pair once. Baselines count as one line when closer than 0.7 of
                // the smaller size: for sizes 7.2 and 6.2 that is 4.34.
                if (a >= b || std::abs(a->y - b->y) >= 0.7 * std::min(a->size, b->size)) continue;
                const bool separados =
                    a->left + a->width <= b->left + TOL || b->left + b->width <= a->left + TOL;
                EXPECT_TRUE(separados) << a->text.toStdString() << " | " << b->text.toStdString();
            }
    }
}

// Each value is looked up on page 1 and must be in one of two states: cut, and then exactly at its
// smallest size, or whole, and then below its full size but not under the smallest.
TEST(TextosLongos, ReduzidosAteOitentaPorCentoEDepoisCortadosComReticencias) {
    const Registros r = hostis();
    const models::Furo f = furo_hostil();
    const auto ops = desenhar(f, r);
    const auto v = moldura(ops, 1);
    struct Caso {
        QString inteiro;   // the value as typed
        double tamanho;    // the size the sheet gives it
        double fim;        // right end of its box
        double minimo{0};  // the least size it is reduced to (0: 80 % of its size)
    };
    // Left edge of the 86-wide box at the right, so it also ends the boxes beside it. The last
    // loop uses it as the lower bound for the contract reference and the borehole name.
    const double bx = boletim::M + boletim::CW - 86;
    const double midx = boletim::M + 0.56 * boletim::CW;
    const double c4 = boletim::M + 0.62 * boletim::CW;
    const double direita = boletim::M + boletim::CW;
    const Caso casos[] = {
        // The company's name signs the sheet: it goes further down before it is cut.
        {r.empresa.nome, 15, bx, blocos::NOME_MINIMO},
        {f.descricao, 11, bx},
        {r.empresa.contato, 7, bx},
        {r.contrato.cliente, 7.2, midx},
        {r.contrato.obra, 7.2, midx},
        {r.contrato.local, 7.2, midx},
        {f.amostrador_externo + " / " + f.amostrador_interno, 7.2, direita},
        {f.coordenadas + "; " + f.datum, 7.2, c4},
        {f.sondador, 7.2, direita},
        {r.empresa.endereco, 6.2, c4},
        {r.rt.nome, 6.2, direita},
        {r.rt.profissao + QStringLiteral(" · ") + r.rt.registro, 5.6, direita},
    };
    int cortados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inteiro.toStdString());
        // Only the start is compared because the end may have been cut away. The search stops at
        // the first text drawn with that start.
        const auto it = std::find_if(v.begin(), v.end(),
                                     [&](const Op* o) { return o->text.startsWith(c.inteiro.left(8)); });
        ASSERT_NE(it, v.end());
        const Op& o = **it;
        EXPECT_LE(o.left + o.width, c.fim);
        // A case without its own minimum takes the general ratio: at 80 %, a size of 7.2 may go
        // down to 5.76.
        const double minimo = c.minimo > 0 ? c.minimo : c.tamanho * taludex::caber::REDUCAO_MINIMA;
        if (o.text.endsWith(RETICENCIAS)) {
            // Cut only at the smallest size, and only at its end.
            ++cortados;
            EXPECT_NEAR(o.size, minimo, 1e-9);
            // Once the mark is off, a space left before it is trimmed too; what remains must be an
            // unaltered beginning of the typed value.
            EXPECT_TRUE(c.inteiro.startsWith(o.text.chopped(1).trimmed()));
        } else {
            EXPECT_EQ(o.text, c.inteiro);
            // Strictly smaller, so every value in the table has to be too wide at full size.
            // Shortening one until it fits makes this line fail.
            EXPECT_LT(o.size, c.tamanho);
            EXPECT_GE(o.size, minimo - 1e-9);
        }
    }
    // Keeps the cutting branch exercised: if the texts all fitted by reduction alone, the checks
    // inside it would never run.
    EXPECT_GE(cortados, 3);
    // The contract reference and the borehole name stay in the box at the right.
    for (const Op* o : v)
        if (o->text.startsWith(QStringLiteral("CT-2026")) || o->text.startsWith(QStringLiteral("SP-0001"))) {
            EXPECT_GE(o->left, bx) << o->text.toStdString();
            EXPECT_LE(o->left + o->width, boletim::M + boletim::CW) << o->text.toStdString();
        }
}

TEST(TextosLongos, TextosQueCabemFicamComoSao) {
    Registros r;
    r.empresa.nome = QStringLiteral("Geo Teste");
    r.rt.nome = QStringLiteral("Maria");
    models::Furo f;
    f.limite_sondagem = 5;
    const auto ops = desenhar(f, r);
    for (const Op* o : moldura(ops, 1)) EXPECT_FALSE(o->text.endsWith(RETICENCIAS)) << o->text.toStdString();
    const auto v = moldura(ops, 1);
    const auto nome = std::find_if(v.begin(), v.end(), [](const Op* o) { return o->text == "Geo Teste"; });
    ASSERT_NE(nome, v.end());
    // 15 is the full size of the company's name, the same figure the cutting test starts from, so
    // a short name is not reduced at all.
    EXPECT_DOUBLE_EQ((*nome)->size, 15);
}

// --- cells ---------------------------------------------------------------------

TEST(Celulas, TextoQueNaoCabeNaColunaEReduzidoSemTocarOsVizinhos) {
    models::Furo f = furo_hostil();
    // No counts at all, only blows over centimetres: 1000/150 gives this row figures wider than
    // usual.
    models::AmostraCampo parcial = amostra(1, std::nullopt, std::nullopt, std::nullopt);
    parcial.frac_golpes = 1000;
    parcial.frac_cm = 150;
    f.amostras = {amostra(0, 1, 2, 3), parcial, amostra(2, 999, 999, 999), amostra(3, 100, 15, std::nullopt)};
    f.amostras.back().frac_golpes = 100;
    f.amostras.back().frac_cm = 15;
    f.amostras[0].perfuracao = QStringLiteral("TH/CA/LV");
    const models::Contrato k;
    const models::Empresa e;
    const models::ResponsavelTecnico rt;
    // Built here and not through desenhar because the test needs the document itself: _cx gives
    // each column's left edge and width.
    const boletim::BoletimPDF doc(f, k, e, rt);
    pdf::Canvas c(true);
    doc.desenhar(c);
    int vistas = 0;
    for (const Op& o : c.operations()) {
        if (o.kind != OpKind::Text || o.page != 1 || !no_corpo(o) || !o.ctm.isIdentity() ||
            o.align != Align::Centre)
            continue;
        for (int i = 0; i < boletim::N_COLUNAS; ++i) {
            // For centred text o.x is the middle, not the left edge. An overlong text is therefore
            // still matched to its own column and not to the neighbour it spills into.
            const auto [x, w] = doc._cx(Coluna(i));
            if (Coluna(i) == Coluna::graf || Coluna(i) == Coluna::classif || o.x < x || o.x > x + w) continue;
            // Half a unit must stay free on both sides, so texts in adjoining columns are at least
            // one unit apart.
            EXPECT_GE(o.left, x + 0.5) << o.text.toStdString();
            EXPECT_LE(o.left + o.width, x + w - 0.5) << o.text.toStdString();
            ++vistas;
        }
    }
    EXPECT_GT(vistas, 20);
    // A value that fits keeps the sheet's size.
    const auto [s1, w1] = doc._cx(Coluna::s1);
    int vistos = 0;
    for (const Op& o : c.operations())
        if (o.kind == OpKind::Text && o.text == "1" && no_corpo(o) && std::abs(o.x - (s1 + w1 / 2)) < TOL) {
            EXPECT_DOUBLE_EQ(o.size, 5.8);
            ++vistos;
        }
    // Exactly one match: only the sample at depth 0 has 1 as its first count, and the position
    // test shuts out the same digit in other columns.
    EXPECT_EQ(vistos, 1);
}

// --- impenetrable mark -----------------------------------------------------------

TEST(Impenetravel, MarcaSoNaPaginaQueTemAProfundidadeFinal) {
    models::Furo f;
    // These samples have N = 4 + 5 = 9, so only the last one, at 99 m, is hard.
    for (int d = 1; d < 99; ++d) f.amostras.push_back(amostra(d, 3, 4, 5));
    f.amostras.push_back(amostra(99, 10, 25, 26));  // N 51
    f.limite_sondagem = 100;
    const auto ops = desenhar(f);
    // The page count comes from the same depth as the drawing. More than two pages means at least
    // one middle page is checked besides the first and the last.
    const auto plano = boletim::plano_paginas(100);
    ASSERT_GT(plano.paginas, 2);
    for (int pagina = 1; pagina <= plano.paginas; ++pagina) {
        const bool ultima = pagina == plano.paginas;
        // The mark is recognised by its look: a red dashed line here, and below a filled rectangle
        // with alpha 0.08. Another element drawn with either look would upset the counts.
        const long linhas = std::count_if(ops.begin(), ops.end(), [&](const Op& o) {
            return o.page == pagina && o.kind == OpKind::Line && vermelho(o.stroke_color) && !o.dash.empty();
        });
        const long sombras = std::count_if(ops.begin(), ops.end(), [&](const Op& o) {
            return o.page == pagina && o.kind == OpKind::Rect && o.fill &&
                   std::abs(o.fill_color.a - 0.08) < 1e-6;
        });
        EXPECT_EQ(linhas, ultima ? 1 : 0) << pagina;
        EXPECT_EQ(sombras, ultima ? 1 : 0) << pagina;
    }
}

TEST(Impenetravel, EmMetroInteiroALinhaVermelhaFicaSobreADaProfundidade) {
    models::Furo f;
    f.amostras = {amostra(1, 2, 3, 4), amostra(2, 10, 25, 26)};
    f.limite_sondagem = 3;  // a whole metre
    const auto ops = desenhar(f);
    // The x at which the graph's horizontal lines start, written as a number; it has to follow the
    // layout if that column moves.
    const double gx = 186;
    const auto e_linha = [&](const Op& o) { return o.kind == OpKind::Line && std::abs(o.x - gx) < TOL; };
    const auto vermelha = std::find_if(ops.begin(), ops.end(),
                                       [&](const Op& o) { return e_linha(o) && vermelho(o.stroke_color); });
    ASSERT_NE(vermelha, ops.end());
    const double y = vermelha->y;
    // Both ends must lie at the red line's height, so a sloping or vertical line from the same x
    // is not taken for the depth line.
    const auto palida = std::find_if(ops.begin(), ops.end(), [&](const Op& o) {
        return e_linha(o) && !vermelho(o.stroke_color) && std::abs(o.y - y) < TOL && std::abs(o.y2 - y) < TOL;
    });
    ASSERT_NE(palida, ops.end());
    // The operations are kept in drawing order, so comparing two iterators into the same vector
    // compares which was painted first.
    EXPECT_LT(palida, vermelha);  // drawn first, so the red line lies over it
}

// --- curves --------------------------------------------------------------------

TEST(Curvas, SeguemDaPaginaDeCimaAteADeBaixo) {
    models::Furo f;
    // The first count runs 4, 5, 6, 3 and repeats, so neighbouring samples differ.
    for (int d = 1; d <= 21; ++d) f.amostras.push_back(amostra(d, 3 + d % 4, 4, 5));
    f.limite_sondagem = 22.9;  // pages of 13 m
    const auto ops = desenhar(f);
    const pdf::Color azul = pdf::hex_color(config::SPT_CURVE_12);
    // Gives the first polyline in this colour on the page, as a pointer into ops, or null when
    // there is none; hence the two assertions before any use.
    const auto curva = [&](int pagina) -> const Op* {
        for (const Op& o : ops)
            if (o.page == pagina && o.kind == OpKind::Polyline &&
                std::abs(o.stroke_color.r - azul.r) < 1e-3 && std::abs(o.stroke_color.g - azul.g) < 1e-3 &&
                std::abs(o.stroke_color.b - azul.b) < 1e-3)
                return &o;
        return nullptr;
    };
    const Op* p1 = curva(1);
    const Op* p2 = curva(2);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    // Page 1 runs on below its bottom edge, page 2 starts above its top edge;
    // the body's clip cuts both at the edge.
    EXPECT_LT(p1->points.back().y(), BODY_BOTTOM);
    // Taking front() here and back() for page 1 relies on the points running from shallow to deep.
    EXPECT_GT(p2->points.front().y(), BODY_TOP);
    EXPECT_TRUE(no_corpo(*p1));
    EXPECT_TRUE(no_corpo(*p2));
    // The segment that crosses the break is the same line on both pages:
    // on page 2 it is page 1's, moved up by one body height.
    const auto cruza = [](const Op& p, double y) {
        // Finds the neighbouring points with the first at or above y and the second below it. A
        // point exactly on the edge opens the segment and never closes it. Writing i + 1 < size
        // also keeps an empty list from wrapping round.
        for (std::size_t i = 0; i + 1 < p.points.size(); ++i)
            if (p.points[i].y() >= y && p.points[i + 1].y() < y)
                return std::make_pair(p.points[i], p.points[i + 1]);
        return std::make_pair(QPointF(), QPointF());
    };
    const auto [a1, b1] = cruza(*p1, BODY_BOTTOM);
    const auto [a2, b2] = cruza(*p2, BODY_TOP);
    // cruza returns null points when nothing crosses the edge. Two such pairs would agree in x, so
    // they are ruled out before the comparison.
    ASSERT_FALSE(a1.isNull());
    ASSERT_FALSE(a2.isNull());
    EXPECT_NEAR(a1.x(), a2.x(), TOL);
    EXPECT_NEAR(b1.x(), b2.x(), TOL);
    // A point 5 units below page 1's bottom edge must appear 5 units below page 2's top edge, one
    // body height higher in page coordinates.
    EXPECT_NEAR(a2.y() - a1.y(), BODY_H, TOL);
    EXPECT_NEAR(b2.y() - b1.y(), BODY_H, TOL);
}

// --- the written file ----------------------------------------------------------

TEST(Arquivo, LetrasGregasEPropriedadesDoDocumento) {
    models::Furo f;
    f.limite_sondagem = 5;
    models::Camada c;
    c.profundidade_topo = 0;
    // The closing word "fim" stands after the difficult characters, so finding it shows that the
    // text was not broken off at one of them.
    c.classificacao = QStringLiteral("Argila siltosa, γ = 18 kN/m³, φ = 30°, Ł 😀 fim");
    f.camadas = {c};
    Registros r;
    r.empresa.nome = QStringLiteral("Geotécnica Ômega");
    test::TempDir dir;
    const fs::path saida = dir / "b.pdf";
    boletim::gerar_boletim(f, r.contrato, r.empresa, r.rt, saida);
    const test::PdfInfo info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    const std::string& texto = info.pages.at(0).all_text;
    EXPECT_NE(texto.find("γ"), std::string::npos);
    EXPECT_NE(texto.find("φ"), std::string::npos);
    // A letter the standard fonts lack and an emoji are drawn (here, with no
    // GUI application for Qt's fonts, as missing-glyph boxes), never as "?".
    EXPECT_NE(texto.find("fim"), std::string::npos) << texto;
    // The whole page is searched, so no other label or value on this sheet may contain a question
    // mark.
    EXPECT_EQ(texto.find('?'), std::string::npos) << texto;
    EXPECT_NE(std::find(info.fonts.begin(), info.fonts.end(), "Symbol"), info.fonts.end());
    // The borehole's number is never set above, so this also pins the name that a default Furo
    // receives.
    EXPECT_EQ(info.title, "Boletim de Sondagem SP-001");
    EXPECT_EQ(info.author, "Geotécnica Ômega");
    EXPECT_EQ(info.creator, "Taludex v1.0.1");
    // Seconds since the Unix epoch. The lower bound rejects a zero or unset time without tying the
    // test to a clock.
    EXPECT_GT(info.created, 1700000000);
}

// --- residual soils ----------------------------------------------------------------

TEST(SoloResidual, PressaoAdmissivelLeAFracaoPrincipalDaDescricao) {
    struct Caso {
        const char* descricao;
        const char* qa;  // N 9
    };
    // The leading fraction decides, not any word found later: "Silte argiloso (solo de alteração
    // de rocha)" gets silt's 0,37 although it mentions rock, and "Rocha alterada com argila" keeps
    // rock's 1,07 although it mentions clay.
    const Caso casos[] = {
        {"Argila arenosa, vermelha (solo residual maduro)", "0,31"},  // clay, not rock (1,07)
        {"Silte argiloso (solo de alteração de rocha)", "0,37"},      // silt, its own factor
        {"Areia siltosa, residual", "0,55"},
        {"Rocha alterada (saprolito)", "1,07"},
        {"Rocha alterada com argila", "1,07"},
    };
    for (const Caso& c : casos) {
        models::Furo f;
        f.limite_sondagem = 5;
        // N is the sum of the last two counts, 4 + 5. It is the same in all cases, so only the
        // description can change the result.
        f.amostras = {amostra(1, 3, 4, 5)};  // N 9
        models::Camada cam;
        cam.classificacao = QString::fromUtf8(c.descricao);
        f.camadas = {cam};
        const models::Contrato k;
        const models::Empresa e;
        const models::ResponsavelTecnico rt;
        const boletim::BoletimPDF doc(f, k, e, rt);
        pdf::Canvas canvas(true);
        doc.desenhar(canvas);
        const auto [x, w] = doc._cx(Coluna::qa);
        // Stays empty when nothing is drawn at the column's centre, so a missing value fails the
        // comparison. The body filter keeps the column's heading out; with several matches the
        // last one would win.
        QString visto;
        for (const Op& o : canvas.operations())
            if (o.kind == OpKind::Text && no_corpo(o) && std::abs(o.x - (x + w / 2)) < TOL) visto = o.text;
        EXPECT_EQ(visto, QString::fromUtf8(c.qa)) << c.descricao;
    }
}
