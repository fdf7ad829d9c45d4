#pragma once
// An AGS4 checker for the tests: the rules of the format an exporter can
// break, each reported as one line naming the rule, the line and what is
// wrong. It reads the bytes itself (not through the program's reader), and
// takes heading order, types and units from the dictionary tables.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace taludex::test {

// Rule names the checker reports, each at the start of its lines.
namespace regra_ags {
inline const QString CRLF = QStringLiteral("[CRLF]");
inline const QString ASPAS = QStringLiteral("[ASPAS]");
inline const QString LINHA = QStringLiteral("[LINHA]");
inline const QString CAMPOS = QStringLiteral("[CAMPOS]");
inline const QString ORDEM = QStringLiteral("[ORDEM]");
inline const QString TIPO = QStringLiteral("[TIPO]");
inline const QString VALOR = QStringLiteral("[VALOR]");
inline const QString CHAVE = QStringLiteral("[CHAVE]");
inline const QString PAI = QStringLiteral("[PAI]");
inline const QString LISTAS = QStringLiteral("[LISTAS]");
inline const QString UNICO = QStringLiteral("[UNICO]");
inline const QString CARACTERES = QStringLiteral("[CARACTERES]");
}  // namespace regra_ags

// Every rule broken by `bytes`; empty for a sound file.
QStringList verificar_ags(const QByteArray& bytes);

}  // namespace taludex::test
