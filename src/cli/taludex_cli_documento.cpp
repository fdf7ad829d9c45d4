// A document's command: what the document reads is loaded (a file named on
// the line must be there and readable; the data folder's files are read as the
// window reads them), the record named on the line found, and the file
// written.
#include <algorithm>
#include <system_error>
#include <vector>

#include "core/taludex_arquivo.h"
#include "core/taludex_capa.h"
#include "core/taludex_identidade.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_nomes.h"
#include "taludex_cli.h"

namespace taludex::cli {

namespace fs = std::filesystem;

using registro::Registro;

namespace {

// Anything there, also a link to nothing.
bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Without --projeto a missing project file only means there is none; a file
// that is there must be readable, or the document would silently lose its part.
bool carregar_se_houver(const std::optional<fs::path>& dado, std::optional<models::Projeto>& projeto,
                        std::ostream& err) {
    if (!dado && !existe(config::PROJECT_FILE())) return true;
    projeto = carregar(dado.value_or(config::PROJECT_FILE()), err);
    return projeto.has_value();
}

// A settings file named on the command line must be there: defaults would
// silently hide a wrong path.
std::optional<capa::CapaConfig> carregar_capa(const std::optional<fs::path>& dado, std::ostream& err) {
    if (!dado) {
        // A damaged file of the data folder makes no document from defaults.
        try {
            return capa::carregar_ou_falhar();
        } catch (const io::ErroLeitura& e) {
            err << e.what() << QStringLiteral(" Nenhum documento foi gerado com a configuração padrão.")
                << "\n";
            return std::nullopt;
        }
    }
    if (!conferir_entrada(*dado, QStringLiteral("a configuração da capa"),
                          QStringLiteral("Arquivo de configuração da capa"), err))
        return std::nullopt;
    auto lida = capa::ler(*dado);
    if (!lida)
        err << QStringLiteral(
                   "Não foi possível ler a configuração da capa (arquivo ilegível ou não é um objeto "
                   "JSON): ")
            << config::path_text(*dado) << "\n";
    return lida;
}

const models::Furo* achar_furo(const models::Projeto& projeto, const QString& nome, std::ostream& err) {
    QStringList nomes;
    for (const auto& f : projeto.furos) {
        if (f.nome() == nome) return &f;
        nomes << f.nome();
    }
    err << QStringLiteral("Furo '") << nome << QStringLiteral("' não encontrado no projeto. ");
    if (nomes.isEmpty())
        err << QStringLiteral("O projeto não tem sondagens.") << "\n";
    else
        err << QStringLiteral("Furos do projeto: ") << nomes.join(QStringLiteral(", ")) << "\n";
    return nullptr;
}

const mista::FuroMisto* achar_misto(const std::vector<mista::FuroMisto>& mistos, const fs::path& arquivo,
                                    const QString& nome, std::ostream& err) {
    QStringList nomes;
    for (const auto& f : mistos) {
        if (f.nome == nome) return &f;
        nomes << f.nome;
    }
    err << QStringLiteral("Furo misto '") << nome << QStringLiteral("' não encontrado. ");
    if (nomes.isEmpty())
        err << QStringLiteral("O arquivo de furos mistos não tem furos: ") << config::path_text(arquivo)
            << "\n";
    else
        err << QStringLiteral("Furos mistos do arquivo: ") << nomes.join(QStringLiteral(", ")) << "\n";
    return nullptr;
}

const models::Secao* achar_secao(const models::Projeto& projeto, const QString& nome, std::ostream& err) {
    QStringList nomes;
    for (const auto& s : projeto.secoes) {
        if (s.nome == nome) return &s;
        nomes << s.nome;
    }
    err << QStringLiteral("Seção '") << nome << QStringLiteral("' não encontrada no projeto. ");
    if (nomes.isEmpty())
        err << QStringLiteral("O projeto não tem seções: use --furos SP-001,SP-002,...") << "\n";
    else
        err << QStringLiteral("Seções do projeto: ") << nomes.join(QStringLiteral(", ")) << "\n";
    return nullptr;
}

// Tells why the document cannot be written, if it cannot.
// The exit status of a refusal (SAIDA_OK when the document can be written).
int recusado(const Registro& doc, const registro::Dados& d, std::ostream& err) {
    if (!doc.recusa) return SAIDA_OK;
    const auto r = doc.recusa(d);
    if (!r) return SAIDA_OK;
    err << r->linha << "\n";
    if (r->uso) err << "\n" << uso();
    return r->uso ? SAIDA_USO : SAIDA_FALHA;
}

// What the document's entry warns of, one line each; the document is written.
void avisar(const Registro& doc, const registro::Dados& d, std::ostream& err) {
    if (!doc.avisos) return;
    for (const QString& a : doc.avisos(d)) err << QStringLiteral("Aviso: ") << a << "\n";
}

// Written where asked only: a path given leaves the program's own folders
// alone; without it the file goes to the reports folder.
fs::path gravar(const Registro& doc, const registro::Dados& d, const std::optional<fs::path>& saida) {
    const auto documento = doc.criar(d);
    return saida ? documento::gravar_em(*documento, *saida) : documento::gravar(*documento);
}

// Every borehole's document under its usual name in `pasta` (default: the
// reports folder), one path a line. One that cannot be written is reported
// and the others are still written; the status is then a failure.
int todos(const Registro& doc, registro::Dados d, const std::optional<fs::path>& pasta, std::ostream& out,
          std::ostream& err) {
    const models::Projeto& projeto = *d.projeto;
    if (projeto.furos.empty()) {
        err << doc.todos->sem_sondagens << "\n";
        return SAIDA_FALHA;
    }
    fs::path destino;
    if (pasta) {
        destino = *pasta;
        std::error_code ec;
        fs::create_directories(destino, ec);  // a failure shows in each document's message
    } else {
        config::ensure_dirs();
        destino = config::REPORTS_DIR();
    }
    const QString falha = doc.falha.chopped(1) + QStringLiteral(" de ");
    int falhas = 0;
    // Two boreholes whose files would share a name (the same name, names made
    // alike by the safe-name rule, or differing only in letter case, as a
    // Windows folder sees them) each keep their own file.
    std::vector<QString> usados;
    const auto livre = [&usados](const QString& nome) {
        QString n = nome;
        for (int k = 2; std::any_of(usados.begin(), usados.end(),
                                    [&n](const QString& u) { return nomes::mesmo_nome(u, n); });
             ++k)
            n = nomes::numerado(nome, k);
        usados.push_back(n);
        return n;
    };
    for (const models::Furo& furo : projeto.furos) {
        d.furo = &furo;
        if (recusado(doc, d, err)) {
            ++falhas;
            continue;
        }
        avisar(doc, d, err);
        const int r = gravar_documento(
            [&] {
                const auto documento = doc.criar(d);
                const QString usual = documento->nome_arquivo(), nome = livre(usual);
                auto escrito = documento::gravar_em(*documento, destino / config::text_path(nome));
                if (nome != usual)
                    err << QStringLiteral(
                               "Aviso: o arquivo de %1 teria o mesmo nome do de outro furo (%2); "
                               "foi gravado como %3.")
                               .arg(furo.nome(), usual, nome)
                        << "\n";
                return escrito;
            },
            falha + furo.nome() + QLatin1Char(':'), out, err);
        if (r != SAIDA_OK) ++falhas;
    }
    return falhas ? SAIDA_FALHA : SAIDA_OK;
}

}  // namespace

std::optional<mista::LeituraMistos> carregar_mistos(const std::optional<fs::path>& dado, std::ostream& err) {
    const fs::path arquivo = dado.value_or(mista::MISTA_FILE());
    if (!dado) {
        // The data folder's file, when damaged, is kept aside as the window keeps it.
        try {
            mista::LeituraMistos leitura = mista::ler_mistos_ou_falhar(arquivo);
            if (leitura.ignorados > 0) err << leitura.aviso() << "\n";
            return leitura;
        } catch (const io::ErroLeitura& e) {
            err << e.what() << "\n";
            return std::nullopt;
        }
    }
    if (!conferir_entrada(arquivo, QStringLiteral("o arquivo de furos mistos"),
                          QStringLiteral("Arquivo de furos mistos"), err))
        return std::nullopt;
    mista::LeituraMistos leitura = mista::ler_mistos(arquivo);
    if (!leitura.legivel) {
        err << QStringLiteral(
                   "Não foi possível ler o arquivo de furos mistos (arquivo danificado ou não é uma "
                   "lista de furos): ")
            << config::path_text(arquivo) << "\n";
        return std::nullopt;
    }
    if (leitura.ignorados > 0) err << leitura.aviso() << "\n";
    return leitura;
}

int documento(const Registro& doc, const Pedido& p, std::ostream& out, std::ostream& err) {
    const auto le = [&](unsigned o_que) { return (doc.le & o_que) != 0; };
    registro::Dados d;
    for (const auto& o : doc.opcoes) {
        const auto it = p.opcoes.find(o.nome);
        d.opcoes[o.nome] = it != p.opcoes.end() ? it->second : o.padrao;
    }

    std::optional<models::Projeto> projeto;
    if (le(registro::PROJETO)) {
        projeto =
            carregar(opcao_caminho(p, QStringLiteral("--projeto")).value_or(config::PROJECT_FILE()), err);
        if (!projeto) return SAIDA_FALHA;
    } else if (le(registro::PROJETO_SE_HOUVER)) {
        if (!carregar_se_houver(opcao_caminho(p, QStringLiteral("--projeto")), projeto, err))
            return SAIDA_FALHA;
    }
    if (projeto) d.projeto = &*projeto;
    const bool cada_furo = p.flags.count(QStringLiteral("--todos")) > 0;
    if (!cada_furo) {
        if (le(registro::FURO)) {
            d.furo = achar_furo(*projeto, p.posicionais.front(), err);
            if (!d.furo) return SAIDA_USO;
        }
        if (le(registro::SECAO) && !p.posicionais.isEmpty()) {
            d.secao = achar_secao(*projeto, p.posicionais.front(), err);
            if (!d.secao) return SAIDA_USO;
        }
        if (const int r = recusado(doc, d, err)) return r;
    }

    std::optional<mista::LeituraMistos> mistos;
    if (le(registro::MISTOS | registro::MISTO)) {
        const auto dado = opcao_caminho(p, QStringLiteral("--mistos"));
        mistos = carregar_mistos(dado, err);
        if (!mistos) return SAIDA_FALHA;
        d.mistos = &mistos->furos;
        if (le(registro::MISTO)) {
            d.misto =
                achar_misto(mistos->furos, dado.value_or(mista::MISTA_FILE()), p.posicionais.front(), err);
            if (!d.misto) return SAIDA_USO;
        }
    }
    std::optional<capa::CapaConfig> conf;
    if (le(registro::CAPA)) {
        conf = carregar_capa(opcao_caminho(p, QStringLiteral("--config")), err);
        if (!conf) return SAIDA_FALHA;
        d.capa = &*conf;
    }
    // The company takes over once what only the cover settings held.
    if (projeto) identidade::herdar_da_capa(projeto->empresa, conf ? *conf : capa::carregar());
    if (cada_furo) return todos(doc, d, opcao_caminho(p, QStringLiteral("--pasta")), out, err);
    avisar(doc, d, err);
    if (doc.json && p.flags.count(QStringLiteral("--json"))) {
        out << doc.json(d) << "\n";
        return SAIDA_OK;
    }
    return gravar_documento([&] { return gravar(doc, d, opcao_caminho(p, QStringLiteral("--saida"))); },
                            doc.falha, out, err);
}

}  // namespace taludex::cli
