// What the two tabs of the powers panel draw and register.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/catalogo/catalogo_guia.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/poderes.h"
#include "world/actores/combate.h"

namespace velmora {
using motor::Valor;

namespace {

constexpr motor::Color AZUL_GRIS{0.34f, 0.42f, 0.56f};
constexpr motor::Color VERDE{0.24f, 0.62f, 0.32f};
constexpr motor::Color ROJO{0.7f, 0.2f, 0.18f};
constexpr motor::Color NARANJA{1.0f, 0.62f, 0.26f};

// _tab_ayudante joins these with single spaces into one paragraph, so a line needs no space at its
// end.
constexpr const char* EXPLICACION[] = {
    "Caza solo alrededor del lugar donde lo prendés y toma pociones",
    "cuando baja la vida o el maná. Se prende con el botón AUTO (o la tecla Z);",
    "tocar el piso lo apaga. Lo que cae se levanta a mano.",
};

}  // namespace

void Poderes::_cuerpo(const Rect& r) {
    // The drawing below uses _combate without checking it, so nothing may be drawn before
    // abrir_con has run.
    if (!_combate) return;
    if (solapa == AYUDANTE)
        _tab_ayudante(r);
    else
        _tab_poderes(r);
}

// ------------------------------------------------------------------ powers

void Poderes::_tab_poderes(const Rect& r) {
    const std::vector<const SkillInfo*> todos = lista();
    if (todos.empty()) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Bajando los poderes…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    const float e = _escala;
    const float alto = ALTO_FILA * e;
    const int total = static_cast<int>(todos.size());
    // Whole rows only: a height of 500 at scale 1 gives 500 / 92 = 5.4, so 5 rows. At least one is
    // kept so that a very low panel still shows a power.
    const int caben = std::max(1, static_cast<int>(std::floor(r.alto / alto)));
    float ancho = r.ancho;
    if (total > caben) {
        // The arrows take a strip 52 units wide, given up by the rows only when there is more than
        // one page.
        flechas(r, total, caben);
        ancho -= 52 * e;
    }
    for (int i = _desde; i < std::min(total, _desde + caben); i++)
        _fila(*todos[static_cast<std::size_t>(i)],
              {r.x, r.y + static_cast<float>(i - _desde) * alto, ancho, alto - 6 * e});
}

void Poderes::_fila(const SkillInfo& p, const Rect& r) {
    const float e = _escala;
    const auto& botones = _combate->botones;
    const bool puesto = std::find(botones.begin(), botones.end(), p.id) != botones.end();
    const std::string por_que = _combate->motivo(&p, true);
    // A power short only of mana has a reason and is still usable here: it keeps its normal
    // colours and its three buttons.
    const bool sirve = colocable(por_que);
    caja(r, puesto);
    if (_lienzo)
        Iconos3D::dibujar(*_lienzo, Iconos3D::de_poder(p.fx), {r.x + 12 * e + 34 * e, r.y + r.alto / 2}, 32 * e,
                          !sirve);
    const float x = r.x + 92 * e;
    const float zona_botones = 186 * e;
    // The text gets what the icon strip on the left and the button zone on the right leave. A row
    // 700 wide at scale 1 gives 700 - 186 - 92 - 8 = 414.
    const float ancho = r.derecha() - zona_botones - x - 8 * e;
    std::string cab = nombre(p.id);
    if (p.evo > 0) cab += motor::fmt("  ·  evolución %d", p.evo);
    texto({x, r.y + 26 * e}, cab, 18, sirve ? Estilo::TEXTO : Estilo::TEXTO_SUAVE, false, ancho);
    std::string d = _t("skill." + p.id + ".d");
    if (_fuente) {
        const int tam = static_cast<int>(13 * e);
        // A description too long for the row is cut early enough to leave room for the ellipsis.
        // The width passed on is kept from going below zero, for rows narrower than the ellipsis
        // itself. With no font nothing can be measured and the text goes on whole.
        if (motor::medir_texto(*_fuente, d, tam) > ancho) {
            const float punto = motor::medir_texto(*_fuente, "…", tam);
            d = d.substr(0, motor::cortar_texto(*_fuente, d, tam, std::max(0.0f, ancho - punto))) + "…";
        }
    }
    texto({x, r.y + 50 * e}, d, 13, Estilo::TEXTO_SUAVE, false, ancho);
    // cd is divided by 1000 and shown with one decimal, so 2500 reads "2.5".
    const Valor vars = Valor::de({{"mp", p.mp}, {"cd", motor::fmt("%.1f", p.cd / 1000.0)}, {"lv", p.lv}});
    texto({x, r.y + 72 * e}, _t("skill.info", vars), 13, Estilo::TEXTO_SUAVE, false, ancho);

    const float bx = r.derecha() - zona_botones + 8 * e;
    // The reason takes the place of the buttons, and returning here means no "poner" action is
    // registered for a power that cannot be placed.
    if (!sirve) {
        parrafo(bx, r.y + 12 * e, zona_botones - 16 * e, razon(por_que), 13, NARANJA);
        return;
    }
    const float lado = 50 * e, hueco = 8 * e;
    // Buttons count from 1 on screen and in _poner, while the array counts from 0. At scale 1 the
    // three take 3 × 50 + 2 × 8 = 166 of the 186 units, after a margin of 8.
    for (int n = 1; n <= 3; n++) {
        const bool este = botones[static_cast<std::size_t>(n - 1)] == p.id;
        const Rect b{bx + static_cast<float>(n - 1) * (lado + hueco), r.y + (r.alto - lado) / 2, lado, lado};
        boton(b, std::to_string(n), "poner", este ? Estilo::ORO : AZUL_GRIS, Valor::de({{"n", n}, {"id", p.id}}), 18);
    }
}

// ------------------------------------------------------------------ the assistant

void Poderes::_tab_ayudante(const Rect& r) {
    const float e = _escala;
    // Below the needed level the tab shows only this message; the settings, save and switch
    // buttons are not registered, so none can be pressed.
    if (!_combate->ayudante_permitido()) {
        const Valor n = Valor::de({{"n", _combate->nivel_ayudante()}});
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, _t("helper.need_level", n), 18, NARANJA, true);
        return;
    }
    std::string explicacion;
    for (const char* l : EXPLICACION) explicacion += (explicacion.empty() ? "" : " ") + std::string(l);
    float y = parrafo(r.x, r.y, r.ancho, explicacion, 14, Estilo::TEXTO_SUAVE) + 8 * e;
    const float mitad = r.ancho / 2;
    const float y1 = _marcas(r.x, y, mitad - 12 * e);
    const float y2 = _pasos(r.x + mitad + 12 * e, y, mitad - 12 * e);
    // Each column returns the y just below its last row, and the power list starts under the
    // longer of the two.
    y = std::max(y1, y2) + 10 * e;
    // The list must end 60 units above the bottom, because _pie puts its 46-unit buttons there.
    _elegidos(r.x, y, r.ancho, r.abajo() - 60 * e);
    _pie(r);
}

float Poderes::_marcas(float x, float y, float ancho) {
    const float e = _escala;
    const struct {
        const char* clave;
        const char* texto;
    } MARCAS[] = {{"ap", "helper.potions"}, {"ac", "helper.cure"}, {"bf", "helper.buffs"}};
    for (const auto& m : MARCAS) {
        const bool si = _aj.entero(m.clave, 1) != 0;
        const float lado = 34 * e;
        // The whole row takes the press, label included, and sends the same action and key as the
        // box.
        zona({x, y, ancho, lado}, "marcar", m.clave);
        boton({x, y, lado, lado}, si ? "✓" : "", "marcar", si ? VERDE : Estilo::GRIS_APAGADO, m.clave, 18);
        texto({x + lado + 10 * e, y + 23 * e}, _t(m.texto), 15, Estilo::TEXTO, false, ancho - lado - 10 * e);
        y += lado + 10 * e;
    }
    return y;
}

float Poderes::_pasos(float x, float y, float ancho) {
    const float e = _escala;
    const float lado = 34 * e, valor = 96 * e;
    for (const Paso& p : PASOS()) {
        // A missing value shows as the minimum, the same starting point _mover uses, so the first
        // press moves from the number the player sees.
        const std::int64_t v = _aj.tiene(p.clave) ? _aj.entero(p.clave, p.minimo) : p.minimo;
        // Laid out from the right edge. At scale 1 and a width of 300, minus starts at 136, the
        // value fills 170 to 266 and plus ends at 300.
        const float bx = x + ancho - 2 * lado - valor;
        texto({x, y + 23 * e}, _t(p.texto), 15, Estilo::TEXTO, false, bx - x - 6 * e);
        // At the limit the button is still drawn but carries an empty action, a name _accion has
        // no case for.
        boton({bx, y, lado, lado}, "−", v > p.minimo ? "menos" : "", AZUL_GRIS, p.clave, 18);
        // The value is held to six digits before the cast, so a huge stored number cannot overflow
        // the int that the format expects. A value merely out of range, such as 500 for hp, is
        // shown as it is until a press brings it back.
        texto({bx + lado + valor / 2, y + 23 * e}, motor::fmt(p.formato, static_cast<int>(std::clamp<std::int64_t>(v, -999999, 999999))), 15, Estilo::ORO, true);
        boton({bx + lado + valor, y, lado, lado}, "+", v < p.maximo ? "mas" : "", AZUL_GRIS, p.clave, 18);
        y += lado + 10 * e;
    }
    return y;
}

float Poderes::_elegidos(float x, float y, float ancho, float abajo) {
    const float e = _escala;
    texto({x, y + 18 * e}, _t("helper.skills"), 16, Estilo::ORO);
    y += 28 * e;
    std::vector<const SkillInfo*> usables;
    for (const SkillInfo* p : _combate->aprendidos())
        if (p->tipo != "buff") usables.push_back(p);
    if (usables.empty()) {
        texto({x, y + 18 * e}, "Todavía no aprendiste ningún poder.", 14, Estilo::TEXTO_SUAVE);
        return y + 28 * e;
    }
    const Valor sk = _aj.lista("sk");
    const float alto = 38 * e, hueco = 8 * e;
    float cx = x;
    for (const SkillInfo* p : usables) {
        const std::string n = nombre(p->id);
        const float w = (_fuente ? motor::medir_texto(*_fuente, n, static_cast<int>(14 * e)) : 0.0f) + 28 * e;
        // Wraps to a new line when the next button would pass the right edge. With a width of 300,
        // buttons of 120 and gaps of 8, the third would end at 376 and moves down. The cx > x test
        // keeps a button wider than the whole line from leaving an empty line above it.
        if (cx > x && cx + w > x + ancho) {
            cx = x;
            y += alto + hueco;
        }
        // Stops at the first line that would run into the footer.
        if (y + alto > abajo) break;
        bool elegido = false;
        // The settings hold slot numbers, not ids, and the button sends that same slot to _elegir.
        // An entry that is not a number reads as -1.
        for (std::size_t i = 0; i < sk.tam() && !elegido; i++) elegido = sk.en(i).a_int(-1) == p->slot;
        boton({cx, y, w, alto}, n, "sk", elegido ? Estilo::ORO : AZUL_GRIS, p->slot, 14);
        cx += w + hueco;
    }
    return y + alto;
}

void Poderes::_pie(const Rect& r) {
    const float e = _escala;
    const float alto = 46 * e, ancho = 240 * e;
    const Rect guardar{r.x, r.abajo() - alto, ancho, alto};
    // While a save is on its way the button has no action; _guardar refuses a second one as well.
    if (_guardando)
        boton(guardar, "Guardando…", "", Estilo::GRIS_APAGADO);
    else
        boton(guardar, _t("helper.save"), "guardar", VERDE);
    const Rect prender{r.derecha() - ancho, r.abajo() - alto, ancho, alto};
    // Label and colour follow the assistant's live state, but the action is the same both ways,
    // since _prender flips whatever state it finds.
    if (_combate->ayudante)
        boton(prender, _t("helper.toggle_off"), "prender", ROJO);
    else
        boton(prender, _t("helper.toggle_on"), "prender", Estilo::ORO);
}

}  // namespace velmora
