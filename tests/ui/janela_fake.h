#pragma once
// A stand-in for the main window in the tests of the data-entry pages: it
// holds a project and the current borehole, hosts the pages under test in a
// shown widget, answers every modal exchange from a script, and records what
// the pages asked of it.
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/taludex_config.h"
#include "support/interacao_roteirizada.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_janela.h"
#include "ui/taludex_paginas.h"

namespace taludex::test {

class JanelaFake : public QWidget, public ui::Janela {
public:
    explicit JanelaFake(models::Projeto p = {}) : aberto_(std::move(p)) {
        atual = proj.furos.empty() ? -1 : 0;
        lay = new QVBoxLayout(this);
        resize(1280, 820);
        // As the window does: a change reloads what shows it.
        QObject::connect(&aberto_, &ui::ProjetoAberto::alterado, this, [this](ui::Mudanca m) {
            mudancas.push_back(m);
            if (m == ui::Mudanca::Tudo)
                _refresh_all();
            else if (m == ui::Mudanca::Valores)
                _refresh_dashboard();
        });
    }

    ~JanelaFake() override {
        // As the window does: the pages go while the project and the script live.
        for (auto& [id, pg] : paginas) delete pg;
    }

    // Builds a page as the window does and keeps it under its name.
    template <class P>
    P& montar(ui::Pag id) {
        auto* pg = new P(*this);
        lay->addWidget(pg);
        paginas[id] = pg;
        return *pg;
    }

    ui::ProjetoAberto& aberto() override { return aberto_; }
    int furo_atual_idx() const override { return atual; }
    void set_furo_atual(int idx) override { atual = (idx >= 0 && idx < int(proj.furos.size())) ? idx : -1; }
    QString& obra_id() override { return obra; }
    QWidget* widget() override { return this; }
    ui::Interacao& interacao() override { return roteiro; }

    QFrame* _card() override {
        auto* f = new QFrame;
        f->setObjectName(QStringLiteral("Card"));
        return f;
    }
    QVBoxLayout* _ph(const QString& titulo, const QString& subtitulo) override {
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        auto* t = new QLabel(titulo);
        t->setObjectName(QStringLiteral("PageTitle"));
        auto* s = new QLabel(subtitulo);
        s->setObjectName(QStringLiteral("PageSub"));
        v->addWidget(t);
        v->addWidget(s);
        return v;
    }
    void _update_status(const QString& msg) override { status.push_back(msg); }
    void _toast(const QString& msg, bool erro = false) override { roteiro.aviso(this, msg, erro); }
    void _goto(ui::Pag p) override {
        gotos.push_back(p);
        if (auto it = paginas.find(p); it != paginas.end() && ui::descricao(p).recarrega_ao_mostrar)
            it->second->refresh();
    }
    // The window's full refresh, over the pages this stand-in hosts.
    void _refresh_all() {
        ++refresh_all;
        for (ui::Pag p : ui::ordem_refresh_geral())
            if (auto it = paginas.find(p); it != paginas.end()) it->second->refresh_geral();
    }
    void _refresh_dashboard() {
        ++refresh_dashboard;
        if (auto it = paginas.find(ui::Pag::Painel); it != paginas.end()) it->second->refresh_geral();
    }
    bool _salvar() override {
        ++salvamentos;
        aberto_.salvo();
        return true;
    }
    void _abrir(const QString& caminho) override { roteiro.abrir_externo(caminho); }
    // As the window does: the writer runs, its file is opened, a failure warns.
    void _publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                   const std::function<QString(const QString&)>& sucesso) override {
        std::filesystem::path caminho;
        try {
            caminho = escrever();
        } catch (const std::exception& e) {
            _toast(falha + QStringLiteral("\n") + QString::fromUtf8(e.what()), true);
            return;
        }
        publicados.push_back({atual, config::path_text(caminho)});
        const bool aberto = roteiro.tentar_abrir(config::path_text(caminho));
        roteiro.aviso_arquivo(nullptr, sucesso(config::path_text(caminho.filename())),
                              config::path_text(caminho));
        if (!aberto)
            _toast(QStringLiteral("Nenhum programa para abrir PDF: ") + config::path_text(caminho), true);
    }

    ui::ProjetoAberto aberto_;
    models::Projeto& proj = aberto_.dados();
    int atual = -1;
    QString obra;
    taludex::test::InteracaoRoteirizada roteiro;
    QVBoxLayout* lay = nullptr;
    std::map<ui::Pag, ui::Pagina*> paginas;  // children of this widget

    struct Publicado {
        int furo_atual;  // the current borehole when it was written
        QString caminho;
    };
    std::vector<QString> status;
    std::vector<ui::Pag> gotos;
    std::vector<Publicado> publicados;  // every document written through _publicar
    std::vector<ui::Mudanca> mudancas;  // every change the pages announced
    int salvamentos = 0;
    int refresh_all = 0;
    int refresh_dashboard = 0;
};

// A page over the stand-in window, shown and loaded as the window loads it
// when the user goes to it.
template <class P, ui::Pag ID>
class NaJanela : public ::testing::Test {
protected:
    void abrir(models::Projeto p = {}) {
        j = std::make_unique<JanelaFake>(std::move(p));
        pg = &j->template montar<P>(ID);
        j->show();
        pg->refresh();
    }

    std::unique_ptr<JanelaFake> j;
    P* pg = nullptr;
};

}  // namespace taludex::test
