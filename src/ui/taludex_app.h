#pragma once
// The main window: side menu, page stack, top bar and status line. It owns the
// project being edited for the whole run, the current borehole and the id of
// the current work, and offers the pages the small interface of Janela.
#include <QApplication>
#include <QFrame>
#include <QLockFile>
#include <QMainWindow>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "taludex_interacao.h"
#include "ui/taludex_janela_base.h"
#include "ui/taludex_pagina.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace taludex::ui {

class PaginaContrato;
class PaginaDashboard;

// The brand mark painted when no logo image is installed.
class LogoMark : public QFrame {
    Q_OBJECT  // so that findChild and qobject_cast tell it from a plain frame

public:
    explicit LogoMark(int s = 34, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    int s_;
};

// Builds a page; tests hand in their own to watch the calls.
using FabricaPaginas = std::function<std::unique_ptr<Pagina>(Pag, Janela&)>;

class MainWindow : public QMainWindow, public JanelaBase {
public:
    explicit MainWindow(models::Projeto projeto, std::unique_ptr<Interacao> interacao = nullptr,
                        FabricaPaginas fabrica = nullptr);
    ~MainWindow() override;

    // --- Janela ----------------------------------------------------------
    ProjetoAberto& aberto() override { return aberto_; }
    int furo_atual_idx() const override { return furo_atual_; }
    void set_furo_atual(int idx) override;
    QString& obra_id() override { return _obra_id; }
    QWidget* widget() override { return this; }
    Interacao& interacao() override { return *interacao_; }

    void _update_status(const QString& msg) override;
    void _toast(const QString& msg, bool erro = false) override;
    void _goto(Pag pagina) override;
    bool _salvar() override;
    void _abrir(const QString& caminho) override;
    // Marks a window that may not save (another one holds the data): in its
    // title and in a bar across the top of its pages.
    void set_somente_leitura(bool sim);

    // --- the shell, open to the tests -----------------------------------
    Pagina* pagina(Pag p) const override;
    QStackedWidget* stack = nullptr;
    QLabel* status_bar = nullptr;
    QLabel* faixa_leitura = nullptr;  // shown while the window reads only
    std::vector<std::pair<Pag, QPushButton*>> _nav;
    QWidget* _nav_widget = nullptr;
    QLabel* versao_label = nullptr;
    // The window's size and place are kept for the next start (the program's
    // own window; the tests' windows leave the file alone).
    bool guardar_geometria_ao_fechar = false;

protected:
    // With unsaved changes, asks whether to save them first.
    void closeEvent(QCloseEvent* ev) override;

private:
    void _build();
    void _atalhos();
    void _atualizar_titulo();
    void _mostrar_versao();
    QWidget* _sidebar();
    QWidget* _topbar();
    PaginaContrato* contrato_page() const;
    PaginaDashboard* dashboard_page() const;

    ProjetoAberto aberto_;
    bool somente_leitura_ = false;
    int furo_atual_ = -1;
    QString _obra_id;
    std::unique_ptr<Interacao> interacao_;
    FabricaPaginas fabrica_;
    // In stack order; each belongs to the stack that shows it.
    std::vector<Pagina*> paginas_;
};

// What run() hands back: the application (owned here only when run() had to
// create it) and the window. Members are destroyed window first.
struct Aplicacao {
    std::unique_ptr<QApplication> dono;
    QApplication* app = nullptr;
    std::unique_ptr<QLockFile> trava;  // the data folder, held while the window lives
    std::unique_ptr<MainWindow> janela;
};

// Start-up: folders, project, application look, the window shown. The caller
// runs the event loop.
Aplicacao run(int& argc, char** argv);

}  // namespace taludex::ui
