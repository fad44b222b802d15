/*
 * Runs timed steps against one clock. While a tween is being built, _paso gives each step a fixed
 * start time within the loop; afterwards a callback registered in the tree feeds avanzar, which
 * moves the clock, applies the steps it has reached and ends or restarts the loop. Steps run
 * outside code that may stop the tween or destroy its owner, so both are tested again after each
 * call into a step.
 */
#include "motor/base/tween.h"

#include <algorithm>
#include <cmath>

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/nodo.h"

namespace motor {

double suavizar(Suavizado s, double t) {
    t = std::clamp(t, 0.0, 1.0);
    constexpr double PI = 3.14159265358979323846;
    switch (s) {
        case Suavizado::LINEAL: return t;
        case Suavizado::SENO_ENTRA: return 1.0 - std::cos(t * PI / 2.0);
        case Suavizado::SENO_SALE: return std::sin(t * PI / 2.0);
        case Suavizado::SENO_ENTRA_SALE: return -(std::cos(PI * t) - 1.0) / 2.0;
        case Suavizado::CUAD_ENTRA: return t * t;
        case Suavizado::CUAD_SALE: return 1.0 - (1.0 - t) * (1.0 - t);
        // Both halves meet at t = 0.5: 2 * 0.25 and 1 - 1 / 2 both give 0.5.
        case Suavizado::CUAD_ENTRA_SALE: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Suavizado::CUBICA_ENTRA: return t * t * t;
        case Suavizado::CUBICA_SALE: return 1.0 - std::pow(1.0 - t, 3.0);
        case Suavizado::CUBICA_ENTRA_SALE:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
        case Suavizado::ATRAS_SALE: {
            // The two terms cancel the 1 at t = 0 and vanish at t = 1. Between, the result passes
            // 1 (about 1.088 at t = 0.5), so setters must accept values beyond the target.
            constexpr double c1 = 1.70158, c3 = c1 + 1.0;
            return 1.0 + c3 * std::pow(t - 1.0, 3.0) + c1 * std::pow(t - 1.0, 2.0);
        }
    }
    return t;
}

std::shared_ptr<Tween> Tween::crear(Nodo* dueno) {
    Arbol* a = dueno && dueno->arbol() ? dueno->arbol() : Arbol::actual();
    // With no tree the caller still gets a tween, already ended, so chained calls need no null
    // test.
    if (!a) {
        avisar("[tween] no hay árbol que lo mueva");
        auto t = std::make_shared<Tween>();
        t->_activo = false;
        return t;
    }
    auto t = crear(*a, dueno);
    t->_nodo = dueno;
    return t;
}

std::shared_ptr<Tween> Tween::crear(Arbol& arbol, const ConVida* dueno) {
    auto t = std::make_shared<Tween>();
    t->_arbol = Ref<Arbol>(&arbol);
    if (dueno) {
        t->_dueno = dueno->vida();
        t->_atado = true;
    }
    // The tree holds the tween while it runs; the pause test is the tween's own
    // (it follows its node's pause mode), so the tree calls it always.
    arbol.agregar_avance(
        [t](double escalado, double real) {
            if (!t->_activo) return false;
            // A paused tween answers true, as one still running, though its clock stands still.
            if (!t->_puede_correr()) return true;
            return t->avanzar(t->_ignora_escala ? real : escalado);
        },
        dueno, true);
    return t;
}

bool Tween::_dueno_vivo() const { return !_atado || vivo(_dueno); }

bool Tween::_puede_correr() const {
    if (_retenido) return false;
    if (_ignora_pausa) return true;
    // _nodo is a raw pointer, so the owner's witness must be asked before it is followed.
    if (_nodo && _dueno_vivo() && _nodo->en_arbol()) return _nodo->puede_procesar();
    Arbol* a = _arbol.get();
    return !(a && a->pausado());
}

Tween& Tween::_paso(double duracion, std::function<void(double)> f, std::function<void()> al_empezar) {
    Paso p;
    p.duracion = std::max(duracion, 0.0);
    p.aplicar = std::move(f);
    p.al_empezar = std::move(al_empezar);
    // Steps of 0.4, then 1.0 in parallel, then 0.2 get the starts 0, 0 and 1.0, and the loop lasts
    // 1.2. The first step has nothing to join, so it opens a group whatever the flags say.
    bool junto = (_siguiente_paralelo || _todo_paralelo) && !_pasos.empty();
    p.inicio = junto ? _inicio_grupo : _fin_grupo;
    _inicio_grupo = p.inicio;
    _fin_grupo = std::max(_fin_grupo, p.inicio + p.duracion);
    _siguiente_paralelo = false;
    _pasos.push_back(std::move(p));
    return *this;
}

Tween& Tween::llamar(std::function<void()> f) { return _paso(0.0, nullptr, std::move(f)); }

Tween& Tween::en_paralelo() {
    _siguiente_paralelo = true;
    return *this;
}
Tween& Tween::paralelo(bool p) {
    _todo_paralelo = p;
    return *this;
}
Tween& Tween::encadenar() {
    _todo_paralelo = false;
    _siguiente_paralelo = false;
    // Moving the group's start to the end lets a following paralelo() open a new group there
    // instead of joining the old one.
    _inicio_grupo = _fin_grupo;
    return *this;
}
Tween& Tween::bucles(int veces) {
    _bucles = std::max(veces, 0);
    return *this;
}
Tween& Tween::ida_y_vuelta(bool s) {
    _ida_y_vuelta = s;
    return *this;
}
Tween& Tween::velocidad(double v) {
    // Negative speeds and NaN become 0, which freezes the clock.
    _velocidad = v > 0 ? v : 0.0;
    return *this;
}
Tween& Tween::ignora_pausa(bool i) {
    _ignora_pausa = i;
    return *this;
}
Tween& Tween::ignora_escala(bool i) {
    _ignora_escala = i;
    return *this;
}

void Tween::detener() { _activo = false; }

double Tween::duracion() const { return _fin_grupo; }

// al_empezar runs again in the next loop, so a start value read by a getter is captured afresh.
void Tween::_reiniciar_bucle() {
    for (auto& p : _pasos) {
        p.empezado = false;
        p.hecho = false;
    }
}

bool Tween::avanzar(double dt) {
    if (!_activo) return false;
    if (!_dueno_vivo()) {
        _activo = false;
        return false;
    }
    if (_retenido) return true;
    double resta = std::max(dt, 0.0) * _velocidad;
    const double total = _fin_grupo;
    // Endless loops of nothing would never end a frame: one loop per step then.
    int vueltas_max = total > 0 ? 1000 : 1;
    // One call may cross several loops: with a loop of 0.5 and 1.2 to spend, the passes take 0.5,
    // 0.5 and 0.2.
    for (int vuelta = 0; vuelta < vueltas_max; ++vuelta) {
        double t = std::min(_t + resta, total);
        resta -= t - _t;
        _t = t;
        bool atras = _ida_y_vuelta && (_bucle % 2 == 1);
        const std::size_t n = _pasos.size();
        for (std::size_t i = 0; i < n; ++i) {
            Paso& p = _pasos[atras ? n - 1 - i : i];
            if (p.hecho) continue;
            // Backwards every step is mirrored in the loop's time.
            double inicio = atras ? total - (p.inicio + p.duracion) : p.inicio;
            // At the loop's end every step is let in, so rounding in a mirrored start cannot leave
            // one out. In a loop of 1.0, a step at 0 to 0.4 mirrors to a start of 0.6.
            if (t < inicio && !(t >= total)) continue;
            if (!p.empezado) {
                p.empezado = true;
                if (p.al_empezar) p.al_empezar();
                if (!_activo || !_dueno_vivo()) {
                    _activo = false;
                    return false;
                }
            }
            double k = p.duracion > 0 ? std::clamp((t - inicio) / p.duracion, 0.0, 1.0) : 1.0;
            if (p.aplicar) p.aplicar(atras ? 1.0 - k : k);
            if (!_activo || !_dueno_vivo()) {
                _activo = false;
                return false;
            }
            // Set only after the final fraction was applied, so the end value is written once per
            // loop.
            if (k >= 1.0) p.hecho = true;
        }
        if (_t < total) return true;
        // The loop ended.
        int hecho = _bucle++;
        bucle_hecho.emitir(hecho);
        if (!_activo) return false;
        if (_bucles != 0 && _bucle >= _bucles) {
            // Cleared before the signal, so listeners of `termino` already see the tween as ended.
            _activo = false;
            termino.emitir();
            return false;
        }
        _t = 0.0;
        _reiniciar_bucle();
        if (resta <= 0.0) return true;
    }
    return true;
}

}  // namespace motor
