// Sonido: the sound output of the run (the OpenAL device and its context).
// It opens on first use and stays open while any clip, player or stream holds
// it. Without a device (a machine with no sound card, a broken driver) every
// sound object still works and reports its state, but plays nothing; that is
// logged once: "[audio] sin dispositivo de sonido, se sigue en silencio".
//
// Main thread only, like every sound object of the engine.
#pragma once
#include <memory>
#include <string>

namespace motor {

class Sonido {
public:
    // The output of the run, opened the first time. Sound objects keep a
    // shared reference so that it closes only after the last of them.
    static std::shared_ptr<Sonido> compartido();

    ~Sonido();
    Sonido(const Sonido&) = delete;
    Sonido& operator=(const Sonido&) = delete;

    // Whether a device and context are open: sounds are heard.
    bool disponible() const { return _contexto != nullptr; }
    // Name of the device, empty without one.
    const std::string& nombre() const { return _nombre; }

    // Whether the next opening of the output skips the device (developer
    // switch and tests: the game runs as on a machine without sound). Takes
    // effect once every sound object of the run is gone.
    static void poner_sin_dispositivo(bool si);

    // Gain of everything played, linear 0 ... 1.
    void poner_volumen_general(double v);
    double volumen_general() const { return _general; }

    // Clears a pending OpenAL error and logs it with the operation's name;
    // true when there was one.
    bool revisar(const char* operacion) const;

private:
    Sonido();
    void* _dispositivo = nullptr;  // ALCdevice*
    void* _contexto = nullptr;     // ALCcontext*
    std::string _nombre;
    double _general = 1.0;
};

}  // namespace motor
