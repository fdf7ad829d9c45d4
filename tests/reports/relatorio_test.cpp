// The complete report of a work: every part drawn in turn on one document,
// each keeping its own pages, with a bookmark per part and per borehole.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_relatorio.h"
#include "reports/taludex_sintetico.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using pdf::OutlineEntry;
using taludex::test::read_file;
using taludex::test::read_pdf;
using taludex::test::TempDir;
namespace fs = std::filesystem;

// A fixed date keeps the output repeatable: the cover test looks for it as 09/03/2026, so changing
// it means changing that text too.
const QDate DATA(2026, 3, 9);

// Writes a 120 by 80 picture in one flat colour; Qt picks the format from the suffix of the path.
// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value, so
// after a failed save the path still comes back and the test runs on.
QString gravar_imagem(const fs::path& p) {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(QColor("#C8D8E0"));
    EXPECT_TRUE(img.save(config::path_text(p)));
    return config::path_text(p);
}

// One sample goes in at each whole metre from 1 up to and including the depth, so furo(1, 8) has 8
// samples, the last at 8 m. The number is stored bare, while the tests look the borehole up under
// names such as SP-001.
models::Furo furo(int numero, double profundidade) {
    models::Furo f;
    f.numero = QString::number(numero);
    f.data_inicio = "01/03/2026";
    f.data_termino = "02/03/2026";
    for (double d = 1; d <= profundidade; d += 1) {
        models::AmostraCampo a;
        a.profundidade = d;
        a.g1 = 3;
        a.g2 = 4;
        a.g3 = 5;
        f.amostras.push_back(a);
    }
    // The stated limit matches the deepest sample. The failure tests break this on purpose by
    // setting 5000, which makes the log impossible to draw.
    f.limite_sondagem = profundidade;
    models::Camada c;
    c.classificacao = QStringLiteral("Argila siltosa vermelha, mole a média");
    f.camadas.push_back(c);
    return f;
}

// The depth is the same 2 m for each photo, so photos differ by title and file alone.
models::FotoFuro foto(const QString& titulo, const QString& arquivo) {
    models::FotoFuro fo;
    fo.titulo = titulo;
    fo.arquivo = arquivo;
    fo.profundidade_m = 2;
    return fo;
}

// The single run goes from 8 to 9.5, which is the 1.5 given as drilled length, with 1.2 of it
// recovered. The rotary start of 8 meets the end of the first borehole, the one SM-01 is linked
// to.
mista::FuroMisto misto(const QString& nome, const QString& spt) {
    mista::FuroMisto fm;
    fm.nome = nome;
    fm.furo_spt_nome = spt;
    fm.prof_inicio_rot = 8;
    mista::ManobraRotativa m;
    m.prof_ini = 8;
    m.prof_fim = 9.5;
    m.trecho_perf = 1.5;
    m.testem_recup = 1.2;
    m.rqd = 60;
    fm.manobras.push_back(m);
    return fm;
}

// A work of three boreholes of different depths; photos on the second only,
// one mixed borehole on the first and one linked to no borehole.
struct Obra {
    // Holds the pictures the work points at, and most tests write their report here too. A test
    // that lists this directory has to count foto.png, which the constructor puts in it.
    TempDir dir;
    models::Projeto projeto;
    capa::CapaConfig capa;
    std::vector<mista::FuroMisto> mistos;

    Obra() {
        projeto.empresa.nome = QStringLiteral("Geosolo Sondagens");
        projeto.contrato.referencia = "0007/26";
        projeto.contrato.obra = QStringLiteral("Edifício Águas");
        projeto.responsavel.nome = "Marina Costa";
        // The depths matter: the 45 m borehole must need more than one page for its log, which the
        // page test asserts before relying on it.
        projeto.furos = {furo(1, 8), furo(2, 45), furo(3, 12)};
        // One file serves all four photos, so the test on embedded pictures can expect a single
        // image in the PDF.
        const QString img = gravar_imagem(dir / "foto.png");
        for (int i = 1; i <= 4; ++i)
            projeto.furos[1].fotos.push_back(foto(QStringLiteral("Foto %1").arg(i), img));
        // The cover gets a company name but no work, client or date of its own.
        capa.empresa = QStringLiteral("Geosolo Sondagens");
        // SM-01 is linked to the first borehole and belongs in the report. SM-77 has no link and
        // must stay out, so a test searches the pages for its name.
        mistos = {misto("SM-01", "SP-001"), misto("SM-77", "")};
    }
    // Built anew at each call from the members as they stand, so the tests alter the work first
    // and call this afterwards. The progress callback is not set here; the test that needs one
    // assigns it to the returned object.
    relatorio::Fontes fontes() const { return {projeto, capa, mistos, DATA}; }
};

// Each part written alone, in the report's order: (bookmark, pages); the
// operations of all of them, pages numbered on from one part to the next.
std::vector<std::pair<QString, int>> partes_sozinhas(const Obra& o, std::vector<pdf::Op>* ops = nullptr) {
    // Positions in this list are used as indexes by the page test: 0 cover, 1 synthetic report, 2
    // to 4 the logs, 5 the photo report of SP-002, 6 the mixed log. The photo report comes after
    // the last log here, so the caller has to reorder before adding up pages.
    std::vector<std::pair<QString, int>> out;
    // Pages taken by the parts already drawn. Pages count from 1, so with 3 pages behind it a
    // part's page 1 becomes page 4.
    int antes = 0;
    // Draws one part on a canvas of its own, which makes the page count that of the part alone,
    // and returns that count for the list.
    auto contar = [&](auto&& desenho) {
        pdf::Canvas c(true);
        desenho(c);
        if (ops)
            for (pdf::Op op : c.operations()) {
                // The operation is a copy, so shifting its page leaves the canvas's own record
                // alone.
                op.page += antes;
                ops->push_back(op);
            }
        // Must come after the operations are shifted, since they need the count of the earlier
        // parts without this one.
        antes += c.page_count();
        return c.page_count();
    };
    const auto& p = o.projeto;
    out.emplace_back(relatorio::TITULO_CAPA, contar([&](pdf::Canvas& c) { capa::desenhar_capa(o.capa, c); }));
    out.emplace_back(relatorio::TITULO_SINTETICO,
                     contar([&](pdf::Canvas& c) { sintetico::RelatorioSintetico(p, DATA).desenhar(c); }));
    for (const auto& f : p.furos)
        out.emplace_back(f.nome(), contar([&](pdf::Canvas& c) {
                             boletim::BoletimPDF(f, p.contrato, p.empresa, p.responsavel).desenhar(c);
                         }));
    // Written for the second borehole alone because it is the one the fixture gives photos. Photos
    // on another borehole would need an entry of their own here.
    out.emplace_back(p.furos[1].nome(), contar([&](pdf::Canvas& c) {
                         laudo::LaudoPDF(p.furos[1], p.empresa, p.contrato).desenhar(c);
                     }));
    // The mixed log is given the SPT borehole it is linked to, SP-001, by pointer, next to the
    // company, contract and cover settings.
    out.emplace_back(QStringLiteral("SM-01"), contar([&](pdf::Canvas& c) {
                         mista::desenhar_boletim_pdf(c, {o.mistos[0], p.contrato, p.empresa, &p.responsavel,
                                                         o.capa, &p.furos[0], mista::Modo::Tecnico});
                     }));
    return out;
}

// Counts by bytes and resumes one byte after each hit, so overlapping hits count: "aaa" holds "aa"
// twice. Accented words match because both sides are UTF-8.
std::size_t contar(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto at = texto.find(trecho); at != std::string::npos; at = texto.find(trecho, at + 1)) ++n;
    return n;
}

// The expected page numbers are worked out from the parts drawn alone, never read from the report
// itself, so a part that gains or loses a page inside the report shows up as a difference.
TEST(RelatorioCompleto, PagesAreThePartsInTurnAfterTheContentsAndTheOutlineOpensEachPart) {
    Obra o;
    const auto partes = partes_sozinhas(o);
    // Cover, one page of contents, then each part in the report's order:
    // per borehole its log, then its photo report; the mixed logs last.
    const std::vector<int> ordem = {0, 1, 2, 3, 5, 4, 6};
    // Indexed like partes, not in report order, so inicio[5] is the photo report's first page
    // although it is filled in before inicio[4].
    std::vector<int> inicio(partes.size());
    int pagina = 1;
    for (int k : ordem) {
        // Parts after the cover are pushed one page on by the contents. With a cover of one page,
        // pagina is 2 for the synthetic report and it starts on page 3.
        inicio[std::size_t(k)] = pagina + (k == 0 ? 0 : 1);
        pagina += partes[std::size_t(k)].second;
    }
    // pagina began at 1, not 0, and that extra one stands for the contents page, so no further
    // correction is needed.
    const int total = pagina;        // the parts and the contents page
    // Without a log of several pages, an outline that wrongly counted one page per part could
    // still pass.
    ASSERT_GT(partes[3].second, 1);  // the deep borehole runs over pages

    pdf::Canvas c(true);
    relatorio::desenhar(c, o.fontes());
    EXPECT_EQ(c.page_count(), total);

    using relatorio::PARTE_BOLETIM;
    using relatorio::PARTE_LAUDO;
    // The middle number is the position of the parent in this same list, with -1 for the top
    // level: 3 is the boreholes' heading and 8 the mixed logs' heading. Adding an entry above
    // either one shifts these numbers. A heading opens at the same page as its first child.
    const std::vector<OutlineEntry> esperado = {
        {relatorio::TITULO_CAPA, -1, 1},
        {relatorio::TITULO_SUMARIO, -1, 2},
        {relatorio::TITULO_SINTETICO, -1, inicio[1]},
        {relatorio::TITULO_SONDAGENS, -1, inicio[2]},
        {"SP-001" + PARTE_BOLETIM, 3, inicio[2]},
        {"SP-002" + PARTE_BOLETIM, 3, inicio[3]},
        {"SP-002" + PARTE_LAUDO, 3, inicio[5]},
        {"SP-003" + PARTE_BOLETIM, 3, inicio[4]},
        {relatorio::TITULO_MISTOS, -1, inicio[6]},
        {"SM-01", 8, inicio[6]},
    };
    EXPECT_EQ(c.outline(), esperado);
}

// Reads the saved PDF back instead of the canvas, so the text is checked as a reader of the file
// would find it.
TEST(RelatorioCompleto, EveryPageAfterTheCoverHasTheReportsFooterAndOnlyOnePageCount) {
    Obra o;
    o.projeto.contrato.referencia = "0007/26";
    const fs::path saida = relatorio::gerar_relatorio(o.fontes(), o.dir / "completo.pdf");
    const auto info = read_pdf(saida);
    ASSERT_TRUE(info.ok);
    const std::size_t total = info.pages.size();
    // Stops here if the report is too short, since the loop below would then prove little or
    // nothing.
    ASSERT_GT(total, 5u);
    EXPECT_EQ(contar(info.pages[0].all_text, "Página"), 0u) << "the cover has no footer";
    // Starts at the second page because the cover carries no footer. Index 1 must read "Página 2
    // de" and the total.
    for (std::size_t i = 1; i < total; ++i) {
        SCOPED_TRACE(testing::Message() << "página " << i + 1);
        const std::string& t = info.pages[i].all_text;
        const std::string rodape = "Página " + std::to_string(i + 1) + " de " + std::to_string(total);
        EXPECT_NE(t.find(rodape), std::string::npos) << t;
        // A second hit would mean that a part had drawn its own page count beside the report's.
        EXPECT_EQ(contar(t, "Página"), 1u) << t;
        EXPECT_NE(t.find("0007/26"), std::string::npos);
        EXPECT_NE(t.find("Geosolo Sondagens"), std::string::npos);
        // The footer at the foot of the page, below every word of the part.
        const auto w = std::find_if(info.pages[i].texts.begin(), info.pages[i].texts.end(),
                                    [&](const test::PdfText& x) { return x.text == std::to_string(total); });
        ASSERT_NE(w, info.pages[i].texts.end());
    }
    // A log inside the report counts its sheets instead.
    bool folha = false;
    for (const auto& pg : info.pages) folha = folha || pg.all_text.find("Folha") != std::string::npos;
    EXPECT_TRUE(folha);
    // So does the photo report, on each of its pages.
    std::vector<std::string> folhas_laudo;
    // Gathered in page order, so the comparison below also fails if a sheet is repeated or the two
    // are swapped. The fixture's four photos fill exactly these two sheets.
    for (const auto& pg : info.pages)
        if (pg.all_text.find("Laudo Fotográfico — SP-002") != std::string::npos)
            for (const char* f : {"Folha 1/2", "Folha 2/2"})
                if (pg.all_text.find(f) != std::string::npos) folhas_laudo.push_back(f);
    EXPECT_EQ(folhas_laudo, (std::vector<std::string>{"Folha 1/2", "Folha 2/2"}));
    EXPECT_EQ(info.title, "Relatório completo de sondagens - Edifício Águas");
    EXPECT_EQ(info.author, "Geosolo Sondagens");
    bool sm77 = false;
    for (const auto& pg : info.pages) sm77 = sm77 || pg.all_text.find("SM-77") != std::string::npos;
    EXPECT_FALSE(sm77) << "another work's mixed borehole";
}

// Each entry is read from the contents as text, its number is parsed, and the page with that
// number is opened to look for something that part must show.
TEST(RelatorioCompleto, ContentsPageNumbersPointAtThePagesThatHoldThoseParts) {
    Obra o;
    // The fixture has no sketches, so one is added to bring their entry into the contents.
    o.projeto.croquis.push_back({QStringLiteral("Planta de locação"), gravar_imagem(o.dir / "planta.png"),
                                 "UTM 23S E 190000 N 8250000", "1:500",
                                 QStringLiteral("Furos SP-001 a SP-003")});
    const auto info = read_pdf(relatorio::gerar_relatorio(o.fontes(), o.dir / "completo.pdf"));
    ASSERT_TRUE(info.ok);
    // What each entry's page must show.
    const std::vector<std::pair<std::string, std::string>> esperado = {
        {"Relatório Sintético", "Relatório Sintético de Sondagens"},
        {"Croquis de localização", "Planta de locação"},
        {"Sondagens", "SP-001"},
        {"SP-001 — Boletim de sondagem", "SP-001"},
        {"SP-002 — Boletim de sondagem", "SP-002"},
        {"SP-002 — Laudo fotográfico", "Laudo Fotográfico — SP-002"},
        {"SP-003 — Boletim de sondagem", "SP-003"},
        {"Boletins de sondagem mista", "BOLETIM DE SONDAGEM MISTA"},
        {"SM-01", "SM-01"},
    };
    const std::string& sumario = info.pages[1].all_text;
    ASSERT_NE(sumario.find("Sumário"), std::string::npos);
    // The search goes on from the end of the entry before, so titles must appear in the listed
    // order, and a short one such as SM-01 cannot match in an earlier line.
    std::size_t desde = 0;
    int anterior = 0;
    for (const auto& [titulo, marca] : esperado) {
        SCOPED_TRACE(titulo);
        const auto at = sumario.find(titulo, desde);
        ASSERT_NE(at, std::string::npos) << sumario;
        const auto fim = sumario.find('\n', at);
        // The reader gives title and number on one line and the dots on the next, so a line has
        // the form "Sondagens 4" and the number is what follows its last space.
        const std::string linha = sumario.substr(at, fim - at);
        // Title and page number, with the leader of dots between them (read
        // out as a text of its own).
        const auto fim_pontos = sumario.find('\n', fim + 1);
        const std::string pontos = sumario.substr(fim + 1, fim_pontos - fim - 1);
        EXPECT_GE(pontos.size(), 10u) << linha;
        EXPECT_EQ(pontos.find_first_not_of('.'), std::string::npos) << pontos;
        // Moves past the dots as well, to the start of the next entry.
        desde = fim_pontos;
        const int pagina = std::stoi(linha.substr(linha.rfind(' ') + 1));
        // Equal pages are allowed because a heading shares its page with its first entry, as the
        // boreholes' heading does with the log of SP-001.
        EXPECT_GE(pagina, anterior) << "entries in page order";
        anterior = pagina;
        ASSERT_LE(std::size_t(pagina), info.pages.size());
        // Printed numbers start at 1 and the vector at 0, hence the minus one.
        EXPECT_NE(info.pages[std::size_t(pagina - 1)].all_text.find(marca), std::string::npos) << linha;
        // For a log, the page before must not carry the borehole's name on a line end, otherwise
        // the entry would point at a later sheet of the log and not its first. The first six bytes
        // of the title are the name, such as SP-002.
        if (titulo.find("Boletim de sondagem") != std::string::npos) {
            EXPECT_EQ(info.pages[std::size_t(pagina - 2)].all_text.find(titulo.substr(0, 6) + "\n"),
                      std::string::npos);
        }
    }
    // The numbers end at one right edge.
    double direita = -1;
    // Picks the page numbers out of the contents by position: texts starting with a digit, in the
    // right part of the page and above the footer. Vertical positions grow downwards here. The
    // first one found sets the edge the others are held to.
    for (const auto& t : info.pages[1].texts)
        if (!t.text.empty() && std::isdigit(static_cast<unsigned char>(t.text[0])) && t.x > 300 &&
            t.y < info.pages[1].height - 40) {  // not the footer's
            if (direita < 0) direita = t.x + t.w;
            EXPECT_NEAR(t.x + t.w, direita, 0.6) << t.text;
        }
    // Still negative if no number matched the filter, in which case the loop above would have
    // checked nothing.
    EXPECT_GT(direita, 0);
}

TEST(RelatorioCompleto, TheWorksSketchesAreInTheReportEachOnAPageOfItsOwn) {
    Obra o;
    const QString planta = gravar_imagem(o.dir / "planta.png");
    // Both sketches use the same picture, so they are told apart by title, and the picture should
    // turn up once on each of two pages.
    o.projeto.croquis = {{"Planta A", planta, "E 1 N 2", "1:200", "Primeira"},
                         {"Planta B", planta, "E 3 N 4", "1:1000", "Segunda"}};
    pdf::Canvas c(true);
    relatorio::desenhar(c, o.fontes());
    int pagina_a = 0, pagina_b = 0;
    for (const auto& e : c.outline())
        if (e.title == relatorio::TITULO_CROQUIS) pagina_a = e.page;
    ASSERT_GT(pagina_a, 0);
    // The bookmark gives the first sketch's page; the second has to be located by its drawn title.
    for (const auto& op : c.operations())
        if (op.kind == pdf::OpKind::Text && op.text == "Planta B") pagina_b = op.page;
    EXPECT_EQ(pagina_b, pagina_a + 1);
    std::vector<int> paginas_imagem;
    for (const auto& op : c.operations())
        if (op.kind == pdf::OpKind::Image && op.image == planta) {
            // Filtering by the sketch's path keeps the photos of SP-002 out of this list.
            paginas_imagem.push_back(op.page);
            // Fitted whole into its box, upright.
            EXPECT_LE(op.drawn.width(), op.w + 1e-6);
            // The drawn size may be smaller than the box on one side to keep the whole picture in;
            // the tiny margin absorbs rounding.
            EXPECT_LE(op.drawn.height(), op.h + 1e-6);
            EXPECT_TRUE(op.ctm.isIdentity());
        }
    EXPECT_EQ(paginas_imagem, (std::vector<int>{pagina_a, pagina_a + 1}));
    // With no sketches left, the heading must go too, not stay as an empty bookmark.
    o.projeto.croquis.clear();
    pdf::Canvas sem(true);
    relatorio::desenhar(sem, o.fontes());
    for (const auto& e : sem.outline()) EXPECT_NE(e.title, relatorio::TITULO_CROQUIS);
}

// Each part's first page is searched for the logo image and for ink in the company's colour, once
// with the cover using its own colours and once without.
TEST(RelatorioCompleto, EveryPartShowsTheCompanysLogoAndWearsTheCompanysColour) {
    Obra o;
    QImage img(90, 40, QImage::Format_RGB32);
    img.fill(QColor("#7A1F2B"));
    const QString logo = config::path_text(o.dir / "logo.png");
    ASSERT_TRUE(img.save(logo));
    o.projeto.empresa.logo_path = logo;
    o.projeto.empresa.cor_primaria = "#7A1F2B";
    o.capa.cor_primaria = "#112233";  // the cover's own, not asked for
    const pdf::Color cor = pdf::hex_color("#7A1F2B");
    // The cover's own colour is set in both rounds, so the first also proves that it is ignored
    // while the switch is off.
    for (bool proprias : {false, true}) {
        SCOPED_TRACE(proprias ? "cores próprias na capa" : "cores da empresa");
        o.capa.usar_cores_proprias = proprias;
        pdf::Canvas c(true);
        relatorio::desenhar(c, o.fontes());
        // The first page of every part but the contents.
        std::vector<std::pair<QString, int>> inicios;
        // Headings are skipped because they open at the page of their first child, which would
        // then be checked twice.
        for (const auto& e : c.outline())
            if (e.title != relatorio::TITULO_SUMARIO && e.title != relatorio::TITULO_SONDAGENS &&
                e.title != relatorio::TITULO_MISTOS)
                inicios.emplace_back(e.title, e.page);
        // Cover, synthetic report, three logs, one photo report and one mixed log. The count keeps
        // the loop below from passing on a shorter list.
        ASSERT_EQ(inicios.size(), 7u);
        for (const auto& [titulo, pg] : inicios) {
            SCOPED_TRACE(titulo.toStdString());
            bool com_logo = false, com_cor = false, outra = false;
            for (const auto& op : c.operations()) {
                if (op.page != pg) continue;
                if (op.kind == pdf::OpKind::Image) {
                    // The photo report's photos beside it.
                    if (!titulo.endsWith(relatorio::PARTE_LAUDO)) {
                        EXPECT_EQ(op.image, logo);
                    }
                    com_logo = com_logo || op.image == logo;
                }
                // A fill colour counts as ink just for filled rectangles and for text; on other
                // operations it proves nothing about what is seen.
                const bool tinta = (op.kind == pdf::OpKind::Rect && op.fill) || op.kind == pdf::OpKind::Text;
                if (tinta && op.fill_color == cor) com_cor = true;
                if (tinta && op.fill_color == pdf::hex_color("#112233")) outra = true;
            }
            EXPECT_TRUE(com_logo);
            const bool capa = titulo == relatorio::TITULO_CAPA;
            // The cover with its own colours is the one case that drops the company's colour, and
            // the next check expects the cover's colour there and nowhere else.
            EXPECT_EQ(com_cor, !(capa && proprias));
            EXPECT_EQ(outra, capa && proprias);
        }
    }
}

TEST(RelatorioCompleto, CoverOfTheCompanyWithoutCoverSettingsShowsNoPlaceholder) {
    Obra o;
    // With default cover settings the texts have to come from the project and the report date
    // instead.
    o.capa = capa::CapaConfig{};
    o.projeto.contrato.cliente = QStringLiteral("Construtora Alvorada");
    o.projeto.contrato.local = QStringLiteral("Quadra 104");
    const auto info = read_pdf(relatorio::gerar_relatorio(o.fontes(), o.dir / "completo.pdf"));
    ASSERT_TRUE(info.ok);
    const std::string& capa = info.pages[0].all_text;
    for (const char* trecho :
         {"Geosolo Sondagens", "Edifício Águas", "Construtora Alvorada", "Quadra 104", "09/03/2026"})
        EXPECT_NE(capa.find(trecho), std::string::npos) << trecho << "\n" << capa;
    for (const char* marca : {"Nome da Empresa", "[Logo da empresa]"})
        EXPECT_EQ(capa.find(marca), std::string::npos) << marca;
}

// Photos are removed and neither mixed borehole has a usable link, so the photo report and the
// whole mixed group, heading included, must vanish from the outline.
TEST(RelatorioCompleto, PartsWithNothingToShowAreLeftOut) {
    Obra o;
    o.projeto.furos[1].fotos.clear();
    // A link made of a single space counts as no link.
    o.mistos = {misto("SM-77", ""), misto("SM-78", " ")};
    pdf::Canvas c;
    relatorio::desenhar(c, o.fontes());
    std::vector<QString> titulos;
    for (const auto& e : c.outline()) titulos.push_back(e.title);
    const std::vector<QString> esperado = {relatorio::TITULO_CAPA,
                                           relatorio::TITULO_SUMARIO,
                                           relatorio::TITULO_SINTETICO,
                                           relatorio::TITULO_SONDAGENS,
                                           "SP-001" + relatorio::PARTE_BOLETIM,
                                           "SP-002" + relatorio::PARTE_BOLETIM,
                                           "SP-003" + relatorio::PARTE_BOLETIM};
    EXPECT_EQ(titulos, esperado);
}

// The work's pile settings ask for the estimate: each borehole with tests
// gets one after its log and photo report, and the contents list it.
TEST(RelatorioCompleto, ThePileEstimateJoinsEachBoreholeWhenTheWorkAsks) {
    Obra o;
    // Without photos the estimate follows straight after the log.
    o.projeto.furos[1].fotos.clear();
    // This switch brings the estimate in; the pile type and diameter give it something to compute
    // with.
    o.projeto.estacas.no_relatorio = true;
    o.projeto.estacas.tipo = QStringLiteral("raiz");
    o.projeto.estacas.diametro = 0.31;
    pdf::Canvas c;
    relatorio::desenhar(c, o.fontes());
    std::vector<QString> titulos;
    for (const auto& e : c.outline()) titulos.push_back(e.title);
    for (const auto& f : o.projeto.furos) {
        const auto boletim = std::find(titulos.begin(), titulos.end(), f.nome() + relatorio::PARTE_BOLETIM);
        const auto estacas = std::find(titulos.begin(), titulos.end(), f.nome() + relatorio::PARTE_ESTACAS);
        if (f.amostras.empty()) {
            EXPECT_EQ(estacas, titulos.end()) << f.nome().toStdString();
            continue;
        }
        ASSERT_NE(estacas, titulos.end()) << f.nome().toStdString();
        // Both iterators point into the same vector, so comparing them compares places in the
        // outline. A log that was not found would be at the end and fail here as well.
        EXPECT_LT(boletim, estacas) << "after its log";
    }
    EXPECT_GT(std::count_if(titulos.begin(), titulos.end(),
                            [](const QString& t) { return t.endsWith(relatorio::PARTE_ESTACAS); }),
              0);
    // The same work with the switch off again, which ties the estimate to the switch and not to
    // the other pile settings.
    o.projeto.estacas.no_relatorio = false;
    pdf::Canvas sem;
    relatorio::desenhar(sem, o.fontes());
    for (const auto& e : sem.outline()) EXPECT_FALSE(e.title.endsWith(relatorio::PARTE_ESTACAS));
}

// A link the work no longer finds (the SPT borehole renamed or removed) keeps
// the mixed borehole in the report, its log saying what is missing; one
// never linked is not taken for the work's.
TEST(RelatorioCompleto, MixedBoreholesOfTheWorkAreThoseLinkedEvenWhenTheLinkIsBroken) {
    // The work has SP-001 to SP-003, so A and D have good links, B names a borehole that does not
    // exist, and E has a link of blanks.
    const std::vector<mista::FuroMisto> mistos = {misto("A", "SP-002"), misto("B", "SP-009"), misto("C", ""),
                                                  misto("E", "  "), misto("D", "SP-001")};
    // The order given is kept: D stays behind B although its borehole comes first in the work.
    const auto da_obra = relatorio::mistos_da_obra(mistos);
    ASSERT_EQ(da_obra.size(), 3u);
    EXPECT_EQ(da_obra[0]->nome, "A");
    EXPECT_EQ(da_obra[1]->nome, "B");
    EXPECT_EQ(da_obra[2]->nome, "D");

    Obra o;
    o.mistos = mistos;
    const relatorio::Fontes fontes = o.fontes();
    // Just B is warned about. C and E were never linked, so there is nothing missing to report for
    // them.
    EXPECT_EQ(relatorio::avisos(fontes),
              QStringList{QStringLiteral("B: Furo SPT vinculado SP-009 não encontrado no projeto")});
    const fs::path saida = relatorio::gerar_relatorio(fontes, o.dir / "vinculos.pdf");
    const auto info = read_pdf(saida);
    ASSERT_TRUE(info.ok);
    std::string texto;
    for (const auto& p : info.pages) texto += p.all_text;
    // The pages are joined first, so one hit means the notice is printed on a single log and not
    // repeated on another page.
    EXPECT_EQ(contar(texto, "Furo SPT vinculado SP-009 não encontrado no projeto"), 1u);
    pdf::Canvas c;
    relatorio::desenhar(c, fontes);
    std::vector<QString> mistos_no_relatorio;
    // The parent field is an index into the outline, so the children of the mixed group are found
    // by looking up the title at that index.
    for (const auto& e : c.outline())
        if (e.parent >= 0 && c.outline()[std::size_t(e.parent)].title == relatorio::TITULO_MISTOS)
            mistos_no_relatorio.push_back(e.title);
    EXPECT_EQ(mistos_no_relatorio, (std::vector<QString>{"A", "B", "D"}));
}

TEST(RelatorioCompleto, PicturesUsedTwiceAreEmbeddedOnce) {
    Obra o;
    // The same photo on a second borehole.
    o.projeto.furos[2].fotos = o.projeto.furos[1].fotos;
    // The picture is now used eight times, four on each of two boreholes, all from the same file.
    const auto saida = relatorio::gerar_relatorio(o.fontes(), o.dir / "fotos.pdf");
    const std::string bytes = read_file(saida);
    std::size_t n = 0;
    // Counts image objects in the raw file. This works without a PDF reader because the dictionary
    // of a stream object is written as plain text even when its data is compressed.
    for (std::size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
         at = bytes.find("/Subtype /Image", at + 1))
        ++n;
    EXPECT_EQ(n, 1u);
}

// Checks the message as well as the failure, which is why it uses try and catch: the user must be
// told which part stopped the report.
TEST(RelatorioCompleto, AFailingPartStopsTheWholeDocumentAndSaysWhich) {
    TempDir dir;
    Obra o;
    o.projeto.furos.push_back(furo(4, 3));
    // The samples of this borehole end at 3 m, so a limit of 5000 cannot be a real depth.
    o.projeto.furos.back().limite_sondagem = 5000;  // a depth typed in centimetres
    const fs::path saida = dir / "completo.pdf";
    try {
        relatorio::gerar_relatorio(o.fontes(), saida);
        ADD_FAILURE() << "gravou um relatório com um boletim impossível";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Boletim de SP-004"), std::string::npos) << e.what();
    }
    // The parts before the broken log could be drawn, yet no partial report may be on disk.
    EXPECT_FALSE(fs::exists(saida));

    // The cover and the linked mixed borehole are still there, but without boreholes the report is
    // refused. The message is compared whole, decoded from UTF-8.
    o.projeto.furos.clear();
    try {
        relatorio::gerar_relatorio(o.fontes(), saida);
        ADD_FAILURE() << "gravou um relatório sem sondagens";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), relatorio::SEM_SONDAGENS);
    }
    EXPECT_FALSE(fs::exists(saida));
}

TEST(RelatorioCompleto, ProgressTellsEveryStepInTurnThenTheEnd) {
    using Passo = std::tuple<int, int, QString>;
    // Each tuple is steps done, total, and the step about to start. The totals are 0 here because
    // they depend on the case and are filled in below. The contents page is not announced as a
    // step.
    const std::vector<Passo> partes = {
        {0, 0, relatorio::TITULO_CAPA},
        {1, 0, relatorio::TITULO_SINTETICO},
        {2, 0, QStringLiteral("Boletim de SP-001")},
        {3, 0, QStringLiteral("Boletim de SP-002")},
        {4, 0, QStringLiteral("Laudo fotográfico de SP-002")},
        {5, 0, QStringLiteral("Boletim de SP-003")},
        {6, 0, QStringLiteral("Boletim misto SM-01")},
    };
    struct Caso {
        const char* nome;
        bool gravar;
        int total;
    };
    // Drawing alone has seven steps; saving adds one for writing the file, so the total is eight
    // from the very first call.
    for (const Caso& caso : {Caso{"desenhado", false, 7}, Caso{"gravado", true, 8}}) {
        SCOPED_TRACE(caso.nome);
        Obra o;
        std::vector<Passo> vistos;
        relatorio::Fontes f = o.fontes();
        // Records each call in order, so the comparison at the end also catches calls that are
        // missing, repeated or out of turn.
        f.progresso = [&](int feitas, int total, const QString& etapa) {
            vistos.emplace_back(feitas, total, etapa);
        };
        std::vector<Passo> esperado;
        for (const auto& [n, t, etapa] : partes) esperado.emplace_back(n, caso.total, etapa);
        if (caso.gravar) {
            // Seven parts are done when writing starts, so this call says 7 of 8.
            esperado.emplace_back(7, caso.total, relatorio::ETAPA_GRAVAR);
            relatorio::gerar_relatorio(f, o.dir / "completo.pdf");
        } else {
            pdf::Canvas c;
            relatorio::desenhar(c, f);
        }
        // The closing call has done equal to total and no step name: 7 of 7 when drawn, 8 of 8
        // when saved.
        esperado.emplace_back(caso.total, caso.total, QString());
        EXPECT_EQ(vistos, esperado);
    }
}

TEST(RelatorioCompleto, AFailedReportLeavesTheEarlierFileAsItWas) {
    Obra o;
    const fs::path saida = o.dir / "completo.pdf";
    // Stands in for a report from an earlier run at the very path the new one would be written to.
    test::write_file(saida, "relatório anterior");
    o.projeto.furos[2].limite_sondagem = 5000;
    EXPECT_THROW(relatorio::gerar_relatorio(o.fontes(), saida), std::runtime_error);
    EXPECT_EQ(read_file(saida), "relatório anterior");
    // Lists the directory to show that the failed run left no temporary file behind. The names are
    // sorted because directory iteration has no set order.
    std::vector<fs::path> arquivos;
    for (const auto& e : fs::directory_iterator(o.dir.path())) arquivos.push_back(e.path().filename());
    std::sort(arquivos.begin(), arquivos.end());
    EXPECT_EQ(arquivos, (std::vector<fs::path>{"completo.pdf", "foto.png"}));
}

TEST(RelatorioCompleto, FileNameIsTheReferenceMadeSafe) {
    // A slash becomes a hyphen, while dots, spaces and the emoji are dropped and accented letters
    // kept. So "../../etc" loses its four dots and turns into "--etc", which cannot lead out of
    // the chosen directory.
    const std::vector<std::pair<QString, QString>> casos = {
        {"0007/26", "Relatorio_Completo_0007-26.pdf"},
        {"", "Relatorio_Completo_obra.pdf"},
        {"../../etc", "Relatorio_Completo_--etc.pdf"},
        {QStringLiteral("Obra São João 🙂"), QStringLiteral("Relatorio_Completo_ObraSãoJoão.pdf")},
    };
    for (const auto& [ref, nome] : casos) {
        models::Contrato c;
        c.referencia = ref;
        EXPECT_EQ(relatorio::nome_arquivo(c), nome) << ref.toStdString();
    }
}

}  // namespace

// The three boreholes placed along a line, with collars: what a section needs.
void na_linha(Obra& o) {
    // Gives eastings of 180000, 180040 and 180080 at one northing, and collars at 100, 99 and 98.
    // The 2000 km case further down depends on the second easting.
    for (std::size_t i = 0; i < o.projeto.furos.size(); ++i) {
        auto& f = o.projeto.furos[i];
        f.coord_e = 180000.0 + 40.0 * double(i);
        f.coord_n = 8247000.0;
        f.cota_boca = 100.0 - double(i);
    }
}

// Boreholes are held by name, so removing one from the work leaves its name in the section. The
// case of the removed borehole relies on this.
models::Secao secao(const QString& nome, const QStringList& furos, const QString& folha) {
    models::Secao s;
    s.nome = nome;
    s.furos = furos;
    s.folha = folha;
    return s;
}

// After the synthetic report and before the sketches, each section of the
// work on its own sheets (A3 for one, A4 for the other), listed in the
// contents under its group at the page that holds it, with the report's
// footer at the foot of its wider sheet; the parts after it are A4 again.
TEST(RelatorioCompleto, TheWorksSectionsFollowTheSyntheticReportOnTheirOwnSheets) {
    Obra o;
    na_linha(o);
    // Takes the photo report out of the outline expected below.
    o.projeto.furos[1].fotos.clear();
    o.projeto.croquis.push_back({QStringLiteral("Planta de locação"), gravar_imagem(o.dir / "planta.png"),
                                 "E 180000 N 8247000", "1:500", QString()});
    o.projeto.secoes = {secao("Norte", {"SP-001", "SP-002", "SP-003"}, "A3"),
                        secao("Sul", {"SP-003", "SP-001"}, "A4")};
    pdf::Canvas c(true);
    relatorio::desenhar(c, o.fontes());
    std::vector<QString> titulos;
    int sintetico = 0;
    // The synthetic report's page is kept as a lower limit for the sections read from the saved
    // file, which is made from the same work.
    for (const auto& e : c.outline()) {
        titulos.push_back(e.title);
        if (e.title == relatorio::TITULO_SINTETICO) sintetico = e.page;
    }
    const std::vector<QString> esperado = {relatorio::TITULO_CAPA,
                                           relatorio::TITULO_SUMARIO,
                                           relatorio::TITULO_SINTETICO,
                                           relatorio::TITULO_PERFIS,
                                           relatorio::PARTE_SECAO + "Norte",
                                           relatorio::PARTE_SECAO + "Sul",
                                           relatorio::TITULO_CROQUIS,
                                           relatorio::TITULO_SONDAGENS,
                                           "SP-001" + relatorio::PARTE_BOLETIM,
                                           "SP-002" + relatorio::PARTE_BOLETIM,
                                           "SP-003" + relatorio::PARTE_BOLETIM,
                                           relatorio::TITULO_MISTOS,
                                           "SM-01"};
    EXPECT_EQ(titulos, esperado) << "one bookmark per section, none of the section's own";
    ASSERT_GT(sintetico, 0);

    const auto info = read_pdf(relatorio::gerar_relatorio(o.fontes(), o.dir / "completo.pdf"));
    ASSERT_TRUE(info.ok);
    const std::size_t total = info.pages.size();
    const std::string& sumario = info.pages[1].all_text;
    // An entry's page number: the last word of its line.
    auto pagina_de = [&](const std::string& titulo) {
        // Takes the first line holding the title. A missing title fails the test and gives 0,
        // which the page checks of the callers then reject.
        const auto at = sumario.find(titulo);
        EXPECT_NE(at, std::string::npos) << titulo << "\n" << sumario;
        if (at == std::string::npos) return 0;
        const std::string linha = sumario.substr(at, sumario.find('\n', at) - at);
        return std::stoi(linha.substr(linha.rfind(' ') + 1));
    };
    struct Caso {
        std::string titulo;
        double largura, altura;
    };
    // Width and height are swapped because the sections lie in landscape: the long side of the
    // sheet is its width.
    const std::vector<Caso> casos = {{"Seção Norte", pdf::A3_HEIGHT, pdf::A3_WIDTH},
                                     {"Seção Sul", pdf::A4_HEIGHT, pdf::A4_WIDTH}};
    const int grupo = pagina_de("Perfis geotécnicos");
    int anterior = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.titulo);
        const int pagina = pagina_de(k.titulo);
        ASSERT_GT(pagina, sintetico);
        ASSERT_LE(std::size_t(pagina), total);
        // True for the first section alone, as anterior is 0 until a page has been seen.
        if (anterior == 0) {
            EXPECT_EQ(pagina, grupo) << "the group's head at its first section";
        }
        EXPECT_GT(pagina, anterior);
        anterior = pagina;
        const auto& pg = info.pages[std::size_t(pagina - 1)];
        EXPECT_NEAR(pg.width, k.largura, 0.5);
        EXPECT_NEAR(pg.height, k.altura, 0.5);
        // The section's own title block, naming it.
        EXPECT_NE(pg.all_text.find("PERFIL GEOTÉCNICO"), std::string::npos) << pg.all_text;
        // Removes the prefix by its length in bytes, not letters, since its accented characters
        // take two bytes each in UTF-8. "Seção Norte" leaves "Norte".
        EXPECT_NE(pg.all_text.find(k.titulo.substr(std::string("Seção ").size())), std::string::npos);
        // The report's footer, its count ending at the sheet's right margin.
        const std::string rodape = "Página " + std::to_string(pagina) + " de " + std::to_string(total);
        EXPECT_NE(pg.all_text.find(rodape), std::string::npos) << pg.all_text;
        // The total could also appear as a number in the drawing, so a match must lie in the
        // lowest 20 units of the page.
        const auto w = std::find_if(pg.texts.begin(), pg.texts.end(), [&](const test::PdfText& x) {
            return x.text == std::to_string(total) && x.y > pg.height - 20;
        });
        ASSERT_NE(w, pg.texts.end());
        // The right end of the count is measured from this page's own width, so a footer laid out
        // for A4 would miss the margin on the A3 sheet.
        EXPECT_NEAR(w->x + w->w, pg.width - 26, 1.0);
        EXPECT_EQ(contar(pg.all_text, "Página"), 1u);
    }
    // What follows the sections is A4 portrait again.
    const int croquis = pagina_de("Croquis de localização");
    ASSERT_GT(croquis, anterior);
    // Runs from the sketches to the last page, so a sheet size carried over from the sections is
    // caught wherever it shows.
    for (std::size_t i = std::size_t(croquis - 1); i < total; ++i) {
        EXPECT_NEAR(info.pages[i].width, pdf::A4_WIDTH, 0.5) << "página " << i + 1;
        EXPECT_NEAR(info.pages[i].height, pdf::A4_HEIGHT, 0.5) << "página " << i + 1;
    }
}

TEST(RelatorioCompleto, ASectionsEntryNamesItOnce) {
    struct Caso {
        const char* nome;
        const char* entrada;
    };
    // A name that already opens with a section word is kept, with or without accents or capitals.
    // The match is on whole words: "Cortina" begins like "corte" but still gets the prefix. Blanks
    // around a name are trimmed.
    for (const Caso& c : std::vector<Caso>{{"A–A′", "Seção A–A′"},
                                           {"  B–B′ ", "Seção B–B′"},
                                           {"Seção longitudinal", "Seção longitudinal"},
                                           {"SECAO 3", "SECAO 3"},
                                           {"corte transversal", "corte transversal"},
                                           {"Perfil do talude", "Perfil do talude"},
                                           {"Cortina", "Seção Cortina"},
                                           {"", "Seção sem nome"}}) {
        models::Secao s;
        s.nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(relatorio::titulo_secao(s), QString::fromUtf8(c.entrada)) << c.nome;
    }
}

// A stored section that cannot be drawn is never left out unseen: the
// report stops naming it and the reason, and nothing is written.
TEST(RelatorioCompleto, ASectionThatCannotBeDrawnStopsTheReportSayingWhy) {
    // Each case pairs one change that spoils a good work with the pieces of text the error must
    // contain.
    struct Caso {
        const char* nome;
        std::function<void(Obra&)> estragar;
        std::vector<std::string> dito;
    };
    // An elevation of 0 counts as not given. In the last case SP-003 moves to easting 2180080
    // while SP-002 is at 180040, a gap of 2000040 m, which the message writes as 2.000,04 km.
    const std::vector<Caso> casos = {
        {"sem coordenadas",
         [](Obra& o) { o.projeto.furos[2].coord_e.reset(); },
         {"Perfil Corte 1", "sem coordenadas: SP-003"}},
        {"sem cota",
         [](Obra& o) { o.projeto.furos[0].cota_boca = 0; },
         {"Perfil Corte 1", "sem cota da boca: SP-001"}},
        {"furo removido",
         [](Obra& o) { o.projeto.furos.pop_back(); },
         {"Perfil Corte 1", "Sondagem não encontrada: SP-003"}},
        {"um só furo",
         [](Obra& o) { o.projeto.secoes[0].furos = QStringList{"SP-001"}; },
         {"Perfil Corte 1", "ao menos duas sondagens"}},
        {"sondagem a 2000 km",
         [](Obra& o) { o.projeto.furos[2].coord_e = 2'180'080.0; },
         {"Perfil Corte 1", "o maior vão, entre SP-002 e SP-003, é de 2.000,04 km"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Obra o;
        na_linha(o);
        o.projeto.secoes = {secao("Corte 1", {"SP-001", "SP-002", "SP-003"}, "A3")};
        // Must follow the two set-up steps above: placing the boreholes afterwards would restore
        // the coordinates and collars, and the case with one borehole edits the section just
        // stored.
        k.estragar(o);
        const fs::path saida = o.dir / "completo.pdf";
        try {
            relatorio::gerar_relatorio(o.fontes(), saida);
            ADD_FAILURE() << "gravou o relatório sem o perfil";
        } catch (const std::exception& e) {
            for (const auto& d : k.dito)
                EXPECT_NE(std::string(e.what()).find(d), std::string::npos) << e.what();
        }
        // The failure has to come before anything reaches the disk, whatever the reason for it.
        EXPECT_FALSE(fs::exists(saida));
    }
}
