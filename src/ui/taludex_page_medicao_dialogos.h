#pragma once
// The three dialogs of the billing page: one priced item, one line of the
// calculation memory, and the pricing rule that generates items.
#include <QDialog>

#include "core/taludex_models.h"
#include "geotech/taludex_cobranca.h"
#include "ui/taludex_formulario.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace taludex::ui {

// The charging types, in the order the item dialog offers them.
inline const QStringList TIPOS_COBRANCA = {QStringLiteral("metro"), QStringLiteral("furo"),
                                           QStringLiteral("taxa_fixa"), QStringLiteral("furo_mais_metro")};
// What the user reads for each charging type, in the same order.
inline const QStringList ROTULOS_COBRANCA = {QStringLiteral("Metro"), QStringLiteral("Furo"),
                                             QStringLiteral("Taxa fixa"), QStringLiteral("Furo + metro")};
// The units offered; any typed unit is accepted as well.
inline const QStringList UNIDADES_MEDICAO = {
    QStringLiteral("m"),  QStringLiteral("equipe"), QStringLiteral("furo"), QStringLiteral("vb"),
    QStringLiteral("un"), QStringLiteral("h"),      QStringLiteral("dia")};

class ItemMedicaoDialog : public QDialog {
public:
    // Shows `item`, or a blank item when there is none. `linhas` are the
    // boreholes an item "Furo + metro" is worked from (the calculation
    // memory, or the work's boreholes when it is empty).
    explicit ItemMedicaoDialog(const models::ItemMedicao* item = nullptr, QWidget* pai = nullptr,
                               std::vector<models::DetalheMedicao> linhas = {});

    models::ItemMedicao para_item() const;
    // The charging type chosen, as stored ("metro", "furo_mais_metro"...).
    QString tipo() const;
    void escolher_tipo(const QString& tipo);
    // Shows the per-borehole rows and their note only for "furo_mais_metro".
    void _tipo_changed();
    // For "furo_mais_metro", works the total from the boreholes as it is
    // typed and holds it as quantity 1 × that value, the figures every reader
    // of the file multiplies.
    void _recalcular();

    QLineEdit* ed_descricao = nullptr;
    QComboBox* cb_tipo = nullptr;
    CampoNumero* sp_medido = nullptr;
    QComboBox* cb_unidade = nullptr;
    CampoNumero* sp_valor = nullptr;
    CampoNumero* sp_valor_furo = nullptr;
    CampoNumero* sp_prof_base = nullptr;
    CampoNumero* sp_adicional = nullptr;
    QLabel* lbl_nota = nullptr;
    // "3 furos × R$ 900,00 + 12,60 m × R$ 85,00 = R$ 3.771,00".
    QLabel* lbl_calculo = nullptr;

private:
    QFormLayout* form_ = nullptr;
    std::vector<models::DetalheMedicao> linhas_;
};

class DetalheMedicaoDialog : public QDialog {
public:
    explicit DetalheMedicaoDialog(const models::DetalheMedicao* detalhe = nullptr, QWidget* pai = nullptr);

    models::DetalheMedicao para_detalhe() const;

    QLineEdit* ed_sondagem = nullptr;
    QLineEdit* ed_termino = nullptr;
    CampoNumero* sp_executado = nullptr;
    CampoNumero* sp_medido = nullptr;
    QLineEdit* ed_coordenadas = nullptr;
    QLineEdit* ed_observacao = nullptr;
};

using cobranca::RegraMedicao;

class RegraMedicaoDialog : public QDialog {
public:
    explicit RegraMedicaoDialog(QWidget* pai = nullptr);

    RegraMedicao valores() const;

    CampoNumero* valor_furo = nullptr;
    CampoNumero* prof_base = nullptr;
    CampoNumero* valor_add = nullptr;
    CampoNumero* taxa_agua = nullptr;
    CampoNumero* avanco_cone_qtd = nullptr;
    CampoNumero* avanco_cone_vu = nullptr;
    CampoNumero* mob = nullptr;
};

}  // namespace taludex::ui
