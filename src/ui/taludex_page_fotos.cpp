/*
 * Shows the photos of the current borehole as a table with a preview, and edits them. The
 * constructor hands editor_ the callbacks that fetch the list, draw a row and run the dialog;
 * adding, editing and removing go through it, then redraw and select by row number. A selection
 * change leads to _preview, which also runs after each redraw. Annotating stores the balloons at
 * once but has the picture written separately, and a callback later finds the record by its id.
 * Removals are pushed to the undo history with the list as it was before and after.
 */
#include "ui/taludex_page_fotos.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/taludex_anotadas.h"
#include "core/taludex_config.h"
#include "core/taludex_copias.h"
#include "pdf/taludex_canvas_image.h"
#include "reports/taludex_laudo.h"
#include "ui/taludex_imagens.h"
#include "ui/taludex_anotador.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_historico.h"
#include "ui/taludex_foto_dialog.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_publicacao.h"

namespace taludex::ui {

namespace fs = std::filesystem;
using config::path_text;
using config::text_path;
using models::FotoFuro;

namespace {

// The preview's picture fits this box.
constexpr int PREVIEW_W = 420, PREVIEW_H = 320;

}  // namespace

// The preview's picture, fitted to the room the card leaves it (at most
// PREVIEW_W × PREVIEW_H): a narrow window never cuts the picture.
class AreaPreview : public QLabel {
public:
    AreaPreview() : QLabel(QStringLiteral("Selecione uma foto")) {
        // The picture follows the room it is given, never the other way round.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    // The picture is kept at the size it was given, so that each resize scales from it and not
    // from an already shrunken copy, which would blur a little more every time.
    void mostrar(const QPixmap& pm) {
        original_ = pm;
        ajustar();
    }
    // The stored picture is dropped before the text is set; otherwise the next resize would put
    // the old picture back over the message.
    void texto(const QString& t) {
        original_ = QPixmap();
        setText(t);
    }

protected:
    // Without a stored picture the label is showing text, which a null pixmap would wipe out.
    void resizeEvent(QResizeEvent* ev) override {
        QLabel::resizeEvent(ev);
        if (!original_.isNull()) ajustar();
    }

private:
    void ajustar() {
        // Two pixels are left free on each side, and the result is held between 1 × 1 and the
        // preview box. The lower bound matters while the label has no real size yet, since scaling
        // to an empty size gives a null pixmap. Contents of 300 × 200 leave 296 × 196, where a 420
        // × 320 picture becomes 257 × 196.
        const QSize sala = (contentsRect().size() - QSize(4, 4))
                               .boundedTo(QSize(PREVIEW_W, PREVIEW_H))
                               .expandedTo(QSize(1, 1));
        // A picture that already fits is shown as it is; here it is only ever shrunk.
        const bool cabe = original_.width() <= sala.width() && original_.height() <= sala.height();
        setPixmap(cabe ? original_ : original_.scaled(sala, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QPixmap original_;
};

// The photo's line under the preview: its title, type and depth, each only
// when it has one (no " · " left alone), the depth never wrapped before "m".
QString legenda(const FotoFuro& f) {
    QStringList partes;
    for (const QString& p : {f.titulo.trimmed(), f.tipo.trimmed()})
        if (!p.isEmpty()) partes << p;
    // A depth of zero or less counts as not given, just as a title made only of blanks does above.
    if (f.profundidade_m > 0) partes << config::unidades_juntas(config::metros_br(f.profundidade_m));
    return partes.join(QStringLiteral(" · "));
}

// The remark under the preview, cut with "…" to the lines the card has room
// for; the whole text shows on hover.
QString caber_em_linhas(const QFontMetrics& fm, int largura, const QString& texto, int linhas) {
    // Gives the height of the text once wrapped to the width. The rectangle is made far taller
    // than any remark, so that only the width constrains the layout.
    const auto altura = [&](const QString& s) {
        return fm.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, s).height();
    };
    const int limite = linhas * fm.lineSpacing();
    // Before the label has been laid out its width may be zero, and nothing can be measured
    // against it; the text is then given back whole.
    if (largura <= 0 || altura(texto) <= limite) return texto;
    // Binary search for the longest beginning that still fits with the "…" added, relying on the
    // height not shrinking as the text grows. Lengths above hi are known not to fit. The middle is
    // rounded up so that lo = meio always advances: with lo 4 and hi 5 it tries 5, where rounding
    // down would try 4 for ever.
    qsizetype lo = 0, hi = texto.size();
    while (lo < hi) {
        const qsizetype meio = (lo + hi + 1) / 2;
        if (altura(texto.left(meio) + QStringLiteral("…")) <= limite)
            lo = meio;
        else
            hi = meio - 1;
    }
    // A character outside the basic plane takes two QChars. If the cut falls between them, the
    // first half is dropped too, so that no broken character is shown.
    if (lo > 0 && texto.at(lo - 1).isHighSurrogate()) --lo;
    return texto.left(lo).trimmed() + QStringLiteral("…");
}

// The reason in `erro` is assigned before the outcome is looked at, so whatever the caller had
// there is overwritten on success as well.
std::optional<QString> copiar_foto(const QString& caminho, const QString& nome_furo, const fs::path& pasta,
                                   QString& erro) {
    const copias::Copia c =
        copias::copiar(caminho, {pasta, QStringLiteral("fotos"), nome_furo + QLatin1Char('_'),
                                 copias::Destino::Numeracao::Sublinhado});
    erro = c.erro;
    if (!c.ok) return std::nullopt;
    return c.caminho;
}

// --- page --------------------------------------------------------------------

PaginaFotos::PaginaFotos(Janela& j) : Pagina(j) {
    auto e =
        esqueleto_pagina(janela, QStringLiteral("Fotos / Laudo Fotográfico"),
                         QStringLiteral("Cadastro de imagens por furo, sem alterar o boletim atual"), this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Furo:")));
    fotos_cb_furo = seletor_furo();
    topo->addWidget(fotos_cb_furo);
    topo->addStretch();
    auto* b_add = _sbtn(QStringLiteral("＋ Adicionar foto"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_anotar = _sbtn(QStringLiteral("🎯 Balões / Caixa"));
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    for (QPushButton* b : {b_add, b_edit, b_anotar, b_rem}) topo->addWidget(b);
    for (QPushButton* b :
         botoes_documentos(janela, registro::Lugar::Fotos,
                           selecao_furo_atual(janela, QStringLiteral("Nenhum furo selecionado."))))
        topo->addWidget(b);
    e.lay->addLayout(topo);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(14);
    QVBoxLayout* esquerda = nullptr;
    QFrame* card_tabela = card_registros(janela, esquerda);
    esquerda->addWidget(secao(QStringLiteral("Fotos cadastradas")));
    fotos_table =
        tabela_registros({QStringLiteral("Título"), QStringLiteral("Tipo"), QStringLiteral("Prof. (m)"),
                          QStringLiteral("Data"), QStringLiteral("Arquivo")});
    esquerda->addWidget(fotos_table, 1);
    QVBoxLayout* direita = nullptr;
    QFrame* card_preview = card_registros(janela, direita);
    direita->addWidget(secao(QStringLiteral("Pré-visualização")));
    // Both pointers hold the same widget: area_preview_ gives access to mostrar and texto, while
    // fotos_preview offers it as a plain QLabel.
    area_preview_ = new AreaPreview;
    fotos_preview = area_preview_;
    // The label's size policy ignores its size hint, so this minimum is what keeps the area from
    // collapsing in a small window.
    fotos_preview->setMinimumSize(280, 260);
    fotos_preview->setAlignment(Qt::AlignCenter);
    fotos_preview->setStyleSheet(QStringLiteral("border:1px dashed %1; border-radius:12px; color:%2;")
                                     .arg(config::COLOR_BORDER, config::COLOR_MUTED));
    direita->addWidget(fotos_preview, 1);
    fotos_obs = new QLabel;
    fotos_obs->setObjectName(QStringLiteral("PageSub"));
    fotos_obs->setWordWrap(true);
    direita->addWidget(fotos_obs);
    linha->addWidget(card_tabela, 2);
    linha->addWidget(card_preview, 1);
    e.lay->addLayout(linha, 1);

    editor_ = std::make_unique<EditorLista<FotoFuro>>(janela, fotos_table);
    // A function and not a stored pointer, because the list to edit changes with the current
    // borehole.
    editor_->lista = [this] { return _fotos(); };
    editor_->celulas = [](const FotoFuro& f) {
        return QStringList{f.titulo, f.tipo, config::num_br(f.profundidade_m), f.data,
                           QFileInfo(f.arquivo).fileName()};
    };
    // Runs for a new record (`atual` null) and for an edit. Giving nothing back drops the change,
    // which happens when the dialog is cancelled, when there is no current borehole or when the
    // copy fails. The file is copied only after the dialog is accepted, so cancelling leaves
    // nothing in the photo folder.
    editor_->dialogo = [this](const FotoFuro* atual) -> std::optional<FotoFuro> {
        FotoDialog dlg(janela.interacao(), atual, janela.widget());
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        FotoFuro f = dlg.para_foto();
        const models::Furo* furo = janela.furo_atual();
        if (!furo) return std::nullopt;
        const auto copia = _copy_to_project(f.arquivo, furo->nome());
        if (!copia) return std::nullopt;
        f.arquivo = *copia;
        // The balloons and the annotated picture belong to the record, also
        // when another picture is chosen.
        if (atual) {
            f.anotacoes = atual->anotacoes;
            f.arquivo_anotado = atual->arquivo_anotado;
            // The id is carried over because a picture still being written finds its record by it
            // in _gravar_anotada.
            f.id = atual->id;
        } else {
            f.id = anotadas::nova_id();
        }
        return f;
    };
    editor_->pergunta_remover = QStringLiteral("Remover foto selecionada?");
    editor_->aviso_sem_lista = QStringLiteral("Cadastre uma sondagem antes de incluir fotos.");

    // Connected after editor_ is filled in, since changing the borehole redraws through it and an
    // earlier signal would meet a null pointer.
    connect(fotos_cb_furo, &QComboBox::currentIndexChanged, this, [this](int i) { _trocar_furo(i); });
    connect(fotos_table, &QTableWidget::itemSelectionChanged, this, [this] { _preview(); });
    connect(b_add, &QPushButton::clicked, this, [this] { adicionar(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { editar(); });
    connect(b_anotar, &QPushButton::clicked, this, [this] { anotar(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { remover(); });
    historico = historico_da_pagina(this);
}

PaginaFotos::~PaginaFotos() = default;

void PaginaFotos::refresh() {
    if (!fotos_table) return;
    // Undo reaches back only while the page stays open on the same photos.
    if (historico) historico->clear();
    // The table is redrawn explicitly after the selector, so the page does not depend on the
    // selector sending a change signal.
    _refresh_combo();
    _refresh_table();
}

void PaginaFotos::_refresh_combo() {
    recarregar_seletor_furo(fotos_cb_furo, janela);
}

// An emptied combo box reports -1. An index outside the list leaves the current borehole alone,
// but the table is still redrawn.
void PaginaFotos::_trocar_furo(int idx) {
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) janela.set_furo_atual(idx);
    _refresh_table();
}

// The pointer leads into the project itself and may dangle once the boreholes change, so it is
// fetched again for each use and not kept.
std::vector<FotoFuro>* PaginaFotos::_fotos() {
    models::Furo* f = janela.furo_atual();
    return f ? &f->fotos : nullptr;
}

// The preview is updated by hand because the selected record may have new contents while the
// selection itself has not changed, and then no signal comes.
void PaginaFotos::_refresh_table() {
    editor_->redesenhar();
    _preview();
}

// Adds one to the counter only when the file was really decoded. The picture is then scaled to the
// preview box with its proportions kept, upwards too: 210 × 100 becomes 420 × 200. An unreadable
// file ends as a null pixmap, which _preview turns into a message.
QPixmap PaginaFotos::_miniatura(const QString& caminho) {
    bool decodificou = false;
    QImage img = imagens::reduzida(caminho, QSize(PREVIEW_W, PREVIEW_H), &decodificou);
    leituras_preview += decodificou;
    if (!img.isNull()) img = img.scaled(PREVIEW_W, PREVIEW_H, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(img);
}

void PaginaFotos::_preview() {
    if (!fotos_preview) return;
    const std::vector<FotoFuro>* fotos = _fotos();
    const int r = fotos ? linha_selecionada(fotos_table, int(fotos->size())) : -1;
    if (r < 0) {
        area_preview_->texto(QStringLiteral("Selecione uma foto"));
        fotos_obs->clear();
        fotos_obs->setToolTip(QString());
        return;
    }
    const FotoFuro& f = (*fotos)[size_t(r)];
    const QString imagem = laudo::_img_for(f);
    const QPixmap pm = _miniatura(imagem);
    // A file that is there but is no picture this program decodes is not
    // "not found": the user would look for a file standing where it should.
    if (pm.isNull() && !imagem.isEmpty() && QFileInfo(imagem).isFile())
        area_preview_->texto(QStringLiteral("Imagem ilegível: ") + QFileInfo(imagem).fileName());
    else if (pm.isNull())
        area_preview_->texto(QStringLiteral("Imagem não encontrada"));
    else
        area_preview_->mostrar(pm);
    const QString texto = legenda(f) + QLatin1Char('\n') + f.observacao;
    // The six lines include the caption, so a caption of one line leaves up to five for the
    // remark.
    fotos_obs->setText(
        caber_em_linhas(fotos_obs->fontMetrics(), fotos_obs->contentsRect().width(), texto, 6));
    fotos_obs->setToolTip(texto);
}

std::optional<QString> PaginaFotos::_copy_to_project(const QString& caminho, const QString& nome_furo) {
    QString erro;
    auto r = copiar_foto(caminho, nome_furo, FOTOS_DIR(), erro);
    if (!r) janela._toast(erro, true);
    return r;
}

void PaginaFotos::adicionar() {
    const int r = editor_->adicionar();
    if (r < 0) return;
    _refresh_table();
    // Selecting comes after the redraw, so that the row number is applied to the table's new
    // contents; the selection then brings up the preview.
    selecionar_linha(fotos_table, r);
    janela._update_status(QStringLiteral("Foto cadastrada no furo."));
}

void PaginaFotos::editar() {
    const int r = editor_->editar();
    if (r < 0) return;
    _refresh_table();
    selecionar_linha(fotos_table, r);
}

void PaginaFotos::anotar() {
    std::vector<FotoFuro>* fotos = _fotos();
    const int r = fotos ? linha_selecionada(fotos_table, int(fotos->size())) : -1;
    if (r < 0) {
        janela._toast(QStringLiteral("Selecione uma foto na tabela para anotar."));
        return;
    }
    // Work goes on a copy, so cancelling the annotator leaves the record untouched, even when a
    // new id was drawn for it below.
    FotoFuro foto = (*fotos)[size_t(r)];
    if (foto.arquivo.isEmpty() || !QFileInfo(foto.arquivo).isFile()) {
        janela._toast(QStringLiteral("Arquivo de imagem não encontrado."), true);
        return;
    }
    // The annotated picture is named by the record's id, which no other
    // record may share (a borehole duplicated in this session copies them).
    int mesmo_id = 0;
    // The count includes the photo itself, so 1 means the id is unique and 2 or more means it is
    // shared.
    for (const models::Furo& furo : janela.projeto().furos)
        for (const FotoFuro& outra : furo.fotos) mesmo_id += outra.id == foto.id;
    if (foto.id.isEmpty() || mesmo_id > 1) foto.id = anotadas::nova_id();
    std::error_code ec;
    fs::create_directories(FOTOS_DIR(), ec);
    const QString destino = path_text(FOTOS_DIR() / text_path(anotadas::nome_anotada(foto)));
    const QString titulo =
        QStringLiteral("Anotar caixa — ") + (foto.titulo.isEmpty() ? foto.tipo : foto.titulo);
    // The annotator opens the plain picture in `arquivo` and gets the earlier balloons as data, so
    // it never starts from a picture that already has them drawn in.
    const ResultadoAnotador res = abrir_anotador(janela.widget(), janela.interacao(), foto.arquivo,
                                                 foto.anotacoes, destino, titulo, true);
    if (!res.aceito) return;
    // The list may have changed while the dialog was open only through it.
    fotos = _fotos();
    if (!fotos || r >= int(fotos->size())) return;
    FotoFuro& alvo = (*fotos)[size_t(r)];
    // The id must be in the record before the write starts below, because the callback looks for
    // it. The path of the annotated picture is not touched here: until the callback runs, the
    // record keeps the one it had.
    alvo.id = foto.id;
    alvo.anotacoes = res.anotacoes;
    janela.mudou(Mudanca::Edicao);
    _refresh_table();
    selecionar_linha(fotos_table, r);
    if (res.pedido) _gravar_anotada(*res.pedido, foto.id);
    janela._update_status(QStringLiteral("Anotações da caixa salvas."));
}

// The picture is written away from the window; the record shows it only once
// the file is whole. Its record is found again by id: rows may have moved.
void PaginaFotos::_gravar_anotada(const anotada::Pedido& pedido, const QString& id) {
    // The destination is captured by value, since `pedido` is only a reference and may be gone
    // when the callback runs. On an error the record stays as it was.
    anotada::gravacoes().iniciar(pedido, this, [this, id, destino = pedido.destino](const QString& erro) {
        if (!erro.isEmpty()) {
            aviso_anotada_nao_gravada(janela.widget(), janela.interacao(), erro);
            return;
        }
        // All boreholes are searched, as the user may have moved to another one meanwhile. If the
        // record has been removed, nothing matches and no path is set.
        for (models::Furo& furo : janela.projeto().furos)
            for (FotoFuro& f : furo.fotos)
                if (f.id == id) f.arquivo_anotado = destino;
        janela.mudou(Mudanca::Edicao);
        // The redraw may lose the selection, so the row is remembered first and selected again
        // afterwards.
        const int linha = linha_selecionada(fotos_table, fotos_table->rowCount());
        _refresh_table();
        if (linha >= 0) selecionar_linha(fotos_table, linha);
    });
}

void PaginaFotos::remover() {
    const std::vector<FotoFuro>* fotos = _fotos();
    if (!fotos) return;
    // The list is copied before the removal, because undo needs the state as it was. The borehole
    // pointer used below cannot be null, since _fotos gave a list.
    std::vector<FotoFuro> antes = *fotos;
    const int furo = janela.furo_atual_idx();
    const QString nome = janela.furo_atual()->nome();
    // The picture files stay on disk: other records or reports may use them,
    // and an undo brings the record back whole.
    if (!editor_->remover()) return;
    // Looks the list up again at each undo or redo, and gives nothing unless the same borehole is
    // current. The index alone would not do: once borehole 0 is deleted, the former borehole 1
    // answers to index 0, and the name tells them apart.
    auto alvo = [this, furo, nome]() -> std::vector<FotoFuro>* {
        models::Furo* f = janela.furo_atual();
        return f && janela.furo_atual_idx() == furo && f->nome() == nome ? &f->fotos : nullptr;
    };
    // The stack owns the command and calls its redo as soon as it is pushed, when the photo is
    // already gone from the list.
    historico->push(new AlteracaoLista<FotoFuro>(
        QStringLiteral("Remover foto"), alvo, std::move(antes), *_fotos(), [this](bool ok) {
            if (!ok) {
                historico_desatualizado(this, historico, [this] {
                    janela._toast(
                        QStringLiteral("Nada a desfazer: as fotos deste furo mudaram por outro caminho."),
                        true);
                });
                return;
            }
            _refresh_table();
            janela.mudou(Mudanca::Edicao);
        }));
    _refresh_table();
}

}  // namespace taludex::ui
