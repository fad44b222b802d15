// RankingDragon: the world boss's board at the left edge while the boss is
// up: its name and life bar, how many fight it, the players' damage ranking,
// the own place and a button that asks to walk to the boss. A layer at order
// 11 (below the panels, above the HUD) with one full-screen canvas that
// ignores the mouse itself.
//
// It reads only the snapshots (foto_nueva of Bus, or foto() from a test):
// the key `jm` while the boss is up; from the first snapshot without it the
// board draws nothing. Every key is read with a default (the name "Dragón
// del Sur", life 0 of 1, nobody fighting, an empty ranking, no own place,
// tile 0,0). The life bar eases toward each new life over EASE seconds; the
// first sight of the boss (or a boss at full life) shows the new life at
// once. The per-frame work runs only during the easing after a snapshot that
// changed or cleared the record.
//
// The button emits `ir` with the boss's tile three rows back; the world
// scene decides whether to walk there. Only a press on the button (grown by
// 4) is taken; every other press passes on to the world. Main thread only.
#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"

namespace velmora {

class RankingDragon : public motor::Capa {
public:
    static constexpr int ORDEN = 11;
    static constexpr double EASE = 0.6;  // s of easing after a change
    static constexpr float ANCHO = 232, FILA = 17;
    // Places 1 to 3.
    static constexpr motor::Color MEDALLA[3] = {
        {1.0f, 0.82f, 0.3f}, {0.82f, 0.86f, 0.92f}, {0.86f, 0.56f, 0.32f}};

    RankingDragon();

    // One snapshot (the whole record; the board reads its `jm`).
    void foto(const motor::Valor& f);
    void paso(double dt);
    void tomar(motor::Evento& e);

    // The boss's tile moved three rows back.
    motor::Senal<glm::ivec2> ir;
    // Plays a sound (name, volume); by default Audio of the running game.
    std::function<void(const std::string&, double)> sonar;

    const motor::Valor& registro() const { return _jm; }
    double real() const { return _real; }
    double mostrada() const { return _mostrada; }
    bool suavizando() const { return _falta > 0; }
    // The button as the last redraw placed it (empty when nothing was drawn).
    const motor::Rect& rect_boton() const { return _boton; }
    // The whole board as the last redraw placed it (empty when nothing was drawn).
    const motor::Rect& rect() const { return _caja; }

protected:
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    void _barra(motor::Lienzo& l, const motor::Rect& r, float e);
    void _filas(motor::Lienzo& l, float x, float y, float ancho, float e);

    motor::Valor _jm = motor::Valor::nuevo_dic();
    double _real = 1.0, _mostrada = 1.0, _falta = 0;
    motor::Rect _boton{}, _caja{};
};

}  // namespace velmora
