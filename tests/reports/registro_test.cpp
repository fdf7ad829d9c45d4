// The registry of documents: each command's document is its module's own
// document drawn from the records its entry reads, and every entry is whole.
#include <gtest/gtest.h>

#include <QDate>

#include <filesystem>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_registro.h"
#include "reports/taludex_relatorio.h"
#include "reports/taludex_sintetico.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
namespace fs = std::filesystem;

using Desenho = std::vector<std::tuple<int, QString, double, double>>;

// Reduces a document to its text operations, each with page, string and position, in drawing
// order. Lines, fills and fonts are left out, so two documents that differ only in those compare
// equal. Positions are compared as exact doubles, which works because both sides are expected to
// run the same drawing code.
Desenho desenho(const documento::Documento& d) {
    pdf::Canvas c(true);
    d.desenhar(c);
    Desenho out;
    for (const pdf::Op& op : c.operations())
        if (op.kind == pdf::OpKind::Text) out.emplace_back(op.page, op.text, op.x, op.y);
    return out;
}

// The records shared by the tests below, built from the example project plus what it needs for the
// photo and mixed borehole documents. The example must hold at least two boreholes, since indexes
// 0 and 1 are used unchecked; a project that fails to load throws from value(). The cover gets its
// own company name, which lets a document that takes the company from the wrong record show up.
// The mixed borehole is tied to the first borehole by name, not by pointer.
struct Obra {
    models::Projeto projeto;
    capa::CapaConfig capa;
    std::vector<mista::FuroMisto> mistos;
    Obra() {
        projeto = models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json").value();
        models::FotoFuro foto;
        foto.titulo = QStringLiteral("Vista geral");
        projeto.furos[1].fotos.push_back(foto);
        capa.empresa = QStringLiteral("Empresa da Capa");
        mista::FuroMisto fm;
        fm.nome = QStringLiteral("SM-9");
        fm.furo_spt_nome = projeto.furos[0].nome();
        mistos.push_back(fm);
    }
};

// Each row pairs the input given to the registry with a lambda that builds the expected document
// directly from its module. Dados is filled by position, so a null pointer stands for a record the
// command isn't given. A change in what an entry reads has to be made in both halves of its row.
TEST(Registro, EachCommandDrawsItsModulesDocumentFromWhatItReads) {
    const Obra o;
    const models::Projeto& p = o.projeto;
    const models::Furo& furo = p.furos[1];
    const mista::FuroMisto& fm = o.mistos[0];
    // A default project supplies the blank contract and company expected when the mixed borehole
    // is drawn with no project.
    const models::Projeto sem_projeto;
    struct Caso {
        const char* comando;
        registro::Dados dados;
        std::function<std::unique_ptr<documento::Documento>()> esperado;
    };
    const Caso casos[] = {
        {"boletim",
         {&p, &furo},
         [&] { return registro::fazer<boletim::BoletimPDF>(furo, p.contrato, p.empresa, p.responsavel); }},
        {"medicao",
         {&p},
         [&] {
             return registro::fazer<medicao::MedicaoPDF>(p.medicao, p.contrato, p.empresa, p.responsavel);
         }},
        {"sintetico", {&p}, [&] { return registro::fazer<sintetico::RelatorioSintetico>(p); }},
        {"relatorio",
         {&p, nullptr, &o.mistos, nullptr, &o.capa},
         [&] {
             return registro::fazer<relatorio::RelatorioCompleto>(relatorio::Fontes{p, o.capa, o.mistos});
         }},
        {"capa",
         {nullptr, nullptr, nullptr, nullptr, &o.capa},
         [&] { return registro::fazer<capa::CapaPDF>(o.capa); }},
        {"laudo", {&p, &furo}, [&] { return registro::fazer<laudo::LaudoPDF>(furo, p.empresa, p.contrato); }},
        {"mista",
         {&p, nullptr, &o.mistos, &fm, &o.capa, {{"--modo", "limpo"}}},
         [&] {
             // The row's input leaves the borehole pointer null, yets the first borehole is
             // expected here: the entry has to find it through furo_spt_nome.
             return registro::fazer<mista::BoletimMistoPDF>(mista::DadosBoletim{
                 fm, p.contrato, p.empresa, &p.responsavel, o.capa, &p.furos[0], mista::Modo::Limpo});
         }},
        {"mista",
         {nullptr, nullptr, &o.mistos, &fm, &o.capa, {{"--modo", "tecnico"}}},
         [&] {
             return registro::fazer<mista::BoletimMistoPDF>(
                 mista::DadosBoletim{fm, sem_projeto.contrato, sem_projeto.empresa, nullptr, o.capa, nullptr,
                                     mista::Modo::Tecnico});
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        const registro::Registro* r = registro::achar(QString::fromLatin1(c.comando));
        // Fatal, because the pointer is dereferenced next.
        ASSERT_NE(r, nullptr);
        const auto doc = r->criar(c.dados);
        const auto esperado = c.esperado();
        EXPECT_EQ(doc->nome_arquivo(), esperado->nome_arquivo());
        const auto m = doc->metadados(), me = esperado->metadados();
        // Must stop the test on a mismatch: the check below looks only at m before reading both
        // sides. Title and author are the only metadata fields compared.
        ASSERT_EQ(m.has_value(), me.has_value());
        if (m) {
            EXPECT_EQ(std::tie(m->titulo, m->autor), std::tie(me->titulo, me->autor));
        }
        const Desenho d = desenho(*doc);
        // Two blank documents would compare equal, so some text is required before the comparison
        // means anything.
        EXPECT_FALSE(d.empty());
        EXPECT_EQ(d, desenho(*esperado));
    }
}

// Walks the whole registry, so a new entry is checked without being added here.
TEST(Registro, EveryEntryIsWhole) {
    std::set<QString> comandos;
    for (const registro::Registro& r : registro::documentos()) {
        SCOPED_TRACE(r.comando.toStdString());
        // insert reports false for a command already in the set, which catches two entries with
        // the same name.
        EXPECT_TRUE(comandos.insert(r.comando).second) << "repeated";
        // Compares addresses: the lookup must return the stored entry itself, not a copy or an
        // earlier entry with the same command.
        EXPECT_EQ(registro::achar(r.comando), &r);
        EXPECT_FALSE(r.ajuda.isEmpty());
        EXPECT_TRUE(r.criar);
        EXPECT_TRUE(r.falha.endsWith(':'));
        // One name on the line at most.
        EXPECT_FALSE((r.le & registro::FURO) && (r.le & registro::MISTO));
        // An entry with buttons must also be able to say what was written, through feito.
        if (!r.botoes.empty()) {
            EXPECT_TRUE(r.feito);
        }
        // A default is one of the values the option takes; an option without
        // one is refused by its document when it is needed.
        for (const auto& o : r.opcoes) {
            if (o.padrao.isEmpty()) continue;
            if (o.valores.isEmpty()) {
                // With no list of values, the default is put to aceita; when that is unset too,
                // any default passes.
                EXPECT_TRUE(!o.aceita || o.aceita(o.padrao)) << o.nome.toStdString();
            } else {
                EXPECT_TRUE(o.valores.contains(o.padrao)) << o.nome.toStdString();
            }
        }
        // A button sets only options of the document, to values they take.
        for (const auto& b : r.botoes)
            for (const auto& [nome, valor] : b.opcoes) {
                const auto it = std::find_if(r.opcoes.begin(), r.opcoes.end(),
                                             [&](const registro::Opcao& o) { return o.nome == nome; });
                // The iterator is dereferenced on the next line, so an unknown option name has to
                // end the test here.
                ASSERT_NE(it, r.opcoes.end()) << nome.toStdString();
                // An empty list contains nothing, so a button can only set an option that lists
                // its values.
                EXPECT_TRUE(it->valores.contains(valor)) << valor.toStdString();
            }
    }
    // An unregistered command yields null rather than some fallback entry.
    EXPECT_EQ(registro::achar(QStringLiteral("resumo")), nullptr);
}

// Calls feito with a short name and a full path as plain strings; no document is created or
// written. The short name appears in three of the status lines, while the full path appears only
// in the photo report's notice.
TEST(Registro, WhatTheWindowSaysOnceWritten) {
    const Obra o;
    const models::Furo& furo = o.projeto.furos[0];
    const struct {
        const char* comando;
        registro::Dados dados;
        QString status, aviso;
    } casos[] = {
        {"boletim", {&o.projeto, &furo}, "Boletim SP-001 gerado — a.pdf", "Boletim SP-001 gerado."},
        {"medicao", {&o.projeto}, "Medição gerada — a.pdf", "Medição gerada."},
        {"laudo",
         {&o.projeto, &furo},
         "Laudo fotográfico gerado — a.pdf",
         "Laudo fotográfico gerado: /x/a.pdf"},
        {"mista",
         {&o.projeto, nullptr, nullptr, &o.mistos[0], nullptr, {{"--modo", "tecnico"}}},
         "Boletim Misto (Técnico) SM-9 gerado.",
         "Boletim Misto Técnico — SM-9 — gerado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando);
        const auto f = registro::achar(QString::fromLatin1(c.comando))->feito(c.dados, "a.pdf", "/x/a.pdf");
        EXPECT_EQ(f.status, c.status);
        EXPECT_EQ(f.aviso, c.aviso);
    }
}

// Runs the refusal alone, with no document built, and covers both directions: the empty project is
// refused and the example project is not.
TEST(Registro, AProjectWithoutBoreholesIsRefusedByTheReportsOfTheWork) {
    const models::Projeto vazio;
    const Obra o;
    for (const char* comando : {"sintetico", "relatorio"}) {
        SCOPED_TRACE(comando);
        const auto* r = registro::achar(QString::fromLatin1(comando));
        // recusa may be unset on an entry, so it is checked before being called.
        ASSERT_TRUE(r->recusa);
        const auto recusa = r->recusa({&vazio});
        ASSERT_TRUE(recusa);
        EXPECT_TRUE(recusa->linha.startsWith("O projeto não tem sondagens: cadastre ao menos uma sondagem"));
        EXPECT_TRUE(recusa->aviso.startsWith("Cadastre ao menos uma sondagem para gerar o relatório "));
        EXPECT_TRUE(recusa->erro);
        EXPECT_FALSE(r->recusa({&o.projeto}));
    }
    // The loop checks only how the line begins; for relatorio the whole line must equal the
    // module's own constant.
    EXPECT_EQ(registro::achar("relatorio")->recusa({&vazio})->linha, relatorio::SEM_SONDAGENS);
}

}  // namespace
