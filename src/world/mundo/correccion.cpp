/*
 * Brings the world scene in line with what the server reports. llego_foto handles a snapshot's
 * death, path, events, look and tips in turn, and ends in _corregir, which compares the two
 * positions. On the way it works out whether the snapshot is old, whether the server is walking
 * the hero and whether both share a goal, and _corregir chooses by these. The methods meet in
 * EstadoMundo: camino, paso_t and desde describe the current step and change together, while
 * desacuerdo and forzar_salto carry over from one snapshot to the next.
 */
#include "world/mundo/correccion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "world/actores/ruta.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/terreno.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/aspecto_mundo.h"
#include "world/mundo/caminar.h"
#include "world/mundo/compartir_mundo.h"
#include "world/mundo/consejos.h"
#include "world/mundo/duelos_mundo.h"
#include "world/mundo/eventos.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mundo.h"
#include "world/mundo/ordenes.h"

namespace velmora {

void Correccion::llego_foto(const motor::Valor& foto) {
    EstadoMundo& s = _m.s;
    if (s.cargando || !s.heroe) return;
    _m.actores().llego_foto(foto);
    motor::Valor me = foto.obtener("me");
    if (!me.es_dic() || me.vacio()) return;

    const std::int64_t murio_en = me.entero("died", 0);
    // Strictly newer, so a death repeated in later snapshots is handled once. With ultima_muerte
    // at 0, a death 20000 ms before "now" is only recorded and one 5000 ms before is played out;
    // after that a newer death counts whatever its age.
    if (murio_en > s.ultima_muerte) {
        // The first snapshot of a scene only records an old death.
        if (s.ultima_muerte > 0 || motor::restar_sat(foto.entero("now", 0), murio_en) < MUERTE_RECIENTE_MS) {
            murio();
            contar_perdida(me.obtener("died_info"));
        }
        s.ultima_muerte = murio_en;
    }

    const bool vieja = _m.ordenes().foto_vieja(foto);
    bool srv_camina = false, acuerdan = false;
    motor::Valor ruta = me.obtener("path");
    if (!vieja && ruta.es_lista() && !ruta.vacio()) {
        Casillas tiles;
        for (std::size_t i = 0; i < ruta.tam(); ++i) {
            motor::Valor c = ruta.en(i);
            tiles.push_back({c.en(0).a_int(0), c.en(1).a_int(0)});
        }
        glm::vec3 p = _m.pos_heroe();
        const glm::ivec2 mia = Terreno::casilla_de(p.x, p.z);
        // Without a path the goal is the hero's own tile, so a server path ending there counts as
        // agreement and starts no walk.
        const glm::ivec2 meta = s.camino.empty() ? mia : s.camino.back();
        srv_camina = tiles.back() != mia;
        acuerdan = tiles.back() == meta;
        if (!acuerdan) _m.caminar().seguir_ruta_del_servidor(tiles);
    }

    _m.eventos().procesar(foto.lista("events"));
    _m.duelos_mundo().vigilar_ahogo(me);

    // A new look re-dresses the hero, or builds it again for another body.
    _m.aspecto_mundo().look_de_foto(me.obtener("look"));

    motor::Valor torres = me.obtener("torres");
    if (torres.es_dic()) {
        if (Audio* a = Audio::uno()) a->sonar("nivel", 1.0);
        _m.notificar(torres.tiene("cima") ? "¡Llegaste a la CIMA de la torre! El premio llega al terminar el evento"
                                          : motor::fmt("¡Subiste al piso %d de la torre!", torres.ent("p", 0)),
                     "bueno");
    }

    _consejos(me);

    if (const motor::Valor vuelve = foto.obtener("vuelve"); vuelve.es_dic()) _m.compartir_mundo().bienvenida(vuelve);

    // Last, because it reads the camino and forzar_salto that the death and the server's path may
    // just have changed.
    _corregir(me, vieja, srv_camina, acuerdan);
}

void Correccion::_consejos(const motor::Valor& me) {
    // Tips the own record brings, each once per character whatever the level.
    Consejos& c = _m.consejos();
    const std::int64_t nivel = me.entero("level", 1);
    if (nivel >= 30 || me.entero("resets", 0) > 0) c.consejo_una_vez("c_mercado", true);
    if (nivel >= 15 && _m.s.mapa.texto("id") == "derivud") c.consejo_una_vez("c_asedio", true);
    if (const motor::Valor com = me.obtener("com"); com.es_dic()) {
        // A missing "ms" becomes -1 and asks for neither tip; 0 asks for both, food before hunger,
        // and hunger only outside a safe place.
        const std::int64_t ms = com.entero("ms", -1);
        if (ms >= 0) c.consejo_una_vez("c_comida", true);
        if (ms == 0 && me.entero("safe", 0) == 0) c.consejo_una_vez("c_hambre", true);
    }
}

void Correccion::_corregir(const motor::Valor& me, bool vieja, bool srv_camina, bool acuerdan) {
    EstadoMundo& s = _m.s;
    const glm::vec3 p = _m.pos_heroe();
    // The server's y is the scene's z. A missing coordinate falls back to the hero's own, so it
    // adds nothing to dif.
    const double sx = posicion_leida(me.real("x", p.x), p.x), sy = posicion_leida(me.real("y", p.z), p.z);
    const double dif = std::hypot(sx - p.x, sy - p.z);
    const bool quieto = s.camino.empty() && !srv_camina;

    // A forced jump that is already close enough is spent without moving the hero.
    if (s.forzar_salto && dif <= SALTO_FORZADO) s.forzar_salto = false;
    if ((s.forzar_salto && dif > SALTO_FORZADO) || (!vieja && quieto && dif > EstadoMundo::CORRECCION_LEJOS) ||
        dif > EstadoMundo::CORRECCION_PORTAL) {
        s.forzar_salto = false;
        // The target is dropped only on a long jump: a forced one of 5 tiles keeps it.
        if (dif > EstadoMundo::CORRECCION_LEJOS) _m.soltar_objetivo.emitir();
        if (s.op.rastro)
            motor::imprimir(motor::fmt("[rastro] SALTO %.2f,%.2f -> %.2f,%.2f (%.2f)", p.x, p.z, sx, sy, dif));
        const float x = static_cast<float>(sx), z = static_cast<float>(sy);
        const glm::vec3 nueva(x, s.terreno ? s.terreno->altura(x, z) : p.y, z);
        s.heroe->poner_posicion(nueva);
        // Path, step time and step start are reset with the position; otherwise the next step
        // would set out from the old place.
        s.camino.clear();
        s.paso_t = 0.0;
        s.desde = nueva;
        s.desacuerdo = 0;
        return;
    }
    // When acuerdan holds, the server's path already ends at the hero's goal, so there is nothing
    // to claim or slide.
    if (!vieja && quieto && !acuerdan && dif > EstadoMundo::CORRECCION) {
        ++s.desacuerdo;
        const glm::ivec2 mia = _m.casilla_heroe();
        const glm::ivec2 srv = Terreno::casilla_de(sx, sy);
        Casillas ruta;
        // The count was raised just above, so the first two disagreements (1 and 2) may claim and
        // the third slides. The search starts at the server's tile because it is the server that
        // has to walk to the hero; a route that ends short of him is no claim.
        if (s.desacuerdo <= 2 && dif <= RECLAMO_MAX && s.terreno) ruta = Ruta::buscar(*s.terreno, srv, mia, 40);
        const bool reclama = !ruta.empty() && ruta.back() == mia;
        if (s.op.rastro)
            motor::imprimir(motor::fmt("[rastro] DESACUERDO %.2f,%.2f srv %.2f,%.2f (%.2f) %s", p.x, p.z, sx, sy, dif,
                                       reclama ? "reclama" : "desliza"));
        if (reclama) {
            // The hero stays; the server is asked to walk it here.
            _m.ordenes().avisar_ruta(ruta);
        } else {
            // Sliding starts the count again, so a later disagreement may claim twice more.
            s.desacuerdo = 0;
            s.camino = {srv};
            s.paso_t = 0.0;
            s.desde = p;
        }
        return;
    }
    // Only an idle hero settles the count; being close while walking proves no agreement.
    if (quieto && dif <= EstadoMundo::CORRECCION) {
        s.desacuerdo = 0;
        s.forzar_salto = false;
    }
}

void Correccion::murio() {
    EstadoMundo& s = _m.s;
    if (s.op.rastro) {
        glm::vec3 p = _m.pos_heroe();
        motor::imprimir(motor::fmt("[rastro] MURIO %.2f %.2f", p.x, p.z));
    }
    _m.soltar_objetivo.emitir();
    _m.actores().reri_dice("muerte");
    _m.consejos().consejo_una_vez("c_muerte");
    s.camino.clear();
    const std::int64_t ahora = s.ahora();
    s.en_viaje = 0;
    s.orden_ok_t = ahora;
    s.orden_t = ahora - 1;
    // Lets _corregir move the hero over any gap above SALTO_FORZADO, even when he is not idle or
    // the snapshot is old.
    s.forzar_salto = true;
    Ses::pronto_de_uno();
}

void Correccion::contar_perdida(const motor::Valor& info) {
    if (!info.es_dic()) return;
    std::vector<std::string> piezas;
    if (std::int64_t z = info.entero("zen", 0); z > 0) piezas.push_back(Textos::miles(z) + " zen");
    if (std::int64_t e = info.entero("exp", 0); e > 0) piezas.push_back(Textos::miles(e) + " de experiencia");
    const bool gaste = info.real("gaste", 0.0) > 0.0;
    // Pet data alone gives no message. With 500 zen and 20 experience the text becomes "Moriste:
    // perdiste 500 zen y 20 de experiencia."; with worn gear alone the "perdiste" part is left
    // out.
    if (piezas.empty() && !gaste) return;
    std::string texto = "Moriste";
    if (!piezas.empty()) {
        texto += ": perdiste " + piezas[0];
        for (std::size_t i = 1; i < piezas.size(); ++i) texto += " y " + piezas[i];
    }
    if (gaste) texto += ". Tu equipo se gastó (el Herrero lo repara)";
    if (info.tiene("mascota")) {
        int vida = info.ent("mascota", 0);
        texto += motor::fmt(". Tu mascota quedó con %d de vida%s", vida, vida <= 20 ? ": ¡llevala a la Domadora!" : "");
    }
    texto += ".";
    _m.notificar(texto, "malo");
    _m.chat_aviso.emitir(texto);
}

void Correccion::acordar_casilla(int x, int y) {
    EstadoMundo& s = _m.s;
    const glm::ivec2 mia = _m.casilla_heroe(), suya(x, y);
    // The larger of the two axis gaps, so a diagonal neighbour is at 1: (10,10) against (13,11)
    // gives 3. Up to 1 is ignored, 2 to 8 is settled here by a claim or a slide, and more is left
    // to a forced jump.
    const int d = std::max(std::abs(mia.x - x), std::abs(mia.y - y));
    if (d <= 1) return;
    if (d > 8) {
        s.forzar_salto = true;
        Ses::pronto_de_uno();
        return;
    }
    if (s.op.rastro) motor::imprimir(motor::fmt("[rastro] ACUERDO %d,%d -> %d,%d", mia.x, mia.y, x, y));
    Casillas ruta;
    if (s.terreno) ruta = Ruta::buscar(*s.terreno, suya, mia, 40);
    // A detour of more than 16 tiles, or a route that does not reach the hero, falls through to
    // the slide.
    if (!ruta.empty() && ruta.back() == mia && ruta.size() <= 16) {
        _m.ordenes().avisar_ruta(ruta);
        return;
    }
    s.camino = {suya};
    s.paso_t = 0.0;
    s.desde = _m.pos_heroe();
}

}  // namespace velmora
