/*
 * Edits the client and site data of the open work, and moves whole works in and out of the
 * registry kept on this computer. Typed text stays in the fields until it is applied, and the page
 * registers itself with janela.aberto() so that unapplied text counts as unsaved. Loading a work,
 * starting a blank one and opening the example share a pattern: keep the current work, swap the
 * one in memory, reset the borehole and the fields, then announce Mudanca::Tudo. The failures
 * handled here come before the swap, so they leave the open work in place.
 */
#include "taludex_page_contrato.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <optional>

#include "core/taludex_exemplo.h"
#include "core/taludex_models.h"
#include "taludex_estilo.h"
#include "ui/taludex_anotada.h"
#include "ui/taludex_lista_abreviada.h"
#include "taludex_interacao.h"
#include "taludex_obra_exemplo.h"

namespace taludex::ui {

namespace {

// The bytes of what() are read as UTF-8, so a message thrown in another encoding would show broken
// accents.
QString erro_texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

PaginaContrato::PaginaContrato(Janela& j) : Pagina(j) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->addLayout(janela._ph(QStringLiteral("Contrato"), QStringLiteral("Dados do cliente e da obra")));

    auto* obras_card = janela._card();
    auto* ol = new QHBoxLayout(obras_card);
    ol->setContentsMargins(22, 14, 22, 14);
    ol->setSpacing(10);
    ol->addWidget(new QLabel(QStringLiteral("Procurar obra:")));
    cb_obras = new ListaAbreviada;
    cb_obras->setMinimumWidth(320);
    ol->addWidget(cb_obras, 1);
    auto* carregar = _sbtn(QStringLiteral("🔍 Carregar"));
    auto* nova = _sbtn(QStringLiteral("＋ Nova obra"));
    auto* salvar = _pbtn(QStringLiteral("💾 Salvar obra"));
    auto* excluir = _dbtn(QStringLiteral("🗑 Excluir"));
    for (auto* b : {carregar, nova, salvar, excluir}) ol->addWidget(b);
    connect(carregar, &QPushButton::clicked, this, [this] { _obra_carregar(); });
    connect(nova, &QPushButton::clicked, this, [this] { _obra_nova(); });
    connect(salvar, &QPushButton::clicked, this, [this] { _obra_salvar_atual(); });
    connect(excluir, &QPushButton::clicked, this, [this] { _obra_excluir(); });
    lay->addWidget(obras_card);

    auto* dica = new QLabel(QStringLiteral(
        "As obras ficam salvas neste computador. Ao carregar uma obra, aparecem somente as sondagens "
        "daquele cliente; a obra atual é guardada automaticamente antes da troca."));
    dica->setObjectName("PageSub");
    dica->setWordWrap(true);
    lay->addWidget(dica);

    auto* form_card = janela._card();
    auto* form = new QFormLayout(form_card);
    form->setContentsMargins(22, 20, 22, 20);
    form->setSpacing(12);
    // The table holds the addresses of the member pointers, so the loop can create a field and
    // store it in its member. The order here is the order of the rows. A new field also has to be
    // added to _contrato_da_tela and _preencher_campos.
    const std::pair<QString, QLineEdit**> campos[] = {
        {QStringLiteral("Referência"), &ct_referencia},
        {QStringLiteral("Cliente"), &ct_cliente},
        {QStringLiteral("Obra"), &ct_obra},
        {QStringLiteral("Local"), &ct_local},
        {QStringLiteral("Município"), &ct_municipio},
        {QStringLiteral("UF"), &ct_uf},
    };
    for (const auto& [rotulo, campo] : campos) {
        *campo = new QLineEdit;
        form->addRow(rotulo + QStringLiteral(":"), *campo);
        connect(*campo, &QLineEdit::textChanged, this, [this] { janela.aberto().reavaliar(); });
    }
    auto* aplicar = _pbtn(QStringLiteral("Aplicar"));
    connect(aplicar, &QPushButton::clicked, this, [this] { _aplicar_contrato(); });
    // A button of its own size, not a bar across the form.
    aplicar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(QString(), aplicar);
    lay->addWidget(form_card);
    lay->addStretch();

    // Filled before the page is registered, so the check registered below starts with fields that
    // match the contract.
    _preencher_campos();
    // Typed and not applied is unsaved work too; a save applies it first.
    janela.aberto().registrar({this, QStringLiteral("Contrato (não aplicado)"), [this] { return _difere(); },
                               [this]() -> std::optional<QString> {
                                   _aplicar_contrato_silencioso();
                                   janela.mudou(Mudanca::Tudo);
                                   return std::nullopt;
                               },
                               QStringLiteral("Contrato")});
}

models::Contrato PaginaContrato::_contrato_da_tela() const {
    // Starts from the project's contract, so whatever it holds that has no field on this page
    // survives an apply.
    models::Contrato c = janela.projeto().contrato;
    c.referencia = ct_referencia->text();
    c.cliente = ct_cliente->text();
    c.obra = ct_obra->text();
    c.local = ct_local->text();
    c.municipio = ct_municipio->text();
    c.uf = ct_uf->text();
    return c;
}

bool PaginaContrato::_difere() const {
    // Compares whole contracts, so undoing an edit by hand makes the page count as applied again.
    // The null test covers a call made before the fields exist.
    return ct_referencia && _contrato_da_tela() != janela.projeto().contrato;
}

void PaginaContrato::_preencher_campos() {
    const auto& c = janela.projeto().contrato;
    // Setting a text fires textChanged, so the unsaved state is evaluated again while later fields
    // still show the old work; the last text that changes brings the two into agreement.
    ct_referencia->setText(c.referencia);
    ct_cliente->setText(c.cliente);
    ct_obra->setText(c.obra);
    ct_local->setText(c.local);
    ct_municipio->setText(c.municipio);
    ct_uf->setText(c.uf);
}

void PaginaContrato::_aplicar_contrato_silencioso() {
    if (!ct_referencia) return;
    // Tells nobody: callers that change what other pages show must follow it with janela.mudou.
    janela.projeto().contrato = _contrato_da_tela();
}

void PaginaContrato::_aplicar_contrato() {
    _aplicar_contrato_silencioso();
    janela.mudou(Mudanca::Tudo);
    janela._update_status(QStringLiteral("Contrato atualizado."));
}

void PaginaContrato::_obras_refresh_combo() {
    if (!cb_obras) return;
    // Clearing and refilling moves the current index several times; with signals blocked, nobody
    // reacts to those passing states.
    const QSignalBlocker bloqueio(cb_obras);
    cb_obras->clear();
    // Kept as a member because _obra_excluir looks up the label of the chosen work in it.
    _obras_lista = obras::listar();
    for (const auto& item : _obras_lista) cb_obras->addItem(obras::rotulo(item), item.id);
    // The empty id marks this entry as a placeholder: loading and deleting test for it and stop.
    if (_obras_lista.empty()) cb_obras->addItem(QStringLiteral("(nenhuma obra salva ainda)"), QString());
    cb_obras->setCurrentIndex(0);
}

void PaginaContrato::_obra_snapshot_atual(bool projeto_gravado) {
    // The snapshot is made from the project, so text typed and not applied must be put there first
    // or it would be missing from the stored work.
    _aplicar_contrato_silencioso();
    // The id returned by the registry replaces the current one, so the next snapshot goes to the
    // same record.
    janela.obra_id() = obras::salvar(janela.aberto().obra(janela.obra_id()), projeto_gravado);
}

bool PaginaContrato::_guardar_antes_de_trocar() {
    // A picture still being written belongs to the work being left.
    anotada::gravacoes().aguardar([this](const QString& m) { janela._update_status(m); });
    try {
        _obra_snapshot_atual();
        // True is the only answer on which a caller may replace the work. After false the caller
        // must return at once, since the current work has not been stored.
        return true;
    } catch (const std::exception& e) {
        janela._toast(
            QStringLiteral("Não foi possível guardar a obra atual no registro; nada foi trocado.\n") +
                erro_texto(e),
            true);
        return false;
    }
}

void PaginaContrato::_obra_salvar_atual() {
    try {
        _obra_snapshot_atual();
    } catch (const std::exception& e) {
        janela._toast(QStringLiteral("Não foi possível salvar a obra:\n") + erro_texto(e), true);
        return;
    }
    _obras_refresh_combo();
    janela._update_status(QStringLiteral("Obra salva neste computador."));
}

void PaginaContrato::_obra_carregar() {
    // The id is taken before anything is stored, because the list may be rebuilt and its selection
    // goes back to the first entry.
    const QString id = cb_obras->currentData().toString();
    if (id.isEmpty()) {
        janela._toast(QStringLiteral("Nenhuma obra salva para carregar."), true);
        return;
    }
    // Loading the open work again would replace it with its own record, so it stops here, before
    // any storing or reading.
    if (id == janela.obra_id()) {
        janela._toast(QStringLiteral("Esta já é a obra ativa."));
        return;
    }
    if (!_guardar_antes_de_trocar()) return;
    // The whole work is read first: a damaged record must not leave the project
    // half replaced.
    std::optional<obras::Obra> obra;
    try {
        obra = obras::ler(id);
    } catch (const std::exception& e) {
        janela._toast(QStringLiteral("A obra guardada no registro está danificada e não foi carregada.\n") +
                          erro_texto(e),
                      true);
        _obras_refresh_combo();
        return;
    }
    if (!obra) {
        janela._toast(QStringLiteral("Obra não encontrada no registro."), true);
        return;
    }

    // A reference, not a copy: after trocar_obra the same name is used to read the boreholes and
    // contract of the loaded work.
    const auto& p = janela.projeto();
    // The id changes together with the contents. Left at the old value, the next snapshot would
    // write this work over the record of the previous one.
    janela.obra_id() = id;
    janela.aberto().trocar_obra(std::move(*obra));
    // -1 stands for no borehole. The index is set after the swap because it refers to the new
    // work's list.
    janela.set_furo_atual(p.furos.empty() ? -1 : 0);
    _preencher_campos();
    _obras_refresh_combo();
    janela.mudou(Mudanca::Tudo);
    // A work without a reference is named by its client in the status line.
    const QString nome = p.contrato.referencia.isEmpty() ? p.contrato.cliente : p.contrato.referencia;
    janela._update_status(
        QStringLiteral("Obra '%1' carregada — %2 sondagem(ns) deste cliente.").arg(nome).arg(p.furos.size()));
}

void PaginaContrato::_obra_nova() {
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Nova obra"),
                                     QStringLiteral("Salvar a obra atual e começar uma nova em branco?\n"
                                                    "(a atual continua disponível em 'Procurar obra')")))
        return;
    // Must come before the fields are cleared: the snapshot takes the contract from them, so the
    // old work would otherwise be stored with its client and site blank.
    if (!_guardar_antes_de_trocar()) return;
    obras::Obra nova;
    nova.contrato.referencia.clear();
    janela.set_furo_atual(-1);
    // A fresh id keeps the blank work from overwriting the record that was just stored.
    janela.obra_id() = obras::nova_id();
    // UF keeps its text: it goes into the new contract at the next apply.
    for (auto* campo : {ct_referencia, ct_cliente, ct_obra, ct_local, ct_municipio}) campo->clear();
    janela.aberto().trocar_obra(std::move(nova));
    _obras_refresh_combo();
    janela.mudou(Mudanca::Tudo);
    janela._update_status(QStringLiteral("Nova obra iniciada. A anterior está salva em 'Procurar obra'."));
}

void PaginaContrato::_obra_excluir() {
    const QString id = cb_obras->currentData().toString();
    if (id.isEmpty()) return;
    // The id serves as the label if the work is not in the list read last.
    QString rotulo = id;
    for (const auto& item : _obras_lista)
        if (item.id == id) {
            rotulo = obras::rotulo(item);
            break;
        }
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Excluir obra"),
                                     QStringLiteral("Excluir do registro a obra:\n") + rotulo +
                                         QStringLiteral("\n\nEsta ação não tem volta.")))
        return;
    try {
        obras::excluir(id);
    } catch (const std::exception& e) {
        janela._toast(QStringLiteral("Não foi possível excluir a obra do registro:\n") + erro_texto(e), true);
        return;
    }
    // The work in memory stays; it is stored as a new work at the next snapshot.
    if (id == janela.obra_id()) janela.obra_id() = obras::nova_id();
    _obras_refresh_combo();
    janela._update_status(QStringLiteral("Obra excluída do registro local."));
}

void PaginaContrato::_obra_exemplo() {
    // The unsaved state is brought up to date first, since both the question and the list of
    // unsaved parts in its text depend on it.
    janela.aberto().reavaliar();
    if (janela.aberto().modificado() &&
        !janela.interacao().pergunta(
            janela.widget(), QStringLiteral("Obra de exemplo"),
            QStringLiteral("Há alterações não salvas (") +
                janela.aberto().nao_salvo().join(QStringLiteral(", ")) +
                QStringLiteral(").\nGuardar a obra atual e abrir a obra de exemplo como uma obra nova?\n"
                               "(a atual continua disponível em 'Procurar obra')")))
        return;
    // Read whole before anything changes: a failure leaves the work as it is.
    exemplo::Leitura lida = ler_obra_exemplo();
    if (!lida.obra) {
        janela._toast(QStringLiteral("Não foi possível abrir a obra de exemplo:\n") + lida.erro, true);
        return;
    }
    // Typed text is applied before the test for a blank work; otherwise a work whose only content
    // is still in the fields would pass for empty and be dropped.
    _aplicar_contrato_silencioso();
    // A blank work has nothing to keep: it would only be an empty entry of the list.
    if (!exemplo::vazia(janela.aberto().obra(janela.obra_id())) && !_guardar_antes_de_trocar()) return;
    try {
        // The example is stored while the current work is still open, so a failure here returns
        // with nothing swapped.
        obras::salvar(*lida.obra);
    } catch (const std::exception& e) {
        janela._toast(
            QStringLiteral("Não foi possível guardar a obra de exemplo no registro:\n") + erro_texto(e),
            true);
        return;
    }
    // The id and the number of boreholes are read before the move below, which leaves lida.obra
    // without contents to rely on.
    janela.obra_id() = lida.obra->id;
    const int n = int(lida.obra->furos.size());
    janela.aberto().trocar_obra(std::move(*lida.obra));
    // With at least one borehole the first becomes current; an example without any gives -1, as
    // when loading a work.
    janela.set_furo_atual(n > 0 ? 0 : -1);
    _preencher_campos();
    _obras_refresh_combo();
    janela.mudou(Mudanca::Tudo);
    janela._update_status(
        QStringLiteral("Obra de exemplo aberta como obra nova — %1. "
                       "Suas obras continuam em 'Procurar obra'.")
            .arg(config::contagem(n, QStringLiteral("sondagem"), QStringLiteral("sondagens"))));
}

}  // namespace taludex::ui
