/*
 * Lists the camera modes and the two drawing styles as buttons, and turns presses into signals.
 * The chosen camera is kept here in modo_actual, while the style is asked of the EstiloMundo
 * functions at each draw, so its highlight follows what they report. The frame calls _cuerpo to
 * register the buttons and _accion with the value each one carries.
 */
#include "ui/marco/vistas.h"

#include <algorithm>

#include "motor/plataforma/sistema.h"

namespace velmora {

// The modo of each row must equal its position: _accion uses the mode as an index here, and both
// clamps rely on the modes running from 0 to size - 1.
const std::array<Vistas::Camara, 5> Vistas::CAMARAS = {{
    {0, "Clásica", "La de siempre: un poco desde arriba, se ve bien alrededor."},
    {1, "Cerca", "Detrás del personaje y más baja: se ven los detalles del equipo."},
    {2, "Desde arriba", "Como un mapa: ideal para cazar en grupo y ver a todos."},
    {3, "Lejos", "Más lejos y alta: se ve más campo, para buscar monstruos."},
    {4, "3.ª persona", "Detrás del hombro, mirando el horizonte, como un juego de acción."},
}};

namespace {
constexpr motor::Color DORADO{0.62f, 0.5f, 0.18f};
constexpr motor::Color APAGADO{0.26f, 0.3f, 0.4f};
constexpr motor::Color ROSA{0.78f, 0.36f, 0.62f};
constexpr motor::Color TITULAR{0.96f, 0.82f, 0.45f};
}  // namespace

Vistas::Vistas() : Pantalla("Vistas") {
    titulo = "Cámaras y vistas";
    ancho_base = 760;
    alto_base = 620;
}

void Vistas::poner_estilo(EstiloMundo e) {
    _estilo = std::move(e);
    redibujar();
}

// Without a function set, the style counts as realistic.
bool Vistas::anime() const { return _estilo.anime ? _estilo.anime() : false; }
// Without a function set, a web build counts as basic.
bool Vistas::basico() const { return _estilo.basico ? _estilo.basico() : motor::Sistema::funciones().web; }

void Vistas::abrir_con(int modo) {
    // An out-of-range mode is brought to the nearest one, so 7 becomes 4 and -1 becomes 0.
    modo_actual = std::clamp(modo, 0, static_cast<int>(CAMARAS.size()) - 1);
    aviso.clear();
    abrir();
}

void Vistas::_cuerpo(const Rect& r) {
    const float e = _escala;
    const float x = r.x, w = r.ancho;
    float y =
        parrafo(x, r.y, w, "Probá cada una: los botones la cambian ya. Después la elegís cuando quieras en Ajustes.",
                14, Estilo::TEXTO_SUAVE) +
        6 * e;
    texto({x, y + 20 * e}, "Cámaras", 17, TITULAR);
    y += 30 * e;
    for (const Camara& c : CAMARAS) {
        // The button carries its mode, which comes back to _accion as dato.
        boton({x, y, 150 * e, 36 * e}, c.rotulo, "camara", c.modo == modo_actual ? DORADO : APAGADO, c.modo);
        parrafo(x + 162 * e, y + 1 * e, w - 162 * e, c.descripcion, 15);
        y += 42 * e;
    }
    y = parrafo(x, y, w,
                "En el juego: con dos dedos (o los botones + y − al lado del minimapa) acercás y alejás; "
                "arrastrando los dos dedos de costado la girás.",
                14, Estilo::TEXTO_SUAVE) +
        10 * e;
    texto({x, y + 20 * e}, "Vistas del juego", 17, TITULAR);
    y += 30 * e;
    // With the basic renderer there is only a note in place of the style buttons, so no "vista"
    // entry exists to press.
    if (basico()) {
        parrafo(x, y, w,
                "En el navegador el juego se ve sólo en la vista realista. En la app (Android) y en Windows además "
                "está la vista anime.",
                13.5f);
        return;
    }
    const bool dibujo = anime();
    // The value is the answer to "anime?": false here, true on the next button.
    boton({x, y, 200 * e, 40 * e}, "Realista", "vista", dibujo ? APAGADO : DORADO, false, 16);
    boton({x + 214 * e, y, 200 * e, 40 * e}, "Anime ✦", "vista", dibujo ? ROSA : APAGADO, true, 16);
    parrafo(x, y + 48 * e, w,
            "Realista: luz y materiales como de verdad. Anime: colores de dibujo animado, luz en dos tonos y "
            "contorno de historieta. Es sólo cómo se ve: el personaje, el equipo y todo lo demás es lo mismo. Al "
            "cambiar la vista el mundo se vuelve a armar en unos segundos.",
            15);
}

void Vistas::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "camara") {
        const int modo = std::clamp(dato.a_int(), 0, static_cast<int>(CAMARAS.size()) - 1);
        modo_actual = modo;
        camara_pedida.emitir(modo);
        aviso = std::string(CAMARAS[static_cast<std::size_t>(modo)].rotulo) + ": " +
                CAMARAS[static_cast<std::size_t>(modo)].descripcion;
    } else if (accion == "vista") {
        const bool pedida = dato.a_logico();
        // Pressing the style already in use asks for nothing, which spares rebuilding the world.
        // The notice is set before the signal, so it is in place when the handlers run.
        if (pedida != anime()) {
            aviso = ARMANDO;
            vista_pedida.emitir(pedida);
        }
    }
    redibujar();
}

}  // namespace velmora
