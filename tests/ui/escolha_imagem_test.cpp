// Every place where the user picks a picture, in the real window: a file that
// is no picture (a pipe named foto.jpg, a folder named x.png, a device, a link
// to nothing, a text file) is refused at once with its reason in Portuguese,
// and the field keeps what it held; a real picture under an odd name (a pipe
// sign, Greek, an emoji) or through a link is taken.
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/taludex_config.h"
#include "support/interacao_roteirizada.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_foto_dialog.h"
#include "ui/taludex_page_capa.h"
#include "ui/taludex_page_croqui.h"
#include "ui/taludex_page_empresa.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;
using namespace taludex::ui;
using taludex::test::InteracaoRoteirizada;

struct Escolha {
    const char* onde;
    // Opens the picker (the file it returns is already scripted) and gives
    // back the field it fills.
    std::function<QLineEdit*()> escolher;
    bool so_imagem = true;  // a plan may be any readable file (a PDF)
};

TEST(EscolhaImagem, ArquivoQueNaoEImagemRecusadoComMotivoEmTodaEscolha) {
    test::TempDir dir;
    std::vector<test::CaminhoHostil> ruins = test::caminhos_hostis(dir);
    test::write_file(dir / "texto.jpg", "isto não é uma imagem");
    ruins.push_back({"texto chamado .jpg", dir / "texto.jpg", "não é uma imagem"});
    const fs::path boa = dir / "planta a|b γ 🙂.png";
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(config::path_text(boa), "PNG"));
    fs::create_symlink(boa, dir / "atalho.png");
    const std::vector<fs::path> boas = {boa, dir / "atalho.png"};

    models::Projeto p;
    p.furos.emplace_back();
    auto roteiro_proprio = std::make_unique<InteracaoRoteirizada>();
    InteracaoRoteirizada& roteiro = *roteiro_proprio;
    MainWindow w(std::move(p), std::move(roteiro_proprio));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* empresa = dynamic_cast<PaginaEmpresa*>(w.pagina(Pag::Empresa));
    auto* capa = dynamic_cast<PaginaCapa*>(w.pagina(Pag::Capa));
    ASSERT_NE(empresa, nullptr);
    ASSERT_NE(capa, nullptr);
    FotoDialog foto(roteiro, nullptr, &w);
    CroquiDialog croqui(roteiro, nullptr, &w);
    const Escolha escolhas[] = {
        {"foto do furo",
         [&] {
             QTest::mouseClick(foto.btn_procurar, Qt::LeftButton);
             return foto.ed_arquivo;
         }},
        {"croqui",
         [&] {
             QTest::mouseClick(croqui.b_procurar, Qt::LeftButton);
             return croqui.ed_arquivo;
         },
         false},
        {"logo da empresa",
         [&] {
             empresa->_pick_logo();
             return empresa->emp_logo;
         }},
        {"logo da capa",
         [&] {
             capa->_pick_logo();
             return capa->capa_logo_path;
         }},
    };
    for (const Escolha& e : escolhas) {
        for (const test::CaminhoHostil& r : ruins) {
            if (!e.so_imagem && r.caminho == dir / "texto.jpg") continue;
            SCOPED_TRACE(std::string(e.onde) + ": " + r.nome);
            roteiro.avisos.clear();
            roteiro.arquivos.push_back(config::path_text(r.caminho));
            QLineEdit* campo = e.escolher();
            EXPECT_TRUE(campo->text().isEmpty()) << campo->text().toStdString();
            ASSERT_EQ(roteiro.avisos.size(), 1u);
            EXPECT_TRUE(roteiro.avisos[0].erro);
            const std::string aviso = roteiro.avisos[0].texto.toStdString();
            EXPECT_NE(aviso.find(r.caminho.filename().string()), std::string::npos) << aviso;
            EXPECT_NE(aviso.find(r.motivo), std::string::npos) << aviso;
        }
        for (const fs::path& b : boas) {
            SCOPED_TRACE(std::string(e.onde) + ": " + b.filename().string());
            roteiro.avisos.clear();
            roteiro.arquivos.push_back(config::path_text(b));
            QLineEdit* campo = e.escolher();
            EXPECT_TRUE(roteiro.avisos.empty()) << roteiro.avisos[0].texto.toStdString();
            // The pages keep their own copy; the dialogs copy at OK.
            ASSERT_FALSE(campo->text().isEmpty());
            EXPECT_EQ(test::impressao(config::text_path(campo->text())), test::impressao(boa));
            campo->clear();
        }
    }
}

// A path typed by hand into the photo or sketch dialog is looked at when OK
// is pressed: the dialog stays open with the reason, and takes a real file.
TEST(EscolhaImagem, CaminhoDigitadoRecusadoNoOk) {
    test::TempDir dir;
    const std::vector<test::CaminhoHostil> ruins = test::caminhos_hostis(dir);
    const fs::path boa = dir / "foto γ.png";
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(config::path_text(boa), "PNG"));
    InteracaoRoteirizada roteiro;
    FotoDialog foto(roteiro);
    CroquiDialog croqui(roteiro);
    const std::pair<FormularioDialog*, QLineEdit*> dialogos[] = {{&foto, foto.ed_arquivo},
                                                                 {&croqui, croqui.ed_arquivo}};
    for (const auto& [d, campo] : dialogos) {
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        for (const test::CaminhoHostil& r : ruins) {
            SCOPED_TRACE(d->windowTitle().toStdString() + ": " + r.nome);
            roteiro.avisos.clear();
            campo->setText(config::path_text(r.caminho));
            QTest::keyClick(campo, Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            EXPECT_NE(d->result(), QDialog::Accepted);
            ASSERT_EQ(roteiro.avisos.size(), 1u);
            EXPECT_NE(roteiro.avisos[0].texto.toStdString().find(r.motivo), std::string::npos)
                << roteiro.avisos[0].texto.toStdString();
        }
        roteiro.avisos.clear();
        campo->setText(config::path_text(boa));
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_TRUE(roteiro.avisos.empty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
}

}  // namespace
