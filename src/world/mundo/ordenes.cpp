/*
 * Turns the hero's walking and the chat line into server requests, and decides which snapshots are
 * too old to apply. A walk goes from caminar_a, which sets the path in the shared state, through
 * avisar_ruta to _mandar_ruta; one move request is in flight at a time, and a path changed
 * meanwhile waits for its answer. orden_salio and orden_llego must be called in pairs around an
 * order, since foto_vieja relies on their count and times.
 */
#include "world/mundo/ordenes.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <utility>

#include "net/net.h"
#include "net/ses.h"
#include "world/actores/ruta.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/inicio.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

// A point that is not finite means no ground was found under the screen position, and the press is
// ignored.
void Ordenes::ir_a(glm::vec2 pantalla) {
    glm::vec3 p = _m.acceso().suelo_en(pantalla);
    if (!std::isfinite(p.x)) return;
    caminar_a(Terreno::casilla_de(p.x, p.z));
}

// During a walk the hero counts as standing on the tile being entered, so new paths start there
// and not at the tile being left.
glm::ivec2 Ordenes::casilla_heroe() const {
    if (!_m.s.camino.empty()) return _m.s.camino.front();
    glm::vec3 p = _m.pos_heroe();
    return Terreno::casilla_de(p.x, p.z);
}

bool Ordenes::caminar_a(glm::ivec2 hasta) {
    EstadoMundo& s = _m.s;
    if (!s.heroe || !s.terreno) return false;
    const bool andando = !s.camino.empty();
    const glm::ivec2 entrando = andando ? s.camino.front() : glm::ivec2(0);
    const glm::ivec2 inicio = casilla_heroe();
    if (s.mapa.texto("id") == "laberinto") hasta = meta_laberinto(inicio, hasta);
    // The search starts at the tile being entered, which is put back in front below. If nothing is
    // found during a walk, that single tile remains as the path and the hero stops on it.
    Casillas c = Ruta::buscar(*s.terreno, inicio, hasta, MAX_PASOS);
    if (andando) {
        // The step under way is never cut.
        c.insert(c.begin(), entrando);
        if (c.size() > static_cast<std::size_t>(MAX_PASOS)) c.resize(MAX_PASOS);
    } else if (c.empty()) {
        return false;
    }
    s.camino = c;
    if (!andando) {
        // Only a standing hero starts a fresh step; resetting this during a walk would make the
        // figure jump.
        s.paso_t = 0.0;
        s.desde = _m.pos_heroe();
    }
    avisar_ruta(c);
    return true;
}

void Ordenes::frenar_en_casilla() {
    if (_m.s.camino.size() <= 1) return;
    _m.s.camino.resize(1);
    avisar_ruta(_m.s.camino);
}

void Ordenes::avisar_ruta(const Casillas& camino) {
    EstadoMundo& s = _m.s;
    if (!s.con_servidor || camino.empty()) return;
    if (s.mov_viaje) {
        // The newest path leaves when the order in flight is answered.
        s.mov_pendiente = true;
        // Renewing the order time keeps foto_vieja rejecting snapshots while the newer path waits,
        // and restarts its wait before giving up.
        s.orden_t = s.ahora();
        return;
    }
    _mandar_ruta(camino);
}

void Ordenes::_mandar_ruta(const Casillas& camino) {
    EstadoMundo& s = _m.s;
    Net* net = Net::uno();
    if (!net) return;
    s.mov_viaje = true;
    s.mov_pendiente = false;
    const int sq = orden_salio();
    Ses* ses = Ses::uno();
    motor::Valor datos = motor::Valor::de(
        {{"path", Ruta::a_pares(camino)}, {"sq", sq}, {"client", ses ? ses->cliente_id : std::string()}});
    net->pedir("api/move.php", datos, ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   EstadoMundo& s = _m.s;
                   orden_llego();
                   s.mov_viaje = false;
                   const std::string code = ok ? std::string() : r.texto("code");
                   if (ok) {
                       s.mov_reintentos = 0;
                   } else if (code == "err.blocked") {
                       s.desacuerdo = 99;  // the next disagreement slides to the server's tile
                   } else if (code != "err.dead" && s.mov_reintentos < MAX_REINTENTOS) {
                       // Refusals for a blocked path or a dead hero are not retried. Other
                       // failures are, up to MAX_REINTENTOS in a row, as only a success resets the
                       // count.
                       ++s.mov_reintentos;
                       s.mov_pendiente = true;
                   }
                   if (s.mov_pendiente && s.heroe) {
                       // What is left to walk now, never an older path.
                       Casillas resto = s.camino.empty() ? Casillas{casilla_heroe()} : s.camino;
                       _mandar_ruta(resto);
                   }
               }),
               true, true);
}

int Ordenes::orden_salio() {
    EstadoMundo& s = _m.s;
    s.orden_t = s.ahora();
    ++s.en_viaje;
    return ++s.orden_n;
}

// The floor of zero matters when an answer arrives after foto_vieja has given up and cleared the
// count.
void Ordenes::orden_llego() {
    EstadoMundo& s = _m.s;
    s.en_viaje = std::max(0, s.en_viaje - 1);
    if (s.en_viaje == 0) s.orden_ok_t = s.ahora();
}

// A snapshot is old while an order is in flight, or if its _salio time is before the last answer.
// With that answer at 5000, a snapshot of 4900 is dropped and one of 5000 is taken. Orders
// unanswered for more than ABANDONO_MS are given up, so that a lost answer cannot block snapshots
// forever.
bool Ordenes::foto_vieja(const motor::Valor& foto) {
    EstadoMundo& s = _m.s;
    const std::int64_t ahora = s.ahora();
    if (s.en_viaje > 0 && ahora - s.orden_t > ABANDONO_MS) {
        s.en_viaje = 0;
        s.orden_ok_t = ahora;
    }
    if (s.en_viaje > 0 || s.orden_t > s.orden_ok_t) return true;
    return foto.entero("_salio", 0) < s.orden_ok_t;
}

void Ordenes::mandar_chat(const std::string& texto) {
    if (!_m.s.con_servidor) {
        _m.chat_aviso.emitir("Sin servidor no hay a quién hablarle");
        return;
    }
    Net* net = Net::uno();
    if (!net) return;
    net->pedir("api/chat.php", motor::Valor::de({{"message", texto}}),
               ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (ok && !r.tiene("err")) return;  // the line comes back in a snapshot
                   // The reason as every other failure shows it: the answer's text, else the key's text.
                   ApiReply f = r;
                   // A request can succeed and still carry a refusal in err; it is copied to code,
                   // where Paneles::motivo can find it.
                   if (f.texto("code").empty() && r.tiene("err")) f["code"] = r.obtener("err").como_texto();
                   _m.chat_aviso.emitir("No se pudo decir: " + Paneles::motivo(f, "el servidor no lo aceptó"));
               }));
}

// A goal farther than LAB_VISTA tiles is replaced by the reachable tile nearest to it, searched in
// four directions inside the square around the start. A nearer goal is returned unchanged.
glm::ivec2 Ordenes::meta_laberinto(glm::ivec2 inicio, glm::ivec2 meta) const {
    auto lejos = [](glm::ivec2 a, glm::ivec2 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); };
    if (lejos(inicio, meta) <= LAB_VISTA || !_m.s.terreno) return meta;
    const Terreno& t = *_m.s.terreno;
    auto d2 = [&](glm::ivec2 c) {
        double dx = c.x - meta.x, dy = c.y - meta.y;
        return dx * dx + dy * dy;
    };
    std::deque<glm::ivec2> cola{inicio};
    std::set<std::pair<int, int>> visto{{inicio.x, inicio.y}};
    glm::ivec2 mejor = inicio;
    double mejor_d = d2(inicio);
    while (!cola.empty()) {
        glm::ivec2 c = cola.front();
        cola.pop_front();
        // On equal distance the first tile found stays, which is the one fewest steps from the
        // start.
        if (double d = d2(c); d < mejor_d) mejor = c, mejor_d = d;
        for (glm::ivec2 v : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            glm::ivec2 n = c + v;
            // insert comes last and fails for a tile already seen, so each tile is queued once and
            // the search ends.
            if (lejos(n, inicio) > LAB_VISTA || !t.caminable(n.x, n.y) || !visto.insert({n.x, n.y}).second) continue;
            cola.push_back(n);
        }
    }
    return mejor;
}

}  // namespace velmora
