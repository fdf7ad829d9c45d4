/*
 * Exercises the registry of works, a JSON file whose member obras lists the records, through two
 * ways in: salvar_obra and carregar_obra take and give JSON members, salvar and ler the typed
 * Obra. Storing with an empty id creates a record and returns its new id, which then serves to
 * load, replace or delete it, while listar gives short summaries with the newest first. Further
 * tests settle how damage is treated, both in the file as a whole and inside one record. The small
 * builders write registries directly where a test needs fixed ids, fixed times or repeated
 * records. A test that touches a file passes a path in its own TempDir, so no registry is shared.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/taludex_arquivo.h"
#include "core/taludex_models.h"
#include "core/taludex_obras.h"
#include "support/test_support.h"

using namespace taludex::obras;
namespace fs = std::filesystem;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

namespace {

json contrato(const char* ref, const char* cliente) {
    return json{{"referencia", ref}, {"cliente", cliente}, {"obra", "Ponte"}};
}

// Takes a vector so that a single record still becomes a list of one.
json registro(const std::vector<json>& obras) {
    json r = json::object();
    r["obras"] = obras;
    return r;
}

// A null quando leaves updated_at out altogether, which the ordering test needs for its undated
// records. The id serves as the contract's reference too.
json obra(const char* id, const char* quando, int n_furos = 0) {
    json r{{"id", id}, {"contrato", contrato(id, "C")}, {"furos", json::array()}};
    for (int i = 0; i < n_furos; ++i) r["furos"].push_back(json::object());
    if (quando) r["updated_at"] = quando;
    return r;
}

// Reduces a listing to its ids, so that one comparison checks both content and order.
std::vector<QString> ids(const std::vector<ItemObra>& itens) {
    std::vector<QString> v;
    for (auto& i : itens) v.push_back(i.id);
    return v;
}

}  // namespace

TEST(Obras, NewIdIsTwelveHexDigits) {
    QRegularExpression re("^[0-9a-f]{12}$");
    // Two calls in quick succession must differ, so the time of day in seconds would not do as the
    // only source of an id.
    QString a = nova_id(), b = nova_id();
    EXPECT_TRUE(re.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(Obras, StoreWithEmptyIdThenReplaceInPlace) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    QString a = salvar_obra("", contrato("0001/26", "Prefeitura"), json::array(), arq);
    QString b = salvar_obra("", contrato("0002/26", "Construtora"), json::array({json::object()}), arq);
    EXPECT_EQ(a.size(), 12);
    // Storing `a` again keeps its place in the file but moves it to the top of the list.
    EXPECT_EQ(salvar_obra(a, contrato("0001/26", "Prefeitura Municipal"), json::array(), arq), a);
    // Looks into the file itself, because listar sorts by time and would not show where the record
    // stands.
    auto lido = taludex::io::parse_json(read_file(arq));
    ASSERT_TRUE(lido);
    ASSERT_EQ((*lido)["obras"].size(), 2u);
    EXPECT_EQ((*lido)["obras"][0]["id"], a.toStdString());
    EXPECT_EQ((*lido)["obras"][0]["contrato"]["cliente"], "Prefeitura Municipal");
    auto itens = listar(arq);
    ASSERT_EQ(itens.size(), 2u);
    // Stored in the same second: a tie keeps the file order, otherwise a is newer.
    if (itens[0].updated_at != itens[1].updated_at) {
        EXPECT_EQ(itens[0].id, a);
    }
    // The order of the two may be open, so their counts are added: b has one borehole and a has
    // none.
    EXPECT_EQ(itens[1].n_furos + itens[0].n_furos, 1);
    auto rec = carregar_obra(b, arq);
    ASSERT_TRUE(rec);
    std::vector<std::string> membros;
    for (auto& [k, v] : rec->items()) membros.push_back(k);
    // This order is not alphabetical, so the check also requires a json type that keeps members as
    // inserted.
    EXPECT_EQ(membros, (std::vector<std::string>{"id", "contrato", "furos", "updated_at"}));
    // Fixed width with the year first: sorting such texts also sorts them by time.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)")
                    .match(QString::fromStdString((*rec)["updated_at"].get<std::string>()))
                    .hasMatch());
}

TEST(Obras, ListingOrder) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    write_file(
        arq, registro({obra("a", "2026-03-05 14:07:09"), obra("b", nullptr), obra("c", "2026-03-06 08:00:00"),
                       obra("d", "2026-03-05 14:07:09"), obra("e", nullptr)})
                 .dump());
    // c is a day newer and leads. a and d carry the same time and keep their file order, so the
    // sort has to be stable; b and e have no time and go last, again as they stand in the file.
    EXPECT_EQ(ids(listar(arq)), (std::vector<QString>{"c", "a", "d", "b", "e"}));
}

TEST(Obras, ListingToleratesMissingMembers) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    // The file is readable, only its entries are poor: the bare 7 is no record and is skipped,
    // while the one with null members is still listed, with empty texts and a count of 0.
    write_file(arq, R"({"obras": [{"id": "x", "contrato": null, "furos": null}, 7]})");
    auto itens = listar(arq);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].referencia, "");
    EXPECT_EQ(itens[0].n_furos, 0);
    EXPECT_EQ(rotulo(itens[0]), QString::fromUtf8("(sem ref.) — (sem cliente) · 0 furo(s)"));
}

TEST(Obras, Label) {
    ItemObra i;
    i.referencia = "0012/26";
    i.cliente = "Prefeitura";
    i.n_furos = 3;
    EXPECT_EQ(rotulo(i), QString::fromUtf8("0012/26 — Prefeitura · 3 furo(s)"));
}

TEST(Obras, DeleteUnknownIdLeavesFileUntouched) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    const std::string original = registro({obra("a", "2026-01-01 00:00:00")}).dump();
    write_file(arq, original);
    EXPECT_FALSE(excluir("zzz", arq));
    // Comparing the bytes shows that a failed delete does not write at all; a rewrite in another
    // layout or with a new time would be noticed.
    EXPECT_EQ(read_file(arq), original);
    EXPECT_TRUE(excluir("a", arq));
    // Deleting the last record leaves a registry that lists as empty and finds nothing.
    EXPECT_TRUE(listar(arq).empty());
    EXPECT_FALSE(carregar_obra("a", arq).has_value());
}

TEST(Obras, DeleteRemovesEveryRecordWithTheId) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    // The same id may stand twice in a file. If only the first were removed, the work would seem
    // to come back after a successful delete.
    write_file(arq, registro({obra("a", nullptr), obra("b", nullptr), obra("a", nullptr)}).dump());
    EXPECT_TRUE(excluir("a", arq));
    EXPECT_EQ(ids(listar(arq)), (std::vector<QString>{"b"}));
}

TEST(Obras, OtherTopLevelMembersAreKept) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    // A store rewrites the file around the new record, so a member it has no use for has to be
    // carried over. The project file is treated differently: there, unknown members are dropped at
    // a save.
    write_file(arq, R"({"versao": 2, "obras": []})");
    salvar_obra("", json::object(), json::array(), arq);
    auto j = taludex::io::parse_json(read_file(arq));
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["versao"], 2);
    EXPECT_EQ((*j)["obras"].size(), 1u);
}

TEST(Obras, UnreadableRegistryListsEmptyAndIsCopiedAsideBeforeAStore) {
    // Broken syntax, a list at the top level, a number where the list of works belongs, and
    // invalid UTF-8. The middle two parse without error, so the shape alone is enough to make a
    // registry unreadable.
    for (const char* conteudo : {"{nao json", "[]", R"({"obras": 5})", "\xc3\x28"}) {
        TempDir t;
        const fs::path arq = t / "obras.json";
        write_file(arq, conteudo);
        EXPECT_TRUE(listar(arq).empty()) << conteudo;
        // A delete has nothing to find here and leaves the bytes as they are; only the store below
        // replaces them.
        EXPECT_FALSE(excluir("a", arq));
        EXPECT_EQ(read_file(arq), conteudo);
        salvar_obra("", json::object(), json::array(), arq);
        int copias = 0;
        for (auto& e : fs::directory_iterator(t.path()))
            if (e.path().filename().string().rfind("obras.json.ilegivel-", 0) == 0) {
                ++copias;
                EXPECT_EQ(read_file(e.path()), conteudo);
            }
        EXPECT_EQ(copias, 1) << conteudo;
        // The registry starts again with just the new record. Whatever the old text held is now in
        // the copy alone.
        EXPECT_EQ(listar(arq).size(), 1u);
    }
}

TEST(Obras, ContractAndBoreholesComeBackAsRecords) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    taludex::models::Furo f;
    f.numero = "3";
    // Samples that hold nothing but defaults still count: both have to come back for the boreholes
    // to be equal.
    f.amostras.resize(2);
    taludex::models::Contrato c;
    c.cliente = QString::fromUtf8("Condomínio Águas Claras");
    QString id =
        salvar_obra("", taludex::models::to_dict(c), json::array({taludex::models::to_dict(f)}), arq);
    auto rec = carregar_obra(id, arq);
    ASSERT_TRUE(rec);
    EXPECT_EQ(taludex::models::_safe_load<taludex::models::Contrato>((*rec)["contrato"]), c);
    EXPECT_EQ(taludex::models::_furo_from_dict((*rec)["furos"][0]), f);
}

TEST(Obras, TypedWorkRoundTripsAndDamageIsNeverHalfRead) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    // The local variable hides the helper function of the same name for the rest of the test.
    Obra obra;
    obra.contrato.cliente = QString::fromUtf8("Condomínio Águas Claras γ 🏗");
    obra.furos.resize(2);
    obra.furos[0].numero = "1";
    obra.furos[1].numero = "2";
    obra.furos[1].amostras.resize(3);
    // The id is still empty, so this creates a record. Keeping the returned id is what lets the
    // reads below find it, and a later store with it would replace this record, not add another.
    obra.id = salvar(obra, false, arq);
    EXPECT_EQ(obra.id.size(), 12);
    const auto lida = ler(obra.id, arq);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->id, obra.id);
    EXPECT_EQ(lida->contrato, obra.contrato);
    EXPECT_EQ(lida->furos, obra.furos);
    // An unknown id is an ordinary answer, an empty optional; the exception further down is kept
    // for records that exist but are damaged.
    EXPECT_FALSE(ler("nenhuma", arq).has_value());

    // Stored through the typed record or through the members, the contract and
    // the boreholes are the same; the typed record adds the rest of the work.
    const QString outra = salvar_obra(
        "", taludex::models::to_dict(obra.contrato),
        json::array({taludex::models::to_dict(obra.furos[0]), taludex::models::to_dict(obra.furos[1])}), arq);
    auto a = *carregar_obra(obra.id, arq), b = *carregar_obra(outra, arq);
    // Each extra member has to be in the typed record and missing from the other. It is then
    // erased from a, so that what both ways have in common can be compared as a whole.
    for (const char* k : {"medicao", "croquis", "estacas", "secoes", "furos_mistos"}) {
        EXPECT_TRUE(a.contains(k)) << k;
        EXPECT_FALSE(b.contains(k)) << k;
        a.erase(k);
    }
    // Id and time differ between any two stores and would spoil the comparison.
    for (auto* r : {&a, &b}) r->erase("id"), r->erase("updated_at");
    EXPECT_EQ(a, b);

    write_file(arq, R"({"obras": [{"id": "x", "contrato": {"cliente": "C"}, "furos": 7},
                                 {"id": "y", "contrato": null, "furos": null},
                                 {"id": "z"}]})");
    // A number where the list of boreholes belongs is damage and throws, while null or an absent
    // member, as in y and z, reads as an empty work.
    EXPECT_THROW(ler("x", arq), taludex::models::FormatoInvalido);
    for (const char* id : {"y", "z"}) {
        const auto vazia = ler(id, arq);
        ASSERT_TRUE(vazia) << id;
        EXPECT_EQ(vazia->contrato, taludex::models::Contrato{}) << id;
        EXPECT_TRUE(vazia->furos.empty()) << id;
    }
}

TEST(Obras, AWholeWorkComesBackAndOlderRecordsReadAsBefore) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    Obra obra;
    // Each part of the work is given some content, so that a member forgotten on the way out or
    // back would show as a difference. The symbols outside the basic plane take four bytes in
    // UTF-8 and test the encoding as well.
    obra.contrato.referencia = "0007/26";
    obra.furos.resize(1);
    obra.medicao.numero = "03";
    obra.medicao.itens.resize(2);
    obra.medicao.itens[1].descricao = QString::fromUtf8("Mobilização γ");
    obra.medicao.itens[1].valor_unitario = 1234.5;
    obra.croquis.resize(1);
    obra.croquis[0].titulo = QString::fromUtf8("Planta de locação 🗺");
    obra.mistos.resize(2);
    obra.mistos[0].nome = "SM-01";
    obra.mistos[0].manobras.resize(3);
    obra.mistos[1].nome = "SM-02";
    obra.estacas.tipo = "raiz";
    obra.estacas.ajustes = {{"av.K.areia", 900.0}};
    obra.secoes.resize(1);
    obra.secoes[0].furos = {"SP-001", "SP-002"};
    obra.secoes[0].ligacoes = {{"SP-001", 2, "SP-002", -1}};
    obra.id = salvar(obra, false, arq);
    const auto lida = ler(obra.id, arq);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->medicao, obra.medicao);
    EXPECT_EQ(lida->croquis, obra.croquis);
    EXPECT_EQ(lida->estacas, obra.estacas);
    EXPECT_EQ(lida->secoes, obra.secoes);
    EXPECT_EQ(lida->mistos, obra.mistos);

    // The members older readers know keep their places; the new ones follow.
    const json rec = *carregar_obra(obra.id, arq);
    std::vector<std::string> membros;
    for (const auto& [k, v] : rec.items()) membros.push_back(k);
    EXPECT_EQ(membros, (std::vector<std::string>{"id", "contrato", "furos", "updated_at", "medicao",
                                                 "croquis", "estacas", "secoes", "furos_mistos"}));

    // A record of an older version: contract and boreholes as before, the
    // rest of the work empty; a damaged member is never half read.
    write_file(arq, R"({"obras": [
        {"id": "velha", "contrato": {"cliente": "C"}, "furos": [{"numero": "9"}], "updated_at": "2026-01-01 10:00:00"},
        {"id": "nula", "contrato": {}, "furos": [], "medicao": null, "croquis": null, "furos_mistos": null},
        {"id": "m1", "medicao": 5},
        {"id": "m2", "croquis": {"titulo": "x"}},
        {"id": "m3", "furos_mistos": {"nome": "x"}}]})");
    // velha lacks the newer members and nula holds them as null; both have to read as the
    // defaults.
    for (const char* id : {"velha", "nula"}) {
        const auto v = ler(id, arq);
        ASSERT_TRUE(v) << id;
        EXPECT_EQ(v->medicao, taludex::models::Medicao{}) << id;
        EXPECT_TRUE(v->croquis.empty()) << id;
        EXPECT_TRUE(v->mistos.empty()) << id;
    }
    EXPECT_EQ(ler("velha", arq)->contrato.cliente, "C");
    ASSERT_EQ(ler("velha", arq)->furos.size(), 1u);
    EXPECT_EQ(ler("velha", arq)->furos[0].numero, "9");
    // A number for medicao, and single objects where croquis and furos_mistos need lists. Read as
    // empty, such a work could be stored again and the damaged part would be lost, so the reader
    // throws.
    for (const char* id : {"m1", "m2", "m3"})
        EXPECT_THROW(ler(id, arq), taludex::models::FormatoInvalido) << id;
}

TEST(Obras, TheCurrentWorkIsRememberedBesideTheWorksOnlyWhenAsked) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    EXPECT_FALSE(id_atual(arq).has_value());  // no registry yet
    write_file(arq, R"({"versao": 2, "obras": []})");
    EXPECT_FALSE(id_atual(arq).has_value());  // a registry from before

    // The second argument says whether the store also makes this work the current one. Without it
    // obra_atual is not even created.
    const QString a = salvar(Obra{}, false, arq);
    EXPECT_FALSE(id_atual(arq).has_value());
    const QString b = salvar(Obra{}, true, arq);
    EXPECT_EQ(id_atual(arq), b);
    // A default work carrying an existing id: storing it replaces a, so the registry still holds
    // two works at the end.
    Obra de_a;
    de_a.id = a;
    salvar(de_a, false, arq);  // storing another work leaves the current one
    EXPECT_EQ(id_atual(arq), b);
    salvar(de_a, true, arq);
    EXPECT_EQ(id_atual(arq), a);

    auto j = taludex::io::parse_json(read_file(arq));
    ASSERT_TRUE(j);
    std::vector<std::string> membros;
    for (auto& [k, v] : j->items()) membros.push_back(k);
    // versao keeps its place at the front and obra_atual is added behind the members already
    // there.
    EXPECT_EQ(membros, (std::vector<std::string>{"versao", "obras", "obra_atual"}));
    EXPECT_EQ(listar(arq).size(), 2u);

    // Whatever else stands there is no id.
    for (const char* texto : {R"({"obras": [], "obra_atual": 5})", R"({"obras": [], "obra_atual": "  "})",
                              R"({"obras": [], "obra_atual": null})", "{nao json"}) {
        // A number, a blank text, null and a broken file all answer alike, so a caller has one
        // case to handle.
        write_file(arq, texto);
        EXPECT_FALSE(id_atual(arq).has_value()) << texto;
    }
}

// The listing reads the registry's text in one pass of its own; it must judge
// a file exactly as the full reader does, or a work would be listed that
// cannot be loaded (or a good registry listed as empty).
TEST(Obras, ListingJudgesTheTextAsTheFullReaderDoes) {
    const char* textos[] = {
        R"({"obras": []})",
        "\xEF\xBB\xBF{\"obras\": []}",
        R"({})",
        R"({"versao": 2, "obras": [{"id": "a", "furos": [1, [2], {"x": null}, "s", true]}]})",
        R"({"obras": [{"id": "a", "contrato": {"cliente": "\u00c1gua \"Viva\" \/ \ud83d\ude00"}}]})",
        "{\"obras\": [{\"id\": \"Constru\xC3\xA7\xC3\xA3o \xE2\x80\x94 \xF0\x9F\x8F\x97\"}]}",
        R"({"obras": [{"id": "n", "furos": [-0.5e+10, 0, 12.25E-3, 1e-400, 0.0000e999]}]})",
        R"({"obras": [{"id": "n", "furos": [1e400]}]})",
        R"({"obras": [{"id": "n", "furos": [-0.00001e315]}]})",
        R"({"obras": [[[[[[[[[[]]]]]]]]]]})",
        "",
        "   ",
        R"([])",
        R"("obras")",
        R"({"obras": {}})",
        R"({"obras": 5})",
        R"({"obras": null})",
        R"({"obras": [], })",
        R"({"obras": [1,]})",
        R"({"obras": []} x)",
        R"({"obras": []}{})",
        R"({"obras" []})",
        R"({obras: []})",
        R"({"obras": [01]})",
        R"({"obras": [1.]})",
        R"({"obras": [1e]})",
        R"({"obras": [-]})",
        R"({"obras": [.5]})",
        R"({"obras": [tru]})",
        R"({"obras": [nul]})",
        R"({"obras": ["sem fim]})",
        R"({"obras": ["\x"]})",
        R"({"obras": ["\u12g4"]})",
        R"({"obras": ["\ud800"]})",
        R"({"obras": ["\udc00"]})",
        R"({"obras": ["\ud800\u0041"]})",
        "{\"obras\": [\"tab\there\"]}",
        "{\"obras\": [\"Constru\xE7\xE3o\"]}",
        "{\"obras\": [\"\xC0\xAF\"]}",
        "{\"obras\": [\"\xED\xA0\x80\"]}",
        "{\"obras\": [\"\xF4\x90\x80\x80\"]}",
        "{\"obras\": [\"\xE2\x80\"]}",
        "{\"obras\": [\"\xE2\x80",
        R"({"obras": [{"id": "a"})",
    };
    for (const char* t : textos) {
        const std::string texto(t);
        // The expected verdict comes from the full parser at run time, not from a column in the
        // table, so a new text needs no answer written beside it. A parse error leaves it false,
        // and an object without obras passes as a registry with no works.
        bool esperado = false;
        try {
            const json j = json::parse(texto);
            esperado = j.is_object() && (!j.contains("obras") || j["obras"].is_array());
        } catch (const std::exception&) {
        }
        // A fresh folder for each text, so that a copy left by an earlier one is not counted.
        TempDir dir;
        const fs::path arq = dir / "obras.json";
        write_file(arq, texto);
        const bool lista = !listar(arq).empty();
        // A good registry without records lists as empty too, just like a rejected one. Only the
        // texts that contain an id can therefore show that a listing was accepted.
        const bool tem_obra = texto.find("\"id\"") != std::string::npos;
        if (esperado && tem_obra)
            EXPECT_TRUE(lista) << texto;
        else
            EXPECT_FALSE(lista) << texto;
        if (!esperado) {
            // Nor would a store treat the file as one to write over.
            salvar_obra("z", json::object(), json::array(), arq);
            // Any copy will do here; its contents are checked in the test for unreadable
            // registries.
            bool copiado = false;
            for (const auto& e : fs::directory_iterator(dir.path()))
                copiado |= e.path().filename().string().find(".ilegivel-") != std::string::npos;
            // A file that is empty or holds only blanks has nothing worth keeping, so no copy is
            // asked for.
            EXPECT_TRUE(copiado || texto.find_first_not_of(" ") == std::string::npos) << texto;
        }
    }
}

TEST(Obras, ListingDecodesTheTextsItShows) {
    TempDir t;
    const fs::path arq = t / "obras.json";
    write_file(arq,
               "{\"obras\": [{\"furos\": [{}, {\"camadas\": [\"x\"]}, 3], \"id\": \"a\\u0062c\", "
               "\"contrato\": {\"obra\": \"Ponte\", \"referencia\": \"0012\\/26\", "
               "\"cliente\": \"\\u00c1gua \\\"Viva\\\" \\ud83d\\ude00 Constru\xC3\xA7\xC3\xA3o\"}, "
               "\"updated_at\": \"2026-12-01 10:00:00\"}, "
               "{\"id\": \"d\", \"updated_at\": 7, \"furos\": {\"a\": 1}}]}");
    const auto itens = listar(arq);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].id, "abc");
    EXPECT_EQ(itens[0].referencia, "0012/26");
    EXPECT_EQ(itens[0].cliente, QString::fromUtf8("Água \"Viva\" 😀 Construção"));
    EXPECT_EQ(itens[0].obra, "Ponte");
    EXPECT_EQ(itens[0].updated_at, QString("2026-12-01 10:00:00"));
    // Counts the direct elements of the list: the empty object, the one with a nested list, and
    // the bare number. Neither the type of an element nor what lies inside it matters.
    EXPECT_EQ(itens[0].n_furos, 3);
    EXPECT_EQ(itens[1].id, "d");
    // A time that is not a text reads as absent, and boreholes given as an object count as 0
    // although it has a member. Neither keeps the record off the list.
    EXPECT_FALSE(itens[1].updated_at.has_value());
    EXPECT_EQ(itens[1].n_furos, 0);
}
