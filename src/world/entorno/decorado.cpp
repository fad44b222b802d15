/*
 * Fills the land around a moving centre with plants, props and grass, zone by zone. preparar picks
 * the models for the theme and settings; actualizar then finds the zones in reach, frees those
 * left behind and sends the missing ones to worker threads. The workers compute only transforms
 * and queue them under _mutex, and recoger turns them into mesh nodes within a time budget per
 * call. preparar must run before actualizar has any effect, and frenar must have waited for the
 * jobs before the terrain or this object goes away.
 */
#include "world/entorno/decorado.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalogo/arte.h"
#include "motor/animacion/modelo.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/recursos.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/materiales_entorno.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

// The text key shared by the zone, grass, request and distance tables; zone (3, 12) is "3,12". Two
// ints with signs need at most 24 bytes including the terminator, so the buffer cannot cut a key
// short.
std::string clave(int x, int z) {
    char b[32];
    std::snprintf(b, sizeof b, "%d,%d", x, z);
    return b;
}

bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

Decorado::Decorado() : motor::Nodo("Decorado") { poner_proceso(true); }

// The jobs hold this object's address and write to its queues, so they must end before the members
// are destroyed.
Decorado::~Decorado() { frenar(); }

motor::HilosTrabajo& Decorado::_pool() const { return _hilos ? *_hilos : motor::HilosTrabajo::global(); }

void Decorado::al_salir_arbol() { frenar(); }

// Blocks until the jobs still listed have ended. It must not be called with _mutex held: a job
// takes that lock to deliver its result, and the two would wait for each other. Delivered results
// stay in the queues.
void Decorado::frenar() {
    motor::HilosTrabajo& h = _pool();
    for (std::uint64_t id : _tareas) h.esperar(id);
    _tareas.clear();
}

bool Decorado::_existe_modelo(const std::string& nombre) const {
    const std::string ruta = "models/" + nombre + ".glb";
    // _existe and _cargar, when set, stand in for the resource lookup and the model loader.
    return _existe ? _existe(ruta) : motor::Recursos::global().existe(ruta);
}

// The first mesh node of the model's scene, depth first; none when the model
// does not exist, a warning when it cannot be loaded.
std::shared_ptr<motor::Malla> Decorado::_primera_malla(const std::string& nombre) const {
    if (!_existe_modelo(nombre)) return nullptr;
    const std::string ruta = "models/" + nombre + ".glb";
    auto modelo = _cargar ? _cargar(ruta) : motor::Modelo::cargar(ruta);
    std::shared_ptr<motor::Malla> malla = modelo ? modelo->primera_malla() : nullptr;
    if (!malla) motor::avisar("[decorado] falta el modelo " + nombre);
    return malla;
}

// Rebuilds the set of sown kinds and drops everything placed, requested or delivered before.
// _siembra, _alias, _mallas and _mallas_lod are filled together, one entry per kind, and share an
// index that the job results use too.
void Decorado::preparar(Terreno* t, std::string_view tema_id) {
    // Has to come first: a job still running could read the old terrain, or deliver lists ordered
    // by the old kinds after the queues were emptied.
    frenar();
    _terreno = t;
    _tema_id = std::string(tema_id);
    _siembra.clear();
    _alias.clear();
    _mallas.clear();
    _mallas_lod.clear();
    _malla_pasto.reset();

    const AjustesEntorno a = _leer_ajustes();
    _nivel = a.nivel;
    _leidos = a;
    const bool baja = a.nivel <= 0;
    // Theme trees are never used at level 0. At level 1 they are used except on mobile, which
    // needs level 2.
    const bool con_arboles = !baja && (!a.movil || a.nivel >= 2);
    for (const ReglaSiembra& r : Siembra::SIEMBRA) {
        if (baja && Siembra::solo_con_detalle(r.tipo)) continue;
        std::string modelo = r.tipo;
        if (con_arboles) {
            // The theme's model replaces the plain one only if its file exists, so a missing tree
            // falls back to the kind's own name.
            if (const char* m = Siembra::arbol_tema(tema_id, r.tipo); m && _existe_modelo(m)) modelo = m;
        }
        // Comes after the tree choice and so overrides it on the sea theme.
        if (tema_id == "sea") {
            if (const char* m = Siembra::submarino(r.tipo)) modelo = m;
        }
        std::shared_ptr<motor::Malla> malla, lod;
        if (empieza(modelo, "sub_")) {
            // The seaweed and coral meshes belong to the underwater ambience.
            if (mallas_submarinas) malla = mallas_submarinas(modelo);
            // Near and far share one mesh here, which tiene_malla_lejos reports as having no far
            // version.
            lod = malla;
        } else {
            malla = _primera_malla(modelo);
            if (_existe_modelo(modelo + "_lod")) lod = _primera_malla(modelo + "_lod");
            // Without a far model the near one serves both distances. At the low level it is the
            // reverse: the far mesh is also used up close.
            if (!lod)
                lod = malla;
            else if (baja)
                malla = lod;
        }
        // Keeps the kind's name, not the chosen model's. Lookups by kind and the salt therefore
        // stay the same when a theme swaps the model.
        SiembraActiva s{r.tipo, r.casilla, r.probabilidad, r.escala_min, r.escala_max, Siembra::sal_de(r.tipo)};
        _siembra.push_back(std::move(s));
        _alias.push_back(std::move(modelo));
        _mallas.push_back(std::move(malla));
        _mallas_lod.push_back(std::move(lod));
    }
    _malla_pasto = _primera_malla("pasto");

    // Earlier nodes were built with the old kinds and meshes, so they go now, and the request
    // tables are emptied so that the same zones can be asked for again.
    _liberar_zonas();
    _liberar_pasto();
    _pedidos.clear();
    _pasto_pedidos.clear();
    _lejos.clear();
    {
        std::lock_guard<std::mutex> l(_mutex);
        _listos.clear();
        _pasto_listos.clear();
    }
    // Zones on the map have indices from 0 up, so this value matches none of them and the next
    // actualizar does a full pass.
    _centro = {-9999, -9999};
    _pasto_centro = {-9999, -9999};
}

std::string Decorado::modelo(std::string_view tipo) const {
    // Only the kinds kept by the last preparar are searched; one skipped for the low level answers
    // as if unknown.
    for (std::size_t i = 0; i < _siembra.size(); ++i)
        if (_siembra[i].tipo == tipo) return _alias[i];
    return "";
}

bool Decorado::tiene_malla(std::string_view tipo) const {
    for (std::size_t i = 0; i < _siembra.size(); ++i)
        if (_siembra[i].tipo == tipo) return _mallas[i] != nullptr;
    return false;
}

bool Decorado::tiene_malla_lejos(std::string_view tipo) const {
    for (std::size_t i = 0; i < _siembra.size(); ++i)
        if (_siembra[i].tipo == tipo) return _mallas_lod[i] && _mallas_lod[i] != _mallas[i];
    return false;
}

const std::vector<motor::MallaInstanciada*>* Decorado::zona(int zx, int zz) const {
    auto it = _zonas.find(clave(zx, zz));
    // Null also for a zone that is requested but not yet placed. The pointer is good only until
    // that zone is released.
    return it == _zonas.end() ? nullptr : &it->second;
}

motor::MallaInstanciada* Decorado::zona_pasto(int zx, int zz) const {
    auto it = _pasto.find(clave(zx, zz));
    return it == _pasto.end() ? nullptr : it->second;
}

bool Decorado::lejos(int zx, int zz) const {
    auto it = _lejos.find(clave(zx, zz));
    // Searches with find because operator[] would add an entry for a zone merely asked about.
    return it != _lejos.end() && it->second;
}

int Decorado::cuantas() const {
    // Counts nodes, not plants: one for each grass zone and one for each kind present in a zone.
    int n = static_cast<int>(_pasto.size());
    for (const auto& [k, nodos] : _zonas) n += static_cast<int>(nodos.size());
    return n;
}

void Decorado::_liberar_zonas() {
    // The tables hold bare pointers to nodes handed over with agregar, so each node is released
    // before its entry is dropped.
    for (auto& [k, nodos] : _zonas)
        for (auto* n : nodos) soltar(n);
    _zonas.clear();
}

void Decorado::_liberar_pasto() {
    for (auto& [k, n] : _pasto) soltar(n);
    _pasto.clear();
}

// Keeps the job list from growing without end during a long walk. Only finished jobs are removed;
// the others stay listed so that frenar can still wait for them.
void Decorado::_podar() {
    if (static_cast<int>(_tareas.size()) < PODAR_DESDE) return;
    motor::HilosTrabajo& h = _pool();
    std::erase_if(_tareas, [&h](std::uint64_t id) {
        if (!h.terminada(id)) return false;
        h.esperar(id);
        return true;
    });
}

// A change of level alters which kinds and meshes are used, so everything is prepared again. Any
// other change of settings only resets the centres, which makes both passes below run even if the
// centre has not moved.
void Decorado::actualizar(glm::vec3 centro) {
    if (!_terreno) return;
    const AjustesEntorno a = _leer_ajustes();
    if (a.nivel != _nivel) {
        preparar(_terreno, _tema_id);
    } else if (!(a == _leidos)) {
        _leidos = a;
        _centro = {-9999, -9999};
        _pasto_centro = {-9999, -9999};
    }
    _actualizar_zonas(centro, a);
    _actualizar_pasto(centro, a);
}

void Decorado::_actualizar_zonas(glm::vec3 centro, const AjustesEntorno& a) {
    // The position is bounded before the cast, since converting a value outside the range of int
    // is undefined. floor keeps zones even across zero: -0.5 belongs to zone -1, where a plain
    // cast would give 0.
    const glm::ivec2 q(static_cast<int>(std::floor(posicion_leida(centro.x) / ZONA)),
                       static_cast<int>(std::floor(posicion_leida(centro.z) / ZONA)));
    // The work below is done only on entering another zone, not on every call.
    if (q == _centro) return;
    _centro = q;
    // Rounds up so that the square of zones covers the whole view distance: with zones of 32, a
    // distance of 100 gives 4. The lower limit of 1 keeps the neighbouring zones even at a tiny
    // distance.
    const int r = std::max(1, static_cast<int>(std::ceil(a.distancia / ZONA)));
    std::unordered_set<std::string> queridos;
    std::vector<glm::ivec2> faltan;
    for (int dz = -r; dz <= r; ++dz) {
        for (int dx = -r; dx <= r; ++dx) {
            const int zx = q.x + dx, zz = q.y + dz;
            // Skips zones that start beyond the map. One that starts inside and runs over the edge
            // is kept.
            if (zx < 0 || zz < 0 || zx * ZONA >= _terreno->ancho() || zz * ZONA >= _terreno->alto()) continue;
            std::string k = clave(zx, zz);
            // A zone already requested is not missing, otherwise each crossing would queue it
            // again while its job is pending. The key is moved away on the next line, so both
            // lookups have to come first.
            if (!_zonas.count(k) && !_pedidos.count(k)) faltan.push_back({zx, zz});
            queridos.insert(std::move(k));
        }
    }
    for (auto it = _zonas.begin(); it != _zonas.end();) {
        if (queridos.count(it->first)) {
            ++it;
            continue;
        }
        for (auto* n : it->second) soltar(n);
        _lejos.erase(it->first);
        it = _zonas.erase(it);
    }
    for (const glm::ivec2 z : faltan) {
        std::string k = clave(z.x, z.y);
        // Being further than LEJOS_DESDE on either axis is enough, so the near zones form a square
        // around the centre.
        _lejos[k] = std::abs(z.x - q.x) > LEJOS_DESDE || std::abs(z.y - q.y) > LEJOS_DESDE;
        _pedidos.insert(k);
        auto rejilla = _terreno->rejilla();
        _tareas.push_back(_pool().agregar(
            [this, t = _terreno, rejilla, tipos = _siembra, zx = z.x, zz = z.y, k = std::move(k)]() mutable {
                auto trans = Siembra::zona(*t, *rejilla, tipos, zx, zz);
                // The lock covers only the delivery; the transforms are computed before it, so
                // jobs do not hold each other up.
                std::lock_guard<std::mutex> l(_mutex);
                _listos.push_back({std::move(k), std::move(trans)});
            }));
        _podar();
    }
}

void Decorado::_actualizar_pasto(glm::vec3 centro, const AjustesEntorno& a) {
    // With grass turned off or no grass model, what is placed is removed and no new jobs are sent.
    if (a.pasto <= 0.0 || !_malla_pasto) {
        _liberar_pasto();
        _pasto_pedidos.clear();
        return;
    }
    const glm::ivec2 g(static_cast<int>(std::floor(centro.x / ZONA_PASTO)),
                       static_cast<int>(std::floor(centro.z / ZONA_PASTO)));
    if (g == _pasto_centro) return;
    _pasto_centro = g;
    std::unordered_set<std::string> queridos;
    std::vector<glm::ivec2> faltan;
    for (int dz = -RADIO_PASTO; dz <= RADIO_PASTO; ++dz) {
        for (int dx = -RADIO_PASTO; dx <= RADIO_PASTO; ++dx) {
            // Trims the square to a rough disc: offset (2, 1) gives 5 and stays, (2, 2) gives 8
            // and is dropped.
            if (dx * dx + dz * dz > 5) continue;
            const int zx = g.x + dx, zz = g.y + dz;
            if (zx < 0 || zz < 0 || zx * ZONA_PASTO >= _terreno->ancho() || zz * ZONA_PASTO >= _terreno->alto())
                continue;
            std::string k = clave(zx, zz);
            if (!_pasto.count(k) && !_pasto_pedidos.count(k)) faltan.push_back({zx, zz});
            queridos.insert(std::move(k));
        }
    }
    for (auto it = _pasto.begin(); it != _pasto.end();) {
        if (queridos.count(it->first)) {
            ++it;
            continue;
        }
        soltar(it->second);
        it = _pasto.erase(it);
    }
    for (const glm::ivec2 z : faltan) {
        std::string k = clave(z.x, z.y);
        _pasto_pedidos.insert(k);
        auto rejilla = _terreno->rejilla();
        _tareas.push_back(
            _pool().agregar([this, t = _terreno, rejilla, d = a.pasto, zx = z.x, zz = z.y, k = std::move(k)]() mutable {
                auto reales = Siembra::pasto(*t, *rejilla, zx, zz, d);
                std::lock_guard<std::mutex> l(_mutex);
                _pasto_listos.push_back({std::move(k), std::move(reales)});
            }));
        _podar();
    }
}

void Decorado::procesar(double /*delta*/) { recoger(); }

// Takes delivered results in order of arrival and places them until the time is spent. The clock
// is read before each piece, so one piece may run past the limit, and what remains waits for the
// next call.
void Decorado::recoger() {
    {
        std::lock_guard<std::mutex> l(_mutex);
        // Ends the larger loading budget once no zone is pending and both queues are empty. The
        // queues are shared with the jobs, hence the lock.
        if (apurado && _pedidos.empty() && _listos.empty() && _pasto_listos.empty()) apurado = false;
    }
    const AjustesEntorno a = _leer_ajustes();
    const double b_us = (apurado ? MS_CARGANDO : MS_POR_CUADRO) * 1000.0;
    auto ahora = [this] { return _reloj_us ? _reloj_us() : motor::Reloj::us(); };
    const std::int64_t t0 = ahora();
    while (static_cast<double>(ahora() - t0) < b_us) {
        ListoZona l;
        {
            // Held only to take one result out. Building the nodes happens after the lock is
            // released, so jobs can deliver meanwhile.
            std::lock_guard<std::mutex> g(_mutex);
            if (_listos.empty()) break;
            l = std::move(_listos.front());
            _listos.pop_front();
        }
        _pedidos.erase(l.clave);
        _colocar_zona(std::move(l), a);
    }
    // Measured from the same start as the zones, so time they used counts against the grass. With
    // a share of 0.5 and a budget of 4000 µs, no grass piece starts after 2000 µs.
    while (static_cast<double>(ahora() - t0) < PARTE_PASTO * b_us) {
        ListoPasto l;
        {
            std::lock_guard<std::mutex> g(_mutex);
            if (_pasto_listos.empty()) break;
            l = std::move(_pasto_listos.front());
            _pasto_listos.pop_front();
        }
        _pasto_pedidos.erase(l.clave);
        _colocar_pasto(std::move(l), a);
    }
}

// Makes one instanced node for each kind that has both positions and a mesh in this zone. Nodes
// already stored under the key are released first, or they would stay in the scene with nothing
// pointing to them.
void Decorado::_colocar_zona(ListoZona&& l, const AjustesEntorno& a) {
    const bool lejos = _lejos.count(l.clave) && _lejos[l.clave];
    if (auto it = _zonas.find(l.clave); it != _zonas.end())
        for (auto* n : it->second) soltar(n);
    std::vector<motor::MallaInstanciada*> nodos;
    // The k-th list belongs to the k-th kind of _siembra, which is why preparar discards older
    // results when it rebuilds the kinds.
    for (std::size_t k = 0; k < l.por_tipo.size() && k < _siembra.size(); ++k) {
        const std::vector<float>& reales = l.por_tipo[k];
        std::shared_ptr<motor::Malla> malla = lejos && _mallas_lod[k] ? _mallas_lod[k] : _mallas[k];
        if (reales.empty() || !malla) continue;
        const std::string& alias = _alias[k];
        Arte* arte = _arte_propio ? _arte : Arte::uno();
        std::shared_ptr<motor::Material> mat;  // none: the model's own materials ("ph_", "sfa_")
        if (alias == "sub_alga") {
            mat = material_alga ? material_alga() : MaterialesEntorno::receta(arte, "planta", lejos);
        } else if (alias == "sub_coral") {
            mat = MaterialesEntorno::receta(arte, "coral", lejos);
        } else if (!empieza(alias, "ph_") && !empieza(alias, "sfa_")) {
            // The recipe follows the kind rather than the model shown in its place.
            mat = MaterialesEntorno::receta(arte, Siembra::receta(_siembra[k].tipo), lejos);
        }
        bool sombra = a.sombras && !lejos && alias != "sub_alga";
        // Models with the "sfa_" prefix cast shadows only from level 2 up.
        if (empieza(alias, "sfa_") && _nivel < 2) sombra = false;
        auto n = std::make_unique<motor::MallaInstanciada>(_siembra[k].tipo + " " + l.clave);
        // On a software renderer a near zone casts the far mesh's shadow.
        if (sombra && a.software && _mallas_lod[k] && _mallas_lod[k] != malla) {
            n->poner_malla_lejos(_mallas_lod[k], 0.0f);
            n->poner_sombra_lejos(true);
        }
        n->poner_malla(std::move(malla));
        n->poner_material(std::move(mat));
        n->poner_transformaciones(reales);
        n->poner_proyecta_sombra(sombra);
        // A quarter of a zone is added to the view distance: 100 with zones of 32 gives 108.
        n->poner_fin_visibilidad(static_cast<float>(a.distancia + ZONA * 0.25));
        nodos.push_back(static_cast<motor::MallaInstanciada*>(agregar(std::move(n))));
    }
    // Stored even when no node was made. The empty entry marks the zone as done, otherwise each
    // later pass would request it again.
    _zonas[l.clave] = std::move(nodos);
}

// Grass is a single mesh and recipe per zone, never casts shadows, and gets its node even if the
// list of transforms is empty.
void Decorado::_colocar_pasto(ListoPasto&& l, const AjustesEntorno& /*a*/) {
    if (auto it = _pasto.find(l.clave); it != _pasto.end()) soltar(it->second);
    auto n = std::make_unique<motor::MallaInstanciada>("pasto " + l.clave);
    n->poner_malla(_malla_pasto);
    n->poner_material(MaterialesEntorno::receta(_arte_propio ? _arte : Arte::uno(), "pasto"));
    n->poner_transformaciones(l.reales);
    n->poner_proyecta_sombra(false);
    _pasto[l.clave] = static_cast<motor::MallaInstanciada*>(agregar(std::move(n)));
}

}  // namespace velmora
