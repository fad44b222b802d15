// AvisoMejor: the better-item suggestion at the right edge of the screen: a
// round icon, one line of text, one green button and a close cross, shown
// for DURA seconds with a shrinking time bar. It slides in from the right
// during its first 0.25 s and fades out during its last 0.4 s. A new
// suggestion replaces the shown one and starts the time again.
//
// A layer at order 7, under the panels: it takes only presses on its own
// button and cross (each grown to a comfortable touch size) and lets every
// other press reach the game. While a window is shown (bajo_ventana) it
// takes no press at all and keeps counting down, so a press meant for the
// window is never taken for the toast's button.
//
// Tapping the button hides it and emits aceptado(action, row). Main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"

namespace velmora {

class AvisoMejor : public motor::Capa {
public:
    static constexpr int ORDEN = 7;
    static constexpr double DURA = 10.0;
    static constexpr double ENTRADA = 0.25;  // slide-in, s
    static constexpr double SALIDA = 0.4;    // fade-out, s

    AvisoMejor();

    void mostrar(std::string texto, std::string boton, std::string accion, std::int64_t fila);
    motor::Senal<std::string, std::int64_t> aceptado;
    // Whether a window is shown over the game (the world scene puts it).
    std::function<bool()> bajo_ventana;

    // The interface icon of an action's suggestion.
    static std::string_view ICONO(std::string_view accion);

    // ---- read by the world scene and tests
    const std::string& texto() const { return _texto; }
    const std::string& texto_boton() const { return _boton; }
    const std::string& accion() const { return _accion; }
    std::int64_t fila() const { return _fila; }
    double queda() const { return _queda; }
    const motor::Rect& caja() const { return _caja; }
    const motor::Rect& rect_boton() const { return _rect_boton; }
    const motor::Rect& rect_cruz() const { return _rect_cruz; }
    // The share of the slide done and the opacity, for the current age.
    using motor::Capa::entrada;  // the input hook keeps its name beside the slide's share
    float entrada() const;
    float opacidad_actual() const;
    // The per-frame step (the tree calls it through procesar).
    void paso(double delta);

protected:
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override;

private:
    void _marco(motor::Lienzo& l, const motor::Rect& r, float e);
    void _icono(motor::Lienzo& l, glm::vec2 c, float radio, float e);
    void _cruz(motor::Lienzo& l, const motor::Rect& r, float e);

    std::string _texto, _boton, _accion;
    std::int64_t _fila = -1;
    double _queda = 0;
    motor::Rect _caja, _rect_boton, _rect_cruz;
    motor::FuentePtr _fuente;
};

}  // namespace velmora
