#pragma once
// The soil-classification form: seven drop-downs and a live preview of the
// composed description. Embedded in the layer dialog.
#include <QString>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace taludex::ui {

class ClassificacaoWidget : public QWidget {
    Q_OBJECT

public:
    explicit ClassificacaoWidget(QWidget* parent = nullptr);

    // The sentence composed from the seven current choices.
    QString texto() const;
    // Shows a free text in the preview; emits nothing and keeps every choice.
    void set_texto_livre(const QString& texto);

    // Read and set by the layer dialog.
    QComboBox* cb_f1 = nullptr;   // 1st fraction
    QComboBox* cb_f2 = nullptr;   // 2nd fraction
    QComboBox* cb_c1 = nullptr;   // 1st complement
    QComboBox* cb_c2 = nullptr;   // 2nd complement (editable)
    QComboBox* cb_res = nullptr;  // resistance
    QComboBox* cb_cor = nullptr;  // colour (editable)
    QComboBox* cb_gen = nullptr;  // genesis
    QPlainTextEdit* preview = nullptr;
    QPushButton* btn_atualizar = nullptr;

signals:
    void descricao_changed(const QString& texto);

private:
    void _on_change();
    void _atualizar_previa();

    // Set while the dependent lists are refilled, whose own change signals
    // must not re-enter the handler.
    bool _rebuilding = false;
};

}  // namespace taludex::ui
