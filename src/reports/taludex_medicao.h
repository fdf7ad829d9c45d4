#pragma once
// The billing measurement PDF ("Medição de Serviço de Sondagem"), the amount
// written out in words and the PIX payment code it carries.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/taludex_dinheiro.h"
#include "core/taludex_models.h"
#include "geotech/taludex_cobranca.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_documento.h"

namespace taludex::medicao {

// --- page geometry (PDF points, origin at the lower-left corner) ------------
inline constexpr double PW = pdf::A4_WIDTH;
inline constexpr double PH = pdf::A4_HEIGHT;
inline constexpr double M = 30.0;
inline constexpr double CW = PW - 2 * M;
inline constexpr double H_CABECALHO = 58.0;
inline constexpr double LINHA = 16.0;  // table row height

// The document itself. It is laid out for one A4 page; when the items or the
// calculation memory do not fit, the table goes on over a new page under the
// same header with its head row repeated, and the amount, the payment block
// and the signature always stay together on one page.
class MedicaoPDF : public documento::Documento {
public:
    MedicaoPDF(const models::Medicao& med, const models::Contrato& contrato, const models::Empresa& empresa,
               const models::ResponsavelTecnico& rt);

    // Draws the document and writes it (atomically) to `caminho`, creating
    // the data and output folders and the target's parent folder.
    void gerar(const std::filesystem::path& caminho) const;
    // Draws every page on `c` (for tests that record the operations).
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    // The measurement's total in centavos; throws std::runtime_error with a
    // Portuguese message when an item or the total passes dinheiro::MAXIMO.
    dinheiro::Centavos _total() const;
    double _header(pdf::Canvas& c) const;
    double _composicao(pdf::Canvas& c, double y) const;
    double _memoria(pdf::Canvas& c, double y) const;
    void _extenso_e_assinatura(pdf::Canvas& c, double y) const;
    void _pagamento(pdf::Canvas& c, double y) const;
    // Numbers the pages from `primeira` to the last at their foot when the
    // billing took more than one.
    void _paginas(pdf::Canvas& c, int primeira) const;
    // Starts a new page when `altura` points below `y` would cross the bottom
    // margin; returns the y to go on from.
    double _espaco(pdf::Canvas& c, double y, double altura) const;

    const models::Medicao& med_;
    const models::Contrato& contrato_;
    const models::Empresa& empresa_;
    const models::ResponsavelTecnico& rt_;
};

// Writes the billing PDF and returns the path written. A total beyond
// dinheiro::MAXIMO (no words for it) is refused with an exception and nothing
// is written. Without `saida` the
// file goes to config::REPORTS_DIR() under the name given by nome_arquivo.
// Throws io::ErroGravacao (or another std::exception) with a Portuguese
// message when the file cannot be written.
std::filesystem::path gerar_medicao(const models::Medicao& med, const models::Contrato& contrato,
                                    const models::Empresa& empresa, const models::ResponsavelTecnico& rt,
                                    const std::optional<std::filesystem::path>& saida = std::nullopt);

// Under the head of the calculation memory when the billing details no borehole.
inline const QString SEM_DETALHES = QStringLiteral("Nenhuma sondagem detalhada nesta medição.");

// What the user should know of a billing written all the same: a date or
// due date that is no day of the calendar (printed as typed), why the
// payment block goes without its PIX code though the company has a key (a key
// that is no key of its type, a total above what the code can carry). A
// credit (a negative total) has no code on purpose and says nothing.
QStringList avisos(const models::Medicao& med, const models::Empresa& empresa);

// "Medicao_" + number + "_" + reference (with "/" turned into "-") + ".pdf",
// made safe as one file-name component.
QString nome_arquivo(const models::Medicao& med, const models::Contrato& contrato);

// The amount with exactly two decimals and a point, no thousands separators
// ("2700.00", "-3.50"), rounded to the centavo as the billing rounds every
// amount (dinheiro::centavos), whatever the C locale.
QByteArray valor_com_2_casas(double valor);

// The first `n` characters of a text, never splitting a character that takes
// two UTF-16 units (an emoji typed in a remark); shared with the billing rules.
using cobranca::primeiros_caracteres;

// The amount in Brazilian Portuguese words ("dois mil e quinhentos reais e
// setenta e cinco centavos", "um milhão de reais"); 0 gives "zero reais".
// Beyond dinheiro::MAXIMO there are no words: empty text.
QString extenso_centavos(dinheiro::Centavos valor);
// The same for an amount in reais, rounded to the centavo first.
QString valor_por_extenso(double valor);
// One group of three digits (0 to 999) in words; 0 gives empty text.
QString _ext_3(int n);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR).
std::uint16_t crc16_ccitt(const QByteArray& dados);

// Merchant name for the payment code: accents removed, only ASCII letters,
// digits and blanks kept, at most 25 characters.
QString nome_recebedor_pix(const QString& titular, const QString& nome_empresa);

// The key as the payment code carries it, by its type (chave_pix::normalizar;
// without a type, the type the key looks like); a key that is no key of its
// type is given back without its surrounding blanks.
QString chave_pix_normalizada(const QString& chave, const QString& tipo = {});

// The PIX "copy and paste" payload (BR Code) for a key of a type, an amount,
// the receiver's name (cleaned as nome_recebedor_pix does) and city (cleaned
// as chave_pix::cidade_pix does; today's fixed "SaoPaulo" when empty). An
// amount that is not above zero is left out, so the payer types it. Nothing
// when the key is empty or no key of its type (a bank would not find it), or
// cannot be encoded (a field would need more than 99 characters).
std::optional<QString> payload_pix(const QString& chave, double total, const QString& recebedor,
                                   const QString& tipo = {}, const QString& cidade = {});

}  // namespace taludex::medicao
