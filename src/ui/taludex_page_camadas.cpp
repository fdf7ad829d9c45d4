#include "ui/taludex_page_camadas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "ui/taludex_camada_dialog.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"

namespace taludex::ui {

using models::Camada;

std::vector<Camada> camadas_ordenadas(std::vector<Camada> camadas) {
    calc::ordenar_camadas(camadas);
    return camadas;
}

QWidget* PaginaCamadas::create_page() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(28, 24, 28, 24);

    auto* head = new QHBoxLayout;
    head->addLayout(janela._ph(QStringLiteral("Camadas Geológicas"),
                               QStringLiteral("Classificação do material por profundidade")));
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("Furo:")));
    cb_furo_cam = new QComboBox;
    cb_furo_cam->setFixedWidth(160);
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

    QFrame* card = janela._card();
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(18, 16, 18, 16);
    cam_table = new QTableWidget(0, 4);
    cam_table->setHorizontalHeaderLabels({QStringLiteral("Prof. topo (m)"),
                                          QStringLiteral("Classificação do material"),
                                          QStringLiteral("Família geológica"), QStringLiteral("Gênese")});
    cam_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cam_table->verticalHeader()->setVisible(false);
    cam_table->setAlternatingRowColors(true);
    cam_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cam_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    cam_table->setSelectionMode(QAbstractItemView::SingleSelection);
    cl->addWidget(cam_table, 1);
    auto* dica = new QLabel(
        QStringLiteral("Dica: duplo-clique na linha para editar · a família e gênese podem ser inferidas "
                       "automaticamente pelo texto."));
    dica->setObjectName(QStringLiteral("PageSub"));
    cl->addWidget(dica);
    lay->addWidget(card, 1);

    QObject::connect(cb_furo_cam, &QComboBox::currentIndexChanged, page,
                     [this](int i) { _trocar_furo_cam(i); });
    QObject::connect(b_nova, &QPushButton::clicked, page, [this] { _add_camada(); });
    QObject::connect(b_copiar, &QPushButton::clicked, page, [this] { _copiar_camada(); });
    QObject::connect(b_edit, &QPushButton::clicked, page, [this] { _edit_camada(); });
    QObject::connect(b_rem, &QPushButton::clicked, page, [this] { _del_camada(); });
    QObject::connect(cam_table, &QTableWidget::cellDoubleClicked, page, [this] { _edit_camada(); });
    return page;
}

void PaginaCamadas::_refresh_furo_combo() {
    if (!cb_furo_cam) return;
    const QSignalBlocker b(cb_furo_cam);
    cb_furo_cam->clear();
    for (const auto& f : janela.projeto().furos) cb_furo_cam->addItem(f.nome());
    // With no current borehole nothing is shown as chosen, so that picking any
    // borehole, the first included, makes it current.
    cb_furo_cam->setCurrentIndex(janela.furo_atual() ? janela.furo_atual_idx() : -1);
}

void PaginaCamadas::_load_camadas() {
    if (!cam_table) return;
    _refresh_furo_combo();
    cam_table->setRowCount(0);
    const models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    const auto camadas = camadas_ordenadas(furo->camadas);
    cam_table->setRowCount(int(camadas.size()));
    for (int r = 0; r < int(camadas.size()); ++r) {
        const Camada& c = camadas[size_t(r)];
        const QString familia =
            calc::padrao_geologico(calc::familia_geologica(c.classificacao, c.familia)).label;
        const QString celulas[4] = {config::num_br(c.profundidade_topo), c.classificacao, familia, c.genese};
        for (int k = 0; k < 4; ++k) {
            auto* it = new QTableWidgetItem(celulas[k]);
            // A long description is cut in its column; the whole text shows on hover.
            if (k == 1) it->setToolTip(c.classificacao);
            cam_table->setItem(r, k, it);
        }
    }
}

void PaginaCamadas::_trocar_furo_cam(int idx) {
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) janela.set_furo_atual(idx);
    _load_camadas();
}

int PaginaCamadas::_linha_selecionada() const {
    const QModelIndex i = cam_table->currentIndex();
    if (!i.isValid() || !cam_table->selectionModel()->isSelected(i)) return -1;
    return i.row();
}

void PaginaCamadas::_add_camada() {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    CamadaDialog dlg(Camada{}, furo, janela.widget());
    if (!janela.interacao().executar(dlg)) return;
    furo->camadas.push_back(dlg.para_camada());
    furo->camadas = camadas_ordenadas(std::move(furo->camadas));
    _load_camadas();
    janela.mudou(Mudanca::Edicao);
}

void PaginaCamadas::_copiar_camada() {
    models::Furo* furo = janela.furo_atual();
    if (!furo || furo->camadas.empty()) return;
    const auto ordenadas = camadas_ordenadas(furo->camadas);
    const int r = _linha_selecionada();
    Camada copia = (r >= 0 && r < int(ordenadas.size())) ? ordenadas[size_t(r)] : ordenadas.back();
    copia.profundidade_topo = config::safe_float(ordenadas.back().profundidade_topo) + 1.0;
    CamadaDialog dlg(copia, furo, janela.widget());
    if (!janela.interacao().executar(dlg)) return;
    furo->camadas.push_back(dlg.para_camada());
    furo->camadas = camadas_ordenadas(std::move(furo->camadas));
    _load_camadas();
    janela.mudou(Mudanca::Edicao);
}

void PaginaCamadas::_edit_camada() {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    auto ordenadas = camadas_ordenadas(furo->camadas);
    const int r = _linha_selecionada();
    if (r < 0 || r >= int(ordenadas.size())) return;
    CamadaDialog dlg(ordenadas[size_t(r)], furo, janela.widget());
    if (!janela.interacao().executar(dlg)) return;
    ordenadas[size_t(r)] = dlg.para_camada();
    furo->camadas = camadas_ordenadas(std::move(ordenadas));
    _load_camadas();
    janela.mudou(Mudanca::Edicao);
}

void PaginaCamadas::_del_camada() {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    auto ordenadas = camadas_ordenadas(furo->camadas);
    const int r = _linha_selecionada();
    if (r < 0 || r >= int(ordenadas.size())) return;
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Remover"),
                                     QStringLiteral("Remover camada?")))
        return;
    ordenadas.erase(ordenadas.begin() + r);
    furo->camadas = std::move(ordenadas);
    _load_camadas();
    janela.mudou(Mudanca::Edicao);
}

}  // namespace taludex::ui
