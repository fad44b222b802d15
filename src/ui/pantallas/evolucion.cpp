// The evolution window's frame: answers, tabs, the offerings and their
// chance, the one-action-at-a-time rule and the input.
#include "ui/pantallas/evolucion.h"

#include <algorithm>
#include <cmath>

#include "motor/base/cifras.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/misiones.h"

namespace velmora {

using motor::Evento;
using motor::TipoEvento;
using motor::Valor;

namespace {
constexpr motor::Color ROJO_OSCURO{0.45f, 0.1f, 0.12f};
constexpr motor::Color ROJO_APAGADO{0.28f, 0.12f, 0.14f};
const char* const SOLAPAS[] = {"Personaje", "Alas", "Capas", "Demonio"};
}  // namespace

// Processing is on from the start because procesar drives the Demonio tab's animation; it does
// nothing while the window is hidden.
Evolucion::Evolucion() : VentanaPropia(ORDEN, "evolucion") {
    poner_visible(false);
    poner_proceso(true);
    _fuente = Estilo::fuente();
}

// Emits no request itself: the waiting text stays until poner or poner_capas clears _cargando. The
// chosen tab and the last answers are kept from the previous opening.
void Evolucion::abrir() {
    _cargando = true;
    _esperando = false;
    _aviso.clear();
    _ofertas.clear();
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

// Anything but a dictionary becomes an empty one, so the readers of _info fall back to their
// defaults. Either way the loading and waiting states end.
void Evolucion::poner(const Valor& d) {
    _info = d.es_dic() ? d : Valor::nuevo_dic();
    _cargando = false;
    _esperando = false;
    const Valor offers = _info.dic("wing").lista("offers");
    // Drops the chosen ids the new answer lacks: with 5 and 9 chosen and 9 and 12 offered, 9
    // remains. Otherwise a spent item would still fill a place and go out with the next craft.
    std::erase_if(_ofertas, [&offers](std::int64_t id) {
        for (std::size_t i = 0; i < offers.tam(); i++)
            if (offers.en(i).entero("id", -1) == id) return false;
        return true;
    });
    redibujar();
}

void Evolucion::poner_capas(const Valor& d) {
    // A bad answer is stored as an empty dictionary, not as null. Null means that no answer has
    // come yet, and it would keep the capes tabs on the waiting text and make ir_a_solapa ask
    // again.
    _capas = d.es_dic() ? d : Valor::nuevo_dic();
    _cargando = false;
    _esperando = false;
    redibujar();
}

void Evolucion::decir(std::string_view t) {
    _aviso = std::string(t);
    if (t != "…") _esperando = false;
    redibujar();
}

void Evolucion::ir_a_solapa(int n) {
    solapa = std::clamp(n, 0, 3);
    // Emitted directly and not through _emitir, so asking for the record neither locks the action
    // buttons nor is held back by an action that is out.
    if (solapa >= CAPAS && _capas.es_nulo()) pedido.emitir("capas_status", "", Valor::nueva_lista());
    redibujar();
}

// The chance is the sum of the chosen items' plus, times per_plus, plus base, capped at max. With
// base 40 and per_plus 2, items of +7 and +9 give 16 * 2 + 40 = 72; +13 and +15 give 96, cut to
// the default 90. The saturating operations keep extreme values from overflowing.
int Evolucion::chance() const {
    const Valor w = _info.dic("wing");
    const Valor offers = w.lista("offers");
    std::int64_t suma = 0;
    for (std::size_t i = 0; i < offers.tam(); i++) {
        const Valor o = offers.en(i);
        if (std::find(_ofertas.begin(), _ofertas.end(), o.entero("id", -1)) != _ofertas.end())
            suma = motor::sumar_sat(suma, o.entero("plus", 0));
    }
    const std::int64_t c = motor::sumar_sat(motor::multiplicar_sat(suma, w.entero("per_plus", 1)), w.entero("base", 0));
    return motor::a_int_sat(std::min<std::int64_t>(c, w.entero("max", 90)));
}

// Every need must be covered and the zen too; equal amounts are enough. With an empty list the zen
// alone decides.
bool Evolucion::alcanza(const Valor& pide, std::int64_t zen, std::int64_t tengo) {
    for (std::size_t i = 0; i < pide.tam(); i++)
        if (pide.en(i).entero("tengo", 0) < pide.en(i).entero("qty", 0)) return false;
    return tengo >= zen;
}

std::string Evolucion::cae_en(const Valor& maps) {
    std::string r;
    for (std::size_t i = 0; i < maps.tam(); i++) {
        const Valor m = maps.en(i);
        r += (r.empty() ? "cae en " : ", ") + Misiones::nombre_mapa(m.texto("map"));
        if (m.entero("boss", 0) > 0) r += " (jefe)";
    }
    return r;
}

// ------------------------------------------------------------------ drawing: the frame

void Evolucion::al_dibujar(motor::Lienzo& l) {
    // The hit list is rebuilt on each drawing, so presses are matched against what was last drawn.
    // Without the clear, buttons of the previous tab would still answer.
    _botones.clear();
    // The canvas is held for the helpers during this call and set back to null at the end.
    _l = &l;
    const glm::vec2 v = l.tam();
    _e = Estilo::escala_ui(v.y, 0.5f, 1.6f);
    const float e = _e;
    const Rect c = ventana(l, 820, 640, 56).caja;
    const float w = c.ancho;
    _texto({c.x + 22 * e, c.y + 36 * e}, "Evolución", 26);
    _boton({c.derecha() - 52 * e, c.y + 6 * e, 46 * e, 46 * e}, "", "cerrar", {1, 1, 1});
    const float tw = 110 * e;
    for (int i = 0; i < 4; i++) {
        const bool elegida = i == solapa;
        const Color col = i == DEMONIO ? (elegida ? ROJO_OSCURO : ROJO_APAGADO) : (elegida ? Estilo::BOTON_AZUL : Estilo::GRIS_RELLENO);
        // The action ends in the tab's digit, which _hacer reads back: "solapa2" opens tab 2. Tab
        // numbers must therefore stay a single digit.
        _boton({c.x + 180 * e + static_cast<float>(i) * (tw + 6 * e), c.y + 9 * e, tw, 40 * e}, SOLAPAS[i],
               "solapa" + std::to_string(i), col);
    }
    float arriba = c.y + 62 * e;
    if (!_aviso.empty()) {
        _texto({c.x + 22 * e, arriba + 12 * e}, _aviso, 15, Estilo::ORO_AVISO, false, w - 44 * e);
        arriba += 24 * e;
    }
    const Rect cuerpo{c.x + 22 * e, arriba, w - 44 * e, c.abajo() - 16 * e - arriba};
    // The capes tabs depend on their own record, so they can still be waiting when the evolution
    // status has already arrived.
    const bool sin_capas = solapa >= CAPAS && _capas.es_nulo();
    if (_cargando || sin_capas) {
        _texto(cuerpo.centro(), "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    } else if (solapa == PERSONAJE) {
        _personaje(cuerpo);
    } else if (solapa == ALAS) {
        _alas(cuerpo);
    } else if (solapa == CAPAS) {
        _capas_tab(cuerpo);
    } else {
        _demonio(cuerpo);
    }
    _l = nullptr;
}

void Evolucion::procesar(double) {
    if (visible() && solapa == DEMONIO) redibujar();
}

// ------------------------------------------------------------------ input

void Evolucion::_pulsar(glm::vec2 p) {
    const glm::vec2 q = Estilo::acertar(_botones, p);
    for (const HitEntry& h : _botones) {
        if (!h.rect.contiene(q)) continue;
        Pantalla::sonar("clic", 0.6);
        // h refers into _botones, which a redraw clears. The copy stays valid whatever the action
        // sets off.
        const HitEntry copia = h;
        _hacer(copia);
        return;
    }
}

void Evolucion::_emitir(const std::string& accion, const std::string& tipo, const Valor& ofertas) {
    if (_esperando) return;
    // Set before emitting: a listener that answers at once through poner or decir clears the flag,
    // and setting it afterwards would leave the buttons locked.
    _esperando = true;
    redibujar();
    pedido.emitir(accion, tipo, ofertas);
}

void Evolucion::_hacer(const HitEntry& h) {
    const std::string& a = h.accion;
    // Closing, changing tab and choosing items or capes do not go through _emitir, so they keep
    // working while an action is out.
    if (a == "cerrar") return cerrar_pedido.emitir();
    if (a.starts_with("solapa")) return ir_a_solapa(a.back() - '0');
    // A tap toggles the item: a chosen one is removed, a new one is added while fewer than
    // offers_max are chosen. At the limit the tap changes nothing.
    if (a == "oferta") {
        const std::int64_t id = h.dato.a_entero(-1);
        const auto it = std::find(_ofertas.begin(), _ofertas.end(), id);
        if (it != _ofertas.end())
            _ofertas.erase(it);
        else if (static_cast<int>(_ofertas.size()) < _info.dic("wing").ent("offers_max", 4))
            _ofertas.push_back(id);
        return redibujar();
    }
    if (a == "capa_ver" || a == "unir_ver") {
        (a == "capa_ver" ? _capa_sel : _unir_sel) = h.dato.a_int();
        return redibujar();
    }
    if (a == "craft") {
        Valor ids = Valor::nueva_lista();
        for (std::int64_t id : _ofertas) ids.agregar(id);
        return _emitir("craft", "w", ids);
    }
    // The button's action name differs from the one emitted, so it needs its own case ahead of the
    // general one.
    if (a == "demonio_armar") return _emitir("capas_demonio", "", Valor::nueva_lista());
    // The remaining actions go out under their own name with the datum as text in the second
    // argument: the cape's code for "capas_armar", the item's id for "capas_unir".
    _emitir(a, h.dato.como_texto(), Valor::nueva_lista());
}

}  // namespace velmora
