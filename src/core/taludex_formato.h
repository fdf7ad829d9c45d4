#pragma once
// Reading and writing a whole work (the project and its mixed boreholes) in a
// file format. The program's own JSON files are one format, exchange formats
// (AGS4) others; the window and the command line reach each through this one
// interface. A format knows records, never widgets or PDFs; a read builds the
// whole work in memory, for the caller to apply in one step.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/taludex_mista.h"
#include "core/taludex_models.h"

namespace taludex::formato {

namespace fs = std::filesystem;

struct Obra {
    models::Projeto projeto;
    std::vector<mista::FuroMisto> mistos;
    bool operator==(const Obra&) const = default;
};

struct Leitura {
    std::optional<Obra> obra;  // nothing when the file could not be read
    QString erro;              // why not, for the user (Portuguese)
    QStringList avisos;        // what a file read only in part left out
};

class Formato {
public:
    virtual ~Formato() = default;

    // What the user picks in a file dialog: "Projeto Taludex (JSON)".
    virtual QString nome() const = 0;
    // The extension of its files, without the dot: "json".
    virtual QString extensao() const = 0;
    // Whether a file is one this format reads: by default, by its extension
    // (letter case aside).
    virtual bool pode_ler(const fs::path& arquivo) const;

    virtual Leitura ler(const fs::path& arquivo) = 0;
    // Writes the whole work, replacing the files atomically; false when it
    // could not, with the reason in ultimo_erro().
    virtual bool gravar(const Obra& obra, const fs::path& arquivo) = 0;

    // Why the last read or write failed; empty after one that succeeded.
    const QString& ultimo_erro() const { return erro_; }

protected:
    // Records the outcome: the error (empty for a success) and what a read
    // hands back.
    Leitura concluir(Leitura l);
    bool falhar(const QString& erro);
    bool ok();

private:
    QString erro_;
};

// The program's own files: the project as projeto.json holds it and the mixed
// boreholes in their file beside it, named "furos_mistos.json" as in the data
// folder (or the file given). A missing mixed-borehole file is a work without
// any; one that cannot be read makes the work unreadable, so that nothing is
// lost by a later save.
class FormatoJson : public Formato {
public:
    explicit FormatoJson(std::optional<fs::path> arquivo_mistos = std::nullopt);

    QString nome() const override;
    QString extensao() const override;
    Leitura ler(const fs::path& arquivo) override;
    // The mixed-borehole file is written when the work has mixed boreholes or
    // the file is there already (a removal is saved too); no empty file is
    // made where there was none.
    bool gravar(const Obra& obra, const fs::path& arquivo) override;

    // Where the mixed boreholes of the project file `projeto` are kept.
    fs::path arquivo_mistos(const fs::path& projeto) const;

private:
    std::optional<fs::path> mistos_;
};

}  // namespace taludex::formato
