/*
 * Builds a cross-section: boreholes become columns of trechos, neighbouring columns are matched by
 * key, and the matches become polygons in station and elevation. montar refuses unusable input,
 * fills the columns, places them along the section, then calls juntar and entre for each
 * neighbouring pair. Columns must be complete and in station order before that, because joins and
 * polygons refer to columns and trechos by index. ajustar and desajustar only edit the list of
 * overrides, which takes effect when the section is built again. The result points into the
 * boreholes and mixed boreholes passed in, so these must outlive it.
 */
#include "taludex_secao.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "geotech/taludex_calc.h"
#include "geotech/taludex_intervalos.h"
#include "geotech/taludex_utm.h"

namespace taludex::secao {

namespace {

const QString ROCHA = QStringLiteral("rocha");

// The key on which layers merge and columns match. Spacing and case are evened out, so "Solo  A"
// and "solo a" are one unit; a layer with no unit typed goes by its family.
QString chave_de(const intervalos::Intervalo& iv) {
    const QString u = iv.camada ? iv.camada->unidade.simplified() : QString();
    return u.isEmpty() ? iv.familia : u.toLower();
}

// Falls back as chave_de does, but keeps the case as typed, since this text is not compared.
QString nome_de(const intervalos::Intervalo& iv) {
    const QString u = iv.camada ? iv.camada->unidade.simplified() : QString();
    return u.isEmpty() ? iv.padrao.label : u;
}

}  // namespace

// Merges neighbouring layers with equal keys: a, a, b over 0–2, 2–5 and 5–8 m give a from 0 to 5
// with layers {0, 1} and b from 5 to 8 with {2}. Name, family and pattern are the first merged
// layer's. Layer numbers count from the top down, not in the borehole's list order, and the
// overrides use the same numbers.
std::vector<Trecho> trechos(const models::Furo& f) {
    std::vector<Trecho> r;
    const auto ivs = intervalos::camadas(f);
    for (std::size_t i = 0; i < ivs.size(); ++i) {
        const auto& iv = ivs[i];
        const QString k = chave_de(iv);
        if (!r.empty() && r.back().chave == k) {
            r.back().base = std::max(r.back().base, iv.base);
            r.back().camadas.push_back(int(i));
            continue;
        }
        // A layer starting below the final depth comes with its base above its top; it is kept
        // with zero thickness, not a negative one.
        r.push_back({iv.topo, std::max(iv.base, iv.topo), k, nome_de(iv), iv.familia, iv.padrao, {int(i)}});
    }
    return r;
}

// Matches two key sequences without crossings. Forced joins cut the columns into blocks, and each
// block is matched by itself for the greatest number of equal keys, so the joins come out from the
// top down. A forced join may link different keys, and it stands even if an exclusion list holds
// one of its trechos.
std::vector<Juncao> correlacionar(const QStringList& esq, const QStringList& dir,
                                  const std::vector<Juncao>& forcadas, const std::vector<int>& excl_esq,
                                  const std::vector<int>& excl_dir) {
    const int n = int(esq.size()), m = int(dir.size());
    // The forced joins that keep the order, in order.
    std::vector<Juncao> ancoras;
    for (const auto& j : forcadas) {
        if (j.esquerda < 0 || j.direita < 0 || j.esquerda >= n || j.direita >= m) continue;
        // The earlier join in the list wins. After (0, 1), the join (1, 0) would cross it and (0,
        // 2) would use the left trecho twice, so both are dropped; (1, 2) stays.
        const bool cruza = std::any_of(ancoras.begin(), ancoras.end(), [&](const Juncao& a) {
            return (a.esquerda <= j.esquerda) != (a.direita <= j.direita) || a.esquerda == j.esquerda ||
                   a.direita == j.direita;
        });
        if (!cruza) ancoras.push_back(j);
    }
    // The blocks are cut walking down both columns. Sorting by the left index also sorts the right
    // one, because no two anchors cross.
    std::sort(ancoras.begin(), ancoras.end(),
              [](const Juncao& a, const Juncao& b) { return a.esquerda < b.esquerda; });
    const std::set<int> fora_e(excl_esq.begin(), excl_esq.end()), fora_d(excl_dir.begin(), excl_dir.end());

    std::vector<Juncao> r;
    // The longest common sequence of one block between anchors.
    auto bloco = [&](int e0, int e1, int d0, int d1) {
        const int a = std::max(0, e1 - e0), b = std::max(0, d1 - d0);
        // dp[i][j] is the most joins possible from i and j downwards. The extra row and column of
        // zeros let the last trechos read i + 1 and j + 1.
        std::vector<std::vector<int>> dp(a + 1, std::vector<int>(b + 1, 0));
        auto casa = [&](int i, int j) {
            return esq[e0 + i] == dir[d0 + j] && !fora_e.count(e0 + i) && !fora_d.count(d0 + j);
        };
        for (int i = a - 1; i >= 0; --i)
            for (int j = b - 1; j >= 0; --j)
                dp[i][j] = casa(i, j) ? dp[i + 1][j + 1] + 1 : std::max(dp[i + 1][j], dp[i][j + 1]);
        int i = 0, j = 0;
        // Walks the table from the top to recover the joins. On a tie the left trecho is skipped:
        // a, b, c against b, a, c could keep a or b, and gives b–b and c–c.
        while (i < a && j < b) {
            if (casa(i, j) && dp[i][j] == dp[i + 1][j + 1] + 1) {
                r.push_back({e0 + i, d0 + j});
                ++i, ++j;
            } else if (dp[i + 1][j] >= dp[i][j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    };
    int e = 0, d = 0;
    for (const auto& a : ancoras) {
        bloco(e, a.esquerda, d, a.direita);
        r.push_back(a);
        e = a.esquerda + 1;
        d = a.direita + 1;
    }
    bloco(e, n, d, m);
    return r;
}

// Keeps the order of `nomes`; an unknown name given twice is returned twice.
QStringList desconhecidos(const models::Projeto& projeto, const QStringList& nomes) {
    QStringList r;
    for (const auto& n : nomes)
        if (std::none_of(projeto.furos.begin(), projeto.furos.end(),
                         [&](const models::Furo& f) { return f.nome() == n; }))
            r << n;
    return r;
}

namespace {

double elev(const Coluna& c, double prof) {
    return c.cota - prof;
}

// The trecho of a column that gathers layer `camada`; -1 when none does.
int trecho_da_camada(const Coluna& c, int camada) {
    for (std::size_t t = 0; t < c.trechos.size(); ++t) {
        const auto& cs = c.trechos[t].camadas;
        if (std::find(cs.begin(), cs.end(), camada) != cs.end()) return int(t);
    }
    return -1;
}

QStringList chaves(const Coluna& c) {
    QStringList k;
    for (const auto& t : c.trechos) k << t.chave;
    return k;
}

// An override between `a` and `b` read in that order: the trechos it names,
// -1 for a side it leaves out (pinching out) and -2 for a layer the column
// does not have; nothing when it is not of this pair.
std::optional<Juncao> do_par(const models::LigacaoSecao& x, const Coluna& a, const Coluna& b) {
    QString fa = x.furo_a, fb = x.furo_b;
    int ca = x.camada_a, cb = x.camada_b;
    // An override stored for (B, A) serves the pair (A, B) too. Names and layers are swapped
    // together so that each layer stays with its borehole.
    if (fa == b.nome && fb == a.nome) {
        std::swap(fa, fb);
        std::swap(ca, cb);
    }
    if (fa != a.nome || fb != b.nome) return std::nullopt;
    auto lado = [](const Coluna& c, int camada) {
        if (camada < 0) return -1;
        const int t = trecho_da_camada(c, camada);
        return t >= 0 ? t : -2;
    };
    return Juncao{lado(a, ca), lado(b, cb)};
}

// The joins of the pair (l, r) with the engineer's overrides applied.
std::vector<Juncao> juntar(const Coluna& l, const Coluna& r, const std::vector<models::LigacaoSecao>& lig) {
    // Two trechos found make a forced join; one trecho with -1 on the other side is kept out of
    // the automatic matching. An override with a -2 has no effect.
    std::vector<Juncao> forcadas;
    std::vector<int> fora_l, fora_r;
    for (const auto& x : lig) {
        const auto j = do_par(x, l, r);
        if (!j) continue;
        if (j->esquerda >= 0 && j->direita >= 0)
            forcadas.push_back(*j);
        else if (j->esquerda >= 0 && j->direita == -1)
            fora_l.push_back(j->esquerda);
        else if (j->direita >= 0 && j->esquerda == -1)
            fora_r.push_back(j->direita);
    }
    return correlacionar(chaves(l), chaves(r), forcadas, fora_l, fora_r);
}

// `coluna` is the left column of the pair even when trecho `t` belongs to the right one, which
// `da_direita` tells.
Poligono unidade(const Coluna& c, int t, bool da_direita, int coluna, std::vector<QPointF> pontos,
                 bool nao_atingido = false) {
    const Trecho& tr = c.trechos[std::size_t(t)];
    return {tr.chave, tr.nome, tr.familia, tr.padrao, std::move(pontos), nao_atingido, coluna, t, da_direita};
}

// The polygons between columns i and i + 1. A unit joined across is bounded
// by the lines between its tops and its bases; the trechos of one side left
// between two joins narrow to a point at mid-distance, through which the
// units joined above and below them then pass; below the last join a trecho
// of the deeper column continues under the end of the shorter one when that
// one ended above its top.
void entre(const Coluna& l, const Coluna& r, int i, const std::vector<Juncao>& js,
           std::vector<Poligono>& out) {
    const double xl = l.estacao, xr = r.estacao, xm = (xl + xr) / 2;
    const int k = int(js.size());
    // Each join's top and base lines, from the left column to the right.
    std::vector<std::vector<QPointF>> topo(k), base(k);
    // These lines start with two points and gain at most one bend, from the gap next to them. The
    // joined polygons are therefore made last, once the bends are in.
    for (int j = 0; j < k; ++j) {
        const auto& a = l.trechos[js[j].esquerda];
        const auto& b = r.trechos[js[j].direita];
        topo[j] = {{xl, elev(l, a.topo)}, {xr, elev(r, b.topo)}};
        base[j] = {{xl, elev(l, a.base)}, {xr, elev(r, b.base)}};
    }
    // Reads only the two ends, so a bend already inserted does not shift the mean.
    auto meio = [&](const std::vector<QPointF>& linha) { return (linha.front().y() + linha.back().y()) / 2; };
    // One triangle for each unjoined trecho, from its full thickness at its own column to the
    // shared point `p`.
    auto leque = [&](int de_l, int ate_l, int de_r, int ate_r, QPointF p) {
        for (int t = de_l; t < ate_l; ++t) {
            const auto& tr = l.trechos[t];
            out.push_back(unidade(l, t, false, i, {{xl, elev(l, tr.topo)}, p, {xl, elev(l, tr.base)}}));
        }
        for (int t = de_r; t < ate_r; ++t) {
            const auto& tr = r.trechos[t];
            out.push_back(unidade(r, t, true, i, {p, {xr, elev(r, tr.topo)}, {xr, elev(r, tr.base)}}));
        }
    };
    // The gaps above each join.
    for (int j = 0; j <= k; ++j) {
        // Gap j holds the trechos strictly between joins j - 1 and j; gap k runs to the column
        // ends. With no joins, gap 0 is also the last.
        const int l0 = j == 0 ? 0 : js[j - 1].esquerda + 1, r0 = j == 0 ? 0 : js[j - 1].direita + 1;
        const bool ultimo = j == k;
        const int l1 = ultimo ? int(l.trechos.size()) : js[j].esquerda;
        const int r1 = ultimo ? int(r.trechos.size()) : js[j].direita;
        if (l0 >= l1 && r0 >= r1) continue;
        const double acima = j == 0 ? (l.cota + r.cota) / 2 : meio(base[j - 1]);
        // With the base above averaging 95 and the top below averaging 91, `p` lies at 93.
        if (!ultimo) {
            // On the ground line when nothing lies above.
            const QPointF p(xm, j == 0 ? acima : (acima + meio(topo[j])) / 2);
            leque(l0, l1, r0, r1, p);
            // Both neighbouring units take the same `p`, so they share their edges with the wedges
            // between them.
            if (j > 0) base[j - 1].insert(base[j - 1].begin() + 1, p);
            topo[j].insert(topo[j].begin() + 1, p);
            continue;
        }
        // Below the last join: what continues under the shorter column.
        const bool l_fundo = l.cota_fim() < r.cota_fim();
        const Coluna& fundo = l_fundo ? l : r;
        const Coluna& curto = l_fundo ? r : l;
        int t0 = l_fundo ? l0 : r0;
        const int t1 = l_fundo ? l1 : r1;
        int seguem_de = t1;
        // The tolerance keeps a trecho that starts level with the shorter column's end among the
        // wedges. Tops go down with t, so those after the first one found continue too.
        for (int t = t0; t < t1; ++t)
            if (elev(fundo, fundo.trechos[t].topo) < curto.cota_fim() - 1e-9) {
                seguem_de = t;
                break;
            }
        for (int t = seguem_de; t < t1; ++t) {
            const auto& tr = fundo.trechos[t];
            const double xf = fundo.estacao, xc = curto.estacao;
            // The first to continue rises or falls to the shorter column's end, leaving no gap
            // under it; the others run level. With that end at 90 and tops at 88 and 80, the first
            // top goes from 88 to 90 and the second stays at 80.
            const double topo_c = t == seguem_de ? curto.cota_fim() : elev(fundo, tr.topo);
            std::vector<QPointF> pts = {{xf, elev(fundo, tr.topo)},
                                        {xf, elev(fundo, tr.base)},
                                        {xc, elev(fundo, tr.base)},
                                        {xc, topo_c}};
            // The points were listed from the deeper side; reversed, they start at the left top
            // and turn the same way in both cases.
            if (!l_fundo) std::reverse(pts.begin(), pts.end());
            out.push_back(unidade(fundo, t, !l_fundo, i, std::move(pts), true));
        }
        const double abaixo = (l.cota_fim() + r.cota_fim()) / 2;
        const QPointF p(xm, (acima + abaixo) / 2);
        // The deeper column's trechos from seguem_de on already have their polygons, so they are
        // left out of the wedges.
        if (l_fundo)
            leque(l0, seguem_de, r0, r1, p);
        else
            leque(l0, l1, r0, seguem_de, p);
        // Without a wedge nothing else reaches `p`, and a bend there would part the last joined
        // unit from what lies under it.
        const bool cunhas = (l_fundo ? seguem_de - l0 : l1 - l0) + (l_fundo ? r1 - r0 : seguem_de - r0) > 0;
        if (j > 0 && cunhas) base[j - 1].insert(base[j - 1].begin() + 1, p);
    }
    for (int j = 0; j < k; ++j) {
        std::vector<QPointF> pts = topo[j];
        // The base is taken from right to left so that the outline closes without crossing itself.
        pts.insert(pts.end(), base[j].rbegin(), base[j].rend());
        out.push_back(unidade(l, js[j].esquerda, false, i, std::move(pts)));
    }
}

// The runs of the first mixed borehole linked by name to the column (as the
// mixed log finds its SPT part) that has any: below the SPT they are rock,
// one unit with the rock the SPT may have ended in, so that it joins the
// rock of the neighbours and nothing passes under it as "not reached".
void rotativa(Coluna& c, const std::vector<mista::FuroMisto>& mistos) {
    for (const auto& fm : mistos) {
        if (fm.manobras.empty() || fm.furo_spt_nome != c.nome) continue;
        double fundo = c.profundidade;
        for (const auto& m : fm.manobras) fundo = std::max({fundo, m.prof_ini, m.prof_fim});
        c.misto = &fm;
        // Runs that end no deeper than the column leave the link to the mixed borehole but add no
        // rock.
        if (fundo <= c.profundidade + 1e-9) return;
        const auto& padrao = calc::padrao_geologico(ROCHA);
        // A trecho added here has no layer numbers, so no override can name it; one that is only
        // deepened keeps its layers.
        if (!c.trechos.empty() && c.trechos.back().chave == ROCHA)
            c.trechos.back().base = fundo;
        else
            c.trechos.push_back({c.profundidade, fundo, ROCHA, padrao.label, ROCHA, padrao, {}});
        c.profundidade = fundo;
        return;
    }
}

}  // namespace

std::vector<models::LigacaoSecao> desajustar(const std::vector<models::LigacaoSecao>& ligacoes,
                                             const Coluna& a, const Coluna& b, int t, bool de_b) {
    std::vector<models::LigacaoSecao> r;
    for (const auto& x : ligacoes) {
        const auto j = do_par(x, a, b);
        // A `t` of -1 must remove nothing. Without the t >= 0 test it would match the overrides
        // that leave this side out.
        if (j && t >= 0 && (de_b ? j->direita : j->esquerda) == t) continue;
        r.push_back(x);
    }
    return r;
}

std::vector<models::LigacaoSecao> ajustar(const std::vector<models::LigacaoSecao>& ligacoes, const Coluna& a,
                                          const Coluna& b, int esquerda, int direita) {
    // A trecho is named by its first layer, which stays its own while the
    // layers above it do not merge with it; the rock of rotary runs alone has
    // no layer to name.
    auto nomeavel = [](const Coluna& c, int t) {
        return t >= 0 && t < int(c.trechos.size()) && !c.trechos[std::size_t(t)].camadas.empty();
    };
    if (esquerda < 0 && direita < 0) return ligacoes;
    // A side of -1 is valid and makes the other side pinch out. A trecho out of range or without
    // layers leaves the list as it was.
    if ((esquerda >= 0 && !nomeavel(a, esquerda)) || (direita >= 0 && !nomeavel(b, direita))) return ligacoes;
    // A trecho keeps at most one override towards this neighbour. With 1–2 stored and 1–3 asked
    // for, the first pass drops 1–2 and the second drops whatever else holds 3 on the right.
    auto r = desajustar(desajustar(ligacoes, a, b, esquerda, false), a, b, direita, true);
    r.push_back({a.nome, esquerda >= 0 ? a.trechos[std::size_t(esquerda)].camadas.front() : -1, b.nome,
                 direita >= 0 ? b.trechos[std::size_t(direita)].camadas.front() : -1});
    return r;
}

Resultado montar(const models::Projeto& projeto, const models::Secao& s,
                 const std::vector<mista::FuroMisto>& mistos) {
    if (const auto fora = desconhecidos(projeto, s.furos); !fora.isEmpty())
        return {
            std::nullopt,
            Recusa{QStringLiteral("Sondagem não encontrada: %1").arg(fora.join(QStringLiteral(", "))), fora}};
    std::vector<const models::Furo*> furos;
    // The section's own order is kept, as it sets the direction of the line. Among boreholes with
    // the same name the first is taken.
    for (const auto& n : s.furos)
        for (const auto& f : projeto.furos)
            if (f.nome() == n) {
                furos.push_back(&f);
                break;
            }
    return montar(furos, s, mistos, projeto.contrato.fuso_utm);
}

std::vector<std::optional<numeros::CoordenadasEN>> posicoes(const std::vector<const models::Furo*>& furos,
                                                            const QString& fuso) {
    std::vector<std::optional<numeros::CoordenadasEN>> r;
    // Converted points must share one zone, since eastings from different zones cannot be
    // compared. With no zone read from `fuso`, the first point converted sets it for the rest;
    // stored E and N are used as they are.
    std::optional<utm::Fuso> grade = utm::ler_fuso(fuso);
    for (const auto* f : furos) {
        if (f->coord_e && f->coord_n) {
            r.push_back(numeros::CoordenadasEN{*f->coord_e, *f->coord_n});
            continue;
        }
        const auto graus = numeros::ler_lat_long(f->coordenadas);
        if (!graus) {
            r.push_back(std::nullopt);
            continue;
        }
        if (!grade) grade = utm::fuso_de(*graus);
        r.push_back(utm::para_utm(*graus, *grade));
    }
    return r;
}

Resultado montar(const std::vector<const models::Furo*>& furos, const models::Secao& s,
                 const std::vector<mista::FuroMisto>& mistos, const QString& fuso) {
    if (furos.size() < 2)
        return {std::nullopt, Recusa{QStringLiteral("Um perfil precisa de ao menos duas sondagens."), {}}};
    Perfil p;
    p.uniforme = s.espacamento_uniforme;
    const auto pos = posicoes(furos, fuso);
    if (!p.uniforme) {
        QStringList sem_coord, sem_cota;
        for (std::size_t i = 0; i < furos.size(); ++i) {
            const auto* f = furos[i];
            if (!pos[i]) sem_coord << f->nome();
            // An elevation of exactly zero counts as not given.
            if (f->cota_boca == 0.0) sem_cota << f->nome();
        }
        if (!sem_coord.isEmpty() || !sem_cota.isEmpty()) {
            QStringList partes;
            if (!sem_coord.isEmpty())
                partes << QStringLiteral("sem coordenadas: %1").arg(sem_coord.join(QStringLiteral(", ")));
            if (!sem_cota.isEmpty())
                partes << QStringLiteral("sem cota da boca: %1").arg(sem_cota.join(QStringLiteral(", ")));
            QStringList todos = sem_coord;
            for (const auto& n : sem_cota)
                if (!todos.contains(n)) todos << n;
            return {std::nullopt, Recusa{QStringLiteral("Sondagens %1. Informe-as ou use colunas igualmente "
                                                        "espaçadas com eixo de profundidade.")
                                             .arg(partes.join(QStringLiteral("; "))),
                                         todos}};
        }
    }
    for (std::size_t i = 0; i < furos.size(); ++i) {
        const auto* f = furos[i];
        Coluna c;
        c.furo = f;
        c.nome = f->nome();
        // With uniform spacing the mouths sit at 0, so an elevation is the depth with its sign
        // changed: 3 m down is -3.
        c.cota = p.uniforme ? 0.0 : f->cota_boca;
        c.profundidade = calc::profundidade_final(*f);
        c.trechos = trechos(*f);
        // The last layer may start below the final depth, and the column has to reach it.
        if (!c.trechos.empty()) c.profundidade = std::max(c.profundidade, c.trechos.back().base);
        c.estacao = p.uniforme ? double(i) * ESPACO_UNIFORME : 0.0;
        // Taken before rotativa, which may move `profundidade` down to the end of the runs.
        c.fim_spt = c.profundidade;
        rotativa(c, mistos);
        p.colunas.push_back(std::move(c));
    }
    if (!p.uniforme) {
        // The positions can be read without a test because the refusal above has already returned
        // if one was missing.
        const double e0 = pos.front()->e, n0 = pos.front()->n;
        const double de = pos.back()->e - e0, dn = pos.back()->n - n0;
        const double len = std::hypot(de, dn);
        // When the first and last boreholes coincide there is no direction to project on, and the
        // distances from hole to hole are used instead.
        p.reta = s.projecao == QLatin1String("reta") && len > 0.0;
        for (std::size_t i = 0; i < furos.size(); ++i) {
            const double e = pos[i]->e, n = pos[i]->n;
            if (p.reta) {
                const double ue = de / len, un = dn / len;
                // For a line from (0, 0) to (100, 0), a borehole at (50, 10) gets station 50 and
                // offset -10; offsets are positive to the right of the line's direction.
                p.colunas[i].estacao = (e - e0) * ue + (n - n0) * un;
                p.colunas[i].afastamento = (e - e0) * un - (n - n0) * ue;
            } else if (i > 0) {
                p.colunas[i].estacao =
                    p.colunas[i - 1].estacao + std::hypot(e - pos[i - 1]->e, n - pos[i - 1]->n);
            }
        }
        if (p.reta) {
            // A borehole may project ahead of the first one listed, and the pairs below need
            // neighbours from left to right. Sorting waits until the loop is done because `pos`
            // follows the input order and no longer matches the columns afterwards.
            std::stable_sort(p.colunas.begin(), p.colunas.end(),
                             [](const Coluna& a, const Coluna& b) { return a.estacao < b.estacao; });
            // Stations from the first column along the line.
            const double s0 = p.colunas.front().estacao;
            for (auto& c : p.colunas) c.estacao -= s0;
        }
    }
    p.cota_max = p.colunas.front().cota;
    p.cota_min = p.colunas.front().cota_fim();
    for (const auto& c : p.colunas) {
        p.terreno.emplace_back(c.estacao, c.cota);
        p.cota_max = std::max(p.cota_max, c.cota);
        p.cota_min = std::min(p.cota_min, c.cota_fim());
    }
    // juncoes[i] belongs to columns i and i + 1, so the columns must not be reordered from here
    // on.
    for (std::size_t i = 0; i + 1 < p.colunas.size(); ++i) {
        p.juncoes.push_back(juntar(p.colunas[i], p.colunas[i + 1], s.ligacoes));
        entre(p.colunas[i], p.colunas[i + 1], int(i), p.juncoes.back(), p.poligonos);
    }
    return {std::move(p), std::nullopt};
}

}  // namespace taludex::secao
