#include "motor/base/temporizador.h"

#include <algorithm>

#include "motor/base/arbol.h"

namespace motor {

Temporizador::Temporizador(double espera, bool una_vez, std::string nombre)
    : Nodo(std::move(nombre)), _espera(std::max(espera, 0.001)), _una_vez(una_vez) {}

Temporizador* Temporizador::despues(Nodo& padre, double segundos, std::function<void()> f, bool ignora_pausa,
                                    bool ignora_escala) {
    auto* t = padre.crear<Temporizador>(segundos, true);
    t->poner_ignora_pausa(ignora_pausa);
    t->poner_ignora_escala(ignora_escala);
    t->vencio.conectar(t, [t, f = std::move(f)] {
        t->liberar();
        f();
    });
    t->iniciar();
    return t;
}

void Temporizador::poner_espera(double s) { _espera = std::max(s, 0.001); }

void Temporizador::al_listo() {
    if (_autoarranque && !_corriendo) iniciar();
}

void Temporizador::iniciar(double segundos) {
    if (segundos > 0) poner_espera(segundos);
    _restante = _espera;
    _corriendo = true;
    poner_proceso(true);
}

void Temporizador::detener() {
    _corriendo = false;
    _restante = 0.0;
    poner_proceso(false);
}

void Temporizador::procesar(double delta) {
    if (!_corriendo || _retenido) return;
    double d = _ignora_escala && arbol() ? arbol()->delta_real() : delta;
    _restante -= d;
    // A hair of rounding left after summing frame deltas is no reason to wait a frame more.
    if (_restante > 1e-9) return;
    if (_una_vez) {
        detener();
    } else {
        // Keeps the phase; a frame longer than the wait fires once and the rest
        // is caught up in the next frames.
        _restante += _espera;
    }
    vencio.emitir();
}

}  // namespace motor
