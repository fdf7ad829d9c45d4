// The cross-section page: sections made and edited with real clicks, the
// preview told by the same drawing as the PDF what the engine computed, the
// engine's refusal in place of the drawing, a click on a unit storing the
// override, and the page on a laptop screen.
#include "ui/taludex_page_perfil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

#include "geotech/taludex_secao.h"
#include "janela_fake.h"
#include "registros_apoio.h"
#include "reports/taludex_secao_desenho.h"
#include "reports/taludex_secao_pdf.h"
#include "support/test_support.h"
#include "ui/taludex_perfil_previa.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using taludex::test::NaJanela;

// Read from disk again on every call and returned by value, so a test can alter its copy without
// the next case seeing the change.
models::Projeto exemplo() {
    return *models::carregar_projeto(std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
}

// Only the boreholes are set; scales, sheet, projection and overrides stay at the defaults of
// models::Secao, which the undo check later relies on when it expects an empty escala_h.
models::Secao secao_de(const QStringList& furos) {
    models::Secao s;
    s.furos = furos;
    return s;
}

// The order matters: tests take SP-001 as column 0 and SP-002 as column 1, and juncoes[0] as the
// joins between those two.
const QStringList TRES = {"SP-001", "SP-002", "SP-003"};

// What the drawing tells a painter: every text with where it stands.
struct Gravador : secao_desenho::Pintor {
    struct Texto {
        QPointF base;
        QString texto;
    };
    std::vector<Texto> textos;
    // Counted without keeping the outline, since the tests on refused sections need only know that
    // no hatch was drawn.
    int hachuras = 0;
    void polilinha(const std::vector<QPointF>&, const secao_desenho::Traco&) override {}
    void hachura(const std::vector<QPointF>&, const config::PadraoGeologico&, double) override { ++hachuras; }
    void retangulo(const QRectF&, const QString&, const secao_desenho::Traco&) override {}
    // The base point is kept exactly as handed over and the alignment is dropped, so x_de gives
    // the anchor of a text, not its left edge.
    void texto(QPointF base, const QString& t, double, bool, pdf::Align, const QString&) override {
        textos.push_back({base, t});
    }
    void recorte(const QRectF&) override {}
    void fim_recorte() override {}
    // Where the text stands, across; nothing when it was not drawn.
    std::optional<double> x_de(const QString& t) const {
        // The first text equal to t wins, and the match is on the whole text: a name drawn inside
        // a longer label is not found.
        for (const auto& x : textos)
            if (x.texto == t) return x.base.x();
        return std::nullopt;
    }
};

// No pixels are involved: desenhar_em hands its calls to the recorder, so positions come out in
// the layout's page coordinates and can be compared directly with Layout::x.
Gravador gravar(const PreviaPerfil& p) {
    Gravador g;
    p.desenhar_em(g);
    return g;
}

// The engine's section and the document's layout for it, computed here from
// the section as stored.
struct DoMotor {
    secao::Perfil perfil;
    secao_desenho::Layout layout;
};
// Gives the tests an expected result that does not pass through the page: the profile is
// assembled, the sheet size taken from the section, and the columns laid out on it. When the
// engine refuses to assemble a profile the result is empty, so callers check it before use.
std::optional<DoMotor> do_motor(const models::Projeto& pr, const models::Secao& s) {
    auto r = secao::montar(pr, s);
    if (!r.perfil) return std::nullopt;
    const auto [w, h] = secao_pdf::folha(s);
    // The layout has to be computed before the profile is moved into the result on the next line;
    // the other way round it would read a moved-from profile.
    auto l = secao_desenho::dispor(*r.perfil, s, w, h);
    return DoMotor{std::move(*r.perfil), std::move(l)};
}

class Perfil : public NaJanela<PaginaPerfil, Pag::Perfil> {
protected:
    // Replaces all sections of the example with a single one, so secao() and the section shown on
    // the page are the same.
    void abrir_com(const QStringList& furos) {
        auto p = exemplo();
        p.secoes = {secao_de(furos)};
        abrir(p);
        // A fixed window size, with the pending events run afterwards, settles the geometry before
        // any test works out mouse positions from the preview.
        j->resize(1280, 720);
        QApplication::processEvents();
    }
    // This is the first stored section, not the selected one; at() throws when the project has
    // none. Tests that select another section read j->proj.secoes themselves.
    const models::Secao& secao() const { return j->proj.secoes.at(0); }
    // Every borehole name the preview drew, at the engine's station for it,
    // and the scales the page states, the document's.
    void como_o_motor() {
        // The expected drawing is recomputed from the stored section on each call, so this fails
        // both when a control did not store its value and when the preview was not redrawn after
        // it. A failed ASSERT leaves only this helper; the calling test goes on.
        const auto m = do_motor(j->proj, secao());
        ASSERT_TRUE(m.has_value());
        const Gravador g = gravar(*pg->previa);
        ASSERT_EQ(m->perfil.colunas.size(), size_t(secao().furos.size()));
        for (const auto& c : m->perfil.colunas) {
            const auto desenhado = g.x_de(c.nome);
            ASSERT_TRUE(desenhado.has_value()) << c.nome.toStdString();
            // Both sides are page coordinates, so zoom and widget size have no effect. The station
            // is mapped through the first sheet, which suits sections whose columns stand on that
            // sheet while it is shown.
            EXPECT_NEAR(*desenhado, m->layout.x(m->layout.folhas[0], c.estacao), 0.01)
                << c.nome.toStdString();
        }
        // Only the start is compared, because the line may go on after the scales, for instance
        // with the number of correlation overrides.
        EXPECT_TRUE(pg->perfil_info->text().startsWith(secao_desenho::texto_escalas(m->layout)))
            << pg->perfil_info->text().toStdString();
    }
};

TEST_F(Perfil, OrderAndScalesRedrawThePreviewAtTheEnginesStations) {
    abrir_com(TRES);
    ASSERT_TRUE(pg->previa->perfil().has_value()) << pg->previa->mensagem().toStdString();
    como_o_motor();
    const auto antes = gravar(*pg->previa);
    EXPECT_LT(*antes.x_de("SP-001"), *antes.x_de("SP-002"));
    EXPECT_FALSE(j->aberto().modificado()) << "showing a stored section changes nothing";

    // SP-001 down one place: SP-002 now opens the section.
    pg->lista_furos->setCurrentRow(0);
    // The button acts on the list's current row, so the row has to be set first. Row 0 moves to
    // row 1 and SP-002 takes its place.
    QTest::mouseClick(pg->b_descer, Qt::LeftButton);
    EXPECT_EQ(secao().furos, (QStringList{"SP-002", "SP-001", "SP-003"}));
    EXPECT_EQ(pg->lista_furos->currentRow(), 1) << "the moved borehole stays selected";
    EXPECT_TRUE(j->aberto().modificado());
    como_o_motor();
    const auto depois = gravar(*pg->previa);
    EXPECT_LT(*depois.x_de("SP-002"), *depois.x_de("SP-001"));

    // Scales and the rest of the drawing's settings, each stored and drawn at once.
    struct Caso {
        // Each case works a control through mudar and then looks at the stored section through
        // guardado, so a control that changes only the picture does not pass.
        const char* nome;
        std::function<void()> mudar;
        std::function<bool(const models::Secao&)> guardado;
    };
    // The changes add up: each case runs on top of the ones before it, and the last comparison has
    // both scales, the straight line, A4 and even spacing in force together.
    const std::vector<Caso> casos = {
        {"horizontal 1:500", [&] { pg->cb_escala_h->setCurrentIndex(pg->cb_escala_h->findData("1:500")); },
         [](const models::Secao& s) { return s.escala_h == "1:500"; }},
        {"vertical 1:250", [&] { pg->cb_escala_v->setCurrentIndex(pg->cb_escala_v->findData("1:250")); },
         [](const models::Secao& s) { return s.escala_v == "1:250"; }},
        {"straight line", [&] { pg->cb_projecao->setCurrentIndex(1); },
         [](const models::Secao& s) { return s.projecao == "reta"; }},
        {"A4", [&] { pg->cb_folha->setCurrentIndex(pg->cb_folha->findData("A4")); },
         [](const models::Secao& s) { return s.folha == "A4"; }},
        {"evenly spaced", [&] { QTest::mouseClick(pg->chk_uniforme, Qt::LeftButton); },
         [](const models::Secao& s) { return s.espacamento_uniforme; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.mudar();
        EXPECT_TRUE(c.guardado(secao()));
        como_o_motor();
    }
    EXPECT_TRUE(pg->perfil_info->text().startsWith("Escalas: H 1:500 ")) << "the scale chosen is kept";
    // Each change is one step back.
    for (size_t i = 0; i < casos.size(); ++i) pg->historico->undo();
    // Five undos take back the five cases and nothing else: the scale is empty again, while the
    // earlier reordering of the boreholes stays. Had one case taken two steps, some setting would
    // remain; had two cases been merged into one step, the fifth undo would have reversed the
    // reordering.
    EXPECT_EQ(secao().escala_h, QString());
    EXPECT_EQ(secao().furos, (QStringList{"SP-002", "SP-001", "SP-003"}));
    como_o_motor();
}

TEST_F(Perfil, TheQPainterDrawsTheColumnsWhereThePageMapsThem) {
    abrir_com(TRES);
    // Here the real painting is checked, which the recorder cannot see. Widget coordinates are
    // used as image coordinates below, which holds at a device pixel ratio of 1.
    const QImage img = pg->previa->grab().toImage();
    const auto e = pg->previa->enquadramento();
    const auto& p = *pg->previa->perfil();
    const auto& l = pg->previa->layout();
    for (const auto& c : p.colunas) {
        SCOPED_TRACE(c.nome.toStdString());
        // Halfway down the column, the hatch of its layers.
        const QPointF meio = e.tela({l.x(l.folhas[0], c.estacao), l.y(c.cota - c.profundidade / 2)});
        // The point sampled lies at cota minus half the depth: a column with its top at 100 m and
        // 20 m deep is sampled at 90 m. Page coordinates pass through tela to become widget
        // pixels.
        const QColor cor = img.pixelColor(meio.toPoint());
        EXPECT_NE(cor, QColor(Qt::white));
    }
    // Off the drawing, the white of the page.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(Perfil, ASectionThatCannotBeDrawnShowsTheEnginesReason) {
    struct Caso {
        const char* nome;
        QStringList furos;
        // May be left empty when the stock example already triggers the refusal; calling an empty
        // std::function would throw, hence the test before the call in the loop.
        std::function<void(models::Projeto&)> preparar;
        QString mensagem;
    };
    // The order counts: the click after the loop works on the project opened by the last case, the
    // one without coordinates.
    const std::vector<Caso> casos = {
        {"one borehole", {"SP-001"}, {}, "Um perfil precisa de ao menos duas sondagens."},
        {"a borehole no longer in the work", {"SP-001", "SP-009"}, {}, "Sondagem não encontrada: SP-009"},
        {"deeper than the sheet holds", TRES, [](models::Projeto& p) { p.furos[0].limite_sondagem = 130; },
         "A sondagem SP-001 tem 130,00 m de profundidade e não cabe na altura da folha A3: nela cabem "
         "sondagens de até 107 m na escala vertical 1:500, a mais reduzida do perfil (além dela as colunas "
         "ficariam ilegíveis)."},
        {"no coordinates", TRES,
         [](models::Projeto& p) {
             // The coordinates are optional values, so reset makes them absent rather than zero; a
             // zero would be a position like another.
             p.furos[1].coord_e.reset();
             p.furos[1].coord_n.reset();
         },
         "Sondagens sem coordenadas: SP-002. Informe-as ou use colunas igualmente espaçadas com eixo de "
         "profundidade."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new copy for each case keeps a depth or a missing coordinate of one case out of the
        // next.
        auto p = exemplo();
        if (c.preparar) c.preparar(p);
        p.secoes = {secao_de(c.furos)};
        abrir(p);
        EXPECT_FALSE(pg->previa->perfil().has_value());
        EXPECT_EQ(pg->previa->mensagem(), c.mensagem);
        // The information line carries the same reason as the preview, with a warning sign in
        // front, in the place where the scales stand for a section that can be drawn.
        EXPECT_EQ(pg->perfil_info->text(), QStringLiteral("⚠ ") + c.mensagem);
        const Gravador g = gravar(*pg->previa);
        EXPECT_TRUE(g.textos.empty()) << "nothing drawn";
        EXPECT_EQ(g.hachuras, 0);
    }
    // Evenly spaced, the section without coordinates is drawn.
    QTest::mouseClick(pg->chk_uniforme, Qt::LeftButton);
    EXPECT_TRUE(pg->previa->perfil().has_value()) << pg->previa->mensagem().toStdString();
    EXPECT_TRUE(gravar(*pg->previa).x_de("SP-002").has_value());
}

// A typo in a borehole's easting would lay the section over a thousand
// mostly empty sheets: the preview shows the refusal (the widest gap, its
// boreholes and their distance) in place of the drawing, and draws nothing;
// just under the limit it draws, and evenly spaced the distance is ignored.
TEST_F(Perfil, ASectionOverTooManySheetsShowsTheWidestGapInsteadOfTheDrawing) {
    // The metres a sheet holds at 1:5000, as the example's section is laid out.
    const auto m = do_motor(exemplo(), secao_de(TRES));
    ASSERT_TRUE(m.has_value());
    // The usable width is the drawing area less the inset on both sides; divided by the page
    // points that one metre takes at 1:5000, it gives the metres one sheet holds. It is taken from
    // a real layout so that the limit follows changes of margins or sheet.
    const double por_folha =
        (m->layout.area.width() - 2 * m->layout.recuo) / secao_desenho::pontos_por_metro(5000);
    struct Caso {
        const char* nome;
        double estacao_sp003;  // where SP-003 is moved to, east of SP-001 (SP-002 400 m east of it)
        // Also chooses the branch in the loop: a number above zero expects a drawing with exactly
        // that many sheets, zero expects the refusal.
        int folhas;            // sheets drawn; 0: refused
        QStringList contem;
    };
    const double limite = secao_desenho::FOLHAS_MAXIMAS * por_folha;
    // Five metres short of the limit still fills the last allowed sheet, and five metres past it
    // needs one more, the number the message must state. In the last case the gap is 2,000,400 -
    // 400 = 2,000,000 m, written as 2.000,00 km. SP-001 to SP-002 is only 400 m, so the widest gap
    // is the other one.
    const std::vector<Caso> casos = {
        {"just under the limit", limite - 5, secao_desenho::FOLHAS_MAXIMAS, {}},
        {"just over the limit",
         limite + 5,
         0,
         {QStringLiteral("%1 folhas A3").arg(secao_desenho::FOLHAS_MAXIMAS + 1), "entre SP-002 e SP-003"}},
        {"2000 km away", 2'000'400, 0, {"entre SP-002 e SP-003, é de 2.000,00 km"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = exemplo();
        // Far enough apart for no column to be drawn away from its station.
        p.furos[1].coord_e = *p.furos[0].coord_e + 400;
        p.furos[2].coord_e = *p.furos[0].coord_e + c.estacao_sp003;
        // With one northing for all three the boreholes lie on an east-west line, so the
        // difference in easting is the distance along the section and estacao_sp003 is the station
        // itself.
        p.furos[1].coord_n = p.furos[2].coord_n = p.furos[0].coord_n;
        p.secoes = {secao_de(TRES)};
        abrir(p);
        if (c.folhas) {
            ASSERT_TRUE(pg->previa->perfil().has_value()) << pg->previa->mensagem().toStdString();
            EXPECT_EQ(int(pg->previa->layout().folhas.size()), c.folhas);
            EXPECT_TRUE(gravar(*pg->previa).x_de("SP-001").has_value());
            continue;
        }
        EXPECT_FALSE(pg->previa->perfil().has_value());
        for (const auto& t : c.contem)
            EXPECT_TRUE(pg->previa->mensagem().contains(t))
                << pg->previa->mensagem().toStdString() << "\n  " << t.toStdString();
        EXPECT_EQ(pg->perfil_info->text(), QStringLiteral("⚠ ") + pg->previa->mensagem());
        // A refused section leaves no sheets behind, so folhas[0] must not be read in this state.
        EXPECT_TRUE(pg->previa->layout().folhas.empty());
        const Gravador g = gravar(*pg->previa);
        EXPECT_TRUE(g.textos.empty()) << "nothing drawn";
        EXPECT_EQ(g.hachuras, 0);
    }
    // Evenly spaced, the borehole 2000 km away stands beside the others.
    QTest::mouseClick(pg->chk_uniforme, Qt::LeftButton);
    // Still the project of the last case, with SP-003 2000 km away: even spacing takes the
    // distance out of the layout and the same boreholes fit on one sheet.
    ASSERT_TRUE(pg->previa->perfil().has_value()) << pg->previa->mensagem().toStdString();
    EXPECT_EQ(pg->previa->layout().folhas.size(), 1u);
    EXPECT_TRUE(gravar(*pg->previa).x_de("SP-003").has_value());
}

// A point of the widget inside polygon `i` of the preview's section.
std::optional<QPoint> dentro_do_poligono(const PreviaPerfil& p, int i) {
    const auto& l = p.layout();
    // The outlines are those of the sheet now shown, indexed like the profile's polygons, so i
    // means the same here, in poligonos and in poligono_em.
    const auto contornos = secao_desenho::contornos(*p.perfil(), l, l.folhas[size_t(p.folha())]);
    const auto& c = contornos[size_t(i)];
    const auto e = p.enquadramento();
    // Points between the outline's corners and its centre, until one falls inside.
    QPointF centro;
    for (const auto& v : c) centro += v;
    // The mean of the corners, which can fall outside a unit that is not convex; that is why it
    // serves only as a starting point and is not itself returned.
    centro /= double(c.size());
    for (const auto& v : c)
        for (double f : {0.5, 0.25, 0.75}) {
            // With the centre at (10, 10) and a corner at (30, 10) the points tried are (20, 10),
            // (15, 10) and (25, 10), before they are turned into widget pixels.
            const QPoint t = e.tela(centro + (v - centro) * f).toPoint();
            // The preview is asked about the rounded pixel, the same one the mouse event will
            // carry, since rounding can push a point out of a thin unit. When no try succeeds the
            // result is empty.
            if (p.poligono_em(t) == i) return t;
        }
    return std::nullopt;
}

// Menu texts can go on after the part that matters, so the start is enough; the first match is
// returned, and nullptr when there is none.
QAction* acao(QMenu* m, const QString& comeco) {
    for (QAction* a : m->actions())
        if (a->text().startsWith(comeco)) return a;
    return nullptr;
}

TEST_F(Perfil, ClickingAUnitBetweenTwoColumnsStoresTheOverride) {
    abrir_com(TRES);
    const auto& perfil = *pg->previa->perfil();
    // A unit of SP-001 between SP-001 and SP-002.
    int i = -1;
    // Looks for a polygon that belongs to column 0, is not marked da_direita and has a point that
    // can be clicked. The last condition is what allows the point to be dereferenced for the click
    // below.
    for (int k = 0; k < int(perfil.poligonos.size()) && i < 0; ++k)
        if (perfil.poligonos[size_t(k)].coluna == 0 && !perfil.poligonos[size_t(k)].da_direita &&
            dentro_do_poligono(*pg->previa, k))
            i = k;
    ASSERT_GE(i, 0);
    const int t = perfil.poligonos[size_t(i)].trecho;
    // Copies, not references: choosing from the menu rebuilds the preview's profile, and the
    // expected overrides are put together from these columns afterwards.
    const secao::Coluna a = perfil.colunas[0], b = perfil.colunas[1];
    ASSERT_EQ(a.nome, "SP-001");
    // A layer of SP-002 it is not joined to now.
    int k = -1;
    // Takes the first unit of SP-002 that has no join with t, so that the choice must change
    // something. With joins {0, 0} and {1, 1} and t = 0, the result is k = 1.
    for (int x = 0; x < int(b.trechos.size()) && k < 0; ++x)
        if (std::find(perfil.juncoes[0].begin(), perfil.juncoes[0].end(), secao::Juncao{t, x}) ==
            perfil.juncoes[0].end())
            k = x;
    ASSERT_GE(k, 0);

    QTest::mouseClick(pg->previa, Qt::LeftButton, {}, *dentro_do_poligono(*pg->previa, i));
    ASSERT_TRUE(pg->menu_ajuste);
    QMenu* m = pg->menu_ajuste;
    std::vector<QAction*> ligar;
    for (QAction* x : m->actions())
        if (x->text().startsWith("Ligar a SP-002: ")) ligar.push_back(x);
    // The entries stand in the order of the units in b.trechos, so entry k of this list is unit k
    // of the next borehole.
    ASSERT_EQ(ligar.size(), b.trechos.size()) << "one choice for each unit of the next borehole";
    ligar[size_t(k)]->trigger();
    // An override names each side by borehole and layer, and for a unit the layer stored is its
    // first one. The index of the unit itself is not what is stored.
    const std::vector<models::LigacaoSecao> esperado = {
        {"SP-001", a.trechos[size_t(t)].camadas.front(), "SP-002", b.trechos[size_t(k)].camadas.front()}};
    EXPECT_EQ(secao().ligacoes, esperado);
    EXPECT_TRUE(j->aberto().modificado());
    const auto& novo = *pg->previa->perfil();
    EXPECT_NE(std::find(novo.juncoes[0].begin(), novo.juncoes[0].end(), secao::Juncao{t, k}),
              novo.juncoes[0].end())
        << "the preview drawn again with the join";
    EXPECT_TRUE(pg->perfil_info->text().contains("1 ajuste(s) de correlação"));

    // The same unit now pinches out here instead.
    const auto ponto = dentro_do_poligono(*pg->previa, [&] {
        // The polygon is looked up again by column and unit, because the new join changes the
        // outlines and the old index i need not point to the same polygon.
        for (int x = 0; x < int(novo.poligonos.size()); ++x)
            if (novo.poligonos[size_t(x)].coluna == 0 && !novo.poligonos[size_t(x)].da_direita &&
                novo.poligonos[size_t(x)].trecho == t)
                return x;
        return -1;
    }());
    ASSERT_TRUE(ponto.has_value());
    QTest::mouseClick(pg->previa, Qt::LeftButton, {}, *ponto);
    ASSERT_TRUE(pg->menu_ajuste);
    QAction* acunha = acao(pg->menu_ajuste, "Acunha-se aqui (não chega a SP-002)");
    ASSERT_NE(acunha, nullptr);
    acunha->trigger();
    // Still a single entry: the second choice replaces the first for this unit and neighbour.
    // Layer -1 says that it reaches no layer of SP-002.
    EXPECT_EQ(
        secao().ligacoes,
        (std::vector<models::LigacaoSecao>{{"SP-001", a.trechos[size_t(t)].camadas.front(), "SP-002", -1}}));

    // Undone step by step, then all cleared at once.
    pg->historico->undo();
    // The first undo turns the pinch-out back into the join and the second removes the join. The
    // redo below restores it, so that the clear button has something to clear.
    EXPECT_EQ(secao().ligacoes, esperado);
    pg->historico->undo();
    EXPECT_TRUE(secao().ligacoes.empty());
    pg->historico->redo();
    ASSERT_TRUE(pg->b_limpar->isEnabled());
    QTest::mouseClick(pg->b_limpar, Qt::LeftButton);
    EXPECT_TRUE(secao().ligacoes.empty());
}

TEST_F(Perfil, ASectionOverSeveralSheetsShowsTheOneChosen) {
    auto p = exemplo();
    p.secoes = {secao_de(TRES)};
    // Set in the project before it is opened, not through the controls, so the document starts
    // unmodified and the later check that browsing sheets changes nothing is meaningful.
    p.secoes[0].escala_h = QStringLiteral("1:100");
    p.secoes[0].folha = QStringLiteral("A4");
    abrir(p);
    const auto m = do_motor(j->proj, secao());
    ASSERT_TRUE(m.has_value());
    const int n = int(m->layout.folhas.size());
    ASSERT_GT(n, 1);
    EXPECT_TRUE(pg->cb_pagina->isVisibleTo(pg));
    ASSERT_EQ(pg->cb_pagina->count(), n);
    // The index counts from 0 and the label from 1: with three sheets, item 1 reads "Folha 2 de
    // 3".
    EXPECT_EQ(pg->cb_pagina->itemText(1), QStringLiteral("Folha 2 de %1").arg(n));
    // A match line names the sheet it leads to, so the first sheet does not carry its own number;
    // the text appears only once the second sheet is shown.
    EXPECT_FALSE(gravar(*pg->previa).x_de("LINHA DE CONTINUAÇÃO — folha 1").has_value());

    pg->cb_pagina->setCurrentIndex(1);
    EXPECT_EQ(pg->previa->folha(), 1);
    EXPECT_TRUE(gravar(*pg->previa).x_de("LINHA DE CONTINUAÇÃO — folha 1").has_value())
        << "the match line back to the first sheet";
    EXPECT_FALSE(j->aberto().modificado()) << "looking at another sheet changes nothing";
    // A change of the section keeps the sheet shown.
    pg->cb_escala_v->setCurrentIndex(pg->cb_escala_v->findData("1:250"));
    EXPECT_EQ(pg->previa->folha(), 1);
    EXPECT_EQ(pg->cb_pagina->currentIndex(), 1);
    // One sheet: no sheet to choose.
    pg->cb_escala_h->setCurrentIndex(0);
    EXPECT_FALSE(pg->cb_pagina->isVisibleTo(pg));
    // The sheet index has to fall back with the number of sheets; left at 1, it would point past
    // the only sheet of the new layout.
    EXPECT_EQ(pg->previa->folha(), 0);
}

TEST_F(Perfil, TheWheelBringsTheDrawingCloserAboutThePointerAndDraggingMovesIt) {
    abrir_com(TRES);
    PreviaPerfil* v = pg->previa;
    // A copy taken before any zoom, used both as the reference for the scale and to check that the
    // whole sheet comes back at the end.
    const auto inteiro = v->enquadramento();
    // Deliberately off the middle of the widget, so a zoom about the centre would move the point
    // under the pointer and fail.
    const QPointF pos(v->width() * 0.3, v->height() * 0.55);
    const QPointF sob = inteiro.na_pagina(pos);
    EXPECT_FALSE(pg->b_inteiro->isEnabled());
    // One wheel notch is 120 units of angle, so this is three notches in one event, and at 1.25
    // per notch the zoom becomes 1.953125.
    QWheelEvent roda(pos, v->mapToGlobal(pos), {}, {0, 3 * 120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &roda);
    EXPECT_NEAR(v->zoom(), 1.25 * 1.25 * 1.25, 1e-9);
    EXPECT_NEAR(v->enquadramento().escala, inteiro.escala * v->zoom(), 1e-9);
    const QPointF ainda = v->enquadramento().tela(sob);
    // Half a pixel is allowed: the page point found under the pointer before the zoom must still
    // be there after it.
    EXPECT_NEAR(ainda.x(), pos.x(), 0.5);
    EXPECT_NEAR(ainda.y(), pos.y(), 0.5);
    EXPECT_TRUE(pg->b_inteiro->isEnabled());

    // Dragged 60 px right and 30 down: what was under the pointer follows it,
    // and letting go after a drag is no click on a unit.
    const QPointF de(200, 200), para(260, 230);
    // Taken after the zoom and before the press, so it is the page point the drag takes hold of.
    const QPointF pego = v->enquadramento().na_pagina(de);
    QTest::mousePress(v, Qt::LeftButton, {}, de.toPoint());
    // A move presses no button of its own, but the left one must be listed among those held for
    // the event to count as a drag.
    QMouseEvent move(QEvent::MouseMove, para, v->mapToGlobal(para), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QTest::mouseRelease(v, Qt::LeftButton, {}, para.toPoint());
    const QPointF seguiu = v->enquadramento().tela(pego);
    EXPECT_NEAR(seguiu.x(), para.x(), 0.5);
    EXPECT_NEAR(seguiu.y(), para.y(), 0.5);
    EXPECT_FALSE(pg->menu_ajuste);

    // The whole sheet again.
    QTest::mouseClick(pg->b_inteiro, Qt::LeftButton);
    // Back to exactly 1, so an exact comparison holds; dividing step by step could leave a
    // rounding remainder.
    EXPECT_EQ(v->zoom(), 1.0);
    EXPECT_EQ(v->enquadramento().origem, inteiro.origem);
    EXPECT_FALSE(pg->b_inteiro->isEnabled());
}

TEST_F(Perfil, SectionsAreAddedRenamedDuplicatedAndRemovedWithTheQuestion) {
    abrir(exemplo());
    EXPECT_FALSE(pg->b_remover->isEnabled());
    EXPECT_EQ(pg->previa->mensagem(), "Nenhuma seção: crie uma com “＋ Nova”.");
    // Answers for the input dialog are laid down before the click that opens it. This one has
    // blanks at both ends and three in the middle, to see them folded.
    j->roteiro.entradas = {QStringLiteral("  Seção   A–A′ γ  ")};
    QTest::mouseClick(pg->b_nova, Qt::LeftButton);
    ASSERT_EQ(j->proj.secoes.size(), 1u);
    EXPECT_EQ(secao().nome, "Seção A–A′ γ") << "blanks folded";
    EXPECT_EQ(j->roteiro.pedidos_entrada.back().inicial, "A–A′") << "the first free name offered";
    EXPECT_EQ(pg->perfil_secoes->rowCount(), 1);

    // Its boreholes, from the borehole list.
    for (int n = 0; n < 3; ++n) QTest::mouseClick(pg->b_incluir, Qt::LeftButton);
    // Each click adds the borehole now chosen in the combo box and takes it out of the choice, so
    // three clicks without touching the box add them in project order.
    EXPECT_EQ(secao().furos, TRES);
    EXPECT_FALSE(pg->b_incluir->isEnabled()) << "every borehole is on it";

    // A name already taken is refused, and nothing changes.
    j->roteiro.entradas = {QStringLiteral("Seção A–A′ γ")};
    QTest::mouseClick(pg->b_duplicar, Qt::LeftButton);
    EXPECT_EQ(j->proj.secoes.size(), 1u);
    ASSERT_FALSE(j->roteiro.avisos.empty());
    EXPECT_EQ(j->roteiro.avisos.back().texto, "Já existe uma seção chamada “Seção A–A′ γ”.");

    // An empty answer stands for a cancelled dialog, as opposed to a name that is refused.
    j->roteiro.entradas = {std::nullopt};  // offered "… (cópia)"
    QTest::mouseClick(pg->b_duplicar, Qt::LeftButton);
    EXPECT_EQ(j->roteiro.pedidos_entrada.back().inicial, "Seção A–A′ γ (cópia)");
    EXPECT_EQ(j->proj.secoes.size(), 1u) << "cancelled";
    j->roteiro.entradas = {QStringLiteral("B–B′")};
    QTest::mouseClick(pg->b_duplicar, Qt::LeftButton);
    ASSERT_EQ(j->proj.secoes.size(), 2u);
    EXPECT_EQ(j->proj.secoes[1].nome, "B–B′");
    EXPECT_EQ(j->proj.secoes[1].furos, TRES);
    // Compares addresses: the page must return the element stored in the project, not a copy.
    // Adding or removing sections can move the elements, so the pointer is asked for anew each
    // time.
    EXPECT_EQ(pg->secao_atual(), &j->proj.secoes[1]) << "the copy is selected";

    j->roteiro.entradas = {QStringLiteral("C–C′ 🚧")};
    QTest::mouseClick(pg->b_renomear, Qt::LeftButton);
    EXPECT_EQ(j->proj.secoes[1].nome, "C–C′ 🚧");
    EXPECT_EQ(test::linha_tabela(pg->perfil_secoes, 1), (QStringList{"C–C′ 🚧", "SP-001, SP-002, SP-003"}));

    // Removing asks; "Não" keeps it.
    j->roteiro.respostas = {false};
    QTest::mouseClick(pg->b_remover, Qt::LeftButton);
    EXPECT_EQ(j->proj.secoes.size(), 2u);
    ASSERT_FALSE(j->roteiro.perguntas.empty());
    EXPECT_EQ(j->roteiro.perguntas.back().titulo, "Remover");
    j->roteiro.respostas = {true};
    QTest::mouseClick(pg->b_remover, Qt::LeftButton);
    ASSERT_EQ(j->proj.secoes.size(), 1u);
    EXPECT_EQ(pg->secao_atual(), &j->proj.secoes[0]);
    // Ctrl+Z brings it back.
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get()));  // the keys go to the active window
    pg->perfil_secoes->setFocus();
    QTest::keyClick(pg->perfil_secoes, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(j->proj.secoes.size(), 2u);
    // Back in its old place and with the name it had when removed, not the one it was created
    // with.
    EXPECT_EQ(j->proj.secoes[1].nome, "C–C′ 🚧");

    // A borehole taken off takes what was said of its layers with it.
    j->proj.secoes[0].ligacoes = {{"SP-001", 0, "SP-002", 1}, {"SP-002", 0, "SP-003", 0}};
    // The overrides were written straight into the project, past the controls, so the page has to
    // be told to read it again.
    pg->refresh();
    test::clicar_linha(pg->perfil_secoes, 0);
    pg->lista_furos->setCurrentRow(0);
    QTest::mouseClick(pg->b_retirar, Qt::LeftButton);
    EXPECT_EQ(secao().furos, (QStringList{"SP-002", "SP-003"}));
    // Only the override that names SP-001 goes; the one between SP-002 and SP-003 does not involve
    // the borehole taken off and stays.
    EXPECT_EQ(secao().ligacoes, (std::vector<models::LigacaoSecao>{{"SP-002", 0, "SP-003", 0}}));
    EXPECT_EQ(test::itens(pg->cb_incluir), QStringList{"SP-001"});
}

TEST_F(Perfil, TheDocumentButtonWritesTheSelectedSection) {
    auto p = exemplo();
    // The two sections differ in SP-003, which only the second has, so finding that name in the
    // PDF shows that the selected section was written and not the first.
    p.secoes = {secao_de({"SP-001", "SP-002"}), secao_de(TRES)};
    p.secoes[1].nome = QStringLiteral("B–B′");
    abrir(p);
    test::clicar_linha(pg->perfil_secoes, 1);
    QPushButton* gerar = nullptr;
    // Found by its label among the page's buttons; if several matched, the last would be used.
    for (auto* b : pg->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("⬇ Gerar PDF do perfil")) gerar = b;
    ASSERT_NE(gerar, nullptr);
    EXPECT_EQ(gerar->objectName(), "Primary");
    QTest::mouseClick(gerar, Qt::LeftButton);
    ASSERT_EQ(j->publicados.size(), 1u);
    const auto arquivo = config::text_path(j->publicados[0].caminho);
    EXPECT_EQ(config::path_text(arquivo.filename()), "Perfil_B–B′.pdf");
    const auto pdf = test::read_pdf(arquivo);
    ASSERT_TRUE(pdf.ok);
    EXPECT_NE(pdf.pages[0].all_text.find("SP-003"), std::string::npos);
    std::filesystem::remove(arquivo);

    // Without a section there is nothing to write, and the user is told.
    abrir(exemplo());
    // Searched for again because the project was opened anew, and the earlier pointer belonged to
    // the page before that.
    QTest::mouseClick(
        gerar =
            [&] {
                for (auto* b : pg->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("⬇ Gerar PDF do perfil")) return b;
                return static_cast<QPushButton*>(nullptr);
            }(),
        Qt::LeftButton);
    EXPECT_TRUE(j->publicados.empty());
    ASSERT_FALSE(j->roteiro.avisos.empty());
    EXPECT_EQ(j->roteiro.avisos.back().texto, "Crie uma seção para gerar o perfil.");
}

// --- in the real window ----------------------------------------------------------

class PerfilNaJanela : public test::JanelaReal {};

TEST_F(PerfilNaJanela, ASectionMadeOnThePageIsInTheProjectFileAfterCtrlS) {
    abrir(exemplo());
    menu(QStringLiteral("📐  Perfil Geotécnico"));
    auto* pg = dynamic_cast<PaginaPerfil*>(w->pagina(Pag::Perfil));
    ASSERT_NE(pg, nullptr);
    // findChild looks only at descendants, so the first part covers a page wrapped in another
    // widget; when the page itself is the current widget, its visibility decides.
    ASSERT_EQ(w->stack->currentWidget()->findChild<PaginaPerfil*>() ? 1 : int(pg->isVisible()), 1);
    roteiro->entradas = {QStringLiteral("A–A′")};
    QTest::mouseClick(pg->b_nova, Qt::LeftButton);
    // An order unlike that of the project, so the saved file must show the order of the clicks and
    // not a sorted list.
    for (const QString& f : {QStringLiteral("SP-003"), QStringLiteral("SP-001"), QStringLiteral("SP-002")}) {
        // Looked up by text each time, since the positions in the box shift as boreholes are added
        // to the section.
        pg->cb_incluir->setCurrentIndex(pg->cb_incluir->findText(f));
        QTest::mouseClick(pg->b_incluir, Qt::LeftButton);
    }
    pg->cb_escala_v->setCurrentIndex(pg->cb_escala_v->findData("1:200"));
    // The asterisk at the end of the title marks unsaved changes; it must be there before the
    // shortcut and gone after it.
    EXPECT_TRUE(w->windowTitle().endsWith(" *")) << w->windowTitle().toStdString();
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->windowTitle().endsWith(" *"));
    // Read back from the default project file, not from the window's memory, so the saving itself
    // is tested.
    const auto gravado = models::carregar_projeto();
    ASSERT_TRUE(gravado.has_value());
    ASSERT_EQ(gravado->secoes.size(), 1u);
    EXPECT_EQ(gravado->secoes[0].nome, "A–A′");
    EXPECT_EQ(gravado->secoes[0].furos, (QStringList{"SP-003", "SP-001", "SP-002"}));
    EXPECT_EQ(gravado->secoes[0].escala_v, "1:200");
}

TEST_F(PerfilNaJanela, ThePageFitsALaptopScreenWithASectionShown) {
    auto p = exemplo();
    p.secoes = {secao_de(TRES)};
    abrir(p);
    // Maximised on 1366 x 768 under a task bar and a title.
    w->resize(1366, 700);
    menu(QStringLiteral("📐  Perfil Geotécnico"));
    QApplication::processEvents();
    auto* pg = dynamic_cast<PaginaPerfil*>(w->pagina(Pag::Perfil));
    ASSERT_NE(pg, nullptr);
    QWidget* pagina = w->stack->currentWidget();
    // A scroll bar whose maximum is 0 has nothing to scroll, so the content fits in the height
    // given.
    for (auto* s : pagina->findChildren<QScrollArea*>())
        EXPECT_EQ(s->verticalScrollBar()->maximum(), 0) << "the page scrolls";
    // findChildren leaves out the widget it is called on, so a page that is itself a scroll area
    // is checked separately.
    if (auto* s = qobject_cast<QScrollArea*>(pagina)) {
        EXPECT_EQ(s->verticalScrollBar()->maximum(), 0);
    }
    // The page and each control are both mapped to window coordinates, as their own positions are
    // relative to different parents.
    const QRect visivel(pagina->mapTo(w.get(), QPoint(0, 0)), pagina->size());
    for (QWidget* c : pg->findChildren<QWidget*>()) {
        // Controls hidden in this state, such as the sheet choice of a section on one sheet, take
        // no room and are left out.
        if (!c->isVisible() || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c))) continue;
        const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
        // The whole control must lie inside: on a page covering rows 60 to 699, a button 30 high
        // starting at row 680 would end at 709 and fail.
        EXPECT_TRUE(visivel.contains(r))
            << c->metaObject()->className() << " at " << r.top() << ".." << r.bottom();
        // Being inside the page is not enough, since a layout short of room can also squeeze a
        // control below the width its content needs.
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->metaObject()->className();
    }
    // The drawing gets the room that is left.
    EXPECT_GE(pg->previa->width(), 600);
    // The minimum size guards against controls that fit only because the preview was squeezed to
    // almost nothing.
    EXPECT_GE(pg->previa->height(), 300);
}

}  // namespace
