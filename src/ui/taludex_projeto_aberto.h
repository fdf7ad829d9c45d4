#pragma once
// The project open in the window: the work (contract, boreholes, billing,
// sketches, mixed boreholes) with the company and quick expressions of
// projeto.json, and the cover settings that every work shares. Pages edit it in
// place and then say that it changed; whoever shows it listens, and the window
// knows whether anything is left unsaved — including what is typed on a page
// but not applied yet.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "core/taludex_obras.h"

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

    // Something a page shows that the project does not hold yet: a form that
    // takes effect with its "Aplicar", the cell being typed. It counts as
    // unsaved the moment it differs, and is brought in before anything is
    // saved or written.
    struct Pendencia {
        QPointer<QObject> dono;  // the page; nothing is asked of it once it is gone
        QString nome;            // what the close question names ("Contrato")
        std::function<bool()> difere;
        // Brings it into the project; the message for the user when its text
        // cannot be read (then nothing of it is taken).
        std::function<std::optional<QString>()> aplicar;
        // The part of the project it belongs to, as nao_salvo names it
        // ("Contrato"): with that part changed too, the question names it once.
        QString parte = {};
    };

    // What a save wrote, or why it stopped.
    struct Gravacao {
        std::filesystem::path projeto;  // projeto.json, once written
        QString erro;                   // empty when every file was written
    };

    // The mixed boreholes and the cover settings are read from their files in
    // the data folder.
    explicit ProjetoAberto(models::Projeto dados = {}, QObject* pai = nullptr);

    models::Projeto& dados() { return dados_; }
    const models::Projeto& dados() const { return dados_; }
    std::vector<mista::FuroMisto>& mistos() { return mistos_; }
    const std::vector<mista::FuroMisto>& mistos() const { return mistos_; }
    capa::CapaConfig& capa() { return capa_; }
    const capa::CapaConfig& capa() const { return capa_; }
    // What reading the mixed boreholes' file found wrong, for the user; empty when all was read.
    const QString& aviso_mistos() const { return aviso_mistos_; }
    // False while the list stands for a mixed boreholes' file that could not
    // be read at all (until another work is loaded or the list is saved):
    // a document must not pass for complete without them.
    bool mistos_legiveis() const { return mistos_legiveis_; }
    // Why the cover settings' file could not be read (it was kept aside),
    // while the defaults shown in its place stand unchanged and unsaved;
    // empty when it was read, is absent, or the user has edited or saved the
    // settings since. Those defaults must not make a document.
    QString aviso_capa() const { return capa_ == capa_gravada_ ? aviso_capa_ : QString(); }

    // The open work, as the registry stores it under `id`.
    obras::Obra obra(const QString& id) const;
    // Puts a work of the registry in place of the open one; the company, the
    // responsible, the quick expressions and the cover settings stay. The
    // caller sets the current borehole, then says mudou(Tudo).
    void trocar_obra(obras::Obra obra);

    // Whether anything differs from what was last saved or loaded.
    bool modificado() const { return modificado_; }
    // What is unsaved, in the user's words ("Sondagens e planilhas", "Contrato").
    QStringList nao_salvo() const;

    // A page changed the project. Changing a value and changing it back, or
    // applying what is already there, leaves nothing unsaved.
    void mudou(Mudanca m);
    // A page's pending text changed: the unsaved mark follows it.
    void reavaliar() { marcar(calcular()); }

    void registrar(Pendencia p);
    // Brings every pending text into the project; the first message of one
    // that cannot be read (what was applied before it stays applied).
    std::optional<QString> aplicar_pendentes();

    // Writes projeto.json, and the mixed boreholes' and the cover's files when
    // they changed; each part written counts as saved. Stops at the first
    // failure, with its message.
    Gravacao gravar();
    // Writes the cover settings alone (their page saves them at once); throws
    // io::ErroGravacao with the reason.
    void gravar_capa();
    // The project as it stands is the one on disk.
    void salvo();

signals:
    void alterado(taludex::ui::ProjetoAberto::Mudanca m);
    void modificado_mudou(bool modificado);

private:
    bool calcular() const;
    void marcar(bool m);
    bool projeto_difere() const;

    models::Projeto dados_;
    models::Projeto gravado_;  // as last saved or loaded
    std::vector<mista::FuroMisto> mistos_;
    std::vector<mista::FuroMisto> mistos_gravados_;
    capa::CapaConfig capa_;
    capa::CapaConfig capa_gravada_;
    QString aviso_mistos_;
    bool mistos_legiveis_ = true;
    std::vector<Pendencia> pendencias_;
    bool modificado_ = false;
    QString aviso_capa_;
};

}  // namespace taludex::ui
