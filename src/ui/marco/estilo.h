// The interface framework (src/ui/marco/): what every panel, HUD element
// and screen of the game stands on: the drawing style (Estilo), the panel
// frame (Pantalla), the yes/no dialog (Confirmar), item and interface icons
// (Iconos, Iconos3D), the view chooser (Vistas) and the loading screen
// (Carga). It may include the engine, the core services, the catalogue and
// the world's lower parts; it never includes the HUD, the panels or the
// world scene (they sit above it).
//
// Estilo: the drawing kit. Nothing here is a widget: every element draws
// itself with immediate calls on its canvas and takes from Estilo its scale
// (escala_ui: screen height / 1080 × the physical-size factor, within
// bounds), its palette, box styles and the ornate frame, shadowed text,
// buttons on a three-slice base picture (ui_iconos/base_boton.png; a drawn
// rounded button while the picture is missing), value bars, the animated
// counter badge, and the snapping of taps that fall beside small targets
// (acertar, toque_min). Lengths are canvas pixels; `e` is the caller's scale.
//
// Hit lists: each element keeps the HitEntry values it registered during
// its last draw, in order; an empty action marks a disabled entry. A
// rectangle holds its left and top edges, not its right and bottom ones.
//
// Input rules every handler follows: drop mouse events made from touches
// (eco), snap presses with acertar on touch devices, and skip key events a
// focused text field takes for itself: a "c" typed into the chat must not
// open a panel, nor a "4" drink a potion. Text fields are layers of their
// own; a field consumes the keys it takes when the event reaches it, so
// handlers that come after it (layers beneath, the world scene's unhandled
// input) never see them. Handlers that come before it must ask:
//   - a hotkey handler in the first input phase (Nodo::entrada) or in a
//     layer above the field (HUD, side menu, action buttons):
//       if (Estilo::escribiendo(e)) return;   // the field's key
//   - held-key polling through Entrada (walking keys in the per-frame loop):
//       if (motor::ControlTexto::escribiendo()) skip the keys this frame.
//
// No instances. It caches the physical-size factor and the button picture.
// The device facts (phone or tablet, web, touch screen, density, screen
// size, the user switches such as "--factor=") come from the system unless
// the world scene or a test puts others with poner_dispositivo().
// Main thread only.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"

namespace motor {
struct Evento;
class Textura;
}  // namespace motor

namespace velmora {

// One entry of a hit list: rectangle, action (empty: disabled), datum handed back with it.
struct HitEntry {
    motor::Rect rect;
    std::string accion;
    motor::Valor dato;
};
using ListaHits = std::vector<HitEntry>;

// What the style needs to know of the device.
struct Dispositivo {
    bool movil = false;                   // Android or iOS
    bool web = false;                     // the web build
    bool tactil = false;                  // a touch screen is available
    float dpi = 96;                       // screen density
    glm::vec2 pantalla{1280, 720};        // screen size in pixels
    std::vector<std::string> argumentos;  // the user switches ("--factor=1.4")
    static Dispositivo del_sistema();
};

class Estilo {
public:
    using Color = motor::Color;
    using Rect = motor::Rect;

    // ---- palette
    static constexpr Color FONDO{0.055f, 0.062f, 0.086f, 0.82f};
    static constexpr Color FONDO_SOLIDO{0.068f, 0.076f, 0.105f, 0.96f};
    static constexpr Color BORDE{0.9f, 0.74f, 0.46f, 0.2f};
    static constexpr Color BORDE_VIVO{1.0f, 0.78f, 0.36f, 0.55f};
    static constexpr Color TEXTO{0.94f, 0.95f, 0.97f};
    static constexpr Color TEXTO_SUAVE{0.68f, 0.71f, 0.78f};
    static constexpr Color SOMBRA_TEXTO{0, 0, 0, 0.85f};
    static constexpr Color VIDA{0.88f, 0.25f, 0.28f};
    static constexpr Color VIDA_FONDO{0.3f, 0.1f, 0.12f, 0.85f};
    static constexpr Color MANA{0.28f, 0.56f, 0.92f};
    static constexpr Color MANA_FONDO{0.1f, 0.18f, 0.32f, 0.85f};
    static constexpr Color EXP{0.96f, 0.78f, 0.3f};
    static constexpr Color EXP_FONDO{0.2f, 0.16f, 0.08f, 0.85f};
    static constexpr Color ENEMIGO{0.86f, 0.32f, 0.26f};
    static constexpr Color ALIADO{0.36f, 0.78f, 0.44f};
    static constexpr Color DANO{1.0f, 0.92f, 0.72f};
    static constexpr Color DANO_CRITICO{1.0f, 0.95f, 0.15f};
    static constexpr Color DANO_RECIBIDO{1.0f, 0.42f, 0.38f};
    static constexpr Color CURA{0.52f, 0.94f, 0.58f};
    static constexpr Color ORO{0.88f, 0.68f, 0.34f};
    static constexpr Color INSIGNIA{0.86f, 0.12f, 0.2f};
    static constexpr Color GRIS_APAGADO{0.3f, 0.31f, 0.35f};  // a disabled button
    // The panels' button fills: going ahead, the usual step, a plain one, a risky one.
    static constexpr Color BOTON_VERDE{0.2f, 0.55f, 0.28f};
    static constexpr Color BOTON_AZUL{0.3f, 0.42f, 0.62f};
    static constexpr Color BOTON_GRIS{0.26f, 0.28f, 0.36f};
    static constexpr Color BOTON_ROJO{0.62f, 0.22f, 0.2f};
    // The panels' own shared tones: the social panels' action green, a quiet
    // grey fill, the gold of notice lines and prices, the red of a refusal.
    static constexpr Color VERDE_ACCION{0.22f, 0.55f, 0.32f};
    static constexpr Color GRIS_RELLENO{0.24f, 0.26f, 0.32f};
    static constexpr Color ORO_AVISO{0.96f, 0.82f, 0.38f};
    static constexpr Color ROJO_AVISO{1.0f, 0.42f, 0.38f};

    // ---- sizes
    static constexpr float REDONDEO = 10;    // corner radius of boxes (not scaled)
    static constexpr float MARGEN = 14;      // HUD distance from the screen edges (× scale)
    static constexpr float BARRA_ALTA = 16;  // HUD bar height (× scale)
    // The smallest text the play screen draws, in screen pixels: the small
    // captions of the HUD, the buttons and the tracker keep their places but
    // never shrink below what can be read (a 1280×720 window scales them to 7).
    static constexpr int LETRA_MIN = 11;
    // A font size of `tam` at scale `e`, cut to whole pixels, at least LETRA_MIN.
    static int letra(float tam, float e) { return std::max(LETRA_MIN, static_cast<int>(tam * e)); }
    // The largest size from `tam` down to `minimo`, a whole step at a time, at
    // which `t` drawn at scale `e` (as `letra` makes it) is at most `ancho` wide;
    // `minimo` when even that is wider.
    static float letra_que_cabe(const motor::Fuente& f, std::string_view t, float tam, float minimo, float e,
                                float ancho);
    static constexpr const char* RUTA_BOTON = "ui_iconos/base_boton.png";

    // The interface icon shown on a button of this action; empty when none.
    static std::string_view icono_accion(std::string_view accion);

    // ---- device, scale and taps
    static void poner_dispositivo(const Dispositivo& d);  // also forgets the cached factor
    static const Dispositivo& dispositivo();
    static float factor_pantalla();
    // Writes the cached factor directly (the world scene's "--fisico=").
    static void poner_factor(float f);
    static float escala_ui(float alto, float minimo = 0.5f, float maximo = 1.6f);
    static float toque_min();
    static glm::vec2 acertar(const ListaHits& botones, glm::vec2 pos);
    // A mouse event the engine made from a touch.
    static bool eco(const motor::Evento& e);
    // A visible text field holds the focus and this key or text event is its own.
    static bool escribiendo(const motor::Evento& e);

    // ---- drawing
    // A usable interface font (the engine's default; a fixed-metrics one without font files).
    static motor::FuentePtr fuente();
    static motor::EstiloCaja panel(bool vivo = false, bool solido = false);
    static void adornar(motor::Lienzo& l, const Rect& r, float e, float alto_titulo = 0.0f);
    static void texto(motor::Lienzo& l, const motor::Fuente& f, int tam, glm::vec2 pos, std::string_view t,
                      const Color& color = TEXTO, bool centrado = false, float ancho_max = -1.0f);
    static void boton(motor::Lienzo& l, const motor::Fuente& f, const Rect& r, std::string_view t, const Color& color,
                      std::string_view accion, float escala = 1.0f, float tam_letra = 15.0f);
    static void barra(motor::Lienzo& l, const Rect& r, float valor, const Color& color, const Color& fondo,
                      float suave = -1.0f);
    static void insignia(motor::Lienzo& l, const motor::Fuente& f, glm::vec2 p, std::string_view txt, float e,
                         const Color& color = INSIGNIA);
    // A filled diamond (a square turned 45°) of half-diagonal t centred at c.
    static void _rombo(motor::Lienzo& l, glm::vec2 c, float t, const Color& col);

    // The button base picture (nullptr while it is missing), loaded on the first button.
    static std::shared_ptr<motor::Textura> textura_boton();
    // Forgets the button picture (a test's fake loader, a new resource root).
    static void olvidar_textura_boton();
    // The running clock the badge animates with, seconds (tests put a fixed one).
    static void poner_reloj(std::function<double()> reloj);
    static double reloj();

private:
    static void _base_boton(motor::Lienzo& l, const Rect& r, const Color& c);
    static void _pildora(motor::Lienzo& l, glm::vec2 c, float radio, float medio, const Color& arriba,
                         const Color& abajo);
};

}  // namespace velmora
