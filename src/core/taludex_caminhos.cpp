#include "core/taludex_caminhos.h"

#include <system_error>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "core/taludex_obras.h"

namespace taludex::caminhos {

namespace {

// A Windows path keeps its meaning on any system: a drive ("C:/", or "C:"
// alone, relative to that drive's folder) or a root ("\\server", "\foo").
bool absoluto(const QString& c) {
    if (c.startsWith(QLatin1Char('/')) || c.startsWith(QLatin1Char('\\'))) return true;
    if (c.size() >= 2 && c[1] == QLatin1Char(':') && c[0].isLetter() && c[0].unicode() < 128) return true;
    return config::text_path(c).is_absolute();
}

// The folder as an absolute path: a file named on the command line may be
// given relative to the current folder.
fs::path absoluta(const fs::path& pasta) {
    std::error_code ec;
    fs::path a = fs::absolute(pasta.empty() ? fs::path(".") : pasta, ec);
    fs::path n = (ec ? pasta : a).lexically_normal();
    // "/dados/." normalises to "/dados/": the same folder, without the empty name.
    if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
    return n;
}

}  // namespace

QString resolver(const QString& guardado, const fs::path& pasta) {
    if (guardado.trimmed().isEmpty() || absoluto(guardado)) return guardado;
    QString relativo = guardado;
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::error_code ec;
    fs::path base = fs::absolute(pasta, ec);
    if (ec) base = pasta;
    return config::path_text((base / config::text_path(relativo)).lexically_normal());
}

QString relativo(const QString& caminho, const fs::path& pasta) {
    if (caminho.isEmpty()) return caminho;
    const fs::path c = config::text_path(caminho);
    if (!c.is_absolute()) return caminho;
    const fs::path rel = c.lexically_normal().lexically_relative(absoluta(pasta));
    if (rel.empty() || rel == "." || *rel.begin() == "..") return caminho;
    return config::path_text(rel);
}

void cada_imagem(std::vector<models::Furo>& furos, const Visita& v) {
    for (auto& f : furos)
        for (auto& foto : f.fotos) {
            v(foto.arquivo);
            v(foto.arquivo_anotado);
        }
}

void cada_imagem(std::vector<models::CroquiProjeto>& croquis, const Visita& v) {
    for (auto& c : croquis) v(c.arquivo);
}

void cada_imagem(models::Projeto& p, const Visita& v) {
    v(p.empresa.logo_path);
    v(p.responsavel.assinatura_path);
    cada_imagem(p.furos, v);
    cada_imagem(p.croquis, v);
}

void cada_imagem(capa::CapaConfig& c, const Visita& v) {
    v(c.logo_path);
    for (auto& i : c.imagens_extra) v(i);
}

void cada_imagem(std::vector<mista::FuroMisto>& mistos, const Visita& v) {
    for (auto& m : mistos) {
        v(m.imagem_caixa);
        v(m.imagem_original);
    }
}

void cada_imagem(obras::Obra& o, const Visita& v) {
    cada_imagem(o.furos, v);
    cada_imagem(o.croquis, v);
    cada_imagem(o.mistos, v);
}

}  // namespace taludex::caminhos
