/*
 * Runs three loaders one after another only for the io::ErroLeitura each may throw, turning it
 * into a message so the next loader still runs; what they load is dropped, and other exceptions
 * pass through.
 */
#include "taludex_guardados.h"

#include <functional>

#include "taludex_arquivo.h"
#include "taludex_capa.h"
#include "taludex_mista.h"
#include "taludex_obras.h"

namespace taludex::guardados {

QStringList conferir() {
    QStringList avisos;
    const std::function<void()> leituras[] = {
        [] { obras::conferir(); },
        [] { capa::carregar_ou_falhar(); },
        [] { mista::ler_mistos_ou_falhar(mista::MISTA_FILE()); },
    };
    for (const auto& ler : leituras) {
        try {
            ler();
        } catch (const io::ErroLeitura& e) {
            avisos << QString::fromStdString(e.what());
        }
    }
    return avisos;
}

}  // namespace taludex::guardados
