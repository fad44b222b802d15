/*
 * Builds the town as instanced meshes from a plan traced over the terrain, and tells the camera
 * which points its buildings hide. `armar` clears everything and builds anew, while
 * `_armar_mallas` redoes just the meshes and the planned occluders; the frame update reaches it
 * through `seguir_nivel` when the graphics settings change. Occluders live in _tapan, planned ones
 * first and added ones after; `acercar_tapan` copies the near ones to _cerca, the only list `tapa`
 * searches. The frame update also fades the murmur in and out with the camera's distance and view.
 */
#include "world/entorno/ciudad.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/catalogo/arte.h"
#include "core/cfg.h"
#include "motor/animacion/modelo.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "motor/sonido/emisor_sonido.h"
#include "world/actores/figura.h"
#include "world/entorno/materiales_entorno.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A copy of a realistic-set mesh with its standard materials made matte.
std::shared_ptr<motor::Malla> mate(const motor::Malla& m) {
    auto r = std::make_shared<motor::Malla>();
    r->poner_soltar_tras_subir(m.soltar_tras_subir());  // like the model's own, kept on the GPU only
    for (std::size_t i = 0; i < m.num_superficies(); ++i) {
        std::shared_ptr<motor::Material> mat = m.material(i);
        if (auto* e = dynamic_cast<motor::MaterialEstandar*>(mat.get())) {
            // The material belongs to the loaded model, so a copy is edited; changing it in place
            // would alter every other user of it.
            auto c = e->copia_estandar();
            auto& p = c->editar();
            p.metalico = 0.0f;
            p.aspereza = 0.9f;
            if (p.textura_albedo) {
                // Using the albedo as a weak glow keeps some of the surface's colour where little
                // light reaches it.
                p.emision_activa = true;
                p.textura_emision = p.textura_albedo;
                p.emision = glm::vec3(1.0f);
                p.energia_emision = 0.32f;
            }
            mat = std::move(c);
        }
        r->agregar_superficie(m.arreglos(i), std::move(mat), m.nombre_superficie(i));
    }
    return r;
}

}  // namespace

Ciudad::Ciudad() : motor::Nodo3D("Ciudad") { poner_proceso(true); }

Ciudad::~Ciudad() = default;

bool Ciudad::realista() { return realista(AjustesEntorno::del_juego()); }

// The flag decides, not the pointer, so an art source deliberately set to null isn't replaced by
// the running one.
Arte* Ciudad::_arte_uso() const { return _arte_propio ? _arte : Arte::uno(); }

bool Ciudad::_existe_recurso(const std::string& ruta) const {
    return _existe ? _existe(ruta) : motor::Recursos::global().existe(ruta);
}

std::shared_ptr<motor::Malla> Ciudad::_primera_malla(const std::string& nombre) const {
    const std::string ruta = "models/" + nombre + ".glb";
    // Looking first makes an absent model, such as a piece without a far version, a plain null
    // with no load attempted.
    if (!_existe_recurso(ruta)) return nullptr;
    auto modelo = _cargar ? _cargar(ruta) : motor::Modelo::cargar(ruta);
    std::shared_ptr<motor::Malla> malla = modelo ? modelo->primera_malla() : nullptr;
    return malla;
}

void Ciudad::_vaciar() {
    for (auto* m : _mallas) soltar(m);
    _mallas.clear();
    _nombres.clear();
    _instancias = 0;
    _tapan.clear();
    _tapan_plano = 0;
    _velos.clear();
    _cerca.clear();
    // The far-off centre and the dirty flag make the next `acercar_tapan` refill the list wherever
    // the camera is.
    _cerca_en = {1e9f, 1e9f};
    _cerca_sucia = true;
    for (auto* a : _aguas) soltar(a);
    _aguas.clear();
    if (_murmullo) _murmullo->detener();
    _murmullo.reset();
    _vol_murmullo = 0.0;
    _murmullo_t = 0.0;
    for (auto& f : _figuras)
        if (Figura* p = f.get()) soltar(p);
    _figuras.clear();
    _spots.clear();
    _escondido.reiniciar();
}

void Ciudad::armar(Terreno* t, const motor::Valor& mapa) {
    _terreno = t;
    _mapa = mapa;
    _vaciar();
    // Without terrain the town stays empty, and `seguir_nivel` then has nothing to rebuild.
    if (!t) return;
    const PlanoCiudad::Plano plano = _armar_mallas(_leer_ajustes());
    // The water runs even when the fountain's stone is missing.
    if (auto it = plano.find("fuente"); it != plano.end())
        for (const Colocacion& c : it->second) _fuente(c);
    _armar_npcs(mapa.obtener("npcs"));
}

PlanoCiudad::Plano Ciudad::_armar_mallas(const AjustesEntorno& a) {
    for (auto* m : _mallas) soltar(m);
    _mallas.clear();
    _nombres.clear();
    _instancias = 0;
    // Records the settings of this build, which `seguir_nivel` compares with the current ones.
    _realista = realista(a);
    _sombras = a.sombras;
    _nivel = a.nivel;
    _software = a.software;
    // Collected apart because _tapan still holds the occluders added through `sumar_tapa`, which
    // have to survive a rebuild.
    std::vector<Oclusor> tapan;
    _velos.clear();
    PlanoCiudad::Plano plano = PlanoCiudad::trazar(*_terreno, _mapa, _realista);
    for (std::string_view nombre : PlanoCiudad::MODELOS()) {
        std::shared_ptr<motor::Malla> malla = _primera_malla(std::string(nombre));
        // A missing model is skipped before its occluders are made, so the camera doesn't dodge a
        // building that isn't drawn.
        if (!malla) {
            motor::avisar("[ciudad] falta el modelo " + std::string(nombre));
            continue;
        }
        auto it = plano.find(nombre);
        if (it == plano.end() || it->second.empty()) continue;
        if (empieza(nombre, "sfc_")) malla = mate(*malla);
        // Pieces of their own materials only cast their far version's
        // shadow, and only where that saves the software renderer's work.
        std::shared_ptr<motor::Malla> lejos;
        if (!PlanoCiudad::materiales_propios(nombre) || a.software) lejos = _primera_malla(std::string(nombre) + "_lod");
        const std::size_t antes = tapan.size();
        PlanoCiudad::oclusores(nombre, it->second, tapan);
        const std::vector<Desvanecido> donde =
            _colocar(std::string(nombre), it->second, std::move(malla), std::move(lejos), a);
        // One occluder a placement, in order, for the models that have them.
        for (std::size_t k = antes; k < tapan.size() && k - antes < donde.size(); ++k) _velos.push_back(donde[k - antes]);
    }
    // The plan's occluders replace the old plan's; those added since stay.
    _tapan.erase(_tapan.begin(), _tapan.begin() + static_cast<std::ptrdiff_t>(std::min(_tapan_plano, _tapan.size())));
    // With 5 planned and 2 added occluders, the first 5 are removed and the new plan goes in front
    // of the 2. Inserting in front also keeps the indices of _velos in step with _tapan.
    _tapan.insert(_tapan.begin(), tapan.begin(), tapan.end());
    _tapan_plano = tapan.size();
    _cerca_sucia = true;
    return plano;
}

void Ciudad::seguir_nivel() {
    if (!_terreno) return;
    const AjustesEntorno a = _leer_ajustes();
    // Runs each frame, so it compares before rebuilding. Only these four settings shape the
    // meshes; a change of view distance or grass density alone rebuilds nothing.
    if (realista(a) == _realista && a.sombras == _sombras && a.nivel == _nivel && a.software == _software) return;
    _armar_mallas(a);
}

float Ciudad::rango_lejos(int nivel) { return LEJOS[static_cast<std::size_t>(std::clamp(nivel, 0, 2))]; }

std::vector<Ciudad::Desvanecido> Ciudad::_colocar(const std::string& modelo, const std::vector<Colocacion>& c,
                                                  std::shared_ptr<motor::Malla> malla,
                                                  std::shared_ptr<motor::Malla> lejos, const AjustesEntorno& a) {
    // One instanced mesh per block of the town, so that the blocks out of
    // the camera's view are culled with their bounds (the walls run all round).
    std::map<std::pair<int, int>, std::vector<float>> bloques;
    std::vector<std::pair<int, int>> de_cada(c.size());
    std::vector<std::size_t> en_bloque(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Colocacion& p = c[i];
        de_cada[i] = {bloque_de(p.x), bloque_de(p.z)};
        std::vector<float>& r = bloques[de_cada[i]];
        // Each instance takes 12 floats, so its slot is the length before growing divided by 12:
        // with 24 floats present the new one is slot 2.
        en_bloque[i] = r.size() / 12;
        r.resize(r.size() + 12);
        PlanoCiudad::filas(p, &r[r.size() - 12]);
    }
    // Each block's mesh in _mallas, in the map's order.
    std::map<std::pair<int, int>, std::size_t> malla_de;
    std::shared_ptr<motor::Material> material;
    if (!PlanoCiudad::materiales_propios(modelo))
        material = MaterialesEntorno::receta(_arte_uso(), PlanoCiudad::receta(modelo));
    for (const auto& [clave, reales] : bloques) {
        // The index is taken before the push, so it is where this block's mesh will stand in
        // _mallas even when other models came earlier.
        malla_de[clave] = _mallas.size();
        auto n = std::make_unique<motor::MallaInstanciada>("ciudad " + modelo);
        n->poner_malla(malla);
        if (material) n->poner_material(material);
        n->poner_transformaciones(reales);
        n->poner_proyecta_sombra(a.sombras);
        if (lejos) {
            n->poner_malla_lejos(lejos, PlanoCiudad::materiales_propios(modelo) ? 0.0f : rango_lejos(a.nivel));
            n->poner_sombra_lejos(a.software);
        }
        _mallas.push_back(static_cast<motor::MallaInstanciada*>(agregar(std::move(n))));
        _nombres.push_back(modelo);
    }
    _instancias += static_cast<int>(c.size());
    std::vector<Desvanecido> donde(c.size());
    // Results follow the order of the placements, not of the blocks, because the caller pairs them
    // with occluders by position.
    for (std::size_t i = 0; i < c.size(); ++i) donde[i] = {malla_de[de_cada[i]], en_bloque[i]};
    return donde;
}

int Ciudad::cuantos() const { return _instancias; }

int Ciudad::cuantos(std::string_view modelo) const {
    std::size_t n = 0;
    // A model has one mesh per block and _nombres runs parallel to _mallas, so the count is a sum
    // over the blocks.
    for (std::size_t i = 0; i < _nombres.size(); ++i)
        if (_nombres[i] == modelo) n += _mallas[i]->cuenta();
    return static_cast<int>(n);
}

std::vector<motor::MallaInstanciada*> Ciudad::mallas(std::string_view modelo) const {
    std::vector<motor::MallaInstanciada*> r;
    for (std::size_t i = 0; i < _nombres.size(); ++i)
        if (_nombres[i] == modelo) r.push_back(_mallas[i]);
    return r;
}

// Rounding down gives a small negative x the block -1; cutting toward zero would merge it with
// block 0.
int Ciudad::bloque_de(float x) { return static_cast<int>(std::floor(x / static_cast<float>(LADO_BLOQUE))); }

motor::MallaInstanciada* Ciudad::malla(std::string_view modelo) const {
    // Gives the mesh of the first block only; `mallas` gives those of all blocks.
    for (std::size_t i = 0; i < _nombres.size(); ++i)
        if (_nombres[i] == modelo) return _mallas[i];
    return nullptr;
}

// ------------------------------------------------------------------ occluders

bool Ciudad::tapa(glm::vec3 p) const {
    // Each occluder is an upright cylinder with a top but no bottom. Only the near list is
    // searched, so `acercar_tapan` has to run first for the area in question.
    for (const Oclusor& o : _cerca) {
        const float dx = p.x - o.x, dz = p.z - o.z;
        if (dx * dx + dz * dz < o.radio * o.radio && p.y < o.arriba) return true;
    }
    return false;
}

void Ciudad::acercar_tapan(glm::vec3 centro) {
    const glm::vec2 c(centro.x, centro.z);
    // The list may lag behind the centre by just under MOVER_TAPAN, so CERCA_TAPAN has to cover
    // that much plus the camera's reach.
    if (!_cerca_sucia && glm::length(c - _cerca_en) < MOVER_TAPAN) return;
    _cerca_sucia = false;
    _cerca_en = c;
    _cerca.clear();
    for (const Oclusor& o : _tapan)
        if (glm::length(glm::vec2(o.x, o.z) - c) < CERCA_TAPAN) _cerca.push_back(o);
}

void Ciudad::sumar_tapa(float x, float z, float radio, float arriba) {
    // Appended after the planned occluders, so a rebuild of the meshes keeps it; a new `armar`
    // clears it.
    _tapan.push_back({x, z, radio, arriba});
    _cerca_sucia = true;
}

// ------------------------------------------------------------------ murmur

void Ciudad::procesar(double delta) {
    seguir_nivel();
    velar(delta);
    if (!_murmullo) return;
    _murmullo_t += delta;
    if (_murmullo_t < MURMULLO_CADA) return;
    // Passes the time really elapsed rather than the nominal period, so the fade speed doesn't
    // depend on the frame rate.
    murmurar(_murmullo_t);
    _murmullo_t = 0.0;
}

bool Ciudad::murmullo_sonando() const { return _murmullo && _murmullo->reproduciendo(); }

void Ciudad::murmurar(double paso) {
    if (!_murmullo) return;
    const motor::Camara3D* cam = camara ? camara() : nullptr;
    const Cfg* cfg = Cfg::uno();
    // Without the hook and without Cfg the volume is 0, so the murmur stays silent.
    const double sonido = volumen_efectos ? volumen_efectos() : (cfg ? cfg->sonido : 0.0);
    const bool amb = ambiente ? ambiente() : (cfg ? cfg->leer("audio", "ambiente", true).a_logico(true) : true);
    double meta = 0.0;
    if (cam && sonido > 0.001 && amb && cam->frustum(aspecto).ve(_punto_murmullo)) {
        const double d = glm::length(cam->posicion_global() - _punto_murmullo);
        // Falls off in a straight line: full volume up to MURMULLO_CERCA, half midway, nothing
        // from MURMULLO_LEJOS on.
        meta = std::clamp((MURMULLO_LEJOS - d) / (MURMULLO_LEJOS - MURMULLO_CERCA), 0.0, 1.0) * MURMULLO_VOL * sonido;
    }
    const double max = MURMULLO_PASO * paso;
    // Limits the change per call in both directions, so looking away fades the murmur instead of
    // cutting it.
    _vol_murmullo += std::clamp(meta - _vol_murmullo, -max, max);
    // The player stops only once the fade is practically done, and starts again when the volume
    // rises above this threshold.
    if (_vol_murmullo <= 0.001) {
        if (_murmullo->reproduciendo()) _murmullo->detener();
        return;
    }
    // The player's volume is a linear amplitude: the same as 20·log10(v) dB.
    _murmullo->poner_volumen(_vol_murmullo);
    if (!_murmullo->reproduciendo()) _murmullo->reproducir();
}

}  // namespace velmora
