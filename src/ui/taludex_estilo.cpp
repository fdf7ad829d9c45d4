#include "taludex_estilo.h"

#include <QVBoxLayout>

namespace taludex::ui {

static QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QPushButton* _sbtn(const QString& texto, QWidget* pai) { return botao(texto, "SmBtn", pai); }
QPushButton* _dbtn(const QString& texto, QWidget* pai) { return botao(texto, "DangerBtn", pai); }
QPushButton* _pbtn(const QString& texto, QWidget* pai) { return botao(texto, "Primary", pai); }
QPushButton* _gbtn(const QString& texto, QWidget* pai) { return botao(texto, "Ghost", pai); }

QLabel* secao(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName("Section");
    return l;
}

MetricCard::MetricCard(const QString& v, const QString& legenda, QWidget* pai) : QFrame(pai) {
    setObjectName("Card");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(18, 16, 18, 16);
    valor = new QLabel(v);
    valor->setObjectName("MetricValue");
    auto* cap = new QLabel(legenda);
    cap->setObjectName("MetricLabel");
    lay->addWidget(valor);
    lay->addWidget(cap);
}

MetricCard* metric_card(const QString& valor, const QString& legenda, QWidget* pai) {
    return new MetricCard(valor, legenda, pai);
}

}  // namespace taludex::ui
