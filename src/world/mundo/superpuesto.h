// Superpuesto: the world scene's part that makes and feeds the layers drawn
// over the world beside the HUD proper: the side menu ("menu"), the
// minimap ("minimapa"), the world overlay ("cartel"), the chat ("chat")
// and the new-version notice ("aviso_version"), each a child of the scene.
//
// crear() runs at the start of the scene, before the start branch: it makes
// the layers and connects them: the menu's presses to the screen dispatch
// (the camera's next mode; the screens not built yet are logged), the
// menu's layout to the minimap, the minimap's taps to walking, the
// overlay's answers to their requests, the chat to the scene's chat lines
// and its typed lines to the chat order, snapshots to the menu's badges;
// the combat gets the overlay as its duel state and the chat for its
// notices. arrancar() runs after the switches were read and the on-screen
// controls made: it shows --aviso-version= and hands the zoom buttons the
// minimap's square and the menu's state.
// Each world build hands the minimap the new terrain, the live actors, the
// town's NPC figures and the plants, and the overlay the camera and the
// hero. Each frame copies the guide destination to the minimap, asks the
// server for the tracker's quests every 10 s while online, and hides
// the menu, minimap, overlay and chat while the title screen shows or a
// clean screenshot is asked for.
// The scene's status line (Mundo::aviso) is unseen in play: linea() keeps
// such a text, when neither the loading screen nor the title screen shows,
// and the next frame raises it as a short notice of kind "sys", unless the
// same text went out as a notice of its own kind meanwhile (a caller that
// tells both keeps its colour and the player sees it once). Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class AvisoVersion;
class Avisos;
class Cartel;
class Chat;
class MenuLateral;
class Minimapa;
class Mundo;

class Superpuesto {
public:
    static constexpr double AVISO_PRUEBA_S = 3.0;      // --aviso-version= shows the prompt this much later
    static constexpr std::int64_t RENDIRSE_MS = 4000;  // a second forfeit press within this sends it
    static constexpr double MISIONES_CADA = 10.0;      // s between two asks for the quest tracker's list

    explicit Superpuesto(Mundo& m) : _m(m) {}

    void crear();
    void arrancar();
    void cuadro(double dt);

    MenuLateral* menu() const { return _menu; }
    Minimapa* minimapa() const { return _minimapa; }
    Cartel* cartel() const { return _cartel; }
    Avisos* avisos() const { return _avisos; }
    Chat* chat() const { return _chat; }
    AvisoVersion* aviso_version() const { return _aviso; }

    // A text of the status line, for the overlay's short notices.
    void linea(const std::string& texto);

    // The side menu's dispatch of a button id.
    void boton_menu(const std::string& id);
    // The overlay's forfeit pill: the first press asks on the status line, a second within 4 s forfeits.
    void rendirse();

private:
    void _conectar_cartel();
    void _armado();
    void _foto(const motor::Valor& foto);
    // Online, every 10 s of a built world: the active quests for the tracker.
    void _vigilar_misiones(double dt);
    // A request of the overlay's answers: online only; a failure's reason as a "malo" notice.
    void _pedir(const std::string& camino, const motor::Valor& datos, const std::string& listo);

    Mundo& _m;
    MenuLateral* _menu = nullptr;
    Minimapa* _minimapa = nullptr;
    Cartel* _cartel = nullptr;
    Avisos* _avisos = nullptr;  // the overlay's notices, above the panels
    Chat* _chat = nullptr;
    AvisoVersion* _aviso = nullptr;
    std::int64_t _rendirse_t = 0;      // scene tick of the forfeit press waiting for its second, 0 none
    std::vector<std::string> _lineas;  // status-line texts waiting for the next frame
    std::vector<std::string> _dichos;  // notices raised since the last frame
};

}  // namespace velmora
