#pragma once
// The billing measurement PDF ("Medição de Serviço de Sondagem"), the amount
// written out in words and the PIX payment code it carries.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/taludex_models.h"

namespace taludex::medicao {

// Writes the billing PDF and returns the path written. Without `saida` the
// file goes to config::REPORTS_DIR() under the name given by nome_arquivo.
// Throws io::ErroGravacao (or another std::exception) with a Portuguese
// message when the file cannot be written.
std::filesystem::path gerar_medicao(const models::Medicao& med, const models::Contrato& contrato,
                                    const models::Empresa& empresa, const models::ResponsavelTecnico& rt,
                                    const std::optional<std::filesystem::path>& saida = std::nullopt);

// "Medicao_" + number + "_" + reference (with "/" turned into "-") + ".pdf",
// made safe as one file-name component.
QString nome_arquivo(const models::Medicao& med, const models::Contrato& contrato);

// The amount in Brazilian Portuguese words ("dois mil, quinhentos reais e
// setenta e cinco centavos"); 0 gives "zero real".
QString valor_por_extenso(double valor);
// One group of three digits (0 to 999) in words; 0 gives empty text.
QString _ext_3(int n);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR).
std::uint16_t crc16_ccitt(const QByteArray& dados);

// Merchant name for the payment code: accents removed, only ASCII letters,
// digits and blanks kept, at most 25 characters.
QString nome_recebedor_pix(const QString& titular, const QString& nome_empresa);

// The PIX "copy and paste" payload (BR Code) for a key, an amount and the
// receiver's name. Empty when the key cannot be encoded (a field would need
// more than 99 characters) or is empty.
std::optional<QString> payload_pix(const QString& chave, double total, const QString& recebedor);

}  // namespace taludex::medicao
