/*
 * Pulls the few fields of the works list out of the registry text in one pass, without building a
 * JSON tree. A stack of open containers gives each value a role, taken from its parent's role and
 * the member name just read; that role decides whether the value is stored, counted or merely
 * checked. The parsing methods share one cursor, which they advance past what they accept, and
 * report failure with false. One failure anywhere drops the whole result, so a caller gets a
 * complete list or nothing.
 */
#include "taludex_obras_listagem.h"

#include <charconv>
#include <cstring>
#include <string>

#include "taludex_arquivo.h"

namespace taludex::obras {

namespace {

// What a JSON value is to the listing, decided by where it stands.
enum class Papel : unsigned char { Topo, Obras, Registro, Contrato, Furos, Outro };

// One open container: objeto tells which bracket must close it and whether names precede its
// values, papel how its children are treated.
struct Quadro {
    bool objeto;
    Papel papel;
};

// A plain range test, since std::isdigit is undefined for the negative char values that non-ASCII
// bytes can give.
bool digito(char c) {
    return c >= '0' && c <= '9';
}

// Writes a code point that escape has already cleared of surrogates. U+00E9 takes the two-byte
// branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void acrescentar_utf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}

// One pass over the text, iterative so that no nesting depth can exhaust the
// stack. Strings are decoded only where the listing keeps them.
class Varredura {
public:
    // The text need not end in a zero byte, so each read through p must come after a check against
    // fim.
    explicit Varredura(std::string_view t) : p(t.data()), fim(t.data() + t.size()) {}

    // Meant for one run per object, as success moves itens out. For {"obras":[{"id":"a"}]} the
    // outer loop opens three containers and reads "a", then the inner loop closes all three and
    // finds the end of the text.
    std::optional<std::vector<ItemObra>> executar() {
        if (fim - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
        for (;;) {
            // A value is expected here.
            espacos();
            if (p == fim) return std::nullopt;
            const char c = *p;
            Papel papel;
            if (!papel_do_valor(c, papel)) return std::nullopt;
            if (c == '{' || c == '[') {
                // The whole-file reader refuses text nested deeper than this.
                if (pilha.size() >= std::size_t(io::PROFUNDIDADE_MAXIMA)) return std::nullopt;
                ++p;
                pilha.push_back({c == '{', papel});
                if (papel == Papel::Registro) {
                    itens.emplace_back();
                    item = itens.size() - 1;
                }
                // An empty container is closed here, because past this point an object must give a
                // name and an array a value. That is also why a trailing comma, as in [1,], is
                // refused.
                espacos();
                if (p < fim && *p == (c == '{' ? '}' : ']')) {
                    ++p;
                    fechar();
                } else if (c == '{') {
                    if (!ler_chave()) return std::nullopt;
                    continue;
                } else {
                    continue;
                }
            } else if (!escalar()) {
                return std::nullopt;
            }
            // A value has ended: close what it ends, up to the next value.
            for (;;) {
                espacos();
                // The top object has closed, so anything but blanks after it makes the text
                // invalid.
                if (pilha.empty()) {
                    if (p != fim) return std::nullopt;
                    return std::move(itens);
                }
                if (p == fim) return std::nullopt;
                if (*p == ',') {
                    ++p;
                    // In an object the comma must lead to a new name; in an array the next value
                    // follows directly.
                    if (pilha.back().objeto && !ler_chave()) return std::nullopt;
                    break;
                }
                if (*p != (pilha.back().objeto ? '}' : ']')) return std::nullopt;
                ++p;
                fechar();
            }
        }
    }

private:
    const char* p;
    const char* fim;
    std::vector<Quadro> pilha;
    std::vector<ItemObra> itens;
    std::string chave;  // the member name just read
    std::string valor;  // a kept string, decoded
    // Index in itens of the record being read, SIZE_MAX outside a record. An index stays valid
    // when the vector grows, where a pointer would not.
    std::size_t item = SIZE_MAX;

    void espacos() {
        while (p < fim && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    // Called once the cursor is past the closing bracket. Leaving a record resets item, so later
    // strings cannot land in it.
    void fechar() {
        if (pilha.back().papel == Papel::Registro) item = SIZE_MAX;
        pilha.pop_back();
    }

    // Must run exactly once before each value, since it also clears repeated members and counts
    // boreholes. It returns false where the listing needs another type: the top must be an object
    // and "obras" an array, as interpretar demands. chave is current here whenever the parent is
    // an object, because ler_chave has just run.
    bool papel_do_valor(char c, Papel& papel) {
        papel = Papel::Outro;
        if (pilha.empty()) {
            papel = Papel::Topo;
            return c == '{';
        }
        switch (pilha.back().papel) {
            case Papel::Topo:
                if (chave == "obras") {
                    if (c != '[') return false;
                    papel = Papel::Obras;
                    itens.clear();  // a repeated member counts as its last value
                }
                break;
            case Papel::Obras:
                // An element that is not an object stays Outro and gives no entry: [{"id":"a"}, 5]
                // lists one work.
                if (c == '{') papel = Papel::Registro;
                break;
            case Papel::Registro:
                // Clearing comes before the type is looked at, so a later "contrato": null also
                // wipes what an earlier contract gave.
                esquecer(chave);
                if (c == '{' && chave == "contrato")
                    papel = Papel::Contrato;
                else if (c == '[' && chave == "furos")
                    papel = Papel::Furos;
                break;
            case Papel::Contrato:
                esquecer(chave);
                break;
            case Papel::Furos:
                // Counts direct elements whatever their type, so [{}, {}, null] gives 3. Lists
                // inside a borehole have the role Outro and add nothing.
                if (item != SIZE_MAX) ++itens[item].n_furos;
                break;
            default:
                break;
        }
        return true;
    }

    // A member read again replaces what its earlier value gave, as in the
    // whole-file reader, where the last of repeated names counts.
    void esquecer(const std::string& membro) {
        if (item == SIZE_MAX) return;
        ItemObra& it = itens[item];
        // The parent's role separates the two sets of names; the else branch is the contract, the
        // other role that calls this. With "id":"a" followed by "id":5 the id ends empty, as a
        // number has no destination.
        if (pilha.back().papel == Papel::Registro) {
            if (membro == "id") it.id.clear();
            if (membro == "updated_at") it.updated_at.reset();
            if (membro == "contrato") {
                it.referencia.clear();
                it.cliente.clear();
                it.obra.clear();
            }
            if (membro == "furos") it.n_furos = 0;
        } else {
            if (membro == "referencia") it.referencia.clear();
            if (membro == "cliente") it.cliente.clear();
            if (membro == "obra") it.obra.clear();
        }
    }

    // Where a string value standing here goes in the listing, if anywhere.
    QString* destino() {
        // The pointer returned refers into itens and holds until the next record is added, which
        // cannot happen while a string is being read.
        if (item == SIZE_MAX || pilha.empty()) return nullptr;
        ItemObra& it = itens[item];
        switch (pilha.back().papel) {
            case Papel::Registro:
                if (chave == "id") return &it.id;
                // emplace makes the time present even if the string is empty; a value of another
                // type leaves it unset, and listar then sorts the record last.
                if (chave == "updated_at") return &it.updated_at.emplace();
                break;
            case Papel::Contrato:
                if (chave == "referencia") return &it.referencia;
                if (chave == "cliente") return &it.cliente;
                if (chave == "obra") return &it.obra;
                break;
            default:
                break;
        }
        return nullptr;
    }

    // Leaves the cursor just after the colon. chave is cleared first because texto appends.
    bool ler_chave() {
        espacos();
        if (p == fim || *p != '"') return false;
        chave.clear();
        if (!texto(&chave)) return false;
        espacos();
        if (p == fim || *p != ':') return false;
        ++p;
        return true;
    }

    bool escalar() {
        switch (*p) {
            case '"': {
                // The destination is settled before the string is read, so one that the listing
                // does not keep is checked without being copied.
                QString* d = destino();
                if (!d) return texto(nullptr);
                valor.clear();
                if (!texto(&valor)) return false;
                *d = QString::fromUtf8(valor.data(), qsizetype(valor.size()));
                return true;
            }
            case 't':
                return literal("true");
            case 'f':
                return literal("false");
            case 'n':
                return literal("null");
            // Whatever starts no other value comes here too, and numero refuses it, for instance a
            // stray bracket.
            default:
                return numero();
        }
    }

    // What follows the word is not checked here: in "truex" the x is refused by executar, which
    // expects a comma or a closing bracket.
    bool literal(const char* l) {
        const std::size_t n = std::strlen(l);
        if (std::size_t(fim - p) < n || std::memcmp(p, l, n) != 0) return false;
        p += n;
        return true;
    }

    // Needs at least one digit, which is what refuses "1." and "1e".
    bool digitos() {
        if (p == fim || !digito(*p)) return false;
        while (p < fim && digito(*p)) ++p;
        return true;
    }

    bool numero() {
        const char* ini = p;
        if (*p == '-') ++p;
        if (p == fim) return false;
        const char* inteiro = p;
        // A leading zero ends the integer part, so in "012" the 1 is left over and executar
        // refuses it.
        if (*p == '0')
            ++p;
        else if (!digitos())
            return false;
        // With no exponent and at most 300 integer digits the value stays below 1e300, within a
        // double's range of about 1.8e308, so the conversion can be skipped.
        const std::ptrdiff_t n_inteiro = p - inteiro;
        if (p < fim && *p == '.') {
            ++p;
            if (!digitos()) return false;
        }
        bool expoente = false;
        if (p < fim && (*p == 'e' || *p == 'E')) {
            expoente = true;
            ++p;
            if (p < fim && (*p == '+' || *p == '-')) ++p;
            if (!digitos()) return false;
        }
        // A number too large for a double is refused, as the full reader
        // refuses it; one too small merely becomes zero.
        if (expoente || n_inteiro > 300) {
            double v;
            // from_chars reports overflow and underflow with the same code and leaves v unset, so
            // grande has to tell them apart from the text.
            const auto r = std::from_chars(ini, p, v);
            if (r.ec == std::errc::result_out_of_range && grande(inteiro, p)) return false;
        }
        return true;
    }

    // Whether the (valid) number from its first digit to `f` lies beyond 1
    // in magnitude, told from its digits and exponent alone.
    static bool grande(const char* d, const char* f) {
        // ordem is the power of ten of the leading digit: 3 for "1234", -3 for "0.001". The
        // exponent is added to it, so "1e400" gives 400 and is refused, while "1e-400" gives -400
        // and passes.
        long long ordem = 0;
        const char* q = d;
        if (*q == '0') {
            ++q;
            if (q < f && *q == '.') {
                ++q;
                ordem = -1;
                while (q < f && *q == '0') {
                    --ordem;
                    ++q;
                }
            }
        } else {
            while (q < f && digito(*q)) {
                ++ordem;
                ++q;
            }
            --ordem;
        }
        while (q < f && *q != 'e' && *q != 'E') ++q;
        if (q < f) {
            ++q;
            bool negativo = false;
            if (*q == '+' || *q == '-') negativo = *q++ == '-';
            long long e = 0;
            // Stopping once e reaches 100000 keeps it to six digits, so an endless exponent cannot
            // overflow the integer.
            for (; q < f && e < 100000; ++q) e = e * 10 + (*q - '0');
            ordem += negativo ? -e : e;
        }
        return ordem > 0;
    }

    // A string from its opening quote; `out`, when given, receives it decoded.
    bool texto(std::string* out) {
        // Steps over the quote, then takes runs of plain ASCII in one append and stops at bytes
        // that need a decision. With a null `out` the same checks apply and nothing is stored.
        ++p;
        for (;;) {
            const char* ini = p;
            while (p < fim) {
                const auto u = static_cast<unsigned char>(*p);
                if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) break;
                ++p;
            }
            if (out) out->append(ini, p);
            if (p == fim) return false;
            const auto u = static_cast<unsigned char>(*p);
            if (u == '"') {
                ++p;
                return true;
            }
            // JSON allows control characters in a string only in escaped form.
            if (u < 0x20) return false;
            if (u == '\\') {
                if (!escape(out)) return false;
                continue;
            }
            // Multi-byte characters are copied as they stand once utf8 has accepted them.
            const char* s = p;
            if (!utf8()) return false;
            if (out) out->append(s, p);
        }
    }

    // Reads the highest digit first: "00e9" gives 0xE9. On failure the cursor may stop midway,
    // which does no harm as the whole scan ends.
    bool hex4(char32_t& v) {
        if (fim - p < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i, ++p) {
            const char c = *p;
            v <<= 4;
            if (digito(c))
                v |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= char32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Starts on the backslash. For a quote, backslash or slash the character stands for itself, so
    // c is appended unchanged.
    bool escape(std::string* out) {
        ++p;
        if (p == fim) return false;
        char c = *p++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'u': {
                char32_t cp;
                if (!hex4(cp)) return false;
                // A high surrogate must be followed at once by an escaped low one. D83D with DE00
                // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (fim - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
                    p += 2;
                    char32_t baixo;
                    if (!hex4(baixo) || baixo < 0xDC00 || baixo > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    // A low surrogate without a high one before it has no UTF-8 form.
                    return false;
                }
                if (out) acrescentar_utf8(*out, cp);
                return true;
            }
            default:
                return false;
        }
        if (out) *out += c;
        return true;
    }

    // One well-formed multi-byte UTF-8 sequence (no overlong forms, no
    // surrogates, nothing above U+10FFFF).
    bool utf8() {
        const auto b = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
        const auto cont = [](unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return c >= lo && c <= hi;
        };
        const unsigned char c = b(0);
        const std::ptrdiff_t resta = fim - p;
        // Lead bytes C0 and C1 are left out because they could only begin overlong forms. In each
        // branch the length is tested first, so short-circuiting keeps the reads inside the text.
        if (c >= 0xC2 && c <= 0xDF) {
            if (resta < 2 || !cont(b(1))) return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // After E0 a second byte below A0 would be overlong; after ED one above 9F would
            // encode a surrogate.
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            if (resta < 3 || !cont(b(1), lo, hi) || !cont(b(2))) return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // After F0 a second byte below 90 would be overlong; after F4 one above 8F would
            // exceed U+10FFFF.
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            if (resta < 4 || !cont(b(1), lo, hi) || !cont(b(2)) || !cont(b(3))) return false;
            p += 4;
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

// The items own their strings, so the text may be released once this returns.
std::optional<std::vector<ItemObra>> ler_listagem(std::string_view texto) {
    return Varredura(texto).executar();
}

}  // namespace taludex::obras
