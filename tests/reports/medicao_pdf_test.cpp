// The billing measurement PDF: layout, payment block, continuation pages and
// a scan of its PIX code.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <map>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_medicao.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using pdf::Op;
using pdf::OpKind;
using taludex::test::TempDir;

using medicao::CW;
using medicao::M;
using medicao::PH;

// The four models MedicaoPDF draws from, kept together so a test can take exemplo(), change one
// field and draw again. Copies are independent, which lets a test compare two layouts that differ
// in a single value.
struct Dados {
    models::Medicao med;
    models::Contrato contrato;
    models::Empresa empresa;
    models::ResponsavelTecnico rt;
};

// Builds a measurement whose figures the tests below rely on. Item i has quantity 10 + i at 85
// each, so the default two items give 850 + 935 = 1785, and a third is worth 12 × 85 = 1020.
// Changing these numbers breaks the totals, words and PIX amounts expected further down. Passing 0
// leaves the matching list empty.
Dados exemplo(int n_itens = 2, int n_detalhes = 2) {
    Dados d;
    d.med.numero = "07";
    d.med.data = "12/03/2026";
    for (int i = 0; i < n_itens; ++i) {
        models::ItemMedicao it;
        it.descricao = QStringLiteral("Sondagem SPT %1").arg(i + 1);
        it.medido = 10 + i;
        it.valor_unitario = 85;
        d.med.itens.push_back(it);
    }
    for (int i = 0; i < n_detalhes; ++i) {
        models::DetalheMedicao det;
        // The number is padded to three digits, giving SP-001 up to SP-120. The page tests look
        // for SP-060 and SP-120 by exactly this form.
        det.sondagem = QStringLiteral("SP-%1").arg(i + 1, 3, 10, QChar('0'));
        det.executado = det.medido = 12.6;
        d.med.detalhes.push_back(det);
    }
    // The client is the one contract field filled in here. The rest stay empty so that the header
    // test can count the dashes printed for them; a test that needs a reference sets it itself.
    d.contrato.cliente = QStringLiteral("Construtora Horizonte");
    d.empresa.nome = QStringLiteral("Geotécnica Planalto");
    d.rt.nome = QStringLiteral("Maria Souza");
    d.rt.registro = QStringLiteral("CREA 123");
    return d;
}

// Runs the real drawing code on a canvas and hands back what it recorded, so layout tests can
// check positions, fonts and colours without parsing a PDF. The result is returned by value: keep
// it in a variable before calling texto or comeca, because both return pointers into it.
std::vector<Op> desenhar(const Dados& d) {
    pdf::Canvas c(true);
    medicao::MedicaoPDF(d.med, d.contrato, d.empresa, d.rt).desenhar(c);
    return c.operations();
}

// Keeps the drawing order, which tests use to read wrapped lines from top to bottom. The elements
// are copies in a new vector, so looping over the result is fine, but a pointer to one of them
// dies with that vector.
std::vector<Op> textos(const std::vector<Op>& ops) {
    std::vector<Op> r;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(r),
                 [](const Op& o) { return o.kind == OpKind::Text; });
    return r;
}

// Finds the first operation whose whole text equals t, or null. Text repeated on continuation
// pages therefore resolves to its first appearance. The pointer is into ops and is valid while
// that vector lives unchanged. Tests that dereference it without a check depend on the text being
// there.
const Op* texto(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == t) return &o;
    return nullptr;
}

// Like texto but matches the beginning, for text that may be wrapped, cut with an ellipsis or
// followed by an amount the test does not want to spell out.
const Op* comeca(const std::vector<Op>& ops, const QString& prefixo) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text.startsWith(prefixo)) return &o;
    return nullptr;
}

// Recognises the code by a filled path. This works as long as nothing else on the page is drawn
// that way: a new filled path, say in the header, would make the cases that expect no code fail.
bool tem_qr(const std::vector<Op>& ops) {
    return std::any_of(ops.begin(), ops.end(),
                       [](const Op& o) { return o.kind == OpKind::DrawPath && o.fill; });
}

// Characters that a path cannot carry are replaced one for one by a hyphen, while dots are kept.
// So "..\..\x:y" becomes "..-..-x-y": the separators are gone and the dots no longer climb
// folders.
TEST(NomeArquivo, NumeroEReferencia) {
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"01", "0001/26", "Medicao_01_0001-26.pdf"},
        {"2", "A/B/C", "Medicao_2_A-B-C.pdf"},
        // Text typed by the user never leaves the reports folder.
        {"01", "..\\..\\x:y", "Medicao_01_..-..-x-y.pdf"},
        {"0*1", "ref?", "Medicao_0-1_ref-.pdf"},
    };
    for (const auto& [numero, ref, esperado] : casos) {
        models::Medicao m;
        m.numero = numero;
        models::Contrato c;
        c.referencia = ref;
        EXPECT_EQ(medicao::nome_arquivo(m, c), QString::fromUtf8(esperado));
    }
}

TEST(GerarMedicao, GravaNaPastaDeRelatoriosELeDeVolta) {
    auto d = exemplo();
    d.contrato.referencia = "0001/26";
    // No path is passed, so the file goes to the reports folder under the name built from number
    // and reference, where 0001/26 turns into 0001-26.
    const auto caminho = medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt);
    EXPECT_EQ(caminho, config::REPORTS_DIR() / "Medicao_07_0001-26.pdf");
    const auto info = test::read_pdf(caminho);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 1u);
    EXPECT_NEAR(info.pages[0].width, pdf::A4_WIDTH, 0.5);
    EXPECT_NEAR(info.pages[0].height, pdf::A4_HEIGHT, 0.5);
    const auto& t = info.pages[0].all_text;
    EXPECT_NE(t.find("Medição de Serviço de Sondagem"), std::string::npos);
    EXPECT_NE(t.find("R$ 1.785,00"), std::string::npos);
    EXPECT_NE(t.find("mil, setecentos e oitenta e cinco reais"), std::string::npos);
    // rfind with position 0 can match at the start alone, so this is a prefix test: Helvetica-Bold
    // and Helvetica-Oblique pass, another family fails.
    for (const auto& f : info.fonts) EXPECT_EQ(f.rfind("Helvetica", 0), 0u) << f;
}

// A path given by the caller is used and returned as it is, in place of the reports folder. The
// target already holds "velho", so finding %PDF at the start shows the old content was replaced,
// not appended to.
TEST(GerarMedicao, CaminhoDadoESobrescrito) {
    TempDir dir;
    const auto alvo = dir / "sub" / "m.pdf";
    test::write_file(alvo.parent_path() / "x", "");
    test::write_file(alvo, "velho");
    auto d = exemplo();
    EXPECT_EQ(medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, alvo), alvo);
    EXPECT_EQ(test::read_file(alvo).rfind("%PDF", 0), 0u);
}

// A failed write must surface as an exception. Returning the path as usual would let the caller
// believe that a file exists.
TEST(GerarMedicao, FalhaDeGravacaoChegaAoChamador) {
    TempDir dir;
    test::write_file(dir / "arquivo", "x");
    auto d = exemplo();
    // The parent "folder" is a file: nothing can be written below it.
    EXPECT_THROW(medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "arquivo" / "m.pdf"),
                 std::exception);
}

TEST(Layout, CabecalhoECaixaDoCliente) {
    auto d = exemplo();
    d.contrato.referencia = "0042/26";
    const auto ops = desenhar(d);
    const double y0 = PH - M - 58;

    const Op* ref = texto(ops, "0042/26");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->align, pdf::Align::Centre);
    EXPECT_NEAR(ref->x, M + CW - 45, 1e-6);
    EXPECT_NEAR(ref->y, y0 + 58 - 18, 1e-6);
    EXPECT_EQ(ref->fill_color, pdf::hex_color(config::BRAND_DEEP_BLUE));
    ASSERT_TRUE(texto(ops, QStringLiteral("Nº 07")));

    // No company logo: no product mark in its place.
    EXPECT_FALSE(std::any_of(ops.begin(), ops.end(), [](const Op& o) {
        return o.kind == OpKind::Arc || o.kind == OpKind::Circle || o.kind == OpKind::Image;
    }));

    // Empty contract fields print a dash; filled ones their value.
    const Op* cliente = texto(ops, "Construtora Horizonte");
    ASSERT_TRUE(cliente);
    // The three lines of the box at the tables' line pitch, clear of each other.
    EXPECT_NEAR(cliente->y, y0 - 30 + 22, 1e-6);
    const Op* obra = texto(ops, "Obra:");
    const Op* local = texto(ops, "Local:");
    ASSERT_TRUE(obra && local);
    EXPECT_NEAR(cliente->y - obra->y, 9, 1e-6);
    EXPECT_NEAR(obra->y - local->y, 9, 1e-6);
    int tracos = 0;
    for (const auto& o : textos(ops))
        if (o.text == QStringLiteral("—")) {
            ++tracos;
            EXPECT_NEAR(o.x, M + 44, 1e-6);
        }
    EXPECT_EQ(tracos, 2);
}

TEST(Layout, SemItensBarraDeTotalLogoAbaixoDoCabecalho) {
    auto d = exemplo(0, 0);
    const auto ops = desenhar(d);
    const Op* total = texto(ops, QStringLiteral("TOTAL:  R$ 0,00"));
    ASSERT_TRUE(total);
    const Op* titulo = texto(ops, QStringLiteral("Descrição"));
    ASSERT_TRUE(titulo);
    // Head row bottom = titles' baseline − 5; the bar is the next row.
    EXPECT_NEAR(total->y, titulo->y - 16, 1e-6);
    EXPECT_EQ(total->fill_color, pdf::hex_color("#FFFFFF"));
    ASSERT_TRUE(comeca(ops, QStringLiteral("Medição no valor total de R$ 0,00 (zero reais).")));
}

// A billing that details no borehole keeps the head of its calculation
// memory and says under it that the table is empty, above the sentence of
// the total; with details it says nothing of the kind.
TEST(Layout, MemoriaSemDetalhesDizQueEstaVazia) {
    for (int detalhes : {0, 2}) {
        SCOPED_TRACE(detalhes);
        const auto ops = desenhar(exemplo(2, detalhes));
        const Op* aviso = texto(ops, medicao::SEM_DETALHES);
        ASSERT_EQ(aviso != nullptr, detalhes == 0);
        if (!aviso) continue;
        const Op* cabeca = texto(ops, QStringLiteral("Executado (m)"));
        const Op* frase = comeca(ops, QStringLiteral("Medição no valor total"));
        ASSERT_TRUE(cabeca && frase);
        // One row under the head row: its baseline 5 above the row's bottom.
        EXPECT_NEAR(cabeca->y - aviso->y, 16, 1e-6);
        EXPECT_NEAR(aviso->x, M + 4, 1e-6);
        EXPECT_GT(aviso->y - frase->y, 16);
        EXPECT_EQ(aviso->page, frase->page);
    }
}

TEST(Layout, LinhasDaComposicao) {
    auto d = exemplo(3, 0);
    const auto ops = desenhar(d);
    const Op* n1 = texto(ops, "01");
    const Op* n3 = texto(ops, "03");
    ASSERT_TRUE(n1 && n3);
    // Rows with a single line are 16 points high, so the first and third are 2 × 16 = 32 apart.
    EXPECT_NEAR(n1->y - n3->y, 32, 1e-6);
    EXPECT_EQ(n1->align, pdf::Align::Centre);
    const Op* valor = texto(ops, "1.020,00");  // 12 × 85
    ASSERT_TRUE(valor);
    EXPECT_EQ(valor->align, pdf::Align::Right);
    // With right alignment x is the right edge of the text, here 4 points inside the table's edge,
    // so amounts of different lengths line up on their last digit.
    EXPECT_NEAR(valor->x, M + CW - 4, 1e-6);
    // Zebra: rows 1 and 3 filled, row 2 not.
    int zebra = 0;
    for (const auto& o : ops)
        if (o.kind == OpKind::Rect && o.fill && o.fill_color == pdf::hex_color("#F6FBFB")) ++zebra;
    EXPECT_EQ(zebra, 2);
}

TEST(Layout, DescricaoLongaQuebraDentroDaColuna) {
    auto d = exemplo(2, 0);
    d.med.itens[0].descricao = QStringLiteral(
        "Sondagem à percussão SPT com circulação de água, ensaio de penetração padrão a cada metro, "
        "coleta de amostras deformadas e determinação do nível d'água");
    const auto ops = desenhar(d);
    // Left edge and width of the description column, repeated from the layout's own geometry. If
    // the column moves or changes width, these expressions and the same ones in the test for words
    // without spaces have to follow.
    const double esquerda = M + 26, largura = CW - 286;
    std::vector<Op> linhas;
    // Description lines are picked by size and by x, both compared with ==. That needs the drawing
    // code to arrive at the very same doubles; a different order of additions there could leave
    // this list empty.
    for (const auto& o : textos(ops))
        if (o.size == 7.6 && o.x == esquerda + 4) linhas.push_back(o);
    ASSERT_GE(linhas.size(), 3u);  // two or more for the first item, one for the second
    for (const auto& o : linhas) EXPECT_LE(o.left + o.width, esquerda + largura - 4) << o.text.toStdString();
    const int n = int(linhas.size()) - 1;  // lines of the first item
    for (int k = 1; k < n; ++k) EXPECT_NEAR(linhas[k - 1].y - linhas[k].y, 9, 1e-9);
    // The values stay on the first line; the next row starts below the wrapped one.
    EXPECT_NEAR(texto(ops, "01")->y, linhas[0].y, 1e-9);
    // A row grows by 9 points for each line after the first. With three lines the next row starts
    // 16 + 9 × 2 = 34 points lower.
    EXPECT_NEAR(texto(ops, "01")->y - texto(ops, "02")->y, 16 + 9.0 * (n - 1) + 0, 1e-9);
}

// Both versions have the same single item and differ in the amount alone: 21 fits its words on one
// line, 999.999.999,99 needs two. What follows the sentence must then move down by exactly one
// 11-point line.
TEST(Layout, FraseLongaQuebraEEmpurraORestoPara11Pontos) {
    auto curta = exemplo(1, 0);
    curta.med.itens[0].medido = 1;
    curta.med.itens[0].valor_unitario = 21;
    curta.rt.nome = "RT";
    auto longa = curta;
    longa.med.itens[0].valor_unitario = 999999999.99;

    const auto a = desenhar(curta), b = desenhar(longa);
    // Collects the wrapped lines of the amount sentence by font, size and left margin. The
    // engineer's name is excluded by its text, since it could match the same filter; the short
    // name "RT" set above makes that exact comparison easy.
    std::vector<Op> frase;
    for (const auto& o : textos(b))
        if (o.font == pdf::Font::HelveticaBold && o.size == 8 && o.x == M && o.text != "RT")
            frase.push_back(o);
    ASSERT_EQ(frase.size(), 2u);
    EXPECT_NEAR(frase[0].y - frase[1].y, 11, 1e-9);
    for (const auto& o : frase) EXPECT_LE(o.width, CW);
    EXPECT_TRUE(
        frase[0].text.startsWith(QStringLiteral("Medição no valor total de R$ 999.999.999,99 (novecentos")));
    EXPECT_TRUE(frase[1].text.endsWith(QStringLiteral("centavos).")));
    EXPECT_NEAR(texto(a, "RT")->y - texto(b, "RT")->y, 11, 1e-9);
}

// The remark is printed whole, wrapped within the page width, 9 points a
// line; the due date follows 14 points under its last line.
TEST(Layout, ObservacaoQuebradaEVencimento) {
    auto d = exemplo(1, 0);
    QStringList palavras;
    for (int i = 0; i < 60; ++i) palavras << QStringLiteral("condição%1").arg(i);
    d.med.observacao = palavras.join(' ');
    d.med.data_vencimento = "30/03/2026";
    const auto ops = desenhar(d);
    std::vector<Op> obs;
    for (const auto& o : textos(ops))
        if (o.font == pdf::Font::HelveticaOblique) obs.push_back(o);
    ASSERT_GE(obs.size(), 3u);
    QStringList junto;
    for (size_t i = 0; i < obs.size(); ++i) {
        junto << obs[i].text;
        EXPECT_LE(obs[i].width, CW + 1e-9);
        EXPECT_EQ(obs[i].x, M);
        if (i > 0) {
            EXPECT_NEAR(obs[i - 1].y - obs[i].y, 9, 1e-9);
        }
    }
    EXPECT_EQ(junto.join(' '), "Obs.: " + d.med.observacao);
    const Op* venc = texto(ops, "Vencimento: 30/03/2026");
    ASSERT_TRUE(venc);
    EXPECT_EQ(venc->fill_color, pdf::hex_color(config::COLOR_DANGER));
    EXPECT_NEAR(obs.back().y - venc->y, 14, 1e-9);

    // A one-line remark keeps its place: 14 points above the due date.
    d.med.observacao = QStringLiteral("Medição parcial");
    const auto curta = desenhar(d);
    EXPECT_NEAR(
        texto(curta, QStringLiteral("Obs.: Medição parcial"))->y - texto(curta, "Vencimento: 30/03/2026")->y,
        14, 1e-9);

    auto sem = exemplo(1, 0);
    const auto ops2 = desenhar(sem);
    EXPECT_FALSE(comeca(ops2, "Obs.:"));
    EXPECT_FALSE(comeca(ops2, "Vencimento"));
}

TEST(Layout, CelulaDaMemoriaLargaDemaisECortada) {
    auto d = exemplo(0, 1);
    d.med.detalhes[0].observacao = QStringLiteral("Impenetrável ao amostrador a 20,10 m de profundidade");
    d.med.detalhes[0].coordenadas = QStringLiteral("E 189.456 N 8.245.321");
    const auto ops = desenhar(d);
    const Op* obs = comeca(ops, QStringLiteral("Impenetrável"));
    ASSERT_TRUE(obs);
    EXPECT_TRUE(obs->text.endsWith(QStringLiteral("…")));
    EXPECT_LE(obs->text.size(), 41);
    // The remark column less a point each side, by the rule every cell follows.
    EXPECT_LE(obs->width, (CW - 425) - 2);
    EXPECT_GE(obs->left, M + 425 + 1 - 1e-9);
    EXPECT_LE(obs->left + obs->width, M + CW - 1 + 1e-9);
    // A text that fits stays whole.
    EXPECT_TRUE(texto(ops, QStringLiteral("E 189.456 N 8.245.321")));
}

// One case of the payment block. When bloco is false the test stops after checking that title and
// code are absent, so linhas is not looked at. The field nome becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores, as GoogleTest requires.
struct Pagamento {
    const char* nome;
    const char* banco;
    const char* chave;
    const char* titular;
    bool bloco;
    std::vector<const char*> linhas;  // in order
    bool qr;
};

// The table cases run under the name Casos/BlocoPagamento, which is why plain TESTs further down
// can use BlocoPagamento as their suite without clashing with this fixture.
class BlocoPagamento : public ::testing::TestWithParam<Pagamento> {};

TEST_P(BlocoPagamento, PresencaLinhasEQr) {
    const auto& p = GetParam();
    auto d = exemplo(1, 0);
    d.empresa.banco = p.banco;
    // Branch and account are filled in for every case, including those that expect no block. That
    // shows they do not bring up the block by themselves; a bank name or a key is needed.
    d.empresa.agencia = "1234";
    d.empresa.conta = "5678";
    d.empresa.chave_pix = QString::fromUtf8(p.chave);
    d.empresa.titular_pix = QString::fromUtf8(p.titular);
    const auto ops = desenhar(d);

    const Op* titulo = texto(ops, "Dados para Pagamento");
    EXPECT_EQ(titulo != nullptr, p.bloco);
    EXPECT_EQ(tem_qr(ops), p.qr);
    EXPECT_EQ(texto(ops, "QR Code PIX") != nullptr, p.qr);
    // Everything below measures from the title, so a missing title ends the test here before the
    // pointer is used.
    if (!titulo) return;
    std::vector<QString> linhas;
    // Gathers the block's text lines by size, left padding and position under the title. Drawing
    // order is kept, so comparing the two vectors checks the order of the lines and that there is
    // no extra one.
    for (const auto& o : textos(ops))
        if (o.size == 7.0 && o.x == M + 6 && o.y < titulo->y) linhas.push_back(o.text);
    std::vector<QString> esperado;
    for (auto l : p.linhas) esperado.push_back(QString::fromUtf8(l));
    EXPECT_EQ(linhas, esperado);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Op* o = texto(ops, linhas[i]);
        // The first line is 14 points under the title and the others follow every 10. A line that
        // is left out leaves no gap: with no holder, the key moves up from 24 points below to 14.
        EXPECT_NEAR(o->y, titulo->y - 14 - 10.0 * i, 1e-9);
    }
    if (p.qr) {
        // The code sits in the 68-point box at the right, inside the payment frame.
        for (const auto& o : ops)
            if (o.kind == OpKind::DrawPath && o.fill) {
                // QRectF takes bottom() as its largest y. On a page where y grows upwards that is
                // the upper edge of the code, which is why it is bottom() that is compared with
                // the top of the frame.
                const QRectF b = o.path->bounds();
                EXPECT_GE(b.left(), M + CW - 74);
                EXPECT_LE(b.right(), M + CW - 6);
                EXPECT_LT(b.bottom(), titulo->y + 12 - 2);  // below the frame's top
            }
    }
}

// The cases combine bank, key and holder. The holder alone does not open the block, and with a
// bank alone there is neither a holder line nor a code. The lambda at the end labels each run with
// nome, so a failure shows the case and not an index.
INSTANTIATE_TEST_SUITE_P(
    Casos, BlocoPagamento,
    ::testing::Values(
        Pagamento{"nada", "", "", "Fulano", false, {}, false},
        // Blanks typed into the fields are no bank and no key.
        Pagamento{"so_brancos", "  ", " ", "Fulano", false, {}, false},
        Pagamento{
            "so_banco", "Banco X", "", "", true, {"Banco: Banco X   Agência: 1234   Conta: 5678"}, false},
        Pagamento{"so_pix", "", "a@b.com", "Fulano", true, {"Titular: Fulano", "Chave PIX: a@b.com"}, true},
        Pagamento{"pix_sem_titular", "", "a@b.com", "", true, {"Chave PIX: a@b.com"}, true},
        Pagamento{"ambos",
                  "Banco X",
                  "a@b.com",
                  "Fulano",
                  true,
                  {"Banco: Banco X   Agência: 1234   Conta: 5678", "Titular: Fulano", "Chave PIX: a@b.com"},
                  true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(BlocoPagamento, ChaveLongaMostraALinhaSemCodigo) {
    auto d = exemplo(1, 0);
    d.empresa.chave_pix = QString(80, 'k');
    const auto ops = desenhar(d);
    EXPECT_TRUE(texto(ops, "Chave PIX: " + QString(80, 'k')));
    EXPECT_FALSE(tem_qr(ops));
}

// A company with a PIX key whose billing goes without the code is told why
// when the billing is written: a key that is no key of its type, a total
// above what the code carries. A code drawn, a credit and no key say nothing.
TEST(BlocoPagamento, SemCodigoOUsuarioSabePorque) {
    struct Caso {
        const char* nome;
        QString chave, tipo;
        double valor_unitario;
        QString inicio;  // of the one warning; empty: none
    };
    const Caso casos[] = {
        {"código desenhado", QStringLiteral("a@b.com"), QStringLiteral("email"), 85, {}},
        {"sem chave", QString(), QString(), 85, {}},
        {"crédito", QStringLiteral("a@b.com"), QStringLiteral("email"), -85, {}},
        {"chave longa", QString(80, 'k'), QString(), 85,
         QStringLiteral("Sem QR Code PIX: a chave PIX não vale para o seu tipo")},
        {"CPF inválido", QStringLiteral("123.456.789-00"), QStringLiteral("cpf"), 85,
         QStringLiteral("Sem QR Code PIX: a chave PIX não vale para o seu tipo")},
        {"total enorme", QStringLiteral("a@b.com"), QStringLiteral("email"), 9999999.99,
         QStringLiteral("Sem QR Code PIX: o total de R$ 9.999.989.990.000,01 passa do maior valor")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto d = exemplo(1, 0);
        d.empresa.chave_pix = k.chave;
        d.empresa.tipo_chave_pix = k.tipo;
        d.med.itens[0].valor_unitario = k.valor_unitario;
        if (k.valor_unitario > 1e6) d.med.itens[0].medido = 999999;
        const QStringList avisos = medicao::avisos(d.med, d.empresa);
        if (k.inicio.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
        } else {
            ASSERT_EQ(avisos.size(), 1);
            EXPECT_TRUE(avisos[0].startsWith(k.inicio)) << avisos[0].toStdString();
        }
        const bool com_codigo = !k.chave.isEmpty() && k.valor_unitario > 0 && k.inicio.isEmpty();
        EXPECT_EQ(tem_qr(desenhar(d)), com_codigo);
    }
}

TEST(BlocoPagamento, SemBlocoAssinaturaOitoPontosAbaixo) {
    auto d = exemplo(1, 0);
    d.rt.nome = "RT";
    const auto sem = desenhar(d);
    d.empresa.banco = "Banco X";
    const auto com = desenhar(d);
    // Adding the bank name is the sole change between the two drawings, so the 80 points are the
    // room taken by a block with one line and no code.
    EXPECT_NEAR(texto(sem, "RT")->y - texto(com, "RT")->y, 80, 1e-9);
    // Sentence at y, one line: signature line at y − 11 − 8 − 8.
    const Op* frase = comeca(sem, QStringLiteral("Medição no valor total"));
    EXPECT_NEAR(frase->y - (texto(sem, "RT")->y + 11), 27, 1e-9);
}

// Every operation lands inside the margins, on some page.
// The number of a page of a billing over several ("Página 2 de 3"), at the
// foot of the page under the content.
bool numero_de_pagina(const Op& o) {
    return o.kind == OpKind::Text && o.text.startsWith(QStringLiteral("Página ")) && o.y < M;
}

// Everything but a page's number stays within the margins.
void dentro_das_margens(const std::vector<Op>& ops) {
    for (const auto& o : ops) {
        if (o.kind == OpKind::Text && !numero_de_pagina(o)) {
            EXPECT_GE(o.y, M) << o.text.toStdString() << " p" << o.page;
            EXPECT_LE(o.y, PH - M) << o.text.toStdString();
        }
        if (o.kind == OpKind::Rect) {
            EXPECT_GE(o.y, M - 1e-9) << "retângulo na página " << o.page;
            EXPECT_LE(o.y + o.h, PH - M + 1e-9);
        }
    }
}

// Highest page number that any operation carries, counting from 1; 0 if nothing was drawn. A
// trailing page without operations would go unnoticed here, but the comparison with the saved
// PDF's page count would reveal it.
int paginas(const std::vector<Op>& ops) {
    int n = 0;
    for (const auto& o : ops) n = std::max(n, o.page);
    return n;
}

TEST(Paginas, OitentaItensContinuamComCabecalhoRepetido) {
    auto d = exemplo(80, 3);
    d.empresa.chave_pix = "a@b.com";
    d.med.observacao = "obs";
    d.med.data_vencimento = "30/03";
    const auto ops = desenhar(d);
    dentro_das_margens(ops);
    ASSERT_GT(paginas(ops), 1);

    // Each item exactly once, in order.
    std::map<QString, int> vistos;
    // Starts above any real position so that the first row passes. After that a row must be lower
    // than the one before it, or on a later page, where y starts again from the top.
    double ultimo_y = 1e9;
    int ultima_pagina = 1;
    for (int i = 1; i <= 80; ++i) {
        // Row numbers are printed with at least two digits: 1 is searched as "01" and 80 as "80".
        const QString n = QString::number(i).rightJustified(2, '0');
        int conta = 0;
        // Alignment and size are tested along with the text, so that the same digits elsewhere on
        // the page, such as the measurement number 07, are not taken for a row.
        for (const auto& o : textos(ops))
            if (o.text == n && o.align == pdf::Align::Centre && o.size == 7.6) {
                ++conta;
                EXPECT_TRUE(o.page > ultima_pagina || o.y < ultimo_y) << n.toStdString();
                ultima_pagina = o.page;
                ultimo_y = o.y;
            }
        EXPECT_EQ(conta, 1) << n.toStdString();
    }
    // Every page that holds items starts with the head row and the header.
    for (int p = 1; p <= ultima_pagina; ++p) {
        int cabecalhos = 0, titulos = 0;
        for (const auto& o : textos(ops)) {
            if (o.page != p) continue;
            if (o.text == QStringLiteral("Descrição")) ++cabecalhos;
            if (o.text == QStringLiteral("Medição de Serviço de Sondagem")) ++titulos;
        }
        EXPECT_EQ(cabecalhos, 1) << "página " << p;
        EXPECT_EQ(titulos, 1) << "página " << p;
    }
    EXPECT_TRUE(texto(ops, QStringLiteral("COMPOSIÇÃO DA MEDIÇÃO (continuação)")));

    // Amount, payment block and signature together on one page.
    const Op* frase = comeca(ops, QStringLiteral("Medição no valor total"));
    const Op* bloco = texto(ops, "Dados para Pagamento");
    const Op* assinatura = texto(ops, "Maria Souza");
    ASSERT_TRUE(frase && bloco && assinatura);
    EXPECT_EQ(frase->page, bloco->page);
    EXPECT_EQ(frase->page, assinatura->page);
    // The total bar follows the last item on its page.
    const Op* total = comeca(ops, "TOTAL:");
    const Op* item80 = texto(ops, "80");
    ASSERT_TRUE(total && item80);
    EXPECT_EQ(total->page, item80->page);
    // The bar sits one row height under the last item, the same 16 points as under the head row of
    // an empty table.
    EXPECT_NEAR(item80->y - total->y, 16, 1e-9);
}

// A billing over several pages numbers each at its foot, right-aligned at
// the content's edge and clear of the content; one page has no number. Read
// back from the written file too.
TEST(Paginas, CadaPaginaDizSeuNumeroQuandoHaMaisDeUma) {
    for (int itens : {2, 30, 80, 160}) {
        SCOPED_TRACE(itens);
        const auto d = exemplo(itens, 3);
        const auto ops = desenhar(d);
        const int n = paginas(ops);
        std::vector<const Op*> numeros;
        for (const auto& o : ops)
            if (numero_de_pagina(o)) numeros.push_back(&o);
        if (n == 1) {
            EXPECT_TRUE(numeros.empty());
            continue;
        }
        ASSERT_EQ(int(numeros.size()), n);
        for (int p = 1; p <= n; ++p) {
            const Op& o = *numeros[size_t(p - 1)];
            EXPECT_EQ(o.page, p);
            EXPECT_EQ(o.text, QStringLiteral("Página %1 de %2").arg(p).arg(n));
            EXPECT_EQ(o.align, pdf::Align::Right);
            EXPECT_NEAR(o.x, M + CW, 1e-9);
            for (const auto& t : textos(ops))
                if (t.page == p && !numero_de_pagina(t)) {
                    EXPECT_GT(t.y - 0.25 * t.size, o.y + 0.75 * o.size) << t.text.toStdString();
                }
        }
        TempDir dir;
        const auto info =
            test::read_pdf(medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "m.pdf"));
        ASSERT_EQ(int(info.pages.size()), n);
        for (int p = 1; p <= n; ++p)
            EXPECT_NE(info.pages[size_t(p - 1)].all_text.find(
                          QStringLiteral("Página %1 de %2").arg(p).arg(n).toStdString()),
                      std::string::npos);
    }
}

TEST(Paginas, DescricoesLongasNaoPassamDaMargem) {
    auto d = exemplo(40, 0);
    for (auto& it : d.med.itens)
        it.descricao = QString(QStringLiteral("palavra ")).repeated(40);  // several lines each
    // At 9 points a line, 3000 words in this narrow column are far taller than a page, so moving
    // the row to a fresh page cannot make it fit. The test asks that nothing crosses the margins
    // and that the total is still printed after it.
    d.med.itens[7].descricao = QString(QStringLiteral("enorme ")).repeated(3000);
    const auto ops = desenhar(d);
    dentro_das_margens(ops);
    EXPECT_GT(paginas(ops), 2);
    EXPECT_TRUE(comeca(ops, "TOTAL:"));
}

TEST(Paginas, MuitosDetalhesContinuam) {
    auto d = exemplo(2, 120);
    const auto ops = desenhar(d);
    dentro_das_margens(ops);
    int linhas = 0;
    for (const auto& o : textos(ops))
        if (o.text.startsWith("SP-")) ++linhas;
    EXPECT_EQ(linhas, 120);
    int cabecalhos = 0;
    for (const auto& o : textos(ops))
        if (o.text == QStringLiteral("Executado (m)")) ++cabecalhos;
    // The head row is expected once on each page that holds detail rows. If the closing part was
    // pushed to a page after the one with SP-120, that page has no details and is taken off: with
    // rows on pages 1 to 3 and the sentence on page 4, three head rows are expected.
    EXPECT_EQ(cabecalhos,
              paginas(ops) - (comeca(ops, "Medição no valor")->page > texto(ops, "SP-120")->page ? 1 : 0));
}

// Ties the recorded operations to the real file: both must have the same number of pages, and the
// last item and last detail must be readable in the saved text.
TEST(Paginas, PdfGravadoTemTodasAsPaginas) {
    TempDir dir;
    auto d = exemplo(80, 60);
    const auto caminho = medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "m.pdf");
    const auto info = test::read_pdf(caminho);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(int(info.pages.size()), paginas(desenhar(d)));
    std::string tudo;
    for (const auto& p : info.pages) tudo += p.all_text;
    EXPECT_NE(tudo.find("Sondagem SPT 80"), std::string::npos);
    EXPECT_NE(tudo.find("SP-060"), std::string::npos);
}

// A remark longer than a page runs on over the next pages, under their
// header, and nothing of it is lost.
TEST(Paginas, ObservacaoMaiorQueAPaginaContinua) {
    TempDir dir;
    auto d = exemplo(2, 1);
    QStringList palavras;
    for (int i = 0; i < 1500; ++i) palavras << QStringLiteral("obs%1").arg(i);
    d.med.observacao = palavras.join(' ');
    d.med.data_vencimento = "30/03/2026";
    const auto ops = desenhar(d);
    dentro_das_margens(ops);
    EXPECT_GE(paginas(ops), 2);
    const auto caminho = medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "m.pdf");
    const auto info = test::read_pdf(caminho);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(int(info.pages.size()), paginas(ops));
    std::string tudo;
    for (const auto& p : info.pages) tudo += p.all_text;
    for (const char* w : {"obs0", "obs777", "obs1499", "Vencimento: 30/03/2026", "Maria Souza"})
        EXPECT_NE(tudo.find(w), std::string::npos) << w;
    // Every page carries the header.
    for (const auto& p : info.pages)
        EXPECT_NE(p.all_text.find("Medição de Serviço de Sondagem"), std::string::npos);
}

// The column adds up to the total under it: each item rounded to the centavo,
// the total, the words and the payment code made of those, read back from
// the written file.
TEST(GerarMedicao, TotalESomaDosItensImpressos) {
    TempDir dir;
    auto d = exemplo(3, 0);
    for (auto& it : d.med.itens) {
        it.medido = 12.35;
        it.valor_unitario = 95.15;
    }
    d.empresa.chave_pix = "12345678909";
    const auto caminho = medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "m.pdf");
    const auto info = test::read_pdf(caminho);
    ASSERT_TRUE(info.ok);
    const auto& t = info.pages[0].all_text;
    size_t linhas = 0;
    for (size_t i = t.find("1.175,10"); i != std::string::npos; i = t.find("1.175,10", i + 1)) ++linhas;
    EXPECT_EQ(linhas, 3u);
    EXPECT_NE(t.find("R$ 3.525,30"), std::string::npos);
    EXPECT_EQ(t.find("3.525,31"), std::string::npos);
    EXPECT_NE(t.find("três mil, quinhentos e vinte e cinco reais e trinta centavos"), std::string::npos);
    const auto payload = medicao::payload_pix(d.empresa.chave_pix, d.med.total(), "X");
    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->contains(QStringLiteral("54073525.30")));
}

// No figure without its words: beyond R$ 999.999.999.999.999,99 the document
// is refused and nothing is written.
TEST(GerarMedicao, TotalAlemDoMaiorValorRecusado) {
    TempDir dir;
    const struct {
        const char* nome;
        int itens;
        double medido, unitario;
        bool aceito;
    } casos[] = {
        {"no limite", 1, 1, 999999999999999.9, true},
        {"item grande demais", 1, 1e10, 1e10, false},
        {"soma passa do limite", 200, 999999, 9999999, false},
        {"soma abaixo do limite", 99, 999999, 9999999, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = exemplo(c.itens, 0);
        for (auto& it : d.med.itens) {
            it.medido = c.medido;
            it.valor_unitario = c.unitario;
        }
        const auto alvo = dir / (std::string(c.nome) + ".pdf");
        if (c.aceito) {
            EXPECT_NO_THROW(medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, alvo));
            EXPECT_TRUE(std::filesystem::exists(alvo));
            continue;
        }
        try {
            medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, alvo);
            ADD_FAILURE() << "gerado";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("R$ 999.999.999.999.999,99"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(alvo));
    }
}

// Half-centavo totals: the bar, the figure in the sentence and its words
// name the same centavos.
TEST(Layout, TotalDeMeioCentavoIgualNosNumerosENasPalavras) {
    const struct {
        double medido, unitario;
        const char* total;
        const char* frase;
    } casos[] = {
        {0.5, 0.25, "R$ 0,13", "Medição no valor total de R$ 0,13 (treze centavos)."},
        {0.67, 1.5, "R$ 1,01", "Medição no valor total de R$ 1,01 (um real e um centavo)."},
        {46.35, 95.5, "R$ 4.426,43",
         "Medição no valor total de R$ 4.426,43 (quatro mil, quatrocentos e vinte e seis reais e quarenta e "
         "três "
         "centavos)."},
    };
    for (const auto& c : casos) {
        auto d = exemplo(1, 0);
        d.med.itens[0].medido = c.medido;
        d.med.itens[0].valor_unitario = c.unitario;
        const auto ops = desenhar(d);
        EXPECT_TRUE(texto(ops, QStringLiteral("TOTAL:  ") + c.total)) << c.total;
        QString frase;
        for (const auto& o : textos(ops))
            if (o.font == pdf::Font::HelveticaBold && o.size == 8 && o.x == M && o.text != d.rt.nome)
                frase += (frase.isEmpty() ? "" : " ") + o.text;
        EXPECT_EQ(frase, QString::fromUtf8(c.frase));
    }
}

// A word wider than the column offers no space to break at, so it has to be split between letters.
// Every piece must stay within the column, less its 4 points of padding on the right.
TEST(Layout, PalavraSemEspacosQuebraDentroDaColuna) {
    auto d = exemplo(2, 0);
    d.med.itens[0].descricao = QStringLiteral("Trecho ") + QString(300, 'W') + QStringLiteral(" fim");
    const auto ops = desenhar(d);
    const double esquerda = M + 26, direita = esquerda + (CW - 286) - 4;
    QString junto;
    int linhas = 0;
    for (const auto& o : textos(ops))
        if (o.size == 7.6 && o.x == esquerda + 4 && o.text != QStringLiteral("Sondagem SPT 2")) {
            EXPECT_LE(o.left + o.width, direita) << o.text.toStdString();
            // Pieces are joined without a separator because a space at a break may be dropped.
            // That is why the checks count the letters W and look at the ending instead of
            // comparing the full text.
            junto += o.text;
            ++linhas;
        }
    EXPECT_GT(linhas, 3);
    // Nothing of the description is lost.
    EXPECT_EQ(junto.count('W'), 300);
    EXPECT_TRUE(junto.endsWith(QStringLiteral("fim")));
}

// Texts typed with emoji are cut between characters, never inside one.
TEST(Layout, CortesNaoPartemCaracteres) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\xA7");
    auto d = exemplo(1, 1);
    d.med.observacao = QString(140, 'o') + emoji + QStringLiteral("resto");
    d.med.detalhes[0].observacao = QString(39, 'x') + emoji + QStringLiteral("yyyy");
    d.med.detalhes[0].coordenadas = QString(60, 'c');
    const auto ops = desenhar(d);
    auto inteiro = [](const QString& t) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t.at(i).isHighSurrogate() && !(i + 1 < t.size() && t.at(i + 1).isLowSurrogate()))
                return false;
            if (t.at(i).isLowSurrogate() && !(i > 0 && t.at(i - 1).isHighSurrogate())) return false;
        }
        return true;
    };
    for (const auto& o : textos(ops)) EXPECT_TRUE(inteiro(o.text)) << o.text.toStdString();
    QString obs;
    for (const auto& o : textos(ops))
        if (o.font == pdf::Font::HelveticaOblique) obs += o.text;
    // Nothing of the remark is lost, only the blank where the line breaks.
    EXPECT_EQ(obs, "Obs.:" + QString(140, 'o') + emoji + QStringLiteral("resto"));
}

// --- the PIX code scanned from the rendered page ---------------------------

// Renders one page of the PDF and returns what zbarimg reads from it; nothing
// when a tool is missing, an empty text when no code was found.
std::optional<QByteArray> ler_qr(const std::filesystem::path& pdf, int pagina = 1) {
    // A missing tool yields nullopt, which the caller turns into a skipped test. Later failures
    // return an empty array, which makes the test fail, so a broken rendering is not mistaken for
    // an absent tool.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() ||
        QStandardPaths::findExecutable("zbarimg").isEmpty())
        return std::nullopt;
    const QString base = QString::fromStdString((pdf.parent_path() / "pagina").string());
    // At 300 dots per inch an A4 page is 2480 × 3508 pixels. Starting at x = 1900 with a width of
    // 580 reaches exactly the right edge, over the full height, so the code is found wherever the
    // block ends up vertically. With -singlefile the image is named base plus ".png", with no page
    // number.
    QProcess render;
    // Print resolution: the symbol is about 21 mm wide on paper.
    // Only the right-hand strip where the code sits, to keep the scan quick.
    render.start("pdftoppm", {"-png", "-r", "300", "-f", QString::number(pagina), "-l",
                              QString::number(pagina), "-singlefile", "-x", "1900", "-y", "0", "-W", "580",
                              "-H", "3508", QString::fromStdString(pdf.string()), base});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) return QByteArray();
    QProcess zbar;
    // The --raw option leaves out the symbol type that zbarimg puts before the data. Trimming then
    // removes the final newline, which would otherwise upset the field lengths and the checksum.
    zbar.start("zbarimg", {"-q", "--raw", base + ".png"});
    if (!zbar.waitForFinished(60000)) return QByteArray();
    return zbar.readAllStandardOutput().trimmed();
}

// The fields in the order they appear; fails the test when a length does not
// match what follows.
std::vector<std::pair<QByteArray, QByteArray>> tlv(const QByteArray& s) {
    // Each field is a two-digit id, a two-digit length and the value. "5303986" gives id 53,
    // length 3 and value 986, and the index moves on by 4 + 3 = 7. Fields 26 and 62 hold fields of
    // their own and are read by a second call on their value.
    std::vector<std::pair<QByteArray, QByteArray>> v;
    int i = 0;
    while (i + 4 <= s.size()) {
        bool ok = false;
        const int n = s.mid(i + 2, 2).toInt(&ok);
        EXPECT_TRUE(ok) << s.toStdString();
        EXPECT_LE(i + 4 + n, s.size()) << s.toStdString();
        v.emplace_back(s.mid(i, 2), s.mid(i + 4, n));
        i += 4 + n;
    }
    // The loop stops when fewer than four bytes are left, so stray bytes at the end show up here
    // as an index short of the size.
    EXPECT_EQ(i, s.size()) << s.toStdString();
    return v;
}

// Reduces the fields to their ids, so one comparison covers order, missing fields and repeated
// ones.
std::vector<QByteArray> ids(const std::vector<std::pair<QByteArray, QByteArray>>& campos) {
    std::vector<QByteArray> r;
    for (const auto& c : campos) r.push_back(c.first);
    return r;
}

// Value of the first field with this id, or empty when there is none. An absent field and an empty
// one look the same here, so presence is checked through ids.
QByteArray valor(const std::vector<std::pair<QByteArray, QByteArray>>& campos, const char* id) {
    for (const auto& c : campos)
        if (c.first == id) return c.second;
    return {};
}

// CRC-16/CCITT-FALSE worked bit by bit from the definition, as an oracle
// independent of the program's own routine.
QByteArray crc_de_referencia(const QByteArray& dados) {
    // Both the register's top bit and the incoming bit are taken before the shift, since the shift
    // discards the former. For the first bit of "1", which is 0, the register 0xFFFF has its top
    // bit set: it shifts to 0xFFFE and, as the bits differ, becomes 0xEFDF.
    unsigned crc = 0xFFFF;
    for (unsigned char byte : dados)
        for (int bit = 7; bit >= 0; --bit) {
            const bool topo = (crc >> 15) & 1u;
            const bool entrada = (byte >> bit) & 1u;
            crc = (crc << 1) & 0xFFFFu;
            if (topo != entrada) crc ^= 0x1021u;
        }
    // Always four upper-case digits, padded with zeros, because the field in the code has a fixed
    // length of 4: a checksum of 0xA3 is written 00A3.
    return QByteArray::number(crc, 16).toUpper().rightJustified(4, '0');
}

// 29B1 is the published check value of this CRC for the digits 1 to 9. It anchors the reference
// routine before that routine is used to judge the scanned codes.
TEST(QrPix, OraculoDoCrc) {
    EXPECT_EQ(crc_de_referencia("123456789"), "29B1");
}

TEST(QrPix, LidoDoPdfComTodosOsCamposECrc) {
    struct Caso {
        const char* nome;
        const char* chave;       // as typed on the company page
        const char* chave_lida;  // as the code must carry it
        double unitario;
        const char* valor;  // nullptr: no amount field
        int itens = 2;
    };
    const QByteArray longa = QByteArray(71, 'k') + "@b.com";  // the longest key that still fits field 26
    const Caso casos[] = {
        {"cpf", "12345678909", "12345678909", 85, "1785.00"},
        {"email", "financeiro@geotecnica-planalto.com.br", "financeiro@geotecnica-planalto.com.br", 1234.56,
         "25925.76"},
        {"aleatoria_sem_valor", "123e4567-e89b-12d3-a456-426614174000",
         "123e4567-e89b-12d3-a456-426614174000", 0, nullptr},
        {"telefone", "+5561999998888", "+5561999998888", 0.25, "5.25"},
        {"cnpj_pontuado", "12.345.678/0001-95", "12345678000195", 100, "2100.00"},
        {"telefone_sem_ddi", "+55 (61) 99999-8888", "+5561999998888", 100, "2100.00"},
        {"chave_no_limite", longa.constData(), longa.constData(), 1, "21.00"},
        // Eighty items: the payment block sits on the last page.
        {"oitenta_itens", "12345678909", "12345678909", 10, "39600.00", 80},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TempDir dir;
        auto d = exemplo(c.itens, 1);
        for (auto& it : d.med.itens) it.valor_unitario = c.unitario;
        d.empresa.chave_pix = c.chave;
        d.empresa.titular_pix = QStringLiteral("Geotécnica Planalto Ltda");
        const auto caminho = medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "m.pdf");
        const int pagina = paginas(desenhar(d));
        const auto lido = ler_qr(caminho, pagina);
        if (!lido) GTEST_SKIP() << "pdftoppm ou zbarimg ausente";
        ASSERT_FALSE(lido->isEmpty()) << "nenhum código lido na página " << pagina;

        const auto campos = tlv(*lido);
        std::vector<QByteArray> ordem = {"00", "26", "52", "53", "54", "58", "59", "60", "62", "63"};
        if (!c.valor) ordem.erase(ordem.begin() + 4);
        EXPECT_EQ(ids(campos), ordem);
        EXPECT_EQ(valor(campos, "00"), "01");
        const auto conta = tlv(valor(campos, "26"));
        EXPECT_EQ(ids(conta), (std::vector<QByteArray>{"00", "01"}));
        EXPECT_EQ(valor(conta, "00"), "BR.GOV.BCB.PIX");
        EXPECT_EQ(valor(conta, "01"), c.chave_lida);
        EXPECT_EQ(valor(campos, "52"), "0000");
        EXPECT_EQ(valor(campos, "53"), "986");
        EXPECT_EQ(valor(campos, "54"), c.valor ? QByteArray(c.valor) : QByteArray());
        EXPECT_EQ(valor(campos, "58"), "BR");
        EXPECT_EQ(valor(campos, "59"), "Geotecnica Planalto Ltda");
        EXPECT_EQ(valor(campos, "60"), "SaoPaulo");
        const auto adicional = tlv(valor(campos, "62"));
        EXPECT_EQ(ids(adicional), std::vector<QByteArray>{"05"});
        EXPECT_EQ(valor(adicional, "05"), "***");
        ASSERT_GE(lido->size(), 8);
        EXPECT_EQ(lido->mid(lido->size() - 8, 4), "6304");
        EXPECT_EQ(lido->right(4), crc_de_referencia(lido->left(lido->size() - 4)));
    }
}

}  // namespace

namespace {

// Ten units at −85 make −850, and a payer cannot be charged a credit, so no code is drawn. At
// −0.0004 the total is −0.004, which rounds to zero and is treated like zero. The key line is
// printed in all three cases.
TEST(BlocoPagamento, CreditoNaoTemCodigoTotalZeroTemSemValor) {
    struct Caso {
        double valor_unitario;
        bool qr;
    };
    // 10 units: a credit of R$ 850,00, nothing, and half a cent of credit
    // (printed as R$ 0,00).
    for (const Caso c : {Caso{-85, false}, Caso{0, true}, Caso{-0.0004, true}}) {
        auto d = exemplo(1, 0);
        d.med.itens[0].valor_unitario = c.valor_unitario;
        d.empresa.chave_pix = "a@b.com";
        const auto ops = desenhar(d);
        EXPECT_TRUE(texto(ops, "Chave PIX: a@b.com")) << c.valor_unitario;
        EXPECT_EQ(tem_qr(ops), c.qr) << c.valor_unitario;
    }
}

TEST(Layout, TextosLongosDoCabecalhoEDaAssinaturaFicamNaPagina) {
    auto d = exemplo();
    d.empresa.nome =
        QStringLiteral("Fundações, Sondagens e Geotecnia do Planalto Central Ltda. — Unidade Águas Claras 🚧");
    d.empresa.contato =
        QStringLiteral("(61) 99999-0000 · contato-comercial@fundacoes-sondagens-planalto.com.br");
    d.contrato.referencia = QStringLiteral("CT-2026/000123-ADITIVO-7");
    d.med.numero = QStringLiteral("2026-000123-ADITIVO");
    d.contrato.cliente = QString(30, QChar(0x03A9)) + QStringLiteral(" Construtora Ωmega Participações S/A");
    d.contrato.obra = QString(200, 'W');
    d.rt.nome = QStringLiteral("Maria Aparecida de Souza Albuquerque Cavalcanti Figueiredo Nascimento");
    d.rt.profissao = QStringLiteral("Engenheira Civil e Geotécnica, Mestre em Geotecnia");
    d.rt.registro = QStringLiteral("CREA-DF 1234567890/D — RNP 0701234567");
    const auto ops = desenhar(d);
    const double rb = M + CW - 90;
    for (const Op& o : textos(ops)) {
        EXPECT_GE(o.left, M - 1e-6) << o.text.toStdString();
        EXPECT_LE(o.left + o.width, M + CW + 1e-6) << o.text.toStdString();
    }
    const Op* nome = comeca(ops, QStringLiteral("Fundações"));
    ASSERT_TRUE(nome);
    EXPECT_LE(nome->left + nome->width, rb);
    // The company's name goes down to 8 pt before it is cut: this one stays whole.
    EXPECT_GE(nome->size, 8 - 1e-9);
    EXPECT_EQ(nome->text, d.empresa.nome);
    for (const QString& prefixo : {QStringLiteral("CT-2026"), QStringLiteral("Nº 2026")}) {
        const Op* o = comeca(ops, prefixo);
        ASSERT_TRUE(o) << prefixo.toStdString();
        EXPECT_GE(o->left, rb) << prefixo.toStdString();
    }
    // The centred title line under the signature stays under it.
    const Op* titulo = comeca(ops, QStringLiteral("Engenheira"));
    ASSERT_TRUE(titulo);
    EXPECT_GE(titulo->left, M);
    EXPECT_LE(titulo->left + titulo->width, M + 230);
}

TEST(GerarMedicao, PropriedadesDoDocumento) {
    TempDir dir;
    auto d = exemplo();
    d.contrato.referencia = "0001/26";
    const auto caminho = medicao::gerar_medicao(d.med, d.contrato, d.empresa, d.rt, dir / "m.pdf");
    const auto info = test::read_pdf(caminho);
    ASSERT_TRUE(info.ok);
    // The title keeps the slash of the reference, unlike the file name, where it becomes a hyphen.
    EXPECT_EQ(info.title, "Medição de Serviço de Sondagem Nº 07 - 0001/26");
    EXPECT_EQ(info.author, "Geotécnica Planalto");
    EXPECT_EQ(info.creator, "Taludex v1.0.1");
    // The creation time changes with each run, so it is checked against a lower bound and not an
    // exact value.
    EXPECT_GT(info.created, 1700000000);
}

}  // namespace

// An amount too wide for its column shrinks like any cell text and stays
// whole between the column's rules; one that fits keeps its size.
TEST(Layout, ValoresLargosEncolhemDentroDaColuna) {
    struct Caso {
        double valor;
        bool reduzido;
    };
    const Caso casos[] = {{85, false}, {1234567.5, false}, {1234567890123.45, true}};
    const double valor_x = M + CW - 148, total_x = M + CW - 78;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        auto d = exemplo(1, 0);
        d.med.itens[0].medido = 1;
        d.med.itens[0].valor_unitario = c.valor;
        const auto ops = desenhar(d);
        const QString t = config::num_br(c.valor);
        std::vector<const Op*> achados;
        for (const auto& o : ops)
            if (o.kind == OpKind::Text && o.text == t) achados.push_back(&o);
        ASSERT_EQ(achados.size(), 2u);  // the unit value and the row's total
        for (const Op* o : achados) {
            const double x = o->left < total_x ? valor_x : total_x;
            const double w = x == valor_x ? 70 : 78;
            EXPECT_GE(o->left, x + 1 - 1e-9);
            EXPECT_LE(o->left + o->width, x + w - 1 + 1e-9);
            EXPECT_GE(o->size, 7.6 * 0.8 - 1e-9);
        }
        EXPECT_EQ(achados[0]->size < 7.6, c.reduzido);
    }
}
