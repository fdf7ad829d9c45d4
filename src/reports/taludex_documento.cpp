#include "reports/taludex_documento.h"

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"

namespace taludex::documento {

std::filesystem::path gravar(const Documento& d, const std::optional<std::filesystem::path>& saida) {
    config::ensure_dirs();
    const std::filesystem::path destino =
        saida ? *saida : config::REPORTS_DIR() / config::text_path(d.nome_arquivo());
    pdf::Canvas c;
    if (const auto m = d.metadados()) c.set_metadata(m->titulo, m->autor);
    d.desenhar(c);
    c.save(destino);  // atomic; creates the parent folder
    return destino;
}

}  // namespace taludex::documento
