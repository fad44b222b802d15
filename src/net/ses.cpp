/*
 * Keeps the player's session with the game server: signing in and out, choosing a character,
 * polling for world snapshots and turning a map answer into a map record. Requests go out through
 * Net, and results come back through the caller's callback, the public state and the Bus signals.
 * Polling runs from elegir() until frenar_sondeo(): avanzar() counts down a wait, _sondear()
 * sends, _llego_foto() filters the answer and aplicar() stores it and emits what changed. The
 * round number _vuelta ties each poll to one choice of character, so an answer from an earlier
 * round is dropped.
 */
#include "net/ses.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include "core/bus.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/plataforma/cierre.h"

namespace velmora {

namespace {

std::int64_t reloj_monotono_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The range 0 to 35 covers the 36 letters and digits and leaves out the string's closing null,
// which index 36 would pick. The id is made once per Ses and goes with each poll as "client".
std::string nuevo_cliente_id() {
    static const char ALFABETO[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::mt19937 g(rd());
    std::uniform_int_distribution<int> d(0, 35);
    std::string s;
    for (int i = 0; i < 10; ++i) s += ALFABETO[d(g)];
    return s;
}

}  // namespace

Ses::Ses() : motor::Nodo("Ses"), cliente_id(nuevo_cliente_id()), _reloj(reloj_monotono_ms) {
    poner_proceso(true);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);  // the world goes on on the server
    // The lowest possible mark means no poll can have left before it, so until poner_zen() is
    // called every snapshot's zen is taken as it comes.
    _marca_zen = std::numeric_limits<std::int64_t>::min();
}

Ses::~Ses() = default;

Ses* Ses::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Ses>("Ses") : nullptr;
}

motor::Valor Ses::yo_de_uno() {
    const Ses* s = uno();
    return s ? s->yo : motor::Valor::nuevo_dic();
}

void Ses::pronto_de_uno() {
    if (Ses* s = uno()) s->pronto();
}

void Ses::poner_net(Net* net) {
    _net = motor::Ref<Net>(net);
    // Once set, the given pointer is used even when it is null; _net_() no longer falls back to
    // the instance in the running tree. The cfg and bus setters work the same way.
    _net_fijo = true;
}
void Ses::poner_cfg(Cfg* cfg) {
    _cfg = motor::Ref<Cfg>(cfg);
    _cfg_fijo = true;
}
void Ses::poner_bus(Bus* bus) {
    _bus = motor::Ref<Bus>(bus);
    _bus_fijo = true;
}
Net* Ses::_net_() const { return _net_fijo ? _net.get() : Net::uno(); }
Cfg* Ses::_cfg_() const { return _cfg_fijo ? _cfg.get() : Cfg::uno(); }
Bus* Ses::_bus_() const { return _bus_fijo ? _bus.get() : Bus::uno(); }

// ------------------------------------------------------------------ requests

void Ses::entrar(std::string_view usuario, std::string_view clave, ReplyCallback al_terminar) {
    Net* net = _net_();
    // Without a Net the callback runs inside this call, so a caller must be ready for an answer
    // before entrar() returns.
    if (!net) return al_terminar(false, motor::Valor::de({{"code", "err.red"}}));
    // The outer callback is bound to this object, and al_terminar checks its own owner when
    // called. The token is therefore still stored if the panel that asked is gone by then.
    net->pedir("api/login.php", motor::Valor::de({{"username", usuario}, {"password", clave}}),
               ReplyCallback(this, [this, al_terminar](bool ok, const ApiReply& r) {
                   if (ok) {
                       if (Cfg* cfg = _cfg_()) {
                           cfg->token = r.texto("token");
                           cfg->guardar();
                       }
                       // Token and account are in place before the signal and the caller's
                       // callback, so either may send signed-in requests at once.
                       cuenta = r.dic("account");
                       if (Bus* bus = _bus_()) bus->entro.emitir(cuenta);
                   }
                   al_terminar(ok, r);
               }));
}

void Ses::personajes(ReplyCallback al_terminar) {
    Net* net = _net_();
    if (!net) return al_terminar(false, motor::Valor::de({{"code", "err.red"}}));
    net->pedir("api/chars.php", motor::Valor::de({{"action", "list"}}),
               ReplyCallback(this, [this, al_terminar](bool ok, const ApiReply& r) {
                   // This comes before the caller sees the list, so a saved choice that is no
                   // longer in it is already gone.
                   if (ok) _olvidar_ajeno(r.lista("characters"));
                   al_terminar(ok, r);
               }));
}

void Ses::_olvidar_ajeno(const motor::Valor& lista) {
    Cfg* cfg = _cfg_();
    // A saved id of 0 means that no character is remembered. Any other id must be found in the
    // list; an empty list makes it forgotten.
    if (!cfg || cfg->personaje == 0) return;
    for (std::size_t i = 0; i < lista.tam(); ++i)
        if (lista.en(i).entero("id", 0) == cfg->personaje) return;
    motor::avisar("[ses] el personaje guardado no está en la lista de la cuenta: se olvida");
    cfg->personaje = 0;
    cfg->guardar();
}

void Ses::crear_personaje(std::string_view nombre, int clase, std::string_view ax, ReplyCallback al_terminar) {
    Net* net = _net_();
    if (!net) return al_terminar(false, motor::Valor::de({{"code", "err.red"}}));
    motor::Valor datos = motor::Valor::de({{"action", "create"}, {"name", nombre}, {"class", clase}});
    if (!ax.empty()) datos["ax"] = ax;
    net->pedir("api/chars.php", datos, ReplyCallback(this, [this, al_terminar](bool ok, const ApiReply& r) {
                   if (!ok) return al_terminar(false, r);
                   std::int64_t id = r.entero("id", 0);
                   if (id <= 0) {
                       // A character nobody can choose: tell the caller instead of choosing none.
                       motor::avisar("[ses] el servidor creó un personaje sin id");
                       // The reply is read-only here, so the changed code goes into a copy that
                       // keeps the server's other keys.
                       motor::Valor fallo = r.copia();
                       fallo["code"] = "err.servidor";
                       return al_terminar(false, fallo);
                   }
                   // The new character is chosen before the callback runs, so the caller finds
                   // polling already started for it.
                   elegir(id);
                   al_terminar(true, r);
               }));
}

void Ses::mapa(std::string_view id, ReplyCallback al_terminar) {
    Net* net = _net_();
    if (!net) return al_terminar(false, motor::Valor::nuevo_dic());
    net->pedir("api/map.php", motor::Valor::de({{"map", id}}),
               ReplyCallback(this, [al_terminar](bool ok, const ApiReply& r) {
                   // A failure hands over an empty record without the error key; the caller has
                   // only `ok` to go by.
                   if (ok)
                       al_terminar(true, armar_mapa(r));
                   else
                       al_terminar(false, motor::Valor::nuevo_dic());
               }));
}

void Ses::salir() {
    frenar_sondeo();
    // An answer still on its way now belongs to an old round, so it cannot fill `yo` again after
    // the sign-out.
    ++_vuelta;
    Cfg* cfg = _cfg_();
    // The logout carries the token it is asked with, even when it leaves later.
    std::string token = cfg ? cfg->token : std::string();
    if (Net* net = _net_()) net->pedir_con_token("api/logout.php", motor::Valor::nuevo_dic(), token, nullptr);
    if (cfg) {
        cfg->token.clear();
        cfg->guardar();
    }
    cuenta = motor::Valor::nuevo_dic();
    yo = motor::Valor::nuevo_dic();
    if (Bus* bus = _bus_()) bus->salio.emitir();
}

// ------------------------------------------------------------------ play

void Ses::elegir(std::int64_t id) {
    // An id of 0 or less leaves the saved character alone, but the polling state below is still
    // reset.
    if (Cfg* cfg = _cfg_(); cfg && id > 0) {
        cfg->personaje = id;
        cfg->guardar();
    }
    ++_vuelta;
    // Empty map name and empty `yo` make the next snapshot count as the first: it announces its
    // map and then personaje_listo.
    mapa_actual.clear();
    yo = motor::Valor::nuevo_dic();
    _cursor = 0;
    _reclamo = true;
    _intervalo = SONDEO_MIN;
    _espera = 0.0;
    // Needed because an answer of an old round returns before it clears this flag; left set, it
    // would block polling for good.
    _en_vuelo = false;
    _sondeando = true;
}

void Ses::frenar_sondeo() { _sondeando = false; }

// Can only shorten the wait, never lengthen it.
void Ses::pronto() { _espera = std::min(_espera, PRONTO); }

std::int64_t Ses::ahora_srv() const {
    // 0 tells the caller that no snapshot has brought a server time yet.
    if (_srv_ms <= 0) return 0;
    return motor::hora_corrida(_srv_ms, _reloj(), _srv_local);
}

void Ses::poner_zen(std::int64_t z) {
    // Marked even when the amount is unchanged, since a poll already under way may still bring an
    // older one. With a mark at 1000, the zen of a poll that left at 950 is ignored and that of
    // one that left at 1000 is accepted.
    _marca_zen = _reloj();
    if (yo.entero("zen", -1) == z) return;
    // Before the first snapshot `yo` stays empty, so that snapshot is still the first.
    if (!yo.vacio()) yo["zen"] = motor::Valor(z);
    if (Bus* bus = _bus_()) bus->zen_cambio.emitir(z);
}

void Ses::procesar(double delta) { avanzar(delta); }

void Ses::avanzar(double delta) {
    if (!_sondeando) return;
    _espera -= delta;
    // One poll at a time within a round; the wait keeps falling meanwhile, and the answer sets it
    // anew.
    if (_espera > 0.0 || _en_vuelo) return;
    _sondear();
}

void Ses::_sondear() {
    Net* net = _net_();
    // The wait stays used up, so the next avanzar() tries again.
    if (!net) return;
    _en_vuelo = true;
    motor::Valor datos = motor::Valor::de({{"since", _cursor}, {"client", cliente_id}});
    if (_reclamo) datos["claim"] = 1;
    // Departure time and round are captured now, because both may have moved on when the answer
    // arrives.
    std::int64_t salida = _reloj();
    std::uint64_t vuelta = _vuelta;
    net->pedir("api/state.php", datos, ReplyCallback(this, [this, vuelta, salida](bool ok, const ApiReply& r) {
                   _llego_foto(vuelta, salida, ok, r);
               }));
}

void Ses::_llego_foto(std::uint64_t vuelta, std::int64_t salida, bool ok, const ApiReply& r) {
    if (vuelta != _vuelta) return;  // left before a character change or a sign-out
    _en_vuelo = false;
    if (!ok) {
        // The session is claimed again after a fixed wait, and the claim is repeated until a poll
        // succeeds. Other failures stretch the interval instead: 1.0 s becomes 1.8, then 3.24, up
        // to ESPERA_MAX; the next good snapshot sets it afresh.
        if (r.texto("code") == "err.other_session") {
            _reclamo = true;
            _espera = ESPERA_RECLAMO;
        } else {
            _intervalo = std::min(_intervalo * 1.8, ESPERA_MAX);
            _espera = _intervalo;
        }
        return;
    }
    _reclamo = false;
    // A record of our own on top (the reply's children are shared, not copied,
    // and a reply read in place stays so).
    WorldSnapshot foto = motor::Valor::nuevo_dic();
    r.recorrer([&foto](const motor::Elemento& e) { foto.poner(e.clave(), e.valor()); });
    motor::Valor me = foto.obtener("me");
    if (me.es_dic()) {
        // Copied because its zen may be overwritten below, and the child is shared with the reply.
        me = me.copia();
        // Computed before a purchase answered: the older zen never comes back.
        if (salida < _marca_zen) me["zen"] = motor::Valor(yo.entero("zen", 0));
        foto["me"] = me;
    }
    foto["_salio"] = motor::Valor(salida);
    aplicar(std::move(foto));
}

void Ses::aplicar(WorldSnapshot foto) {
    if (foto.tiene("on")) conectados = std::max<std::int64_t>(0, foto.entero("on", 0));
    // A snapshot without a time gives 0 here and leaves the running server clock untouched.
    const std::int64_t now = motor::hora_ms(foto.entero("now", 0));
    if (now > 0) {
        _srv_ms = now;
        _srv_local = _reloj();
    }
    // Without "since" the cursor stays, and the next poll asks from the same point.
    if (foto.tiene("since")) _cursor = foto.entero("since", _cursor);
    // The server names the pause in milliseconds: 400 becomes 0.4 s, then is held between the two
    // limits. This also ends any stretching left by failures.
    _intervalo = std::clamp(foto.real("poll", 400.0) / 1000.0, SONDEO_MIN, SONDEO_MAX);
    _espera = _intervalo;

    motor::Valor me = foto.obtener("me");
    if (!me.es_dic()) me = motor::Valor::nuevo_dic();
    // Runs before `yo` is replaced, so the comparisons and signals below see the values it put in.
    if (!me.vacio() && pisar_yo) pisar_yo(me);

    Bus* bus = _bus_();
    if (!me.vacio()) {
        // `yo` is replaced whole rather than written into, so `antes` keeps the old figures for
        // the comparisons.
        motor::Valor antes = yo;
        yo = me;
        std::string mapa = me.obtener("map").como_texto();  // "" when missing
        if (mapa != mapa_actual) {
            mapa_actual = mapa;
            if (bus) bus->mapa_cambio.emitir(mapa);
        }
        if (bus) {
            // The first snapshot gives one signal for the whole character; later ones signal only
            // the figures that differ.
            if (antes.vacio()) {
                bus->personaje_listo.emitir(yo);
            } else {
                motor::Valor stats = yo.dic("stats");
                if (antes.entero("hp", 0) != yo.entero("hp", 0) || antes.entero("mp", 0) != yo.entero("mp", 0))
                    bus->vida_cambio.emitir(yo.ent("hp", 0), stats.ent("max_hp", 1), yo.ent("mp", 0),
                                            stats.ent("max_mp", 1));
                if (antes.entero("level", 1) != yo.entero("level", 1)) bus->nivel_subio.emitir(yo.ent("level", 1));
                if (antes.entero("exp", 0) != yo.entero("exp", 0))
                    bus->exp_cambio.emitir(yo.entero("exp", 0), yo.entero("exp_need", 1));
                if (antes.entero("zen", 0) != yo.entero("zen", 0)) bus->zen_cambio.emitir(yo.entero("zen", 0));
            }
        }
    }
    // Comes last, and also for a snapshot without "me", so listeners find the clock, map name and
    // `yo` already up to date.
    if (bus) bus->foto_nueva.emitir(foto);
}

// ------------------------------------------------------------------ map record

MapRecord Ses::armar_mapa(const motor::Valor& r) {
    auto texto_o_vacio = [&](std::string_view k) {
        motor::Valor v = r.obtener(k);
        return v.es_nulo() ? std::string() : v.como_texto();
    };
    // A list of the record, cut to its first `tope` entries (one line when cut).
    auto lista_o_vacia = [&](std::string_view k, std::size_t tope) {
        motor::Valor v = r.obtener(k);
        if (!v.es_lista()) return motor::Valor::nueva_lista();
        if (v.tam() <= tope) return v.copia();
        motor::avisar(motor::fmt("[ses] el mapa trae %zu en '%.*s'; se toman %zu", v.tam(), static_cast<int>(k.size()),
                                 k.data(), tope));
        motor::Valor l = motor::Valor::nueva_lista();
        for (std::size_t i = 0; i < tope; ++i) l.agregar(v.en(i).copia());
        return l;
    };
    motor::Valor m = motor::Valor::nuevo_dic();
    m["id"] = texto_o_vacio("id");
    // Sizes are kept within ten million tiles, as coordinates are, so the seed
    // below never overflows; the world refuses a map larger than it can build.
    auto lado = [&](std::string_view k, std::int64_t si_falta) {
        return std::clamp<std::int64_t>(r.entero(k, si_falta), -LADO_LEIDO_MAX, LADO_LEIDO_MAX);
    };
    m["w"] = motor::Valor(lado("w", 0));
    m["h"] = motor::Valor(lado("h", 0));
    motor::Valor tema = r.obtener("theme");
    m["theme"] = tema.es_nulo() ? std::string("meadow") : tema.como_texto();
    m["look"] = texto_o_vacio("look");
    // Missing sides count as 100 here, though they are stored as 0 above. A 40 by 30 map gives 40
    // * 7919 + 30 = 316790; one without sizes gives 792000.
    m["seed"] = motor::Valor(lado("w", 100) * 7919 + lado("h", 100));

    motor::Valor filas = motor::Valor::nueva_lista();
    motor::Valor rows = r.obtener("rows");
    // If "rows" is not a list the pointer is null and "tiles" stays an empty list.
    if (const auto* l = rows.como_lista()) {
        if (l->size() > MAX_FILAS)
            motor::avisar(motor::fmt("[ses] el mapa trae %zu filas; se toman %zu", l->size(), MAX_FILAS));
        for (const motor::Valor& fila : *l) {
            if (filas.tam() >= MAX_FILAS) break;
            motor::mirar_cierre();  // a 4096-row map keeps this frame long
            // A row longer than the widest map is cut there.
            const std::string& s = fila.texto_ref();
            const std::size_t n = std::min(s.size(), MAX_FILAS);
            motor::Valor::Lista bytes;
            bytes.reserve(n);
            // Each character becomes its distance from '0', kept to one byte: '0' gives 0, 'A'
            // gives 17, and '/' just below '0' wraps round to 255.
            for (std::size_t i = 0; i < n; ++i)
                bytes.emplace_back(static_cast<int>(static_cast<std::uint8_t>(s[i] - 48)));
            filas.agregar(motor::Valor(std::move(bytes)));
        }
    }
    m["tiles"] = filas;
    m["npcs"] = lista_o_vacia("npcs", MAX_NPCS);
    m["mobs"] = lista_o_vacia("mobs", MAX_NPCS);
    motor::Valor safe = r.obtener("safe");
    m["safe"] = safe.es_dic() ? safe.copia() : motor::Valor::nuevo_dic();
    m["houses"] = lista_o_vacia("houses", MAX_PIEZAS);
    m["deco"] = lista_o_vacia("deco", MAX_PIEZAS);
    // Passed on whatever its type, whereas "safe" and "fort" become an empty record when they are
    // not records.
    m["fountain"] = r.obtener("fountain").copia();
    m["event"] = texto_o_vacio("event");
    motor::Valor fort = r.obtener("fort");
    m["fort"] = fort.es_dic() ? fort.copia() : motor::Valor::nuevo_dic();
    return m;
}

}  // namespace velmora
