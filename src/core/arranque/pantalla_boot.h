// PantallaBoot: the start-up scene's screen, drawn on a 2D layer over the
// view: a slowly zooming background picture under a dark veil, rising embers,
// and a centred framed panel with the logo, the title, the progress bar, the
// status line and the buttons; the version at the bottom right. What it shows
// comes from its Boot; a press on a button calls that button's action once.
// The background picture is let go from the texture cache when the screen goes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/dibujo2d/fuente.h"
#include "motor/base/nodo.h"
#include "motor/base/rect.h"

namespace motor {
class Capa;
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class Boot;

class PantallaBoot : public motor::Nodo {
public:
    static constexpr int CAPA = 100;
    static constexpr int CHISPAS = 16;

    explicit PantallaBoot(Boot* boot);
    ~PantallaBoot() override;

    void al_entrar_arbol() override;
    void procesar(double delta) override;

    // Pointer events of the layer: hover, press and release on the buttons.
    void entrada_puntero(motor::Evento& e);

    // Draws the whole screen for a canvas of `tam` pixels.
    void dibujar(motor::Lienzo& l, glm::vec2 tam);

    // Screen factor: height / 720 clamped to 0.8 … 2.2, times 1.3 on Android.
    static float factor(float alto, bool android);

    // Hit rectangles of the buttons as last drawn (window pixels), by index of Boot::botones().
    const std::vector<motor::Rect>& rects_botones() const { return _rects; }

private:
    struct Chispa {
        float x, y0, velocidad, tam, fase;
    };
    void _cargar_arte();
    glm::vec2 _a_lienzo(glm::vec2 p) const;

    Boot* _boot;
    std::unique_ptr<motor::Capa> _capa_propia;
    motor::Capa* _capa = nullptr;
    bool _arte = false;
    std::shared_ptr<motor::Textura> _fondo, _llama, _titulo, _halo;
    std::string _ruta_fondo;  // forgotten by the texture cache when the screen goes
    motor::FuentePtr _f_titulo, _f_texto;
    std::vector<Chispa> _chispas;
    std::vector<motor::Rect> _rects;
    int _encima = -1;   // button under the pointer
    int _apretado = -1; // button being pressed
    // --hd: the layout is made for 1920 × 1080 and scaled to the window.
    float _escala = 1.0f;
    glm::vec2 _origen{0, 0};
};

}  // namespace velmora
