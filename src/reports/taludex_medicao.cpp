#include "reports/taludex_medicao.h"

#include <stdexcept>

namespace taludex::medicao {

std::filesystem::path gerar_medicao(const models::Medicao&, const models::Contrato&, const models::Empresa&,
                                    const models::ResponsavelTecnico&,
                                    const std::optional<std::filesystem::path>&) {
    throw std::runtime_error("Geração da medição ainda não disponível.");
}

QString nome_arquivo(const models::Medicao&, const models::Contrato&) {
    return {};
}
QString valor_por_extenso(double) {
    return {};
}
QString _ext_3(int) {
    return {};
}
std::uint16_t crc16_ccitt(const QByteArray&) {
    return 0;
}
QString nome_recebedor_pix(const QString&, const QString&) {
    return {};
}
std::optional<QString> payload_pix(const QString&, double, const QString&) {
    return std::nullopt;
}

}  // namespace taludex::medicao
