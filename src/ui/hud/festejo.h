// Festejo: the banner that tells, one at a time, that another player reached
// a milestone (a level, a title, some great deed) and offers "¡Felicitar!".
// The milestones come as the snapshot's "ev.festejo" events; the banner only
// queues and shows them and reports which one the player congratulated.
//
// Queue: first in, first out, no limit. poner() drops an event whose `fid`
// is missing or not above 0, and one whose `fid` is already waiting (the
// banner on screen does not count as waiting, so its milestone may come
// again after it). Each banner stays 10 s: it slides up from 60e lower in
// its first 0.35 s and fades in its last 0.4 s; a thin gold line at its foot
// shows the time left. Congratulating ("felicitar" with the `fid`, sound
// "nivel") and the "×" both end it at once; the next one follows.
//
// A layer at order 13 with a full-screen canvas: it takes a press only on
// its two buttons (the button grown by 6e, the close square by 8e); every
// other press goes on to the world. Redrawn every frame for the first 0.4 s
// of a banner, then about twelve times a second; nothing while empty. Its
// sounds go through SonidoHud. Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"

namespace velmora {

class Festejo : public motor::Capa {
public:
    using Rect = motor::Rect;
    static constexpr int ORDEN = 13;
    static constexpr double DURA = 10.0;
    static constexpr double ENTRA_S = 0.35;   // the slide and fade in
    static constexpr double SALE_S = 0.4;     // the fade out
    static constexpr double VIVO_S = 0.4;     // redrawn every frame until then
    static constexpr double CADA_REDIBUJO_S = 1.0 / 12.0;

    Festejo();

    // Queues a CongratsEvent (`fid`, `n`, `q`, `x`).
    void poner(const motor::Valor& d);
    // The banner's text by `q`: "nivel", "titulo", anything else.
    static std::string texto_de(const motor::Valor& d);

    // The player congratulated milestone `fid`.
    motor::Senal<std::int64_t> felicitar;

    // ---- read by the owner and tests
    bool mostrando() const { return _hay; }
    const motor::Valor& mostrado() const { return _actual; }
    double tiempo() const { return _t; }
    std::size_t en_espera() const { return _cola.size(); }
    // The banner's place on a screen of this size (its resting place, not the slide).
    Rect banda(glm::vec2 tam) const;
    Rect boton_felicitar(glm::vec2 tam) const;
    Rect boton_cerrar(glm::vec2 tam) const;
    // How far below its resting place the banner is now (the slide in; 0 once in).
    glm::vec2 bajada(glm::vec2 tam) const;

    // The frame step and the press handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso(delta); }
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    void _siguiente();
    float _escala(glm::vec2 tam) const;

    motor::FuentePtr _fuente;
    std::deque<motor::Valor> _cola;
    motor::Valor _actual;
    bool _hay = false;
    double _t = 0;
    double _desde_dibujo = 0;
    glm::vec2 _tam{1280, 720};  // the last canvas size drawn at
};

}  // namespace velmora
