/*
 * Owns the link between the scene and its actors: it creates the actor table, the loot and the
 * fight, and serves as the fight's window on the rest of the world. armar builds these parts or
 * empties them for a new map; until then apretar, accion, juntar and llego_foto do nothing. After
 * that, snapshots refresh the loot, presses and action names become targets, walks or pickups, and
 * cuadro runs the automatic pickup and the companion's lines. Walk goals are shared through
 * EstadoMundo, while _pedidos and _rechazados connect the pickup requests with the snapshots that
 * settle them.
 */
#include "world/mundo/actores_mundo.h"

#include "world/asedio/asedio.h"
#include "world/mundo/asedio_mundo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "core/audio.h"
#include "core/bus.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "motor/base/log.h"
#include "motor/escena3d/vista3d.h"
#include "net/net.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/hud/cartel.h"
#include "ui/hud/fuentes_hud.h"
#include "ui/hud/hud.h"
#include "ui/hud/minimapa.h"
#include "ui/marco/iconos.h"
#include "world/actores/botin.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/actores/reri_voz.h"
#include "world/actores/vecinos.h"
#include "world/efectos/efectos.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/plantas.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/armado.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/inicio.h"
#include "world/mundo/lugares.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/oferta_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/partes_hud.h"
#include "world/mundo/recoleccion.h"
#include "world/mundo/saludos.h"
#include "world/mundo/superpuesto.h"
#include "world/mundo/tarjeta_mundo.h"

namespace velmora {
namespace {

// Turns the fight's floating numbers into a signal of the world. The views are copied into
// strings, so a listener does not depend on the caller's buffer.
struct NumerosDeMundo : NumerosFlotantes {
    explicit NumerosDeMundo(Mundo& m) : _m(m) {}
    void numero(const glm::vec3& pos, std::string_view texto, bool critico, std::string_view tipo) override {
        _m.numero.emitir(pos, std::string(texto), critico, std::string(tipo));
    }
    Mundo& _m;
};

struct ChatDeMundo : AvisosChat {
    explicit ChatDeMundo(Mundo& m) : _m(m) {}
    void aviso(std::string_view texto) override {
        // Empty notices are dropped here, so listeners of the signal are not sent blank lines from
        // this sender.
        if (!texto.empty()) _m.chat_aviso.emitir(std::string(texto));
    }
    Mundo& _m;
};

// The actor table as the HUD reads it (name plates, the target panel).
struct ActoresDeMundo : ActoresHud {
    explicit ActoresDeMundo(const ActoresMundo& a) : _a(a) {}
    std::size_t cuantos() const override { return _a.actores() ? _a.actores()->cuantas() : 0; }
    bool actor(std::size_t i, ActorHud& a) const override {
        const Entidades* e = _a.actores();
        // Goes from index to id and then through datos, so both ways of asking fill the record
        // identically.
        return e && datos(e->id_en(i), a);
    }
    // Returns false for id 0, a missing table or an unknown id, and leaves the record untouched in
    // those cases. Negative ids are valid, as the companion has one.
    bool datos(std::int64_t id, ActorHud& a) const override {
        const Entidades* e = _a.actores();
        const EntityEntry* x = e && id != 0 ? e->ver(id) : nullptr;
        if (!x) return false;
        a.id = id;
        a.con_figura = x->fig != nullptr;
        a.visible = x->fig && x->fig->visible();
        // An actor without a figure is placed at its stored position, marked as not visible and
        // given a scale of 1, so the reader needs no special case for it.
        a.pos = x->fig ? x->fig->posicion_global() : x->meta;
        a.escala_y = x->fig ? x->fig->escala().y : 1.0f;
        a.alto_extra = x->fig ? static_cast<float>(x->fig->alto_extra()) : 0.0f;
        a.mob = x->mob;
        a.hp = static_cast<float>(x->hp);
        a.nombre = x->nombre;
        a.nivel = x->nivel;
        a.titulo = x->titulo;
        return true;
    }
    const ActoresMundo& _a;
};

}  // namespace

// Members are initialised in the order of their declaration, so _numeros_senal and _chat_senal
// must be declared before _numeros and _chat, which take their addresses. The HUD reader receives
// *this during construction, which works because it only stores the reference.
ActoresMundo::ActoresMundo(Mundo& m)
    : _m(m),
      _numeros_senal(std::make_unique<NumerosDeMundo>(m)),
      _chat_senal(std::make_unique<ChatDeMundo>(m)),
      _numeros(_numeros_senal.get()),
      _chat(_chat_senal.get()),
      _hud_actores(std::make_unique<ActoresDeMundo>(*this)),
      _reri(std::make_unique<ReriVoz>()) {
    _m.accion.conectar(&_m, [this](const std::string& a) { accion(a); });
    _m.soltar_objetivo.conectar(&_m, [this] {
        // The signal is connected from construction on, before armar has made the fight, hence the
        // test.
        if (_combate) _combate->soltar();
    });
}

ActoresMundo::~ActoresMundo() = default;

// A null for numbers or chat brings back the signal senders, so those two pointers stay usable. A
// null for the buttons or the duel is kept, and botonera() and duelo() then fall back to the
// scene's own. The objects passed in are not owned.
void ActoresMundo::poner_vecinos(NumerosFlotantes* n, AvisosChat* c, BotonesAccion* b, EstadoDuelo* d) {
    _numeros = n ? n : _numeros_senal.get();
    _chat = c ? c : _chat_senal.get();
    _botonera = b;
    _duelo = d;
}

motor::Valor ActoresMundo::muestra_botin(glm::ivec2 centro) { return Muestras::botin(centro); }

// ------------------------------------------------------------------ building

void ActoresMundo::_crear() {
    EstadoMundo& s = _m.s;
    motor::Nodo* padre = s.vista ? static_cast<motor::Nodo*>(s.vista) : static_cast<motor::Nodo*>(&_m);
    if (!_entidades) _crear_entidades(*padre);
    if (!_botin) _crear_botin(*padre);
    // The rest runs once per object, with _combate as the mark, so the connection to armado_listo
    // is not made twice.
    if (_combate) return;
    _combate = _m.crear<Combate>(*this);
    _combate->reloj = [this] { return _m.s.ahora(); };
    _combate->poner_proceso(true);
    // The HUD is made at the end of the first build; from then on each build hands it over again.
    _m.armado_listo.conectar(&_m, [this] { _enganchar_hud(); });
}

void ActoresMundo::_crear_entidades(motor::Nodo& padre) {
    _entidades = padre.crear<Entidades>();
    _entidades->reloj = [this] { return _m.s.ahora(); };
    // Looks up the hero at each call instead of keeping a pointer, so a hero replaced or removed
    // by a rebuild is noticed.
    _entidades->posicion_heroe = [this]() -> std::optional<glm::vec3> {
        if (!_m.s.heroe) return std::nullopt;
        return _m.pos_heroe();
    };
    // The target belongs to the fight. The table asks for it when needed and gets 0, meaning no
    // target, while there is no fight.
    _entidades->blanco = [this] { return _combate ? _combate->blanco : 0; };
}

void ActoresMundo::_crear_botin(motor::Nodo& padre) {
    _botin = padre.crear<Botin>();
    _botin->poner_nombre("botin");
    _botin->reri_dice = [this](std::string_view tipo) { reri_dice(tipo); };
    // The loot works on the ground plane, so the world's x and z become the two coordinates and
    // the height is dropped.
    _botin->posicion_heroe = [this]() -> std::optional<glm::vec2> {
        if (!_m.s.heroe) return std::nullopt;
        const glm::vec3 p = _m.pos_heroe();
        return glm::vec2(p.x, p.z);
    };
    // Only plain names become picture paths; anything else shows the generic icon.
    _botin->poner_iconos([](std::string_view codigo, std::string_view icono, bool esperar) {
        return Iconos::textura_objeto(Combate::nombre_llano(codigo) ? codigo : std::string_view(),
                                      Combate::nombre_llano(icono) ? icono : std::string_view("misc"), esperar);
    });
}

// Runs after each build. Every hook is set only where it is still empty, so a HUD that survived
// keeps what it has and a new one is filled in. The lambdas read members when called, so they cope
// with parts that are absent.
void ActoresMundo::_enganchar_hud() {
    EstadoMundo& s = _m.s;
    if (Hud* h = s.hud) {
        if (!h->entidades) h->entidades = _hud_actores.get();
        if (!h->carteles) h->carteles = [this] { return _botin ? _botin->carteles() : std::vector<Botin::Cartel>(); };
    }
    if (Minimapa* mm = _m.superpuesto().minimapa(); mm && !mm->actores) {
        mm->actores = [this] {
            std::vector<Minimapa::Actor> r;
            if (!_entidades) return r;
            const std::size_t n = _entidades->cuantas();
            r.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                if (const EntityEntry* e = _entidades->ver(_entidades->id_en(i)))
                    r.push_back({{e->meta.x, e->meta.z}, e->mob, e->muriendo, e->d});
            return r;
        };
    }
    PartesHud& ph = _m.partes_hud();
    if (!ph.hay_objetivo) {
        // The attack button: a target, a duel rival or a monster near.
        ph.hay_objetivo = [this] {
            if (!_combate) return false;
            // The cheap tests come first; the search for a monster nearby runs only when there is
            // neither a target nor a duel rival.
            if (_combate->blanco != 0) return true;
            if (EstadoDuelo* d = duelo(); d && d->rival_duelo() != 0) return true;
            return _combate->hay_monstruo_cerca();
        };
    }
    if (!ph.hay_botin) {
        // The pick-up button: loot or a ripe plant within 9 of the hero.
        ph.hay_botin = [this] {
            if (!_m.s.heroe) return false;
            const glm::vec3 p = _m.pos_heroe();
            if (_botin && _botin->cerca_de(p, 9.0f) != 0) return true;
            return _m.s.plantas && _m.s.plantas->cerca_de(p, 9.0f) >= 0;
        };
    }
}

// Called for each world build. The first call creates the parts; later ones empty them and also
// drop the target and switch the assistant off, since both would otherwise carry on with actors of
// the map just left.
void ActoresMundo::armar() {
    EstadoMundo& s = _m.s;
    if (!_entidades || !_botin || !_combate) {
        _crear();
    } else {
        _entidades->limpiar();
        _botin->limpiar();
        _combate->soltar();
        _combate->prender_ayudante(false);
    }
    // The terrain is handed over on each build because a rebuild may have replaced it; the old
    // pointer must not stay in use.
    _entidades->preparar(s.terreno);
    _botin->poner_terreno(s.terreno);
    _entidades->precargar(s.mapa.lista("mobs"));
    if (!s.con_servidor) _muestras();
}

void ActoresMundo::_muestras() {
    EstadoMundo& s = _m.s;
    // The flag is set only when there is a hero to lay the loot beside, so a build without one
    // leaves the sample for a later build.
    if (s.heroe && !_muestra_puesta) {
        // Once per scene: a rebuild of the world does not lay it again.
        _muestra_puesta = true;
        // The cast cuts off the fraction: a hero at x = 12.7 gets the sample centred on cell 12.
        const glm::vec3 p = _m.pos_heroe();
        _botin->actualizar(muestra_botin({static_cast<int>(p.x), static_cast<int>(p.z)}));
    }
    // The trial powers are put in before the buttons are loaded.
    if (Elenco* e = Elenco::uno()) e->poderes_de_prueba();
    _combate->cargar_botones();
}

void ActoresMundo::llego_foto(const motor::Valor& foto) {
    if (!_botin) return;
    // The ground list has to be refreshed first, because the two clean-ups below ask it which ids
    // are still there.
    _botin->actualizar(foto.lista("items"));
    // What is no longer on the ground may be asked for again should it come back.
    std::erase_if(_pedidos, [this](std::int64_t id) { return !_botin->esta(static_cast<int>(id)); });
    std::erase_if(_rechazados, [this](std::int64_t id) { return !_botin->esta(static_cast<int>(id)); });
    // Offline the entry is not marked as done, so neither the bag nor the guide is requested.
    if (_entrada_hecha || !_m.s.con_servidor) return;
    // At the first snapshot of a world entry (the own record is known then): the
    // bag, and the power buttons once the guide catalogue is held.
    _entrada_hecha = true;
    _combate->bajar_inventario();
    if (Elenco* e = Elenco::uno()) {
        // The buttons are loaded from the callback, not right after the request, because the
        // catalogue may not have arrived yet.
        Combate* c = _combate;
        e->bajar_guia([c] { c->cargar_botones(); }, c);
    }
}

// ------------------------------------------------------------------ input

bool ActoresMundo::apretar(glm::vec2 pantalla) {
    // Returns true when the press was used up, and false when the caller may treat it as a press
    // on the ground. The order sets the priority where things overlap on screen: loot, then plants
    // and the errand NPC, then monsters, then the other actors.
    EstadoMundo& s = _m.s;
    const motor::Camara3D* cam = s.camara ? s.camara->camara() : nullptr;
    if (!cam || !_entidades || !_combate) return false;
    const glm::vec2 tam = _m.acceso().tam_vista();
    if (_botin) {
        if (const int id = _botin->apuntar(*cam, pantalla, tam); id != 0) {
            ir_a_botin(id);
            return true;
        }
    }
    // Plants and the hidden errand NPC come before the actors; a press on one
    // is a walk by hand, so the assistant stops.
    if (Lugares::apuntar_antes(_m, pantalla)) {
        if (_combate->ayudante) _combate->prender_ayudante(false);
        return true;
    }
    if (const std::int64_t id = _entidades->apuntar(*cam, pantalla, tam, 70.0f, false); id != 0) {
        s.npc_destino.clear();  // the monster, not the NPC walked to, is what the hero goes for now
        _combate->elegir(id);
        return true;
    }
    if (const std::int64_t id = _entidades->apuntar(*cam, pantalla, tam, 60.0f, true); id != 0) {
        // The lookup may come back empty; the press then falls through and ends as a walk.
        const std::optional<EntityEntry> e = _entidades->datos(id);
        if (e) {
            // A player to be hit now (a duel shown, a clan war, already the target) is
            // targeted; a tap on anyone else opens their card, and without one the press
            // goes on as for a player who may not be hit.
            if (_golpea_al_tocar(id, e->d)) {
                _combate->elegir(id, true);
                return true;
            }
            if (_m.tarjeta_mundo().abrir_tarjeta(e->d)) return true;
        }
    }
    // A walk by hand ends the assistant's hunt.
    if (_combate->ayudante) _combate->prender_ayudante(false);
    return false;
}

bool ActoresMundo::_golpea_al_tocar(std::int64_t id, const motor::Valor& d) {
    // One tap on a player who may be hit is a fight only where fights are
    // expected (a duel shown, a clan war) or against the target already chosen.
    if (!_combate->puede_pegar(d)) return false;
    const EstadoDuelo* duelo_ = duelo();
    return (duelo_ && duelo_->en_duelo()) || evento_mapa() == "clanwar" ||
           (_combate->blanco == id && _combate->blanco_jugador);
}

void ActoresMundo::accion(const std::string& a) {
    // The action buttons' ids and the keys' action names both come here.
    if (!_combate || _m.s.cargando) return;
    if (a == "atacar") return _combate->atacar_cercano();
    // The argument true is the one difference between this action and the plain attack.
    if (a == "atacar_sigue") return _combate->atacar_cercano(true);
    // Both spellings end in the digit, so the last character gives the number: for "poder_2" and
    // "poder2", '2' - '0' = 2.
    if (a == "poder_1" || a == "poder_2" || a == "poder_3" || a == "poder1" || a == "poder2" || a == "poder3")
        return _combate->poder_de_boton(a.back() - '0');
    if (a == "hp" || a == "vida") {
        _combate->tomar("hp");
        return;
    }
    if (a == "mp" || a == "mana") {
        _combate->tomar("mp");
        return;
    }
    if (a == "cura") {
        _combate->tomar("cura");
        return;
    }
    if (a == "comida" || a == "comer") {
        _combate->comer();
        return;
    }
    if (a == "ayudante" || a == "auto") return _combate->prender_ayudante(!_combate->ayudante);
    if (a == "golpe_montura" || a == "golpe_mt" || a == "montura") return _combate->golpe_montura();
    // Zero names no particular item and lets juntar choose the nearest.
    if (a == "recoger" || a == "juntar") return juntar(0);
}

// ------------------------------------------------------------------ the scene, for the fight

bool ActoresMundo::hay_heroe() const { return _m.s.heroe != nullptr; }
glm::vec3 ActoresMundo::pos_heroe() const { return _m.pos_heroe(); }

// Facing on the ground plane as a unit vector: a yaw of 0 gives (0, 0, -1) and a quarter turn
// gives (-1, 0, 0). Without a figure the answer is the same as for yaw 0, so callers always have a
// direction of length 1.
glm::vec3 ActoresMundo::frente_heroe() const {
    auto* h = dynamic_cast<HeroeFigura*>(_m.s.heroe);
    if (!h || !h->figura()) return {0.0f, 0.0f, -1.0f};
    const double y = h->figura()->yaw();
    return {static_cast<float>(-std::sin(y)), 0.0f, static_cast<float>(-std::cos(y))};
}

void ActoresMundo::heroe_mirar(glm::vec3 d) {
    if (_m.s.heroe) _m.s.heroe->mirar_hacia(d);
}

void ActoresMundo::heroe_animar(const std::string& clip, bool forzado, double bloqueo) {
    if (_m.s.heroe) _m.s.heroe->animar(clip, forzado, bloqueo);
}

Figura* ActoresMundo::figura_heroe() {
    // The cast gives null both when there is no hero and when the hero is of another type, so one
    // test covers both cases.
    auto* h = dynamic_cast<HeroeFigura*>(_m.s.heroe);
    return h ? h->figura() : nullptr;
}

// Offline, the mount options stand in for the server's record. In the other cases the session's
// record is used, and anything that is not a dictionary becomes an empty one, so fields can be
// read without a check.
motor::Valor ActoresMundo::heroe_look() const {
    const EstadoMundo& s = _m.s;
    if (!s.con_servidor && !s.op.montura.empty())
        return motor::Valor::de({{"mt", s.op.montura}, {"mte", s.op.montura_etapa}, {"mon", 1}});
    const Ses* ses = Ses::uno();
    const motor::Valor l = ses ? ses->yo.obtener("look") : motor::Valor();
    return l.es_dic() ? l : motor::Valor::nuevo_dic();
}

// The short members from here on answer the fight from the scene's current state. Nothing is
// cached, so a change between two calls is seen.
int ActoresMundo::clase() const { return _m.armado().clase(); }
bool ActoresMundo::con_servidor() const { return _m.s.con_servidor; }
bool ActoresMundo::rastro() const { return _m.s.op.rastro; }
glm::ivec2 ActoresMundo::casilla_heroe() const { return _m.casilla_heroe(); }
bool ActoresMundo::camino_vacio() const { return _m.s.camino.empty(); }
void ActoresMundo::frenar_en_casilla() { _m.frenar_en_casilla(); }
bool ActoresMundo::caminar_a(glm::ivec2 c) { return _m.caminar_a(c); }
void ActoresMundo::acordar_casilla(int x, int y) { _m.acordar_casilla(x, y); }
int ActoresMundo::orden_salio() { return _m.orden_salio(); }
void ActoresMundo::orden_llego() { _m.orden_llego(); }
// Counts first and then returns, so each call gives a new number, one higher than the last.
int ActoresMundo::contar_golpe() { return ++_m.s.n_golpe; }
void ActoresMundo::cancelar_npc() { _m.s.npc_destino.clear(); }
std::string ActoresMundo::evento_mapa() const { return _m.s.mapa.texto("event"); }
void ActoresMundo::aviso(const std::string& texto) { _m.aviso(texto); }

std::string ActoresMundo::motivo(const motor::Valor& r, const std::string& respaldo) const {
    return Paneles::motivo(r, respaldo);
}

// A siege that exists but is not being fought counts as none, so a non-null result tells the fight
// that the siege is under way.
AsedioCombate* ActoresMundo::asedio() {
    AsedioMundo& a = _m.asedio_mundo();
    return a.en_pelea() ? a.asedio() : nullptr;
}

// The effects go through the scene's effects part (none before the first world build).
EfectosCombate* ActoresMundo::efectos() { return _m.efectos_mundo().efectos() ? &_m.efectos_mundo() : nullptr; }
void ActoresMundo::efecto_en(std::int64_t id, std::string_view tipo, double demora) {
    _m.efectos_mundo().efecto_en(id, tipo, demora);
}
void ActoresMundo::poder_en(std::int64_t id, std::string_view poder, std::string_view tipo, double demora,
                            bool principal) {
    _m.efectos_mundo().poder_en(id, poder, tipo, demora, principal);
}
void ActoresMundo::misiones_ya() { _m.s.misiones_t = 0.0; }
void ActoresMundo::parar_guia() { _m.s.guia_auto = false; }

// The buttons set through poner_vecinos take precedence over the scene's own.
BotonesAccion* ActoresMundo::botonera() { return _botonera ? _botonera : _m.s.botonera; }

EstadoDuelo* ActoresMundo::duelo() { return _duelo ? _duelo : _m.superpuesto().cartel(); }

void ActoresMundo::abrir_poderes() { _m.paneles().abrir("poderes", "poder"); }

// Maps the player's id to the companion's: player 7 has companion -8. The -1 keeps the result away
// from 0, which this code uses for "no actor", even when there is no session and the id counts as
// 0. Player ids of zero or more therefore give negative companion ids.
std::int64_t ActoresMundo::_id_companero() const {
    const Ses* ses = Ses::uno();
    return -1 - (ses ? ses->yo.entero("id", 0) : 0);
}

void ActoresMundo::reri_dice(std::string_view tipo) {
    const std::int64_t id = _id_companero();
    // The companion speaks only while it is in the actor table, so an event such as a loot drop
    // passes silently when it is away.
    if (!_entidades || !_entidades->ver(id)) return;
    _reri_hablar(id, _reri->decir(tipo, _reloj));
}

// Runs two things at their own pace. The automatic pickup must be called before the early return,
// because it counts down its own timer; the companion is looked at only once per REVISAR_RERI.
// _reloj adds up the frame times and is the clock handed to the companion's voice.
void ActoresMundo::cuadro(double dt) {
    _reloj += dt;
    _juntar_solo(dt);
    _reri_t -= dt;
    if (_reri_t > 0.0) return;
    _reri_t = REVISAR_RERI;
    if (!_entidades) return;
    const std::int64_t id = _id_companero();
    const bool esta = _entidades->ver(id) != nullptr;
    // Compares with the previous look, so the greeting is asked for when the companion comes into
    // view and not on each check while it stays.
    if (esta && !_reri_estaba) reri_dice("aparece");
    _reri_estaba = esta;
    if (!esta) return;
    const Ses* ses = Ses::uno();
    const motor::Valor yo = ses ? ses->yo : motor::Valor::nuevo_dic();
    const double maxima = yo.dic("stats").real("max_hp", 0.0), vida = yo.real("hp", 0.0);
    // Danger means alive and strictly under a quarter of the maximum: with 200 points, 49 triggers
    // it, while 50 and 0 do not. A missing maximum reads as 0 and leads to ordinary chatter, not a
    // false alarm.
    if (maxima > 0.0 && vida > 0.0 && vida < maxima / 4.0)
        reri_dice("peligro");
    else
        _reri_hablar(id, _reri->charla_si_toca(_reloj));
}

// Sends one line out three ways: voice, a bubble over the companion and the chat. An empty line
// means there is nothing to say now and stops all three. The bubble needs the HUD; the other two
// go ahead without it.
void ActoresMundo::_reri_hablar(std::int64_t id, const std::string& linea) {
    if (linea.empty()) return;
    Saludos& voces = _m.saludos();
    voces.voz_corta(voces.id_de_frase(linea), 0.9);
    if (_m.s.hud) _m.s.hud->decir_sobre(id, linea, 6.0);
    _m.chat_linea.emitir(motor::Valor::de({{"char", "Reri"}, {"msg", linea}}));
}

// ------------------------------------------------------------------ picking up loot

namespace {

// An item without a name is called "algo", so the notices built from it still read as sentences.
std::string nombre_de(const motor::Valor& d) {
    const std::string n = d.texto("n");
    return n.empty() ? std::string("algo") : n;
}

// One switch of the player's pickup settings. The default is used both when the key is missing and
// when there is no configuration at all.
bool juntar_clase(std::string_view clave, bool si_falta) {
    const Cfg* c = Cfg::uno();
    return c ? c->leer("juntar", clave, si_falta).a_logico(si_falta) : si_falta;
}

}  // namespace

bool ActoresMundo::_cerca(std::int64_t id) const {
    // Zero, a missing loot table and an item already gone all count as not near, so a stale walk
    // goal does no harm here.
    if (id == 0 || !_botin || !_botin->esta(static_cast<int>(id))) return false;
    const glm::ivec2 c = _botin->casilla_de(static_cast<int>(id));
    const glm::vec3 p = _m.pos_heroe();
    // Height is left out: a hero at (13, 14) is 5 away from an item on cell (10, 10) whatever the
    // slope between them.
    return glm::length(glm::vec2(p.x - static_cast<float>(c.x), p.z - static_cast<float>(c.y))) <= CERCA_BOTIN;
}

bool ActoresMundo::cerca_del_botin() const { return _cerca(_m.s.botin_destino); }

// Picks the item up if it is already in reach, and otherwise walks to its cell. Clearing the NPC
// goal first leaves the hero with a single destination.
void ActoresMundo::ir_a_botin(std::int64_t id) {
    EstadoMundo& s = _m.s;
    s.npc_destino.clear();
    // Set before the test below, which reads the goal from the state. If the item is near, juntar
    // clears it again.
    s.botin_destino = id;
    if (cerca_del_botin()) return juntar(id);
    // A walk to an item chosen this way ends automatic movement and the guide's lead, which could
    // otherwise steer the hero elsewhere. An item already in reach leaves both running.
    _m.soltar_auto();
    s.guia_auto = false;
    if (_botin) _m.caminar_a(_botin->casilla_de(static_cast<int>(id)));
}

// Zero asks for whatever is close, in order: loot within 2.2, a walk to loot within 9, a walk to a
// plant within 9, and finally a notice. Any other value names the item, and its distance is not
// checked here.
void ActoresMundo::juntar(std::int64_t cual) {
    EstadoMundo& s = _m.s;
    if (!_botin || !s.heroe) return;
    // A pickup of another item leaves the item walked to as the walk's goal.
    if (cual == 0 || cual == s.botin_destino) s.botin_destino = 0;
    const glm::vec3 p = _m.pos_heroe();
    const std::int64_t id = cual != 0 ? cual : _botin->cerca_de(p, 2.2f);
    if (id == 0) {
        // ir_a_botin may call back into this method, but with an id other than 0, so the search is
        // not entered again and the two cannot loop.
        if (const int lejos = _botin->cerca_de(p, 9.0f); lejos != 0) return ir_a_botin(lejos);
        if (s.plantas && s.plantas->lista())
            if (const int i = s.plantas->cerca_de(p, 9.0f); i >= 0) return _m.recoleccion().ir_a_planta(i);
        return _m.aviso("No hay nada cerca");
    }
    const std::string nombre = nombre_de(_botin->datos_de(static_cast<int>(id)));
    // Offline nothing is taken (the item stays on the ground): saying so, not "Levantaste".
    if (!s.con_servidor) return _m.aviso("Sin servidor no se puede levantar " + nombre);
    // An item asked for, or already taken, waits for the snapshot that removes it.
    if (_pedidos.contains(id)) return;
    const glm::ivec2 c = _m.casilla_heroe();
    Net* net = Net::uno();
    // Leaves before the id is noted as asked for; otherwise an item never requested would stay
    // blocked as pending.
    if (!net) return;
    // The answer carries the bag: its stamp orders it among the other answers that do.
    const std::uint64_t sello = _m.bolsa_mundo().sello();
    // Noted before the request goes out, so a second press or the automatic pickup does not ask
    // again while the answer is on its way.
    _pedidos.insert(id);
    net->pedir("api/pickup.php", motor::Valor::de({{"id", id}, {"ax", c.x}, {"ay", c.y}}),
               ReplyCallback(&_m, [this, id, nombre, sello](bool ok, const ApiReply& r) {
                   if (!ok || r.tiene("err")) {
                       // A refusal lets the player try again by hand, since juntar looks only at
                       // _pedidos. The automatic pickup also looks at _rechazados and leaves the
                       // item alone until it has gone from the ground, so it does not repeat a
                       // refused request on each pass.
                       _pedidos.erase(id);
                       _rechazados.insert(id);
                       return _m.aviso(motivo(r, "No se pudo levantar"));
                   }
                   // On success the id stays in _pedidos. llego_foto removes it once the item is
                   // missing from a snapshot.
                   if (Audio* a = Audio::uno()) a->sonar("juntar");
                   if (_chat) _chat->aviso("Levantaste " + nombre);
                   const motor::Valor items = r.obtener("items");
                   // An answer without an item list leaves the bag as it is; an empty list would
                   // be a real, empty bag.
                   if (!items.es_lista()) return;
                   // An absent amount is passed on as absent and not as 0, which would be a
                   // balance of its own.
                   const auto zen = r.tiene("zen") ? std::optional(r.entero("zen")) : std::nullopt;
                   _m.bolsa_mundo().poner_lista(sello, items, zen);
                   _m.oferta_mundo().ofrecer_lo_levantado(r.obtener("got"), items);
               }));
}

// Handles at most one item per pass: it picks up one in reach or starts a walk to it. The items
// lie within 7 of the hero, and each must be of a wanted class, not pending and not refused.
void ActoresMundo::_juntar_solo(double dt) {
    EstadoMundo& s = _m.s;
    // The timer keeps running while another condition blocks the pass and is reset only after all
    // of them hold, so the first pass comes without delay once the way is free.
    _junta_t -= dt;
    if (_junta_t > 0.0 || !_botin || !s.heroe || !s.con_servidor || s.cargando) return;
    _junta_t = JUNTAR_CADA;
    if (!Botin::junta_activa() || !juntar_clase("activo", true)) return;
    // With "con_auto" on, automatic pickup works only while the assistant is running.
    if (juntar_clase("con_auto", false) && !(_combate && _combate->ayudante)) return;
    const glm::vec3 p = _m.pos_heroe();
    for (const int id : _botin->ids_cerca(p, 7.0f)) {
        const std::string clase = Botin::clase_juntar(_botin->datos_de(id));
        // Without a stored choice every class is picked up except "comun", for which the default
        // is false.
        if (!juntar_clase(clase, clase != "comun") || _pedidos.contains(id) || _rechazados.contains(id)) continue;
        if (_cerca(id)) return juntar(id);
        // Walks only when the hero is idle: no path, no target and no item already chosen. The
        // goal is set directly and not through ir_a_botin, which would also cancel the NPC goal
        // and the guide.
        if (s.camino.empty() && !(_combate && _combate->blanco != 0) && s.botin_destino == 0) {
            s.botin_destino = id;
            _m.caminar_a(_botin->casilla_de(id));
        }
        // Stops at the first item that qualifies even when no walk was started, so the items after
        // it wait for a later pass.
        return;
    }
}

bool ActoresMundo::recolectando() const { return _m.recoleccion().recolectando(); }
bool ActoresMundo::hay_plantas() const { return _m.s.plantas && _m.s.plantas->lista(); }
int ActoresMundo::planta_cerca(glm::vec2 punto, double radio) const {
    // The second coordinate of the point is the world's z. The result is -1 when there are no
    // plants, the same range of values that callers read as nothing found.
    return _m.s.plantas ? _m.s.plantas->cerca_de({punto.x, 0.0f, punto.y}, static_cast<float>(radio)) : -1;
}
void ActoresMundo::ir_a_planta(int indice, bool automatico) { _m.recoleccion().ir_a_planta(indice, automatico); }

void ActoresMundo::sacudir(double fuerza) {
    if (_m.s.camara) _m.s.camara->sacudir(static_cast<float>(fuerza));
}

}  // namespace velmora
