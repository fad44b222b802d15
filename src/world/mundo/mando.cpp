/*
 * Turns keys, mouse, touch and stick input into movement of the hero. Presses enter through
 * evento, which records the held position in EstadoMundo, and manejar_apretado later re-aims the
 * walk from that record. The stick has its own path, started by joystick_empezo and continued by
 * manejar_joystick; both paths end in caminar_a. Without a server, teclado moves the figure
 * directly, with no planned path.
 */
#include "world/mundo/mando.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/bus.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/teclas.h"
#include "ui/hud/joystick.h"
#include "world/actores/ruta.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/lugares.h"
#include "world/mundo/mundo.h"
#include "world/mundo/ordenes.h"
#include "world/mundo/rutas.h"
#include "world/mundo/seguir.h"
#include "world/entorno/camara_juego.h"

namespace velmora {
namespace {

using motor::TipoEvento;

glm::ivec2 redondear(glm::vec3 p) { return Terreno::casilla_de(p.x, p.z); }

}  // namespace

// True means the routes used the key, and evento then marks it handled.
bool Mando::tecla(const motor::Evento& e) {
    // Keys typed into a text field are the field's.
    if (motor::ControlTexto::toma_tecla(e)) return false;
    return _m.rutas().tecla(e.codigo);
}

void Mando::evento(motor::Evento& e) {
    EstadoMundo& s = _m.s;
    // The touch itself is handled below; a tap that also arrives as a mouse event would otherwise
    // press twice.
    if (e.desde_toque) return;
    if (s.cargando || !s.heroe) return;
    if (e.tipo == TipoEvento::TECLA) {
        if (e.pulsado && !e.repeticion && tecla(e)) e.marcar_manejado();
        return;
    }
    const bool boton = e.tipo == TipoEvento::BOTON_RATON && e.boton == 1;
    const bool dedo = e.tipo == TipoEvento::TOQUE && e.dedo == 0;
    // Releases come before the other cases, so letting go ends the hold even during a pinch.
    if ((boton || dedo) && !e.pulsado) {
        s.apretado = false;
        return;
    }
    // In a movement event the button field is read as a mask: 5 contains bit 1 and counts as held,
    // 4 does not. Only the position is stored; the walk is re-planned at the slower pace of
    // manejar_apretado.
    if (s.apretado && ((e.tipo == TipoEvento::MOVIMIENTO && (e.boton & 1)) ||
                       (e.tipo == TipoEvento::ARRASTRE && e.dedo == 0))) {
        s.apretado_pos = {e.x, e.y};
        return;
    }
    if (boton || (dedo && !(s.camara && s.camara->pellizcando()))) {
        _apretar({e.x, e.y});
        e.marcar_manejado();
    }
}

void Mando::_apretar(glm::vec2 pos) {
    EstadoMundo& s = _m.s;
    // Loot, plants, the hidden errand NPC, monsters and players are picked
    // first, then the town's NPCs; a press on open ground walks.
    s.guia_auto = false;
    if (_m.actores().apretar(pos)) return;
    // Cleared before Lugares::apuntar, which may set a new destination that must survive.
    s.npc_destino.clear();
    s.botin_destino = 0;
    s.planta_destino = -1;
    _m.soltar_objetivo.emitir();
    if (Lugares::apuntar(_m, pos)) return;
    // Open ground: the walk is the player's, not the assistant's.
    _m.seguir().dejar_de_seguir();
    _m.soltar_auto();
    _m.ordenes().ir_a(pos);
    s.apretado = true;
    s.apretado_pos = pos;
    s.apretado_t = 0.0;
    // Stands for no tile asked yet, so the first tile under the finger is not taken for a repeat.
    s.apretado_meta = {-1, -1};
}

void Mando::manejar_apretado(double dt) {
    EstadoMundo& s = _m.s;
    if (!s.apretado) return;
    // A pinch, the stick or a panel takes over from the finger.
    if ((s.camara && s.camara->pellizcando()) || (s.joystick && s.joystick->activo) || _m.hay_pantalla_encima()) {
        s.apretado = false;
        return;
    }
    s.apretado_t += dt;
    if (s.apretado_t < EstadoMundo::JOY_CADA) return;
    // Restarted before the checks below, so the ground is looked up at most once per JOY_CADA,
    // whatever the outcome.
    s.apretado_t = 0.0;
    glm::vec3 p = _m.acceso().suelo_en(s.apretado_pos);
    // Without a finite ground point there is no tile to walk to; the hold goes on and is tried
    // again next time.
    if (!std::isfinite(p.x)) return;
    glm::ivec2 c = redondear(p);
    // Skips planning the same path again while the finger rests on one tile, or on the hero's own.
    if (c == s.apretado_meta || c == _m.casilla_heroe()) return;
    s.apretado_meta = c;
    _m.caminar_a(c);
}

// The zeroed timer and direction make the next manejar_joystick act at once: the timer has run out
// and a zero direction counts as a turn.
void Mando::joystick_empezo() {
    EstadoMundo& s = _m.s;
    _m.seguir().dejar_de_seguir();
    _m.soltar_auto();
    s.npc_destino.clear();
    s.guia_auto = false;
    s.apretado = false;
    s.joy_t = 0.0;
    s.joy_dir = glm::vec2(0.0f);
}

void Mando::manejar_joystick(double dt, bool activo, glm::vec2 v) {
    EstadoMundo& s = _m.s;
    if (!activo || !s.heroe || !s.terreno) return;
    if (_m.hay_pantalla_encima()) {
        // The panel takes the finger; letting go stops the hero at the next tile.
        if (s.joystick) s.joystick->soltar();
        return;
    }
    // A centred stick stops the hero, and returning here keeps the normalize calls below from a
    // zero vector.
    if (v.x == 0.0f && v.y == 0.0f) {
        _m.frenar_en_casilla();
        return;
    }
    s.joy_t -= dt;
    const bool nada = s.joy_dir == glm::vec2(0.0f);
    // Angle between the stick now and at the last accepted walk: (1, 0) against (0, -1) gives
    // about 1.57 radians. The clamp matters because rounding can push the dot product past 1,
    // where acos yields NaN.
    float ang = nada ? 0.0f
                     : std::acos(std::clamp(glm::dot(glm::normalize(v), glm::normalize(s.joy_dir)), -1.0f, 1.0f));
    const bool giro = nada || ang > GIRO_JOYSTICK;
    // While the direction holds and more than two tiles of path remain, the current walk is left
    // alone.
    if (s.joy_t > 0.0 || (!giro && s.camino.size() > 2)) return;
    const float g = s.camara ? s.camara->giro : 0.0f;
    // Stick axes turned by the camera's heading. With giro 0, forward is -z and right is +x, so a
    // stick pushed up (0, -1) gives (0, 0, -1).
    const glm::vec3 adelante(-std::sin(g), 0, -std::cos(g)), derecha(std::cos(g), 0, -std::sin(g));
    glm::vec3 d = derecha * v.x + adelante * -v.y;
    d = glm::normalize(d);
    const glm::ivec2 mia = _m.casilla_heroe();
    // Tries the farthest tile first and comes nearer until one can be reached.
    for (int largo = EstadoMundo::JOY_LARGO; largo >= 1; --largo) {
        glm::ivec2 c = Terreno::casilla_de(mia.x + d.x * largo, mia.y + d.z * largo);
        if (c == mia || !s.terreno->caminable(c.x, c.y)) continue;
        Casillas r = Ruta::buscar(*s.terreno, mia, c, 40);
        // Refuses detours, such as a way round a wall: for a tile 4 steps off, a path of 6 entries
        // passes and one of 7 does not.
        if (r.empty() || static_cast<int>(r.size()) > largo + 2) continue;
        // Only an accepted walk restarts the timer, so a refused one can be retried without
        // waiting.
        if (_m.caminar_a(c)) {
            s.joy_t = EstadoMundo::JOY_CADA;
            s.joy_dir = v;
        }
        return;
    }
    // No tile that way will do: the hero stops but still turns to face the stick.
    _m.frenar_en_casilla();
    s.heroe->mirar_hacia(d);
}

void Mando::teclado(double dt) {
    EstadoMundo& s = _m.s;
    FiguraHeroe* h = s.heroe;
    if (!h) return;
    auto& en = motor::Entrada::global();
    if (!s.con_servidor && !motor::ControlTexto::escribiendo() && s.terreno) {
        const float lado = en.eje("izquierda", "derecha"), frente = en.eje("abajo", "arriba");
        // A dead zone of length 0.1, compared squared: (0.05, 0.05) gives 0.005 and is ignored. It
        // also keeps normalize from a zero vector.
        if (lado * lado + frente * frente >= 0.01f) {
            const float g = s.camara ? s.camara->giro : 0.0f;
            glm::vec3 d = glm::vec3(-std::sin(g), 0, -std::cos(g)) * frente + glm::vec3(std::cos(g), 0, -std::sin(g)) * lado;
            // Unit length, so a diagonal is no faster than a straight step.
            d = glm::normalize(d);
            const bool corre = en.shift();
            const float v = static_cast<float>((corre ? VELOCIDAD_CORRER : VELOCIDAD) * dt);
            glm::vec3 p = h->posicion() + d * v;
            glm::ivec2 c = redondear(p);
            // A step onto a blocked tile is dropped whole, without sliding along the edge, and the
            // figure falls through to its resting animation.
            if (s.terreno->caminable(c.x, c.y)) {
                p.y = s.terreno->altura(p.x, p.z);
                h->poner_posicion(p);
                h->mirar_hacia(d);
                h->animar(corre ? "correr" : "caminar");
                return;
            }
        }
    }
    h->animar("reposo");
}

// Injected into the global input so that a scripted step is treated like a real finger; finger 0
// is the one evento follows. Any type other than "mover" or "apretar" becomes a release.
void Mando::simular_dedo(const PasoDedo& paso) {
    motor::Evento e;
    e.sintetico = true;
    e.dedo = 0;
    e.x = paso.pos.x;
    e.y = paso.pos.y;
    if (paso.tipo == "mover") {
        e.tipo = TipoEvento::ARRASTRE;
    } else {
        e.tipo = TipoEvento::TOQUE;
        e.pulsado = paso.tipo == "apretar";
    }
    motor::Entrada::global().inyectar(e);
    motor::imprimir(motor::fmt("[prueba] dedo %s (%.0f, %.0f)", paso.tipo.c_str(), paso.pos.x, paso.pos.y));
}

}  // namespace velmora
