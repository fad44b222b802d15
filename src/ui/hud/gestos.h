// Gestos: the round "Gestos" button beside the joystick and its radial menu
// of the six gestures (wave, celebrate, dance, laugh, heart, applause), a
// layer at order 12 with one full-screen canvas that ignores the mouse
// itself. The chosen gesture goes out as `gesto`; the layer sends nothing
// and knows no figure: the world scene shows it and tells the server.
//
// A gesture may be made once every ENFRIA seconds: while the cool-down runs
// the button is drawn dimmed and a chosen entry only closes the menu. Input
// (touch presses and left clicks; mouse events made from touches dropped):
// a press on the button (grown by 8) toggles the menu and is consumed; with
// the menu closed every other press passes on to the world; with it open a
// press on an entry (grown by 6, in table order) or anywhere else closes it
// and is consumed. The entry rectangles are those of the last redraw.
//
// Two static services stand apart from any instance: animar() plays a
// gesture on a character figure (with the fallback clip when the model lacks
// the gesture's own) and dibujar() draws a gesture's animated vector icon
// (gestos_iconos.cpp), also used by the HUD's bubbles. Main thread only.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"

namespace velmora {

class Figura;

class Gestos : public motor::Capa {
public:
    static constexpr int ORDEN = 12;
    static constexpr double ENFRIA = 2.5;       // s between two gestures
    static constexpr double DURA_OTRO = 2.5;    // s a code outside the table holds the figure
    static constexpr double ABRE = 0.25;        // s the entries take to spring out
    static constexpr double CADA_CUADRO = 0.3;  // s after opening redrawn on every frame
    static constexpr double LUEGO_CADA = 0.1;   // then redrawn this often
    static constexpr float RADIO_BOTON = 24, RADIO_ENTRADA = 26, DISTANCIA = 150;
    // The entries' fan: entry i at ARCO_DESDE + ARCO_PASO × i degrees (screen
    // angles, y down), up and to the right of the button, so that the first
    // one keeps clear of the joystick beside it and no two bubbles touch.
    static constexpr float ARCO_DESDE = -130, ARCO_PASO = 24;
    static constexpr float LETRA_ETIQUETA = 12;

    struct Dato {
        std::string_view codigo, etiqueta, anim, respaldo;
        double dura;
    };
    // The gestures in menu order.
    static const std::array<Dato, 6>& lista();
    // The gesture of a code; nullptr for one outside the table.
    static const Dato* dato(std::string_view g);
    // The clip a figure plays for a gesture: its own when `tiene` says the
    // model has it, else the fallback ("reposo" for a code outside the table).
    static std::string_view clip(std::string_view g, const std::function<bool(std::string_view)>& tiene);
    // Plays a gesture on a figure, forced, holding it for the gesture's time;
    // the waving and clapping clips loop. Nothing without a figure or an
    // animation player; a model without the fallback keeps its animation.
    static void animar(Figura* fig, std::string_view g);
    // The animated icon of a gesture centred on c, radius r, opacity a (0 to 1),
    // time t in seconds; nothing for a code outside the table.
    static void dibujar(motor::Lienzo& l, std::string_view g, glm::vec2 c, float r, float a, double t);

    Gestos();

    bool abierto() const { return _abierto; }
    // Opens or closes the menu; its time starts again.
    void poner_abierto(bool a);
    double enfriamiento() const { return _enfria; }

    // The chosen gesture, while no cool-down ran.
    motor::Senal<const std::string&> gesto;
    // Plays a sound (name, volume); by default Audio of the running game.
    std::function<void(const std::string&, double)> sonar;
    // The screen size the layout is taken from (the window's by default).
    std::function<glm::vec2()> tam_pantalla;

    void paso(double dt);
    void tomar(motor::Evento& e);

    // The button and the entries as the last layout placed them; each label
    // lies outside its bubble, away from the button, on a dark band.
    motor::Rect rect_boton() const;
    const std::array<motor::Rect, 6>& rects_entradas() const { return _entradas; }
    const std::array<motor::Rect, 6>& rects_etiquetas() const { return _etiquetas; }

protected:
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    glm::vec2 _pantalla() const;
    float _escala() const;
    glm::vec2 _centro_boton() const;
    void _sonar(const std::string& n);
    void _dibujar_entrada(motor::Lienzo& l, std::size_t i, glm::vec2 c, float e);

    bool _abierto = false;
    double _t = 0;            // since the menu was last opened or closed
    double _enfria = 0;       // cool-down left
    double _sin_dibujar = 0;  // since the last redraw asked by the open menu
    std::array<motor::Rect, 6> _entradas{};
    std::array<motor::Rect, 6> _etiquetas{};
};

}  // namespace velmora
