// One window per data folder: the second is asked, and reads only or quits.
#include <QLockFile>
#include <gtest/gtest.h>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/test_support.h"
#include "support/interacao_roteirizada.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_trava.h"

namespace {

using namespace taludex;
namespace fs = std::filesystem;

struct Liberar {
    ~Liberar() { io::somente_leitura({}); }
};

TEST(Trava, PrimeiraJanelaFicaComOsDados) {
    Liberar fim;
    config::ensure_dirs();
    std::unique_ptr<QLockFile> trava;
    taludex::test::InteracaoRoteirizada roteiro;
    EXPECT_EQ(ui::travar_dados(trava, roteiro), ui::Trava::Propria);
    ASSERT_TRUE(trava);
    EXPECT_TRUE(trava->isLocked());
    EXPECT_TRUE(roteiro.perguntas.empty());
    EXPECT_NO_THROW(models::salvar_projeto(models::Projeto{}));
}

TEST(Trava, SegundaJanelaPerguntaELeSemGravarOuSai) {
    Liberar fim;
    config::ensure_dirs();
    // Another window holds the folder (a lock of this process stands for it:
    // the lock file says a live process holds it).
    QLockFile outra(config::path_text(config::DATA_DIR() / ".taludex.lock"));
    ASSERT_TRUE(outra.tryLock(0));

    taludex::test::InteracaoRoteirizada roteiro;
    roteiro.respostas = {false};
    std::unique_ptr<QLockFile> trava;
    EXPECT_EQ(ui::travar_dados(trava, roteiro), ui::Trava::Sair);
    ASSERT_EQ(roteiro.perguntas.size(), 1u);
    EXPECT_TRUE(roteiro.perguntas[0].texto.contains(QStringLiteral("já está aberto")));

    roteiro.respostas = {true};
    EXPECT_EQ(ui::travar_dados(trava, roteiro), ui::Trava::SomenteLeitura);
    // Nothing in the data folder is written; a report elsewhere still is.
    const fs::path projeto = config::PROJECT_FILE();
    const bool existia = fs::exists(projeto);
    try {
        models::salvar_projeto(models::Projeto{});
        ADD_FAILURE() << "saved while read-only";
    } catch (const io::ErroGravacao& e) {
        EXPECT_NE(std::string(e.what()).find("somente para leitura"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::exists(projeto), existia);
    test::TempDir fora;
    EXPECT_NO_THROW(io::gravar_atomico(fora / "relatorio.pdf", "%PDF"));
}

}  // namespace
