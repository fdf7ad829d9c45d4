#pragma once
// The "Capa Personalizada" page: the company's cover and header settings —
// logo, identity, colours, report title, free text, extra pictures and the
// three header lines — previewed as a PDF and saved to their own file, by
// this page's button or with the project. What the page shows is the open
// settings every document uses. The page is built once and never reloaded, so
// unsaved edits survive leaving it.
#include <QString>

#include "core/taludex_capa.h"
#include "taludex_pagina.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace taludex::ui {

class ColorButton;

class PaginaCapa : public Pagina {
    Q_OBJECT

public:
    explicit PaginaCapa(Janela& j);

    void _pick_logo();
    void _add_imagem();
    void _del_imagem();
    void _salvar_tudo();
    void _gerar_preview();
    void _atualizar_preview_logo(const QString& caminho);
    capa::CapaConfig _ler_conf_da_tela() const;
    // Makes the open settings what the page shows.
    void _sincronizar();

    // Where the preview is written: the system's temporary folder.
    static QString caminho_preview();

    QLineEdit* capa_logo_path = nullptr;
    QLabel* capa_logo_preview = nullptr;
    QLineEdit* capa_empresa = nullptr;
    QLineEdit* capa_subtitulo = nullptr;
    QLineEdit* capa_cnpj = nullptr;
    QLineEdit* capa_endereco = nullptr;
    QLineEdit* capa_cidade_uf = nullptr;
    QLineEdit* capa_telefone = nullptr;
    QLineEdit* capa_email = nullptr;
    QLineEdit* capa_site = nullptr;
    ColorButton* capa_cor1_btn = nullptr;
    ColorButton* capa_cor2_btn = nullptr;
    QCheckBox* capa_cores_proprias = nullptr;
    QLineEdit* capa_titulo_rel = nullptr;
    QLineEdit* capa_subtitulo_rel = nullptr;
    QPlainTextEdit* capa_obs = nullptr;
    QListWidget* capa_img_list = nullptr;
    QLineEdit* capa_cab1 = nullptr;
    QLineEdit* capa_cab2 = nullptr;
    QLineEdit* capa_cab3 = nullptr;

    // The settings loaded when the page was built, replaced by each save.
    capa::CapaConfig _capa_conf;
};

}  // namespace taludex::ui
