#pragma once
// A work's boreholes as AGS4 groups, and back: the exchange format the
// geotechnical world reads. The Brazilian SPT drive of three 15 cm segments is
// written in the dictionary's 75 mm increments (1st segment as the seating
// drive INC1/PEN1, 2nd as INC3/PEN3, 3rd as INC5/PEN5); a file from another
// program is read by adding the pairs. Records in, groups out and back: no
// files, widgets or PDFs (the SPT arithmetic gives final depths and families).
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/taludex_ags_texto.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"

namespace taludex::ags {

// Tags the exporter writes in remarks so that an import restores what AGS4 has
// no field for; the text around them is the user's.
inline const QString TAG_NA_AUSENTE = QStringLiteral("N.A. não encontrado");
inline const QString TAG_MISTO = QStringLiteral("Furo misto: ");
inline const QString TAG_FRACAO = QStringLiteral("Fração: ");
inline const QString SEPARADOR_OBS = QStringLiteral(" | ");
inline const QString METODO_SPT = QStringLiteral("ABNT NBR 6484:2020");

// A file that goes with the data (a log PDF, a photo), listed in FILE under the
// borehole it belongs to.
struct Anexo {
    QString furo;  // LOCA_ID; the file set is named after it
    QString nome;  // file name relative to the AGS4 file's folder
    QString descricao;
    QString tipo;       // "PDF", "JPG", "PNG"...
    QString documento;  // "REP" for a report, "PH" for a photograph
};

struct OpcoesExportacao {
    QDate data = QDate::currentDate();  // TRAN_DATE
    // UTM zone of the work ("23S"); needed when a borehole has coordinates.
    QString fuso_utm;
    std::vector<Anexo> anexos;
};

// The boreholes whose coordinates need the work's UTM zone to be written.
bool precisa_fuso(const models::Projeto& p);
// A zone as users type it ("23s", "23 S", "fuso 23S") in the form written
// ("23S"); empty when it is not a zone (1-60 and a hemisphere N or S).
QString normalizar_fuso(const QString& texto);

// The groups of a work: PROJ, TRAN, LOCA, HDPH, GEOL, ISPT, SAMP, WSTG, WSTD,
// CORE, FGHG (and FILE when there are annexes), with ABBR, TYPE and UNIT
// listing what they use. Throws ErroAgs with the reason when the work cannot
// be written as valid AGS4 (two boreholes of one name, two tests of a borehole
// at one depth, coordinates without a zone).
Arquivo exportar(const models::Projeto& p, const std::vector<mista::FuroMisto>& mistos,
                 const OpcoesExportacao& opcoes);

// What an AGS4 file holds, read into records, not yet in any work.
struct Importacao {
    bool tem_proj = false;
    models::Contrato contrato;  // from PROJ, when it has one
    std::vector<models::Furo> furos;
    std::vector<mista::FuroMisto> mistos;
    QStringList lidos;     // "LOCA: 3 linhas", one per group read
    QStringList deixados;  // groups and headings left out, with the reason
    // A few lines for the user: what was imported and what was left out.
    QString resumo() const;
};

// Reads the boreholes of the groups. Throws ErroAgs naming the line for a file
// that is AGS4 text but not a sound one (no LOCA group, a row whose LOCA_ID
// names no hole, a number that is not a number...). Unknown groups and
// headings are listed in `deixados`, never refused.
Importacao importar(const Arquivo& a);

// Names of the imported boreholes (and mixed boreholes) that the work already
// has, letter case aside.
QStringList nomes_em_uso(const models::Projeto& p, const std::vector<mista::FuroMisto>& mistos,
                         const Importacao& imp);

// The import without the boreholes named in `nomes` (letter case aside) and
// the mixed boreholes named there or continuing one of them.
Importacao sem_nomes(Importacao imp, const QStringList& nomes);

// Adds the imported records to the work in one step; a new work (no
// boreholes, default contract) also takes the contract of PROJ.
void aplicar(const Importacao& imp, models::Projeto& p, std::vector<mista::FuroMisto>& mistos);

}  // namespace taludex::ags
