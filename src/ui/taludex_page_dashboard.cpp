/*
 * Sums up the current project: four figures, a conformity table and a table of boreholes, with a
 * card of first steps while there are no boreholes. The constructor builds the widgets once with
 * placeholder values, and _refresh_dashboard() fills them from the project. The page keeps no copy
 * of the data and changes none of it, so it has to be refreshed after the project changes. Both
 * tables hold one row per borehole, in the project's order.
 */
#include "taludex_page_dashboard.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "taludex_estilo.h"
#include "taludex_tabela.h"
#include "geotech/taludex_calc.h"

namespace taludex::ui {

namespace {

// Starts without rows and cannot be edited, since its cells are derived values that the next
// refresh rewrites. The columns share the whole width evenly.
QTableWidget* tabela(const QStringList& colunas) {
    auto* t = new QTableWidget(0, int(colunas.size()));
    dicas_quando_cortado(t);
    t->setHorizontalHeaderLabels(colunas);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

// The table takes ownership of the item and deletes the one it replaces. The row must already
// exist, so setRowCount comes before any call.
void celula(QTableWidget* t, int linha, int coluna, const QString& texto) {
    t->setItem(linha, coluna, new QTableWidgetItem(texto));
}

}  // namespace

PaginaDashboard::PaginaDashboard(Janela& j) : Pagina(j) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->addLayout(
        janela._ph(QStringLiteral("Painel"), QStringLiteral("Visão geral do contrato e das sondagens")));
    inicio_card = _inicio();
    lay->addWidget(inicio_card);

    auto* grade = new QGridLayout;
    grade->setSpacing(14);
    m_sondagens = metric_card(QStringLiteral("0"), QStringLiteral("Sondagens"));
    m_prof_total = metric_card(QStringLiteral("0 m"), QStringLiteral("Profundidade total"));
    m_prof_max = metric_card(QStringLiteral("0 m"), QStringLiteral("Profundidade máxima"));
    m_valor = metric_card(QStringLiteral("R$ 0,00"), QStringLiteral("Valor da medição"));
    int col = 0;
    // The order of this list is the order on screen, from column 0 to column 3 of a single row.
    for (auto* c : {m_sondagens, m_prof_total, m_prof_max, m_valor}) grade->addWidget(c, 0, col++);
    lay->addLayout(grade);
    lay->addSpacing(10);

    auto* conf_card = janela._card();
    auto* cl = new QVBoxLayout(conf_card);
    cl->setContentsMargins(18, 14, 18, 14);
    cl->addWidget(secao(QStringLiteral("🏅  Índice de Conformidade NBR — por furo")));
    conf_table = tabela({QStringLiteral("Furo"), QStringLiteral("Score"), QStringLiteral("Medalha"),
                         QStringLiteral("Critérios aprovados")});
    // The limit keeps this table low, and further rows are reached by scrolling; the spare height
    // goes to the borehole table, whose card is added with stretch 1.
    conf_table->setMaximumHeight(130);
    cl->addWidget(conf_table);
    lay->addWidget(conf_card);

    auto* furos_card = janela._card();
    auto* fl = new QVBoxLayout(furos_card);
    fl->setContentsMargins(18, 16, 18, 16);
    fl->addWidget(secao(QStringLiteral("Sondagens do contrato")));
    dash_table = tabela({QStringLiteral("Furo"), QStringLiteral("Profundidade"), QStringLiteral("Amostras"),
                         QStringLiteral("Camadas"), QStringLiteral("Situação")});
    fl->addWidget(dash_table);
    lay->addWidget(furos_card, 1);
}

QFrame* PaginaDashboard::_inicio() {
    auto* card = janela._card();
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(18, 14, 18, 14);
    v->setSpacing(8);
    v->addWidget(secao(QStringLiteral("Por onde começar")));
    auto* dica = new QLabel(QStringLiteral(
        "Uma obra nova se monta em três passos. Para conhecer o programa antes, abra a obra de exemplo: "
        "ela entra no registro como uma obra nova, sem mexer nas suas."));
    dica->setObjectName("PageSub");
    dica->setWordWrap(true);
    v->addWidget(dica);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(10);
    struct Passo {
        QString texto, dica;
        Pag pagina;
    };
    // The number is part of each text, so moving a step or adding one means renumbering the texts
    // by hand.
    const Passo passos[] = {
        {QStringLiteral("1 · Contrato"), QStringLiteral("Cliente, obra e local"), Pag::Contrato},
        {QStringLiteral("2 · Sondagens"), QStringLiteral("Cadastre os furos da obra"), Pag::Sondagens},
        {QStringLiteral("3 · Planilha de Campo"), QStringLiteral("Digite os golpes de cada furo"),
         Pag::Planilha},
    };
    for (const Passo& passo : passos) {
        auto* b = _gbtn(passo.texto);
        b->setToolTip(passo.dica);
        // The page is copied into the lambda because passo refers to a local array that is gone by
        // the time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, p = passo.pagina] { janela._goto(p); });
        linha->addWidget(b);
    }
    linha->addStretch();
    auto* exemplo = _pbtn(QStringLiteral("📂  Abrir obra de exemplo"));
    // The click is only passed on through pediu_exemplo; this card does not load the example
    // itself.
    connect(exemplo, &QPushButton::clicked, this, &PaginaDashboard::pediu_exemplo);
    linha->addWidget(exemplo);
    v->addLayout(linha);
    return card;
}

void PaginaDashboard::_refresh_dashboard() {
    const auto& p = janela.projeto();
    // The card comes back if the last borehole is removed, as visibility is set anew at each
    // refresh.
    inicio_card->setVisible(p.furos.empty());
    // Both start at zero, which is what a project without boreholes shows. Depths of 10.45 and
    // 12.00 give a total of 22.45 and a maximum of 12.00.
    double total = 0.0, maxima = 0.0;
    for (const auto& f : p.furos) {
        const double prof = calc::profundidade_final(f);
        total += prof;
        maxima = std::max(maxima, prof);
    }
    m_sondagens->valor->setText(QString::number(p.furos.size()));
    m_prof_total->valor->setText(config::metros_br(total));
    m_prof_max->valor->setText(config::metros_br(maxima));
    m_valor->valor->setText(config::money_br(p.medicao.total()));

    const int n = int(p.furos.size());
    // Passing through zero rows discards the old items with their colours, so every refresh fills
    // empty rows.
    conf_table->setRowCount(0);
    conf_table->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const auto& f = p.furos[size_t(i)];
        const auto conf = calc::indice_conformidade(f);
        // Counted only for the last column: five passed out of seven reads "5/7 critérios". The
        // score, the medal and the colour come ready from calc and are not worked out from this
        // count.
        const auto aprovados = std::count_if(conf.criterios.begin(), conf.criterios.end(),
                                             [](const calc::Criterio& c) { return c.ok; });
        celula(conf_table, i, 0, f.nome());
        // Built without celula() because this item also needs its own text colour.
        auto* score = new QTableWidgetItem(QString::number(conf.score) + QStringLiteral("%"));
        score->setForeground(QColor(conf.cor));
        conf_table->setItem(i, 1, score);
        celula(conf_table, i, 2, conf.medalha);
        celula(conf_table, i, 3, QStringLiteral("%1/%2 critérios").arg(aprovados).arg(conf.criterios.size()));
    }

    dash_table->setRowCount(0);
    dash_table->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const auto r = calc::resumo_furo(p.furos[size_t(i)]);
        celula(dash_table, i, 0, r.nome);
        celula(dash_table, i, 1, config::metros_br(r.profundidade_final));
        celula(dash_table, i, 2, QString::number(r.n_amostras));
        celula(dash_table, i, 3, QString::number(r.n_camadas));
        // Only impenetravel decides the text; every other borehole reads "Concluída".
        celula(dash_table, i, 4,
               r.impenetravel ? QStringLiteral("Impenetrável") : QStringLiteral("Concluída"));
    }
}

}  // namespace taludex::ui
