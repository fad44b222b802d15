/*
 * Sets up what a map has beyond its terrain and routes presses, snapshots and frames to it. Each
 * world build runs armar, which keeps the town and the plant layer but drops the sea, labyrinth
 * and stairs nodes and makes them again only where the map calls for them. A null pointer in
 * EstadoMundo therefore means the current map has no such place, and the other functions branch on
 * that. Snapshots arrive through the bus connection made together with the town. Presses only
 * choose a destination here; Recoleccion and Habla carry it out.
 */
#include "world/mundo/lugares.h"

#include <optional>

#include "core/bus.h"
#include "core/catalogo/arte.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/vista3d.h"
#include "net/ses.h"
#include "ui/hud/cartel.h"
#include "ui/hud/minimapa.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/plantas.h"
#include "world/entorno/submarino.h"
#include "world/entorno/terreno.h"
#include "world/entorno/torre.h"
#include "world/mundo/acceso.h"
#include "world/mundo/encargos.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/recoleccion.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

// Matches at position 0 only: "torre_3" begins with "torre_", "mi_torre_3" does not.
bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The node hangs under the 3D view when there is one, else directly under the world. The pointer
// returned does not own it, so removal goes through the parent, as liberar does.
template <class T>
T* crear_en(Mundo& m) {
    EstadoMundo& s = m.s;
    return s.vista ? s.vista->crear<T>() : m.crear<T>();
}

// Takes the pointer by reference and nulls it, so the field in EstadoMundo never keeps the address
// of a dropped node. Null is accepted, which lets armar call it whatever the former map was.
template <class T>
void liberar(T*& n) {
    if (!n) return;
    if (motor::Nodo* p = n->padre()) p->soltar(n);
    n = nullptr;
}

}  // namespace

void Lugares::armar(Mundo& m) {
    EstadoMundo& s = m.s;
    if (!s.terreno) return;
    if (!s.ciudad) {
        s.ciudad = crear_en<Ciudad>(m);
        // The address of the field is captured, not its present value, so the town follows a
        // camera that is set, replaced or cleared later.
        CamaraJuego** cam = &s.camara;
        s.ciudad->camara = [cam]() -> const motor::Camara3D* { return *cam ? (*cam)->camara() : nullptr; };
        // What stands between the camera and the hero's chest fades.
        s.ciudad->heroe = [&m]() -> std::optional<glm::vec3> {
            if (!m.s.heroe) return std::nullopt;
            return m.pos_heroe() + glm::vec3(0.0f, 1.0f, 0.0f);
        };
        // The material warm-up prepares the underwater seaweed too.
        if (Arte* a = Arte::uno()) a->poner_material_alga(Submarino::material_alga);
        // Every snapshot feeds the labyrinth and the stairs.
        if (Bus* bus = Bus::uno()) bus->foto_nueva.conectar(&m, [&m](const motor::Valor&) { Lugares::foto(m); });
    }
    const glm::vec2 tam = m.acceso().tam_vista();
    // The height check avoids a division by zero before the view has a size; 1920 by 1080 gives
    // about 1.78.
    if (tam.y > 0.0f) s.ciudad->aspecto = tam.x / tam.y;
    s.ciudad->armar(s.terreno, s.mapa);
    if (s.camara) s.camara->ciudad = s.ciudad;

    _plantas(m);
    // Dropped before the theme is tested, so that leaving a sea map removes the ambience even when
    // the next map has none.
    liberar(s.submarino);
    if (s.mapa.texto("theme") == "sea") {
        // Built by hand instead of with crear_en, so the hero, the terrain and the swimming test
        // are in place before the node joins the tree.
        auto sub = std::make_unique<Submarino>();
        sub->heroe = motor::Ref<motor::Nodo3D>(s.heroe);
        sub->terreno = s.terreno;
        // The wake follows the hero's own animation.
        FiguraHeroe** heroe = &s.heroe;
        sub->nadando = [heroe] { return *heroe && (*heroe)->animacion() == "nadar"; };
        motor::Nodo& padre = s.vista ? static_cast<motor::Nodo&>(*s.vista) : m;
        s.submarino = static_cast<Submarino*>(padre.agregar(std::move(sub)));
    }

    liberar(s.laberinto);
    liberar(s.torre);
    const std::string id = s.mapa.texto("id");
    if (id == "laberinto") {
        s.laberinto = crear_en<Laberinto>(m);
        s.laberinto->terreno = s.terreno;
        CamaraJuego** cam = &s.camara;
        s.laberinto->sacudir = [cam](float f) {
            if (*cam) (*cam)->sacudir(f);
        };
        s.laberinto->cambio.conectar(&m, [&m](int fase) { _cambio_laberinto(m, fase); });
    } else if (empieza(id, "torre_") || empieza(id, "solo_") || empieza(id, "cripta_")) {
        s.torre = crear_en<Torre>(m);
        s.torre->terreno = s.terreno;
    }
}

void Lugares::_plantas(Mundo& m) {
    EstadoMundo& s = m.s;
    if (!s.plantas) s.plantas = crear_en<Plantas>(m);
    s.plantas->terreno = s.terreno;
    // The layer is emptied before the new list is asked for; in the other order this could wipe
    // plants already placed.
    s.plantas->poner(motor::Valor::nuevo_dic(), 0);
    m.recoleccion().cancelar();
    m.recoleccion().pedir_plantas();
}

void Lugares::_cambio_laberinto(Mundo& m, int fase) {
    EstadoMundo& s = m.s;
    // The walls may have moved across the walk: the same goal, a new path.
    if (!s.camino.empty()) {
        // Copied by value, because clear() destroys the element that back() refers to.
        const glm::ivec2 meta = s.camino.back();
        s.camino.clear();
        m.caminar_a(meta);
    }
    if (Minimapa* mm = m.superpuesto().minimapa()) {
        mm->mapa_actual = s.mapa.texto("id");
        mm->armar(s.terreno, &s.tema);
    }
    // Phase 0 redraws the map silently; only later phases are announced.
    if (fase > 0) m.chat_aviso.emitir("¡El laberinto cambió! Los muros y la salida se movieron.");
}

// A labyrinth whose phase is still negative has no layout and gives no line. With 12 seconds left
// in wave 2 of 5 the text reads "cambia en 12 s · tanda 2 de 5".
std::string Lugares::linea(const Mundo& m) {
    const EstadoMundo& s = m.s;
    if (s.laberinto && s.laberinto->fase >= 0)
        return motor::fmt("Laberinto · cambia en %d s · tanda %d de %d · la salida está del lado este",
                          s.laberinto->falta_s(), s.laberinto->ola, s.laberinto->olas);
    if (s.torre) return s.torre->linea();
    return "";
}

void Lugares::cuadro(Mundo& m, double dt) {
    // Written even when empty, which clears the line once the hero leaves such a place.
    if (Cartel* c = m.superpuesto().cartel()) c->linea_extra = linea(m);
    Encargos::cuadro(m, dt);
}

void Lugares::foto(Mundo& m) {
    EstadoMundo& s = m.s;
    const Ses* ses = Ses::uno();
    if (!ses) return;
    if (s.laberinto) {
        const motor::Valor lab = ses->yo.obtener("lab");
        // A snapshot without the record leaves the last known state standing.
        if (lab.es_dic()) s.laberinto->actualizar(lab);
    }
    if (s.torre) {
        const motor::Valor t = ses->yo.obtener("torre");
        if (t.es_dic()) s.torre->actualizar(t);
    }
}

}  // namespace velmora

namespace velmora {

bool Lugares::apuntar_antes(Mundo& m, glm::vec2 pantalla) {
    EstadoMundo& s = m.s;
    const motor::Camara3D* cam = s.camara ? s.camara->camara() : nullptr;
    if (!cam) return false;
    const glm::vec2 tam = m.acceso().tam_vista();
    int planta = -1;
    motor::Valor npc;
    if (s.plantas) planta = s.plantas->apuntar(cam, pantalla, tam, PLANTA_PX);
    if (planta < 0 && s.ciudad && !s.ciudad->escondido_quest().empty()) {
        npc = s.ciudad->apuntar(*cam, pantalla, tam, ESCONDIDO_PX);
        // The nearest NPC in reach is an ordinary one: the press is left to the later, wider
        // search in apuntar.
        if (npc.texto("role") != "escondido") return false;
    }
    if (planta < 0 && npc.vacio()) return false;
    // Former destinations are dropped only once something was hit, so a miss leaves them
    // untouched, and before the new walk is ordered, which would otherwise lose its own
    // destination.
    m.soltar_objetivo.emitir();
    s.npc_destino.clear();
    s.botin_destino = 0;
    s.planta_destino = -1;
    if (planta >= 0)
        m.recoleccion().ir_a_planta(planta);
    else
        m.habla().ir_al_npc(npc);
    return true;
}

// Does not stop at the first match: two entries sharing an id both get the call and the result is
// 2. An unknown id gives 0.
int Lugares::ir_al_npc(Mundo& m, const std::string& id) {
    int n = 0;
    const motor::Valor npcs = m.s.mapa.lista("npcs");
    for (std::size_t i = 0; i < npcs.tam(); ++i) {
        const motor::Valor npc = npcs.en(i);
        if (Habla::id_de(npc) != id) continue;
        m.habla().ir_al_npc(npc);
        ++n;
    }
    return n;
}

// Unlike apuntar_antes, the town search clears no earlier destination; Mando::_apretar has done so
// before calling.
bool Lugares::apuntar(Mundo& m, glm::vec2 pantalla) {
    EstadoMundo& s = m.s;
    const motor::Camara3D* cam = s.camara ? s.camara->camara() : nullptr;
    if (!cam) return false;
    if (apuntar_antes(m, pantalla)) return true;
    if (!s.ciudad) return false;
    const motor::Valor npc = s.ciudad->apuntar(*cam, pantalla, m.acceso().tam_vista());
    if (npc.vacio()) return false;
    m.habla().ir_al_npc(npc);
    return true;
}

}  // namespace velmora
