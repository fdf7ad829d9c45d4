// Pictures a user hands the program (logo, cover images, photos, core-box
// pictures): any file is drawn or refused, never a crash, and what is
// prepared for the PDF has the size it claims.
#include "fuzz_apoio.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "pdf/taludex_canvas_image.h"

namespace {

using namespace taludex::pdf;

void conferir(const std::optional<image::Prepared>& p) {
    if (!p) return;
    const qsizetype pixels = qsizetype(p->size.width()) * p->size.height();
    FUZZ_CHECK(p->size.width() > 0 && p->size.height() > 0);
    if (p->kind == image::Prepared::Kind::Raw) {
        FUZZ_CHECK(p->data.size() == pixels * (p->gray ? 1 : 3));
        FUZZ_CHECK(p->alpha.isEmpty() || p->alpha.size() == pixels);
    } else {
        FUZZ_CHECK(!p->data.isEmpty());
    }
}

const QString& arquivo() {
    static const QString caminho = [] {
        static int argc = 1;
        static char nome[] = "fuzz_imagem";
        static char* argv[] = {nome, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
        // The decoders' complaints about broken files are expected by the thousand.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        const QString pasta = QDir::tempPath() + QStringLiteral("/taludex-fuzz-imagem-") +
                              QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(pasta);
        return pasta + QStringLiteral("/entrada");
    }();
    return caminho;
}

// A picture's path that is not a file is refused by every reader, at once.
void caminho(const char* c) {
    (void)arquivo();  // the application the decoders need
    const QString p = QString::fromLocal8Bit(c);
    FUZZ_CHECK(!image::upright_size(p).has_value());
    FUZZ_CHECK(!image::prepare_file(p, QSize(64, 48), true).has_value());
    FUZZ_CHECK(!image::prepare_photo_file(p, QSize(64, 48)).has_value());
    FUZZ_CHECK(image::read_upright(p).isNull());
}
const taludex::fuzz::Caminho com_caminho{caminho};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& caminho = arquivo();
    {
        QFile f(caminho);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    (void)image::upright_size(caminho);
    const QSize caixa(64, 48);
    conferir(image::prepare_file(caminho, caixa, true));
    conferir(image::prepare_file(caminho, caixa, false));
    conferir(image::prepare_photo_file(caminho, caixa));
    return 0;
}
