// The settings panel's tabs "Juntar" (the assistant's gathering and the
// automatic pickup) and "Avisos" (push notices).
#include <algorithm>

#include "ui/marco/iconos3d.h"
#include "ui/pantallas/ajustes.h"
#include "world/actores/botin.h"

namespace velmora {

namespace {
constexpr motor::Color DORADO{0.62f, 0.5f, 0.18f};
constexpr motor::Color APAGADO{0.24f, 0.27f, 0.36f};
constexpr motor::Color VERDE{0.3f, 0.56f, 0.4f};

// What the pickup picks up by default: everything but common gear.
bool juntar_defecto(std::string_view clave) { return clave != "comun" && clave != "con_auto"; }

// Shortens one long label so that it suits a half-width column. "X (alas, mascotas, materiales,
// orbes)" becomes "X (alas, mascotas…)"; a label with another ending, or any other key, comes back
// unchanged.
std::string rotulo_juntar(std::string_view clave, std::string_view t) {
    std::string r(t);
    if (clave == "especial") {
        const std::string cola = " (alas, mascotas, materiales, orbes)";
        if (r.ends_with(cola)) r = r.substr(0, r.size() - cola.size()) + " (alas, mascotas…)";
    }
    return r;
}
}  // namespace

// ------------------------------------------------------------------ Juntar

void Ajustes::_juntar(const Rect& r) {
    const float e = _escala;
    const float x = r.x, w = r.ancho;
    float y = _titular(x, r.y, "Juntar solo");
    y = parrafo(x, y, w, "Levanta solo lo que cae cerca, sin tocar la mano. Elegí qué querés que junte.", 14,
                Estilo::TEXTO_SUAVE) +
        4 * e;
    // All the ticks of this tab share the action "juntar" and send their key as the value. The
    // default has to be the one _accion_otras uses: an unsaved "comun" shows off and its first
    // press stores true, while an unsaved "plantas" shows on and stores false.
    auto tilde_juntar = [&](float tx, float ty, float tw, std::string_view clave, std::string_view rotulo) {
        return _tilde(tx, ty, tw, rotulo, _leer("juntar", clave, juntar_defecto(clave)).a_logico(), "juntar",
                      std::string(clave));
    };
    // These two come before the test for active gathering, so they are offered whether or not it
    // is active.
    y = tilde_juntar(x, y, w, "plantas", "Con el auto: recolectar las plantas cercanas");
    y = tilde_juntar(x, y, w, "comer", "Con el auto: comer cuando se termina la comida") + 6 * e;

    const motor::Valor yo = _yo();
    // The clock is read once, so the test for active gathering and the days shown below refer to
    // the same moment.
    const std::int64_t ahora = _ahora();
    if (!Botin::junta_activa(yo, ahora)) {
        const std::string t =
            "Lo tenés con el VIP, o lo comprás por días en la tienda de gemas (solapa «Juntar»). Cuando lo tengas, "
            "acá elegís qué levantar.";
        // The box is drawn before its contents, so its height has to be worked out first: the
        // paragraph plus 70, made of 10 above, 2 between, 42 for the button and 16 below.
        const float alto = alto_parrafo(w - 28 * e, t, 14) + 70 * e;
        caja({x, y, w, alto});
        const float fin = parrafo(x + 14 * e, y + 10 * e, w - 28 * e, t, 14);
        boton({x + 14 * e, fin + 2 * e, 280 * e, 42 * e}, "Ir a la tienda de gemas", "gemas", DORADO);
        // Leaves before the choices of what to pick up, which appear only while gathering is
        // active.
        return;
    }
    texto({x, y + 20 * e}, "Activo · " + dias_juntar(yo.entero("aj"), ahora), 16, {0.52f, 0.94f, 0.58f});
    y += 30 * e;
    y = tilde_juntar(x, y, w, "activo", "Juntar solo prendido");
    y = tilde_juntar(x, y, w, "con_auto", "Sólo mientras AUTO está prendido") + 4 * e;
    y = _titular(x, y, "Qué levantar");
    const auto clases = Botin::JUNTAR_CLASES();
    const float col = (w - 10 * e) / 2;
    for (std::size_t i = 0; i < clases.size(); i++) {
        // Fills two columns from left to right: the remainder gives the column and the whole
        // division the row, so entry 3 goes to the right column, 38 units down.
        const float cx = x + static_cast<float>(i % 2) * (col + 10 * e);
        const float cy = y + static_cast<float>(i / 2) * 38 * e;
        tilde_juntar(cx, cy, col, clases[i].clave, rotulo_juntar(clases[i].clave, clases[i].texto));
    }
}

// ------------------------------------------------------------------ Avisos

void Ajustes::_avisos(const Rect& r) {
    const float e = _escala;
    const float x = r.x, w = r.ancho;
    if (_lienzo)
        Iconos3D::dibujar(*_lienzo, Iconos3D::textura("boton_avisos"), {x + 34 * e, r.y + 34 * e}, 30 * e,
                          !avisos_disp);
    float y = r.y;
    if (!avisos_disp) {
        parrafo(x + 80 * e, y + 10 * e, w - 80 * e,
                "Los avisos llegan en la app de Android (Google Play) o jugando desde el navegador del celular. En "
                "esta versión no hay.",
                15);
        // Leaves before any button is drawn, so this tab offers no press while notices are
        // unavailable.
        return;
    }
    _titular(x + 80 * e, y, "Avisos al celular");
    parrafo(x + 80 * e, y + 30 * e, w - 80 * e, "Aunque el juego esté cerrado. Tocás el aviso y entrás.", 14,
            Estilo::TEXTO_SUAVE);
    y += 76 * e;
    // The button offers the opposite of the saved state. Its press is only passed on by
    // _accion_otras, which does not write "on", so the label changes once the saved setting does.
    const bool on = _leer("avisos", "on", false).a_logico();
    boton({x, y, 220 * e, 42 * e}, on ? "Prendidos ✔" : "Prender", on ? "avisos_off" : "avisos_on",
          on ? VERDE : DORADO);
    y += 52 * e;
    if (!on) {
        parrafo(x, y, w,
                "Te avisamos cuando empieza un evento, cuando un amigo te manda algo, cuando tu clan te llama o tu "
                "premio del día te espera. Como mucho 2 avisos por día de eventos y recordatorios.",
                14);
        return;
    }
    // With no mask received, 63 is used, which has its six lowest bits set. _accion_otras starts
    // from the same number, so the first press changes what was shown.
    const int bits = avisos_info.ent("bits", 63);
    for (const TipoAviso& t : AVISOS_TIPOS) {
        const bool si = (bits & t.bit) != 0;
        caja({x, y, w, 50 * e}, si);
        texto({x + 12 * e, y + 21 * e}, t.titulo, 15, si ? Estilo::TEXTO : Estilo::TEXTO_SUAVE);
        texto({x + 12 * e, y + 41 * e}, t.descripcion, 12.5f, Estilo::TEXTO_SUAVE, false, w - 120 * e);
        // Sends the bit itself and not the row number, so the handler needs no look at
        // AVISOS_TIPOS.
        boton({x + w - 92 * e, y + 6 * e, 84 * e, 38 * e}, si ? "Sí" : "No", "aviso_bit", si ? VERDE : APAGADO, t.bit);
        y += 56 * e;
    }
}

bool Ajustes::_accion_otras(const std::string& accion, const motor::Valor& dato) {
    if (accion == "juntar") {
        const std::string clave = dato.a_texto();
        // Reads with the tick's own default and stores the opposite; an unsaved key therefore
        // reacts to its first press.
        _escribir("juntar", clave, !_leer("juntar", clave, juntar_defecto(clave)).a_logico());
    } else if (accion == "gemas" || accion == "avisos_on" || accion == "avisos_off") {
        _emitir(accion);
    } else if (accion == "aviso_bit") {
        // avisos_info is a public member set from outside, so it is replaced by an empty record if
        // it is not one, before a key is put into it.
        if (!avisos_info.es_dic()) avisos_info = motor::Valor::nuevo_dic();
        // Flips one bit and keeps the rest: 63 with bit 4 gives 59, and a second press gives 63
        // again.
        const int bits = avisos_info.ent("bits", 63) ^ dato.a_int();
        // The local mask changes before the request goes out, so the next drawing shows the choice
        // without waiting for an answer. The request carries the whole mask, not just the bit.
        avisos_info.poner("bits", bits);
        _emitir("avisos_bits", motor::Valor::de({{"bits", bits}}));
    } else if (accion == "rep_tipo") {
        // Only remembered here; the type travels with the text when "mandar" is pressed.
        rep_tipo = dato.a_texto();
    } else if (accion == "mandar") {
        if (!puede_mandar()) return true;
        // Set before the request, so that an answer arriving during the call is not overwritten
        // afterwards; the button reads "Mandando…" while it is true.
        rep_mandando = true;
        // Sends the trimmed text from opinion(), not the raw contents of the input.
        _emitir("reporte", motor::Valor::de({{"tipo", rep_tipo}, {"texto", opinion()}}));
    } else {
        return false;
    }
    return true;
}

}  // namespace velmora
