#pragma once
// AGS4 behind the formats' seam: a whole work read from, and written to, one
// AGS4 file, for the window and the command line to offer beside the
// program's own files.
#include "core/taludex_formato.h"
#include "geotech/taludex_ags.h"

namespace taludex::ags {

namespace fs = std::filesystem;

class FormatoAgs : public formato::Formato {
public:
    // The options of every file it writes; a work without a zone in them
    // takes its contract's (Contrato::fuso_utm).
    explicit FormatoAgs(OpcoesExportacao opcoes = {});

    QString nome() const override;
    QString extensao() const override;
    // The work the file holds (the contract of PROJ, when it has one, and
    // its boreholes), not yet in any other; groups and headings left out are
    // its warnings.
    formato::Leitura ler(const fs::path& arquivo) override;
    bool gravar(const formato::Obra& obra, const fs::path& arquivo) override;
    // What the last read found, group by group: for its summary and for the
    // check of names a work already has.
    const Importacao& importacao() const { return importacao_; }

private:
    OpcoesExportacao opcoes_;
    Importacao importacao_;
};

}  // namespace taludex::ags
