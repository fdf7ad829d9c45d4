#pragma once
// The records of a project and its file, projeto.json.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/taludex_dinheiro.h"

namespace taludex::models {

using json = nlohmann::ordered_json;

struct Empresa {
    QString nome;
    QString subtitulo;
    QString endereco;
    QString contato;
    QString logo_path;
    QString banco;
    QString agencia;
    QString conta;
    QString chave_pix;
    QString titular_pix;
    QString cor_primaria;
    // The firm's identity, printed by every document; older files lack them
    // and take them once from the cover settings (identidade::herdar_da_capa).
    QString cnpj;
    QString cidade;  // also the payment code's merchant city
    QString uf;
    QString telefone;
    QString email;
    QString site;
    QString cor_secundaria;
    // The PIX key's type, one of chave_pix::TIPOS; empty in older files,
    // which are read by the type the key looks like.
    QString tipo_chave_pix;
    bool operator==(const Empresa&) const = default;
};

struct ResponsavelTecnico {
    QString nome;
    QString profissao = QStringLiteral("Engenheiro Civil");
    QString registro;
    QString assinatura_path;
    bool operator==(const ResponsavelTecnico&) const = default;
};

struct Contrato {
    QString referencia = QStringLiteral("0001/26");
    QString cliente;
    QString obra;
    QString local;
    QString cpf_cnpj;
    QString municipio;
    QString uf = QStringLiteral("DF");
    QString cep;
    // UTM zone of the work's coordinates ("23S"), asked for when they are
    // exported; empty until then.
    QString fuso_utm;
    bool operator==(const Contrato&) const = default;
};

struct AmostraCampo {
    QString n_amostra;
    double profundidade = 0.0;
    QString perfuracao = QStringLiteral("CA");
    std::optional<int> g1;
    std::optional<int> g2;
    std::optional<int> g3;
    std::optional<int> p1_cm;
    std::optional<int> p2_cm;
    std::optional<int> p3_cm;
    std::optional<int> frac_golpes;
    std::optional<int> frac_cm;
    bool ph = false;
    bool pm = false;
    bool operator==(const AmostraCampo&) const = default;
};

struct Camada {
    double profundidade_topo = 0.0;
    QString classificacao;
    QString familia;
    QString fracao1;
    QString fracao2;
    QString comp1;
    QString comp2;
    QString resistencia;
    QString cor;
    QString genese;
    // The stratigraphic unit the engineer put the layer in ("Saprolito"),
    // which the cross-section joins between boreholes; empty: its family.
    QString unidade;
    bool operator==(const Camada&) const = default;
};

// A depth balloon on a core-box photo; x and y are fractions of the picture.
struct Anotacao {
    double x = 0.0;
    double y = 0.0;
    QString texto;
    bool operator==(const Anotacao&) const = default;
};

struct FotoFuro {
    QString arquivo;
    QString titulo;
    QString tipo = QStringLiteral("Campo");
    double profundidade_m = 0.0;
    QString data;
    QString observacao;
    std::vector<Anotacao> anotacoes;
    QString arquivo_anotado;
    // The record's own id, carried by its annotated picture's name, so that
    // two records of one picture never share their balloons. Empty in files
    // of older versions until the work is read (anotadas::separar).
    QString id;
    bool operator==(const FotoFuro&) const = default;
};

struct CriterioParada {
    QString tipo;
    QString profundidade_m;  // as typed ("20,45 m"); see profundidade()
    QString referencia_normativa = QStringLiteral("NBR 6484");
    bool atendido = false;
    QString descricao;
    QString justificativa;

    // The depth the text gives, in metres; nothing when it gives none.
    std::optional<double> profundidade() const;
    bool operator==(const CriterioParada&) const = default;
};

struct EnsaioPermeabilidade {
    QString tipo = QStringLiteral("Carga variável");
    double profundidade_m = 0.0;
    double nivel_inicial_m = 0.0;
    double nivel_final_m = 0.0;
    double tempo_min = 0.0;
    double vazao_l_min = 0.0;
    QString coeficiente_k;
    QString observacao;
    bool operator==(const EnsaioPermeabilidade&) const = default;
};

struct Furo {
    QString tipo = QStringLiteral("SP");
    QString numero = QStringLiteral("001");
    QString descricao;
    QString data_inicio;
    QString data_termino;
    double cota_boca = 0.0;
    double revestimento = 0.0;
    std::optional<double> na_inicial;
    std::optional<double> na_estabilizado;
    std::optional<double> na_final;
    bool na_ausente = false;
    QString amostrador_externo = QStringLiteral("2\"");
    QString amostrador_interno = QStringLiteral("1.3/8\"");
    int altura_queda_cm = 75;
    int peso_pp_kgf = 65;
    QString escala_vertical = QStringLiteral("1:100");
    QString avanco_circ_agua = QStringLiteral("- / - / - / -");
    QString coordenadas;
    QString datum = QStringLiteral("WGS84");
    QString endereco;
    QString sondador;
    QString observacao;
    bool rascunho = false;
    double limite_sondagem = 0.0;
    std::vector<AmostraCampo> amostras;
    std::vector<Camada> camadas;
    std::vector<FotoFuro> fotos;
    std::vector<CriterioParada> criterios_parada;
    std::vector<EnsaioPermeabilidade> ensaios_permeabilidade;
    // Easting and northing in metres beside the free text of `coordenadas`,
    // which is kept as typed. A file that gives neither has them read from
    // that text (numeros::ler_coordenadas).
    std::optional<double> coord_e;
    std::optional<double> coord_n;
    // A name given whole, as an imported borehole's ("BH01", "WS-3"); while
    // set it is the name, whatever the kind and number say.
    QString nome_fixo;
    // The driving system, "manual" or "mecanizado" (a file without it reads
    // as manual), and for a rig the measured energy ratio in %, when known.
    QString sistema_cravacao = QStringLiteral("manual");
    std::optional<double> eficiencia_energia;

    // `nome_fixo` when set; else the kind, "-", and the number padded to 3
    // digits when it is all digits.
    QString nome() const;
    bool operator==(const Furo&) const = default;
};

struct CroquiProjeto {
    QString titulo;
    QString arquivo;
    QString coordenadas_referencia;
    QString escala;
    QString observacao;
    bool operator==(const CroquiProjeto&) const = default;
};

struct ExpressaoRapida {
    QString categoria = QStringLiteral("Classificação do material");
    QString texto;
    QString traducao_en;
    bool operator==(const ExpressaoRapida&) const = default;
};

struct ItemMedicao {
    QString descricao;
    double medido = 0.0;
    QString unidade = QStringLiteral("m");
    double valor_unitario = 0.0;
    QString tipo_cobranca = QStringLiteral("metro");
    double valor_por_furo = 0.0;
    double prof_base_furo = 0.0;
    double valor_adicional_metro = 0.0;

    // Quantity × unit value rounded to the centavo (what the document prints
    // in the item's row); nothing when it cannot be counted in centavos.
    std::optional<dinheiro::Centavos> centavos() const;
    double total() const;
    bool operator==(const ItemMedicao&) const = default;
};

struct DetalheMedicao {
    QString sondagem;
    QString termino;
    double executado = 0.0;
    double medido = 0.0;
    QString coordenadas;
    QString observacao;
    bool operator==(const DetalheMedicao&) const = default;
};

struct Medicao {
    QString numero = QStringLiteral("01");
    QString data;
    QString data_vencimento;
    std::vector<ItemMedicao> itens;
    std::vector<DetalheMedicao> detalhes;
    QString observacao;

    // The sum of the items' rounded totals, so that the column adds up to the
    // figure under it; nothing when an item cannot be counted in centavos.
    std::optional<dinheiro::Centavos> total_centavos() const;
    double total() const;
    bool operator==(const Medicao&) const = default;
};

// A value of the pile methods an engineer set for the work in place of the
// table's (keys of estacas::coeficientes()).
struct AjusteCoeficiente {
    QString chave;
    double valor = 0.0;
    bool operator==(const AjusteCoeficiente&) const = default;
};

// The work's pile estimate: the pile it is made for (a diameter, or an area
// and a perimeter when the diameter is 0), the deepest tip (0: every one),
// the overrides, and whether the complete report carries it.
struct ConfigEstacas {
    QString tipo = QStringLiteral("franki");
    double diametro = 0.40;
    double area = 0.0;
    double perimetro = 0.0;
    double comprimento_maximo = 0.0;
    std::vector<AjusteCoeficiente> ajustes;
    bool no_relatorio = false;
    bool operator==(const ConfigEstacas&) const = default;
};

// A correlation the engineer set between two adjacent boreholes of a
// section: layer `camada_a` (index from the top down) of `furo_a` joins layer
// `camada_b` of `furo_b`. -1 on one side: the other side's layer pinches out
// between them.
struct LigacaoSecao {
    QString furo_a;
    int camada_a = -1;
    QString furo_b;
    int camada_b = -1;
    bool operator==(const LigacaoSecao&) const = default;
};

// A geotechnical cross-section: the boreholes on it in order, its scales
// ("1:500"; an empty horizontal one is chosen to fit the sheet), how the
// boreholes are placed along it ("poligonal" through the collars in order,
// "reta" from the first to the last with the others projected onto it),
// whether the columns are evenly spaced on a depth axis (boreholes without
// coordinates or elevations), the sheet ("A3" or "A4"), and the overrides.
struct Secao {
    QString nome = QStringLiteral("A–A′");
    QStringList furos;
    QString escala_h;
    QString escala_v = QStringLiteral("1:100");
    QString projecao = QStringLiteral("poligonal");
    bool espacamento_uniforme = false;
    QString folha = QStringLiteral("A3");
    std::vector<LigacaoSecao> ligacoes;
    bool operator==(const Secao&) const = default;
};

struct Projeto {
    Empresa empresa;
    ResponsavelTecnico responsavel;
    Contrato contrato;
    std::vector<Furo> furos;
    Medicao medicao;
    std::vector<CroquiProjeto> croquis;
    std::vector<ExpressaoRapida> expressoes_rapidas;
    ConfigEstacas estacas;
    std::vector<Secao> secoes;
    bool operator==(const Projeto&) const = default;
};

// A file that is valid JSON but not shaped as a project (a top-level array, a
// record that is null, a list that is a number...).
struct FormatoInvalido : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sets `coordenadas` and the easting and northing it gives (none when it
// gives none): how an edit of the free text keeps the numbers with it.
void definir_coordenadas(Furo& f, const QString& texto);

// "manual", or "mecanizado" with its energy ratio when known: "mecanizado (ER 82 %)".
QString texto_sistema(const Furo& f);

// --- conversion ----------------------------------------------------------
json projeto_to_dict(const Projeto& p);
Projeto projeto_from_dict(const json& d);  // throws FormatoInvalido

json to_dict(const Empresa&);
json to_dict(const ResponsavelTecnico&);
json to_dict(const Contrato&);
json to_dict(const Furo&);
json to_dict(const Medicao&);
json to_dict(const ConfigEstacas&);

// Builds a record from the members that name its fields; others are ignored,
// missing ones keep their defaults. A value of the wrong JSON type is held as
// safe_float would read it (a text field keeps a number's text).
template <class R>
R _safe_load(const json& d);
Furo _furo_from_dict(const json& d);

// --- the file ------------------------------------------------------------
// Writes the whole project atomically; returns the path written. Throws
// taludex::io::ErroGravacao when the file cannot be written.
std::filesystem::path salvar_projeto(const Projeto& p,
                                     const std::optional<std::filesystem::path>& path = std::nullopt);
// Nothing when the file is missing, unreadable, not JSON or not a project.
std::optional<Projeto> carregar_projeto(const std::optional<std::filesystem::path>& path = std::nullopt);
// Nothing when the file is missing; when it is there but cannot be read as a
// project it is copied aside and taludex::io::ErroLeitura is thrown naming it.
std::optional<Projeto> carregar_projeto_ou_falhar(
    const std::optional<std::filesystem::path>& path = std::nullopt);

}  // namespace taludex::models
