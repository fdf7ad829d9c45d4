/*
 * Copies a run or a borehole into widgets and, on request, builds a fresh value from what they
 * show; the object passed in is not written to. DialogoSecoes supplies the scrolling column and
 * the buttons, and each derived constructor creates its fields first, then lays them out with
 * nova_secao. In the run form, signals keep the drilled length in step with the depths and the
 * recovery label in step with the lengths, and accept() holds the dialog open until doubtful
 * figures are confirmed. CampoPonto takes a comma for the decimal point in the number boxes of
 * both.
 */
#include "ui/taludex_mista_dialogos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "ui/taludex_interacao.h"
#include "ui/taludex_expressoes_campo.h"

namespace taludex::ui {

using mista::FuroMisto;
using mista::ManobraRotativa;

// --- number box with a decimal point ---------------------------------------

namespace {

// "1,5" -> "1.5": a lone comma with no point is the decimal mark typed the
// Brazilian way.
QString com_ponto(QString texto) {
    // Changes the comma only when it stands alone: "1.234,5" and "1,234,5" come back untouched,
    // for the number box to judge.
    if (!texto.contains(QLatin1Char('.')) && texto.count(QLatin1Char(',')) == 1)
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto;
}

const QString LOOK_SECAO = QStringLiteral("color:#0B4EA2; font-weight:700; margin-top:6px;");

// Lengths are typed to the centimetre.
bool iguais(double a, double b) {
    // Half a step of the boxes' two decimals: 1.50 and 1.51 count as different, while the tiny
    // binary error of a subtraction such as 11.60 − 10.10 does not.
    return std::abs(a - b) < 0.005;
}

// With a decimal point, as everything on the mixed-borehole page.
QString num(double v, int casas) {
    // QString::number ignores the default locale, so num(1.5, 2) gives "1.50" even where the
    // system writes a comma.
    return QString::number(v, 'f', casas);
}

}  // namespace

CampoPonto::CampoPonto(double minimo, double maximo, int casas, double valor, QWidget* pai)
    : CampoNumero(minimo, maximo, casas, valor, pai) {
    // The C locale writes the point. Its thousands mark is a comma, which com_ponto would take for
    // a decimal mark, so grouping is kept out.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(c);
    // The text was laid out in the other locale; show it again with the point.
    lineEdit()->setText(textFromValue(value()));
}

// `texto` is the box's own text by reference, so the point replaces the comma on screen as it is
// typed. One character gives way to one, so `pos` stays right.
QValidator::State CampoPonto::validate(QString& texto, int& pos) const {
    texto = com_ponto(texto);
    return CampoNumero::validate(texto, pos);
}

// The text arrives const and may still hold a comma, so it is converted again here rather than
// counting on validate having run first.
double CampoPonto::valueFromText(const QString& texto) const {
    return CampoNumero::valueFromText(com_ponto(texto));
}

// Called on text that is not acceptable when editing ends; the base class must see the point here
// as well.
void CampoPonto::fixup(QString& texto) const {
    texto = com_ponto(texto);
    CampoNumero::fixup(texto);
}

// --- sections ------------------------------------------------------------------

DialogoSecoes::DialogoSecoes(const QString& titulo, int largura, int altura, bool titulo_section,
                             QWidget* pai)
    : QDialog(pai), titulo_section_(titulo_section) {
    setWindowTitle(titulo);
    setMinimumSize(largura, altura);
    auto* lay = new QVBoxLayout(this);
    auto* scroll = new QScrollArea;
    scroll->setStyleSheet(QStringLiteral("QScrollArea{border:none;}"));
    // The column is still empty when the scroll area receives it. Being resizable, it follows the
    // sections added later, and the fields widen with the dialog.
    scroll->setWidgetResizable(true);
    auto* interno = new QWidget;
    coluna_ = new QVBoxLayout(interno);
    scroll->setWidget(interno);
    lay->addWidget(scroll, 1);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // QDialog::accept is virtual, so OK reaches an override such as ManobDialog::accept, and its
    // questions come before the dialog closes.
    connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(bb);
}

// Sections appear in the order of the calls. The form returned already belongs to the column's
// layout: the caller adds rows to it and must not delete it.
QFormLayout* DialogoSecoes::nova_secao(const QString& titulo) {
    auto* t = new QLabel(titulo);
    // The object name lets an application style sheet pick the title out; ManobDialog asks for it
    // and FuroMistoDialog does not. The look set below applies to both.
    if (titulo_section_) t->setObjectName(QStringLiteral("Section"));
    t->setStyleSheet(LOOK_SECAO);
    coluna_->addWidget(t);
    auto* f = new QFormLayout;
    f->setSpacing(8);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    coluna_->addLayout(f);
    return f;
}

// --- run -------------------------------------------------------------------------

ManobDialog::ManobDialog(const ManobraRotativa* manobra, QWidget* pai, Interacao* interacao)
    : DialogoSecoes(QStringLiteral("Manobra Rotativa"), 520, 560, true, pai), interacao_(interacao) {
    // Serves twice: as the run shown when `manobra` is null, and as the source of the default
    // handed to each fixed list, even when an existing run is edited.
    const ManobraRotativa novo;
    const ManobraRotativa m = manobra ? *manobra : novo;

    sp_prof_ini = new CampoPonto(0, 9999, 2, m.prof_ini);
    sp_prof_fim = new CampoPonto(0, 9999, 2, m.prof_fim);
    cb_diametro = lista_fixa(mista::DIAMETROS, m.diametro, novo.diametro);
    cb_barrilete = lista_fixa(mista::BARRILETES, m.barrilete, novo.barrilete);
    sp_trecho = new CampoPonto(0, 99, 2, m.trecho_perf);
    // Left empty, a value was not measured: the log shows "—" and no mean
    // counts it.
    sp_recup = new CampoPonto(0, 99, 2, m.testem_recup.value_or(0));
    // The 0 given to the constructor is only a number to start from. The optional passed here is
    // what tells an unmeasured recovery from a measured 0.00, and valor() hands that difference
    // back in para_manobra.
    sp_recup->permitir_vazio(m.testem_recup);
    lbl_pr = new QLabel;
    lbl_pr->setStyleSheet(QStringLiteral("color:#0B4EA2; font-weight:700;"));
    sp_rqd = new CampoPonto(0, 100, 0, m.rqd.value_or(0));
    sp_rqd->permitir_vazio(m.rqd ? std::optional<double>(*m.rqd) : std::nullopt);
    for (CampoPonto* c : {sp_recup, sp_rqd}) {
        c->setToolTip(QStringLiteral("Deixe vazio quando não foi medido."));
        // QAbstractSpinBox::lineEdit() is protected, so from outside the box its line edit is
        // reached as a child.
        if (auto* linha = c->findChild<QLineEdit*>()) linha->setPlaceholderText(QStringLiteral("não medido"));
    }
    cb_grau_alt = lista_fixa(mista::GRAUS_ALT, m.grau_alt, novo.grau_alt);
    cb_coerencia = lista_fixa(mista::GRAUS_COERENCIA, m.coerencia, novo.coerencia);
    cb_fraturamento = lista_fixa(mista::GRAUS_FRATURAMENTO, m.fraturamento, novo.fraturamento);
    ed_perda = campo_texto(m.perda_dagua);
    ed_perda->setPlaceholderText(QStringLiteral("ex.: 0,10–1,00 l/min.m/(kg/cm²)"));
    cb_permeab = lista_fixa(mista::CLASSES_PERMEAB, m.permeab_classe, novo.permeab_classe);
    ed_k = campo_texto(m.permeab_k);
    ed_k->setPlaceholderText(QStringLiteral("ex.: 1E-5"));
    ed_litologia = campo_texto_longo(m.litologia, 70);
    ed_descont = campo_texto_longo(m.descontinuidades, 54);
    ed_descont->setPlaceholderText(
        QStringLiteral("Descontinuidades: tipo, superfície, rugosidade, inclinação, abertura…"));

    // The number boxes were created without a parent; addRow gives them to the widget inside the
    // scroll area, which then owns them.
    QFormLayout* f = nova_secao(QStringLiteral("Geometria e recuperação"));
    f->addRow(QStringLiteral("Prof. Ini. (m):"), sp_prof_ini);
    f->addRow(QStringLiteral("Prof. Fim (m):"), sp_prof_fim);
    f->addRow(QStringLiteral("Diâmetro:"), cb_diametro);
    f->addRow(QStringLiteral("Barrilete:"), cb_barrilete);
    f->addRow(QStringLiteral("Trecho Perfurado (m):"), sp_trecho);
    f->addRow(QStringLiteral("Testemunho Rec. (m):"), sp_recup);
    f->addRow(QStringLiteral("Recuperação (PR%):"), lbl_pr);
    f = nova_secao(QStringLiteral("Caracterização da rocha"));
    f->addRow(QStringLiteral("RQD (%):"), sp_rqd);
    f->addRow(QStringLiteral("Grau de Alteração:"), cb_grau_alt);
    f->addRow(QStringLiteral("Grau de Coerência:"), cb_coerencia);
    f->addRow(QStringLiteral("Grau de Fraturamento:"), cb_fraturamento);
    f = nova_secao(QStringLiteral("Perda d'água e permeabilidade"));
    f->addRow(QStringLiteral("Perda d'água:"), ed_perda);
    f->addRow(QStringLiteral("Condutividade (H):"), cb_permeab);
    f->addRow(QStringLiteral("Permeabilidade k (cm/s):"), ed_k);
    f = nova_secao(QStringLiteral("Descrição"));
    f->addRow(QStringLiteral("Descrição Litológica:"), ed_litologia);
    f->addRow(QStringLiteral("Descontinuidades:"), ed_descont);

    connect(sp_trecho, &QDoubleSpinBox::valueChanged, this, [this] { _update_pr(); });
    connect(sp_recup, &QDoubleSpinBox::valueChanged, this, [this] { _update_pr(); });
    // Decides whether the run shown starts out following its depths: 10.00 to 11.50 with a length
    // of 1.50 does, with a length of 1.20 does not. Any later change of the length decides again,
    // so typing the exact difference resumes the following.
    segue_ = iguais(sp_trecho->value(), sp_prof_fim->value() - sp_prof_ini->value());
    connect(sp_trecho, &QDoubleSpinBox::valueChanged, this,
            [this] { segue_ = iguais(sp_trecho->value(), sp_prof_fim->value() - sp_prof_ini->value()); });
    connect(sp_prof_ini, &QDoubleSpinBox::valueChanged, this, [this] { _seguir_profundidades(); });
    connect(sp_prof_fim, &QDoubleSpinBox::valueChanged, this, [this] { _seguir_profundidades(); });
    // Emptying the box changes no value; the box knows it is empty once it
    // has seen the edit, before this.
    if (auto* linha = sp_recup->findChild<QLineEdit*>())
        connect(linha, &QLineEdit::textEdited, this, [this] { _update_pr(); });
    // The boxes got their values before the signals were connected, so the label needs this first
    // fill.
    _update_pr();
}

void ManobDialog::_seguir_profundidades() {
    // A length typed apart from the depths is the user's and stays; a
    // difference out of its range (a depth half typed) leaves it alone.
    if (!segue_) return;
    const double agora = sp_prof_fim->value() - sp_prof_ini->value();
    // With 10.00 to 11.50 followed at 1.50, an end of 12.00 sets 2.00. While the new end is still
    // "1", the difference is −9.00 and the length keeps 1.50.
    if (agora >= sp_trecho->minimum() && agora <= sp_trecho->maximum()) sp_trecho->setValue(agora);
    // A skipped update does not end the following: the next depth that gives a length in range
    // brings the box back in step.
    segue_ = true;
}

QStringList ManobDialog::_a_conferir() const {
    QStringList r;
    const double ini = sp_prof_ini->value(), fim = sp_prof_fim->value(), trecho = sp_trecho->value();
    // Also catches an end above the start: 12.00 to 10.00 gives −2.00, which no length in a box
    // starting at 0 can match.
    if (!iguais(fim - ini, trecho))
        r << QStringLiteral("Fim − Início = %1 m (de %2 a %3 m), mas o trecho perfurado é %4 m.")
                 .arg(num(fim - ini, 2), num(ini, 2), num(fim, 2), num(trecho, 2));
    // A throwaway run with just the two lengths, so the check uses the same pr_pct() as the label.
    // Without a figure there is nothing to confirm; the message reads *m.testem_recup, so it
    // relies on a figure implying a measured recovery.
    ManobraRotativa m;
    m.trecho_perf = trecho;
    m.testem_recup = sp_recup->valor();
    if (const auto pr = m.pr_pct(); pr && *pr > 100)
        r << QStringLiteral("Recuperação de %1% (testemunho de %2 m em %3 m perfurados), acima de 100%.")
                 .arg(*pr)
                 .arg(num(*m.testem_recup, 2), num(trecho, 2));
    return r;
}

void ManobDialog::accept() {
    const QStringList conferir = _a_conferir();
    if (!conferir.isEmpty()) {
        // Declared outside the choice below so that it outlives the question when no service was
        // given.
        InteracaoQt qt;
        Interacao& io = interacao_ ? *interacao_ : static_cast<Interacao&>(qt);
        // Each can be right (core swelling, a run measured apart), but is
        // more often a slip of the keyboard: the safe answer is the default.
        if (!io.pergunta(this, QStringLiteral("Manobra Rotativa"),
                         QStringLiteral("Confira a manobra:\n\n• ") + conferir.join(QStringLiteral("\n• ")) +
                             QStringLiteral("\n\nSalvar assim mesmo?")))
            return;
    }
    DialogoSecoes::accept();
}

// Goes through the model's pr_pct() instead of dividing here, so the label cannot drift from the
// figure _a_conferir tests. An empty recovery box is passed on as no value, not as zero.
void ManobDialog::_update_pr() {
    ManobraRotativa m;
    m.trecho_perf = sp_trecho->value();
    m.testem_recup = sp_recup->valor();
    lbl_pr->setText(mista::pct_ou_traco(m.pr_pct()));
}

ManobraRotativa ManobDialog::para_manobra() const {
    ManobraRotativa m;
    m.prof_ini = sp_prof_ini->value();
    m.prof_fim = sp_prof_fim->value();
    m.diametro = cb_diametro->currentText();
    m.barrilete = cb_barrilete->currentText();
    m.trecho_perf = sp_trecho->value();
    m.testem_recup = sp_recup->valor();
    // Rounds instead of truncating, so a value held as 86.9999 is stored as 87. An empty box
    // assigns nothing, and the fresh run's own value stands.
    if (const auto rqd = sp_rqd->valor()) m.rqd = int(std::lround(*rqd));
    m.grau_alt = cb_grau_alt->currentText();
    m.coerencia = cb_coerencia->currentText();
    m.fraturamento = cb_fraturamento->currentText();
    m.perda_dagua = ed_perda->text().trimmed();
    m.permeab_classe = cb_permeab->currentText();
    m.permeab_k = ed_k->text().trimmed();
    m.litologia = ed_litologia->toPlainText().trimmed();
    m.descontinuidades = ed_descont->toPlainText().trimmed();
    return m;
}

// --- borehole ----------------------------------------------------------------------

namespace {
// Sits at index 0 of the SPT list. The constructor and para_furo both read that position as "no
// link", so it must stay the first entry.
const QString NENHUM = QStringLiteral("(nenhum)");
}

FuroMistoDialog::FuroMistoDialog(const FuroMisto* furo, QWidget* pai,
                                 const std::vector<models::Furo>& furos_spt)
    : DialogoSecoes(QStringLiteral("Furo Misto"), 480, 600, false, pai) {
    const FuroMisto f = furo ? *furo : FuroMisto{};

    ed_nome = campo_texto(f.nome);
    cb_spt = new QComboBox;
    cb_spt->addItem(NENHUM);
    // Entries carry only the name, which is also all that para_furo stores: the link is by name,
    // not by position in `furos_spt`.
    for (const models::Furo& s : furos_spt) cb_spt->addItem(s.nome());
    // The stored link when the open work has that borehole; otherwise none.
    const int i = f.furo_spt_nome.isEmpty() ? -1 : cb_spt->findText(f.furo_spt_nome);
    // findText gives −1 for a name not in the list. With SP-01 and SP-02 offered, a stored "SP-02"
    // selects index 2, while "SP-09" falls back to 0, and para_furo then returns an empty link in
    // its place.
    cb_spt->setCurrentIndex(i > 0 ? i : 0);
    ed_local = campo_texto(f.local);
    sp_inicio_rot = new CampoPonto(0, 9999, 2, f.prof_inicio_rot);
    ed_coord_n = campo_texto(f.coord_n);
    ed_coord_e = campo_texto(f.coord_e);
    ed_cota = campo_texto(f.cota_boca);
    ed_dir_incl = campo_texto(f.dir_incl);
    ed_diametro = campo_texto(f.diametro_furo);
    ed_revestimento = campo_texto(f.revestimento);
    ed_caixas = campo_texto(f.num_caixas);
    ed_camada_rochosa = campo_texto(f.prof_camada_rochosa);
    ed_data_ini = campo_texto(f.data_ini);
    ed_data_fim = campo_texto(f.data_fim);
    ed_operador = campo_texto(f.operador);
    ed_equipamento = campo_texto(f.equipamento);
    ed_sondador = campo_texto(f.sondador);
    ed_auxiliares = campo_texto(f.auxiliares);
    ed_classificado = campo_texto(f.classificado_por);
    ed_aprovado = campo_texto(f.aprovado_por);
    ed_obs = new QPlainTextEdit(f.observacoes);
    ed_obs->setMaximumHeight(80);
    // Tab moves on to the next field, as in the one-line boxes, instead of being typed into the
    // text.
    ed_obs->setTabChangesFocus(true);
    oferecer_expressoes(ed_obs);

    QFormLayout* s = nova_secao(QStringLiteral("Identificação"));
    s->addRow(QStringLiteral("Nome do furo:"), ed_nome);
    s->addRow(QStringLiteral("Furo SPT vinculado:"), cb_spt);
    s->addRow(QStringLiteral("Local:"), ed_local);
    s->addRow(QStringLiteral("Profundidade início rotativa (m):"), sp_inicio_rot);
    s = nova_secao(QStringLiteral("Locação e geometria do furo"));
    s->addRow(QStringLiteral("Coordenada N (UTM):"), ed_coord_n);
    s->addRow(QStringLiteral("Coordenada E (UTM):"), ed_coord_e);
    s->addRow(QStringLiteral("Cota boca (m):"), ed_cota);
    s->addRow(QStringLiteral("Dir./Incl.:"), ed_dir_incl);
    s->addRow(QStringLiteral("Diâmetro do furo:"), ed_diametro);
    s->addRow(QStringLiteral("Revestimento:"), ed_revestimento);
    s->addRow(QStringLiteral("Nº de caixas:"), ed_caixas);
    s->addRow(QStringLiteral("Prof. camada rochosa (m):"), ed_camada_rochosa);
    s = nova_secao(QStringLiteral("Execução e equipe"));
    s->addRow(QStringLiteral("Data início:"), ed_data_ini);
    s->addRow(QStringLiteral("Data fim:"), ed_data_fim);
    s->addRow(QStringLiteral("Operador:"), ed_operador);
    s->addRow(QStringLiteral("Equipamento:"), ed_equipamento);
    s->addRow(QStringLiteral("Sondador:"), ed_sondador);
    s->addRow(QStringLiteral("Auxiliares:"), ed_auxiliares);
    s->addRow(QStringLiteral("Classificado por:"), ed_classificado);
    s->addRow(QStringLiteral("Aprovado por:"), ed_aprovado);
    s = nova_secao(QStringLiteral("Observações dos técnicos"));
    // Added without a label, the box spans the full width of the form.
    s->addRow(ed_obs);
}

// Starts from a blank borehole, so whatever the form does not show has to be carried over by a
// caller that replaces an existing one. Apart from the name, texts are returned exactly as typed,
// surrounding blanks included.
FuroMisto FuroMistoDialog::para_furo() const {
    FuroMisto f;
    f.nome = ed_nome->text().trimmed();
    // Tests the position, not the text; −1, no selection, counts as no link too.
    f.furo_spt_nome = cb_spt->currentIndex() <= 0 ? QString() : cb_spt->currentText();
    f.local = ed_local->text();
    f.prof_inicio_rot = sp_inicio_rot->value();
    f.coord_n = ed_coord_n->text();
    f.coord_e = ed_coord_e->text();
    f.cota_boca = ed_cota->text();
    f.dir_incl = ed_dir_incl->text();
    f.diametro_furo = ed_diametro->text();
    f.revestimento = ed_revestimento->text();
    f.num_caixas = ed_caixas->text();
    f.prof_camada_rochosa = ed_camada_rochosa->text();
    f.data_ini = ed_data_ini->text();
    f.data_fim = ed_data_fim->text();
    f.operador = ed_operador->text();
    f.equipamento = ed_equipamento->text();
    f.sondador = ed_sondador->text();
    f.auxiliares = ed_auxiliares->text();
    f.classificado_por = ed_classificado->text();
    f.aprovado_por = ed_aprovado->text();
    f.observacoes = ed_obs->toPlainText();
    return f;
}

}  // namespace taludex::ui
