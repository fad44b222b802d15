// Terreno's ground chunks: the wanted set around the centre, the worker
// tasks that build the arrays and the per-frame placing of finished ones.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalogo/arte.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/materiales_entorno.h"
#include "world/entorno/terreno.h"

namespace velmora {

// At most 24 bytes are used: two 11-character ints, a comma and the terminator. _colocar() parses
// this format back, so both must change together.
std::string Terreno::clave(int cx, int cz) {
    char b[32];
    std::snprintf(b, sizeof b, "%d,%d", cx, cz);
    return b;
}

// The rock test comes first because it outranks the weights: one steep vertex, or normals that
// don't match the positions in number, gives 3.
int Terreno::capas_usadas(const motor::ArreglosMalla& a) {
    // The ground's rock layer starts where the normal's height falls below 0.8;
    // a mix of unit normals all above it stays above it.
    bool roca = a.normales.size() != a.posiciones.size();
    // The limit of 0.801 leaves a small margin over the 0.8 threshold, and scaling by the length
    // allows for normals that aren't unit vectors.
    for (const glm::vec3& n : a.normales)
        if (roca || n.y < 0.801f * glm::length(n)) {
            roca = true;
            break;
        }
    if (roca) return 3;
    if (a.uv2.size() != a.posiciones.size()) return a.uv2.empty() ? 1 : 2;
    bool pasto = true, piso = !a.uv2.empty();
    // Every vertex must agree: weights (0, 0) throughout give 1 and (0, 1) throughout give
    // SOLO_PISO, but one of each clears both flags and gives 2.
    for (const glm::vec2& w : a.uv2) {
        pasto = pasto && w.x <= 0.0f && w.y <= 0.0f;
        piso = piso && w.x <= 0.0f && w.y >= 1.0f;
    }
    return pasto ? 1 : piso ? Arte::SOLO_PISO : 2;
}

// Task ids belong to the pool that issued them, so the pool must not be swapped while _tareas
// still holds ids.
motor::HilosTrabajo& Terreno::_pool() const { return _hilos ? *_hilos : motor::HilosTrabajo::global(); }

AjustesEntorno Terreno::_leer_ajustes() const { return _ajustes ? _ajustes() : AjustesEntorno::del_juego(); }

int Terreno::total_trozos() const {
    if (_ancho <= 0 || _alto <= 0) return 0;
    // Rounds up per side: 64 tiles make 4 chunks, 65 make 5.
    return std::max(1, ((_ancho + CASILLAS - 1) / CASILLAS) * ((_alto + CASILLAS - 1) / CASILLAS));
}

motor::InstanciaMalla* Terreno::trozo(int cx, int cz) const {
    auto it = _trozos.find(clave(cx, cz));
    return it == _trozos.end() ? nullptr : it->second;
}

int Terreno::subdivisiones(int cx, int cz) const {
    auto it = _sub_de.find(clave(cx, cz));
    return it == _sub_de.end() ? 0 : it->second;
}

std::size_t Terreno::listos() const {
    std::lock_guard<std::mutex> l(_mutex);
    return _listos.size();
}

// The water material is built from _tema, so the theme colours must be set before this runs.
void Terreno::_tomar_materiales(const motor::Valor& mapa) {
    _tema_id = mapa.texto("theme", "meadow");
    if (_tema_id.empty()) _tema_id = "meadow";
    // The flag, not the pointer, decides: an injected null Arte stays null instead of falling back
    // to the running one.
    Arte* arte = _arte_propio ? _arte : Arte::uno();
    _material = MaterialesEntorno::suelo(arte, _tema_id);
    for (int k = 0; k < 3; ++k) _material_llano[k] = MaterialesEntorno::suelo(arte, _tema_id, k);
    _mat_agua = MaterialesEntorno::agua(arte, _tema);
}

void Terreno::frenar() {
    motor::HilosTrabajo& h = _pool();
    for (std::uint64_t id : _tareas) h.esperar(id);
    _tareas.clear();
}

// Queued tasks hold a raw pointer to this node, so they are waited for when it leaves the tree.
void Terreno::al_salir_arbol() { frenar(); }

// Tasks must have finished before this: one still running would append its old chunk after the
// list is cleared.
void Terreno::_olvidar_trozos() {
    for (auto& [k, n] : _trozos) soltar(n);
    _trozos.clear();
    _sub_de.clear();
    _pedidos.clear();
    {
        std::lock_guard<std::mutex> l(_mutex);
        _listos.clear();
    }
    // An impossible centre keeps the next actualizar() from returning early, so the chunks are
    // asked for again.
    _centro = {-9999, -9999};
}

void Terreno::actualizar(glm::vec3 centro_mundo) {
    // A centre from a huge or broken position still names a chunk (far from the map).
    const glm::ivec2 c(static_cast<int>(std::floor(posicion_leida(centro_mundo.x) / CASILLAS)),
                       static_cast<int>(std::floor(posicion_leida(centro_mundo.z) / CASILLAS)));
    const AjustesEntorno a = _leer_ajustes();
    if (c == _centro && a == _leidos) return;
    _centro = c;
    _leidos = a;
    const int r = std::max(0, static_cast<int>(std::ceil(a.distancia / CASILLAS)));
    const int columnas = _ancho > 0 ? (_ancho + CASILLAS - 1) / CASILLAS : 0;
    const int filas = _alto > 0 ? (_alto + CASILLAS - 1) / CASILLAS : 0;

    std::unordered_set<std::string> queridos;
    std::vector<std::pair<int, glm::ivec2>> faltan;  // squared distance, chunk
    for (int dz = -r; dz <= r; ++dz) {
        for (int dx = -r; dx <= r; ++dx) {
            // Trims the square to a disc slightly wider than r: with r = 2 the limit is 6, so
            // offset (2, 1) stays (5) and (2, 2) goes (8).
            if (dx * dx + dz * dz > r * r + r) continue;
            const int cx = c.x + dx, cz = c.y + dz;
            if (cx < 0 || cz < 0 || cx >= columnas || cz >= filas) continue;
            std::string k = clave(cx, cz);
            // Chunks already requested are skipped too, or they would be built twice. This check
            // needs k before the next line moves it.
            if (!_trozos.count(k) && !_pedidos.count(k)) faltan.push_back({dx * dx + dz * dz, {cx, cz}});
            queridos.insert(std::move(k));
        }
    }
    for (auto it = _trozos.begin(); it != _trozos.end();) {
        if (queridos.count(it->first)) {
            ++it;
            continue;
        }
        soltar(it->second);
        // Uses the key held by the iterator, so it must come before the erase from _trozos.
        _sub_de.erase(it->first);
        it = _trozos.erase(it);
    }
    // The order of requests is the order of queueing; equal distances keep their scan order, row
    // by row.
    std::stable_sort(faltan.begin(), faltan.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& f : faltan) _pedir(f.second.x, f.second.y);
}

void Terreno::_pedir(int cx, int cz) {
    std::string k = clave(cx, cz);
    _pedidos.insert(k);
    const int dx = cx - _centro.x, dz = cz - _centro.y;
    // Compares squares: offset (3, 0) gives 9 and stays fine, (3, 1) gives 10 and is coarse.
    const bool lejos = dx * dx + dz * dz > LEJOS_DESDE * LEJOS_DESDE;
    const AjustesEntorno a = _leer_ajustes();
    const int sub = (lejos || a.web || a.movil) ? 1 : SUB;
    // A ground without relief never reads its tangents: they are neither made nor sent.
    const auto* ms = dynamic_cast<const motor::MaterialShader*>(_material.get());
    // When the material isn't a MaterialShader or doesn't set the value, tangents are made.
    const bool tangentes = !ms || ms->real("fuerza_relieve", 1.0f) > 0.0f;
    // The task keeps the grid snapshot of this moment alive while it runs.
    std::shared_ptr<const RejillaCasillas> rejilla = _rejilla;
    _tareas.push_back(_pool().agregar([this, rejilla, cx, cz, sub, tangentes, k = std::move(k)]() mutable {
        // Built outside the lock, so workers and the main thread only wait for each other during
        // the append.
        PartesTrozo p = MallaTrozo::construir(*this, *rejilla, cx, cz, sub, tangentes);
        std::lock_guard<std::mutex> l(_mutex);
        _listos.push_back({std::move(k), sub, std::move(p)});
    }));
    _podar_tareas();
}

void Terreno::_podar_tareas() {
    if (static_cast<int>(_tareas.size()) < PODAR_DESDE) return;
    motor::HilosTrabajo& h = _pool();
    // Waits only on ids already reported finished, so pruning never stalls on a running task; the
    // others stay for frenar().
    std::erase_if(_tareas, [&h](std::uint64_t id) {
        if (!h.terminada(id)) return false;
        h.esperar(id);
        return true;
    });
}

void Terreno::procesar(double /*delta*/) { recoger(); }

void Terreno::recoger() {
    // A key stays in _pedidos until its result is taken from the ready list, so chunks still being
    // built keep the hurry on.
    if (apurado && _pedidos.empty() && listos() == 0) apurado = false;
    const AjustesEntorno a = _leer_ajustes();
    const double presupuesto_ms = apurado ? MS_CARGANDO : (a.movil ? MS_POR_CUADRO_MOVIL : MS_POR_CUADRO);
    auto ahora = [this] { return _reloj_us ? _reloj_us() : motor::Reloj::us(); };
    const std::int64_t t0 = ahora();
    // The budget is checked before each chunk, not during it: at 1.5 ms apiece, a 4 ms budget
    // starts three and ends at 4.5 ms.
    while (static_cast<double>(ahora() - t0) < presupuesto_ms * 1000.0) {
        Listo l;
        {
            std::lock_guard<std::mutex> g(_mutex);
            if (_listos.empty()) return;
            l = std::move(_listos.front());
            _listos.pop_front();
        }
        _pedidos.erase(l.clave);
        _colocar(std::move(l));
    }
}

void Terreno::_colocar(Listo&& l) {
    int cx = 0, cz = 0;
    if (std::sscanf(l.clave.c_str(), "%d,%d", &cx, &cz) != 2) {
        motor::avisar("[terreno] clave de trozo no válida: " + l.clave);
        return;
    }
    auto malla = std::make_shared<motor::Malla>();
    // Drawn from the GPU only: the heights are the terrain's, not the chunk's arrays.
    malla->poner_soltar_tras_subir(true);
    if (!l.partes.suelo.vacio()) {
        // Must be read before the arrays are moved into the mesh. Results 0 to 2 index
        // _material_llano; 3, or an empty slot, takes the full material.
        const int capas = capas_usadas(l.partes.suelo);
        const auto& m = capas < 3 && _material_llano[capas] ? _material_llano[capas] : _material;
        malla->agregar_superficie(std::move(l.partes.suelo), m, "suelo");
    }
    if (!l.partes.agua.vacio() && !_tema.bajo_agua)
        malla->agregar_superficie(std::move(l.partes.agua), _mat_agua, "agua");
    // A result for a chunk placed meanwhile replaces it.
    if (auto it = _trozos.find(l.clave); it != _trozos.end()) soltar(it->second);
    // A node is made even when neither surface was added, so the chunk counts as placed and isn't
    // requested again.
    auto nodo = std::make_unique<motor::InstanciaMalla>("trozo " + l.clave);
    nodo->poner_malla(std::move(malla));
    // Chunk (2, 1) sits at x = 32, z = 16.
    nodo->poner_posicion({static_cast<float>(CASILLAS * cx), 0.0f, static_cast<float>(CASILLAS * cz)});
    nodo->poner_proyecta_sombra(false);
    nodo->poner_suelo(true);  // drawn after what stands on it
    // The tree owns the node and the map keeps a plain pointer, so releasing a node must go with
    // dropping or replacing its entry.
    _trozos[l.clave] = static_cast<motor::InstanciaMalla*>(agregar(std::move(nodo)));
    _sub_de[l.clave] = l.sub;
}

}  // namespace velmora
