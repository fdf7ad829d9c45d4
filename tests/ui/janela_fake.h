#pragma once
// A stand-in for the main window in the tests of the data-entry pages: it
// holds a project and the current borehole, hosts the pages under test in a
// shown widget, answers every modal exchange from a script, and records what
// the pages asked of it.
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/taludex_config.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_janela.h"

namespace taludex::test {

class JanelaFake : public QWidget, public ui::Janela {
public:
    explicit JanelaFake(models::Projeto p = {}) : proj(std::move(p)) {
        atual = proj.furos.empty() ? -1 : 0;
        lay = new QVBoxLayout(this);
        resize(1280, 820);
    }

    // Builds a page as the window does and keeps it under its stack index.
    template <class P>
    P& montar(int indice) {
        auto pg = std::make_unique<P>(*this);
        P& ref = *pg;
        QWidget* w = pg->create_page();
        lay->addWidget(w);
        paginas[indice] = std::move(pg);
        return ref;
    }

    models::Projeto& projeto() override { return proj; }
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
    void _goto(int p) override {
        gotos.push_back(p);
        if (auto it = paginas.find(p); it != paginas.end()) it->second->refresh();
    }
    void _refresh_all() override {
        ++refresh_all;
        for (int p : {2, 3, 4})
            if (auto it = paginas.find(p); it != paginas.end()) it->second->refresh_geral();
    }
    void _refresh_dashboard() override { ++refresh_dashboard; }
    void _salvar() override {}
    void _abrir(const QString&) override {}
    void _gerar_boletim() override { boletins.push_back(atual); }
    void _gerar_sintetico() override { ++sinteticos; }
    void _gerar_relatorio_completo() override { ++completos; }
    void _gerar_medicao() override {}
    // As the window does: the writer runs, its file is opened, a failure warns.
    void _publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                   const std::function<void(const QString&)>& sucesso) override {
        std::filesystem::path caminho;
        try {
            caminho = escrever();
        } catch (const std::exception& e) {
            _toast(falha + QStringLiteral("\n") + QString::fromUtf8(e.what()), true);
            return;
        }
        roteiro.abrir_externo(config::path_text(caminho));
        sucesso(config::path_text(caminho.filename()));
    }

    models::Projeto proj;
    int atual = -1;
    QString obra;
    ui::InteracaoRoteirizada roteiro;
    QVBoxLayout* lay = nullptr;
    std::map<int, std::unique_ptr<ui::Pagina>> paginas;

    std::vector<QString> status;
    std::vector<int> gotos;
    std::vector<int> boletins;  // current borehole at each log request
    int sinteticos = 0;
    int completos = 0;
    int refresh_all = 0;
    int refresh_dashboard = 0;
};

}  // namespace taludex::test
