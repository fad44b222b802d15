/*
 * Decides when to offer notifications, signs the phone or browser up, and stores the outcome in
 * the local settings. al_entrar renews a sign-up that is on, or leads through preguntar and the
 * yes/no box to prender. There the path splits: with the plugin, permission and then
 * _anotar_android; on the web, a key from the server, the page's own sign-up, and _esperar_web
 * reading its result. Both write "on" and "token", which later entries and apagar read back. The
 * settings and herald panels fetch and save their preferences through separate requests.
 */
#include "world/mundo/avisos_mundo.h"

#include <map>

#include "core/cfg.h"
#include "core/plugin_avisos.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/sistema.h"
#include "net/ses.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/ajustes.h"
#include "ui/pantallas/heraldo.h"
#include "world/mundo/ajustes_mundo.h"
#include "world/mundo/bienvenida_mundo.h"
#include "world/mundo/consejos.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/titulo.h"

namespace velmora {

using motor::Valor;

namespace {

// Refusal handler for requests whose failure leaves the panel and the stored flags as they were.
void callar(const Valor&, const std::string&) {}

}  // namespace

// The plugin is enough by itself. Without it the game must run on the web with a page object
// present, and any state other than "sin_soporte" counts as available.
bool AvisosMundo::avisos_disponibles() {
    if (PluginAvisos::buscar()) return true;
    if (!motor::Sistema::funciones().web) return false;
    PaginaWeb* w = PaginaWeb::buscar();
    return w && w->avisos_estado() != "sin_soporte";
}

// A missing Cfg or key reads as false, so a new installation counts as neither asked nor on.
bool AvisosMundo::_leer(const char* clave) const {
    const Cfg* cfg = Cfg::uno();
    return cfg && cfg->leer(SECCION, clave, false).a_logico();
}

void AvisosMundo::_escribir(const char* clave, Valor v) {
    if (Cfg* cfg = Cfg::uno()) cfg->escribir(SECCION, clave, std::move(v));
}

std::string AvisosMundo::_token() const {
    const Cfg* cfg = Cfg::uno();
    return cfg ? cfg->leer(SECCION, "token", "").a_texto() : std::string();
}

// Without a tree there is no timer, and f is dropped rather than run at once.
void AvisosMundo::_despues(double s, std::function<void()> f) {
    if (motor::Arbol* a = _m.arbol()) a->despues(s, std::move(f), &_m);
}

void AvisosMundo::_redibujar_ajustes() {
    Ajustes* p = _m.ajustes_mundo().panel();
    if (p && p->visible()) p->redibujar();
}

void AvisosMundo::al_entrar() {
    if (!_m.s.con_servidor) return;
    if (PluginAvisos* p = PluginAvisos::buscar()) p->limpiar();
    // Passing false skips the permission request: with the plugin this goes straight to
    // registering again, so no system dialog comes up on entry.
    if (_leer("on")) return prender(false);
    const Ses* ses = Ses::uno();
    const std::int64_t nivel = ses && ses->yo.es_dic() ? ses->yo.entero("level", 1) : 1;
    // The welcome has to be at "fin", which keeps this question from cutting into it. A level
    // absent from the record counts as 1.
    if (_leer("preguntado") || !avisos_disponibles() || nivel < NIVEL_PREGUNTA || _m.bienvenida_mundo().paso() != "fin")
        return;
    _despues(ESPERA_PREGUNTA, [this] { preguntar(true); });
}

void AvisosMundo::preguntar(bool hablado) {
    // Tested again although al_entrar did so, because the wait before this call, and the repeats
    // below, leave time for the player to turn notifications on elsewhere.
    if (!_m.s.con_servidor || _leer("preguntado") || _leer("on") || !avisos_disponibles()) return;
    if (!hablado) return _preguntar_ya();
    Consejos::Tutor* t = _m.consejos().tutor();
    if (t && t->ocupada()) return _despues(1.5, [this] { preguntar(true); });
    _m.consejos().consejo_una_vez("c_avisos", true);
    // The second gives the tip time to begin; checked at once, the tutor might not be busy yet and
    // the box would open over the tip.
    _despues(1.0, [this] { _tras_consejo(); });
}

// The question follows the spoken tip.
void AvisosMundo::_tras_consejo() {
    // No tutor counts as finished; a busy one is looked at again every half second.
    const Consejos::Tutor* t = _m.consejos().tutor_si_hay();
    if (t && t->ocupada()) return _despues(0.5, [this] { _tras_consejo(); });
    _preguntar_ya();
}

void AvisosMundo::_preguntar_ya() {
    // Two delayed calls can both get this far. The flag is written before the box opens, so the
    // second stops here.
    if (_leer("preguntado")) return;
    _escribir("preguntado", true);  // asked, whatever the answer
    Confirmar& c = _m.paneles().confirmar();
    // The box is shared with other questions. A handler left from one that was never answered
    // would otherwise run on this answer.
    c.respuesta.desconectar_todo();
    c.respuesta.conectar_una_vez(&_m, [this](bool si) {
        if (si) prender(true);
    });
    c.preguntar("¿Te avisamos?", "Con el juego cerrado, un aviso en el celular cuando:",
                {"• Empieza un evento que te interesa", "• Un amigo te manda un regalo o un mensaje",
                 "• Tu clan te llama", "• Tu premio del día te espera",
                 "Como mucho 2 avisos por día de eventos y recordatorios. Se cambia en Ajustes."},
                "¡Sí, avisame!", "Ahora no", Confirmar::DORADO);
}

void AvisosMundo::prender(bool preguntar) {
    if (PluginAvisos* p = PluginAvisos::buscar()) {
        if (preguntar && !p->permitido()) {
            // _escuchando remembers the plugin object already connected; without it, repeated
            // tries would connect again and one answer would register several times. After
            // pedir_permiso the work goes on in permiso.
            if (_escuchando != p) {
                _escuchando = p;
                p->permiso.conectar(&_m, [this](bool si) { permiso(si); });
            }
            return p->pedir_permiso();
        }
        return _anotar_android();
    }
    if (!motor::Sistema::funciones().web || !PaginaWeb::buscar() || !_m.s.con_servidor) return;
    Paneles::Pedido q;
    q.endpoint = ENDPOINT;
    q.accion = "clave";
    _m.paneles().pedir(
        nullptr, std::move(q),
        [this](const Valor& d) {
            // Page and settings are looked up again because time has passed since the request. The
            // page reports its sign-up later, so the result is read by _esperar_web.
            PaginaWeb* w = PaginaWeb::buscar();
            const Cfg* cfg = Cfg::uno();
            if (!w || !cfg) return;
            w->avisos(cfg->url(ENDPOINT), cfg->token, cfg->personaje, d.texto("clave"));
            _esperar_web(0);
        },
        callar);
}

void AvisosMundo::permiso(bool si) {
    if (si) {
        _anotar_android();
    } else {
        _escribir("on", false);
        _m.notificar("Sin permiso no podemos avisarte. Se cambia en los ajustes del teléfono.", "sys");
        _m.titulo().diag("avisos", "sin permiso");
    }
    _redibujar_ajustes();
}

void AvisosMundo::_anotar_android() {
    if (!PluginAvisos::buscar() || !_m.s.con_servidor) return;
    Paneles::Pedido q;
    q.endpoint = ENDPOINT;
    q.accion = "registrar";
    // Sends the token kept from an earlier registration, or an empty text the first time.
    q.datos = Valor::de({{"plat", "android"}, {"t", _token()}});
    _m.paneles().pedir(
        nullptr, std::move(q),
        [this](const Valor& d) {
            const std::string token = d.texto("token");
            // Token and "on" are written once the server has accepted, so a refused registration
            // leaves both as they were.
            _escribir("token", token);
            _escribir("on", true);
            const Cfg* cfg = Cfg::uno();
            // The server's "url" comes first; without one the address is built from Cfg, and
            // without Cfg the bare endpoint is used.
            const std::string url = d.texto("url", cfg ? cfg->url(ENDPOINT) : std::string(ENDPOINT));
            if (PluginAvisos* p = PluginAvisos::buscar()) p->configurar(url, token);
            if (Ajustes* a = _m.ajustes_mundo().panel()) {
                a->avisos_info = d.copia();
                a->redibujar();
            }
        },
        [this](const Valor& d, const std::string&) { _m.titulo().diag("avisos", "registrar: " + d.texto("code")); });
}

// Reads the result every ESPERA_WEB seconds, with n counting from 0 to LECTURAS_WEB inclusive: a
// limit of 3 would mean four readings. If all are empty it stops quietly and leaves "on"
// unchanged.
void AvisosMundo::_esperar_web(int n) {
    _despues(ESPERA_WEB, [this, n] {
        PaginaWeb* w = PaginaWeb::buscar();
        const std::string r = w ? w->avisos_resultado() : std::string();
        if (r.empty()) {
            if (n < LECTURAS_WEB) _esperar_web(n + 1);
            return;
        }
        if (r.starts_with("ok:")) {
            _escribir("on", true);
            // Drops the three characters of the "ok:" prefix: "ok:abc" stores "abc".
            _escribir("token", r.substr(3));
            _m.notificar("¡Listo! Te vamos a avisar en este navegador.", "bueno");
        } else {
            _escribir("on", false);
            _m.titulo().diag("avisos", "web: " + r);
            if (r == "sin_permiso") _m.notificar("El navegador no dio permiso para avisos.", "sys");
        }
        _redibujar_ajustes();
    });
}

void AvisosMundo::apagar() {
    // The local flag goes off before the server is told, so turning off also works offline or when
    // the request fails.
    _escribir("on", false);
    if (PluginAvisos* p = PluginAvisos::buscar()) p->apagar();
    const std::string token = _token();
    if (token.empty() || !_m.s.con_servidor) return;
    // The token stays in the file: a later registration sends it back.
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "olvidar";
    p.datos = Valor::de({{"t", token}});
    _m.paneles().pedir(
        nullptr, std::move(p), [](const Valor&) {}, callar);
}

// `bits` chooses between saving and reading, and either answer replaces the panel's avisos_info.
// Offline the panel is redrawn at once, as no answer will do it.
void AvisosMundo::preferencias(Ajustes* panel, bool bits, const Valor& datos) {
    if (!panel) return;
    panel->avisos_disp = avisos_disponibles();
    if (!_m.s.con_servidor) {
        panel->redibujar();
        return;
    }
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = bits ? "guardar" : "pref";
    if (bits) p.datos = Valor::de({{"bits", datos.ent("bits", TODOS)}});
    _m.paneles().pedir(
        panel, std::move(p),
        [panel](const Valor& d) {
            panel->avisos_info = d.copia();
            panel->redibujar();
        },
        callar);
}

void AvisosMundo::heraldo_avisos(Heraldo* h) {
    if (!h) return;
    h->avisos_disp = avisos_disponibles() && _m.s.con_servidor;
    if (!h->avisos_disp) return;
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "pref";
    p.lectura = true;
    _m.paneles().pedir(
        h, std::move(p),
        [h](const Valor& d) {
            std::map<std::string, bool> avisar;
            const Valor eventos = d.obtener("eventos");
            // An "eventos" that is not a list ends the loop at once and leaves the map empty, so
            // the herald shows none marked. For a code listed twice, the last entry counts.
            for (std::size_t i = 0; eventos.es_lista() && i < eventos.tam(); i++) {
                const Valor& ev = eventos.en(i);
                if (ev.es_dic()) avisar[ev.texto("code")] = ev.ent("on", 0) == 1;
            }
            h->avisar = std::move(avisar);
            h->redibujar();
        },
        callar);
}

void AvisosMundo::heraldo_avisar(const std::vector<std::string>& codigos, bool si) {
    if (!_m.s.con_servidor) return;
    std::string lista;
    // Joins the codes with commas and none at the ends: "a" and "b" give "a,b", and no codes give
    // an empty text.
    for (const std::string& c : codigos) lista += (lista.empty() ? "" : ",") + c;
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "guardar";
    p.datos = Valor::de({{"eventos", lista}});
    _m.paneles().pedir(
        nullptr, std::move(p), [](const Valor&) {}, callar);
    // `si` is not sent with the list; it decides whether to go on from here. Marking an event
    // while notifications are off also turns them on, which can bring up the permission request.
    if (!si || _leer("on")) return;
    prender(true);
    _m.notificar("Te avisamos al celular unos minutos antes de que empiece", "bueno");
}

}  // namespace velmora
