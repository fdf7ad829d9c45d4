/*
 * Shows the current borehole's SPT samples as an editable grid and turns typing, pasting, clearing
 * and marking into changes of furo->amostras. A change copies the samples, alters them and hands
 * the copy to _empilhar, which pushes an undo command and announces the edit; changes wider than
 * one typed cell then rebuild the grid with _load_planilha. Texts that could not be read live in
 * the table items alone, under a marker role. dono_ and dono_nome_ name the borehole that the
 * history and those texts belong to. Code that fills cells blocks the table's signals, since
 * cellChanged is what stores a typed cell.
 */
#include "ui/taludex_page_planilha.h"

#include <QPainter>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <tuple>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"
#include "core/taludex_planilha_bloco.h"

namespace taludex::ui {

using models::AmostraCampo;
using planilha::Colagem;
using planilha::colar_bloco;
using planilha::ler_bloco;
using planilha::MAX_AMOSTRAS_COLAGEM;
using planilha::nova_amostra;
using planilha::texto_bloco;

// --- cell texts ----------------------------------------------------------

QString texto_celula(const AmostraCampo& a, int coluna) {
    // A refusal reads as what was driven ("55/23"), as on the log.
    if (coluna == COL_NSPT) {
        // An empty N shows as a dash, so the computed cell does not look like one still waiting to
        // be typed. Copying takes the text on screen, dash included.
        const QString t = calc::texto_n_spt(a);
        return t.isEmpty() ? QStringLiteral("—") : t;
    }
    return planilha::texto_celula(a, coluna, std::nullopt);
}

// The columns where Tab walks down the sheet instead of across it. The penetration columns between
// them are left out on purpose: there Tab keeps the table's usual step.
static bool coluna_golpes(int c) {
    return c == COL_G1 || c == COL_G2 || c == COL_G3;
}

// Works out where Tab leads from the position alone, without touching the table. That lets
// _tab_consumido ask the question while an editor is still open and _plan_key_press act on the
// same answer afterwards. An empty table, or a row outside it, gives the empty step, as does any
// cell without a rule of its own.
PassoTab destino_tab(int r, int c, int n, bool voltar) {
    if (n <= 0 || r < 0 || r >= n) return {};
    if (coluna_golpes(c)) {
        if (!voltar) {
            // With 3 rows, Tab from row 0 of COL_G1 visits rows 1 and 2, then row 0 of COL_G2, and
            // so on through COL_G3. After the last blow cell it leaves the walk at COL_P3 of the
            // same last row, which is not a blow column.
            if (r < n - 1) return {PassoTab::Move, r + 1, c};
            if (c == COL_G1) return {PassoTab::Move, 0, COL_G2};
            if (c == COL_G2) return {PassoTab::Move, 0, COL_G3};
            return {PassoTab::Move, r, COL_P3};
        }
        // The same walk backwards: with 3 rows, row 0 of COL_G2 leads to row 2 of COL_G1. Row 0 of
        // COL_G1 has nothing before it, so Fica uses up the key without moving.
        if (r > 0) return {PassoTab::Move, r - 1, c};
        if (c == COL_G2) return {PassoTab::Move, n - 1, COL_G1};
        if (c == COL_G3) return {PassoTab::Move, n - 1, COL_G2};
        return {PassoTab::Fica, r, c};
    }
    // Row n does not exist yet: it is the index the new sample will have. With 3 rows, numbered 0
    // to 2, the step points to row 3, which _plan_key_press can select only after adding it.
    if (!voltar && c == COL_PHPM && r == n - 1) return {PassoTab::Acrescenta, n, COL_N_AMOSTRA};
    return {};
}

// --- the table -----------------------------------------------------------

PlanTable::PlanTable(PaginaPlanilha& pagina, QWidget* pai) : QTableWidget(pai), _pagina(pagina) {
    // The table owns the delegate as its parent, because setItemDelegate takes no ownership. Other
    // methods cast itemDelegate() to PlanDelegate without a check, so another kind of delegate
    // must not be set here.
    setItemDelegate(new PlanDelegate(this));
}

// Stores what is being typed, as if the user had left the cell, and tells whether an editor was
// open. The commit must come before the close, or the text would go with the editor. It reaches
// the samples through cellChanged and _planilha_changed. The base closeEditor is called by name
// with NoHint, so the current cell does not walk on.
bool PlanTable::confirmar_edicao() {
    auto* d = static_cast<PlanDelegate*>(itemDelegate());
    QWidget* ed = d->editor_aberto();
    if (!ed) return false;
    commitData(ed);
    QTableWidget::closeEditor(ed, QAbstractItemDelegate::NoHint);
    return true;
}

// An open editor alone is not pending work; its text must differ from the cell's. Typing a digit
// and deleting it again brings the answer back to false. With no current item to compare against,
// the edit counts as pending.
bool PlanTable::edicao_pendente() const {
    auto* d = static_cast<PlanDelegate*>(itemDelegate());
    auto* ed = qobject_cast<QLineEdit*>(d->editor_aberto());
    if (!ed) return false;
    const QTableWidgetItem* it = currentItem();
    return !it || ed->text() != it->text();
}

// Handles the keys that reach the table itself; while a cell is being typed, Tab comes through the
// delegate and closeEditor instead. A key is accepted here only when the page used it, and the
// rest go to the base class.
void PlanTable::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Copy) {
        _pagina._copiar();
        e->accept();
        return;
    }
    if (e == QKeySequence::Paste) {
        _pagina._colar();
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) && e->modifiers() == Qt::NoModifier) {
        _pagina._apagar_celulas();
        e->accept();
        return;
    }
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (tab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held, so both are read as
        // going back.
        const bool voltar = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        if (_pagina._plan_key_press(voltar)) {
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

// Receives Tab from an open editor as an EditNextItem or EditPreviousItem hint. The page is asked
// first whether it has its own step for this cell; if not, the hint goes on to the base class and
// the usual move to the neighbouring cell happens.
void PlanTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool proximo = hint == QAbstractItemDelegate::EditNextItem;
    const bool anterior = hint == QAbstractItemDelegate::EditPreviousItem;
    if ((proximo || anterior) && _pagina._tab_consumido(anterior)) {
        // The typed text is already committed; close the editor, walk, and go on
        // typing in the cell reached.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // NoHint left the current cell where it was, so the step found here is the one
        // _tab_consumido saw. When the step is Fica, the editor simply opens again in the same
        // cell.
        _pagina._plan_key_press(anterior);
        QTableWidgetItem* it = currentItem();
        if (it && (it->flags() & Qt::ItemIsEditable)) editItem(it);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

// Also remembers the editor in aberto_, which is how the table finds the open one to commit it or
// compare its text.
QWidget* PlanDelegate::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                    const QModelIndex& indice) const {
    QWidget* ed = QStyledItemDelegate::createEditor(pai, opcao, indice);
    aberto_ = ed;
    if (auto* linha = qobject_cast<QLineEdit*>(ed)) {
        // The form fields' padding would leave no room for the digits in a
        // row's height: the editor fills the cell, at the table's font.
        linha->setObjectName(QStringLiteral("EditorCelula"));
        linha->setStyleSheet(
            QStringLiteral("QLineEdit#EditorCelula{padding:0px 3px; margin:0px; border:1px solid #0AAE9C; "
                           "border-radius:0px;}"));
        linha->setFont(opcao.font);
        linha->setFrame(false);
        // textEdited fires for the user's typing, not for the setText that fills the editor when
        // it opens, so merely opening a cell does not report a change. The callback is tested
        // because it is set by the page, after the table has been built.
        connect(linha, &QLineEdit::textEdited, this, [this] {
            if (ao_digitar) ao_digitar();
        });
    }
    return ed;
}

void PlanDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcao,
                                        const QModelIndex&) const {
    // The whole cell, not the text's inner box: the digits are read in full.
    editor->setGeometry(opcao.rect);
}

void PlanDelegate::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    // The style sheet draws every cell's panel itself, without the cell's own
    // background: the mark of a cell not understood would never show.
    const QVariant fundo = indice.data(Qt::BackgroundRole);
    // Filled before the base class paints, so that the text lands on top of the colour. A selected
    // cell is skipped to keep the selection visible, and a cell without a stored background fails
    // canConvert and is painted as usual.
    if (fundo.canConvert<QBrush>() && !(opcao.state & QStyle::State_Selected))
        p->fillRect(opcao.rect, fundo.value<QBrush>());
    QStyledItemDelegate::paint(p, opcao, indice);
}

void PlanDelegate::destroyEditor(QWidget* editor, const QModelIndex& indice) const {
    // Forgotten only if it is the editor remembered: destroying an older one must not make a newer
    // one look closed.
    if (aberto_ == editor) aberto_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, indice);
}

// The base filter turns Key_Tab into "next" and Key_Backtab into "previous" without looking at
// Shift. A Shift+Tab delivered as Key_Tab is therefore passed on as a Key_Backtab with the same
// modifiers, or it would walk forward.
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

// --- history ---------------------------------------------------------------

namespace {

// One change of a borehole's samples, kept as the samples before and after.
class AlteracaoAmostras : public QUndoCommand {
public:
    // Holds both states in full, so undoing needs no inverse for each kind of edit. The name
    // travels with the index because an index alone can come to mean another borehole once one is
    // removed from the list.
    AlteracaoAmostras(PaginaPlanilha& pagina, int furo, QString nome, std::vector<AmostraCampo> antes,
                      std::vector<AmostraCampo> depois, const QString& texto)
        : QUndoCommand(texto),
          pagina_(pagina),
          furo_(furo),
          nome_(std::move(nome)),
          antes_(std::move(antes)),
          depois_(std::move(depois)) {}

    // The second list is the state the samples must be in now. Undo goes from after to before and
    // redo the other way, and _restaurar refuses when the samples match neither expectation it was
    // given.
    void undo() override { pagina_._restaurar(furo_, nome_, antes_, depois_); }
    void redo() override {
        // Pushed after the change was made: the first redo has nothing to do.
        if (feito_) {
            feito_ = false;
            return;
        }
        pagina_._restaurar(furo_, nome_, depois_, antes_);
    }

private:
    PaginaPlanilha& pagina_;
    int furo_;
    QString nome_;
    std::vector<AmostraCampo> antes_, depois_;
    bool feito_ = true;
};

// Marks a cell that holds a text nothing was stored from.
constexpr int PAPEL_ILEGIVEL = Qt::UserRole + 1;

// A cell whose text was not understood: nothing was stored from it.
void marcar_invalida(QTableWidgetItem* it, bool invalida) {
    if (!it) return;
    // Changing an item of the table emits cellChanged, so callers block the table's signals before
    // coming here; otherwise _planilha_changed would take the marking for a new edit. An empty
    // QVariant reads as false, which is what clears the mark.
    it->setData(PAPEL_ILEGIVEL, invalida ? QVariant(true) : QVariant());
    if (invalida) {
        it->setBackground(QColor(QStringLiteral("#FDE2E1")));
        const QString regra = planilha::regra_coluna(it->column());
        it->setToolTip(
            QStringLiteral("Valor não reconhecido: nada foi gravado nesta célula.") +
            (regra.isEmpty() ? QString() : QStringLiteral("\nNesta coluna, ") + regra + QLatin1Char('.')));
    } else {
        // Removes the background instead of setting a plain one, so the delegate's paint finds no
        // brush and the alternating row colours show again.
        it->setData(Qt::BackgroundRole, QVariant());
        it->setToolTip(QString());
    }
}

}  // namespace

// Clears the history when the page has passed to another borehole. Both index and name are
// compared: after borehole 0 is removed, the former number 1 takes index 0, and only the name
// tells them apart. Renaming a borehole therefore empties its history too. No current borehole
// counts as index -1 with an empty name.
void PaginaPlanilha::_conferir_dono() {
    const models::Furo* furo = janela.furo_atual();
    const int idx = furo ? janela.furo_atual_idx() : -1;
    const QString nome = furo ? furo->nome() : QString();
    if (idx == dono_ && nome == dono_nome_) return;
    if (pilha) pilha->clear();
    dono_ = idx;
    dono_nome_ = nome;
}

// Called after the samples were changed, with the list as it was before. When both lists are equal
// there is no step and no notice, so a text that changed nothing does not leave an empty entry in
// the history.
void PaginaPlanilha::_empilhar(const QString& nome, std::vector<AmostraCampo> antes) {
    models::Furo* furo = janela.furo_atual();
    if (!furo || !pilha || furo->amostras == antes) return;
    // Must come before the push: if the owner has changed, this clears the stack and would take
    // the new step with it.
    _conferir_dono();
    // The stack takes ownership of the command and calls its redo() inside push, which is why the
    // command ignores the first one. The later state is copied from the samples as they stand now.
    pilha->push(new AlteracaoAmostras(*this, janela.furo_atual_idx(), furo->nome(), std::move(antes),
                                      furo->amostras, nome));
    janela.mudou(Mudanca::Edicao);
}

// Replaces the samples with `para`, but only while the current borehole is the one recorded and
// its samples equal `esperado`. On a refusal nothing is changed, the user is told, and false is
// returned.
bool PaginaPlanilha::_restaurar(int idx, const QString& nome, const std::vector<AmostraCampo>& para,
                                const std::vector<AmostraCampo>& esperado) {
    models::Furo* furo = janela.furo_atual();
    if (!furo || janela.furo_atual_idx() != idx || furo->nome() != nome || furo->amostras != esperado) {
        // Never applied to another borehole or over changes made elsewhere:
        // the history is dropped once the undo in progress has returned.
        QTimer::singleShot(0, this, [this] {
            if (pilha) pilha->clear();
        });
        janela._toast(QStringLiteral("Nada a desfazer: as amostras deste furo mudaram por outro caminho."),
                      true);
        return false;
    }
    furo->amostras = para;
    // The reload calls _conferir_dono, which finds the same index and name that were just checked.
    // The stack is therefore not cleared in the middle of its own undo or redo.
    _load_planilha();
    janela.mudou(Mudanca::Valores);
    return true;
}

// --- the page ------------------------------------------------------------

PaginaPlanilha::PaginaPlanilha(Janela& j) : Pagina(j) {
    auto* lay = new QVBoxLayout(this);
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
    // The blow and penetration columns hold two digits: they keep the width of
    // their heads, and the others share what is left, so that no head is cut
    // ("Perfuração", "Frac. (g/cm)") at the usual window size.
    QHeaderView* cabecalho = plan_table->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::Stretch);
    for (int c : {0, 3, 4, 5, 6, 7, 8}) {
        // The mode is fixed before the width is set, since a stretching section does not keep a
        // width given to it. The size hint depends on the head's text, so the labels must already
        // be in place; a hint of 30 pixels gives way to the minimum of 44.
        cabecalho->setSectionResizeMode(c, QHeaderView::Fixed);
        plan_table->setColumnWidth(c, std::max(cabecalho->sectionSizeHint(c), 44));
    }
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

    connect(cb_furo, &QComboBox::currentIndexChanged, this, [this](int i) { _trocar_furo(i); });
    connect(b_add, &QPushButton::clicked, this, [this] { _add_amostra(); });
    connect(b_del, &QPushButton::clicked, this, [this] { _del_amostra(); });
    connect(b_limpar, &QPushButton::clicked, this, [this] { _limpar_planilha(); });
    connect(b_ph, &QPushButton::clicked, this, [this] { _marcar_ph(); });
    connect(b_pm, &QPushButton::clicked, this, [this] { _marcar_pm(); });
    connect(b_salvar, &QPushButton::clicked, this, [this] { _salvar_planilha(); });
    // Runs for a cell change whose signal is not blocked, whether it came from the user or from
    // code. Any new code that writes to the table must block signals first, or its text will be
    // stored as an edit.
    connect(plan_table, &QTableWidget::cellChanged, this, [this](int r, int c) { _planilha_changed(r, c); });

    // The cell being typed is part of the work: unsaved while it differs, and
    // stored (or, unreadable, stopping the save) before anything is saved.
    static_cast<PlanDelegate*>(plan_table->itemDelegate())->ao_digitar = [this] {
        janela.aberto().reavaliar();
    };
    // The first function only answers whether there is unsaved typing or an unread text, and
    // changes nothing. The second prepares for saving: it returns a message when a text cannot be
    // read, and nothing when the page is ready.
    janela.aberto().registrar(
        {this, QStringLiteral("Planilha de Campo"),
         [this] { return plan_table->edicao_pendente() || _celula_ilegivel_em().has_value(); },
         [this]() -> std::optional<QString> {
             // Committed before the search, because the commit is what marks a text that cannot be
             // read. In the other order, a bad value still in its editor would not be found.
             plan_table->confirmar_edicao();
             return _celula_ilegivel();
         }});

    pilha = new QUndoStack(this);
    // Each step holds two full lists of samples, so this limit also bounds the memory used: at
    // most 400 lists. QUndoStack accepts a limit only while it is empty, so it is set before
    // anything can be pushed.
    pilha->setUndoLimit(200);
    QAction* desfazer = pilha->createUndoAction(this, QStringLiteral("Desfazer"));
    desfazer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* refazer = pilha->createRedoAction(this, QStringLiteral("Refazer"));
    refazer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {desfazer, refazer}) {
        // The shortcuts answer only while the focus is in this page or in one of its children, so
        // Ctrl+Z elsewhere does not alter the samples. For that the actions must also be added to
        // the page, as done next.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
}

void PaginaPlanilha::refresh() {
    // A borehole picked elsewhere (double click on the boreholes page) shows
    // in this page's selector too.
    if (cb_furo) {
        // Without the blocker, setting the index would run _trocar_furo and load the sheet an
        // extra time.
        const QSignalBlocker b(cb_furo);
        const int i = janela.furo_atual() ? janela.furo_atual_idx() : -1;
        // Index -1 shows no choice. An index past the end can occur while the selector has not yet
        // been refilled by _refresh_furo_combo; the choice shown is then left as it is.
        if (i < cb_furo->count()) cb_furo->setCurrentIndex(i);
    }
    _load_planilha();
}

void PaginaPlanilha::refresh_geral() {
    _refresh_furo_combo();
}

void PaginaPlanilha::_refresh_furo_combo() {
    if (!cb_furo) return;
    // Adding the first item to an empty combo box selects it. Unblocked, that would reach
    // _trocar_furo and make the first borehole current each time the list is refilled.
    const QSignalBlocker b(cb_furo);
    cb_furo->clear();
    for (const auto& f : janela.projeto().furos) cb_furo->addItem(f.nome());
    // With no current borehole nothing is shown as chosen, so that picking any
    // borehole, the first included, makes it current.
    cb_furo->setCurrentIndex(janela.furo_atual() ? janela.furo_atual_idx() : -1);
}

// Rebuilds every row from the samples of the current borehole, then puts back what exists only on
// screen: the unread texts and the current cell. It can be called after any change of the samples,
// and it does not alter them.
void PaginaPlanilha::_load_planilha() {
    if (!plan_table) return;
    // Keep the cell being worked on, so that marking, adding or removing a row
    // does not throw the user back to the top.
    const int cur_r = plan_table->currentRow();
    const int cur_c = plan_table->currentColumn();
    // Texts that could not be read stay on screen, marked, while the sheet
    // shows the same borehole: nothing typed vanishes on a reload.
    std::vector<std::tuple<int, int, QString>> ilegiveis;
    {
        const models::Furo* f = janela.furo_atual();
        if (f && janela.furo_atual_idx() == dono_ && f->nome() == dono_nome_)
            for (int r = 0; r < plan_table->rowCount(); ++r)
                for (int c = 0; c < plan_table->columnCount(); ++c)
                    if (const QTableWidgetItem* it = plan_table->item(r, c);
                        it && it->data(PAPEL_ILEGIVEL).toBool())
                        ilegiveis.emplace_back(r, c, it->text());
    }
    // Placed after the unread texts are gathered: it overwrites dono_ and dono_nome_, which decide
    // whether those texts belong to the borehole about to be shown.
    _conferir_dono();

    // Every setItem below would otherwise come back through cellChanged as if the user had typed
    // it.
    const QSignalBlocker b(plan_table);
    plan_table->setUpdatesEnabled(false);
    // Deletes all the items, along with the current cell and the selection. This is why the unread
    // texts were copied out and the position was kept as plain numbers.
    plan_table->setRowCount(0);
    models::Furo* furo = janela.furo_atual();
    if (!furo) {
        // Painting was switched off above, so this early return has to switch it on again or the
        // table would stay frozen.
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
            // These two cells are computed or set by the buttons. The missing flag is also what
            // _apagar_celulas and closeEditor look at to leave them alone.
            if (c == COL_NSPT || c == COL_PHPM) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c == COL_P1 || c == COL_P2 || c == COL_P3) it->setForeground(muted);
            plan_table->setItem(r, c, it);
        }
    }
    for (const auto& [r, c, texto] : ilegiveis)
        if (QTableWidgetItem* it = r < n ? plan_table->item(r, c) : nullptr) {
            it->setText(texto);
            marcar_invalida(it, true);
        }
    // Restored only if the row still exists. After removing the last of 5 rows, the old row 4
    // fails the test against n = 4 and no cell is current.
    if (cur_r >= 0 && cur_r < n && cur_c >= 0) plan_table->setCurrentCell(cur_r, cur_c);
    plan_table->setUpdatesEnabled(true);
    _update_conformidade();
}

// Index -1, which the selector gives when nothing is chosen, is ignored and the current borehole
// stays. The borehole is set before the load because _load_planilha reads it from the window.
void PaginaPlanilha::_trocar_furo(int idx) {
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) {
        janela.set_furo_atual(idx);
        _load_planilha();
    }
}

// Stores one edited cell into its sample without rebuilding the grid, so the cell and the
// selection stay where the user has them. A row with no sample behind it is ignored.
void PaginaPlanilha::_planilha_changed(int r, int c) {
    models::Furo* furo = janela.furo_atual();
    if (!furo || r < 0 || r >= int(furo->amostras.size())) return;
    QTableWidgetItem* it = plan_table->item(r, c);
    if (!it) return;
    // Taken before the reference below is used to alter the sample in place; _empilhar needs the
    // earlier list both to detect a change and to undo it.
    std::vector<AmostraCampo> antes = furo->amostras;
    AmostraCampo& a = furo->amostras[size_t(r)];
    // An unreadable number keeps the stored value; the cell keeps what was
    // typed, marked. A stored depth shows in the Brazilian form at once.
    const bool ok = aplicar_celula(a, c, it->text());
    {
        // Marking and rewriting the cell from inside its own change handler would call the handler
        // again. N is rewritten after any edit of the row, because it is computed from the sample
        // and the row is not reloaded here.
        const QSignalBlocker b(plan_table);
        marcar_invalida(it, !ok);
        if (ok && c == COL_PROF) it->setText(texto_celula(a, c));
        if (QTableWidgetItem* n = plan_table->item(r, COL_NSPT)) n->setText(texto_celula(a, COL_NSPT));
    }
    _empilhar(QStringLiteral("Editar célula"), std::move(antes));
}

// Asks without moving anything, so that closeEditor can decide before it closes the editor.
// `voltar` is true for Shift+Tab.
bool PaginaPlanilha::_tab_consumido(bool voltar) const {
    return destino_tab(plan_table->currentRow(), plan_table->currentColumn(), plan_table->rowCount(), voltar)
               .acao != PassoTab::Padrao;
}

// Carries out the step for Tab and tells whether the key was used up. False leaves it to the
// table's own handling; Fica returns true although nothing moved, so the key goes no further.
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
            // The target row was computed before the row existed. _add_amostra reloads the table,
            // and the check below leaves the current cell alone if no row was added.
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
    std::vector<AmostraCampo> antes = furo->amostras;
    // The new sample is worked out from the list as it stands and only then appended, so it goes
    // last whatever row is current.
    furo->amostras.push_back(nova_amostra(furo->amostras));
    _empilhar(QStringLiteral("Acrescentar amostra"), std::move(antes));
    _load_planilha();
}

// Gives the row to act on, or -1. A current cell can outlive its selection, so it must also be
// selected: removing or marking then affects a row the user sees highlighted. With several rows
// selected, only the current one counts.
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
    std::vector<AmostraCampo> antes = furo->amostras;
    // The samples below move up one position, and their own fields, the number included, are left
    // as they were.
    furo->amostras.erase(furo->amostras.begin() + r);
    _empilhar(QStringLiteral("Remover linha"), std::move(antes));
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
    // Moving avoids copying a list that is about to be emptied. A moved-from vector has no
    // promised content, so the clear() that follows is what guarantees it is empty. If there were
    // no samples to begin with, _empilhar sees equal lists and adds no step.
    std::vector<AmostraCampo> antes = std::move(furo->amostras);
    furo->amostras.clear();
    _empilhar(QStringLiteral("Apagar tudo"), std::move(antes));
    _load_planilha();
    janela.mudou(Mudanca::Valores);
}

// Clears the selected cells as one undo step, however many there are. Unread texts are tracked
// apart, since dropping one changes the screen but not the samples.
void PaginaPlanilha::_apagar_celulas() {
    models::Furo* furo = janela.furo_atual();
    if (!furo || !plan_table) return;
    std::vector<AmostraCampo> antes = furo->amostras;
    bool ilegivel_apagado = false;
    for (const QTableWidgetSelectionRange& f : plan_table->selectedRanges())
        for (int r = f.topRow(); r <= f.bottomRow() && r < int(furo->amostras.size()); ++r)
            for (int c = f.leftColumn(); c <= f.rightColumn(); ++c) {
                QTableWidgetItem* it = plan_table->item(r, c);
                if (!it) continue;
                // A text nothing was stored from goes with the key, even from
                // a depth cell, which then shows its stored depth again.
                if (it->data(PAPEL_ILEGIVEL).toBool()) {
                    // Blocked so that putting the stored text back is not taken for typing.
                    const QSignalBlocker b(plan_table);
                    marcar_invalida(it, false);
                    it->setText(texto_celula(furo->amostras[size_t(r)], c));
                    ilegivel_apagado = true;
                }
                // A depth cannot be empty; computed cells are not typed.
                if (c == COL_PROF || !(it->flags() & Qt::ItemIsEditable)) continue;
                // An empty text goes through the same function as typed text, so clearing with the
                // key and clearing in the editor follow the same rules.
                aplicar_celula(furo->amostras[size_t(r)], c, QString());
            }
    if (furo->amostras == antes) {
        if (ilegivel_apagado) _update_conformidade();
        return;
    }
    // Kept before the reload, which drops the selection. The ranges hold only row and column
    // numbers and the row count does not change here, so they can be selected again afterwards.
    const auto faixas = plan_table->selectedRanges();
    _empilhar(QStringLiteral("Apagar células"), std::move(antes));
    _load_planilha();
    for (const QTableWidgetSelectionRange& f : faixas) plan_table->setRangeSelected(f, true);
    janela.mudou(Mudanca::Valores);
}

// Toggles one mark on the current row and drops the other, so a row marked here does not carry
// both. With PM set, pressing PH leaves only PH; pressing PH again leaves neither.
void PaginaPlanilha::_marcar(bool ph) {
    models::Furo* furo = janela.furo_atual();
    if (!furo) return;
    const int r = _linha_selecionada();
    if (r < 0 || r >= int(furo->amostras.size())) return;
    std::vector<AmostraCampo> antes = furo->amostras;
    AmostraCampo& a = furo->amostras[size_t(r)];
    if (ph) {
        a.ph = !a.ph;
        a.pm = false;
    } else {
        a.pm = !a.pm;
        a.ph = false;
    }
    _empilhar(ph ? QStringLiteral("Marcar PH") : QStringLiteral("Marcar PM"), std::move(antes));
    _load_planilha();
}

void PaginaPlanilha::_marcar_ph() {
    _marcar(true);
}
void PaginaPlanilha::_marcar_pm() {
    _marcar(false);
}

// Recomputes the score from the whole borehole and rewrites the strip. It is called after each
// reload with a current borehole, so the strip follows the rows shown.
void PaginaPlanilha::_update_conformidade() {
    const models::Furo* furo = janela.furo_atual();
    if (!furo || !conf_score) return;
    const calc::Conformidade c = calc::indice_conformidade(*furo);
    conf_score->setText(c.medalha + QLatin1Char('\n') + QString::number(c.score) + QLatin1Char('%'));
    conf_score->setStyleSheet(
        QStringLiteral("color:%1; font-weight:700; font-size:14px; background:transparent;").arg(c.cor));
    QStringList ok, pendentes;
    for (const auto& k : c.criterios) (k.ok ? ok : pendentes) << k.label;
    // join() puts the mark only between labels, so the first one is written by hand. With A and B
    // met and C pending, the text reads "✅ A  ✅ B   ❌ C"; with nothing pending, the second part is
    // left out.
    QString t = QStringLiteral("✅ ") + ok.join(QStringLiteral("  ✅ "));
    if (!pendentes.isEmpty()) t += QStringLiteral("   ❌ ") + pendentes.join(QStringLiteral("  ❌ "));
    conf_criterios->setText(t);
}

// Finds the first marked cell, by rows and then from left to right. It moves nothing, so the check
// for unsaved work can call it freely; _celula_ilegivel is the one that also takes the user there.
std::optional<std::pair<int, int>> PaginaPlanilha::_celula_ilegivel_em() const {
    if (!plan_table) return std::nullopt;
    for (int r = 0; r < plan_table->rowCount(); ++r)
        for (int c = 0; c < plan_table->columnCount(); ++c)
            if (const QTableWidgetItem* it = plan_table->item(r, c); it && it->data(PAPEL_ILEGIVEL).toBool())
                return std::pair{r, c};
    return std::nullopt;
}

std::optional<QString> PaginaPlanilha::_celula_ilegivel() {
    const auto onde = _celula_ilegivel_em();
    if (!onde) return std::nullopt;
    const auto [r, c] = *onde;
    const models::Furo* furo = janela.furo_atual();
    // The sample is named by its own number, or by its position counted from 1 when no sample
    // stands behind the row.
    const QString amostra =
        furo && r < int(furo->amostras.size()) ? furo->amostras[size_t(r)].n_amostra : QString::number(r + 1);
    const QString coluna = plan_table->horizontalHeaderItem(c) ? plan_table->horizontalHeaderItem(c)->text()
                                                               : QString::number(c + 1);
    // Shown where it is, so that the user can correct it at once.
    if (!isVisible()) janela._goto(Pag::Planilha);
    plan_table->setCurrentCell(r, c);
    const QString regra = planilha::regra_coluna(c);
    // All the texts go into a single arg() call, which fills the places in one pass. Chained calls
    // would expand a "%2" typed by the user as if it were a place of the message.
    return QStringLiteral(
               "Planilha de Campo%1: a célula \"%2\" da amostra %3 contém \"%4\", que não é um "
               "valor válido%5.\nCorrija ou apague o texto e tente de novo.")
        .arg(furo ? QStringLiteral(" (") + furo->nome() + QLatin1Char(')') : QString(), coluna, amostra,
             plan_table->item(r, c)->text(), regra.isEmpty() ? QString() : QStringLiteral(": ") + regra);
}

// Committing stores a readable text. One that cannot be read stays in its cell, marked, and is
// found again by the check made before saving.
void PaginaPlanilha::hideEvent(QHideEvent* e) {
    // Leaving the page keeps what was being typed.
    if (plan_table) plan_table->confirmar_edicao();
    Pagina::hideEvent(e);
}

void PaginaPlanilha::_salvar_planilha() {
    _update_conformidade();
    janela.mudou(Mudanca::Valores);
    // "Salvar" means the file on disk: the project is saved as the top bar
    // saves it, with its own messages (and its reason when it fails).
    janela._salvar();
}

}  // namespace taludex::ui

namespace taludex::ui {

// Copies one rectangle enclosing every selected range, or the current cell when nothing is
// selected. Ranges at row 0, column 3 and at row 4, column 5 give rows 0 to 4 of columns 3 to 5,
// with the unselected cells between them included.
void PaginaPlanilha::_copiar() {
    if (!plan_table) return;
    int r0 = plan_table->currentRow(), r1 = r0, c0 = plan_table->currentColumn(), c1 = c0;
    const auto faixas = plan_table->selectedRanges();
    if (!faixas.isEmpty()) {
        // Starting values that the first range is sure to replace, whatever its position.
        r0 = c0 = INT_MAX;
        r1 = c1 = -1;
        for (const QTableWidgetSelectionRange& f : faixas) {
            r0 = std::min(r0, f.topRow());
            r1 = std::max(r1, f.bottomRow());
            c0 = std::min(c0, f.leftColumn());
            c1 = std::max(c1, f.rightColumn());
        }
    }
    if (r0 < 0 || c0 < 0) return;
    QList<QStringList> linhas;
    for (int r = r0; r <= r1; ++r) {
        QStringList l;
        for (int c = c0; c <= c1; ++c) {
            const QTableWidgetItem* it = plan_table->item(r, c);
            // A missing item still adds an empty text, so every line has the same number of cells
            // and the columns stay aligned when pasted.
            l << (it ? it->text() : QString());
        }
        linhas << l;
    }
    QGuiApplication::clipboard()->setText(texto_bloco(linhas));
}

void PaginaPlanilha::_colar() {
    _colar_texto(QGuiApplication::clipboard()->text());
}

void PaginaPlanilha::_colar_texto(const QString& texto) {
    models::Furo* furo = janela.furo_atual();
    if (!furo || !plan_table) {
        janela._toast(QStringLiteral("Escolha um furo antes de colar."), true);
        return;
    }
    // A text that yields no block ends the paste silently, before anything is copied or changed.
    const QList<QStringList> bloco = ler_bloco(texto);
    if (bloco.isEmpty()) return;
    // The block starts where the user sees it start: a current cell that is
    // shown as picked, never one left over from an earlier click.
    const QModelIndex atual = plan_table->currentIndex();
    if (!atual.isValid() || !plan_table->selectionModel()->isSelected(atual)) {
        janela._toast(
            QStringLiteral("Nada foi colado: clique na célula onde o bloco deve começar "
                           "(por exemplo, a 1ª coluna de golpes da primeira linha) e cole de novo."),
            true);
        return;
    }
    // Kept as numbers because the reload below rebuilds the rows and leaves the model index stale.
    const int r0 = atual.row();
    const int c0 = atual.column();

    std::vector<AmostraCampo> antes = furo->amostras;
    // Writes the block straight into the samples. The result reports what did not fit and which
    // cells were not understood, in sheet positions, and the whole paste becomes one undo step.
    const Colagem res = colar_bloco(furo->amostras, r0, c0, bloco);
    _empilhar(QStringLiteral("Colar"), std::move(antes));
    _load_planilha();
    {
        // Texts not understood stay on screen as pasted, marked, as typed ones do.
        const QSignalBlocker b(plan_table);
        // Done after the reload, which has just created these items from the stored values.
        // Subtracting the start gives the place in the block: with a start at row 2, column 3, the
        // sheet cell (4, 5) is bloco[2][2].
        for (const auto& [r, c] : res.invalidas) {
            QTableWidgetItem* it = plan_table->item(r, c);
            if (!it) continue;
            it->setText(bloco[r - r0][c - c0]);
            marcar_invalida(it, true);
        }
    }
    // Only rows that exist can be selected: a block of 10 lines pasted at row 5 of a sheet that
    // ends with 12 rows selects 7. Lines of the block may differ in length, so the widest one sets
    // the width.
    const int linhas = std::min<int>(int(bloco.size()), plan_table->rowCount() - r0);
    int largura = 0;
    for (const QStringList& l : bloco) largura = std::max(largura, int(l.size()));
    plan_table->clearSelection();
    // The last column is also held inside the sheet: with 12 columns, a block 5 wide starting at
    // column 9 gives min(12, 14) - 1, which is column 11.
    if (linhas > 0)
        plan_table->setRangeSelected(
            QTableWidgetSelectionRange(r0, c0, r0 + linhas - 1,
                                       std::min<int>(N_COLUNAS_PLANILHA, c0 + largura) - 1),
            true);
    janela.mudou(Mudanca::Valores);

    // Everything left out or not understood is gathered into one message, joined by semicolons,
    // and a paste that fitted completely shows none.
    QStringList avisos;
    if (res.celulas_cortadas > 0)
        avisos << QStringLiteral(
                      "o bloco é mais largo que a planilha: %1 célula(s) além da última coluna "
                      "ficaram de fora")
                      .arg(res.celulas_cortadas);
    if (res.linhas_cortadas > 0)
        avisos << QStringLiteral("%1 linha(s) além de %2 amostras ficaram de fora")
                      .arg(res.linhas_cortadas)
                      .arg(MAX_AMOSTRAS_COLAGEM);
    if (!res.invalidas.empty())
        avisos << QStringLiteral("%1 célula(s) não reconhecida(s), marcadas na planilha")
                      .arg(res.invalidas.size());
    if (!avisos.isEmpty())
        janela._toast(QStringLiteral("Colagem: ") + avisos.join(QStringLiteral("; ")) + QLatin1Char('.'),
                      true);
}

}  // namespace taludex::ui
