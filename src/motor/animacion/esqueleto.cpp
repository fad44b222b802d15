/*
 * Keeps a bone hierarchy with rest and current poses, and works out each bone's matrix in the
 * skeleton's space. The pose setters write _pose; actualizar copies it to _final, lets the active
 * modifier children work, multiplies matrices from parent to child into _global and then moves the
 * bone attachments. It runs from procesar, or on demand when pose_global or pose_final finds the
 * pose stale. A parent has a lower index than its children, which is what lets one forward pass do
 * the multiplying.
 */
#include "motor/animacion/esqueleto.h"

#include <glm/gtx/matrix_decompose.hpp>

#include "motor/base/log.h"

namespace motor {
namespace {
// Returned by reference for invalid bone indices, so they have to outlive any call.
const PoseHueso POSE_NULA{};
const glm::mat4 IDENTIDAD(1.0f);
const std::string SIN_NOMBRE;
}  // namespace

glm::mat4 PoseHueso::matriz() const {
    glm::mat4 m = glm::mat4_cast(rotacion);
    // Scaling the rotation's columns scales along the bone's own axes, before the rotation turns
    // them.
    m[0] *= escala.x;
    m[1] *= escala.y;
    m[2] *= escala.z;
    m[3] = glm::vec4(posicion, 1.0f);
    return m;
}

PoseHueso PoseHueso::desde_matriz(const glm::mat4& m) {
    PoseHueso p;
    glm::vec3 sesgo;
    glm::vec4 perspectiva;
    // A matrix that cannot be split gives the default pose. Skew and perspective are dropped, so a
    // sheared matrix does not survive the round trip.
    if (!glm::decompose(m, p.escala, p.rotacion, p.posicion, sesgo, perspectiva)) return PoseHueso{};
    p.rotacion = glm::normalize(p.rotacion);
    return p;
}

PoseHueso PoseHueso::mezclar(const PoseHueso& a, const PoseHueso& b, float t) {
    PoseHueso r;
    r.posicion = glm::mix(a.posicion, b.posicion, t);
    r.escala = glm::mix(a.escala, b.escala, t);
    glm::quat qb = glm::dot(a.rotacion, b.rotacion) < 0.0f ? -b.rotacion : b.rotacion;
    r.rotacion = glm::normalize(glm::slerp(a.rotacion, qb, t));
    return r;
}

// ---------------------------------------------------------------- Esqueleto

Esqueleto::Esqueleto(std::string nombre) : Nodo3D(std::move(nombre)) {
    poner_prioridad(PRIORIDAD);
    poner_proceso(true);
}

int Esqueleto::agregar_hueso(std::string nombre, int padre, const PoseHueso& reposo) {
    // The parent must already be there, so the first bone can only take -1 (a root). This check
    // keeps parents ahead of their children.
    if (padre < -1 || padre >= num_huesos()) {
        avisar(fmt("[esqueleto] hueso %s con padre %d no valido", nombre.c_str(), padre));
        return -1;
    }
    // Several bones may have an empty name; they are left out of the name index and reached by
    // number only.
    if (!nombre.empty() && _por_nombre.count(nombre)) {
        avisar("[esqueleto] hueso repetido: " + nombre);
        return -1;
    }
    int i = num_huesos();
    if (!nombre.empty()) _por_nombre.emplace(nombre, i);
    _huesos.push_back({std::move(nombre), padre, reposo});
    _pose.push_back(reposo);
    _reposo_sucio = true;
    _tocar();
    return i;
}

int Esqueleto::buscar_hueso(std::string_view nombre) const {
    auto it = _por_nombre.find(std::string(nombre));
    return it == _por_nombre.end() ? -1 : it->second;
}

const std::string& Esqueleto::nombre_hueso(int i) const { return _valido(i) ? _huesos[i].nombre : SIN_NOMBRE; }
int Esqueleto::padre_hueso(int i) const { return _valido(i) ? _huesos[i].padre : -1; }

// Passing -1 lists the root bones.
std::vector<int> Esqueleto::hijos_hueso(int i) const {
    std::vector<int> h;
    for (int j = 0; j < num_huesos(); ++j)
        if (_huesos[j].padre == i) h.push_back(j);
    return h;
}

const PoseHueso& Esqueleto::reposo(int i) const { return _valido(i) ? _huesos[i].reposo : POSE_NULA; }

// The current pose stays as it is; reiniciar_poses is what copies the rest over it.
void Esqueleto::poner_reposo(int i, const PoseHueso& p) {
    if (!_valido(i)) return;
    _huesos[i].reposo = p;
    _reposo_sucio = true;
}

const glm::mat4& Esqueleto::reposo_global(int i) const {
    if (!_valido(i)) return IDENTIDAD;
    if (_reposo_sucio) {
        _reposo_global.resize(_huesos.size());
        for (std::size_t j = 0; j < _huesos.size(); ++j) {
            glm::mat4 local = _huesos[j].reposo.matriz();
            int p = _huesos[j].padre;
            // The parent's entry was filled earlier in this same pass. Without rotation or scale,
            // a root at x = 1 and a child at x = 2 put the child at x = 3.
            _reposo_global[j] = p < 0 ? local : _reposo_global[static_cast<std::size_t>(p)] * local;
        }
        _reposo_sucio = false;
    }
    return _reposo_global[static_cast<std::size_t>(i)];
}

const PoseHueso& Esqueleto::pose(int i) const { return _valido(i) ? _pose[i] : POSE_NULA; }

void Esqueleto::poner_pose(int i, const PoseHueso& p) {
    if (!_valido(i)) return;
    _pose[i] = p;
    _tocar();
}

void Esqueleto::poner_pose_posicion(int i, glm::vec3 p) {
    if (!_valido(i)) return;
    _pose[i].posicion = p;
    _tocar();
}

void Esqueleto::poner_pose_rotacion(int i, glm::quat q) {
    if (!_valido(i)) return;
    float l = glm::length(q);
    // Kept at unit length, since a rotation matrix built from another length would be distorted; a
    // zero quaternion becomes the identity.
    _pose[i].rotacion = l > 0.0f ? q / l : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    _tocar();
}

void Esqueleto::poner_pose_escala(int i, glm::vec3 e) {
    if (!_valido(i)) return;
    _pose[i].escala = e;
    _tocar();
}

void Esqueleto::reiniciar_poses() {
    for (std::size_t i = 0; i < _huesos.size(); ++i) _pose[i] = _huesos[i].reposo;
    _tocar();
}

const glm::mat4& Esqueleto::pose_global(int i) const {
    if (!_valido(i)) return IDENTIDAD;
    if (_sucio) actualizar();
    return _global[static_cast<std::size_t>(i)];
}

const PoseHueso& Esqueleto::pose_final(int i) const {
    if (!_valido(i)) return POSE_NULA;
    if (_sucio) actualizar();
    return _final[static_cast<std::size_t>(i)];
}

// Climbs from the bone to its root, putting each parent's matrix on the left. It reads _final and
// not _global, so it also reflects changes made so far while modifiers run. A root's parent, -1,
// ends the loop, and an invalid index gives the identity.
glm::mat4 Esqueleto::global_en_curso(int i) const {
    glm::mat4 m(1.0f);
    for (int j = i; _valido(j); j = _huesos[j].padre) m = _final[static_cast<std::size_t>(j)].matriz() * m;
    return m;
}

void Esqueleto::actualizar() const {
    if (_actualizando) return;  // a modifier reading global poses: it sees the poses in progress
    _actualizando = true;
    // Starting from a fresh copy keeps changes made to _final from piling up from one update to
    // the next.
    _final = _pose;
    auto* yo = const_cast<Esqueleto*>(this);
    // Modifiers run in child order, so reordering the children can change the result.
    for (std::size_t h = 0; h < num_hijos(); ++h)
        if (auto* m = dynamic_cast<ModificadorEsqueleto*>(hijo(h)); m && m->activo() && !m->por_liberar())
            m->modificar(*yo, _delta);
    _global.resize(_huesos.size());
    for (std::size_t j = 0; j < _huesos.size(); ++j) {
        glm::mat4 local = _final[j].matriz();
        int p = _huesos[j].padre;
        _global[j] = p < 0 ? local : _global[static_cast<std::size_t>(p)] * local;
    }
    // Must be cleared before the attachments move: seguir reads pose_global, which would start
    // another update if the pose still counted as stale.
    _sucio = false;
    ++_version;
    _actualizando = false;
    for (std::size_t h = 0; h < num_hijos(); ++h)
        if (auto* a = dynamic_cast<AdjuntoHueso*>(hijo(h))) a->seguir(*this);
}

void Esqueleto::procesar(double delta) {
    // Modifiers run every frame, even on a pose nobody changed; without any, an
    // unchanged pose needs no work.
    bool con_modificadores = false;
    for (std::size_t h = 0; h < num_hijos() && !con_modificadores; ++h)
        con_modificadores = dynamic_cast<ModificadorEsqueleto*>(hijo(h)) != nullptr;
    // One more update follows the removal of the last modifier, so that its effect leaves the
    // final pose. Inactive modifiers count as present here.
    const bool habia = _habia_modificadores;
    _habia_modificadores = con_modificadores;
    if (!_sucio && !con_modificadores && !habia) return;
    _delta = delta;
    actualizar();
    // An update asked for between frames then hands the modifiers 0 seconds, so the frame's time
    // is not counted twice.
    _delta = 0.0;
}

// ---------------------------------------------------------------- ModificadorEsqueleto

void ModificadorEsqueleto::poner_activo(bool a) {
    _activo = a;
    if (auto* e = dynamic_cast<Esqueleto*>(padre())) e->marcar_cambio();
}

// ---------------------------------------------------------------- AdjuntoHueso

AdjuntoHueso::AdjuntoHueso(std::string hueso, std::string nombre) : Nodo3D(std::move(nombre)), _hueso(std::move(hueso)) {}

void AdjuntoHueso::poner_hueso(std::string h) {
    _hueso = std::move(h);
    // -2 means not looked up yet, while -1 means looked up and not found.
    _indice = -2;
    if (auto* e = dynamic_cast<const Esqueleto*>(padre())) seguir(*e);
}

int AdjuntoHueso::indice() const {
    auto* e = dynamic_cast<const Esqueleto*>(padre());
    if (!e) return -1;
    if (_indice == -2 || _visto != e) {
        _indice = e->buscar_hueso(_hueso);
        _visto = e;
    }
    return _indice;
}

void AdjuntoHueso::seguir(const Esqueleto& e) {
    // The name is compared again because the cached index may no longer fit. After a failed lookup
    // the name at -1 is empty, so a named bone is searched for again each time and is found once
    // it has been added.
    if (_visto != &e || _indice == -2 || _indice >= e.num_huesos() || e.nombre_hueso(_indice) != _hueso) {
        _indice = e.buscar_hueso(_hueso);
        _visto = &e;
    }
    // Without its bone, the attachment keeps its last transform.
    if (_indice < 0) return;
    poner_transformacion(e.pose_global(_indice));
}

void AdjuntoHueso::al_entrar_arbol() {
    // Placed at once, as a skeleton with an unchanged pose and no modifiers may not update for a
    // long time.
    if (auto* e = dynamic_cast<const Esqueleto*>(padre())) seguir(*e);
}

}  // namespace motor
