/*
 * Hands out reduced pictures from a cache and checks the files offered for picture fields.
 * reduzida decodes a picture once and answers later calls from the cache, which esquecer empties.
 * recusa holds the test for a usable file: usar applies it to a file just chosen, aceito to the
 * field's text at OK.
 */
#include "ui/taludex_imagens.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>

#include <filesystem>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "pdf/taludex_canvas_image.h"
#include "ui/taludex_interacao.h"

namespace taludex::ui::imagens {

namespace {

// Cost in pixels.
QCache<QString, QImage>& cache() {
    // An 800x600 picture costs 480,000, so fifty of them fill the cache; the least recently used
    // go first.
    static QCache<QString, QImage> c(PIXELS_MAX);
    return c;
}

}  // namespace

QImage reduzida(const QString& caminho, QSize max_px, bool* decodificou) {
    if (decodificou) *decodificou = false;
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.isFile()) return {};
    const QString chave = info.absoluteFilePath() + QLatin1Char('|') +
                          QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
                          QString::number(info.size()) +
                          QStringLiteral("|%1x%2").arg(max_px.width()).arg(max_px.height());
    if (const QImage* img = cache().object(chave)) return *img;
    // Set before the read, so it is true for a failed one too; a failure is not cached and the
    // next call tries again.
    if (decodificou) *decodificou = true;
    QImage img = pdf::image::read_upright(caminho, max_px);
    if (img.isNull()) return img;
    // The cache owns this copy and deletes it at once if it alone costs more than the limit, so
    // the local img is what is returned.
    cache().insert(chave, new QImage(img), std::max<qint64>(1, qint64(img.width()) * img.height()));
    return img;
}

std::optional<QString> recusa(const QString& caminho, bool so_imagem) {
    const QString nome = QFileInfo(caminho).fileName();
    const auto dizer = [&](const QString& motivo) {
        return QStringLiteral("Não foi possível usar \"%1\": %2.")
            .arg(nome.isEmpty() ? caminho : nome, motivo);
    };
    // A name with nothing behind it is kept as typed, like every stored path
    // whose file is missing; what is there must be a picture.
    const std::filesystem::path p = config::text_path(caminho);
    std::error_code ec;
    // symlink_status looks at the link itself: one whose target is gone counts as something there,
    // not as a missing name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return std::nullopt;
    if (const auto m = io::nao_comum(p)) return dizer(*m);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return dizer(QStringLiteral("o arquivo não pôde ser aberto para leitura (%1)").arg(f.errorString()));
    if (!so_imagem) return std::nullopt;
    QImageReader leitor(&f);
    if (!leitor.canRead())
        return dizer(
            QStringLiteral("não é uma imagem que o programa consiga ler (PNG, JPEG, BMP, WebP ou SVG)"));
    return std::nullopt;
}

void esquecer() {
    cache().clear();
}

void usar(QWidget* pai, Interacao& interacao, QLineEdit* campo, const QString& escolhido, bool so_imagem) {
    if (const auto motivo = recusa(escolhido, so_imagem)) {
        interacao.aviso(pai, *motivo, true);
        return;
    }
    campo->setText(escolhido);
    campo->setCursorPosition(0);
}

bool aceito(QWidget* pai, Interacao& interacao, QLineEdit* campo, const QString& inicial, bool so_imagem) {
    const QString caminho = campo->text().trimmed();
    // An untouched path passes without a look at the disk, so a record whose picture has since
    // gone can still be confirmed.
    if (caminho == inicial) return true;
    if (const auto motivo = recusa(caminho, so_imagem)) {
        interacao.aviso(pai, *motivo, true);
        campo->setFocus();
        return false;
    }
    return true;
}

}  // namespace taludex::ui::imagens
