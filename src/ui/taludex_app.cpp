#include "taludex_app.h"
#include "taludex_trava.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_guardados.h"
#include "core/taludex_obras.h"
#include "pdf/taludex_canvas_image.h"
#include "taludex_estilo.h"
#include "taludex_geometria.h"
#include "taludex_page_contrato.h"
#include "taludex_page_dashboard.h"
#include "taludex_paginas.h"
#include "taludex_publicacao.h"
#include "ui/taludex_anotada.h"

// The pictures compiled into this library (a static library must register
// them itself, and only from outside any namespace).
static void registrar_recursos() {
    Q_INIT_RESOURCE(taludex_ui);
}

namespace taludex::ui {

using namespace config;

namespace {

const char* const SCROLL_MENU_QSS =
    "QScrollArea{border:none; background:transparent;}"
    "QScrollBar:vertical{width:6px; background:transparent; margin:0;}"
    "QScrollBar::handle:vertical{background:#B5D8DA; border-radius:3px; min-height:30px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}";

// A band that lets the side bar's white show through. The rule names the
// widget itself: a rule without a selector would also reach the menu buttons
// and hide the checked entry's colour.
void tornar_transparente(QWidget* w, const char* nome) {
    // The rule below selects by object name, so the name has to be the same in both.
    w->setObjectName(nome);
    w->setStyleSheet(QStringLiteral("#%1{background:transparent;}").arg(QLatin1String(nome)));
}

// The parent may be null when another widget adopts the band later, as the menu's scroll area
// does.
QWidget* faixa_transparente(QWidget* pai, const char* nome) {
    auto* w = new QWidget(pai);
    tornar_transparente(w, nome);
    return w;
}

}  // namespace

// --- look --------------------------------------------------------------------

LogoMark::LogoMark(int s, QWidget* pai) : QFrame(pai), s_(s) {
    setFixedSize(s, s);
    // Only the arcs and the dot: no square of window colour behind them.
    tornar_transparente(this, "LogoMark");
}

void LogoMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int s = s_;
    const QString cores[] = {BRAND_DEEP_BLUE, BRAND_OCEAN_BLUE, BRAND_AQUA_TEAL};
    for (int i = 0; i < 3; ++i) {
        // Three nested arcs, worked out from the side. For s = 34 the pen is 4 wide and the
        // margins are 5, 7 and 9, giving squares of 24, 20 and 16. The lower bound of 1 matters
        // below s = 9, where the product is cut to 0.
        QPen pen{QColor(cores[i])};
        pen.setWidth(std::max(1, int(0.12 * s)));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const int m = int(0.16 * s) + i * int(0.06 * s);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: from
        // 40 degrees over 250, which leaves a gap of 110 degrees on the right.
        p.drawArc(QRect(m, m, s - 2 * m, s - 2 * m), 40 * 16, 250 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(BRAND_AQUA_TEAL));
    const int lado = int(0.16 * s);
    p.drawEllipse(QRect(int(0.55 * s), int(0.42 * s), lado, lado));
}

// --- window ------------------------------------------------------------------

namespace {

// The smallest window every page is usable in: it fits a 1366 x 768 laptop
// screen less the task bar and the title.
constexpr int ALTURA_MINIMA = 660;

// A page taller than the window scrolls instead of pushing the window past
// the screen; it keeps its own width, so nothing is squeezed sideways.
QScrollArea* rolavel(QWidget* pagina) {
    auto* area = new QScrollArea;
    // The scroll area takes ownership of the page.
    area->setWidget(pagina);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the vertical bar is added to the page's own minimum: with no horizontal bar,
    // whatever did not fit would be cut off out of reach. A page needing 900 and a bar of 17 give
    // 917.
    area->setMinimumWidth(pagina->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    return area;
}

}  // namespace

MainWindow::MainWindow(models::Projeto projeto, std::unique_ptr<Interacao> interacao, FabricaPaginas fabrica)
    : aberto_(std::move(projeto)),
      interacao_(interacao ? std::move(interacao) : std::make_unique<InteracaoQt>()),
      fabrica_(fabrica ? std::move(fabrica) : FabricaPaginas(criar_pagina)) {
    _atualizar_titulo();
    resize(TAMANHO_PREFERIDO);
    registrar_recursos();
    setStyleSheet(build_qss());
    furo_atual_ = aberto_.dados().furos.empty() ? -1 : 0;
    _obra_id = obras::id_atual().value_or(obras::nova_id());
    _build();
    setMinimumHeight(ALTURA_MINIMA);
    _atalhos();
    // A page that changed the project says so; the pages that show it follow.
    _ouvir_mudancas(this);
    connect(&aberto_, &ProjetoAberto::modificado_mudou, this, [this] { _atualizar_titulo(); });
    _refresh_all();
    if (auto* c = contrato_page()) c->_obras_refresh_combo();
    // The start panel's example opens as a new work, as the contract page switches works.
    if (auto* d = dashboard_page())
        connect(d, &PaginaDashboard::pediu_exemplo, this, [this] {
            if (auto* c = contrato_page()) c->_obra_exemplo();
        });
}

MainWindow::~MainWindow() {
    // The pages reach the project and the interaction service while they are
    // taken down: they go first, while both still live.
    paginas_.clear();
    // Deleting the stack deletes the scroll areas and the pages in them. Left to the base class,
    // this would happen after the members, project and service included, were destroyed. The list
    // is emptied first, so pagina() gives null meanwhile.
    delete stack;
    stack = nullptr;
}

void MainWindow::set_furo_atual(int idx) {
    // An index out of range becomes -1: with three furos 0 to 2 are kept, while 3 or -5 gives -1.
    furo_atual_ = (idx >= 0 && idx < int(projeto().furos.size())) ? idx : -1;
}

void MainWindow::set_somente_leitura(bool sim) {
    somente_leitura_ = sim;
    faixa_leitura->setVisible(sim);
    _atualizar_titulo();
}

void MainWindow::_atualizar_titulo() {
    // Built anew from both flags each time, so neither mark can be left over from an earlier
    // state.
    QString t = APP_NAME + QStringLiteral(" · ") + APP_SUBTITLE;
    if (aberto_.modificado()) t += QStringLiteral(" *");
    if (somente_leitura_) t += QStringLiteral(" — somente leitura");
    setWindowTitle(t);
}

Pagina* MainWindow::pagina(Pag p) const {
    // The enum value is the index, so tabela_paginas must list the pages in the order of Pag;
    // paginas_ and the stack are filled in that order. A page not yet built, or a value outside
    // the list, gives null.
    const size_t i = size_t(p);
    return i < paginas_.size() ? paginas_[i] : nullptr;
}

PaginaContrato* MainWindow::contrato_page() const {
    return dynamic_cast<PaginaContrato*>(pagina(Pag::Contrato));
}

PaginaDashboard* MainWindow::dashboard_page() const {
    return dynamic_cast<PaginaDashboard*>(pagina(Pag::Painel));
}

void MainWindow::_atalhos() {
    auto* salvar = new QShortcut(QKeySequence::Save, this);
    connect(salvar, &QShortcut::activated, this, [this] { _salvar(); });
    auto* sair = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    // Goes through close(), so closeEvent still asks about unsaved changes.
    connect(sair, &QShortcut::activated, this, [this] { close(); });
    auto* versao = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(versao, &QShortcut::activated, this, [this] { _mostrar_versao(); });
}

void MainWindow::_mostrar_versao() {
    interacao_->aviso_titulado(this, APP_NAME,
                               APP_NAME + QStringLiteral(" ") + APP_VERSION + QStringLiteral("\n") +
                                   APP_SUBTITLE + QStringLiteral("\n") + NORMAS.join(QStringLiteral(" · ")),
                               false);
}

void MainWindow::closeEvent(QCloseEvent* ev) {
    // A picture still being written is finished, and its record updated,
    // before the question about unsaved changes.
    anotada::gravacoes().aguardar([this](const QString& m) {
        _update_status(m);
        repaint();
    });
    aberto_.reavaliar();
    if (!aberto_.modificado()) {
        ev->accept();
        if (guardar_geometria_ao_fechar) guardar_geometria(*this);
        return;
    }
    const int r = interacao_->escolha(
        this, APP_NAME,
        QStringLiteral("Salvar alterações antes de sair?\n\nNão salvo: ") +
            aberto_.nao_salvo().join(QStringLiteral(", ")) + QLatin1Char('.'),
        {QStringLiteral("Salvar"), QStringLiteral("Descartar"), QStringLiteral("Cancelar")});
    // A save that fails said why; the window stays open with the work in it.
    if (r == 1 || (r == 0 && _salvar()))
        ev->accept();
    else
        ev->ignore();
    if (ev->isAccepted() && guardar_geometria_ao_fechar) guardar_geometria(*this);
}

void MainWindow::_build() {
    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(_sidebar());

    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(_topbar());
    // A title is easy to miss: a window that saves nothing says so where the
    // user looks, over every page.
    faixa_leitura =
        new QLabel(QStringLiteral("🔒  Somente leitura — o Taludex já está aberto com estes dados em "
                                  "outra janela. Nada do que for feito aqui será gravado."),
                   central);
    faixa_leitura->setObjectName(QStringLiteral("ReadOnlyBar"));
    faixa_leitura->setWordWrap(true);
    faixa_leitura->hide();
    coluna->addWidget(faixa_leitura);
    stack = new QStackedWidget(central);
    for (const DescricaoPagina& d : tabela_paginas()) {
        Pagina* pg = fabrica_(d.id, *this).release();
        paginas_.push_back(pg);
        stack->addWidget(rolavel(pg));
    }
    stack->setCurrentIndex(0);
    coluna->addWidget(stack, 1);
    status_bar = new QLabel(QStringLiteral("  Pronto"), central);
    status_bar->setObjectName("StatusBar");
    coluna->addWidget(status_bar);
    h->addLayout(coluna, 1);
    setCentralWidget(central);
}

QWidget* MainWindow::_sidebar() {
    auto* sb = new QFrame;
    sb->setObjectName("Sidebar");
    sb->setFixedWidth(236);
    auto* v = new QVBoxLayout(sb);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Head: the installed logo, or the painted mark and the product name.
    auto* cabeca = faixa_transparente(sb, "SidebarHead");
    auto* cab_lay = new QVBoxLayout(cabeca);
    cab_lay->setContentsMargins(14, 18, 14, 10);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(10);
    // Stays null both when no logo is installed and when it cannot be read; either way the painted
    // mark is shown.
    QPixmap logo;
    // Read as every picture is (a damaged or hostile file must not hold the start).
    if (auto caminho = get_logo_path())
        logo = QPixmap::fromImage(pdf::image::read_upright(path_text(*caminho), QSize(196, 4 * 196)));
    if (!logo.isNull()) {
        auto* img = new QLabel;
        img->setPixmap(logo.scaledToWidth(196, Qt::SmoothTransformation));
        linha->addWidget(img, 0, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        linha->addWidget(new LogoMark(34));
        auto* textos = new QVBoxLayout;
        textos->setSpacing(1);
        auto* marca = new QLabel(APP_NAME);
        marca->setObjectName("Brand");
        textos->addWidget(marca);
        linha->addLayout(textos);
    }
    linha->addStretch();
    cab_lay->addLayout(linha);
    v->addWidget(cabeca);

    // Menu.
    auto* rolagem = new QScrollArea(sb);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rolagem->setStyleSheet(QString::fromUtf8(SCROLL_MENU_QSS));
    // Has no parent yet; setWidget below hands it to the scroll area.
    _nav_widget = faixa_transparente(nullptr, "NavWidget");
    auto* nav = new QVBoxLayout(_nav_widget);
    nav->setContentsMargins(14, 4, 14, 8);
    nav->setSpacing(2);
    const QString estilo_grupo = QStringLiteral(
                                     "color:%1; font-size:9px; font-weight:700; letter-spacing:1.5px; "
                                     "padding:6px 0px 2px 4px; background:transparent;")
                                     .arg(COLOR_MUTED);
    // Points at the group name of the latest heading, inside the page table, and not at a copy.
    const QString* grupo = nullptr;
    for (const DescricaoPagina& d : tabela_paginas()) {
        // A heading is added whenever the group differs from the previous entry's. Entries of one
        // group must therefore stand together in the table: groups A, A, B, A would give three
        // headings, with A twice.
        if (!grupo || *grupo != d.grupo) {
            grupo = &d.grupo;
            auto* cap = new QLabel(d.grupo);
            cap->setStyleSheet(estilo_grupo);
            nav->addWidget(cap);
        }
        auto* b = new QPushButton(d.menu);
        b->setObjectName("Nav");
        b->setCheckable(true);
        // Copied, because the lambda runs long after the loop variable is gone.
        const Pag p = d.id;
        connect(b, &QPushButton::clicked, this, [this, p] { _goto(p); });
        nav->addWidget(b);
        _nav.emplace_back(p, b);
    }
    nav->addStretch();
    // Matches the stack, which starts at index 0.
    if (!_nav.empty()) _nav.front().second->setChecked(true);
    rolagem->setWidget(_nav_widget);
    // The viewport is a widget of its own with its own background, so it needs the rule as well as
    // the widget inside it.
    tornar_transparente(rolagem->viewport(), "NavViewport");
    v->addWidget(rolagem, 1);

    // Foot: version and norms.
    auto* pe = faixa_transparente(sb, "SidebarFoot");
    auto* pe_lay = new QVBoxLayout(pe);
    pe_lay->setContentsMargins(14, 6, 14, 12);
    pe_lay->setSpacing(4);
    // The first two norms share the line with the version, the remaining ones go on the second
    // line.
    versao_label =
        new QLabel(APP_VERSION + QStringLiteral("  ·  ") + NORMAS.mid(0, 2).join(QStringLiteral(" · ")) +
                   QStringLiteral("\n") + NORMAS.mid(2).join(QStringLiteral(" · ")));
    versao_label->setObjectName("MetricLabel");
    pe_lay->addWidget(versao_label);
    v->addWidget(pe);
    return sb;
}

QWidget* MainWindow::_topbar() {
    auto* tb = new QFrame;
    tb->setObjectName("TopBar");
    tb->setFixedHeight(66);
    auto* h = new QHBoxLayout(tb);
    h->setContentsMargins(24, 0, 24, 0);
    auto* vazio = new QLabel;
    vazio->setObjectName("PageSub");
    h->addWidget(vazio);
    h->addStretch();
    auto* salvar = _gbtn(QStringLiteral("💾  Salvar Projeto"));
    connect(salvar, &QPushButton::clicked, this, [this] { _salvar(); });
    h->addWidget(salvar);
    // The bar's documents stand at its right end, the first registered (the
    // borehole log, its main action) outermost.
    auto documentos =
        botoes_documentos(*this, registro::Lugar::BarraSuperior,
                          ui::selecao_furo_atual(*this, QStringLiteral("Nenhuma sondagem selecionada.")));
    for (auto it = documentos.rbegin(); it != documentos.rend(); ++it) h->addWidget(*it);
    return tb;
}

// --- operations offered to the pages ------------------------------------------

void MainWindow::_update_status(const QString& msg) {
    if (status_bar) status_bar->setText(QStringLiteral("  ") + msg);
}

void MainWindow::_toast(const QString& msg, bool erro) {
    interacao_->aviso(this, msg, erro);
}

void MainWindow::_goto(Pag p) {
    Pagina* pg = pagina(p);
    if (!stack || !pg) return;
    stack->setCurrentIndex(int(p));
    for (auto& [id, botao] : _nav) botao->setChecked(id == p);
    _ao_mostrar(p);
}

bool MainWindow::_salvar() {
    // What is typed but not applied is saved with the rest; a text that
    // cannot be read stops the save before anything is written.
    if (auto erro = aberto_.aplicar_pendentes()) {
        _update_status(QStringLiteral("Projeto não salvo: há um valor a corrigir."));
        _toast(*erro, true);
        return false;
    }
    const ProjetoAberto::Gravacao g = aberto_.gravar();
    if (!g.erro.isEmpty()) {
        _update_status(g.projeto.empty() ? QStringLiteral("Falha ao salvar o projeto.")
                                         : QStringLiteral("Falha ao salvar parte do projeto."));
        _toast(g.erro, true);
        return false;
    }
    // The project file is what counts; a registry that cannot be written does
    // not undo a good save, but it is said instead of the success.
    if (auto* c = contrato_page()) {
        try {
            c->_obra_snapshot_atual(true);
        } catch (const std::exception& e) {
            c->_obras_refresh_combo();
            _update_status(QStringLiteral("Projeto salvo em ") + path_text(g.projeto) +
                           QStringLiteral(" — registro de obras não atualizado."));
            _toast(
                QStringLiteral("O projeto foi salvo, mas não foi possível atualizar o registro de obras:\n") +
                    QString::fromUtf8(e.what()),
                true);
            return true;
        }
        c->_obras_refresh_combo();
    }
    // A success is said on the status line: no box to close after every save.
    _update_status(QStringLiteral("Projeto salvo em ") + path_text(g.projeto));
    return true;
}

void MainWindow::_abrir(const QString& caminho) {
    interacao_->abrir_externo(caminho);
}

// --- start-up ----------------------------------------------------------------

Aplicacao run(int& argc, char** argv) {
    ensure_dirs();
    // A stored file that cannot be read is kept aside and told, not taken for empty.
    QStringList ilegiveis;
    models::Projeto projeto;
    try {
        projeto = models::carregar_projeto_ou_falhar().value_or(models::Projeto{});
    } catch (const io::ErroLeitura& e) {
        ilegiveis << QString::fromStdString(e.what());
    }
    ilegiveis << guardados::conferir();

    Aplicacao a;
    a.app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!a.app) {
        a.dono = std::make_unique<QApplication>(argc, argv);
        a.app = a.dono.get();
    }
    // Numbers in the widgets read as a Brazilian user types them, and Qt's own
    // dialogs speak Portuguese wherever its translations are installed.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* traducao = new QTranslator(a.app);
    if (traducao->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        a.app->installTranslator(traducao);
    a.app->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    QPalette pal = a.app->palette();
    pal.setColor(QPalette::Highlight, QColor(COLOR_PRIMARY));
    pal.setColor(QPalette::HighlightedText, QColor(QStringLiteral("#FFFFFF")));
    a.app->setPalette(pal);
    // Decoded by the program's own reader: Qt would open a pipe by that name and wait.
    if (auto logo = get_logo_path())
        if (const QImage icone = pdf::image::read_upright(path_text(*logo), QSize(256, 256)); !icone.isNull())
            a.app->setWindowIcon(QIcon(QPixmap::fromImage(icone)));

    // The whole program in its look, the question below included: it comes
    // before the window that would give it the look.
    a.app->setStyleSheet(build_qss());
    InteracaoQt perguntas;
    const Trava trava = travar_dados(a.trava, perguntas);
    if (trava == Trava::Sair) {
        // The event loop ends at once: nothing was opened.
        QMetaObject::invokeMethod(a.app, &QCoreApplication::quit, Qt::QueuedConnection);
        return a;
    }
    a.janela = std::make_unique<MainWindow>(std::move(projeto));
    if (trava == Trava::SomenteLeitura) a.janela->set_somente_leitura(true);
    posicionar(*a.janela);
    a.janela->guardar_geometria_ao_fechar = true;
    a.janela->show();
    if (!ilegiveis.isEmpty()) {
        // Once the window is on screen, so the notice has something to stand on.
        QTimer::singleShot(0, a.janela.get(), [j = a.janela.get(), ilegiveis] {
            j->_update_status(QStringLiteral("Há arquivos de dados ilegíveis; veja o aviso."));
            // Each message names its copy where one was kept: a folder or a
            // pipe in a file's place has none, and must not be promised one.
            j->_toast(ilegiveis.join(QStringLiteral("\n\n")) +
                          QStringLiteral("\n\nO programa continua sem os dados desses arquivos."),
                      true);
        });
    }
    return a;
}

}  // namespace taludex::ui
