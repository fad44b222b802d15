/*
 * Runs the character sheet, the spending of stat points and the PK switch. Requests start from the
 * sheet's signals or the action bar's button and go out through the shared panels object. Answers
 * are laid over the current player record, which then redraws the sheet. PK answers also write
 * `pkx` into the session record, since the button's next press and its light are both decided from
 * there. Stat answers do not touch that record.
 */
#include "world/mundo/ficha_mundo.h"

#include <memory>

#include "core/audio.h"
#include "core/bus.h"
#include "core/catalogo/elenco.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/hud/menu_lateral.h"
#include "ui/pantallas/ficha.h"
#include "world/mundo/consejos.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* STATS = "api/stats.php";
constexpr const char* PK_API = "api/pk.php";

// `def` serves twice: when there is no catalogue at all, and as the fallback handed to the
// catalogue's own lookup.
Valor constante(const char* nombre, const Valor& def) {
    const Elenco* e = Elenco::uno();
    return e ? e->constante(nombre, def) : def;
}

// Without a session this returns one static record shared by all calls. Use it for reading only,
// as a write would stay there for later callers.
Valor& yo_ses() {
    static Valor nada = Valor::nuevo_dic();
    Ses* ses = Ses::uno();
    return ses ? ses->yo : nada;
}

}  // namespace

FichaMundo::FichaMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
    _m.paneles().poner_abridor(PK, [this] {
        const Valor pkx = yo_ses().dic("pkx");
        // The direction comes from the session record and not from a local flag: a missing mode or
        // 0 means switch on, 1 means switch off. The tip goes out with the question, before the
        // player has confirmed.
        const bool encender = pkx.entero("mode", 0) <= 0;
        pk_modo(encender);
        if (encender) _m.consejos().consejo_una_vez("c_pk_modo", true);
    });
    if (Bus* bus = Bus::uno()) bus->foto_nueva.conectar(&_m, [this](const Valor& f) { _foto(f); });
}

// Connects the sheet's signals exactly once, on creation. Connecting them again on a later opening
// would send each request twice.
Ficha& FichaMundo::_hecho() {
    if (_panel) return *_panel;
    auto p = std::make_unique<Ficha>();
    motor::Senal<>& cerrar = p->cerrar_pedido;
    _panel = _m.paneles().propia(std::move(p), NOMBRE, cerrar);
    _panel->subir_pedido.conectar(&_m, [this](const std::string& stat, int cuanto) { subir_atributo(stat, cuanto); });
    _panel->auto_pedido.conectar(&_m, [this] { pedir_stats(Valor::de({{"action", "auto"}})); });
    _panel->reset_pedido.conectar(&_m, [this] { pedir_stats(Valor::de({{"action", "reset"}})); });
    _panel->pk_modo_pedido.conectar(&_m, [this](bool on) { pk_modo(on); });
    _panel->pk_limpiar_pedido.conectar(&_m, [this] { pk_limpiar(); });
    return *_panel;
}

bool FichaMundo::_visible() const { return _panel && _panel->visible(); }

// Accepts a sheet that was never made, because `_visible` tests the pointer first. `tipo` matters
// only for the world notice; the sheet takes the text alone.
void FichaMundo::_decir(const std::string& t, const std::string& tipo) {
    if (t.empty()) return;
    if (_visible()) return _panel->decir(t);
    _m.notificar(t, tipo);
}

void FichaMundo::_foto(const Valor& foto) {
    // Comes before the visibility check, because the action bar's light must follow snapshots even
    // with the sheet closed.
    pk_en_botonera();
    if (!_visible()) return;
    const Valor me = foto.obtener("me");
    if (me.es_dic() && !me.vacio()) _panel->refrescar(me);
}

void FichaMundo::abrir() {
    Ficha& f = _hecho();
    // A true result ends the call here, which is what makes a second press close the sheet.
    if (Paneles::esconder(&f)) return;
    f.mostrar(GenteMundo::yo_actual());
}

// ------------------------------------------------------------------ stat points

void FichaMundo::subir_atributo(const std::string& atributo, int cuanto) {
    pedir_stats(Valor::de({{"action", "add"}, {"stat", atributo}, {"amount", cuanto}}));
}

std::string FichaMundo::repartido(const Valor& plan) {
    // The table fixes the order of the text, whatever the order in the plan. With ene 2, agi 4 and
    // str 0 the result is "Repartido: +4 agilidad, +2 energía"; amounts of zero or less are left
    // out.
    static constexpr std::pair<const char*, const char*> NOMBRES[] = {
        {"str", "fuerza"}, {"agi", "agilidad"}, {"vit", "vitalidad"}, {"ene", "energía"}};
    const Valor add = plan.dic("add");
    std::string partes;
    for (const auto& n : NOMBRES) {
        const std::int64_t v = add.entero(n.first, 0);
        if (v <= 0) continue;
        if (!partes.empty()) partes += ", ";
        partes += motor::fmt("+%d %s", static_cast<int>(v), n.second);
    }
    std::string t = partes.empty() ? "Listo" : "Repartido: " + partes;
    // Added to either form, so a plan that gave nothing out can still read "Listo (apuntando al
    // …)".
    if (const Valor meta = plan.obtener("goal_name"); meta.es_texto())
        t += motor::fmt(" (apuntando al %s)", meta.texto_ref().c_str());
    return t;
}

void FichaMundo::pedir_stats(Valor pedido) {
    if (!_m.s.con_servidor) return _decir("Sin servidor no se pueden repartir puntos");
    Paneles::Pedido p;
    p.endpoint = STATS;
    p.accion = pedido.texto("action");
    // The action travels in its own field, so it is taken out of the data. {action "add", stat
    // "str", amount 3} leaves only stat and amount in `datos`; this is why `pedido` comes by
    // value.
    pedido.borrar("action");
    p.datos = std::move(pedido);
    p.una_vez = true;
    p.cambia = true;
    _m.paneles().pedir(
        _panel, [this](const std::string& t) { _decir(t, "malo"); }, std::move(p),
        [this](const Valor& d) {
            // The record is read when the answer arrives, not when the request left, so snapshots
            // received in between are kept.
            Valor copia = GenteMundo::yo_actual();
            for (const char* k : {"stats", "base", "points"})
                if (d.tiene(k)) copia[k] = d.obtener(k);
            // The presence of `resets` marks a reset. Level and experience are not read from the
            // answer but set here to their starting values.
            if (d.tiene("resets")) {
                copia["resets"] = d.obtener("resets");
                copia["level"] = 1;
                copia["exp"] = 0;
            }
            if (_panel) _panel->refrescar(copia);
            _decir(repartido(d.dic("plan")));
            if (MenuLateral* menu = _m.superpuesto().menu()) menu->avisar_puntos(copia.ent("points", 0));
        });
}

// ------------------------------------------------------------------ PK mode

std::pair<int, int> FichaMundo::perdidas(const Valor& l) {
    // The first element of a list is skipped: [5, 12, 25] gives 12 and 25. A list with fewer than
    // three elements falls through to the defaults 10 and 20.
    if (l.es_lista() && l.tam() >= 3) return {l.en(1).a_int(10), l.en(2).a_int(20)};
    if (l.es_dic()) return {l.ent("1", 10), l.ent("2", 20)};
    return {10, 20};
}

// Whole-number division turns the milliseconds into seconds, so 10500 is shown as 10. A literal
// percent sign must be doubled in the `fmt` lines.
std::vector<std::string> FichaMundo::renglones_pk(const Valor& exp_loss, std::int64_t caza_min,
                                                  std::int64_t apagar_ms) {
    const auto [p1, p2] = perdidas(exp_loss);
    return {
        "Si matás a alguien que no es PK quedás PELIGROSO (nombre naranja). Si matás a otro más, ASESINO (nombre "
        "rojo).",
        motor::fmt("Al morir perdés más experiencia: %d %% siendo peligroso y %d %% siendo asesino (en vez del 5 %%).",
                   p1, p2),
        "Siendo asesino ningún NPC te atiende (sólo para limpiar el nombre) y no podés viajar, entrar a eventos ni a "
        "duelos, ni hacer reset.",
        "Quien mata a un asesino se vuelve HÉROE y se lleva la gloria.",
        motor::fmt("El nombre se limpia cazando %d minutos por cada muerte, o pagando zen o gemas (más caro con cada "
                   "muerte).",
                   static_cast<int>(caza_min)),
        motor::fmt("Para apagarlo tenés que pasar %d segundos sin pegarle a nadie.",
                   static_cast<int>(apagar_ms / 1000)),
    };
}

void FichaMundo::pk_modo(bool prender) {
    if (!prender) return pk_modo_mandar(false);
    Paneles::Pregunta q;
    q.titulo = "¿Prender el modo PK?";
    q.intro = "Con el modo PK podés atacar a otros jugadores fuera de la arena. Antes, lo que te puede pasar:";
    q.renglones = renglones_pk(constante("PK_EXP_LOSS", Valor()), constante("PK_HUNT_MIN", Valor(60)).a_entero(60),
                               constante("PK_MODE_OFF_MS", Valor(10000)).a_entero(10000));
    q.si = "Sí, prender PK";
    // Calls the sending method and not `pk_modo`, which would only open the same question again.
    q.al_si = [this] { pk_modo_mandar(true); };
    _m.paneles().preguntar(std::move(q));
}

void FichaMundo::pk_modo_mandar(bool prender) {
    if (!_m.s.con_servidor) return _m.notificar("Sin servidor no se puede cambiar el modo", "sys");
    Paneles::Pedido p;
    p.endpoint = PK_API;
    p.accion = "mode";
    p.datos = Valor::de({{"on", prender ? 1 : 0}});
    p.por_defecto = "No se pudo cambiar el modo";
    p.una_vez = true;
    p.cambia = true;
    // `_panel` can be null here, when the action bar's button is used before the sheet was first
    // opened. Both callbacks therefore speak through `_decir`.
    _m.paneles().pedir(
        _panel, [this](const std::string& t) { _decir(t, "malo"); }, std::move(p),
        [this, prender](const Valor& d) {
            refrescar_pk(d);
            _decir(prender ? "PK prendido: podés pegarle a otros jugadores"
                           : "PK apagado: ya no le pegás a otros jugadores");
        });
}

void FichaMundo::pk_limpiar() {
    if (!_m.s.con_servidor) return _decir("Sin servidor no se puede limpiar el nombre");
    Paneles::Pedido p;
    p.endpoint = PK_API;
    p.accion = "clear";
    // The NPC is looked up at the moment of the request, so the player's position when pressing
    // decides.
    p.npc = _m.rutas().npc_cerca("", RADIO_NPC);
    p.pide_npc = true;
    p.sin_npc = "Acercate a un NPC de la ciudad para limpiar tu nombre";
    p.datos = Valor::de({{"pay", "zen"}});
    p.por_defecto = "No se pudo limpiar el nombre";
    p.una_vez = true;
    p.cambia = true;
    _m.paneles().pedir(
        _panel, [this](const std::string& t) { _decir(t, "malo"); }, std::move(p),
        [this](const Valor& d) {
            refrescar_pk(d);
            if (Audio* a = Audio::uno()) a->sonar("nivel", 0.6);
            _decir("Nombre limpio", "bueno");
        });
}

// Shared by the mode and clear answers. The answer's `pk` record is stored whole as `pkx`, and its
// `lv` alone as `pk`: {mode 1, lv 2} leaves `pk` at 2. An answer without that record keeps the old
// values.
void FichaMundo::refrescar_pk(const Valor& d) {
    Valor copia = GenteMundo::yo_actual();
    if (const Valor pk = d.obtener("pk"); pk.es_dic()) {
        copia["pkx"] = pk;
        copia["pk"] = pk.entero("lv", 0);
    }
    if (d.tiene("zen")) copia["zen"] = d.obtener("zen");
    const Valor pkx = copia.obtener("pkx");
    // Written as a record even when there is nothing to store, so later reads of `mode` get their
    // default 0.
    if (Ses* ses = Ses::uno()) ses->yo["pkx"] = pkx.es_dic() ? pkx : Valor::nuevo_dic();
    if (_panel) _panel->refrescar(copia);
    // Must follow the session write above, because the light is computed from that record.
    pk_en_botonera();
}

void FichaMundo::pk_en_botonera() {
    Botonera* b = _m.s.botonera;
    if (!b) return;
    // Uses the same limit as the button's opener, mode above 0, so a lit button is one whose next
    // press switches off.
    b->poner_prendido(PK, yo_ses().dic("pkx").entero("mode", 0) > 0);
}

}  // namespace velmora
