#include "net/net.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "core/bus.h"
#include "core/actualizador.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/canal_http.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"

namespace velmora {

namespace {

std::int64_t reloj_monotono_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The first n characters (not bytes) of a UTF-8 text.
std::string primeros_caracteres(const std::string& s, std::size_t n) {
    std::size_t i = 0, vistos = 0;
    while (i < s.size() && vistos < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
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

bool clave_secreta(std::string_view clave) {
    std::string k(clave);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* trozo : {"token", "pass", "clave", "secret", "sesion", "session", "cookie"})
        if (k.find(trozo) != std::string::npos) return true;
    return false;
}

bool falla_a_proposito(std::string_view camino) {
    return camino == "api/move.php" || camino == "api/state.php" || camino == "api/attack.php";
}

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
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    // The running version: the updater's (the patch version when a patch is mounted).
    _version = [] {
        motor::Arbol* a = motor::Arbol::actual();
        Actualizador* act = a ? a->global_como<Actualizador>("Actualizador") : nullptr;
        return act ? act->version() : std::string(Actualizador::BASE);
    };
    // The web build's requests get longer.
    double limite = motor::Sistema::funciones().web ? TIEMPO_LIMITE * 2.5 : TIEMPO_LIMITE;
    for (int i = 0; i < MAX_CANALES; ++i) {
        _canales[i] = std::make_unique<motor::CanalHttp>();
        _canales[i]->poner_tiempo_limite(limite);
        _libres.push_back(MAX_CANALES - 1 - i);
    }
}

Net::~Net() { cerrar(); }

Net* Net::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Net>("Net") : nullptr;
}

void Net::poner_cfg(Cfg* cfg) {
    _cfg = motor::Ref<Cfg>(cfg);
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
    arbol()->cierre_pedido.conectar(this, [this] { cerrar(); });
}

void Net::al_salir_arbol() { cerrar(); }

// ------------------------------------------------------------------ encoding

std::string Net::escapar(std::string_view texto) {
    static const char* HEX = "0123456789ABCDEF";
    std::string r;
    r.reserve(texto.size());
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

std::vector<std::string> Net::cabeceras(bool post, const std::string& token) const {
    Cfg* cfg = _cfg_();
    std::string idioma = cfg ? cfg->idioma : "es";
    if (!Cfg::idioma_valido(idioma)) idioma = "es";
    std::vector<std::string> h;
    h.reserve(6);
    h.emplace_back("Accept: application/json");
    h.emplace_back("X-Locale: " + idioma);
    if (post) h.emplace_back("Content-Type: application/x-www-form-urlencoded");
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
    e.token = std::move(token);
    _encolar(std::move(e), false);
}

void Net::_encolar(Entrada e, bool primero) {
    Cfg* cfg = _cfg_();
    if (cfg && cfg->personaje > 0 && !e.datos.tiene("char_id")) e.datos["char_id"] = motor::Valor(cfg->personaje);
    e.en_cola_ms = _ahora();
    if (primero)
        _cola.push_front(std::move(e));
    else
        _cola.push_back(std::move(e));
    _despachar();
}

void Net::_despachar() {
    while (!_cola.empty() && !_libres.empty()) {
        auto e = std::make_shared<Entrada>(std::move(_cola.front()));
        _cola.pop_front();
        int canal = _libres.back();
        _libres.pop_back();
        _usados.push_back(canal);
        _enviar(canal, std::move(e));
    }
}

void Net::_enviar(int canal, std::shared_ptr<Entrada> e) {
    Cfg* cfg = _cfg_();
    motor::PeticionHttp p;
    p.post = e->post;
    p.url = cfg ? cfg->url(e->camino) : Cfg::unir_url("", e->camino);
    std::string cuerpo = codificar(e->datos);
    if (e->post)
        p.cuerpo = std::move(cuerpo);
    else if (!cuerpo.empty())
        p.url += "?" + cuerpo;
    p.cabeceras = cabeceras(e->post, e->token ? *e->token : (cfg ? cfg->token : std::string()));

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

void Net::_devolver_canal(int canal) {
    std::erase(_usados, canal);
    if (std::find(_libres.begin(), _libres.end(), canal) == _libres.end()) _libres.push_back(canal);
}

// ------------------------------------------------------------------ answers

void Net::procesar(double) { bombear(); }

void Net::bombear() {
    _recoger_lecturas();  // before the channels: a read queued now waits for a later frame
    for (auto& c : _canales) c->bombear();
    if (_retenidas.empty()) return;
    std::int64_t ahora = _ahora();
    std::vector<Retenida> listas;
    std::erase_if(_retenidas, [&](Retenida& r) {
        if (r.hasta_ms > ahora) return false;
        listas.push_back(std::move(r));
        return true;
    });
    for (auto& r : listas) {
        // Held answers end like the others, after the wait.
        if (_cerrada || !r.entrada->al_terminar.valida()) {
            _devolver_canal(r.canal);
            _despachar();
            continue;
        }
        motor::RespuestaHttp resp = *r.respuesta;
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
        std::uniform_real_distribution<double> d(0.5, 2.0);
        auto espera = static_cast<std::int64_t>(d(_azar) * demora_prueba_ms);
        _retenidas.push_back({canal, std::move(e), std::make_shared<motor::RespuestaHttp>(r), _ahora() + espera});
        return;
    }
    _recibir(canal, *e, r);
}

void Net::_recibir(int canal, const Entrada& e, motor::RespuestaHttp r) {
    _devolver_canal(canal);
    demora_ms = static_cast<int>(_ahora() - e.en_cola_ms);
    _manejar(e, r);
    _despachar();
}

void Net::_manejar(const Entrada& e, motor::RespuestaHttp& r) {
    if (_cerrada || !e.al_terminar.valida()) return;
    if (r.resultado != 0) {
        _poner_conectado(false);
        _fallar(e, "err.red", motor::fmt("sin respuesta (%d) en %s", r.resultado, e.camino.c_str()), motor::Valor());
        return;
    }
    if (r.cuerpo.size() > LECTURA_APARTE) {
        auto l = std::make_shared<Lectura>();
        l->cuerpo = std::move(r.cuerpo);
        motor::HilosTrabajo::global().agregar([l] {
            l->valor = motor::Valor::desde_json(l->cuerpo, &l->leido);
            l->lista.store(true, std::memory_order_release);
        });
        _leyendo.push_back({std::make_shared<Entrada>(e), r.estado, std::move(l)});
        return;
    }
    bool leido = false;
    motor::Valor v = motor::Valor::desde_json(r.cuerpo, &leido);
    _leido(e, r.estado, v, leido, r.cuerpo);
}

void Net::manejar_respuesta(std::string_view camino, motor::RespuestaHttp r, ReplyCallback al_terminar) {
    Entrada e;
    e.camino = std::string(camino);
    e.al_terminar = std::move(al_terminar);
    e.en_cola_ms = _ahora();
    _manejar(e, r);
}

void Net::_recoger_lecturas() {
    if (_leyendo.empty()) return;
    std::vector<Leyendo> listas;
    std::erase_if(_leyendo, [&](Leyendo& l) {
        if (!l.lectura->lista.load(std::memory_order_acquire)) return false;
        listas.push_back(std::move(l));
        return true;
    });
    for (auto& l : listas) {
        if (_cerrada || !l.entrada->al_terminar.valida()) continue;
        _leido(*l.entrada, l.estado, l.lectura->valor, l.lectura->leido, l.lectura->cuerpo);
    }
}

std::string Net::enmascarar(const std::string& cuerpo) {
    // A text scan, not a parse: the body is not readable JSON. Every quoted
    // key that names a secret and is followed by ':' has its value replaced,
    // a quoted value up to its closing quote, a bare one up to , } ] or the end.
    std::string out;
    out.reserve(cuerpo.size());
    std::size_t i = 0;
    while (i < cuerpo.size()) {
        if (cuerpo[i] != '"') {
            out += cuerpo[i++];
            continue;
        }
        std::size_t fin = i + 1;
        while (fin < cuerpo.size() && cuerpo[fin] != '"') fin += cuerpo[fin] == '\\' ? 2 : 1;
        fin = std::min(fin, cuerpo.size());
        std::string_view clave(cuerpo.data() + i + 1, fin - i - 1);
        out.append(cuerpo, i, std::min(cuerpo.size(), fin + 1) - i);
        i = fin + 1;
        std::size_t j = i;
        while (j < cuerpo.size() && std::isspace(static_cast<unsigned char>(cuerpo[j]))) ++j;
        if (i >= cuerpo.size() || j >= cuerpo.size() || cuerpo[j] != ':' || !clave_secreta(clave)) continue;
        ++j;
        while (j < cuerpo.size() && std::isspace(static_cast<unsigned char>(cuerpo[j]))) ++j;
        out.append(cuerpo, i, j - i);
        if (j < cuerpo.size() && cuerpo[j] == '"') {
            std::size_t k = j + 1;
            while (k < cuerpo.size() && cuerpo[k] != '"') k += cuerpo[k] == '\\' ? 2 : 1;
            out += "\"***\"";
            i = std::min(cuerpo.size(), k + 1);
        } else {
            std::size_t k = j;
            while (k < cuerpo.size() && cuerpo[k] != ',' && cuerpo[k] != '}' && cuerpo[k] != ']') ++k;
            if (k > j) out += "***";
            i = k;
        }
    }
    return out;
}

std::string Net::detalle_de_cuerpo(std::string_view camino, const std::string& cuerpo) {
    if (cuerpo_secreto(camino)) return motor::fmt("(%zu bytes, no se muestran)", cuerpo.size());
    return primeros_caracteres(enmascarar(cuerpo), MAX_DETALLE);
}

void Net::_leido(const Entrada& e, long estado, const motor::Valor& v, bool leido, const std::string& cuerpo) {
    if (!leido || !v.es_dic()) {
        _poner_conectado(false);
        _fallar(e, "err.formato",
                motor::fmt("respuesta rara de %s: %s", e.camino.c_str(), detalle_de_cuerpo(e.camino, cuerpo).c_str()),
                motor::Valor());
        return;
    }
    _poner_conectado(true);
    motor::Valor ok = v.obtener("ok");
    if (estado >= 400 || !(ok.es_logico() && ok.a_logico())) {
        std::string clave = v.texto("code");
        if (clave.empty()) clave = "err.servidor";
        _fallar(e, clave, v.texto("error"), v);
        return;
    }
    e.al_terminar(true, v);
}

void Net::_fallar(const Entrada& e, const std::string& clave, const std::string& detalle, const motor::Valor& registro) {
    motor::avisar(motor::fmt("[net] %s %s", clave.c_str(), detalle.c_str()));
    if (Bus* bus = _bus_()) bus->red_error.emitir(clave, detalle);
    if (!e.al_terminar.valida()) return;
    motor::Valor r = registro.es_dic() ? registro.copia() : motor::Valor::nuevo_dic();
    r["code"] = clave;
    e.al_terminar(false, r);
}

void Net::_poner_conectado(bool c) {
    if (conectado == c) return;
    conectado = c;
    if (Bus* bus = _bus_()) bus->red_estado.emitir(conectado, demora_ms);
}

void Net::cerrar() {
    _cerrada = true;
    _cola.clear();
    _leyendo.clear();  // the workers finish their reads into nothing
    for (auto& r : _retenidas) _devolver_canal(r.canal);
    _retenidas.clear();
    for (int canal : std::vector<int>(_usados)) {
        _canales[canal]->cancelar();
        _devolver_canal(canal);
    }
}

}  // namespace velmora
