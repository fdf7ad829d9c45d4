/*
 * Builds fixed records in memory that strain a report's layout: long accented texts, layers from
 * about 13 cm to 2.25 m thick, and a unit price with thirteen digits before the decimal point.
 * Each builder is an inline function returning a new object, so a test can alter its copy without
 * affecting another's. The project builder calls the borehole builder twice and cuts the second
 * result down to a shallow hole. The mixed borehole is built separately and meets the deep one
 * only through the name SP-001 and matching depths, so a change to either has to be carried to the
 * other.
 */
#pragma once
// A work as hostile as real ones get: a 100 m borehole with 136 layers, thin
// and thick, long descriptions, water found at 6 m with three readings,
// casing to 12 m, a mixed borehole linked to it with long rock descriptions,
// and a billing with long texts and huge amounts.
#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"

namespace taludex::test {

// Layers carry only a top depth, so each one ends where the next begins and the last runs to
// limite_sondagem. The layer scaling and the sample loop both assume that limit is 100 m.
inline models::Furo furo_hostil() {
    models::Furo f;
    f.numero = QStringLiteral("001");
    f.descricao =
        QStringLiteral("Sondagem de reconhecimento com SPT, furo complementar do aditivo 7 — bloco B");
    f.data_inicio = QStringLiteral("02/03/2026");
    f.data_termino = QStringLiteral("19/03/2026");
    f.cota_boca = 1052.37;
    f.revestimento = 12.0;
    f.na_inicial = 6.0;
    f.na_estabilizado = 6.4;
    f.na_final = 6.25;
    f.coordenadas = QStringLiteral("E 179.842,15 / N 8.247.615,30");
    f.sondador = QStringLiteral("José Ribamar Lima de Albuquerque");
    f.limite_sondagem = 100.0;
    f.observacao = QStringLiteral(
        "Furo encerrado a 100,00 m por critério de projeto. Nível d'água medido no início, 24 h após o "
        "término (estabilizado) e no fim dos trabalhos. Revestimento até 12,00 m por desmoronamento.");
    const QStringList descricoes = {
        QStringLiteral("Aterro argiloso com entulho, fragmentos de concreto e raízes, marrom escuro, fofo"),
        QStringLiteral(
            "Argila siltosa com areia fina, muito mole a mole, cinza escura, com matéria orgânica e "
            "fragmentos de conchas (aluvião)"),
        QStringLiteral("Areia fina a média, pouco siltosa, medianamente compacta, amarela, micácea"),
        QStringLiteral("Silte arenoso, pouco argiloso, rijo a duro, variegado (vermelho, amarelo e branco), "
                       "com veios de quartzo e estrutura reliquiar da rocha de origem (solo residual)"),
        QStringLiteral("Pedregulho com areia grossa, compacto, cinza"),
        QStringLiteral("Argila"),
        QStringLiteral("Rocha alterada mole (saprolito de gnaisse), fraturada, com planos de foliação "
                       "mergulhando 30° para NE, material de 1ª e 2ª categoria"),
    };
    // Thicknesses that repeat, from 15 cm to 1,8 m, scaled to fill 100 m.
    const double espessuras[] = {0.15, 0.3, 0.5, 1.2, 0.25, 0.8, 1.8, 0.2, 0.1, 0.6};
    // The sum has to be known before any layer is placed, because it is the scale. Thirteen full
    // cycles of 5.9 plus the first six values give 79.9, so each thickness grows by 100 / 79.9,
    // about 1.25.
    double soma = 0;
    for (int i = 0; i < 136; ++i) soma += espessuras[i % 10];
    double topo = 0;
    for (int i = 0; i < 136; ++i) {
        models::Camada c;
        // Only the stored top is rounded to the centimetre; topo keeps full precision so that
        // rounding errors don't add up over 136 layers. The second top is 0.1877, stored as 0.19,
        // and the last is 99.00, leaving one metre to the bottom.
        c.profundidade_topo = std::round(topo * 100) / 100;
        // Seven texts against ten thicknesses: a pairing comes back only after 70 layers, so long
        // texts also fall on thin layers.
        c.classificacao = descricoes[i % descricoes.size()];
        f.camadas.push_back(c);
        topo += espessuras[i % 10] * 100 / soma;
    }
    // One sample per metre, stopping at 99 to stay above the bottom. The remainders vary the
    // counts without randomness: g1 stays in 2 to 8, g2 in 3 to 13 and g3 in 3 to 15. At 1 m they
    // are 3, 6 and 8.
    for (int d = 1; d <= 99; ++d) {
        models::AmostraCampo a;
        a.profundidade = d;
        a.g1 = 2 + d % 7;
        a.g2 = 3 + (d * 3) % 11;
        a.g3 = 3 + (d * 5) % 13;
        f.amostras.push_back(a);
    }
    return f;
}

inline models::Projeto projeto_hostil() {
    models::Projeto p;
    p.empresa.nome = QStringLiteral(
        "Fundações, Sondagens e Geotecnia do Planalto Central Ltda. — Unidade Águas Claras e Região");
    p.empresa.contato = QStringLiteral("(61) 3333-4455 · contato@sondagens-planalto-central.com.br");
    p.responsavel.nome = QStringLiteral("Maria Aparecida dos Santos Figueiredo");
    p.responsavel.registro = QStringLiteral("CREA-DF 1234567890/D");
    p.contrato.cliente = QStringLiteral("Construtora e Incorporadora Horizonte Azul Empreendimentos Ltda.");
    p.contrato.obra =
        QStringLiteral("Edifício Residencial Águas Claras — Bloco B, Torres 1 a 4, com subsolos");
    p.contrato.local = QStringLiteral("Rua 36 Norte, Lote 5, Águas Claras, Brasília — DF, CEP 71.919-360");
    p.contrato.referencia = QStringLiteral("CT-2026/0147-ADT7");
    p.furos.push_back(furo_hostil());
    // The shallow hole starts as a full copy, so whatever isn't overwritten below keeps the deep
    // hole's value. The three water readings are cleared together with setting na_ausente, so the
    // record doesn't claim both water and none.
    models::Furo raso = furo_hostil();
    raso.numero = QStringLiteral("002");
    raso.na_inicial.reset();
    raso.na_estabilizado.reset();
    raso.na_final.reset();
    raso.na_ausente = true;
    raso.revestimento = 0;
    raso.limite_sondagem = 14.45;
    // Both cuts must agree with the 14.45 m limit: the twelfth layer starts at 7.57 m and the
    // fourteenth sample is at 14 m.
    raso.camadas.resize(12);
    raso.amostras.resize(14);
    p.furos.push_back(raso);

    for (int i = 0; i < 3; ++i) {
        models::ItemMedicao it;
        it.descricao = QStringLiteral(
            "Sondagem à percussão SPT com lavagem e ensaios de infiltração, "
            "incluindo mobilização e desmobilização de equipe e equipamentos");
        it.medido = 100 + i;
        // Only the last item is huge: 102 times this price is about 125.9 trillion, set beside
        // ordinary rows of 100 and 101 at 85.50.
        it.valor_unitario = i == 2 ? 1234567890123.45 : 85.5;
        p.medicao.itens.push_back(it);
    }
    models::DetalheMedicao d;
    d.sondagem = QStringLiteral("SP-001");
    d.termino = QStringLiteral("19/03/2026");
    d.executado = d.medido = 100;
    d.coordenadas = QStringLiteral("E 179.842,15 / N 8.247.615,30 SIRGAS 2000");
    d.observacao = QStringLiteral("Revestimento até 12 m; nível d'água a 6,00 m");
    p.medicao.detalhes.push_back(d);
    return p;
}

inline mista::FuroMisto misto_hostil() {
    mista::FuroMisto fm;
    fm.nome = QStringLiteral("SM-01");
    fm.furo_spt_nome = QStringLiteral("SP-001");
    fm.prof_inicio_rot = 60.0;
    fm.local = QStringLiteral("Guarita — Águas Claras");
    fm.operador = QStringLiteral("Antônio Carlos");
    for (int i = 0; i < 26; ++i) {
        mista::ManobraRotativa m;
        // Depths come from the index, so each run starts exactly where the previous one ended. The
        // 26 runs cover 60 to 99 m, inside the 100 m of the linked hole.
        m.prof_ini = 60 + 1.5 * i;
        m.prof_fim = 60 + 1.5 * (i + 1);
        m.trecho_perf = 1.5;
        // Recovery climbs from 0.40 to 1.40 m, staying below the 1.5 m drilled in each run.
        m.testem_recup = 0.4 + 0.04 * i;
        // The remainder keeps the value in 0 to 99 and makes it jump: run 7 gives 91 and run 8
        // gives 4.
        m.rqd = (i * 13) % 100;
        m.litologia = i % 4 == 0 ? QStringLiteral("Gnaisse")
                                 : QStringLiteral(
                                       "Gnaisse cinza, granulação média a grossa, foliação "
                                       "mergulhando 30°, fraturas preenchidas por argila");
        m.perda_dagua = QStringLiteral("0,10–1,00 l/min.m/(kg/cm²)");
        m.permeab_k = QStringLiteral("1,2E-5");
        m.descontinuidades = QStringLiteral("Fraturas subverticais oxidadas a cada 20 cm, algumas abertas");
        fm.manobras.push_back(m);
    }
    return fm;
}

// Sets just three texts; the other cover fields keep their defaults.
inline capa::CapaConfig capa_hostil() {
    capa::CapaConfig c;
    c.empresa = QStringLiteral("Fundações, Sondagens e Geotecnia do Planalto Central Ltda.");
    c.titulo_rel =
        QStringLiteral("RELATÓRIO TÉCNICO DE INVESTIGAÇÃO GEOTÉCNICA DO SUBSOLO POR SONDAGENS SPT");
    c.subtitulo_rel = QStringLiteral(
        "Edifício Residencial Águas Claras — Bloco B, Torres 1 a 4, com subsolos e fundações profundas");
    return c;
}

}  // namespace taludex::test
