// The first start: an empty work shows where to begin, and the example work
// built into the program opens as a new work of the registry, never over the
// user's own.
#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_caminhos.h"
#include "core/taludex_config.h"
#include "core/taludex_exemplo.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "core/taludex_obras.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_obra_exemplo.h"
#include "ui/taludex_page_dashboard.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;
using ui::Pag;

const QString EXEMPLO = QStringLiteral("📂  Abrir obra de exemplo");

models::Projeto exemplo_do_disco() {
    return *models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
}

models::Furo furo(const char* numero) {
    models::Furo f;
    f.numero = QString::fromLatin1(numero);
    return f;
}

class Inicio : public test::JanelaReal {
protected:
    Inicio() { tambem_limpar = {mista::MISTA_FILE(), config::FOTOS_DIR()}; }
    ui::PaginaDashboard& painel() { return dynamic_cast<ui::PaginaDashboard&>(*w->pagina(Pag::Painel)); }
    QPushButton* botao(const QString& texto) {
        QPushButton* b = test::achar_botao(w.get(), texto);
        EXPECT_NE(b, nullptr) << texto.toStdString();
        return b;
    }
    // The work the registry holds under `id`, as stored.
    static std::string registro_de(const QString& id) {
        auto j = obras::carregar_obra(id);
        return j ? j->dump() : std::string();
    }
};

TEST_F(Inicio, PainelDeInicioSoNumaObraSemSondagens) {
    abrir(models::Projeto{});
    EXPECT_TRUE(painel().inicio_card->isVisible());

    // Each step goes to its page, as the side menu does.
    const std::pair<QString, Pag> passos[] = {
        {QStringLiteral("1 · Contrato"), Pag::Contrato},
        {QStringLiteral("2 · Sondagens"), Pag::Sondagens},
        {QStringLiteral("3 · Planilha de Campo"), Pag::Planilha},
    };
    for (const auto& [texto, pagina] : passos) {
        SCOPED_TRACE(texto.toStdString());
        menu(QStringLiteral("🏠  Painel"));
        QTest::mouseClick(botao(texto), Qt::LeftButton);
        EXPECT_EQ(w->stack->currentIndex(), int(pagina));
        for (auto& [p, b] : w->_nav) EXPECT_EQ(b->isChecked(), p == pagina);
    }

    // A borehole added: the overview is the work's own from then on.
    menu(QStringLiteral("🏠  Painel"));
    w->projeto().furos.push_back(furo("001"));
    w->mudou(ui::Mudanca::Tudo);
    EXPECT_FALSE(painel().inicio_card->isVisible());
    w->projeto().furos.clear();
    w->mudou(ui::Mudanca::Tudo);
    EXPECT_TRUE(painel().inicio_card->isVisible());

    w.reset();
    models::Projeto com_furos;
    com_furos.furos.push_back(furo("001"));
    abrir(com_furos);
    EXPECT_FALSE(painel().inicio_card->isVisible());
}

// The example enters as a new work: the registry gains it with the example's
// boreholes and its mixed borehole's core-box pictures copied into the data
// folder; the work that was open is stored as it was, another work of the
// registry and the project file stay byte for byte, and the company is the user's.
TEST_F(Inicio, ObraDeExemploEntraComoObraNova) {
    obras::Obra outra;
    outra.contrato.referencia = QStringLiteral("0007/26");
    outra.furos = {furo("007")};
    const QString id_outra = obras::salvar(outra);
    const std::string outra_antes = registro_de(id_outra);

    models::Projeto atual;
    atual.contrato.referencia = QStringLiteral("0042/26");
    atual.contrato.cliente = QStringLiteral("Prefeitura de São João d'Aliança — γ");
    atual.empresa.nome = QStringLiteral("Sondagens Ipê Ltda.");
    models::salvar_projeto(atual);
    const std::string projeto_antes = test::read_file(config::PROJECT_FILE());
    abrir(atual);
    const QString id_atual = w->obra_id();

    QTest::mouseClick(botao(EXEMPLO), Qt::LeftButton);
    EXPECT_TRUE(roteiro->perguntas.empty()) << "nothing unsaved: nothing to ask";
    EXPECT_TRUE(roteiro->avisos.empty());

    const models::Projeto ex = exemplo_do_disco();
    const QString id_ex = w->obra_id();
    EXPECT_NE(id_ex, id_atual);
    EXPECT_NE(id_ex, id_outra);
    EXPECT_EQ(w->projeto().contrato, ex.contrato);
    EXPECT_EQ(w->projeto().furos, ex.furos);
    EXPECT_EQ(w->projeto().medicao, ex.medicao);
    EXPECT_EQ(w->projeto().empresa.nome, QStringLiteral("Sondagens Ipê Ltda."));
    EXPECT_EQ(w->furo_atual_idx(), 0);
    EXPECT_FALSE(painel().inicio_card->isVisible());
    EXPECT_TRUE(w->windowTitle().endsWith(" *"));
    EXPECT_TRUE(w->status_bar->text().contains(QStringLiteral("— %1 sondagens.").arg(ex.furos.size())))
        << w->status_bar->text().toStdString();

    // The registry: the example, the work that was open, the other one untouched.
    const auto lida = obras::ler(id_ex);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->furos, ex.furos);
    EXPECT_EQ(lida->contrato, ex.contrato);
    const auto deixada = obras::ler(id_atual);
    ASSERT_TRUE(deixada);
    EXPECT_EQ(deixada->contrato, atual.contrato);
    EXPECT_TRUE(deixada->furos.empty());
    EXPECT_EQ(registro_de(id_outra), outra_antes);
    EXPECT_EQ(obras::listar().size(), 3u);
    EXPECT_EQ(test::read_file(config::PROJECT_FILE()), projeto_antes);

    // Its mixed borehole came with it, its core-box pictures copied into the
    // data folder and named relative to it.
    const auto mistos_ex = mista::ler_mistos(fs::path(TALUDEX_EXAMPLES) / "furos_mistos.json").furos;
    ASSERT_EQ(w->aberto().mistos().size(), mistos_ex.size());
    ASSERT_FALSE(mistos_ex.empty());
    const mista::FuroMisto& m = w->aberto().mistos()[0];
    for (const auto& [copia, original] : {std::pair{m.imagem_caixa, mistos_ex[0].imagem_caixa},
                                          {m.imagem_original, mistos_ex[0].imagem_original}}) {
        SCOPED_TRACE(copia.toStdString());
        EXPECT_EQ(config::text_path(copia).parent_path(), config::FOTOS_DIR());
        EXPECT_EQ(test::read_file(config::text_path(copia)), test::read_file(config::text_path(original)));
    }
    const std::string reg = test::read_file(config::OBRAS_FILE());
    EXPECT_NE(reg.find("\"imagem_caixa\": \"fotos/caixa_SM-01.png\""), std::string::npos);

    // The example opened again is one more work; its pictures are not copied twice.
    menu(QStringLiteral("🏠  Painel"));
    w->projeto().furos.clear();
    w->mudou(ui::Mudanca::Tudo);
    roteiro->respostas = {true};
    QTest::mouseClick(botao(EXEMPLO), Qt::LeftButton);
    ASSERT_EQ(roteiro->perguntas.size(), 1u);
    EXPECT_EQ(obras::listar().size(), 4u);
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(config::FOTOS_DIR())) ++n;
    EXPECT_EQ(n, 2u);
}

// With something unsaved, the usual question comes first; "Não" leaves all as it was.
TEST_F(Inicio, AlteracoesNaoSalvasPerguntamAntes) {
    models::Projeto atual;
    atual.contrato.referencia = QStringLiteral("0042/26");
    abrir(atual);
    w->projeto().medicao.numero = QStringLiteral("12");
    w->mudou(ui::Mudanca::Valores);
    const QString id = w->obra_id();

    roteiro->respostas = {false};
    QTest::mouseClick(botao(EXEMPLO), Qt::LeftButton);
    ASSERT_EQ(roteiro->perguntas.size(), 1u);
    EXPECT_EQ(roteiro->perguntas[0].titulo, QStringLiteral("Obra de exemplo"));
    EXPECT_TRUE(roteiro->perguntas[0].texto.contains(QStringLiteral("Medição")))
        << roteiro->perguntas[0].texto.toStdString();
    EXPECT_EQ(w->obra_id(), id);
    EXPECT_EQ(w->projeto().contrato.referencia, QStringLiteral("0042/26"));
    EXPECT_TRUE(obras::listar().empty());

    roteiro->respostas = {true};
    QTest::mouseClick(botao(EXEMPLO), Qt::LeftButton);
    EXPECT_NE(w->obra_id(), id);
    const auto deixada = obras::ler(id);
    ASSERT_TRUE(deixada);
    EXPECT_EQ(deixada->medicao.numero, QStringLiteral("12"));
}

// Every picture the shipped example names travels inside the program: one
// added to the example and not to its resources would be missing here.
TEST(ObraExemplo, CadaImagemDoExemploVemComOPrograma) {
    test::TempDir fotos;
    exemplo::Leitura lida = ui::ler_obra_exemplo(fotos.path());
    ASSERT_TRUE(lida.obra) << lida.erro.toStdString();
    int n = 0;
    caminhos::cada_imagem(*lida.obra, [&](QString& c) {
        if (c.isEmpty()) return;
        ++n;
        EXPECT_EQ(config::text_path(c).parent_path(), fotos.path()) << c.toStdString();
        EXPECT_TRUE(fs::is_regular_file(config::text_path(c))) << c.toStdString();
    });
    EXPECT_GT(n, 0);
    EXPECT_EQ(lida.obra->furos, exemplo_do_disco().furos);
}

// A blank work (a first start) leaves no empty entry behind.
TEST_F(Inicio, ObraEmBrancoNaoViraEntradaDoRegistro) {
    abrir(models::Projeto{});
    QTest::mouseClick(botao(EXEMPLO), Qt::LeftButton);
    EXPECT_TRUE(roteiro->perguntas.empty());
    const auto lista = obras::listar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, w->obra_id());
    EXPECT_EQ(lista[0].n_furos, int(exemplo_do_disco().furos.size()));
}

}  // namespace
}  // namespace taludex
