// Every document drawn from real data and from a hostile work, read back
// page by page: no word is printed over another.
#include <gtest/gtest.h>

#include <QDate>

#include <cstdlib>
#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_relatorio.h"
#include "obra_hostil.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
namespace fs = std::filesystem;
using test::TempDir;

// Where a developer who sets TALUDEX_OLHAR wants the documents kept to look
// at them; nothing is kept otherwise.
void guardar(const fs::path& pdf) {
    if (const char* pasta = std::getenv("TALUDEX_OLHAR")) {
        std::error_code ec;
        fs::copy_file(pdf, fs::path(pasta) / pdf.filename(), fs::copy_options::overwrite_existing, ec);
    }
}

struct Obra {
    models::Projeto projeto;
    std::vector<mista::FuroMisto> mistos;
    capa::CapaConfig capa;
};

Obra exemplo() {
    Obra o;
    o.projeto = *models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    o.mistos = mista::ler_mistos(fs::path(TALUDEX_EXAMPLES) / "furos_mistos.json").furos;
    o.capa.titulo_rel = QStringLiteral("Relatório de Sondagem");
    return o;
}

Obra hostil() {
    Obra o;
    o.projeto = test::projeto_hostil();
    // Photos with long captions and notes, so the photo report is read too.
    for (int i = 0; i < 3; ++i) {
        models::FotoFuro foto;
        foto.arquivo = QString::fromStdString((fs::path(TALUDEX_EXAMPLES) / "caixa_SM-01_foto.jpg").string());
        foto.titulo =
            QStringLiteral("Caixa %1 de testemunhos — manobras de 60,00 a 99,00 m, gnaisse fraturado")
                .arg(i + 1);
        foto.profundidade_m = 60 + 13 * i;
        foto.data = QStringLiteral("19/03/2026");
        foto.observacao = QStringLiteral(
            "Fraturas subverticais oxidadas a cada 20 cm, algumas abertas, com preenchimento argiloso; "
            "recuperação baixa entre 72 e 75 m por desagregação do material durante a manobra.");
        o.projeto.furos[0].fotos.push_back(foto);
    }
    o.mistos = {test::misto_hostil()};
    o.capa = test::capa_hostil();
    return o;
}

// Each document of the work, written and read back: the complete report
// (cover, synthetic report, logs, photo reports, mixed logs), the billing,
// and each mixed log in both modes.
void sem_sobreposicao(const Obra& o, const std::string& nome) {
    TempDir dir;
    std::vector<fs::path> pdfs;
    pdfs.push_back(relatorio::gerar_relatorio({o.projeto, o.capa, o.mistos, QDate(2026, 3, 20)},
                                              dir / (nome + "-relatorio.pdf")));
    pdfs.push_back(medicao::gerar_medicao(o.projeto.medicao, o.projeto.contrato, o.projeto.empresa,
                                          o.projeto.responsavel, dir / (nome + "-medicao.pdf")));
    for (const auto& fm : o.mistos)
        for (const char* modo : {"limpo", "tecnico"})
            pdfs.push_back(mista::gerar_boletim_pdf(
                fm, o.projeto.contrato, o.projeto.empresa, &o.projeto.responsavel, o.capa,
                dir / (nome + "-" + fm.nome.toStdString() + "-" + modo + ".pdf"),
                mista::furo_spt(fm, o.projeto.furos), modo));
    for (const fs::path& p : pdfs) {
        SCOPED_TRACE(p.filename().string());
        guardar(p);
        const test::PdfInfo info = test::read_pdf(p);
        ASSERT_TRUE(info.ok);
        ASSERT_FALSE(info.pages.empty());
        const auto v = test::sobreposicoes(info);
        EXPECT_TRUE(v.empty()) << test::descrever(v, 100000);
    }
}

}  // namespace

TEST(Sobreposicao, ExampleWorkHasNoWordOverAnother) {
    sem_sobreposicao(exemplo(), "exemplo");
}

TEST(Sobreposicao, HostileWorkHasNoWordOverAnother) {
    sem_sobreposicao(hostil(), "hostil");
}

// The check itself finds ink over ink: two words drawn on one spot.
TEST(Sobreposicao, TheCheckFindsWordsDrawnOverEachOther) {
    test::PdfInfo info;
    info.pages.resize(1);
    info.pages[0].texts = {{"Rev.", 10, 10, 20, 6},
                           {"3,20", 25, 12, 20, 6},
                           {"longe", 100, 10, 20, 6},
                           {"tocando", 10, 18.2, 20, 6}};
    const auto v = test::sobreposicoes(info);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].a.text + v[0].b.text, "Rev.3,20");
}

namespace {

// A borehole's log written and read back.
test::PdfInfo log_lido(const models::Furo& f, const TempDir& dir, const std::string& nome) {
    const models::Projeto p = test::projeto_hostil();
    const fs::path saida = boletim::gerar_boletim(f, p.contrato, p.empresa, p.responsavel, dir / nome);
    guardar(saida);
    return test::read_pdf(saida);
}

// The words of every page one after another (a label read upwards comes out
// of the page's layout word by word).
std::string texto_todo(const test::PdfInfo& info) {
    std::string t;
    for (const auto& p : info.pages)
        for (const auto& w : p.texts) t += w.text + ' ';
    return t;
}

}  // namespace

// Three stored readings: each printed with the reading it is, apart from the
// others and from the casing's label.
TEST(Sobreposicao, ThreeWaterReadingsEachWithItsLabel) {
    TempDir dir;
    models::Furo f = test::furo_hostil();
    f.na_inicial = 2.6;
    f.na_estabilizado = 3.2;
    f.na_final = 3.1;
    f.revestimento = 3;
    const auto info = log_lido(f, dir, "tres-leituras.pdf");
    ASSERT_TRUE(info.ok);
    const std::string t = texto_todo(info);
    for (const char* rotulo :
         {"N.A. inicial 2,60 m", "N.A. estabilizado 3,20 m", "N.A. final 3,10 m", "Rev. 3,00 m"})
        EXPECT_NE(t.find(rotulo), std::string::npos) << rotulo;
    const auto v = test::sobreposicoes(info);
    EXPECT_TRUE(v.empty()) << test::descrever(v);
}

// Layers thinner than a line, more than the column can hold: merged into a
// note that sends the reader to the table, never printed over each other.
TEST(Sobreposicao, ThinLayersBecomeANote) {
    TempDir dir;
    models::Furo f = test::furo_hostil();
    f.limite_sondagem = 10;
    f.amostras.resize(9);
    f.camadas.clear();
    for (int i = 0; i < 120; ++i) {
        models::Camada c;
        c.profundidade_topo = i < 100 ? 2 + 0.03 * i : 5 + 0.05 * (i - 100);
        c.classificacao = i % 2 ? QStringLiteral("Argila siltosa mole, cinza") : QStringLiteral("Areia fina");
        f.camadas.push_back(c);
    }
    const auto info = log_lido(f, dir, "delgadas.pdf");
    ASSERT_TRUE(info.ok);
    EXPECT_NE(texto_todo(info).find("camadas delgadas: ver tabela"), std::string::npos);
    const auto v = test::sobreposicoes(info);
    EXPECT_TRUE(v.empty()) << test::descrever(v);
}

// On the mixed log's profile page, thin layers beyond what the column holds
// become notes, and the layers the notes stand for are listed under the
// legend, each with its depth.
TEST(Sobreposicao, MixedProfileListsItsThinLayersUnderTheLegend) {
    TempDir dir;
    Obra o = hostil();
    models::Furo& spt = o.projeto.furos[0];
    spt.camadas.clear();
    for (int i = 0; i < 300; ++i) {
        models::Camada c;
        c.profundidade_topo = 0.2 * i;
        c.classificacao = i % 2 ? QStringLiteral("Argila siltosa mole, cinza") : QStringLiteral("Areia fina");
        spt.camadas.push_back(c);
    }
    const fs::path saida =
        mista::gerar_boletim_pdf(o.mistos[0], o.projeto.contrato, o.projeto.empresa, &o.projeto.responsavel,
                                 o.capa, dir / "perfil-delgadas.pdf", &spt, "tecnico");
    guardar(saida);
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    const std::string t = texto_todo(info);
    EXPECT_NE(t.find("camadas delgadas: ver tabela"), std::string::npos);
    EXPECT_NE(t.find("Camadas delgadas: "), std::string::npos);
    const auto v = test::sobreposicoes(info);
    EXPECT_TRUE(v.empty()) << test::descrever(v);
}
