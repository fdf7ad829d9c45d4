/*
 * Keeps the project's location sketches and shows the selected one beside the list. A record goes
 * from CroquiDialog through _com_copia(), which has its file copied and stores the copy's path,
 * and only then reaches editor_. Selecting a row runs preview(), which takes the picture from
 * _imagem() and hands it to PreviaCroqui, or shows a text when there is no picture. Decoded
 * previews are cached by path and checked against the file's time and size, so browsing the list
 * does not decode unchanged files each time.
 */
#include "ui/taludex_page_croqui.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/taludex_config.h"
#include "core/taludex_croqui.h"
#include "pdf/taludex_canvas_image.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_publicacao.h"
#include "ui/taludex_expressoes_campo.h"
#include "ui/taludex_imagens.h"

namespace taludex::ui {

using models::CroquiProjeto;

namespace {

// This box also bounds the cache: at four bytes per pixel a full preview takes 420 x 330 x 4 =
// 554,400 bytes, so 64 of them take about 35 MB.
const QSize CAIXA_PREVIA(420, 330);
// Decoded previews kept at most; each is no bigger than the preview box.
constexpr int MAX_CACHE = 64;

// The file name without its folder, whichever separator the stored path uses.
QString nome_do_arquivo(const QString& caminho) {
    // lastIndexOf gives -1 for a separator that is absent, so the larger index is the last
    // separator of either kind. In "C:\fotos/planta.png" they stand at 2 and 8, and the name
    // starts at 9; with neither, mid(0) returns the whole text.
    const qsizetype i =
        std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return caminho.mid(i + 1);
}

}  // namespace

// --- preview ---------------------------------------------------------------------

QImage imagem_previa(const QString& caminho, QSize caixa) {
    // A big photo is decoded at about the size shown, not at its full size.
    const QImage img = pdf::image::read_upright(caminho, caixa);
    if (img.isNull()) return {};
    // Scaling also enlarges: in a box of 420 by 330, a picture of 100 by 50 becomes 420 by 210,
    // the width being the side that limits it.
    return img.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

PreviaCroqui::PreviaCroqui(QWidget* pai) : QLabel(pai) {
    setMinimumHeight(320);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(QStringLiteral("border:1px dashed %1; border-radius:12px; color:%2;")
                      .arg(config::COLOR_BORDER, config::COLOR_MUTED));
    // Neither a long file name nor a picture makes the column wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With the width hint ignored, this floor is what keeps a narrow layout from squeezing the
    // area away.
    setMinimumWidth(120);
}

// Text and picture exclude each other. Dropping the picture here makes paintEvent() stop after the
// label's own drawing.
void PreviaCroqui::mostrar_texto(const QString& texto) {
    imagem_ = QImage();
    setText(texto);
    update();
}

// From one picture to the next the text stays empty, so setText alone would change nothing on
// screen; update() asks for the repaint.
void PreviaCroqui::mostrar_imagem(const QImage& img) {
    imagem_ = img;
    setText(QString());
    update();
}

// The label draws its border and text first, and the picture goes on top, centred inside a margin
// of 8 pixels.
void PreviaCroqui::paintEvent(QPaintEvent* ev) {
    QLabel::paintEvent(ev);
    if (imagem_.isNull()) return;
    const QRect area = contentsRect().adjusted(8, 8, -8, -8);
    if (area.isEmpty()) return;
    QSize s = imagem_.size();
    // The picture is only ever shrunk here: 420 by 330 in an area of 300 by 300 is drawn at about
    // 300 by 235, while a smaller one keeps its size. The stored image stays whole, so widening
    // the window brings the detail back.
    if (s.width() > area.width() || s.height() > area.height()) s.scale(area.size(), Qt::KeepAspectRatio);
    QRect alvo(QPoint(0, 0), s);
    alvo.moveCenter(area.center());
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(alvo, imagem_);
}

// --- dialog ----------------------------------------------------------------

CroquiDialog::CroquiDialog(Interacao& interacao, const CroquiProjeto* croqui, QWidget* pai)
    : FormularioDialog(QStringLiteral("Croqui de localização"), 620, pai), interacao_(interacao) {
    const CroquiProjeto c = croqui ? *croqui : CroquiProjeto{};
    // Kept so that accept() can tell the record's own file from one entered since; trimmed because
    // para() trims the path too.
    arquivo_inicial_ = c.arquivo.trimmed();
    ed_titulo = campo_texto(c.titulo);
    ed_arquivo = campo_texto(c.arquivo);
    b_procurar = _sbtn(QStringLiteral("Procurar..."));
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(ed_arquivo, 1);
    arquivo->addWidget(b_procurar);
    ed_coordenadas = campo_texto(c.coordenadas_referencia);
    ed_escala = campo_texto(c.escala);
    ed_observacao = campo_texto(c.observacao);
    oferecer_expressoes(ed_observacao);

    linha(QStringLiteral("Título"), ed_titulo);
    linha(QStringLiteral("Arquivo/planta"), arquivo);
    linha(QStringLiteral("Coordenadas ref."), ed_coordenadas);
    linha(QStringLiteral("Escala"), ed_escala);
    linha(QStringLiteral("Observação"), ed_observacao);
    connect(b_procurar, &QPushButton::clicked, this, [this] { _pick(); });
}

void CroquiDialog::_pick() {
    // Opens where the file already named lies, when it does.
    const QFileInfo atual(ed_arquivo->text().trimmed());
    // Only the folder has to exist, not the file, so a sketch whose file was moved still opens the
    // dialog where it used to lie. A blank field gives an empty folder.
    const QString pasta = !ed_arquivo->text().trimmed().isEmpty() && atual.absoluteDir().exists()
                              ? atual.absolutePath()
                              : QString();
    const auto escolhido =
        interacao_.abrir_arquivo(this, QStringLiteral("Selecionar croqui/planta"), pasta,
                                 QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.webp);;Todos (*.*)"));
    // Cancelling leaves the path already in the field untouched.
    if (!escolhido || escolhido->isEmpty()) return;
    // A plan may be any readable file (a PDF).
    imagens::usar(this, interacao_, ed_arquivo, *escolhido, false);
}

// The base accept, which closes the dialog, runs only when the file is accepted; otherwise the
// dialog stays open with everything typed.
void CroquiDialog::accept() {
    if (imagens::aceito(this, interacao_, ed_arquivo, arquivo_inicial_, false)) FormularioDialog::accept();
}

CroquiProjeto CroquiDialog::para() const {
    CroquiProjeto c;
    c.titulo = ed_titulo->text().trimmed();
    c.arquivo = ed_arquivo->text().trimmed();
    c.coordenadas_referencia = ed_coordenadas->text().trimmed();
    c.escala = ed_escala->text().trimmed();
    c.observacao = ed_observacao->text().trimmed();
    return c;
}

// --- page --------------------------------------------------------------------

PaginaCroqui::PaginaCroqui(Janela& j) : Pagina(j) {
    auto e = esqueleto_pagina(
        janela, QStringLiteral("Croqui"),
        QStringLiteral("Localização de sondagens por imagem/planta e georreferenciamento"), this);

    auto* botoes = new QHBoxLayout;
    auto* b_add = _sbtn(QStringLiteral("＋ Adicionar croqui"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    for (QPushButton* b : {b_add, b_edit, b_rem}) botoes->addWidget(b);
    for (QPushButton* b : botoes_documentos(janela, registro::Lugar::Croqui, selecao_furo_atual(janela, {})))
        botoes->addWidget(b);
    botoes->addStretch();
    e.lay->addLayout(botoes);

    auto* linha_cards = new QHBoxLayout;
    linha_cards->setSpacing(14);
    QVBoxLayout* esq = nullptr;
    QFrame* card_lista = card_registros(janela, esq);
    esq->addWidget(secao(QStringLiteral("Croquis cadastrados")));
    croqui_table = tabela_registros({QStringLiteral("Título"), QStringLiteral("Escala"),
                                     QStringLiteral("Coordenadas"), QStringLiteral("Arquivo")});
    esq->addWidget(croqui_table, 1);
    linha_cards->addWidget(card_lista, 2);

    QVBoxLayout* dir = nullptr;
    QFrame* card_previa = card_registros(janela, dir);
    dir->addWidget(secao(QStringLiteral("Prévia")));
    croqui_preview = new PreviaCroqui;
    croqui_preview->mostrar_texto(QStringLiteral("Selecione um croqui"));
    dir->addWidget(croqui_preview, 1);
    croqui_obs = new QLabel;
    croqui_obs->setObjectName(QStringLiteral("PageSub"));
    croqui_obs->setWordWrap(true);
    croqui_obs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dir->addWidget(croqui_obs);
    linha_cards->addWidget(card_previa, 1);
    e.lay->addLayout(linha_cards, 1);

    editor_ = std::make_unique<EditorLista<CroquiProjeto>>(janela, croqui_table);
    editor_->lista = [this] { return _lst(); };
    editor_->celulas = [](const CroquiProjeto& c) {
        return QStringList{c.titulo, c.escala, c.coordenadas_referencia, nome_do_arquivo(c.arquivo)};
    };
    // Cancelling and a failed copy look the same to the editor: no record. The copy is made after
    // OK, so a cancelled dialog copies nothing.
    editor_->dialogo = [this](const CroquiProjeto* atual) -> std::optional<CroquiProjeto> {
        CroquiDialog dlg(janela.interacao(), atual, janela.widget());
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        return _com_copia(dlg.para());
    };
    editor_->pergunta_remover = QStringLiteral("Remover croqui selecionado?");

    connect(b_add, &QPushButton::clicked, this, [this] { add(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { delete_(); });
    connect(croqui_table, &QTableWidget::itemSelectionChanged, this, [this] { preview(); });
    // Clicking the row already selected changes no selection, so this signal is what lets the
    // preview notice a file changed on disk. On a newly selected row both signals may run
    // preview(), and the second run finds the picture in the cache.
    connect(croqui_table, &QTableWidget::cellClicked, this, [this] { preview(); });
}

PaginaCroqui::~PaginaCroqui() = default;

std::vector<CroquiProjeto>* PaginaCroqui::_lst() {
    return &janela.projeto().croquis;
}

// The preview comes after the redraw because it reads the table's selection, which the redraw may
// change.
void PaginaCroqui::refresh() {
    if (!croqui_table) return;
    editor_->redesenhar();
    preview();
}

// The record is taken by value, so putting the copy's path in it does not touch the caller's. On
// failure the message is shown here and the callers need not report it.
std::optional<CroquiProjeto> PaginaCroqui::_com_copia(CroquiProjeto c) {
    const croqui::Copia copia = croqui::_copy(c.arquivo);
    if (!copia.ok) {
        janela._toast(copia.erro + QStringLiteral("\nO croqui não foi salvo."), true);
        return std::nullopt;
    }
    c.arquivo = copia.caminho;
    return c;
}

void PaginaCroqui::add() {
    const int r = editor_->adicionar();
    if (r < 0) return;
    refresh();
    selecionar_linha(croqui_table, r);
}

void PaginaCroqui::edit() {
    const int r = editor_->editar();
    if (r < 0) return;
    refresh();
    selecionar_linha(croqui_table, r);
}

void PaginaCroqui::delete_() {
    if (editor_->remover()) refresh();
}

// An entry counts only while both the time and the size of the file match, so a picture replaced
// under the same name is decoded again and its entry overwritten. The reference returned points
// into the cache: use it before the next call, which may clear or rearrange the entries.
const QImage& PaginaCroqui::_imagem(const QString& caminho) {
    const QFileInfo info(caminho);
    const QString chave = info.absoluteFilePath();
    auto it = cache_.find(chave);
    if (it != cache_.end() && it->modificado == info.lastModified() && it->tamanho == info.size())
        return it->imagem;
    // No entry is dropped singly: a miss with 64 entries stored empties the whole cache and starts
    // again with one.
    if (cache_.size() >= MAX_CACHE) cache_.clear();
    ++decodificacoes_;
    // A file that is not a picture is stored too, as a null image, so a PDF is not tried again at
    // every selection until it changes.
    Decodificada d{info.lastModified(), info.size(), imagem_previa(caminho, CAIXA_PREVIA)};
    return cache_.insert(chave, d)->imagem;
}

void PaginaCroqui::preview() {
    const auto& lista = janela.projeto().croquis;
    const int r = linha_selecionada(croqui_table, int(lista.size()));
    // Without a valid row both the picture and the notes are reset, so nothing of a removed sketch
    // stays on screen.
    if (r < 0) {
        croqui_preview->mostrar_texto(QStringLiteral("Selecione um croqui"));
        croqui_obs->clear();
        return;
    }
    const CroquiProjeto& c = lista[size_t(r)];
    croqui_obs->setText(c.titulo + QStringLiteral(" · ") + c.escala + QLatin1Char('\n') +
                        c.coordenadas_referencia + QLatin1Char('\n') + c.observacao);
    // Tested before _imagem(), so missing files and folders take no place in the cache. The notes
    // above are already filled and remain visible beside the message.
    if (c.arquivo.isEmpty() || !QFileInfo(c.arquivo).isFile()) {
        croqui_preview->mostrar_texto(QStringLiteral("Imagem/planta não encontrada"));
        return;
    }
    const QImage& img = _imagem(c.arquivo);
    if (img.isNull())
        // A plan kept as a PDF or another document: there, but not a picture.
        croqui_preview->mostrar_texto(QStringLiteral("📄 ") + nome_do_arquivo(c.arquivo) +
                                      QStringLiteral("\nArquivo sem prévia de imagem"));
    else
        croqui_preview->mostrar_imagem(img);
}

}  // namespace taludex::ui
