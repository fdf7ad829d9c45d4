#pragma once
// The identification of one borehole: kind, number, dates, elevation, casing,
// final depth, water levels, coordinates, driller, observation, draft flag.
#include <QDialog>

#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace taludex::ui {

class FuroDialog : public QDialog {
public:
    // Shows `furo`'s values, or those of a default borehole.
    explicit FuroDialog(const models::Furo& furo = {}, QWidget* pai = nullptr);

    // Copies the dialog's values into `furo`; the fields it does not show
    // keep theirs.
    void para_furo(models::Furo& furo) const;

    QComboBox* cb_tipo = nullptr;
    QLineEdit* ed_numero = nullptr;
    QLineEdit* ed_descricao = nullptr;
    QLineEdit* ed_inicio = nullptr;
    QLineEdit* ed_termino = nullptr;
    CampoNumero* sp_cota = nullptr;
    CampoNumero* sp_revestimento = nullptr;
    CampoNumero* sp_limite = nullptr;
    // The initial, stabilised and final water levels, each empty while the
    // borehole has no such reading; all three off while "Não encontrado" is
    // ticked.
    CampoNumero* sp_na = nullptr;
    CampoNumero* sp_na_estabilizado = nullptr;
    CampoNumero* sp_na_final = nullptr;
    QCheckBox* chk_na_ausente = nullptr;
    QLineEdit* ed_coordenadas = nullptr;
    // What the coordinates read as: E and N, or latitude and longitude with
    // where they fall on the UTM grid, or why nothing could be read.
    QLabel* lbl_coordenadas = nullptr;
    QLineEdit* ed_datum = nullptr;
    QLineEdit* ed_sondador = nullptr;
    QLineEdit* ed_observacao = nullptr;
    QCheckBox* chk_rascunho = nullptr;
    // Driving system and, for a rig, its energy ratio (%; empty when unknown).
    QComboBox* cb_sistema = nullptr;
    CampoNumero* sp_eficiencia = nullptr;
};

}  // namespace taludex::ui
