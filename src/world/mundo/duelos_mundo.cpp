/*
 * Connects the duels panel to the server and runs three watchers on the scene's frames and
 * snapshots. Requests made by the player and by the queue poll meet in _llego, so a rival found is
 * handled alike whichever of them brings the news. The watchers keep their own counters between
 * calls and reset them when their condition ends.
 */
#include "world/mundo/duelos_mundo.h"

#include <cmath>
#include <memory>

#include "core/audio.h"
#include "core/textos.h"
#include "net/ses.h"
#include "ui/pantallas/duelos.h"
#include "ui/pantallas/publicidad.h"
#include "world/entorno/terreno.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/servicios_mundo.h"

namespace velmora {

using motor::Valor;

namespace {

// Unix seconds on the server's clock, the device's before the first snapshot.
std::int64_t reloj_srv_s() {
    const Ses* s = Ses::uno();
    const std::int64_t ms = s ? s->ahora_srv() : 0;
    return ms > 0 ? ms / 1000 : Pantalla::ahora();
}

// A damage-over-time key of the player record and the kind of its number.
struct Dano {
    const char* clave;
    const char* tipo;
};
// The key is read from the player's record; the kind goes with the floating number, so psn = 12
// shows "-12" as "veneno".
constexpr Dano DANOS[] = {{"ahg", "ahogo"}, {"psn", "veneno"}, {"chl", "frio"}, {"brn", "quemadura"}};

}  // namespace

DuelosMundo::DuelosMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
    // The sound service is looked up at each call, so the part can be made before it exists.
    musica_ciudad = [](bool si) {
        if (Audio* a = Audio::uno()) a->en_ciudad(si);
    };
}

Duelos* DuelosMundo::_hacer() {
    if (_panel) return _panel;
    _panel = _m.paneles().nueva(std::make_unique<Duelos>(), NOMBRE);
    if (!_panel) return nullptr;
    _panel->reloj_s = reloj_srv_s;
    _panel->hay_video = [] { return Publicidad::admob() != nullptr; };
    _panel->pedido.conectar(&_m, [this](const std::string& a) { pvp(a); });
    return _panel;
}

void DuelosMundo::abrir() {
    Duelos* p = _hacer();
    if (!p) return;
    // An answer of the previous opening is dropped, so its poll is not waited for.
    _sondeo_fuera = false;
    // The first poll after opening comes a full SONDEO_S later, since abrir already asks for the
    // status online.
    _duelo_sondeo = 0;
    const Ses* ses = Ses::uno();
    p->abrir_duelos(ses ? ses->yo.entero("id", 0) : 0);
    if (!_m.s.con_servidor) {
        p->poner(Muestras::duelo(Pantalla::ahora()));
        p->poner(Muestras::ranking_duelos());
        p->poner(Muestras::semana_duelos(Pantalla::ahora()));
    } else {
        pvp("status");
    }
    // The developer switch --solapa=N.
    for (int n : _m.s.op.solapas) p->ir_a_solapa(n);
}

void DuelosMundo::pvp(const std::string& accion) {
    Duelos* p = _hacer();
    if (!p) return;
    // Handled before any request is built: the video never reaches the duels endpoint as an
    // action.
    if (accion == "video") return _m.servicios_mundo().abrir_publicidad_para("duelo");
    Paneles::Pedido q;
    q.endpoint = ENDPOINT;
    q.accion = accion;
    q.sin_servidor = SIN_SERVIDOR;
    q.lectura = accion == "status" || accion == "ranking" || accion == "semana";
    // Whatever is not one of the three reads counts as a change: "ranking" sets only lectura,
    // while an unknown action sets una_vez and cambia.
    q.una_vez = !q.lectura;
    q.cambia = q.una_vez;
    _m.paneles().pedir(p, std::move(q), [this](const Valor& d) { _llego(d); });
}

// An answer for the panel; a rival found closes it.
void DuelosMundo::_llego(const Valor& d) {
    // Both callers hold a made panel, so it needs no test here. The record is put before the panel
    // is hidden.
    _panel->poner(d);
    if (!d.obtener("match").es_dic()) return;
    Paneles::esconder(_panel);
    _m.notificar(Textos::texto("pvp.found"), "bueno");
}

// ------------------------------------------------------------------ the queue poll

void DuelosMundo::vigilar_duelo(double dt) {
    if (!_panel || !_m.s.con_servidor || !_panel->buscando()) {
        _duelo_sondeo = 0;
        return;
    }
    // The next poll only once the previous one was answered.
    if (_sondeo_fuera) return;
    _duelo_sondeo += dt;
    if (_duelo_sondeo < SONDEO_S) return;
    _duelo_sondeo = 0;
    Paneles::Pedido q;
    q.endpoint = ENDPOINT;
    q.accion = "status";
    q.lectura = true;
    Duelos* p = _panel;
    // Both outcomes must clear the flag; left set, it would stop the poll until the panel is
    // opened again.
    auto listo = [this] { _sondeo_fuera = false; };
    _sondeo_fuera = _m.paneles().pedir(
        p, std::move(q),
        [this, listo](const Valor& d) {
            listo();
            _llego(d);
        },
        [p, listo](const Valor&, const std::string& motivo) {
            listo();
            p->decir(motivo);
        });
}

// ------------------------------------------------------------------ damage over time

void DuelosMundo::vigilar_ahogo(const Valor& yo) {
    // Only the numbers need the hero's position; the drowning notice below goes out without one.
    if (_m.s.heroe) {
        const glm::vec3 sobre = _m.pos_heroe() + glm::vec3(0.0f, ALTO_NUMERO, 0.0f);
        for (const Dano& d : DANOS)
            if (const std::int64_t n = yo.entero(d.clave, 0); n > 0)
                _m.numero.emitir(sobre, "-" + std::to_string(n), false, d.tipo);
    }
    if (yo.entero("ahogo", 0) != 1) {
        // Zero means "not told yet", so the next drowning warns at once instead of waiting out the
        // old interval.
        _ahogo_aviso_t = 0;
        return;
    }
    const std::int64_t ahora = _m.s.reloj ? _m.s.reloj() : 0;
    if (_ahogo_aviso_t != 0 && ahora - _ahogo_aviso_t <= AHOGO_CADA_MS) return;
    _ahogo_aviso_t = ahora;
    _m.notificar(AHOGO_AVISO, "sys");
}

// ------------------------------------------------------------------ the town's music

bool DuelosMundo::_cerca_de_ciudad() const {
    // The caller must have tested the terrain, which is read below without a check.
    if (_m.s.mapa.texto("theme") == "arena") return false;
    const glm::vec3 p = _m.pos_heroe();
    // Converting a NaN or infinite float to int is undefined, so such a position counts as outside
    // the town.
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return false;
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.z);
    // With the hero on tile 12 this covers 10 to 14 on that axis, 25 tiles in all.
    for (int y = cy - LUGAR_RADIO; y <= cy + LUGAR_RADIO; ++y)
        for (int x = cx - LUGAR_RADIO; x <= cx + LUGAR_RADIO; ++x)
            if (_m.s.terreno->casilla(x, y) == codigo(Casilla::PISO)) return true;
    return false;
}

void DuelosMundo::vigilar_lugar(double dt) {
    _lugar_t += dt;
    if (_lugar_t < LUGAR_CADA_S || !_m.s.terreno) return;
    _lugar_t = 0;
    const bool cerca = _cerca_de_ciudad();
    // A changed answer restarts the count, so walking along the town's edge does not flip the
    // music. After a change, the third equal check brings the count to 1.5 s and the answer is
    // told.
    if (cerca != _lugar_candidato) {
        _lugar_candidato = cerca;
        _lugar_desde = 0;
        return;
    }
    _lugar_desde += LUGAR_CADA_S;
    // The initial -1 equals neither answer, so the first steady one is told even when it is
    // "field".
    if (_lugar_desde < LUGAR_FIRME_S || _lugar_dicho == static_cast<int>(cerca)) return;
    _lugar_dicho = static_cast<int>(cerca);
    if (musica_ciudad) musica_ciudad(cerca);
}

}  // namespace velmora
