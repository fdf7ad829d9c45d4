// Text made to fit its box: every line-breaking rule, the pieces of an
// over-long word, the size reduced to a floor and the cut with "…".
#include <gtest/gtest.h>

#include <QStringList>

#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"

using namespace taludex::caber;
using taludex::pdf::Align;
using taludex::pdf::Canvas;
using taludex::pdf::Font;
using taludex::pdf::OpKind;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

QStringList list(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* s : l) out << u8(s);
    return out;
}

// Helvetica 10: "a" is 5.56 wide, a blank 2.78, so "aa" is 11.12 and "aa aa" 25.02.
constexpr double A = 5.56;
constexpr double AA_AA = 25.02;

double largura(const QString& t, Font f = Font::Helvetica, double tamanho = 10) {
    return Canvas::string_width(t, f, tamanho);
}

// No piece ends in the first half of a surrogate pair.
bool caracteres_inteiros(const QStringList& pecas) {
    for (const QString& p : pecas)
        if (!p.isEmpty() && (p.back().isHighSurrogate() || p.front().isLowSurrogate())) return false;
    return true;
}

}  // namespace

// Each document keeps its own rule for where a line breaks; every rule is
// checked against its cases.
TEST(Quebrar, EachRuleBreaksWhereItSays) {
    using Regra = QStringList (*)(const QString&, Font, double, double);
    struct Caso {
        const char* regra;
        Regra quebra;
        const char* texto;
        double largura;
        QStringList esperado;
    };
    // The borehole log's: any white space, a word wider than the line alone and uncut.
    const Regra boletim = quebrar;
    // The paragraph rule: line breaks end lines, single blanks separate words.
    const Regra paragrafos = quebrar_paragrafos;
    // The mixed log's: paragraphs, tabs as blanks, a word wider than the line cut.
    const Regra mista = quebrar_paragrafos_partindo;
    const Caso casos[] = {
        {"boletim", boletim, "", 100, list({""})},
        {"boletim", boletim, "   \n\t ", 100, list({""})},
        // a widened line equal to the limit fits
        {"boletim", boletim, "aa aa aa", AA_AA, list({"aa aa", "aa"})},
        {"boletim", boletim, "aa aa aa", AA_AA - 0.01, list({"aa", "aa", "aa"})},
        // any white space separates words
        {"boletim", boletim, "aa\n aa\taa", AA_AA, list({"aa aa", "aa"})},
        {"boletim", boletim, "  aa   aa  ", 1000, list({"aa aa"})},
        // a wide word stands alone
        {"boletim", boletim, "Pedregulhoso aa", 20, list({"Pedregulhoso", "aa"})},
        {"boletim", boletim, "aa Pedregulhoso", 20, list({"aa", "Pedregulhoso"})},

        {"paragrafos", paragrafos, "", 100, list({""})},
        {"paragrafos", paragrafos, "aa aa aa", AA_AA, list({"aa aa", "aa"})},
        {"paragrafos", paragrafos, "aa aa aa", AA_AA - 0.01, list({"aa", "aa", "aa"})},
        // a line break always ends a line
        {"paragrafos", paragrafos, "aa\naa", 1000, list({"aa", "aa"})},
        {"paragrafos", paragrafos, "aa\r\naa\raa", 1000, list({"aa", "aa", "aa"})},
        // an empty paragraph is an empty line
        {"paragrafos", paragrafos, "aa\n\naa", 1000, list({"aa", "", "aa"})},
        {"paragrafos", paragrafos, "\n", 1000, list({"", ""})},
        // a run of blanks joins as one
        {"paragrafos", paragrafos, "aa  aa", 1000, list({"aa aa"})},
        // ends of a line are trimmed
        {"paragrafos", paragrafos, "  aa", 1000, list({"aa"})},
        {"paragrafos", paragrafos, "Pedregulhoso aa", 20, list({"Pedregulhoso", "aa"})},
        {"paragrafos", paragrafos, "aa Pedregulhoso", 20, list({"aa", "Pedregulhoso"})},

        {"mista", mista, "", 100, list({""})},
        {"mista", mista, "aa aa aa", AA_AA, list({"aa aa", "aa"})},
        // a tab is a blank
        {"mista", mista, "aa\taa\taa", AA_AA, list({"aa aa", "aa"})},
        {"mista", mista, "aa\n\naa", 1000, list({"aa", "", "aa"})},
        // A word wider than the line is cut letter by letter, then the next words follow.
        {"mista", mista, "aaaaa aa", 2 * A + 0.001, list({"aa", "aa", "a", "aa"})},
        {"mista", mista, "aa aaaaa", 3 * A + 0.001, list({"aa", "aaa", "aa"})},
        {"mista", mista, "aaa", 1, list({"a", "a", "a"})},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.quebra(u8(c.texto), Font::Helvetica, 10, c.largura), c.esperado)
            << c.regra << ": " << c.texto;
    const QStringList l = quebrar_paragrafos_partindo(u8("🙂🙂🙂"), Font::Helvetica, 10, 1);
    EXPECT_EQ(l.join(QString()), u8("🙂🙂🙂"));
    EXPECT_TRUE(caracteres_inteiros(l));
}

// A depth and its unit wrap as one word under every rule: a line never ends
// with "5,45" and the next starts with "m"; the lines keep a plain blank,
// measured as before.
TEST(Quebrar, NumeroEUnidadeNaMesmaLinha) {
    const QString texto = u8("Prof. 5,45 m");
    // Room for "Prof. 5,45" but not for the unit after it.
    const double w = largura(u8("Prof. 5,45")) + 1;
    ASSERT_LT(w, largura(texto));
    const QStringList esperado = list({"Prof.", "5,45 m"});
    EXPECT_EQ(quebrar(texto, Font::Helvetica, 10, w), esperado);
    EXPECT_EQ(quebrar_partindo(texto, Font::Helvetica, 10, w), esperado);
    EXPECT_EQ(quebrar_paragrafos(texto, Font::Helvetica, 10, w), esperado);
    EXPECT_EQ(quebrar_paragrafos_partindo(texto, Font::Helvetica, 10, w), esperado);
    EXPECT_EQ(distribuir(texto, Font::Helvetica, 10, {w, w}), esperado);
    EXPECT_EQ(linhas(texto, Font::Helvetica, 10, w, 3), esperado);
    EXPECT_EQ(palavras(texto, Font::Helvetica, 10, w), esperado);
    // The joined pair is measured as the blank it is drawn with.
    EXPECT_EQ(quebrar(texto, Font::Helvetica, 10, largura(texto)), QStringList{texto});
    // Prose around numbers still breaks at its blanks.
    EXPECT_EQ(quebrar(u8("5 metros"), Font::Helvetica, 10, largura(u8("metros")) + 1), list({"5", "metros"}));
}

TEST(Quebrar, BoreholeLogFormMeasuresInTheGivenFont) {
    const QString t = u8("Argila siltosa, muito mole, cinza escura, com matéria orgânica");
    const double limit = 100;
    for (Font f : {Font::Helvetica, Font::HelveticaBold, Font::HelveticaOblique}) {
        const QStringList lines = quebrar(t, f, 6.4, limit);
        EXPECT_EQ(lines.join(' '), t);
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_LE(Canvas::string_width(lines[i], f, 6.4), limit) << lines[i].toStdString();
            // Greedy: the next line's first word would not have fitted.
            if (i + 1 < lines.size()) {
                EXPECT_GT(Canvas::string_width(lines[i] + ' ' + lines[i + 1].section(' ', 0, 0), f, 6.4),
                          limit);
            }
        }
    }
    EXPECT_GT(quebrar(t, Font::HelveticaBold, 6.4, limit).size(), 1);
}

TEST(Distribuir, TextoPelasLinhas) {
    const auto f = Font::Helvetica;
    const double larg_a = Canvas::string_width(QStringLiteral("aaaa"), f, 10);
    const double larg_2 = Canvas::string_width(QStringLiteral("aa aa"), f, 10) + 0.1;
    const struct {
        const char* nome;
        QString texto;
        std::vector<double> larguras;
        QStringList esperado;
    } casos[] = {
        {"vazio", QString(), {100}, {}},
        {"brancos", QStringLiteral("  \n "), {100}, {}},
        {"cabe", QStringLiteral(" aa   aa "), {larg_2}, {"aa aa"}},
        {"quebra nos brancos", QStringLiteral("aa aa aa"), {larg_2, larg_2}, {"aa aa", "aa"}},
        {"cada linha com sua largura",
         QStringLiteral("aa aa aa aa aa"),
         {larg_2, 1000},
         {"aa aa", "aa aa aa"}},
        {"linha nova do texto", QStringLiteral("aa\n\naa"), {100, 100, 100}, {"aa", "", "aa"}},
        {"palavra longa cortada",
         QStringLiteral("aaaaaaaaaa"),
         {larg_a + 0.1, larg_a + 0.1, larg_a + 0.1},
         {"aaaa", "aaaa", "aa"}},
        {"falta espaco", QStringLiteral("aa aa aa aa aa"), {larg_2, larg_2}, {"aa aa", "aa…"}},
        {"emoji nao e partido",
         QStringLiteral("a🙂a🙂a"),
         {0.1, 0.1, 0.1, 0.1, 0.1},
         {"a", "🙂", "a", "🙂", "a"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(distribuir(c.texto, f, 10, c.larguras), c.esperado);
    }
}

TEST(Quebrar, SplitFormCutsOnlyTheWordsWiderThanTheLine) {
    struct Caso {
        const char* texto;
        double largura;
        QStringList palavras, linhas;
    };
    const Caso casos[] = {
        {"", 100, {}, list({""})},
        {"aa aa aa", AA_AA, list({"aa", "aa", "aa"}), list({"aa aa", "aa"})},
        // A piece holds as many letters as fit; the pieces then wrap like words.
        {"aaaaa aa", 2 * A + 0.001, list({"aa", "aa", "a", "aa"}), list({"aa", "aa", "a", "aa"})},
        {"aaaaa", 3 * A + 0.001, list({"aaa", "aa"}), list({"aaa", "aa"})},
        {"aaaa\taa", 1000, list({"aaaa", "aa"}), list({"aaaa aa"})},
        // Narrower than one letter: one letter a piece, the text still moves on.
        {"aaa", 1, list({"a", "a", "a"}), list({"a", "a", "a"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(palavras(u8(c.texto), Font::Helvetica, 10, c.largura), c.palavras);
        EXPECT_EQ(quebrar_partindo(u8(c.texto), Font::Helvetica, 10, c.largura), c.linhas);
    }
    // Characters outside the basic plane stay whole, however narrow the line.
    const QStringList p = palavras(u8("γ🙂φ🙂🙂"), Font::Helvetica, 10, 1);
    EXPECT_EQ(p.join(QString()), u8("γ🙂φ🙂🙂"));
    EXPECT_EQ(p.size(), 5);
    EXPECT_TRUE(caracteres_inteiros(p));
}

TEST(Linhas, LimitedToACountWithTheMarkOnTheLastKept) {
    struct Caso {
        const char* texto;
        int max;
        const char* marca;
        QStringList esperado;
    };
    const double w = AA_AA + 0.001;
    const Caso casos[] = {
        {"aa aa aa aa", 3, "…", list({"aa aa", "aa aa"})},  // room enough: nothing marked
        {"aa aa aa aa", 2, "…", list({"aa aa", "aa aa"})},
        {"aa aa aa aa aa", 2, "…", list({"aa aa", "aa…"})},  // cut back to a whole fit
        {"aa aa aa aa aa", 1, "…", list({"aa…"})},
        {"aa aa aa aa aa", 2, " …", list({"aa aa", "aa …"})},  // a mark set apart keeps its blank
        {"aa aa aa", 0, "…", {}},
        {"aa aa aa", -3, "…", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + std::to_string(c.max));
        const QStringList l = linhas(u8(c.texto), Font::Helvetica, 10, w, c.max, u8(c.marca));
        EXPECT_EQ(l, c.esperado);
        for (const QString& x : l) EXPECT_LE(largura(x), w);
    }
}

TEST(Elidir, CutsToTheWidthWithTheMark) {
    struct Caso {
        const char* nome;
        QString texto;
        double largura;
        bool ja_cortado;
        QString marca, esperado;
    };
    const double reticencias = largura(RETICENCIAS);
    const Caso casos[] = {
        {"cabe", u8("aaaa"), 4 * A + 0.001, false, RETICENCIAS, u8("aaaa")},
        {"cortado", u8("aaaaa"), 3 * A + reticencias + 0.001, false, RETICENCIAS, u8("aaa…")},
        {"ja cortado sempre marcado", u8("aa"), 1000, true, RETICENCIAS, u8("aa…")},
        {"uma marca so", u8("aa…"), 1000, true, RETICENCIAS, u8("aa…")},
        {"sem branco antes da marca", u8("aa aaa"), 3 * A + reticencias + 0.001, false, RETICENCIAS,
         u8("aa…")},
        {"marca separada", u8("aa aa"), 1000, true, u8(" …"), u8("aa aa …")},
        {"so a marca", u8("aaaa"), reticencias + 0.001, false, RETICENCIAS, RETICENCIAS},
        {"nem a marca", u8("aaaa"), reticencias - 0.01, false, RETICENCIAS, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(elidir(c.texto, Font::Helvetica, 10, c.largura, c.ja_cortado, c.marca), c.esperado);
    }
    // A character outside the basic plane is dropped whole or kept whole.
    const QString emoji = u8("a🙂🙂🙂🙂");
    for (double w = 0; w < largura(emoji); w += 1) {
        const QString e = elidir(emoji, Font::Helvetica, 10, w);
        EXPECT_LE(largura(e), w);
        if (e.isEmpty()) continue;
        EXPECT_TRUE(e.endsWith(RETICENCIAS));
        EXPECT_FALSE(e.chopped(1).endsWith(QChar(0xD83D))) << w;  // no high half left before the mark
    }
}

TEST(CortarCaracteres, ByCountNeverInsideACharacter) {
    struct Caso {
        QString texto;
        qsizetype limite, n;
        QString esperado;
    };
    const Caso casos[] = {
        {u8("abcdef"), 6, 3, u8("abcdef")},       {u8("abcdefg"), 6, 3, u8("abc…")},
        {u8("ab🙂defg"), 6, 3, u8("ab…")},  // the pair at the cut is left out, not halved
        {u8("a🙂defgh"), 6, 3, u8("a🙂…")}, {QString(), 0, 0, QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cortar_caracteres(c.texto, c.limite, c.n), c.esperado) << c.texto.toStdString();
}

TEST(Ajustar, ReducesDownToTheFloorThenCuts) {
    const QString t = u8("aaaaaaaaaa");  // 55.6 at size 10
    struct Caso {
        const char* nome;
        double largura, minimo;
        QString texto;
        double tamanho;
    };
    const Caso casos[] = {
        {"cabe", 60, 7, t, 10},
        {"sem reducao", 50, 10, elidir(t, Font::Helvetica, 10, 50), 10},
        // Steps of a quarter point: 9.0 gives 50.04, too wide; 8.75 gives 48.65.
        {"reduzido", 50, 7, t, 8.75},
        {"no piso e cortado", 30, 7, elidir(t, Font::Helvetica, 7, 30), 7},
        {"piso entre passos", 50, 8.9, elidir(t, Font::Helvetica, 8.9, 50), 8.9},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Ajuste a = ajustar(t, Font::Helvetica, 10, c.largura, c.minimo);
        EXPECT_EQ(a.texto, c.texto);
        EXPECT_DOUBLE_EQ(a.tamanho, c.tamanho);
        EXPECT_LE(largura(a.texto, Font::Helvetica, a.tamanho), c.largura);
    }
    EXPECT_TRUE(ajustar(t, Font::Helvetica, 10, 30, 7).texto.endsWith(RETICENCIAS));
}

TEST(Reduzido, FillsTheWidthWithoutAFloor) {
    const QString t = u8("aaaaaaaaaa");  // 55.6 at size 10
    EXPECT_DOUBLE_EQ(reduzido(t, Font::Helvetica, 10, 60), 10);
    EXPECT_DOUBLE_EQ(reduzido(t, Font::Helvetica, 10, largura(t)), 10);
    EXPECT_NEAR(reduzido(t, Font::Helvetica, 10, 27.8), 5, 1e-9);
    EXPECT_DOUBLE_EQ(reduzido(QString(), Font::Helvetica, 10, 0), 10);
}

TEST(Escrever, DrawsTheFittedLineWhereItsAlignmentSays) {
    const QString t = u8("aaaaaaaaaa");  // 55.6 at size 10
    struct Caso {
        Align a;
        double largura, minimo;
        double tamanho;
    };
    const Caso casos[] = {
        {Align::Left, 60, 0, 10},
        {Align::Centre, 50, 7, 8.75},
        {Align::Right, 30, 7, 7},
        {Align::Left, 30, 0, 8},  // no floor given: the shared one, 80 % of the size
    };
    for (const auto& c : casos) {
        Canvas canvas(true);
        const double w = escrever(canvas, 100, 50, c.largura, t, Font::HelveticaBold, 10, c.a, c.minimo);
        ASSERT_EQ(canvas.operations().size(), 1u);
        const auto& op = canvas.operations().front();
        EXPECT_EQ(op.kind, OpKind::Text);
        EXPECT_EQ(op.font, Font::HelveticaBold);
        EXPECT_DOUBLE_EQ(op.size, c.tamanho);
        EXPECT_EQ(op.align, c.a);
        EXPECT_EQ(op.text, ajustar(t, Font::HelveticaBold, 10, c.largura, c.minimo > 0 ? c.minimo : 8).texto);
        EXPECT_DOUBLE_EQ(w, op.width);
        EXPECT_LE(w, c.largura);
    }
}

TEST(Escrever, InAStyleTakesItsColourAndFace) {
    const auto estilo = taludex::pdf::text_style(Font::HelveticaOblique, 10, QStringLiteral("#0B4EA2"));
    Canvas canvas(true);
    canvas.set_fill_color(QStringLiteral("#FF0000"));
    const double w = escrever(canvas, 10, 20, 50, u8("aaaaaaaaaa"), estilo, Align::Right, 7);
    ASSERT_EQ(canvas.operations().size(), 1u);
    const auto& op = canvas.operations().front();
    EXPECT_EQ(op.fill_color, estilo.color);
    EXPECT_EQ(op.font, Font::HelveticaOblique);
    EXPECT_DOUBLE_EQ(op.size, 8.75);
    EXPECT_EQ(op.align, Align::Right);
    EXPECT_DOUBLE_EQ(w, op.width);
}

namespace {

// The cut as measuring every shortened start again would make it: the
// slow, obvious form the fitting must agree with.
QString elidir_medindo(const QString& texto, double tamanho, double w) {
    if (Canvas::string_width(texto, Font::Helvetica, tamanho) <= w) return texto;
    QString s = texto;
    while (!s.isEmpty() && Canvas::string_width(s.trimmed() + RETICENCIAS, Font::Helvetica, tamanho) > w)
        s.chop(s.size() > 1 && s.back().isLowSurrogate() ? 2 : 1);
    if (Canvas::string_width(s.trimmed() + RETICENCIAS, Font::Helvetica, tamanho) > w) return {};
    return s.trimmed() + RETICENCIAS;
}

}  // namespace

// Widths are added up once per text, not measured again per piece: at every
// width, the cut and the lines are what measuring each piece gives, for
// texts with blanks at the ends, accents, Greek letters, symbols drawn as
// shapes, characters outside the basic plane and line breaks of every kind.
TEST(Elidir, AgreesWithMeasuringEveryPieceAtEveryWidth) {
    const QString textos[] = {
        u8("  Argila siltosa, mole  "),   u8("γ = 18 kN/m³ · φ ≤ 30° → ▼ ok ✓"),
        u8("a🙂b🙂🙂c d"),          u8("linha\r\nnova\rpor\ttab\u00a0nbsp"),
        u8("0,10–1,00 l/min.m/(kg/cm²)"), QString(),
    };
    for (const QString& t : textos) {
        const double total = Canvas::string_width(t, Font::Helvetica, 7);
        for (double w = 0; w <= total + 2; w += 0.37) {
            SCOPED_TRACE(t.toStdString() + " @ " + std::to_string(w));
            EXPECT_EQ(elidir(t, Font::Helvetica, 7, w), elidir_medindo(t, 7, w));
            // A line fits, or is one character wider than the whole line.
            for (const QString& l : quebrar_partindo(t, Font::Helvetica, 7, w))
                if (l.toUcs4().size() > 1) {
                    EXPECT_LE(Canvas::string_width(l, Font::Helvetica, 7), w) << l.toStdString();
                }
        }
    }
}

// A pasted text of 70,000 characters is cut to its lines and to one line
// like any other: every piece fits and the text is read in order.
TEST(Linhas, AVeryLongTextIsCutLikeAShortOne) {
    QString t;
    while (t.size() < 70000)
        t += u8("Areia fina siltosa, pouco compacta, cinza. ") + QString(60, QChar(u'ã')) + ' ';
    const QStringList l = linhas(t, Font::Helvetica, 6.4, 171.3, 4);
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l.back().endsWith(RETICENCIAS));
    const auto sem_brancos = [](QString s) { return s.remove(' '); };
    EXPECT_TRUE(sem_brancos(t).startsWith(sem_brancos(l.mid(0, 3).join(QString()))));
    for (const QString& x : l) EXPECT_LE(Canvas::string_width(x, Font::Helvetica, 6.4), 171.3);
    const Ajuste a = ajustar(t, Font::Helvetica, 7, 120, 5.6);
    EXPECT_DOUBLE_EQ(a.tamanho, 5.6);
    EXPECT_TRUE(a.texto.endsWith(RETICENCIAS));
    EXPECT_TRUE(t.startsWith(a.texto.chopped(1)));
    EXPECT_LE(Canvas::string_width(a.texto, Font::Helvetica, 5.6), 120);
}

// One rule for every cell: the text at its size when it fits the cell less
// 1 pt each side, else reduced down to 80 % of its size, only then cut. A
// text that fits only closer to the rules than its usual inset moves towards
// them before it shrinks.
TEST(Celula, ShrinksBeforeItCutsAndKeepsOffTheRules) {
    const QString t = u8("aaaaaaaaaa");  // 55.6 at size 10
    struct Caso {
        const char* nome;
        double largura;  // of the cell
        Align a;
        double recuo;
        double tamanho;  // as drawn
        bool cortado;
        double ancora;  // x the text is drawn at, the cell starting at 100
    };
    const double w10 = largura(t);
    const Caso casos[] = {
        {"cabe com o recuo", w10 + 10, Align::Left, 4, 10, false, 104},
        {"cabe so perto da borda", w10 + 4, Align::Left, 4, 10, false, 100 + 3},
        {"cabe exatamente", w10 + 2, Align::Right, 4, 10, false, 100 + w10 + 2 - 1},
        {"reduzido", w10 * 0.9 + 2, Align::Centre, 1, 9, false, 100 + (w10 * 0.9 + 2) / 2},
        {"no piso", w10 * 0.8 + 2, Align::Left, 1, 8, false, 101},
        {"cortado no piso", w10 * 0.8 + 1.9, Align::Left, 1, 8, true, 101},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Ajuste aj = ajustar_celula(t, Font::Helvetica, 10, c.largura);
        EXPECT_NEAR(aj.tamanho, c.tamanho, 1e-9);
        EXPECT_EQ(aj.texto.endsWith(RETICENCIAS), c.cortado);
        Canvas canvas(true);
        const auto estilo = taludex::pdf::text_style(Font::Helvetica, 10, QStringLiteral("#0B4EA2"));
        celula(canvas, 100, c.largura, 50, t, estilo, c.a, c.recuo);
        const auto& op = canvas.operations().back();
        EXPECT_EQ(op.text, aj.texto);
        EXPECT_NEAR(op.size, aj.tamanho, 1e-9);
        EXPECT_NEAR(op.x, c.ancora, 1e-9);
        EXPECT_GE(op.left, 100 + FOLGA - 1e-9);
        EXPECT_LE(op.left + op.width, 100 + c.largura - FOLGA + 1e-9);
    }
}

// A title takes a second line before it shrinks, and shrinks before it is cut.
TEST(EmLinhas, WrapsThenShrinksThenCuts) {
    const QString t = u8("aa aa aa aa");  // "aa aa" is 25.02 at size 10
    struct Caso {
        const char* nome;
        double largura;
        int max;
        QStringList linhas;
        double tamanho;
    };
    const Caso casos[] = {
        {"uma linha", 1000, 2, list({"aa aa aa aa"}), 10},
        {"duas linhas no tamanho", AA_AA, 2, list({"aa aa", "aa aa"}), 10},
        {"reduzido para caber em duas", AA_AA * 0.9, 2, list({"aa aa", "aa aa"}), 9},
        {"uma so linha reduzida", largura(t) * 0.85, 1, list({"aa aa aa aa"}), 8.5},
        {"cortado no piso", AA_AA * 0.8 - 0.01, 2, list({"aa", "aa…"}), 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const AjusteLinhas a = em_linhas(t, Font::Helvetica, 10, c.largura, c.max);
        EXPECT_EQ(a.linhas, c.linhas);
        EXPECT_NEAR(a.tamanho, c.tamanho, 1e-9);
        for (const QString& l : a.linhas) EXPECT_LE(largura(l, Font::Helvetica, a.tamanho), c.largura);
    }
}

// Labels down a column: at their place while there is room; pushed the least
// their neighbours ask, with a leader; shortened when the column is short of
// room; runs of layers thinner than a line merged into one note; never over
// a reserved span, never over each other.
TEST(Colocar, LabelsBesideAScaleNeverOverlap) {
    struct Caso {
        const char* nome;
        std::vector<Rotulo> rotulos;
        std::vector<std::pair<double, double>> reservados;
        double base;
        int notas;     // labels that draw the note
        int cortados;  // labels drawn with fewer lines than they have
        int guias;     // labels away from their place
    };
    const Caso casos[] = {
        {"cada um no seu lugar", {{700, 50, 2}, {640, 50, 4}, {560, 50, 1}}, {}, 100, 0, 0, 0},
        {"empurrados", {{700, 2, 2}, {698, 2, 2}, {696, 2, 2}}, {}, 100, 0, 0, 2},
        {"encurtados", {{700, 20, 4}, {680, 20, 4}, {660, 20, 4}}, {}, 700 - 3 * (2 * 10 + 1) - 1, 0, 3, 2},
        // A run of thin neighbours becomes one note, longest run first, as
        // far as room asks.
        {"delgadas numa nota",
         {{700, 2, 1}, {698, 2, 1}, {696, 2, 1}, {694, 2, 1}, {692, 50, 1}, {640, 2, 1}, {638, 50, 1}},
         {},
         700 - 4 * 11,  // all four left are pushed together, up from the column's foot
         1,
         0,
         3},
        {"delgadas numa nota",
         {{700, 2, 1}, {698, 2, 1}, {696, 2, 1}, {694, 2, 1}, {692, 50, 1}},
         {},
         700 - 2 * 11,
         1,
         0,
         1},
        {"reserva primeiro", {{700, 50, 1}, {650, 50, 1}}, {{660, 600}}, 100, 0, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ColunaRotulos col;
        col.topo = 700;
        col.base = c.base;
        col.passo = 10;
        col.folga = 1;
        col.max_linhas = 4;
        col.reservados = c.reservados;
        const auto l = colocar(c.rotulos, col);
        ASSERT_EQ(l.size(), c.rotulos.size());
        int notas = 0, cortados = 0, guias = 0, mostrados = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i].linhas == 0) continue;
            ++mostrados;
            notas += l[i].nota;
            cortados += l[i].cortado;
            guias += l[i].guia;
            EXPECT_EQ(l[i].guia, std::abs(l[i].y - c.rotulos[i].y) > 0.5);
            EXPECT_LE(l[i].y, col.topo + 1e-9);
            EXPECT_GE(l[i].y - l[i].linhas * col.passo, c.base - 1e-9);
            for (const auto& [alto, baixo] : c.reservados)
                EXPECT_TRUE(l[i].y - l[i].linhas * col.passo >= alto - 1e-9 ||
                            l[i].y <= baixo - col.folga + 1e-9);
            for (size_t j = i + 1; j < l.size(); ++j)
                if (l[j].linhas > 0) {
                    EXPECT_GE(l[i].y - l[i].linhas * col.passo - col.folga, l[j].y - 1e-9) << i << " " << j;
                }
        }
        EXPECT_EQ(notas, c.notas);
        EXPECT_EQ(cortados, c.cortados);
        EXPECT_EQ(guias, c.guias);
        // Every label is drawn or stands in a note.
        int na_nota = 0;
        for (const auto& x : l) na_nota += int(x.na_nota.size());
        EXPECT_EQ(mostrados - notas + na_nota, int(c.rotulos.size()));
        // What the notes stand for, for the table they send the reader to:
        // every label merged away, each once.
        const std::vector<int> listados = nas_notas(l);
        EXPECT_EQ(int(listados.size()), na_nota);
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(std::count(listados.begin(), listados.end(), int(i)),
                      l[i].linhas == 0 || l[i].nota ? 1 : 0)
                << i;
    }
}

// The stacking is the nearest one: a block moves only as far as its
// neighbours make it, and blocks pushed off the page's edge come back in.
TEST(Colocar, BlocksMoveAsLittleAsTheirNeighboursAllow) {
    EXPECT_EQ(afastar({700, 600}, {10, 10}, 750, 100), (std::vector<double>{700, 600}));
    const auto y = afastar({500, 500}, {10, 10}, 750, 100);
    EXPECT_DOUBLE_EQ(y[0], 505);
    EXPECT_DOUBLE_EQ(y[1], 495);
    EXPECT_EQ(afastar({760, 755, 750}, {10, 10, 10}, 750, 100), (std::vector<double>{750, 740, 730}));
    EXPECT_EQ(afastar({105, 104}, {10, 10}, 750, 100), (std::vector<double>{120, 110}));
}
