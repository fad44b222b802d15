// The evolution window's shared drawing (requirement lines, material rows,
// action buttons) and its Personaje and Alas tabs.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/evolucion.h"

namespace velmora {

using motor::Valor;

namespace {
constexpr motor::Color ORO_BOTON{0.62f, 0.46f, 0.14f};
constexpr motor::Color GRIS_OBJETO{0.55f, 0.57f, 0.62f};  // an item without a colour of its own
// Indexed by evolution number, 0 to 3. Both uses clamp first, because a number from the record
// could otherwise run past the array.
constexpr const char* ORDINAL[] = {"ninguna", "primera", "segunda", "tercera"};

}  // namespace

// The size is scaled by _e and cut to a whole number, so 14 at a scale of 1.25 asks for 17.
// Without a canvas nothing is drawn.
void Evolucion::_texto(glm::vec2 p, std::string_view t, float tam, const Color& c, bool centrado, float ancho) {
    if (_l) Estilo::texto(*_l, *_fuente, static_cast<int>(tam * _e), p, t, c, centrado, ancho);
}

// Drawing needs a canvas, but the hit entry is added without one too. An empty action leaves a
// button that is seen but can't be pressed, because no entry goes into _botones.
void Evolucion::_boton(const Rect& r, std::string_view t, std::string_view accion, const Color& c, Valor dato,
                       float tam) {
    if (_l) Estilo::boton(*_l, *_fuente, r, t, c, accion, _e, tam);
    if (!accion.empty()) _botones.push_back({r, std::string(accion), std::move(dato)});
}

// An action button: live only when its requirements are met and no action is out.
void Evolucion::_accion(const Rect& r, std::string_view t, std::string_view accion, bool vivo, const Color& c,
                        Valor dato) {
    // A dead button is passed on in grey with an empty action, which is what makes _boton add no
    // hit entry. _esperando thus holds back a second request while the first is out.
    const bool si = vivo && !_esperando;
    _boton(r, t, si ? accion : "", si ? c : Estilo::GRIS_APAGADO, std::move(dato));
}

void Evolucion::_icono(const Valor& o, const Rect& q, bool tenue) {
    if (!_l) return;
    Iconos::dibujar_objeto(*_l, o, q, motor::Color::desde_hex(o.texto("color")).value_or(GRIS_OBJETO),
                           tenue ? 0.4f : 1.0f);
}

// Draws one requirement line and returns the y of the next, so calls can be chained. With w = 400
// and e = 1 the name may run from 18 to 238 and the detail from 240 to 400, so the two don't meet.
float Evolucion::_requisito(float x, float y, float w, bool ok, const std::string& que, const std::string& detalle) {
    const float e = _e;
    if (_l) _l->disco({x + 6 * e, y - 5 * e}, 5 * e, ok ? Estilo::CURA : Estilo::ROJO_AVISO);
    _texto({x + 18 * e, y}, "Pide " + que, 14, Estilo::TEXTO, false, w * 0.55f);
    if (!detalle.empty()) _texto({x + w * 0.6f, y}, detalle, 13, Estilo::TEXTO_SUAVE, false, w * 0.4f);
    return y + 24 * e;
}

// Draws a row 40e high for each material and returns the y below the last; an empty list returns y
// unchanged. Here y is the top of a row, while in _requisito the mark sits above y.
float Evolucion::_materiales(float x, float y, float w, const Valor& mats) {
    const float e = _e;
    for (std::size_t i = 0; i < mats.tam(); i++) {
        const Valor m = mats.en(i);
        // A material without numbers counts as 0 of 1, so it is missing. materiales_ok uses the
        // same defaults, which keeps the green text and the button in agreement.
        const std::int64_t need = m.entero("need", 1), have = m.entero("have", 0);
        if (_l) _l->caja({x, y, 30 * e, 30 * e}, Estilo::panel(false, false));
        _icono(m, {x + 3 * e, y + 3 * e, 24 * e, 24 * e});
        _texto({x + 40 * e, y + 14 * e},
               m.texto("name") + "  " + std::to_string(have) + " / " + std::to_string(need), 14,
               have >= need ? Estilo::CURA : Estilo::TEXTO, false, w - 40 * e);
        const std::string cae = cae_en(m.lista("maps"));
        if (!cae.empty()) _texto({x + 40 * e, y + 30 * e}, cae, 12, Estilo::TEXTO_SUAVE, false, w - 40 * e);
        y += 40 * e;
    }
    return y;
}

namespace {
// True when each material is held in full: 3 of 3 passes, 2 of 3 fails. An empty list passes, so a
// step that asks for no materials isn't blocked.
bool materiales_ok(const Valor& mats) {
    for (std::size_t i = 0; i < mats.tam(); i++)
        if (mats.en(i).entero("have", 0) < mats.en(i).entero("need", 1)) return false;
    return true;
}
}  // namespace

void Evolucion::_personaje(const Rect& r) {
    const float e = _e;
    const Valor c = _info.dic("class");
    float y = r.y + 22 * e;
    _texto({r.x, y}, std::string("Evolución actual: ") + ORDINAL[std::clamp(c.ent("evo", 0), 0, 3)], 18);
    y += 30 * e;
    if (c.ent("next", 0) <= 0) {
        _texto({r.x, y}, "Llegaste a la última evolución.", 16, Estilo::CURA);
        return;
    }
    _texto({r.x, y}, std::string("La ") + ORDINAL[std::clamp(c.ent("next", 0), 1, 3)] + " evolución da:", 15);
    y += 24 * e;
    std::string da = "+" + std::to_string(c.ent("points", 0)) + " puntos de atributo  ·  +" +
                     std::to_string(c.ent("pct", 0)) + "% de daño, defensa y vida";
    if (!c.obtener("skill").es_nulo()) da += "  ·  un poder nuevo";
    _texto({r.x, y}, da, 15, Estilo::CURA, false, r.ancho);
    y += 32 * e;
    const int resets = c.ent("resets", 0), pide = c.ent("need_resets", 0);
    const std::int64_t zen = c.entero("zen", 0), tengo = c.entero("zen_have", 0);
    const bool resets_ok = resets >= pide, zen_ok = tengo >= zen;
    y = _requisito(r.x, y, r.ancho, resets_ok, std::to_string(pide) + " resets", "tenés " + std::to_string(resets));
    y = _requisito(r.x, y, r.ancho, zen_ok, Textos::miles(zen) + " zen", "tenés " + Textos::miles(tengo));
    _materiales(r.x, y + 4 * e, r.ancho, c.lista("mats"));
    // Measured from the bottom of r, so the buttons keep their place however many rows the
    // materials take.
    const Rect b1{r.x, r.abajo() - 44 * e, 230 * e, 40 * e};
    if (c.ent("active", 0) <= 0) {
        _accion(b1, "Aceptar la misión", "accept", resets_ok, Estilo::BOTON_VERDE, "c");
        if (!resets_ok)
            _texto({b1.derecha() + 14 * e, b1.y + 26 * e},
                   "Hacen falta " + std::to_string(pide) + " resets para empezarla", 14, Estilo::ROJO_AVISO);
        return;
    }
    const bool todo = resets_ok && zen_ok && materiales_ok(c.lista("mats"));
    if (!todo)
        _texto({r.x, b1.y - 12 * e}, "Los materiales sólo caen mientras la misión está activa", 13,
               Estilo::TEXTO_SUAVE);
    _accion(b1, "Evolucionar", "evolve", todo, ORO_BOTON, "c");
    _accion({b1.derecha() + 12 * e, b1.y, 200 * e, b1.alto}, "Dejar la misión", "abandon", true,
            Estilo::GRIS_APAGADO.aclarado(0.1f), "c");
}

void Evolucion::_alas(const Rect& r) {
    const float e = _e;
    const Valor w = _info.dic("wing");
    const Valor c = _info.dic("class");
    float y = r.y + 22 * e;
    const int etapa = w.ent("stage", 0);
    std::string titulo = "Todavía no tenés alas de tu clase";
    if (etapa > 0) {
        // The plus is added when above 0: stage 2 with no name and a prev_plus of 9 reads "Tus
        // alas: etapa 2 +9".
        titulo = "Tus alas: " + w.dic("have").texto("name", "etapa " + std::to_string(etapa));
        if (w.ent("prev_plus", 0) > 0) titulo += " +" + std::to_string(w.ent("prev_plus", 0));
    }
    _texto({r.x, y}, titulo, 18);
    y += 30 * e;
    if (w.ent("next", 0) <= 0) {
        _texto({r.x, y}, "Son las mejores alas de tu clase.", 16, Estilo::CURA);
        return;
    }
    _texto({r.x, y}, "Siguiente: " + w.dic("item").texto("name", "etapa " + std::to_string(w.ent("next", 0))), 16,
           Estilo::CURA);
    y += 30 * e;
    const bool evo_ok = c.ent("evo", 0) >= w.ent("need_evo", 0);
    y = _requisito(r.x, y, r.ancho, evo_ok, "evolución " + std::to_string(w.ent("need_evo", 0)), "");
    const Valor pa = w.dic("pide_alas");
    // An empty pide_alas means no earlier wings are asked for; that counts as met and draws no
    // line.
    const bool alas_ok = pa.vacio() || pa.ent("ok", 0) == 1;
    if (!pa.vacio())
        y = _requisito(r.x, y, r.ancho, alas_ok, pa.texto("que"),
                       alas_ok ? pa.texto("tengo") : "se transforman en las nuevas");
    // The price comes from the wing record, but the zen held is read from the class record.
    const std::int64_t zen = w.entero("zen", 0), tengo = c.entero("zen_have", 0);
    y = _requisito(r.x, y, r.ancho, tengo >= zen, Textos::miles(zen) + " zen", "tenés " + Textos::miles(tengo));
    y = _materiales(r.x, y + 4 * e, r.ancho, w.lista("mats"));
    const Rect b1{r.x, r.abajo() - 44 * e, 230 * e, 40 * e};
    if (w.ent("active", 0) <= 0) {
        _accion(b1, "Aceptar la misión", "accept", evo_ok, Estilo::BOTON_VERDE, "w");
        return;
    }
    _ofrendas(r, y, w);
    const bool todo = tengo >= zen && materiales_ok(w.lista("mats")) && alas_ok;
    _accion(b1, "Fabricar (" + std::to_string(chance()) + "%)", "craft", todo, ORO_BOTON, "w");
    _accion({b1.derecha() + 12 * e, b1.y, 200 * e, b1.alto}, "Dejar la misión", "abandon", true,
            Estilo::GRIS_APAGADO.aclarado(0.1f), "w");
}

float Evolucion::_ofrendas(const Rect& r, float y, const Valor& ala) {
    const float e = _e;
    _texto({r.x, y + 16 * e},
           "Ofrecer (hasta " + std::to_string(ala.ent("offers_max", 4)) + "; se pierden salga o no):", 14);
    y += 26 * e;
    const Valor offers = ala.lista("offers");
    if (offers.vacio()) {
        _texto({r.x, y + 16 * e}, "No tenés objetos subidos en la bolsa para ofrecer", 13, Estilo::TEXTO_SUAVE);
        return y + 26 * e;
    }
    const float lado = 52 * e;
    float x = r.x;
    for (std::size_t i = 0; i < offers.tam(); i++) {
        const Valor o = offers.en(i);
        // Wraps when the next square would cross the right edge. At e = 1 and a width of 300,
        // squares start at 0, 58, 116, 174 and 232; a sixth would end at 342 and goes to the next
        // row.
        if (x + lado > r.derecha()) x = r.x, y += lado + 6 * e;
        const Rect q{x, y, lado, lado};
        const bool elegida = std::find(_ofertas.begin(), _ofertas.end(), o.entero("id", -1)) != _ofertas.end();
        if (_l) _l->caja(q, Estilo::panel(elegida, false));
        _icono(o, q.crecido(-6 * e));
        _texto({q.derecha() - 22 * e, q.abajo() - 6 * e}, "+" + std::to_string(o.ent("plus", 0)), 12, Estilo::ORO);
        // Added directly and not through _boton, since the square is already drawn. The payload is
        // the same id that is looked up in _ofertas to mark the chosen ones.
        _botones.push_back({q, "oferta", Valor(o.entero("id", -1))});
        x += lado + 6 * e;
    }
    return y + lado + 6 * e;
}

}  // namespace velmora
