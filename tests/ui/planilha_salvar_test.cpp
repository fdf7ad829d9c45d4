// "💾 Salvar" of the field sheet in the real window: it writes the project
// file as the top bar's save does, and a save that fails says why.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_models.h"
#include "registros_apoio.h"

namespace {

using namespace taludex;
namespace fs = std::filesystem;

class PlanilhaSalvar : public test::JanelaReal {
protected:
    // The field sheet shown, with its "💾 Salvar" clicked.
    void salvar_pela_planilha() {
        menu(QStringLiteral("✎   Planilha de Campo"));
        QPushButton* salvar = nullptr;
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("💾 Salvar") && b->isVisible()) salvar = b;
        ASSERT_NE(salvar, nullptr);
        QTest::mouseClick(salvar, Qt::LeftButton);
    }
    static models::Projeto com_furo() {
        models::Projeto p;
        models::Furo f;
        f.numero = QStringLiteral("042");
        f.sondador = QStringLiteral("Zé φ 🚧");
        p.furos.push_back(f);
        return p;
    }
};

TEST_F(PlanilhaSalvar, GravaOArquivoDoProjeto) {
    abrir(com_furo());
    ASSERT_FALSE(fs::exists(config::PROJECT_FILE()));
    salvar_pela_planilha();
    ASSERT_TRUE(fs::exists(config::PROJECT_FILE()));
    const auto lido = models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    ASSERT_EQ(lido->furos.size(), 1u);
    EXPECT_EQ(lido->furos[0].numero, "042");
    EXPECT_EQ(lido->furos[0].sondador, QStringLiteral("Zé φ 🚧"));
    // Said on the status line, with no box to close.
    EXPECT_TRUE(roteiro->avisos.empty());
    EXPECT_EQ(w->status_bar->text(),
              QStringLiteral("  Projeto salvo em ") + config::path_text(config::PROJECT_FILE()));
}

TEST_F(PlanilhaSalvar, FalhaDizPorQueENuncaDizSalvo) {
    // A folder where the project file should be: the file cannot be replaced.
    fs::create_directories(config::PROJECT_FILE() / "ocupado");
    abrir(com_furo());
    salvar_pela_planilha();
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_TRUE(roteiro->avisos[0].erro);
    EXPECT_TRUE(roteiro->avisos[0].texto.startsWith(QStringLiteral("Não foi possível salvar o projeto:\n")));
    for (const auto& a : roteiro->avisos) {
        EXPECT_FALSE(a.texto.contains(QStringLiteral("salvo")));
        EXPECT_FALSE(a.texto.contains(QStringLiteral("Planilha salva")));
    }
}

}  // namespace
