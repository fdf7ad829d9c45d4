/*
 * Runs one command line and returns the process's exit code. Control goes from executar, which
 * turns any escaping exception into a message, to despachar, which parses the arguments into a
 * Pedido, refuses outputs that would land on files being read or kept, and hands the request to
 * the command. What a document's command accepts is worked out by forma from its registry entry,
 * and both the parser and the usage text rely on that result, so the two agree. The other commands
 * sit in a table that holds their form and their usage separately. Results go to out and
 * complaints to err.
 */
#include "taludex_cli.h"

#include <new>
#include <system_error>
#include <vector>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"

namespace taludex::cli {

namespace fs = std::filesystem;

using registro::Registro;

// toStdString gives UTF-8, so everything this file prints is UTF-8 whatever the system's locale.
std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

namespace {

// The same strings are matched on the command line, used as keys of Pedido's opcoes and flags, and
// printed in the usage text, so a change here reaches all three.
const QString PROJETO = QStringLiteral("--projeto"), SAIDA = QStringLiteral("--saida"),
              MISTOS = QStringLiteral("--mistos"), CONFIG = QStringLiteral("--config"),
              PASTA = QStringLiteral("--pasta"), TODOS = QStringLiteral("--todos"),
              JSON = QStringLiteral("--json");

// What a command takes on its line.
struct Forma {
    QString posicional;              // the plain argument's name, empty for none
    std::vector<QString> com_valor;  // options followed by a value, in the usage's order
    std::set<QString> sem_valor;     // flags
    bool opcional = false;           // the plain argument may be left out
};

// True when at least one of the bits in o_que is set, not all of them; callers pass several bits
// joined by | to ask for either.
bool le(const Registro& d, unsigned o_que) {
    return (d.le & o_que) != 0;
}

bool le_projeto(const Registro& d) {
    return le(d, registro::PROJETO | registro::PROJETO_SE_HOUVER);
}

// A document's command takes the options of what it reads, its own, and
// --saida; with --todos also --pasta.
Forma forma(const Registro& d) {
    Forma f;
    // These tests are not exclusive: when more than one bit is set the last assignment stands.
    if (le(d, registro::FURO)) f.posicional = QStringLiteral("FURO");
    if (le(d, registro::MISTO)) f.posicional = QStringLiteral("NOME");
    if (le(d, registro::SECAO)) {
        f.posicional = QStringLiteral("NOME");
        f.opcional = true;
    }
    // The order of these pushes is the order the options take in the usage line, the document's
    // own first.
    for (const auto& o : d.opcoes) f.com_valor.push_back(o.nome);
    if (le_projeto(d)) f.com_valor.push_back(PROJETO);
    if (le(d, registro::MISTOS | registro::MISTO)) f.com_valor.push_back(MISTOS);
    if (le(d, registro::CAPA)) f.com_valor.push_back(CONFIG);
    f.com_valor.push_back(SAIDA);
    if (d.todos) {
        f.com_valor.push_back(PASTA);
        f.sem_valor.insert(TODOS);
    }
    if (d.json) f.sem_valor.insert(JSON);
    return f;
}

// The commands that write no PDF document: what they take, their usage and
// what runs them.
struct Outro {
    QString comando;
    Forma forma;
    // Written by hand beside forma and only printed: an option added to one must be added to the
    // other, or it is accepted without being shown, or shown and refused.
    QStringList uso;    // the usage line after "taludex"
    QStringList ajuda;  // what the command does
    bool no_inicio;     // listed before the documents in the usage text
    // Its result becomes the exit code, passed up unchanged by despachar.
    int (*rodar)(const Pedido&, std::ostream&, std::ostream&);
};

const QString FUSO = QStringLiteral("--fuso"), COM_ARQUIVOS = QStringLiteral("--com-arquivos");

// Declared ahead because the table below holds its address, while its body needs carregar and
// comes later.
int rodar_resumo(const Pedido& p, std::ostream& out, std::ostream& err);

// Built at the first call, so the option names it copies from this file's constants are already
// initialised when a command runs.
const std::vector<Outro>& outros() {
    static const std::vector<Outro> o = {
        {QStringLiteral("resumo"),
         {{}, {PROJETO}, {JSON}},
         {QStringLiteral("resumo"), QStringLiteral("[--projeto ARQ]"), QStringLiteral("[--json]")},
         {QStringLiteral("resumo das sondagens do projeto")},
         true,
         rodar_resumo},
        {QStringLiteral("ags"),
         {{}, {PROJETO, MISTOS, FUSO, SAIDA}, {COM_ARQUIVOS}},
         {QStringLiteral("ags"), QStringLiteral("[--projeto ARQ]"), QStringLiteral("[--mistos ARQ]"),
          QStringLiteral("[--fuso FUSO]"), QStringLiteral("[--saida ARQ]"),
          QStringLiteral("[--com-arquivos]")},
         {QStringLiteral("exporta as sondagens da obra em AGS4"),
          QStringLiteral("(padrão: <referência>.ags na pasta de relatórios)")},
         false,
         ags},
        {QStringLiteral("importar-ags"),
         {QStringLiteral("ARQ"), {PROJETO, MISTOS}, {}},
         {QStringLiteral("importar-ags"), QStringLiteral("ARQ"), QStringLiteral("[--projeto ARQ]"),
          QStringLiteral("[--mistos ARQ]")},
         {QStringLiteral("importa as sondagens do arquivo AGS4 ARQ para o projeto")},
         false,
         importar_ags},
    };
    return o;
}

// The pointer leads into the static table and stays valid for the whole run; null means no such
// command.
const Outro* achar_outro(const QString& comando) {
    for (const auto& o : outros())
        if (o.comando == comando) return &o;
    return nullptr;
}

// One entry of the usage text: the command line, wrapped under its first
// option, and what it does from column 46.
void entrada_de_uso(QString& texto, const QStringList& partes, int recuo, const QStringList& ajuda) {
    constexpr int LARGURA = 80, COLUNA = 46;
    QString linha = QStringLiteral("  taludex");
    for (const QString& parte : partes) {
        // The 1 is the blank before the part. For ags the line is 72 characters long after
        // [--saida ARQ]; [--com-arquivos] would make it 72 + 1 + 16 = 89, so it starts a new line.
        // A part is never split, so one wider than the limit would run past it.
        if (linha.size() + 1 + parte.size() > LARGURA) {
            texto += linha + QLatin1Char('\n');
            linha = QString(recuo, QLatin1Char(' ')) + parte;
        } else {
            linha += QLatin1Char(' ') + parte;
        }
    }
    // The last command line is still unwritten here and goes out with the first help line, so
    // ajuda needs at least one entry.
    for (qsizetype i = 0; i < ajuda.size(); ++i) {
        // "  taludex --help" has 16 characters, so it is padded to 46 and the help follows on the
        // same line. With 45 characters, 45 + 2 exceeds 46 and the help moves to the next line.
        if (i == 0 && linha.size() + 2 <= COLUNA) {  // two blanks at least between them
            texto += linha.leftJustified(COLUNA) + ajuda[i] + QLatin1Char('\n');
        } else {
            if (i == 0) texto += linha + QLatin1Char('\n');
            texto += QString(COLUNA, QLatin1Char(' ')) + ajuda[i] + QLatin1Char('\n');
        }
    }
}

QString argumento(const QString& opcao, const QString& valor) {
    return QLatin1Char('[') + opcao + QLatin1Char(' ') + valor + QLatin1Char(']');
}

void uso_do_outro(QString& texto, const Outro& o) {
    // The column where the first argument after the command starts: for ags, 10 + 3 + 1 = 14
    // blanks before a wrapped line.
    const int recuo = int(QStringLiteral("  taludex ").size() + o.uso.front().size() + 1);
    entrada_de_uso(texto, o.uso, recuo, o.ajuda);
}

void uso_do_documento(QString& texto, const Registro& d) {
    const Forma f = forma(d);
    QStringList partes{d.comando};
    if (!f.posicional.isEmpty())
        partes << (f.opcional ? QLatin1Char('[') + f.posicional + QLatin1Char(']') : f.posicional);
    // Must be worked out while partes holds just the command and its plain argument; once options
    // are added, the indent would no longer point at the first of them.
    const int recuo = int(QStringLiteral("  taludex ").size() + partes.join(QLatin1Char(' ')).size() + 1);
    for (const QString& o : f.com_valor) {
        if (o == PASTA) continue;
        QString valor = QStringLiteral("ARQ");
        // An own option shows its choices, joined by |, or its placeholder when it has no fixed
        // choices; the shared ones keep ARQ.
        for (const auto& propria : d.opcoes)
            if (propria.nome == o)
                valor = propria.valores.isEmpty() ? propria.valor : propria.valores.join(QLatin1Char('|'));
        partes << argumento(o, valor);
    }
    if (d.json) partes << QStringLiteral("[--json]");
    entrada_de_uso(texto, partes, recuo, d.ajuda);
    if (d.todos) {
        QStringList todos{d.comando, TODOS};
        if (le_projeto(d)) todos << argumento(PROJETO, QStringLiteral("ARQ"));
        todos << argumento(PASTA, QStringLiteral("DIR"));
        entrada_de_uso(texto, todos, 0, d.todos->ajuda);
    }
}

}  // namespace

QString uso() {
    QString t = QStringLiteral("Uso:\n");
    // With no parts this prints the bare program name, the call that takes no command.
    entrada_de_uso(t, {}, 0, {QStringLiteral("abre a janela do programa")});
    for (const Outro& o : outros())
        if (o.no_inicio) uso_do_outro(t, o);
    for (const Registro& d : registro::documentos()) uso_do_documento(t, d);
    for (const Outro& o : outros())
        if (!o.no_inicio) uso_do_outro(t, o);
    entrada_de_uso(t, {QStringLiteral("--version")}, 0, {QStringLiteral("mostra a versão")});
    entrada_de_uso(t, {QStringLiteral("--help")}, 0, {QStringLiteral("mostra esta ajuda")});
    t += QStringLiteral(
        "\n"
        "Opções:\n"
        "  --projeto ARQ   arquivo de projeto (padrão: projeto.json da pasta de dados do programa)\n"
        "  --saida ARQ     arquivo PDF a gravar (padrão: pasta de relatórios, com o nome usual)\n"
        "  --pasta DIR     pasta dos boletins gravados com --todos\n"
        "  --json          resumo em JSON (um objeto por sondagem)\n"
        "  --config ARQ    configuração da capa (padrão: capa_config.json da pasta de dados do programa)\n"
        "  --mistos ARQ    furos mistos (padrão: furos_mistos.json da pasta de dados do programa)\n"
        "  --fuso FUSO     fuso UTM das coordenadas exportadas em AGS4, como 23S (padrão: o da obra)\n"
        "  --com-arquivos  grava também os boletins e as fotos, listados no grupo FILE do AGS4\n");
    // Two blanks plus 16 characters put the help at column 18, in line with the fixed list above.
    // leftJustified does not cut, so a longer name pushes its help to the right.
    for (const Registro& d : registro::documentos())
        for (const auto& o : d.opcoes)
            t += QStringLiteral("  ") + (o.nome + QLatin1Char(' ') + o.valor).leftJustified(16) + o.ajuda +
                 QLatin1Char('\n');
    // This text is kept by hand: a command that changes what it returns must be changed here too.
    t += QStringLiteral(
        "\n"
        "Saída: 0 sucesso; 1 projeto ausente ou ilegível, ou arquivo não gravado;\n"
        "       2 uso incorreto ou furo inexistente.\n"
        "       (sintetico, relatorio, boletim --todos: 1 também para um projeto sem sondagens;\n"
        "        boletim --todos: 1 também quando algum boletim não foi gravado (os outros são);\n"
        "        relatorio, perfil: 1 também para um arquivo de furos mistos ilegível;\n"
        "        capa: 1 também para uma configuração informada ausente ou ilegível;\n"
        "        mista, relatorio, perfil: 1 também para um arquivo de furos mistos ou de\n"
        "        configuração informado ausente ou ilegível)\n");
    return t;
}

// Empty when the option was not given, which lets callers fall back on a default with value_or. A
// blank value never gets this far, since interpretar refuses it.
std::optional<fs::path> opcao_caminho(const Pedido& p, const QString& nome) {
    auto it = p.opcoes.find(nome);
    if (it == p.opcoes.end()) return std::nullopt;
    return config::text_path(it->second);
}

namespace {

// Not derived from std::exception: it is caught by name in despachar, and thrown anywhere outside
// that try it would end in executar's last handler with its message lost.
struct ErroUso {
    QString mensagem;
};

// The document's own options take one of their values; those not given take
// their default.
void valores_proprios(const Registro& d, Pedido& p) {
    for (const auto& o : d.opcoes) {
        auto it = p.opcoes.find(o.nome);
        // An option left out stays out of p.opcoes; nothing is filled in here, so the code that
        // reads it must supply the default.
        if (it == p.opcoes.end()) continue;
        // With no list of choices the value is judged by aceita, and when that is not set any
        // value passes.
        if (o.valores.isEmpty()) {
            if (o.aceita && !o.aceita(it->second))
                throw ErroUso{o.rotulo + QStringLiteral(" inválido: '") + it->second + QStringLiteral("'.")};
            continue;
        }
        // The comparison is exact, capitals included.
        if (!o.valores.contains(it->second))
            throw ErroUso{o.rotulo + QStringLiteral(" inválido: '") + it->second + QStringLiteral("'. Use ") +
                          o.valores.join(QStringLiteral(" ou ")) + QLatin1Char('.')};
    }
}

// Needs at least one argument, the command itself; despachar has checked that. Throws ErroUso at
// the first thing wrong in the line.
Pedido interpretar(const QStringList& args) {
    Pedido p;
    p.comando = args.front();
    // The registry is asked first, so a document would win over a table entry of the same name.
    // Past the check below exactly one of doc and outro is set.
    const Registro* doc = registro::achar(p.comando);
    const Outro* outro = doc ? nullptr : achar_outro(p.comando);
    if (!doc && !outro)
        throw ErroUso{(p.comando.startsWith(QStringLiteral("-")) ? QStringLiteral("Opção desconhecida: ")
                                                                 : QStringLiteral("Comando desconhecido: ")) +
                      p.comando};
    const Forma cmd = doc ? forma(*doc) : outro->forma;
    const int posicionais = cmd.posicional.isEmpty() ? 0 : 1;
    const auto com_valor = [&](const QString& a) {
        return std::find(cmd.com_valor.begin(), cmd.com_valor.end(), a) != cmd.com_valor.end();
    };
    bool fim_das_opcoes = false;  // after "--" every argument is plain (a borehole named "-001")
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // The marker itself is dropped; a second "--" is then a plain argument.
        if (!fim_das_opcoes && a == QStringLiteral("--")) {
            fim_das_opcoes = true;
            continue;
        }
        if (fim_das_opcoes) {
            if (p.posicionais.size() >= posicionais)
                throw ErroUso{QStringLiteral("Argumento inesperado: ") + a};
            p.posicionais << a;
            continue;
        }
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            // Returning at once skips the checks after the loop, so help can be asked without the
            // required argument. A mistake earlier in the line is still reported instead.
            p.ajuda = true;
            return p;
        }
        if (com_valor(a)) {
            // A following word with two dashes is taken as a forgotten value: in "--projeto
            // --saida x.pdf", --projeto is the one refused. A value with a single dash is
            // accepted.
            if (i + 1 >= args.size() || args[i + 1].startsWith(QStringLiteral("--")))
                throw ErroUso{QStringLiteral("A opção ") + a + QStringLiteral(" precisa de um valor.")};
            // An empty path would quietly mean the current folder.
            if (args[i + 1].trimmed().isEmpty())
                throw ErroUso{QStringLiteral("A opção ") + a +
                              QStringLiteral(" precisa de um valor não vazio.")};
            if (p.opcoes.count(a)) throw ErroUso{QStringLiteral("Opção repetida: ") + a};
            // The increment steps over the value, so the loop does not read it again as an
            // argument.
            p.opcoes[a] = args[++i];
        } else if (cmd.sem_valor.count(a)) {
            p.flags.insert(a);
        } else if (a.startsWith(QStringLiteral("-")) && a.size() > 1) {
            // A lone "-" does not come here and counts as a plain argument.
            throw ErroUso{QStringLiteral("Opção desconhecida para '") + p.comando + QStringLiteral("': ") +
                          a};
        } else {
            if (p.posicionais.size() >= posicionais)
                throw ErroUso{QStringLiteral("Argumento inesperado: ") + a};
            p.posicionais << a;
        }
    }
    if (p.flags.count(TODOS)) {
        // Every borehole's document under its own name: no borehole, no
        // single output file.
        if (!p.posicionais.isEmpty())
            throw ErroUso{QStringLiteral("Argumento inesperado: ") + p.posicionais.front()};
        if (p.opcoes.count(SAIDA))
            throw ErroUso{QStringLiteral(
                "Com --todos cada boletim tem o seu nome: use --pasta DIR em vez de --saida.")};
    } else {
        if (p.opcoes.count(PASTA)) throw ErroUso{QStringLiteral("A opção --pasta só vale com --todos.")};
        if (p.posicionais.size() < posicionais && !cmd.opcional)
            throw ErroUso{cmd.posicional == QStringLiteral("ARQ")
                              ? QStringLiteral("Informe o arquivo a importar.")
                              : QStringLiteral("Informe o nome do furo (ex.: SP-001).")};
    }
    if (doc) valores_proprios(*doc, p);
    return p;
}

// An output that is one of the files read would be replaced by the PDF.
bool saida_e_entrada(const Pedido& p, bool le_projeto, std::ostream& err) {
    const auto saida = opcao_caminho(p, SAIDA);
    if (!saida) return false;
    std::vector<fs::path> entradas;
    for (const QString& o : {PROJETO, CONFIG, MISTOS})
        if (auto c = opcao_caminho(p, o)) entradas.push_back(*c);
    // Here le_projeto is the parameter, which hides the function of that name. The default project
    // is read even when no option names it, so it has to be compared as well.
    if (!p.opcoes.count(PROJETO) && le_projeto) entradas.push_back(config::PROJECT_FILE());
    for (const fs::path& e : entradas) {
        std::error_code ec;
        // equivalent compares the files, not the spelling, so "./a.json" or a link to a.json
        // matches a.json. An output that does not exist yet matches no input and passes.
        if (fs::equivalent(*saida, e, ec) && !ec) {
            err << QStringLiteral("O arquivo de saída é o mesmo arquivo lido (") << config::path_text(e)
                << QStringLiteral("); escolha outro nome para o PDF.") << "\n";
            return true;
        }
    }
    return false;
}

// No document goes over (or among) the files the program keeps; the writer
// refuses it too, this only says so before anything is drawn.
bool saida_no_programa(const Pedido& p, std::ostream& err) {
    for (const QString& o : {SAIDA, PASTA}) {
        const auto c = opcao_caminho(p, o);
        if (c && io::arquivo_do_programa(*c)) {
            err << QStringLiteral("O arquivo de saída é um arquivo de dados do programa: ")
                << config::path_text(*c)
                << QStringLiteral(". Escolha outro nome ou outra pasta para o documento.") << "\n";
            return true;
        }
    }
    return false;
}

int despachar(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty()) {
        err << QStringLiteral("Nenhum comando informado.\n\n") << uso();
        return SAIDA_USO;
    }
    const QString& primeiro = args.front();
    // Only alone on the line: with more arguments it goes on to interpretar and is refused as an
    // unknown option.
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
    // Must come before the checks below, because a request for help was returned half parsed.
    if (p.ajuda) {
        out << uso();
        return SAIDA_OK;
    }
    if (saida_no_programa(p, err)) return SAIDA_FALHA;
    const Registro* doc = registro::achar(p.comando);
    // A command outside the registry counts as reading the project, which holds for each entry of
    // the table.
    if (saida_e_entrada(p, !doc || le_projeto(*doc), err)) return SAIDA_USO;
    if (doc) return documento(*doc, p, out, err);
    // Cannot be null here: interpretar has already thrown for a name found in neither place.
    return achar_outro(p.comando)->rodar(p, out, err);
}

int rodar_resumo(const Pedido& p, std::ostream& out, std::ostream& err) {
    const auto projeto = carregar(opcao_caminho(p, PROJETO).value_or(config::PROJECT_FILE()), err);
    // carregar has already written the reason to err.
    if (!projeto) return SAIDA_FALHA;
    return resumo(*projeto, p.flags.count(JSON) > 0, out, err);
}

}  // namespace

// True when the path may be read. Otherwise writes why to err: ausente opens the sentence for a
// missing file, while o_que, with its article, is the object in the other message.
bool conferir_entrada(const fs::path& arquivo, const QString& o_que, const QString& ausente,
                      std::ostream& err) {
    const auto motivo = io::nao_comum(arquivo);
    if (!motivo) return true;
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing is reported as unreadable with
    // its reason, not as missing.
    if (fs::symlink_status(arquivo, ec).type() == fs::file_type::not_found)
        err << ausente << QStringLiteral(" não encontrado: ") << config::path_text(arquivo) << "\n";
    else
        err << QStringLiteral("Não foi possível ler %1 %2 (%3).")
                   .arg(o_que, config::path_text(arquivo), *motivo)
            << "\n";
    return false;
}

// Each empty result has already been explained on err, so callers just return their failure code.
// The kind of file is checked before its size, and both before anything is read.
std::optional<models::Projeto> carregar(const fs::path& arquivo, std::ostream& err) {
    std::error_code ec;
    if (!conferir_entrada(arquivo, QStringLiteral("o projeto"), QStringLiteral("Arquivo de projeto"), err))
        return std::nullopt;
    // If the size cannot be had, the check is skipped and the reader below decides. The megabytes
    // are rounded down: 700,000,000 bytes would show as 667.
    if (const auto tamanho = fs::file_size(arquivo, ec); !ec && tamanho > io::MAX_BYTES_LEITURA) {
        err << QStringLiteral("O arquivo %1 tem %2 MB, muito mais que qualquer projeto; nada foi lido.")
                   .arg(config::path_text(arquivo))
                   .arg(tamanho / (1024 * 1024))
            << "\n";
        return std::nullopt;
    }
    // The data folder's project, when damaged, is kept aside as the window keeps it.
    if (arquivo == config::PROJECT_FILE()) {
        try {
            return models::carregar_projeto_ou_falhar(arquivo);
        } catch (const io::ErroLeitura& e) {
            err << e.what() << "\n";
            return std::nullopt;
        }
    }
    // Also the way for the data folder's project when its path is spelled differently, since the
    // test above compares paths and not files.
    auto projeto = models::carregar_projeto(arquivo);
    if (!projeto)
        err << QStringLiteral("Não foi possível ler o projeto (arquivo ilegível ou não é um projeto): ")
            << config::path_text(arquivo) << "\n";
    return projeto;
}

// escrever does the writing and returns the path written. The path is printed only once that has
// succeeded, so a failure leaves out untouched and goes to err after falha.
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
        // The order of the handlers matters: bad_alloc is itself a std::exception and would never
        // reach its own message if it came second.
        return despachar(args, out, err);
    } catch (const std::bad_alloc&) {
        err << QStringLiteral("Memória insuficiente para concluir o comando; nada foi gravado.") << "\n";
    } catch (const std::exception& e) {
        err << QStringLiteral("Erro inesperado: ") << QString::fromLocal8Bit(e.what()) << "\n";
    } catch (...) {
        err << QStringLiteral("Erro inesperado ao executar o comando.") << "\n";
    }
    // Reached only after one of the handlers has written its message.
    return SAIDA_FALHA;
}

}  // namespace taludex::cli
