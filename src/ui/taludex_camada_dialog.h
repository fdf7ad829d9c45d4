#pragma once
// Classifying one soil layer: the assisted seven-field form or a free text,
// the layer's top, and the N-SPT of the field sheet at that top, which presets
// the resistance.
#include <QDialog>

#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace taludex::ui {

class ClassificacaoWidget;

class CamadaDialog : public QDialog {
public:
    // `furo`, when given, is the borehole whose field sheet the N lookup reads.
    explicit CamadaDialog(const models::Camada& camada = {}, const models::Furo* furo = nullptr,
                          QWidget* pai = nullptr);

    // A new layer built from the dialog.
    models::Camada para_camada() const;

    void _buscar_nspt_da_planilha(double profundidade);
    void _nspt_para_resistencia(int n);
    // The units already given in the work, offered as the user types, so that
    // one unit is spelt the same in every borehole of a section.
    void sugerir_unidades(const QStringList& unidades);

    QTabWidget* tabs = nullptr;
    ClassificacaoWidget* classificacao = nullptr;
    CampoNumero* sp_topo = nullptr;
    // The stratigraphic unit; empty: the layer's family.
    QLineEdit* ed_unidade = nullptr;
    QPlainTextEdit* txt_livre = nullptr;
    QComboBox* cb_familia = nullptr;
    QSpinBox* sp_nspt = nullptr;
    QCheckBox* chk_auto = nullptr;
    QLabel* lbl_hint = nullptr;

private:
    void _descricao_composta(const QString& texto);

    const models::Furo* _furo = nullptr;
    // The last description the form put into the free text (at first, the
    // composition of the stored choices).
    QString _ultimo_composto;
    // Set while the dialog itself picks the resistance from N.
    bool _automatico = false;
};

}  // namespace taludex::ui
