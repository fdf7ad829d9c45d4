/*
 * Builds the page that edits the work's cross-sections and previews the one selected in the table.
 * An edit to a section goes through _alterar_secao to _alterar, which compares the list before and
 * after, pushes an undo command if they differ and reports the change; the widgets are then
 * refilled from the model and _redesenhar hands the section to the preview. Adding, renaming,
 * duplicating and removing also pass through _alterar, but let editor_ work on the list. The
 * selected table row decides which section is meant, and carregando_ keeps signals caused by
 * filling widgets from being taken for edits by the user.
 */
#include "ui/taludex_page_perfil.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "geotech/taludex_secao.h"
#include "reports/taludex_secao_desenho.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_historico.h"
#include "ui/taludex_perfil_previa.h"
#include "ui/taludex_publicacao.h"

namespace taludex::ui {

using models::Secao;

namespace {

const QString AUTOMATICA = QStringLiteral("Automática");
// POLIGONAL and RETA are the values written to Secao::projecao, not labels. Changing RETA's text
// would make sections already stored with it load as the polygonal projection.
const QString POLIGONAL = QStringLiteral("poligonal");
const QString RETA = QStringLiteral("reta");

// Shows `valor` among the combo's data; a stored value it does not offer is
// added, so that nothing stored is shown as something else.
void mostrar_valor(QComboBox* cb, const QString& valor) {
    int i = cb->findData(valor);
    if (i < 0) {
        // With a stored scale of 1:75, findData gives -1 in a combo that offers 50, 100, 200, 250
        // and 500; the value is appended at index 5 and selected. The entry stays in the combo for
        // the sections loaded after it.
        cb->addItem(valor, valor);
        i = cb->count() - 1;
    }
    cb->setCurrentIndex(i);
}

QString faixa(const secao::Trecho& t) {
    return QStringLiteral("%1–%2 m").arg(config::num_br(t.topo, 2), config::num_br(t.base, 2));
}

// The layout comes back without a parent: the caller has to add it to another layout, which is
// also when the widgets get their parent.
QHBoxLayout* fileira(std::initializer_list<QWidget*> ws) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (QWidget* w : ws) h->addWidget(w);
    return h;
}

}  // namespace

PaginaPerfil::PaginaPerfil(Janela& j) : Pagina(j) {
    auto e = esqueleto_pagina(
        janela, QStringLiteral("Perfil Geotécnico"),
        QStringLiteral(
            "Seções com as sondagens em suas distâncias e cotas, e as camadas interpretadas entre elas"),
        this);
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(14);

    // Left: the sections, and the boreholes of the one selected.
    QVBoxLayout* esq = nullptr;
    // card_registros sets esq to the card's inner layout, so it must run before anything is added
    // through that pointer.
    QFrame* card_esq = card_registros(janela, esq);
    card_esq->setFixedWidth(344);
    esq->setSpacing(6);
    b_nova = _sbtn(QStringLiteral("＋ Nova"));
    b_renomear = _sbtn(QStringLiteral("✎ Renomear"));
    b_duplicar = _sbtn(QStringLiteral("⧉ Duplicar"));
    b_remover = _dbtn(QStringLiteral("🗑 Remover"));
    auto* cabeca = new QHBoxLayout;
    cabeca->addWidget(secao(QStringLiteral("Seções da obra")));
    cabeca->addStretch();
    cabeca->addWidget(b_remover);
    esq->addLayout(cabeca);
    perfil_secoes = tabela_registros({QStringLiteral("Seção"), QStringLiteral("Sondagens")});
    perfil_secoes->setMinimumHeight(84);
    perfil_secoes->setMaximumHeight(150);
    // The lists take the height there is, from their minimum: a page that
    // asks for the lists' natural height scrolls on a laptop screen.
    perfil_secoes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // Stretch 2 here against 3 for the boreholes row below: spare height is shared in about that
    // ratio until this table reaches its maximum of 150 pixels.
    esq->addWidget(perfil_secoes, 2);
    auto* linha_secoes = fileira({b_nova, b_duplicar, b_renomear});
    linha_secoes->addStretch();
    esq->addLayout(linha_secoes);
    esq->addWidget(secao(QStringLiteral("Sondagens, na ordem da seção")));
    lista_furos = new QListWidget;
    lista_furos->setMinimumHeight(84);
    lista_furos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    b_subir = _sbtn(QStringLiteral("▲"));
    b_descer = _sbtn(QStringLiteral("▼"));
    b_retirar = _dbtn(QStringLiteral("✕"));
    b_subir->setToolTip(QStringLiteral("Subir na ordem da seção"));
    b_descer->setToolTip(QStringLiteral("Descer na ordem da seção"));
    b_retirar->setToolTip(QStringLiteral("Retirar da seção"));
    // The order's buttons beside the list they order.
    auto* ordem = new QVBoxLayout;
    ordem->setSpacing(6);
    for (QPushButton* b : {b_subir, b_descer, b_retirar}) ordem->addWidget(b);
    ordem->addStretch();
    auto* furos_e_ordem = new QHBoxLayout;
    furos_e_ordem->setSpacing(6);
    furos_e_ordem->addWidget(lista_furos, 1);
    furos_e_ordem->addLayout(ordem);
    esq->addLayout(furos_e_ordem, 3);
    cb_incluir = new QComboBox;
    b_incluir = _sbtn(QStringLiteral("＋ Incluir"));
    b_incluir->setToolTip(QStringLiteral("Acrescenta a sondagem ao fim da seção"));
    auto* linha_incluir = fileira({cb_incluir, b_incluir});
    linha_incluir->setStretch(0, 1);
    esq->addLayout(linha_incluir);
    corpo->addWidget(card_esq);

    QVBoxLayout* dir = nullptr;
    QFrame* card_dir = card_registros(janela, dir);
    dir->setSpacing(6);
    cb_escala_h = new QComboBox;
    cb_escala_h->addItem(AUTOMATICA, QString());
    for (int d : secao_desenho::ESCALAS_H)
        cb_escala_h->addItem(QStringLiteral("1:%1").arg(d), QStringLiteral("1:%1").arg(d));
    cb_escala_h->setToolTip(QStringLiteral("Automática: a maior escala em que a seção cabe numa folha"));
    cb_escala_v = new QComboBox;
    // Label and data carry the same "1:100" text, because _editado stores the data and
    // mostrar_valor searches by it; a bare number as data would match nothing stored.
    for (int d : {50, 100, 200, 250, 500})
        cb_escala_v->addItem(QStringLiteral("1:%1").arg(d), QStringLiteral("1:%1").arg(d));
    cb_escala_v->setToolTip(
        QStringLiteral("Se a sondagem mais funda não couber na folha, usa-se a próxima que caiba"));
    cb_folha = new QComboBox;
    cb_folha->addItem(QStringLiteral("A3"), QStringLiteral("A3"));
    cb_folha->addItem(QStringLiteral("A4"), QStringLiteral("A4"));
    cb_projecao = new QComboBox;
    // The order of these two items matters: _carregar_secao picks index 1 for RETA and index 0 for
    // anything else.
    cb_projecao->addItem(QStringLiteral("Poligonal pelas bocas"), POLIGONAL);
    cb_projecao->addItem(QStringLiteral("Reta entre os extremos"), RETA);
    cb_projecao->setToolTip(QStringLiteral(
        "Reta: da primeira à última sondagem, as outras projetadas perpendicularmente (afastamento "
        "indicado)"));
    chk_uniforme = new QCheckBox(QStringLiteral("Igualmente espaçadas"));
    chk_uniforme->setToolTip(QStringLiteral(
        "Colunas a distâncias iguais, com eixo de profundidade: para sondagens sem coordenadas ou "
        "cotas"));
    // How it is drawn, under its boreholes.
    esq->addWidget(secao(QStringLiteral("Desenho")));
    esq->addLayout(
        linha_de_campos({{QStringLiteral("Escala H"), cb_escala_h}, {QStringLiteral("V"), cb_escala_v}}));
    esq->addLayout(linha_de_campos({{QStringLiteral("Projeção"), cb_projecao}}));
    esq->addLayout(linha_de_campos({{QStringLiteral("Folha"), cb_folha}, {QString(), chk_uniforme}}));

    // Right: the drawing, what it says of itself, the document.
    auto* topo = new QHBoxLayout;
    topo->setSpacing(6);
    perfil_info = new QLabel;
    perfil_info->setObjectName(QStringLiteral("PageSub"));
    perfil_info->setWordWrap(true);
    // With its width hint ignored, a long text wraps inside the space left by the buttons instead
    // of widening the page.
    perfil_info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    topo->addWidget(perfil_info, 1);
    cb_pagina = new QComboBox;
    topo->addWidget(cb_pagina);
    b_inteiro = _sbtn(QStringLiteral("⤢ Inteiro"));
    b_inteiro->setToolTip(
        QStringLiteral("A folha inteira de novo (a roda do mouse aproxima; arrastar move)"));
    b_inteiro->setEnabled(false);
    topo->addWidget(b_inteiro);
    b_limpar = _sbtn(QStringLiteral("↺ Limpar ajustes"));
    b_limpar->setToolTip(QStringLiteral("Volta à correlação automática entre todas as sondagens da seção"));
    topo->addWidget(b_limpar);
    // The lambda supplies the data for a document. Without a section it warns and returns an empty
    // optional; otherwise d->secao points straight into the project's list, so it must be used
    // before that list changes.
    for (QPushButton* b :
         botoes_documentos(janela, registro::Lugar::Perfil, [this](const registro::Registro&) {
             std::optional<registro::Dados> d;
             const Secao* s = secao_atual();
             if (!s) {
                 janela._toast(QStringLiteral("Crie uma seção para gerar o perfil."), true);
                 return d;
             }
             d = registro::Dados{};
             d->secao = s;
             return d;
         }))
        topo->addWidget(b);
    dir->addLayout(topo);
    previa = new PreviaPerfil;
    dir->addWidget(previa, 1);
    corpo->addWidget(card_dir, 1);
    e.lay->addLayout(corpo, 1);

    editor_ = std::make_unique<EditorLista<Secao>>(janela, perfil_secoes);
    // A lambda rather than a stored pointer, so that a call gives the list of the project the
    // window holds at that moment.
    editor_->lista = [this] { return &janela.projeto().secoes; };
    editor_->celulas = [](const Secao& s) {
        return QStringList{s.nome,
                           s.furos.isEmpty() ? QStringLiteral("—") : s.furos.join(QStringLiteral(", "))};
    };
    // One dialog serves creating, renaming and duplicating; it tells them apart by nome_, which
    // _nomeada must set first. It works on a copy of the section received, so boreholes, scales
    // and correlation overrides are kept and just the name is replaced. Cancelling, an empty name
    // or a repeated one returns nullopt.
    editor_->dialogo = [this](const Secao* atual) -> std::optional<Secao> {
        Secao s = atual ? *atual : Secao{};
        const auto& secoes = janela.projeto().secoes;
        QString titulo = QStringLiteral("Nova seção"), sugestao = s.nome;
        if (nome_ == Nome::Renomear) titulo = QStringLiteral("Renomear seção");
        if (nome_ == Nome::Duplicar) {
            titulo = QStringLiteral("Duplicar seção");
            sugestao = s.nome + QStringLiteral(" (cópia)");
        }
        if (nome_ == Nome::Nova) {
            // A–A′, B–B′, ... the first letter not taken.
            for (QChar c = u'A'; c <= u'Z'; c = QChar(c.unicode() + 1)) {
                // With A–A′ and C–C′ taken, the loop stops at B–B′. If all 26 letters are taken it
                // ends with Z–Z′ as the suggestion, which the check for repeated names below
                // refuses if it is accepted unchanged.
                sugestao = QStringLiteral("%1–%1′").arg(c);
                if (std::none_of(secoes.begin(), secoes.end(),
                                 [&](const Secao& x) { return x.nome == sugestao; }))
                    break;
            }
        }
        const auto nome =
            janela.interacao().entrada(janela.widget(), titulo, QStringLiteral("Nome da seção:"), sugestao);
        if (!nome) return std::nullopt;
        // simplified() trims the ends and joins inner runs of spaces, so a name made only of
        // spaces counts as empty, and two names differing only in spacing count as the same.
        const QString n = nome->simplified();
        if (n.isEmpty()) {
            janela._toast(QStringLiteral("Informe o nome da seção."), true);
            return std::nullopt;
        }
        // The command line finds a section by its name: names are not repeated.
        const int propria = nome_ == Nome::Renomear ? _linha() : -1;
        for (int i = 0; i < int(secoes.size()); ++i)
            if (i != propria && secoes[size_t(i)].nome.simplified() == n) {
                janela._toast(QStringLiteral("Já existe uma seção chamada “%1”.").arg(n), true);
                return std::nullopt;
            }
        s.nome = n;
        return s;
    };
    editor_->pergunta_remover = QStringLiteral("Remover a seção selecionada?");
    historico = historico_da_pagina(this);

    connect(b_nova, &QPushButton::clicked, this, [this] { nova(); });
    connect(b_renomear, &QPushButton::clicked, this, [this] { renomear(); });
    connect(b_duplicar, &QPushButton::clicked, this, [this] { duplicar(); });
    connect(b_remover, &QPushButton::clicked, this, [this] { remover(); });
    // Refilling the table changes its selection too; without the guard the fields would be
    // reloaded halfway through the fill.
    connect(perfil_secoes, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!carregando_) _carregar_secao();
    });
    connect(perfil_secoes, &QTableWidget::cellDoubleClicked, this, [this] { renomear(); });
    // Both signals are needed: the current row and the selection can change separately, and
    // _furo_escolhido depends on the two together.
    connect(lista_furos, &QListWidget::itemSelectionChanged, this, [this] { _estado_ordem(); });
    connect(lista_furos, &QListWidget::currentRowChanged, this, [this] { _estado_ordem(); });
    connect(b_incluir, &QPushButton::clicked, this, [this] { incluir_furo(); });
    connect(b_retirar, &QPushButton::clicked, this, [this] { retirar_furo(); });
    connect(b_subir, &QPushButton::clicked, this, [this] { mover_furo(-1); });
    connect(b_descer, &QPushButton::clicked, this, [this] { mover_furo(+1); });
    connect(b_limpar, &QPushButton::clicked, this, [this] { limpar_ajustes(); });
    for (QComboBox* cb : {cb_escala_h, cb_escala_v, cb_folha, cb_projecao})
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { _editado(); });
    connect(chk_uniforme, &QCheckBox::toggled, this, [this] { _editado(); });
    connect(cb_pagina, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Clearing and refilling the combo also emits this signal, with -1 when it is emptied;
        // neither case is a choice of sheet.
        if (!carregando_ && i >= 0) previa->set_folha(i);
    });
    connect(previa, &PreviaPerfil::poligono_clicado, this, &PaginaPerfil::menu_do_poligono);
    connect(previa, &PreviaPerfil::zoom_mudou, this, [this](double z) { b_inteiro->setEnabled(z > 1.0); });
    connect(b_inteiro, &QPushButton::clicked, previa, &PreviaPerfil::ver_tudo);
}

PaginaPerfil::~PaginaPerfil() = default;

int PaginaPerfil::_linha() const {
    return linha_selecionada(perfil_secoes, int(janela.projeto().secoes.size()));
}

Secao* PaginaPerfil::secao_atual() {
    const int r = _linha();
    // The pointer goes straight into the vector, so adding or removing a section can leave it
    // dangling. Ask for it again after an edit rather than keeping it.
    return r < 0 ? nullptr : &janela.projeto().secoes[size_t(r)];
}

void PaginaPerfil::_selecionar(int linha) {
    // Clearing and then setting the selection may emit two signals. Both are muted and the section
    // is loaded once at the end, even when the row is the same as before, since the section on it
    // may be another.
    carregando_ = true;
    perfil_secoes->clearSelection();
    selecionar_linha(perfil_secoes, linha);
    carregando_ = false;
    _carregar_secao();
}

void PaginaPerfil::refresh() {
    // Undo reaches back only while the page stays open on the same work.
    historico->clear();
    // The row is read before the table is refilled and the selection possibly lost.
    const int r = _linha();
    _preencher_secoes();
    const int n = int(janela.projeto().secoes.size());
    // With three sections, r = -1 (nothing selected) gives row 0. The empty list is tested first
    // because std::clamp needs its lower bound not above the upper, and n - 1 would be -1.
    _selecionar(n == 0 ? -1 : std::clamp(r, 0, n - 1));
}

// Redraws the rows and puts the selection back on the same row number, with the signals muted. The
// fields and the preview are not touched, so callers follow it with _carregar_secao or
// _selecionar.
void PaginaPerfil::_preencher_secoes() {
    carregando_ = true;
    const int r = _linha();
    editor_->redesenhar();
    selecionar_linha(perfil_secoes, r);
    carregando_ = false;
}

void PaginaPerfil::_carregar_secao() {
    carregando_ = true;
    const Secao* s = secao_atual();
    const auto& furos = janela.projeto().furos;
    // The borehole row is remembered because clear() drops it. With the last of four removed, row
    // 3 becomes min(3, 2) = 2, so the selection stays near where it was; -1 stays -1.
    const int linha_furo = lista_furos->currentRow();
    lista_furos->clear();
    cb_incluir->clear();
    if (s) {
        for (const QString& nome : s->furos) lista_furos->addItem(nome);
        lista_furos->setCurrentRow(std::min(linha_furo, lista_furos->count() - 1));
        // Just the boreholes not yet in the section are offered, so that none enters it twice.
        for (const auto& f : furos)
            if (!s->furos.contains(f.nome())) cb_incluir->addItem(f.nome());
        mostrar_valor(cb_escala_h, s->escala_h.trimmed());
        mostrar_valor(cb_escala_v, s->escala_v.trimmed());
        // Read without regard to case or outer spaces: " a4 " shows as A4, and whatever is not A4
        // shows as A3.
        mostrar_valor(cb_folha, s->folha.trimmed().toUpper() == QLatin1String("A4") ? QStringLiteral("A4")
                                                                                    : QStringLiteral("A3"));
        cb_projecao->setCurrentIndex(s->projecao == RETA ? 1 : 0);
        chk_uniforme->setChecked(s->espacamento_uniforme);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{b_renomear, b_duplicar, b_remover, lista_furos,
                                                      cb_incluir, b_incluir, cb_escala_h, cb_escala_v,
                                                      cb_folha, cb_projecao, chk_uniforme, b_limpar})
        w->setEnabled(s != nullptr);
    // These two lines come after the loop because they narrow what it enabled: including needs a
    // borehole left to include, and clearing needs at least one override.
    b_incluir->setEnabled(s && cb_incluir->count() > 0);
    b_limpar->setEnabled(s && !s->ligacoes.empty());
    _estado_ordem();
    // Lowered before _redesenhar, which raises and lowers the same flag. It is a plain bool and
    // does not nest, so a method that clears it ends the muting for its caller as well.
    carregando_ = false;
    _redesenhar();
}

int PaginaPerfil::_furo_escolhido() const {
    const int i = lista_furos->currentRow();
    const QListWidgetItem* it = lista_furos->item(i);
    // A row can be current without being selected, for instance after it is deselected with Ctrl.
    // Such a row counts as no choice; item(-1) is null and gives -1 too.
    return it && it->isSelected() ? i : -1;
}

void PaginaPerfil::_estado_ordem() {
    // Each button only where it can act on the borehole picked in the list.
    const int i = secao_atual() ? _furo_escolhido() : -1;
    // With three boreholes, row 0 can only go down and row 2 only up (2 + 1 < 3 fails); with i =
    // -1 the three buttons are off.
    b_subir->setEnabled(i > 0);
    b_descer->setEnabled(i >= 0 && i + 1 < lista_furos->count());
    b_retirar->setEnabled(i >= 0);
}

void PaginaPerfil::_redesenhar() {
    const Secao* s = secao_atual();
    if (!s)
        previa->mostrar_texto(janela.projeto().secoes.empty()
                                  ? QStringLiteral("Nenhuma seção: crie uma com “＋ Nova”.")
                                  : QStringLiteral("Selecione uma seção."));
    else
        previa->mostrar(janela.projeto(), *s, janela.aberto().mistos());
    // The sheets of the drawing, when it runs over more than one.
    carregando_ = true;
    // Read after the preview has been given the section, since the number of sheets comes from the
    // layout it has just made; without a drawing it is 0 and the combo stays empty and hidden.
    const int folhas = previa->perfil() ? int(previa->layout().folhas.size()) : 0;
    cb_pagina->clear();
    for (int i = 1; i <= folhas; ++i) cb_pagina->addItem(QStringLiteral("Folha %1 de %2").arg(i).arg(folhas));
    cb_pagina->setCurrentIndex(previa->folha());
    cb_pagina->setVisible(folhas > 1);
    carregando_ = false;
    // Without a drawing, a section gets the preview's message as a warning; with no section the
    // label is emptied, as the preview already shows the text. The lines below use s untested, so
    // they count on perfil() being empty after mostrar_texto.
    if (!previa->perfil()) {
        perfil_info->setText(s ? QStringLiteral("⚠ ") + previa->mensagem() : QString());
        return;
    }
    const auto& l = previa->layout();
    QString info = secao_desenho::texto_escalas(l);
    // For example, 1:100 asked for and 1:200 used: the note names the 1:100 that did not fit.
    if (l.escala_v != l.escala_v_pedida)
        info += QStringLiteral(" (a sondagem mais funda não cabe na folha a V 1:%1)").arg(l.escala_v_pedida);
    if (!s->ligacoes.empty()) info += QStringLiteral(" · %1 ajuste(s) de correlação").arg(s->ligacoes.size());
    info += QStringLiteral(". Clique numa camada entre sondagens para ajustar a correlação.");
    perfil_info->setText(info);
}

void PaginaPerfil::_alterar(const QString& texto, const std::function<void(std::vector<Secao>&)>& mudar) {
    auto& secoes = janela.projeto().secoes;
    // A full copy of the list, taken before mudar runs: it is both the state undo returns to and
    // the measure of whether anything changed.
    auto antes = secoes;
    mudar(secoes);
    // Nothing differs after a cancelled dialog or a name confirmed unchanged: no undo step is made
    // and the work is not marked as changed.
    if (secoes == antes) return;
    // The stack takes ownership of the command. The command finds the list through a lambda
    // instead of holding a reference, and antes must not be used after being moved into it.
    historico->push(new AlteracaoLista<Secao>(
        texto, [this] { return &janela.projeto().secoes; }, std::move(antes), secoes,
        [this](bool ok) {
            // With ok false the list was changed by another route and the step no longer applies:
            // the user is told and the page is left as it is. Otherwise the table is refilled and
            // the row clamped, since undoing an addition can leave fewer sections than the
            // selected row needs.
            if (!ok) {
                historico_desatualizado(this, historico, [this] {
                    janela._toast(QStringLiteral("Nada a desfazer: as seções mudaram por outro caminho."),
                                  true);
                });
                return;
            }
            janela.mudou(Mudanca::Edicao);
            const int r = _linha();
            _preencher_secoes();
            const int n = int(janela.projeto().secoes.size());
            _selecionar(n == 0 ? -1 : std::clamp(r, 0, n - 1));
        }));
    // The widgets are left to the caller, because the row to select depends on the operation:
    // _alterar_secao keeps it, while _nomeada and remover choose it from their result.
    janela.mudou(Mudanca::Edicao);
}

void PaginaPerfil::_alterar_secao(const QString& texto, const std::function<void(Secao&)>& mudar) {
    const int r = _linha();
    if (r < 0) return;
    // mudar receives one section and the number of rows does not change, so r stays valid and
    // reloading the same row afterwards is enough.
    _alterar(texto, [&](std::vector<Secao>& secoes) { mudar(secoes[size_t(r)]); });
    _preencher_secoes();
    _carregar_secao();
}

void PaginaPerfil::_nomeada(Nome modo, const QString& texto, const std::function<int()>& fazer) {
    // Set before fazer runs, because the dialog opened by the editor reads it to choose its title,
    // its suggestion and the check on the name.
    nome_ = modo;
    int r = -1;
    // The list passed in is ignored: the editor changes the same vector through editor_->lista.
    // Running it inside _alterar is what puts its change in the history.
    _alterar(texto, [&](std::vector<Secao>&) { r = fazer(); });
    if (r < 0) return;
    _preencher_secoes();
    _selecionar(r);
}

void PaginaPerfil::nova() {
    _nomeada(Nome::Nova, QStringLiteral("Nova seção"), [this] { return editor_->adicionar(); });
}

void PaginaPerfil::duplicar() {
    const Secao* s = secao_atual();
    if (!s) return;
    // Copied because adding to the vector can move its elements and leave s dangling while the
    // model is still being read.
    const Secao modelo = *s;
    _nomeada(Nome::Duplicar, QStringLiteral("Duplicar seção"), [&] { return editor_->adicionar(&modelo); });
}

void PaginaPerfil::renomear() {
    _nomeada(Nome::Renomear, QStringLiteral("Renomear seção"), [this] { return editor_->editar(); });
}

void PaginaPerfil::remover() {
    const int r = _linha();
    bool removida = false;
    _alterar(QStringLiteral("Remover seção"), [&](std::vector<Secao>&) { removida = editor_->remover(); });
    if (!removida) return;
    _preencher_secoes();
    const int n = int(janela.projeto().secoes.size());
    // r was read before the removal: taking away row 2 of three leaves n = 2 and selects row 1,
    // while taking away row 0 selects the section that moved up into its place.
    _selecionar(n == 0 ? -1 : std::min(r, n - 1));
}

void PaginaPerfil::incluir_furo() {
    const QString nome = cb_incluir->currentText();
    if (nome.isEmpty()) return;
    _alterar_secao(QStringLiteral("Incluir sondagem"), [&](Secao& s) {
        if (!s.furos.contains(nome)) s.furos << nome;
    });
    // Reloading keeps the old row number, so the borehole just added at the end is selected here,
    // ready to be moved.
    lista_furos->setCurrentRow(lista_furos->count() - 1);
}

void PaginaPerfil::retirar_furo() {
    const int i = _furo_escolhido();
    const Secao* s = secao_atual();
    if (!s || i < 0 || i >= int(s->furos.size())) return;
    _alterar_secao(QStringLiteral("Retirar sondagem"), [&](Secao& x) {
        // The name is taken out first because the overrides refer to boreholes by name, on either
        // side of a pair. Both removals belong to one edit, so a single undo brings back the
        // borehole and its overrides.
        const QString nome = x.furos.takeAt(i);
        // What was said of its layers goes with it.
        std::erase_if(x.ligacoes,
                      [&](const models::LigacaoSecao& l) { return l.furo_a == nome || l.furo_b == nome; });
    });
}

void PaginaPerfil::mover_furo(int passo) {
    const int i = _furo_escolhido();
    const Secao* s = secao_atual();
    // Refuses a move past either end: row 0 with -1 gives -1, and row 2 of three with +1 gives 3.
    if (!s || i < 0 || i + passo < 0 || i + passo >= int(s->furos.size())) return;
    _alterar_secao(QStringLiteral("Mover sondagem"), [&](Secao& x) { x.furos.swapItemsAt(i, i + passo); });
    // The selection follows the borehole moved, so pressing the same button again carries it
    // further.
    lista_furos->setCurrentRow(i + passo);
}

void PaginaPerfil::limpar_ajustes() {
    _alterar_secao(QStringLiteral("Limpar ajustes"), [](Secao& s) { s.ligacoes.clear(); });
}

void PaginaPerfil::_editado() {
    // Loading a section sets these same widgets; without this test, showing it would write it back
    // while half the fields still held the previous section's values.
    if (carregando_) return;
    // The five fields are written together whichever one changed; _alterar drops the call if the
    // section ends up equal.
    _alterar_secao(QStringLiteral("Alterar seção"), [this](Secao& s) {
        s.escala_h = cb_escala_h->currentData().toString();
        s.escala_v = cb_escala_v->currentData().toString();
        s.folha = cb_folha->currentData().toString();
        s.projecao = cb_projecao->currentData().toString();
        s.espacamento_uniforme = chk_uniforme->isChecked();
    });
}

void PaginaPerfil::menu_do_poligono(int indice, QPoint onde) {
    const auto& perfil = previa->perfil();
    // An index from an earlier drawing may no longer exist, so it is checked against the present
    // one.
    if (!perfil || indice < 0 || indice >= int(perfil->poligonos.size()) || !secao_atual()) return;
    const secao::Poligono& g = perfil->poligonos[size_t(indice)];
    const int par = g.coluna;
    // The polygon lies between column par and the one to its right: with three columns, coluna = 1
    // uses columns 1 and 2, and coluna = 2 is refused for want of a right neighbour.
    if (par < 0 || par + 1 >= int(perfil->colunas.size())) return;
    // The columns are copied: the menu outlives the drawing it was opened on.
    const secao::Coluna a = perfil->colunas[size_t(par)], b = perfil->colunas[size_t(par) + 1];
    const bool de_b = g.da_direita;
    // dono is the column whose trecho was clicked and outra the one it can be joined to. a and b
    // keep their left and right places whichever side was clicked.
    const secao::Coluna& dono = de_b ? b : a;
    const secao::Coluna& outra = de_b ? a : b;
    if (g.trecho < 0 || g.trecho >= int(dono.trechos.size())) return;
    const int t = g.trecho;
    // Which trecho of the other column it is joined to now (-1: it pinches out).
    int ligado = -1;
    // For a join of left 2 with right 3, a click on the right column's trecho 3 gives ligado = 2,
    // and a click on the left column's trecho 2 gives 3.
    for (const auto& j : perfil->juncoes[size_t(par)])
        if ((de_b ? j.direita : j.esquerda) == t) ligado = de_b ? j.esquerda : j.direita;

    // The menu deletes itself on closing and the QPointer then turns null, so this test does not
    // touch a dead menu.
    if (menu_ajuste) menu_ajuste->close();
    auto* m = new QMenu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    menu_ajuste = m;
    const secao::Trecho& tr = dono.trechos[size_t(t)];
    // The unit clicked, as a heading (not every style draws a section's text).
    QAction* titulo = m->addAction(QStringLiteral("%1 em %2 (%3)").arg(tr.nome, dono.nome, faixa(tr)));
    titulo->setEnabled(false);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    m->addSeparator();
    auto* grupo = new QActionGroup(m);
    // Each choice stores the override with the columns as they are drawn now.
    auto escolha = [this, a, b, t, de_b, m, grupo](const QString& texto, bool marcada, int outro) {
        QAction* act = m->addAction(texto);
        act->setCheckable(true);
        act->setChecked(marcada);
        grupo->addAction(act);
        connect(act, &QAction::triggered, this, [this, a, b, t, de_b, outro] {
            _alterar_secao(QStringLiteral("Ajustar correlação"), [&](Secao& s) {
                // ajustar takes the left trecho first. Joining right trecho 3 to left trecho 1
                // passes (1, 3); joining left 3 to right 1 passes (3, 1). An outro of -1 means the
                // unit pinches out.
                s.ligacoes = de_b ? secao::ajustar(s.ligacoes, a, b, outro, t)
                                  : secao::ajustar(s.ligacoes, a, b, t, outro);
            });
        });
    };
    if (tr.camadas.empty()) {
        // Rotary runs only: no layer of the log to tie an override to.
        m->addAction(QStringLiteral("Rocha das manobras rotativas: correlação automática"))
            ->setEnabled(false);
        m->popup(onde);
        return;
    }
    for (int k = 0; k < int(outra.trechos.size()); ++k) {
        const secao::Trecho& o = outra.trechos[size_t(k)];
        escolha(QStringLiteral("Ligar a %1: %2 (%3)").arg(outra.nome, o.nome, faixa(o)), ligado == k, k);
        // back() is the action escolha has just added. A trecho without layers stays listed, so
        // that a present join to it still shows as checked, but it cannot be chosen.
        m->actions().back()->setEnabled(!o.camadas.empty());
    }
    escolha(QStringLiteral("Acunha-se aqui (não chega a %1)").arg(outra.nome), ligado < 0, -1);
    m->addSeparator();
    const auto& ligs = secao_atual()->ligacoes;
    QAction* automatica = m->addAction(QStringLiteral("Correlação automática"));
    // desajustar is tried on the stored overrides without saving the result: if it returns the
    // same list there is nothing to undo for this trecho, and the entry is disabled.
    automatica->setEnabled(secao::desajustar(ligs, a, b, t, de_b) != ligs);
    connect(automatica, &QAction::triggered, this, [this, a, b, t, de_b] {
        _alterar_secao(QStringLiteral("Correlação automática"),
                       [&](Secao& s) { s.ligacoes = secao::desajustar(s.ligacoes, a, b, t, de_b); });
    });
    // popup() returns at once, unlike exec(), so the choice arrives later through the triggered
    // signals.
    m->popup(onde);
}

}  // namespace taludex::ui
