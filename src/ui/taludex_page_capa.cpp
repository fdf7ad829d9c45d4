/*
 * Builds the form for the report cover and the log headers, and feeds the open settings in janela
 * from it. Edits to texts, colours and the picture list go through _sincronizar, which reads the
 * whole form into a CapaConfig and announces a change only when it differs from the open one.
 * Saving synchronises first and then writes the open settings, while the preview reads the form
 * directly and saves nothing. Pictures picked in a dialog are copied first, so the settings name
 * the copies.
 */
#include "taludex_page_capa.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas_image.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_documento.h"
#include "taludex_color_button.h"
#include "taludex_estilo.h"
#include "taludex_interacao.h"
#include "ui/taludex_expressoes_campo.h"
#include "ui/taludex_imagens.h"

namespace taludex::ui {

namespace {

const QString TITULO_AVISO = QStringLiteral("Capa");
// This only narrows what the dialogs list; a picked file is still checked by imagens::recusa
// before it is copied.
const QString FILTRO_IMAGENS = QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)");

QFormLayout* formulario(QFrame* card) {
    auto* f = new QFormLayout(card);
    f->setContentsMargins(22, 18, 22, 18);
    f->setSpacing(10);
    return f;
}

// A long value shows its beginning, not its end, in a narrow field.
QLineEdit* campo(QFormLayout* form, const QString& rotulo, const QString& valor,
                 const QString& exemplo = {}) {
    auto* e = new QLineEdit(valor);
    e->setCursorPosition(0);
    if (!exemplo.isEmpty()) e->setPlaceholderText(exemplo);
    form->addRow(rotulo, e);
    return e;
}

// An empty stored colour means none was chosen; the button then starts on the cover's default, so
// it has a real colour to show.
QString cor_inicial(const QString& cor, const QString& padrao) {
    return cor.isEmpty() ? padrao : cor;
}

// The bytes of what() are read as UTF-8, so accented messages come out right only if they were
// thrown in that encoding.
QString motivo(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// The name is fixed, so a new preview replaces the previous one and the temporary folder does not
// fill up with them.
QString PaginaCapa::caminho_preview() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("taludex_capa_preview.pdf"));
}

PaginaCapa::PaginaCapa(Janela& j) : Pagina(j) {
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setStyleSheet(QStringLiteral("QScrollArea{border:none;}"));
    externo->addWidget(rolagem);
    auto* conteudo = new QWidget;
    rolagem->setWidget(conteudo);
    auto* lay = new QVBoxLayout(conteudo);
    lay->setContentsMargins(28, 24, 28, 28);
    lay->setSpacing(14);
    lay->addLayout(
        janela._ph(QStringLiteral("Capa e Cabeçalho Personalizado"),
                   QStringLiteral("Monte o relatório da sua empresa: logo, dados, cores e imagens")));

    // A copy, not a reference to the open settings: `c` below keeps its values while the widgets
    // are filled from it.
    _capa_conf = janela.aberto().capa();
    const capa::CapaConfig& c = _capa_conf;

    // 1. Logo and company identity.
    auto* card1 = janela._card();
    auto* f1 = formulario(card1);
    f1->addRow(secao(QStringLiteral("Logotipo e Identidade da Empresa")));
    capa_logo_path = new QLineEdit(c.logo_path);
    capa_logo_path->setCursorPosition(0);
    auto* b_logo = _sbtn(QStringLiteral("📁 Selecionar logo..."));
    connect(b_logo, &QPushButton::clicked, this, [this] { _pick_logo(); });
    auto* linha_logo = new QHBoxLayout;
    linha_logo->addWidget(capa_logo_path, 1);
    linha_logo->addWidget(b_logo);
    f1->addRow(QStringLiteral("Logo (PNG/JPG):"), linha_logo);
    capa_logo_preview = new QLabel;
    capa_logo_preview->setFixedHeight(80);
    capa_logo_preview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    capa_logo_preview->setStyleSheet(
        QStringLiteral("border:1px solid #CDE8EA; border-radius:6px; background:#F5FBFB; padding:4px;"));
    f1->addRow(capa_logo_preview);
    capa_empresa = campo(f1, QStringLiteral("Nome da empresa:"), c.empresa);
    capa_subtitulo = campo(f1, QStringLiteral("Subtítulo / especialidade:"), c.subtitulo);
    capa_cnpj = campo(f1, QStringLiteral("CNPJ:"), c.cnpj);
    capa_endereco = campo(f1, QStringLiteral("Endereço:"), c.endereco);
    capa_cidade_uf = campo(f1, QStringLiteral("Cidade / UF:"), c.cidade_uf);
    capa_telefone = campo(f1, QStringLiteral("Telefone:"), c.telefone);
    capa_email = campo(f1, QStringLiteral("E-mail:"), c.email);
    capa_site = campo(f1, QStringLiteral("Site:"), c.site);
    capa_cor1_btn =
        new ColorButton(janela.interacao(), cor_inicial(c.cor_primaria, capa::COR_PRIMARIA_PADRAO));
    capa_cor2_btn =
        new ColorButton(janela.interacao(), cor_inicial(c.cor_secundaria, capa::COR_SECUNDARIA_PADRAO));
    // Off, the cover wears the company's colours like every other document;
    // the fields left empty above take the company page's values.
    capa_cores_proprias = new QCheckBox(QStringLiteral("Usar cores próprias na capa"));
    capa_cores_proprias->setChecked(c.usar_cores_proprias);
    f1->addRow(capa_cores_proprias);
    f1->addRow(QStringLiteral("Cor primária:"), capa_cor1_btn);
    f1->addRow(QStringLiteral("Cor secundária:"), capa_cor2_btn);
    lay->addWidget(card1);
    // Called by hand because the path was set in the field's constructor and no signal is
    // connected yet; it needs the preview label created above.
    _atualizar_preview_logo(c.logo_path);

    // 2. The cover's own texts.
    auto* card2 = janela._card();
    auto* f2 = formulario(card2);
    f2->addRow(secao(QStringLiteral("Conteúdo da Capa do Relatório")));
    capa_titulo_rel = campo(f2, QStringLiteral("Título do relatório:"), c.titulo_rel);
    capa_subtitulo_rel = campo(f2, QStringLiteral("Subtítulo:"), c.subtitulo_rel);
    capa_obs = new QPlainTextEdit(c.observacoes);
    oferecer_expressoes(capa_obs);
    capa_obs->setMinimumHeight(90);
    capa_obs->setPlaceholderText(
        QStringLiteral("Texto livre para exibir na capa: observações, cláusulas, responsabilidades, etc."));
    f2->addRow(QStringLiteral("Observações (texto livre):"), capa_obs);
    lay->addWidget(card2);

    // 3. Extra pictures.
    auto* card3 = janela._card();
    auto* v3 = new QVBoxLayout(card3);
    v3->setContentsMargins(22, 18, 22, 18);
    v3->setSpacing(10);
    v3->addWidget(secao(QStringLiteral("Imagens Anexadas à Capa")));
    auto* ajuda = new QLabel(QStringLiteral(
        "Anexe imagens (PNG, JPG) que aparecerão na capa do relatório. Ex: foto da obra, mapa de "
        "localização, selo de qualidade."));
    ajuda->setObjectName(QStringLiteral("PageSub"));
    ajuda->setWordWrap(true);
    v3->addWidget(ajuda);
    capa_img_list = new QListWidget;
    capa_img_list->setMaximumHeight(120);
    // Filled before the model's signals are connected at the end, so loading the stored pictures
    // does not count as an edit.
    capa_img_list->addItems(c.imagens_extra);
    v3->addWidget(capa_img_list);
    auto* linha_img = new QHBoxLayout;
    auto* b_add = _sbtn(QStringLiteral("➕ Anexar imagem"));
    auto* b_del = _dbtn(QStringLiteral("🗑 Remover selecionada"));
    connect(b_add, &QPushButton::clicked, this, [this] { _add_imagem(); });
    connect(b_del, &QPushButton::clicked, this, [this] { _del_imagem(); });
    linha_img->addWidget(b_add);
    linha_img->addWidget(b_del);
    linha_img->addStretch();
    v3->addLayout(linha_img);
    lay->addWidget(card3);

    // 4. Header lines of the logs.
    auto* card4 = janela._card();
    auto* f4 = formulario(card4);
    f4->addRow(secao(QStringLiteral("Cabeçalho dos Boletins (3 linhas)")));
    capa_cab1 = campo(f4, QStringLiteral("Linha 1:"), c.cabecalho_linha1,
                      QStringLiteral("Ex: Sondagens Geotécnicas · Fundações · Ensaios"));
    capa_cab2 = campo(f4, QStringLiteral("Linha 2:"), c.cabecalho_linha2,
                      QStringLiteral("Ex: (11) 3456-7890 · contato@suaempresa.com.br"));
    capa_cab3 = campo(f4, QStringLiteral("Linha 3:"), c.cabecalho_linha3,
                      QStringLiteral("Ex: CREA-SP 5062345678 · www.suaempresa.com.br"));
    lay->addWidget(card4);

    auto* acoes = new QHBoxLayout;
    acoes->setSpacing(12);
    auto* b_salvar = _pbtn(QStringLiteral("💾  Salvar configuração"));
    auto* b_preview = _sbtn(QStringLiteral("👁  Preview da capa (PDF)"));
    connect(b_salvar, &QPushButton::clicked, this, [this] { _salvar_tudo(); });
    connect(b_preview, &QPushButton::clicked, this, [this] { _gerar_preview(); });
    acoes->addWidget(b_salvar);
    acoes->addWidget(b_preview);
    acoes->addStretch();
    // A bar above the form, never scrolled away: the form is taller than a
    // laptop screen.
    acoes->setContentsMargins(28, 14, 28, 6);
    // Index 0 of the outer layout puts the bar before the scroll area, which was added first.
    externo->insertLayout(0, acoes);
    lay->addStretch();

    // What the page shows is the open settings: unsaved until saved, and what
    // every document that uses them draws.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this] { _sincronizar(); });
    // QPlainTextEdit is not a QLineEdit, so the search above does not find it. These connections
    // come last because _sincronizar reads the whole form: a signal during construction would
    // reach widgets that are still null.
    connect(capa_obs, &QPlainTextEdit::textChanged, this, [this] { _sincronizar(); });
    for (ColorButton* b : {capa_cor1_btn, capa_cor2_btn})
        connect(b, &ColorButton::cor_mudou, this, [this] { _sincronizar(); });
    // Watching the model covers both adding and removing, so _add_imagem and _del_imagem need no
    // call to _sincronizar. Both signals come after the list has changed, so the form is read with
    // its new contents.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(capa_img_list->model(), sinal, this, [this] { _sincronizar(); });
}

void PaginaCapa::_sincronizar() {
    capa::CapaConfig& aberta = janela.aberto().capa();
    const capa::CapaConfig tela = _ler_conf_da_tela();
    // Several edits can give equal settings: a title of one blank and a title of two both read
    // back as the default. Stopping here avoids announcing a change when there is none.
    if (tela == aberta) return;
    // The open settings are replaced before the announcement, so whoever reacts to it already
    // reads the new values.
    aberta = tela;
    janela.mudou(Mudanca::Edicao);
}

void PaginaCapa::_atualizar_preview_logo(const QString& caminho) {
    // Upright by the picture's own orientation, as the PDFs draw it.
    const QImage img = caminho.isEmpty() ? QImage() : pdf::image::read_upright(caminho, QSize(280, 72));
    // A null image covers both an empty path and a file that could not be read, and both show the
    // same text.
    if (img.isNull()) {
        capa_logo_preview->setPixmap({});
        capa_logo_preview->setText(QStringLiteral("  Nenhum logo carregado"));
        return;
    }
    // The picture is fitted into 280 by 72 with its proportions kept: 1000 by 500 becomes 144 by
    // 72, limited by height, and 1400 by 140 becomes 280 by 28, limited by width. A smaller
    // picture is enlarged to the same box.
    capa_logo_preview->setPixmap(
        QPixmap::fromImage(img.scaled(280, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PaginaCapa::_pick_logo() {
    const auto f = janela.interacao().abrir_arquivo(janela.widget(), QStringLiteral("Selecionar logotipo"),
                                                    QString(), FILTRO_IMAGENS);
    // A cancelled dialog gives no value, and the current logo stays.
    if (!f) return;
    // This `motivo` hides the helper of the same name, so motivo(e) cannot be called inside the
    // block.
    if (const auto motivo = imagens::recusa(*f)) {
        janela._toast(*motivo, true);
        return;
    }
    const copias::Copia copia = capa::copiar_imagem(*f);
    if (!copia.ok) {
        janela._toast(copia.erro, true);
        return;
    }
    // The field receives the path of the copy, not of the file picked. Setting it fires
    // textChanged, which carries the new logo into the open settings.
    capa_logo_path->setText(copia.caminho);
    capa_logo_path->setCursorPosition(0);
    _atualizar_preview_logo(copia.caminho);
}

void PaginaCapa::_add_imagem() {
    // Each picture that could be copied is attached; the first failure is told.
    QString erro;
    // A cancelled dialog leaves the loop with nothing to go through, so no message appears.
    for (const QString& f : janela.interacao().abrir_arquivos(
             janela.widget(), QStringLiteral("Anexar imagens"), QString(), FILTRO_IMAGENS)) {
        // A refused picture does not stop the others. With three files of which the second and
        // third fail, the first is attached and only the second's reason is shown.
        if (const auto motivo = imagens::recusa(f)) {
            if (erro.isEmpty()) erro = *motivo;
            continue;
        }
        const copias::Copia copia = capa::copiar_imagem(f);
        if (copia.ok)
            capa_img_list->addItem(copia.caminho);
        else if (erro.isEmpty())
            erro = copia.erro;
    }
    if (!erro.isEmpty()) janela._toast(erro, true);
}

void PaginaCapa::_del_imagem() {
    // The current item can exist without being selected, so both are required; otherwise a picture
    // not highlighted on screen could be removed. Deleting the item also takes it out of the list,
    // and the model's signal brings the settings up to date.
    if (auto* item = capa_img_list->currentItem(); item && item->isSelected()) delete item;
}

capa::CapaConfig PaginaCapa::_ler_conf_da_tela() const {
    // Starts from default settings, not from the open ones. A setting that is not read from a
    // widget here goes back to its default at the next synchronisation, so a new CapaConfig field
    // needs a line in this method.
    capa::CapaConfig c;
    c.logo_path = capa_logo_path->text();
    c.empresa = capa_empresa->text();
    c.subtitulo = capa_subtitulo->text();
    c.cnpj = capa_cnpj->text();
    c.endereco = capa_endereco->text();
    c.cidade_uf = capa_cidade_uf->text();
    c.telefone = capa_telefone->text();
    c.email = capa_email->text();
    c.site = capa_site->text();
    c.titulo_rel = capa_titulo_rel->text();
    // A title of blanks only would print nothing either.
    if (c.titulo_rel.trimmed().isEmpty()) c.titulo_rel = capa::TITULO_PADRAO;
    c.subtitulo_rel = capa_subtitulo_rel->text();
    c.observacoes = capa_obs->toPlainText();
    c.cor_primaria = capa_cor1_btn->cor();
    c.cor_secundaria = capa_cor2_btn->cor();
    c.usar_cores_proprias = capa_cores_proprias->isChecked();
    c.cabecalho_linha1 = capa_cab1->text();
    c.cabecalho_linha2 = capa_cab2->text();
    c.cabecalho_linha3 = capa_cab3->text();
    // Whatever a default CapaConfig holds is dropped first, so the result has just the listed
    // pictures, in their order on screen.
    c.imagens_extra.clear();
    for (int i = 0; i < capa_img_list->count(); ++i) c.imagens_extra << capa_img_list->item(i)->text();
    return c;
}

void PaginaCapa::_salvar_tudo() {
    // The form is read once more before writing, so the file gets what is on screen now.
    _sincronizar();
    // Copied before the write, so _capa_conf later receives the settings as they stood when the
    // save began.
    const capa::CapaConfig conf = janela.aberto().capa();
    try {
        janela.aberto().gravar_capa();
    } catch (const std::exception& e) {
        janela.interacao().aviso_titulado(
            janela.widget(), TITULO_AVISO,
            QStringLiteral("Não foi possível salvar a configuração da capa:\n") + motivo(e), true);
        return;
    }
    // Reached only after a successful write; a failed one returns above and leaves the last saved
    // settings here.
    _capa_conf = conf;
    // Said on the status line: no box to close after a success.
    janela._update_status(QStringLiteral("Configuração de capa salva."));
}

void PaginaCapa::_gerar_preview() {
    const QString caminho = caminho_preview();
    try {
        // Read from the form into a local copy: a preview neither saves the settings nor marks
        // anything as changed.
        const capa::CapaConfig conf = _ler_conf_da_tela();
        const models::Projeto& p = janela.projeto();
        // The cover takes the addresses of the project's company and contract, not copies made
        // here. `p` refers to the project held by janela, so both outlive this temporary cover.
        documento::gravar_em(capa::CapaPDF(conf, &p.empresa, {&p.contrato, QDate::currentDate()}),
                             config::text_path(caminho));
    } catch (const std::exception& e) {
        janela.interacao().aviso_titulado(
            janela.widget(), TITULO_AVISO,
            QStringLiteral("Não foi possível gerar o preview da capa:\n") + motivo(e), true);
        return;
    }
    // The PDF already exists at this point, so failing to open it is no error: the user is told
    // where it is, outside the try block that reports failed writing.
    if (!janela.interacao().tentar_abrir(caminho))
        janela.interacao().aviso_titulado(janela.widget(), TITULO_AVISO,
                                          QStringLiteral("PDF gerado em:\n") + caminho, false);
}

}  // namespace taludex::ui
