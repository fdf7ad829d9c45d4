#pragma once
// Every modal exchange with the user goes through one service: notices, Yes/No
// questions, input boxes, file and colour dialogs, running a dialog, opening a
// written file. The window uses the Qt implementation; tests install their
// scripted one (tests/support) and drive every action without a person at
// the screen.
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

namespace taludex::ui {

class Interacao {
public:
    virtual ~Interacao() = default;

    // A modal notice titled with the product name; warning icon when `erro`.
    virtual void aviso(QWidget* pai, const QString& texto, bool erro) = 0;
    // A Yes/No question; true for Yes. "Não" is the default button, so that
    // Enter never destroys anything.
    virtual bool pergunta(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    // A one-line input box; nothing when cancelled.
    virtual std::optional<QString> entrada(QWidget* pai, const QString& titulo, const QString& rotulo,
                                           const QString& inicial = {}) = 0;
    // File dialogs; nothing when cancelled.
    virtual std::optional<QString> abrir_arquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                                 const QString& filtro) = 0;
    virtual QStringList abrir_arquivos(QWidget* pai, const QString& titulo, const QString& pasta,
                                       const QString& filtro) = 0;
    virtual std::optional<QString> salvar_arquivo(QWidget* pai, const QString& titulo, const QString& caminho,
                                                  const QString& filtro) = 0;
    // Colour dialog; nothing when cancelled.
    virtual std::optional<QColor> cor(QWidget* pai, const QColor& inicial, const QString& titulo) = 0;
    // Runs a modal dialog; true when accepted.
    virtual bool executar(QDialog& dialogo) = 0;
    // Opens a written file with the system's default application; failures are silent.
    virtual void abrir_externo(const QString& caminho) = 0;
    // A modal notice with its own title; warning icon when `erro`.
    virtual void aviso_titulado(QWidget* pai, const QString& titulo, const QString& texto, bool erro) = 0;
    // Opens a written file as abrir_externo does, telling whether the system
    // took the request, for the callers that offer another way when it did not.
    virtual bool tentar_abrir(const QString& caminho) {
        abrir_externo(caminho);
        return true;
    }
    // A question answered by one of `botoes` (the last one cancels, as Esc
    // does); the index of the button chosen.
    virtual int escolha(QWidget* pai, const QString& titulo, const QString& texto,
                        const QStringList& botoes) = 0;
    // The notice that a document was written: `texto`, the file's full path
    // and, beside OK, "Abrir pasta" to show the folder that holds it.
    virtual void aviso_arquivo(QWidget* pai, const QString& texto, const QString& caminho) = 0;
};

// The real thing: Qt's standard dialogs.
class InteracaoQt : public Interacao {
public:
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
    bool tentar_abrir(const QString& caminho) override;
    int escolha(QWidget* pai, const QString& titulo, const QString& texto,
                const QStringList& botoes) override;
    void aviso_arquivo(QWidget* pai, const QString& texto, const QString& caminho) override;
};

}  // namespace taludex::ui
