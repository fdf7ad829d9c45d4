// The complete report of a work: every part drawn in turn on one document,
// each keeping its own pages, with a bookmark per part and per borehole.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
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

// A fixed day, handed both to the complete report and to the summary drawn alone, so the two
// drawings can be compared whatever day the tests run.
const QDate DATA(2026, 3, 9);

// The format follows from the file extension of p. RGB32 carries no alpha channel, so the picture
// needs no separate transparency mask in a PDF; the test that counts embedded images relies on one
// picture being one image object.
QString gravar_imagem(const fs::path& p) {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(QColor("#C8D8E0"));
    EXPECT_TRUE(img.save(config::path_text(p)));
    return config::path_text(p);
}

// Builds a borehole with one sample per metre and a single soil layer. limite_sondagem equals the
// last sample depth, which keeps the borehole drawable; tests that need a failing bulletin
// overwrite that field afterwards.
models::Furo furo(int numero, double profundidade) {
    models::Furo f;
    f.numero = QString::number(numero);
    f.data_inicio = "01/03/2026";
    f.data_termino = "02/03/2026";
    // Whole steps are exact in a double, so the last metre is not lost to rounding: furo(1, 8)
    // gets samples at 1, 2 and so on up to 8 m.
    for (double d = 1; d <= profundidade; d += 1) {
        models::AmostraCampo a;
        a.profundidade = d;
        a.g1 = 3;
        a.g2 = 4;
        a.g3 = 5;
        f.amostras.push_back(a);
    }
    f.limite_sondagem = profundidade;
    models::Camada c;
    c.classificacao = QStringLiteral("Argila siltosa vermelha, mole a média");
    f.camadas.push_back(c);
    return f;
}

models::FotoFuro foto(const QString& titulo, const QString& arquivo) {
    models::FotoFuro fo;
    fo.titulo = titulo;
    fo.arquivo = arquivo;
    fo.profundidade_m = 2;
    return fo;
}

// spt is the name of the borehole this one is linked to, such as "SP-001"; an empty string links
// it to none. The single run goes from 8 to 9.5 m, which is why trecho_perf is 1.5.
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
// one mixed borehole on the first and one on a borehole of another work.
struct Obra {
    // Holds foto.png, which the photos refer to by path, and the files that tests write next to
    // it. One test lists this folder and expects nothing beyond the picture and its own report, so
    // a new file made in the constructor would break it.
    TempDir dir;
    models::Projeto projeto;
    capa::CapaConfig capa;
    std::vector<mista::FuroMisto> mistos;

    Obra() {
        projeto.empresa.nome = QStringLiteral("Geosolo Sondagens");
        projeto.contrato.referencia = "0007/26";
        projeto.contrato.obra = QStringLiteral("Edifício Águas");
        projeto.responsavel.nome = "Marina Costa";
        // The 45 m borehole is there to make a bulletin of more than one page; the tests check
        // that it does.
        projeto.furos = {furo(1, 8), furo(2, 45), furo(3, 12)};
        const QString img = gravar_imagem(dir / "foto.png");
        // The four photos point to one and the same file, so the work has several photos but a
        // single picture to embed.
        for (int i = 1; i <= 4; ++i)
            projeto.furos[1].fotos.push_back(foto(QStringLiteral("Foto %1").arg(i), img));
        capa.empresa = QStringLiteral("Geosolo Sondagens");
        // SP-001 is the name of the first borehole above, so SM-01 belongs to the work. No
        // borehole here is called SP-900, so SM-77 has to stay out of the report.
        mistos = {misto("SM-01", "SP-001"), misto("SM-77", "SP-900")};
    }
    // Tests alter projeto or mistos first and call this afterwards, so that the sources describe
    // the altered work.
    relatorio::Fontes fontes() const { return {projeto, capa, mistos, DATA}; }
};

// Each part written alone, in the report's order: (bookmark, pages); the
// operations of all of them, pages numbered on from one part to the next.
std::vector<std::pair<QString, int>> partes_sozinhas(const Obra& o, std::vector<pdf::Op>* ops = nullptr) {
    std::vector<std::pair<QString, int>> out;
    int antes = 0;
    // Draws one part on a fresh canvas, so no font, colour or line state can carry over from the
    // part before. Canvases whose operations are read back are built with true; the others in
    // these tests are not.
    auto contar = [&](auto&& desenho) {
        pdf::Canvas c(true);
        desenho(c);
        if (ops)
            for (pdf::Op op : c.operations()) {
                // Shifts the part's own page number to its place in the whole: with 3 pages drawn
                // before, page 1 becomes page 4. op is a copy, so the canvas keeps its own
                // numbering.
                op.page += antes;
                ops->push_back(op);
            }
        // Added only after the operations are shifted, or a part would be moved on by its own
        // pages.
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
    out.emplace_back(p.furos[1].nome(), contar([&](pdf::Canvas& c) {
                         laudo::LaudoPDF(p.furos[1], p.empresa, p.contrato).desenhar(c);
                     }));
    // The borehole passed along is furos[0] because that is the one SM-01 is linked to.
    out.emplace_back(QStringLiteral("SM-01"), contar([&](pdf::Canvas& c) {
                         mista::desenhar_boletim_pdf(c, {o.mistos[0], p.contrato, p.empresa, &p.responsavel,
                                                         o.capa, &p.furos[0], mista::Modo::Tecnico});
                     }));
    return out;
}

TEST(RelatorioCompleto, PagesAreThePartsInTurnAndTheOutlineOpensEachPart) {
    Obra o;
    const auto partes = partes_sozinhas(o);
    int soma = 0;
    std::vector<int> inicio;
    for (const auto& [nome, n] : partes) {
        // Taken before the part's own pages are added, giving its first page counted from 1: parts
        // of 1, 2 and 1 pages start at 1, 2 and 4.
        inicio.push_back(soma + 1);
        soma += n;
    }
    // With one page per part, a page number would equal the part's position and a mix-up of the
    // two would go unnoticed. Index 3 is SP-002, after the cover, the summary and SP-001.
    ASSERT_GT(partes[3].second, 1);  // the deep borehole runs over pages

    pdf::Canvas c(true);
    relatorio::desenhar(c, o.fontes());
    EXPECT_EQ(c.page_count(), soma);

    // The same drawing, step by step and in the same state, as each part alone.
    std::vector<pdf::Op> sozinhas;
    partes_sozinhas(o, &sozinhas);
    const auto& juntas = c.operations();
    // Stops here when the counts differ, since the loop indexes both lists with the same i.
    ASSERT_EQ(juntas.size(), sozinhas.size());
    for (std::size_t i = 0; i < juntas.size(); ++i) {
        const pdf::Op &a = juntas[i], &b = sozinhas[i];
        SCOPED_TRACE(testing::Message() << "operação " << i << " página " << b.page);
        // A different kind means the two sequences have slipped apart, so the test stops instead
        // of reporting every later operation; differing values are reported and the comparison
        // goes on.
        ASSERT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.fill_color, b.fill_color);
        EXPECT_EQ(a.stroke_color, b.stroke_color);
        EXPECT_EQ(a.line_width, b.line_width);
        EXPECT_EQ(a.dash, b.dash);
        EXPECT_EQ(a.font, b.font);
        EXPECT_EQ(a.size, b.size);
    }

    // Each entry is title, index of the parent in this same list, and page; -1 marks the top
    // level. SP-001 has parent 2, the bulletins heading, and SM-01 has parent 8, the mixed
    // heading. A heading takes no page of its own: it opens on the page of its first child.
    const std::vector<OutlineEntry> esperado = {
        {relatorio::TITULO_CAPA, -1, inicio[0]},
        {relatorio::TITULO_SINTETICO, -1, inicio[1]},
        {relatorio::TITULO_BOLETINS, -1, inicio[2]},
        {"SP-001", 2, inicio[2]},
        {"SP-002", 2, inicio[3]},
        {"SP-003", 2, inicio[4]},
        {relatorio::TITULO_LAUDOS, -1, inicio[5]},
        {"SP-002", 6, inicio[5]},
        {relatorio::TITULO_MISTOS, -1, inicio[6]},
        {"SM-01", 8, inicio[6]},
    };
    EXPECT_EQ(c.outline(), esperado);
}

// Compares the text read back from saved files, page by page, so it also covers the saving that
// the comparison of operations leaves out.
TEST(RelatorioCompleto, EveryPageReadsAsThePartWrittenAlone) {
    Obra o;
    const auto& p = o.projeto;
    // The parts as their own writers save them.
    std::vector<fs::path> sozinhos = {capa::gerar_capa_pdf(o.capa, o.dir / "capa.pdf")};
    {
        pdf::Canvas c;
        sintetico::RelatorioSintetico(p, DATA).desenhar(c);
        c.save(o.dir / "sintetico.pdf");
        sozinhos.push_back(o.dir / "sintetico.pdf");
    }
    for (const auto& f : p.furos)
        sozinhos.push_back(boletim::gerar_boletim(f, p.contrato, p.empresa, p.responsavel,
                                                  o.dir / ("b" + f.numero.toStdString() + ".pdf")));
    sozinhos.push_back(laudo::gerar_laudo(p.furos[1], p.empresa, p.contrato, o.dir / "laudo.pdf"));
    // The mode is given as text here, while the direct drawing above takes mista::Modo::Tecnico.
    sozinhos.push_back(mista::gerar_boletim_pdf(o.mistos[0], p.contrato, p.empresa, &p.responsavel, o.capa,
                                                o.dir / "misto.pdf", &p.furos[0], QStringLiteral("tecnico")));
    std::vector<std::string> esperado;
    for (const auto& s : sozinhos)
        for (const auto& pg : read_pdf(s).pages) esperado.push_back(pg.all_text);

    const fs::path saida = relatorio::gerar_relatorio(o.fontes(), o.dir / "completo.pdf");
    EXPECT_EQ(saida, o.dir / "completo.pdf");
    const auto info = read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(info.pages[i].all_text, esperado[i]) << "página " << i + 1;
    // The title ends with contrato.obra as set in Obra.
    EXPECT_EQ(info.title, "Relatório completo de sondagens - Edifício Águas");
    EXPECT_EQ(info.author, "Geosolo Sondagens");
    EXPECT_NE(info.creator.find("Taludex"), std::string::npos) << info.creator;
    // The other work's mixed borehole is not there.
    bool sm77 = false;
    for (const auto& pg : info.pages) sm77 = sm77 || pg.all_text.find("SM-77") != std::string::npos;
    EXPECT_FALSE(sm77);
}

TEST(RelatorioCompleto, PartsWithNothingToShowAreLeftOut) {
    Obra o;
    o.projeto.furos[1].fotos.clear();
    // One link names a borehole outside the work and the other is empty; neither may match, so the
    // mixed heading must vanish along with its entries, as the photo heading does once the photos
    // are cleared.
    o.mistos = {misto("SM-77", "SP-900"), misto("SM-78", "")};
    pdf::Canvas c;
    relatorio::desenhar(c, o.fontes());
    std::vector<QString> titulos;
    for (const auto& e : c.outline()) titulos.push_back(e.title);
    const std::vector<QString> esperado = {relatorio::TITULO_CAPA,
                                           relatorio::TITULO_SINTETICO,
                                           relatorio::TITULO_BOLETINS,
                                           "SP-001",
                                           "SP-002",
                                           "SP-003"};
    EXPECT_EQ(titulos, esperado);
}

// The result follows the order of the mixed list, not of the boreholes: A, linked to SP-002, comes
// before D, linked to SP-001. B names an absent borehole and C names none.
TEST(RelatorioCompleto, MixedBoreholesOfTheWorkAreThoseLinkedToItsBoreholes) {
    const std::vector<models::Furo> furos = {furo(1, 3), furo(2, 3)};
    const std::vector<mista::FuroMisto> mistos = {misto("A", "SP-002"), misto("B", "SP-009"), misto("C", ""),
                                                  misto("D", "SP-001")};
    const auto da_obra = relatorio::mistos_da_obra(mistos, furos);
    ASSERT_EQ(da_obra.size(), 2u);
    EXPECT_EQ(da_obra[0]->nome, "A");
    EXPECT_EQ(da_obra[1]->nome, "D");
}

// Eight photos on two boreholes share one file, and the document may hold its image only once.
TEST(RelatorioCompleto, PicturesUsedTwiceAreEmbeddedOnce) {
    Obra o;
    // The same photo on a second borehole.
    o.projeto.furos[2].fotos = o.projeto.furos[1].fotos;
    const auto saida = relatorio::gerar_relatorio(o.fontes(), o.dir / "fotos.pdf");
    const std::string bytes = read_file(saida);
    std::size_t n = 0;
    // Searches the raw bytes, so it depends on image dictionaries being written uncompressed and
    // with exactly this spacing. Moving on by one byte keeps find from returning the same match
    // again.
    for (std::size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
         at = bytes.find("/Subtype /Image", at + 1))
        ++n;
    EXPECT_EQ(n, 1u);
}

TEST(RelatorioCompleto, AFailingPartStopsTheWholeDocumentAndSaysWhich) {
    TempDir dir;
    Obra o;
    o.projeto.furos.push_back(furo(4, 3));
    // The samples still end at 3 m; only the limit is impossible. The message must name SP-004,
    // the part that failed, so the user knows which borehole to correct.
    o.projeto.furos.back().limite_sondagem = 5000;  // a depth typed in centimetres
    const fs::path saida = dir / "completo.pdf";
    try {
        relatorio::gerar_relatorio(o.fontes(), saida);
        ADD_FAILURE() << "gravou um relatório com um boletim impossível";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Boletim de SP-004"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(saida));

    // A work with no boreholes is refused with one fixed message, compared whole, and again no
    // file may appear.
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
    // The middle number is a placeholder: the total depends on whether the report is saved, and is
    // filled in from each case below.
    const std::vector<Passo> partes = {
        {0, 0, relatorio::TITULO_CAPA},
        {1, 0, relatorio::TITULO_SINTETICO},
        {2, 0, QStringLiteral("Boletim de SP-001")},
        {3, 0, QStringLiteral("Boletim de SP-002")},
        {4, 0, QStringLiteral("Boletim de SP-003")},
        {5, 0, QStringLiteral("Laudo fotográfico de SP-002")},
        {6, 0, QStringLiteral("Boletim misto SM-01")},
    };
    // Seven parts are drawn; saving counts as one more step, hence 8.
    struct Caso {
        const char* nome;
        bool gravar;
        int total;
    };
    for (const Caso& caso : {Caso{"desenhado", false, 7}, Caso{"gravado", true, 8}}) {
        SCOPED_TRACE(caso.nome);
        Obra o;
        std::vector<Passo> vistos;
        relatorio::Fontes f = o.fontes();
        // The first number counts steps already finished, so each call comes before the step it
        // names: the cover is announced with 0.
        f.progresso = [&](int feitas, int total, const QString& etapa) {
            vistos.emplace_back(feitas, total, etapa);
        };
        std::vector<Passo> esperado;
        for (const auto& [n, t, etapa] : partes) esperado.emplace_back(n, caso.total, etapa);
        if (caso.gravar) {
            esperado.emplace_back(7, caso.total, relatorio::ETAPA_GRAVAR);
            relatorio::gerar_relatorio(f, o.dir / "completo.pdf");
        } else {
            pdf::Canvas c;
            relatorio::desenhar(c, f);
        }
        // The closing call has both numbers equal and an empty step name: 7 of 7 when only drawn,
        // 8 of 8 when saved.
        esperado.emplace_back(caso.total, caso.total, QString());
        EXPECT_EQ(vistos, esperado);
    }
}

TEST(RelatorioCompleto, AFailedReportLeavesTheEarlierFileAsItWas) {
    Obra o;
    const fs::path saida = o.dir / "completo.pdf";
    test::write_file(saida, "relatório anterior");
    // The third bulletin is the one that fails, so the cover, the summary and two bulletins come
    // before it in the report's order.
    o.projeto.furos[2].limite_sondagem = 5000;
    EXPECT_THROW(relatorio::gerar_relatorio(o.fontes(), saida), std::runtime_error);
    EXPECT_EQ(read_file(saida), "relatório anterior");
    std::vector<fs::path> arquivos;
    // Listing the whole folder also catches a partly written or temporary file left beside the
    // report. The names are sorted because directory_iterator gives no fixed order.
    for (const auto& e : fs::directory_iterator(o.dir.path())) arquivos.push_back(e.path().filename());
    std::sort(arquivos.begin(), arquivos.end());
    EXPECT_EQ(arquivos, (std::vector<fs::path>{"completo.pdf", "foto.png"}));
}

// A slash becomes a hyphen, while dots, spaces and the emoji are dropped and accented letters
// stay: "../../etc" loses its dots and turns into "--etc", so the name cannot lead to another
// folder. An empty reference falls back to "obra".
TEST(RelatorioCompleto, FileNameIsTheReferenceMadeSafe) {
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
