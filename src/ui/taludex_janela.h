#pragma once
// The small interface through which every page reaches the main window, and
// the protocol every page follows.
#include <QString>

#include <filesystem>
#include <functional>

#include "core/taludex_models.h"

class QFrame;
class QVBoxLayout;
class QWidget;

namespace taludex::ui {

class Interacao;

class Janela {
public:
    virtual ~Janela() = default;

    virtual models::Projeto& projeto() = 0;
    // The current borehole, shared by every page, as an index into
    // projeto().furos (-1 for none): an index survives the list growing.
    virtual int furo_atual_idx() const = 0;
    virtual void set_furo_atual(int idx) = 0;
    models::Furo* furo_atual() {
        int i = furo_atual_idx();
        auto& furos = projeto().furos;
        return (i >= 0 && i < int(furos.size())) ? &furos[size_t(i)] : nullptr;
    }
    // Id of the current work in the works registry.
    virtual QString& obra_id() = 0;

    virtual QWidget* widget() = 0;  // parent of dialogs
    virtual Interacao& interacao() = 0;

    virtual QFrame* _card() = 0;
    virtual QVBoxLayout* _ph(const QString& titulo, const QString& subtitulo) = 0;
    virtual void _update_status(const QString& msg) = 0;
    virtual void _toast(const QString& msg, bool erro = false) = 0;
    virtual void _goto(int pagina) = 0;
    virtual void _refresh_all() = 0;
    virtual void _refresh_dashboard() = 0;
    virtual void _salvar() = 0;
    virtual void _abrir(const QString& caminho) = 0;

    virtual void _gerar_boletim() = 0;
    virtual void _gerar_sintetico() = 0;
    virtual void _gerar_relatorio_completo() = 0;
    virtual void _gerar_medicao() = 0;
    // Runs a PDF writer; on success opens the file and hands `sucesso` its
    // file name, on failure warns with `falha` and the writer's message.
    virtual void _publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                           const std::function<void(const QString& nome_arquivo)>& sucesso) = 0;
};

// A page of the stack. Built once, in stack order, while the window is built;
// it owns its widgets and reaches the window only through Janela.
class Pagina {
public:
    explicit Pagina(Janela& j) : janela(j) {}
    virtual ~Pagina() = default;
    Pagina(const Pagina&) = delete;
    Pagina& operator=(const Pagina&) = delete;

    virtual QWidget* create_page() = 0;
    // Reloads the page when _goto shows it (pages that have such a refresher).
    virtual void refresh() {}
    // This page's share of _refresh_all.
    virtual void refresh_geral() {}

protected:
    Janela& janela;
};

}  // namespace taludex::ui
