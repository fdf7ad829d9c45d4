#include "ui/taludex_imagens.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>

#include "pdf/taludex_canvas_image.h"

namespace taludex::ui::imagens {

namespace {

// Cost in pixels.
QCache<QString, QImage>& cache() {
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
    if (decodificou) *decodificou = true;
    QImage img = pdf::image::read_upright(caminho, max_px);
    if (img.isNull()) return img;
    cache().insert(chave, new QImage(img), std::max<qint64>(1, qint64(img.width()) * img.height()));
    return img;
}

void esquecer() {
    cache().clear();
}

}  // namespace taludex::ui::imagens
