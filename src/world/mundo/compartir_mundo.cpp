/*
 * Handles three separate social features of the scene that share only the panel registry and the
 * notices. Invitations build their panel on first use and feed it from requests or from a sample;
 * congratulations pass through a queue that sends the next one when the previous is settled; the
 * welcome card is built from a snapshot's record and shown once per distinct content. Each starts
 * from its own public method and keeps its own state, so a change to one does not touch the
 * others.
 */
#include "world/mundo/compartir_mundo.h"

#include "core/audio.h"
#include "core/cfg.h"
#include "core/plugin_avisos.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"
#include "ui/hud/festejo.h"
#include "ui/pantallas/compartir.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* CODIGO_MUESTRA = "V4K7Q";
constexpr const char* TAREAS = "tareas";

// Only the ending for Spanish nouns: 1 gives "regalo", 2 gives "regalos". Zero would give no "s",
// but both callers skip their line at zero.
std::string plural(std::int64_t n) { return n > 1 ? "s" : ""; }

// A share host of the settings ([compartir] `clave`): a web address, else the default with a log line.
std::string host_de(const char* clave, const char* por_defecto) {
    const Cfg* cfg = Cfg::uno();
    if (!cfg) return por_defecto;
    const Valor v = cfg->leer("compartir", clave);
    // An absent setting is normal and falls back in silence; only a value that is present but
    // lacks a web prefix is logged.
    if (v.es_nulo()) return por_defecto;
    const std::string h = v.como_texto();
    if (h.starts_with("https://") || h.starts_with("http://")) return h;
    motor::avisar(std::string("[compartir] ajuste ") + clave + " no es una dirección web: \"" + h + "\"; queda " +
                  por_defecto);
    return por_defecto;
}

}  // namespace

CompartirMundo::CompartirMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
}

// ------------------------------------------------------------------ invitations

Valor CompartirMundo::muestra(const std::string& base) {
    // The link and `codigo` use the same constant, so the code shown and the one inside the link
    // agree.
    return Valor::de({
        {"enlace", Cfg::unir_url(base, "i.php") + "?c=" + CODIGO_MUESTRA},
        {"codigo", CODIGO_MUESTRA},
        {"total", 4},
        {"cobrar", 1},
        {"hoy", 1},
        {"dia", 3},
        {"premio", Valor::nueva_lista()},
        {"zen", 30000},
    });
}

// Every path to the panel goes through here, so it exists, has its hosts and is connected exactly
// once, even when a request comes before the first opening.
Compartir& CompartirMundo::_hecho() {
    if (_panel) return *_panel;
    _panel = _m.paneles().nueva(std::make_unique<Compartir>(), NOMBRE);
    _panel->host_mensajes = host_de("mensajes", Compartir::HOST_MENSAJES);
    _panel->host_red = host_de("red", Compartir::HOST_RED);
    _panel->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { pedido(a, d); });
    return *_panel;
}

// Shown first and filled afterwards, so the panel is on screen while the answer is still on its
// way.
void CompartirMundo::abrir() {
    _hecho().abrir();
    pedido("estado", Valor::nuevo_dic());
}

void CompartirMundo::pedido(const std::string& accion, const Valor& datos) {
    // Makes the panel if needed, which is what lets the callbacks at the end use _panel directly.
    Compartir& p = _hecho();
    if (accion == "nativo") {
        // The phone's share menu, else the browser's; without either the clipboard is the share menu.
        const std::string t = datos.texto("texto");
        // The plugin takes over completely: its result is not looked at, and nothing reaches the
        // clipboard or the notice line.
        if (PluginAvisos* pl = PluginAvisos::buscar()) return pl->compartir(t);
        // Any result other than "ok" falls through to the clipboard, so a page that cannot share
        // still leaves the player with the text.
        if (PaginaWeb* w = PaginaWeb::buscar(); w && motor::Sistema::funciones().web && w->compartir(t) == "ok") return;
        const bool ok = copiar ? copiar(t) : motor::Sistema::poner_portapapeles(t);
        p.decir(ok ? SIN_MENU : Compartir::NO_COPIADO);
        return;
    }
    if (!_m.s.con_servidor) {
        const Cfg* cfg = Cfg::uno();
        // Without settings loaded the sample link is built on the default server base.
        return p.poner(muestra(cfg ? cfg->servidor : std::string(Cfg::SERVIDOR_BASE)));
    }
    Paneles::Pedido q;
    q.endpoint = ENDPOINT;
    q.accion = accion;
    // Only a claim changes what the player owns, so only it asks for the next snapshot early.
    q.pronto = accion == "cobrar";
    q.con_items = true;  // the bag after a claim
    _m.paneles().pedir(
        &p, std::move(q), [this](const Valor& d) { _panel->poner(d); },
        [this](const Valor&, const std::string& motivo) { _panel->decir(motivo); });
}

// ------------------------------------------------------------------ celebrations

void CompartirMundo::festejo(const Valor& d) {
    if (!_festejo) {
        _festejo = _m.crear<Festejo>();
        _festejo->poner_nombre(FESTEJO);
        _festejo->felicitar.conectar(&_m, [this](std::int64_t id) { _felicitar(id); });
    }
    _festejo->poner(d);
}

// Always queues and starts sending only when idle. With 7 out, pressing 9 and then 4 leaves both
// waiting; 9 goes when 7 is answered, then 4.
void CompartirMundo::_felicitar(std::int64_t id) {
    _felicitaciones.push_back(id);
    if (!_felicitando) _siguiente_felicitacion();
}

void CompartirMundo::_siguiente_felicitacion() {
    // Lowered first, so that an empty queue leaves the state idle and the next press starts
    // sending again.
    _felicitando = false;
    if (_felicitaciones.empty()) return;
    const std::int64_t id = _felicitaciones.front();
    // Taken out before sending, so a congratulation that fails is reported and not tried again,
    // and cannot block those behind it.
    _felicitaciones.pop_front();
    Paneles::Pedido q;
    q.endpoint = "api/amigos.php";
    q.accion = "felicitar";
    q.datos = Valor::de({{"id", id}});
    q.pronto = true;
    // The flag follows what pedir reports: true keeps later presses in the queue until one of the
    // two callbacks moves on.
    _felicitando = _m.paneles().pedir(
        nullptr, {}, std::move(q),
        [this](const Valor& d) {
            const Valor f = d.dic("felicitado");
            _m.notificar(motor::fmt("¡Felicitaste a %s! +%s zen", f.texto("n").c_str(),
                                    Textos::miles(f.entero("zen", 0)).c_str()),
                         "bueno");
            _siguiente_felicitacion();
        },
        [this](const Valor&, const std::string& motivo) {
            _m.notificar(motivo, "sys");
            _siguiente_felicitacion();
        });
    // A request that did not go out is passed over and the next is tried; each call removes one
    // entry, so this ends at the latest when the queue is empty.
    if (!_felicitando) _siguiente_felicitacion();
}

// ------------------------------------------------------------------ welcome back

std::string CompartirMundo::intro_bienvenida(const Valor& v) {
    return motor::fmt("Hacía %lld días que no venías. Te estábamos esperando:",
                      static_cast<long long>(v.entero("dias", 3)));
}

// The first and last lines are always there, the others only when they have something to say. A
// record with `regalos` 2 and nothing else gives three lines: the 60 minutes at +100 % by default,
// "2 regalos", and the closing one.
std::vector<std::string> CompartirMundo::renglones_bienvenida(const Valor& v) {
    std::vector<std::string> r;
    r.push_back(motor::fmt("• %lld minutos de experiencia +%lld %%: arrancá a cazar ya.",
                           static_cast<long long>(v.entero("min", 60)), static_cast<long long>(v.entero("pct", 100))));
    if (const std::int64_t n = v.entero("regalos", 0); n > 0)
        r.push_back(motor::fmt("• Te mandaron %lld regalo%s: están en tu bolsa.", static_cast<long long>(n),
                               plural(n).c_str()));
    const Valor amigos = v.obtener("amigos");
    if (amigos.es_lista() && !amigos.vacio()) {
        std::string nombres;
        // The separator goes before each name except the first, judged by whether the text is
        // still empty.
        for (std::size_t i = 0; i < amigos.tam(); i++)
            nombres += (nombres.empty() ? "" : ", ") + amigos.en(i).como_texto();
        r.push_back("• Conectados ahora: " + nombres + " (ya les avisamos que volviste).");
    }
    if (const std::int64_t n = v.entero("piden", 0); n > 0)
        r.push_back(motor::fmt("• %lld pedido%s de amistad esperando en Amigos.", static_cast<long long>(n),
                               plural(n).c_str()));
    r.push_back("• Mirá las tareas del día y la ruleta: hay premios esperándote.");
    return r;
}

void CompartirMundo::bienvenida(const Valor& v) {
    if (!v.es_dic()) return;
    // The server repeats the record in every snapshot for a while: one card per record and scene.
    if (!_bienvenidas.insert(v.a_json()).second) return;
    Paneles::Pregunta p;
    p.titulo = "¡Volviste!";
    p.intro = intro_bienvenida(v);
    p.renglones = renglones_bienvenida(v);
    p.si = "Ver las tareas";
    p.no = "A cazar";
    p.color_si = {0.7f, 0.52f, 0.16f};
    // Runs only when the player picks the first button; no handler is set for the other.
    p.al_si = [this] { _m.paneles().abrir(TAREAS, std::string("bienvenida")); };
    _m.paneles().preguntar(std::move(p));
    if (Audio* a = Audio::uno()) a->sonar("nivel", 1.0);
}

}  // namespace velmora
