/*
 * Turns registry entries into buttons, and each click or known command into a written document. A
 * Selecao supplies the record, publicar fills in the rest of the Dados, and the window's _publicar
 * receives one callable that writes and one that words the notice. Both hold references to locals
 * of publicar, so they must run before it returns.
 */
#include "ui/taludex_publicacao.h"

#include <QPushButton>

#include <memory>
#include <stdexcept>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_progresso.h"

namespace taludex::ui {

using registro::Dados;
using registro::Registro;

namespace {

// True when at least one bit of o_que is set, so a combined mask asks for either.
bool le(const Registro& doc, unsigned o_que) {
    return (doc.le & o_que) != 0;
}

QPushButton* botao(const registro::Botao& b, QWidget* pai) {
    switch (b.estilo) {
        case registro::Estilo::Principal:
            return _pbtn(b.rotulo, pai);
        case registro::Estilo::Discreto:
            return _gbtn(b.rotulo, pai);
        case registro::Estilo::Pequeno:
            break;
    }
    return _sbtn(b.rotulo, pai);
}

}  // namespace

void publicar(Janela& janela, const Registro& doc, Dados d) {
    // A document shows what the screen shows: the cell being typed and the
    // forms not applied yet go in before anything is copied.
    if (auto erro = janela.aberto().aplicar_pendentes()) {
        janela._toast(*erro, true);
        return;
    }
    // The records selected are copied: the notices that follow may let the
    // user change the project before the texts are made.
    std::optional<models::Furo> furo;
    // emplace copies the record and the pointer is turned to that copy, which lives until publicar
    // returns and so outlasts the callables below.
    if (d.furo) d.furo = &furo.emplace(*d.furo);
    std::optional<mista::FuroMisto> misto;
    if (d.misto) d.misto = &misto.emplace(*d.misto);
    std::optional<models::Secao> secao;
    if (d.secao) d.secao = &secao.emplace(*d.secao);
    // The project is not copied: the document reads the open one as it stands when written.
    if (le(doc, registro::PROJETO | registro::PROJETO_SE_HOUVER)) d.projeto = &janela.projeto();
    // try_emplace leaves an option already present alone, so a default only fills a gap.
    for (const auto& o : doc.opcoes) d.opcoes.try_emplace(o.nome, o.padrao);
    // Asked once the options are complete, but before the writing step fills in mistos and capa.
    if (doc.recusa)
        if (const auto r = doc.recusa(d)) {
            janela._toast(r->aviso, r->erro);
            return;
        }
    QString caminho;
    janela._publicar(
        [&] {
            // A long document shows the busy cursor, then a bar naming each
            // part; both gone before the file is opened or a failure is told.
            std::optional<Progresso> progresso;
            if (!doc.progresso.isEmpty()) {
                progresso.emplace(janela.widget(), doc.progresso);
                d.progresso = [&](int feitas, int total, const QString& etapa) {
                    progresso->passo(feitas, total, etapa);
                };
            }
            // The open work's mixed boreholes and the cover as its page shows it.
            if (le(doc, registro::MISTOS)) {
                // Thrown before criar runs, so no file is written.
                if (!janela.aberto().mistos_legiveis())
                    throw std::runtime_error(
                        QStringLiteral("não foi possível ler o arquivo de furos mistos %1.")
                            .arg(config::path_text(mista::MISTA_FILE()))
                            .toStdString());
                d.mistos = &janela.aberto().mistos();
            }
            if (le(doc, registro::CAPA)) {
                if (!janela.aberto().aviso_capa().isEmpty())
                    throw std::runtime_error(
                        (janela.aberto().aviso_capa() +
                         QStringLiteral(
                             " Salve a configuração na página da capa antes de gerar o documento."))
                            .toStdString());
                d.capa = &janela.aberto().capa();
            }
            const auto escrito = documento::gravar(*doc.criar(d));
            // The callback refers to progresso, which dies with this callable, while d is used
            // again for the notice.
            d.progresso = {};
            caminho = config::path_text(escrito);
            return escrito;
        },
        doc.falha,
        [&](const QString& arquivo) -> Anuncio {
            // caminho was filled by the writing callable, so this one depends on it having run
            // first.
            const registro::Feito f = doc.feito(d, arquivo, caminho);
            janela._update_status(f.status);
            // Written all the same; what the user should know goes with the notice.
            Anuncio anuncio{f.aviso};
            if (doc.avisos)
                for (const QString& a : doc.avisos(d)) {
                    anuncio.texto += QStringLiteral("\n\n⚠ ") + a;
                    anuncio.alerta = true;
                }
            return anuncio;
        });
}

Selecao selecao_furo_atual(Janela& janela, const QString& sem_furo) {
    // The window is held by reference and must outlive the Selecao. A document that does not read
    // FURO gets an empty Dados even when no borehole is current.
    return [&janela, sem_furo](const Registro& doc) -> std::optional<Dados> {
        Dados d;
        if (le(doc, registro::FURO)) {
            d.furo = janela.furo_atual();
            if (!d.furo) {
                janela._toast(sem_furo, true);
                return std::nullopt;
            }
        }
        return d;
    };
}

void publicar(Janela& janela, const QString& comando) {
    const Registro* doc = registro::achar(comando);
    // An unknown command does nothing and gives no notice.
    if (!doc) return;
    if (auto d = selecao_furo_atual(janela, QStringLiteral("Nenhuma sondagem selecionada."))(*doc))
        publicar(janela, *doc, std::move(*d));
}

std::vector<QPushButton*> botoes_documentos(Janela& janela, registro::Lugar lugar, const Selecao& selecao,
                                            QWidget* pai) {
    std::vector<QPushButton*> botoes;
    for (const Registro& doc : registro::documentos())
        for (const registro::Botao& b : doc.botoes) {
            if (b.lugar != lugar) continue;
            QPushButton* w = botao(b, pai);
            if (!b.dica.isEmpty()) w->setToolTip(b.dica);
            // doc and b are held by reference, so the registry's list must outlive the buttons.
            // With w as context the connection ends with the button.
            QObject::connect(w, &QPushButton::clicked, w, [&janela, &doc, &b, selecao] {
                auto d = selecao(doc);
                if (!d) return;
                // Written after the selection, so the button's value replaces one the selection
                // gave; publicar then adds defaults only for names still absent.
                for (const auto& [nome, valor] : b.opcoes) d->opcoes[nome] = valor;
                publicar(janela, doc, std::move(*d));
            });
            botoes.push_back(w);
        }
    return botoes;
}

}  // namespace taludex::ui
