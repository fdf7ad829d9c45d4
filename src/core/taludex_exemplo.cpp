/*
 * Loads the example work from a folder, gives it a new id and copies its pictures, and tells
 * whether a work is still blank. ler returns either a work or an error text.
 */
#include "core/taludex_exemplo.h"

#include "core/taludex_caminhos.h"
#include "core/taludex_copias.h"
#include "core/taludex_formato.h"

namespace taludex::exemplo {

Leitura ler(const fs::path& pasta, const fs::path& pasta_fotos) {
    formato::FormatoJson json(pasta / MISTOS);
    formato::Leitura lida = json.ler(pasta / PROJETO);
    if (!lida.obra) return {std::nullopt, lida.erro};

    obras::Obra o = obras::obra_de(obras::nova_id(), lida.obra->projeto, lida.obra->mistos);

    QString erro;
    caminhos::cada_imagem(o, [&](QString& c) {
        // After the first failure the remaining pictures are skipped, since one that cannot be
        // copied refuses the whole work.
        if (!erro.isEmpty()) return;
        const copias::Copia copia = copias::copiar(
            c, {pasta_fotos, QStringLiteral("fotos"), QString(), copias::Destino::Numeracao::Sublinhado});
        if (copia.ok)
            c = copia.caminho;
        else
            erro = copia.erro;
    });
    if (!erro.isEmpty()) return {std::nullopt, erro};
    return {std::move(o), {}};
}

bool vazia(const obras::Obra& o) {
    // A new blank work starts without the default reference.
    models::Contrato c = o.contrato;
    // A blank reference is set to the default on a copy, so both kinds of new work compare equal.
    if (c.referencia.isEmpty()) c.referencia = models::Contrato{}.referencia;
    return c == models::Contrato{} && o.furos.empty() && o.medicao == models::Medicao{} &&
           o.croquis.empty() && o.mistos.empty() && o.estacas == models::ConfigEstacas{} && o.secoes.empty();
}

}  // namespace taludex::exemplo
