/*
 * Keeps the scene's panels, runs the functions that open them, sends their requests and shows the
 * shared question dialog. The scene owns the nodes and the lists here hold plain pointers to them.
 * A request passes its checks in pedir(), gets a number and waits in _en_vuelo; _respuesta() takes
 * it out by that number, drops old reads, and then either reports the failure or applies the
 * common keys before the caller's handler. The dialog's state is _preguntando together with the
 * handlers connected to its `respuesta`, and the two must be cleared together.
 */
#include "world/mundo/paneles.h"

#include <algorithm>

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "net/net.h"
#include "net/ses.h"
#include "ui/marco/confirmar.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/charla.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mundo.h"

namespace velmora {

namespace {

// The client's own texts of the codes every answer may carry; they win over the text table.
struct TextoDeCodigo {
    const char* code;
    const char* texto;
};
// motivo() looks here before the text table, so a code listed here hides any table entry of the
// same key. For example, a record with code "err.no_zen" and an empty `error` gives "Dinero
// insuficiente".
constexpr TextoDeCodigo CODIGOS[] = {
    {"err.red", "Sin conexión"},
    {"err.formato", "El servidor contestó cualquier cosa"},
    {"err.session_expired", "Se venció la sesión, entrá de nuevo"},
    {"err.no_points", "No te quedan puntos"},
    {"err.no_zen", "Dinero insuficiente"},
    {"err.too_fast", "Esperá unos segundos"},
};

// An ok answer's `err` as a failure record: `code` from it when the answer has none.
motor::Valor como_fallo(const motor::Valor& d) {
    motor::Valor f = d;
    const motor::Valor err = d.obtener("err");
    // Only a text `err` can serve as a code. With `err` = "err.no_points" and no code, motivo()
    // finds "No te quedan puntos"; with `err` = true the code stays empty and the caller's default
    // text is used.
    if (err.es_texto() && f.texto("code").empty()) f["code"] = err;
    return f;
}

// Null, "", false and 0 mean no error. A list or a dictionary counts as one even when it is empty,
// because the last return does not look inside it.
bool lleva_err(const motor::Valor& d) {
    const motor::Valor err = d.obtener("err");
    if (err.es_nulo()) return false;
    if (err.es_texto()) return !err.texto_ref().empty();
    if (err.es_logico() || err.es_numero()) return err.a_logico() || err.a_entero() != 0;
    return true;
}

}  // namespace

Paneles::Paneles(Mundo& m) : _m(m) {
    // Audio is looked up at each sound, not kept, so a scene without it closes its panels in
    // silence.
    sonido = [](const std::string& nombre, double volumen) {
        if (Audio* a = Audio::uno()) a->sonar(nombre, volumen);
    };
}

Paneles::~Paneles() = default;

// ------------------------------------------------------------------ the registry

void Paneles::_repetida(const std::string& nombre, bool misma_clase) const {
    motor::error("[mundo] " + nombre + ": el panel ya estaba hecho" +
                 (misma_clase ? std::string(", se usa el mismo") : std::string(" y es de otra clase")));
}

// The plain pointer is taken before the move, since `p` is empty once the scene owns the panel.
// The handlers may keep that pointer because panels are not freed before the scene.
void Paneles::_nueva(std::unique_ptr<Pantalla> p, const std::string& nombre) {
    Pantalla* r = p.get();
    r->poner_nombre(nombre);
    r->poner_visible(false);
    _m.agregar(std::move(p));
    r->cerrar_pedido.conectar(&_m, [this, r] { _cerrado(r); });
    _al_frente_al_abrir(r);
    _nuevas.push_back(r);
}

// Follows the same steps as _nueva(). The close signal comes as an argument because only a plain
// Nodo is seen here, and moving the unique_ptr does not move the panel that holds the signal.
void Paneles::_propia(std::unique_ptr<motor::Nodo> p, const std::string& nombre, motor::Senal<>& cerrar_pedido) {
    motor::Nodo* r = p.get();
    r->poner_nombre(nombre);
    r->poner_visible(false);
    _m.agregar(std::move(p));
    cerrar_pedido.conectar(&_m, [this, r] { _cerrado(r); });
    _al_frente_al_abrir(r);
    _propias.push_back(r);
}

// Panels share one layer order: the one shown last is drawn over the others and takes the presses first.
void Paneles::_al_frente_al_abrir(motor::Nodo* n) {
    // Only a Capa can be brought to the front; another kind of node is registered all the same but
    // keeps its place.
    auto* c = dynamic_cast<motor::Capa*>(n);
    if (!c) return;
    n->visibilidad_cambio.conectar(&_m, [c] {
        if (c->visible()) c->al_frente();
    });
}

// Runs for the panel's own close request. Hiding from the code does not come through here, so it
// makes no sound and leaves an open question for cuadro() to drop.
void Paneles::_cerrado(motor::Nodo* n) {
    n->poner_visible(false);
    if (sonido) sonido("cerrar", VOLUMEN_CERRAR);
    if (n == _confirmar && _preguntando) {
        // Closed without an answer: the question goes with its handlers.
        _confirmar->respuesta.desconectar_todo();
        _preguntando = false;
    }
}

motor::Nodo* Paneles::buscar(const std::string& nombre) const {
    // Listed panels are searched before own-frame ones, each list in order of creation, so the
    // first match wins if a name appears twice.
    for (Pantalla* p : _nuevas)
        if (p->nombre() == nombre) return p;
    for (motor::Nodo* p : _propias)
        if (p->nombre() == nombre) return p;
    return nullptr;
}

bool Paneles::otra_ventana_abierta() const {
    for (const Pantalla* p : _nuevas)
        if (p->visible() && p->nombre() != CONFIRMAR) return true;
    return std::any_of(_propias.begin(), _propias.end(), [](const motor::Nodo* p) { return p->visible(); });
}

bool Paneles::alguna_nueva_abierta() const {
    return std::any_of(_nuevas.begin(), _nuevas.end(), [](const Pantalla* p) { return p->visible(); });
}

bool Paneles::alguna_abierta() const {
    return alguna_nueva_abierta() ||
           std::any_of(_propias.begin(), _propias.end(), [](const motor::Nodo* p) { return p->visible(); });
}

// The result lets a toggle work in one step: true means the panel was open and is now hidden,
// false means the caller may open it.
bool Paneles::esconder(motor::Nodo* panel) {
    if (!panel || !panel->visible()) return false;
    panel->poner_visible(false);
    return true;
}

// ------------------------------------------------------------------ openers

void Paneles::poner_abridor(const std::string& panel, std::function<void()> abrir) {
    // The test must come before the wrapping: a lambda around an empty function would look like a
    // valid opener and throw when called. An opener already registered stays in place.
    if (!abrir) return;
    _abridores[panel] = [f = std::move(abrir)](const Apertura&) { f(); };
}

void Paneles::poner_abridor(const std::string& panel, std::function<void(const Apertura&)> abrir) {
    if (abrir) _abridores[panel] = std::move(abrir);
}

bool Paneles::tiene_abridor(const std::string& panel) const { return _abridores.count(panel) > 0; }

bool Paneles::abrir(const std::string& panel, const std::string& id) { return abrir(panel, Apertura{id, {}, {}, {}}); }

bool Paneles::abrir(const std::string& panel, const Apertura& a) {
    auto it = _abridores.find(panel);
    if (it == _abridores.end()) {
        motor::imprimir("[mundo] " + panel + ": este panel no está en esta versión (" + (a.id.empty() ? panel : a.id) +
                        ")");
        return false;
    }
    // A copy: the opener may register openers (and an opening may run inside another).
    const std::function<void(const Apertura&)> f = it->second;
    // Nested openings behave as a stack: if opener A opens B, apertura() gives B's record while B
    // runs, A's again once B returns, and the empty one after A ends.
    Apertura antes = std::exchange(_apertura, a);
    f(a);
    _apertura = std::move(antes);
    return true;
}

// ------------------------------------------------------------------ requests

std::string Paneles::motivo(const motor::Valor& d, const std::string& por_defecto) {
    return motivo(d, por_defecto, Textos::uno());
}

// The server's own `error` text wins over everything. Without it or a code the default is returned
// at once; a null `t` skips the table step, leaving the fixed codes and the default.
std::string Paneles::motivo(const motor::Valor& d, const std::string& por_defecto, const Textos* t) {
    if (std::string e = d.texto("error"); !e.empty()) return e;
    const std::string c = d.texto("code");
    if (c.empty()) return por_defecto;
    for (const TextoDeCodigo& k : CODIGOS)
        if (c == k.code) return k.texto;
    if (t && t->hay(c)) {
        // An entry that is empty or only repeats the key is no text.
        std::string s = t->t(c);
        if (!s.empty() && s != c) return s;
    }
    return por_defecto;
}

void Paneles::cuadro() {
    // A dialog hidden from the code (an offer taken down) drops its question.
    if (_preguntando && _confirmar && !_confirmar->visible()) {
        _confirmar->respuesta.desconectar_todo();
        _preguntando = false;
    }
}

bool Paneles::pedir(Pantalla* panel, Pedido p, AlOk al_ok, AlFallo al_fallo) {
    Decir decir;
    // The notice function is built only for a real panel. With a null one it stays empty, and the
    // texts that would have gone to the notice line are dropped.
    if (panel) decir = [panel](const std::string& t) { panel->decir(t); };
    return pedir(static_cast<motor::Nodo*>(panel), std::move(decir), std::move(p), std::move(al_ok),
                 std::move(al_fallo));
}

// The entry leaves _en_vuelo before the handlers run, so a handler that redraws its buttons no
// longer counts the request being answered, only others still out.
bool Paneles::esperando(const motor::Nodo* panel) const {
    if (!panel) return false;
    return std::any_of(_en_vuelo.begin(), _en_vuelo.end(),
                       [panel](const auto& e) { return e.second.panel == panel && e.second.pedido.una_vez; });
}

// When this returns false nothing was sent and neither handler will run; at most the notice line
// gets a text. A caller that changes its buttons for the wait must check the result.
bool Paneles::pedir(motor::Nodo* panel, Decir decir, Pedido p, AlOk al_ok, AlFallo al_fallo) {
    if (!_m.s.con_servidor) {
        if (decir && !p.sin_servidor.empty()) decir(p.sin_servidor);
        return false;
    }
    if (p.pide_npc && p.npc.empty()) {
        if (decir && !p.sin_npc.empty()) decir(p.sin_npc);
        return false;
    }
    // A copy of its own: the panel may change its record while the request waits in the queue.
    motor::Valor datos = p.datos.es_dic() ? p.datos.copia() : motor::Valor::nuevo_dic();
    // Written after the panel's fields, so `action` and `npc` replace fields of the same name.
    // They must also be in place before the key is built, or two different actions with equal
    // fields would look like the same request.
    if (!p.accion.empty()) datos["action"] = p.accion;
    if (!p.npc.empty()) datos["npc"] = p.npc;
    // The whole request: a press on another row or with other fields is another request.
    std::string clave = p.endpoint + "|" + datos.a_json();
    // Without this, requests of no panel would all match on the null pointer and could hold each
    // other back.
    p.una_vez = p.una_vez && panel;
    if (p.una_vez) {
        for (const auto& [n, v] : _en_vuelo) {
            if (v.panel == panel && v.pedido.una_vez && v.clave == clave) {
                motor::imprimir("[mundo] " + panel->nombre() + ": \"" + p.accion +
                                "\" ya salió, se espera su respuesta");
                return false;
            }
        }
    }
    Net* net = Net::uno();
    if (!net) {
        motor::error("[mundo] sin cola de pedidos: no sale " + p.endpoint);
        if (decir) decir(motivo(motor::Valor::de({{"code", "err.red"}}), p.por_defecto));
        return false;
    }
    // Numbers only grow, so they also give the order of sending, which _vieja() relies on.
    const std::uint64_t n = _siguiente++;
    // Copied because `p` is moved into the table on the next statement. The entry is stored before
    // the request goes to Net, so the callback finds it however soon it comes.
    const std::string endpoint = p.endpoint;
    _en_vuelo[n] =
        EnVuelo{panel, std::move(clave), std::move(p), std::move(decir), std::move(al_ok), std::move(al_fallo)};
    net->pedir(endpoint, datos, ReplyCallback(&_m, [this, n](bool ok, const ApiReply& d) { _respuesta(n, ok, d); }));
    return true;
}

// If reads 7 and 9 are out and 9 is answered first, 9 is noted and 7 is then dropped because 9 >
// 7. Answered in order, both are drawn. The fields are not part of this key, so a newer read with
// other fields also replaces an older one.
bool Paneles::_vieja(std::uint64_t n, const EnVuelo& v) const {
    if (!v.pedido.lectura) return false;
    auto it = _leidas.find({v.panel, v.pedido.endpoint + "|" + v.pedido.accion});
    return it != _leidas.end() && it->second > n;
}

void Paneles::_respuesta(std::uint64_t n, bool ok, const motor::Valor& d) {
    auto it = _en_vuelo.find(n);
    if (it == _en_vuelo.end()) return;
    // Moved out and erased before any handler runs: a handler may send the same request again
    // without being held back by its own entry, and may change the table freely.
    EnVuelo v = std::move(it->second);
    _en_vuelo.erase(it);
    // A state change may have been made by the server although its answer failed.
    struct Pronto {
        // The destructor does the asking, so it happens on every return below and after the
        // handlers. `cambia` looks at `ok` alone: an ok answer that counts as a failure through
        // `err` asks for a snapshot only with `pronto`.
        bool si;
        ~Pronto() {
            if (Ses* ses = Ses::uno(); si && ses) ses->pronto();
        }
    } pronto{v.pedido.pronto || (v.pedido.cambia && !ok)};
    // Checked before the failure branch, so an old read that failed shows no message over the
    // newer record.
    if (_vieja(n, v)) {
        motor::imprimir("[mundo] " + (v.panel ? v.panel->nombre() : v.pedido.endpoint) + ": \"" + v.pedido.accion +
                        "\" de un pedido anterior al ya mostrado, descartado");
        return;
    }
    if (!ok || (v.pedido.err_es_fallo && lleva_err(d))) {
        const motor::Valor f = ok ? como_fallo(d) : d;
        const std::string t = motivo(f, v.pedido.por_defecto);
        // A failure handler takes the place of the notice line: it receives the text and must show
        // it itself if the player is to see it.
        if (v.al_fallo) return v.al_fallo(f, t);
        if (v.decir) v.decir(t);
        return;
    }
    // Noted only on success, so a newer read that failed does not stop an older one from being
    // drawn when it arrives later.
    if (v.pedido.lectura) _leidas[{v.panel, v.pedido.endpoint + "|" + v.pedido.accion}] = n;
    // Comes before the glue's handler, which therefore finds the bag, the zen and the clothes
    // already updated.
    _aplicar_comunes(d, v.pedido);
    if (v.al_ok) v.al_ok(d);
}

void Paneles::_aplicar_comunes(const motor::Valor& d, const Pedido& p) {
    if (const motor::Valor items = d.obtener("items"); p.con_items && items.es_lista()) {
        if (Combate* c = _m.actores().combate()) c->poner_inventario(items);
        // The bag's glue shows the answer's zen only when it is the player's.
        motor::Valor sin_zen;
        // The key is left out in a separate record because `d` still goes whole to the glue's
        // handler. With `zen` = 500 and no `con_zen`, listeners of the bag see no zen while the
        // handler still reads 500.
        if (!p.con_zen && d.tiene("zen")) {
            sin_zen = motor::Valor::nuevo_dic();
            for (const std::string& k : d.claves())
                if (k != "zen") sin_zen.poner(k, d.obtener(k));
        }
        items_llegaron.emitir(items, sin_zen.es_dic() ? sin_zen : d);
    }
    // Ses gets the zen after items_llegaron was emitted, so a listener of that signal should read
    // the amount from the answer it is given.
    if (const motor::Valor zen = d.obtener("zen"); p.con_zen && zen.es_numero())
        if (Ses* ses = Ses::uno()) ses->poner_zen(zen.a_entero());
    if (const motor::Valor look = d.obtener("look"); p.con_look && look.es_dic() && _m.s.heroe)
        _m.s.heroe->vestir(look);
}

// ------------------------------------------------------------------ the shared dialog

Confirmar& Paneles::confirmar() {
    if (!_confirmar) _confirmar = nueva(std::make_unique<Confirmar>(), CONFIRMAR);
    return *_confirmar;
}

void Paneles::preguntar(const std::string& texto, const std::string& si, const std::string& no,
                        std::function<void()> al_si, std::function<void()> al_no) {
    Pregunta p;
    p.titulo = texto;
    p.si = si;
    p.no = no;
    p.al_si = std::move(al_si);
    p.al_no = std::move(al_no);
    preguntar(std::move(p));
}

void Paneles::preguntar(Pregunta p) {
    // One question at a time: a new one takes the place of the one shown, with its handlers.
    Confirmar& c = confirmar();
    c.respuesta.desconectar_todo();
    c.respuesta.conectar_una_vez(&_m, [this, al_si = std::move(p.al_si), al_no = std::move(p.al_no)](bool si) {
        // Lowered before the handlers because one of them may ask a new question, which raises it
        // again; lowering it afterwards would lose that question's mark.
        _preguntando = false;
        if (si && al_si) al_si();
        if (!si && al_no) al_no();
    });
    _preguntando = true;
    c.preguntar(p.titulo, p.intro, p.renglones, p.si, p.no, p.color_si);
}

void Paneles::cartel_aviso(const std::string& titulo, const std::string& texto, std::vector<std::string> renglones,
                           const std::string& boton) {
    // The go-there offer of a new quest gives way to the card and comes back once it is closed.
    _m.charla().ceder_oferta();
    Pregunta p;
    p.titulo = titulo;
    p.intro = texto;
    p.renglones = std::move(renglones);
    p.si = boton;
    // Must be cleared, since a Pregunta starts with "Mejor no" and would show a second button. No
    // handlers are set, so the answer only ends the question.
    p.no.clear();
    p.color_si = Confirmar::VERDE;
    preguntar(std::move(p));
}

}  // namespace velmora
