// The settings panel's tabs "Opinar" (reports to the makers, and the
// player's own with their state and answer) and "Cuenta" (change character,
// sign out, the appearance, and the two deletions that need two presses).
#include <algorithm>

#include "motor/dibujo2d/campo_texto.h"
#include "ui/pantallas/ajustes.h"

namespace velmora {

namespace {
constexpr motor::Color DORADO{0.62f, 0.5f, 0.18f};
constexpr motor::Color APAGADO{0.24f, 0.27f, 0.36f};
constexpr motor::Color ROJO{0.7f, 0.24f, 0.22f};

// Multiplies only the three colour channels and keeps the alpha, so a darkened button stays as
// opaque as the bright one; a channel of 0.6 with the factor 0.55 gives 0.33.
motor::Color oscurecer(const motor::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Works on its own copy of the text. Each break character becomes one space, so "\r\n" leaves two
// spaces and the length does not change. The report rows below have a fixed height and rely on
// this.
std::string en_una_linea(std::string t) {
    std::replace(t.begin(), t.end(), '\n', ' ');
    std::replace(t.begin(), t.end(), '\r', ' ');
    return t;
}
}  // namespace

// ------------------------------------------------------------------ Opinar

void Ajustes::_opinar(const Rect& r) {
    // From here down y is the running top edge: each block draws at y and then adds its own height
    // times the scale, so a block that is left out moves the rest up.
    const float e = _escala;
    const float x = r.x, w = r.ancho;
    float y = r.y;
    if (rep_fundador) {
        caja({x, y, w, 52 * e}, true);
        texto({x + 12 * e, y + 21 * e}, "Sos Fundador: tu cuenta NO se borra", 15, {0.96f, 0.82f, 0.45f});
        texto({x + 12 * e, y + 42 * e},
              "Cuando el juego salga seguís con todo lo que lograste, y con el título «Fundador».", 12.5f,
              Estilo::TEXTO_SUAVE, false, w - 24 * e);
        y += 60 * e;
    }
    texto({x, y + 18 * e}, "¿Algo anda mal o tenés una idea? Lo leemos todo.", 15);
    y += 28 * e;
    // Three buttons with two gaps of 6: at scale 1 and w = 612 each is 200 wide and they start at
    // 0, 206 and 412. The 3 has to match the size of REP_TIPOS.
    const float bw = (w - 12 * e) / 3;
    for (std::size_t i = 0; i < REP_TIPOS.size(); i++) {
        const TipoReporte& t = REP_TIPOS[i];
        const bool elegido = rep_tipo == t.clave;
        boton({x + static_cast<float>(i) * (bw + 6 * e), y, bw, 38 * e},
              elegido ? std::string("✔ ") + t.rotulo : std::string(t.rotulo), "rep_tipo",
              elegido ? t.color : oscurecer(t.color, 0.55f), std::string(t.clave));
    }
    y += 46 * e;
    _poner_campo(*_opinion, {x, y, w, 96 * e});
    y += 102 * e;
    const float ancho_boton = 150 * e;
    texto({x, y + 18 * e}, ayuda_opinion(_opinion->texto(), rep_tipo), 13, Estilo::TEXTO_SUAVE, false,
          w - ancho_boton - 10 * e);
    // The action name is empty while puede_mandar() says no. _accion_otras makes the same test
    // again when "mandar" arrives, because the text may have changed since this drawing.
    boton({x + w - ancho_boton, y, ancho_boton, 40 * e}, rep_mandando ? "Mandando…" : "Mandar",
          puede_mandar() ? "mandar" : "", DORADO);
    y += 50 * e;
    if (!rep_lista.es_lista() || rep_lista.vacio()) return;
    y = _titular(x, y, "Lo que mandaste");
    for (std::size_t i = 0; i < rep_lista.tam(); i++) {
        // A row without an answer is 30 units tall, so drawing stops once less than that is left;
        // the remaining reports are not shown.
        if (y > r.abajo() - 30 * e) break;
        const motor::Valor fila = rep_lista.en(i);
        // The state indexes two four-entry arrays, so it is clamped first: -1 reads as entry 0 and
        // 7 as entry 3.
        const auto estado = static_cast<std::size_t>(std::clamp(fila.ent("e"), 0, 3));
        const std::string resp = fila.texto("r");
        const float alto = (resp.empty() ? 30 : 50) * e;
        if (fila.ent("nuevo") == 1) caja({x, y, w, alto}, true);
        std::string est = REP_ESTADOS[estado];
        if (fila.ent("p") > 0) est += " +" + std::to_string(fila.ent("p")) + " 💎";
        // The text ends 232 units before the right edge and the state starts at 224, which leaves
        // 8 between them however long the report is.
        texto({x + 8 * e, y + 20 * e}, en_una_linea(fila.texto("tx")), 14, Estilo::TEXTO, false, w - 240 * e);
        texto({x + w - 224 * e, y + 20 * e}, est, 13, REP_ESTADO_COLOR[estado], false, 216 * e);
        if (!resp.empty())
            texto({x + 8 * e, y + 40 * e}, "Respuesta: " + en_una_linea(resp), 13, Estilo::TEXTO_SUAVE, false,
                  w - 16 * e);
        y += alto + 4 * e;
    }
}

// ------------------------------------------------------------------ Cuenta

void Ajustes::_cuenta(const Rect& r) {
    const float e = _escala;
    const float x = r.x, w = r.ancho;
    float y = r.y;
    texto({x, y + 22 * e}, "Cuenta: " + _usuario(), 17);
    y += 36 * e;
    const float bw = (w - 10 * e) / 2;
    boton({x, y, bw, 42 * e}, "Cambiar de personaje", "personaje", APAGADO);
    boton({x + bw + 10 * e, y, bw, 42 * e}, "Salir de la cuenta", "salir", APAGADO);
    y += 50 * e;
    boton({x, y, w, 42 * e}, "Cambiar el aspecto (con gemas)", "aspecto", DORADO);
    y += 56 * e;

    caja({x, y, w, std::min(r.abajo() - y, 200 * e)});
    const float ix = x + 14 * e, iw = w - 28 * e;
    texto({ix, y + 24 * e}, "Borrar", 17, {0.96f, 0.5f, 0.45f});
    // parrafo returns the height where its text ended, so the fields below move down when a narrow
    // panel wraps it into more lines.
    y = parrafo(ix, y + 32 * e, iw,
                "No se puede deshacer. Hace falta tu clave (las cuentas de Google no tienen: dejala vacía) y un "
                "segundo toque.",
                13, Estilo::TEXTO_SUAVE);
    texto({ix, y + 26 * e}, "Tu clave:", 15);
    // One password field serves both deletions; each request carries what it holds at the moment
    // of the second press.
    _poner_campo(*_clave, {ix + 110 * e, y, iw - 110 * e, 40 * e});
    y += 50 * e;
    texto({ix, y + 18 * e}, "Borrar este personaje: escribí «" + nombre_personaje + "»", 14);
    y += 26 * e;
    const float bb = 250 * e;
    _poner_campo(*_nombre, {ix, y, iw - bb - 10 * e, 40 * e});
    // Both presses arrive as the same action, "borrar_pj". Only _armado_pj tells them apart, and
    // the label follows that flag.
    boton({ix + iw - bb, y, bb, 40 * e}, _armado_pj ? "Tocá de nuevo para borrarlo" : "Borrar personaje",
          puede_borrar_pj() ? "borrar_pj" : "", ROJO, {}, 14);
    y += 50 * e;
    parrafo(ix, y, iw - bb - 10 * e,
            "La cuenta entera: todos tus personajes, el baúl y las gemas. Si sos líder de un clan con gente, "
            "primero pasale el mando a otro.",
            12.5f, Estilo::TEXTO_SUAVE);
    boton({ix + iw - bb, y, bb, 40 * e}, _armado_cuenta ? "Tocá de nuevo para borrar" : "Borrar la cuenta",
          _clave->texto().empty() ? "" : "borrar", ROJO, {}, 14);
}

// Returns true for each action of this tab, even when the press is refused or merely arms a
// deletion; false means that the name belongs to another tab.
bool Ajustes::_accion_cuenta(const std::string& accion, const motor::Valor& /*dato*/) {
    if (accion == "personaje" || accion == "salir" || accion == "aspecto") {
        _emitir(accion);
    } else if (accion == "borrar_pj") {
        // Tested on both presses and before the flag is touched, so emptying a field after arming
        // still stops the deletion.
        if (!puede_borrar_pj()) return true;
        if (!_armado_pj) {
            // The first press sends nothing: it sets the flag, puts the question in aviso and
            // returns. The second finds the flag set and goes on to the request.
            _armado_pj = true;
            aviso = "¿Seguro? " + nombre_personaje + " se borra con todo lo que lleva y no hay vuelta atrás.";
            return true;
        }
        // Disarmed before the request goes out, so a further press has to start again with the
        // question.
        _armado_pj = false;
        _emitir("borrar_pj", motor::Valor::de({{"nombre", nombre_personaje}, {"password", _clave->texto()}}));
    } else if (accion == "borrar") {
        if (_clave->texto().empty()) return true;
        // The account has a flag of its own; arming the character's deletion does not count as a
        // first press here.
        if (!_armado_cuenta) {
            _armado_cuenta = true;
            aviso = "¿Seguro? Se borra todo y no hay vuelta atrás.";
            return true;
        }
        _armado_cuenta = false;
        _emitir("borrar", motor::Valor::de({{"password", _clave->texto()}}));
    } else {
        return false;
    }
    return true;
}

}  // namespace velmora
