#pragma once
// The small interface through which every page reaches the main window, and
// the protocol every page follows.
#include <QString>

#include <filesystem>
#include <functional>

#include "core/taludex_models.h"
#include "ui/taludex_projeto_aberto.h"

class QFrame;
class QVBoxLayout;
class QWidget;

namespace taludex::ui {

class Interacao;

// The pages of the window, in stack order.
enum class Pag {
    Painel,
    Contrato,
    Sondagens,
    Planilha,
    Camadas,
    Fotos,
    Croqui,
    Permeabilidade,
    Criterios,
    Expressoes,
    Capa,
    Empresa,
    Medicao,
    Mista,
    Estacas,
    Perfil,
};
// How many pages there are: the last one's number and one.
inline constexpr int N_PAGINAS = int(Pag::Perfil) + 1;

using Mudanca = ProjetoAberto::Mudanca;

// What the window says of a document it wrote, beside its status line: the
// notice's text, and whether that notice holds something the user must read
// (a warning about the document), which is shown even when the file opened.
struct Anuncio {
    QString texto;
    bool alerta = false;
};

class Janela {
public:
    virtual ~Janela() = default;

    virtual ProjetoAberto& aberto() = 0;
    models::Projeto& projeto() { return aberto().dados(); }
    // Tells everyone who shows the project that a page changed it.
    void mudou(Mudanca m) { aberto().mudou(m); }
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
    virtual void _goto(Pag pagina) = 0;
    // Saves the project with its messages; false when it could not be saved.
    virtual bool _salvar() = 0;
    virtual void _abrir(const QString& caminho) = 0;

    // Writes a document, opens it and says so: runs the writer; on success
    // opens the file and hands `sucesso` its file name, which puts the
    // confirmation on the status line and returns the notice. The viewer
    // showing the file is confirmation enough: the notice, with the file's
    // full path and its folder, is shown only when it warns of something or
    // when no program opened the file. On failure warns with `falha` and the
    // writer's message. Every document goes through here.
    virtual void _publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                           const std::function<Anuncio(const QString& nome_arquivo)>& sucesso) = 0;
};

}  // namespace taludex::ui
