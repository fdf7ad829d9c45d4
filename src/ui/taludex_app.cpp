#include "taludex_app.h"
#include "taludex_trava.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_obras.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_relatorio.h"
#include "reports/taludex_sintetico.h"
#include "taludex_estilo.h"
#include "taludex_progresso.h"
#include "taludex_page_contrato.h"
#include "taludex_page_dashboard.h"
#include "taludex_paginas.h"

// The pictures compiled into this library (a static library must register
// them itself, and only from outside any namespace).
static void registrar_recursos() {
    Q_INIT_RESOURCE(taludex_ui);
}

namespace taludex::ui {

using namespace config;

const std::vector<GrupoMenu> _MENU_GRUPOS = {
    {QStringLiteral("PROJETO"), {{QStringLiteral("🏠  Painel"), 0}, {QStringLiteral("📄  Contrato"), 1}}},
    {QStringLiteral("SONDAGEM SPT"),
     {{QStringLiteral("⊞   Sondagens"), 2},
      {QStringLiteral("✎   Planilha de Campo"), 3},
      {QStringLiteral("🗂   Camadas"), 4},
      {QStringLiteral("📸  Fotos / Laudo"), 5},
      {QStringLiteral("🗺   Croqui"), 6},
      {QStringLiteral("💧  Permeabilidade"), 7},
      {QStringLiteral("✅  Critérios NBR"), 8}}},
    {QStringLiteral("FERRAMENTAS"),
     {{QStringLiteral("📚  Expressões Rápidas"), 9},
      {QStringLiteral("🖼   Capa Personalizada"), 10},
      {QStringLiteral("🏢  Empresa / RT"), 11},
      {QStringLiteral("💰  Medição"), 12}}},
    {QStringLiteral("TALUDEX+"), {{QStringLiteral("🔬  Sondagem Mista"), 13}}},
};

namespace {

// Pages that reload themselves when shown; the others are kept current by
// _refresh_all and by their own actions.
bool recarrega_ao_mostrar(int p) {
    return (p >= 2 && p <= 10) || p == 13;
}

// _refresh_all, in order: dashboard, boreholes, billing, the borehole
// selectors of the field sheet and layers, then photos, stop criteria,
// permeability, sketches and quick expressions.
constexpr int ORDEM_REFRESH_ALL[] = {0, 2, 12, 3, 4, 5, 8, 7, 6, 9};

const char* const SCROLL_MENU_QSS =
    "QScrollArea{border:none; background:transparent;}"
    "QScrollBar:vertical{width:6px; background:transparent; margin:0;}"
    "QScrollBar::handle:vertical{background:#B5D8DA; border-radius:3px; min-height:30px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}";

// A band that lets the side bar's white show through. The rule names the
// widget itself: a rule without a selector would also reach the menu buttons
// and hide the checked entry's colour.
void tornar_transparente(QWidget* w, const char* nome) {
    w->setObjectName(nome);
    w->setStyleSheet(QStringLiteral("#%1{background:transparent;}").arg(QLatin1String(nome)));
}

QWidget* faixa_transparente(QWidget* pai, const char* nome) {
    auto* w = new QWidget(pai);
    tornar_transparente(w, nome);
    return w;
}

}  // namespace

// --- look --------------------------------------------------------------------

QString build_qss() {
    QString q;
    q += QStringLiteral(
             "QMainWindow, QWidget{background:%1; color:%2; font-family:'Segoe UI', Arial; "
             "font-size:13px;}")
             .arg(COLOR_BG, COLOR_TEXT);
    q += QStringLiteral("QLabel{background:transparent;}");
    q += QStringLiteral("#Sidebar{background:%1; border-right:1px solid %2;}").arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral("#TopBar{background:%1; border-bottom:1px solid %2;}").arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral("#Brand{color:%1; font-size:19px; font-weight:700;}").arg(BRAND_DEEP_BLUE);
    q += QStringLiteral("#BrandSub{color:%1; font-size:10px; letter-spacing:1px;}").arg(COLOR_MUTED);
    q += QStringLiteral(
             "QPushButton#Nav{text-align:left; padding:11px 16px; border:none; border-radius:10px; "
             "color:%1; font-size:13px; background:transparent;}")
             .arg(COLOR_MUTED);
    q += QStringLiteral("QPushButton#Nav:hover{background:%1; color:%2;}").arg(COLOR_BG_ALT, COLOR_TEXT);
    q += QStringLiteral("QPushButton#Nav:checked{background:%1; color:white; font-weight:600;}")
             .arg(COLOR_PRIMARY);
    q += QStringLiteral("#StatusBar{background:%1; color:white; font-size:11px; padding:3px 0px;}")
             .arg(BRAND_DEEP_BLUE);
    q += QStringLiteral("#Card{background:%1; border:1px solid %2; border-radius:14px;}")
             .arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral("#PageTitle{font-size:22px; font-weight:700; color:%1;}").arg(COLOR_TEXT);
    q += QStringLiteral("#PageSub{color:%1; font-size:12px;}").arg(COLOR_MUTED);
    q += QStringLiteral("#MetricValue{font-size:26px; font-weight:700; color:%1;}").arg(BRAND_DEEP_BLUE);
    q += QStringLiteral("#MetricLabel{color:%1; font-size:11px;}").arg(COLOR_MUTED);
    q += QStringLiteral(
             "QPushButton#Primary{background:%1; color:white; border:none; border-radius:10px; "
             "padding:10px 18px; font-weight:600; font-size:13px;}")
             .arg(COLOR_PRIMARY);
    q += QStringLiteral("QPushButton#Primary:hover{background:%1;}").arg(COLOR_PRIMARY_GLOW);
    q += QStringLiteral(
             "QPushButton#Ghost{background:%1; color:%2; border:1px solid %3; border-radius:10px; "
             "padding:10px 18px; font-weight:600;}")
             .arg(COLOR_CARD, BRAND_DEEP_BLUE, COLOR_BORDER);
    q += QStringLiteral("QPushButton#Ghost:hover{background:%1;}").arg(COLOR_BG_ALT);
    q += QStringLiteral(
             "QPushButton#SmBtn{background:%1; color:%2; border:1px solid %3; border-radius:8px; "
             "padding:5px 12px; font-size:12px;}")
             .arg(COLOR_BG_ALT, COLOR_TEXT, COLOR_BORDER);
    q += QStringLiteral("QPushButton#SmBtn:hover{background:%1;}").arg(COLOR_BORDER);
    q += QStringLiteral(
             "QPushButton#DangerBtn{background:#FFF0F0; color:%1; border:1px solid #FFCCCC; "
             "border-radius:8px; padding:5px 12px; font-size:12px;}")
             .arg(COLOR_DANGER);
    q += QStringLiteral("QPushButton#DangerBtn:hover{background:#FFE0E0;}");
    q += QStringLiteral(
             "QLineEdit, QComboBox, QDoubleSpinBox, QSpinBox{background:%1; border:1px solid %2; "
             "border-radius:8px; padding:7px 10px; selection-background-color:%3; "
             "selection-color:white;}")
             .arg(COLOR_CARD, COLOR_BORDER, COLOR_PRIMARY);
    q += QStringLiteral(
             "QLineEdit:focus, QComboBox:focus, QDoubleSpinBox:focus, QSpinBox:focus"
             "{border:1px solid %1;}")
             .arg(COLOR_PRIMARY);
    q += QStringLiteral(
             "QComboBox QAbstractItemView{background:%1; color:%2; border:1px solid %3; "
             "border-radius:8px; outline:0; selection-background-color:%4; "
             "selection-color:white;}")
             .arg(COLOR_CARD, COLOR_TEXT, COLOR_BORDER, COLOR_PRIMARY);
    // Our own arrows: with the boxes styled above, the platform's arrow
    // buttons would be drawn as sunken or empty squares.
    q += QStringLiteral(
        "QComboBox::drop-down{subcontrol-origin:padding; subcontrol-position:center right; "
        "width:22px; border:none;}"
        "QComboBox::down-arrow{image:url(:/taludex/seta_baixo.png); width:10px; height:6px;}"
        "QAbstractSpinBox::up-button{subcontrol-origin:border; subcontrol-position:top right; "
        "width:20px; border:none; background:transparent; margin-top:3px;}"
        "QAbstractSpinBox::down-button{subcontrol-origin:border; subcontrol-position:bottom right; "
        "width:20px; border:none; background:transparent; margin-bottom:3px;}"
        "QAbstractSpinBox::up-arrow{image:url(:/taludex/seta_cima.png); width:10px; height:6px;}"
        "QAbstractSpinBox::down-arrow{image:url(:/taludex/seta_baixo.png); width:10px; height:6px;}");
    q += QStringLiteral("QComboBox QAbstractItemView::item{padding:5px 8px; min-height:20px;}");
    q += QStringLiteral(
             "QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover"
             "{background:%1; color:white;}")
             .arg(COLOR_PRIMARY);
    q += QStringLiteral(
             "QTableWidget{background:%1; border:1px solid %2; border-radius:10px; "
             "gridline-color:transparent; outline:0;}")
             .arg(COLOR_CARD, COLOR_BORDER);
    q += QStringLiteral(
             "QHeaderView::section{background:%1; color:%2; padding:7px; border:none; "
             "font-weight:600; font-size:11px;}")
             .arg(COLOR_BG_ALT, COLOR_TEXT);
    q += QStringLiteral("QTableWidget::item{padding:4px; border:none;}");
    q += QStringLiteral("QTableWidget::item:selected{background:%1; color:white;}").arg(COLOR_PRIMARY);
    q += QStringLiteral("QScrollArea{border:none;}");
    q += QStringLiteral("QLabel#Section{font-size:13px; font-weight:700; color:%1;}").arg(BRAND_DEEP_BLUE);
    q += QStringLiteral("QDialog{background:%1;}").arg(COLOR_CARD);
    q += QStringLiteral(
             "QDialogButtonBox QPushButton{background:%1; color:white; border:none; "
             "border-radius:8px; padding:8px 20px; font-weight:600;}")
             .arg(COLOR_PRIMARY);
    return q;
}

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
        QPen pen{QColor(cores[i])};
        pen.setWidth(std::max(1, int(0.12 * s)));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const int m = int(0.16 * s) + i * int(0.06 * s);
        p.drawArc(QRect(m, m, s - 2 * m, s - 2 * m), 40 * 16, 250 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(BRAND_AQUA_TEAL));
    const int lado = int(0.16 * s);
    p.drawEllipse(QRect(int(0.55 * s), int(0.42 * s), lado, lado));
}

// --- window ------------------------------------------------------------------

MainWindow::MainWindow(models::Projeto projeto, std::unique_ptr<Interacao> interacao, FabricaPaginas fabrica)
    : projeto_(std::move(projeto)),
      interacao_(interacao ? std::move(interacao) : std::make_unique<InteracaoQt>()),
      fabrica_(fabrica ? std::move(fabrica) : FabricaPaginas(criar_pagina)) {
    setWindowTitle(APP_NAME + QStringLiteral(" · ") + APP_SUBTITLE);
    resize(1280, 820);
    registrar_recursos();
    setStyleSheet(build_qss());
    furo_atual_ = projeto_.furos.empty() ? -1 : 0;
    _obra_id = obras::id_atual().value_or(obras::nova_id());
    _build();
    _refresh_all();
    if (auto* c = contrato_page()) c->_obras_refresh_combo();
}

MainWindow::~MainWindow() = default;

void MainWindow::set_furo_atual(int idx) {
    furo_atual_ = (idx >= 0 && idx < int(projeto_.furos.size())) ? idx : -1;
}

Pagina* MainWindow::pagina(int indice) const {
    return (indice >= 0 && indice < int(paginas_.size())) ? paginas_[size_t(indice)].get() : nullptr;
}

PaginaContrato* MainWindow::contrato_page() const {
    return dynamic_cast<PaginaContrato*>(pagina(1));
}

PaginaDashboard* MainWindow::dashboard_page() const {
    return dynamic_cast<PaginaDashboard*>(pagina(0));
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
    stack = new QStackedWidget(central);
    for (int i = 0; i < N_PAGINAS; ++i) {
        paginas_.push_back(fabrica_(i, *this));
        stack->addWidget(paginas_.back()->create_page());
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
    QPixmap logo;
    if (auto caminho = get_logo_path()) logo.load(path_text(*caminho));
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
    _nav_widget = faixa_transparente(nullptr, "NavWidget");
    auto* nav = new QVBoxLayout(_nav_widget);
    nav->setContentsMargins(14, 4, 14, 8);
    nav->setSpacing(2);
    const QString estilo_grupo = QStringLiteral(
                                     "color:%1; font-size:9px; font-weight:700; letter-spacing:1.5px; "
                                     "padding:10px 0px 2px 4px; background:transparent;")
                                     .arg(COLOR_MUTED);
    for (const auto& grupo : _MENU_GRUPOS) {
        auto* cap = new QLabel(grupo.titulo);
        cap->setStyleSheet(estilo_grupo);
        nav->addWidget(cap);
        for (const auto& e : grupo.entradas) {
            auto* b = new QPushButton(e.texto);
            b->setObjectName("Nav");
            b->setCheckable(true);
            const int p = e.pagina;
            connect(b, &QPushButton::clicked, this, [this, p] { _goto(p); });
            nav->addWidget(b);
            _nav.emplace_back(p, b);
        }
    }
    nav->addStretch();
    if (!_nav.empty()) _nav.front().second->setChecked(true);
    rolagem->setWidget(_nav_widget);
    tornar_transparente(rolagem->viewport(), "NavViewport");
    v->addWidget(rolagem, 1);

    // Foot: version and norms.
    auto* pe = faixa_transparente(sb, "SidebarFoot");
    auto* pe_lay = new QVBoxLayout(pe);
    pe_lay->setContentsMargins(14, 6, 14, 12);
    pe_lay->setSpacing(4);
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
    auto* medicao = _gbtn(QStringLiteral("⬇  Gerar Medição PDF"));
    connect(medicao, &QPushButton::clicked, this, [this] { _gerar_medicao(); });
    auto* boletim = _pbtn(QStringLiteral("⬇  Gerar Boletim PDF"));
    connect(boletim, &QPushButton::clicked, this, [this] { _gerar_boletim(); });
    h->addWidget(salvar);
    h->addWidget(medicao);
    h->addWidget(boletim);
    return tb;
}

// --- operations offered to the pages ------------------------------------------

QFrame* MainWindow::_card() {
    auto* f = new QFrame;
    f->setObjectName("Card");
    return f;
}

QVBoxLayout* MainWindow::_ph(const QString& titulo, const QString& subtitulo) {
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setObjectName("PageTitle");
    auto* s = new QLabel(subtitulo);
    s->setObjectName("PageSub");
    v->addWidget(t);
    v->addWidget(s);
    return v;
}

void MainWindow::_update_status(const QString& msg) {
    if (status_bar) status_bar->setText(QStringLiteral("  ") + msg);
}

void MainWindow::_toast(const QString& msg, bool erro) {
    interacao_->aviso(this, msg, erro);
}

void MainWindow::_goto(int p) {
    if (!stack || p < 0 || p >= stack->count()) return;
    stack->setCurrentIndex(p);
    for (auto& [indice, botao] : _nav) botao->setChecked(indice == p);
    if (recarrega_ao_mostrar(p)) paginas_[size_t(p)]->refresh();
}

void MainWindow::_refresh_all() {
    for (int p : ORDEM_REFRESH_ALL)
        if (auto* pg = pagina(p)) pg->refresh_geral();
}

void MainWindow::_refresh_dashboard() {
    if (auto* pg = pagina(0)) pg->refresh_geral();
}

void MainWindow::_salvar() {
    std::filesystem::path caminho;
    try {
        caminho = models::salvar_projeto(projeto_);
    } catch (const std::exception& e) {
        _update_status(QStringLiteral("Falha ao salvar o projeto."));
        _toast(QStringLiteral("Não foi possível salvar o projeto:\n") + QString::fromUtf8(e.what()), true);
        return;
    }
    // The project file is what counts; a registry that cannot be written must
    // not turn a good save into a failure.
    if (auto* c = contrato_page()) {
        try {
            c->_obra_snapshot_atual(true);
        } catch (const std::exception&) {
        }
        c->_obras_refresh_combo();
    }
    _update_status(QStringLiteral("Projeto salvo em ") + path_text(caminho));
    _toast(QStringLiteral("Projeto salvo."));
}

void MainWindow::_abrir(const QString& caminho) {
    interacao_->abrir_externo(caminho);
}

// --- reports -----------------------------------------------------------------

void MainWindow::_publicar(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                           const std::function<void(const QString&)>& sucesso) {
    QString caminho;
    try {
        caminho = path_text(escrever());
    } catch (const std::exception& e) {
        _toast(falha + QStringLiteral("\n") + QString::fromUtf8(e.what()), true);
        return;
    } catch (...) {
        _toast(falha + QStringLiteral("\nerro desconhecido."), true);
        return;
    }
    _abrir(caminho);
    sucesso(path_text(text_path(caminho).filename()));
}

void MainWindow::_gerar_boletim() {
    const models::Furo* atual = furo_atual();
    if (!atual) {
        _toast(QStringLiteral("Nenhuma sondagem selecionada."), true);
        return;
    }
    const models::Furo furo = *atual;
    const QString nome = furo.nome();
    _publicar(
        [&] {
            return boletim::gerar_boletim(furo, projeto_.contrato, projeto_.empresa, projeto_.responsavel);
        },
        QStringLiteral("Falha ao gerar o boletim:"),
        [&](const QString& arquivo) {
            _update_status(QStringLiteral("Boletim ") + nome + QStringLiteral(" gerado — ") + arquivo);
            _toast(QStringLiteral("Boletim ") + nome + QStringLiteral(" gerado."));
        });
}

void MainWindow::_gerar_sintetico() {
    if (projeto_.furos.empty()) {
        _toast(QStringLiteral("Cadastre ao menos uma sondagem para gerar o relatório sintético."), true);
        return;
    }
    _publicar([&] { return sintetico::gerar_sintetico(projeto_); },
              QStringLiteral("Falha ao gerar o relatório sintético:"),
              [&](const QString& arquivo) {
                  _update_status(QStringLiteral("Relatório sintético gerado — ") + arquivo);
                  _toast(QStringLiteral("Relatório sintético gerado."));
              });
}

void MainWindow::_gerar_relatorio_completo() {
    if (projeto_.furos.empty()) {
        _toast(QStringLiteral("Cadastre ao menos uma sondagem para gerar o relatório completo."), true);
        return;
    }
    _publicar(
        [&] {
            // A large work takes a while: busy cursor, then a bar naming each
            // part; both gone before the file is opened or a failure is told.
            Progresso progresso(this, QStringLiteral("Gerando o relatório completo"));
            const mista::LeituraMistos mistos = mista::ler_mistos(mista::MISTA_FILE());
            if (!mistos.legivel)
                throw std::runtime_error(
                    QStringLiteral("não foi possível ler o arquivo de furos mistos %1.")
                        .arg(path_text(mista::MISTA_FILE()))
                        .toStdString());
            const capa::CapaConfig conf = capa::carregar();
            relatorio::Fontes fontes{projeto_, conf, mistos.furos};
            fontes.progresso = [&](int feitas, int total, const QString& etapa) {
                progresso.passo(feitas, total, etapa);
            };
            return relatorio::gerar_relatorio(fontes);
        },
        QStringLiteral("Falha ao gerar o relatório completo:"),
        [&](const QString& arquivo) {
            _update_status(QStringLiteral("Relatório completo gerado — ") + arquivo);
            _toast(QStringLiteral("Relatório completo gerado."));
        });
}

void MainWindow::_gerar_medicao() {
    _publicar(
        [&] {
            return medicao::gerar_medicao(projeto_.medicao, projeto_.contrato, projeto_.empresa,
                                          projeto_.responsavel);
        },
        QStringLiteral("Falha ao gerar a medição:"),
        [&](const QString& arquivo) {
            _update_status(QStringLiteral("Medição gerada — ") + arquivo);
            _toast(QStringLiteral("Medição gerada."));
        });
}

// --- start-up ----------------------------------------------------------------

Aplicacao run(int& argc, char** argv) {
    ensure_dirs();
    models::Projeto projeto = models::carregar_projeto().value_or(models::Projeto{});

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
    if (auto logo = get_logo_path()) a.app->setWindowIcon(QIcon(path_text(*logo)));

    InteracaoQt perguntas;
    const Trava trava = travar_dados(a.trava, perguntas);
    if (trava == Trava::Sair) {
        // The event loop ends at once: nothing was opened.
        QMetaObject::invokeMethod(a.app, &QCoreApplication::quit, Qt::QueuedConnection);
        return a;
    }
    a.janela = std::make_unique<MainWindow>(std::move(projeto));
    if (trava == Trava::SomenteLeitura)
        a.janela->setWindowTitle(a.janela->windowTitle() + QStringLiteral(" — somente leitura"));
    a.janela->show();
    return a;
}

}  // namespace taludex::ui
