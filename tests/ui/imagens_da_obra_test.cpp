// The pictures a user picks for the cover and the company belong to the
// data: copied into the data folder's picture folders, named there relative
// to it, and the user's own files never touched.
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "core/taludex_models.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_capa.h"
#include "ui/taludex_page_empresa.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;
using ui::Pag;

// Drives the real window through picking four pictures, two on the cover page and two on the
// company page, and follows each one from the user's folder to the data folder, the saved files
// and back. The fixture makes the source pictures in a temporary folder of its own and clicks
// buttons by their text. The test scripts each picker's answer before the click, compares the
// bytes of copy and original, then saves and searches the written text for relative paths. Loading
// again must give full paths.
class ImagensDaObra : public test::JanelaReal {
protected:
    ImagensDaObra() { tambem_limpar = {capa::CAPA_FILE(), capa::CAPA_DIR(), identidade::EMPRESA_DIR()}; }
    // A picture of the user's, outside the data folder.
    QString imagem(const std::string& nome, QColor cor) {
        const fs::path p = fora.path() / "Minhas imagens" / nome;
        fs::create_directories(p.parent_path());
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(cor);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // compile in a function that returns one.
        EXPECT_TRUE(img.save(config::path_text(p)));
        return config::path_text(p);
    }
    void clicar(const QString& texto) {
        QPushButton* b = test::achar_botao(w.get(), texto);
        // A fatal failure here leaves only this helper; the test that called it carries on.
        ASSERT_NE(b, nullptr) << texto.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    test::TempDir fora;
};

TEST_F(ImagensDaObra, CapaEEmpresaGuardamCopiasNaPastaDeDados) {
    struct Escolha {
        Pag pagina;
        QString botao;
        std::string nome;
        fs::path pasta;        // where the copy goes
        std::string guardado;  // what the file names
    };
    // The attached picture is searched for without a key, unlike the other three, which are each
    // tied to their own field.
    const Escolha escolhas[] = {
        {Pag::Capa, QStringLiteral("📁 Selecionar logo..."), "logo da empresa.png", capa::CAPA_DIR(),
         "\"logo_path\": \"capa/logo da empresa.png\""},
        {Pag::Capa, QStringLiteral("➕ Anexar imagem"), "mapa ç.png", capa::CAPA_DIR(), "\"capa/mapa ç.png\""},
        {Pag::Empresa, QStringLiteral("📁 Logo..."), "logo.png", identidade::EMPRESA_DIR(),
         "\"logo_path\": \"empresa/logo.png\""},
        {Pag::Empresa, QStringLiteral("📁 Assinatura..."), "assinatura.png", identidade::EMPRESA_DIR(),
         "\"assinatura_path\": \"empresa/assinatura.png\""},
    };
    abrir(models::Projeto{});
    // Each original's path with its bytes before the pick, compared once with the copy and again
    // after saving.
    std::vector<std::pair<QString, std::string>> originais;
    int i = 0;
    for (const Escolha& e : escolhas) {
        SCOPED_TRACE(e.nome);
        // The hues run 0, 40, 80, 120, so the four files differ and a copy of the wrong picture
        // would not match.
        const QString original = imagem(e.nome, QColor::fromHsv(40 * i++, 200, 200));
        originais.emplace_back(original, test::read_file(config::text_path(original)));
        // The attach button takes its answer from the script's queue of file lists, the others
        // from the queue of single files. The answer must be queued before the click that uses it.
        if (e.botao.startsWith(QStringLiteral("➕")))
            roteiro->listas_arquivos.push_back({original});
        else
            roteiro->arquivos.push_back(original);
        w->_goto(e.pagina);
        clicar(e.botao);
        const fs::path copia = e.pasta / config::text_path(original).filename();
        EXPECT_EQ(test::read_file(copia), originais.back().second);
    }
    EXPECT_TRUE(roteiro->avisos.empty());
    auto& capa_pg = dynamic_cast<ui::PaginaCapa&>(*w->pagina(Pag::Capa));
    auto& empresa_pg = dynamic_cast<ui::PaginaEmpresa&>(*w->pagina(Pag::Empresa));
    // The fields show the copy, a path that opens.
    EXPECT_EQ(capa_pg.capa_logo_path->text(), config::path_text(capa::CAPA_DIR() / "logo da empresa.png"));
    EXPECT_EQ(empresa_pg.emp_logo->text(), config::path_text(identidade::EMPRESA_DIR() / "logo.png"));

    w->_goto(Pag::Capa);
    clicar(QStringLiteral("💾  Salvar configuração"));
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    // The two files are searched as one text, so the check does not depend on which of them holds
    // a given path.
    const std::string arquivos = test::read_file(capa::CAPA_FILE()) + test::read_file(config::PROJECT_FILE());
    for (const Escolha& e : escolhas) EXPECT_NE(arquivos.find(e.guardado), std::string::npos) << e.guardado;
    // A full path to the data folder anywhere in the saved text would tie the data to this
    // location.
    EXPECT_EQ(arquivos.find(config::path_text(config::DATA_DIR()).toStdString()), std::string::npos)
        << arquivos;
    // The user's files are where they were, as they were.
    for (const auto& [original, bytes] : originais)
        EXPECT_EQ(test::read_file(config::text_path(original)), bytes);

    // Read back, the paths open again.
    const auto projeto = models::carregar_projeto();
    // Must hold before the pointer-like access below.
    ASSERT_TRUE(projeto);
    // Saved as empresa/assinatura.png, the path comes back joined to the data folder.
    EXPECT_EQ(projeto->responsavel.assinatura_path,
              config::path_text(identidade::EMPRESA_DIR() / "assinatura.png"));
    EXPECT_EQ(capa::carregar().imagens_extra,
              QStringList{config::path_text(capa::CAPA_DIR() / "mapa ç.png")});
}

}  // namespace
}  // namespace taludex
