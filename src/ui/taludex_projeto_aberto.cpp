/*
 * Holds the work, the mixed boreholes and the cover settings, each beside a copy of what was last
 * saved or loaded. The unsaved mark comes from comparing the two sides and asking the registered
 * pending texts whether they differ. Pages edit the live data in place, so nothing is noticed
 * until they call mudou or reavaliar. A save moves each copy forward only once its own file is
 * written.
 */
#include "ui/taludex_projeto_aberto.h"

#include <exception>

#include "core/taludex_anotadas.h"
#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_identidade.h"

namespace taludex::ui {

// separar runs before the copy is taken, so whatever it changes in the boreholes does not count as
// an unsaved edit.
ProjetoAberto::ProjetoAberto(models::Projeto dados, QObject* pai) : QObject(pai), dados_(std::move(dados)) {
    anotadas::separar(dados_.furos);
    gravado_ = dados_;
    mista::LeituraMistos lidos = mista::ler_mistos(mista::MISTA_FILE());
    mistos_ = std::move(lidos.furos);
    mistos_gravados_ = mistos_;
    aviso_mistos_ = lidos.aviso();
    mistos_legiveis_ = lidos.legivel;
    try {
        capa_ = capa::carregar_ou_falhar();
    } catch (const io::ErroLeitura& e) {
        aviso_capa_ = QString::fromStdString(e.what());
    }
    capa_gravada_ = capa_;
    // What older files kept only in the cover settings becomes the company's
    // as it is read; the next save writes it to the project.
    if (identidade::herdar_da_capa(dados_.empresa, capa_)) gravado_.empresa = dados_.empresa;
}

obras::Obra ProjetoAberto::obra(const QString& id) const {
    return obras::obra_de(id, dados_, mistos_);
}

// Neither the saved copies nor the unsaved mark is touched here, so the mark is out of date until
// the caller says mudou or salvo.
void ProjetoAberto::trocar_obra(obras::Obra o) {
    dados_.contrato = std::move(o.contrato);
    dados_.furos = std::move(o.furos);
    anotadas::separar(dados_.furos);
    dados_.medicao = std::move(o.medicao);
    dados_.croquis = std::move(o.croquis);
    dados_.estacas = std::move(o.estacas);
    dados_.secoes = std::move(o.secoes);
    mistos_ = std::move(o.mistos);
    mistos_legiveis_ = true;
}

bool ProjetoAberto::projeto_difere() const {
    return dados_ != gravado_ || mistos_ != mistos_gravados_ || capa_ != capa_gravada_;
}

bool ProjetoAberto::calcular() const {
    if (projeto_difere()) return true;
    // The owner is tested first because difere may reach into a page that has been destroyed;
    // QPointer turns null when that happens.
    for (const Pendencia& p : pendencias_)
        if (p.dono && p.difere()) return true;
    return false;
}

void ProjetoAberto::marcar(bool m) {
    if (m == modificado_) return;
    modificado_ = m;
    emit modificado_mudou(m);
}

void ProjetoAberto::mudou(Mudanca m) {
    marcar(calcular());
    emit alterado(m);
}

QStringList ProjetoAberto::nao_salvo() const {
    QStringList nomes;
    auto junto = [&](bool difere, const QString& nome) {
        if (difere && !nomes.contains(nome)) nomes << nome;
    };
    junto(dados_.contrato != gravado_.contrato, QStringLiteral("Contrato"));
    junto(dados_.furos != gravado_.furos, QStringLiteral("Sondagens"));
    junto(dados_.medicao != gravado_.medicao, QStringLiteral("Medição"));
    junto(dados_.croquis != gravado_.croquis, QStringLiteral("Croquis"));
    junto(dados_.estacas != gravado_.estacas, QStringLiteral("Estacas"));
    junto(dados_.secoes != gravado_.secoes, QStringLiteral("Perfil Geotécnico"));
    junto(mistos_ != mistos_gravados_, QStringLiteral("Sondagem Mista"));
    junto(dados_.empresa != gravado_.empresa || dados_.responsavel != gravado_.responsavel,
          QStringLiteral("Empresa / RT"));
    junto(dados_.expressoes_rapidas != gravado_.expressoes_rapidas, QStringLiteral("Expressões Rápidas"));
    junto(capa_ != capa_gravada_, QStringLiteral("Capa Personalizada"));
    for (const Pendencia& p : pendencias_) {
        if (!p.dono || !p.difere()) continue;
        // A pending text whose part is already listed changes that entry: with the contract edited
        // and a form of part Contrato pending, the list says "Contrato (com alterações não
        // aplicadas)". If the part itself is unchanged, or parte is empty, nome is listed instead.
        const qsizetype i = p.parte.isEmpty() ? -1 : nomes.indexOf(p.parte);
        if (i >= 0)
            nomes[i] = p.parte + QStringLiteral(" (com alterações não aplicadas)");
        else
            junto(true, p.nome);
    }
    return nomes;
}

void ProjetoAberto::registrar(Pendencia p) {
    pendencias_.push_back(std::move(p));
}

std::optional<QString> ProjetoAberto::aplicar_pendentes() {
    // By index: applying one may reload pages, which never register anew, but
    // a reference into the list would not survive one that did.
    for (size_t i = 0; i < pendencias_.size(); ++i) {
        if (!pendencias_[i].dono || !pendencias_[i].difere()) continue;
        // The first text that cannot be read ends the loop and later ones are not tried; the mark
        // is still recomputed because earlier ones may have changed the project.
        if (auto erro = pendencias_[i].aplicar()) {
            reavaliar();
            return erro;
        }
    }
    reavaliar();
    return std::nullopt;
}

namespace {

QString motivo(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// Pending texts are not applied here, so a caller that wants them saved calls aplicar_pendentes
// first. When the second or third file fails, projeto and erro are both filled: erro alone tells
// whether everything was written.
ProjetoAberto::Gravacao ProjetoAberto::gravar() {
    Gravacao g;
    try {
        g.projeto = models::salvar_projeto(dados_);
    } catch (const std::exception& e) {
        g.erro = QStringLiteral("Não foi possível salvar o projeto:\n") + motivo(e);
        return g;
    }
    gravado_ = dados_;
    // An unchanged list is not written, so a file that could not be read is not replaced by the
    // list standing in for it unless that list was edited.
    if (mistos_ != mistos_gravados_) {
        try {
            mista::_save_mistos(mistos_);
        } catch (const std::exception& e) {
            g.erro = QStringLiteral("O projeto foi salvo, mas não foi possível salvar os furos mistos (") +
                     config::path_text(mista::MISTA_FILE()) + QStringLiteral("):\n") + motivo(e);
            reavaliar();
            return g;
        }
        mistos_gravados_ = mistos_;
        mistos_legiveis_ = true;
    }
    if (capa_ != capa_gravada_) {
        try {
            capa::salvar(capa_);
        } catch (const std::exception& e) {
            g.erro =
                QStringLiteral("O projeto foi salvo, mas não foi possível salvar a configuração da capa:\n") +
                motivo(e);
            reavaliar();
            return g;
        }
        capa_gravada_ = capa_;
    }
    reavaliar();
    return g;
}

void ProjetoAberto::gravar_capa() {
    // Written even when unchanged, which lets the user accept the defaults after a failed read. If
    // it throws, the copy and the message stay as they were.
    capa::salvar(capa_);
    capa_gravada_ = capa_;
    aviso_capa_.clear();
    reavaliar();
}

// Writes nothing itself. Pending texts can keep the mark on afterwards, since they are not part of
// the copies.
void ProjetoAberto::salvo() {
    gravado_ = dados_;
    mistos_gravados_ = mistos_;
    capa_gravada_ = capa_;
    reavaliar();
}

}  // namespace taludex::ui
