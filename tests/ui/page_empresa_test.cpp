// The company and technical-responsible page.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_page_empresa.h"
#include "support/interacao_roteirizada.h"

namespace fs = std::filesystem;
using namespace taludex;
using taludex::test::InteracaoRoteirizada;
using ui::PaginaEmpresa;

namespace {

// Each field of the page and the record text it edits.
struct Campo {
    // Printed when a check fails, to tell which entry of the table it was.
    const char* nome;
    // A pointer to member, not to a widget: the table outlives the windows the tests open, and
    // each use binds it to the current page with e->*campo.
    QLineEdit* PaginaEmpresa::*campo;
    // Returns a reference, so one entry serves both to fill the record and to read it back. It
    // needs a project that is not const.
    std::function<QString&(models::Projeto&)> valor;
};

// The page's text fields paired with the records behind them, built once and shared. Tests number
// the entries by position, so the order decides which text each field gets, but both sides of a
// comparison follow the same order.
const std::vector<Campo>& campos() {
    static const std::vector<Campo> c = {
        {"nome", &PaginaEmpresa::emp_nome, [](models::Projeto& p) -> QString& { return p.empresa.nome; }},
        {"subtitulo", &PaginaEmpresa::emp_subtitulo,
         [](models::Projeto& p) -> QString& { return p.empresa.subtitulo; }},
        {"endereco", &PaginaEmpresa::emp_endereco,
         [](models::Projeto& p) -> QString& { return p.empresa.endereco; }},
        {"contato", &PaginaEmpresa::emp_contato,
         [](models::Projeto& p) -> QString& { return p.empresa.contato; }},
        {"logo", &PaginaEmpresa::emp_logo,
         [](models::Projeto& p) -> QString& { return p.empresa.logo_path; }},
        {"rt nome", &PaginaEmpresa::rt_nome,
         [](models::Projeto& p) -> QString& { return p.responsavel.nome; }},
        {"profissao", &PaginaEmpresa::rt_profissao,
         [](models::Projeto& p) -> QString& { return p.responsavel.profissao; }},
        {"registro", &PaginaEmpresa::rt_registro,
         [](models::Projeto& p) -> QString& { return p.responsavel.registro; }},
        {"assinatura", &PaginaEmpresa::rt_assinatura,
         [](models::Projeto& p) -> QString& { return p.responsavel.assinatura_path; }},
        {"banco", &PaginaEmpresa::emp_banco, [](models::Projeto& p) -> QString& { return p.empresa.banco; }},
        {"agencia", &PaginaEmpresa::emp_agencia,
         [](models::Projeto& p) -> QString& { return p.empresa.agencia; }},
        {"conta", &PaginaEmpresa::emp_conta, [](models::Projeto& p) -> QString& { return p.empresa.conta; }},
        {"chave pix", &PaginaEmpresa::emp_chave_pix,
         [](models::Projeto& p) -> QString& { return p.empresa.chave_pix; }},
        {"titular pix", &PaginaEmpresa::emp_titular_pix,
         [](models::Projeto& p) -> QString& { return p.empresa.titular_pix; }},
        {"cor", &PaginaEmpresa::emp_cor,
         [](models::Projeto& p) -> QString& { return p.empresa.cor_primaria; }},
        {"cidade", &PaginaEmpresa::emp_cidade,
         [](models::Projeto& p) -> QString& { return p.empresa.cidade; }},
    };
    return c;
}

models::Projeto com_empresa() {
    models::Projeto p;
    int i = 0;
    // Every field gets a different text, from "valor 1" to "valor 16", so two fields wired to each
    // other's record cannot pass unseen. The texts go into the records directly and are not
    // checked: "valor 13" is no real key.
    for (const auto& c : campos()) c.valor(p) = QStringLiteral("valor %1").arg(++i);
    return p;
}

class EmpresaTest : public ::testing::Test {
protected:
    // Works saved by an earlier test must not reach the next one. The error code keeps a failed
    // removal from throwing.
    void SetUp() override {
        std::error_code ec;
        fs::remove_all(config::OBRAS_FILE(), ec);
    }
    // Opens a window on p and points e and roteiro at its page and its scripted answers. Calling
    // it again replaces the window, and both pointers then belong to the new one. The ASSERT ends
    // only this helper, not the test that called it.
    void abrir(models::Projeto p) {
        auto i = std::make_unique<InteracaoRoteirizada>();
        // Taken before the move below, after which the window owns the object and i is empty.
        roteiro = i.get();
        w = std::make_unique<ui::MainWindow>(std::move(p), std::move(i));
        e = dynamic_cast<PaginaEmpresa*>(w->pagina(ui::Pag::Empresa));
        ASSERT_NE(e, nullptr);
    }
    std::unique_ptr<ui::MainWindow> w;
    // Borrowed from w, like roteiro: neither is deleted here, and neither may be used after the
    // window it came from is gone.
    PaginaEmpresa* e = nullptr;
    InteracaoRoteirizada* roteiro = nullptr;
};

}  // namespace

TEST_F(EmpresaTest, FieldsStartFromTheRecords) {
    models::Projeto p = com_empresa();
    abrir(p);
    // Pins the size of the table, so a field added to or dropped from campos() has to be matched
    // here as well.
    ASSERT_EQ(campos().size(), 16u);
    for (const auto& c : campos()) EXPECT_EQ((e->*c.campo)->text(), c.valor(p)) << c.nome;
    EXPECT_EQ(e->emp_cor->placeholderText(),
              QStringLiteral("Ex.: #0B4EA2 — vazio usa a cor padrão do Taludex"));
}

TEST_F(EmpresaTest, DefaultProfessionShows) {
    abrir({});
    // The project is empty, so the text comes from the record's own default.
    EXPECT_EQ(e->rt_profissao->text(), QStringLiteral("Engenheiro Civil"));
}

TEST_F(EmpresaTest, ApplyCopiesExactlyAsTypedButTrimsTheColour) {
    abrir({});
    // A key is checked by its type; blanks around it are no part of it.
    auto digitado_em = [](const Campo& c, int i) {
        // The key is the one field that cannot take any text: "texto 13" would be refused and
        // nothing would be applied. An e-mail shaped text passes, and its blanks must still reach
        // the record.
        return c.campo == &PaginaEmpresa::emp_chave_pix ? QStringLiteral("  a@b.com ")
                                                        : QStringLiteral("  texto %1 ").arg(i);
    };
    int i = 0;
    for (const auto& c : campos()) (e->*c.campo)->setText(digitado_em(c, ++i));
    e->_aplicar_empresa();
    // Counting starts over so that each field's typed text is built again exactly as it was
    // entered.
    i = 0;
    for (const auto& c : campos()) {
        const QString digitado = digitado_em(c, ++i);
        // The colour is entry 15: typed as "  texto 15 ", it is stored as "texto 15". All the
        // others keep their blanks.
        const QString esperado = c.campo == &PaginaEmpresa::emp_cor ? digitado.trimmed() : digitado;
        EXPECT_EQ(c.valor(w->projeto()), esperado) << c.nome;
    }
    const QString msg = QStringLiteral("Empresa, RT e dados bancários atualizados.");
    EXPECT_EQ(w->status_bar->text(), QStringLiteral("  ") + msg);
    EXPECT_TRUE(roteiro->avisos.empty());  // a success has no box to close
}

TEST_F(EmpresaTest, EditsStayOutOfTheRecordsUntilApplied) {
    const models::Projeto p = com_empresa();
    abrir(p);
    for (const auto& c : campos()) (e->*c.campo)->setText(QStringLiteral("outro"));
    // Neither showing the page again nor a general refresh may store the edits or throw them away;
    // only _aplicar_empresa moves them into the records.
    w->_goto(ui::Pag::Empresa);
    w->_refresh_all();
    EXPECT_EQ(w->projeto().empresa, p.empresa);
    EXPECT_EQ(w->projeto().responsavel, p.responsavel);
    EXPECT_EQ(e->emp_nome->text(), QStringLiteral("outro"));  // the page is never reloaded
}

TEST_F(EmpresaTest, FilePickersFillOnlyTheirFieldAndCancelKeepsIt) {
    struct Caso {
        const char* nome;
        std::function<void(PaginaEmpresa&)> pick;
        QLineEdit* PaginaEmpresa::*campo;
    };
    const Caso casos[] = {
        {"logo", [](PaginaEmpresa& pg) { pg._pick_logo(); }, &PaginaEmpresa::emp_logo},
        {"assinatura", [](PaginaEmpresa& pg) { pg._pick_assin(); }, &PaginaEmpresa::rt_assinatura}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const models::Projeto p = com_empresa();
        // A fresh window for each picker, so the whole project can be compared with p at the end.
        abrir(p);
        // The answers of two pickers in turn: a path, then nothing, as when the user cancels.
        roteiro->arquivos = {QStringLiteral("/x/primeiro.png"), std::nullopt};
        c.pick(*e);
        EXPECT_EQ((e->*c.campo)->text(), QStringLiteral("/x/primeiro.png"));
        c.pick(*e);
        EXPECT_EQ((e->*c.campo)->text(), QStringLiteral("/x/primeiro.png"));
        EXPECT_EQ(w->projeto(), p);  // picking only fills the field
    }
}

TEST_F(EmpresaTest, SwitchingWorksKeepsTheCompany) {
    const models::Projeto p = com_empresa();
    abrir(p);
    auto* contrato = dynamic_cast<ui::PaginaContrato*>(w->pagina(ui::Pag::Contrato));
    // Queued before the call, because the question is answered from this list while _obra_nova
    // runs.
    roteiro->respostas = {true};
    contrato->_obra_nova();
    EXPECT_EQ(w->projeto().empresa, p.empresa);
    EXPECT_EQ(w->projeto().responsavel, p.responsavel);
    // The page is not reloaded by a change of work, so its field must still agree with the record
    // that was kept.
    EXPECT_EQ(e->emp_nome->text(), p.empresa.nome);
}

// The key's type: chosen on the page, read by the key's look for older files,
// and a key that is no key of its type is refused where it is typed.
TEST_F(EmpresaTest, TipoDaChavePix) {
    // The key, the type stored with it and the label the page must show. Two keys have eleven
    // digits: 12345678909 has no stored type and is read as a CPF, while 61999998888 is a phone
    // because its stored type says so. An empty key falls to "Chave aleatória".
    const struct {
        const char* chave;
        const char* tipo_guardado;
        const char* rotulo;
    } casos[] = {
        {"12345678909", "", "CPF"},
        {"+55 61 99999-8888", "", "Telefone"},
        {"61999998888", "telefone", "Telefone"},
        {"a@b.com", "", "E-mail"},
        {"", "", "Chave aleatória"},
    };
    for (const auto& c : casos) {
        models::Projeto p;
        p.empresa.chave_pix = c.chave;
        p.empresa.tipo_chave_pix = c.tipo_guardado;
        abrir(p);
        EXPECT_EQ(e->cb_tipo_chave_pix->currentText(), QString::fromUtf8(c.rotulo)) << c.chave;
        // Shown, not changed: an older file's key keeps no stored type.
        e->_aplicar_empresa();
        EXPECT_EQ(w->projeto().empresa.tipo_chave_pix, QString::fromUtf8(c.tipo_guardado)) << c.chave;
    }

    abrir({});
    // The other direction: a type chosen by the user is stored, by its own identifier and not by
    // the label shown.
    e->cb_tipo_chave_pix->setCurrentText(QStringLiteral("Telefone"));
    e->emp_chave_pix->setText(QStringLiteral("61999998888"));
    e->emp_cidade->setText(QStringLiteral("Brasília"));
    e->_aplicar_empresa();
    EXPECT_EQ(w->projeto().empresa.tipo_chave_pix, "telefone");
    EXPECT_EQ(w->projeto().empresa.chave_pix, "61999998888");  // as typed; the code writes +55
    EXPECT_EQ(w->projeto().empresa.cidade, QStringLiteral("Brasília"));
}

TEST_F(EmpresaTest, ChaveInvalidaParaOTipoRecusadaSemAplicarNada) {
    // The type chosen, a key that does not fit it, and a piece of the message that must explain
    // why.
    const struct {
        const char* tipo;
        const char* chave;
        const char* trecho;
    } casos[] = {
        {"CPF", "123.456.789-00", "dígitos verificadores"},
        {"CNPJ", "12.345.678/0001-90", "dígitos verificadores"},
        {"Telefone", "9999-8888", "DDD"},
        {"E-mail", "financeiro", "E-mail"},
        {"Chave aleatória", "minha chave", "36 caracteres"},
    };
    for (const auto& c : casos) {
        const models::Projeto p = com_empresa();
        abrir(p);
        // A good edit beside the bad key: it must be held back too, since a refusal applies
        // nothing at all.
        e->emp_nome->setText(QStringLiteral("Outro nome"));
        e->cb_tipo_chave_pix->setCurrentText(QString::fromUtf8(c.tipo));
        e->emp_chave_pix->setText(QString::fromUtf8(c.chave));
        e->_aplicar_empresa();
        // The whole project is compared, so the new name, the type and the key are all covered.
        EXPECT_EQ(w->projeto(), p) << c.chave;
        // Checked with ASSERT because back() on an empty list is undefined.
        ASSERT_FALSE(roteiro->avisos.empty());
        EXPECT_TRUE(roteiro->avisos.back().erro);
        EXPECT_TRUE(roteiro->avisos.back().texto.contains(QString::fromUtf8(c.trecho)))
            << roteiro->avisos.back().texto.toStdString();
    }
}
