/*
 * Takes the player from the title screen to the loading of a map. Password, registration and
 * Google all lead to elegir_personaje, which reads the character list; tomar_personaje then finds
 * the chosen row in it, hides the screen and asks for the map. Google sign-in through the browser
 * runs alongside: _google_codigo holds the pending attempt, cuadro counts down to the next
 * question to the server, and foco_vuelto asks at once when the window regains focus. An empty
 * _google_codigo means that no attempt is pending, and late answers are compared with it before
 * they are used.
 */
#include "world/mundo/titulo.h"

#include <vector>

#include "core/actualizador.h"
#include "core/audio.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "core/plugin_google.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/plataforma/cripto.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"
#include "net/net.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/marco/carga.h"
#include "ui/pantallas/pagos_play.h"
#include "ui/pantallas/portada.h"
#include "ui/pantallas/vista_previa.h"
#include "world/mundo/acceso.h"
#include "world/mundo/ajustes_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/inicio.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {
// Falls back to BASE when there is no tree yet or no Actualizador is registered in it.
std::string version_en_uso() {
    if (motor::Arbol* a = motor::Arbol::actual())
        if (auto* act = a->global_como<Actualizador>("Actualizador")) return act->version();
    return Actualizador::BASE;
}
}  // namespace

Titulo::Titulo(Mundo& m) : _m(m) {
    // A world that is built is played: the title screen gives way to it.
    _m.armado_listo.conectar(&_m, [this] {
        if (portada_visible()) ocultar_portada();
    });
}

// Asks the screen itself and not the copy in EstadoMundo; before the screen is first made the
// answer is false.
bool Titulo::portada_visible() const { return _portada && _portada->visible(); }

// A missing configuration counts as not secure, so callers get a refusal instead of a null
// pointer.
bool Titulo::_segura() const {
    const Cfg* cfg = Cfg::uno();
    return cfg && Net::direccion_segura(cfg->servidor);
}

// Lets the sign-in steps speak without knowing whether the title screen is up. Code that calls
// _portada->decir directly has to make sure first that the screen exists.
void Titulo::_decir(const std::string& t) {
    if (portada_visible())
        _portada->decir(t);
    else
        _m.aviso(t);
}

void Titulo::_guardar_token(const std::string& token) {
    if (Cfg* cfg = Cfg::uno()) {
        cfg->token = token;
        cfg->guardar();
    }
}

// ------------------------------------------------------------------ showing the screen

void Titulo::mostrar_portada() {
    EstadoMundo& s = _m.s;
    // The first showing builds the screen, connects it and asks the server about Google; later
    // ones reuse it, so its signals are connected once.
    if (!_portada) {
        _portada = _m.crear<Portada>();
        _portada->poner_nombre("portada");
        // Arguments given in the world's options win over those of the process.
        _portada->argumentos = _m.opciones().argumentos.value_or(motor::Sistema::argumentos_usuario());
        // The lambda below holds this pointer and is stored in the screen itself, so it cannot
        // outlive what it points to.
        Portada* p = _portada;
        // A layer shown above the title screen (a panel opened over it) takes the presses.
        _portada->tapada = [p] {
            for (motor::Capa* c : motor::SistemaCapas::global().capas_visibles()) {
                // A layer of the same order as the title screen does not cover it; only a higher
                // one can.
                if (c->orden() <= Portada::ORDEN) continue;
                bool propia = false;
                // Climbs from the layer towards the root. A layer hanging from the title screen
                // meets p on the way and is part of it, so it must not block the screen's own
                // presses.
                for (motor::Nodo* n = c; n && !propia; n = n->padre()) propia = n == p;
                if (!propia) return true;
            }
            return false;
        };
        _conectar(*_portada);
        // With false it only learns whether Google is offered; nobody has tapped yet, so no
        // sign-in follows.
        ver_si_hay_google(false);
    }
    // Kept outside the first-time block because there may be no window at the first showing: each
    // showing tries again until one is found, and the flag then prevents a second connection.
    if (!_foco_conectado)
        if (motor::Ventana* v = motor::Ventana::actual()) {
            _foco_conectado = true;
            v->foco_cambio.conectar(&_m, [this](bool foco) {
                if (foco) foco_vuelto();
            });
        }
    _portada->poner_visible(true);
    // The copy that the rest of the world reads; it has to change together with the node's
    // visibility, here and in ocultar_portada.
    s.portada_visible = true;
    if (Audio* a = Audio::uno()) a->musica("portada");
    const std::string& forzado = s.op.portada;
    if (forzado == "personajes") {
        // The sample characters go to the screen only; s.lista_personajes, where tomar_personaje
        // looks up an id, is not filled with them.
        _portada->poner_personajes(Portada::de_prueba());
        _portada->ir_a(Portada::Paso::PERSONAJES);
    } else if (forzado == "registro") {
        _portada->ir_a(Portada::Paso::REGISTRO);
    } else if (forzado == "crear") {
        _portada->ir_a(Portada::Paso::CREAR);
    }
    // Hidden and also stopped; tomar_personaje turns both back on when a map is about to load.
    if (s.carga) {
        s.carga->poner_visible(false);
        s.carga->poner_proceso(false);
    }
    if (s.botonera) s.botonera->poner_visible(false);
}

void Titulo::ocultar_portada() {
    // tomar_personaje calls this even in runs that never made a title screen; there is then
    // nothing to undo, and the button bar keeps its state.
    if (!_portada) return;
    _portada->poner_visible(false);
    _portada->vista().prender(false);
    _m.s.portada_visible = false;
    if (_m.s.botonera) _m.s.botonera->poner_visible(true);
}

// To be called once for a screen: a second call would connect every signal again and one press
// would send its request twice.
void Titulo::_conectar(Portada& p) {
    p.entrar_pedido.conectar(&_m, [this](const std::string& u, const std::string& c) { entrar(u, c); });
    p.registrar_pedido.conectar(
        &_m, [this](const std::string& u, const std::string& m, const std::string& c) { _registrar(u, m, c); });
    p.crear_pedido.conectar(&_m,
                            [this](const std::string& n, int clase, const std::string& ax) { _crear(n, clase, ax); });
    p.personaje_elegido.conectar(&_m, [this](std::int64_t id) { tomar_personaje(id); });
    p.google_pedido.conectar(&_m, [this] { entrar_con_google(); });
    p.olvide_pedido.conectar(&_m, [this] { _olvide(); });
    p.creditos_pedido.conectar(&_m, [this] { _m.paneles().abrir("creditos", "portada"); });
}

// ------------------------------------------------------------------ sign-in and list

void Titulo::entrar(const std::string& usuario, const std::string& clave) {
    // Tested before the user name and password are handed to Ses, so on an insecure address they
    // go nowhere.
    if (!_segura()) return _decir("La conexión con el servidor no es segura: no se puede entrar");
    Ses* ses = Ses::uno();
    if (!ses) return;
    _m.aviso("Entrando…");
    ses->entrar(usuario, clave, ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                    if (!ok) return _decir(Paneles::motivo(r, "No se pudo entrar"));
                    elegir_personaje();
                }));
}

void Titulo::_registrar(const std::string& usuario, const std::string& correo, const std::string& clave) {
    Net* net = Net::uno();
    if (!net) return;
    if (!_segura()) return _decir("La conexión con el servidor no es segura: no se puede entrar");
    net->pedir("api/register.php", motor::Valor::de({{"username", usuario}, {"email", correo}, {"password", clave}}),
               ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (!ok) return _decir(Paneles::motivo(r, "No se pudo crear la cuenta"));
                   // A registration also signs in. The token is saved and the account put in Ses
                   // before `entro` is emitted, so a listener that reads Ses already finds the new
                   // account.
                   _guardar_token(r.texto("token"));
                   motor::Valor cuenta = r.dic("account");
                   if (Ses* ses = Ses::uno()) ses->cuenta = cuenta;
                   if (Bus* bus = Bus::uno()) bus->entro.emitir(cuenta);
                   elegir_personaje();
               }));
}

// Reads the character list and decides who chooses. With a title screen the player does, unless a
// return to a given character is pending; without one a character is taken straight away.
void Titulo::elegir_personaje() {
    Ses* ses = Ses::uno();
    if (!ses) return;
    if (!_segura()) {
        motor::error("[mundo] " + (Cfg::uno() ? Cfg::uno()->servidor : std::string()) +
                     " no es https ni esta máquina: no se mandan la clave ni la sesión");
        return _decir("La conexión con el servidor no es segura: no se puede entrar");
    }
    ses->personajes(ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
        EstadoMundo& s = _m.s;
        if (!ok) {
            if (!portada_visible()) return _m.aviso("No se pudo leer la lista de personajes");
            _portada->ir_a(Portada::Paso::INGRESO);
            return _portada->decir(Paneles::motivo(r, "Entrá de nuevo"));
        }
        s.lista_personajes = r.lista("characters");
        // Keeps this a list whatever the answer held, because the loops here and in
        // tomar_personaje walk it.
        if (!s.lista_personajes.es_lista()) s.lista_personajes = motor::Valor::nueva_lista();
        // True only when the screen was never made; a hidden one still counts as present.
        if (!_portada) {
            if (s.lista_personajes.vacio()) return _m.aviso("La cuenta no tiene personajes");
            motor::Valor elegido = s.lista_personajes.en(0);
            // The first character is the default, and the last name of the options that matches
            // wins: with "A" and "B" asked for, B is taken if both exist, A if only A does, and
            // the first of the list if neither does.
            for (const std::string& nombre : s.op.pj)
                for (std::size_t i = 0; i < s.lista_personajes.tam(); ++i)
                    if (s.lista_personajes.en(i).texto("name") == nombre) elegido = s.lista_personajes.en(i);
            return tomar_personaje(elegido.entero("id", 0));
        }
        if (Ses* ses = Ses::uno(); ses && ses->reentrar > 0) {
            const std::int64_t id = ses->reentrar;
            // Cleared before the search so that it works once: if the character is no longer in
            // the list, the player gets the normal choice, and the next reading does not try the
            // old id again.
            ses->reentrar = 0;
            for (std::size_t i = 0; i < s.lista_personajes.tam(); ++i)
                if (s.lista_personajes.en(i).entero("id", 0) == id) return tomar_personaje(id);
        }
        _portada->poner_personajes(s.lista_personajes);
        _portada->ir_a(Portada::Paso::PERSONAJES);
        if (s.lista_personajes.vacio()) _portada->decir("Creá tu primer personaje");
    }));
}

void Titulo::_crear(const std::string& nombre, int clase, const std::string& ax) {
    Net* net = Net::uno();
    if (!net || !_portada) return;
    if (!_segura()) return _decir("La conexión con el servidor no es segura: no se puede entrar");
    _portada->decir("Creando…");
    motor::Valor datos = motor::Valor::de({{"action", "create"}, {"name", nombre}, {"class", clase}});
    // `ax` is left out when empty instead of being sent as an empty text.
    if (!ax.empty()) datos["ax"] = ax;
    // Created, not chosen: the list comes back and the player picks what to play.
    net->pedir("api/chars.php", datos, ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (!ok) return _decir(Paneles::motivo(r, "No se pudo crear"));
                   // A missing id is only logged, since the list read next shows what the server
                   // really has.
                   if (r.entero("id", 0) <= 0) motor::avisar("[mundo] el servidor creó un personaje sin id");
                   elegir_personaje();
               }));
}

void Titulo::tomar_personaje(std::int64_t id) {
    EstadoMundo& s = _m.s;
    // Stays something other than a dictionary until a row matches, which is how the test below
    // knows that the id was not found.
    motor::Valor fila;
    for (std::size_t i = 0; i < s.lista_personajes.tam(); ++i)
        if (s.lista_personajes.en(i).entero("id", 0) == id) fila = s.lista_personajes.en(i);
    if (!fila.es_dic()) {
        if (!_portada) return _m.aviso("No se encontró ese personaje. Probá de nuevo.");
        _portada->decir("No se encontró ese personaje. Probá de nuevo.");
        // With a screen the list is read again and the player chooses from it. Without one
        // elegir_personaje would pick a character by itself, so that case ends above with a
        // notice.
        return elegir_personaje();
    }
    Ses* ses = Ses::uno();
    if (!ses) return;
    ses->elegir(id);
    // The character's map is asked for below: it is the map in play from now
    // on, so the first snapshot on it is no map change and does not ask for
    // (and build) the same map a second time while this answer is on its way.
    const std::string mapa = fila.texto("map", "derivud");
    ses->mapa_actual = mapa;
    PagosPlay::uno().iniciar();
    if (Bus* bus = Bus::uno()) {
        // The address of this static is the same on every call and marks the connection, so
        // conectar_si_no adds it once. Without the mark, choosing a second character would connect
        // again and each map change would load the map twice.
        static const char etiqueta = 0;
        bus->mapa_cambio.conectar_si_no(&_m, &etiqueta, [this](const std::string& m) { _m.armado().cargar_mapa(m); });
    }
    ocultar_portada();
    if (s.carga) {
        s.carga->poner_visible(true);
        s.carga->poner_proceso(true);
    }
    _m.aviso("Cargando el mapa…");
    _m.armado().cargar_mapa(mapa);
}

void Titulo::_olvide() {
    const Cfg* cfg = Cfg::uno();
    if (!cfg || !_segura()) return _decir("La conexión con el servidor no es segura: no se puede entrar");
    if (motor::Sistema::abrir_url(cfg->url("recuperar.php")))
        _decir("Se abrió el navegador para recuperar la clave");
    else
        _decir("No se pudo abrir el navegador");
}

// Sends a short report and forgets it: there is no callback, so a failure goes unseen, and offline
// or on an insecure address nothing is sent.
void Titulo::diag(const std::string& tipo, const std::string& motivo) {
    Net* net = Net::uno();
    if (!_m.s.con_servidor || !net || !_segura()) return;
    const std::string ver = version_en_uso();
    // At most the first 200 bytes of the reason travel; a shorter one goes whole.
    net->pedir("api/diag.php", motor::Valor::de({{"kind", tipo}, {"motivo", motivo.substr(0, 200)}, {"ver", ver}}),
               nullptr);
}

// ------------------------------------------------------------------ Google

void Titulo::ver_si_hay_google(bool y_entrar) {
    // y_entrar is true when a tap waits for this answer: an insecure address or a failed request
    // is then told to the player, and a good answer goes on to the sign-in. When the screen is
    // being built it is false and those failures pass in silence.
    Net* net = Net::uno();
    if (!_m.s.con_servidor || !net) return;
    if (!_segura()) {
        if (y_entrar) _decir("La conexión con el servidor no es segura: no se puede entrar");
        return;
    }
    net->pedir("api/providers.php", motor::Valor::nuevo_dic(),
               ReplyCallback(&_m, [this, y_entrar](bool ok, const ApiReply& r) {
                   if (!_portada) return;
                   if (!ok) {
                       if (y_entrar) _portada->decir("No hay conexión con el servidor. Probá de nuevo.");
                       return;
                   }
                   // Needed by the plugin's account window; while it is empty, entrar_con_google
                   // goes by the browser.
                   _google_cliente = r.texto("google_client");
                   _portada->conectados = r.ent("online", 0);
                   const motor::Valor lista = r.lista("providers");
                   for (std::size_t i = 0; i < lista.tam(); ++i)
                       if (lista.en(i).texto("id") == "google") _portada->google_ok = true;
                   if (!y_entrar) return;
                   // Goes back to entrar_con_google only once google_ok is true. That method calls
                   // this one while it is false, so without the test the two would keep asking the
                   // server in turns.
                   if (_portada->google_ok)
                       entrar_con_google();
                   else
                       _portada->decir("Entrar con Google no está habilitado en el servidor");
               }));
}

void Titulo::entrar_con_google() {
    if (!_portada) return;
    if (!_portada->google_ok) {
        _portada->decir("Consultando…");
        return ver_si_hay_google(true);
    }
    _google_codigo.clear();  // a new attempt replaces a pending one
    // Stops the countdown of the replaced attempt.
    _google_espera = -1;
    // After a cancelled account choice the next tap goes by the browser.
    if (_google_motivo == "cancelado") {
        // Forgotten right away, so only this tap is diverted and the following one tries the
        // plugin again.
        _google_motivo.clear();
        return entrar_con_google_navegador();
    }
    PluginGoogle* g = PluginGoogle::buscar();
    if (!g || _google_cliente.empty()) return entrar_con_google_navegador();
    // Connected once per plugin object; otherwise every tap would add handlers and a single token
    // would be sent several times.
    if (_google_plugin != g) {
        _google_plugin = g;
        g->token.conectar(&_m, [this](const std::string& t) { _google_token(t); });
        g->cancelado.conectar(&_m, [this] {
            _decir(
                "Cancelaste la entrada con Google. Si elegiste la cuenta y igual salió esto, tocá de nuevo: va "
                "por el navegador.");
            _google_motivo = "cancelado";
            diag("google", "cancelado");
        });
        g->fallo.conectar(&_m, [this](const std::string& motivo) {
            motor::imprimir("[google] " + motivo);
            diag("google", motivo);
            // Kept for the browser path, which logs it and clears it after opening the page. A
            // failure goes on to the browser by itself, while a cancellation waits for the next
            // tap.
            _google_motivo = motivo;
            entrar_con_google_navegador();
        });
    }
    _decir("Elegí tu cuenta de Google…");
    g->entrar(_google_cliente);
}

// Exchanges the plugin's Google token for one of the game server's own, and it is the latter that
// gets saved.
void Titulo::_google_token(const std::string& id_token) {
    Net* net = Net::uno();
    const Cfg* cfg = Cfg::uno();
    if (!net || !cfg) return;
    if (!_segura()) return _decir("La conexión con el servidor no es segura: no se puede entrar");
    _decir("Entrando…");
    net->pedir("api/oauth/google_id.php", motor::Valor::de({{"id_token", id_token}, {"lang", cfg->idioma}}),
               ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (!ok) return _decir(Paneles::motivo(r, "Google no confirmó la entrada"));
                   _guardar_token(r.texto("token"));
                   _decir("¡Entraste con Google!");
                   elegir_personaje();
               }));
}

void Titulo::entrar_con_google_navegador() {
    const Cfg* cfg = Cfg::uno();
    if (!_portada || !cfg) return;
    if (!_segura()) return _portada->decir("La conexión con el servidor no es segura: no se puede entrar");
    // 32 random bytes give a code of 64 hexadecimal digits. The address opened in the browser
    // carries only its SHA-256; the code itself is sent later by google_preguntar, so it cannot be
    // read from that address.
    auto bytes = motor::Cripto::bytes_aleatorios(32);
    if (!bytes) return _portada->decir("No se pudo abrir el navegador para entrar con Google");
    std::string codigo = motor::Cripto::hex(*bytes);
    const std::string url =
        cfg->url("api/oauth/start.php") + "?provider=google&app=" + motor::Cripto::sha256_texto(codigo);
    if (!motor::Sistema::abrir_url(url)) {
        _google_codigo.clear();
        return _portada->decir("No se pudo abrir el navegador para entrar con Google");
    }
    // Stored only after the browser has opened: a non-empty code is what lets cuadro and
    // foco_vuelto ask the server, so a failed start leaves nothing to ask about.
    _google_codigo = std::move(codigo);
    _google_hasta = _m.s.ahora() + GOOGLE_VENCE_MS;
    _portada->decir("Elegí tu cuenta de Google en el navegador y volvé acá…");
    if (!_google_motivo.empty()) {
        motor::imprimir("[google] por el navegador; la ventanita falló: " + _google_motivo);
        _google_motivo.clear();
    }
    _google_esperar();
}

// Arms the next question without sending it. The deadline is tested here, between questions, so a
// ready answer to one already sent is still accepted after it. With the title screen hidden the
// countdown is not armed again.
void Titulo::_google_esperar() {
    if (_google_codigo.empty() || !portada_visible()) return;
    if (_m.s.ahora() > _google_hasta) {
        _google_codigo.clear();
        _google_espera = -1;
        return _portada->decir("Se venció el tiempo. Tocá «Entrar con Google» de nuevo.");
    }
    _google_espera = GOOGLE_CADA;
}

void Titulo::google_preguntar() {
    Net* net = Net::uno();
    if (!net || _google_codigo.empty()) return;
    _google_preguntando = true;
    // The answer is matched against this copy: if the player starts a second attempt while the
    // first one's question is out, the codes differ and the old answer is ignored.
    const std::string codigo = _google_codigo;
    net->pedir("api/oauth/poll.php", motor::Valor::de({{"code", codigo}}),
               ReplyCallback(&_m, [this, codigo](bool ok, const ApiReply& r) {
                   // Cleared before any return; a dropped answer that left it true would stop all
                   // later questions.
                   _google_preguntando = false;
                   if (_google_codigo != codigo) return;  // dropped or replaced meanwhile
                   if (ok && r.ent("ready", 0) == 1) return _google_listo(r);
                   // A failed request and a "not ready" are treated alike: both wait for another
                   // turn until the deadline.
                   _google_esperar();
               }));
}

void Titulo::_google_listo(const motor::Valor& r) {
    // Emptied first, so neither the countdown nor a change of focus asks again about a finished
    // attempt.
    _google_codigo.clear();
    _google_espera = -1;
    _guardar_token(r.texto("token"));
    _decir("¡Entraste con Google!");
    elegir_personaje();
}

void Titulo::foco_vuelto() {
    // Returning from the browser often means that the account has been chosen, so the rest of the
    // countdown is not waited for. A question already out is not doubled.
    if (!_google_codigo.empty() && !_google_preguntando) google_preguntar();
}

// ------------------------------------------------------------------ per frame

void Titulo::cuadro(double dt) {
    EstadoMundo& s = _m.s;
    if (_google_espera >= 0) {
        _google_espera -= dt;
        if (_google_espera <= 0) {
            // Negative means no countdown. It is switched off before asking, and _google_esperar
            // arms it again once the answer is in, so the interval runs from the answer and not
            // from the question.
            _google_espera = -1;
            if (!_google_codigo.empty() && !_google_preguntando) google_preguntar();
        }
    }
    if (s.op.cambiar_pj_en > 0 && !s.cargando && s.cuadros_listo >= s.op.cambiar_pj_en) {
        // Used up at once so that it happens a single time: with 120 in the option, the change is
        // asked for on the first frame that finds cuadros_listo at 120 or more and nothing
        // loading. It is used up even when the conditions below do not hold.
        s.op.cambiar_pj_en = -1;
        Ses* ses = Ses::uno();
        if (s.con_servidor && ses && !ses->volver_a_lista) _m.ajustes_mundo().pedido("personaje", {});
    }
}

}  // namespace velmora
