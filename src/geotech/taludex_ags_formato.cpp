/*
 * Reads a whole work from one AGS4 file and writes one back, reporting an ErroAgs as a message
 * instead of letting it escape. On reading, the file's bytes become groups through ags::ler,
 * records through importar and then a work; on writing, exportar and escrever build the text
 * before it goes to disk. The last import stays in importacao_, so each read replaces what the
 * accessor shows.
 */
#include "geotech/taludex_ags_formato.h"

#include <system_error>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_plataforma.h"

namespace taludex::ags {

using config::path_text;

FormatoAgs::FormatoAgs(OpcoesExportacao opcoes) : opcoes_(std::move(opcoes)) {}

QString FormatoAgs::nome() const {
    return QStringLiteral("AGS4");
}

QString FormatoAgs::extensao() const {
    return QStringLiteral("ags");
}

formato::Leitura FormatoAgs::ler(const fs::path& arquivo) {
    formato::Leitura l;
    // Cleared before the first test, so a read that fails leaves an empty import and not the
    // previous file's.
    importacao_ = {};
    const QString nome = path_text(arquivo);
    std::error_code ec;
    if (!fs::exists(arquivo, ec)) {
        l.erro = QStringLiteral("Arquivo AGS4 não encontrado: ") + nome;
        return concluir(std::move(l));
    }
    // The program's one reading of a regular file: tested again on the open
    // handle, so a pipe swapped in after the test is never waited on.
    const plataforma::Leitura r = io::nao_comum(arquivo) ? plataforma::Leitura{.nao_comum = true}
                                                         : plataforma::ler_comum(arquivo, TAMANHO_MAXIMO);
    if (r.nao_comum) {
        l.erro = QStringLiteral("Não foi possível ler o arquivo AGS4 (não é um arquivo comum): ") + nome;
        return concluir(std::move(l));
    }
    if (r.grande_demais) {
        l.erro = QStringLiteral("O arquivo AGS4 %1 é grande demais; nada foi importado.").arg(nome);
        return concluir(std::move(l));
    }
    if (r.erro) {
        l.erro = QStringLiteral("Não foi possível ler o arquivo AGS4 %1.").arg(nome);
        return concluir(std::move(l));
    }
    try {
        // The ags:: is needed: a bare ler would find this class's own method. When either step
        // throws, the assignment does not happen and importacao_ stays empty.
        importacao_ = importar(ags::ler(QByteArray::fromStdString(r.bytes)));
        const Importacao& imp = importacao_;
        formato::Obra obra;
        if (imp.tem_proj) obra.projeto.contrato = imp.contrato;
        obra.projeto.furos = imp.furos;
        obra.mistos = imp.mistos;
        l.obra = std::move(obra);
        l.avisos = imp.deixados;
    } catch (const ErroAgs& e) {
        l.erro = e.mensagem();
    }
    return concluir(std::move(l));
}

bool FormatoAgs::gravar(const formato::Obra& obra, const fs::path& arquivo) {
    OpcoesExportacao op = opcoes_;
    // Filled in on the copy, so one work's zone does not carry over to the next one written.
    if (op.fuso_utm.isEmpty()) op.fuso_utm = obra.projeto.contrato.fuso_utm;
    try {
        // The text is complete before gravar_atomico is called, so a work that exportar refuses
        // never reaches the disk.
        io::gravar_atomico(arquivo, escrever(exportar(obra.projeto, obra.mistos, op)).toStdString());
    } catch (const ErroAgs& e) {
        return falhar(e.mensagem());
    } catch (const std::exception& e) {
        return falhar(QString::fromUtf8(e.what()));
    }
    return ok();
}

}  // namespace taludex::ags
