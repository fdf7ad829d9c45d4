/*
 * Creates the small styled widgets of the interface and composes the style sheet that gives them
 * their look. The two halves meet only through object names: a helper names its widget, and a rule
 * in build_qss selects that name. build_qss joins the rules from general to particular, fills in
 * the colours from the configuration, and ends with the tab, scroll-bar and dialog rules. Between
 * rules of equal weight the later one wins, so the order in which they are appended is part of the
 * result.
 */
#include "taludex_estilo.h"

#include <QVBoxLayout>

#include "core/taludex_config.h"

namespace taludex::ui {

// The name must match a selector in build_qss, as "SmBtn" matches QPushButton#SmBtn. Changing it
// on one side only leaves the button with the general look. With a null parent, the button belongs
// to the caller until a layout or another widget takes it.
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

// Has no parent yet, so the layout it is added to must give it one. Its look comes from the
// QLabel#Section rule.
QLabel* secao(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName("Section");
    return l;
}

// The layout is installed on the card, so both labels become its children and are destroyed with
// it. The value label is kept in a member, while the caption is reachable only as a child.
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

// Parts the platform would draw in its own grey: tab frames and tabs, scroll
// bars, and the inside of a white dialog (its text boxes and check-box rows
// keep the dialog's white instead of the page's teal).
namespace {

// The selected tab has the pane's own background and no tab has a bottom border; the pane is moved
// up by one pixel, so tab and pane look like one surface. The hover rule follows the selected one
// with equal weight, so its background also applies to the selected tab under the mouse. A marker
// used twice, such as %2, is filled in at every place.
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

// The arrow buttons are reduced to nothing and the track is transparent, which leaves just the
// handle. Its minimum length of 30 pixels keeps it easy to grab when the content is very long.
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

// The colours are filled into the first text alone, since the two helpers return theirs already
// complete. Only that first part is limited to dialogs; the tab and scroll-bar rules carry no
// QDialog prefix and so apply in every window. A checked box is shown by its filled colour,
// without a tick.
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

}  // namespace

QString build_qss() {
    using namespace config;
    QString q;
    // The base for everything: a type selector also matches subclasses, so each widget gets this
    // background and font unless a later or more specific rule says otherwise.
    q += QStringLiteral(
             "QMainWindow, QWidget{background:%1; color:%2; font-family:'Segoe UI', Arial; "
             "font-size:13px;}")
             .arg(COLOR_BG, COLOR_TEXT);
    // Without this, the base rule would paint a page-coloured patch behind each label on a card or
    // bar. It has the same weight as the base rule and must therefore follow it.
    q += QStringLiteral("QLabel{background:transparent;}");
    q += QStringLiteral("#Sidebar{background:%1; border-right:1px solid %2;}").arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral("#TopBar{background:%1; border-bottom:1px solid %2;}").arg(COLOR_CARD, COLOR_BORDER);
    // A selector by object name outweighs one by type, so these sizes hold against the 13px of the
    // base rule wherever they stand.
    q += QStringLiteral("#Brand{color:%1; font-size:19px; font-weight:700;}").arg(BRAND_DEEP_BLUE);
    q += QStringLiteral("#BrandSub{color:%1; font-size:10px; letter-spacing:1px;}").arg(COLOR_MUTED);
    // Menu entries tight enough that the whole menu fits a window maximised
    // on a 1366 x 768 screen without scrolling.
    q += QStringLiteral(
             "QPushButton#Nav{text-align:left; padding:6px 16px; border:none; border-radius:10px; "
             "color:%1; font-size:13px; background:transparent;}")
             .arg(COLOR_MUTED);
    q += QStringLiteral("QPushButton#Nav:hover{background:%1; color:%2;}").arg(COLOR_BG_ALT, COLOR_TEXT);
    // Must stay after the hover rule, which has equal weight: the entry of the current page then
    // keeps its colours under the mouse. It sets both background and text, so neither comes from
    // the hover rule.
    q += QStringLiteral("QPushButton#Nav:checked{background:%1; color:white; font-weight:600;}")
             .arg(COLOR_PRIMARY);
    q += QStringLiteral("#ReadOnlyBar{background:%1; color:%2; font-weight:600; padding:6px 28px;}")
             .arg(COLOR_WARNING, COLOR_TEXT);
    q += QStringLiteral("#StatusBar{background:%1; color:white; font-size:11px; padding:3px 0px;}")
             .arg(BRAND_DEEP_BLUE);
    // Selected by name, so the border and rounding apply to the card itself and are not repeated
    // on the labels inside it.
    q += QStringLiteral("#Card{background:%1; border:1px solid %2; border-radius:14px;}")
             .arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral("#PageTitle{font-size:22px; font-weight:700; color:%1;}").arg(COLOR_TEXT);
    q += QStringLiteral("#PageSub{color:%1; font-size:12px;}").arg(COLOR_MUTED);
    q += QStringLiteral("#MetricValue{font-size:26px; font-weight:700; color:%1;}").arg(BRAND_DEEP_BLUE);
    q += QStringLiteral("#MetricLabel{color:%1; font-size:11px;}").arg(COLOR_MUTED);
    // Has no border, which is why it is absent from the border-colour group of the disabled rules
    // below.
    q += QStringLiteral(
             "QPushButton#Primary{background:%1; color:white; border:none; border-radius:10px; "
             "padding:10px 18px; font-weight:600; font-size:13px;}")
             .arg(COLOR_PRIMARY);
    // The hover rules of the buttons name only what changes; padding, radius and text colour still
    // come from the plain rule, so the button keeps its size.
    q += QStringLiteral("QPushButton#Primary:hover{background:%1;}").arg(COLOR_PRIMARY_GLOW);
    q += QStringLiteral(
             "QPushButton#Ghost{background:%1; color:%2; border:1px solid %3; border-radius:10px; "
             "padding:10px 18px; font-weight:600;}")
             .arg(COLOR_CARD, BRAND_DEEP_BLUE, COLOR_BORDER);
    q += QStringLiteral("QPushButton#Ghost:hover{background:%1;}").arg(COLOR_BG_ALT);
    q += QStringLiteral(
             "QPushButton#SmBtn{background:%1; color:%2; border:1px solid %3; border-radius:8px; "
             "padding:5px 12px; font-size:12px;}")
             .arg(COLOR_BG_ALT, COLOR_TEXT, COLOR_BORDER);
    // The face takes the colour of the button's own border, so the outline merges into it under
    // the mouse.
    q += QStringLiteral("QPushButton#SmBtn:hover{background:%1;}").arg(COLOR_BORDER);
    // The two pinks are written out in the text; only the caption colour is filled in.
    q += QStringLiteral(
             "QPushButton#DangerBtn{background:#FFF0F0; color:%1; border:1px solid #FFCCCC; "
             "border-radius:8px; padding:5px 12px; font-size:12px;}")
             .arg(COLOR_DANGER);
    q += QStringLiteral("QPushButton#DangerBtn:hover{background:#FFE0E0;}");
    q += QStringLiteral(
             "QLineEdit, QComboBox, QDoubleSpinBox, QSpinBox{background:%1; border:1px solid %2; "
             "border-radius:8px; padding:7px 10px; selection-background-color:%3; "
             "selection-color:white;}")
             .arg(COLOR_CARD, COLOR_BORDER, COLOR_PRIMARY);
    // The border keeps its width of one pixel and changes colour only, so a field does not shift
    // when it gains the focus.
    q += QStringLiteral(
             "QLineEdit:focus, QComboBox:focus, QDoubleSpinBox:focus, QSpinBox:focus"
             "{border:1px solid %1;}")
             .arg(COLOR_PRIMARY);
    // Styles the list that opens below the box, which is a separate view and does not take the
    // rounding or padding of the box itself.
    q += QStringLiteral(
             "QComboBox QAbstractItemView{background:%1; color:%2; border:1px solid %3; "
             "border-radius:8px; outline:0; selection-background-color:%4; "
             "selection-color:white;}")
             .arg(COLOR_CARD, COLOR_TEXT, COLOR_BORDER, COLOR_PRIMARY);
    // Our own arrows: with the boxes styled above, the platform's arrow
    // buttons would be drawn as sunken or empty squares.
    q += QStringLiteral(
        "QComboBox::drop-down{subcontrol-origin:padding; subcontrol-position:center right; "
        "width:22px; border:none;}"
        "QComboBox::down-arrow{image:url(:/taludex/seta_baixo.png); width:10px; height:6px;}"
        "QAbstractSpinBox::up-button{subcontrol-origin:border; subcontrol-position:top right; "
        "width:20px; border:none; background:transparent; margin-top:3px;}"
        "QAbstractSpinBox::down-button{subcontrol-origin:border; subcontrol-position:bottom right; "
        "width:20px; border:none; background:transparent; margin-bottom:3px;}"
        "QAbstractSpinBox::up-arrow{image:url(:/taludex/seta_cima.png); width:10px; height:6px;}"
        "QAbstractSpinBox::down-arrow{image:url(:/taludex/seta_baixo.png); width:10px; height:6px;}");
    // Each entry is at least 30 pixels high: 20 for the content and 5 of padding above and below.
    q += QStringLiteral("QComboBox QAbstractItemView::item{padding:5px 8px; min-height:20px;}");
    // Selected and hovered entries look the same, so the list shows one kind of highlight for
    // keyboard and mouse.
    q += QStringLiteral(
             "QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover"
             "{background:%1; color:white;}")
             .arg(COLOR_PRIMARY);
    // The grid lines are made transparent, and the cells below have no border either, so rows are
    // set apart by content and selection alone.
    q += QStringLiteral(
             "QTableWidget{background:%1; border:1px solid %2; border-radius:10px; "
             "gridline-color:transparent; outline:0;}")
             .arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral(
             "QHeaderView::section{background:%1; color:%2; padding:7px; border:none; "
             "font-weight:600; font-size:11px;}")
             .arg(COLOR_BG_ALT, COLOR_TEXT);
    q += QStringLiteral("QTableWidget::item{padding:4px; border:none;}");
    q += QStringLiteral("QTableWidget::item:selected{background:%1; color:white;}").arg(COLOR_PRIMARY);
    q += QStringLiteral("QScrollArea{border:none;}");
    q += QStringLiteral("QLabel#Section{font-size:13px; font-weight:700; color:%1;}").arg(BRAND_DEEP_BLUE);
    // Equal in weight to the base rule and placed after it, so dialogs get the card colour instead
    // of the page colour.
    q += QStringLiteral("QDialog{background:%1;}").arg(COLOR_CARD);
    // Reaches the buttons a dialog's button box creates, which have no object name from the
    // helpers above. Accept and cancel buttons therefore look alike.
    q += QStringLiteral(
             "QDialogButtonBox QPushButton{background:%1; color:white; border:none; "
             "border-radius:8px; padding:8px 20px; font-weight:600;}")
             .arg(COLOR_PRIMARY);
    // A control that cannot be used must look it, in every style: last, so
    // that it wins over the hover rules above. Only colours change, so that
    // nothing moves when a button is enabled again.
    q += QStringLiteral(
             "QPushButton#Primary:disabled, QPushButton#Ghost:disabled, QPushButton#SmBtn:disabled, "
             "QPushButton#DangerBtn:disabled, QDialogButtonBox QPushButton:disabled, "
             "QLineEdit:disabled, QComboBox:disabled, QDoubleSpinBox:disabled, QSpinBox:disabled"
             "{background:%1; color:%2;}"
             "QPushButton#Ghost:disabled, QPushButton#SmBtn:disabled, QPushButton#DangerBtn:disabled, "
             "QLineEdit:disabled, QComboBox:disabled, QDoubleSpinBox:disabled, QSpinBox:disabled"
             "{border-color:%3;}"
             "QPushButton#Nav:disabled{color:%2; background:transparent;}")
             .arg(COLOR_DISABLED_BG, COLOR_DISABLED_TEXT, COLOR_DISABLED_BORDER);
    // Tabs, scroll bars and the dialogs' own fields in the same look
    // everywhere, instead of the platform's grey.
    q += qss_dialogo();
    // The rules just appended concern tabs, scroll bars, check boxes, radio buttons and text
    // boxes. None of these is in the disabled list, so coming after it does not undo it.
    return q;
}

}  // namespace taludex::ui
