/*
 * Edits the mixed boreholes in place: _furos_mistos refers to the list held by the open work, so
 * there is no copy to write back. Clicking a row of the first table sets _furo_misto_atual_idx,
 * and the second table and the run actions follow that index. A change goes through the list
 * first, then _mudou(), then the tables are filled again from it. Removals also hand a copy of the
 * earlier list to the undo stack. The annotated box picture takes a longer path: its notes are
 * stored at once, but its file path only after the writing has ended.
 */
#include "ui/taludex_page_mista.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "reports/taludex_mista_pdf.h"
#include "ui/taludex_anotador.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_historico.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_mista_dialogos.h"
#include "ui/taludex_page_fotos.h"
#include "ui/taludex_publicacao.h"
#include "ui/taludex_tabela.h"

namespace taludex::ui {

using mista::FuroMisto;
using mista::ManobraRotativa;

namespace {

const QString ESTILO_TABELA = QStringLiteral(
    "QTableWidget{border:none; outline:0; background:transparent;}"
    "QHeaderView::section{background:#DFF4F3; color:#102033; font-weight:600; border:none; padding:6px;}");

QTableWidget* tabela(const QStringList& colunas) {
    QTableWidget* t = tabela_registros(colunas);
    t->setShowGrid(false);
    t->setStyleSheet(ESTILO_TABELA);
    return t;
}

// Numbers on this page carry a decimal point.
QString num(double v, int casas) {
    // QString::number() ignores the system language, which is what keeps the point; 3.456 with two
    // places gives "3.46".
    return QString::number(v, 'f', casas);
}

// Hands back three things: the tab, and through the references its button row and its column. The
// row is already first in the column, so what the caller adds to the column lands below the
// buttons. The tab has no parent until addTab() takes it.
QWidget* aba(QHBoxLayout*& botoes, QVBoxLayout*& coluna) {
    auto* w = new QWidget;
    coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(16, 14, 16, 14);
    botoes = new QHBoxLayout;
    coluna->addLayout(botoes);
    return w;
}

// Text for reading only: the colours of the RQD column come from mista::cor_rqd(), not from the
// bands written here.
QWidget* guia(Janela& janela) {
    struct Cartao {
        const char* titulo;
        QStringList linhas;
    };
    const std::vector<Cartao> cartoes = {
        {"RQD — Rock Quality Designation",
         {QStringLiteral("Soma dos testemunhos ≥ 10 cm dividida pelo trecho perfurado × 100."),
          QStringLiteral(
              "< 25%: Muito fraca  |  25-50%: Fraca  |  50-75%: Regular  |  75-90%: Boa  |  > 90%: "
              "Excelente")}},
        {"PR% — Percentual de Recuperação",
         {QStringLiteral("Testemunho recuperado / Trecho perfurado × 100."),
          QStringLiteral("Indica qualidade da perfuração e do barrilete utilizado.")}},
        {"Graus de Alteração (ISRM)",
         {QStringLiteral("A1: Rocha sã  |  A2: Pouco alterada  |  A3: Medianamente alterada"),
          QStringLiteral("A4: Muito alterada  |  A5: Completamente alterada / Solo residual")}},
        {"Barriletes",
         {QStringLiteral("Simples: rochas brandas e excelente qualidade."),
          QStringLiteral("Duplo rígido: rochas de boa qualidade."),
          QStringLiteral("Duplo livre: preserva o material de fratura."),
          QStringLiteral("Tubo interno removível: recuperação máxima.")}},
        {"Normas aplicáveis",
         {QStringLiteral("SPT: NBR 6484:2020  |  Rotativa: ISRM (1981), ABGE (1998)"),
          QStringLiteral("RQD: ASTM D6032  |  Descrição litológica: ABGE (publicação 2)")}},
    };
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(16, 14, 16, 14);
    for (const Cartao& c : cartoes) {
        QFrame* card = janela._card();
        card->setObjectName(QStringLiteral("Card"));
        auto* cl = new QVBoxLayout(card);
        cl->setContentsMargins(16, 12, 16, 12);
        cl->addWidget(secao(QString::fromUtf8(c.titulo)));
        auto* texto = new QLabel(c.linhas.join(QLatin1Char('\n')));
        texto->setObjectName(QStringLiteral("PageSub"));
        texto->setWordWrap(true);
        cl->addWidget(texto);
        col->addWidget(card);
    }
    // Takes up the spare height, so the cards stay together at the top instead of spreading out.
    col->addStretch();
    return w;
}

}  // namespace

// The list is bound here for the life of the page, and a reference cannot be bound again.
// refresh() thus relies on another work's boreholes arriving in this same vector.
PaginaMista::PaginaMista(Janela& j) : Pagina(j), _furos_mistos(j.aberto().mistos()) {
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    // Lets the inner widget grow with the window; without it the tables would stay at their own
    // preferred size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(scroll);
    auto* interno = new QWidget;
    auto* lay = new QVBoxLayout(interno);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->setSpacing(14);
    scroll->setWidget(interno);
    lay->addLayout(
        janela._ph(QStringLiteral("Taludex+ — Sondagem Mista"),
                   QStringLiteral("Boletim SPT + Rotativa  ·  RQD  ·  PR%  ·  Grau de Alteração  ·  "
                                  "Litologia")));

    mista_tabs = new QTabWidget;
    lay->addWidget(mista_tabs, 1);

    // Tab 1: the mixed boreholes.
    QHBoxLayout* b1 = nullptr;
    QVBoxLayout* c1 = nullptr;
    QWidget* t1 = aba(b1, c1);
    auto* b_add = _sbtn(QStringLiteral("＋ Furo Misto"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_del = _dbtn(QStringLiteral("🗑 Remover"));
    auto* b_anot = _sbtn(QStringLiteral("🎯 Anotar caixa"));
    for (QPushButton* b : {b_add, b_edit, b_del, b_anot}) b1->addWidget(b);
    // Passed as a function so that the selection is looked up when a log is asked for. At this
    // point mista_furo_table is still null, so it must not be called during construction.
    for (QPushButton* b :
         botoes_documentos(janela, registro::Lugar::Mista,
                           [this](const registro::Registro&) { return _misto_selecionado(); }))
        b1->addWidget(b);
    b1->addStretch();
    mista_furo_table =
        tabela({QStringLiteral("Nome"), QStringLiteral("Início Rotativa (m)"), QStringLiteral("Manobras"),
                QStringLiteral("Data Ini."), QStringLiteral("Data Fim")});
    c1->addWidget(mista_furo_table, 1);
    mista_tabs->addTab(t1, QStringLiteral("⊞  Furos Mistos"));

    // Tab 2: the runs of the current borehole.
    QHBoxLayout* b2 = nullptr;
    QVBoxLayout* c2 = nullptr;
    QWidget* t2 = aba(b2, c2);
    mista_sel_label = new QLabel(QStringLiteral("Selecione um furo na aba anterior"));
    mista_sel_label->setObjectName(QStringLiteral("PageSub"));
    auto* m_add = _sbtn(QStringLiteral("＋ Manobra"));
    auto* m_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* m_del = _dbtn(QStringLiteral("🗑 Remover"));
    b2->addWidget(mista_sel_label);
    for (QPushButton* b : {m_add, m_edit, m_del}) b2->addWidget(b);
    b2->addStretch();
    mista_man_table =
        tabela({QStringLiteral("Man."), QStringLiteral("Prof. Ini"), QStringLiteral("Prof. Fim"),
                QStringLiteral("Trecho Perf."), QStringLiteral("Testem. Recup."), QStringLiteral("PR%"),
                QStringLiteral("RQD%"), QStringLiteral("Grau Alt.")});
    c2->addWidget(mista_man_table, 1);
    mista_tabs->addTab(t2, QStringLiteral("🔬  Manobras Rotativas"));

    mista_tabs->addTab(guia(janela), QStringLiteral("📚  Guia Técnico"));

    connect(b_add, &QPushButton::clicked, this, [this] { _add_furo(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { _edit_furo(); });
    connect(b_del, &QPushButton::clicked, this, [this] { _del_furo(); });
    connect(b_anot, &QPushButton::clicked, this, [this] { _anotar_caixa(); });
    connect(m_add, &QPushButton::clicked, this, [this] { _add_manobra(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { _edit_manobra(); });
    connect(m_del, &QPushButton::clicked, this, [this] { _del_manobra(); });
    // cellClicked comes from the mouse alone. Code that selects a row by itself, as _add_manobra()
    // does, has to call _on_furo_select() as well.
    connect(mista_furo_table, &QTableWidget::cellClicked, this,
            [this](int row, int) { _on_furo_select(row); });

    historico = historico_da_pagina(this);
    // Raised once the tables and the history exist; until then refresh() returns at once instead
    // of reaching null pointers.
    carregado = true;
    // Said on the status line: a modal box cannot be shown while the window is being built.
    if (const QString& aviso = janela.aberto().aviso_mistos(); !aviso.isEmpty()) janela._update_status(aviso);
    _furo_misto_atual_idx = -1;
    _preencher_furos();
}

// Brings the page in line with a list that may have changed while it was hidden. A current index
// that no longer fits is dropped together with its label, and the run table then comes out empty.
void PaginaMista::refresh() {
    if (!carregado) return;
    // Undo reaches back only while the page stays open.
    historico->clear();
    // Another work may have been loaded since the page was last shown.
    if (!furo_atual_misto()) {
        _furo_misto_atual_idx = -1;
        mista_sel_label->setText(QStringLiteral("Selecione um furo na aba anterior"));
    }
    _preencher_furos();
    _preencher_manobras();
}

// The row selected in the table, which is not the same as _furo_misto_atual_idx. Edit, remove,
// annotate and the logs act on this row; the run actions act on the current index. A negative
// result means that no row is selected.
int PaginaMista::linha_furo() const {
    return linha_selecionada(mista_furo_table, int(_furos_mistos.size()));
}

// Null when nothing is current or the index has run past the end: index 2 in a list of two
// boreholes gives null. The pointer goes into the vector, so adding or removing a borehole can
// leave it dangling; fetch it again after a dialog instead of keeping it.
FuroMisto* PaginaMista::furo_atual_misto() {
    const int i = _furo_misto_atual_idx;
    return (i >= 0 && i < int(_furos_mistos.size())) ? &_furos_mistos[size_t(i)] : nullptr;
}

// Only tells the window. The caller changes the list beforehand and fills the tables itself.
void PaginaMista::_mudou() {
    janela.mudou(Mudanca::Edicao);
}

// Rows follow the order of the vector, and linha_furo() is used directly as an index into it.
// Sorting or filtering the table would make edit and remove hit the wrong borehole.
void PaginaMista::_preencher_furos() {
    std::vector<QStringList> linhas;
    for (const FuroMisto& f : _furos_mistos)
        linhas.push_back(
            {f.nome, num(f.prof_inicio_rot, 1), QString::number(f.manobras.size()), f.data_ini, f.data_fim});
    preencher_tabela(mista_furo_table, linhas);
    // Puts the highlight back on the current borehole after the refill.
    if (furo_atual_misto()) selecionar_linha(mista_furo_table, _furo_misto_atual_idx);
}

// Run numbers are counted from the position and not stored, so removing run 2 of 3 turns the old
// run 3 into run 2. A recovered length that was not entered shows as a dash, which keeps it apart
// from a measured 0.00.
void PaginaMista::_preencher_manobras() {
    const FuroMisto* f = furo_atual_misto();
    std::vector<QStringList> linhas;
    if (f) {
        int n = 0;
        for (const ManobraRotativa& m : f->manobras)
            linhas.push_back(
                {QString::number(++n), num(m.prof_ini, 1), num(m.prof_fim, 1), num(m.trecho_perf, 2),
                 m.testem_recup ? num(*m.testem_recup, 2) : QStringLiteral("—"),
                 mista::pct_ou_traco(m.pr_pct()), mista::pct_ou_traco(m.rqd), mista::codigo(m.grau_alt, 3)});
    }
    preencher_tabela(mista_man_table, linhas);
    // A second pass, since the cells exist only after the table is filled. Column 6 is RQD% in the
    // headings given in the constructor and has to move with them; runs without an RQD keep the
    // normal text colour.
    if (f)
        for (int r = 0; r < int(f->manobras.size()); ++r)
            if (QTableWidgetItem* it = mista_man_table->item(r, 6); it && f->manobras[size_t(r)].rqd)
                it->setForeground(QColor(mista::cor_rqd(*f->manobras[size_t(r)].rqd)));
}

// The row is stored first and checked through furo_atual_misto(), so a row outside the list leaves
// label and runs untouched.
void PaginaMista::_on_furo_select(int row) {
    _furo_misto_atual_idx = row;
    const FuroMisto* f = furo_atual_misto();
    if (!f) return;
    mista_sel_label->setText(QStringLiteral("Manobras de: ") + f->nome);
    _preencher_manobras();
}

// The new borehole goes to the end, so the existing indices still hold, and the current borehole
// stays the same. Cancelling leaves the list alone.
void PaginaMista::_add_furo() {
    FuroMistoDialog dlg(nullptr, janela.widget(), janela.projeto().furos);
    if (!janela.interacao().executar(dlg)) return;
    _furos_mistos.push_back(dlg.para_furo());
    _mudou();
    _preencher_furos();
}

void PaginaMista::_edit_furo() {
    const int r = linha_furo();
    if (r < 0) return;
    // Copied, because the dialog works from it while open and its runs and pictures are needed
    // again afterwards.
    const FuroMisto antigo = _furos_mistos[size_t(r)];
    FuroMistoDialog dlg(&antigo, janela.widget(), janela.projeto().furos);
    if (!janela.interacao().executar(dlg)) return;
    FuroMisto novo = dlg.para_furo();
    // The runs and the box pictures are carried over by hand onto the dialog's new record. A
    // further member of FuroMisto that the dialog does not edit needs a line here too, or an edit
    // would lose it.
    novo.manobras = antigo.manobras;
    novo.imagem_caixa = antigo.imagem_caixa;
    novo.imagem_original = antigo.imagem_original;
    novo.anotacoes_caixa = antigo.anotacoes_caixa;
    _furos_mistos[size_t(r)] = std::move(novo);
    _mudou();
    _preencher_furos();
    // The name may have changed, so the label over the runs is renewed when the edited borehole is
    // the current one.
    if (r == _furo_misto_atual_idx) _on_furo_select(r);
}

// Call it after the change: the list as it stands now is copied as the later state, and `antes` is
// the earlier one. Both are whole lists, so one command type serves boreholes and runs alike. The
// stack owns the command, and push() runs its redo() at once, when the list already holds the
// later state.
void PaginaMista::_empilhar(const QString& texto, std::vector<FuroMisto> antes) {
    historico->push(new AlteracaoLista<FuroMisto>(
        texto, [this] { return &_furos_mistos; }, std::move(antes), _furos_mistos,
        [this](bool ok) {
            // Here the list was changed by some other route, as the message tells the user; tables
            // and project are left alone.
            if (!ok) {
                historico_desatualizado(this, historico, [this] {
                    janela._toast(
                        QStringLiteral("Nada a desfazer: os furos mistos mudaram por outro caminho."), true);
                });
                return;
            }
            // Undo and redo can shorten the list. With the third borehole current, going back to a
            // list of two leaves index 2 pointing nowhere, so it is cleared with its label.
            if (!furo_atual_misto()) {
                _furo_misto_atual_idx = -1;
                mista_sel_label->setText(QStringLiteral("Selecione um furo na aba anterior"));
            }
            _preencher_furos();
            _preencher_manobras();
            _mudou();
        }));
}

void PaginaMista::_del_furo() {
    const int r = linha_furo();
    if (r < 0) return;
    const QString nome = _furos_mistos[size_t(r)].nome;
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Remover"),
                                     QStringLiteral("Remover '") + nome + QStringLiteral("'?")))
        return;
    // Must be copied before the erase, or undo would bring back the list without the borehole.
    std::vector<FuroMisto> antes = _furos_mistos;
    _furos_mistos.erase(_furos_mistos.begin() + r);
    _empilhar(QStringLiteral("Remover furo misto"), std::move(antes));
    _mudou();
    // The boreholes after the removed one move down by one: with row 1 gone, the old row 2 is row
    // 1. Clearing the index avoids showing the runs of a neighbour.
    _furo_misto_atual_idx = -1;
    _preencher_furos();
    mista_sel_label->setText(QStringLiteral("Selecione um furo na aba anterior"));
    _preencher_manobras();
}

// Works in three steps: find a photo or ask for one, open the annotator, then store the notes and
// start writing the picture. Leaving at the file choice or the annotator returns before the
// borehole is touched.
void PaginaMista::_anotar_caixa() {
    const int r = linha_furo();
    Interacao& io = janela.interacao();
    if (r < 0) {
        io.aviso_titulado(janela.widget(), QStringLiteral("Taludex+"),
                          QStringLiteral("Selecione um furo misto primeiro."), false);
        return;
    }
    const FuroMisto& f = _furos_mistos[size_t(r)];
    // The original is preferred because the saved notes are laid over it again. Starting from
    // imagem_caixa, which already has them drawn in, would show them twice.
    QString foto = !f.imagem_original.isEmpty() ? f.imagem_original : f.imagem_caixa;
    // A path whose file is gone counts as having no photo, and the user is asked for another.
    if (foto.isEmpty() || !QFileInfo(foto).isFile()) {
        std::optional<QString> escolhida =
            io.abrir_arquivo(janela.widget(), QStringLiteral("Foto da caixa de testemunhos"), QString(),
                             QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.webp)"));
        if (!escolhida || escolhida->isEmpty()) return;
        // Kept with the photos, as every picture a user chooses.
        QString erro;
        // When the copy fails, its message is shown and the borehole keeps its earlier photo path.
        const std::optional<QString> copia = copiar_foto(*escolhida, f.nome, FOTOS_DIR(), erro);
        if (!copia) {
            janela._toast(erro, true);
            return;
        }
        foto = *copia;
    }
    std::error_code ec;
    // This overload reports trouble through ec instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(FOTOS_DIR(), ec);
    const QString destino = config::path_text(FOTOS_DIR() / config::text_path(mista::nome_caixa_jpg(f)));
    const QString nome = f.nome;
    const ResultadoAnotador res = abrir_anotador(janela.widget(), io, foto, f.anotacoes_caixa, destino,
                                                 QStringLiteral("Caixa de testemunhos — ") + nome, true);
    if (!res.aceito) return;
    FuroMisto& alvo = _furos_mistos[size_t(r)];
    // Has to be set before _gravar_caixa(), which looks for the borehole by this very photo.
    // Holding the original apart from the annotated picture also lets the notes be edited again
    // later.
    alvo.imagem_original = foto;
    alvo.anotacoes_caixa = res.anotacoes;
    _mudou();
    // Without a request there is no picture to write; the notes stored above are kept all the
    // same.
    if (res.pedido) _gravar_caixa(*res.pedido, nome, foto);
    janela._update_status(QStringLiteral("Caixa anotada para o furo ") + nome + QStringLiteral("."));
}

// The picture is written away from the window; the borehole shows it only
// once the file is whole. The borehole is found again by name and photo: the
// list may have changed meanwhile.
void PaginaMista::_gravar_caixa(const anotada::Pedido& pedido, const QString& nome, const QString& original) {
    // `destino` is captured by value, since `pedido` is a reference and may be gone by the time
    // the writing ends.
    anotada::gravacoes().iniciar(pedido, this,
                                 [this, nome, original, destino = pedido.destino](const QString& erro) {
                                     // On failure imagem_caixa keeps its former value, so the
                                     // borehole never points to a picture that was not written.
                                     if (!erro.isEmpty()) {
                                         aviso_anotada_nao_gravada(janela.widget(), janela.interacao(), erro);
                                         return;
                                     }
                                     // Takes the first borehole where both name and photo agree.
                                     // If it was renamed, removed or given another photo
                                     // meanwhile, nothing matches and the result is dropped.
                                     for (FuroMisto& f : _furos_mistos)
                                         if (f.nome == nome && f.imagem_original == original) {
                                             f.imagem_caixa = destino;
                                             _mudou();
                                             return;
                                         }
                                 });
}

std::optional<registro::Dados> PaginaMista::_misto_selecionado() {
    const int r = linha_furo();
    if (r < 0) {
        janela.interacao().aviso_titulado(janela.widget(), QStringLiteral("Taludex+"),
                                          QStringLiteral("Selecione um furo misto."), true);
        return std::nullopt;
    }
    registro::Dados d;
    // Points into the list, so the record must be used before boreholes are added or removed.
    d.misto = &_furos_mistos[size_t(r)];
    return d;
}

// With boreholes present but none current, the first one is taken, so a run can be added without
// visiting the other tab. With no borehole at all, the user is told to create one.
void PaginaMista::_add_manobra() {
    if (_furos_mistos.empty()) {
        janela.interacao().aviso_titulado(
            janela.widget(), QStringLiteral("Sondagem Mista"),
            QStringLiteral("Crie um Furo Misto primeiro (aba 'Furos Mistos' → '＋ Furo Misto')\n"
                           "antes de adicionar manobras rotativas."),
            false);
        return;
    }
    if (!furo_atual_misto()) {
        // Both calls are needed: the first moves the highlight, the second sets the current index
        // and fills the runs.
        selecionar_linha(mista_furo_table, 0);
        _on_furo_select(0);
    }
    // A new run goes on where the last one ended.
    const FuroMisto* destino = furo_atual_misto();
    if (!destino) return;
    const ManobraRotativa nova = mista::nova_manobra(*destino);
    ManobDialog dlg(&nova, janela.widget(), &janela.interacao());
    if (!janela.interacao().executar(dlg)) return;
    // Fetched again because the dialog ran its own event loop, during which the list may have
    // changed and left `destino` dangling.
    FuroMisto* f = furo_atual_misto();
    if (!f) return;
    f->manobras.push_back(dlg.para_manobra());
    const QString nome = f->nome;
    _mudou();
    _preencher_manobras();
    // The borehole table shows the number of runs, so it is filled again as well.
    _preencher_furos();
    janela._update_status(QStringLiteral("Manobra adicionada ao furo ") + nome + QStringLiteral("."));
}

void PaginaMista::_edit_manobra() {
    FuroMisto* f = furo_atual_misto();
    if (!f) return;
    const int r = linha_selecionada(mista_man_table, int(f->manobras.size()));
    if (r < 0) return;
    // A copy, so the dialog does not depend on the vector staying in place while it is open.
    const ManobraRotativa atual = f->manobras[size_t(r)];
    ManobDialog dlg(&atual, janela.widget(), &janela.interacao());
    if (!janela.interacao().executar(dlg)) return;
    f = furo_atual_misto();
    // The list may be shorter than before the dialog; a row that no longer exists is dropped
    // instead of being written past the end.
    if (!f || r >= int(f->manobras.size())) return;
    f->manobras[size_t(r)] = dlg.para_manobra();
    _mudou();
    _preencher_manobras();
    // The refill replaces the rows, so the edited one is selected again. The borehole table needs
    // no refill, its run count being the same.
    selecionar_linha(mista_man_table, r);
}

void PaginaMista::_del_manobra() {
    FuroMisto* f = furo_atual_misto();
    if (!f) return;
    const int r = linha_selecionada(mista_man_table, int(f->manobras.size()));
    if (r < 0) return;
    // Used for the question alone. The text counts from 1, so index 2 is asked about as run 3, and
    // depths appear with two places where the table shows one.
    const ManobraRotativa& m = f->manobras[size_t(r)];
    if (!janela.interacao().pergunta(janela.widget(), QStringLiteral("Remover"),
                                     QStringLiteral("Remover a manobra %1 (%2 a %3 m) de '%4'?")
                                         .arg(r + 1)
                                         .arg(num(m.prof_ini, 2), num(m.prof_fim, 2), f->nome)))
        return;
    f = furo_atual_misto();  // the question is modal; stay safe all the same
    if (!f || r >= int(f->manobras.size())) return;
    // The whole list is copied, not just these runs, because _empilhar() compares and restores
    // complete lists. Copying does not move the vector, so `f` still holds for the erase below.
    std::vector<FuroMisto> antes = _furos_mistos;
    f->manobras.erase(f->manobras.begin() + r);
    _empilhar(QStringLiteral("Remover manobra"), std::move(antes));
    _mudou();
    _preencher_manobras();
    _preencher_furos();
}

}  // namespace taludex::ui
