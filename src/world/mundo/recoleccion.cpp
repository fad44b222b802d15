/*
 * Runs one harvest at a time as a small state machine: a walk target in the scene state, then a
 * start request, a timed bar driven by cuadro(), and an end request that pays out. The harvested
 * plant, the request flag and the round number hold that state, and cancelar() is the common way
 * back to idle. Harvest callbacks capture the round they were sent in and do nothing once it has
 * moved on. The plant layer is looked up again inside callbacks because the scene may have changed
 * meanwhile.
 */
#include "world/mundo/recoleccion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/audio.h"
#include "motor/base/arbol.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/hud.h"
#include "world/actores/combate.h"
#include "world/actores/vecinos.h"
#include "world/entorno/plantas.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

#ifdef NDEBUG
constexpr bool DEPURANDO = false;
#else
constexpr bool DEPURANDO = true;
#endif

std::int64_t ahora_srv() {
    const Ses* ses = Ses::uno();
    return ses ? ses->ahora_srv() : 0;
}

}  // namespace

int Recoleccion::_m_planta() const { return _m.s.planta_destino; }

motor::Valor Recoleccion::muestra(int cx, int cy, int tier) {
    motor::Valor pl = motor::Valor::nueva_lista();
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2.0 * 3.14159265358979 / 8.0;
        // Each entry is index, x, y and a taken flag, on a circle of radius 4. For i = 1 both
        // offsets are 2.83 and round to 3, giving (cx + 3, cy + 3); only i = 7 carries the flag 1.
        pl.agregar(motor::Valor::lista_de({i, cx + static_cast<int>(std::lround(std::cos(a) * 4.0)),
                                           cy + static_cast<int>(std::lround(std::sin(a) * 4.0)), i == 7 ? 1 : 0}));
    }
    return motor::Valor::de({{"code", "pl_prueba"}, {"tier", tier}, {"name", "Planta"}, {"seg", 2.5}, {"pl", pl}});
}

void Recoleccion::pedir_plantas() {
    EstadoMundo& s = _m.s;
    ++_vuelta;
    if (s.op.plantas > 0) {
        const int tier = s.op.plantas;
        const std::uint64_t vuelta = _vuelta;
        if (motor::Arbol* a = _m.arbol())
            a->despues(
                MUESTRA_TRAS,
                [this, tier, vuelta] {
                    Plantas* p = _m.s.plantas;
                    // The layer and the hero may be gone after the delay, and a raised round means
                    // the samples belong to an older state.
                    if (!p || !_m.s.heroe || !_vigente(vuelta)) return;
                    const glm::ivec2 c = _m.casilla_heroe();
                    p->poner(muestra(c.x, c.y, tier), 0);
                    p->cosechada(7, p->ahora() + MUESTRA_TOMADA_MS);
                },
                &_m);
        return;
    }
    const motor::Valor evento = s.mapa.obtener("event");
    if (!s.con_servidor || (!evento.es_nulo() && !evento.vacio())) return;
    const std::string mapa = s.mapa.texto("id");
    Paneles::Pedido p;
    p.endpoint = "api/plantas.php";
    p.accion = "lista";
    auto contar = [this, mapa](bool ok, const motor::Valor& r) {
        // Logs only with the trace switch or in a debug build; n=-1 in the line means the answer
        // held no plant list.
        if (!_m.s.op.rastro && !DEPURANDO) return;
        const motor::Valor pl = r.obtener("pl");
        const std::string por = r.texto("code").empty() ? r.texto("error") : r.texto("code");
        motor::imprimir(motor::fmt("[plantas] %s ok=%s n=%d %s", mapa.c_str(), ok ? "true" : "false",
                                   pl.es_lista() ? static_cast<int>(pl.tam()) : -1, por.c_str()));
    };
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p),
        [this, mapa, contar](const motor::Valor& r) {
            contar(true, r);
            Plantas* pl = _m.s.plantas;
            // Matched by map id and not by round, because cancelar() also raises the round and
            // would discard a list that still fits the map. Both the current map and the one named
            // in the answer must agree with the map asked for.
            if (!pl || _m.s.mapa.texto("id") != mapa || r.texto("map") != mapa) return;
            pl->poner(r, ahora_srv());
        },
        [contar](const motor::Valor& r, const std::string&) { contar(false, r); });
}

bool Recoleccion::cerca_de_planta(int ip) const {
    const Plantas* p = _m.s.plantas;
    if (!p || !_m.s.heroe || !p->plantas().contains(ip)) return false;
    const glm::ivec2 c = p->casilla_de(ip);
    const glm::vec3 h = _m.pos_heroe();
    // Measured on the ground to the tile's whole coordinates, ignoring height. For tile (10, 10),
    // a hero at (11.2, 11.2) is 1.70 away and near, while (11.3, 11.3) is 1.84 away and not.
    return glm::length(glm::vec2(h.x - static_cast<float>(c.x), h.z - static_cast<float>(c.y))) <= CERCA;
}

void Recoleccion::ir_a_planta(int ip, bool automatico) {
    EstadoMundo& s = _m.s;
    Plantas* p = s.plantas;
    if (!p || !p->disponible(ip) || _recolecta >= 0) return;
    // The plant replaces an NPC or loot target, so that the walk has a single purpose on arrival.
    s.npc_destino.clear();
    s.botin_destino = 0;
    _auto = automatico;
    if (cerca_de_planta(ip)) return recolectar(ip);
    // A walk chosen by the player takes control from the assistant; one started by the assistant
    // must leave it running.
    if (!automatico) {
        _m.soltar_auto();
        s.guia_auto = false;
    }
    // Taken back when no walk starts, otherwise recolectando() would stay true with the hero
    // standing still.
    s.planta_destino = ip;
    if (!_m.caminar_a(p->casilla_de(ip))) s.planta_destino = -1;
}

void Recoleccion::al_llegar() {
    const int ip = _m.s.planta_destino;
    // Cleared before harvesting so that one arrival uses the target once, even when the hero ended
    // too far away.
    _m.s.planta_destino = -1;
    if (ip >= 0 && cerca_de_planta(ip)) recolectar(ip);
}

void Recoleccion::recolectar(int ip) {
    EstadoMundo& s = _m.s;
    if (_recolecta >= 0 || _pedido || !s.plantas) return;
    // Offline there is no answer to wait for, so the timer starts at once.
    if (!s.con_servidor) {
        _recolecta = ip;
        _t = 0.0;
        return;
    }
    _pedido = true;
    const std::uint64_t vuelta = _vuelta;
    // Copied now because another ir_a_planta() may change _auto before the answer comes.
    const bool automatico = _auto;
    Paneles::Pedido p;
    p.endpoint = "api/plantas.php";
    p.accion = "empezar";
    p.datos = motor::Valor::de({{"i", ip}});
    p.por_defecto = "No se pudo recolectar";
    const bool salio = _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p),
        [this, ip, vuelta](const motor::Valor&) {
            // Returns before touching _pedido: the round has moved on, and the flag may already
            // belong to a newer request.
            if (!_vigente(vuelta)) return;
            _pedido = false;
            _recolecta = ip;
            _t = 0.0;
            if (_m.s.heroe) _m.s.heroe->animar("golpe", true, 0.5);
            if (Audio* a = Audio::uno()) a->sonar("juntar", 0.5);
        },
        [this, ip, vuelta, automatico](const motor::Valor& d, const std::string& motivo) {
            if (!_vigente(vuelta)) return;
            _pedido = false;
            if (!automatico) _m.aviso(motivo);
            // The server says the plant is already harvested, so it is marked taken for TOMADA_MS
            // from the layer's own clock.
            if (d.texto("code") == "err.planta_cosechada" && _m.s.plantas)
                _m.s.plantas->cosechada(ip, _m.s.plantas->ahora() + TOMADA_MS);
        });
    // When pedir() reports failure the flag is released here, otherwise later harvests would be
    // refused.
    if (!salio) _pedido = false;
}

void Recoleccion::cancelar() {
    _recolecta = -1;
    _m.s.planta_destino = -1;
    _pedido = false;
    // Makes the harvest answers still on their way stale, which is what allows _pedido to be
    // cleared above.
    ++_vuelta;
    if (Hud* h = _m.s.hud) h->recoleccion = -1.0f;
}

void Recoleccion::cuadro(double dt) {
    Plantas* p = _m.s.plantas;
    if (_recolecta < 0 || !p) return;
    if (!_m.s.camino.empty()) {
        cancelar();
        return _m.aviso("Se cortó la recolección");
    }
    _t += dt;
    // A plant of 2.5 s fills the bar at 2.5 and asks for the end at 2.6; one of 0.2 s is raised to
    // 0.5 and asks at 0.6.
    const double duracion = std::max(DURACION_MIN, p->segundos);
    if (Hud* h = _m.s.hud) {
        h->recoleccion = static_cast<float>(std::clamp(_t / duracion, 0.0, 1.0));
        h->recoleccion_txt = motor::fmt("Recolectando %s…", p->nombre.c_str());
    }
    // While the end request is pending the harvest stays current with a full bar, and _pedido
    // prevents a second request on the next frame.
    if (_t < duracion + MARGEN || _pedido) return;
    _terminar();
}

void Recoleccion::_terminar() {
    // Kept in a local because cancelar() resets _recolecta to -1 before the plant is marked.
    const int ip = _recolecta;
    Plantas* p = _m.s.plantas;
    if (!_m.s.con_servidor) {
        cancelar();
        p->cosechada(ip, p->ahora() + SIN_SERVIDOR_MS);
        return;
    }
    _pedido = true;
    const std::uint64_t vuelta = _vuelta;
    Paneles::Pedido pe;
    pe.endpoint = "api/plantas.php";
    pe.accion = "terminar";
    pe.datos = motor::Valor::de({{"i", ip}});
    pe.por_defecto = "No se pudo recolectar";
    pe.con_items = true;
    const bool salio = _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(pe),
        [this, ip, vuelta](const motor::Valor& d) {
            if (!_vigente(vuelta)) return;
            cancelar();
            const motor::Valor pl = d.dic("planta");
            // The answer's h is a server time, while the layer counts on its own clock, so only
            // the remaining time is carried over. With h = 90000, a server time of 60000 and a
            // layer clock of 5000, the plant is taken until 35000. A time already past counts as
            // 0, and the saturating sums keep extreme values from overflowing.
            if (Plantas* p = _m.s.plantas)
                p->cosechada(
                    ip, motor::sumar_sat(p->ahora(),
                                         std::max<std::int64_t>(0, motor::restar_sat(pl.entero("h", 0), ahora_srv()))));
            if (Audio* a = Audio::uno()) a->sonar("juntar");
            const int q = pl.ent("q", 1);
            const std::string que = pl.texto("name");
            if (NumerosFlotantes* n = _m.actores().numeros())
                n->numero(_m.pos_heroe() + glm::vec3(0.0f, 2.2f, 0.0f), motor::fmt("+%d %s", q, que.c_str()), false,
                          "nivel");
            _m.chat_aviso.emitir(motor::fmt("Recolectaste %d %s", q, que.c_str()));
        },
        [this, vuelta](const motor::Valor&, const std::string& motivo) {
            if (!_vigente(vuelta)) return;
            cancelar();
            _m.aviso(motivo);
        });
    // Without this, _pedido would stay set and cuadro() would wait for an answer that is not
    // coming.
    if (!salio) cancelar();
}

}  // namespace velmora
