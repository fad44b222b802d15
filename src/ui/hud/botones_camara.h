// BotonesCamara: the two round zoom buttons under the minimap, "acercar" and
// "alejar", for players without a wheel or pinch. A layer at order 5 that
// only draws them and reports a press as `apretado` with the id; the world
// scene zooms the camera. They show exactly while the minimap is shown in
// its small view and the side menu is closed: what it needs of those two
// comes through hooks (the minimap's small square, empty while it is hidden
// or enlarged; whether the menu is open; whether a point falls on the menu),
// which the world scene fills. Each frame it follows the minimap's square;
// presses within half the side plus 6 pixels of a button's centre press it
// (the first in the order "acercar", "alejar"); the pressed look lasts until
// the next release. Mouse events made from touches are dropped; hidden, it
// takes nothing. Main thread only.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"

namespace velmora {

class BotonesCamara : public motor::Capa {
public:
    static constexpr int ORDEN = 5;
    static constexpr float LADO = 44.0f;

    BotonesCamara();

    // The minimap's small square while it shows and is not enlarged.
    std::function<std::optional<motor::Rect>()> rect_minimapa;
    std::function<bool()> menu_abierto;
    std::function<bool(glm::vec2)> menu_ocupa;
    // Plays a sound (name, volume); by default Audio of the running game.
    std::function<void(const std::string&, double)> sonar;

    motor::Senal<const std::string&> apretado;

    // The frame step: shows or hides the buttons and places them.
    void paso(double dt);
    void tomar(motor::Evento& e);

    // The screen size the scale is taken from (the window's by default).
    std::function<glm::vec2()> tam_pantalla;
    std::optional<motor::Rect> rect(const std::string& id) const;
    const std::string& apretado_id() const { return _apretado; }

protected:
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    std::map<std::string, motor::Rect> _rects;
    std::string _apretado;
};

}  // namespace velmora
