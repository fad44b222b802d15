// EmisorSonido: a sound player on the main output. Plays one clip once or in a
// loop with its own volume (linear amplitude) and pitch, and reports the
// clip's length and how far it has played (voice lines wait on that).
// Without a sound device it keeps the same state on the clock, so that the
// game behaves alike with and without sound.
#pragma once
#include <chrono>
#include <memory>

#include "motor/sonido/clip.h"

namespace motor {

class EmisorSonido {
public:
    EmisorSonido();
    ~EmisorSonido();
    EmisorSonido(const EmisorSonido&) = delete;
    EmisorSonido& operator=(const EmisorSonido&) = delete;

    // Stops what played and takes a new clip (none leaves the player empty).
    void poner_clip(std::shared_ptr<Clip> c);
    const std::shared_ptr<Clip>& clip() const { return _clip; }

    void poner_volumen(double lineal);  // 0 ... 1
    double volumen() const { return _volumen; }
    void poner_tono(double t);  // 1 is the clip's own pitch; kept within 0.01 ... 8
    double tono() const { return _tono; }
    void poner_bucle(bool b);
    bool bucle() const { return _bucle; }

    // From the start of the clip.
    void reproducir();
    void detener();
    bool reproduciendo() const;
    // Seconds of the clip: its length and the point playing now (0 when stopped).
    double duracion() const { return _clip ? _clip->duracion() : 0.0; }
    double posicion() const;

private:
    using Reloj = std::chrono::steady_clock;
    double _segundos_desde_inicio() const;

    std::shared_ptr<Sonido> _sonido;
    std::shared_ptr<Clip> _clip;
    unsigned _fuente = 0;  // OpenAL source, 0 without device
    double _volumen = 1.0;
    double _tono = 1.0;
    bool _bucle = false;
    bool _sonando = false;  // without device: started and not stopped
    Reloj::time_point _inicio{};
};

}  // namespace motor
