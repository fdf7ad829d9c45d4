#pragma once
// The forms of the mixed-borehole page: one rotary run, one mixed borehole.
// Both are a scrolling column of titled sections over OK / Cancelar; their
// numbers are shown with a decimal point, as everything on that page.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace taludex::ui {

class Interacao;

// A number box showing a decimal point. A comma typed as the decimal mark (the
// Brazilian habit) is read as the point and shown as one, never dropped.
class CampoPonto : public CampoNumero {
public:
    CampoPonto(double minimo, double maximo, int casas, double valor, QWidget* pai = nullptr);

    QValidator::State validate(QString& texto, int& pos) const override;
    double valueFromText(const QString& texto) const override;
    void fixup(QString& texto) const override;
};

// A scrolling column of sections (a title and a form each) over OK / Cancelar.
class DialogoSecoes : public QDialog {
public:
    DialogoSecoes(const QString& titulo, int largura, int altura, bool titulo_section, QWidget* pai);

    QFormLayout* nova_secao(const QString& titulo);

private:
    QVBoxLayout* coluna_ = nullptr;
    bool titulo_section_;
};

class ManobDialog : public DialogoSecoes {
public:
    // Shows `manobra`, or a new run's defaults when there is none. OK asks
    // through `interacao` (Qt's boxes without one) before it keeps a run whose
    // end less its start is not its drilled length, or whose recovery passes
    // 100 %; "Não" leaves the dialog open as it was.
    explicit ManobDialog(const mista::ManobraRotativa* manobra = nullptr, QWidget* pai = nullptr,
                         Interacao* interacao = nullptr);

    // The run as the widgets show it; free texts trimmed of surrounding blanks.
    mista::ManobraRotativa para_manobra() const;
    // Recomputes the recovery figure from the two lengths.
    void _update_pr();
    // What OK asks the user to confirm about the run as shown; empty when
    // nothing.
    QStringList _a_conferir() const;
    void accept() override;

    CampoPonto* sp_prof_ini = nullptr;
    CampoPonto* sp_prof_fim = nullptr;
    QComboBox* cb_diametro = nullptr;
    QComboBox* cb_barrilete = nullptr;
    CampoPonto* sp_trecho = nullptr;
    CampoPonto* sp_recup = nullptr;
    QLabel* lbl_pr = nullptr;
    CampoPonto* sp_rqd = nullptr;  // whole per cent
    QComboBox* cb_grau_alt = nullptr;
    QComboBox* cb_coerencia = nullptr;
    QComboBox* cb_fraturamento = nullptr;
    QLineEdit* ed_perda = nullptr;
    QComboBox* cb_permeab = nullptr;
    QLineEdit* ed_k = nullptr;
    QPlainTextEdit* ed_litologia = nullptr;
    QPlainTextEdit* ed_descont = nullptr;

private:
    // The drilled length follows the two depths while it was their
    // difference when the user last left it.
    void _seguir_profundidades();
    Interacao* interacao_ = nullptr;
    bool segue_ = false;  // the drilled length is the depths' difference
};

class FuroMistoDialog : public DialogoSecoes {
public:
    // Shows `furo`, or a blank borehole; `furos_spt` are the open work's
    // boreholes offered as the SPT link.
    FuroMistoDialog(const mista::FuroMisto* furo, QWidget* pai, const std::vector<models::Furo>& furos_spt);

    // The borehole's own data (no runs, pictures or balloons): the name
    // trimmed, "(nenhum)" stored as an empty link.
    mista::FuroMisto para_furo() const;

    QLineEdit* ed_nome = nullptr;
    QComboBox* cb_spt = nullptr;
    QLineEdit* ed_local = nullptr;
    CampoPonto* sp_inicio_rot = nullptr;
    QLineEdit* ed_coord_n = nullptr;
    QLineEdit* ed_coord_e = nullptr;
    QLineEdit* ed_cota = nullptr;
    QLineEdit* ed_dir_incl = nullptr;
    QLineEdit* ed_diametro = nullptr;
    QLineEdit* ed_revestimento = nullptr;
    QLineEdit* ed_caixas = nullptr;
    QLineEdit* ed_camada_rochosa = nullptr;
    QLineEdit* ed_data_ini = nullptr;
    QLineEdit* ed_data_fim = nullptr;
    QLineEdit* ed_operador = nullptr;
    QLineEdit* ed_equipamento = nullptr;
    QLineEdit* ed_sondador = nullptr;
    QLineEdit* ed_auxiliares = nullptr;
    QLineEdit* ed_classificado = nullptr;
    QLineEdit* ed_aprovado = nullptr;
    QPlainTextEdit* ed_obs = nullptr;
};

}  // namespace taludex::ui
