// Flujo: a music player that streams an OGG Vorbis track from memory, in a
// loop or once, at a volume (linear amplitude) that can change every frame.
// The track is decoded a little at a time into a short queue of buffers;
// actualizar() tops the queue up and must run every frame (also while the
// game is paused). A frame long enough to empty the queue only makes a gap:
// the next actualizar() starts the player again.
// Without a sound device it keeps the same state on the clock.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace motor {

class DecodificadorOgg;

class Sonido;

class Flujo {
public:
    using Datos = std::shared_ptr<const std::vector<std::uint8_t>>;
    static constexpr int BUFFERS = 6;  // each a quarter of a second

    Flujo();
    ~Flujo();
    Flujo(const Flujo&) = delete;
    Flujo& operator=(const Flujo&) = delete;

    // Stops what played and opens another track (the player keeps the bytes).
    // False with a reason when the data is no OGG Vorbis; the player is then empty.
    bool cargar(Datos datos, std::string* error = nullptr);
    bool cargado() const { return _decodificador != nullptr; }

    void poner_bucle(bool b) { _bucle = b; }
    bool bucle() const { return _bucle; }
    void poner_volumen(double lineal);  // 0 ... 1
    double volumen() const { return _volumen; }

    // From the start of the track.
    void reproducir();
    void detener();
    bool reproduciendo() const;
    void actualizar();

    double duracion() const { return _duracion; }
    double posicion() const;  // seconds into the track
    int canales() const { return _canales; }
    int frecuencia() const { return _frecuencia; }

private:
    using Reloj = std::chrono::steady_clock;
    void _cerrar();
    void _vaciar_cola();
    bool _llenar(unsigned buffer);  // false at the end of a track that does not loop
    double _segundos_sin_dispositivo() const;

    std::shared_ptr<Sonido> _sonido;
    Datos _datos;
    std::unique_ptr<DecodificadorOgg> _decodificador;
    unsigned _fuente = 0;
    unsigned _buffers[BUFFERS] = {};
    std::deque<std::size_t> _cola;  // frames of each queued buffer, oldest first
    std::vector<std::int16_t> _temporal;
    std::uint64_t _cuadros_hechos = 0;  // frames of buffers already played
    int _canales = 0;
    int _frecuencia = 0;
    double _duracion = 0.0;
    double _volumen = 1.0;
    bool _bucle = true;
    bool _sonando = false;
    bool _fin = false;
    Reloj::time_point _inicio{};
};

}  // namespace motor
