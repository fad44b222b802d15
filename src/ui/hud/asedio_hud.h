// AsedioHud: the siege run's overlay, layer 11 (above the game HUD, below
// the side menu, the world overlay and every panel): a box at the top centre
// with the wave title (display font fonts/cinzel.woff2 at 700, the default
// font without it), the status line, the keep's bar (gold to red, blinking
// below 30 %), the shields and a cell per hero slot; in a pause the
// countdown with "Mejoras" and "¡Que vengan!", in a fight one "Mejoras"
// under the box. After a won wave a card in the middle of the screen tells
// for 5 s what it paid, its loot pictures loaded at once.
//
// It reads everything from the run it is attached to (poner) and changes
// nothing there but ending a pause early (ya). A full-screen canvas that
// lets presses through; its own presses are taken in the first input phase,
// before the panels and the world (a HUD button under an open panel still
// answers): a touch or left button press inside a button's rectangle grown
// to the touch size plays "clic" and is consumed; a press elsewhere on the
// box is consumed silently, so it never walks the hero. Mouse events the
// system made from touches are ignored.
//
// Redraws on the run's `cambio` and `premio_ola`, every frame while the card
// shows, else each 0.2 s of its running clock. Hidden and detached, nothing
// is drawn and no clock runs. Main thread only.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"

namespace velmora {

class Asedio;

class AsedioHud : public motor::Capa {
public:
    static constexpr int ORDEN = 11;
    static constexpr double CARTA_S = 5.0;
    static constexpr double CADA_S = 0.2;

    AsedioHud();

    // Attaches and shows (a run) or detaches and hides (null).
    void poner(Asedio* a);
    Asedio* asedio() const { return _a.get(); }

    // The player pressed "Mejoras".
    motor::Senal<> mejoras;

    // ---- read by tests
    const ListaHits& botones() const { return _botones; }
    double reloj_carta() const { return _t_carta; }
    const motor::Valor& carta() const { return _premio; }
    float escala() const { return _e; }
    // The keep bar's colour at a fill (0..1) and running clock.
    static motor::Color color_torre(double lleno, double reloj);

    // The frame step and the press handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso(delta); }
    void entrada(motor::Evento& e) override { tomar(e); }

private:
    void _caja(motor::Lienzo& l, const Asedio& a, glm::vec2 tam);
    void _heroes(motor::Lienzo& l, const Asedio& a, const motor::Rect& fila);
    void _carta(motor::Lienzo& l, const Asedio& a, glm::vec2 tam);
    void _boton(motor::Lienzo& l, const motor::Rect& r, const std::string& t, const std::string& accion,
                const motor::Color& c);
    void _texto(motor::Lienzo& l, const motor::Fuente& f, float tam, glm::vec2 p, const std::string& t,
                const motor::Color& c, int alinear = 0, float ancho = -1);
    const motor::Fuente& _titulo();

    motor::Ref<Asedio> _a;
    ListaHits _botones;
    motor::Rect _marco{};  // the box as last drawn (none: zero width)
    motor::Valor _premio = motor::Valor::nuevo_dic();
    double _t_carta = -1, _t = 0;
    float _e = 1;
    motor::FuentePtr _fuente, _letra;
    bool _letra_buscada = false;
};

}  // namespace velmora
