#pragma once
// The location sketch page: the pictures or plans that show where
// the boreholes of the work were made, copied into the sketch folder, listed
// and previewed.
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QLabel>

#include <memory>
#include <vector>

#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_tabela.h"

class QLineEdit;
class QTableWidget;

namespace taludex::ui {

class Interacao;

// A picture for the preview: decoded upright (EXIF orientation), at no more
// than what fits `caixa`, then scaled to fit it with its aspect kept. A null
// image when the file cannot be read as a picture.
QImage imagem_previa(const QString& caminho, QSize caixa);

// The preview area: a text, or a picture drawn fitted to the area, so that a
// picture never widens the column it stands in.
class PreviaCroqui : public QLabel {
public:
    explicit PreviaCroqui(QWidget* pai = nullptr);
    void mostrar_texto(const QString& texto);
    void mostrar_imagem(const QImage& img);
    const QImage& imagem() const { return imagem_; }

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    QImage imagem_;
};

class CroquiDialog : public FormularioDialog {
public:
    // Shows `croqui`, or a blank one when there is none. The file dialog of
    // "Procurar..." is asked through `interacao`.
    CroquiDialog(Interacao& interacao, const models::CroquiProjeto* croqui = nullptr, QWidget* pai = nullptr);

    // A new record, every text stripped of surrounding blanks.
    models::CroquiProjeto para() const;
    void _pick();
    // OK: a file typed by hand that cannot be read (a pipe, a folder) is
    // refused there, as a chosen one is; the record's own file is left be.
    void accept() override;

    QLineEdit* ed_titulo = nullptr;
    QLineEdit* ed_arquivo = nullptr;
    QPushButton* b_procurar = nullptr;
    QLineEdit* ed_coordenadas = nullptr;
    QLineEdit* ed_escala = nullptr;
    QLineEdit* ed_observacao = nullptr;

private:
    Interacao& interacao_;
    QString arquivo_inicial_;
};

class PaginaCroqui : public Pagina {
    Q_OBJECT

public:
    explicit PaginaCroqui(Janela& j);
    ~PaginaCroqui() override;

    void refresh() override;
    void refresh_geral() override { refresh(); }

    std::vector<models::CroquiProjeto>* _lst();
    void add();
    void edit();
    void delete_();
    void preview();

    QTableWidget* croqui_table = nullptr;
    PreviaCroqui* croqui_preview = nullptr;
    QLabel* croqui_obs = nullptr;

    // How many pictures were decoded for the preview (each file once while unchanged).
    int decodificacoes() const { return decodificacoes_; }

private:
    // The record the dialog made, with its file copied; nothing when the copy
    // failed (the user was told why).
    std::optional<models::CroquiProjeto> _com_copia(models::CroquiProjeto c);
    const QImage& _imagem(const QString& caminho);

    std::unique_ptr<EditorLista<models::CroquiProjeto>> editor_;
    struct Decodificada {
        QDateTime modificado;
        qint64 tamanho = -1;
        QImage imagem;
    };
    QHash<QString, Decodificada> cache_;
    int decodificacoes_ = 0;
};

}  // namespace taludex::ui
