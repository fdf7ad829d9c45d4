/*
 * Lists the work's boreholes in a table whose row r is element r of projeto().furos, so a row
 * number serves directly as an index into that vector. The create, duplicate and edit actions all
 * pass through one dialog loop, which works on a draft and writes the borehole only when the user
 * accepts a name no other borehole has. Every successful change to the list ends in
 * mudou(Mudanca::Tudo). Actions that add or remove an element set the current borehole first,
 * because an index kept from before may no longer name the same one.
 */
#include "ui/taludex_page_sondagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_calc.h"
#include "ui/taludex_ags_janela.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_furo_dialog.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_tabela.h"
#include "ui/taludex_publicacao.h"

namespace taludex::ui {

using models::Furo;

// Numbers are compared as text, so a borehole numbered "3" does not block "003". Gaps are not
// filled: with "001" and "003" the count is 2, the search starts at "003", finds it taken and
// returns "004". Padding never cuts digits, so 1000 stays "1000".
QString proximo_numero_furo(const std::vector<Furo>& furos) {
    auto tomado = [&](const QString& n) {
        return std::any_of(furos.begin(), furos.end(), [&](const Furo& f) { return f.numero == n; });
    };
    long long k = (long long)furos.size() + 1;
    QString n = QString::number(k).rightJustified(3, QLatin1Char('0'));
    while (tomado(n)) n = QString::number(++k).rightJustified(3, QLatin1Char('0'));
    return n;
}

PaginaSondagens::PaginaSondagens(Janela& j) : Pagina(j) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->addLayout(janela._ph(QStringLiteral("Sondagens"), QStringLiteral("Furos cadastrados no contrato")));

    auto* tools = new QHBoxLayout;
    auto* b_nova = _sbtn(QStringLiteral("＋ Nova sondagem"));
    auto* b_dup = _sbtn(QStringLiteral("⎘ Duplicar"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    // The log goes for the row picked in the table.
    const auto documentos =
        botoes_documentos(janela, registro::Lugar::Sondagens, [this](const registro::Registro& doc) {
            // The current borehole is moved to the table's row before selecao_furo_atual runs, so
            // a document that reads a borehole gets the picked one. A document without the FURO
            // bit leaves the current borehole as it was.
            if (doc.le & registro::FURO) _selecionar_furo_da_tabela();
            return selecao_furo_atual(janela, QStringLiteral("Nenhuma sondagem selecionada."))(doc);
        });
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    auto* b_importar = _sbtn(QStringLiteral("⇩ Importar AGS4"));
    auto* b_exportar = _sbtn(QStringLiteral("⇧ Exportar AGS4"));
    for (QPushButton* b : {b_nova, b_dup, b_edit}) tools->addWidget(b);
    for (QPushButton* b : documentos) tools->addWidget(b);
    tools->addWidget(b_rem);
    tools->addStretch();
    lay->addLayout(tools);

    QFrame* card = janela._card();
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(18, 16, 18, 16);
    sond_table = new QTableWidget(0, 7);
    dicas_quando_cortado(sond_table);
    sond_table->setHorizontalHeaderLabels({QStringLiteral("Furo"), QStringLiteral("Status"),
                                           QStringLiteral("Início"), QStringLiteral("Término"),
                                           QStringLiteral("Cota boca"), QStringLiteral("Limite (m)"),
                                           QStringLiteral("N.A.")});
    sond_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sond_table->verticalHeader()->setVisible(false);
    // Cells are read-only because they are computed views of a Furo: changes go through the
    // dialog, and a double click stays free to open the field sheet. Selecting one whole row at a
    // time lets currentRow() stand for one borehole.
    sond_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sond_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    sond_table->setSelectionMode(QAbstractItemView::SingleSelection);
    cl->addWidget(sond_table, 1);
    auto* dica = new QLabel(QStringLiteral("Duplo-clique → abre Planilha de Campo."));
    dica->setObjectName(QStringLiteral("PageSub"));
    // Exchange with other programs, below the list it acts on.
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(dica);
    rodape->addStretch();
    rodape->addWidget(b_importar);
    rodape->addWidget(b_exportar);
    cl->addLayout(rodape);
    lay->addWidget(card, 1);

    connect(b_nova, &QPushButton::clicked, this, [this] { _nova_sondagem(); });
    connect(b_dup, &QPushButton::clicked, this, [this] { _duplicar_sondagem(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { _editar_sondagem(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { _remover_sondagem(); });
    connect(b_importar, &QPushButton::clicked, this, [this] { importar_ags(janela); });
    connect(b_exportar, &QPushButton::clicked, this, [this] { exportar_ags(janela); });
    connect(sond_table, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { _abrir_furo_planilha(r, c); });
}

void PaginaSondagens::_refresh_sondagens() {
    if (!sond_table) return;
    // Dropping to zero rows discards the old items, and with them the current row. An action that
    // wants a row to stay picked must select it again after the refill.
    sond_table->setRowCount(0);
    const auto& furos = janela.projeto().furos;
    sond_table->setRowCount(int(furos.size()));
    for (int r = 0; r < int(furos.size()); ++r) {
        const Furo& f = furos[size_t(r)];
        auto* status =
            new QTableWidgetItem(f.rascunho ? QStringLiteral("📝 Rascunho") : QStringLiteral("✔ Completa"));
        if (f.rascunho) status->setForeground(QColor(config::COLOR_WARNING));
        // na_inicial may be empty, so it is tested here before the dereference below. na_ausente
        // wins even when a level is stored.
        const bool sem_na = f.na_ausente || !f.na_inicial;
        // Slot 1 stays blank because the status item, with its own colour, is built above and put
        // in that column by the loop.
        const QString celulas[7] = {
            f.nome(),
            {},
            f.data_inicio,
            f.data_termino,
            config::metros_br(f.cota_boca),
            config::num_br(calc::profundidade_final(f)),
            sem_na ? QStringLiteral("Ausente") : config::metros_br(*f.na_inicial),
        };
        for (int c = 0; c < 7; ++c)
            sond_table->setItem(r, c, c == 1 ? status : new QTableWidgetItem(celulas[c]));
        // Runs after the loop has filled the row: item(r, 5) would be null before that. The mark
        // is added to the depth already shown, and the reason goes in the tooltip.
        if (const QString aviso = calc::aviso_abaixo_do_limite(f); !aviso.isEmpty()) {
            QTableWidgetItem* limite = sond_table->item(r, 5);
            limite->setText(limite->text() + QStringLiteral(" ⚠"));
            limite->setForeground(QColor(config::COLOR_WARNING));
            limite->setToolTip(aviso);
        }
    }
}

// With no row picked the answer is 0, so actions fall on the first borehole. It is also 0 for an
// empty list, where it indexes nothing; callers test furos.empty() first.
int PaginaSondagens::_furo_selecionado_idx() const {
    const int r = sond_table ? sond_table->currentRow() : -1;
    return (r >= 0 && r < int(janela.projeto().furos.size())) ? r : 0;
}

namespace {

// The borehole dialog, shown again (with what was typed) while its name is
// that of another borehole of the work, also but for letter case: two logs of
// one name would take each other's place. False when the user gives up.
bool dialogo_com_nome_livre(Janela& janela, const std::vector<Furo>& furos, int proprio, Furo& furo) {
    // The draft keeps a cancelled dialog from changing anything. This matters when editing, where
    // `furo` is itself an element of `furos`.
    Furo rascunho = furo;
    for (;;) {
        FuroDialog dlg(rascunho, janela.widget());
        if (!janela.interacao().executar(dlg)) return false;
        dlg.para_furo(rascunho);
        const QString nome = rascunho.nome();
        // The pointer difference is the element's index. Editing element 2 passes proprio = 2, so
        // keeping its own name is no clash; a new borehole or a copy passes -1, which matches no
        // index and so is compared with every one.
        const auto outro = std::find_if(furos.begin(), furos.end(), [&](const Furo& f) {
            return &f - furos.data() != proprio && nomes::mesmo_nome(f.nome(), nome);
        });
        if (outro == furos.end()) {
            furo = std::move(rascunho);
            return true;
        }
        janela._toast(QStringLiteral("Já existe a sondagem %1 nesta obra. Escolha outro tipo ou número: duas "
                                     "sondagens com o mesmo nome teriam boletins que se confundem.")
                          .arg(outro->nome()),
                      true);
    }
}

}  // namespace

void PaginaSondagens::_nova_sondagem() {
    auto& furos = janela.projeto().furos;
    Furo novo;
    novo.numero = proximo_numero_furo(furos);
    novo.descricao = QStringLiteral("Sondagem de Reconhecimento a Percussão");
    if (!dialogo_com_nome_livre(janela, furos, -1, novo)) return;
    furos.push_back(std::move(novo));
    // The new borehole sits at the end, and is made current before mudou so that whatever reloads
    // finds the right index.
    janela.set_furo_atual(int(furos.size()) - 1);
    janela.mudou(Mudanca::Tudo);
}

void PaginaSondagens::_duplicar_sondagem() {
    auto& furos = janela.projeto().furos;
    if (furos.empty()) return;
    // A value copy: rows, layers, photos, criteria and tests are the copy's own.
    Furo copia = furos[size_t(_furo_selecionado_idx())];
    // Only the number is replaced before the dialog opens; the user can still change it there.
    copia.numero = proximo_numero_furo(furos);
    if (!dialogo_com_nome_livre(janela, furos, -1, copia)) return;
    furos.push_back(std::move(copia));
    janela.set_furo_atual(int(furos.size()) - 1);
    janela.mudou(Mudanca::Tudo);
    // The next action (Editar, Gerar boletim) applies to the copy.
    selecionar_linha(sond_table, int(furos.size()) - 1);
    janela._update_status(QStringLiteral("Sondagem duplicada como ") + furos.back().nome() +
                          QLatin1Char('.'));
}

void PaginaSondagens::_editar_sondagem() {
    auto& furos = janela.projeto().furos;
    if (furos.empty()) return;
    const int i = _furo_selecionado_idx();
    // The element is overwritten in place, so no index shifts and the current borehole needs no
    // update.
    if (!dialogo_com_nome_livre(janela, furos, i, furos[size_t(i)])) return;
    janela.mudou(Mudanca::Tudo);
    // Refilling the table loses the current row, so the edited one is picked again.
    selecionar_linha(sond_table, i);
}

void PaginaSondagens::_remover_sondagem() {
    auto& furos = janela.projeto().furos;
    if (furos.empty()) return;
    const int i = _furo_selecionado_idx();
    const QString texto = QStringLiteral("Remover ") + furos[size_t(i)].nome() + QLatin1Char('?');
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Remover"), texto)) return;
    // Later boreholes move down one place: removing element 1 of three makes the old element 2 the
    // new element 1. The current borehole therefore restarts at the first, or at -1 when none is
    // left.
    furos.erase(furos.begin() + i);
    janela.set_furo_atual(furos.empty() ? -1 : 0);
    janela.mudou(Mudanca::Tudo);
}

// The empty list is handled apart because _furo_selecionado_idx would answer 0, an index that does
// not exist there.
void PaginaSondagens::_selecionar_furo_da_tabela() {
    const bool vazio = janela.projeto().furos.empty();
    janela.set_furo_atual(vazio ? -1 : _furo_selecionado_idx());
}

void PaginaSondagens::_abrir_furo_planilha(int linha, int) {
    if (linha < 0 || linha >= int(janela.projeto().furos.size())) return;
    janela.set_furo_atual(linha);
    // Showing the field sheet puts its selector on the current borehole.
    janela._goto(Pag::Planilha);
}

}  // namespace taludex::ui
