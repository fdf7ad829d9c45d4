#include "taludex_estilo.h"

#include <QVBoxLayout>

#include "core/taludex_config.h"

namespace taludex::ui {

static QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QPushButton* _sbtn(const QString& texto, QWidget* pai) {
    return botao(texto, "SmBtn", pai);
}
QPushButton* _dbtn(const QString& texto, QWidget* pai) {
    return botao(texto, "DangerBtn", pai);
}
QPushButton* _pbtn(const QString& texto, QWidget* pai) {
    return botao(texto, "Primary", pai);
}
QPushButton* _gbtn(const QString& texto, QWidget* pai) {
    return botao(texto, "Ghost", pai);
}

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

QString qss_abas() {
    using namespace config;
    return QStringLiteral(
               "QTabWidget::pane{background:%1; border:1px solid %2; border-radius:10px; top:-1px;}"
               "QTabBar::tab{background:%3; color:%4; border:1px solid %2; border-bottom:none; "
               "border-top-left-radius:8px; border-top-right-radius:8px; padding:6px 14px; margin-right:3px;}"
               "QTabBar::tab:selected{background:%1; color:%5; font-weight:600;}"
               "QTabBar::tab:hover{background:%2;}"
               "QTabWidget > QStackedWidget > QWidget{background:%1;}")
        .arg(COLOR_CARD, COLOR_BORDER, COLOR_BG_ALT, COLOR_MUTED, COLOR_TEXT);
}

QString qss_rolagem() {
    return QStringLiteral(
               "QScrollBar:vertical{width:8px; background:transparent; margin:2px;}"
               "QScrollBar:horizontal{height:8px; background:transparent; margin:2px;}"
               "QScrollBar::handle:vertical{background:%1; border-radius:3px; min-height:30px;}"
               "QScrollBar::handle:horizontal{background:%1; border-radius:3px; min-width:30px;}"
               "QScrollBar::add-line, QScrollBar::sub-line{width:0; height:0;}"
               "QScrollBar::add-page, QScrollBar::sub-page{background:transparent;}")
        .arg(QStringLiteral("#B5D8DA"));
}

QString qss_dialogo() {
    using namespace config;
    // Only these kinds: a rule on every widget of the dialog would win over
    // the application's button and field rules.
    return QStringLiteral(
               "QDialog QCheckBox, QDialog QRadioButton{background:transparent;}"
               "QDialog QCheckBox::indicator{width:14px; height:14px; border:1px solid %3; "
               "border-radius:4px; background:%1;}"
               "QDialog QCheckBox::indicator:checked{background:%4; border:1px solid %4;}"
               "QDialog QPlainTextEdit, QDialog QTextEdit{background:%1; border:1px solid %2; "
               "border-radius:8px;}")
               .arg(COLOR_CARD, COLOR_BORDER, COLOR_MUTED, COLOR_PRIMARY) +
           qss_abas() + qss_rolagem();
}

}  // namespace taludex::ui
