#include "taludex_interacao.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "core/taludex_config.h"

namespace taludex::ui {

template <class T>
static T proxima(std::deque<T>& fila, T vazio) {
    if (fila.empty()) return vazio;
    using std::swap;
    swap(vazio, fila.front());
    fila.pop_front();
    return vazio;
}

// --- Qt ----------------------------------------------------------------

void InteracaoQt::aviso(QWidget* pai, const QString& texto, bool erro) {
    QMessageBox box(erro ? QMessageBox::Warning : QMessageBox::Information, config::APP_NAME, texto,
                    QMessageBox::Ok, pai);
    box.exec();
}

bool InteracaoQt::pergunta(QWidget* pai, const QString& titulo, const QString& texto) {
    QMessageBox box(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> InteracaoQt::entrada(QWidget* pai, const QString& titulo, const QString& rotulo,
                                            const QString& inicial) {
    QInputDialog d(pai);
    d.setWindowTitle(titulo);
    d.setLabelText(rotulo);
    d.setTextValue(inicial);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

std::optional<QString> InteracaoQt::abrir_arquivo(QWidget* pai, const QString& titulo,
                                                  const QString& pasta, const QString& filtro) {
    QString f = QFileDialog::getOpenFileName(pai, titulo, pasta, filtro);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

QStringList InteracaoQt::abrir_arquivos(QWidget* pai, const QString& titulo, const QString& pasta,
                                        const QString& filtro) {
    return QFileDialog::getOpenFileNames(pai, titulo, pasta, filtro);
}

std::optional<QString> InteracaoQt::salvar_arquivo(QWidget* pai, const QString& titulo,
                                                   const QString& caminho, const QString& filtro) {
    QString f = QFileDialog::getSaveFileName(pai, titulo, caminho, filtro);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QColor> InteracaoQt::cor(QWidget* pai, const QColor& inicial, const QString& titulo) {
    QColor c = QColorDialog::getColor(inicial, pai, titulo);
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool InteracaoQt::executar(QDialog& dialogo) {
    return dialogo.exec() == QDialog::Accepted;
}

void InteracaoQt::abrir_externo(const QString& caminho) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void InteracaoQt::aviso_titulado(QWidget* pai, const QString& titulo, const QString& texto, bool erro) {
    QMessageBox box(erro ? QMessageBox::Warning : QMessageBox::Information, titulo, texto, QMessageBox::Ok,
                    pai);
    box.exec();
}

bool InteracaoQt::tentar_abrir(const QString& caminho) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

// --- scripted ----------------------------------------------------------

void InteracaoRoteirizada::aviso(QWidget*, const QString& texto, bool erro) {
    avisos.push_back({texto, erro});
}

bool InteracaoRoteirizada::pergunta(QWidget*, const QString& titulo, const QString& texto) {
    perguntas.push_back({titulo, texto});
    return proxima(respostas, false);
}

std::optional<QString> InteracaoRoteirizada::entrada(QWidget*, const QString& titulo, const QString& rotulo,
                                                     const QString& inicial) {
    pedidos_entrada.push_back({titulo, rotulo, inicial});
    return proxima(entradas, std::optional<QString>{});
}

std::optional<QString> InteracaoRoteirizada::abrir_arquivo(QWidget*, const QString& titulo,
                                                           const QString& pasta, const QString& filtro) {
    pedidos_arquivo.push_back({titulo, pasta, filtro});
    return proxima(arquivos, std::optional<QString>{});
}

QStringList InteracaoRoteirizada::abrir_arquivos(QWidget*, const QString&, const QString&,
                                                 const QString&) {
    return proxima(listas_arquivos, QStringList{});
}

std::optional<QString> InteracaoRoteirizada::salvar_arquivo(QWidget*, const QString&, const QString&,
                                                            const QString&) {
    return proxima(arquivos, std::optional<QString>{});
}

std::optional<QColor> InteracaoRoteirizada::cor(QWidget*, const QColor& inicial, const QString& titulo) {
    pedidos_cor.push_back({inicial, titulo});
    return proxima(cores, std::optional<QColor>{});
}

bool InteracaoRoteirizada::executar(QDialog& dialogo) {
    auto passo = proxima(dialogos, std::function<bool(QDialog&)>{});
    return passo ? passo(dialogo) : false;
}

void InteracaoRoteirizada::abrir_externo(const QString& caminho) {
    abertos.push_back(caminho);
}

void InteracaoRoteirizada::aviso_titulado(QWidget*, const QString& titulo, const QString& texto, bool erro) {
    avisos_titulados.push_back({titulo, texto, erro});
}

bool InteracaoRoteirizada::tentar_abrir(const QString& caminho) {
    abertos.push_back(caminho);
    return proxima(aberturas, true);
}

}  // namespace taludex::ui
