/*
 * Turns a chosen target and a queued power into movement or a single strike, one frame at a time.
 * Choosing a target or a targeted power only sets blanco and en_cola; tick() later closes the
 * distance and fires, while self powers and the mounted charge can start straight from the
 * player's call. A strike plays its animation and projectile first, then goes to the siege, the
 * made-up outcome or the server, whose answer ends in _resultado or _rechazo. _pegando is set
 * before each request and cleared in its callback, so one strike is in flight at a time. _llega_ms
 * carries the projectile's arrival tick over to the code that shows the outcome.
 */
#include "world/actores/combate.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/bus.h"
#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "net/ses.h"
#include "world/actores/combate_escena.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"
#include "world/actores/vecinos.h"
#include "world/entorno/terreno.h"

namespace velmora {
namespace {

// Distance in tiles where a diagonal step counts as one: from (0,0) to (3,5) it is 5, not 8. Every
// reach in this file is measured this way.
int cheb(glm::ivec2 a, glm::ivec2 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// These powers need no target: usar_poder skips the search for a monster and _lanzar passes 0 as
// the struck id.
bool es_propio(const SkillInfo& p) { return p.tipo == "buff" || p.tipo == "aoe_self"; }

// Gives null both for an empty id and when there is no catalogue, so callers have a single case to
// test.
const SkillInfo* poder_de(std::string_view id) {
    const Elenco* e = Elenco::uno();
    return e && !id.empty() ? e->poder(id) : nullptr;
}

}  // namespace

// An empty name means the class strikes without a projectile, and _golpe_basico then leaves the
// arrival tick alone.
std::string_view Combate::viaje_golpe(int clase) {
    switch (clase) {
        case 2:
            return "magia";
        case 3:
            return "flecha";
        case 6:
            return "spirit";
        default:
            return "";
    }
}

// Never empty, unlike viaje_golpe. _golpes puts this name in place of the "slash" mark that basic
// hits carry.
std::string_view Combate::impacto_golpe(int clase) {
    switch (clase) {
        case 2:
            return "bolt";
        case 3:
            return "shot";
        case 6:
            return "spirit";
        default:
            return "slash";
    }
}

// The ranges are spelled out so the result doesn't depend on the locale. The empty check is needed
// because all_of is true for an empty range.
bool Combate::nombre_llano(std::string_view s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

Combate::Combate(EscenaCombate& escena) : motor::Nodo("Combate"), _escena(escena) {}

Combate::~Combate() = default;

// ------------------------------------------------------------------ helpers

std::int64_t Combate::_ahora() const { return reloj ? reloj() : motor::Reloj::ms(); }

// Without a session this is an empty dictionary, so readers fall back to the defaults they pass
// instead of testing for null.
motor::Valor Combate::_yo() const {
    const Ses* s = Ses::uno();
    return s ? s->yo : motor::Valor::nuevo_dic();
}

int Combate::_nivel() const { return _yo().ent("level", 0); }

bool Combate::_online() const { return _escena.con_servidor(); }

bool Combate::_en_asedio() const { return const_cast<EscenaCombate&>(_escena).asedio() != nullptr; }

std::string Combate::_t(std::string_view clave, const motor::Valor& vars) const { return Textos::texto(clave, vars); }

void Combate::_avisar(const std::string& texto, const char* tipo) {
    if (texto.empty()) return;
    _escena.aviso(texto);
    if (Bus* bus = Bus::uno()) bus->aviso.emitir(texto, tipo);
}

// In the last branch cb runs before this function returns. Callers must therefore set _pegando
// before calling: set afterwards, it would overwrite the callback's reset and block every later
// strike.
void Combate::_pedir(std::string_view camino, const motor::Valor& datos, ReplyCallback cb) {
    if (pedidor)
        pedidor(camino, datos, std::move(cb));
    else if (Net* net = Net::uno())
        net->pedir(camino, datos, std::move(cb));
    else
        cb(false, motor::Valor::de({{"ok", false}, {"code", "err.red"}}));
}

// Missing stats give 700 ms, and the floor of 200 ms holds whatever the stat says: an aspd of 50
// still yields 200.
std::int64_t Combate::periodo() const {
    const motor::Valor st = _yo().obtener("stats");
    if (!st.es_dic()) return 700;
    return std::max<std::int64_t>(200, st.entero("aspd", 700));
}

// _cd stores the tick at which the wait ends, not its length. At exactly that tick the power is
// ready again.
bool Combate::_enfriando(const std::string& id) const {
    auto it = _cd.find(id);
    return it != _cd.end() && _ahora() < it->second;
}

// ------------------------------------------------------------------ target

void Combate::elegir(std::int64_t id, bool jugador) {
    // A change of the player flag alone counts as a new target, because the flag decides whether
    // requests say "char" or "monster".
    if (blanco == id && blanco_jugador == jugador) return;
    blanco = id;
    blanco_jugador = jugador;
    // No real tile equals this value, so tick() plans a fresh path even if the new target stands
    // where the old path led.
    _meta = {-99999, -99999};
    if (Bus* bus = Bus::uno()) bus->objetivo_cambio.emitir(static_cast<int>(id));
}

void Combate::soltar() {
    // tick() calls this on every frame while the hero is dead, and this test keeps the bus from
    // repeating the signal each time.
    if (blanco == 0 && en_cola.empty()) return;
    blanco = 0;
    blanco_jugador = false;
    en_cola.clear();
    if (Bus* bus = Bus::uno()) bus->objetivo_cambio.emitir(0);
}

// The order of the tests is the rule. A duel comes before party and clan, so duelling a clan mate
// works; party and clan come before the war tests, so fellow members stay protected on a "clanwar"
// map. An id of 0 means no party or no clan and never matches.
bool Combate::puede_pegar(const motor::Valor& tarjeta) const {
    const motor::Valor yo = _yo();
    if (tarjeta.entero("id", 0) == yo.entero("id", 0)) return false;
    if (EstadoDuelo* d = const_cast<EscenaCombate&>(_escena).duelo(); d && d->en_duelo()) return true;
    const std::int64_t pt = tarjeta.entero("pt", 0), cl = tarjeta.entero("cl", 0);
    if (pt != 0 && pt == yo.dic("party").entero("id", 0)) return false;
    if (cl != 0 && cl == yo.dic("clan").entero("id", 0)) return false;
    if (_escena.evento_mapa() == "clanwar" && cl != 0) return true;
    if (cl != 0 && cl == yo.dic("war").entero("foe", 0)) return true;
    // The mode may arrive as a logical value or as a number; either form being set allows the
    // strike.
    const motor::Valor modo = yo.dic("pkx").obtener("mode");
    return modo.a_logico(false) || modo.a_entero(0) != 0;
}

// maximo is inclusive, hence the start at maximo + 1. Ties keep the first in list order: with
// monsters at 5, 5 and 3 tiles, the first 5 is taken, the second skipped, and the 3 wins. A radio
// of 0 switches the anchor test off. Returns 0 when nothing fits.
std::int64_t Combate::mas_cercano(glm::ivec2 casilla, int maximo, glm::ivec2 ancla, int radio) const {
    const Entidades* ent = const_cast<EscenaCombate&>(_escena).entidades();
    if (!ent) return 0;
    std::int64_t mejor = 0;
    int mejor_d = maximo + 1;
    for (std::int64_t id : ent->lista()) {
        const EntityEntry* e = ent->ver(id);
        if (!e || !e->mob || e->muriendo) continue;
        const glm::ivec2 t = Terreno::casilla_de(e->meta.x, e->meta.z);
        const int d = cheb(casilla, t);
        if (d > maximo || d >= mejor_d) continue;
        if (radio > 0 && cheb(ancla, t) > radio) continue;
        mejor_d = d;
        mejor = id;
    }
    return mejor;
}

// The answer is kept for 250 ms because finding it walks the whole actor list; it may be that much
// out of date.
bool Combate::hay_monstruo_cerca() {
    const std::int64_t ahora = _ahora();
    if (!_cerca || ahora - _cerca_t >= 250) {
        const glm::vec3 p = _escena.pos_heroe();
        _cerca = _escena.hay_heroe() && mas_cercano(Terreno::casilla_de(p.x, p.z), CERCA) != 0;
        _cerca_t = ahora;
    }
    return *_cerca;
}

// True means a rival with a figure exists, not that it was targeted. Before the duel's start it
// returns true without choosing, which stops atacar_cercano from picking a monster during the
// countdown.
bool Combate::_rival_duelo() {
    EstadoDuelo* d = _escena.duelo();
    if (!d) return false;
    const std::int64_t rival = d->rival_duelo();
    if (rival == 0) return false;
    Entidades* ent = _escena.entidades();
    Figura* fig = ent ? ent->figura(rival) : nullptr;
    if (_escena.rastro())
        motor::imprimir(motor::fmt("[rastro] RIVAL %lld figura %s", static_cast<long long>(rival), fig ? "si" : "no"));
    if (!fig) return false;
    const std::int64_t ahora_unix = reloj_unix ? reloj_unix() : (Ses::uno() ? Ses::uno()->ahora_srv() : 0);
    if (ahora_unix >= d->inicio_duelo()) elegir(rival, true);
    return true;
}

// A living target is kept, so repeated calls don't make the hero switch between monsters.
void Combate::atacar_cercano(bool callado) {
    Entidades* ent = _escena.entidades();
    if (ent && blanco != 0 && ent->vivo(blanco)) return;
    if (_rival_duelo()) return;
    const glm::vec3 p = _escena.pos_heroe();
    const std::int64_t id = mas_cercano(Terreno::casilla_de(p.x, p.z), CERCA);
    if (id != 0)
        elegir(id);
    else if (!callado)
        _avisar(_t("game.no_target"));
}

// ------------------------------------------------------------------ the frame step

void Combate::tick(double delta) {
    if (!_escena.hay_heroe()) return;
    // A missing hp reads as 1.0, so a session without that field doesn't count as a dead hero.
    if (_online() && _yo().real("hp", 1.0) <= 0.0) {
        soltar();
        return;
    }
    // The timer is reset, not reduced by the interval, so a slow frame of 0.5 s brings one
    // decision and not four.
    if (_online()) {
        _decidir_t -= delta;
        if (_decidir_t <= 0.0) {
            _decidir_t = DECIDIR_CADA;
            _decidir();
        }
    }
    _refrescar_t -= delta;
    if (_refrescar_t <= 0.0) {
        _refrescar_t = REFRESCAR_CADA;
        refrescar_botones();
    }
    const SkillInfo* espera = poder_de(en_cola);
    // An id the catalogue doesn't know could never be cast, so it leaves the queue and basic hits
    // go on.
    if (!en_cola.empty() && !espera) en_cola.clear();
    // A power on the hero that waited for an answer needs no target.
    if (espera && es_propio(*espera) && blanco == 0 && !_pegando) return _lanzar(*espera);
    if (blanco == 0) return;
    Entidades* ent = _escena.entidades();
    if (!ent || !ent->vivo(blanco)) return soltar();

    const std::int64_t ahora = _ahora();
    // A queued power uses its own reach if it has one; otherwise the hero's "range" stat applies,
    // 2 by default. Until _sin_vista_hasta passes, the reach is cut to 1 so the hero walks up to
    // the target.
    int alcance = espera && espera->alcance > 0 ? espera->alcance : _yo().dic("stats").ent("range", 2);
    if (ahora < _sin_vista_hasta) alcance = 1;
    const glm::vec3 p = _escena.pos_heroe();
    const glm::ivec2 mia = Terreno::casilla_de(p.x, p.z), suya = ent->casilla_de(blanco);
    const int d = cheb(mia, suya);
    if (d <= alcance) {
        _escena.frenar_en_casilla();
        // With an answer pending the hero stands still and keeps both target and queue; the strike
        // goes out on a later frame.
        if (_pegando) return;
        if (const EntityEntry* e = ent->ver(blanco)) {
            glm::vec3 dir = e->meta - p;
            dir.y = 0.0f;
            // Almost on top of the target the direction is too short to mean anything, so the hero
            // keeps facing as before.
            if (glm::length(dir) > 0.1f) _escena.heroe_mirar(dir);
        }
        // A queued power doesn't wait for the attack period, but _lanzar resets _ultimo_golpe, so
        // the next basic hit waits a full period after it.
        if (espera)
            _lanzar(*espera);
        else if (ahora - _ultimo_golpe >= periodo())
            _golpe_basico();
        return;
    }
    if (d <= PERSEGUIR_MAX) {
        // A new path needs both a reason (the target changed tile or the path ran out) and more
        // than REPENSAR_MS since the last one, so a moving target doesn't cause a path search
        // every frame.
        if (ahora - _repensado > REPENSAR_MS && (suya != _meta || _escena.camino_vacio())) {
            _escena.caminar_a(suya);
            _meta = suya;
            _repensado = ahora;
        }
        return;
    }
    soltar();
}

// ------------------------------------------------------------------ powers

std::string Combate::motivo(const SkillInfo* p, bool corto) const {
    // The first failing rule gives the text, so the order below decides what the player reads. A
    // null power always yields a text, which usar_poder relies on.
    if (!p) return corto ? "elegí" : "Elegí un poder para este botón";
    if (!_online()) return "";
    const motor::Valor yo = _yo();
    if (p->evo > yo.ent("evo", 0))
        return corto ? motor::fmt("evolución %d", p->evo) : _t("err.skill_evo", motor::Valor::de({{"n", p->evo}}));
    bool sabe = false;
    const motor::Valor sk = yo.lista("skills");
    for (std::size_t i = 0; i < sk.tam() && !sabe; ++i) sabe = sk.en(i).como_texto() == p->id;
    if (!sabe) return corto ? "sin orbe" : _t("skill.need_book", motor::Valor::de({{"s", _t("skill." + p->id)}}));
    // One reset waives the level rule: a level 40 hero with resets at 1 may use a power whose lv
    // is 200.
    if (yo.ent("level", 0) < p->lv && yo.ent("resets", 0) <= 0)
        return corto ? motor::fmt("nivel %d", p->lv) : _t("err.skill_level", motor::Valor::de({{"n", p->lv}}));
    if (yo.ent("mp", 0) < p->mp) return corto ? "sin maná" : _t("err.no_mana");
    return "";
}

// The order is the catalogue's, not that of the learned list. Offline every power of the class
// counts as learned.
std::vector<const SkillInfo*> Combate::aprendidos() const {
    std::vector<const SkillInfo*> r;
    const Elenco* e = Elenco::uno();
    if (!e) return r;
    const motor::Valor sk = _yo().lista("skills");
    for (const SkillInfo& p : e->poderes_de(_escena.clase())) {
        bool sabe = !_online();
        for (std::size_t i = 0; i < sk.tam() && !sabe; ++i) sabe = sk.en(i).como_texto() == p.id;
        if (sabe) r.push_back(&p);
    }
    return r;
}

void Combate::poder_de_boton(int n) {
    if (n < 1 || n > 3) return;
    const std::string id = botones[static_cast<std::size_t>(n - 1)];
    if (id.empty()) return _escena.abrir_poderes();
    usar_poder(id, false);
}

// True means accepted, not cast: a targeted power is only queued here, replacing any earlier one,
// and tick() casts it once in reach.
bool Combate::usar_poder(std::string_view id, bool callado) {
    const SkillInfo* p = poder_de(id);
    // Past this test p can't be null, since motivo answers null with a text.
    if (std::string m = motivo(p, false); !m.empty()) {
        if (!callado) _avisar(m);
        return false;
    }
    if (_enfriando(p->id)) return false;
    if (es_propio(*p)) {
        if (_pegando)
            en_cola = p->id;
        else
            _lanzar(*p);
        return true;
    }
    Entidades* ent = _escena.entidades();
    if (!ent || blanco == 0 || !ent->vivo(blanco)) {
        const glm::vec3 h = _escena.pos_heroe();
        // The search covers at least 9 tiles and grows with the power's reach: a reach of 3
        // searches 9, a reach of 12 searches 12.
        const int lejos = std::max(9, p->alcance > 0 ? p->alcance : 2);
        const std::int64_t cerca = mas_cercano(Terreno::casilla_de(h.x, h.z), lejos);
        if (cerca == 0) {
            if (!callado) _avisar(_t("game.no_target"));
            return false;
        }
        elegir(cerca);
    }
    _escena.cancelar_npc();
    en_cola = p->id;
    return true;
}

// Each call takes a number from orden_salio(), which the callbacks pair with orden_llego(), so
// build the fields only for a request that is really sent.
motor::Valor Combate::_campos(std::string_view kind, std::int64_t target, std::string_view skill) {
    const glm::ivec2 c = _escena.casilla_heroe();
    motor::Valor f = motor::Valor::de({{"kind", kind}, {"target", target}});
    if (!skill.empty()) f["skill"] = skill;
    f["ax"] = c.x;
    f["ay"] = c.y;
    f["sq"] = _escena.orden_salio();
    const Ses* ses = Ses::uno();
    f["client"] = ses ? ses->cliente_id : std::string();
    return f;
}

// Returns 0 and leaves _llega_ms untouched when there is nothing to draw or to aim at. A flight of
// 0.4 s begun at tick 10000 sets the arrival to 10400.
double Combate::_proyectil(std::string_view tipo, double demora) {
    EfectosCombate* fx = _escena.efectos();
    Entidades* ent = _escena.entidades();
    Figura* fig = ent ? ent->figura(blanco) : nullptr;
    if (!fx || !fig || tipo.empty()) return 0.0;
    const glm::vec3 h = _escena.pos_heroe();
    const glm::vec3 desde = h + glm::vec3(0.0f, 1.35f, 0.0f) + _escena.frente_heroe() * 0.45f;
    const glm::vec3 hasta = fig->posicion() + glm::vec3(0.0f, 1.0f * fig->escala().y, 0.0f);
    const double t = fx->proyectil(tipo, desde, hasta, demora);
    if (t > 0.0) _llega_ms = _ahora() + static_cast<std::int64_t>(t * 1000.0);
    return t;
}

// Lets effects wait for the projectile: with arrival at 10400, an answer at 10250 waits 0.15 s and
// one at 10600 waits none.
double Combate::_vuelo_restante() const { return std::max(0.0, (_llega_ms - _ahora()) / 1000.0); }

void Combate::_golpe_basico() {
    const int clase = _escena.clase();
    // The period counts from the launch, not from the answer, so the time a request takes isn't
    // added to the attack rate.
    _ultimo_golpe = _ahora();
    const int n = _escena.contar_golpe();
    _escena.heroe_animar(Elenco::golpe_de(clase, n), true, 0.45);
    if (std::string_view v = viaje_golpe(clase); !v.empty()) _proyectil(v, 0.18);
    if (AsedioCombate* a = _escena.asedio())
        return a->golpe_jugador(blanco, "", impacto_golpe(clase), _vuelo_restante());
    if (!_online()) return _inventado(blanco, "slash", nullptr);
    _pegando = true;
    const motor::Valor f = _campos(blanco_jugador ? "char" : "monster", blanco, "");
    _pedir(CAMINO, f, ReplyCallback(this, [this](bool ok, const ApiReply& r) {
               _escena.orden_llego();
               _pegando = false;
               if (!ok) return _rechazo(r, false);
               // "slash" marks a basic hit for every class; _resultado and _golpes test for it to
               // choose timing, sound and impact.
               _resultado(r, "slash", nullptr);
           }));
}

void Combate::_lanzar(const SkillInfo& p) {
    // Emptied first so that tick() doesn't cast the same power again on the next frame.
    en_cola.clear();
    const int clase = _escena.clase();
    const std::string efecto = p.fx.empty() ? "nova" : p.fx;
    _escena.heroe_animar(Elenco::conjuro_de(clase), true, 0.6);
    const bool dirigido = !es_propio(p);
    Entidades* ent = _escena.entidades();
    Figura* fig = ent && blanco != 0 ? ent->figura(blanco) : nullptr;
    const glm::vec3 h = _escena.pos_heroe();
    if (EfectosCombate* fx = _escena.efectos()) {
        glm::vec3 dir = _escena.frente_heroe();
        std::optional<glm::vec3> donde;
        if (fig) {
            donde = fig->posicion();
            glm::vec3 d = fig->posicion() - h;
            d.y = 0.0f;
            // Normalising a vector of zero length would divide by zero, so the hero's own facing
            // stays in use when both stand on one spot.
            if (glm::length(d) > 0.01f) dir = glm::normalize(d);
        }
        fx->poder_lanzado(p.id, clase, h, dir, efecto, donde);
        if (dirigido && fig && fx->hay_proyectil(efecto)) _proyectil(efecto, 0.22);
    }
    const std::int64_t ahora = _ahora();
    _ultimo_golpe = ahora;
    // The cooldown starts before the answer, which blocks a second press meanwhile; a refusal
    // erases it. A power without a cd still waits 1000 ms.
    _cd[p.id] = ahora + (p.cd > 0 ? p.cd : 1000);
    BotonesAccion* bar = _escena.botonera();
    int boton = 0;
    for (int i = 0; i < 3; ++i)
        if (botones[static_cast<std::size_t>(i)] == p.id) boton = i + 1;
    if (bar && boton) bar->enfriar_resto(boton, 1.0);
    const std::int64_t golpeado = dirigido ? blanco : 0;

    // A buff strikes nobody, so even in a siege it goes on to the offline or server branch.
    if (AsedioCombate* a = _escena.asedio(); a && p.tipo != "buff")
        return a->poder_jugador(p.id, p, golpeado, efecto, _vuelo_restante());
    if (!_online()) {
        if (golpeado != 0) return _inventado(golpeado, efecto, &p);
        if (p.tipo == "buff") {
            if (EfectosCombate* fx = _escena.efectos()) fx->poder_aura(p.id, clase);
            return;
        }
        return _escena.poder_en(0, p.id, efecto, 0.0, true);
    }
    _pegando = true;
    const motor::Valor f = _campos(blanco_jugador ? "char" : "monster", blanco, p.id);
    // p is captured by copy because the callback may run long after the caller's reference was
    // passed in.
    _pedir(CAMINO, f, ReplyCallback(this, [this, p, efecto, boton, clase](bool ok, const ApiReply& r) {
               _escena.orden_llego();
               _pegando = false;
               if (!ok) {
                   _cd.erase(p.id);
                   if (BotonesAccion* b = _escena.botonera(); b && boton) b->enfriar_resto(boton, 0.0);
                   return _rechazo(r, true);
               }
               if (r.logico("wait")) {
                   // The server's remaining time replaces the local guess. The saturating sum
                   // keeps a huge cd from overflowing the tick.
                   if (r.tiene("cd")) _cd[p.id] = motor::sumar_sat(_ahora(), r.entero("cd", 0));
                   if (_escena.rastro()) motor::imprimir("[rastro] GOLPE_ESPERA");
                   return;
               }
               // Stored here as well as in _resultado because the buff branch returns before
               // reaching it.
               if (r.tiene("mp"))
                   if (Ses* s = Ses::uno()) s->yo.poner("mp", r.entero("mp", 0));
               if (r.tiene("buff")) {
                   _escena.efecto_en(0, efecto, 0.0);
                   if (EfectosCombate* fx = _escena.efectos()) fx->poder_aura(p.id, clase);
                   if (Audio* a = Audio::uno()) a->sonar_efecto(efecto);
                   if (AvisosChat* c = _escena.chat())
                       c->aviso(_t("game.buff", motor::Valor::de({{"s", _t("skill." + p.id)}})));
                   return;
               }
               if (p.tipo == "aoe_self") _escena.poder_en(0, p.id, efecto, 0.0, true);
               _resultado(r, efecto, &p);
           }));
}

void Combate::golpe_montura() {
    const motor::Valor look = _escena.heroe_look();
    if (look.ent("mon", 0) != 1) return _avisar("Tenés que ir montado");
    if (_enfriando("mount") || _pegando) return;
    const int etapa = look.ent("mte", 0);
    // The wait shrinks by 2 s per stage down to 8 s: stage 0 gives 16 s, stage 3 gives 10 s, and
    // stage 4 and above give 8 s.
    const std::int64_t cd = std::max(8000, 16000 - 2000 * etapa);
    _cd["mount"] = _ahora() + cd;
    if (BotonesAccion* b = _escena.botonera()) b->enfriar_id("golpe_mt", cd / 1000.0);
    const std::string efecto(Montura::fx_de(look.texto("mt")));
    _escena.heroe_animar(Elenco::conjuro_de(_escena.clase()), true, 0.6);
    if (Figura* f = _escena.figura_heroe())
        if (Montura* m = f->montura()) m->atacar();
    _escena.efecto_en(0, efecto, 0.0);
    if (Audio* a = Audio::uno()) a->sonar_efecto(efecto);
    _escena.sacudir(0.6);
    if (AsedioCombate* a = _escena.asedio()) return a->golpe_area(_escena.pos_heroe(), 2.6, 2.0 + 0.4 * etapa, efecto);
    // Offline the charge is only animation, sound and cooldown; no outcome is made up for it.
    if (!_online()) return;
    _pegando = true;
    const motor::Valor f = _campos("monster", 0, "mount");
    _pedir(CAMINO, f, ReplyCallback(this, [this, efecto](bool ok, const ApiReply& r) {
               _escena.orden_llego();
               _pegando = false;
               if (!ok) {
                   _cd.erase("mount");
                   return _rechazo(r, true);
               }
               if (r.tiene("cd")) _cd["mount"] = motor::sumar_sat(_ahora(), r.entero("cd", 0));
               _resultado(r, efecto, nullptr);
           }));
}

// ------------------------------------------------------------------ the outcome of an answer

void Combate::_resultado(const motor::Valor& r, std::string_view efecto, const SkillInfo* poder) {
    if (r.logico("wait")) {
        if (_escena.rastro()) motor::imprimir("[rastro] GOLPE_ESPERA");
        // Moves the last hit back so the next try comes 180 ms from now instead of a full period
        // later: at tick 10000 with a period of 700 it becomes 9480, and the hit is due at 10180.
        if (efecto == "slash" && !r.tiene("cd")) _ultimo_golpe = _ahora() - periodo() + 180;
        return;
    }
    if (r.tiene("mp"))
        if (Ses* s = Ses::uno()) s->yo.poner("mp", r.entero("mp", 0));
    const motor::Valor hits = r.lista("hits");
    // Hits are shown before the dead are felled below, because _golpes takes its positions from
    // the figures.
    _golpes(hits, efecto, poder);

    Entidades* ent = _escena.entidades();
    if (r.obtener("pet").es_dic()) {
        const motor::Valor pet = r.obtener("pet");
        Figura* heroe = _escena.figura_heroe();
        Mascota* m = heroe ? heroe->mascota() : nullptr;
        Figura* fig = ent ? ent->figura(pet.entero("id", 0)) : nullptr;
        if (m && fig) {
            m->atacar(fig->posicion());
            const glm::vec3 lado = glm::vec3(0.35f, 1.1f * fig->escala().y, 0.0f);
            if (NumerosFlotantes* n = _escena.numeros())
                n->numero(fig->posicion() + lado, std::to_string(pet.entero("dmg", 0)), false, "mascota");
        }
        if (_escena.rastro()) motor::imprimir(motor::fmt("[rastro] MASCOTA_PEGA %d", pet.ent("dmg", 0)));
    }
    const motor::Valor muertos = r.lista("dead");
    for (std::size_t i = 0; i < muertos.tam(); ++i) {
        const std::int64_t id = muertos.en(i).a_entero(0);
        if (ent) {
            // The entry is read before tumbar() so the boss remark doesn't depend on what is left
            // of the actor afterwards.
            if (const EntityEntry* e = ent->ver(id)) {
                const motor::Valor& d = e->d;
                if (d.texto("c").starts_with("gold_") || d.ent("b", 0) > 0) _escena.reri_dice("jefe");
            }
            ent->tumbar(id);
        }
        // Dropping the target also empties the queue, so a power waiting for this monster isn't
        // carried over to the next one.
        if (id == blanco) soltar();
    }
    if (_escena.rastro()) motor::imprimir(motor::fmt("[rastro] GOLPE_OK %zu muertos %zu", hits.tam(), muertos.tam()));
    if (r.obtener("reward").es_dic()) _recompensa(r.obtener("reward"));
    if (r.ent("killed", 0) > 0) Ses::pronto_de_uno();
}

void Combate::_golpes(const motor::Valor& hits, std::string_view efecto, const SkillInfo* poder) {
    Entidades* ent = _escena.entidades();
    NumerosFlotantes* num = _escena.numeros();
    // Taken once so that all hits of an answer share the delay. It holds back the effects only;
    // the numbers appear at once.
    const double demora = _vuelo_restante();
    bool primero = true;
    for (std::size_t i = 0; i < hits.tam(); ++i) {
        const motor::Valor h = hits.en(i);
        const std::int64_t id = h.entero("id", 0);
        Figura* fig = ent ? ent->figura(id) : nullptr;
        // A hit on an actor without a figure still shows its number, above the hero instead.
        const glm::vec3 pos = fig ? fig->posicion() + glm::vec3(0.0f, 1.5f * fig->escala().y, 0.0f)
                                  : _escena.pos_heroe() + glm::vec3(0.0f, 1.6f, 0.0f);
        if (h.logico("miss")) {
            if (num) num->numero(pos, _t("game.miss"), false, "normal");
            // A miss doesn't use up primero: for miss, 40, 55 the sound and the shake belong to
            // the 40.
            continue;
        }
        const bool crit = h.logico("crit");
        if (num) num->numero(pos, std::to_string(h.entero("dmg", 0)), crit, "normal");
        if (fig) fig->golpear();
        if (poder)
            _escena.poder_en(id, poder->id, efecto, demora, primero);
        else
            _escena.efecto_en(id, efecto == "slash" ? impacto_golpe(_escena.clase()) : efecto, demora);
        if (!primero) continue;
        primero = false;
        if (Audio* a = Audio::uno()) {
            if (efecto == "slash")
                a->sonar_variado(crit ? "golpe_critico" : "golpe");
            else
                a->sonar_efecto(std::string(efecto));
        }
        EfectosCombate* fx = _escena.efectos();
        const int grado = poder && fx ? fx->grado_de(poder->id) : 1;
        // A plain basic hit shakes by 0.3, a critical or any other effect by 0.55, plus 0.12 for
        // each grade above the first: a grade 3 power gives 0.55 + 0.24 = 0.79.
        _escena.sacudir((crit || efecto != "slash" ? 0.55 : 0.3) + 0.12 * (grado - 1));
    }
}

}  // namespace velmora
