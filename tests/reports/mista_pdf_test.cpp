// The mixed-borehole log: its page flow in both modes, the SPT part from the
// linked borehole, the rotary table, synthesis, core-box block, observations,
// and every text kept inside its box and the page.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <map>
#include <cmath>
#include <stdexcept>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_text.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_mista_pdf_partes.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using mista::FuroMisto;
using mista::ManobraRotativa;
using pdf::Op;
using pdf::OpKind;
using taludex::test::TempDir;

// The mixed log is drawn on a canvas that lists its operations, and the tests look through that
// list for texts, boxes and pictures and compare their page, position, colour and font. Entrada
// holds the input of one log and desenhar() turns it into a Desenho, which texto() and comeca()
// then search. Some tests call a single drawing part directly, and others write the file and read
// it back with read_pdf. On the canvas y grows upwards from the foot of the page, while in the
// texts read back it grows downwards from the top. Expected positions are spelled out from the
// page constants, so a change of layout has to be repeated here.
constexpr double M = 26;
constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
// Width between the two side margins. The header band and the table rows are exactly this wide,
// and some tests pick them out by it.
constexpr double CW = PW - 2 * M;
// First page: header (70), title (50), identification grid (96).
constexpr double Y_APOS_IDENT = PH - M - 70 - 50 - 96;

// The drilled length is given apart from the two depths and is not worked out from them, so a test
// can make them disagree. Recovery and RQD always get a value here; a run that was not measured
// needs reset() on those fields afterwards.
ManobraRotativa manobra(double ini, double fim, double perf, double recup, int rqd,
                        const QString& grau = QStringLiteral("A3 — Med. alterada"),
                        const QString& lito = {}) {
    ManobraRotativa m;
    m.prof_ini = ini;
    m.prof_fim = fim;
    m.trecho_perf = perf;
    m.testem_recup = recup;
    m.rqd = rqd;
    m.grau_alt = grau;
    m.litologia = lito;
    return m;
}

// The runs join end to end, 1.5 m each: from 7.45 the first goes to 8.95, the second to 10.45 and
// the third to 11.95, with 1.2 m of 1.5 m recovered, 80 %. The SPT borehole is linked by name
// alone; its data comes separately through Entrada::spt. Each description fits one line, which
// linhas_por_pagina relies on when it counts rotary rows by their height.
FuroMisto furo_misto(int n_manobras = 3, double inicio = 7.45) {
    FuroMisto fm;
    fm.nome = "SM-01";
    fm.prof_inicio_rot = inicio;
    fm.furo_spt_nome = "SP-003";
    fm.local = QStringLiteral("Guarita — Águas Claras");
    fm.operador = QStringLiteral("Antônio");
    for (int i = 0; i < n_manobras; ++i)
        fm.manobras.push_back(manobra(inicio + 1.5 * i, inicio + 1.5 * (i + 1), 1.5, 1.2, 60,
                                      QStringLiteral("A2 — Pouco alterada"),
                                      QStringLiteral("Gnaisse cinza, manobra %1").arg(i + 1)));
    return fm;
}

// g1 to g3 are the blow counts of the three stages. N is the sum of the last two, so amostra(5, 5,
// 6, 7) stands for N = 13.
models::AmostraCampo amostra(double prof, int g1, int g2, int g3) {
    models::AmostraCampo a;
    a.profundidade = prof;
    a.g1 = g1;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

// Seven samples at whole metres with blows i, i + 1 and i + 2, so N rises from 5 at 1 m to 17 at 7
// m, plus one exactly at the default rotary start. The layer changes at 4.2 m: the samples at 1 to
// 4 m lie in sand, the later ones in silt. Many expected texts below are these numbers formatted,
// so changing one here means changing them too.
models::Furo furo_spt() {
    models::Furo f;
    f.numero = "003";
    f.cota_boca = 1050.4;
    f.revestimento = 1.0;
    f.na_inicial = 3.1;
    f.coordenadas = "E 179.880 / N 8.247.598";
    for (int i = 1; i <= 7; ++i) f.amostras.push_back(amostra(i, i, i + 1, i + 2));
    f.amostras.push_back(amostra(7.45, 30, 30, 30));  // at the rotary start: not listed
    models::Camada a, b;
    a.profundidade_topo = 0;
    a.classificacao = QStringLiteral("Areia fina argilosa, fofa, marrom.");
    b.profundidade_topo = 4.2;
    b.classificacao = QStringLiteral("Silte arenoso, compacto, cinza.");
    f.camadas = {b, a};  // out of order on purpose
    return f;
}

struct Desenho {
    std::vector<Op> ops;
    int paginas = 0;
};

// A complete, valid input that a test alters field by field before it draws. desenhar() is const
// and uses a new canvas for each call, so one Entrada can be drawn, changed and drawn again to
// compare the results.
struct Entrada {
    FuroMisto fm = furo_misto();
    models::Contrato contrato;
    models::Empresa empresa;
    models::ResponsavelTecnico rt;
    // When false, desenhar() passes a null responsible engineer although rt stays filled in.
    bool com_rt = true;
    capa::CapaConfig capa;
    // Empty at first, while fm already names SP-003. A test that wants the soil part must set it,
    // or the log prints its line about the linked borehole not being found.
    std::optional<models::Furo> spt;
    mista::Modo modo = mista::Modo::Limpo;

    Entrada() {
        contrato.cliente = "Construtora Alvorada";
        contrato.obra = QStringLiteral("Edifício Águas");
        empresa.nome = "Geosolo Sondagens";
        empresa.contato = "(61) 3333-4455";
        rt.nome = "Marina Costa";
        rt.registro = "CREA-DF 12.345/D";
    }
    // The operations are copied out of the canvas, which ends with this call. Pointers from
    // texto() and comeca() therefore point into the returned Desenho and hold until it is
    // destroyed or assigned again.
    Desenho desenhar() const {
        pdf::Canvas c(true);
        mista::desenhar_boletim_pdf(
            c, {fm, contrato, empresa, com_rt ? &rt : nullptr, capa, spt ? &*spt : nullptr, modo});
        Desenho d;
        d.ops = c.operations();
        d.paginas = c.page_count();
        return d;
    }
};

// Returns the first match in drawing order, or null, so it serves both as a test of presence and
// as a way to a position. The whole text must be equal: one that was cut with "…" or split over
// lines is not found. Since the pointer leads into ops, a temporary list will do only for a null
// check.
const Op* texto(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == t) return &o;
    return nullptr;
}

// For texts whose end is long, variable or may have been cut; the first one in drawing order wins.
const Op* comeca(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text.startsWith(t)) return &o;
    return nullptr;
}

// Pages count from 1, as in Op::page.
std::vector<const Op*> textos_na_pagina(const std::vector<Op>& ops, int pagina) {
    std::vector<const Op*> r;
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.page == pagina) r.push_back(&o);
    return r;
}

// Every text lies on its page, clear of the side margins' outside.
void textos_na_folha(const std::vector<Op>& ops) {
    // left and width give the extent as drawn, whatever the alignment, so one check serves left,
    // centred and right texts. The lower bound is 4 and not the margin because the footer stands
    // at y = 8. The 1e-6 absorbs rounding in the sums.
    for (const auto& o : ops) {
        if (o.kind != OpKind::Text) continue;
        EXPECT_GE(o.left, M - 1e-6) << o.text.toStdString();
        EXPECT_LE(o.left + o.width, PW - M + 1e-6) << o.text.toStdString();
        EXPECT_GE(o.y, 4) << o.text.toStdString();
        EXPECT_LE(o.y, PH - M) << o.text.toStdString();
    }
}

// Writes a picture of one plain colour. What matters to the tests is that the file exists and has
// the given proportions, from which the expected fit is computed.
QString imagem(const std::filesystem::path& p, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor("#886644"));
    const QString caminho = config::path_text(p);
    EXPECT_TRUE(img.save(caminho, "PNG"));
    return caminho;
}

}  // namespace

// --- page flow -------------------------------------------------------------------

TEST(MistaPdfFluxo, WithoutSptTheRotaryLogFollowsTheIdentificationGrid) {
    Entrada e;
    const QString link = e.fm.furo_spt_nome;
    e.fm.furo_spt_nome.clear();  // not linked: nothing to say
    const auto d = e.desenhar();
    EXPECT_EQ(d.paginas, 1);
    EXPECT_FALSE(texto(d.ops, QStringLiteral("TRECHO DE SOLO — PERCUSSÃO (SPT)")));
    EXPECT_FALSE(comeca(d.ops, QStringLiteral("▼ INÍCIO DA ROTATIVA")));
    const Op* rot = texto(d.ops, QStringLiteral("TRECHO ROTATIVO — LOG DE TESTEMUNHOS"));
    ASSERT_TRUE(rot);
    EXPECT_EQ(rot->page, 1);
    // With nothing linked, neither the soil part nor a notice takes up room, so the rotary heading
    // stands directly under the identification grid.
    EXPECT_NEAR(rot->y, Y_APOS_IDENT, 1e-6);
    EXPECT_FALSE(comeca(d.ops, QStringLiteral("Furo SPT vinculado")));

    // Linked to a borehole the work does not have: the log says so where the
    // soil section would stand, and the rotary log follows under it.
    ASSERT_FALSE(link.isEmpty());
    e.fm.furo_spt_nome = link;
    const auto quebrado = e.desenhar();
    const Op* aviso = texto(quebrado.ops, QStringLiteral("Furo SPT vinculado ") + link +
                                              QStringLiteral(" não encontrado no projeto."));
    ASSERT_TRUE(aviso);
    EXPECT_NEAR(aviso->y, Y_APOS_IDENT, 1e-6);
    const Op* rot2 = texto(quebrado.ops, QStringLiteral("TRECHO ROTATIVO — LOG DE TESTEMUNHOS"));
    ASSERT_TRUE(rot2);
    // The notice stands where the rotary heading was and pushes it down by 18 points.
    EXPECT_NEAR(rot2->y, Y_APOS_IDENT - 18, 1e-6);
    // These checks go back to d, the first drawing. The title's baseline lies 18 points under the
    // 70 points of the header.
    const Op* titulo = texto(d.ops, QStringLiteral("BOLETIM DE SONDAGEM MISTA — SPT + ROTATIVA"));
    ASSERT_TRUE(titulo);
    EXPECT_NEAR(titulo->y, PH - M - 70 - 18, 1e-6);
    EXPECT_TRUE(comeca(d.ops, QStringLiteral("Conforme NBR 6484:2020 (SPT) · ISRM/ABGE (Rotativa) · RQD ASTM "
                                             "D6032   ·   Resumo executivo")));
    // The characterisation table belongs to the technical mode, and this input is drawn in the
    // default mode, Limpo.
    EXPECT_FALSE(texto(d.ops, QStringLiteral("CARACTERIZAÇÃO DA ROCHA (POR MANOBRA)")));
    // Footer on the last page.
    const Op* norma = texto(d.ops, QStringLiteral("Conforme NBR 6484:2020 (SPT) · ISRM/ABGE (Rotativa)"));
    ASSERT_TRUE(norma);
    EXPECT_EQ(norma->page, d.paginas);
    EXPECT_NEAR(norma->y, 8, 1e-9);
    EXPECT_TRUE(texto(d.ops, QStringLiteral("Geosolo Sondagens  ·  (61) 3333-4455")));
}

TEST(MistaPdfFluxo, TechnicalModeAddsCharacterisationAndAProfilePageOfItsOwn) {
    Entrada e;
    e.spt = furo_spt();
    const auto limpo = e.desenhar();
    e.modo = mista::Modo::Tecnico;
    const auto tecnico = e.desenhar();
    // One page for the profile, and one more because the synthesis may not share that page and has
    // to start anew after it. The characterisation table still fits on the first page with this
    // input, hence two extra pages and not three.
    EXPECT_EQ(tecnico.paginas, limpo.paginas + 2);
    EXPECT_TRUE(
        comeca(tecnico.ops, QStringLiteral("Conforme NBR 6484:2020 (SPT) · ISRM/ABGE (Rotativa) · RQD ASTM "
                                           "D6032   ·   Técnico (perfil completo)")));

    const Op* car = texto(tecnico.ops, QStringLiteral("CARACTERIZAÇÃO DA ROCHA (POR MANOBRA)"));
    const Op* coer = texto(tecnico.ops, QStringLiteral("Grau de Coerência:"));
    const Op* perfil = texto(tecnico.ops, QStringLiteral("PERFIL GRÁFICO DA SONDAGEM — SM-01"));
    const Op* sintese = texto(tecnico.ops, QStringLiteral("SÍNTESE DO TRECHO ROTATIVO"));
    // Checked together with ASSERT, because the lines below read through the four pointers.
    ASSERT_TRUE(car && coer && perfil && sintese);
    EXPECT_NEAR(perfil->y, PH - M - mista::CABECALHO_CONT - 14, 1e-6);
    EXPECT_GT(perfil->page, coer->page);
    // The profile page holds the profile alone; the rest starts a fresh page.
    for (const Op* t : textos_na_pagina(tecnico.ops, perfil->page))
        EXPECT_FALSE(t->text.startsWith(QStringLiteral("SÍNTESE")));
    EXPECT_EQ(sintese->page, perfil->page + 1);
    EXPECT_NEAR(sintese->y, PH - M - 30 - 12, 1e-6);
    // Continuation pages carry no header band: the company stands only in
    // their compact header, above everything else on the page.
    for (int p = 2; p <= tecnico.paginas; ++p)
        for (const Op* t : textos_na_pagina(tecnico.ops, p))
            if (t->text == QStringLiteral("Geosolo Sondagens")) {
                // The comparison above is of the whole text, so the footer, which adds the contact
                // to the company's name, is not caught. Page 1 is left out of the loop since its
                // header band shows the name at another height.
                EXPECT_NEAR(t->y, PH - M - 8, 1e-6);
                EXPECT_EQ(t->size, 8);
            }
    textos_na_folha(tecnico.ops);
}

// --- header band and identification ---------------------------------------------

TEST(MistaPdfCabecalho, ColoursNamesAndLogoChoices) {
    TempDir dir;
    Entrada e;
    e.capa.cor_primaria = "";
    // Neither the empty text nor this one is a colour. The band below must then come out in the
    // default #0B4EA2, and the drawing must go through.
    e.capa.cor_secundaria = "não é cor";
    e.capa.cabecalho_linha1 = "CNPJ 00.000.000/0001-00";
    e.capa.cabecalho_linha3 = "contato@geo.com";
    {
        const auto d = e.desenhar();
        const Op* banda = nullptr;
        // The band is recognised by its size, 60 points by the full width between the margins.
        // Should several boxes match, the last one drawn is kept.
        for (const auto& o : d.ops)
            if (o.kind == OpKind::Rect && o.fill && std::abs(o.h - 60) < 1e-9 && std::abs(o.w - CW) < 1e-9)
                banda = &o;
        ASSERT_TRUE(banda);
        EXPECT_EQ(banda->fill_color, pdf::hex_color("#0B4EA2"));
        // The y of a box is its lower edge, so a band that hangs from the top margin has y = PH -
        // M - 60.
        EXPECT_NEAR(banda->y, PH - M - 60, 1e-9);
        const Op* nome = texto(d.ops, QStringLiteral("Geosolo Sondagens"));
        ASSERT_TRUE(nome);
        EXPECT_EQ(nome->align, pdf::Align::Right);
        EXPECT_NEAR(nome->x, PW - M - 4, 1e-9);
        EXPECT_NEAR(nome->y, PH - M - 16, 1e-9);
        // An empty header line leaves no gap.
        EXPECT_NEAR(texto(d.ops, "CNPJ 00.000.000/0001-00")->y, PH - M - 28, 1e-9);
        EXPECT_NEAR(texto(d.ops, "contato@geo.com")->y, PH - M - 39, 1e-9);
        // No logo anywhere: no picture and no product emblem in its place.
        for (const auto& o : d.ops)
            if (o.page == 1) {
                EXPECT_TRUE(o.kind != OpKind::Arc && o.kind != OpKind::Image);
            }
    }
    e.capa.logo_path = imagem(dir / "logo.png", 200, 100);
    // With the company's own name empty, the name kept in the cover settings takes its place, as
    // the last check of this test shows.
    e.empresa.nome.clear();
    e.capa.empresa = "Empresa da capa";
    const auto d = e.desenhar();
    const Op* img = nullptr;
    for (const auto& o : d.ops)
        if (o.kind == OpKind::Image) img = &o;
    ASSERT_TRUE(img);
    EXPECT_EQ(img->image, e.capa.logo_path);
    EXPECT_NEAR(img->x, M + 5 + 6, 1e-9);
    EXPECT_NEAR(img->y, PH - M - 54 + 4, 1e-9);
    EXPECT_NEAR(img->drawn.height(), 40, 1e-6);  // 200 × 100 in 140 × 40: height bound
    EXPECT_NEAR(img->drawn.left(), img->x, 1e-6);
    EXPECT_TRUE(texto(d.ops, "Empresa da capa"));
}

TEST(MistaPdfIdentificacao, ValuesFallBackFitAndShowADashWhenEmpty) {
    Entrada e;
    e.spt = furo_spt();
    // Too long for its column, and with Greek letters and an emoji in it, so that measuring and
    // cutting also meet characters outside Latin-1.
    e.fm.local = QStringLiteral("Um local com um nome comprido demais para caber na sua coluna, γ φ 🙂");
    // The first three have a counterpart in the SPT borehole and fall back to it: 1050.4 gives
    // "1.050,40", 1.0 gives "1,00", and the coordinates are taken as they stand. The number of
    // boxes has none and shows the dash.
    e.fm.cota_boca.clear();
    e.fm.revestimento.clear();
    e.fm.coord_n.clear();
    e.fm.num_caixas.clear();
    auto d = e.desenhar();
    // Finds the value that belongs to a label: a text on page 1 with the same baseline, to the
    // right of the label and within the width of its column, a third of the grid. Without the last
    // condition the label or value of the next column could be returned. Gives null when the label
    // or the value is missing.
    auto valor = [&](const std::vector<Op>& ops, const QString& rotulo) -> const Op* {
        const Op* r = texto(ops, rotulo + ":");
        if (!r) return nullptr;
        for (const auto& o : ops)
            if (o.kind == OpKind::Text && o.page == 1 && std::abs(o.y - r->y) < 1e-9 && o.x > r->x &&
                o.x < r->x + CW / 3 - 6)
                return &o;
        return nullptr;
    };
    EXPECT_EQ(valor(d.ops, "Cota (m)")->text, "1.050,40");
    EXPECT_EQ(valor(d.ops, "Revest.")->text, "1,00");
    EXPECT_EQ(valor(d.ops, "Coord. N")->text, e.spt->coordenadas);
    EXPECT_EQ(valor(d.ops, "Caixas")->text, QStringLiteral("—"));
    EXPECT_EQ(valor(d.ops, QStringLiteral("Início rot. (m)"))->text, "7,45");
    EXPECT_EQ(valor(d.ops, QStringLiteral("Início rot. (m)"))->font, pdf::Font::HelveticaBold);
    EXPECT_EQ(valor(d.ops, "Furo")->font, pdf::Font::HelveticaBold);
    EXPECT_EQ(valor(d.ops, "Operador")->font, pdf::Font::Helvetica);
    const Op* local = valor(d.ops, "Local");
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->text.endsWith(QStringLiteral("…"))) << local->text.toStdString();
    EXPECT_TRUE(local->text.startsWith(QStringLiteral("Um local com")));
    EXPECT_LE(local->left + local->width, M + CW - 4 + 1e-6);  // third column ends at the frame

    // An SPT elevation of 0 is no value.
    e.spt->cota_boca = 0;
    // Assigning d replaces the operations that local points into, so the earlier pointers must not
    // be used from here on.
    d = e.desenhar();
    EXPECT_EQ(valor(d.ops, "Cota (m)")->text, QStringLiteral("—"));
}

// The elevation, casing and rock depth typed on the mixed borehole are
// written as the log's other numbers, with a decimal comma; a text that is no
// number, or whose point may mean thousands, is printed as typed.
TEST(MistaPdfIdentificacao, TypedDepthsAndElevationsAreWrittenWithADecimalComma) {
    // The point decides: "1052.3" has one digit after it and can only be a decimal, so it prints
    // as 1.052,30, whereas "1.050" could be one metre and a bit or a thousand and fifty and stays
    // as typed. In "1.052,30" both signs occur, which settles their roles. "7,45 m" loses its
    // unit, while a text with other words is left alone.
    const struct {
        const char* digitado;
        const char* impresso;
    } casos[] = {
        {"7.45", "7,45"},
        {"7,45 m", "7,45"},
        {"12", "12,00"},
        {"1052.3", "1.052,30"},
        {"1.052,30", "1.052,30"},
        {"1.050", "1.050"},
        {"aprox. 7 m", "aprox. 7 m"},
    };
    // Gives back the text and not a pointer, so that a missing label or value shows up as a
    // readable mismatch instead of a null access. The two replacement texts equal none of the
    // expected values.
    auto valor = [](const std::vector<Op>& ops, const QString& rotulo) -> QString {
        const Op* r = texto(ops, rotulo + ":");
        if (!r) return QStringLiteral("<sem rótulo>");
        for (const auto& o : ops)
            if (o.kind == OpKind::Text && o.page == 1 && std::abs(o.y - r->y) < 1e-9 && o.x > r->x &&
                o.x < r->x + CW / 3 - 6)
                return o.text;
        return QStringLiteral("<sem valor>");
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        Entrada e;
        // This borehole brings its own elevation and casing, 1050.4 and 1.0, so the test also
        // shows that what was typed on the mixed borehole comes before the fallback.
        e.spt = furo_spt();
        e.fm.cota_boca = QString::fromUtf8(k.digitado);
        e.fm.revestimento = QString::fromUtf8(k.digitado);
        e.fm.prof_camada_rochosa = QString::fromUtf8(k.digitado);
        const auto d = e.desenhar();
        for (const char* rotulo : {"Cota (m)", "Revest.", "Cam. rochosa (m)"})
            EXPECT_EQ(valor(d.ops, QString::fromUtf8(rotulo)), QString::fromUtf8(k.impresso)) << rotulo;
    }
}

// --- SPT part -----------------------------------------------------------------------

TEST(MistaPdfSpt, RowsAboveTheRotaryStartOneClassificationPerLayerAndTheBanner) {
    Entrada e;
    e.spt = furo_spt();
    const auto d = e.desenhar();
    const Op* titulo = texto(d.ops, QStringLiteral("TRECHO DE SOLO — PERCUSSÃO (SPT)"));
    ASSERT_TRUE(titulo);
    EXPECT_NEAR(titulo->y, Y_APOS_IDENT, 1e-6);
    EXPECT_TRUE(texto(
        d.ops, QStringLiteral("Furo SPT: SP-003    ·    N.A. inicial 3,10 m    ·    Revestimento: 1,00 m    "
                              "·    Cota boca: 1.050,40 m")));
    // Depth column of the table: the samples above the rotary start only.
    QStringList profundidades;
    // The depth column is found by its centre, 20 points right of the margin. The limit of 28
    // points under the title keeps the title and the line of borehole data out, while the column's
    // head still counts and comes first in the list.
    for (const auto& o : d.ops)
        if (o.kind == OpKind::Text && o.align == pdf::Align::Centre && std::abs(o.x - (M + 20)) < 1e-9 &&
            o.y < titulo->y - 28)
            profundidades << o.text;
    EXPECT_EQ(profundidades,
              (QStringList{"Prof.(m)", "1,00", "2,00", "3,00", "4,00", "5,00", "6,00", "7,00"}));
    // Four samples lie in the sand and three in the silt, yet a layer's description may appear
    // just once, not once per row. Adding the comparisons counts the matches.
    int areia = 0, silte = 0;
    for (const auto& o : d.ops) {
        areia += o.kind == OpKind::Text && o.text == QStringLiteral("Areia fina argilosa, fofa, marrom.");
        silte += o.kind == OpKind::Text && o.text == QStringLiteral("Silte arenoso, compacto, cinza.");
    }
    EXPECT_EQ(areia, 1);
    EXPECT_EQ(silte, 1);
    // N of the sample at 5 m is 6 + 7 = 13: silty, so the compactness scale.
    EXPECT_TRUE(texto(d.ops, QStringLiteral("Medianamente compacta(o)")));
    const Op* faixa =
        texto(d.ops, QStringLiteral("▼ INÍCIO DA ROTATIVA — 7,45 m  (impenetrável ao SPT / passagem "
                                    "para rocha)"));
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->font, pdf::Font::HelveticaBold);

    // What the reader gets: the triangle is drawn, not dropped.
    EXPECT_EQ(pdf::text::shown_text(faixa->text).front(), QChar(0x25BC));
}

// The mixed log names the water readings as the borehole's own log does:
// every stored reading with the reading it is.
TEST(MistaPdfSpt, WaterReadingsNamedAsInTheBoreholeLog) {
    // ausente outranks the stored readings: the third case has an initial level of 2.60 m and must
    // still print that no water was found. With no reading and no such mark, the last case gives a
    // dash.
    struct Caso {
        std::optional<double> inicial, estabilizado, final_;
        bool ausente;
        QString esperado;
    };
    const Caso casos[] = {
        {2.6, 3.2, 3.1, false,
         QStringLiteral("N.A. inicial 2,60 m    ·    N.A. estabilizado 3,20 m    ·    N.A. final 3,10 m")},
        {std::nullopt, 3.8, std::nullopt, false, QStringLiteral("N.A. estabilizado 3,80 m")},
        {2.6, std::nullopt, std::nullopt, true, QStringLiteral("N.A. não encontrado")},
        {std::nullopt, std::nullopt, std::nullopt, false, QStringLiteral("N.A.: —")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        Entrada e;
        e.spt = furo_spt();
        e.spt->na_inicial = c.inicial;
        e.spt->na_estabilizado = c.estabilizado;
        e.spt->na_final = c.final_;
        e.spt->na_ausente = c.ausente;
        const auto d = e.desenhar();
        // The whole line is compared, so the order of the readings, the separators and the data
        // after them are checked as well.
        EXPECT_TRUE(
            texto(d.ops, QStringLiteral("Furo SPT: SP-003    ·    ") + c.esperado +
                             QStringLiteral("    ·    Revestimento: 1,00 m    ·    Cota boca: 1.050,40 m")));
    }
}

TEST(MistaPdfSpt, NoSampleAboveTheStartAndARotaryStartAtZero) {
    Entrada e;
    e.spt = furo_spt();
    // The first sample is at 1 m, so a start at 0.5 m leaves no row. The table gives way to the
    // notice, and the banner is left out too.
    e.fm.prof_inicio_rot = 0.5;
    auto d = e.desenhar();
    EXPECT_TRUE(texto(d.ops, QStringLiteral("Sem dados de percussão registrados para este furo.")));
    EXPECT_FALSE(comeca(d.ops, QStringLiteral("▼ INÍCIO DA ROTATIVA")));

    // Zero does not mean that no sample lies above the start: here it sets no limit. The seven
    // samples at whole metres and the one at 7.45 m are listed, and the banner is drawn with 0,00
    // m.
    e.fm.prof_inicio_rot = 0;
    d = e.desenhar();
    int linhas = 0;
    for (const auto& o : d.ops)
        linhas += o.kind == OpKind::Text && o.align == pdf::Align::Centre && std::abs(o.x - (M + 20)) < 1e-9;
    EXPECT_EQ(linhas, 1 + 8);  // the head and every sample
    EXPECT_TRUE(comeca(d.ops, QStringLiteral("▼ INÍCIO DA ROTATIVA — 0,00 m")));
}

TEST(MistaPdfSpt, UnknownLinkGivesNoSptPart) {
    Entrada e;
    e.fm.furo_spt_nome = "SP-999";
    const std::vector<models::Furo> furos = {furo_spt()};
    // mista::furo_spt looks up the borehole that fm names in the given list, while the furo_spt()
    // of this test file makes the sample one. The list holds number 003 only, so the link to
    // SP-999 gives null, and the drawing must accept that null.
    const models::Furo* spt = mista::furo_spt(e.fm, furos);
    EXPECT_EQ(spt, nullptr);
    pdf::Canvas c(true);
    mista::desenhar_boletim_pdf(c, {e.fm, e.contrato, e.empresa, &e.rt, e.capa, spt, mista::Modo::Tecnico});
    EXPECT_FALSE(texto(c.operations(), QStringLiteral("TRECHO DE SOLO — PERCUSSÃO (SPT)")));
    for (const auto& o : c.operations()) EXPECT_NE(o.kind, OpKind::Polyline);  // no blow curve
}

// --- rotary table -------------------------------------------------------------------

TEST(MistaPdfRotativo, CodesColoursAndTheRecoveryBar) {
    Entrada e;
    e.capa.cor_primaria = "#123456";
    // Recovery is the recovered over the drilled length: 1.6 / 1.5 gives 107 %, 0.15 / 2.0 is 7.5
    // and prints as 8 %, and 1.45 / 2.0 is 72.5 and prints as 72 %. The last two show halves going
    // to the even neighbour. "X" has no dash to divide code from description and is printed as it
    // is.
    e.fm.manobras = {manobra(7.45, 8.95, 1.5, 1.6, 80, QStringLiteral("A4 — Muito alterada")),
                     manobra(8.95, 10.45, 2.0, 0.15, 24, QStringLiteral("X")),
                     manobra(10.45, 11.95, 2.0, 1.45, 50)};
    const auto d = e.desenhar();
    EXPECT_TRUE(texto(d.ops, QStringLiteral("A4 ")));  // the code and its blank
    EXPECT_TRUE(texto(d.ops, QStringLiteral("A3 ")));
    EXPECT_TRUE(texto(d.ops, QStringLiteral("X")));
    const Op* rqd80 = texto(d.ops, "80%");
    const Op* rqd24 = texto(d.ops, "24%");
    ASSERT_TRUE(rqd80 && rqd24);
    // An RQD of 80 takes the primary colour of the cover settings, set to #123456 above, while 24
    // is drawn in a red that those settings do not change.
    EXPECT_EQ(rqd80->fill_color, pdf::hex_color("#123456"));
    EXPECT_EQ(rqd24->fill_color, pdf::hex_color("#D64045"));
    EXPECT_EQ(rqd80->font, pdf::Font::HelveticaBold);
    EXPECT_TRUE(texto(d.ops, "107%"));
    EXPECT_TRUE(texto(d.ops, "8%"));
    EXPECT_TRUE(texto(d.ops, "72%"));
    // Run boundaries with two decimals and the decimal comma, never rounded
    // to one decimal either way (7,45 -> "7.5", 8,95 -> "8.9").
    for (const char* t : {"7,45", "8,95", "10,45", "11,95", "1,60"}) EXPECT_TRUE(texto(d.ops, t)) << t;
    for (const char* t : {"7.5", "8.9", "10.4", "7,5", "8,9", "7.45"}) EXPECT_FALSE(texto(d.ops, t)) << t;
    // The 107 % bar starts at the column and runs slightly past it.
    std::vector<const Op*> barras;
    // 128 is the sum of the five columns before the bar's, 20 + 26 + 26 + 28 + 28. Together with
    // the height of 16 it singles out the recovery bars, which arrive in the order of the runs.
    for (const auto& o : d.ops)
        if (o.kind == OpKind::Rect && o.fill && std::abs(o.x - (M + 128)) < 1e-9 && std::abs(o.h - 16) < 1e-9)
            barras.push_back(&o);
    ASSERT_EQ(barras.size(), 3u);
    // The column is 22 points wide and stands for 100 %. The bar follows the rounded figure, not
    // the exact ratio: the second run's 7.5 % is drawn as 8 %, 1.76 points.
    EXPECT_NEAR(barras[0]->w, 22 * 1.07, 1e-9);
    EXPECT_NEAR(barras[1]->w, 22 * 0.08, 1e-9);
    EXPECT_NEAR(barras[0]->fill_color.a, 0.25, 1e-9);
}

TEST(MistaPdfRotativo, HeadsAndValuesStayInsideTheirColumns) {
    Entrada e;
    // The lengths and the RQD are absurdly large to make wide texts. The depths have to stay
    // within the 1000 m that the log accepts, or desenhar() throws and nothing is checked.
    e.fm.manobras = {manobra(123456.0 / 1000, 999.99, 123456789.25, 98765432.5, 100000)};
    e.fm.manobras[0].grau_alt = QStringLiteral("A5 — Solo residual");
    const auto d = e.desenhar();
    // The widths of the table's first eight columns in order, repeated from the drawing. A text is
    // matched by the centre of its column, so a width changed there must be changed here.
    const double larguras[] = {20, 26, 26, 28, 28, 22, 22, 30};
    const char* cabecas[] = {"Man.", "P.Ini(m)", "P.Fim", "Perf(m)", "Recup", "Recup.", "RQD%", "Grau Alt."};
    const Op* man = texto(d.ops, "Man.");
    ASSERT_TRUE(man);
    double x = M;
    for (int i = 0; i < 8; ++i) {
        // Every text centred in this column, head or value, lies within it.
        int achados = 0;
        for (const auto& o : d.ops)
            if (o.kind == OpKind::Text && o.align == pdf::Align::Centre &&
                std::abs(o.x - (x + larguras[i] / 2)) < 1e-6 && o.y < man->y + 12 && o.y > man->y - 40) {
                ++achados;
                EXPECT_GE(o.left, x) << o.text.toStdString();
                EXPECT_LE(o.left + o.width, x + larguras[i]) << o.text.toStdString();
            }
        // A head and a value at least. Without this count a wrong width would match no text at
        // all, and the two checks inside the loop would pass without having looked at anything.
        EXPECT_GE(achados, 2) << cabecas[i];
        x += larguras[i];
    }
    // Over-wide heads go on two lines rather than run into their neighbours.
    EXPECT_TRUE(texto(d.ops, "P.Fim") && texto(d.ops, "(m)"));
    EXPECT_TRUE(texto(d.ops, "Recup.") && texto(d.ops, "%"));
    textos_na_folha(d.ops);
}

TEST(MistaPdfRotativo, DescriptionsKeepTheirLineBreaksAndLongRowsGoOnTheNextPage) {
    Entrada e;
    e.fm.manobras.clear();
    // Each description has a line break, so the rows are two lines high, and sixty of them need
    // several pages even without the long one put in below.
    for (int i = 0; i < 60; ++i)
        e.fm.manobras.push_back(manobra(10 + i, 11 + i, 1, 1, 90, QStringLiteral("A1 — Rocha sã"),
                                        QStringLiteral("Gnaisse são\nveio de quartzo a %1 m").arg(10.5 + i)));
    // One description longer than a page.
    QString enorme;
    for (int i = 0; i < 200; ++i) enorme += QStringLiteral("linha %1 da descrição\n").arg(i + 1);
    e.fm.manobras[30].litologia = enorme;
    const auto d = e.desenhar();
    EXPECT_GT(d.paginas, 3);
    EXPECT_TRUE(texto(d.ops, QStringLiteral("Gnaisse são")));
    // The point in 10.5 comes from arg() and is part of the description, which is printed as
    // typed. The decimal comma applies to the log's own numbers.
    EXPECT_TRUE(texto(d.ops, QStringLiteral("veio de quartzo a 10.5 m")));
    // Every one of the 200 lines is there, once, and none below the table's foot.
    for (int i = 1; i <= 200; i += 37) {
        // Steps of 37 look at six lines, 1, 38, 75, 112, 149 and 186, spread over the pages that
        // the long description takes up.
        const Op* l = texto(d.ops, QStringLiteral("linha %1 da descrição").arg(i));
        ASSERT_TRUE(l) << i;
        EXPECT_GE(l->y, M + 60);
    }
    for (const auto& o : d.ops)
        if (o.kind == OpKind::Text && o.text.startsWith("Gnaisse")) {
            EXPECT_GE(o.y, M + 60);
        }
    textos_na_folha(d.ops);
}

// Missing is not zero: a run that did not measure its recovery or its RQD
// shows a dash in the log's table and the profile, draws no bar, and stays
// out of the synthesis; a measured 0 is 0 %. Read back from the written file.
TEST(MistaPdfRotativo, ValuesNotMeasuredShowADashAndStayOutOfTheMeans) {
    TempDir dir;
    Entrada e;
    ManobraRotativa sem = manobra(7.45, 8.95, 1.5, 0, 0), zero = manobra(8.95, 10.45, 1.5, 0.0, 0),
                    sem_rqd = manobra(10.45, 11.95, 1.5, 1.2, 0);
    // manobra() has put a 0 into both fields. reset() takes it out again, and that is the
    // difference between this run and zero, which keeps its measured 0.
    sem.testem_recup.reset();
    sem.rqd.reset();
    sem_rqd.rqd.reset();
    e.fm.manobras = {sem, zero, sem_rqd};
    const auto saida = dir / "m.pdf";
    mista::gerar_boletim_pdf(e.fm, e.contrato, e.empresa, &e.rt, e.capa, saida, nullptr, "tecnico");
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    // The words of the table's row that starts at `ini`.
    const auto linha = [&](const std::string& ini) {
        // The start depth alone does not name a row, since 8,95 is also the end of the row before.
        // The anchor must therefore lie in the P.Ini column, which runs from 20 to 46 points right
        // of the margin, with 2 points of tolerance. Words within 2 points of its height belong to
        // the row, and the limit of 200 keeps out the description, which begins at 202.
        std::vector<std::string> palavras;
        const test::PdfText* ancora = nullptr;
        for (const auto& t : info.pages[0].texts)
            if (t.text == ini && t.x > M + 18 && t.x < M + 48 && !ancora) ancora = &t;  // "P.Ini(m)"
        if (!ancora) return palavras;
        for (const auto& t : info.pages[0].texts)
            if (std::abs(t.y - ancora->y) < 2 && t.x < M + 200) palavras.push_back(t.text);
        return palavras;
    };
    const auto conta = [](const std::vector<std::string>& v, const std::string& p) {
        return std::count(v.begin(), v.end(), p);
    };
    const auto l1 = linha("7,45"), l2 = linha("8,95"), l3 = linha("10,45");
    ASSERT_FALSE(l1.empty());
    EXPECT_EQ(conta(l1, "—"), 3) << "recovered length, recovery and RQD";
    EXPECT_EQ(conta(l1, "0%"), 0);
    // Recovery and RQD read 0 %, and the recovered length below reads 0,00 once: a measured zero
    // is printed in all three cells where the run before has dashes.
    EXPECT_EQ(conta(l2, "0%"), 2) << "a measured 0";
    EXPECT_EQ(conta(l2, "0,00"), 1);
    EXPECT_EQ(conta(l3, "80%"), 1);
    EXPECT_EQ(conta(l3, "—"), 1);
    std::string texto_todo;
    for (const auto& p : info.pages) texto_todo += p.all_text;
    // 1,20 m over the 3,00 m of the two runs that measured it; RQD of one run.
    for (const char* trecho : {"Recuperado: 1,20 m (2 de 3 manobras)", "Recuperação média (PR%): 40%",
                               "RQD médio: 0% (1 de 3 manobras)"})
        EXPECT_NE(texto_todo.find(trecho), std::string::npos) << trecho << "\n" << texto_todo;

    // The log's recovery bars: none for the run without a recovery; the
    // profile's labels say "—" where nothing was measured, and draw no bar.
    const auto d = e.desenhar();
    int barras_log = 0;
    for (const auto& o : d.ops)
        barras_log += o.kind == OpKind::Rect && o.fill && std::abs(o.x - (M + 128)) < 1e-9;
    // The bar of the third run, with its 80 %. The measured 0 % draws none either, so in the log
    // the bars alone do not tell zero from missing; the printed figures do.
    EXPECT_EQ(barras_log, 1);
    pdf::Canvas c(true);
    // Drawn by itself on its own canvas, so that no box or dash of the log's table can fall on the
    // same x and be counted.
    mista::_draw_perfil_grafico(c, e.fm, nullptr, mista::Cores{});
    int tracos_recup = 0, tracos_rqd = 0, barras_recup = 0, barras_rqd = 0;
    // The columns are told apart by fixed positions: the labels start at 248 for recovery and 299
    // for RQD, the bars one point to the left of them. The test of o.w > 0 leaves out a bar of no
    // width, so a measured 0 does not count as a bar.
    for (const auto& o : c.operations()) {
        if (o.kind == OpKind::Text && o.text == QString::fromUtf8("—")) {
            tracos_recup += std::abs(o.x - 248) < 1e-9;
            tracos_rqd += std::abs(o.x - 299) < 1e-9;
        }
        if (o.kind == OpKind::Rect && o.fill && o.w > 0) {
            barras_recup += std::abs(o.x - 247) < 1e-9;
            barras_rqd += std::abs(o.x - 298) < 1e-9;
        }
    }
    EXPECT_EQ(tracos_recup, 1);
    EXPECT_EQ(tracos_rqd, 2);
    EXPECT_EQ(barras_recup, 1);
    EXPECT_EQ(barras_rqd, 0);
}

// --- synthesis, observations, signatures -----------------------------------------

TEST(MistaPdfSintese, RecoveryOverTheWholeLengthAndRqdHalfToEven) {
    Entrada e;
    // 9.00 m drilled, 8.48 m recovered; a run with nothing drilled weighs nothing.
    e.fm.manobras = {manobra(0, 4.5, 4.5, 4.4, 62), manobra(4.5, 9, 4.5, 4.08, 63), manobra(9, 9, 0, 0, 62),
                     manobra(9, 9, 0, 0, 63)};
    // 4.4 + 4.08 = 8.48 m over 9.00 m is 94.2 %, printed as 94 %. The RQD values average 62.5,
    // which goes to the even 62; rounding halves up would print 63.
    const auto d = e.desenhar();
    EXPECT_TRUE(
        texto(d.ops, QStringLiteral("Perfurado: 9,00 m   ·   Recuperado: 8,48 m   ·   Recuperação média "
                                    "(PR%): 94%   ·   RQD médio: 62%")));

    // With no runs there is nothing to sum up, and the section goes with its heading.
    e.fm.manobras.clear();
    EXPECT_FALSE(texto(e.desenhar().ops, QStringLiteral("SÍNTESE DO TRECHO ROTATIVO")));
}

// A borehole without runs keeps the heads of its run tables and says under
// each, in both modes, that no run was recorded, above what follows the
// table; one with runs does not say it.
TEST(MistaPdfRotativo, ATableWithoutRunsSaysSo) {
    for (mista::Modo modo : {mista::Modo::Limpo, mista::Modo::Tecnico})
        for (bool com_manobras : {false, true}) {
            SCOPED_TRACE(int(modo) * 10 + int(com_manobras));
            Entrada e;
            e.modo = modo;
            if (!com_manobras) e.fm.manobras.clear();
            const auto d = e.desenhar();
            std::vector<const Op*> avisos, cabecas;
            const Op *legenda = nullptr, *graus = nullptr;
            for (const auto& o : d.ops) {
                if (o.kind != OpKind::Text) continue;
                if (o.text == QStringLiteral("Sem manobras rotativas registradas.")) avisos.push_back(&o);
                if (o.text == QStringLiteral("Man.")) cabecas.push_back(&o);
                if (o.text == QStringLiteral("Legenda RQD:")) legenda = &o;
                if (o.text == QStringLiteral("Grau de Coerência:")) graus = &o;
            }
            // The technical mode has two tables of runs, the log and the characterisation; the
            // other mode has the log alone.
            const size_t tabelas = modo == mista::Modo::Tecnico ? 2 : 1;
            ASSERT_EQ(cabecas.size(), com_manobras ? cabecas.size() : tabelas);
            ASSERT_EQ(avisos.size(), com_manobras ? 0u : tabelas);
            // Paired with the notices by position: the RQD legend follows the log's table and the
            // coherence grades follow the characterisation. This holds because avisos and cabecas
            // are filled in drawing order, the log first.
            const Op* depois[] = {legenda, graus};
            for (size_t i = 0; i < avisos.size(); ++i) {
                ASSERT_TRUE(depois[i]);
                EXPECT_EQ(avisos[i]->page, cabecas[i]->page);
                EXPECT_LT(avisos[i]->y, cabecas[i]->y - 6);
                // The notice has to lie between its table's head and whatever follows, more than 6
                // points under the one and more than 8 above the other, so that it touches
                // neither.
                EXPECT_GT(avisos[i]->y, depois[i]->y + 8);
                EXPECT_EQ(avisos[i]->font, pdf::Font::HelveticaOblique);
            }
        }
}

TEST(MistaPdfObservacoes, LongTextGoesOnOverPagesKeepingItsLines) {
    Entrada e;
    QString obs;
    for (int i = 1; i <= 150; ++i) obs += QStringLiteral("Observação %1 do sondador.\n").arg(i);
    obs += QString(600, QChar('W'));  // one unbroken word wider than the page
    e.fm.observacoes = obs;
    const auto d = e.desenhar();
    const Op* primeira = texto(d.ops, QStringLiteral("Observação 1 do sondador."));
    const Op* ultima = texto(d.ops, QStringLiteral("Observação 150 do sondador."));
    ASSERT_TRUE(primeira && ultima);
    EXPECT_GT(ultima->page, primeira->page);
    EXPECT_TRUE(texto(d.ops, QStringLiteral("OBSERVAÇÕES DOS TÉCNICOS (continuação)")));
    for (const auto& o : d.ops)
        if (o.kind == OpKind::Text && o.text.startsWith(QStringLiteral("Observação"))) {
            EXPECT_GE(o.y, M + 40 - 11);
        }
    // The word of 600 letters has no blank to break at. More than one piece means that it was
    // split within the line's width; textos_na_folha then checks that no piece passes the margin.
    int pedacos = 0;
    for (const auto& o : d.ops) pedacos += o.kind == OpKind::Text && o.text.startsWith("WWW");
    EXPECT_GT(pedacos, 1);
    textos_na_folha(d.ops);
}

TEST(MistaPdfAssinaturas, ResponsibleClassifierAndApprover) {
    Entrada e;
    // Without an engineer the place for the signature stays and shows the general title. The
    // classifier is named and gets a place of its own, while the approver, for whom no name was
    // given, gets none.
    e.com_rt = false;
    e.fm.classificado_por = QStringLiteral("Geól. Renata");
    auto d = e.desenhar();
    const Op* rt = texto(d.ops, QStringLiteral("Responsável Técnico"));
    ASSERT_TRUE(rt);
    EXPECT_NEAR(rt->x, M + 85, 1e-9);
    EXPECT_NEAR(rt->y, M + 26 - 12, 1e-9);
    const Op* cl = texto(d.ops, QStringLiteral("Geól. Renata"));
    ASSERT_TRUE(cl);
    EXPECT_NEAR(cl->x, M + 0.37 * CW + 75, 1e-9);
    EXPECT_TRUE(texto(d.ops, "Classificado por"));
    EXPECT_FALSE(texto(d.ops, "Aprovado por"));

    e.com_rt = true;
    e.rt.profissao = "Engenheira Civil";
    // The second drawing replaces the operations that rt and cl point into, so the two must not be
    // read after this.
    d = e.desenhar();
    EXPECT_TRUE(texto(d.ops, "Marina Costa"));
    // The profession comes before the registration, joined by a middle dot.
    EXPECT_TRUE(texto(d.ops, QStringLiteral("Engenheira Civil · CREA-DF 12.345/D")));
}

// --- core box -------------------------------------------------------------------------

TEST(MistaPdfCaixa, PictureChoiceAndFit) {
    TempDir dir;
    const QString retrato = imagem(dir / "retrato.png", 300, 400);
    const QString paisagem = imagem(dir / "paisagem.png", 400, 100);
    const QString sumido = config::path_text(dir / "nao_existe.png");
    // This path is made up but no file is written there, so a picture that is named and cannot be
    // found is covered as well.
    const struct {
        // The annotated picture goes first, then the original, then nothing. The room is the page
        // width by 250 points: 300 × 400 is bound by the height and gets 250 × 300 / 400 = 187.5
        // wide, and 400 × 100 is bound by the width and gets a quarter of it in height.
        const char* nome;
        QString caixa, original, esperado;
        double w, h;
    } casos[] = {
        {"anotada", retrato, paisagem, retrato, 187.5, 250},
        {"paisagem", paisagem, {}, paisagem, CW, CW / 4},
        {"anotada sumiu: a foto", sumido, paisagem, paisagem, CW, CW / 4},
        {"só a original", {}, retrato, retrato, 187.5, 250},
        {"nenhuma", sumido, {}, {}, 0, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        pdf::Canvas c(true);
        mista::FuroMisto fm;
        fm.imagem_caixa = k.caixa;
        fm.imagem_original = k.original;
        // A sheet whose next free position is y = 700. _draw_caixa starts from there and returns
        // the position under what it drew.
        mista::Folha f{c, 700};
        const double y = mista::_draw_caixa(f, fm, mista::Cores{});
        const Op* img = nullptr;
        for (const auto& o : c.operations())
            if (o.kind == OpKind::Image) img = &o;
        if (k.esperado.isEmpty()) {
            EXPECT_FALSE(img);
            // Without a picture the heading is left out too: the position comes back unchanged,
            // and the canvas stays empty.
            EXPECT_EQ(y, 700);
            EXPECT_TRUE(c.operations().empty());
            continue;
        }
        ASSERT_TRUE(img);
        EXPECT_EQ(img->image, k.esperado);
        EXPECT_NEAR(img->w, k.w, 1e-4);
        EXPECT_NEAR(img->h, k.h, 1e-4);
        EXPECT_NEAR(img->x, M + (CW - k.w) / 2, 1e-4);
        EXPECT_NEAR(img->y + img->h, 700 - 24, 1e-9);
        // 24 points for the heading, the picture, then 16 points of space. A picture 250 high
        // gives 700 - 24 - 250 - 16 = 410.
        EXPECT_NEAR(y, 700 - 24 - k.h - 16, 1e-9);
        EXPECT_TRUE(texto(c.operations(), QStringLiteral("REGISTRO FOTOGRÁFICO DA CAIXA DE TESTEMUNHOS")));
    }
}

TEST(MistaPdfCaixa, NoRoomLeftStartsANewPage) {
    TempDir dir;
    pdf::Canvas c(true);
    mista::FuroMisto fm;
    fm.imagem_caixa = imagem(dir / "a.png", 300, 400);
    // From 200 down to the margin there are 174 points, while the heading and the picture need 24
    // + 250 = 274. The block must therefore move as a whole, and the height it returns is counted
    // from the top of the continuation page.
    mista::Folha f{c, 200};
    const double y = mista::_draw_caixa(f, fm, mista::Cores{});
    EXPECT_EQ(f.pagina, 2);
    EXPECT_NEAR(y, mista::TOPO_CONT - 24 - 250 - 16, 1e-9);
}

// --- technical parts ---------------------------------------------------------------------

TEST(MistaPdfTecnico, CharacterisationCodesAndRepeatedHead) {
    Entrada e;
    e.modo = mista::Modo::Tecnico;
    e.fm.manobras.clear();
    // Forty-five rows do not fit one page, so the table has to go on and show its head again.
    for (int i = 0; i < 45; ++i) {
        auto m = manobra(i, i + 1, 1, 1, 50);
        // The cells show the code in front of the dash and drop the words after it, as with the
        // two values that follow.
        m.coerencia = QStringLiteral("C4 — Friável");
        m.fraturamento = QStringLiteral("F2 — Pouco fraturada");
        m.permeab_classe = i % 3 == 0   ? QStringLiteral("H2 — Baixa")
                           : i % 3 == 1 ? QStringLiteral("—")
                                        : QString();
        m.permeab_k = i == 0 ? QStringLiteral("1E-5") : QString();
        m.perda_dagua =
            i == 0 ? QStringLiteral("0,10–1,00 l/min.m/(kg/cm²) medida em três estágios") : QString();
        e.fm.manobras.push_back(m);
    }
    const auto d = e.desenhar();
    EXPECT_TRUE(texto(d.ops, "C4"));
    EXPECT_TRUE(texto(d.ops, "F2"));
    EXPECT_TRUE(texto(d.ops, "H2"));
    EXPECT_TRUE(texto(d.ops, "1E-5"));
    const Op* perda = comeca(d.ops, QStringLiteral("0,10–1,00"));
    ASSERT_TRUE(perda);
    EXPECT_TRUE(perda->text.endsWith(QStringLiteral("…")));
    EXPECT_LE(perda->width, 78 - 2 + 1e-9);
    int cabecas = 0;
    for (const auto& o : d.ops)
        cabecas += o.kind == OpKind::Text && o.text == QStringLiteral("Descontinuidades");
    EXPECT_GE(cabecas, 2);  // the head again on the next page
    textos_na_folha(d.ops);
}

// A value that fits its cell less a point each side is printed whole, one a
// little wider shrinks to hold it, and only one too long even at 80 % of the
// size is cut; read back from the written file.
TEST(MistaPdfTecnico, CharacterisationCellsShrinkBeforeTheyCut) {
    // inteiro says whether the value must come out whole. It is checked on the drawn operation and
    // again in the text of the written file.
    struct Caso {
        QString valor;
        bool inteiro;
    };
    const Caso casos[] = {
        {QStringLiteral("0,10–1,00 l/min.m/(kg/cm²)"), true},  // 76.1 pt at 6.4 in a 78-pt column
        {QStringLiteral("0,10–1,00 l/min.m/(kg/cm²) ok"), true},
        {QStringLiteral("0,10–1,00 l/min.m/(kg/cm²) medida em três estágios"), false},
    };
    TempDir dir;
    const models::Furo spt = furo_spt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        Entrada e;
        e.modo = mista::Modo::Tecnico;
        // Set in the first run alone, so the shared beginning of the three values leads comeca()
        // to this one cell.
        e.fm.manobras[0].perda_dagua = c.valor;
        const auto d = e.desenhar();
        const Op* perda = comeca(d.ops, QStringLiteral("0,10–1,00"));
        ASSERT_TRUE(perda);
        EXPECT_EQ(perda->text == c.valor, c.inteiro);
        EXPECT_EQ(perda->text.endsWith(QStringLiteral("…")), !c.inteiro);
        // 6.4 is the normal size and 80 % of it, 5.12, the smallest allowed. The text has to be
        // cut when it is still too wide at that size.
        EXPECT_GE(perda->size, 6.4 * 0.8 - 1e-9);
        EXPECT_LE(perda->width, 78 - 2 + 1e-9);

        const auto saida = dir / "c.pdf";
        mista::gerar_boletim_pdf(e.fm, e.contrato, e.empresa, &e.rt, e.capa, saida, &spt, "tecnico");
        const auto info = test::read_pdf(saida);
        ASSERT_TRUE(info.ok);
        std::string todo;
        for (const auto& p : info.pages) todo += p.all_text;
        EXPECT_EQ(todo.find(c.valor.toStdString()) != std::string::npos, c.inteiro);
    }
}

TEST(MistaPdfPerfil, DepthScaleAndRulerSteps) {
    // Depth decides the step of the ruler: one metre up to 24 m, then two, and still two at 80 m.
    // The 180 m further down need five.
    EXPECT_EQ(mista::passo_regua(24), 1);
    EXPECT_EQ(mista::passo_regua(24.5), 2);
    EXPECT_EQ(mista::passo_regua(80), 2);
    // Deep boreholes keep their ruler marks readable, a label's height apart.
    for (double prof : {150.0, 400.0, 1000.0})
        EXPECT_GE(mista::passo_regua(prof) * mista::PERFIL_H / prof, 8) << prof;

    mista::FuroMisto fm;
    // An empty borehole still counts as 1 m deep, so the scale, PERFIL_H divided by the depth, is
    // defined.
    EXPECT_EQ(mista::profundidade_perfil(fm, nullptr), 1.0);
    fm.prof_inicio_rot = 3;
    fm.manobras = {manobra(3, 180, 1, 1, 50)};
    // The end of the deepest run, 180 m, decides here, not the rotary start at 3 m.
    EXPECT_EQ(mista::profundidade_perfil(fm, nullptr), 180);

    pdf::Canvas c(true);
    mista::_draw_perfil_grafico(c, fm, nullptr, mista::Cores{});
    const double escala = mista::PERFIL_H / 180;
    const Op* dez = texto(c.operations(), "10");
    const Op* ultimo = texto(c.operations(), "180");
    ASSERT_TRUE(dez && ultimo);
    // A mark lies at the top of the profile less depth times scale, and its label's baseline 2
    // points lower. Since 180 is a multiple of 5, the last mark falls on the base itself.
    EXPECT_NEAR(dez->y, mista::PERFIL_TOPO - 10 * escala - 2, 1e-6);
    EXPECT_NEAR(ultimo->y, mista::PERFIL_BASE - 2, 1e-6);
    // 2 m marks would stand 7 pt apart at this depth: 5 m steps.
    const Op* cinco = texto(c.operations(), "5");
    ASSERT_TRUE(cinco);
    EXPECT_NEAR(cinco->y, mista::PERFIL_TOPO - 5 * escala - 2, 1e-6);
    EXPECT_FALSE(texto(c.operations(), "2"));
}

TEST(MistaPdfPerfil, BandsBarsCurvesAndStartLine) {
    mista::FuroMisto fm;
    fm.nome = "SM-02";
    fm.prof_inicio_rot = 0;
    // The first run recovers 1.07 m of 1 m, the second has a grade that is not in the colour
    // table, and the third begins and ends at 5 m. They stand for a figure above 100 %, the
    // default colour and a band of no height.
    fm.manobras = {manobra(0, 2, 1, 1.07, 80, QStringLiteral("A4 — Muito alterada")),
                   manobra(2, 4, 1, 0.5, 10, QStringLiteral("Z9 — outro")), manobra(5, 5, 1, 1, 50)};
    const models::Furo spt = furo_spt();
    pdf::Canvas c(true);
    mista::_draw_perfil_grafico(c, fm, &spt, mista::Cores{});
    const auto& ops = c.operations();
    // The SPT borehole reaches deeper than the runs.
    const double escala = mista::PERFIL_H / mista::profundidade_perfil(fm, &spt);
    // The deepest sample starts at 7.45 m, and the profile has to reach past it, to where its last
    // stage ends.
    EXPECT_GT(mista::profundidade_perfil(fm, &spt), 7.45);
    // Geology bands of the runs: rock on the grade's colour; none for the empty run.
    std::vector<const Op*> bandas;
    // The geology column is recognised by its left edge at 57 and its width of 36.
    for (const auto& o : ops)
        if (o.kind == OpKind::Rect && o.fill && std::abs(o.x - 57) < 1e-9 && std::abs(o.w - 36) < 1e-9)
            bandas.push_back(&o);
    ASSERT_EQ(bandas.size(), 2u);  // rotary start 0: no soil band
    EXPECT_EQ(bandas[0]->fill_color, pdf::hex_color("#C2A87B"));
    EXPECT_EQ(bandas[1]->fill_color, pdf::hex_color("#B4A88C"));
    EXPECT_NEAR(bandas[0]->h, 2 * escala, 1e-6);
    // 107 %: a full bar and its figure.
    const Op* recup = nullptr;
    for (const auto& o : ops)
        if (o.kind == OpKind::Rect && o.fill && std::abs(o.x - 247) < 1e-9 && !recup) recup = &o;
    ASSERT_TRUE(recup);
    // The profile's bar stops at the column's 47 points while its label still says 107 %. The bar
    // in the log's table behaves differently and runs past its column.
    EXPECT_NEAR(recup->w, 47, 1e-9);
    EXPECT_TRUE(texto(ops, "107%"));
    // Only SPT points at most 0.6 m deep: none here (the first is at 1.45 m).
    for (const auto& o : ops) EXPECT_NE(o.kind, OpKind::Polyline);
    const Op* inicio = texto(ops, QStringLiteral("impenetrável / rotativa 0,00 m"));
    ASSERT_TRUE(inicio);
    // With a rotary start at 0 the line lies on the top edge of the profile, and its label stands
    // 1.5 points above it.
    EXPECT_NEAR(inicio->y, mista::PERFIL_TOPO + 1.5, 1e-6);
    EXPECT_TRUE(texto(ops, QStringLiteral("PERFIL GRÁFICO DA SONDAGEM — SM-02")));

    // With the SPT part above a rotary start of 7.45 m: soil bands and both curves.
    fm.prof_inicio_rot = 7.45;
    // A canvas keeps what was drawn before, so counting the curves needs a new one; the same goes
    // for c3 below.
    pdf::Canvas c2(true);
    mista::_draw_perfil_grafico(c2, fm, &spt, mista::Cores{});
    int curvas = 0;
    for (const auto& o : c2.operations()) curvas += o.kind == OpKind::Polyline;
    EXPECT_EQ(curvas, 2);

    // A sample typed above the collar stays off the scale, never over the titles.
    models::Furo negativo = spt;
    // At -3 m this sample would lie above the top edge, where the profile's titles stand, if it
    // were put on the scale.
    negativo.amostras.push_back(amostra(-3, 10, 10, 10));
    pdf::Canvas c3(true);
    mista::_draw_perfil_grafico(c3, fm, &negativo, mista::Cores{});
    for (const auto& o : c3.operations()) {
        if (o.kind != OpKind::Polyline && o.kind != OpKind::Dots) continue;
        // The dots of a sand's hatch are clipped to their band; the curves are not.
        if (o.kind == OpKind::Dots && o.clip) continue;
        // y grows upwards, so a point above the collar would have a y greater than PERFIL_TOPO.
        for (const QPointF& p : o.points) EXPECT_LE(p.y(), mista::PERFIL_TOPO + 1e-6);
    }
}

TEST(MistaPdfPerfil, DescriptionsStayApartAndShowThreeLinesAtMost) {
    mista::FuroMisto fm;
    fm.prof_inicio_rot = 1;
    QString longa;
    for (int i = 0; i < 60; ++i) longa += QStringLiteral("palavra ");
    // The runs start 5 cm apart, far closer than three lines of text need, so the blocks cannot
    // stand at their own depths and must be moved. Each description is far longer than three
    // lines.
    for (int i = 0; i < 12; ++i)
        fm.manobras.push_back(manobra(1 + 0.05 * i, 20, 1, 1, 50, QStringLiteral("A1"), longa));
    pdf::Canvas c(true);
    mista::_draw_perfil_grafico(c, fm, nullptr, mista::Cores{});
    std::vector<const Op*> linhas;
    for (const auto& o : c.operations())
        if (o.kind == OpKind::Text && std::abs(o.x - 351) < 1e-9) linhas.push_back(&o);
    // Twelve runs with three lines each, found by the left edge of the description column at 351.
    // None may be left out for lack of room.
    ASSERT_EQ(linhas.size(), 36u);
    // Sorted from the top down, so that neighbours in the list are neighbours on the page and one
    // distance per pair is enough. After this, index 2 is the third line of the uppermost block,
    // where the cut shows as "…".
    std::sort(linhas.begin(), linhas.end(), [](auto* a, auto* b) { return a->y > b->y; });
    for (size_t i = 1; i < linhas.size(); ++i) EXPECT_GE(linhas[i - 1]->y - linhas[i]->y, 5.4 - 1e-6);
    EXPECT_TRUE(linhas[2]->text.endsWith(QStringLiteral("…")));
    for (const Op* l : linhas) EXPECT_LE(l->left + l->width, M + CW);
}

// The thin layers merged into notes are listed under the legend with their
// whole descriptions (longer than a line of the profile's column), wrapped in
// the page's width; what the room down to the margin cannot hold ends in "…".
TEST(MistaPdfPerfil, ThinLayersUnderTheLegendWithWholeDescriptions) {
    // Every longas-th description is a long one: 5 mixes long with short, 1 makes them all long.
    // The number comes back at the very end as " fim" and i, so a long description that lost its
    // end cannot equal the full one.
    const auto descricao = [](int i, int longas) {
        return i % longas == 0 ? QStringLiteral(
                                     "Gnaisse cinza fraturado com veios de quartzo, xistosidade marcada e "
                                     "oxidação nas fraturas, camada %1 fim%1")
                                     .arg(i)
                               : QStringLiteral("Gnaisse %1").arg(i);
    };
    struct Lista {
        std::vector<Op> linhas;
        QStringList entradas;  // after "Camadas delgadas: ", without the depth
    };
    const auto lista = [&](int longas) {
        mista::FuroMisto fm;
        fm.prof_inicio_rot = 1;
        // The runs start 1 cm apart, too thin for blocks of their own, which is what sends them to
        // the list.
        for (int i = 0; i < 110; ++i)
            fm.manobras.push_back(
                manobra(1 + 0.01 * i, 20, 1, 1, 50, QStringLiteral("A1"), descricao(i, longas)));
        pdf::Canvas c(true);
        mista::_draw_perfil_grafico(c, fm, nullptr, mista::Cores{});
        Lista r;
        QString junto;
        for (const auto& o : c.operations())
            if (o.kind == OpKind::Text && o.x == M && o.y < mista::PERFIL_BASE - 30) {
                // Copied, and not kept as pointers, because the canvas ends when the lambda
                // returns.
                r.linhas.push_back(o);
                junto += o.text + ' ';
            }
        const QString inicio = QStringLiteral("Camadas delgadas: ");
        EXPECT_TRUE(junto.startsWith(inicio)) << junto.toStdString();
        // Undoes the wrapping: the lines were joined with blanks, entries part at "; ", and what
        // follows the first " m " is the description. This works as long as no description
        // contains either of these.
        for (const QString& e : junto.mid(inicio.size()).trimmed().split(QStringLiteral("; ")))
            r.entradas << e.section(QStringLiteral(" m "), 1);
        return r;
    };
    for (int longas : {5, 1}) {
        SCOPED_TRACE(longas);
        const Lista l = lista(longas);
        ASSERT_GT(l.entradas.size(), 3);
        int inteiras_longas = 0;
        for (qsizetype k = 0; k < l.entradas.size(); ++k) {
            const QString& e = l.entradas[k];
            bool inteira = false;
            // An entry counts as whole if it equals one of the 110 descriptions exactly. Which
            // layers end up in the list is left open, so its numbering is not assumed.
            for (int i = 0; i < 110; ++i) inteira = inteira || e == descricao(i, longas);
            inteiras_longas += inteira && e.contains(QStringLiteral(" fim"));
            // Only the last may be cut, and then with "…".
            if (!inteira) {
                EXPECT_EQ(k, l.entradas.size() - 1) << e.toStdString();
                EXPECT_TRUE(e.endsWith(QStringLiteral("…"))) << e.toStdString();
            }
        }
        EXPECT_GE(inteiras_longas, 1);
        for (const Op& o : l.linhas) {
            EXPECT_LE(o.left + o.width, M + CW + 1e-9) << o.text.toStdString();
            EXPECT_GE(o.y, M - 1e-9) << o.text.toStdString();
        }
        // With long descriptions throughout, the list cannot fit above the margin, so its last
        // line has to be a cut one. The mixed input makes no such claim.
        if (longas == 1) EXPECT_TRUE(l.linhas.back().text.endsWith(QStringLiteral("…")));
    }
}

// The arguments are the wanted upper edges from the top down, the heights, and the upper and lower
// limit of the column. The results are upper edges too, so a block fills the space from y down to
// y minus its height.
TEST(MistaPdfPerfil, BlocksMoveAsLittleAsTheirNeighboursAllow) {
    using mista::afastar_blocos;
    // Apart already: nothing moves.
    EXPECT_EQ(afastar_blocos({700, 600}, {10, 10}, 750, 100), (std::vector<double>{700, 600}));
    // Two blocks wanting one place share the move.
    auto y = afastar_blocos({500, 500}, {10, 10}, 750, 100);
    EXPECT_DOUBLE_EQ(y[0], 505);
    EXPECT_DOUBLE_EQ(y[1], 495);
    // Kept inside the column: a crowd at the top is pushed down from it.
    y = afastar_blocos({760, 755, 750}, {10, 10, 10}, 750, 100);
    EXPECT_DOUBLE_EQ(y[0], 750);
    EXPECT_DOUBLE_EQ(y[1], 740);
    EXPECT_DOUBLE_EQ(y[2], 730);
    // ... and one at the bottom pushed up.
    y = afastar_blocos({105, 104}, {10, 10}, 750, 100);
    // The lower block must end at 100 and so starts at 110, which puts the upper one at 120: both
    // rise although they wanted 104 and 105.
    EXPECT_DOUBLE_EQ(y[1] - 10, 100);
    EXPECT_DOUBLE_EQ(y[0] - y[1], 10);
}

// --- refusals, names, the file -----------------------------------------------------------

TEST(MistaPdfArquivo, ImpossibleDepthsAreRefusedWithTheirReason) {
    // Each case has one value out of range and the others valid, so the message can be tied to it.
    // trecho is the part of the message that names the culprit; runs are counted from 1 there.
    const struct {
        const char* nome;
        double inicio, ini, fim;
        const char* trecho;
    } casos[] = {
        {"fim enorme", 7, 7, 7500, "manobra 1"},
        {"início negativo", -3, 7, 8, "início da rotativa"},
        {"início enorme", 1e9, 7, 8, "início da rotativa"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        Entrada e;
        e.fm.prof_inicio_rot = k.inicio;
        e.fm.manobras = {manobra(k.ini, k.fim, 1, 1, 10)};
        try {
            e.desenhar();
            // Reached only when desenhar() did not throw. A different type of exception passes the
            // handler and fails the test as well.
            ADD_FAILURE() << "aceito";
        } catch (const std::runtime_error& erro) {
            EXPECT_NE(std::string(erro.what()).find(k.trecho), std::string::npos) << erro.what();
        }
    }
    Entrada e;
    e.fm.manobras = {manobra(0, 1000, 1, 1, 10)};
    // The limit itself is accepted: a run may end at exactly 1000 m.
    EXPECT_NO_THROW(e.desenhar());
}

TEST(MistaPdfArquivo, FileNamesAreSafe) {
    mista::FuroMisto fm;
    fm.nome = "SM-01";
    EXPECT_EQ(mista::nome_arquivo_boletim(fm, mista::Modo::Tecnico), "Boletim_Misto_SM-01_Tecnico.pdf");
    EXPECT_EQ(mista::nome_arquivo_boletim(fm, mista::Modo::Limpo), "Boletim_Misto_SM-01_Limpo.pdf");
    fm.nome = "";
    // An empty name leaves its place empty, with the two underscores side by side, and is not
    // replaced by another word.
    EXPECT_EQ(mista::nome_arquivo_boletim(fm, mista::Modo::Limpo), "Boletim_Misto__Limpo.pdf");
    fm.nome = "../../etc/x:y";
    const QString n = mista::nome_arquivo_boletim(fm, mista::Modo::Limpo);
    EXPECT_FALSE(n.contains('/'));
    EXPECT_FALSE(n.contains(':'));
    EXPECT_EQ(mista::modo_de("tecnico"), mista::Modo::Tecnico);
    // The word is compared with its case, and a spelling that does not match gives Limpo instead
    // of an error.
    EXPECT_EQ(mista::modo_de("Tecnico"), mista::Modo::Limpo);
}

TEST(MistaPdfArquivo, ADocumentNamedAndTitledWrittenOnlyWhereAsked) {
    TempDir dir;
    Entrada e;
    const models::Furo spt = furo_spt();
    // The document gets a pointer to spt, so the borehole has to outlive it.
    const mista::BoletimMistoPDF doc(
        {e.fm, e.contrato, e.empresa, &e.rt, e.capa, &spt, mista::Modo::Tecnico});
    EXPECT_EQ(doc.nome_arquivo(), mista::nome_arquivo_boletim(e.fm, mista::Modo::Tecnico));
    std::error_code ec;
    // The standard folder is removed first, so that its absence at the end proves that a given
    // target path leaves it alone. The version with an error code does not throw if the removal
    // fails.
    std::filesystem::remove_all(config::REPORTS_DIR(), ec);
    const auto saida = dir / "pasta" / "b.pdf";
    // The folder "pasta" does not exist yet, so the call has to create it. The mode is left to its
    // default, and the return value is the path that was written.
    EXPECT_EQ(mista::gerar_boletim_pdf(e.fm, e.contrato, e.empresa, &e.rt, e.capa, saida, &spt), saida);
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.title, ("Boletim de Sondagem Mista " + e.fm.nome).toStdString());
    EXPECT_EQ(info.author, e.empresa.nome.toStdString());
    EXPECT_FALSE(std::filesystem::exists(config::REPORTS_DIR()));
}

TEST(MistaPdfArquivo, WrittenFileReadsBackAndAFailedWriteSaysWhy) {
    TempDir dir;
    Entrada e;
    const models::Furo spt = furo_spt();
    // Accented letters, Greek and an emoji in one description, to see which of them come through
    // into the text of the written file.
    e.fm.manobras[0].litologia = QStringLiteral("Gnaisse γ φ 🙂 ação");
    const auto saida = dir / "sub" / "b.pdf";
    for (const char* modo : {"limpo", "tecnico"}) {
        SCOPED_TRACE(modo);
        EXPECT_EQ(mista::gerar_boletim_pdf(e.fm, e.contrato, e.empresa, &e.rt, e.capa, saida, &spt, modo),
                  saida);
        const auto info = test::read_pdf(saida);
        ASSERT_TRUE(info.ok);
        // The same two extra pages as on the canvas: the profile, and the fresh page after it.
        EXPECT_EQ(info.pages.size(), std::string(modo) == "tecnico" ? 3u : 1u);
        EXPECT_NEAR(info.pages[0].width, PW, 0.01);
        EXPECT_NE(info.pages[0].all_text.find("BOLETIM DE SONDAGEM MISTA"), std::string::npos);
        EXPECT_NE(info.pages[0].all_text.find("TRECHO DE SOLO"), std::string::npos);
        EXPECT_NE(info.pages[0].all_text.find("Gnaisse"), std::string::npos);
        EXPECT_NE(info.pages[0].all_text.find("ação"), std::string::npos);
        // The standard faces only; the Greek letters come from the Symbol font.
        for (const auto& f : info.fonts) EXPECT_TRUE(f.rfind("Helvetica", 0) == 0 || f == "Symbol") << f;
        EXPECT_NE(info.pages[0].all_text.find("γ"), std::string::npos);
    }
    // A regular file where the next call needs a folder, so the target below cannot be created
    // whatever rights the test runs with.
    test::write_file(dir / "arquivo", "x");
    try {
        mista::gerar_boletim_pdf(e.fm, e.contrato, e.empresa, &e.rt, e.capa, dir / "arquivo" / "b.pdf", &spt);
        ADD_FAILURE() << "gravou";
    } catch (const std::exception& erro) {
        EXPECT_GT(std::string(erro.what()).size(), 10u);
    }
}

// --- pages: count, compact header, breaks ----------------------------------------

namespace {

using mista::quebras_tabela;
using Quebras = std::vector<std::size_t>;

// The rows of each table on each page, from the rows' fills: SPT rows are 13
// high, characterisation rows 16, single-line rotary rows 18.
std::map<double, std::map<int, int>> linhas_por_pagina(const std::vector<Op>& ops) {
    // First key the row height, which stands for the table, then the page, with the number of rows
    // as value. Heights are compared exactly, so a rotary row of two lines does not count; tests
    // that use this need descriptions of one line.
    std::map<double, std::map<int, int>> r;
    for (const Op& o : ops)
        if (o.kind == OpKind::Rect && o.fill && o.stroke && std::abs(o.w - CW) < 1e-6 &&
            o.stroke_color == pdf::hex_color(mista::COR_BORDA) && (o.h == 13 || o.h == 16 || o.h == 18))
            ++r[o.h][o.page];
    return r;
}

}  // namespace

TEST(MistaPdfPaginas, TableBreaksKeepThreeRowsWithTheHeadAndOnTheLastPage) {
    const auto iguais = [](std::size_t n, double h) { return std::vector<double>(n, h); };
    // alturas are the heights of the rows. aqui is the room left under the head on the current
    // page, no_inicio the room if the table starts on a new page, and seguinte the room on the
    // pages after. The result lists the first row of each new page, counted from 0, so {0} moves
    // the whole table and {} leaves it in one piece.
    const struct {
        const char* caso;
        std::vector<double> alturas;
        double aqui, no_inicio, seguinte;
        Quebras esperado;
    } casos[] = {
        {"all fit", iguais(5, 10), 100, 200, 220, {}},
        {"none", {}, 0, 200, 220, {}},
        {"natural break, three on each side", iguais(8, 10), 50, 200, 220, {5}},
        // Two rows under the head at the foot: the table moves.
        {"two under the head move", iguais(8, 10), 25, 200, 220, {0}},
        {"one under the head moves", iguais(8, 10), 12, 200, 220, {0}},
        {"a table of two keeps both", iguais(2, 10), 15, 200, 220, {0}},
        {"a table of two fitting stays", iguais(2, 10), 20, 200, 220, {}},
        {"a row that does not fit under the head", iguais(4, 10), 5, 200, 220, {0}},
        // Already at the top of a page: moving would not help.
        {"at the top it stays", iguais(30, 10), 20, 20, 220, {2, 24}},
        // One or two rows left over: the page before gives them company.
        {"two left over take one", iguais(8, 10), 60, 200, 220, {5}},
        {"one left over takes two", iguais(7, 10), 60, 200, 220, {4}},
        {"the page before keeps three", iguais(6, 10), 50, 200, 220, {3}},
        // Five rows cannot make three and three: they go together.
        {"too few to share move whole", iguais(5, 10), 40, 200, 220, {0}},
        {"too few to share, at the top", iguais(5, 10), 40, 40, 220, {3}},
        {"over three pages, the last one", iguais(32, 10), 100, 200, 200, {10, 29}},
        {"over three pages, enough on the last", iguais(45, 10), 100, 200, 200, {10, 30}},
        // Rows of different heights: what moves must fit the next page.
        {"tall last rows that would not fit stay", {10, 10, 10, 10, 10, 10, 90, 90, 100}, 150, 200, 190, {7}},
        // A row taller than a page: no plan, the rows break where they stop fitting.
        {"a row taller than a page", {10, 300, 10}, 100, 200, 220, {}},
    };
    for (const auto& c : casos) {
        // Traced for eight rows of 10 with room for 60: six would fit and leave two, so one more
        // goes over, and the break falls before row 5, with five rows here and three there. In the
        // case of tall rows, seven fit exactly in 150 and two are left; taking a third would need
        // 280 of the 190 points, so the break stays at 7.
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(quebras_tabela(c.alturas, c.aqui, c.no_inicio, c.seguinte), c.esperado);
    }
}

// However many samples and runs fall where a page ends, every page that holds
// rows of a table holds three of them at least (all of a shorter table).
TEST(MistaPdfPaginas, NoPageHoldsOnlyOneOrTwoRowsOfATable) {
    Entrada e;
    e.modo = mista::Modo::Tecnico;
    // Twenty-four sample counts by nine run counts, 216 logs, shift the ends of the tables across
    // the foot of the page in many ways. A rule that fails for one particular remainder is likely
    // to show here.
    for (int amostras = 1; amostras <= 70; amostras += 3) {
        for (int manobras : {1, 2, 5, 8, 17, 26, 31, 44, 58}) {
            SCOPED_TRACE(testing::Message() << amostras << " amostras, " << manobras << " manobras");
            e.spt = furo_spt();
            e.spt->amostras.clear();
            for (int i = 0; i < amostras; ++i) e.spt->amostras.push_back(amostra(0.5 + i, 2, 3, 4));
            // The samples end at amostras - 0.5 m and the rotary part starts at amostras + 1, so
            // none is left out and the number of SPT rows equals amostras.
            e.fm = furo_misto(manobras, amostras + 1.0);
            const auto d = e.desenhar();
            const auto linhas = linhas_por_pagina(d.ops);
            // SPT, rotary and characterisation, one height each. Were two of the tables given the
            // same row height, they would run together here and the count would fail.
            ASSERT_EQ(linhas.size(), 3u);
            for (const auto& [altura, paginas] : linhas) {
                int total = 0;
                for (const auto& [pg, n] : paginas) total += n;
                // The sum over the pages shows that a break neither loses a row nor draws it
                // twice.
                EXPECT_EQ(total, altura == 13 ? amostras : manobras) << altura;
                for (const auto& [pg, n] : paginas)
                    EXPECT_GE(n, std::min(3, total)) << altura << " p. " << pg;
            }
        }
    }
}

// Read back: every page counts the log's pages; the continuation pages begin
// with the compact header, and a table going on over a page repeats its head
// above its rows.
TEST(MistaPdfPaginas, ContinuationPagesCarryTheCompactHeaderAndTheRepeatedHead) {
    TempDir dir;
    Entrada e;
    e.modo = mista::Modo::Tecnico;
    e.spt = furo_spt();
    e.spt->amostras.clear();
    for (int i = 0; i < 40; ++i) e.spt->amostras.push_back(amostra(0.5 + i, 2, 3, 4));
    // Made without runs, since the fifty added below carry a marker of their own, MK01 to MK50, by
    // which a rotary row is recognised in the text read back.
    e.fm = furo_misto(0, 41);
    for (int i = 0; i < 50; ++i)
        e.fm.manobras.push_back(manobra(41 + i, 42 + i, 1, 1, 80, QStringLiteral("A1 — Sã"),
                                        QStringLiteral("Granito MK%1 são").arg(i + 1, 2, 10, QChar('0'))));
    const auto saida = dir / "misto.pdf";
    mista::gerar_boletim_pdf(e.fm, e.contrato, e.empresa, &e.rt, e.capa, saida, &*e.spt, "tecnico");
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    const int total = int(info.pages.size());
    ASSERT_GE(total, 5);
    int continuadas = 0;
    for (int k = 1; k <= total; ++k) {
        SCOPED_TRACE(k);
        const auto& p = info.pages[size_t(k - 1)];
        EXPECT_NE(p.all_text.find("Página " + std::to_string(k) + " de " + std::to_string(total)),
                  std::string::npos)
            << p.all_text;
        if (k == 1) continue;
        for (const char* t : {"Geosolo Sondagens", "Boletim misto SM-01"})
            EXPECT_NE(p.all_text.find(t), std::string::npos) << t;
        // The compact header is the top of the page.
        double topo_cabecalho = 1e9, topo_resto = 1e9;
        for (const auto& t : p.texts) {
            // In the file read back y counts from the top, so less than 30 means the compact
            // header. What comes after it must start more than 12 points below the header's first
            // line.
            const bool cabecalho = t.y < 30;
            (cabecalho ? topo_cabecalho : topo_resto) =
                std::min(cabecalho ? topo_cabecalho : topo_resto, t.y);
        }
        EXPECT_LT(topo_cabecalho, 30);
        EXPECT_GT(topo_resto, topo_cabecalho + 12);
        // Rotary rows on this page: the table's head above the first one.
        double primeira = 1e9, cabeca = 1e9;
        for (const auto& t : p.texts) {
            if (t.text.rfind("MK", 0) == 0) primeira = std::min(primeira, t.y);
            if (t.text == "Litológica") cabeca = std::min(cabeca, t.y);
        }
        // The profile prints the same descriptions without the table's head, so its page is left
        // out.
        if (primeira < 1e9 && p.all_text.find("PERFIL GRÁFICO") == std::string::npos) {
            ++continuadas;
            EXPECT_LT(cabeca, primeira) << p.all_text;
        }
        // So for the SPT table's rows.
        if (p.all_text.find("Muito fofa") != std::string::npos ||
            p.all_text.find("Mole") != std::string::npos) {
            EXPECT_NE(p.all_text.find("Designação"), std::string::npos);
        }
    }
    // At least one page must really have been compared, or the checks inside the condition would
    // pass without having run.
    EXPECT_GE(continuadas, 1);

    // Inside the complete report the log counts its sheets.
    pdf::Canvas c(true);
    // Set before drawing, because the page count is written into the pages as part of the log. The
    // numbering then reads "Folha 1/5" in place of "Página 1 de 5".
    c.set_part_of_whole(true);
    mista::desenhar_boletim_pdf(c, {e.fm, e.contrato, e.empresa, &e.rt, e.capa, &*e.spt, e.modo});
    for (int k = 1; k <= c.page_count(); ++k) {
        const QString folha = QStringLiteral("Folha %1/%2").arg(k).arg(c.page_count());
        bool achou = false;
        for (const Op& o : c.operations())
            achou = achou || (o.kind == OpKind::Text && o.page == k && o.text.contains(folha));
        EXPECT_TRUE(achou) << folha.toStdString();
        for (const Op& o : c.operations())
            if (o.kind == OpKind::Text && o.page == k) {
                EXPECT_FALSE(o.text.contains(QStringLiteral("Página")));
            }
    }
}
