#include "ui/taludex_furo_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "core/taludex_numeros.h"
#include "geotech/taludex_utm.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_expressoes_campo.h"

namespace taludex::ui {

namespace {

QString en(const numeros::CoordenadasEN& c) {
    return QStringLiteral("E %1 · N %2 m").arg(config::num_br(c.e, 2), config::num_br(c.n, 2));
}

// What the section will place the borehole by. `guardadas`: the numbers the
// borehole holds, which an unchanged text keeps.
QString lidas(const QString& texto, const std::optional<numeros::CoordenadasEN>& guardadas) {
    if (guardadas) return QStringLiteral("Lidas: ") + en(*guardadas);
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Sem coordenadas: o perfil geotécnico não tem onde\nposicionar a sondagem.");
    if (const auto c = numeros::ler_coordenadas(texto)) return QStringLiteral("Lidas: ") + en(*c);
    if (const auto g = numeros::ler_lat_long(texto)) {
        const auto fuso = utm::fuso_de(*g);
        return QStringLiteral("Lidas: latitude %1°, longitude %2°\nUTM %3: %4")
            .arg(config::num_br(g->lat, 6), config::num_br(g->lon, 6), fuso.texto(),
                 en(utm::para_utm(*g, fuso)));
    }
    return QStringLiteral("Não lidas: ") + numeros::motivo_sem_coordenadas(texto) +
           QStringLiteral(".\nEx.: “E 179.842,15 / N 8.247.615,30”\nou “-15,7801; -47,9292”");
}

}  // namespace

// The value is clamped before the box is built, so the range stays fixed instead of widening: an
// elevation of 12000 is shown as 9999, and para_furo writes 9999. A value that is not finite
// becomes 0.
static CampoNumero* spin(double minimo, double valor) {
    return CampoNumero::limitado(minimo, 9999, 2, valor);  // a value out of range is clamped here
}

// A water level's box: empty while the reading was not taken.
static CampoNumero* nivel(std::optional<double> valor) {
    CampoNumero* c = spin(-1, valor.value_or(0.0));
    if (valor) valor = std::clamp(*valor, -1.0, 9999.0);
    c->permitir_vazio(valor);
    return c;
}

FuroDialog::FuroDialog(const models::Furo& f, QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Sondagem"));
    setMinimumWidth(520);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    cb_tipo = new QComboBox;
    cb_tipo->addItems(
        {QStringLiteral("SP"), QStringLiteral("ST"), QStringLiteral("SR"), QStringLiteral("SM")});
    if (int i = cb_tipo->findText(f.tipo); i >= 0) cb_tipo->setCurrentIndex(i);
    ed_numero = new QLineEdit(f.numero);
    ed_descricao = new QLineEdit(f.descricao);
    ed_inicio = new QLineEdit(f.data_inicio);
    ed_termino = new QLineEdit(f.data_termino);
    sp_cota = spin(-9999, f.cota_boca);
    sp_revestimento = spin(0, f.revestimento);
    sp_limite = spin(0, f.limite_sondagem);
    // No level until one is measured: each box starts empty for a borehole
    // without that reading, and stays so unless the user types a level.
    sp_na = nivel(f.na_inicial);
    sp_na_estabilizado = nivel(f.na_estabilizado);
    sp_na_final = nivel(f.na_final);
    chk_na_ausente = new QCheckBox(QStringLiteral("Não encontrado"));
    chk_na_ausente->setChecked(f.na_ausente);
    // A borehole that found no water has no level to give.
    const auto ajustar_na = [this] {
        for (CampoNumero* c : {sp_na, sp_na_estabilizado, sp_na_final})
            c->setEnabled(!chk_na_ausente->isChecked());
    };
    ajustar_na();
    connect(chk_na_ausente, &QCheckBox::toggled, this, ajustar_na);
    ed_coordenadas = new QLineEdit(f.coordenadas);
    lbl_coordenadas = new QLabel;
    lbl_coordenadas->setObjectName(QStringLiteral("PageSub"));
    {
        std::optional<numeros::CoordenadasEN> guardadas;
        if (f.coord_e && f.coord_n) guardadas = numeros::CoordenadasEN{*f.coord_e, *f.coord_n};
        const auto mostrar = [this, guardadas, original = f.coordenadas](const QString& t) {
            lbl_coordenadas->setText(lidas(t, t == original ? guardadas : std::nullopt));
        };
        mostrar(f.coordenadas);
        connect(ed_coordenadas, &QLineEdit::textChanged, this, mostrar);
    }
    ed_datum = new QLineEdit(f.datum);
    ed_sondador = new QLineEdit(f.sondador);
    ed_observacao = new QLineEdit(f.observacao);
    oferecer_expressoes(ed_observacao);
    chk_rascunho = new QCheckBox(QStringLiteral("Rascunho — dados incompletos, completar depois"));
    chk_rascunho->setChecked(f.rascunho);

    form->addRow(QStringLiteral("Tipo:"), cb_tipo);
    form->addRow(QStringLiteral("Número:"), ed_numero);
    form->addRow(QStringLiteral("Descrição:"), ed_descricao);
    form->addRow(QStringLiteral("Início:"), ed_inicio);
    form->addRow(QStringLiteral("Término:"), ed_termino);
    form->addRow(QStringLiteral("Cota da boca (m):"), sp_cota);
    form->addRow(QStringLiteral("Revestimento (m):"), sp_revestimento);
    form->addRow(QStringLiteral("Limite sondagem (m):"), sp_limite);
    // The three readings side by side, each under its name, and "Não
    // encontrado" beside them: the dialog keeps to a laptop screen's height.
    auto* niveis = new QGridLayout;
    niveis->setContentsMargins(0, 0, 0, 0);
    niveis->setVerticalSpacing(2);
    const std::pair<const char*, CampoNumero*> leituras[] = {
        {"inicial", sp_na}, {"estabilizado", sp_na_estabilizado}, {"final", sp_na_final}};
    int col = 0;
    for (const auto& [nome, caixa] : leituras) {
        auto* rotulo = new QLabel(QString::fromUtf8(nome));
        rotulo->setObjectName(QStringLiteral("PageSub"));
        rotulo->setBuddy(caixa);
        niveis->addWidget(rotulo, 0, col);
        niveis->setColumnStretch(col, 1);
        caixa->setMinimumWidth(80);
        niveis->addWidget(caixa, 1, col++);
    }
    niveis->addWidget(chk_na_ausente, 1, col);
    form->addRow(QStringLiteral("Nível d'água (m):"), niveis);
    // What they read as, right under them.
    auto* coordenadas = new QVBoxLayout;
    coordenadas->setSpacing(2);
    coordenadas->addWidget(ed_coordenadas);
    coordenadas->addWidget(lbl_coordenadas);
    form->addRow(QStringLiteral("Coordenadas:"), coordenadas);
    form->addRow(QStringLiteral("Datum:"), ed_datum);
    form->addRow(QStringLiteral("Sondador:"), ed_sondador);
    form->addRow(QStringLiteral("Observação:"), ed_observacao);
    form->addRow(QStringLiteral("Status:"), chk_rascunho);
    cb_sistema = new QComboBox;
    cb_sistema->addItems({QStringLiteral("manual"), QStringLiteral("mecanizado")});
    cb_sistema->setCurrentIndex(f.sistema_cravacao.trimmed().toLower() == QLatin1String("mecanizado") ? 1
                                                                                                      : 0);
    sp_eficiencia = CampoNumero::limitado(0, 100, 1, f.eficiencia_energia.value_or(0.0));
    std::optional<double> er = f.eficiencia_energia;
    if (er) er = std::clamp(*er, 0.0, 100.0);
    sp_eficiencia->permitir_vazio(er);
    // The energy ratio is a rig's: a manual system has none to give.
    const auto ajustar = [this] { sp_eficiencia->setEnabled(cb_sistema->currentIndex() == 1); };
    ajustar();
    connect(cb_sistema, &QComboBox::currentIndexChanged, this, ajustar);
    form->addRow(QStringLiteral("Sistema de cravação:"), cb_sistema);
    form->addRow(QStringLiteral("Eficiência de energia (%):"), sp_eficiencia);
    lay->addLayout(form);
    // Long texts (an observation, coordinates) are read from their start.
    for (QLineEdit* e : {ed_numero, ed_descricao, ed_inicio, ed_termino, ed_coordenadas, ed_datum,
                         ed_sondador, ed_observacao})
        e->setCursorPosition(0);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Qt's own word for the button is English when no translation is installed.
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(botoes);
}

void FuroDialog::para_furo(models::Furo& f) const {
    const QString numero = ed_numero->text().trimmed();
    const QString tipo = cb_tipo->currentText(),
                  novo_numero = numero.isEmpty() ? QStringLiteral("001") : numero;
    // A whole imported name ("BH01") holds until the user renames the
    // borehole; a kind the list does not offer shows as "SP" and is no rename.
    const bool tipo_mudou = cb_tipo->findText(f.tipo) >= 0 && tipo != f.tipo;
    if (tipo_mudou || novo_numero != f.numero) f.nome_fixo.clear();
    f.tipo = tipo;
    f.numero = novo_numero;
    f.descricao = ed_descricao->text();
    f.data_inicio = ed_inicio->text();
    f.data_termino = ed_termino->text();
    f.cota_boca = sp_cota->value();
    f.revestimento = sp_revestimento->value();
    f.limite_sondagem = sp_limite->value();
    f.na_ausente = chk_na_ausente->isChecked();
    f.na_inicial = f.na_ausente ? std::nullopt : sp_na->valor();
    f.na_estabilizado = f.na_ausente ? std::nullopt : sp_na_estabilizado->valor();
    f.na_final = f.na_ausente ? std::nullopt : sp_na_final->valor();
    // An unchanged text keeps its numbers: they may have come from a file
    // that gives them apart from the text.
    if (ed_coordenadas->text() != f.coordenadas) models::definir_coordenadas(f, ed_coordenadas->text());
    f.datum = ed_datum->text();
    f.sondador = ed_sondador->text();
    f.observacao = ed_observacao->text();
    f.rascunho = chk_rascunho->isChecked();
    f.sistema_cravacao = cb_sistema->currentText();
    if (cb_sistema->currentIndex() == 1)
        f.eficiencia_energia = sp_eficiencia->valor();
    else
        f.eficiencia_energia.reset();
}

}  // namespace taludex::ui
