#pragma once
// One photo of a borehole's photo record: its file, title, type, depth, date
// and remark.
#include <QStringList>

#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace taludex::ui {

class Interacao;

// The kinds of photo offered, in order.
extern const QStringList TIPOS_FOTO;

class FotoDialog : public FormularioDialog {
public:
    // Shows `foto`, or a new photo ("Campo", depth 0) when there is none.
    FotoDialog(Interacao& interacao, const models::FotoFuro* foto = nullptr, QWidget* pai = nullptr);

    // The file dialog; a chosen picture goes into "Arquivo:".
    void _pick();
    // A new photo with the dialog's values, texts stripped of surrounding
    // blanks; no annotations.
    models::FotoFuro para_foto() const;
    // OK: a file typed by hand that is no picture is refused there, as a
    // chosen one is; the file the record already held is left as it is.
    void accept() override;

    QLineEdit* ed_arquivo = nullptr;
    QPushButton* btn_procurar = nullptr;
    QLineEdit* ed_titulo = nullptr;
    QComboBox* cb_tipo = nullptr;
    QDoubleSpinBox* sp_profundidade = nullptr;
    QLineEdit* ed_data = nullptr;
    QLineEdit* ed_observacao = nullptr;

private:
    Interacao& interacao_;
    QString arquivo_inicial_;
};

}  // namespace taludex::ui
