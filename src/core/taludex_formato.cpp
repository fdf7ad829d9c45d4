/*
 * Reads and writes a work as two JSON files, the project and its mixed boreholes, and keeps the
 * outcome for ultimo_erro(). FormatoJson::ler loads the project, then the boreholes, and fills the
 * work only when both can be read; gravar saves in the same order. Both finish through concluir,
 * falhar or ok, which set the stored error.
 */
#include "core/taludex_formato.h"

#include <system_error>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"

namespace taludex::formato {

using config::path_text;

bool Formato::pode_ler(const fs::path& arquivo) const {
    const QString ext = path_text(arquivo.extension());
    // extension() keeps its dot, so a size of 1 is a bare dot and 0 is no extension; neither is
    // compared.
    return ext.size() > 1 && ext.mid(1).compare(extensao(), Qt::CaseInsensitive) == 0;
}

Leitura Formato::concluir(Leitura l) {
    erro_ = l.obra ? QString() : l.erro;
    return l;
}

bool Formato::falhar(const QString& erro) {
    erro_ = erro;
    return false;
}

bool Formato::ok() {
    erro_.clear();
    return true;
}

FormatoJson::FormatoJson(std::optional<fs::path> arquivo_mistos) : mistos_(std::move(arquivo_mistos)) {}

QString FormatoJson::nome() const {
    return QStringLiteral("Projeto Taludex (JSON)");
}

QString FormatoJson::extensao() const {
    return QStringLiteral("json");
}

fs::path FormatoJson::arquivo_mistos(const fs::path& projeto) const {
    // A path given to the constructor serves whatever project is passed; otherwise the file is
    // looked for beside the project.
    return mistos_.value_or(projeto.parent_path() / "furos_mistos.json");
}

Leitura FormatoJson::ler(const fs::path& arquivo) {
    Leitura l;
    std::error_code ec;
    if (!fs::exists(arquivo, ec)) {
        l.erro = QStringLiteral("Arquivo não encontrado: ") + path_text(arquivo);
        return concluir(std::move(l));
    }
    auto projeto = models::carregar_projeto(arquivo);
    if (!projeto) {
        l.erro = QStringLiteral("Não foi possível ler o projeto (arquivo ilegível ou não é um projeto): ") +
                 path_text(arquivo);
        return concluir(std::move(l));
    }
    const fs::path mistos = arquivo_mistos(arquivo);
    mista::LeituraMistos lm = mista::ler_mistos(mistos);
    if (!lm.legivel) {
        l.erro = QStringLiteral(
                     "Não foi possível ler o arquivo de furos mistos (arquivo danificado ou não é uma lista "
                     "de furos): ") +
                 path_text(mistos);
        return concluir(std::move(l));
    }
    // A warning does not fail the read: it goes to avisos while erro stays empty.
    if (const QString aviso = lm.aviso(); !aviso.isEmpty()) l.avisos << aviso;
    l.obra = Obra{std::move(*projeto), std::move(lm.furos)};
    return concluir(std::move(l));
}

bool FormatoJson::gravar(const Obra& obra, const fs::path& arquivo) {
    try {
        models::salvar_projeto(obra.projeto, arquivo);
        const fs::path mistos = arquivo_mistos(arquivo);
        std::error_code ec;
        // An empty list is still written over an existing file, otherwise removed boreholes would
        // return at the next read.
        if (!obra.mistos.empty() || fs::exists(mistos, ec)) mista::_save_mistos(obra.mistos, mistos);
    } catch (const std::exception& e) {
        return falhar(QString::fromStdString(e.what()));
    }
    return ok();
}

}  // namespace taludex::formato
