#include "ui/taludex_page_planilha.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"

namespace taludex::ui {

using models::AmostraCampo;

// --- cell texts ----------------------------------------------------------

std::optional<int> ler_inteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<double> ler_decimal(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = config::safe_float(t, std::nan(""));
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

static QString inteiro_ou(const std::optional<int>& v, const QString& ausente) {
    return v ? QString::number(*v) : ausente;
}

QString texto_celula(const AmostraCampo& a, int coluna) {
    static const QString PADRAO_CM = QStringLiteral("15");
    switch (coluna) {
        case COL_N_AMOSTRA:
            return a.n_amostra;
        case COL_PROF:
            return config::num_br(a.profundidade);
        case COL_PERF:
            return a.perfuracao;
        case COL_G1:
            return inteiro_ou(a.g1, {});
        case COL_P1:
            return inteiro_ou(a.p1_cm, PADRAO_CM);
        case COL_G2:
            return inteiro_ou(a.g2, {});
        case COL_P2:
            return inteiro_ou(a.p2_cm, PADRAO_CM);
        case COL_G3:
            return inteiro_ou(a.g3, {});
        case COL_P3:
            return inteiro_ou(a.p3_cm, PADRAO_CM);
        case COL_NSPT:
            return inteiro_ou(calc::n_spt(a), QStringLiteral("—"));
        case COL_FRAC:
            if (!a.frac_golpes || *a.frac_golpes == 0) return {};
            if (a.frac_cm)
                return QString::number(*a.frac_golpes) + QLatin1Char('/') + QString::number(*a.frac_cm);
            return QString::number(*a.frac_golpes);
        case COL_PHPM:
            if (a.ph) return QStringLiteral("PH");
            if (a.pm) return QStringLiteral("PM");
            return {};
        default:
            return {};
    }
}

// Blows: empty is "not typed"; anything else must be a whole number.
static bool golpes(std::optional<int>& campo, const QString& t) {
    if (t.isEmpty()) {
        campo.reset();
        return true;
    }
    auto v = ler_inteiro(t);
    if (!v) return false;
    campo = v;
    return true;
}

// Penetration of a segment: 15 cm is the standard and is kept as "not given".
static bool penetracao(std::optional<int>& campo, const QString& t) {
    if (t.isEmpty()) {
        campo.reset();
        return true;
    }
    auto v = ler_inteiro(QString(t).remove(QStringLiteral("cm")));
    if (!v) return false;
    if (*v == 15)
        campo.reset();
    else
        campo = v;
    return true;
}

bool aplicar_celula(AmostraCampo& a, int coluna, const QString& texto) {
    const QString t = texto.trimmed();
    switch (coluna) {
        case COL_N_AMOSTRA:
            a.n_amostra = t;
            return true;
        case COL_PROF: {
            auto v = ler_decimal(t);
            if (!v) return false;
            a.profundidade = *v;
            return true;
        }
        case COL_PERF:
            a.perfuracao = t;
            return true;
        case COL_G1:
            return golpes(a.g1, t);
        case COL_G2:
            return golpes(a.g2, t);
        case COL_G3:
            return golpes(a.g3, t);
        case COL_P1:
            return penetracao(a.p1_cm, t);
        case COL_P2:
            return penetracao(a.p2_cm, t);
        case COL_P3:
            return penetracao(a.p3_cm, t);
        case COL_FRAC: {
            if (t.isEmpty()) {
                a.frac_golpes.reset();
                a.frac_cm.reset();
                return true;
            }
            const qsizetype barra = t.indexOf(QLatin1Char('/'));
            if (barra < 0) {
                auto g = ler_inteiro(t);
                if (!g) return false;
                a.frac_golpes = g;
                a.frac_cm.reset();
                return true;
            }
            auto g = ler_inteiro(t.left(barra));
            if (!g) return false;
            a.frac_golpes = g;
            auto cm = ler_inteiro(t.mid(barra + 1).trimmed().remove(QStringLiteral("cm")));
            if (!cm) return false;
            a.frac_cm = cm;
            return true;
        }
        default:
            return false;  // computed columns
    }
}

static bool coluna_golpes(int c) {
    return c == COL_G1 || c == COL_G2 || c == COL_G3;
}

PassoTab destino_tab(int r, int c, int n, bool voltar) {
    if (n <= 0 || r < 0 || r >= n) return {};
    if (coluna_golpes(c)) {
        if (!voltar) {
            if (r < n - 1) return {PassoTab::Move, r + 1, c};
            if (c == COL_G1) return {PassoTab::Move, 0, COL_G2};
            if (c == COL_G2) return {PassoTab::Move, 0, COL_G3};
            return {PassoTab::Move, r, COL_P3};
        }
        if (r > 0) return {PassoTab::Move, r - 1, c};
        if (c == COL_G2) return {PassoTab::Move, n - 1, COL_G1};
        if (c == COL_G3) return {PassoTab::Move, n - 1, COL_G2};
        return {PassoTab::Fica, r, c};
    }
    if (!voltar && c == COL_PHPM && r == n - 1) return {PassoTab::Acrescenta, n, COL_N_AMOSTRA};
    return {};
}

// --- the table -----------------------------------------------------------

PlanTable::PlanTable(PaginaPlanilha& pagina, QWidget* pai) : QTableWidget(pai), _pagina(pagina) {
    setItemDelegate(new PlanDelegate(this));
}

void PlanTable::keyPressEvent(QKeyEvent* e) {
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (tab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool voltar = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        if (_pagina._plan_key_press(voltar)) {
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

void PlanTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool proximo = hint == QAbstractItemDelegate::EditNextItem;
    const bool anterior = hint == QAbstractItemDelegate::EditPreviousItem;
    if ((proximo || anterior) && _pagina._tab_consumido(anterior)) {
        // The typed text is already committed; close the editor, walk, and go on
        // typing in the cell reached.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        _pagina._plan_key_press(anterior);
        QTableWidgetItem* it = currentItem();
        if (it && (it->flags() & Qt::ItemIsEditable)) editItem(it);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

bool PlanDelegate::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier)) {
            QKeyEvent volta(QEvent::KeyPress, Qt::Key_Backtab, k->modifiers(), k->text(), k->isAutoRepeat(),
                            ushort(k->count()));
            return QStyledItemDelegate::eventFilter(objeto, &volta);
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

// --- the page ------------------------------------------------------------

QWidget* PaginaPlanilha::create_page() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(28, 24, 28, 24);

    auto* head = new QHBoxLayout;
    head->addLayout(janela._ph(QStringLiteral("Planilha de Campo"),
                               QStringLiteral("Ensaios SPT — edite direto · Tab = nova linha")));
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("Furo:")));
    cb_furo = new QComboBox;
    cb_furo->setFixedWidth(160);
    head->addWidget(cb_furo);
    lay->addLayout(head);

    auto* tools = new QHBoxLayout;
    auto* b_add = _sbtn(QStringLiteral("＋ Amostra"));
    auto* b_del = _dbtn(QStringLiteral("🗑 Remover linha"));
    auto* b_limpar = _dbtn(QStringLiteral("🗑🗑 Apagar tudo"));
    auto* b_ph = _sbtn(QStringLiteral("PH (>15cm/1 golpe)"));
    auto* b_pm = _sbtn(QStringLiteral("PM (penetração mín.)"));
    auto* b_salvar = _pbtn(QStringLiteral("💾 Salvar"));
    for (QPushButton* b : {b_add, b_del, b_limpar, b_ph, b_pm, b_salvar}) tools->addWidget(b);
    tools->addStretch();
    lay->addLayout(tools);

    auto* dica = new QLabel(QStringLiteral(
        "Tab nos golpes (1ª/2ª/3ª) → desce a coluna  |  cm = penetração do segmento (padrão 15, "
        "editável)  |  Frac.: ex. '2/45' (golpes/cm)  |  PH/PM → marcar linha"));
    dica->setObjectName(QStringLiteral("PageSub"));
    lay->addWidget(dica);

    QFrame* card = janela._card();
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(16, 14, 16, 14);
    plan_table = new PlanTable(*this);
    plan_table->setColumnCount(N_COLUNAS_PLANILHA);
    plan_table->setHorizontalHeaderLabels(
        {QStringLiteral("Nº"), QStringLiteral("Prof. (m)"), QStringLiteral("Perfuração"),
         QStringLiteral("1ª"), QStringLiteral("cm"), QStringLiteral("2ª"), QStringLiteral("cm"),
         QStringLiteral("3ª"), QStringLiteral("cm"), QStringLiteral("N (2ª+3ª)"),
         QStringLiteral("Frac. (g/cm)"), QStringLiteral("PH / PM")});
    plan_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    plan_table->verticalHeader()->setVisible(false);
    plan_table->setAlternatingRowColors(true);
    cl->addWidget(plan_table, 1);

    auto* strip = new QFrame;
    strip->setObjectName(QStringLiteral("Card"));
    strip->setMaximumHeight(110);
    auto* sl = new QHBoxLayout(strip);
    sl->setContentsMargins(16, 10, 16, 10);
    conf_score = new QLabel;
    conf_score->setObjectName(QStringLiteral("MetricValue"));
    conf_score->setFixedWidth(90);
    conf_criterios = new QLabel;
    conf_criterios->setObjectName(QStringLiteral("PageSub"));
    conf_criterios->setWordWrap(true);
    sl->addWidget(conf_score);
    sl->addWidget(conf_criterios, 1);
    cl->addWidget(strip);
    lay->addWidget(card, 1);

    QObject::connect(cb_furo, &QComboBox::currentIndexChanged, page, [this](int i) { _trocar_furo(i); });
    QObject::connect(b_add, &QPushButton::clicked, page, [this] { _add_amostra(); });
    QObject::connect(b_del, &QPushButton::clicked, page, [this] { _del_amostra(); });
    QObject::connect(b_limpar, &QPushButton::clicked, page, [this] { _limpar_planilha(); });
    QObject::connect(b_ph, &QPushButton::clicked, page, [this] { _marcar_ph(); });
    QObject::connect(b_pm, &QPushButton::clicked, page, [this] { _marcar_pm(); });
    QObject::connect(b_salvar, &QPushButton::clicked, page, [this] { _salvar_planilha(); });
    QObject::connect(plan_table, &QTableWidget::cellChanged, page,
                     [this](int r, int c) { _planilha_changed(r, c); });
    return page;
}

void PaginaPlanilha::refresh() {
    // A borehole picked elsewhere (double click on the boreholes page) shows
    // in this page's selector too.
    if (cb_furo) {
        const QSignalBlocker b(cb_furo);
        const int i = janela.furo_atual() ? janela.furo_atual_idx() : -1;
        if (i < cb_furo->count()) cb_furo->setCurrentIndex(i);
    }
    _load_planilha();
}

void PaginaPlanilha::refresh_geral() {
    _refresh_furo_combo();
}

void PaginaPlanilha::_refresh_furo_combo() {
    if (!cb_furo) return;
    const QSignalBlocker b(cb_furo);
    cb_furo->clear();
    for (const auto& f : janela.projeto().furos) cb_furo->addItem(f.nome());
    // With no current borehole nothing is shown as chosen, so that picking any
    // borehole, the first included, makes it current.
    cb_furo->setCurrentIndex(janela.furo_atual() ? janela.furo_atual_idx() : -1);
}

void PaginaPlanilha::_load_planilha() {
    if (!plan_table) return;
    // Keep the cell being worked on, so that marking, adding or removing a row
    // does not throw the user back to the top.
    const int cur_r = plan_table->currentRow();
    const int cur_c = plan_table->currentColumn();

    const QSignalBlocker b(plan_table);
    plan_table->setUpdatesEnabled(false);
    plan_table->setRowCount(0);
    models::Furo* furo = janela.furo_atual();
    if (!furo) {
        plan_table->setUpdatesEnabled(true);
        // The strip would otherwise go on scoring a borehole that is gone (the
        // last one removed, or a work without boreholes loaded).
        if (conf_score) {
            conf_score->clear();
            conf_criterios->clear();
        }
        return;
    }
    const QBrush muted{QColor(config::COLOR_MUTED)};
    const int n = int(furo->amostras.size());
    plan_table->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const AmostraCampo& a = furo->amostras[size_t(r)];
        for (int c = 0; c < N_COLUNAS_PLANILHA; ++c) {
            auto* it = new QTableWidgetItem(texto_celula(a, c));
            if (c == COL_NSPT || c == COL_PHPM) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c == COL_P1 || c == COL_P2 || c == COL_P3) it->setForeground(muted);
            plan_table->setItem(r, c, it);
        }
    }
    if (cur_r >= 0 && cur_r < n && cur_c >= 0) plan_table->setCurrentCell(cur_r, cur_c);
    plan_table->setUpdatesEnabled(true);
    _update_conformidade();
}

void PaginaPlanilha::_trocar_furo(int idx) {
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) {
        janela.set_furo_atual(idx);
        _load_planilha();
    }
}

void PaginaPlanilha::_planilha_changed(int r, int c) {
    models::Furo* furo = janela.furo_atual();
    if (!furo || r < 0 || r >= int(furo->amostras.size())) return;
    QTableWidgetItem* it = plan_table->item(r, c);
    if (!it) return;
    AmostraCampo& a = furo->amostras[size_t(r)];
    // An unreadable number keeps the stored value; the cell keeps what was typed.
    aplicar_celula(a, c, it->text());
    if (QTableWidgetItem* n = plan_table->item(r, COL_NSPT)) {
        const QSignalBlocker b(plan_table);
        n->setText(texto_celula(a, COL_NSPT));
    }
}

bool PaginaPlanilha::_tab_consumido(bool voltar) const {
    return destino_tab(plan_table->currentRow(), plan_table->currentColumn(), plan_table->rowCount(), voltar)
               .acao != PassoTab::Padrao;
}

bool PaginaPlanilha::_plan_key_press(bool voltar) {
    const PassoTab p =
        destino_tab(plan_table->currentRow(), plan_table->currentColumn(), plan_table->rowCount(), voltar);
    switch (p.acao) {
        case PassoTab::Padrao:
            return false;
        case PassoTab::Fica:
            return true;
        case PassoTab::Move:
            plan_table->setCurrentCell(p.linha, p.coluna);
            return true;
        case PassoTab::Acrescenta:
            _add_amostra();
            // Carry on where a new line of the paper sheet starts.
            if (p.linha < plan_table->rowCount()) plan_table->setCurrentCell(p.linha, p.coluna);
            return true;
    }
    return false;
}

void PaginaPlanilha::_add_amostra() {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    AmostraCampo a;
    a.n_amostra = QString::number(furo->amostras.size() + 1).rightJustified(2, QLatin1Char('0'));
    a.profundidade =
        furo->amostras.empty() ? 0.0 : config::safe_float(furo->amostras.back().profundidade) + 1.0;
    a.perfuracao = QStringLiteral("CL");
    furo->amostras.push_back(a);
    _load_planilha();
}

int PaginaPlanilha::_linha_selecionada() const {
    const QModelIndex i = plan_table->currentIndex();
    if (!i.isValid() || !plan_table->selectionModel()->isSelected(i)) return -1;
    return i.row();
}

void PaginaPlanilha::_del_amostra() {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    const int r = _linha_selecionada();
    if (r < 0 || r >= int(furo->amostras.size())) return;
    furo->amostras.erase(furo->amostras.begin() + r);
    _load_planilha();
}

void PaginaPlanilha::_limpar_planilha() {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    const QString pergunta =
        QStringLiteral("Apagar TODAS as %1 amostras de %2?").arg(furo->amostras.size()).arg(furo->nome());
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Apagar tudo"), pergunta)) return;
    furo = janela.furo_atual();  // the question is modal; nothing else runs, but stay safe
    if (!furo) return;
    furo->amostras.clear();
    _load_planilha();
    janela._refresh_dashboard();
}

void PaginaPlanilha::_marcar(bool ph) {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    const int r = _linha_selecionada();
    if (r < 0 || r >= int(furo->amostras.size())) return;
    AmostraCampo& a = furo->amostras[size_t(r)];
    if (ph) {
        a.ph = !a.ph;
        a.pm = false;
    } else {
        a.pm = !a.pm;
        a.ph = false;
    }
    _load_planilha();
}

void PaginaPlanilha::_marcar_ph() {
    _marcar(true);
}
void PaginaPlanilha::_marcar_pm() {
    _marcar(false);
}

void PaginaPlanilha::_update_conformidade() {
    const models::Furo* furo = janela.furo_atual();
    if (!furo || !conf_score) return;
    const calc::Conformidade c = calc::indice_conformidade(*furo);
    conf_score->setText(c.medalha + QLatin1Char('\n') + QString::number(c.score) + QLatin1Char('%'));
    conf_score->setStyleSheet(
        QStringLiteral("color:%1; font-weight:700; font-size:14px; background:transparent;").arg(c.cor));
    QStringList ok, pendentes;
    for (const auto& k : c.criterios) (k.ok ? ok : pendentes) << k.label;
    QString t = QStringLiteral("✅ ") + ok.join(QStringLiteral("  ✅ "));
    if (!pendentes.isEmpty()) t += QStringLiteral("   ❌ ") + pendentes.join(QStringLiteral("  ❌ "));
    conf_criterios->setText(t);
}

void PaginaPlanilha::_salvar_planilha() {
    _update_conformidade();
    janela._refresh_dashboard();
    janela._toast(QStringLiteral("Planilha salva no projeto."));
}

}  // namespace taludex::ui
