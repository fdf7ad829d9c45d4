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
#include "ui/taludex_janela_base.h"
#include "ui/taludex_paginas.h"

namespace taludex::test {

class JanelaFake : public QWidget, public ui::JanelaBase {
public:
    explicit JanelaFake(models::Projeto p = {}) : aberto_(std::move(p)) {
        atual = proj.furos.empty() ? -1 : 0;
        lay = new QVBoxLayout(this);
        resize(1280, 820);
        QObject::connect(&aberto_, &ui::ProjetoAberto::alterado, this,
                         [this](ui::Mudanca m) { mudancas.push_back(m); });
        // As the window does: a change reloads what shows it.
        _ouvir_mudancas(this);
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

    void _update_status(const QString& msg) override { status.push_back(msg); }
    void _toast(const QString& msg, bool erro = false) override { roteiro.aviso(this, msg, erro); }
    void _goto(ui::Pag p) override {
        gotos.push_back(p);
        _ao_mostrar(p);
    }
    // The window's full refresh and overview, over the pages this stand-in
    // hosts, counted.
    void _refresh_all() override {
        ++refresh_all;
        JanelaBase::_refresh_all();
    }
    void _refresh_dashboard() override {
        ++refresh_dashboard;
        JanelaBase::_refresh_dashboard();
    }
    ui::Pagina* pagina(ui::Pag p) const override {
        const auto it = paginas.find(p);
        return it != paginas.end() ? it->second : nullptr;
    }
    bool _salvar() override {
        ++salvamentos;
        aberto_.salvo();
        return true;
    }
    void _abrir(const QString& caminho) override { roteiro.abrir_externo(caminho); }
    // The window's publishing, keeping each file written.
    void _publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                   const std::function<ui::Anuncio(const QString&)>& sucesso) override {
        JanelaBase::_publicar(
            [&] {
                auto caminho = escrever();
                publicados.push_back({atual, config::path_text(caminho)});
                return caminho;
            },
            falha, sucesso);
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
