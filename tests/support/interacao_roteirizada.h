#pragma once
// The interaction service the widget tests install in the window: scripted
// answers instead of a person at the screen.
#include <QColor>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/taludex_interacao.h"

namespace taludex::test {

// Scripted answers for tests. Each kind of exchange takes the next answer from
// its queue; an empty queue answers "cancel" / "No" and tells `sem_roteiro`
// (the tests make that a failure: a question nobody expected is a fault).
// Everything asked is logged.
class InteracaoRoteirizada : public ui::Interacao {
public:
    static inline std::function<void(const QString& pedido)> sem_roteiro;

    struct Aviso {
        QString texto;
        bool erro;
        QString arquivo = {};  // the file a "written" notice names (aviso_arquivo)
    };
    struct Pergunta {
        QString titulo;
        QString texto;
    };
    struct AvisoTitulado {
        QString titulo;
        QString texto;
        bool erro;
    };
    struct Entrada {
        QString titulo;
        QString rotulo;
        QString inicial;
    };
    struct PedidoArquivo {
        QString titulo;
        QString pasta;
        QString filtro;
    };

    std::deque<bool> respostas;                          // pergunta
    std::deque<std::optional<QString>> entradas;         // entrada
    std::deque<std::optional<QString>> arquivos;         // abrir_arquivo / salvar_arquivo
    std::deque<QStringList> listas_arquivos;             // abrir_arquivos
    std::deque<std::optional<QColor>> cores;             // cor
    std::deque<std::function<bool(QDialog&)>> dialogos;  // executar: fill the dialog, accept or not

    std::vector<Aviso> avisos;
    std::vector<Pergunta> perguntas;
    std::vector<QString> abertos;  // files handed to abrir_externo
    std::vector<AvisoTitulado> avisos_titulados;
    std::vector<Entrada> pedidos_entrada;        // every input box asked for
    std::vector<PedidoArquivo> pedidos_arquivo;  // every file dialog opened for reading
    struct PedidoCor {
        QColor inicial;
        QString titulo;
    };
    std::vector<PedidoCor> pedidos_cor;     // every colour dialog asked for
    std::deque<bool> aberturas;             // tentar_abrir: whether the system takes it (empty: yes)
    std::deque<int> escolhas;               // escolha: index of the button (empty: the last, cancel)
    std::vector<Pergunta> pedidos_escolha;  // every multiple-choice question asked
    std::deque<bool> abrir_pasta;           // aviso_arquivo: "Abrir pasta" clicked (empty: OK)
    std::vector<QString> pastas_abertas;    // every folder shown that way

    void aviso(QWidget* pai, const QString& texto, bool erro) override;
    bool pergunta(QWidget* pai, const QString& titulo, const QString& texto) override;
    std::optional<QString> entrada(QWidget* pai, const QString& titulo, const QString& rotulo,
                                   const QString& inicial) override;
    std::optional<QString> abrir_arquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                         const QString& filtro) override;
    QStringList abrir_arquivos(QWidget* pai, const QString& titulo, const QString& pasta,
                               const QString& filtro) override;
    std::optional<QString> salvar_arquivo(QWidget* pai, const QString& titulo, const QString& caminho,
                                          const QString& filtro) override;
    std::optional<QColor> cor(QWidget* pai, const QColor& inicial, const QString& titulo) override;
    bool executar(QDialog& dialogo) override;
    void abrir_externo(const QString& caminho) override;
    void aviso_titulado(QWidget* pai, const QString& titulo, const QString& texto, bool erro) override;
    bool tentar_abrir(const QString& caminho) override;  // logged in abertos
    int escolha(QWidget* pai, const QString& titulo, const QString& texto,
                const QStringList& botoes) override;
    // Logged in avisos with its file.
    void aviso_arquivo(QWidget* pai, const QString& texto, const QString& caminho) override;
};

}  // namespace taludex::test
