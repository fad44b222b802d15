// Dressing a figure from a look: whole-model styles (aplicar), base bodies
// built from pieces (aplicar_base), and the finish of tinted pieces.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/vestidor.h"
#include "motor/base/cadenas.h"

namespace velmora {

namespace {

using motor::Color;

// Alpha 0 stands for "no tint" throughout; callers test the alpha, never the colour channels.
constexpr Color TRANSPARENTE(0, 0, 0, 0);
constexpr Color BLANCO(1, 1, 1, 1);

// Clamps instead of failing: in a list of 58 rows, -3 gives row 0 and 60 gives row 57. Without a
// style the hairstyle part reads the whole-model list, so base bodies must pass theirs or use
// lista_para.
const Aspecto::Opcion& fila(int parte, int valor, int estilo = -1) {
    const auto l = estilo >= 0 ? Aspecto::lista_para(parte, estilo) : Aspecto::lista(parte);
    return l[static_cast<std::size_t>(std::clamp(valor, 0, static_cast<int>(l.size()) - 1))];
}

// Both an empty text and one that does not parse give the default, so callers need no check of
// their own.
Color color_de(std::string_view hex, const Color& def = TRANSPARENTE) {
    if (hex.empty()) return def;
    return Color::desde_hex(hex).value_or(def);
}

// Alpha often carries a tint strength here; this drops it where a full colour is wanted.
Color opaco(Color c) {
    c.a = 1.0f;
    return c;
}

bool termina(std::string_view s, std::string_view p) {
    // The size test comes first because the unsigned subtraction would wrap for a suffix longer
    // than the text.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Hue, saturation and value of a colour (all 0..1) and back.
void a_hsv(const Color& c, float& h, float& s, float& v) {
    // (0.2, 0.4, 0.8) has d = 0.6, so v = 0.8, s = 0.75 and h = (-0.2 / 0.6 + 4) / 6, about 0.611.
    // Greys have d = 0 and keep hue 0 and saturation 0; black also skips the division by mx.
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    h = 0.0f;
    if (d > 0.0f) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
        // fmod keeps the sign, so reds leaning to blue come out negative: (1, 0, 0.5) gives
        // -0.083, which becomes 0.917.
        if (h < 0.0f) h += 1.0f;
    }
}

Color desde_hsv(float h, float s, float v, float a = 1.0f) {
    // c is the spread between the strongest and weakest channel, x the middle channel and m the
    // amount added to all three. Hue 0.611 with s = 0.75 and v = 0.8 gives c = 0.6, x = 0.2, m =
    // 0.2 and sector 3, which restores (0.2, 0.4, 0.8).
    const float c = v * s, x = c * (1.0f - std::abs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    // The remainder brings hue 1.0 back to sector 0, the same red as hue 0.
    const int i = static_cast<int>(h * 6.0f) % 6;
    switch (i) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return Color(r + m, g + m, b + m, a);
}

}  // namespace

// Builds a text from the parameters in their stored order, so the same values set in another order
// give another text. Values are rounded to three decimals, and finishes that differ by less can
// share one text. An empty finish gives an empty text.
std::string FinishParams::huella() const {
    std::string r;
    char b[96];
    for (const Param& p : params) {
        std::snprintf(b, sizeof b, "%s=%.3f,%.3f,%.3f,%.3f;", p.nombre.c_str(), p.valor.x, p.valor.y, p.valor.z,
                      p.valor.w);
        r += b;
    }
    return r;
}

// Both model and bone must match; any other pair leaves the piece at its own size.
double Aspecto::kit_escala(std::string_view modelo, std::string_view hueso) {
    for (const AjusteKit& a : KIT_AJUSTES)
        if (a.modelo == modelo && a.hueso == hueso) return a.escala;
    return 1.0;
}

glm::vec3 Aspecto::kit_corre(std::string_view modelo, std::string_view hueso) {
    for (const AjusteKit& a : KIT_AJUSTES)
        if (a.modelo == modelo && a.hueso == hueso) return a.corre;
    return glm::vec3(0.0f);
}

double Aspecto::pelo_ref(std::string_view modelo) {
    for (const PeloModelo& p : PELO_MODELOS)
        if (p.modelo == modelo) return p.ref;
    return 0.3;
}

motor::Color Aspecto::pelo_natural(std::string_view modelo) {
    for (const PeloModelo& p : PELO_MODELOS)
        if (p.modelo == modelo) return p.natural;
    return Color(0.25f, 0.18f, 0.12f);
}

// The fitting is looked up with the style's own model, so the same kit can sit differently on two
// styles. A style without a kit gives an empty list.
std::vector<PiezaHueso> Aspecto::kit_de(int estilo) {
    std::vector<PiezaHueso> r;
    const Opcion& e = fila(Parte::ESTILO, estilo);
    const Kit* k = kit(e.kit);
    if (!k) return r;
    for (const PiezaKit& p : k->p) {
        if (p.modelo.empty()) break;
        r.push_back({std::string(p.modelo), std::string(p.hueso), kit_escala(e.m, p.hueso), kit_corre(e.m, p.hueso)});
    }
    return r;
}

std::string Aspecto::color_kit(int estilo) {
    const Kit* k = kit(fila(Parte::ESTILO, estilo).kit);
    return k ? std::string(k->c) : std::string();
}

// Prefers the skin's variant of a face piece, named sex, suffix, stem, but only if its model file
// exists. Otherwise it falls back to sex and stem, so a skin need not have a variant of each
// piece.
std::string Aspecto::pieza_cara(std::string_view sx, int piel, std::string_view nombre) {
    const Opcion& p = fila(Parte::PIEL, piel);
    if (!p.v.empty()) {
        std::string con = std::string(sx) + "_" + std::string(p.v) + "_" + std::string(nombre);
        if (Elenco::existe_recurso("models/persona/" + con + ".glb")) return con;
    }
    return std::string(sx) + "_" + std::string(nombre);
}

void Aspecto::aplicar(FiguraVestible& f, const AppearanceParts& p, bool tiene_brillo_equipo,
                      const motor::Color& armadura) {
    const int estilo = std::clamp(p[Parte::ESTILO], 0, static_cast<int>(ESTILOS.size()) - 1);
    const Opcion& e = ESTILOS[static_cast<std::size_t>(estilo)];
    const Kit* k = kit(e.kit);
    const Color piel = color_de(fila(Parte::PIEL, p[Parte::PIEL]).c);
    Color traje = color_de(fila(Parte::TRAJE, p[Parte::TRAJE]).c);
    // Armour colour wins over the chosen outfit, and from here on traje.a above 0 means that
    // either of them is set.
    if (armadura.a > 0.0f) traje = opaco(armadura);
    Color propio = color_de(e.rc);
    // Without an outfit tint of its own, a style with a kit borrows the kit colour at a strength
    // of 140/255, about 0.55, so the model's own colours are not fully replaced.
    if (propio.a <= 0.0f && k) {
        propio = color_de(k->c);
        propio.a = 140.0f / 255.0f;
    }
    const Color tela = traje.a > 0.0f ? opaco(traje) : propio;
    const Color acento = k ? color_de(k->a) : TRANSPARENTE;
    f.tenir_aspecto(piel, tela, acento, k ? k->luz : 0.0);
    // Kit pieces follow the outfit or armour colour first, then the kit colour, and stay white
    // without either.
    f.poner_kit(kit_de(estilo), traje.a > 0.0f ? opaco(traje) : (k ? opaco(color_de(k->c, BLANCO)) : BLANCO));
    f.poner_efecto(k ? k->fx : std::string_view(), k ? opaco(color_de(k->a, BLANCO)) : BLANCO);
    f.poner_pelo(color_de(fila(Parte::PELO, p[Parte::PELO]).c), fila(Parte::PEINADO, p[Parte::PEINADO]).m);
    const Opcion& acc = fila(Parte::ACCESORIO, p[Parte::ACCESORIO]);
    const Color tinte_acc = acc.tela ? (traje.a > 0.0f ? opaco(traje) : Color(0.55f, 0.2f, 0.16f)) : BLANCO;
    f.poner_accesorio(acc.m, acc.h.empty() ? std::string_view("Head") : acc.h, tinte_acc);
    const int aura = std::clamp(p[Parte::AURA], 0, static_cast<int>(AURAS.size()) - 1);
    // The first aura rows that have no colour mean no aura. In that case, or when equipment glows,
    // no call is made and the figure's present contour is left as it is.
    if (!AURAS[static_cast<std::size_t>(aura)].c.empty() && !tiene_brillo_equipo) {
        const bool especial = aura >= AURA_ESPECIAL;
        f.brillo_contorno(color_de(AURAS[static_cast<std::size_t>(aura)].c), especial ? 0.6 : 0.35,
                          especial ? 1.4 : 0.0);
    }
}

void Aspecto::aplicar_base(FiguraVestible& f, const AppearanceParts& p, const motor::Valor& look) {
    const int estilo = std::clamp(p[Parte::ESTILO], 0, static_cast<int>(ESTILOS.size()) - 1);
    const bool mujer = es_mujer(estilo);
    // This letter starts the names of the body's pieces, as in "h_capa_3" for the male cape of
    // class 3.
    const std::string sx = mujer ? "m" : "h";
    const int clase = std::clamp(static_cast<int>(Elenco::entero_de(look, "cl", 1)), 1, 7);
    const Vestidor::Ropa& ropa = Vestidor::base_de(clase);

    const Color piel = color_de(fila(Parte::PIEL, p[Parte::PIEL]).c, BLANCO);
    const Color pelo = color_de(fila(Parte::PELO, p[Parte::PELO]).c, PELO_BASE);
    f.poner_colores_base(opaco(piel), opaco(pelo), fila(Parte::OJOS, p[Parte::OJOS]).t);
    const Color traje = color_de(fila(Parte::TRAJE, p[Parte::TRAJE]).c);
    // Cloth colour by precedence: chosen outfit, then the class clothes' colour, then white. Base
    // clothes, cape and cloth accessories share it.
    const Color tela = traje.a > 0.0f ? opaco(traje) : opaco(color_de(ropa.c, BLANCO));

    // Worn armour pieces.
    const auto eq = Vestidor::piezas_de(look);
    // Filled by the loop below and read by the later steps, so armour must be settled before
    // clothes, hair and accessory.
    std::array<bool, Vestidor::RANURAS> puesto{};
    std::array<std::string, Vestidor::RANURAS> fuente;
    for (int i = 0; i < Vestidor::RANURAS; ++i) {
        const std::string_view ranura = Vestidor::RANURA_EQ[static_cast<std::size_t>(i)];
        const WornPieceEntry& w = eq[static_cast<std::size_t>(i)];
        if (w.vacia()) {
            f.quitar_pieza(ranura);
            continue;
        }
        const PieceSpec spec = Vestidor::pieza_de_set(i, w.set, mujer);
        // An empty stem means there is no piece to show for this set, slot and sex. The slot then
        // stays unmarked in puesto, so the base clothes are not treated as covered.
        if (spec.tallo.empty()) {
            f.quitar_pieza(ranura);
            continue;
        }
        const Color col = w.color_pieza();
        f.poner_pieza(ranura, sx + "_" + spec.tallo, col, spec.metal, spec.rugosidad, spec.brillo, 0,
                      acabado(Vestidor::nivel_set(w.set), col, w.mejora, w.excelente));
        puesto[static_cast<std::size_t>(i)] = true;
        // Cuts the slot name off the stem to get the armour source: "sf_sectario_piernas" in slot
        // "piernas" becomes "sf_sectario", the form used by TORSO_DESNUDO and PIERNAS_DESNUDAS.
        const std::string sufijo = "_" + std::string(ranura);
        fuente[static_cast<std::size_t>(i)] =
            termina(spec.tallo, sufijo) ? spec.tallo.substr(0, spec.tallo.size() - sufijo.size()) : spec.tallo;
    }
    auto ranura_puesta = [&](std::string_view r) {
        for (int i = 0; i < Vestidor::RANURAS; ++i)
            if (Vestidor::RANURA_EQ[static_cast<std::size_t>(i)] == r) return puesto[static_cast<std::size_t>(i)];
        return false;
    };
    auto en = [](const auto& lista, std::string_view x) {
        return std::find(lista.begin(), lista.end(), x) != lista.end();
    };

    // Base clothes around and under them.
    std::vector<std::string_view> piezas = Vestidor::piezas_base(clase);
    // Long class clothes give way to tunic, trousers and boots as soon as chest or leg armour is
    // worn.
    if (ropa.larga && (ranura_puesta("pecho") || ranura_puesta("piernas")))
        piezas = {Vestidor::TUNICA, Vestidor::PANTALON, Vestidor::BOTAS};
    // fuente is read by number, so positions 1 and 2 of RANURA_EQ must remain "pecho" and
    // "piernas".
    const bool torso_desnudo = !mujer && ranura_puesta("pecho") && en(TORSO_DESNUDO, fuente[1]);
    const bool piernas_desnudas = !mujer && ranura_puesta("piernas") && en(PIERNAS_DESNUDAS, fuente[2]);
    // The loop below only places pieces found in this list, so the garment that covers bare skin
    // is added when the class lacks it.
    if (torso_desnudo && !en(piezas, Vestidor::TUNICA)) piezas.push_back(Vestidor::TUNICA);
    if (piernas_desnudas && !en(piezas, Vestidor::PANTALON)) piezas.push_back(Vestidor::PANTALON);
    // Each garment in TAPA is either placed or removed, so none lingers from an earlier look. One
    // covered by armour is dropped unless it fills a bare torso or bare legs; it then takes a dark
    // colour mixed with the cloth colour.
    for (const Vestidor::Tapa& t : Vestidor::TAPA) {
        const std::string ranura = "ropa_" + std::string(t.pieza);
        const bool tapada = ranura_puesta(t.ranura);
        const bool bajo =
            (t.pieza == Vestidor::TUNICA && torso_desnudo) || (t.pieza == Vestidor::PANTALON && piernas_desnudas);
        if (en(piezas, t.pieza) && (!tapada || bajo))
            f.poner_pieza(ranura, sx + "_" + std::string(t.pieza),
                          tapada ? Color::desde_hex("#3a332e").value_or(BLANCO).mezcla(tela, 0.25f) : tela, -1, -1, 0,
                          0, FinishParams{});
        else
            f.quitar_pieza(ranura);
    }
    f.quitar_pieza("hombros");
    if (Elenco::entero_de(look, "cp", 0) > 0)
        f.poner_pieza("capa", sx + "_capa_" + std::to_string(clase), tela, -1, -1, 0, 0, FinishParams{});
    else
        f.quitar_pieza("capa");

    // Hair, beard, brows, marks, face shapes, accessory, aura.
    if (ranura_puesta("casco")) {
        f.quitar_pieza("pelo");
    } else {
        const auto lista = lista_para(Parte::PEINADO, estilo);
        int h = std::clamp(p[Parte::PEINADO], 0, static_cast<int>(lista.size()) - 1);
        // Follows a single substitution: in ORDEN_M row 0 points to row 12, which has none. A row
        // used as a substitute must therefore not name another.
        if (lista[static_cast<std::size_t>(h)].sust >= 0)
            h = std::clamp(lista[static_cast<std::size_t>(h)].sust, 0, static_cast<int>(lista.size()) - 1);
        const std::string_view m = lista[static_cast<std::size_t>(h)].m;
        f.poner_pieza("pelo", m.empty() ? std::string() : sx + "_" + std::string(m), BLANCO, -1, -1, 0, 0,
                      FinishParams{});
    }
    const Opcion& barba = fila(Parte::BARBA, p[Parte::BARBA]);
    // Women get an empty piece name whatever the stored beard index, so a look string with a beard
    // does not show one on them.
    f.poner_pieza("barba", !mujer && !barba.m.empty() ? pieza_cara(sx, p[Parte::PIEL], barba.m) : std::string(), BLANCO,
                  -1, -1, 0, 0, FinishParams{});
    const Opcion& cejas = fila(Parte::CEJAS, p[Parte::CEJAS]);
    f.poner_pieza("cejas", cejas.m.empty() ? std::string() : pieza_cara(sx, p[Parte::PIEL], cejas.m), BLANCO, -1, -1, 0,
                  0, FinishParams{});
    f.poner_marca(fila(Parte::MARCAS, p[Parte::MARCAS]).t);
    f.poner_formas_cara({std::string(fila(Parte::FORMA_OJOS, p[Parte::FORMA_OJOS]).forma),
                         std::string(fila(Parte::RASGOS, p[Parte::RASGOS]).forma)});
    const Opcion& acc = fila(Parte::ACCESORIO, p[Parte::ACCESORIO]);
    f.poner_accesorio(ranura_puesta("casco") ? std::string_view() : acc.m,
                      acc.h.empty() ? std::string_view("Head") : acc.h, acc.tela ? tela : BLANCO);
    const int aura = std::clamp(p[Parte::AURA], 0, static_cast<int>(AURAS.size()) - 1);
    if (!AURAS[static_cast<std::size_t>(aura)].c.empty()) {
        const bool especial = aura >= AURA_ESPECIAL;
        f.brillo_contorno(color_de(AURAS[static_cast<std::size_t>(aura)].c), especial ? 0.6 : 0.35,
                          especial ? 1.4 : 0.0);
    }
}

FinishParams Aspecto::acabado(int nv, const motor::Color& col, int mejora, bool excelente) {
    FinishParams r;
    // Exact white means untinted, and the empty record leaves the piece without any finish
    // parameters.
    if (col == BLANCO) return r;
    // Maps set levels 1 to 15 onto 0 to 1 and clamps beyond them; level 8 gives 0.5.
    const float t = std::clamp((static_cast<float>(nv) - 1.0f) / 14.0f, 0.0f, 1.0f);
    float h, s, v;
    a_hsv(col, h, s, v);
    // Keeps the hue but raises saturation and replaces the value: at level 8 a saturation of 0.4
    // becomes 0.675 and the value is 0.85, however dark the piece colour is. Greys arrive with hue
    // 0 and so take on a slight red.
    const Color vivo =
        desde_hsv(h, std::clamp(s + 0.15f + 0.25f * t, 0.0f, 1.0f), std::clamp(0.7f + 0.3f * t, 0.0f, 1.0f));
    Color acento = vivo;
    // Alpha carries the strength of the tint: 0.25 to 0.65 for the accent here, and 0.08 to 0.28
    // for the cloth colour below.
    acento.a = 0.25f + 0.4f * t;
    r.poner_color("ropa_acento", acento);
    Color ropa = col;
    ropa.a = 0.08f + 0.2f * t;
    r.poner_color("ropa_color", ropa);
    r.poner_real("saturacion", 1.0 + 0.3 * t);
    r.poner_real("brillo", 1.0 + 0.18 * t);
    // These two use the level itself, not the clamped t: engraving starts at level 7 with 0.25 and
    // reaches 0.73 at 15, while accent light starts at level 10 with 0.04.
    r.poner_real("grabado", nv < 7 ? 0.0 : 0.25 + 0.06 * (nv - 7));
    r.poner_real("acento_luz", nv < 10 ? 0.0 : 0.04 + 0.02 * (nv - 10));
    // Emission entries exist only from upgrade 7 on. Upgrade 9 gives strength 0.075 and pulse 1.6.
    if (mejora >= 7) {
        r.poner_color("emision_color", vivo);
        r.poner_real("emision_fuerza", 0.035 + 0.02 * (mejora - 7));
        r.poner_real("emision_borde", 1.0);
        r.poner_real("emision_pulso", 1.3 + 0.15 * (mejora - 7));
    }
    // From upgrade 11 the upgrade sets the sparkle strength, 0.9 at 13, and excellence changes
    // only its colour. Below that, an excellent piece gets a fixed 0.2.
    if (mejora >= 11) {
        r.poner_real("destello", 0.5 + 0.2 * (mejora - 11));
        r.poner_color("destello_color", excelente ? Color(1.0f, 0.95f, 0.8f) : vivo.mezcla(BLANCO, 0.5f));
    } else if (excelente) {
        r.poner_real("destello", 0.2);
        r.poner_color("destello_color", Color(1.0f, 0.92f, 0.7f));
    }
    if (excelente) {
        // The flow stays at 0.3 up to upgrade 6, then grows by 0.03 a step: 0.33 at 7 and 0.39 at
        // 9.
        r.poner_real("flujo", 0.3 + (mejora >= 7 ? 0.03 * (mejora - 6) : 0.0));
        r.poner_color("flujo_color", Color(1.0f, 0.84f, 0.48f));
    }
    return r;
}

}  // namespace velmora
