// PartesHud: the world scene's HUD and on-screen controls. At the start of
// the scene it makes the action buttons, the joystick and the camera zoom
// buttons (layers that live as long as the scene); at the first map
// assembly it makes the HUD, and at every assembly it hands the HUD its
// references again (camera, hero, the town's NPC cards). It routes what
// they report: button and zoom presses go to the routing table (rutas.h),
// the joystick's start and release reach the input part
// (the frame loop steers by it before walking), and the scene's floating numbers and the
// own level-ups reach the HUD. The closed chat is told the joystick's
// height, so that it keeps its lines above the stick. The developer switches
// --numeros (two sample numbers over the hero every 40 counted frames) and
// --subir=N (at frame 150 the own evolution stage becomes N and the level-up
// show plays for level 25) act here.
//
// Offline, while the polling service holds no own record, the HUD shows a
// built-in sample one (the test character's name, level, life and a meal).
//
// The HUD's world labels give way to the other controls: it is handed the
// screen rectangles of the action buttons, the joystick, the zoom buttons,
// the minimap, the side menu, the chat bar, the gestures button (and its open
// wheel), the world boss's board and the developer line (which itself stands
// above the others: plan_linea), and the
// line-of-sight test (LineaVista) of a point against the town's occluders
// (those faded out of the hero's way left aside) and the ground, from the
// camera's eye.
//
// The NPC cards are the town's shown NPC figures (PuebloCiudad). The zoom
// buttons sit under the minimap's small square while it shows and the side
// menu is closed (without a minimap, as in a scene without a view, they never
// show). Main thread only.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/rect.h"
#include "motor/base/valor.h"
#include "ui/hud/linea_rendimiento.h"

namespace velmora {

class Mundo;
class PuebloCiudad;

class PartesHud {
public:
    static constexpr std::int64_t NUMEROS_CADA = 40;  // frames between the sample numbers of --numeros
    static constexpr std::int64_t SUBIR_EN = 150;     // the frame of the test level-up of --subir=

    explicit PartesHud(Mundo& m);
    ~PartesHud();

    // At the start of the scene: the buttons, the joystick, the zoom buttons.
    void crear();
    // The frame step, after the scene's own.
    void paso(double dt);

    // Read each frame for the attack and pick-up buttons: set by ActoresMundo
    // when it is made (tests may put their own first); empty: false.
    std::function<bool()> hay_objetivo;
    std::function<bool()> hay_botin;

    // Where a press of the action buttons and the zoom buttons goes (the
    // routing table; also the tests' way in).
    void boton(const std::string& id);
    void zoom(const std::string& id);

    // Where the developer line's rows stand this frame (above the controls).
    LineaRendimiento::Plan plan_linea() const;

private:
    void _armado();
    void _pruebas();
    std::vector<motor::Rect> _zonas_controles() const;
    std::vector<motor::Rect> _controles() const;  // the controls, without the developer line
    bool _tapado(glm::vec3 p) const;

    Mundo& _m;
    std::unique_ptr<PuebloCiudad> _pueblo;
    motor::Valor _muestra;
    std::int64_t _cuadro_visto = -1;
};

}  // namespace velmora
