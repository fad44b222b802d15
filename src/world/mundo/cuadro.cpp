/*
 * Runs one frame of the world scene, in an order the steps depend on. Scripted input and view
 * settings come first, then the switches and the test screenshot; these also work over the title
 * screen. Past the check for a loaded scene with a hero, input plans the walk, the walk moves the
 * hero, and terrain and scenery follow his new position. EstadoMundo holds the counters and timers
 * that link one frame to the next.
 */
#include "world/mundo/cuadro.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/perfil.h"
#include "core/quality.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/capa.h"
#include "motor/escena3d/vista3d.h"
#include "motor/plataforma/entrada.h"
#include "ui/hud/joystick.h"
#include "ui/marco/carga.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/actores/ruta.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/decorado.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/ajustes_mundo.h"
#include "world/mundo/montura_mundo.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/caminar.h"
#include "world/mundo/duelos_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/lugares.h"
#include "world/mundo/mando.h"
#include "world/mundo/amigos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/rutas.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

void Cuadro::paso(double dt) {
    EstadoMundo& s = _m.s;
    Perfil::cuadro();
    ++s.cuadros;
    // The title screen counts as ready even while the world behind it loads, so cuadros_listo
    // advances there too.
    const bool listo = !s.cargando || s.portada_visible;
    if (listo) {
        ++s.cuadros_listo;
        if (_guion()) return;
    }
    // Under a panel the 3D view renders at the reduced scale.
    if (Quality* q = Quality::uno()) q->tapar(_m.hay_pantalla_encima());
    // After tapar, because the render scale depends on whether the view is covered.
    _vista();
    // cam_orbita is in degrees per second: 90 with a dt of 0.5 turns the camera 45 degrees.
    if (s.op.cam_orbita != 0.0 && s.camara && listo)
        s.camara->giro += static_cast<float>(glm::radians(s.op.cam_orbita) * dt);
    // The flag is set before the lines go out, so the sample chat appears once per scene state.
    if (listo && !s.cargando && !s.con_servidor && !s.muestras_puestas) {
        s.muestras_puestas = true;
        // A plain line, a party line and a shout, then the welcome.
        for (const motor::Valor& d :
             {motor::Valor::de({{"char", "Lucía"}, {"msg", "¿Alguien viene al bosque?"}}),
              motor::Valor::de({{"char", "Tomás"}, {"msg", "Los espero en la fuente"}, {"party", 1}}),
              motor::Valor::de({{"char", "Bruno"}, {"msg", "¡Cambio espada por escudo!"}, {"shout", 1}})})
            _m.chat_linea.emitir(d);
        _m.chat_aviso.emitir("Bienvenido a Derivud");
    }
    if (listo && s.op.andar) _andar_solo();
    if (s.op.auto_al_entrar && !s.cargando && s.cuadros_listo > AUTO_TRAS) {
        // --auto: the fighting assistant, once, when the world has settled.
        s.op.auto_al_entrar = false;
        if (Combate* c = _m.actores().combate()) c->prender_ayudante(true);
    }
    // Repeated in every ready frame and placed before the screenshot, so a layer shown again
    // meanwhile is hidden in time for the picture.
    if (listo && s.op.foto_limpia) _foto_limpia();
    // The test screenshot: online in ready frames, offline in every frame.
    if (s.op.foto_en > 0 && listo && (s.con_servidor ? s.cuadros_listo : s.cuadros) >= s.op.foto_en) {
        // -1 fails the "> 0" test, so one picture is taken; the return leaves out the rest of this
        // frame.
        s.op.foto_en = -1;
        _m.acceso().sacar_foto();
        return;
    }
    // Above the loading check, so it also runs while the world loads or has no hero.
    _m.amigos_mundo().cuadro(dt);
    if (s.cargando || !s.heroe) return;

    std::int64_t t0 = Perfil::desde();
    // The stick and a held press plan before this frame's step is walked.
    if (s.joystick) _m.mando().manejar_joystick(dt, s.joystick->activo, s.joystick->direccion);
    _m.mando().manejar_apretado(dt);
    _m.caminar().caminar(dt);
    Perfil::hasta("m.caminar", t0);

    t0 = Perfil::desde();
    // After the walk, so the pieces of ground are chosen for where the hero now stands.
    if (s.terreno) s.terreno->actualizar(_m.pos_heroe());
    if (s.decorado) s.decorado->actualizar(_m.pos_heroe());
    Perfil::hasta("m.trozos", t0);
    _esperar_carga(dt);

    s.hud_t -= dt;
    // dt is taken off every frame but the HUD is refreshed only when the time runs out, then the
    // full HUD_CADA is set again.
    if (s.hud_t <= 0.0) {
        s.hud_t = HUD_CADA;
        t0 = Perfil::desde();
        _m.acceso().refrescar_hud();
        Perfil::hasta("m.hud", t0);
    }
    _m.montura_mundo().botones();
    _m.duelos_mundo().vigilar_duelo(dt);
    _m.duelos_mundo().vigilar_lugar(dt);
}

// Scripted input of the developer switches; true when the frame ends here.
bool Cuadro::_guion() {
    EstadoMundo& s = _m.s;
    Interruptores& op = s.op;
    // Only the front entry is looked at, so the list must be in frame order: a late entry in front
    // holds back the ones behind it. With >=, entries whose frame has passed still run, several in
    // one frame if due.
    while (!op.mantener.empty() && s.cuadros_listo >= op.mantener.front().cuadro) {
        // Copied before the erase, which would leave a reference to the front invalid.
        PasoDedo p = op.mantener.front();
        op.mantener.erase(op.mantener.begin());
        _m.mando().simular_dedo(p);
    }
    while (!op.apretar.empty() && s.cuadros_listo >= op.apretar.front().cuadro) {
        std::string a = op.apretar.front().accion;
        op.apretar.erase(op.apretar.begin());
        motor::imprimir("[prueba] apretar " + a);
        if (a.starts_with("npc:")) {
            if (Lugares::ir_al_npc(_m, a.substr(4)) == 0)
                motor::imprimir("[prueba] no hay un NPC " + a.substr(4) + " en este mapa");
        } else if (a.starts_with("v:")) {
            // "v:anime" or "v:realista": the view switch of the settings.
            const std::string v = a.substr(2);
            if (v == "anime" || v == "realista")
                _m.ajustes_mundo().pedido("vista", motor::Valor::de({{"anime", v == "anime"}}));
            else
                motor::imprimir("[prueba] vista desconocida: " + v + " (anime o realista)");
        } else {
            _m.rutas().apretar(a);
        }
    }
    while (!op.toques.empty() && s.cuadros_listo >= op.toques.front().cuadro) {
        glm::vec2 p = op.toques.front().pos;
        op.toques.erase(op.toques.begin());
        // Press and release are injected in the same frame, as a finger or as the mouse button
        // depending on op.tactil, and enter through Entrada like real input.
        for (bool pulsado : {true, false}) {
            motor::Evento e;
            e.sintetico = true;
            e.pulsado = pulsado;
            e.x = p.x;
            e.y = p.y;
            if (op.tactil) {
                e.tipo = motor::TipoEvento::TOQUE;
                e.dedo = 0;
            } else {
                e.tipo = motor::TipoEvento::BOTON_RATON;
                e.boton = 1;
            }
            motor::Entrada::global().inyectar(e);
        }
        motor::imprimir(motor::fmt("[prueba] toque en (%.0f, %.0f)", p.x, p.y));
    }
    return false;
}

void Cuadro::_foto_limpia() {
    EstadoMundo& s = _m.s;
    // Hides only direct children that are a Capa; the HUD layer is handled separately below.
    for (motor::Nodo* n : _m.hijos())
        if (dynamic_cast<motor::Capa*>(n)) n->poner_visible(false);
    if (s.capa_hud) s.capa_hud->poner_visible(false);
    // A press picture keeps the people in it.
    if (!s.op.foto_gente)
        if (Entidades* e = _m.actores().actores()) e->poner_visible(false);
}

void Cuadro::_andar_solo() {
    EstadoMundo& s = _m.s;
    // A new stretch is planned only once the last one is used up, so the hero keeps walking
    // without his path being replaced midway.
    if (!s.heroe || !s.terreno || !s.camino.empty()) return;
    glm::ivec2 mia = _m.casilla_heroe();
    // Aims 30 tiles towards lower y: from (50,80) to (50,50). An empty route leaves him standing
    // and the search is made again next frame.
    Casillas c = Ruta::buscar(*s.terreno, mia, mia + glm::ivec2(0, -30), 40);
    if (c.empty()) return;
    s.camino = c;
    s.paso_t = 0.0;
    s.desde = _m.pos_heroe();
}

void Cuadro::_esperar_carga(double dt) {
    EstadoMundo& s = _m.s;
    if (!s.esperando_carga) return;
    s.carga_t += dt;
    const int hay = s.terreno ? s.terreno->cuantos() : 0;
    // The smaller of the two, so a map with fewer pieces than TROZOS_LISTO can still finish.
    // Without terrain this is 0 >= 0 and the wait ends at once.
    const int hacen = s.terreno ? std::min(TROZOS_LISTO, s.terreno->total_trozos()) : 0;
    // CARGA_MAX ends the wait even if pieces are missing. The flag is cleared first, so
    // entrada_al_mundo is called once per wait.
    if (hay >= hacen || s.carga_t >= CARGA_MAX) {
        s.esperando_carga = false;
        _m.acceso().entrada_al_mundo();
    }
}

// The graphics level's render scale, anti-aliasing and multisampling on the 3D view.
void Cuadro::_vista() {
    EstadoMundo& s = _m.s;
    const Quality* q = Quality::uno();
    if (!s.vista || !q) return;
    // Both factors multiply: a level scale of 0.8 under a panel becomes 0.8 times Quality::TAPADO.
    s.vista->opciones.escala = static_cast<float>(q->escala() * (q->tapado() ? Quality::TAPADO : 1.0));
    s.vista->opciones.fxaa = q->fxaa();
    s.vista->opciones.msaa = q->msaa();
    // The first build may come later in this very frame, the loading screen with it.
    const bool cubierta = (s.cargando && !s.portada_visible) || (s.carga && s.carga->visible() && !s.carga->liberada());
    // The budget is set only while a loading screen hides the view; with the title screen up
    // during loading it is 0 unless the loading screen itself is visible and not yet released.
    s.vista->opciones.presupuesto_estrenos_ms = cubierta ? ESTRENOS_POR_CUADRO_MS : 0.0;
}

}  // namespace velmora
