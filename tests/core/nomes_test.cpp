#include <gtest/gtest.h>

#include <QString>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"

using namespace taludex;

namespace {

struct Caso {
    const char* texto;     // what the user typed (UTF-8)
    const char* esperado;  // the file name written, on every system
};

// Windows' rules for file names hold on Linux too: a work made here must
// open there, and no name may reach a device or another folder.
const Caso CASOS[] = {
    // Names Windows keeps for devices, in any case and before an extension.
    {"CON", "_CON"},
    {"con", "_con"},
    {"NUL.pdf", "_NUL.pdf"},
    {"nul.tar.gz", "_nul.tar.gz"},
    {"Aux", "_Aux"},
    {"PRN.json", "_PRN.json"},
    {"COM1", "_COM1"},
    {"com9.png", "_com9.png"},
    {"LPT1", "_LPT1"},
    {"lpt5.txt", "_lpt5.txt"},
    {"COM\u00B9", "_COM\u00B9"},
    {"CON .pdf", "_CON .pdf"},
    {"CON.", "_CON"},
    // Alike, yet plain files.
    {"COM0", "COM0"},
    {"COM10", "COM10"},
    {"LPT", "LPT"},
    {"CONSOLE.pdf", "CONSOLE.pdf"},
    {"Boletim_CON_0007-26.pdf", "Boletim_CON_0007-26.pdf"},
    {"NULO", "NULO"},
    {"João.pdf", "João.pdf"},
    // Windows drops trailing dots and blanks.
    {"SP-001.", "SP-001"},
    {"SP-001 ", "SP-001"},
    {"SP-001 . . ", "SP-001"},
    // Separators of both systems, the drive colon and the other forbidden characters.
    {"a\\b", "a-b"},
    {"C:\\Users\\João\\x.pdf", "C--Users-João-x.pdf"},
    {"0007/26", "0007-26"},
    {"SP:1", "SP-1"},
    {"a*b?c\"d<e>f|g", "a-b-c-d-e-f-g"},
    {"tab\there", "tab-here"},
    // Names that would denote the folder or its parent.
    {"", "_"},
    {".", "_"},
    {"..", "_"},
    {"...", "_"},
    {"../x", "_.-x"},
};

}  // namespace

TEST(NomesWindows, SafeNameTable) {
    for (const auto& c : CASOS)
        EXPECT_EQ(nomes::componente_seguro(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(NomesWindows, EverySafeNameIsAcceptedByWindowsRules) {
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    for (const auto& c : CASOS) {
        const QString n = nomes::componente_seguro(QString::fromUtf8(c.texto));
        EXPECT_FALSE(nomes::reservado_windows(n)) << n.toStdString();
        EXPECT_FALSE(n.endsWith('.') || n.endsWith(' ')) << n.toStdString();
        for (QChar ch : n) EXPECT_FALSE(proibidos.contains(ch) || ch.unicode() < 0x20) << n.toStdString();
    }
}

// The longest name we write, in a deep Windows documents folder of a user with
// an accented name, stays below the 260 characters of a Windows path.
TEST(NomesWindows, LongestNameFitsAWindowsPath) {
    const QString pasta = QString::fromUtf8(
        "C:\\Users\\João Carlos\\OneDrive - Sondagens Ltda\\Documentos\\Taludex\\relatorios\\");
    const QString casos[] = {QString(400, QChar('A')) + QStringLiteral(".pdf"),
                             QString(400, QChar(0x00E7)) + QStringLiteral(".pdf"),
                             QStringLiteral("Boletim_") + QString(300, QChar('9'))};
    for (const QString& texto : casos) {
        const QString nome = nomes::componente_seguro(texto);
        EXPECT_LE(nome.toUtf8().size(), nomes::MAX_BYTES_NOME);
        EXPECT_LE((pasta + nome).size(), nomes::MAX_CAMINHO_WINDOWS) << nome.toStdString();
    }
}

// A user folder with an accent survives every conversion between text and path.
TEST(NomesWindows, AccentedUserFolderRoundTrips) {
    const QString textos[] = {
        QString::fromUtf8("C:/Users/João/AppData/Local/Taludex/dados/projeto.json"),
        QString::fromUtf8("/home/joão/Documentos/Taludex/relatórios/Boletim_SP-001.pdf"),
        QString::fromUtf8("/tmp/γφ/😀.json")};
    for (const QString& t : textos) EXPECT_EQ(config::path_text(config::text_path(t)), t) << t.toStdString();
}
