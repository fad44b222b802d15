/*
 * Sends the game's HTTP requests and turns their answers into callbacks. pedir() queues an
 * Entrada, _despachar() pairs it with a free channel and _enviar() starts it; bombear() brings the
 * answer through _llego(), _recibir() and _manejar() to _juzgar(), which decides the outcome, and
 * _entregar() or _fallar() call back. Large bodies are judged on a worker and collected in a later
 * frame. A channel carries one request at a time and must come back through _devolver_canal().
 * Callbacks may queue more requests or close the object, so shared lists are settled before they
 * run.
 */
#include "net/net.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "core/actualizador.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/texto_log.h"
#include "motor/plataforma/canal_http.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/sistema.h"

namespace velmora {

namespace {

// Steady rather than wall time: waits and measured delays must not jump when the system clock is
// set.
std::int64_t reloj_monotono_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The first n characters (not bytes) of a UTF-8 text.
std::string primeros_caracteres(const std::string& s, std::size_t n) {
    std::size_t i = 0, vistos = 0;
    while (i < s.size() && vistos < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes. A stray byte counts as one
        // character, so the loop still advances.
        std::size_t largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        // A character cut off at the end of the text must not push i past it.
        i = std::min(s.size(), i + largo);
        ++vistos;
    }
    return s.substr(0, i);
}

// Answers that carry the account's secrets (token, password, the browser
// sign-in code): an unreadable one is never quoted in the log.
bool cuerpo_secreto(std::string_view camino) {
    return camino == "api/login.php" || camino == "api/register.php" || camino == "api/account.php" ||
           camino.substr(0, 10) == "api/oauth/";
}

// Looks for the pieces anywhere in the lower-cased name: "userPass" matches through "pass", and so
// does "author" through "auth". Both enmascarar() and lleva_credenciales() rely on it, so a new
// piece here hides more in the log and also holds back more requests to plain http servers.
bool clave_secreta(std::string_view clave) {
    std::string k(clave);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* trozo : {"token", "pass", "clave", "secret", "sesion", "session", "cookie", "auth"})
        if (k.find(trozo) != std::string::npos) return true;
    return false;
}

// Asked only in bombear(), about held answers: fallos_prueba has no effect on an answer that
// _llego() passed straight on.
bool falla_a_proposito(std::string_view camino) {
    return camino == "api/move.php" || camino == "api/state.php" || camino == "api/attack.php";
}

// Flattens nested data into form fields: a list [5, 6] under "a" becomes a[0]=5&a[1]=6, and a
// dictionary puts its keys in the brackets. `nombre` arrives already escaped, so only new keys and
// the values are escaped here. An empty list or dictionary adds no field at all.
void codificar_en(std::string& out, const std::string& nombre, const motor::Valor& v) {
    using T = motor::Valor::Tipo;
    switch (v.tipo()) {
        case T::LISTA: {
            const auto* l = v.como_lista();
            for (std::size_t i = 0; i < l->size(); ++i)
                codificar_en(out, nombre + "[" + std::to_string(i) + "]", (*l)[i]);
            return;
        }
        case T::DIC:
            for (auto& [k, hijo] : *v.como_dic()) codificar_en(out, nombre + "[" + Net::escapar(k) + "]", hijo);
            return;
        case T::LOGICO:
            if (!out.empty()) out += '&';
            out += nombre;
            out += v.a_logico() ? "=1" : "=0";
            return;
        default:
            if (!out.empty()) out += '&';
            out += nombre;
            out += '=';
            out += Net::escapar(v.como_texto());
            return;
    }
}

}  // namespace

Net::Net() : motor::Nodo("Net"), _reloj(reloj_monotono_ms), _azar(std::random_device{}()) {
    poner_proceso(true);
    // Answers must keep arriving while the game is paused.
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    // The running version: the updater's (the patch version when a patch is mounted).
    _version = [] {
        motor::Arbol* a = motor::Arbol::actual();
        Actualizador* act = a ? a->global_como<Actualizador>("Actualizador") : nullptr;
        return act ? act->version() : std::string(Actualizador::BASE);
    };
    // The web build's requests get longer.
    double limite = motor::Sistema::funciones().web ? TIEMPO_LIMITE * 2.5 : TIEMPO_LIMITE;
    for (int i = 0; i <= MAX_CANALES; ++i) {
        _canales[i] = std::make_unique<motor::CanalHttp>();
        _canales[i]->poner_tiempo_limite(limite);
    }
    // Pushed from high to low so that back() hands out channel 0 first. The last index,
    // MAX_CANALES, stays out of this list.
    for (int i = MAX_CANALES - 1; i >= 0; --i) _libres.push_back(i);
}

Net::~Net() { cerrar(); }

Net* Net::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Net>("Net") : nullptr;
}

void Net::poner_cfg(Cfg* cfg) {
    _cfg = motor::Ref<Cfg>(cfg);
    // The flag decides, not the pointer: after poner_cfg(nullptr) the object works without a Cfg
    // instead of falling back to Cfg::uno(). poner_bus() follows the same rule.
    _cfg_fijo = true;
}

void Net::poner_bus(Bus* bus) {
    _bus = motor::Ref<Bus>(bus);
    _bus_fijo = true;
}

Cfg* Net::_cfg_() const { return _cfg_fijo ? _cfg.get() : Cfg::uno(); }
Bus* Net::_bus_() const { return _bus_fijo ? _bus.get() : Bus::uno(); }

void Net::poner_tiempo_limite(double segundos) {
    for (auto& c : _canales) c->poner_tiempo_limite(segundos);
}

void Net::al_entrar_arbol() {
    // cerrar() can run again on leaving the tree and in the destructor; by then its lists are
    // empty.
    arbol()->cierre_pedido.conectar(this, [this] { cerrar(); });
}

void Net::al_salir_arbol() { cerrar(); }

// ------------------------------------------------------------------ encoding

std::string Net::escapar(std::string_view texto) {
    static const char* HEX = "0123456789ABCDEF";
    std::string r;
    r.reserve(texto.size());
    // Works byte by byte, and unsigned so that c >> 4 stays within HEX: a space becomes %20, and
    // the two bytes of "ñ" become %C3%B1.
    for (unsigned char c : texto) {
        bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (libre) {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += HEX[c >> 4];
            r += HEX[c & 15];
        }
    }
    return r;
}

std::string Net::codificar(const motor::Valor& datos) {
    std::string out;
    if (const motor::Dic* d = datos.como_dic())
        for (auto& [k, v] : *d) codificar_en(out, escapar(k), v);
    return out;
}

// Builds the header lines of one request. The language falls back to "es" when there is no Cfg or
// its value is not a valid one, and an empty token sends no X-Token line.
std::vector<std::string> Net::cabeceras(bool post, const std::string& token) const {
    Cfg* cfg = _cfg_();
    std::string idioma = cfg ? cfg->idioma : "es";
    if (!Cfg::idioma_valido(idioma)) idioma = "es";
    std::vector<std::string> h;
    h.reserve(6);
    h.emplace_back("Accept: application/json");
    h.emplace_back("X-Locale: " + idioma);
    if (post) h.emplace_back("Content-Type: application/x-www-form-urlencoded");
    // For values made elsewhere: a line break inside one would start another header. Such a line
    // is left out, and the log names the header without its value.
    auto agregar = [&](const char* nombre, const std::string& valor) {
        std::string linea = std::string(nombre) + ": " + valor;
        if (motor::CanalHttp::cabecera_valida(linea))
            h.push_back(std::move(linea));
        else
            motor::avisar(motor::fmt("[net] %s con caracteres de control: no se envía", nombre));
    };
    if (!token.empty()) agregar("X-Token", token);
    if (motor::Sistema::funciones().tienda) h.emplace_back("X-App: play");
    agregar("X-Ver", _version ? _version() : std::string(Actualizador::BASE));
    return h;
}

// ------------------------------------------------------------------ queue

void Net::pedir(std::string_view camino, const motor::Valor& datos, ReplyCallback al_terminar, bool post,
                bool primero) {
    Entrada e;
    e.camino = std::string(camino);
    // A copy, because _encolar() may add char_id and the caller's dictionary should not change.
    // Anything but a dictionary counts as no data.
    e.datos = datos.es_dic() ? datos.copia() : motor::Valor::nuevo_dic();
    e.al_terminar = std::move(al_terminar);
    e.post = post;
    _encolar(std::move(e), primero);
}

void Net::pedir_con_token(std::string_view camino, const motor::Valor& datos, std::string token,
                          ReplyCallback al_terminar) {
    Entrada e;
    e.camino = std::string(camino);
    e.datos = datos.es_dic() ? datos.copia() : motor::Valor::nuevo_dic();
    e.al_terminar = std::move(al_terminar);
    // Set even when empty, and _enviar() looks at whether it is set: an empty token here means a
    // request without session, not the token from Cfg.
    e.token = std::move(token);
    _encolar(std::move(e), false);
}

void Net::_encolar(Entrada e, bool primero) {
    Cfg* cfg = _cfg_();
    // The character is fixed when the request is queued, while the token is read from Cfg when it
    // is sent. A char_id given by the caller wins.
    if (cfg && cfg->personaje > 0 && !e.datos.tiene("char_id")) e.datos["char_id"] = motor::Valor(cfg->personaje);
    // demora_ms is counted from here, so it includes the wait for a channel.
    e.en_cola_ms = _ahora();
    if (primero)
        _cola.push_front(std::move(e));
    else
        _cola.push_back(std::move(e));
    _despachar();
}

// Whether _enviar() may put credentials in a request to this address: https with something after
// the scheme, or plain http to this same machine. The scheme and host are compared in lower case.
bool Net::direccion_segura(std::string_view url) {
    std::string b(url.substr(0, 8));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (b.starts_with("https://")) return url.size() > 8;
    if (!b.starts_with("http://")) return false;
    std::string host(url.substr(7));
    host = host.substr(0, host.find_first_of("/?#"));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host.find('@') != std::string::npos) return false;  // no user info
    // An IPv6 address has colons of its own, so it is compared before the cut at ':' below; only a
    // port may follow the bracket.
    if (host.starts_with("[::1]")) return host.size() == 5 || host[5] == ':';
    // Drops the port: "localhost:8080" is compared as "localhost".
    host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost";
}

// True for the paths whose answers are secret too, and for data with a key that clave_secreta()
// recognises.
bool Net::lleva_credenciales(const Entrada& e) {
    if (cuerpo_secreto(e.camino)) return true;
    if (const motor::Dic* d = e.datos.como_dic())
        for (const auto& [k, v] : *d)
            if (clave_secreta(k)) return true;
    return false;
}

// Requests that may use the reserved channel, so that a row of slow ones on the ordinary channels
// does not hold them up.
bool Net::de_sesion(std::string_view camino) {
    return camino == "api/state.php" || camino == "api/login.php" || camino == "api/register.php" ||
           camino == "api/chars.php" || camino == "api/map.php" || camino.substr(0, 10) == "api/oauth/";
}

// Starts as many queued requests as there are channels. While the session channel is free, the
// first session request takes it, even past older entries; otherwise the front of the queue takes
// an ordinary channel. Session requests may thus use either kind, but the others never get the
// session channel.
void Net::_despachar() {
    while (!_cola.empty()) {
        auto elegida = _cola.begin();
        int canal = CANAL_SESION;
        if (_sesion_libre)
            elegida = std::find_if(_cola.begin(), _cola.end(), [](const Entrada& e) { return de_sesion(e.camino); });
        if (!_sesion_libre || elegida == _cola.end()) {
            if (_libres.empty()) return;
            elegida = _cola.begin();
            canal = _libres.back();
            _libres.pop_back();
        } else {
            _sesion_libre = false;
        }
        // Taken out of the queue before sending: a request that fails at once calls back, and the
        // callback may queue another and change _cola. The next turn looks the queue up afresh.
        auto e = std::make_shared<Entrada>(std::move(*elegida));
        _cola.erase(elegida);
        _usados.push_back(canal);
        _enviar(canal, std::move(e));
    }
}

void Net::_enviar(int canal, std::shared_ptr<Entrada> e) {
    Cfg* cfg = _cfg_();
    motor::PeticionHttp p;
    p.post = e->post;
    p.url = cfg ? cfg->url(e->camino) : Cfg::unir_url("", e->camino);
    // The same encoding serves as the body of a POST or as the query of a GET.
    std::string cuerpo = codificar(e->datos);
    if (e->post)
        p.cuerpo = std::move(cuerpo);
    else if (!cuerpo.empty())
        p.url += "?" + cuerpo;
    // The password and the token go only where nobody on the way reads them.
    const bool segura = direccion_segura(p.url);
    const std::string base = cfg ? cfg->servidor : std::string();
    if (!segura && lleva_credenciales(*e)) {
        // The channel goes back before the callback runs, so that a request made in it can use the
        // channel.
        _devolver_canal(canal);
        if (_cerrada) return;
        _fallar(*e, "err.inseguro",
                motor::direccion_para_log(base) + " no es https ni esta máquina: no se mandan la clave ni la sesión",
                motor::Valor());
        return;
    }
    std::string token = e->token ? *e->token : (cfg ? cfg->token : std::string());
    if (!segura && !token.empty()) {
        // Once per server: the warning returns only when the server in Cfg changes.
        if (_sin_token_avisado != base)
            motor::avisar("[net] " + motor::direccion_para_log(base) +
                          " no es https ni esta máquina: las peticiones van sin la sesión");
        _sin_token_avisado = base;
        token.clear();
    }
    p.cabeceras = cabeceras(e->post, token);

    // The shared entry lives on in the callback, since the queue no longer holds it.
    bool empezo = _canales[canal]->pedir(std::move(p), [this, canal, e](const motor::RespuestaHttp& r) {
        _llego(canal, e, r);
    });
    if (!empezo) {
        _devolver_canal(canal);
        // Once closed, nothing is answered any more (not even a request that never left).
        if (_cerrada) return;
        _fallar(*e, "err.red", "no se pudo pedir " + e->camino, motor::Valor());
    }
}

// Can be called twice for one channel: the search keeps it from entering _libres again, which
// would give the same channel to two requests.
void Net::_devolver_canal(int canal) {
    std::erase(_usados, canal);
    if (canal == CANAL_SESION)
        _sesion_libre = true;
    else if (std::find(_libres.begin(), _libres.end(), canal) == _libres.end())
        _libres.push_back(canal);
}

// ------------------------------------------------------------------ answers

void Net::procesar(double) { bombear(); }

void Net::bombear() {
    _recoger_lecturas();  // before the channels: a read queued now waits for a later frame
    for (auto& c : _canales) c->bombear();
    if (_retenidas.empty()) return;
    std::int64_t ahora = _ahora();
    // Moved out before any callback runs, because a callback may call cerrar(), which clears
    // _retenidas.
    std::vector<Retenida> listas;
    std::erase_if(_retenidas, [&](Retenida& r) {
        if (r.hasta_ms > ahora) return false;
        listas.push_back(std::move(r));
        return true;
    });
    for (auto& r : listas) {
        // Held answers end like the others, after the wait.
        if (_cerrada || !r.entrada->al_terminar.valida()) {
            // Nobody is left to answer, but the channel was held during the wait and must return,
            // or the queue would lose it.
            _devolver_canal(r.canal);
            _despachar();
            continue;
        }
        motor::RespuestaHttp resp = *r.respuesta;
        // fallos_prueba is a percentage: at 30, the draws 0 to 29 out of 100 turn the answer into
        // a lost connection.
        if (fallos_prueba > 0 && falla_a_proposito(r.entrada->camino) &&
            static_cast<int>(_azar() % 100) < fallos_prueba) {
            resp = motor::RespuestaHttp{};
            resp.resultado = motor::CanalHttp::SIN_CONEXION;
            resp.error = "fallo de prueba";
        }
        _recibir(r.canal, *r.entrada, std::move(resp));
    }
}

void Net::_llego(int canal, std::shared_ptr<Entrada> e, const motor::RespuestaHttp& r) {
    if (demora_prueba_ms > 0 && !_cerrada) {
        // Between half and double the set delay: 200 gives 100 to 400 ms. The channel stays taken
        // meanwhile, as on a slow network.
        std::uniform_real_distribution<double> d(0.5, 2.0);
        auto espera = static_cast<std::int64_t>(d(_azar) * demora_prueba_ms);
        _retenidas.push_back({canal, std::move(e), std::make_shared<motor::RespuestaHttp>(r), _ahora() + espera});
        return;
    }
    _recibir(canal, *e, r);
}

void Net::_recibir(int canal, const Entrada& e, motor::RespuestaHttp r) {
    // The order matters: the channel is free before the callback asks for more, and demora_ms is
    // up to date before _poner_conectado() emits it. The last call serves the entries that waited
    // for this channel.
    _devolver_canal(canal);
    demora_ms = static_cast<int>(_ahora() - e.en_cola_ms);
    _manejar(e, r);
    _despachar();
}

// Sorts an answer into three ways: no answer from the network, a large body for a worker, or a
// small one judged and delivered at once. A callback that is no longer valid drops the answer
// without touching the connection state.
void Net::_manejar(const Entrada& e, motor::RespuestaHttp& r) {
    if (_cerrada || !e.al_terminar.valida()) return;
    // This is the transport's result, not the HTTP status: a 500 with a body goes on to _juzgar().
    if (r.resultado != 0) {
        _poner_conectado(false);
        _fallar(e, "err.red", motor::fmt("sin respuesta (%d) en %s", r.resultado, e.camino.c_str()), motor::Valor());
        return;
    }
    if (r.cuerpo.size() > LECTURA_APARTE) {
        // The worker shares only this object and never touches Net, which may close or go before
        // the reading ends.
        auto l = std::make_shared<Lectura>();
        l->camino = e.camino;
        l->estado = r.estado;
        l->cuerpo = std::move(r.cuerpo);
        motor::HilosTrabajo::global().agregar([l] {
            l->desenlace = _juzgar(l->camino, l->estado, l->cuerpo, true);
            // Written last: the release here pairs with the acquire in _recoger_lecturas(), so a
            // reader that sees the flag also sees the finished desenlace.
            l->lista.store(true, std::memory_order_release);
        });
        // Delivered from a later bombear(), so a small answer that came afterwards can overtake
        // this one.
        _leyendo.push_back({std::make_shared<Entrada>(e), std::move(l)});
        return;
    }
    _entregar(e, _juzgar(e.camino, r.estado, r.cuerpo, false));
}

// Takes an answer from outside the channels down the same path, large bodies included. No channel
// is returned and demora_ms stays as it was.
void Net::manejar_respuesta(std::string_view camino, motor::RespuestaHttp r, ReplyCallback al_terminar) {
    Entrada e;
    e.camino = std::string(camino);
    e.al_terminar = std::move(al_terminar);
    e.en_cola_ms = _ahora();
    _manejar(e, r);
}

void Net::_recoger_lecturas() {
    if (_leyendo.empty()) return;
    // Set apart first: a callback may close the object or add another reading, and either changes
    // _leyendo.
    std::vector<Leyendo> listas;
    std::erase_if(_leyendo, [&](Leyendo& l) {
        if (!l.lectura->lista.load(std::memory_order_acquire)) return false;
        listas.push_back(std::move(l));
        return true;
    });
    for (auto& l : listas) {
        Desenlace& d = l.lectura->desenlace;
        if (!_cerrada && l.entrada->al_terminar.valida()) {
            // _entregar() takes the outcome by value and would let go of the tree on this thread;
            // the handle kept here goes back into d so that the worker can release it.
            motor::Valor guardado = d.registro;
            _entregar(*l.entrada, std::move(d));
            d.registro = std::move(guardado);
        }
        // Freeing a large tree takes about as long as building it: what the
        // callback did not keep goes on a worker too.
        motor::HilosTrabajo::global().agregar([lectura = std::move(l.lectura)]() mutable { lectura.reset(); });
    }
}

namespace {

constexpr std::size_t MAX_CLAVE = 64;  // bytes of a key name looked at

// Bytes from 0x80 up count, so that a UTF-8 name stays in one piece, and so does '%', for names
// written percent-encoded.
bool es_de_nombre(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == '$' || c == '%' || u >= 0x80;
}

int cifra_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The quoted text at s[i] (s[i] is its quote, " or '): its end (past the
// closing quote, or the end of s) and, into `nombre`, its first MAX_CLAVE
// bytes decoded (\uXXXX, \x, \n and the like; a character past ASCII as '?').
std::size_t leer_cita(const std::string& s, std::size_t i, std::string* nombre) {
    const char comilla = s[i++];
    while (i < s.size() && s[i] != comilla) {
        char c = s[i++];
        if (c == '\\' && i < s.size()) {
            const char e = s[i++];
            c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            const std::size_t cifras = e == 'u' ? 4 : e == 'x' ? 2 : 0;
            if (cifras > 0 && i + cifras <= s.size()) {
                int cp = 0;
                for (std::size_t k = 0; k < cifras && cp >= 0; ++k) {
                    const int h = cifra_hex(s[i + k]);
                    cp = h < 0 ? -1 : cp * 16 + h;
                }
                if (cp >= 0) {
                    i += cifras;
                    c = cp < 0x80 ? static_cast<char>(cp) : '?';
                }
            }
        }
        if (nombre && nombre->size() < MAX_CLAVE) *nombre += c;
    }
    // An unclosed quote leaves i at the end, where one more step would pass it.
    return std::min(s.size(), i + 1);
}

// A bare name at s[i] (form and query fields, unquoted keys), percent-decoded.
std::size_t leer_nombre(const std::string& s, std::size_t i, std::string& nombre) {
    while (i < s.size() && es_de_nombre(s[i])) {
        char c = s[i++];
        // "pass%77ord" reads as "password"; a '%' without two hex digits after it is kept as it
        // is.
        if (c == '%' && i + 1 < s.size() && cifra_hex(s[i]) >= 0 && cifra_hex(s[i + 1]) >= 0) {
            c = static_cast<char>(cifra_hex(s[i]) * 16 + cifra_hex(s[i + 1]));
            i += 2;
        }
        if (nombre.size() < MAX_CLAVE) nombre += c;
    }
    return i;
}

std::size_t saltar_blancos(const std::string& s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

}  // namespace

std::string Net::enmascarar(const std::string& cuerpo) {
    // A text scan, not a parse: the body is not readable JSON. A key is a
    // quoted text (double or single quotes) or a bare name; when it names a
    // secret once decoded and is followed by ':' or '=', its value is replaced:
    // a quoted value up to its closing quote, a bare one (spaces included, as
    // in "Bearer abc") up to the next separator, line end or the end.
    std::string out;
    // Two traces: {"token":"abc"} comes out as {"token":"***"}, and token=abc&x=1 as
    // token=***&x=1. Text outside the secret values is copied unchanged.
    out.reserve(cuerpo.size());
    std::size_t i = 0;
    while (i < cuerpo.size()) {
        const char c = cuerpo[i];
        std::string clave;
        std::size_t fin;
        if (c == '"' || c == '\'') {
            fin = leer_cita(cuerpo, i, &clave);
        } else if (es_de_nombre(c)) {
            fin = leer_nombre(cuerpo, i, clave);
        } else {
            out += cuerpo[i++];
            continue;
        }
        std::size_t j = saltar_blancos(cuerpo, fin);
        const bool es_clave = j < cuerpo.size() && (cuerpo[j] == ':' || cuerpo[j] == '=');
        // A lone quote at the very end has a length of 1 and goes on to the copy below.
        if (!es_clave && fin - i > 1 && (c == '"' || c == '\'')) {
            // A quoted text that is no key (an apostrophe in a sentence, a
            // value): what it holds is looked at too.
            out += cuerpo[i++];
            continue;
        }
        out.append(cuerpo, i, fin - i);
        i = fin;
        // An ordinary key is copied and its value is scanned as text in the next turns, so secret
        // keys nested in it are still found.
        if (!es_clave || !clave_secreta(clave)) continue;
        j = saltar_blancos(cuerpo, j + 1);
        out.append(cuerpo, i, j - i);
        if (j < cuerpo.size() && (cuerpo[j] == '"' || cuerpo[j] == '\'')) {
            // The stars are closed with the same quote even when the body was cut inside the
            // value.
            out += cuerpo[j];
            out += "***";
            out += cuerpo[j];
            i = leer_cita(cuerpo, j, nullptr);
        } else {
            std::size_t k = j;
            while (k < cuerpo.size() && std::string_view(",}]&;\r\n").find(cuerpo[k]) == std::string_view::npos) ++k;
            if (k > j) out += "***";
            // The separator is not consumed; the next turn copies it.
            i = k;
        }
    }
    return out;
}

std::string Net::detalle_de_cuerpo(std::string_view camino, const std::string& cuerpo) {
    if (cuerpo_secreto(camino)) return motor::fmt("(%zu bytes, no se muestran)", cuerpo.size());
    // Only the start is quoted, so only the start is looked at (a value cut
    // there is masked as a whole).
    return primeros_caracteres(enmascarar(cuerpo.substr(0, MIRADO_DE_CUERPO)), MAX_DETALLE);
}

// Judges a body without touching any member, so that it can run on a worker as well as here. The
// result is an unreadable answer, a success with its record, or a refusal with the server's code
// and message.
Net::Desenlace Net::_juzgar(std::string_view camino, long estado, const std::string& cuerpo, bool todo) {
    Desenlace d;
    bool leido = false;
    motor::Valor v = motor::Valor::desde_json(cuerpo, &leido);
    if (!leido || !v.es_dic()) {
        d.clave = "err.formato";
        d.detalle = motor::fmt("respuesta rara de %.*s: %s", static_cast<int>(camino.size()), camino.data(),
                               detalle_de_cuerpo(camino, cuerpo).c_str());
        return d;
    }
    // A readable refusal counts as legible too: the server was reached, so _entregar() keeps the
    // connection state up.
    d.legible = true;
    motor::Valor ok = v.obtener("ok");
    // Needs both: a status under 400 and "ok" as a true boolean. A 200 with "ok": false, or with
    // "ok": 1, is a failure.
    d.exito = estado < 400 && ok.es_logico() && ok.a_logico();
    if (d.exito) {
        // The whole tree built here: the callback's reads find it made.
        if (todo) (void)v.como_dic();
        d.registro = std::move(v);
        return d;
    }
    d.clave = v.texto("code");
    // A refusal without a code still needs a key to show.
    if (d.clave.empty()) d.clave = "err.servidor";
    d.detalle = v.texto("error");
    d.registro = v.copia();
    return d;
}

void Net::_entregar(const Entrada& e, Desenlace d) {
    // Before the callback, which then finds the state already updated.
    _poner_conectado(d.legible);
    if (d.exito)
        e.al_terminar(true, d.registro);
    else
        _fallar(e, d.clave, d.detalle, std::move(d.registro));
}

// The common end of failed requests: log, then the bus, then the callback with false and a record.
void Net::_fallar(const Entrada& e, const std::string& clave, const std::string& detalle, motor::Valor registro) {
    // The key and the detail may be the server's own words.
    motor::avisar("[net] " + motor::texto_para_log(clave, MAX_CLAVE_LOG) + " " +
                  motor::texto_para_log(detalle, MAX_DETALLE_LOG));
    if (Bus* bus = _bus_()) bus->red_error.emitir(clave, detalle);
    // Asked again here because a listener of red_error may just have removed the callback's owner.
    if (!e.al_terminar.valida()) return;
    if (!registro.es_dic()) registro = motor::Valor::nuevo_dic();
    // The callback finds the key under "code" whatever failed, even when no record came with the
    // failure.
    registro["code"] = clave;
    e.al_terminar(false, registro);
}

void Net::_poner_conectado(bool c) {
    // Emits only on a change, not with each answer.
    if (conectado == c) return;
    conectado = c;
    if (Bus* bus = _bus_()) bus->red_estado.emitir(conectado, demora_ms);
}

void Net::cerrar() {
    // First of all: whatever still arrives is then dropped in _manejar() instead of reaching a
    // callback.
    _cerrada = true;
    _cola.clear();
    _leyendo.clear();  // the workers finish their reads into nothing
    // Held answers have already arrived, but their channels are still marked as taken.
    for (auto& r : _retenidas) _devolver_canal(r.canal);
    _retenidas.clear();
    // Walks a copy, because _devolver_canal() erases from _usados.
    for (int canal : std::vector<int>(_usados)) {
        _canales[canal]->cancelar();
        _devolver_canal(canal);
    }
}

}  // namespace velmora
