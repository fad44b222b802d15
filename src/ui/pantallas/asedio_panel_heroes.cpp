// The siege panel's Heroes tab: four slots, the hire list and the hero card.
#include <algorithm>
#include <cmath>

#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/asedio_panel.h"

namespace velmora {

using motor::Valor;

namespace {

// The fixed texts of a hero kind. rama[0] and rama[1] describe branches 1 and 2 of the record, so
// a stored branch is always read with one subtracted.
struct Clase {
    const char* k;
    const char* desc;
    const char* icono;
    const char* poder;
    const char* rama[2];
};

// DESC_HEROE, ICONO_HEROE, the power and RAMA_DESC of each kind, in the hiring order.
const Clase CLASES[] = {
    {"guardian",
     "Pelea cuerpo a cuerpo y aguanta: frena a los que llegan a su puerta.",
     "poder_slash",
     "Grito de guerra",
     {"+50 % de vida y atrae a los monstruos de alrededor", "+45 % de daño y pega a tres a la vez"}},
    {"arquera",
     "Tira de lejos, rápido, aunque estén del otro lado de la muralla.",
     "poder_shot",
     "Lluvia de flechas",
     {"Más alcance y un golpe doble cada tanto", "Tira a tres monstruos a la vez"}},
    {"hechicera",
     "Bolas de fuego que lastiman a todo un grupo.",
     "poder_fireball",
     "Meteoro",
     {"Más área y deja a los monstruos quemándose", "Frena a todos los que toca"}},
    {"sacerdotisa",
     "Cura a los héroes, a vos y (con la rama Sanadora) a la torre.",
     "poder_heal",
     "Plegaria",
     {"Cura mucho más y también a la torre", "Su luz pega el doble"}},
};

// Null for a kind without a row; callers then use a stock icon or an empty text, so they must test
// the result.
const Clase* clase(const std::string& k) {
    for (const Clase& c : CLASES)
        if (k == c.k) return &c;
    return nullptr;
}

// Indexed by the stage that SiegeRules::etapa works out, as is COLOR_ETAPA below; the two must
// keep the same length and order.
constexpr const char* ETAPAS[] = {"Recluta", "Especialista", "Veterano", "Leyenda"};
const Pantalla::Color COLOR_ETAPA[] = {
    Estilo::TEXTO_SUAVE, {0.6f, 0.85f, 1.0f}, {0.7f, 0.8f, 1.0f}, {1.0f, 0.82f, 0.35f}};
const Pantalla::Color AZUL_RAMA{0.75f, 0.85f, 1.0f};
const Pantalla::Color BOTON{0.26f, 0.42f, 0.72f};
const Pantalla::Color ORO_BORDE{1.0f, 0.8f, 0.35f, 0.9f};

// The whole part of a shown number, kept from falling a unit short by rounding (0.4 × 100).
long long parte(double v) { return entero_de(v + 1e-7); }

}  // namespace

// Shares the width among four columns and three gaps, 200 each for 830 at scale 1, and gives each
// one either the hire list or the hero's card.
void AsedioPanel::_heroes(const Rect& r) {
    const float e = _escala;
    const SiegeUpgrades m = _mejoras();
    const float hueco = 10 * e;
    const float cw = (r.ancho - 3 * hueco) / 4;
    for (int i = 0; i < 4; ++i) {
        const Rect c{r.x + static_cast<float>(i) * (cw + hueco), r.y + 4 * e, cw, r.alto - 4 * e};
        const auto& h = m.heroes[static_cast<std::size_t>(i)];
        // The first slot is always open and each other one opens when its left neighbour is
        // filled, so the slots are filled from left to right.
        const bool abierto = i == 0 || m.heroes[static_cast<std::size_t>(i - 1)].has_value();
        caja(c, !h && abierto);
        texto({c.x + 12 * e, c.y + 20 * e}, motor::fmt("Lugar %d", i + 1), 13, Estilo::TEXTO_SUAVE);
        const Rect dentro{c.x + 10 * e, c.y + 28 * e, c.ancho - 20 * e, c.alto - 36 * e};
        // An empty slot and one whose hero is being replaced both show the list. The empty case
        // has to be caught here because the other branch reads *h.
        if (!h || _cambiar == i)
            _elegir(dentro, i, abierto);
        else
            _ficha_heroe(dentro, i, *h);
    }
}

// Draws the portrait or, when there is none, the kind's icon in its place, so a missing picture
// never leaves a hole.
void AsedioPanel::_retrato(const Rect& r, const std::string& k, int etapa, bool apagado) {
    if (!_lienzo) return;
    if (auto t = retrato(k, etapa)) {
        // 5 wide to 6 high, centred in r.
        const float alto = std::min(r.alto, r.ancho * 1.2f), ancho = alto / 1.2f;
        _lienzo->textura(t, {r.x + (r.ancho - ancho) / 2, r.y + (r.alto - alto) / 2, ancho, alto},
                         {1, 1, 1, apagado ? 0.45f : 1.0f});
        return;
    }
    const Clase* c = clase(k);
    Iconos3D::dibujar(*_lienzo, Iconos3D::textura(c ? c->icono : "poder_slash"), r.centro(),
                      std::min(r.ancho, r.alto) * 0.42f, apagado);
}

// Serves both hiring and replacing: the heading changes, and a replacement leaves the present hero
// out of the choices.
void AsedioPanel::_elegir(const Rect& r, int slot, bool abierto) {
    const float e = _escala;
    if (!abierto) {
        // `slot` counts from 0 and the places shown count from 1, so printing it unchanged names
        // the place before: slot 2, shown as "Lugar 3", asks for place 2.
        parrafo(r.x, r.y + 4 * e, r.ancho, motor::fmt("Primero ocupá el lugar %d.", slot), 14, Estilo::TEXTO_SUAVE);
        return;
    }
    const SiegeRules rg = _reglas();
    const SiegeUpgrades m = _mejoras();
    // The slot must still hold a hero in the record; otherwise the replacement mark is ignored and
    // it is an ordinary hire. This also guards the read on the next line.
    const bool cambio = _cambiar == slot && m.heroes[static_cast<std::size_t>(slot)].has_value();
    const std::string actual = cambio ? m.heroes[static_cast<std::size_t>(slot)]->k : std::string();
    float y = r.y + 14 * e;
    if (cambio) {
        texto({r.x, y}, "Cambiar por…", 15, Estilo::EXP);
        y = parrafo(r.x, y + 2 * e, r.ancho, "Se paga el lugar otra vez y te devuelven la mitad de lo que le pusiste.",
                    11, Estilo::TEXTO_SUAVE);
    } else {
        texto({r.x, y}, motor::fmt("Contratar · %d escudos", rg.costos.heroe[static_cast<std::size_t>(slot)]), 15,
              Estilo::EXP);
        y += 8 * e;
    }
    const int record = datos.ent("record", 0);
    // Computed after the heading, since the replacement paragraph can take several lines; the four
    // rows share what is left.
    const float fila = (r.abajo() - y) / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        const Clase& c = CLASES[i];
        const ReglasHeroe h = rg.heroe(c.k);
        const bool cerrada = record < h.desde;
        const Rect q{r.x, y + static_cast<float>(i) * fila + 3 * e, r.ancho, fila - 6 * e};
        const float lado = std::min(q.alto - 8 * e, 58 * e);
        _retrato({q.x + 4 * e, q.y + (q.alto - lado * 1.2f) / 2, lado, lado * 1.2f}, c.k, 0, cerrada);
        const float tx = q.x + lado + 12 * e, tw = q.derecha() - tx - 4 * e;
        texto({tx, q.y + 18 * e}, h.n, 14, cerrada ? Estilo::TEXTO_SUAVE : Estilo::TEXTO, false, tw);
        parrafo(tx, q.y + 22 * e, tw, cerrada ? motor::fmt("Desde la oleada %d", h.desde) : std::string(c.desc), 11,
                Estilo::TEXTO_SUAVE);
        // The row is already drawn here, so a locked kind or the present hero stays visible but
        // gets no border and no zone. `actual` is a std::string, so the text is compared and not
        // the pointer.
        if (cerrada || c.k == actual) continue;
        if (_lienzo) _lienzo->rect_borde(q, ORO_BORDE, std::max(1.0f, 1.5f * e));
        if (const std::string_view a = _envia("contratar"); !a.empty())
            zona(q, a, Valor::de({{"l", slot}, {"k", c.k}}));
    }
}

// Fills the column from the top with portrait, name, level, figures, raise button and branch,
// while the replace button and the evolution text are placed from the bottom.
void AsedioPanel::_ficha_heroe(const Rect& r, int slot, const EntradaMejora& h) {
    const float e = _escala;
    const SiegeRules rg = _reglas();
    const ReglasHeroe reg = rg.heroe(h.k);
    const int lv = h.lv, etapa = rg.etapa(lv, h.r);
    const float cx = r.x + r.ancho / 2;
    // The portrait keeps 5 wide to 6 high: a height of 150 gives a width of 125, starting 62.5
    // left of the centre.
    const float alto_foto = std::min(150 * e, r.alto * 0.3f);
    _retrato({cx - alto_foto / 2.4f, r.y, alto_foto / 1.2f, alto_foto}, h.k, etapa);
    float y = r.y + alto_foto + 20 * e;
    std::string nombre = reg.n;
    // Any branch value other than 1 or 2 means none chosen; the test also keeps the index into
    // `ramas` within its two names.
    if (h.r == 1 || h.r == 2) nombre += " · " + reg.ramas[static_cast<std::size_t>(h.r - 1)];
    texto({cx, y}, nombre, 15, Estilo::EXP, true, r.ancho);
    y += 20 * e;
    const Color ce = COLOR_ETAPA[etapa];
    texto({cx, y}, motor::fmt("Nivel %d / %d · %s", lv, NIVEL_TOPE_HEROE, ETAPAS[etapa]), 13, ce, true, r.ancho);
    if (_lienzo)
        Estilo::barra(*_lienzo, {r.x, y + 6 * e, r.ancho, 6 * e},
                      std::clamp(static_cast<float>(lv) / NIVEL_TOPE_HEROE, 0.0f, 1.0f), ce, Estilo::EXP_FONDO);
    y += 30 * e;
    texto({r.x, y}, motor::fmt("Vida: %lld %% de la tuya", parte(reg.hp.en(lv) * 100)), 13);
    y += 18 * e;
    texto({r.x, y}, motor::fmt("Golpe: %lld %% del tuyo", parte(reg.dmg.en(lv) * 100)), 13);
    if (h.k == "sacerdotisa") {
        y += 18 * e;
        // Healing keeps one decimal because its fractions are small: 0.025 reads 2.5 %, where a
        // whole number would hide the change between levels.
        texto({r.x, y}, motor::fmt("Cura: %.1f %% de la vida", reg.cura.en(lv) * 100), 13, Estilo::CURA);
    }
    y += 12 * e;
    const long long precio = precio_de(rg.costos.heroe_subir, lv);
    const bool alcanza = datos.entero("escudos", 0) >= precio;
    if (lv < NIVEL_TOPE_HEROE)
        boton({r.x, y, r.ancho, 30 * e}, motor::fmt("Subir · %lld", precio), alcanza ? _envia("subir") : "", BOTON,
              slot, 14);
    else
        boton({r.x, y, r.ancho, 30 * e}, "Nivel máximo", "", BOTON, {}, 14);
    y += 44 * e;
    // _rama moves `y` past whatever it draws, and the evolution text below needs that position.
    _rama(r, y, slot, h, reg);
    // The next evolution, low in the column above "Cambiar por otro".
    const Clase* c = clase(h.k);
    const std::string poder = c ? c->poder : "";
    std::string evo;
    // The text tells the next stage and not the present one. With evo0 at 10 and evo1 at 20, level
    // 9 announces Veterano, levels 10 to 19 announce Leyenda, and from 20 on nothing is left to
    // announce.
    if (lv < rg.evo0)
        evo = motor::fmt("Nivel %d: Veterano. Alas, mejor armadura y su poder «%s».", rg.evo0, poder.c_str());
    else if (lv < rg.evo1)
        evo = motor::fmt("Nivel %d: Leyenda. Armadura dorada y «%s» más fuerte y seguido.", rg.evo1, poder.c_str());
    else
        evo = motor::fmt("Leyenda: «%s» al máximo.", poder.c_str());
    const float pie = r.abajo() - 30 * e;
    // Measured before drawing so the text can end 6 units above the button. With the button at 500
    // and a text 40 high it starts at 454, or at `y` when the branch boxes already reach lower.
    const float alto_evo = alto_parrafo(r.ancho, evo, 12);
    parrafo(r.x, std::max(y, pie - alto_evo - 6 * e), r.ancho, evo, 12, Estilo::EXP);
    // Does not go through _envia, so a request under way does not grey it.
    boton({r.x, pie, r.ancho, 30 * e}, "Cambiar por otro", "cambiar", BOTON, slot, 13);
}

// Has three faces: the chosen branch's description, the level at which one can be chosen, or the
// two boxes to choose from. Each leaves `y` below what it drew.
void AsedioPanel::_rama(const Rect& r, float& y, int slot, const EntradaMejora& h, const ReglasHeroe& rg) {
    const float e = _escala;
    const SiegeRules reglas = _reglas();
    const Clase* c = clase(h.k);
    if (h.r == 1 || h.r == 2) {
        y = parrafo(r.x, y - 12 * e, r.ancho, c ? c->rama[h.r - 1] : "", 12, AZUL_RAMA);
        return;
    }
    const int rn = reglas.costos.rama_nivel;
    if (h.lv < rn) {
        y = parrafo(r.x, y - 12 * e, r.ancho, motor::fmt("Nivel %d: elegís su especialización.", rn), 12,
                    Estilo::TEXTO_SUAVE);
        return;
    }
    texto({r.x, y - 2 * e}, motor::fmt("Elegí su especialización (%d):", reglas.costos.rama), 12, Estilo::EXP);
    y += 4 * e;
    const bool alcanza = datos.entero("escudos", 0) >= reglas.costos.rama;
    for (int n = 1; n <= 2; ++n) {
        const Rect q{r.x, y, r.ancho, 54 * e};
        // One flag drives the box, the text colour and the zone, so a branch that looks available
        // is also clickable.
        const bool vivo = alcanza && !_esperando;
        caja(q, vivo);
        texto({q.x + q.ancho / 2, q.y + 16 * e}, rg.ramas[static_cast<std::size_t>(n - 1)], 13,
              vivo ? Estilo::TEXTO : Estilo::TEXTO_SUAVE, true, q.ancho - 8 * e);
        parrafo(q.x + 6 * e, q.y + 18 * e, q.ancho - 12 * e, c ? c->rama[n - 1] : "", 10.5f, Estilo::TEXTO_SUAVE);
        // The branch travels as text, "1" or "2", while the slot is a number.
        if (vivo) zona(q, "rama", Valor::de({{"l", slot}, {"k", std::to_string(n)}}));
        y += 58 * e;
    }
}

}  // namespace velmora
