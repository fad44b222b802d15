// Temporizador: a timer node. It counts down while it is in the tree and
// processing (so it stops with the pause unless its pause mode says
// otherwise, and it dies with its parent), in scaled time or, with
// ignora_escala, in real seconds. One-shot or repeating; `vencio` is emitted
// each time it runs out. For a plain "call this after N seconds bound to an
// owner" without a node, see Arbol::despues.
#pragma once
#include <functional>
#include <string>

#include "motor/base/nodo.h"

namespace motor {

class Temporizador : public Nodo {
public:
    explicit Temporizador(double espera = 1.0, bool una_vez = true, std::string nombre = "Temporizador");

    // A one-shot timer added under `padre` that calls f once after `segundos`
    // and then frees itself. Stops with the pause unless ignora_pausa.
    static Temporizador* despues(Nodo& padre, double segundos, std::function<void()> f, bool ignora_pausa = false,
                                 bool ignora_escala = false);

    void poner_espera(double s);  // at least 1 ms
    double espera() const { return _espera; }
    void poner_una_vez(bool u) { _una_vez = u; }
    bool una_vez() const { return _una_vez; }
    // Starts by itself when it enters the tree.
    void poner_autoarranque(bool a) { _autoarranque = a; }
    bool autoarranque() const { return _autoarranque; }
    void poner_ignora_escala(bool i) { _ignora_escala = i; }
    bool ignora_escala() const { return _ignora_escala; }
    // Shortcut for the pause mode: SIEMPRE when true, HEREDAR when false.
    void poner_ignora_pausa(bool i) { poner_modo_pausa(i ? ModoPausa::SIEMPRE : ModoPausa::HEREDAR); }

    // Starts (or restarts) the countdown; a positive `segundos` also becomes the wait.
    void iniciar(double segundos = -1.0);
    void detener();
    bool detenido() const { return !_corriendo; }
    bool corriendo() const { return _corriendo; }
    double restante() const { return _corriendo ? _restante : 0.0; }
    // While held the timer keeps its time left without counting.
    void poner_retenido(bool r) { _retenido = r; }
    bool retenido() const { return _retenido; }

    Senal<> vencio;

protected:
    void al_listo() override;
    void procesar(double delta) override;

private:
    double _espera;
    double _restante = 0.0;
    bool _una_vez;
    bool _autoarranque = false;
    bool _ignora_escala = false;
    bool _corriendo = false;
    bool _retenido = false;
};

}  // namespace motor
