// The siege panel's Defences tab (the fort plan and a site's details) and Castle tab.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/asedio_panel.h"

namespace velmora {

using motor::Valor;

namespace {

// A decimal snapped to a tenth, with a comma; a whole value without decimals.
std::string a_la_decima(double v) { return Textos::con_coma(std::round(v * 10) / 10); }

// One row of what the tab knows by itself about a kind: its key, whether it is a turret or a gate
// defence, its icon, ring colour and description. Name, cost, unlock wave and figures come from
// SiegeRules under the same key, so a key changed here has to match the rules too.
struct Defensa {
    const char* k;
    bool torre;
    const char* icono;
    Pantalla::Color color;
    const char* desc;
};

// ICONO_TORRE, ICONO_PUERTA, COLOR_DEF, DESC_TORRE and DESC_PUERTA, in the order of the rows.
const Defensa TIPOS_DEF[] = {
    {"ballesta", true, "poder_arrows", {0.95f, 0.75f, 0.4f}, "Flechas rápidas al que está más cerca de la torre."},
    {"escarcha", true, "poder_ice", {0.55f, 0.85f, 1.0f}, "Hielo que los frena."},
    {"arcana", true, "poder_arcane", {0.8f, 0.45f, 1.0f}, "Una bola de energía que estalla y lastima a varios."},
    {"sagrada", true, "poder_holy", {1.0f, 0.9f, 0.45f}, "Luz que lastima y cura a los héroes de alrededor."},
    {"barricada", false, "poder_quake", {0.7f, 0.5f, 0.3f},
     "Tapa la puerta: tienen que romperla para pasar. Se rearma en cada oleada."},
    {"pinchos", false, "poder_pierce", {0.8f, 0.8f, 0.85f}, "Lastiman a todos los que pasan por la puerta."},
    {"runa", false, "poder_frost", {0.45f, 0.8f, 1.0f}, "Frena a los que pasan y los va congelando."},
};

// Matches the key and the sort together, so a gate kind is not found on a turret site. Null means
// a kind without a row; _plano then draws a white ring with a stock icon and _detalle leaves out
// the description.
const Defensa* defensa(const std::string& k, bool torre) {
    for (const Defensa& d : TIPOS_DEF)
        if (d.torre == torre && k == d.k) return &d;
    return nullptr;
}

// The order is shared by three tables: gate i is LADOS[i] at PUERTAS[i], and turrets 2i and 2i+1
// flank it in TORRES. Reordering one table alone would put names on the wrong sites.
constexpr const char* LADOS[] = {"norte", "sur", "oeste", "este"};
// Positions are fractions of the fort's rectangle, 0 being its left or top edge and 1 its right or
// bottom edge. {0.5, 0} is the middle of the top edge.
const glm::vec2 PUERTAS[] = {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
const glm::vec2 TORRES[] = {{0.36f, 0.0f}, {0.64f, 0.0f}, {0.36f, 1.0f}, {0.64f, 1.0f},
                            {0.0f, 0.36f}, {0.0f, 0.64f}, {1.0f, 0.36f}, {1.0f, 0.64f}};
const Pantalla::Color BOTON{0.26f, 0.42f, 0.72f};
const Pantalla::Color ORO_BORDE{1.0f, 0.8f, 0.35f, 0.9f};
const Pantalla::Color GRIS_PIP{0.35f, 0.36f, 0.4f};

// A castle upgrade's key, which is also what its button sends, and its icon.
struct Castillo {
    const char* k;
    const char* icono;
};
// The row number is the `cual` of _mejora_castillo, which picks rules and level by the same order:
// 0 muro, 1 campana, 2 estandarte.
const Castillo MEJORAS_CASTILLO[] = {{"muro", "boton_ciudad"}, {"campana", "boton_avisos"}, {"estandarte", "boton_clan"}};

// The site id's sort and number ("t3" → turret 3); nothing for an id of neither.
std::optional<std::pair<bool, int>> puesto(const std::string& id) {
    // The length is tested first, so both characters exist when they are read. Digits stop at 7
    // for the eight turrets, and the next test stops gates at 3: "t7" passes, "p5" gives nothing.
    // Whoever uses the number as an index relies on these limits.
    if (id.size() != 2 || (id[0] != 't' && id[0] != 'p') || id[1] < '0' || id[1] > '7') return std::nullopt;
    const int n = id[1] - '0';
    if (id[0] == 'p' && n > 3) return std::nullopt;
    return std::make_pair(id[0] == 't', n);
}

// The whole part of a shown number, kept from falling a unit short by rounding (0.4 × 100).
long long parte(double v) { return entero_de(v + 1e-7); }

}  // namespace

// ------------------------------------------------------------------ the Defences tab

void AsedioPanel::_defensas(const Rect& r) {
    // The plan is a square limited by the height and by 48 % of the width, and the details take
    // what remains after a gap. At scale 1, a 1000 by 500 area gives a plan of 480 and details 504
    // wide.
    const float e = _escala;
    const float lado = std::min(r.alto - 8 * e, r.ancho * 0.48f);
    _plano({r.x, r.y + 4 * e, lado, lado});
    const float x = r.x + lado + 16 * e;
    _detalle({x, r.y + 4 * e, r.derecha() - x, r.alto - 8 * e});
}

// Draws the ground, the crossing paths and the fort, then places the twelve sites on the fort's
// edge. The fort is inset by 14 % on each side to leave room for the markers, which are centred on
// the edge and stick out: a plan 400 wide holds a fort 288 wide.
void AsedioPanel::_plano(const Rect& q) {
    const float e = _escala;
    const SiegeUpgrades m = _mejoras();
    motor::Lienzo* l = _lienzo;
    const float borde = q.ancho * 0.14f;
    const Rect fuerte{q.x + borde, q.y + borde, q.ancho - 2 * borde, q.alto - 2 * borde};
    if (l) {
        l->rect(q, {0.22f, 0.36f, 0.2f, 1});
        const float camino = q.ancho * 0.07f;
        l->rect({q.x + q.ancho / 2 - camino / 2, q.y, camino, q.alto}, {0.5f, 0.42f, 0.3f, 1});
        l->rect({q.x, q.y + q.alto / 2 - camino / 2, q.ancho, camino}, {0.5f, 0.42f, 0.3f, 1});
        l->rect(fuerte, {0.42f, 0.42f, 0.45f, 1});
        l->rect_borde(fuerte, {0.85f, 0.85f, 0.8f, 0.8f}, std::max(1.0f, 3 * e));
        const float t = fuerte.ancho * 0.2f;
        const Rect torre{fuerte.x + fuerte.ancho / 2 - t / 2, fuerte.y + fuerte.alto / 2 - t / 2, t, t};
        // Swings between 0.4 and 1.0 as _t advances, so the central tower's glow and border dim
        // but do not vanish.
        const float brillo = static_cast<float>(0.7 + 0.3 * std::sin(3 * _t));
        l->disco(torre.centro(), t * 0.9f, {1.0f, 0.75f, 0.35f, 0.25f * brillo});
        l->rect(torre, {0.6f, 0.58f, 0.55f, 1});
        l->rect_borde(torre, {1.0f, 0.8f, 0.45f, brillo}, std::max(1.0f, 2 * e));
    }
    texto({fuerte.x + fuerte.ancho / 2, fuerte.y + fuerte.alto / 2 + fuerte.ancho * 0.1f + 18 * e}, "Torre", 13,
          Estilo::TEXTO, true);
    // Draws one site and makes it selectable. `f` is its fraction of the fort, and an empty `d`
    // shows a plus sign instead of the ring, icon and level.
    auto sitio = [&](const std::string& id, glm::vec2 f, const std::optional<EntradaMejora>& d, bool torre) {
        const glm::vec2 c{fuerte.x + f.x * fuerte.ancho, fuerte.y + f.y * fuerte.alto};
        const float radio = (torre ? 20 : 16) * e;
        if (l) {
            // The highlight goes down first as a larger disc; the dark disc then covers its middle
            // and leaves a gold rim 6 units wide.
            if (id == _sel) l->disco(c, radio + 6 * e, {1.0f, 0.82f, 0.3f, 1});
            l->disco(c, radio, {0.1f, 0.1f, 0.12f, 1});
            if (d) {
                const Defensa* df = defensa(d->k, torre);
                l->circulo(c, radio, df ? df->color : Pantalla::Color{1, 1, 1, 1}, std::max(1.5f, 3 * e));
                Iconos3D::dibujar(*l, Iconos3D::textura(df ? df->icono : "poder_nova"), c, radio * 0.7f);
            }
        }
        if (d)
            texto({c.x + radio * 0.75f, c.y + radio + 2 * e}, std::to_string(d->lv), 11, Estilo::TEXTO, true);
        else
            texto({c.x, c.y + 7 * e}, "+", 20, Estilo::TEXTO_SUAVE, true);
        // The clickable square is wider than the marker: a turret of radius 20 gets a side of 52
        // against a diameter of 40. It is registered outside the canvas checks, and its datum is
        // the id that _detalle later reads back from _sel.
        const float s = 2.6f * radio;
        zona({c.x - s / 2, c.y - s / 2, s, s}, "sel", Valor(id));
    };
    // The ids built here must stay in the form puesto() reads, a letter and one digit.
    for (int i = 0; i < 4; ++i) sitio("p" + std::to_string(i), PUERTAS[i], m.puertas[static_cast<std::size_t>(i)], false);
    for (int i = 0; i < 8; ++i) sitio("t" + std::to_string(i), TORRES[i], m.torres[static_cast<std::size_t>(i)], true);
}

// Lays out the selected site from top to bottom, with `y` as the running position: name, what
// stands there with its figures and raise button, then the kinds that can be built. Each block
// moves `y` by what it used, so a block added in between has to do the same.
void AsedioPanel::_detalle(const Rect& q) {
    const float e = _escala;
    caja(q, true);
    // An id that puesto() rejects falls back to turret 0, which keeps the array reads below in
    // range whatever _sel holds.
    const auto p = puesto(_sel).value_or(std::make_pair(true, 0));
    const bool torre = p.first;
    const int i = p.second;
    const float x = q.x + 14 * e, ancho = q.ancho - 28 * e;
    float y = q.y + 26 * e;
    // Turrets come two to a gate: i / 2 gives the side and an even number means the left one.
    // Turret 5 gives 5 / 2 = 2, so it reads "Torreón derecho de la puerta oeste".
    const std::string nombre = torre ? motor::fmt("Torreón %s de la puerta %s", i % 2 == 0 ? "izquierdo" : "derecho",
                                                  LADOS[i / 2])
                                     : motor::fmt("Puerta %s", LADOS[i]);
    texto({x, y}, nombre, 17, Estilo::EXP);
    const SiegeRules rg = _reglas();
    const SiegeUpgrades m = _mejoras();
    const std::optional<EntradaMejora> d =
        torre ? m.torres[static_cast<std::size_t>(i)] : m.puertas[static_cast<std::size_t>(i)];
    y += 10 * e;
    // Stays empty on a free site, so _filas_tipos leaves out no kind there.
    std::string puesto_k;
    if (d) {
        puesto_k = d->k;
        const FichaDefensa f = torre ? rg.torre(d->k) : rg.puerta(d->k);
        const Defensa* df = defensa(d->k, torre);
        const int lv = d->lv;
        y += 16 * e;
        texto({x, y}, motor::fmt("%s · nivel %d / %d", f.n.c_str(), lv, NIVEL_TOPE_DEFENSA), 15);
        if (df) y = parrafo(x, y + 4 * e, ancho, df->desc, 13, Estilo::TEXTO_SUAVE);
        else y += 8 * e;
        std::vector<std::string> partes;
        // Each figure is optional in the rules, and a kind shows just those it has. Damage, damage
        // per second and slowing are fractions turned into percentages, so 0.4 reads 40 %, while
        // endurance is multiplied by 10 to be told in blows, so 1.5 reads 15.
        if (f.dmg) partes.push_back(motor::fmt("Golpe: %lld %% del tuyo", parte(f.dmg->en(lv) * 100)));
        if (f.dps) partes.push_back(motor::fmt("Lastima %lld %% de tu golpe por segundo", parte(f.dps->en(lv) * 100)));
        if (f.lento) partes.push_back(motor::fmt("Frena %lld %%", parte(f.lento->en(lv) * 100)));
        if (f.hp) partes.push_back(motor::fmt("Aguanta %lld golpes", parte(f.hp->en(lv) * 10)));
        // Reach grows 0.15 for each level above the first and only its whole part is shown: a base
        // of 6 at level 10 is 7.35 and reads 7.
        if (torre && f.rng) partes.push_back(motor::fmt("Alcance %lld", parte(*f.rng + 0.15 * (lv - 1))));
        std::string linea;
        for (const std::string& s : partes) linea += (linea.empty() ? "" : " · ") + s;
        if (!linea.empty()) y = parrafo(x, y, ancho, linea, 13, Estilo::EXP);
        if (lv < NIVEL_TOPE_DEFENSA) {
            // The price is looked up with the present level, the one being left, while the label
            // names the next. At the top level the whole block is skipped, so no price is asked
            // for there.
            const long long precio = precio_de(torre ? rg.costos.torre_subir : rg.costos.puerta_subir, lv);
            // Too few shields give the button an empty action, just as _envia does during a
            // request. The datum sent is the site's number, and the action's name tells turret
            // from gate.
            const bool alcanza = datos.entero("escudos", 0) >= precio;
            boton({x, y + 4 * e, std::min(ancho, 300 * e), 32 * e}, motor::fmt("Subir a nivel %d · %lld", lv + 1, precio),
                  alcanza ? _envia(torre ? "torre_subir" : "puerta_subir") : "", BOTON, i, 14);
            y += 42 * e;
        }
        y += 14 * e;
        texto({x, y}, "Cambiarla por (te devuelven la mitad):", 13, Estilo::TEXTO_SUAVE);
    } else {
        y += 16 * e;
        texto({x, y}, "Libre: elegí qué levantar", 14, Estilo::TEXTO_SUAVE);
    }
    // The height passed on ends the rows 8 units above the box's lower edge, whatever the blocks
    // above have used.
    _filas_tipos({x, y + 8 * e, ancho, q.abajo() - y - 16 * e}, y + 8 * e, torre, i, puesto_k);
}

// Lists the kinds that fit the site, from `y` down, and returns where the rows end. `r` gives the
// column and the height to share.
float AsedioPanel::_filas_tipos(const Rect& r, float y, bool torre, int i, const std::string& puesto_k) {
    const float e = _escala;
    const SiegeRules rg = _reglas();
    const int record = datos.ent("record", 0);
    const long long escudos = datos.entero("escudos", 0);
    // The height is shared among all the kinds of the sort, four for turrets and three for gates,
    // even when the one in place is skipped. With 200 units at scale 1 a turret row takes 50, and
    // a gate row is held to 58 instead of 66.
    const float alto = std::min(58 * e, r.alto / (torre ? 4.0f : 3.0f));
    for (const Defensa& df : TIPOS_DEF) {
        if (df.torre != torre || puesto_k == df.k) continue;
        const FichaDefensa f = torre ? rg.torre(df.k) : rg.puerta(df.k);
        // A kind opens once the record reaches its wave: with `desde` 5, a record of 4 is locked
        // and one of 5 is open.
        const bool cerrada = record < f.desde;
        const Rect q{r.x, y, r.ancho, alto - 4 * e};
        if (_lienzo) Iconos3D::dibujar(*_lienzo, Iconos3D::textura(df.icono), {q.x + 20 * e, q.y + q.alto / 2}, 16 * e,
                                       cerrada);
        // Being short of shields only softens the text; the border and the click zone below depend
        // on the lock.
        const bool normal = !cerrada && escudos >= f.costo;
        texto({q.x + 44 * e, q.y + 18 * e}, motor::fmt("%s · %d", f.n.c_str(), f.costo), 14,
              normal ? Estilo::TEXTO : Estilo::TEXTO_SUAVE);
        parrafo(q.x + 44 * e, q.y + 20 * e, q.ancho - 50 * e,
                cerrada ? motor::fmt("Se desbloquea en la oleada %d", f.desde) : std::string(df.desc), 11,
                Estilo::TEXTO_SUAVE);
        if (!cerrada) {
            if (_lienzo) _lienzo->rect_borde(q, ORO_BORDE, std::max(1.0f, 1.5f * e));
            // The action is empty while a request is out, and then no zone is registered, so the
            // row cannot send a second purchase. `l` carries the site's number and `k` the kind.
            if (const std::string_view a = _envia(torre ? "torre" : "puerta"); !a.empty())
                zona(q, a, Valor::de({{"l", i}, {"k", df.k}}));
        }
        y += alto;
    }
    return y;
}

// ------------------------------------------------------------------ the Castle tab

void AsedioPanel::_castillo(const Rect& r) {
    // Three equal cards with two gaps of 10: a height of 320 at scale 1 gives 100 each.
    const float e = _escala;
    const float alto = (r.alto - 2 * 10 * e) / 3;
    for (int i = 0; i < 3; ++i)
        _mejora_castillo({r.x, r.y + static_cast<float>(i) * (alto + 10 * e), r.ancho, alto}, i);
}

void AsedioPanel::_mejora_castillo(const Rect& q, int cual) {
    const float e = _escala;
    const SiegeRules rg = _reglas();
    const SiegeUpgrades m = _mejoras();
    const Castillo& c = MEJORAS_CASTILLO[cual];
    // This is a reference taken from the local `rg`, so `rg` has to stay alive as long as `rc` is
    // used.
    const ReglasCastillo& rc = cual == 0 ? rg.muro : cual == 1 ? rg.campana : rg.estandarte;
    const int lv = cual == 0 ? m.muro : cual == 1 ? m.campana : m.estandarte;
    // A level above the maximum also counts as topped, so it gets the inert button and no price.
    const bool tope = lv >= rc.max;
    caja(q, !tope);
    if (_lienzo)
        Iconos3D::dibujar(*_lienzo, Iconos3D::textura(c.icono), {q.x + 40 * e, q.y + q.alto / 2}, 26 * e);
    const float x = q.x + 84 * e;
    float y = q.y + 28 * e;
    texto({x, y}, motor::fmt("%s · nivel %d / %d", rc.n.c_str(), lv, rc.max), 16, Estilo::EXP);
    std::string desc, ahora;
    if (cual == 0) {
        desc = motor::fmt("+%lld %% de vida de la torre por nivel.", parte(rg.muro_pct));
        // The bonus is added on the base life and does not compound: 5000 of life with 10 % per
        // level is 10000 at level 10. The same function gives the present life and the next
        // level's.
        auto vida = [&](int n) { return Textos::miles(parte(rg.torre_hp * (1 + rg.muro_pct * n / 100))); };
        ahora = "La torre tiene " + vida(lv) + " de vida";
        if (!tope) ahora += " (con el próximo, " + vida(lv + 1) + ")";
    } else if (cual == 1) {
        desc = "Entre oleadas la torre se cura (" + a_la_decima(rg.campana_regen) + " % por segundo por nivel).";
        ahora = lv > 0 ? "Ahora cura " + a_la_decima(rg.campana_regen * lv) + " % por segundo entre oleadas"
                       : "Todavía no la tenés";
    } else {
        desc = motor::fmt("+%lld %% de daño de los héroes y las torres por nivel.", parte(rg.estandarte_pct));
        ahora = motor::fmt("Ahora: +%lld %% de daño", parte(rg.estandarte_pct) * lv);
    }
    y += 22 * e;
    texto({x, y}, desc, 13, Estilo::TEXTO_SUAVE);
    y += 22 * e;
    texto({x, y}, ahora, 14, Estilo::EXP);
    y += 14 * e;
    // One pip per level of the maximum, cut at 30 so a large maximum cannot run on without end;
    // those below the present level are lit.
    for (int p = 0; p < rc.max && p < 30; ++p)
        if (_lienzo)
            _lienzo->disco({x + 6 * e + static_cast<float>(p) * 16 * e, y + 6 * e}, 5 * e,
                           p < lv ? Estilo::EXP : GRIS_PIP);
    const Rect b{q.derecha() - 220 * e, q.y + q.alto / 2 - 18 * e, 200 * e, 36 * e};
    // Returns before the price, which only has a meaning while there is a next level.
    if (tope) {
        boton(b, "Al máximo", "", BOTON, {}, 14);
        return;
    }
    const long long precio = precio_de(rc.costo, lv);
    const bool alcanza = datos.entero("escudos", 0) >= precio;
    // The datum here is the upgrade's key and not its row number, unlike the site buttons of the
    // Defences tab.
    boton(b, motor::fmt("Mejorar · %lld", precio), alcanza ? _envia("castillo") : "", BOTON, c.k, 14);
}

}  // namespace velmora
