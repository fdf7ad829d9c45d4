/*
 * Fills a form from the project's company and technical responsible records and carries the edits
 * back. After the constructor has read the records, the text lives in the widgets. _da_tela alone
 * maps widgets to records: _difere runs it on copies to learn whether something is unapplied,
 * _aplicar_silencioso on the project itself. The button and the callback registered with
 * janela.aberto() both ask _chave_recusada first, because a refused key has to stop the write
 * before any field is stored.
 */
#include "taludex_page_empresa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_chave_pix.h"
#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "taludex_estilo.h"
#include "taludex_imagens.h"
#include "taludex_interacao.h"

namespace taludex::ui {

namespace {

QFormLayout* formulario(QFrame* card, int topo_base) {
    auto* f = new QFormLayout(card);
    f->setContentsMargins(22, topo_base, 22, topo_base);
    f->setSpacing(10);
    return f;
}

// A long value shows its beginning, not its end, in a narrow field.
QLineEdit* linha_texto(const QString& valor) {
    auto* e = new QLineEdit(valor);
    e->setCursorPosition(0);
    return e;
}

QLineEdit* campo(QFormLayout* form, const QString& rotulo, const QString& valor) {
    auto* e = linha_texto(valor);
    form->addRow(rotulo + QStringLiteral(":"), e);
    return e;
}

// A path field with its picker button beside it; the label carries its colon.
QLineEdit* campo_arquivo(QFormLayout* form, const QString& rotulo, const QString& valor, QPushButton* botao) {
    auto* e = linha_texto(valor);
    auto* linha = new QHBoxLayout;
    linha->addWidget(e, 1);
    linha->addWidget(botao);
    form->addRow(rotulo, linha);
    return e;
}

}  // namespace

PaginaEmpresa::PaginaEmpresa(Janela& j) : Pagina(j) {
    const auto& emp = janela.projeto().empresa;
    const auto& rt = janela.projeto().responsavel;

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->addLayout(janela._ph(QStringLiteral("Empresa / Responsável Técnico"),
                              QStringLiteral("Cabeçalho e assinatura dos relatórios")));

    auto* linha = new QHBoxLayout;
    linha->setSpacing(14);

    auto* emp_card = janela._card();
    auto* fe = formulario(emp_card, 20);
    fe->addRow(secao(QStringLiteral("Empresa")));
    emp_nome = campo(fe, QStringLiteral("Nome"), emp.nome);
    emp_subtitulo = campo(fe, QStringLiteral("Subtítulo"), emp.subtitulo);
    emp_endereco = campo(fe, QStringLiteral("Endereço"), emp.endereco);
    emp_contato = campo(fe, QStringLiteral("Contato"), emp.contato);
    emp_cnpj = campo(fe, QStringLiteral("CNPJ"), emp.cnpj);
    emp_cidade = campo(fe, QStringLiteral("Cidade"), emp.cidade);
    emp_uf = campo(fe, QStringLiteral("UF"), emp.uf);
    emp_telefone = campo(fe, QStringLiteral("Telefone"), emp.telefone);
    emp_email = campo(fe, QStringLiteral("E-mail"), emp.email);
    emp_site = campo(fe, QStringLiteral("Site"), emp.site);
    auto* b_logo = _sbtn(QStringLiteral("📁 Logo..."));
    emp_logo = campo_arquivo(fe, QStringLiteral("Logo (PNG/JPG):"), emp.logo_path, b_logo);
    connect(b_logo, &QPushButton::clicked, this, [this] { _pick_logo(); });
    linha->addWidget(emp_card);

    auto* rt_card = janela._card();
    auto* fr = formulario(rt_card, 20);
    fr->addRow(secao(QStringLiteral("Responsável Técnico")));
    rt_nome = campo(fr, QStringLiteral("Nome"), rt.nome);
    rt_profissao = campo(fr, QStringLiteral("Profissão"), rt.profissao);
    rt_registro = campo(fr, QStringLiteral("CREA / CFT"), rt.registro);
    auto* b_assin = _sbtn(QStringLiteral("📁 Assinatura..."));
    rt_assinatura = campo_arquivo(fr, QStringLiteral("Assinatura (PNG):"), rt.assinatura_path, b_assin);
    connect(b_assin, &QPushButton::clicked, this, [this] { _pick_assin(); });
    linha->addWidget(rt_card);
    lay->addLayout(linha);

    auto* banco_card = janela._card();
    auto* fb = formulario(banco_card, 16);
    fb->addRow(secao(QStringLiteral("Dados Bancários / PIX — aparece na Medição PDF")));
    emp_banco = campo(fb, QStringLiteral("Banco"), emp.banco);
    emp_agencia = campo(fb, QStringLiteral("Agência"), emp.agencia);
    emp_conta = campo(fb, QStringLiteral("Conta"), emp.conta);
    cb_tipo_chave_pix = new QComboBox;
    // The position in this list is turned back into a type through TIPOS, so ROTULOS and TIPOS
    // must keep the same order.
    cb_tipo_chave_pix->addItems(chave_pix::ROTULOS);
    // indexOf gives -1 for a type missing from TIPOS, which would leave nothing selected; max
    // makes it 0, the first type. The signal is not connected yet, so this does not count as a
    // choice.
    cb_tipo_chave_pix->setCurrentIndex(std::max(
        0, int(chave_pix::TIPOS.indexOf(chave_pix::tipo_efetivo(emp.tipo_chave_pix, emp.chave_pix)))));
    fb->addRow(QStringLiteral("Tipo da chave PIX:"), cb_tipo_chave_pix);
    emp_chave_pix = campo(fb, QStringLiteral("Chave PIX"), emp.chave_pix);
    emp_titular_pix = campo(fb, QStringLiteral("Titular PIX"), emp.titular_pix);
    emp_cor = campo(fb, QStringLiteral("Cor dos PDFs"), emp.cor_primaria);
    emp_cor->setPlaceholderText(QStringLiteral("Ex.: #0B4EA2 — vazio usa a cor padrão do ") +
                                config::APP_NAME);
    emp_cor_secundaria = campo(fb, QStringLiteral("Cor secundária"), emp.cor_secundaria);
    emp_cor_secundaria->setPlaceholderText(
        QStringLiteral("Ex.: #0AAE9C — faixas da capa e do boletim misto"));
    lay->addWidget(banco_card);

    auto* aplicar = _pbtn(QStringLiteral("✔  Aplicar tudo"));
    connect(aplicar, &QPushButton::clicked, this, [this] { _aplicar_empresa(); });
    // Under the heading: below the three cards it would sit off a laptop screen.
    lay->insertWidget(1, aplicar, 0, Qt::AlignLeft);
    // Adding the cards to the page's layout made their fields descendants of the page, which is
    // how the loop below finds them. A field created after that loop would not report its edits.
    lay->addStretch();

    // Typed and not applied is unsaved work too; a save applies it first.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this] { janela.aberto().reavaliar(); });
    // A change of index is the user's choice unless _adivinhando says the page made it. Once set
    // here, _tipo_escolhido is not cleared again.
    connect(cb_tipo_chave_pix, &QComboBox::currentIndexChanged, this, [this] {
        if (!_adivinhando) _tipo_escolhido = true;
        janela.aberto().reavaliar();
    });
    // Until a type is chosen, it follows the key being typed.
    _tipo_escolhido = !emp.tipo_chave_pix.isEmpty();
    connect(emp_chave_pix, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_tipo_escolhido) return;
        // setCurrentIndex emits currentIndexChanged before it returns, so the flag has to surround
        // the call. Without it the first guess would pass for a choice and later keystrokes would
        // no longer update the type.
        _adivinhando = true;
        cb_tipo_chave_pix->setCurrentIndex(int(chave_pix::TIPOS.indexOf(chave_pix::tipo_provavel(t))));
        _adivinhando = false;
    });
    // The first callback tells whether the page holds unapplied edits, the second applies them.
    // The second returns the reason for a refused key, with the records untouched, or nullopt once
    // the fields are stored.
    janela.aberto().registrar({this, QStringLiteral("Empresa / RT (não aplicado)"),
                               [this] { return _difere(); },
                               [this]() -> std::optional<QString> {
                                   if (auto motivo = _chave_recusada()) return motivo;
                                   _aplicar_silencioso();
                                   return std::nullopt;
                               },
                               QStringLiteral("Empresa / RT")});
}

// Overwrites the records it is given, the project's own or copies. tipo_chave_pix can be left as
// it came, so emp has to start as the project's company or a copy of it, not as an empty record.
void PaginaEmpresa::_da_tela(models::Empresa& emp, models::ResponsavelTecnico& rt) const {
    emp.nome = emp_nome->text();
    emp.subtitulo = emp_subtitulo->text();
    emp.endereco = emp_endereco->text();
    emp.contato = emp_contato->text();
    emp.logo_path = emp_logo->text();
    emp.banco = emp_banco->text();
    emp.agencia = emp_agencia->text();
    emp.conta = emp_conta->text();
    emp.chave_pix = emp_chave_pix->text();
    emp.titular_pix = emp_titular_pix->text();
    // Both colours are stored without surrounding spaces, the other texts as typed. With #0B4EA2
    // stored, a space typed after it is no difference; a space typed after the name is one.
    emp.cor_primaria = emp_cor->text().trimmed();
    emp.cnpj = emp_cnpj->text();
    emp.cidade = emp_cidade->text();
    emp.uf = emp_uf->text();
    emp.telefone = emp_telefone->text();
    emp.email = emp_email->text();
    emp.site = emp_site->text();
    emp.cor_secundaria = emp_cor_secundaria->text().trimmed();
    // An older file's key keeps no type until the page is applied with it.
    const QString tipo = chave_pix::TIPOS.value(cb_tipo_chave_pix->currentIndex());
    // When _difere calls this, a page that was only opened must not count as changed: with no
    // stored type, the same key and the combo on that key's likely type, the copy's type stays
    // empty and compares equal.
    const auto& atual = janela.projeto().empresa;
    if (!(atual.tipo_chave_pix.isEmpty() && emp.chave_pix == atual.chave_pix &&
          tipo == chave_pix::tipo_provavel(atual.chave_pix)))
        emp.tipo_chave_pix = tipo;
    rt.nome = rt_nome->text();
    rt.profissao = rt_profissao->text();
    rt.registro = rt_registro->text();
    rt.assinatura_path = rt_assinatura->text();
}

// Compares whole records after a trial run of _da_tela on copies, so typing a value and then
// restoring the old one counts as no change.
bool PaginaEmpresa::_difere() const {
    models::Empresa emp = janela.projeto().empresa;
    models::ResponsavelTecnico rt = janela.projeto().responsavel;
    _da_tela(emp, rt);
    return emp != janela.projeto().empresa || rt != janela.projeto().responsavel;
}

// Does not check the PIX key; the callers do that first. mudou comes after the write, so whatever
// reacts to it finds the new values.
void PaginaEmpresa::_aplicar_silencioso() {
    _da_tela(janela.projeto().empresa, janela.projeto().responsavel);
    janela.mudou(Mudanca::Edicao);
}

std::optional<QString> PaginaEmpresa::_chave_recusada() const {
    // A key that is empty or only spaces passes, so the other data can be applied without one.
    if (emp_chave_pix->text().trimmed().isEmpty()) return std::nullopt;
    QString erro;
    // Only the success of normalizar matters here: its result is dropped and the key is stored as
    // typed. The key is judged against the type shown in the combo, guessed or chosen.
    if (chave_pix::normalizar(emp_chave_pix->text(),
                              chave_pix::TIPOS.value(cb_tipo_chave_pix->currentIndex()), &erro))
        return std::nullopt;
    // The added sentence holds because both callers return before writing.
    return erro + QStringLiteral(" Nada foi aplicado.");
}

void PaginaEmpresa::_aplicar_empresa() {
    // A key its bank would not find is refused here, where it is typed: the
    // billing's payment code would send the client nowhere.
    if (const auto motivo = _chave_recusada()) {
        janela._update_status(*motivo);
        janela._toast(*motivo, true);
        return;
    }
    _aplicar_silencioso();
    const QString msg = QStringLiteral("Empresa, RT e dados bancários atualizados.");
    // Said on the status line: no box to close after a success.
    janela._update_status(msg);
}

void PaginaEmpresa::_pick_logo() {
    if (auto f =
            janela.interacao().abrir_arquivo(janela.widget(), QStringLiteral("Selecionar logo"), QString(),
                                             QStringLiteral("Imagens (*.png *.jpg *.jpeg *.svg)")))
        _usar_copia(*f, emp_logo);
}

void PaginaEmpresa::_pick_assin() {
    if (auto f = janela.interacao().abrir_arquivo(janela.widget(), QStringLiteral("Selecionar assinatura"),
                                                  QString(), QStringLiteral("PNG transparente (*.png)")))
        _usar_copia(*f, rt_assinatura);
}

// The picture is tested before it is copied, and either failure ends with a toast and the old path
// still in the field.
void PaginaEmpresa::_usar_copia(const QString& escolhido, QLineEdit* campo) {
    if (const auto motivo = imagens::recusa(escolhido)) {
        janela._toast(*motivo, true);
        return;
    }
    // The work keeps its own copy: the user's file may be moved or deleted.
    const copias::Copia copia = identidade::copiar_imagem(escolhido);
    if (!copia.ok) {
        janela._toast(copia.erro, true);
        return;
    }
    // Changes only the field: its textChanged has the page reassessed as unsaved, and the path
    // reaches the record with the next apply. setText leaves the cursor at the end, hence the move
    // back to 0.
    campo->setText(copia.caminho);
    campo->setCursorPosition(0);
}

}  // namespace taludex::ui
