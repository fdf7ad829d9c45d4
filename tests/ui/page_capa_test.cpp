// The cover editor page: settings shown, edited, saved and previewed, every
// modal answered by the scripted interaction.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_color_button.h"
#include "ui/taludex_page_capa.h"
#include "support/interacao_roteirizada.h"

namespace fs = std::filesystem;
using namespace taludex;
using ui::PaginaCapa;

namespace {

// Every field a distinct value, accents and symbols included.
capa::CapaConfig conf_completa(const QString& logo = {}) {
    // The emoji in the company name lies outside the 16-bit range and takes two QString units, so
    // a round trip that handles single units would break it. Because no two text fields share a
    // value, a loader or reader that swaps two of them fails the comparison.
    capa::CapaConfig c;
    c.logo_path = logo;
    c.empresa = QStringLiteral("Geotécnica Ômega Ltda. 🚧");
    c.subtitulo = QStringLiteral("Sondagens · Fundações");
    c.cnpj = QStringLiteral("12.345.678/0001-90");
    c.endereco = QStringLiteral("Rua das Acácias, 1.250");
    c.cidade_uf = QStringLiteral("Brasília / DF");
    c.telefone = QStringLiteral("(61) 3333-4455");
    c.email = QStringLiteral("contato@omega.com.br");
    c.site = QStringLiteral("www.omega.com.br");
    c.titulo_rel = QStringLiteral("LAUDO γ φ");
    c.subtitulo_rel = QStringLiteral("Obra: Parque das Águas");
    // The line break has to survive both the file and the multi-line editor.
    c.observacoes = QStringLiteral("Linha 1\nLinha 2 — ção");
    c.cor_primaria = QStringLiteral("#123456");
    // Lower case on purpose: the button shows this as #ABCDEF, while the value read back must
    // still be #abcdef.
    c.cor_secundaria = QStringLiteral("#abcdef");
    c.cabecalho_linha1 = QStringLiteral("Cab 1");
    c.cabecalho_linha2 = QStringLiteral("Cab 2");
    c.cabecalho_linha3 = QStringLiteral("Cab 3");
    c.imagens_extra = {QStringLiteral("/fotos/a.jpg"), QStringLiteral("/fotos/b.png")};
    return c;
}

// Writes a solid w × h picture and returns its path in the text form the page uses. The folder
// must exist already, since QImage creates none. A failed save is recorded by EXPECT and the path
// is returned anyway, because ASSERT needs a function returning void.
QString png(const fs::path& p, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString s = config::path_text(p);
    EXPECT_TRUE(img.save(s, "PNG"));
    return s;
}

// Gives each test a start without saved cover settings and a temporary folder of its own, then
// puts the environment back. A test writes whatever the page should find, calls abrir(), queues
// answers in roteiro() and only then clicks, as each modal is answered during the click.
class CapaPagina : public ::testing::Test {
protected:
    void SetUp() override {
        // Also done before the test, since a run that stopped before TearDown may have left
        // settings behind.
        limpar();
        // qgetenv gives an empty array both for an unset variable and for an empty one, so the
        // flag is what tells TearDown whether to restore or to unset.
        tinha_tmp = qEnvironmentVariableIsSet("TMPDIR");
        tmp_antigo = qgetenv("TMPDIR");
        // The preview goes to the temporary folder, so this makes it land inside tmp, where the
        // preview tests look for it.
        qputenv("TMPDIR", QByteArray::fromStdString(tmp.path().string()));
    }
    void TearDown() override {
        if (tinha_tmp)
            qputenv("TMPDIR", tmp_antigo);
        else
            qunsetenv("TMPDIR");
        limpar();
    }
    static void limpar() {
        std::error_code ec;
        // remove_all rather than remove, because the failed-save test leaves a folder at this
        // path. With the error code it does not throw, and a path that is not there counts as no
        // error.
        fs::remove_all(capa::CAPA_FILE(), ec);
    }
    // Builds a new fake window with the cover page mounted and shows it. The page loads its
    // settings here, so a file written later is not reflected in the fields. The reference lasts
    // only as long as the window in j; a second call would replace that window.
    PaginaCapa& abrir() {
        j = std::make_unique<test::JanelaFake>();
        PaginaCapa& p = j->montar<PaginaCapa>(ui::Pag::Capa);
        j->show();
        return p;
    }
    // Valid only after abrir(), since j is null until then.
    taludex::test::InteracaoRoteirizada& roteiro() { return j->roteiro; }

    test::TempDir tmp;
    QByteArray tmp_antigo;
    bool tinha_tmp = false;
    // Declared last so that it is destroyed first: the window is gone before tmp removes its
    // folder.
    std::unique_ptr<test::JanelaFake> j;
};

// Real key events, one per character, accents and symbols included (QTest's
// own typing knows only ASCII).
void teclar(QWidget* w, const QString& texto) {
    // Going by whole code points sends an emoji as one event carrying two QString units, instead
    // of two events with half a character each.
    for (char32_t u : texto.toUcs4()) {
        const QString ch = QString::fromUcs4(&u, 1);
        // The key code is 0 because the editors insert the event's text, not its key. Keys that
        // act by their code, such as Return or Backspace, therefore have to go through QTest.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Replaces the field's content the way a user would: select all, delete, type. An empty text just
// clears the field, which is how the cleared title is tested.
void digitar(QLineEdit* e, const QString& texto) {
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    teclar(e, texto);
}

}  // namespace

TEST_F(CapaPagina, FirstOpenShowsTheDefaults) {
    PaginaCapa& p = abrir();
    // The report title is missing from this list because it is the one line edit that starts with
    // a text of its own.
    for (QLineEdit* e : {p.capa_logo_path, p.capa_empresa, p.capa_subtitulo, p.capa_cnpj, p.capa_endereco,
                         p.capa_cidade_uf, p.capa_telefone, p.capa_email, p.capa_site, p.capa_subtitulo_rel,
                         p.capa_cab1, p.capa_cab2, p.capa_cab3})
        EXPECT_TRUE(e->text().isEmpty()) << e->text().toStdString();
    EXPECT_EQ(p.capa_titulo_rel->text(), QStringLiteral("RELATÓRIO DE SONDAGEM"));
    EXPECT_TRUE(p.capa_obs->toPlainText().isEmpty());
    EXPECT_EQ(p.capa_img_list->count(), 0);
    // The label is two spaces followed by the colour in upper case.
    EXPECT_EQ(p.capa_cor1_btn->text(), QStringLiteral("  #0B4EA2"));
    EXPECT_EQ(p.capa_cor2_btn->text(), QStringLiteral("  #0AAE9C"));
    EXPECT_EQ(p.capa_logo_preview->text(), QStringLiteral("  Nenhum logo carregado"));
    EXPECT_EQ(p._capa_conf, capa::CapaConfig{});
    EXPECT_FALSE(fs::exists(capa::CAPA_FILE()));  // opening writes nothing

    // Later tests find buttons by these same labels, emoji and double spaces included, so a label
    // changed here must be changed in their achar_botao calls too.
    test::conferir_botoes(j.get(), {{QStringLiteral("📁 Selecionar logo..."), QStringLiteral("SmBtn"), {}}});
    test::conferir_botoes(j.get(),
                          {{QStringLiteral("➕ Anexar imagem"), QStringLiteral("SmBtn"), {}},
                           {QStringLiteral("🗑 Remover selecionada"), QStringLiteral("DangerBtn"), {}}});
    test::conferir_botoes(j.get(),
                          {{QStringLiteral("💾  Salvar configuração"), QStringLiteral("Primary"), {}},
                           {QStringLiteral("👁  Preview da capa (PDF)"), QStringLiteral("SmBtn"), {}}});
    test::conferir_rotulos(
        j.get(), {{QStringLiteral("Capa e Cabeçalho Personalizado"), QStringLiteral("PageTitle")},
                  {QStringLiteral("Monte o relatório da sua empresa: logo, dados, cores e imagens"),
                   QStringLiteral("PageSub")},
                  {QStringLiteral("Logotipo e Identidade da Empresa"), QStringLiteral("Section")},
                  {QStringLiteral("Conteúdo da Capa do Relatório"), QStringLiteral("Section")},
                  {QStringLiteral("Imagens Anexadas à Capa"), QStringLiteral("Section")},
                  {QStringLiteral("Cabeçalho dos Boletins (3 linhas)"), QStringLiteral("Section")},
                  {QStringLiteral("Anexe imagens (PNG, JPG) que aparecerão na capa do relatório. Ex: foto da "
                                  "obra, mapa de localização, selo de qualidade."),
                   QStringLiteral("PageSub")},
                  {QStringLiteral("Cor primária:"), {}},
                  {QStringLiteral("Observações (texto livre):"), {}}});
    EXPECT_EQ(p.capa_cab1->placeholderText(),
              QStringLiteral("Ex: Sondagens Geotécnicas · Fundações · Ensaios"));
    EXPECT_EQ(p.capa_logo_preview->height(), 80);
    EXPECT_EQ(p.capa_cor1_btn->height(), 34);
}

TEST_F(CapaPagina, SavedSettingsFillEveryFieldAndReadBackTheSame) {
    const capa::CapaConfig c = conf_completa(QStringLiteral("/nao/existe/logo.png"));
    // Saved before abrir(), because the page reads the file while it is being opened.
    capa::salvar(c);
    PaginaCapa& p = abrir();
    EXPECT_EQ(p._capa_conf, c);
    // _capa_conf holds what was loaded, while _ler_conf_da_tela() gathers the values from the
    // widgets again. Both must equal c, so a field that is loaded but never shown, or shown but
    // not read back, fails here.
    EXPECT_EQ(p._ler_conf_da_tela(), c);
    EXPECT_EQ(p.capa_cor1_btn->text(), QStringLiteral("  #123456"));
    EXPECT_EQ(p.capa_cor2_btn->text(), QStringLiteral("  #ABCDEF"));
    // A logo that is not there keeps its path and shows no picture.
    EXPECT_EQ(p.capa_logo_preview->text(), QStringLiteral("  Nenhum logo carregado"));

    // Saving without edits rewrites the same file.
    const std::string antes = test::read_file(capa::CAPA_FILE());
    // The comparison is on the file's bytes, so a change in order or formatting fails as well as a
    // changed value.
    p._salvar_tudo();
    EXPECT_EQ(test::read_file(capa::CAPA_FILE()), antes);
}

TEST_F(CapaPagina, EmptyColoursStartAsTheDefaultsAndAnInvalidOneKeepsItsText) {
    capa::CapaConfig c;
    // Empty and invalid are treated differently: an empty colour becomes the default, while an
    // unreadable one keeps its text and only its painting falls back to a usable colour.
    c.cor_primaria = QString();
    c.cor_secundaria = QStringLiteral("azul-claro");
    capa::salvar(c);
    PaginaCapa& p = abrir();
    EXPECT_EQ(p.capa_cor1_btn->cor(), QStringLiteral("#0B4EA2"));
    EXPECT_EQ(p.capa_cor2_btn->cor(), QStringLiteral("azul-claro"));  // nothing loaded is silently changed
    // The background cannot be painted with "azul-claro", so the style uses #0B4EA2 while cor()
    // still returns the loaded text.
    EXPECT_TRUE(p.capa_cor2_btn->styleSheet().startsWith(QStringLiteral("QPushButton{background:#0B4EA2;")));
}

TEST_F(CapaPagina, AChosenColourIsStoredInLowerCaseAndShownInUpperCase) {
    PaginaCapa& p = abrir();
    // Cancelling changes nothing.
    roteiro().cores.push_back(std::nullopt);
    QTest::mouseClick(p.capa_cor1_btn, Qt::LeftButton);
    // ASSERT stops the test here when no request was recorded; the lines below would otherwise
    // index an empty list.
    ASSERT_EQ(roteiro().pedidos_cor.size(), 1u);
    EXPECT_EQ(roteiro().pedidos_cor[0].titulo, QStringLiteral("Escolha a cor"));
    EXPECT_EQ(roteiro().pedidos_cor[0].inicial, QColor(QStringLiteral("#0B4EA2")));
    EXPECT_EQ(p.capa_cor1_btn->cor(), QStringLiteral("#0B4EA2"));

    roteiro().cores.push_back(QColor(QStringLiteral("#1A2B3C")));
    QTest::mouseClick(p.capa_cor1_btn, Qt::LeftButton);
    // The dialog returns a QColor, not a text, so the case typed in the script is lost: #1A2B3C
    // comes back as #1a2b3c, and only the label raises it again.
    EXPECT_EQ(p.capa_cor1_btn->cor(), QStringLiteral("#1a2b3c"));
    EXPECT_EQ(p.capa_cor1_btn->text(), QStringLiteral("  #1A2B3C"));
    EXPECT_EQ(p.capa_cor1_btn->styleSheet(),
              QStringLiteral("QPushButton{background:#1a2b3c; color:white; border:1px solid #CDE8EA; "
                             "border-radius:6px; text-align:left; padding-left:12px; font-weight:600;}"
                             "QPushButton:hover{border:2px solid #0AAE9C;}"));
    // Choosing the first colour must leave the second one alone.
    EXPECT_EQ(p.capa_cor2_btn->cor(), QStringLiteral("#0AAE9C"));

    // The next dialog starts from the chosen colour.
    roteiro().cores.push_back(QColor(QStringLiteral("#0AAE9C")));
    QTest::mouseClick(p.capa_cor2_btn, Qt::LeftButton);
    // The same colour as before, yet the stored text changes from #0AAE9C to #0aae9c, because a
    // confirmed choice is always written in lower case.
    EXPECT_EQ(p.capa_cor2_btn->cor(), QStringLiteral("#0aae9c"));
    roteiro().cores.push_back(std::nullopt);
    QTest::mouseClick(p.capa_cor1_btn, Qt::LeftButton);
    // Requests pile up over the test, so back() picks the fourth and latest one.
    EXPECT_EQ(roteiro().pedidos_cor.back().inicial, QColor(QStringLiteral("#1a2b3c")));

    p._salvar_tudo();
    // Read again from disk, so this checks the file and not the page's own copy.
    const capa::CapaConfig salvo = capa::carregar();
    EXPECT_EQ(salvo.cor_primaria, QStringLiteral("#1a2b3c"));
    EXPECT_EQ(salvo.cor_secundaria, QStringLiteral("#0aae9c"));
}

TEST_F(CapaPagina, SaveStoresWhatIsTypedAndAClearedTitleAsTheDefault) {
    PaginaCapa& p = abrir();
    digitar(p.capa_empresa, QStringLiteral("Sondagens Ção & Cia — γ φ"));
    digitar(p.capa_titulo_rel, QString());
    // The blanks at both ends must reach the file untrimmed.
    digitar(p.capa_cab2, QStringLiteral("  com brancos  "));
    // digitar() takes only a QLineEdit, so the multi-line field gets its focus and keys here
    // directly.
    p.capa_obs->setFocus();
    teclar(p.capa_obs, QStringLiteral("á"));
    // The line break comes from the key code of Return, which teclar() does not send. The three
    // steps together give "á\nb".
    QTest::keyClick(p.capa_obs, Qt::Key_Return);
    QTest::keyClicks(p.capa_obs, QStringLiteral("b"));
    // The field stays empty on screen; the default title appears only in what is saved.
    EXPECT_TRUE(p.capa_titulo_rel->text().isEmpty());

    QTest::mouseClick(test::achar_botao(j.get(), QStringLiteral("💾  Salvar configuração")), Qt::LeftButton);
    const capa::CapaConfig salvo = capa::carregar();
    EXPECT_EQ(salvo.empresa, QStringLiteral("Sondagens Ção & Cia — γ φ"));
    EXPECT_EQ(salvo.titulo_rel, QStringLiteral("RELATÓRIO DE SONDAGEM"));
    EXPECT_EQ(salvo.cabecalho_linha2, QStringLiteral("  com brancos  "));
    EXPECT_EQ(salvo.observacoes, QStringLiteral("á\nb"));
    // After a successful save the page's copy matches the file, with the default title in place of
    // the cleared one.
    EXPECT_EQ(p._capa_conf, salvo);
    ASSERT_EQ(j->status.size(), 1u);
    EXPECT_EQ(j->status[0], QStringLiteral("Configuração de capa salva."));
    // Said on the status line only: no box to close after a success.
    EXPECT_TRUE(roteiro().avisos_titulados.empty());
}

TEST_F(CapaPagina, AFailedSaveWarnsWithTheReasonAndNeverSaysSaved) {
    PaginaCapa& p = abrir();
    // Made after abrir(), so the page has loaded the defaults normally and only the save meets the
    // folder.
    fs::create_directories(capa::CAPA_FILE());  // no file can take its place
    digitar(p.capa_empresa, QStringLiteral("Nova"));
    p._salvar_tudo();
    ASSERT_EQ(roteiro().avisos_titulados.size(), 1u);
    const auto& a = roteiro().avisos_titulados[0];
    EXPECT_EQ(a.titulo, QStringLiteral("Capa"));
    EXPECT_TRUE(a.erro);
    const QString prefixo = QStringLiteral("Não foi possível salvar a configuração da capa:\n");
    EXPECT_TRUE(a.texto.startsWith(prefixo)) << a.texto.toStdString();
    // The reason depends on the system, so the test fixes the opening words and asks only that
    // something follows them.
    EXPECT_GT(a.texto.size(), prefixo.size());
    EXPECT_TRUE(j->status.empty());
    // A failed save must not update the page's copy, or it would claim settings that are not on
    // disk.
    EXPECT_EQ(p._capa_conf, capa::CapaConfig{});
}

TEST_F(CapaPagina, PreviewWritesTheUnsavedEditsAndOpensThem) {
    PaginaCapa& p = abrir();
    digitar(p.capa_empresa, QStringLiteral("Prévia Ltda. Ção"));
    digitar(p.capa_titulo_rel, QStringLiteral("TÍTULO NÃO SALVO"));
    QTest::mouseClick(test::achar_botao(j.get(), QStringLiteral("👁  Preview da capa (PDF)")),
                      Qt::LeftButton);

    const fs::path arquivo = tmp / "taludex_capa_preview.pdf";
    // The path follows from the TMPDIR set in SetUp, so it is compared with the test's own folder.
    EXPECT_EQ(PaginaCapa::caminho_preview(), config::path_text(arquivo));
    ASSERT_EQ(roteiro().abertos.size(), 1u);
    EXPECT_EQ(roteiro().abertos[0], config::path_text(arquivo));
    EXPECT_TRUE(roteiro().avisos.empty());
    EXPECT_TRUE(roteiro().avisos_titulados.empty());
    // The PDF is read back as text, which proves that the accented characters can be extracted and
    // not just that a file exists.
    const auto info = test::read_pdf(arquivo);
    ASSERT_EQ(info.pages.size(), 1u);
    for (const char* t : {"Prévia Ltda. Ção", "TÍTULO NÃO SALVO"})
        EXPECT_NE(info.pages[0].all_text.find(t), std::string::npos) << t << "\n" << info.pages[0].all_text;
    EXPECT_FALSE(fs::exists(capa::CAPA_FILE()));  // previewing saves nothing
    EXPECT_EQ(p._capa_conf, capa::CapaConfig{});

    // A second preview overwrites the first; when the system cannot open it,
    // the user is told where it is.
    digitar(p.capa_empresa, QStringLiteral("Segunda"));
    // Makes the next opening fail. The first preview had no answer queued and gave no warning, so
    // without one an opening counts as successful.
    roteiro().aberturas.push_back(false);
    p._gerar_preview();
    // at(0) throws when the PDF has no page, which fails the test instead of reading past the end.
    EXPECT_NE(test::read_pdf(arquivo).pages.at(0).all_text.find("Segunda"), std::string::npos);
    ASSERT_EQ(roteiro().avisos_titulados.size(), 1u);
    EXPECT_EQ(roteiro().avisos_titulados[0].titulo, QStringLiteral("Capa"));
    EXPECT_EQ(roteiro().avisos_titulados[0].texto,
              QStringLiteral("PDF gerado em:\n") + config::path_text(arquivo));
    // The PDF was written and only the viewer failed, so this is a notice and not an error.
    EXPECT_FALSE(roteiro().avisos_titulados[0].erro);
}

TEST_F(CapaPagina, APreviewThatCannotBeWrittenWarnsAndOpensNothing) {
    abrir();
    // Stands for a preview held open by a viewer: the file cannot be replaced.
    fs::create_directories(tmp / "taludex_capa_preview.pdf" / "dentro");
    // The folder in the preview's place has another one inside, so it cannot be removed as an
    // empty folder to make room for the file. The cast to a reference throws if the page is of
    // another type.
    dynamic_cast<PaginaCapa&>(*j->paginas[ui::Pag::Capa])._gerar_preview();
    ASSERT_EQ(roteiro().avisos_titulados.size(), 1u);
    const auto& a = roteiro().avisos_titulados[0];
    EXPECT_TRUE(a.erro);
    EXPECT_EQ(a.titulo, QStringLiteral("Capa"));
    const QString prefixo = QStringLiteral("Não foi possível gerar o preview da capa:\n");
    EXPECT_TRUE(a.texto.startsWith(prefixo)) << a.texto.toStdString();
    EXPECT_GT(a.texto.size(), prefixo.size());
    EXPECT_TRUE(roteiro().abertos.empty());
}

TEST_F(CapaPagina, LogoPickerFillsThePathAndThePreviewUpright) {
    PaginaCapa& p = abrir();
    const QString largo = png(tmp / "largo.png", 600, 100);
    const QString girada = config::path_text(test::fixture("pdf", "girada.jpg"));
    // The name ends in .png but the content is plain text, so a check by extension alone would let
    // it through.
    test::write_file(tmp / "nao_imagem.png", "isto não é uma imagem");
    const QString falso = config::path_text(tmp / "nao_imagem.png");
    struct Caso {
        QString arquivo;
        QSize preview;
    };
    // Both sizes fit a box 280 wide and 72 high with the proportions kept. 600 × 100 is limited by
    // its width: 280 × 100 / 600 gives 46. The other, upright, is 20 × 40 and grows to 36 × 72;
    // without the turn it would come out as 144 × 72.
    const Caso casos[] = {
        {largo, {280, 46}}, {girada, {36, 72}},  // stored 40 × 20, turned a quarter by its orientation tag
    };
    auto* botao = test::achar_botao(j.get(), QStringLiteral("📁 Selecionar logo..."));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        roteiro().arquivos.push_back(c.arquivo);
        QTest::mouseClick(botao, Qt::LeftButton);
        // Kept as a copy in the program's cover folder.
        const fs::path copia = capa::CAPA_DIR() / config::text_path(c.arquivo).filename();
        EXPECT_EQ(p.capa_logo_path->text(), config::path_text(copia));
        // The copy must be byte for byte the chosen file: turning and scaling are for the preview
        // only.
        EXPECT_EQ(test::read_file(copia), test::read_file(config::text_path(c.arquivo)));
        EXPECT_TRUE(p.capa_logo_preview->text().isEmpty());
        EXPECT_EQ(p.capa_logo_preview->pixmap().size(), c.preview);
    }
    // A file that is no picture is refused with its reason; the logo chosen
    // before stays, and nothing is copied.
    roteiro().avisos.clear();
    roteiro().arquivos.push_back(falso);
    QTest::mouseClick(botao, Qt::LeftButton);
    // girada.jpg was the last case of the loop, so it is the logo that has to stay.
    EXPECT_EQ(p.capa_logo_path->text(), config::path_text(capa::CAPA_DIR() / "girada.jpg"));
    EXPECT_FALSE(fs::exists(capa::CAPA_DIR() / "nao_imagem.png"));
    ASSERT_EQ(roteiro().avisos.size(), 1u);
    EXPECT_TRUE(roteiro().avisos[0].erro);
    EXPECT_TRUE(roteiro().avisos[0].texto.contains(QStringLiteral("nao_imagem.png")));
    EXPECT_TRUE(roteiro().avisos[0].texto.contains(QStringLiteral("não é uma imagem")));
    ASSERT_FALSE(roteiro().pedidos_arquivo.empty());
    EXPECT_EQ(roteiro().pedidos_arquivo[0].titulo, QStringLiteral("Selecionar logotipo"));
    EXPECT_TRUE(roteiro().pedidos_arquivo[0].pasta.isEmpty());
    EXPECT_EQ(roteiro().pedidos_arquivo[0].filtro, QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
    // Cancelling keeps the path; typing a path does not renew the preview.
    roteiro().arquivos = {largo, std::nullopt};
    // The first click takes largo.png again and the second is the cancelled one. Choosing the same
    // file twice keeps the name largo.png and makes no numbered copy.
    QTest::mouseClick(botao, Qt::LeftButton);
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(p.capa_logo_path->text(), config::path_text(capa::CAPA_DIR() / "largo.png"));
    digitar(p.capa_logo_path, QStringLiteral("/outro/logo.png"));
    EXPECT_EQ(p.capa_logo_preview->pixmap().size(), QSize(280, 46));
    // A typed path is taken as it stands, without a copy, even though the preview still shows the
    // earlier logo.
    EXPECT_EQ(p._ler_conf_da_tela().logo_path, QStringLiteral("/outro/logo.png"));
}

TEST_F(CapaPagina, ExtraImagesAreAppendedInOrderAndTheSelectedOneRemoved) {
    PaginaCapa& p = abrir();
    const QString a = QStringLiteral("/fotos/á.jpg"), b = QStringLiteral("/fotos/b.png");
    // One answer for each click, in order; the empty list stands for a cancelled dialog. The test
    // creates no files at these paths, and they are expected back unchanged.
    roteiro().listas_arquivos = {{a, b}, {a}, {}};
    auto* anexar = test::achar_botao(j.get(), QStringLiteral("➕ Anexar imagem"));
    auto* remover = test::achar_botao(j.get(), QStringLiteral("🗑 Remover selecionada"));
    QTest::mouseClick(anexar, Qt::LeftButton);
    QTest::mouseClick(anexar, Qt::LeftButton);
    QTest::mouseClick(anexar, Qt::LeftButton);  // cancelled: nothing added
    // The repeated picture stays in the list twice; attaching does not filter duplicates.
    EXPECT_EQ(p._ler_conf_da_tela().imagens_extra, (QStringList{a, b, a}));

    QTest::mouseClick(remover, Qt::LeftButton);  // nothing selected
    EXPECT_EQ(p.capa_img_list->count(), 3);
    // Row 1 is b, between the two equal entries, so the result a, a shows that the selected row
    // went and not another.
    p.capa_img_list->setCurrentRow(1);
    QTest::mouseClick(remover, Qt::LeftButton);
    EXPECT_EQ(p._ler_conf_da_tela().imagens_extra, (QStringList{a, a}));

    p._salvar_tudo();
    EXPECT_EQ(capa::carregar().imagens_extra, (QStringList{a, a}));
}

// The cover's pictures are kept as copies; one that cannot be copied is told
// and left out, the others attached.
TEST_F(CapaPagina, AttachedPicturesAreKeptAsCopies) {
    PaginaCapa& p = abrir();
    fs::create_directories(tmp / "obra");
    fs::create_directories(tmp / "outra");
    const QString a = png(tmp / "obra" / "mapa.png", 20, 10);
    // Same file name as the first but another folder and width, so the two differ in content and
    // need separate copies.
    const QString b = png(tmp / "outra" / "mapa.png", 30, 10);
    roteiro().listas_arquivos = {{a, b, a}};
    test::achar_botao(j.get(), QStringLiteral("➕ Anexar imagem"))->click();
    const QString c1 = config::path_text(capa::CAPA_DIR() / "mapa.png");
    const QString c2 = config::path_text(capa::CAPA_DIR() / "mapa (2).png");
    // b takes the name "mapa (2).png" because "mapa.png" is in use by a different picture. The
    // third entry has the same content as the first and reuses its copy.
    EXPECT_EQ(p._ler_conf_da_tela().imagens_extra, (QStringList{c1, c2, c1}));
    EXPECT_TRUE(roteiro().avisos.empty());

    fs::remove_all(capa::CAPA_DIR());
    // A plain file where the folder should be makes creating the folder fail.
    test::write_file(capa::CAPA_DIR(), "não é uma pasta");
    roteiro().listas_arquivos = {{b}};
    test::achar_botao(j.get(), QStringLiteral("➕ Anexar imagem"))->click();
    // The three earlier entries stay in the list although their copies were just deleted; only the
    // new picture is left out.
    EXPECT_EQ(p.capa_img_list->count(), 3);
    ASSERT_EQ(roteiro().avisos.size(), 1u);
    EXPECT_TRUE(roteiro().avisos[0].erro);
    EXPECT_TRUE(roteiro().avisos[0].texto.startsWith("Não foi possível criar a pasta de imagens da capa"));
    // limpar() removes only CAPA_FILE, so this file would otherwise stay and keep later tests from
    // creating the folder.
    fs::remove(capa::CAPA_DIR());
}

TEST_F(CapaPagina, InTheWindowLeavingThePageKeepsUnsavedEdits) {
    auto i = std::make_unique<taludex::test::InteracaoRoteirizada>();
    // The real window replaces the fake one here, because the test is about its own switching
    // between pages. It takes over the scripted interaction.
    ui::MainWindow w({}, std::move(i));
    auto* p = dynamic_cast<PaginaCapa*>(w.pagina(ui::Pag::Capa));
    ASSERT_NE(p, nullptr);
    p->capa_empresa->setText(QStringLiteral("Não salva"));
    w._goto(ui::Pag::Painel);
    w._goto(ui::Pag::Capa);
    // Checked through the pointer taken before leaving: returning must show the same page with its
    // text, not reload it from the settings.
    EXPECT_EQ(p->capa_empresa->text(), QStringLiteral("Não salva"));
    EXPECT_FALSE(fs::exists(capa::CAPA_FILE()));
}
