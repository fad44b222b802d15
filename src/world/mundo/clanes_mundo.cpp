/*
 * Opens the two clan screens on demand and turns their signals into requests to one endpoint. The
 * constructor registers an opener for each, ending in abrir_fundar or abrir_guerras, which build
 * the screen once, connect its signal and show it. From there a signal reaches _fundar_pedido or
 * _guerras_pedido, and the second goes on to guerra, which also loads the wars record. The screens
 * are handed to the panel registry as unique_ptr, so the members and the callbacks hold plain
 * pointers that own nothing.
 */
#include "world/mundo/clanes_mundo.h"

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/reloj.h"
#include "net/ses.h"
#include "ui/pantallas/clan_nuevo.h"
#include "ui/pantallas/gente.h"
#include "ui/pantallas/guerras.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/rutas.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* CLAN = "api/clan.php";

Valor insignia(const char* t, const char* n, const char* c) { return Valor::de({{"t", t}, {"n", n}, {"c", c}}); }

}  // namespace

ClanesMundo::ClanesMundo(Mundo& m) : _m(m) {
    Paneles& p = _m.paneles();
    // From the button bar the form shows the usual requirements; the server checks them again.
    p.poner_abridor(FUNDAR, [this](const Paneles::Apertura& a) {
        abrir_fundar(a.id == "gente" ? a.dato : Valor::de({{"create_resets", 1}, {"create_zen", 500000}}));
    });
    // The wars panel leaves the own clan out of the declare list, so it needs the
    // player's real clan id: a fixed one would offer a war on the own clan.
    p.poner_abridor(GUERRAS, [this](const Paneles::Apertura& a) {
        // The people window sends the clan along in `dato`, so its id is used without asking for a
        // status; a record without `id` gives 0.
        if (a.id == "gente") return abrir_guerras(a.dato.entero("id", 0));
        _con_estado([this](const Valor& st) { abrir_guerras(st.dic("clan").entero("id", 0)); });
    });
}

// Takes the first source that applies: the status already held, the sample when there is no
// server, else a request. In the first two cases `luego` runs before this returns, in the third
// only from the answer, and on a failure not at all, so callers must put everything that needs the
// status inside it.
void ClanesMundo::_con_estado(std::function<void(const Valor&)> luego) {
    const Valor st = _m.gente_mundo().estado_clan();
    if (!st.vacio()) return luego(st);
    if (!_m.s.con_servidor) return luego(Muestras::clan());
    Paneles::Pedido p;
    p.endpoint = CLAN;
    p.accion = "status";
    _m.paneles().pedir(
        nullptr, [this](const std::string& t) { _m.notificar(t, "malo"); }, std::move(p),
        [this, luego](const Valor& d) {
            // The people window, if it has been made, gets the status before `luego` opens a
            // screen and hides that window.
            if (Gente* g = _m.gente_mundo().gente()) g->poner_clan(d);
            luego(d);
        });
}

// ------------------------------------------------------------------ founding

void ClanesMundo::abrir_fundar(const Valor& req) {
    // Built and connected only on the first opening; connecting again each time would send one
    // founding request per past opening. If the registry returns null the member stays null and
    // the next opening tries again.
    if (!_fundar) {
        _fundar = _m.paneles().nueva(std::make_unique<ClanNuevo>(), FUNDAR);
        if (!_fundar) return;
        _fundar->fundar_pedido.conectar(
            &_m, [this](const std::string& n, const std::string& t, const std::string& c) { _fundar_pedido(n, t, c); });
    }
    Paneles::esconder(_m.gente_mundo().gente());
    // Anything but a record counts as an empty one, so the form then shows 1 reset and 0 zen.
    const Valor r = req.es_dic() ? req : Valor::nuevo_dic();
    _fundar->abrir_form(GenteMundo::yo_actual(), r.entero("create_resets", 1), r.entero("create_zen", 0));
}

void ClanesMundo::_fundar_pedido(const std::string& nombre, const std::string& etiqueta, const std::string& color) {
    ClanNuevo* f = _fundar;
    Paneles::Pedido p;
    p.endpoint = CLAN;
    p.accion = "create";
    p.datos = Valor::de({{"name", nombre}, {"tag", etiqueta}, {"color", color}});
    // Looked up at the moment of sending, not when the form opened, because the player may have
    // moved since.
    p.npc = _m.rutas().npc_cerca("clan", RADIO_NPC);
    p.pide_npc = true;
    p.sin_npc = Textos::texto("clan.create_where");
    p.sin_servidor = "Sin servidor no se puede fundar";
    p.una_vez = true;
    p.cambia = true;
    _m.paneles().pedir(
        f, std::move(p),
        [this, f](const Valor& d) {
            // The waiting state is read back from the registry instead of being set to false, so
            // the form shows what is really out for it; this happens before hiding, so the next
            // opening does not start with a stale wait.
            f->poner_esperando(_m.paneles().esperando(f));
            Paneles::esconder(f);
            if (Audio* a = Audio::uno()) a->sonar("nivel", 0.9);
            _m.notificar(Textos::texto("clan.created"), "bueno");
            if (Gente* g = _m.gente_mundo().gente()) g->poner_clan(d);
        },
        [this, f](const Valor&, const std::string& motivo) {
            f->poner_esperando(_m.paneles().esperando(f));
            f->decir(motivo);
        });
    // Asked after pedir, so the form waits only if the registry counts a request as out, and a
    // refusal for lack of a server or an NPC does not lock it.
    f->poner_esperando(_m.paneles().esperando(f));
}

// ------------------------------------------------------------------ wars

Valor ClanesMundo::muestra_guerras(std::int64_t ahora) {
    const Valor propio = insignia("GDA", "Guardia del Alba", "#e08a2a");
    const Valor lobos = insignia("LOB", "Lobos de Umbra", "#4f96e8");
    const auto peleador = [](const char* n, int k, int d, int me) {
        return Valor::de({{"n", n}, {"k", k}, {"d", d}, {"me", me}});
    };
    // Adds the row's numbers to a copy of the badge, since the same badge also serves elsewhere in
    // the record: `lobos` is both the foe of the active war and the row with id 2.
    const auto fila = [](int id, int pos, const Valor& b, int m, int p, int w, int l) {
        Valor r = b.copia();
        for (const auto& [k, v] :
             {std::pair<const char*, int>{"id", id}, {"pos", pos}, {"m", m}, {"p", p}, {"w", w}, {"l", l}})
            r[k] = v;
        return r;
    };
    // Times are in milliseconds: `end` is `now` plus 5 * 3600 * 1000 = 18000000, five hours ahead.
    // `ahora` must come in the same unit, which is why abrir_guerras multiplies its seconds by
    // 1000.
    return Valor::de({
        {"now", ahora},
        {"rank", 2},
        {"rules",
         Valor::de(
             {{"goal", 50}, {"min", 5}, {"ask", 24}, {"pts", 100}, {"foes", 3}, {"again", 48}, {"zen", 1000000}})},
        {"active", Valor::de({{"id", 3},
                              {"foe", lobos},
                              {"k", 12},
                              {"fk", 9},
                              {"goal", 50},
                              {"end", ahora + 5 * 3600 * 1000},
                              {"top", Valor::lista_de({peleador("Kaelen", 6, 1, 1), peleador("Fenrik", 5, 3, 0),
                                                       peleador("Derivud", 4, 2, 1), peleador("Vask", 3, 4, 0)})}})},
        {"pending", Valor::nueva_lista()},
        {"clans", Valor::lista_de({fila(1, 3, propio, 4, 1820, 2, 1), fila(2, 1, lobos, 12, 4100, 6, 2),
                                   fila(5, 2, insignia("CIE", "Cuervos del Este", "#9a7af0"), 9, 2950, 3, 3)})},
        {"history", Valor::lista_de({Valor::de({{"foe", insignia("CIE", "Cuervos del Este", "#9a7af0")},
                                                {"win", 1},
                                                {"k", 50},
                                                {"fk", 31},
                                                {"state", 3}})})},
    });
}

void ClanesMundo::abrir_guerras(std::int64_t id_clan) {
    if (!_guerras) {
        _guerras = _m.paneles().nueva(std::make_unique<Guerras>(), GUERRAS);
        if (!_guerras) return;
        _guerras->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { _guerras_pedido(a, d); });
    }
    Paneles::esconder(_m.gente_mundo().gente());
    // The panel learns the own clan's id before any record reaches it, from the sample or from the
    // answer.
    _guerras->abrir_guerras(id_clan);
    if (!_m.s.con_servidor) return _guerras->poner(muestra_guerras(motor::Reloj::unix_s() * 1000));
    guerra(Valor::nuevo_dic());
}

// Maps a panel action to the fields of a request; `dato` is a bare number here, not a record. For
// example "accept" with 3 becomes action "war_answer", war 3, how "accept". An action not named
// here just loads the wars again.
void ClanesMundo::_guerras_pedido(const std::string& accion, const Valor& dato) {
    if (accion == "war_declare") return guerra(Valor::de({{"action", "war_declare"}, {"clan", dato.a_entero(0)}}));
    if (accion == "accept" || accion == "decline" || accion == "cancel")
        return guerra(Valor::de({{"action", "war_answer"}, {"war", dato.a_entero(0)}, {"how", accion}}));
    if (accion == "war_surrender") return guerra(Valor::de({{"action", "war_surrender"}}));
    guerra(Valor::nuevo_dic());
}

void ClanesMundo::guerra(const Valor& campos) {
    if (!_guerras) return;
    Guerras* g = _guerras;
    Paneles::Pedido p;
    p.endpoint = CLAN;
    p.sin_servidor = "Sin servidor no hay guerras";
    // Kept in a flag because the answer's callback must know which kind of request it belongs to
    // once `campos` is gone.
    const bool estado = campos.vacio();
    if (estado) {
        p.accion = "wars";
    } else {
        // `action` travels as the request's own action, so it is taken out of a copy and the
        // caller's record stays whole.
        Valor d = campos.copia();
        p.accion = d.texto("action");
        d.borrar("action");
        p.datos = d;
    }
    // A record goes straight to the panel, while the answer to an action only triggers an empty
    // request. That second request has `estado` true and ends in poner, so the chain stops after
    // one reload.
    _m.paneles().pedir(g, std::move(p), [this, g, estado](const Valor& d) {
        if (estado) return g->poner(d);
        guerra(Valor::nuevo_dic());
    });
}

}  // namespace velmora
