// Creditos: the credits. A fixed list of rows (heading "h", paragraph "p",
// item "i") naming where this build's art, sound, fonts, libraries and tools
// come from, shown one stretch at a time from the first row shown (the
// frame's paging offset) down to the first row that no longer fits; that
// first row is always drawn, alone when it is taller than the box. "▲" and
// "▼" stand at the box's right edge only when the list does not fit whole;
// the wheel and 44 px drags of the frame move it one row at a time, and the
// drawing clamps the first row to the last one, so the list moves on until
// its last row stands at the top.
//
// On the panel frame (Pantalla): "Créditos", 760 × 640, no tabs. It sends
// nothing to the server. Main thread only.
#pragma once
#include <span>
#include <string_view>

#include "ui/marco/pantalla.h"

namespace velmora {

class Creditos : public Pantalla {
public:
    struct Fila {
        char tipo;  // 'h', 'p' or 'i'
        std::string_view texto;
    };
    // The credits of this build, in order.
    static std::span<const Fila> lista();

    Creditos();
    // The list to show (the game's own unless a test gives another).
    void poner_filas(std::span<const Fila> filas) { _filas = filas; }
    std::span<const Fila> filas() const { return _filas; }
    // The last row drawn by the last redraw (-1: none) and whether rows remain below it.
    int ultima_dibujada() const { return _ultima; }
    bool quedan() const { return _quedan; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    float _alto(const Fila& f, float ancho) const;
    void _dibujar(const Fila& f, float x, float y, float ancho);

    std::span<const Fila> _filas;
    int _ultima = -1;
    bool _quedan = false;
};

}  // namespace velmora
