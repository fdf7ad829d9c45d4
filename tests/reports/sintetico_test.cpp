// The synthetic report of a work: its blocks, its empty-field rules and how
// it breaks pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_sintetico.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using pdf::Op;
using pdf::OpKind;
using taludex::test::TempDir;

// Builds small works in memory, has the synthetic report draw them on a canvas that records its
// operations, and checks the text, position, colour and page of what was drawn. Helpers make the
// boreholes and search the recorded operations, so a test reads a table cell or a footer without
// opening a PDF. Functions for the statistics, the accent colour and the file name are also called
// directly, and one test near the end writes real files. Search helpers return pointers into the
// operations vector, so that vector must be kept in a variable and left unchanged while they are
// used.
constexpr double M = 34;
constexpr double PW = pdf::A4_WIDTH;
constexpr double DIREITA = PW - M;
// The height at which content starts on a page, below the header. Expected positions are
// subtracted from it, since y grows upwards: a title 4 under it has its baseline at 737.8898.
constexpr double Y_APOS_CABECALHO = 741.8898;
// A fixed issue date, so the header text "09/03/2026" does not depend on the day the tests run.
const QDate DATA(2026, 3, 9);

// The first count, g1, is fixed at 1 because N-SPT is the sum of g2 and g3: amostra(1, 1, 2) gives
// 3, not 4. Passing nullopt for both makes a test with no N value.
models::AmostraCampo amostra(double prof, std::optional<int> g2, std::optional<int> g3) {
    models::AmostraCampo a;
    a.profundidade = prof;
    a.g1 = 1;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

// Gives two samples with N 3 and 10, and layers whose tops are 0, 1, 2 and so on. The number is
// padded, so 7 becomes "007", while the layer texts carry it unpadded; tests find a layer by that
// exact text, such as "Camada 1 do furo 7".
models::Furo furo(int numero, int n_camadas = 2) {
    models::Furo f;
    f.numero = QString::number(numero).rightJustified(3, '0');
    f.data_inicio = "01/03/2026";
    f.data_termino = "02/03/2026";
    f.na_inicial = 3.5;
    f.amostras = {amostra(1, 1, 2), amostra(2, 4, 6)};
    for (int i = 0; i < n_camadas; ++i) {
        models::Camada c;
        c.profundidade_topo = i;
        c.classificacao = QStringLiteral("Camada %1 do furo %2").arg(i + 1).arg(numero);
        f.camadas.push_back(c);
    }
    return f;
}

// The contract leaves the site address and postcode unset. With n_furos 0 the work has no
// boreholes, and tests then push their own.
models::Projeto projeto(int n_furos = 2) {
    models::Projeto p;
    p.empresa.nome = QStringLiteral("Geosolo Sondagens");
    p.empresa.contato = "(61) 3333-4455";
    p.contrato.referencia = "0007/26";
    p.contrato.cliente = "Construtora Alvorada";
    p.contrato.obra = QStringLiteral("Edifício Águas");
    p.contrato.municipio = QStringLiteral("Brasília");
    p.contrato.uf = "DF";
    p.responsavel.nome = "Marina Costa";
    p.responsavel.registro = "CREA-DF 12.345/D";
    for (int i = 1; i <= n_furos; ++i) p.furos.push_back(furo(i));
    return p;
}

// The canvas is local, so the operations are returned by value and outlive it.
std::vector<Op> desenhar(const models::Projeto& p) {
    pdf::Canvas c(true);
    sintetico::RelatorioSintetico(p, DATA).desenhar(c);
    return c.operations();
}

std::vector<Op> textos(const std::vector<Op>& ops) {
    std::vector<Op> r;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(r),
                 [](const Op& o) { return o.kind == OpKind::Text; });
    return r;
}

// Matches the whole text and returns the first hit in drawing order, or nullptr. A whole match
// keeps "Página 1" from finding "Página 10", and a borehole name that stands in both table and
// synthesis gives whichever was drawn first.
const Op* texto(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == t) return &o;
    return nullptr;
}

// Adds one for each ShowPage operation, the comparison counting as 0 or 1, so a last page that was
// never closed would not be counted.
int paginas(const std::vector<Op>& ops) {
    int n = 0;
    for (const auto& o : ops) n += o.kind == OpKind::ShowPage;
    return n;
}

// The head bands of the summary table: filled rectangles 16 high over the
// content width, by page.
std::vector<const Op*> cabecas(const std::vector<Op>& ops) {
    std::vector<const Op*> r;
    for (const auto& o : ops)
        if (o.kind == OpKind::Rect && o.fill && !o.stroke && std::abs(o.h - 16) < 1e-9 &&
            std::abs(o.w - (PW - 2 * M)) < 1e-9)
            r.push_back(&o);
    return r;
}

// The table's text in a column's centre on the row of a borehole name.
QString celula(const std::vector<Op>& ops, const QString& furo, int coluna) {
    const double larguras[] = {52, 92, 58, 52, 108, 50, 62};
    double x = M;
    for (int i = 0; i < coluna; ++i) x += larguras[i] * (PW - 2 * M) / 474;
    const double centro = x + larguras[coluna] * (PW - 2 * M) / 474 / 2;
    // Centre alignment picks the table's name out from the left-aligned title of the synthesis
    // block. Its page and y then define the row, since the same y occurs on other pages too.
    const Op* nome = nullptr;
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == furo && o.align == pdf::Align::Centre) nome = &o;
    // Distinct markers rather than an empty string, so a failed comparison tells a missing row
    // from a missing cell.
    if (!nome) return QStringLiteral("<sem linha>");
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.page == nome->page && std::abs(o.y - nome->y) < 1e-9 &&
            std::abs(o.x - centro) < 1e-6)
            return o.text;
    return QStringLiteral("<sem célula>");
}

}  // namespace

TEST(Sintetico, HeaderFooterAndIdentification) {
    const auto ops = desenhar(projeto());
    const Op* nome = texto(ops, "Geosolo Sondagens");
    // ASSERT stops the test here, because the lines after it dereference the pointer.
    ASSERT_TRUE(nome);
    EXPECT_NEAR(nome->x, 42, 1e-9);  // no logo: the name takes the mark's room
    EXPECT_NEAR(nome->y, 751.8898 + 37, 1e-3);
    EXPECT_EQ(nome->fill_color, pdf::hex_color("#0B4EA2"));
    EXPECT_TRUE(texto(ops, QStringLiteral("Relatório Sintético de Sondagens")));
    const Op* ref = texto(ops, "0007/26");
    ASSERT_TRUE(ref);
    // The reference is centred in a box 104 wide against the right margin, hence half of that, 52,
    // from the edge.
    EXPECT_NEAR(ref->x, DIREITA - 52, 1e-6);
    EXPECT_TRUE(texto(ops, "09/03/2026"));
    const Op* rt = texto(ops, QStringLiteral("Resp. Técnico: Marina Costa — CREA-DF 12.345/D"));
    ASSERT_TRUE(rt);
    EXPECT_NEAR(rt->y, 20, 1e-9);
    EXPECT_TRUE(texto(ops, QStringLiteral("Página 1")));
    const Op* mun = texto(ops, QStringLiteral("Brasília / DF"));
    ASSERT_TRUE(mun);
    EXPECT_NEAR(mun->x, M + 62, 1e-9);
    // The first identification line lies 11 below the content's top and the next ones 13 apart.
    // This is the third line, at 741.8898 - 11 - 26 = 704.8898.
    EXPECT_NEAR(mun->y, Y_APOS_CABECALHO - 11 - 13 * 2, 1e-3);
}

// Starts from a filled work and blanks it piece by piece, keeping just the state so that a single
// identification line remains. The initial water level of 3.5 is kept too, which is why its cell
// adds no dash to the count.
TEST(Sintetico, EmptyFieldsLeaveNoLabelAndNoDashOutsideTheTableAndTheReferenceBox) {
    models::Projeto p = projeto(1);
    p.empresa = {};
    p.responsavel = {};
    p.contrato = {};
    p.contrato.referencia = "";
    p.contrato.uf = "DF";
    p.furos[0].data_inicio = p.furos[0].data_termino = "";
    p.furos[0].amostras.clear();
    auto ops = desenhar(p);
    // With no company name, the application's name stands in the header.
    EXPECT_TRUE(texto(ops, config::APP_NAME));
    // The one identification line.
    EXPECT_TRUE(texto(ops, QStringLiteral("Município:")));
    EXPECT_TRUE(texto(ops, "DF"));
    for (const char* rotulo : {"Cliente:", "Obra:", "Local:", "CEP:"})
        EXPECT_FALSE(texto(ops, rotulo)) << rotulo;
    EXPECT_FALSE(std::any_of(ops.begin(), ops.end(), [](const Op& o) {
        return o.kind == OpKind::Text && o.text.startsWith(QStringLiteral("Resp. Técnico"));
    }));
    // "—" only in the reference box and in the table cells (period and N-SPT).
    int tracos = 0;
    for (const auto& t : textos(ops)) {
        if (!t.text.contains(QStringLiteral("—"))) continue;
        ++tracos;
        EXPECT_EQ(t.text, QStringLiteral("—"));
        const bool caixa = std::abs(t.x - (DIREITA - 52)) < 1e-6 && t.y > 751;
        const bool tabela = t.size == 7.6 && t.align == pdf::Align::Centre;
        EXPECT_TRUE(caixa || tabela) << t.x << " " << t.y;
    }
    // One dash in the reference box, one for the period and one for N-SPT. The exact count also
    // catches a dash that went missing, which the position checks in the loop could not see.
    EXPECT_EQ(tracos, 3);
    EXPECT_EQ(celula(ops, "SP-001", 1), QStringLiteral("—"));
    EXPECT_EQ(celula(ops, "SP-001", 4), QStringLiteral("—"));

    // No identification at all: the summary title follows the header directly.
    p.contrato.uf = "";
    ops = desenhar(p);
    const Op* titulo = texto(ops, QStringLiteral("Quadro-resumo das sondagens"));
    ASSERT_TRUE(titulo);
    // With the state gone as well, the identification block takes no height at all and the title
    // moves up to 4 below the header.
    EXPECT_NEAR(titulo->y, Y_APOS_CABECALHO - 4, 1e-3);
    EXPECT_FALSE(texto(ops, QStringLiteral("Município:")));
}

TEST(Sintetico, SummaryCells) {
    models::Projeto p = projeto(0);
    struct Caso {
        const char* inicio;
        const char* termino;
        std::optional<double> na;
        bool ausente;
        std::vector<std::optional<int>> n;
        bool rascunho;
        const char* periodo;
        const char* na_texto;
        const char* nspt;
    };
    // The cases cover one date or both, a water level that is missing, flagged absent or zero, and
    // N values with gaps. For N 3, 10 and 27 the mean is 40 / 3, printed "13,3". The absent flag
    // wins over a stored level of 1.0, whereas a level of 0.0 is a real reading and prints "0,00".
    const Caso casos[] = {
        {"01/03/2026", "", 2.5, false, {3, 10, 27}, false, "01/03/2026", "2,50", "3 / 13,3 / 27"},
        {"", "05/03/2026", std::nullopt, false, {}, true, "05/03/2026", "Ausente", "—"},
        {"01/03/2026",
         "05/03/2026",
         1.0,
         true,
         {std::nullopt, 7},
         false,
         "01/03/2026 a 05/03/2026",
         "Ausente",
         "7 / 7,0 / 7"},
        {"", "", 0.0, false, {0}, false, "—", "0,00", "0 / 0,0 / 0"},
    };
    int i = 0;
    for (const auto& k : casos) {
        models::Furo f;
        f.numero = QString::number(++i);
        f.data_inicio = k.inicio;
        f.data_termino = k.termino;
        f.na_inicial = k.na;
        f.na_ausente = k.ausente;
        f.rascunho = k.rascunho;
        double prof = 1;
        // Splits N into two counts that add up to it again even when odd: 27 becomes 13 and 14. A
        // missing N leaves both counts empty, and the depth still advances by one metre.
        for (auto n : k.n)
            f.amostras.push_back(amostra(prof++, n ? std::optional<int>(*n / 2) : std::nullopt,
                                         n ? std::optional<int>(*n - *n / 2) : std::nullopt));
        p.furos.push_back(f);
    }
    const auto ops = desenhar(p);
    i = 0;
    for (const auto& k : casos) {
        const QString nome = p.furos[size_t(i++)].nome();
        EXPECT_EQ(celula(ops, nome, 1), QString::fromUtf8(k.periodo)) << nome.toStdString();
        EXPECT_EQ(celula(ops, nome, 3), QString::fromUtf8(k.na_texto)) << nome.toStdString();
        EXPECT_EQ(celula(ops, nome, 4), QString::fromUtf8(k.nspt)) << nome.toStdString();
        EXPECT_EQ(celula(ops, nome, 6), k.rascunho ? "Rascunho" : "Completa");
    }
    // The last of its three samples starts at 3 m and the penetration adds 0.45 m.
    EXPECT_EQ(celula(ops, "SP-001", 2), "3,45 m");  // where the deepest test ended
    // The draft borehole: warning colour and the title remark.
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == "Rascunho") {
            EXPECT_EQ(o.fill_color, pdf::hex_color("#F4B63F"));
        }
    EXPECT_TRUE(texto(ops, QStringLiteral("SP-002  (rascunho — dados em preenchimento)")));
    EXPECT_TRUE(texto(ops, QStringLiteral("Sem camadas classificadas.")));
}

TEST(Sintetico, NsptStatistics) {
    models::Furo f;
    // A borehole without samples yields no statistics rather than zeros, which is what lets the
    // table print a dash.
    EXPECT_FALSE(sintetico::_nspt_stats(f));
    // The second sample has no counts and is left out of the divisor too: (3 + 10 + 27) / 3, not /
    // 4.
    f.amostras = {amostra(1, 1, 2), amostra(2, std::nullopt, std::nullopt), amostra(3, 5, 5),
                  amostra(4, 20, 7)};
    const auto e = sintetico::_nspt_stats(f);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->minimo, 3);
    EXPECT_EQ(e->maximo, 27);
    EXPECT_NEAR(e->media, 40.0 / 3, 1e-12);
}

TEST(Sintetico, AccentColourFallsBackWhenItIsNotAHexColour) {
    const struct {
        const char* cor;
        // Surrounding spaces are dropped and the three-digit form is accepted. A missing hash,
        // five digits, non-hex letters or an empty value each give the default #0B4EA2.
        const char* usada;
    } casos[] = {{"#1a2b3c", "#1a2b3c"}, {" #C00 ", "#C00"},     {"0B4EA2", "#0B4EA2"},
                 {"#0B4EA", "#0B4EA2"},  {"#GG0000", "#0B4EA2"}, {"", "#0B4EA2"}};
    for (const auto& k : casos) {
        models::Projeto p = projeto(1);
        p.empresa.cor_primaria = k.cor;
        EXPECT_EQ(sintetico::cor_destaque(p.empresa), k.usada);
        const auto ops = desenhar(p);
        const auto cab = cabecas(ops);
        ASSERT_EQ(cab.size(), 1u);
        EXPECT_EQ(cab[0]->fill_color, pdf::hex_color(k.usada)) << k.cor;
        // The accent colour must reach the synthesis title as well as the table head. Left
        // alignment selects that title, because the same name is centred in the table.
        const auto titulo = std::find_if(ops.begin(), ops.end(), [](const Op& o) {
            return o.kind == OpKind::Text && o.text == "SP-001" && o.align == pdf::Align::Left;
        });
        ASSERT_NE(titulo, ops.end());
        EXPECT_EQ(titulo->fill_color, pdf::hex_color(k.usada)) << k.cor;
    }
}

TEST(Sintetico, FileNames) {
    const struct {
        const char* ref;
        const char* nome;
    } casos[] = {
        {"0001/26", "Relatorio_Sintetico_0001-26.pdf"},
        {"OS 12/2026", "Relatorio_Sintetico_OS12-2026.pdf"},
        {"", "Relatorio_Sintetico_obra.pdf"},
        {"***", "Relatorio_Sintetico_obra.pdf"},
        {"../../etc", "Relatorio_Sintetico_--etc.pdf"},
        {"C:\\x:y", "Relatorio_Sintetico_Cxy.pdf"},
        {"Obra Águas_1", "Relatorio_Sintetico_ObraÁguas_1.pdf"},
    };
    for (const auto& k : casos) {
        models::Contrato c;
        c.referencia = QString::fromUtf8(k.ref);
        EXPECT_EQ(sintetico::nome_arquivo(c), QString::fromUtf8(k.nome)) << k.ref;
    }
}

TEST(Sintetico, TableGoesOnUnderARepeatedHeadBandAndEveryPageHasItsFooter) {
    const auto ops = desenhar(projeto(60));
    const int n = paginas(ops);
    ASSERT_GE(n, 3);
    const auto cab = cabecas(ops);
    // Sixty rows need two pages of table, so there are two head bands; the pages after that hold
    // synthesis blocks.
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_EQ(cab[1]->page, 2);
    // A rectangle's y is its lower edge, so adding the height of 16 gives the top of the band.
    EXPECT_NEAR(cab[1]->y + 16, Y_APOS_CABECALHO - 4, 1e-3);
    for (int pg = 1; pg <= n; ++pg) {
        const QString rotulo = QStringLiteral("Página %1").arg(pg);
        const Op* t = texto(ops, rotulo);
        ASSERT_TRUE(t) << pg;
        EXPECT_EQ(t->page, pg);
        EXPECT_NEAR(t->x, DIREITA, 1e-6);
        EXPECT_EQ(t->align, pdf::Align::Right);
    }
    // Rows never reach into the footer margin, and every borehole has one row.
    int linhas = 0;
    for (const auto& o : ops)
        if (o.kind == OpKind::Rect && o.stroke && std::abs(o.h - 15) < 1e-9) {
            ++linhas;
            // The lowest edge allowed is 34 + 30 - 15 = 49, well above the footer.
            EXPECT_GE(o.y, M + 30 - 15 - 1e-9);
        }
    EXPECT_EQ(linhas, 60);
    // Nothing is drawn under the footer rule but the footer.
    for (const auto& t : textos(ops))
        if (t.y < 30) {
            EXPECT_NEAR(t.y, 20, 1e-9) << t.text.toStdString();
        }
}

TEST(Sintetico, ABoreholeUnder24LayersIsNotSplitAndOneWith24Is) {
    // Small boreholes of 3 layers push a big one to every place on a page.
    for (int grandes : {20, 23, 24, 30}) {
        // Set when the sweep meets a block that moved whole to a new page, or one that was split.
        // Without them the test would pass even if no block had ever reached a page's foot.
        bool moveu = false, dividiu = false;
        for (int pequenos = 20; pequenos <= 40; ++pequenos) {
            models::Projeto p = projeto(0);
            for (int i = 1; i <= pequenos; ++i) p.furos.push_back(furo(i, 3));
            p.furos.push_back(furo(900, grandes));
            const auto ops = desenhar(p);
            // Text of the last layer before the big block, used to learn on which page the
            // preceding block ended.
            const QString ultima_anterior = QStringLiteral("Camada 3 do furo %1").arg(pequenos);
            std::map<int, int> pagina_da_camada;
            const Op* titulo = nullptr;
            const Op* anterior = nullptr;
            for (const auto& o : ops) {
                if (o.kind != OpKind::Text) continue;
                if (o.text == "SP-900" && o.align == pdf::Align::Left) titulo = &o;
                if (o.text == ultima_anterior) anterior = &o;
                if (o.text.endsWith(QStringLiteral("do furo 900"))) pagina_da_camada[o.page]++;
                if (o.text.startsWith(QStringLiteral("Camada"))) {
                    EXPECT_GE(o.y, M + 20 - 4 - 1e-9);
                }
            }
            ASSERT_TRUE(titulo && anterior);
            int total = 0;
            // The sum over the pages shows that a split neither loses nor repeats a layer.
            for (auto [pg, k] : pagina_da_camada) total += k;
            EXPECT_EQ(total, grandes);
            // The map is ordered by page, so its first key is where the big block's layers begin;
            // the title must be on that page.
            EXPECT_EQ(pagina_da_camada.begin()->first, titulo->page);
            if (grandes < 24) {
                EXPECT_EQ(pagina_da_camada.size(), 1u) << grandes << " " << pequenos;
                moveu |= titulo->page > anterior->page;
            } else {
                // It starts right where the previous one ended.
                EXPECT_EQ(titulo->page, anterior->page) << grandes << " " << pequenos;
                dividiu |= pagina_da_camada.size() > 1;
            }
        }
        if (grandes < 24) {
            EXPECT_TRUE(moveu) << grandes;
        } else {
            EXPECT_TRUE(dividiu) << grandes;
        }
    }
}

// However far down the table ends, the heading of the synthesis stands on the
// page of the first borehole's block, never alone at a page's foot; the
// first block is given 1, 5 or 24 layers and a remark or none.
TEST(Sintetico, TheSynthesisHeadingStaysWithTheFirstBlock) {
    int em_nova_pagina = 0;
    for (int camadas : {1, 5, 24})
        for (bool obs : {false, true})
            for (int n = 1; n <= 48; ++n) {
                models::Projeto p = projeto(n);
                // Replaces the first borehole but keeps number 1, so its name and layer texts stay
                // as the searches expect.
                p.furos.front() = furo(1, camadas);
                if (obs)
                    p.furos.front().observacao = QStringLiteral("Furo encerrado por critério de projeto.");
                const auto ops = desenhar(p);
                const Op* titulo = texto(ops, QStringLiteral("Síntese por sondagem"));
                const Op* primeiro = nullptr;
                const Op* ultima_linha = nullptr;
                for (const auto& o : ops) {
                    if (o.kind != OpKind::Text) continue;
                    // Keeps the first left-aligned match, the block's title, whereas the table row
                    // below is matched by its centred text, with n padded to three digits.
                    if (!primeiro && o.text == "SP-001" && o.align == pdf::Align::Left) primeiro = &o;
                    if (o.text == QStringLiteral("SP-%1").arg(n, 3, 10, QChar('0')) &&
                        o.align == pdf::Align::Centre)
                        ultima_linha = &o;
                }
                ASSERT_TRUE(titulo && primeiro && ultima_linha) << n;
                EXPECT_EQ(titulo->page, primeiro->page) << camadas << " camadas, " << n << " furos";
                em_nova_pagina += ultima_linha->page != titulo->page;
                // The first block's first layer is on the heading's page too.
                const Op* camada = texto(ops, QStringLiteral("Camada 1 do furo 1"));
                ASSERT_TRUE(camada);
                EXPECT_EQ(camada->page, titulo->page) << camadas << " camadas, " << n << " furos";
            }
    // The table's end fell at every height of its page: some headings went to a new page.
    EXPECT_GT(em_nova_pagina, 0);
}

TEST(Sintetico, LongTextsAreCutByCountAndAtThePageEdge) {
    models::Projeto p = projeto(1);
    auto& f = p.furos[0];
    // Two hundred characters, over the limit of 115. The cut is by count, even inside a word: the
    // text ends in "argila sil" plus the ellipsis.
    f.camadas[0].classificacao = QString(QStringLiteral("argila siltosa ")).repeated(14).left(200);
    // Exactly 115 wide letters, so the count limit does not apply and just the page width can
    // shorten the text.
    f.camadas[1].classificacao = QString(QStringLiteral("W")).repeated(115);
    f.observacao = QString(QStringLiteral("MMMM ")).repeated(30);
    p.contrato.obra = QString(QStringLiteral("OBRA ÉPICA ")).repeated(30);
    p.empresa.nome = QString(QStringLiteral("EMPRESA MUITO GRANDE ")).repeated(10);
    p.contrato.referencia = "REF-2026/000000123456789";
    const auto ops = desenhar(p);
    // The checks in the loop run when a matching text turns up, so this flag makes sure the layer
    // was drawn at all.
    bool corte115 = false;
    for (const auto& t : textos(ops)) {
        EXPECT_GE(t.left, M - 1e-6) << t.text.toStdString();
        EXPECT_LE(t.left + t.width, DIREITA + 1e-6) << t.text.toStdString();
        if (t.text.startsWith(QStringLiteral("argila"))) {
            EXPECT_EQ(t.text, f.camadas[0].classificacao.left(115) + QStringLiteral("…"));
            corte115 = true;
        }
        if (t.text.startsWith(QStringLiteral("WWW"))) {
            EXPECT_TRUE(t.text.endsWith(QStringLiteral("…")));
            EXPECT_LT(t.text.size(), 115);
        }
        if (t.text.startsWith(QStringLiteral("Obs.:"))) {
            EXPECT_TRUE(t.text.endsWith(QStringLiteral("…")));
        }
        // The company name and the reference keep to their own boxes.
        if (t.text.startsWith(QStringLiteral("EMPRESA"))) {
            // The reference box takes the last 104 before the right margin, and the company name
            // must stop 6 short of it.
            EXPECT_LE(t.left + t.width, DIREITA - 104 - 6 + 1e-6);
        }
        if (t.text.startsWith(QStringLiteral("REF"))) {
            EXPECT_GE(t.left, DIREITA - 104);
        }
    }
    EXPECT_TRUE(corte115);
}

TEST(Sintetico, WritesTheFileWithOnePageNumberPerPage) {
    TempDir t;
    const auto arq = t / "rel.pdf";
    // The function returns the path it wrote, here the one it was given.
    EXPECT_EQ(sintetico::gerar_sintetico(projeto(60), arq), arq);
    const auto info = test::read_pdf(arq);
    ASSERT_TRUE(info.ok);
    ASSERT_GE(info.pages.size(), 3u);
    for (size_t i = 0; i < info.pages.size(); ++i)
        EXPECT_NE(info.pages[i].all_text.find("Página " + std::to_string(i + 1)), std::string::npos);
    EXPECT_NE(info.pages[0].all_text.find("Relatório Sintético de Sondagens"), std::string::npos);

    // Default file: the reports folder under its name.
    const auto padrao = sintetico::gerar_sintetico(projeto(1));
    EXPECT_EQ(padrao, config::REPORTS_DIR() / "Relatorio_Sintetico_0007-26.pdf");
    EXPECT_TRUE(std::filesystem::exists(padrao));
}

// Each borehole's synthesis names its driving system, a rig with its energy ratio.
TEST(Sintetico, SistemaDeCravacaoPorFuro) {
    models::Projeto p;
    // The first borehole keeps its default driving system, which prints as "manual" with no energy
    // ratio; the second sets both and prints "(ER 82 %)".
    models::Furo a, b;
    b.numero = "2";
    b.sistema_cravacao = "mecanizado";
    b.eficiencia_energia = 82;
    p.furos = {a, b};
    const auto ops = desenhar(p);
    EXPECT_TRUE(texto(ops, QStringLiteral("Sistema: manual")));
    EXPECT_TRUE(texto(ops, QStringLiteral("Sistema: mecanizado (ER 82 %)")));
}
