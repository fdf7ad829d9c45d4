/*
 * Lists the layers of the current borehole in a table ordered by top depth and lets the user add,
 * copy, edit and remove them. The constructor builds the widgets and gives an EditorLista the
 * callbacks it works through: where the list is, how it is ordered, what a row shows and how a
 * layer is asked for. The button handlers call that editor and redraw when it reports a result.
 * The current borehole belongs to janela, so the selector only writes an index there.
 */
#include "ui/taludex_page_camadas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "ui/taludex_camada_dialog.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"

namespace taludex::ui {

using models::Camada;

namespace {

// The layers by the depth of their tops, as indices into the borehole's list;
// layers with equal tops keep their order.
std::vector<size_t> ordem_por_topo(const std::vector<Camada>& camadas) {
    // The sorted result points into `camadas` itself, so subtracting data() turns a pointer back
    // into an index. Tops of 5, 0 and 2 m give {1, 2, 0}. Sorting a copy of the list would make
    // the subtraction meaningless.
    std::vector<size_t> ordem;
    ordem.reserve(camadas.size());
    for (const Camada* c : calc::camadas_ordenadas(camadas)) ordem.push_back(size_t(c - camadas.data()));
    return ordem;
}

// The units typed in any borehole of the work, each once, as first spelt.
QStringList unidades_da_obra(const models::Projeto& p) {
    QStringList r;
    for (const auto& f : p.furos)
        for (const Camada& c : f.camadas) {
            // Outer blanks are cut and inner runs become one space before comparing, so "Solo
            // residual" and "solo residual" count as one unit, kept as "Solo residual".
            const QString u = c.unidade.simplified();
            if (!u.isEmpty() && !r.contains(u, Qt::CaseInsensitive)) r << u;
        }
    return r;
}

}  // namespace

PaginaCamadas::PaginaCamadas(Janela& j) : Pagina(j) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 24, 28, 24);

    auto* head = new QHBoxLayout;
    head->addLayout(janela._ph(QStringLiteral("Camadas Geológicas"),
                               QStringLiteral("Classificação do material por profundidade")));
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("Furo:")));
    cb_furo_cam = seletor_furo(160);
    head->addWidget(cb_furo_cam);
    lay->addLayout(head);

    auto* tools = new QHBoxLayout;
    auto* b_nova = _sbtn(QStringLiteral("＋ Nova camada"));
    auto* b_copiar = _sbtn(QStringLiteral("⎘ Copiar anterior"));
    b_copiar->setToolTip(QStringLiteral(
        "Cria uma nova camada copiando a selecionada (ou a última) — só ajuste a profundidade."));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    for (QPushButton* b : {b_nova, b_copiar, b_edit, b_rem}) tools->addWidget(b);
    tools->addStretch();
    lay->addLayout(tools);

    QVBoxLayout* cl = nullptr;
    QFrame* card = card_registros(janela, cl);
    cam_table =
        tabela_registros({QStringLiteral("Prof. topo (m)"), QStringLiteral("Classificação do material"),
                          QStringLiteral("Família geológica"), QStringLiteral("Gênese")});
    cl->addWidget(cam_table, 1);
    auto* dica = new QLabel(
        QStringLiteral("Dica: duplo-clique na linha para editar · a família e gênese podem ser inferidas "
                       "automaticamente pelo texto."));
    dica->setObjectName(QStringLiteral("PageSub"));
    cl->addWidget(dica);
    lay->addWidget(card, 1);

    // Shown by top, and stored so once the user changes them.
    editor_ = std::make_unique<EditorLista<Camada>>(janela, cam_table);
    // Looked up at each call, since the current borehole changes with the selector; null tells the
    // editor that there is no list.
    editor_->lista = [this]() -> std::vector<Camada>* {
        models::Furo* furo = janela.furo_atual();
        return furo ? &furo->camadas : nullptr;
    };
    editor_->ordem = ordem_por_topo;
    editor_->guarda_na_ordem = true;
    editor_->celulas = [](const Camada& c) {
        // The family is worked out from the whole layer, so this column can be filled although the
        // other text columns show fields as stored.
        const QString familia = calc::padrao_geologico(calc::familia_camada(c)).label;
        return QStringList{config::num_br(c.profundidade_topo), c.classificacao, familia, c.genese};
    };
    editor_->dialogo = [this](const Camada* atual) -> std::optional<Camada> {
        // A null `atual` means a new layer, started from a default one. The dialog works on its
        // own layer, so cancelling leaves the borehole's list alone.
        CamadaDialog dlg(atual ? *atual : Camada{}, janela.furo_atual(), janela.widget());
        dlg.sugerir_unidades(unidades_da_obra(janela.projeto()));
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        return dlg.para_camada();
    };
    editor_->pergunta_remover = QStringLiteral("Remover camada?");

    connect(cb_furo_cam, &QComboBox::currentIndexChanged, this, [this](int i) { _trocar_furo_cam(i); });
    connect(b_nova, &QPushButton::clicked, this, [this] { _add_camada(); });
    connect(b_copiar, &QPushButton::clicked, this, [this] { _copiar_camada(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { _edit_camada(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { _del_camada(); });
    connect(cam_table, &QTableWidget::cellDoubleClicked, this, [this] { _edit_camada(); });
}

// Members are destroyed before the base class, so the editor goes while the table it was given, a
// child widget, still exists.
PaginaCamadas::~PaginaCamadas() = default;

void PaginaCamadas::_load_camadas() {
    if (!cam_table) return;
    recarregar_seletor_furo(cb_furo_cam, janela);
    editor_->redesenhar();
}

void PaginaCamadas::_mostrar(int linha) {
    _load_camadas();
    selecionar_linha(cam_table, linha);
}

void PaginaCamadas::_trocar_furo_cam(int idx) {
    // A combo box without entries reports -1, which must not reach janela; the table is redrawn in
    // either case.
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) janela.set_furo_atual(idx);
    _load_camadas();
}

void PaginaCamadas::_add_camada() {
    const int r = editor_->adicionar();
    if (r >= 0) _mostrar(r);
}

void PaginaCamadas::_copiar_camada() {
    const models::Furo* furo = janela.furo_atual();
    if (!furo || furo->camadas.empty()) return;
    // The picked layer (or the deepest), one metre below the deepest top.
    const Camada* funda = calc::camadas_ordenadas(furo->camadas).back();
    const Camada* escolhida = editor_->selecionado();
    Camada copia = escolhida ? *escolhida : *funda;
    // With the deepest top at 4.5 m and a layer at 1 m picked, the copy keeps the picked layer's
    // data and starts at 5.5 m. `funda` points into the list, so it is read before adicionar can
    // change that list.
    copia.profundidade_topo = config::safe_float(funda->profundidade_topo) + 1.0;
    const int r = editor_->adicionar(&copia);
    if (r >= 0) _mostrar(r);
}

void PaginaCamadas::_edit_camada() {
    const int r = editor_->editar();
    if (r >= 0) _mostrar(r);
}

void PaginaCamadas::_del_camada() {
    if (editor_->remover()) _load_camadas();
}

}  // namespace taludex::ui
