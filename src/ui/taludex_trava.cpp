#include "ui/taludex_trava.h"

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "ui/taludex_interacao.h"

namespace taludex::ui {

Trava travar_dados(std::unique_ptr<QLockFile>& trava, Interacao& interacao) {
    const auto pasta = config::DATA_DIR();
    trava = std::make_unique<QLockFile>(config::path_text(pasta / ".taludex.lock"));
    // A lock left by a window that ended without releasing it (a crash, a
    // power cut) is recognised by its process and taken over.
    trava->setStaleLockTime(0);
    if (trava->tryLock(200)) return Trava::Propria;
    if (trava->error() != QLockFile::LockFailedError) {
        // The folder cannot hold a lock file (read-only media, permissions):
        // go on as before; the saves will say why they fail.
        trava.reset();
        return Trava::Propria;
    }
    trava.reset();
    const bool ler = interacao.pergunta(
        nullptr, QStringLiteral("Taludex já está aberto"),
        QStringLiteral("O Taludex já está aberto com estes dados em outra janela. Duas janelas gravando os "
                       "mesmos arquivos apagariam o trabalho uma da outra.\n\nAbrir esta janela somente para "
                       "leitura? (Não: sair)"));
    if (!ler) return Trava::Sair;
    io::somente_leitura(pasta);
    return Trava::SomenteLeitura;
}

}  // namespace taludex::ui
