#pragma once
// The "Empresa / RT" page: the company, the technical responsible and the bank
// and PIX data that the reports print. Fields reach the records on "Aplicar
// tudo" or when the project is saved (until then they count as unsaved); the
// page is built once and never reloaded.
#include "taludex_pagina.h"

class QComboBox;
class QLineEdit;

namespace taludex::ui {

class PaginaEmpresa : public Pagina {
    Q_OBJECT

public:
    explicit PaginaEmpresa(Janela& j);

    void _aplicar_empresa();
    // The fields into the project, without a word.
    void _aplicar_silencioso();
    void _pick_logo();
    void _pick_assin();
    // A chosen picture's copy in the data folder, into the field.
    void _usar_copia(const QString& escolhido, QLineEdit* campo);

    QLineEdit* emp_nome = nullptr;
    QLineEdit* emp_subtitulo = nullptr;
    QLineEdit* emp_endereco = nullptr;
    QLineEdit* emp_contato = nullptr;
    QLineEdit* emp_logo = nullptr;
    QLineEdit* rt_nome = nullptr;
    QLineEdit* rt_profissao = nullptr;
    QLineEdit* rt_registro = nullptr;
    QLineEdit* rt_assinatura = nullptr;
    QLineEdit* emp_banco = nullptr;
    QLineEdit* emp_agencia = nullptr;
    QLineEdit* emp_conta = nullptr;
    QLineEdit* emp_chave_pix = nullptr;
    QLineEdit* emp_titular_pix = nullptr;
    QLineEdit* emp_cor = nullptr;
    QLineEdit* emp_cnpj = nullptr;
    QLineEdit* emp_cidade = nullptr;
    QLineEdit* emp_uf = nullptr;
    QLineEdit* emp_telefone = nullptr;
    QLineEdit* emp_email = nullptr;
    QLineEdit* emp_site = nullptr;
    QLineEdit* emp_cor_secundaria = nullptr;
    // The key's type (chave_pix::TIPOS, in order); an older file shows the
    // type its key looks like.
    QComboBox* cb_tipo_chave_pix = nullptr;

private:
    void _da_tela(models::Empresa& emp, models::ResponsavelTecnico& rt) const;
    // Why the PIX key on the page is no key of its type; nothing when it is
    // one (or empty).
    std::optional<QString> _chave_recusada() const;
    bool _tipo_escolhido = false;
    bool _adivinhando = false;
    bool _difere() const;
};

}  // namespace taludex::ui
