/*
 * Counts the drawn surfaces of the scene by branch, and measures over many frames what its parts
 * cost in draw calls and frame time. The measurements form a chain of callbacks: a step changes
 * one node's state, waits some frames, and hands the number to a lambda that undoes the change and
 * starts the next step. Loop state such as the index and sums travels in the lambdas' captures,
 * and _midiendo keeps a second chain from starting. Nodes are held as plain pointers throughout,
 * so they must stay alive until the chain ends.
 */
#include "world/mundo/medidas.h"

#include <algorithm>
#include <map>
#include <memory>

#include <glm/geometric.hpp>

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/particulas.h"
#include "motor/escena3d/sprite3d.h"
#include "motor/escena3d/vista3d.h"
#include "world/actores/entidades.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/decorado.h"
#include "world/entorno/terreno.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mundo.h"

namespace velmora {

namespace {

// What a geometry node draws: -1 when it is no geometry (or draws nothing).
int superficies(const motor::Nodo& n, const motor::Camara3D* cam) {
    if (const auto* im = dynamic_cast<const motor::InstanciaMalla*>(&n)) {
        if (!im->malla()) return 1;
        // The distance is taken to the node's origin, not to the edge of its mesh, so a huge mesh
        // centred 201 m away is left out. Without a camera nothing is skipped for distance.
        if (cam && glm::distance(im->posicion_global(), cam->posicion_global()) > Medidas::LEJOS_M) return -1;
        return static_cast<int>(im->malla()->num_superficies());
    }
    if (const auto* mi = dynamic_cast<const motor::MallaInstanciada*>(&n)) {
        if (!mi->malla()) return 1;
        // Surfaces are counted once however many instances there are: 500 instances of a
        // two-surface mesh add 2.
        return mi->cuenta() == 0 ? -1 : static_cast<int>(mi->malla()->num_superficies());
    }
    if (dynamic_cast<const motor::Sprite3D*>(&n) || dynamic_cast<const motor::EmisorParticulas*>(&n)) return 1;
    return -1;
}

}  // namespace

Medidas::Medidas(Mundo& m) : _m(m) {
    // The 3D view and the 2D layers keep separate statistics, so the total is their sum; with no
    // view the 3D share is 0.
    llamadas = [this] {
        const int tres = _m.s.vista ? _m.s.vista->estadisticas().llamadas : 0;
        return tres + motor::SistemaCapas::global().estadisticas().llamadas;
    };
    reloj_us = [] { return motor::Reloj::us(); };
}

// ------------------------------------------------------------------ surfaces by branch

std::vector<std::pair<std::string, int>> Medidas::contar_dibujos() {
    const motor::Camara3D* cam = _m.s.camara ? _m.s.camara->camara() : nullptr;
    std::map<std::string, int> ramas;
    _m.recorrer([&](motor::Nodo& n) {
        if (&n == &_m || !n.visible_en_arbol()) return;
        const int k = superficies(n, cam);
        if (k < 0) return;
        // The branch: the first node below the scene (below the 3D view for the world's nodes).
        const motor::Nodo* rama = &n;
        const motor::Nodo* antes = nullptr;
        // Climbs until the parent is the scene; antes trails one step behind and ends as the child
        // through which the climb reached rama. It stays null when the node itself hangs directly
        // from the scene.
        while (rama->padre() && rama->padre() != &_m) {
            antes = rama;
            rama = rama->padre();
        }
        // Without this step all world geometry would fall under the view's single name. For a mesh
        // at scene > view > town > house, the climb ends on the view with antes on the town, so
        // the surfaces count for the town.
        if (rama == _m.s.vista && antes) {
            rama = antes;
            for (const motor::Nodo* p = &n; p && p->padre() != _m.s.vista; p = p->padre()) rama = p->padre();
        }
        // Keyed by name, so branches that share a name are added together.
        ramas[rama->nombre()] += k;
    });
    std::vector<std::pair<std::string, int>> r(ramas.begin(), ramas.end());
    // The map yields names in alphabetical order and the sort is stable, so branches with equal
    // counts keep that order from run to run.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (std::size_t i = 0; i < r.size() && i < MAS_RAMAS; ++i)
        motor::imprimir("[contar] " + r[i].first + " " + std::to_string(r[i].second));
    return r;
}

// ------------------------------------------------------------------ over frames

void Medidas::medir(std::function<void()> listo) {
    // A call during a run is dropped, and its listo is never called.
    if (_midiendo) return;
    _midiendo = true;
    _partes([this, listo = std::move(listo)] {
        _proc([this, listo] {
            // The flags change before listo runs, so listo already sees the measurement as
            // finished and may start another.
            _midiendo = false;
            _hecho = true;
            if (listo) listo();
        });
    });
}

// Runs `cada` at each of the next n frame steps, after one more that lets the
// last change be drawn, then `luego`.
void Medidas::_esperar_cuadros(int n, std::function<void()> cada, std::function<void()> luego) {
    motor::Arbol* a = _m.arbol();
    // Without a tree no frames will come, so luego runs at once with no samples taken; both
    // measuring methods then report 0 and the chain still reaches its end.
    if (!a) {
        if (luego) luego();
        return;
    }
    auto k = std::make_shared<int>(-1);
    a->agregar_avance(
        [k, n, cada = std::move(cada), luego = std::move(luego)](double, double) {
            // The counter starts at -1, so the first step only raises it to 0 and samples nothing.
            // With n = 12, cada runs on steps 2 to 13, and the last of these calls luego and
            // returns false to end the callback.
            if ((*k)++ < 0) return true;
            cada();
            if (*k < n) return true;
            if (luego) luego();
            return false;
        },
        &_m, true);
}

// The mean draw calls of the next 12 drawn frames.
void Medidas::_medir_dibujos(Medida luego) {
    auto suma = std::make_shared<double>(0.0);
    _esperar_cuadros(
        CUADROS_DIBUJO, [this, suma] { *suma += llamadas ? llamadas() : 0; },
        [suma, luego = std::move(luego)] { luego(*suma / CUADROS_DIBUJO); });
}

// The 16th smallest of the next 30 frame times, in ms.
void Medidas::_medir_tiempo(Medida luego) {
    // 31 instants give 30 gaps. Taking a middle value instead of the mean keeps one long hitch,
    // say 80 ms among frames of 16 ms, from shifting the result.
    auto marcas = std::make_shared<std::vector<std::int64_t>>();
    _esperar_cuadros(
        CUADROS_TIEMPO + 1, [this, marcas] { marcas->push_back(reloj_us ? reloj_us() : 0); },
        [marcas, luego = std::move(luego)] {
            std::vector<double> t;
            for (std::size_t i = 1; i < marcas->size(); ++i) t.push_back(((*marcas)[i] - (*marcas)[i - 1]) / 1000.0);
            std::sort(t.begin(), t.end());
            luego(t.size() > CUADROS_TIEMPO / 2 ? t[CUADROS_TIEMPO / 2] : 0.0);
        });
}

// ---- draw calls by part

void Medidas::_partes(std::function<void()> luego) {
    _medir_dibujos([this, luego = std::move(luego)](double base) mutable {
        // Layers that are already hidden are left out, since the restore at the end shows whatever
        // is in this list.
        std::vector<motor::Nodo*> capas;
        for (motor::Nodo* n : _m.hijos())
            if (dynamic_cast<motor::Capa*>(n) && n->visible()) capas.push_back(n);
        for (motor::Nodo* c : capas) c->poner_visible(false);
        _medir_dibujos([this, capas, base, luego = std::move(luego)](double mundo) mutable {
            motor::imprimir(motor::fmt("[partes] total %.0f  interfaz %.0f  mundo %.0f", base, base - mundo, mundo));
            _partes_capas(std::move(capas), 0, base, mundo, std::move(luego));
        });
    });
}

// Shows one layer at a time over the bare world, so its cost is the calls with it less mundo: 58
// against 50 prints 8. The layer is hidden again before the next one is tried.
void Medidas::_partes_capas(std::vector<motor::Nodo*> capas, std::size_t i, double base, double mundo,
                            std::function<void()> luego) {
    if (i == capas.size()) {
        // The layers must be back before the world parts are measured, because those are compared
        // with base, which was taken with the interface showing.
        for (motor::Nodo* c : capas) c->poner_visible(true);
        return _partes_mundo(0, base, std::move(luego));
    }
    motor::Nodo* c = capas[i];
    c->poner_visible(true);
    _medir_dibujos([this, capas = std::move(capas), i, base, mundo, luego = std::move(luego)](double con) mutable {
        motor::Nodo* c = capas[i];
        c->poner_visible(false);
        if (con - mundo > CAPA_MIN)
            motor::imprimir(motor::fmt("[partes] ui:%s %.0f", c->nombre().c_str(), con - mundo));
        _partes_capas(std::move(capas), i + 1, base, mundo, std::move(luego));
    });
}

// Works the other way round from the layers: everything stays visible except one part, and its
// cost is what base loses. With base 900 and 650 calls without the town, the town cost 250.
void Medidas::_partes_mundo(std::size_t i, double base, std::function<void()> luego) {
    const EstadoMundo& s = _m.s;
    const std::pair<const char*, motor::Nodo*> partes[] = {
        {"decorado", s.decorado}, {"ciudad", s.ciudad}, {"terreno", s.terreno}, {"entidades", _m.actores().actores()},
        {"heroe", s.heroe},
    };
    while (i < std::size(partes) && !partes[i].second) ++i;
    if (i == std::size(partes)) return luego();
    motor::Nodo* n = partes[i].second;
    const std::string nombre = partes[i].first;
    // The earlier visibility is put back, not simply true, so a part that was hidden stays hidden
    // and shows a cost near 0.
    const bool visible = n->visible();
    n->poner_visible(false);
    _medir_dibujos([this, i, base, n, nombre, visible, luego = std::move(luego)](double sin) mutable {
        n->poner_visible(visible);
        motor::imprimir(motor::fmt("[partes] %s %.0f", nombre.c_str(), base - sin));
        _partes_mundo(i + 1, base, std::move(luego));
    });
}

// ---- frame time by node

void Medidas::_proc(std::function<void()> luego) {
    std::vector<motor::Nodo*> nodos = _m.hijos();
    // The scene is skipped among the root's children because it is added once by itself below;
    // twice in the list, it would be measured twice.
    if (motor::Arbol* a = _m.arbol(); a && a->raiz())
        for (motor::Nodo* n : a->raiz()->hijos())
            if (n != &_m) nodos.push_back(n);
    nodos.push_back(&_m);
    // A node whose per-frame work is already off costs nothing: it is not measured.
    std::erase_if(nodos, [](const motor::Nodo* n) { return !n->procesa(); });
    _medir_tiempo([this, nodos = std::move(nodos), luego = std::move(luego)](double total) mutable {
        motor::imprimir(motor::fmt("[proc] total %.2f ms", total));
        _proc_nodo(std::move(nodos), 0, std::move(luego));
    });
}

void Medidas::_proc_nodo(std::vector<motor::Nodo*> nodos, std::size_t i, std::function<void()> luego) {
    if (i == nodos.size()) return luego();
    _proc_pasada(std::move(nodos), i, 0, 0.0, std::move(luego));
}

// One pass of (with, without) for node i; after three its share is the mean difference.
void Medidas::_proc_pasada(std::vector<motor::Nodo*> nodos, std::size_t i, int hechas, double suma,
                           std::function<void()> luego) {
    // Read before the lambda below takes the vector by move.
    motor::Nodo* n = nodos[i];
    if (hechas == PASADAS) {
        const double parte = suma / PASADAS;
        if (parte > PROC_MIN) motor::imprimir(motor::fmt("[proc] %s %.2f ms", n->nombre().c_str(), parte));
        return _proc_nodo(std::move(nodos), i + 1, std::move(luego));
    }
    // The times with and without the node are taken back to back, so a slow drift in load weighs
    // on both alike. Differences of 0.2, 0.3 and 0.1 ms sum to 0.6 and give a share of 0.2 ms,
    // enough to be printed.
    _medir_tiempo([this, nodos = std::move(nodos), i, hechas, suma, n, luego = std::move(luego)](double con) mutable {
        n->poner_proceso(false);
        _medir_tiempo(
            [this, nodos = std::move(nodos), i, hechas, suma, n, con, luego = std::move(luego)](double sin) mutable {
                // Turning the work back on is right for every node here, because _proc removed
                // those that had it off.
                n->poner_proceso(true);
                _proc_pasada(std::move(nodos), i, hechas + 1, suma + con - sin, std::move(luego));
            });
    });
}

}  // namespace velmora
