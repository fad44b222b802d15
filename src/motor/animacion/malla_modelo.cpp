/*
 * Deforms an imported mesh by blend-shape weights and by the bones of a skeleton, both for drawing
 * and for reading on the processor. The skin's bindings are turned into bone indices on demand,
 * and the result is kept until the skeleton, its bone count or the number of bindings changes.
 * When the mesh is collected for drawing, the bone matrices and a culling box are filled in before
 * the base class queues it. Reading deformed arrays applies the weights first and then those same
 * matrices, so both ways follow the skeleton's final pose.
 */
#include "motor/animacion/malla_modelo.h"

#include "motor/animacion/esqueleto.h"
#include "motor/base/log.h"
#include "motor/escena3d/malla.h"

namespace motor {
namespace {
// Returned by reference for an index out of range, so it has to outlive the call.
const std::string SIN_NOMBRE;
}

MallaModelo::MallaModelo(std::string nombre) : InstanciaMalla(std::move(nombre)) {}
MallaModelo::~MallaModelo() = default;

void MallaModelo::poner_malla(std::shared_ptr<Malla> m, std::vector<float> pesos) {
    _nombres_formas.clear();
    // A surface adds just the shapes beyond those already named: with surfaces of 2 and 3 shapes,
    // the first gives shapes 0 and 1 and the second gives shape 2.
    if (m)
        for (std::size_t s = 0; s < m->num_superficies(); ++s) {
            // (by name: the surface may hold its arrays on the GPU only)
            for (std::size_t k = _nombres_formas.size(); k < m->num_formas(s); ++k)
                _nombres_formas.push_back(m->nombre_forma(s, k));
        }
    InstanciaMalla::poner_malla(std::move(m));
    // One weight per named shape: missing ones become 0 and surplus ones are cut off.
    pesos.resize(_nombres_formas.size(), 0.0f);
    pesos_formas() = std::move(pesos);
}

int MallaModelo::num_formas() const { return static_cast<int>(_nombres_formas.size()); }

const std::string& MallaModelo::nombre_forma(int i) const {
    return (i >= 0 && i < num_formas()) ? _nombres_formas[static_cast<std::size_t>(i)] : SIN_NOMBRE;
}

int MallaModelo::buscar_forma(std::string_view nombre) const {
    for (std::size_t i = 0; i < _nombres_formas.size(); ++i)
        if (_nombres_formas[i] == nombre) return static_cast<int>(i);
    return -1;
}

float MallaModelo::peso_forma(int i) const {
    return (i >= 0 && i < num_formas()) ? _pesos()[static_cast<std::size_t>(i)] : 0.0f;
}

float MallaModelo::peso_forma(std::string_view nombre) const { return peso_forma(buscar_forma(nombre)); }

void MallaModelo::poner_peso_forma(int i, float peso) {
    if (i < 0 || i >= num_formas()) return;
    auto& p = pesos_formas();
    // Growing the list first keeps the write below inside it.
    if (p.size() < _nombres_formas.size()) p.resize(_nombres_formas.size(), 0.0f);
    p[static_cast<std::size_t>(i)] = peso;
}

bool MallaModelo::poner_peso_forma(std::string_view nombre, float peso) {
    int i = buscar_forma(nombre);
    if (i < 0) return false;
    poner_peso_forma(i, peso);
    return true;
}

void MallaModelo::poner_piel(PielPtr p) {
    _piel = std::move(p);
    // The new skin may have as many bindings as the old one, which _resolver could not tell apart;
    // forgetting the skeleton makes it resolve again.
    _resuelto_en = nullptr;
}

Esqueleto* MallaModelo::esqueleto() const {
    if (_esqueleto_propio) return _esqueleto.get();
    return dynamic_cast<Esqueleto*>(padre());
}

void MallaModelo::poner_esqueleto(Esqueleto* e) {
    _esqueleto = Ref<Esqueleto>(e);
    // Null clears the flag, so the mesh goes back to using its parent when that is a skeleton.
    _esqueleto_propio = e != nullptr;
    _resuelto_en = nullptr;
}

int MallaModelo::reenlazar(Esqueleto* nuevo) {
    if (_piel) {
        // Other instances may share this skin, so the names are written to a copy. They are read
        // from the old skeleton, which must happen before poner_esqueleto replaces it.
        auto p = _piel->copia();
        if (Esqueleto* viejo = esqueleto()) p->nombrar_desde(*viejo);
        _piel = std::move(p);
    }
    poner_esqueleto(nuevo);
    int n = 0;
    for (int i : huesos_resueltos()) n += i >= 0;
    return n;
}

void MallaModelo::_resolver() const {
    Esqueleto* e = esqueleto();
    const std::size_t uniones = _piel ? static_cast<std::size_t>(_piel->num_uniones()) : 0;
    // The bone count is part of the check because a bone added later may be the one a missing
    // binding was waiting for.
    if (e == _resuelto_en && (!e || e->num_huesos() == _resuelto_huesos) && _resueltos.size() == uniones) return;
    _resuelto_en = e;
    _resuelto_huesos = e ? e->num_huesos() : -1;
    _resueltos.clear();
    if (_piel && e) _resueltos = _piel->resolver(*e);
    else if (_piel) _resueltos.assign(static_cast<std::size_t>(_piel->num_uniones()), -1);
}

const std::vector<int>& MallaModelo::huesos_resueltos() const {
    _resolver();
    return _resueltos;
}

void MallaModelo::matrices_piel(std::vector<glm::mat4>& salida) const {
    salida.clear();
    if (!_piel) return;
    _resolver();
    Esqueleto* e = esqueleto();
    // From the skeleton's space into this node's.
    glm::mat4 a_malla(1.0f);
    // A skeleton elsewhere in the tree is reached through world space. When it is the parent, this
    // node's own transform is the whole difference, so its inverse is enough.
    if (e && e != padre()) a_malla = glm::inverse(global()) * e->global();
    else if (e) a_malla = glm::inverse(transformacion());
    salida.resize(static_cast<std::size_t>(_piel->num_uniones()), glm::mat4(1.0f));
    for (int j = 0; j < _piel->num_uniones(); ++j) {
        int h = _resueltos[static_cast<std::size_t>(j)];
        // Read from right to left: modelled mesh to bone space, bone to skeleton by the final
        // pose, skeleton to this node. A binding without a bone keeps the identity set above.
        if (e && h >= 0) salida[static_cast<std::size_t>(j)] = a_malla * e->pose_global(h) * _piel->union_(j).inversa;
    }
}

ArreglosMalla MallaModelo::_con_formas(std::size_t s) const {
    const auto& m = malla();
    if (!m || s >= m->num_superficies()) return {};
    ArreglosMalla a = m->arreglos(s);
    const auto& pesos = _pesos();
    bool alguno = false;
    for (std::size_t k = 0; k < a.formas.size() && k < pesos.size(); ++k) {
        float w = pesos[k];
        if (w == 0.0f) continue;
        alguno = true;
        const auto& f = a.formas[k];
        // Shapes hold offsets, not positions: weight 0.5 with an offset of (0, 2, 0) raises the
        // vertex by 1. An offset list of another length is passed over.
        if (f.posiciones.size() == a.posiciones.size())
            for (std::size_t v = 0; v < a.posiciones.size(); ++v) a.posiciones[v] += w * f.posiciones[v];
        if (f.normales.size() == a.normales.size())
            for (std::size_t v = 0; v < a.normales.size(); ++v) a.normales[v] += w * f.normales[v];
    }
    if (alguno)
        for (auto& n : a.normales) {
            float l = glm::length(n);
            if (l > 0.0f) n /= l;
        }
    // The offsets are now part of the positions, so keeping the shapes would let a reader add them
    // twice.
    a.formas.clear();
    return a;
}

ArreglosMalla MallaModelo::arreglos_deformados(std::size_t s) const {
    ArreglosMalla a = _con_formas(s);
    if (_piel && !a.huesos.empty() && a.huesos.size() == a.posiciones.size() && a.pesos.size() == a.posiciones.size()) {
        std::vector<glm::mat4> m;
        matrices_piel(m);
        for (std::size_t v = 0; v < a.posiciones.size(); ++v) {
            glm::mat4 s4(0.0f);
            float total = 0.0f;
            for (int k = 0; k < 4; ++k) {
                float w = a.pesos[v][k];
                std::size_t h = a.huesos[v][k];
                if (w <= 0.0f || h >= m.size()) continue;
                s4 += w * m[h];
                total += w;
            }
            if (total <= 0.0f) continue;
            // Skipped influences are made up for: weights 0.5, 0.3 and 0.2 with the last one's
            // bone out of range sum to 0.8, and dividing by 0.8 restores a full transform.
            s4 /= total;
            a.posiciones[v] = glm::vec3(s4 * glm::vec4(a.posiciones[v], 1.0f));
            if (v < a.normales.size()) {
                glm::vec3 n = glm::mat3(s4) * a.normales[v];
                float l = glm::length(n);
                a.normales[v] = l > 0.0f ? n / l : a.normales[v];
            }
        }
    }
    return a;
}

void MallaModelo::recolectar(ColaRender& cola) {
    if (!malla()) return;
    if (_piel && esqueleto()) {
        matrices_piel(huesos());
        if (huesos().size() > MAX_UNIONES_GPU && !_avisado_uniones) {
            avisar(fmt("[modelo] %s: piel de %zu huesos; el dibujo usa los %zu primeros", nombre().c_str(),
                       huesos().size(), MAX_UNIONES_GPU));
            _avisado_uniones = true;
        }
        // Bones may carry the mesh out of its modelled box: culling uses the box
        // around the mesh's box carried by every bone.
        CajaEjes caja;
        const CajaEjes& base = malla()->caja();
        for (const glm::mat4& m : huesos()) caja.crecer(base.transformada(m));
        if (caja.vacia()) quitar_caja_propia();
        else poner_caja_propia(caja);
    } else {
        // Matrices left from an earlier skin or skeleton would otherwise still be there when the
        // base class queues the mesh.
        huesos().clear();
    }
    InstanciaMalla::recolectar(cola);
}

}  // namespace motor
