#pragma once
// What every window that hosts the pages does the same way: it makes the
// cards and page heads, publishes a
// document (write, open, say so) and passes the project's changes on to the
// pages that show them. The main window and the tests' stand-in both build
// on it, so the tests exercise this very code.
#include "ui/taludex_janela.h"

class QObject;

namespace taludex::ui {

class Pagina;

class JanelaBase : public Janela {
public:
    // The page `p`, or null when this window does not host it.
    virtual Pagina* pagina(Pag p) const = 0;

    QFrame* _card() override;
    QVBoxLayout* _ph(const QString& titulo, const QString& subtitulo) override;

    // Nothing escapes: every failure of the writer becomes the warning.
    void _publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                   const std::function<Anuncio(const QString& nome_arquivo)>& sucesso) override;

    // Reloads the pages that take part in the full refresh, in its order.
    virtual void _refresh_all();
    // Recomputes the overview.
    virtual void _refresh_dashboard();

protected:
    // From now on, every change the project signals reaches the pages: a
    // change of everything reloads them all, a change of values the overview.
    // `dono` holds the connection.
    void _ouvir_mudancas(QObject* dono);
    // Reloads `p` as it is shown, when the page table says it should.
    void _ao_mostrar(Pag p);
};

}  // namespace taludex::ui
