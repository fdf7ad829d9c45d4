/*
 * Turns a command line into one call of a document or summary function and an exit code. executar
 * is the outer guard and despachar does the work: interpretar checks the arguments against the
 * table in comandos, saida_e_entrada refuses an output that would overwrite an input, and carregar
 * and achar_furo fetch what the table says the command reads. Only then does the table's function
 * run, with everything gathered in a Contexto. Messages about failures go to err, so out holds
 * just results, help or version.
 */
#include "taludex_cli.h"

#include <map>
#include <new>
#include <vector>
#include <set>
#include <system_error>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"

namespace taludex::cli {

namespace fs = std::filesystem;

// Lets Qt strings be written straight to the streams, as UTF-8.
std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

// Printed on out when help is asked for and on err after a usage error. The text is kept by hand:
// a change to the table in comandos, to a default or to an exit code has to be repeated here.
QString uso() {
    return QStringLiteral(
        "Uso:\n"
        "  taludex                                     abre a janela do programa\n"
        "  taludex resumo [--projeto ARQ] [--json]     resumo das sondagens do projeto\n"
        "  taludex boletim FURO [--projeto ARQ] [--saida ARQ]\n"
        "                                              grava o boletim de sondagem do furo FURO (ex.: "
        "SP-001)\n"
        "  taludex boletim --todos [--projeto ARQ] [--pasta DIR]\n"
        "                                              grava o boletim de cada sondagem, com o nome usual,\n"
        "                                              na pasta de relatórios ou em DIR\n"
        "  taludex medicao [--projeto ARQ] [--saida ARQ]\n"
        "                                              grava o PDF da medição de serviço\n"
        "  taludex sintetico [--projeto ARQ] [--saida ARQ]\n"
        "                                              grava o relatório sintético da obra\n"
        "  taludex relatorio [--projeto ARQ] [--saida ARQ]\n"
        "                                              grava o relatório completo da obra (capa, sintético,\n"
        "                                              boletins, laudos e boletins mistos)\n"
        "  taludex capa [--config ARQ] [--saida ARQ]   grava a capa do relatório (padrão: Capa.pdf)\n"
        "  taludex laudo FURO [--projeto ARQ] [--saida ARQ]\n"
        "                                              grava o laudo fotográfico do furo FURO\n"
        "  taludex mista NOME [--modo limpo|tecnico] [--projeto ARQ] [--mistos ARQ]\n"
        "                     [--config ARQ] [--saida ARQ]\n"
        "                                              grava o boletim do furo misto NOME (padrão: tecnico)\n"
        "  taludex --version                           mostra a versão\n"
        "  taludex --help                              mostra esta ajuda\n"
        "\n"
        "Opções:\n"
        "  --projeto ARQ   arquivo de projeto (padrão: projeto.json da pasta de dados do programa)\n"
        "  --saida ARQ     arquivo PDF a gravar (padrão: pasta de relatórios, com o nome usual)\n"
        "  --pasta DIR     pasta dos boletins gravados com --todos\n"
        "  --json          resumo em JSON (um objeto por sondagem)\n"
        "  --config ARQ    configuração da capa (padrão: capa_config.json da pasta de dados do programa)\n"
        "  --mistos ARQ    furos mistos (padrão: furos_mistos.json da pasta de dados do programa)\n"
        "  --modo MODO     boletim misto limpo (resumo executivo) ou tecnico (com perfil gráfico)\n"
        "\n"
        "Saída: 0 sucesso; 1 projeto ausente ou ilegível, ou arquivo não gravado;\n"
        "       2 uso incorreto ou furo inexistente.\n"
        "       (sintetico, relatorio, boletim --todos: 1 também para um projeto sem sondagens;\n"
        "        boletim --todos: 1 também quando algum boletim não foi gravado (os outros são);\n"
        "        relatorio: 1 também para um arquivo de furos mistos ilegível;\n"
        "        capa: 1 também para uma configuração informada ausente ou ilegível;\n"
        "        mista: 1 também para um arquivo de furos mistos ou de configuração informado\n"
        "        ausente ou ilegível)\n");
}

namespace {

// A command line split into its parts. Options and flags are stored with their leading dashes, as
// in the table. When ajuda is set, parsing stopped at that point and the other fields may be
// incomplete, so it must be tested first.
struct Pedido {
    QString comando;
    QStringList posicionais;
    std::map<QString, QString> opcoes;
    std::set<QString> flags;
    bool ajuda = false;
};

// Empty means the option was not given, which leaves the choice of a default to the caller.
std::optional<fs::path> opcao_caminho(const Pedido& p, const QString& nome) {
    auto it = p.opcoes.find(nome);
    if (it == p.opcoes.end()) return std::nullopt;
    return config::text_path(it->second);
}

// What a command is given once the shared part has read what it needs.
struct Contexto {
    // The reference and the pointers borrow objects that live in despachar, so a command may use
    // them during its call but must not keep them.
    const Pedido& pedido;
    const models::Projeto* projeto;  // when the command reads the project
    const models::Furo* furo;        // when it names a borehole
    std::optional<fs::path> saida;
    std::ostream& out;
    std::ostream& err;
};

// What a command reads before it runs.
enum class Le {
    Nada,     // its own files
    Projeto,  // the project
    Furo,     // the project and one of its boreholes
};

// One row of the command table. Parsing, loading and the default folder are all driven by it, so a
// new command mostly needs a new row.
struct Comando {
    int posicionais;              // how many plain arguments it takes
    std::set<QString> com_valor;  // options followed by a value
    std::set<QString> sem_valor;  // flags
    Le le;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need must
    // come through Contexto.
    int (*rodar)(const Contexto&);
};

// The table is built on the first call and lives to the end of the program, so references to its
// rows stay valid.
const std::map<QString, Comando>& comandos() {
    const QString projeto = QStringLiteral("--projeto"), saida = QStringLiteral("--saida");
    static const std::map<QString, Comando> c = {
        {QStringLiteral("resumo"),
         {0,
          {projeto},
          {QStringLiteral("--json")},
          Le::Projeto,
          [](const Contexto& x) {
              // The pointer is followed without a test because despachar runs a row marked
              // Le::Projeto or Le::Furo only after the project has loaded.
              return resumo(*x.projeto, x.pedido.flags.count(QStringLiteral("--json")) > 0, x.out, x.err);
          }}},
        {QStringLiteral("boletim"),
         {1,
          {projeto, saida, QStringLiteral("--pasta")},
          {QStringLiteral("--todos")},
          Le::Furo,
          [](const Contexto& x) {
              if (!x.furo)  // --todos
                  return boletim_todos(*x.projeto, opcao_caminho(x.pedido, QStringLiteral("--pasta")), x.out,
                                       x.err);
              return boletim(*x.projeto, *x.furo, x.saida, x.out, x.err);
          }}},
        {QStringLiteral("medicao"),
         {0,
          {projeto, saida},
          {},
          Le::Projeto,
          [](const Contexto& x) { return medicao(*x.projeto, x.saida, x.out, x.err); }}},
        {QStringLiteral("sintetico"),
         {0,
          {projeto, saida},
          {},
          Le::Projeto,
          [](const Contexto& x) { return sintetico(*x.projeto, x.saida, x.out, x.err); }}},
        {QStringLiteral("relatorio"),
         {0,
          {projeto, saida},
          {},
          Le::Projeto,
          [](const Contexto& x) { return relatorio(*x.projeto, x.saida, x.out, x.err); }}},
        // The cover reads its own settings, not the project.
        {QStringLiteral("capa"),
         {0,
          {QStringLiteral("--config"), saida},
          {},
          Le::Nada,
          [](const Contexto& x) {
              // Passed on empty when --config is absent, so the command can tell a file the user
              // named from the default one.
              return capa(opcao_caminho(x.pedido, QStringLiteral("--config")), x.saida, x.out, x.err);
          }}},
        {QStringLiteral("laudo"),
         {1,
          {projeto, saida},
          {},
          Le::Furo,
          [](const Contexto& x) { return laudo(*x.projeto, *x.furo, x.saida, x.out, x.err); }}},
        // The mixed log reads its own files, and may go without a project.
        {QStringLiteral("mista"),
         {1,
          {QStringLiteral("--modo"), projeto, QStringLiteral("--mistos"), QStringLiteral("--config"), saida},
          {},
          Le::Nada,
          [](const Contexto& x) {
              const Pedido& p = x.pedido;
              const auto modo = p.opcoes.find(QStringLiteral("--modo"));
              // front() relies on interpretar having required one name. The mode goes on as typed,
              // with "tecnico" when the option is absent.
              return mista(
                  {p.posicionais.front(), modo != p.opcoes.end() ? modo->second : QStringLiteral("tecnico"),
                   opcao_caminho(p, QStringLiteral("--projeto")),
                   opcao_caminho(p, QStringLiteral("--mistos")), opcao_caminho(p, QStringLiteral("--config")),
                   x.saida},
                  x.out, x.err);
          }}},
    };
    return c;
}

// Thrown by interpretar and caught in despachar, which adds the help text. It does not derive from
// std::exception, so a handler for that type would miss it.
struct ErroUso {
    QString mensagem;
};

// Needs at least one argument, which despachar ensures. The checks run from left to right and the
// first problem found is the one reported; rules that involve several arguments wait until the
// loop has seen them all.
Pedido interpretar(const QStringList& args) {
    Pedido p;
    p.comando = args.front();
    const auto it = comandos().find(p.comando);
    // The leading dash only selects the wording; both cases are the same usage error.
    if (it == comandos().end())
        throw ErroUso{(p.comando.startsWith(QStringLiteral("-")) ? QStringLiteral("Opção desconhecida: ")
                                                                 : QStringLiteral("Comando desconhecido: ")) +
                      p.comando};
    const Comando& cmd = it->second;
    bool fim_das_opcoes = false;  // after "--" every argument is plain (a borehole named "-001")
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Only the first "--" is a separator. In "boletim -- -001" the name becomes "-001", while
        // a second "--" would itself be taken as a plain argument.
        if (!fim_das_opcoes && a == QStringLiteral("--")) {
            fim_das_opcoes = true;
            continue;
        }
        if (fim_das_opcoes) {
            if (p.posicionais.size() >= cmd.posicionais)
                throw ErroUso{QStringLiteral("Argumento inesperado: ") + a};
            p.posicionais << a;
            continue;
        }
        // Returns before the check for a missing name, so "boletim --help" works without a
        // borehole. A mistake to the left of it still wins: "boletim --xyz --help" reports --xyz.
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            p.ajuda = true;
            return p;
        }
        if (cmd.com_valor.count(a)) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QStringLiteral("--")))
                throw ErroUso{QStringLiteral("A opção ") + a + QStringLiteral(" precisa de um valor.")};
            // Refused so that neither of two values is dropped silently. The ++i below consumes
            // the value, which would otherwise be read as the next argument.
            if (p.opcoes.count(a)) throw ErroUso{QStringLiteral("Opção repetida: ") + a};
            p.opcoes[a] = args[++i];
        } else if (cmd.sem_valor.count(a)) {
            p.flags.insert(a);
        } else if (a.startsWith(QStringLiteral("-")) && a.size() > 1) {
            // A lone "-" does not come here; it is treated as a plain argument.
            throw ErroUso{QStringLiteral("Opção desconhecida para '") + p.comando + QStringLiteral("': ") +
                          a};
        } else {
            if (p.posicionais.size() >= cmd.posicionais)
                throw ErroUso{QStringLiteral("Argumento inesperado: ") + a};
            p.posicionais << a;
        }
    }
    if (p.flags.count(QStringLiteral("--todos"))) {
        // Every log under its own name: no borehole, no single output file.
        if (!p.posicionais.isEmpty())
            throw ErroUso{QStringLiteral("Argumento inesperado: ") + p.posicionais.front()};
        if (p.opcoes.count(QStringLiteral("--saida")))
            throw ErroUso{QStringLiteral(
                "Com --todos cada boletim tem o seu nome: use --pasta DIR em vez de --saida.")};
        return p;
    }
    if (p.opcoes.count(QStringLiteral("--pasta")))
        throw ErroUso{QStringLiteral("A opção --pasta só vale com --todos.")};
    // The message can speak of a borehole because the commands in the table that take a plain
    // argument, boletim, laudo and mista, each take one borehole name.
    if (p.posicionais.size() < cmd.posicionais)
        throw ErroUso{QStringLiteral("Informe o nome do furo (ex.: SP-001).")};
    return p;
}

// On the command line a missing or unreadable project is an error: an empty
// project would silently hide a wrong path.
std::optional<models::Projeto> carregar(const fs::path& arquivo, std::ostream& err) {
    // The error code keeps the filesystem calls from throwing. If the path cannot be examined,
    // exists gives false and the file is reported as not found.
    std::error_code ec;
    if (!fs::exists(arquivo, ec)) {
        err << QStringLiteral("Arquivo de projeto não encontrado: ") << config::path_text(arquivo) << "\n";
        return std::nullopt;
    }
    if (!fs::is_regular_file(arquivo, ec)) {
        err << QStringLiteral("Não foi possível ler o projeto (não é um arquivo comum): ")
            << config::path_text(arquivo) << "\n";
        return std::nullopt;
    }
    // Checked before reading, so a wrong path to a huge file does not fill the memory. If the size
    // cannot be obtained the test is skipped and the load decides. The message uses whole
    // megabytes: 209,715,200 bytes show as 200.
    if (const auto tamanho = fs::file_size(arquivo, ec); !ec && tamanho > io::MAX_BYTES_LEITURA) {
        err << QStringLiteral("O arquivo %1 tem %2 MB, muito mais que qualquer projeto; nada foi lido.")
                   .arg(config::path_text(arquivo))
                   .arg(tamanho / (1024 * 1024))
            << "\n";
        return std::nullopt;
    }
    // Whichever way this function comes back empty, the reason is already on err, so the caller
    // only has to return the exit code.
    auto projeto = models::carregar_projeto(arquivo);
    if (!projeto)
        err << QStringLiteral("Não foi possível ler o projeto (arquivo ilegível ou não é um projeto): ")
            << config::path_text(arquivo) << "\n";
    return projeto;
}

// The match is exact, including case, and the first of two equal names wins. The result points
// into projeto.furos, so it is valid only while that project stays in place and its list is
// unchanged. Names passed on the way are kept for the error message.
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

}  // namespace

namespace {

// An output that is one of the files read would be replaced by the PDF.
bool saida_e_entrada(const Pedido& p, std::ostream& err) {
    const auto saida = opcao_caminho(p, QStringLiteral("--saida"));
    if (!saida) return false;
    std::vector<fs::path> entradas;
    // Asking for all three is harmless: interpretar rejects options the command does not take, so
    // those are simply absent.
    for (const char* o : {"--projeto", "--config", "--mistos"})
        if (auto c = opcao_caminho(p, QString::fromLatin1(o))) entradas.push_back(*c);
    // Without --projeto the default project file counts as an input too, so it is protected from
    // being overwritten. The cover is left out because it reads no project.
    if (!p.opcoes.count(QStringLiteral("--projeto")) && p.comando != QStringLiteral("capa"))
        entradas.push_back(config::PROJECT_FILE());
    for (const fs::path& e : entradas) {
        std::error_code ec;
        // Compares the files themselves, not the spelling of the paths, so "a.json" and "./a.json"
        // match, as does a link to the same file. An output that does not exist yet gives false or
        // an error and is let through.
        if (fs::equivalent(*saida, e, ec) && !ec) {
            err << QStringLiteral("O arquivo de saída é o mesmo arquivo lido (") << config::path_text(e)
                << QStringLiteral("); escolha outro nome para o PDF.") << "\n";
            return true;
        }
    }
    return false;
}

int despachar(const QStringList& args, std::ostream& out, std::ostream& err);

}  // namespace

// The callback writes the document and returns its path. The path is printed only once the
// callback has returned, so a failed write leaves nothing on out. Exceptions outside
// std::exception pass through to executar.
int gravar_documento(const std::function<fs::path()>& escrever, const QString& falha, std::ostream& out,
                     std::ostream& err) {
    try {
        out << config::path_text(escrever()) << "\n";
        return SAIDA_OK;
    } catch (const std::exception& e) {
        err << falha << " " << e.what() << "\n";
        return SAIDA_FALHA;
    }
}

int executar(const QStringList& args, std::ostream& out, std::ostream& err) {
    // Whatever goes wrong ends with a message and the failure code, never
    // with an abort.
    try {
        return despachar(args, out, err);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, the base of bad_alloc, or
        // it would never be reached.
        err << QStringLiteral("Memória insuficiente para concluir o comando; nada foi gravado.") << "\n";
    } catch (const std::exception& e) {
        // what() is read in the system's local encoding, then written as UTF-8 like the other
        // messages.
        err << QStringLiteral("Erro inesperado: ") << QString::fromLocal8Bit(e.what()) << "\n";
    } catch (...) {
        err << QStringLiteral("Erro inesperado ao executar o comando.") << "\n";
    }
    return SAIDA_FALHA;
}

namespace {

int despachar(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty()) {
        err << QStringLiteral("Nenhum comando informado.\n\n") << uso();
        return SAIDA_USO;
    }
    const QString& primeiro = args.front();
    // Accepted only as the sole argument. With anything after it, "--version" goes to interpretar,
    // which finds no such command and reports an unknown option; the general help below behaves
    // the same way.
    if (primeiro == QStringLiteral("--version") && args.size() == 1) {
        out << config::APP_NAME << " " << config::APP_VERSION << "\n";
        return SAIDA_OK;
    }
    if ((primeiro == QStringLiteral("--help") || primeiro == QStringLiteral("-h")) && args.size() == 1) {
        out << uso();
        return SAIDA_OK;
    }

    Pedido p;
    try {
        p = interpretar(args);
    } catch (const ErroUso& e) {
        err << e.mensagem << "\n\n" << uso();
        return SAIDA_USO;
    }
    if (p.ajuda) {
        out << uso();
        return SAIDA_OK;
    }
    // Tested before the project is loaded and before a command can open its output, while the
    // input is still intact.
    if (saida_e_entrada(p, err)) return SAIDA_USO;

    // at() finds the row because interpretar has already refused unknown commands.
    const Comando& cmd = comandos().at(p.comando);
    const auto saida = opcao_caminho(p, QStringLiteral("--saida"));
    // Must outlive the command's run, and must not be reassigned once furo is set, since furo
    // points inside it.
    std::optional<models::Projeto> projeto;
    const models::Furo* furo = nullptr;
    if (cmd.le != Le::Nada) {
        projeto =
            carregar(opcao_caminho(p, QStringLiteral("--projeto")).value_or(config::PROJECT_FILE()), err);
        if (!projeto) return SAIDA_FALHA;
        if (cmd.le == Le::Furo && !p.posicionais.isEmpty()) {
            furo = achar_furo(*projeto, p.posicionais.front(), err);
            // An unknown borehole is a usage error, code 2, whereas a project that cannot be read
            // gives code 1 above.
            if (!furo) return SAIDA_USO;
        }
    }
    // The reports folder, as the window creates it at start, for the
    // documents that go there by default (the mixed log and every-log run
    // see to their own folders).
    const bool padrao = cmd.com_valor.count(QStringLiteral("--saida")) && !saida &&
                        p.comando != QStringLiteral("mista") && !p.flags.count(QStringLiteral("--todos"));
    // "medicao" alone creates the folders; "medicao --saida x.pdf" does not, and neither does
    // "resumo", which has no --saida option.
    if (padrao) config::ensure_dirs();
    return cmd.rodar({p, projeto ? &*projeto : nullptr, furo, saida, out, err});
}

}  // namespace

}  // namespace taludex::cli
