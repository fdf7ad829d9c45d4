// taludex ags and taludex importar-ags: the work's boreholes out to, and in
// from, an AGS4 file.
#include <QFileInfo>

#include <system_error>

#include "core/taludex_ags_texto.h"
#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_formato.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_ags.h"
#include "geotech/taludex_ags_formato.h"
#include "reports/taludex_documento.h"
#include "taludex_cli.h"

namespace taludex::cli {

namespace fs = std::filesystem;

namespace {

// "<reference>.ags", safe as a file name.
QString nome_padrao(const models::Contrato& c) {
    // A blank reference falls back to "obra", so the name never starts at the dot. The extension
    // is added before componente_seguro, so the safe-name rule sees the complete name.
    const QString ref = c.referencia.trimmed().isEmpty() ? QStringLiteral("obra") : c.referencia.trimmed();
    return nomes::componente_seguro(ref + QStringLiteral(".ags"));
}

// The log of every borehole and its photos in `pasta`, listed for the FILE
// group with names relative to the AGS4 file's folder.
std::vector<ags::Anexo> gravar_anexos(const models::Projeto& p, const fs::path& pasta,
                                      const QString& relativa, std::ostream& err) {
    // Only the project's own boreholes are walked, so mixed boreholes get no attachments. For each
    // borehole the log comes first, then its photos in project order.
    std::vector<ags::Anexo> anexos;
    fs::create_directories(pasta);
    // Without this registry entry the logs are skipped, but the photos are still exported.
    const registro::Registro* boletim = registro::achar(QStringLiteral("boletim"));
    for (const auto& f : p.furos) {
        if (boletim) {
            registro::Dados d;
            d.projeto = &p;
            d.furo = &f;
            const auto doc = boletim->criar(d);
            const fs::path escrito =
                documento::gravar_em(*doc, pasta / config::text_path(doc->nome_arquivo()));
            // The entry takes its file name from the path gravar_em returned, not from the one
            // requested.
            anexos.push_back({f.nome(), relativa + u'/' + config::path_text(escrito.filename()),
                              QStringLiteral("Boletim de sondagem %1").arg(f.nome()), QStringLiteral("PDF"),
                              QStringLiteral("REP")});
        }
        int n = 0;
        for (const auto& foto : f.fotos) {
            // Counted before any check, so a number keeps the photo's place in the project: if the
            // second of three is missing, the files are _foto1 and _foto3.
            ++n;
            const fs::path origem = config::text_path(foto.arquivo);
            std::error_code ec;
            // With an error code a failed status query reads as "not a regular file", so such a
            // photo is warned about and skipped instead of ending the export.
            if (!fs::is_regular_file(origem, ec)) {
                err << QStringLiteral("Foto não encontrada, deixada de fora: ") << foto.arquivo << "\n";
                continue;
            }
            // Named after the borehole and the photo's number, not the source file, so photos
            // called IMG.JPG in different folders stay apart. The second photo of SP-001 becomes
            // SP-001_foto2.jpg.
            const QString nome = nomes::componente_seguro(
                QStringLiteral("%1_foto%2%3")
                    .arg(f.nome())
                    .arg(n)
                    .arg(QStringLiteral(".") + QFileInfo(foto.arquivo).suffix().toLower()));
            QString razao;
            const auto bytes = io::ler_arquivo(origem, &razao);
            // Unlike a missing photo, one that is there but can't be read stops the export. The
            // attachments are written before the AGS4 file, so that file is not written either.
            if (!bytes)
                throw io::ErroGravacao(QStringLiteral("Não foi possível ler a foto %1: %2.")
                                           .arg(foto.arquivo, razao)
                                           .toStdString(),
                                       razao.toStdString());
            io::gravar_atomico(pasta / config::text_path(nome), *bytes);
            const QString suf = QFileInfo(foto.arquivo).suffix().toUpper();
            // JPEG becomes JPG only in the type field; the copied file keeps its .jpeg ending.
            anexos.push_back({f.nome(), relativa + u'/' + nome,
                              foto.titulo.isEmpty() ? QStringLiteral("Foto %1").arg(n) : foto.titulo,
                              suf == u"JPEG" ? QStringLiteral("JPG") : suf, QStringLiteral("PH")});
        }
    }
    return anexos;
}

}  // namespace

int ags(const Pedido& pedido, std::ostream& out, std::ostream& err) {
    const auto projeto =
        carregar(opcao_caminho(pedido, QStringLiteral("--projeto")).value_or(config::PROJECT_FILE()), err);
    if (!projeto) return SAIDA_FALHA;
    std::vector<mista::FuroMisto> mistos;
    // A file named with --mistos is always tried, so a wrong path is reported; the default file is
    // read only when it exists.
    if (const auto dado = opcao_caminho(pedido, QStringLiteral("--mistos"));
        dado || fs::exists(mista::MISTA_FILE())) {
        const auto leitura = carregar_mistos(dado, err);
        if (!leitura) return SAIDA_FALHA;
        mistos = leitura->furos;
    }
    // Either kind of borehole is enough: a project with no boreholes of its own still exports the
    // mixed ones.
    if (projeto->furos.empty() && mistos.empty()) {
        err << QStringLiteral("O projeto não tem sondagens: nada a exportar.") << "\n";
        return SAIDA_FALHA;
    }
    struct {
        QString fuso_utm;
    } op;
    const auto fuso = pedido.opcoes.find(QStringLiteral("--fuso"));
    op.fuso_utm = fuso != pedido.opcoes.end() ? fuso->second : projeto->contrato.fuso_utm;
    const bool fuso_dado = fuso != pedido.opcoes.end();
    // A zone given with --fuso is checked even when the project doesn't need one. Otherwise an
    // empty or invalid zone matters only if precisa_fuso asks for it.
    if ((fuso_dado || ags::precisa_fuso(*projeto)) && ags::normalizar_fuso(op.fuso_utm).isEmpty()) {
        err << (op.fuso_utm.isEmpty()
                    ? QStringLiteral("A obra não tem fuso UTM: informe-o com --fuso (por exemplo "
                                     "--fuso 23S) para exportar as coordenadas.")
                    : QStringLiteral("Fuso UTM inválido: '%1'. Use o número do fuso e o "
                                     "hemisfério, por exemplo 23S.")
                          .arg(op.fuso_utm))
            << "\n";
        return SAIDA_USO;
    }
    return gravar_documento(
        [&] {
            const fs::path saida =
                opcao_caminho(pedido, QStringLiteral("--saida"))
                    .value_or(config::REPORTS_DIR() / config::text_path(nome_padrao(projeto->contrato)));
            // A bare name such as obra.ags has an empty parent path, which leaves no folder to
            // create.
            if (!saida.parent_path().empty()) fs::create_directories(saida.parent_path());
            ags::OpcoesExportacao opcoes;
            if (pedido.flags.count(QStringLiteral("--com-arquivos"))) {
                // For obra.ags this gives obra_arquivos beside it. The same text locates the
                // folder and prefixes the listed names, so the two must stay equal.
                const QString pasta = config::path_text(saida.stem()) + QStringLiteral("_arquivos");
                opcoes.anexos =
                    gravar_anexos(*projeto, saida.parent_path() / config::text_path(pasta), pasta, err);
            }
            ags::FormatoAgs formato(opcoes);
            // Obra holds its own copy of the project, so the zone set next reaches the export but
            // not the loaded project.
            formato::Obra obra{*projeto, mistos};
            obra.projeto.contrato.fuso_utm = op.fuso_utm;
            // gravar reports failure by returning false; gravar_documento expects a path or an
            // exception, hence the throw.
            if (!formato.gravar(obra, saida)) throw std::runtime_error(formato.ultimo_erro().toStdString());
            return saida;
        },
        QStringLiteral("Falha ao exportar o arquivo AGS4:"), out, err);
}

// Needs at least one plain argument, since front() on an empty list is undefined. The AGS4 file is
// parsed before the project is touched.
int importar_ags(const Pedido& pedido, std::ostream& out, std::ostream& err) {
    ags::FormatoAgs formato;
    const auto lido = formato.ler(config::text_path(pedido.posicionais.front()));
    if (!lido.obra) {
        err << lido.erro << "\n" << QStringLiteral("Nada foi importado.") << "\n";
        return SAIDA_FALHA;
    }
    const ags::Importacao& imp = formato.importacao();

    // Into the project named (created when it does not exist) and the mixed
    // boreholes' file; every check before the first byte is written.
    std::error_code ec;
    const fs::path destino =
        opcao_caminho(pedido, QStringLiteral("--projeto")).value_or(config::PROJECT_FILE());
    const fs::path arquivo_mistos =
        opcao_caminho(pedido, QStringLiteral("--mistos")).value_or(mista::MISTA_FILE());
    formato::Obra obra;
    if (fs::exists(destino, ec)) {
        auto projeto = carregar(destino, err);
        // Going on with an empty project would later replace the existing file with the imported
        // boreholes alone.
        if (!projeto) return SAIDA_FALHA;
        obra.projeto = std::move(*projeto);
    }
    if (fs::exists(arquivo_mistos, ec)) {
        const auto leitura = carregar_mistos(arquivo_mistos, err);
        if (!leitura) return SAIDA_FALHA;
        obra.mistos = leitura->furos;
    }
    // Names are compared with both the project's and the mixed boreholes. One clash refuses the
    // whole import, so a partly merged project is never saved.
    const QStringList repetidos = ags::nomes_em_uso(obra.projeto, obra.mistos, imp);
    if (!repetidos.isEmpty()) {
        err << QStringLiteral(
                   "O projeto já tem furos com estes nomes: %1. Nada foi importado (renomeie-os no "
                   "projeto ou no arquivo AGS4).")
                   .arg(repetidos.join(QStringLiteral(", ")))
            << "\n";
        return SAIDA_FALHA;
    }
    // Merges in memory only; nothing reaches the disk until json.gravar below.
    ags::aplicar(imp, obra.projeto, obra.mistos);
    // The mixed boreholes' path goes in here and the project's path goes to gravar, so one call
    // saves both parts of obra.
    formato::FormatoJson json(arquivo_mistos);
    if (!json.gravar(obra, destino)) {
        err << QStringLiteral("Falha ao gravar a importação: ") << json.ultimo_erro() << "\n";
        return SAIDA_FALHA;
    }
    out << imp.resumo() << "\n" << config::path_text(destino) << "\n";
    return SAIDA_OK;
}

}  // namespace taludex::cli
