// Net: the request queue to the game server. A caller names an endpoint path,
// gives a record of fields and a callback, and later gets exactly one answer:
// success with the server's record, or failure with an error key in `code`.
// Net owns four HTTP channels for the queue of waiting requests (walk orders
// go first) and one more kept for the session's own path (the snapshot poll
// and the sign-in routes, see de_sesion()): however long the panels'
// endpoints take to answer, the poll never waits behind them. It owns the
// form encoding of the fields, the standard headers (the token only to a safe
// address, see direccion_segura()), the time-outs and the mapping of every
// failure onto an error key; it announces failures and connection changes on
// Bus (red_error, red_estado). It never retries: callers that retry do it
// themselves. What a server wrote reaches the log only escaped and bounded.
//
// Everything here runs on the main thread; only the channels' transfers run
// on threads of their own, and their answers are handled in procesar().
// Answers larger than LECTURA_APARTE are read on a worker thread into records
// built whole there, so that nothing the callback reads has to be built on the
// main thread (a huge one would hold the frame for seconds), and handed to
// their callback at a later procesar(); smaller ones are read at once, in place.
// An answer that is not a readable JSON object (too deep included) is
// "err.formato".
#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"

namespace motor {
class CanalHttp;
struct RespuestaHttp;
}  // namespace motor

namespace velmora {

class Bus;
class Cfg;

// The record of every server answer: `ok`, `code`, `error` and the endpoint's keys.
using ApiReply = motor::Valor;

// The callable that gets one answer: (ok, reply). Bound to an owner, it is
// never called once the owner is gone.
class ReplyCallback {
public:
    using Funcion = std::function<void(bool ok, const ApiReply& respuesta)>;

    ReplyCallback() = default;
    ReplyCallback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, bool, const ApiReply&>>>
    ReplyCallback(F f) : _f(std::move(f)) {}
    ReplyCallback(const motor::ConVida* dueno, Funcion f)
        : _f(std::move(f)), _dueno(dueno ? dueno->vida() : motor::TestigoVida{}), _atada(dueno != nullptr) {}

    // Has a function and its owner (if any) is alive.
    bool valida() const { return _f && (!_atada || motor::vivo(_dueno)); }
    void operator()(bool ok, const ApiReply& r) const {
        if (valida()) _f(ok, r);
    }

private:
    Funcion _f;
    motor::TestigoVida _dueno;
    bool _atada = false;
};

class Net : public motor::Nodo {
public:
    static constexpr int MAX_CANALES = 4;             // channels of the queue
    static constexpr int CANAL_SESION = MAX_CANALES;  // the channel kept for the session's path
    static constexpr double TIEMPO_LIMITE = 12.0;  // seconds for a whole request
    static constexpr std::size_t MAX_DETALLE = 180;  // characters of an unreadable answer in the log
    static constexpr std::size_t MIRADO_DE_CUERPO = 16u << 10;  // bytes of it that are masked and quoted from
    static constexpr std::size_t MAX_CLAVE_LOG = 64, MAX_DETALLE_LOG = 400;  // characters of a failure's log line
    static constexpr std::size_t LECTURA_APARTE = 256u << 10;  // bytes of an answer read off the main thread

    Net();
    ~Net() override;

    // The instance registered in the running tree, or nullptr.
    static Net* uno();

    // What the log says of an unreadable answer of `camino`: nothing of the
    // body for the sign-in, registration, account and browser sign-in routes;
    // for the others its first MAX_DETALLE characters, with the values of
    // secret-looking keys (token, password, clave, auth, session, ...: by
    // name, any case, once the key is decoded; quoted, single-quoted or bare,
    // before ':' or '=') masked as ***. The log line escapes it further.
    static std::string detalle_de_cuerpo(std::string_view camino, const std::string& cuerpo);
    static std::string enmascarar(const std::string& cuerpo);
    // The session's own path: the snapshot poll and the sign-in, character and
    // map routes. Their requests take the kept channel when it is free (the
    // oldest waiting first), and otherwise leave through the queue like any other.
    static bool de_sesion(std::string_view camino);
    // Whether an address is one the password and the sign-in token may go to:
    // https://, or http:// on this machine's loopback (127.0.0.1, localhost,
    // [::1]) without a user before the host. To any other address a request
    // that carries a password or goes to a sign-in route is not sent (it fails
    // with "err.inseguro" and a line saying why), and the others go without
    // the token (one line per address says so).
    static bool direccion_segura(std::string_view url);

    // Queues one request and starts as many as there are free channels.
    // `primero` puts it at the front of the queue (walk orders only).
    void pedir(std::string_view camino, const motor::Valor& datos, ReplyCallback al_terminar, bool post = true,
               bool primero = false);
    // A POST that carries the sign-in token given here instead of the one in
    // the settings when it leaves (the logout keeps the token it was asked with).
    void pedir_con_token(std::string_view camino, const motor::Valor& datos, std::string token,
                         ReplyCallback al_terminar);

    // Main thread, once a frame: hands the finished transfers to their
    // callbacks (and the answers held by the developer delay whose time came).
    // procesar() calls it while Net is in the running tree; a loop without a
    // tree (tools, tests) calls it itself.
    void bombear();

    // Handles an answer that came by other means (a tool, the fuzz driver) as
    // the answer to a request for `camino`: the same reading, error keys and
    // callback as a request's. A large one is read on a worker and answered at
    // a later bombear().
    void manejar_respuesta(std::string_view camino, motor::RespuestaHttp r, ReplyCallback al_terminar);

    // Stops for good: clears the queue, cancels the transfers and drops every
    // answer still on its way.
    void cerrar();
    bool cerrada() const { return _cerrada; }

    // ---- state read by others
    bool conectado = false;       // whether the last answer was readable
    int demora_ms = 0;            // pedir to the handling of the latest answer
    int demora_prueba_ms = 0;     // developer delay (--lag=)
    int fallos_prueba = 0;        // developer failure rate in percent (--fallos=)

    std::size_t en_cola() const { return _cola.size(); }
    std::size_t leyendo() const { return _leyendo.size(); }  // answers being read on a worker
    // MAX_CANALES less the transfers in flight on any channel, never below 0.
    int canales_libres() const { return std::max(0, MAX_CANALES - static_cast<int>(_usados.size())); }

    // ---- form encoding: keys in order, arrays as name[i], records as
    // name[key], booleans 1/0, reals always with a decimal point, values
    // percent-encoded (RFC 3986).
    static std::string codificar(const motor::Valor& datos);
    static std::string escapar(std::string_view texto);

    // The headers of a request leaving now, in the order they are sent.
    std::vector<std::string> cabeceras(bool post, const std::string& token) const;

    // ---- wiring. By default Net reads the registered Cfg and Bus of the
    // running tree; the services (and tests) may name them.
    void poner_cfg(Cfg* cfg);
    void poner_bus(Bus* bus);
    // The running version sent as "X-Ver" (the updater's, once it exists).
    void poner_version(std::function<std::string()> f) { _version = std::move(f); }
    // Monotonic clock in ms.
    void poner_reloj(std::function<std::int64_t()> f) { _reloj = std::move(f); }
    // Time-out of the channels (tests shorten it).
    void poner_tiempo_limite(double segundos);

protected:
    void al_entrar_arbol() override;
    void al_salir_arbol() override;
    void procesar(double delta) override;

private:
    struct Entrada {
        std::string camino;
        motor::Valor datos;
        ReplyCallback al_terminar;
        bool post = true;
        std::int64_t en_cola_ms = 0;
        std::optional<std::string> token;  // fixed at pedir time when set
    };
    // What an answer comes to, worked out where it was read (on a worker for
    // a large one, so the main thread only hands it over).
    struct Desenlace {
        bool legible = false;  // a JSON object
        bool exito = false;
        std::string clave, detalle;  // of a failure
        motor::Valor registro;       // the callback's record (a failure's own copy)
    };
    struct Lectura {  // an answer read into a record on a worker thread
        std::string camino;
        long estado = 0;
        std::string cuerpo;
        Desenlace desenlace;
        std::atomic<bool> lista{false};
    };
    struct Leyendo {
        std::shared_ptr<Entrada> entrada;
        std::shared_ptr<Lectura> lectura;
    };
    struct Retenida {  // an answer held back by the developer delay
        int canal;
        std::shared_ptr<Entrada> entrada;
        std::shared_ptr<motor::RespuestaHttp> respuesta;
        std::int64_t hasta_ms;
    };

    static bool lleva_credenciales(const Entrada& e);
    void _encolar(Entrada e, bool primero);
    void _despachar();
    void _enviar(int canal, std::shared_ptr<Entrada> e);
    void _llego(int canal, std::shared_ptr<Entrada> e, const motor::RespuestaHttp& r);
    void _recibir(int canal, const Entrada& e, motor::RespuestaHttp r);
    void _devolver_canal(int canal);
    void _manejar(const Entrada& e, motor::RespuestaHttp& r);
    static Desenlace _juzgar(std::string_view camino, long estado, const std::string& cuerpo, bool todo);
    void _entregar(const Entrada& e, Desenlace d);
    void _recoger_lecturas();
    // `registro`: the callback's record, made for it (null for an empty one).
    void _fallar(const Entrada& e, const std::string& clave, const std::string& detalle, motor::Valor registro);
    void _poner_conectado(bool c);
    Cfg* _cfg_() const;
    Bus* _bus_() const;
    std::int64_t _ahora() const { return _reloj(); }

    std::array<std::unique_ptr<motor::CanalHttp>, MAX_CANALES + 1> _canales;  // the queue's, then the session's
    std::vector<int> _libres;   // free channels of the queue; the last put back is taken first
    bool _sesion_libre = true;  // the session's channel
    std::vector<int> _usados;
    std::deque<Entrada> _cola;
    std::vector<Retenida> _retenidas;
    std::vector<Leyendo> _leyendo;
    bool _cerrada = false;
    std::string _sin_token_avisado;  // the unsafe address last said to go without the token
    motor::Ref<Cfg> _cfg;
    motor::Ref<Bus> _bus;
    bool _cfg_fijo = false;
    bool _bus_fijo = false;
    std::function<std::string()> _version;
    std::function<std::int64_t()> _reloj;
    std::mt19937 _azar;
};

}  // namespace velmora
