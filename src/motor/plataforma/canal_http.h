// CanalHttp: one HTTP client channel. A channel carries one transfer at a
// time; the transfer runs on the channel's own thread and its completion waits
// until the main thread collects it with bombear(), which calls the callback.
// Answers kept in memory may come gzip-compressed (downloads never ask for it); TLS certificates and host names are always
// verified; only http and https are spoken; every transfer has a time-out for
// the whole request. A channel can also download into a file with progress in
// bytes.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "motor/base/vida.h"

namespace motor {

struct PeticionHttp {
    bool post = false;                    // POST with `cuerpo`, else GET
    std::string url;                      // http:// or https://
    std::vector<std::string> cabeceras;   // "Nombre: valor", sent in this order
    std::string cuerpo;
    bool seguir_redirecciones = false;    // up to 5, http and https only
    // Time-outs in seconds (0 turns one off). `limite` < 0 takes the
    // channel's whole-request time-out; long downloads pass 0 and rely on
    // `sin_datos` instead: the transfer fails when less than one byte a second
    // arrived during that many seconds.
    double limite = -1.0;
    double conexion = 10.0;
    double sin_datos = 0.0;
};

struct RespuestaHttp {
    int resultado = 0;        // 0 when the transfer ended in success, else the client's numeric code
    long estado = 0;          // HTTP status, 0 when nothing came back
    std::string cuerpo;       // the answer (empty for downloads into a file)
    std::string error;        // the client's text for a failed transfer
    std::int64_t bytes = 0;   // bytes received (after decompression)
};

class CanalHttp : public ConVida {
public:
    using AlTerminar = std::function<void(const RespuestaHttp&)>;

    // Largest answer kept in memory; a longer one fails the transfer.
    static constexpr std::int64_t MAX_CUERPO = 64ll * 1024 * 1024;
    // The client's result codes that callers name.
    static constexpr int SIN_CONEXION = 7;  // could not connect
    static constexpr int CANCELADA = 42;    // stopped by cancelar()
    static constexpr int ERROR_HTTP = 22;   // a download answered with status >= 400
    static constexpr int TIEMPO_AGOTADO = 28;

    CanalHttp();
    ~CanalHttp() override;  // cancels the transfer and waits for the thread
    CanalHttp(const CanalHttp&) = delete;
    CanalHttp& operator=(const CanalHttp&) = delete;

    // Time-out of the whole request, in seconds (12 by default).
    void poner_tiempo_limite(double segundos) { _limite_s = segundos; }
    double tiempo_limite() const { return _limite_s; }

    // Starts a transfer. False (and the callback is dropped) when the channel
    // is busy, the address is not http(s), or a header carries control
    // characters. The callback runs once, inside bombear() on the main thread.
    bool pedir(PeticionHttp p, AlTerminar al_terminar);
    // Downloads into the file at `ruta` (created or truncated). A failed
    // download removes the file; an HTTP status of 400 or more is a failure
    // (resultado ERROR_HTTP) with the status kept.
    bool descargar(PeticionHttp p, std::string ruta, AlTerminar al_terminar);

    // Stops the transfer; its callback is never called. The channel is free at once.
    void cancelar();
    bool ocupado() const { return _ocupado; }

    // Main thread: delivers a finished transfer. True when a callback ran.
    bool bombear();

    // Progress of the running transfer (any thread): bytes received and the
    // announced total (0 while unknown).
    std::int64_t bajados() const { return _bajados.load(); }
    std::int64_t total() const { return _total.load(); }

    // A header line fit to send: "Name: value" without control characters.
    static bool cabecera_valida(std::string_view linea);

private:
    struct Trabajo;
    bool _empezar(PeticionHttp p, std::string ruta, AlTerminar f);
    void _hilo();
    RespuestaHttp _transferir(const Trabajo& t);

    double _limite_s = 12.0;
    bool _ocupado = false;            // main thread
    AlTerminar _al_terminar;          // main thread
    std::uint64_t _id_actual = 0;     // main thread: the transfer whose result is wanted

    std::mutex _m;
    std::condition_variable _cv;
    std::unique_ptr<Trabajo> _pendiente;  // handed to the thread
    std::unique_ptr<RespuestaHttp> _hecho;
    std::uint64_t _id_hecho = 0;
    bool _salir = false;
    std::atomic<std::uint64_t> _id_cancelado{0};
    std::atomic<std::int64_t> _bajados{0};
    std::atomic<std::int64_t> _total{0};
    void* _multi = nullptr;   // the client's multi handle, woken up to cancel
    void* _facil = nullptr;   // the client's easy handle, reused (keeps connections)
    std::thread _t;
};

}  // namespace motor
