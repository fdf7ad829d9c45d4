#pragma once
// The project open in the window. Pages edit it in place and then say that it
// changed; whoever shows it listens, and the window knows whether there is
// anything left unsaved.
#include <QObject>

#include "core/taludex_models.h"

namespace taludex::ui {

class ProjetoAberto : public QObject {
    Q_OBJECT

public:
    enum class Mudanca {
        Edicao,   // a value edited where it is shown: nothing else reloads
        Valores,  // values inside the boreholes or the billing: the overview is recomputed
        Tudo,     // the set of boreholes, the contract or the whole work: every page reloads
    };
    Q_ENUM(Mudanca)

    explicit ProjetoAberto(models::Projeto dados = {}, QObject* pai = nullptr)
        : QObject(pai), dados_(std::move(dados)), gravado_(dados_) {}

    models::Projeto& dados() { return dados_; }
    const models::Projeto& dados() const { return dados_; }

    // Whether the project differs from what was last saved or loaded.
    bool modificado() const { return modificado_; }

    // A page changed the project. Changing a value and changing it back, or
    // applying what is already there, leaves nothing unsaved.
    void mudou(Mudanca m) {
        marcar(dados_ != gravado_);
        emit alterado(m);
    }
    // The project as it stands is the one on disk.
    void salvo() {
        gravado_ = dados_;
        marcar(false);
    }

signals:
    void alterado(taludex::ui::ProjetoAberto::Mudanca m);
    void modificado_mudou(bool modificado);

private:
    void marcar(bool m) {
        if (m == modificado_) return;
        modificado_ = m;
        emit modificado_mudou(m);
    }

    models::Projeto dados_;
    models::Projeto gravado_;  // as last saved or loaded
    bool modificado_ = false;
};

}  // namespace taludex::ui
