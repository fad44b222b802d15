// The settings panel's tabs "Imagen" and "Sonido": what they draw and what
// their presses change.
#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "ui/pantallas/ajustes.h"
#include "world/entorno/camara_juego.h"

namespace velmora {

namespace {
constexpr motor::Color ELEGIDO{0.62f, 0.5f, 0.18f};
constexpr motor::Color APAGADO{0.24f, 0.27f, 0.36f};
constexpr motor::Color ROSA{0.78f, 0.36f, 0.62f};
// Unscaled units, multiplied by _escala where they are used: the height of a button row, the space
// under it and the width of the label column on the left.
constexpr float FILA = 36, HUECO = 8, ROTULO = 118;

// The position is the row number that _volumen and _poner_volumen take, so the order must change
// in all three places together.
constexpr std::array<const char*, 3> VOLUMENES = {"Efectos", "Música", "Voces (Elara y la historia)"};
}  // namespace

// ------------------------------------------------------------------ Imagen

Ajustes::Luz Ajustes::luz_calidad(int boton, int nivel, bool automatica) {
    // "Auto" follows the switch alone and the tiers follow the level alone, so two buttons can be
    // lit: level 1 with automatic quality on lights "Media" and "Auto".
    if (boton == 3) return automatica ? Luz::ELEGIDA : Luz::APAGADA;
    return boton == nivel ? Luz::ELEGIDA : Luz::APAGADA;
}

void Ajustes::_imagen(const Rect& r) {
    const float e = _escala;
    const float x = r.x, w = r.ancho, bx = x + ROTULO * e, bw = w - ROTULO * e;
    float y = r.y + 4 * e;
    // Both lambdas capture y by reference and draw at its present value. Neither moves it, so y
    // must be advanced only after the label and the buttons of a row are drawn.
    auto rotulo = [&](std::string_view t) { texto({x, y + 24 * e}, t, 16, {0.96f, 0.82f, 0.45f}); };
    auto fila = [&](std::size_t n, std::size_t i) {
        // n buttons share the width left by n - 1 gaps of 6: at scale 1 with bw = 418 and n = 4
        // each is 100 wide, starting at 0, 106, 212 and 318.
        const float ancho = (bw - static_cast<float>(n - 1) * 6 * e) / static_cast<float>(n);
        return Rect{bx + static_cast<float>(i) * (ancho + 6 * e), y, ancho, FILA * e};
    };
    const Cfg* c = _cfg();
    const Quality* q = _calidad();

    rotulo("Calidad");
    // The running level comes before the saved one, since automatic quality can make them differ;
    // with neither object present the middle tier is shown.
    const int nivel = q ? q->nivel : (c ? c->calidad : 1);
    const bool automatica = c ? c->calidad_auto : true;
    const char* tiers[] = {"Baja", "Media", "Alta"};
    for (int i = 0; i < 4; i++) {
        const Rect b = fila(4, static_cast<std::size_t>(i));
        const Luz luz = luz_calidad(i, nivel, automatica);
        const Color color = luz == Luz::ELEGIDA ? ELEGIDO : APAGADO;
        if (i < 3)
            boton(b, tiers[i], "calidad", color, i);
        else
            boton(b, automatica ? "Auto ✓" : "Auto", "calidad_auto", color);
    }
    y = parrafo(x, y + (FILA + 4) * e, w,
                "Baja es la que anda en cualquier celular. Con Auto, si se traba baja solo la resolución y después "
                "la calidad; si a tu celular le sobra, se ve más nítido. El pasto y las sombras cambian al pasar de "
                "mapa.",
                12.5f, Estilo::TEXTO_SUAVE) +
        HUECO * e;

    if (!_basico()) {
        rotulo("Vista");
        const bool dibujo = _anime();
        // Each button sends the style it stands for instead of a toggle, which lets _accion_imagen
        // ignore a press on the style already in use.
        boton(fila(2, 0), "Realista", "vista", dibujo ? APAGADO : ELEGIDO, false);
        boton(fila(2, 1), "Anime ✦", "vista", dibujo ? ROSA : APAGADO, true);
        y = parrafo(x, y + (FILA + 4) * e, w,
                    "Anime: colores de dibujo, luz en dos tonos y contorno de historieta. Es sólo cómo se ve: el "
                    "juego, tu personaje y todo lo demás es lo mismo.",
                    12.5f, Estilo::TEXTO_SUAVE) +
            HUECO * e;
    }

    rotulo("Cámara");
    const bool tercera = _leer("camara", "modo", 0).a_int() == CamaraJuego::MODO_TERCERA;
    // The result can be -1, which matches no button; that is why the loop compares signed
    // integers.
    const int lit = distancia_lit(_leer("camara", "dist", DIST_DEFECTO).a_real(DIST_DEFECTO), tercera);
    for (std::size_t i = 0; i < DISTANCIAS.size(); i++)
        boton(fila(4, i), DISTANCIAS[i].rotulo, "dist", static_cast<int>(i) == lit ? ELEGIDO : APAGADO,
              static_cast<int>(i));
    // Takes the fourth slot of the row whose first three hold the distances, so DISTANCIAS cannot
    // grow without changing this layout.
    boton(fila(4, 3), "3.ª persona", "tercera", tercera ? ELEGIDO : APAGADO);
    y += (FILA + HUECO) * e;
    y = _tilde(x, y, w, "Alejarse sola al caminar para atrás", _leer("camara", "auto", true).a_logico(true),
               "cam_auto");
    y = parrafo(x, y - 4 * e, w, "En el juego, con dos dedos: separarlos acerca y juntarlos aleja.", 12.5f,
                Estilo::TEXTO_SUAVE) +
        HUECO * e;

    rotulo("Invitaciones a grupo");
    const int gp = _leer("social", "gp", 0).a_int();
    // The label takes this line to itself and the four choices go below it over the full width, so
    // they compute their own rectangles instead of using fila.
    y += (FILA + 2) * e;
    for (std::size_t i = 0; i < INVITACIONES.size(); i++) {
        const float ancho = (w - 18 * e) / 4;
        boton({x + static_cast<float>(i) * (ancho + 6 * e), y, ancho, FILA * e}, INVITACIONES[i], "gp",
              static_cast<int>(i) == gp ? ELEGIDO : APAGADO, static_cast<int>(i), 14);
    }
    y += (FILA + HUECO) * e;
    // Without a Cfg the ticks show fixed values: shake and outline on, performance line off.
    y = _tilde(x, y, w, "Sacudón de la cámara al pegar", c ? c->sacudon : true, "sacudon");
    y = _tilde(x, y, w, "Contorno de los personajes", c ? c->contorno : true, "contorno");
    _tilde(x, y, w, "Mostrar el rendimiento (para avisar si se traba)", c ? c->rendimiento : false, "rendimiento");
}

bool Ajustes::_accion_imagen(const std::string& accion, const motor::Valor& dato) {
    Cfg* c = _cfg();
    Quality* q = _calidad();
    if (accion == "calidad") {
        // The value is clamped to the three tiers before it is saved, so a 5 would be stored as 2.
        const int tier = std::clamp(dato.a_int(), 0, 2);
        if (c) {
            c->calidad = tier;
            // Choosing a tier by hand also ends automatic quality, in the saved settings and in
            // the running Quality alike, so that the two agree.
            c->calidad_auto = false;
        }
        if (q) {
            q->automatico = false;
            q->elegir(tier);
        }
        _guardar();
    } else if (accion == "calidad_auto") {
        // Uses the same fallback as the drawing, where a missing Cfg counts as on, so the press
        // reverses what the button showed.
        const bool si = !(c ? c->calidad_auto : true);
        if (c) c->calidad_auto = si;
        if (q) q->automatico = si;
        _guardar();
    } else if (accion == "vista") {
        const bool pedida = dato.a_logico();
        // Nothing is stored here. Only a real change of style is passed on to the world scene;
        // pressing the lit button does nothing.
        if (pedida != _anime()) _emitir("vista", motor::Valor::de({{"anime", pedida}}));
    } else if (accion == "dist") {
        // The clamp keeps the index inside DISTANCIAS; what gets saved is the distance itself, not
        // the position of the button.
        const auto i = static_cast<std::size_t>(std::clamp(dato.a_int(), 0, static_cast<int>(DISTANCIAS.size()) - 1));
        _escribir("camara", "dist", DISTANCIAS[i].dist);
        _emitir("camara", motor::Valor::de({{"clasica", true}}));
    } else if (accion == "tercera") {
        _emitir("camara", motor::Valor::de({{"tercera", true}}));
    } else if (accion == "cam_auto") {
        // The default must be the one the tick is drawn with. With nothing saved it shows on, and
        // the first press stores false.
        _escribir("camara", "auto", !_leer("camara", "auto", true).a_logico(true));
        _emitir("camara");
        _guardar();
    } else if (accion == "gp") {
        const int gp = std::clamp(dato.a_int(), 0, 3);
        _escribir("social", "gp", gp);
        _emitir("grupo_pref", motor::Valor::de({{"gp", gp}}));
    } else if (accion == "sacudon" || accion == "contorno" || accion == "rendimiento") {
        // Returns true without a Cfg: the action is known, there is just nothing to change.
        if (!c) return true;
        // A reference to the chosen field lets one inversion and one save serve the three
        // switches.
        bool& v = accion == "sacudon" ? c->sacudon : accion == "contorno" ? c->contorno : c->rendimiento;
        v = !v;
        // Only the outline has a copy in the running Quality, which has to follow the saved value.
        if (accion == "contorno" && q) q->contornos = v;
        _guardar();
    } else {
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ Sonido

double Ajustes::_volumen(int fila) const {
    // Effects and music are fields of Cfg, with 0.8 and 0.5 shown when there is none. The voices
    // are read by section and key, so they do not depend on those fields.
    const Cfg* c = _cfg();
    if (fila == 0) return c ? c->sonido : 0.8;
    if (fila == 1) return c ? c->musica : 0.5;
    return _leer("audio", "voz", 1.0).a_real(1.0);
}

void Ajustes::_poner_volumen(int fila, double v) {
    Cfg* c = _cfg();
    // Handled before the null test because the voice volume is written through _escribir and needs
    // no field of Cfg.
    if (fila == 2) {
        _escribir("audio", "voz", v);
        return;
    }
    if (!c) return;
    (fila == 0 ? c->sonido : c->musica) = v;
    c->guardar();
    // Refreshed after the new value is stored, and only for the music row.
    if (fila == 1)
        if (Audio* a = _audio()) a->refrescar_musica();
}

void Ajustes::_sonido(const Rect& r) {
    const float e = _escala;
    const float x = r.x, w = r.ancho;
    float y = r.y + 8 * e;
    // The bar starts after the label (240), the minus button (44) and a gap of 6, and leaves 104
    // on the right. At scale 1 with w = 800 it is 406 wide, which gives ten segments of 37 with
    // gaps of 4.
    const float seg_x = x + 290 * e, seg_w = w - 290 * e - 2 * 52 * e;
    for (int f = 0; f < 3; f++) {
        const double v = _volumen(f);
        texto({x, y + 28 * e}, VOLUMENES[static_cast<std::size_t>(f)], 16, Estilo::TEXTO, false, 240 * e);
        // At zero the minus button carries no action, and at 1.0 neither does the plus. Both share
        // "vol"; the record tells the row "f" and the direction "d".
        boton({x + 240 * e, y, 44 * e, 42 * e}, "−", v > 0.0 ? "vol" : "", APAGADO,
              motor::Valor::de({{"f", f}, {"d", -1}}), 20);
        // Rounded, not truncated: a volume held as slightly less than 0.8 still lights eight
        // segments.
        const int lit = static_cast<int>(std::lround(v * 10));
        const float sw = (seg_w - 9 * 4 * e) / 10;
        if (_lienzo)
            for (int i = 0; i < 10; i++)
                _lienzo->rect({seg_x + static_cast<float>(i) * (sw + 4 * e), y + 8 * e, sw, 26 * e},
                              i < lit ? Color{0.96f, 0.78f, 0.34f} : Color{0.2f, 0.22f, 0.28f});
        boton({seg_x + seg_w + 6 * e, y, 44 * e, 42 * e}, "+", v < 1.0 ? "vol" : "", APAGADO,
              motor::Valor::de({{"f", f}, {"d", 1}}), 20);
        y += 56 * e;
    }
    y += 10 * e;
    const Audio* a = _audio();
    // The running Audio decides when there is one, otherwise the saved switch; _accion_sonido
    // chooses in the same order, so a press reverses what is shown.
    const bool prendida = a ? a->musica_prendida() : _leer("audio", Audio::CLAVE_SWITCH, true).a_logico(true);
    y = _tilde(x, y, w, "Música (una en la ciudad y otra afuera)", prendida, "musica_sw");
    _tilde(x, y, w, "Sonido de la fuente", _leer("audio", "ambiente", true).a_logico(true), "ambiente");
}

bool Ajustes::_accion_sonido(const std::string& accion, const motor::Valor& dato) {
    if (accion == "vol") {
        const int f = std::clamp(dato.ent("f"), 0, 2);
        // Steps by a tenth and rounds to a whole tenth, so errors do not build up: 0.7 + 0.1 may
        // come out just under 0.8 and is stored as 0.8. The clamp turns -0.1 into 0, which is the
        // exact end that _sonido tests for.
        const double v = std::clamp(std::round((_volumen(f) + 0.1 * dato.ent("d")) * 10) / 10, 0.0, 1.0);
        _poner_volumen(f, v);
    } else if (accion == "musica_sw") {
        if (Audio* a = _audio())
            a->poner_musica_prendida(!a->musica_prendida());
        else
            _escribir("audio", Audio::CLAVE_SWITCH, !_leer("audio", Audio::CLAVE_SWITCH, true).a_logico(true));
        _guardar();
    } else if (accion == "ambiente") {
        _escribir("audio", "ambiente", !_leer("audio", "ambiente", true).a_logico(true));
    } else {
        return false;
    }
    return true;
}

}  // namespace velmora
