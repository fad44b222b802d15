// ServidorJuego: a game server on loopback for tests. It listens on
// 127.0.0.1 on a port the system picks, records every request it gets
// (method, path, raw target, headers, body, fields in order) and answers the
// endpoints the way the game server does, from a small state of its own
// (users, tokens, characters, maps, queued snapshots). Any endpoint can be
// given another answer with responder(); answers can be held back and let go
// one by one to test what is in flight.
//
// A test group that includes this links cpp-httplib: add the group to
// VELMORA_GRUPOS_CON_SERVIDOR in CMakeLists.txt.
// Later suites add their endpoints with responder() (or extend the defaults
// here); answers are built from motor::Valor records.
#pragma once
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apoyo/escuchar.h"

#include "motor/base/valor.h"

namespace prueba {

// Runs an HTTP server inside the test process, keeps a copy of each GET or POST it receives and
// answers it from handlers set by the test or from a small in-memory game state. A request is
// turned into a PeticionRecibida, recorded, held if asked, and then answered by the handler for
// its path, the fallback handler or the built-in endpoints. Requests run on the server's worker
// threads while the test calls the public methods from its own, so the shared state is guarded by
// one mutex, and one condition variable signals arrivals, releases and shutdown.
struct PeticionRecibida {
    std::string metodo;   // "GET", "POST"
    std::string camino;   // without the leading "/": "api/state.php"
    std::string objetivo; // raw target as sent: "/api/state.php?since=0"
    std::string cuerpo;   // raw body
    std::vector<std::pair<std::string, std::string>> cabeceras;
    // A POST fills these from its body alone; a query string on a POST is found only in objetivo.
    std::vector<std::pair<std::string, std::string>> campos;  // decoded form (POST) or query (GET) fields, in order

    std::string cabecera(std::string_view nombre) const;  // "" when missing (name case ignored)
    // Tells a header that was sent empty from one that is missing, which cabecera() gives alike as
    // "".
    bool tiene_cabecera(std::string_view nombre) const;
    std::string campo(std::string_view nombre) const;     // "" when missing
    bool tiene_campo(std::string_view nombre) const;
};

// What a handler gives back. Its fields are copied into the HTTP answer as they are, so a handler
// can also send broken JSON or an unusual status to see how the client copes.
struct RespuestaPrueba {
    int estado = 200;
    std::string cuerpo;
    std::string tipo = "application/json";
    std::vector<std::pair<std::string, std::string>> cabeceras;  // extra answer headers

    static RespuestaPrueba json(const motor::Valor& v, int estado = 200);
    // {"ok": false, "code": code, "error": texto}
    static RespuestaPrueba fallo(std::string_view code, std::string_view texto = "", int estado = 200);
};

class ServidorJuego {
public:
    using Manejador = std::function<RespuestaPrueba(const PeticionRecibida&)>;

    ServidorJuego();
    ~ServidorJuego();
    ServidorJuego(const ServidorJuego&) = delete;
    ServidorJuego& operator=(const ServidorJuego&) = delete;

    // Check this before using base(): when no port could be bound, the constructor still finishes,
    // and the address holds a port of 0 or less.
    bool en_marcha() const;
    int puerto() const;
    std::string base() const;  // "http://127.0.0.1:<port>/"

    // Another answer for an endpoint path ("api/state.php").
    void responder(std::string camino, Manejador m);
    void responder(std::string camino, int estado, std::string cuerpo, std::string tipo = "application/json");
    // Back to the game server's own answer.
    void olvidar(std::string_view camino);
    // The answer of paths the server does not know (by default 404 "err.no_endpoint").
    void responder_resto(Manejador m);

    // ---- what arrived
    std::vector<PeticionRecibida> recibidas() const;
    std::vector<PeticionRecibida> recibidas(std::string_view camino) const;
    std::size_t cuantas() const;
    std::size_t cuantas(std::string_view camino) const;
    void limpiar_recibidas();
    // Waits (real time) until n requests arrived in all.
    bool esperar(std::size_t n, double segundos = 5.0) const;

    // ---- holding answers back: while on, every request waits before it is
    // answered until soltar() lets it go (oldest first).
    void retener(bool si);
    void soltar(std::size_t n = 1);
    std::size_t retenidas() const;
    bool esperar_retenidas(std::size_t n, double segundos = 5.0) const;

    // ---- the game server's state
    void agregar_usuario(std::string nombre, std::string clave);
    // The token handed out at the user's latest sign-in ("" when none is valid).
    std::string token_de(std::string_view usuario) const;
    bool token_valido(std::string_view token) const;
    // Queues the whole answer of the next poll ("ok": true is added when missing).
    void encolar_foto(const motor::Valor& foto);
    std::size_t fotos_en_cola() const;
    // The answer of "api/map.php" for a map id ("ok": true is added when missing).
    void poner_mapa(std::string id, const motor::Valor& respuesta);
    // The answer of "api/guide.php" ("ok": true is added when missing); by
    // default a small catalogue of two classes and three skills.
    void poner_guia(const motor::Valor& catalogo);
    static motor::Valor guia_de_prueba();

    // Percent-decoding of a form field ('+' is a space).
    static std::string decodificar(std::string_view s);
    // "a=1&b=2" into pairs, in order, decoded.
    static std::vector<std::pair<std::string, std::string>> campos_de(std::string_view s);

private:
    RespuestaPrueba _atender(const PeticionRecibida& p);
    RespuestaPrueba _propia(const PeticionRecibida& p);
    // Must name each endpoint that _propia answers. One left out of the list would go to the
    // responder_resto() handler as soon as a test sets one.
    static bool _propio(std::string_view camino) {
        for (const char* c : {"api/login.php", "api/logout.php", "api/chars.php", "api/map.php", "api/state.php",
                              "api/guide.php", "api/move.php", "api/chat.php"})
            if (camino == c) return true;
        return false;
    }
    std::string _usuario_del(const PeticionRecibida& p) const;  // needs _m held

    // Guards the state below, the recorded requests and the counters. It is not recursive: code
    // that holds it must not call a public method that locks it again.
    mutable std::mutex _m;
    // Shared by waits on different conditions (requests arrived, requests held, turn released), so
    // it is signalled with notify_all; notify_one could wake a thread whose condition does not
    // hold yet and leave the right one asleep.
    mutable std::condition_variable _cv;
    httplib::Server _srv;
    std::thread _hilo;
    int _puerto = -1;
    bool _parando = false;
    std::vector<PeticionRecibida> _recibidas;
    // std::less<> lets find() take a string_view without building a std::string first.
    std::map<std::string, Manejador, std::less<>> _manejadores;
    Manejador _resto;
    bool _retener = false;
    std::size_t _esperando = 0;   // requests waiting to be let go
    std::size_t _sueltas = 0;     // how many may go
    // Held requests draw increasing turn numbers, and those below _turno_suelto may go. With turns
    // 0, 1 and 2 waiting, soltar(2) raises the limit from 0 to 2: turns 0 and 1 leave, 2 stays.
    std::uint64_t _turno_siguiente = 0, _turno_suelto = 0;
    // the game server's state
    std::map<std::string, std::string, std::less<>> _claves;   // user -> password
    std::map<std::string, std::string, std::less<>> _tokens;   // token -> user
    std::map<std::string, std::vector<motor::Valor>, std::less<>> _personajes;  // user -> characters
    std::map<std::string, motor::Valor, std::less<>> _mapas;
    motor::Valor _guia = guia_de_prueba();
    std::deque<motor::Valor> _fotos;
    // One counter for both tokens and character ids, so the numbers depend on the order of
    // sign-ins and creations in a test.
    std::int64_t _siguiente_id = 100;
    std::int64_t _cursor = 0;
};

// ---------------------------------------------------------------- implementation

inline std::string PeticionRecibida::cabecera(std::string_view nombre) const {
    // The first header of that name wins. Sizes are compared first because std::equal walks
    // `nombre` for the length of k and would otherwise run past its end.
    for (auto& [k, v] : cabeceras)
        if (k.size() == nombre.size() &&
            std::equal(k.begin(), k.end(), nombre.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return v;
    return "";
}
inline bool PeticionRecibida::tiene_cabecera(std::string_view nombre) const {
    for (auto& [k, v] : cabeceras)
        if (k.size() == nombre.size() &&
            std::equal(k.begin(), k.end(), nombre.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return true;
    return false;
}
inline std::string PeticionRecibida::campo(std::string_view nombre) const {
    for (auto& [k, v] : campos)
        if (k == nombre) return v;
    return "";
}
inline bool PeticionRecibida::tiene_campo(std::string_view nombre) const {
    for (auto& [k, v] : campos)
        if (k == nombre) return true;
    return false;
}

inline RespuestaPrueba RespuestaPrueba::json(const motor::Valor& v, int estado) {
    RespuestaPrueba r;
    r.estado = estado;
    r.cuerpo = v.a_json();
    return r;
}
// The status stays 200 unless one is given, so a client has to look at "ok" and "code" in the body
// to notice the failure.
inline RespuestaPrueba RespuestaPrueba::fallo(std::string_view code, std::string_view texto, int estado) {
    return json(motor::Valor::de({{"ok", false}, {"code", code}, {"error", texto}}), estado);
}

// Decodes in one pass: "a%20b+c" becomes "a b c". A '%' without two hex digits after it is kept as
// it is, so "50%" stays "50%" and std::stoi never sees text it would throw on.
inline std::string ServidorJuego::decodificar(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            r += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() + 0 && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            r += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

inline std::vector<std::pair<std::string, std::string>> ServidorJuego::campos_de(std::string_view s) {
    std::vector<std::pair<std::string, std::string>> r;
    while (!s.empty()) {
        std::size_t y = s.find('&');
        std::string_view par = s.substr(0, y);
        // Drops the part just taken; without another '&' nothing is left and the loop ends. Empty
        // parts are skipped, so "a=1&&b" gives (a, 1) and (b, "").
        s = y == std::string_view::npos ? std::string_view() : s.substr(y + 1);
        if (par.empty()) continue;
        // Splitting comes before decoding, so an encoded "%26" or "%3D" stays inside its value.
        // Only the first '=' separates: "x=a=b" gives x with "a=b".
        std::size_t igual = par.find('=');
        if (igual == std::string_view::npos)
            r.emplace_back(decodificar(par), "");
        else
            r.emplace_back(decodificar(par.substr(0, igual)), decodificar(par.substr(igual + 1)));
    }
    return r;
}

inline ServidorJuego::ServidorJuego() {
    // Short limits, so that an idle or half-sent connection does not keep a worker thread busy for
    // long.
    _srv.set_keep_alive_timeout(1);
    _srv.set_read_timeout(2, 0);
    // Runs on the server's worker threads, possibly several at once, and touches shared state only
    // through _atender, which does the locking.
    auto atender = [this](const httplib::Request& q, httplib::Response& res) {
        PeticionRecibida p;
        p.metodo = q.method;
        p.objetivo = q.target;
        p.camino = q.path.size() && q.path[0] == '/' ? q.path.substr(1) : q.path;
        p.cuerpo = q.body;
        for (auto& [k, v] : q.headers) p.cabeceras.emplace_back(k, v);
        std::size_t interrogacion = q.target.find('?');
        if (q.method == "POST")
            p.campos = campos_de(q.body);
        else if (interrogacion != std::string::npos)
            p.campos = campos_de(std::string_view(q.target).substr(interrogacion + 1));
        RespuestaPrueba r = _atender(p);
        res.status = r.estado;
        for (auto& [k, v] : r.cabeceras) res.set_header(k, v);
        res.set_content(r.cuerpo, r.tipo.c_str());
    };
    // Both patterns match any path, so unknown endpoints are recorded too. Other methods, such as
    // PUT, do not reach `atender` and are not recorded.
    _srv.Get(".*", atender);
    _srv.Post(".*", atender);
    // Comes last, because requests can arrive as soon as the loop runs and the routes must be in
    // place by then.
    _puerto = escuchar_en_hilo(_srv, _hilo);
}

// The order matters: _parando is set and signalled first so that held requests wake up and finish.
// Otherwise their worker threads would go on waiting, and join() would wait for them without end.
inline ServidorJuego::~ServidorJuego() {
    {
        std::lock_guard<std::mutex> l(_m);
        _parando = true;
    }
    _cv.notify_all();
    _srv.stop();
    if (_hilo.joinable()) _hilo.join();
}

inline bool ServidorJuego::en_marcha() const { return _puerto > 0; }
inline int ServidorJuego::puerto() const { return _puerto; }
inline std::string ServidorJuego::base() const { return "http://127.0.0.1:" + std::to_string(_puerto) + "/"; }

inline void ServidorJuego::responder(std::string camino, Manejador m) {
    std::lock_guard<std::mutex> l(_m);
    _manejadores[std::move(camino)] = std::move(m);
}
inline void ServidorJuego::responder(std::string camino, int estado, std::string cuerpo, std::string tipo) {
    RespuestaPrueba r;
    r.estado = estado;
    r.cuerpo = std::move(cuerpo);
    r.tipo = std::move(tipo);
    // The answer is captured by value, so each request to the path gets the same one until it is
    // replaced or forgotten.
    responder(std::move(camino), [r](const PeticionRecibida&) { return r; });
}
inline void ServidorJuego::olvidar(std::string_view camino) {
    std::lock_guard<std::mutex> l(_m);
    // Found first and erased through the iterator, since map::erase does not take a string_view
    // key before C++23. A path without a handler is left alone.
    auto it = _manejadores.find(camino);
    if (it != _manejadores.end()) _manejadores.erase(it);
}

inline void ServidorJuego::responder_resto(Manejador m) {
    std::lock_guard<std::mutex> l(_m);
    // An empty handler brings the 404 answer back.
    _resto = std::move(m);
}

inline std::vector<PeticionRecibida> ServidorJuego::recibidas() const {
    std::lock_guard<std::mutex> l(_m);
    return _recibidas;
}
inline std::vector<PeticionRecibida> ServidorJuego::recibidas(std::string_view camino) const {
    std::lock_guard<std::mutex> l(_m);
    std::vector<PeticionRecibida> r;
    for (auto& p : _recibidas)
        if (p.camino == camino) r.push_back(p);
    return r;
}
inline std::size_t ServidorJuego::cuantas() const {
    std::lock_guard<std::mutex> l(_m);
    return _recibidas.size();
}
inline std::size_t ServidorJuego::cuantas(std::string_view camino) const { return recibidas(camino).size(); }
inline void ServidorJuego::limpiar_recibidas() {
    std::lock_guard<std::mutex> l(_m);
    _recibidas.clear();
}
inline bool ServidorJuego::esperar(std::size_t n, double segundos) const {
    std::unique_lock<std::mutex> l(_m);
    // Gives the condition's value at the end, so false means the time ran out. The count starts
    // again after limpiar_recibidas(): esperar(1) then waits for a new request.
    return _cv.wait_for(l, std::chrono::duration<double>(segundos), [&] { return _recibidas.size() >= n; });
}

inline void ServidorJuego::retener(bool si) {
    {
        std::lock_guard<std::mutex> l(_m);
        _retener = si;
        // Lets go of each request that holds a turn and also cancels releases left over from
        // soltar(), so the next retener(true) starts with nothing let through in advance.
        if (!si) _turno_suelto = _turno_siguiente;
    }
    _cv.notify_all();
}
inline void ServidorJuego::soltar(std::size_t n) {
    {
        std::lock_guard<std::mutex> l(_m);
        // Releases beyond the requests now waiting are kept: soltar(1) with none waiting lets the
        // next held request pass at once.
        _turno_suelto += n;
    }
    _cv.notify_all();
}
inline std::size_t ServidorJuego::retenidas() const {
    std::lock_guard<std::mutex> l(_m);
    return _esperando;
}
inline bool ServidorJuego::esperar_retenidas(std::size_t n, double segundos) const {
    std::unique_lock<std::mutex> l(_m);
    return _cv.wait_for(l, std::chrono::duration<double>(segundos), [&] { return _esperando >= n; });
}

inline void ServidorJuego::agregar_usuario(std::string nombre, std::string clave) {
    std::lock_guard<std::mutex> l(_m);
    _claves[std::move(nombre)] = std::move(clave);
}
inline std::string ServidorJuego::token_de(std::string_view usuario) const {
    std::lock_guard<std::mutex> l(_m);
    for (auto& [t, u] : _tokens)
        if (u == usuario) return t;
    return "";
}
inline bool ServidorJuego::token_valido(std::string_view token) const {
    std::lock_guard<std::mutex> l(_m);
    return _tokens.find(token) != _tokens.end();
}
inline void ServidorJuego::encolar_foto(const motor::Valor& foto) {
    std::lock_guard<std::mutex> l(_m);
    motor::Valor f = foto.copia();
    // "ok" is added only when the key is missing, so a test can queue a failed poll with "ok" set
    // to false.
    if (!f.tiene("ok")) f["ok"] = true;
    _fotos.push_back(std::move(f));
}
inline std::size_t ServidorJuego::fotos_en_cola() const {
    std::lock_guard<std::mutex> l(_m);
    return _fotos.size();
}
inline void ServidorJuego::poner_guia(const motor::Valor& catalogo) {
    std::lock_guard<std::mutex> l(_m);
    _guia = catalogo.copia();
    if (!_guia.tiene("ok")) _guia.poner("ok", true);
}

inline motor::Valor ServidorJuego::guia_de_prueba() {
    using motor::Valor;
    // The records differ in their keys: only k_strike has "mp" and "cd", and w_bolt has no "lv",
    // so code reading the catalogue also meets missing fields. The classes below name these skills
    // by key, so rename both together.
    Valor skills = Valor::de({
        {"k_strike", Valor::de({{"slot", 1}, {"lv", 1}, {"mp", 8}, {"cd", 1200}, {"fx", "slash"}, {"range", 2}})},
        {"k_whirl", Valor::de({{"slot", 2}, {"lv", 30}, {"type", "aoe_self"}, {"r", 3}})},
        {"w_bolt", Valor::de({{"slot", 1}, {"fx", "bolt"}, {"range", 6}})},
    });
    Valor clases = Valor::lista_de({
        Valor::de({{"id", 1}, {"key", "knight"}, {"skills", Valor::lista_de({"k_strike", "k_whirl"})}}),
        Valor::de({{"id", 2}, {"key", "wizard"}, {"skills", Valor::lista_de({"w_bolt"})}}),
    });
    return Valor::de({{"ok", true},
                      {"classes", clases},
                      {"skills", skills},
                      {"maps", Valor::lista_de({Valor::de({{"id", "derivud"}})})},
                      {"c", Valor::de({{"HELPER_LEVEL", 5}})}});
}

inline void ServidorJuego::poner_mapa(std::string id, const motor::Valor& respuesta) {
    std::lock_guard<std::mutex> l(_m);
    motor::Valor m = respuesta.copia();
    if (!m.tiene("ok")) m["ok"] = true;
    _mapas[std::move(id)] = std::move(m);
}

inline RespuestaPrueba ServidorJuego::_atender(const PeticionRecibida& p) {
    Manejador m;
    {
        std::unique_lock<std::mutex> l(_m);
        // Recorded before any holding, so esperar() already sees a request that is still waiting
        // for its answer.
        _recibidas.push_back(p);
        _cv.notify_all();
        if (_retener) {
            std::uint64_t turno = _turno_siguiente++;
            ++_esperando;
            _cv.notify_all();
            // wait() frees the mutex while it sleeps, so the test can go on calling the other
            // methods. The destructor also ends this wait, and the request is then answered with
            // 503.
            _cv.wait(l, [&] { return _parando || turno < _turno_suelto; });
            --_esperando;
            if (_parando) return RespuestaPrueba::fallo("err.apagado", "", 503);
        }
        // Looked up only after the hold, so a handler set while a request is held still decides
        // its answer. A test's own handler comes before the built-in one.
        auto it = _manejadores.find(p.camino);
        if (it != _manejadores.end()) m = it->second;
        else if (_resto && !_propio(p.camino)) m = _resto;
    }
    // Called on a copy and with the mutex free, so a handler may use public methods such as
    // encolar_foto() or recibidas(). Handlers can run at the same time on several threads and must
    // guard the data they share.
    if (m) return m(p);
    std::lock_guard<std::mutex> l(_m);
    return _propia(p);
}

// Gives "" for a missing or unknown token; api/chars.php reads that as an expired session.
inline std::string ServidorJuego::_usuario_del(const PeticionRecibida& p) const {
    auto it = _tokens.find(p.cabecera("X-Token"));
    return it == _tokens.end() ? std::string() : it->second;
}

// Called with _m held, so it works on the fields directly. Apart from api/chars.php no endpoint
// here refuses a request over its token; to test an expired session elsewhere, set the answer with
// responder().
inline RespuestaPrueba ServidorJuego::_propia(const PeticionRecibida& p) {
    using motor::Valor;
    const std::string& c = p.camino;
    if (c == "api/login.php") {
        std::string u = p.campo("username");
        auto it = _claves.find(u);
        if (it == _claves.end() || it->second != p.campo("password"))
            return RespuestaPrueba::fallo("err.bad_login", "Usuario o clave incorrectos");
        // A new sign-in ends the user's earlier one, so a user has at most one token, which
        // token_de() relies on. erase() gives the next iterator, which keeps the loop valid while
        // it removes.
        for (auto t = _tokens.begin(); t != _tokens.end();)
            t = t->second == u ? _tokens.erase(t) : std::next(t);
        // The first sign-in of a fresh server, by "ana", gives "tk101_ana". A refused sign-in uses
        // up no number.
        std::string token = "tk" + std::to_string(++_siguiente_id) + "_" + u;
        _tokens[token] = u;
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"token", token}, {"account", Valor::de({{"username", u}, {"gems", 0}})}}));
    }
    if (c == "api/logout.php") {
        auto it = _tokens.find(p.cabecera("X-Token"));
        if (it != _tokens.end()) _tokens.erase(it);
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    }
    std::string usuario = _usuario_del(p);
    if (c == "api/chars.php") {
        if (usuario.empty()) return RespuestaPrueba::fallo("err.session_expired", "");
        // operator[] makes an empty list for a user seen for the first time, so a new account
        // lists no characters instead of failing.
        auto& lista = _personajes[usuario];
        std::string accion = p.campo("action");
        if (accion == "create") {
            std::string nombre = p.campo("name");
            if (nombre.empty()) return RespuestaPrueba::fallo("err.bad_name", "Nombre inválido");
            // A missing or non-numeric "class" becomes 0 through atoi and is accepted; only an
            // empty name is refused.
            Valor pj = Valor::de({{"id", ++_siguiente_id},
                                  {"name", nombre},
                                  {"class", std::atoi(p.campo("class").c_str())},
                                  {"level", 1},
                                  {"map", "derivud"}});
            lista.push_back(pj);
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"id", pj.entero("id")}, {"char", pj}}));
        }
        // Reached for any action other than "create", including none.
        Valor l = Valor::nueva_lista();
        for (auto& pj : lista) l.agregar(pj.copia());
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", l}}));
    }
    if (c == "api/map.php") {
        auto it = _mapas.find(p.campo("map"));
        if (it == _mapas.end()) return RespuestaPrueba::fallo("err.no_map", "");
        return RespuestaPrueba::json(it->second);
    }
    if (c == "api/guide.php") return RespuestaPrueba::json(_guia);
    if (c == "api/state.php") {
        // Queued snapshots go out one per poll, oldest first; whatever "since" the client sent is
        // not looked at. With the queue empty, the answer is a plain "nothing new" record.
        if (!_fotos.empty()) {
            Valor f = _fotos.front();
            _fotos.pop_front();
            return RespuestaPrueba::json(f);
        }
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"since", _cursor}, {"poll", 400}}));
    }
    // Walk orders and chat lines are taken as they come.
    if (c == "api/move.php" || c == "api/chat.php") return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    return RespuestaPrueba::fallo("err.no_endpoint", "", 404);
}

}  // namespace prueba
