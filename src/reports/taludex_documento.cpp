/*
 * Turns a document into a file on a fresh canvas, settling the default path first when none is
 * given.
 */
#include "reports/taludex_documento.h"

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"

namespace taludex::documento {

std::filesystem::path gravar(const Documento& d, const std::optional<std::filesystem::path>& saida) {
    config::ensure_dirs();
    return gravar_em(d, saida ? *saida : config::REPORTS_DIR() / config::text_path(d.nome_arquivo()));
}

std::filesystem::path gravar_em(const Documento& d, const std::filesystem::path& saida) {
    pdf::Canvas c;
    if (const auto m = d.metadados()) c.set_metadata(m->titulo, m->autor);
    // The canvas learns the path only in save, so an exception while drawing leaves saida
    // untouched.
    d.desenhar(c);
    c.save(saida);  // atomic; creates the parent folder
    return saida;
}

}  // namespace taludex::documento
