// "Exportar AGS4" and "Importar AGS4" on the boreholes page, clicked as a user
// clicks them.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <QTableWidget>

#include "core/taludex_ags_texto.h"
#include "geotech/taludex_ags.h"
#include "geotech/taludex_ags_formato.h"
#include "janela_fake.h"
#include "support/ags_verificador.h"
#include "support/test_support.h"
#include "ui/taludex_page_sondagens.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using taludex::test::NaJanela;

// Drives the two AGS4 buttons of the boreholes page with mouse clicks and checks what they do to
// the open project and to files in a temporary folder. Typed inputs, file names and yes or no
// answers are queued in `j->roteiro`, which also records the questions and warnings the page
// raises. The queues must be filled before the click, because the checks read the outcome right
// after it. The example project has three boreholes, SP-001 to SP-003, which the counts below rely
// on.
models::Projeto exemplo() {
    return *models::carregar_projeto(std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
}

class AgsNaJanela : public NaJanela<PaginaSondagens, Pag::Sondagens> {
protected:
    // Matches the whole caption, symbol included. A missing button is a non-fatal failure, so the
    // test carries on and its later checks fail too.
    void clicar(const QString& rotulo) {
        for (auto* b : pg->findChildren<QPushButton*>())
            if (b->text() == rotulo) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << rotulo.toStdString();
    }
    test::TempDir dir;
};

TEST_F(AgsNaJanela, ExportarPedeOFusoUmaVezEGravaUmArquivoValido) {
    abrir(exemplo());
    const QString destino = config::path_text(dir / "obra.ags");
    // "23" is refused with a warning and the zone is asked for again; "23 s" is accepted and kept
    // as "23S". That makes two inputs for one export.
    j->roteiro.entradas = {QStringLiteral("23"), QStringLiteral("23 s")};  // first without hemisphere
    j->roteiro.arquivos = {destino};
    clicar(QStringLiteral("⇧ Exportar AGS4"));
    ASSERT_TRUE(std::filesystem::exists(dir / "obra.ags"));
    EXPECT_TRUE(test::verificar_ags(QByteArray::fromStdString(test::read_file(dir / "obra.ags"))).isEmpty());
    EXPECT_EQ(j->proj.contrato.fuso_utm, "23S") << "the zone is kept in the work";
    EXPECT_TRUE(j->aberto().modificado());
    ASSERT_FALSE(j->roteiro.avisos.empty());
    EXPECT_TRUE(j->roteiro.avisos.front().texto.contains("Fuso UTM inválido"));
    // Asked once: the second export goes straight to the file dialog.
    j->roteiro.arquivos = {destino};
    clicar(QStringLiteral("⇧ Exportar AGS4"));
    EXPECT_EQ(j->roteiro.pedidos_entrada.size(), 2u);
}

TEST_F(AgsNaJanela, ImportarAcrescentaNaObraAbertaEPerguntaPelosRepetidos) {
    models::Projeto origem = exemplo();
    origem.contrato.fuso_utm = QStringLiteral("23S");
    ags::FormatoAgs f;
    ASSERT_TRUE(f.gravar({origem, {}}, dir / "de_fora.ags")) << f.ultimo_erro().toStdString();

    // A work holding SP-002 only.
    models::Projeto p;
    // Index 1 is SP-002, the one name both sides share. After the import it stays first and the
    // two new ones follow: 1 + 2 = 3 boreholes.
    p.furos.push_back(origem.furos[1]);
    p.furos[0].observacao = QStringLiteral("o da obra");
    abrir(p);
    j->roteiro.arquivos = {config::path_text(dir / "de_fora.ags")};
    j->roteiro.respostas = {true};
    clicar(QStringLiteral("⇩ Importar AGS4"));
    ASSERT_EQ(j->roteiro.perguntas.size(), 1u);
    EXPECT_TRUE(j->roteiro.perguntas[0].texto.contains("SP-002"));
    ASSERT_EQ(j->proj.furos.size(), 3u);
    EXPECT_EQ(j->proj.furos[0].observacao, "o da obra") << "nothing of the work is replaced";
    EXPECT_EQ(j->proj.furos[1].nome(), "SP-001");
    EXPECT_EQ(j->proj.furos[2].nome(), "SP-003");
    EXPECT_TRUE(j->aberto().modificado()) << "unsaved: closing without saving undoes it";
    EXPECT_EQ(pg->sond_table->rowCount(), 3);

    // Saying No leaves the work as it is.
    j->roteiro.arquivos = {config::path_text(dir / "de_fora.ags")};
    // By now the three names in the file exist in the work, so a No must keep the count at 3.
    j->roteiro.respostas = {false};
    clicar(QStringLiteral("⇩ Importar AGS4"));
    EXPECT_EQ(j->proj.furos.size(), 3u);
}

TEST_F(AgsNaJanela, ArquivoRuimDizPorqueENadaMuda) {
    abrir(exemplo());
    // LOCA_ID lacks its quotes on the second line, which is why the message must say "linha 2".
    test::write_file(dir / "ruim.ags", "\"GROUP\",\"LOCA\"\r\n\"HEADING\",LOCA_ID\r\n");
    j->roteiro.arquivos = {config::path_text(dir / "ruim.ags")};
    clicar(QStringLiteral("⇩ Importar AGS4"));
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_TRUE(j->roteiro.avisos[0].texto.contains("linha 2"));
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    EXPECT_EQ(j->proj.furos.size(), 3u);
    EXPECT_FALSE(j->aberto().modificado());
}

}  // namespace
