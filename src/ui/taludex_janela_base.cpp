#include "ui/taludex_janela_base.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

#include "core/taludex_config.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_paginas.h"

namespace taludex::ui {

QFrame* JanelaBase::_card() {
    auto* f = new QFrame;
    f->setObjectName("Card");
    return f;
}

QVBoxLayout* JanelaBase::_ph(const QString& titulo, const QString& subtitulo) {
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setObjectName("PageTitle");
    auto* s = new QLabel(subtitulo);
    s->setObjectName("PageSub");
    v->addWidget(t);
    v->addWidget(s);
    return v;
}

void JanelaBase::_publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                           const std::function<Anuncio(const QString&)>& sucesso) {
    // A document shows what the screen shows: the cell being typed and the
    // forms not applied yet go in first.
    if (auto erro = aberto().aplicar_pendentes()) {
        _toast(*erro, true);
        return;
    }
    QString caminho;
    try {
        caminho = config::path_text(escrever());
    } catch (const std::exception& e) {
        _toast(falha + QStringLiteral("\n") + QString::fromUtf8(e.what()), true);
        return;
    } catch (...) {
        _toast(falha + QStringLiteral("\nerro desconhecido."), true);
        return;
    }
    const bool aberto = interacao().tentar_abrir(caminho);
    const Anuncio anuncio = sucesso(config::path_text(config::text_path(caminho).filename()));
    // The file on screen and the status line say it was written: no box to
    // close after every document.
    if (aberto && !anuncio.alerta) return;
    // Without a program for PDFs the file would be written and never seen:
    // say where it is. One notice either way: the one that names the file
    // and offers its folder.
    QString texto = anuncio.texto;
    if (!aberto)
        texto += QStringLiteral(
            "\n\nNenhum programa para abrir PDF foi encontrado neste computador: "
            "use \"Abrir pasta\" para chegar ao arquivo.");
    interacao().aviso_arquivo(widget(), texto, caminho);
}

void JanelaBase::_refresh_all() {
    for (Pag p : ordem_refresh_geral())
        if (auto* pg = pagina(p)) pg->refresh_geral();
}

void JanelaBase::_refresh_dashboard() {
    if (auto* pg = pagina(Pag::Painel)) pg->refresh_geral();
}

void JanelaBase::_ouvir_mudancas(QObject* dono) {
    QObject::connect(&aberto(), &ProjetoAberto::alterado, dono, [this](Mudanca m) {
        if (m == Mudanca::Tudo)
            _refresh_all();
        else if (m == Mudanca::Valores)
            _refresh_dashboard();
    });
}

void JanelaBase::_ao_mostrar(Pag p) {
    if (auto* pg = pagina(p); pg && descricao(p).recarrega_ao_mostrar) pg->refresh();
}

}  // namespace taludex::ui
