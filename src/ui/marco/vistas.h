// Vistas: the panel "Cámaras y vistas", on the frame of Pantalla, where the
// player tries the five camera modes and the two render styles. Every
// button takes effect at once by signal: camara_pedida(mode), which the
// world scene answers by setting the game camera to that mode and its
// distance, and vista_pedida(anime), which it hands to its settings
// requests (they store the style and build the world again in it).
//
// The panel reads the current style and whether the basic compatibility
// renderer draws the world (the web build: one style only) through
// EstiloMundo, which the world scene fills from the catalogue's materials
// and the renderer, so this panel needs neither. abrir_con(mode) marks the
// camera's actual mode and opens the panel.
#pragma once
#include <array>
#include <functional>

#include "motor/base/senal.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Vistas : public Pantalla {
public:
    struct Camara {
        int modo;
        const char* rotulo;
        const char* descripcion;
    };
    static const std::array<Camara, 5> CAMARAS;
    static constexpr const char* ARMANDO = "Armando el mundo en la otra vista…";

    // What the panel asks of the world's drawing, at each redraw.
    struct EstiloMundo {
        std::function<bool()> anime;   // the cartoon style is current
        std::function<bool()> basico;  // the compatibility renderer draws the world
    };

    Vistas();
    void poner_estilo(EstiloMundo e);

    void abrir_con(int modo);
    int modo_actual = 0;

    motor::Senal<int> camara_pedida;
    motor::Senal<bool> vista_pedida;

    bool anime() const;
    bool basico() const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    EstiloMundo _estilo;
};

}  // namespace velmora
