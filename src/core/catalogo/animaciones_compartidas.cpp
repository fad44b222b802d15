/*
 * Supplies animation clips to models from one shared scene, adapting them to skeletons with other
 * rest poses and sizes. A request first obtains the common library; a model with one of the listed
 * prefixes then gets a copy built by rebasar() from the source and target skeletons, which is
 * stored for later requests. The library and the source skeleton come from separate instances of
 * the scene, each made on first need, and a failed load is not remembered.
 */
#include "core/catalogo/animaciones_compartidas.h"

#include <glm/gtc/quaternion.hpp>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/log.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

namespace {

// First node of a kind, depth first, parents before children.
template <class T>
T* primero(motor::Nodo& n) {
    if (auto* t = dynamic_cast<T*>(&n)) return t;
    for (motor::Nodo* h : n.hijos())
        if (T* t = primero<T>(*h)) return t;
    return nullptr;
}

// The columns are brought to length 1 because quat_cast expects a matrix without scale. A column
// of nearly zero length is left alone to avoid dividing by it.
glm::quat rotacion_de(const glm::mat4& m) {
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        float l = glm::length(r[i]);
        if (l > 1e-8f) r[i] /= l;
    }
    return glm::normalize(glm::quat_cast(r));
}

// A negative index, the parent of a root bone, gives the identity, so roots need no special case
// in rebasar().
glm::quat rotacion_global(const motor::Esqueleto& e, int hueso) {
    return hueso < 0 ? glm::quat(1, 0, 0, 0) : rotacion_de(e.reposo_global(hueso));
}

}  // namespace

AnimacionesCompartidas::AnimacionesCompartidas() { poner_instanciar(nullptr); }
AnimacionesCompartidas::~AnimacionesCompartidas() = default;

// Whatever was already loaded or re-based is kept, so a new source has to be set before the first
// request to take full effect.
void AnimacionesCompartidas::poner_instanciar(Instanciar f) {
    if (f) {
        _instanciar = std::move(f);
        return;
    }
    _instanciar = []() -> std::unique_ptr<motor::Nodo3D> {
        if (!motor::Recursos::global().existe(ESCENA)) return nullptr;
        auto m = motor::Modelo::cargar(ESCENA);
        return m ? m->instanciar() : nullptr;
    };
}

bool AnimacionesCompartidas::es_dedo(std::string_view hueso) {
    // Matches anywhere in the name and minds the case: "LeftHandIndex1" is a finger through
    // "Index".
    for (std::string_view d : DEDOS)
        if (hueso.find(d) != std::string_view::npos) return true;
    return false;
}

motor::BibliotecaPtr AnimacionesCompartidas::_compartida() {
    if (_biblioteca) return _biblioteca;
    auto escena = _instanciar();
    if (!escena) return nullptr;
    auto* rep = primero<motor::ReproductorAnimacion>(*escena);
    if (!rep) return nullptr;
    for (const std::string& n : rep->nombres_bibliotecas()) {
        motor::BibliotecaPtr b = rep->biblioteca(n);
        if (b && !b->vacia()) {
            // The copy must be deep because the scene that owns the player is destroyed when this
            // function returns.
            _biblioteca = b->copia_profunda();
            break;
        }
    }
    return _biblioteca;
}

const motor::Esqueleto* AnimacionesCompartidas::esqueleto_fuente() {
    if (_fuente) return _fuente;
    if (!_escena_fuente) _escena_fuente = _instanciar();
    if (!_escena_fuente) return nullptr;
    // This raw pointer leads into _escena_fuente, which must stay alive as long as the pointer is
    // used.
    _fuente = primero<motor::Esqueleto>(*_escena_fuente);
    return _fuente;
}

motor::BibliotecaPtr AnimacionesCompartidas::biblioteca_para(std::string_view modelo,
                                                             const motor::Esqueleto* esqueleto) {
    motor::BibliotecaPtr comun = _compartida();
    if (!comun || !esqueleto) return comun;
    bool rebasa = false;
    for (std::string_view p : PREFIJOS)
        if (modelo.substr(0, p.size()) == p) rebasa = true;
    if (!rebasa) return comun;
    std::string clave(modelo);
    if (auto it = _rebasadas.find(clave); it != _rebasadas.end()) return it->second;
    const motor::Esqueleto* fuente = esqueleto_fuente();
    // The common library is returned without being stored under the model's name, so a later
    // request can still build the re-based copy.
    if (!fuente) return comun;
    auto b = rebasar(*comun, *fuente, *esqueleto);
    _rebasadas[clave] = b;
    return b;
}

// Each rotation key q becomes inverse(pt) * ps * q * inverse(rs) * rt, where s and t mark source
// and target, r a bone's global rest rotation and p its parent's. Check it with the source rest
// pose, q = inverse(ps) * rs: everything of the source cancels and inverse(pt) * rt remains, the
// target's own rest pose. The inputs are not changed.
motor::BibliotecaPtr AnimacionesCompartidas::rebasar(const motor::BibliotecaAnimacion& biblioteca,
                                                     const motor::Esqueleto& fuente,
                                                     const motor::Esqueleto& destino) {
    struct Giro {
        glm::quat prefijo, sufijo;
    };
    std::unordered_map<std::string, Giro> giros;
    for (int i = 0; i < destino.num_huesos(); ++i) {
        const std::string& nombre = destino.nombre_hueso(i);
        int s = fuente.buscar_hueso(nombre);
        // A bone unknown to the source gets no entry here, and a rotation track for it is later
        // left as it was.
        if (s < 0) continue;
        glm::quat rt = rotacion_global(destino, i), rs = rotacion_global(fuente, s);
        glm::quat pt = rotacion_global(destino, destino.padre_hueso(i));
        glm::quat ps = rotacion_global(fuente, fuente.padre_hueso(s));
        giros[nombre] = {glm::inverse(pt) * ps, glm::inverse(rs) * rt};
    }
    float proporcion = 1.0f;
    int ct = destino.buscar_hueso(CADERA), cs = fuente.buscar_hueso(CADERA);
    if (ct >= 0 && cs >= 0) {
        float alto_s = fuente.reposo_global(cs)[3].y;
        // With hips at 1.0 in the source and 1.5 in the target the factor is 1.5, so a position
        // key of 0.2 becomes 0.3. A source hip at or below 0.01 keeps the factor at 1, which
        // avoids a division by almost zero.
        if (alto_s > 0.01f) proporcion = destino.reposo_global(ct)[3].y / alto_s;
    }
    auto nueva = std::make_shared<motor::BibliotecaAnimacion>();
    for (const auto& [nombre, clip] : biblioteca.clips()) {
        // Works on a copy, since other models play the shared clip itself.
        motor::AnimacionPtr c = clip->copia();
        // Goes backwards because removing a track shifts the ones after it.
        for (int p = c->num_pistas() - 1; p >= 0; --p)
            if (es_dedo(c->pista(p).objetivo())) c->quitar_pista(p);
        for (int p = 0; p < c->num_pistas(); ++p) {
            const motor::PistaAnimacion& pista = c->pista(p);
            if (pista.tipo == motor::TipoPista::ROTACION) {
                auto it = giros.find(std::string(pista.objetivo()));
                if (it == giros.end()) continue;
                for (int k = 0; k < c->num_claves(p); ++k) {
                    glm::quat q = motor::Animacion::a_cuaternion(c->clave(p, k).valor);
                    glm::quat r = glm::normalize(it->second.prefijo * q * it->second.sufijo);
                    // Keys hold x, y, z, w, whereas the glm::quat constructor takes w first.
                    c->poner_valor_clave(p, k, glm::vec4(r.x, r.y, r.z, r.w));
                }
            } else if (pista.tipo == motor::TipoPista::POSICION) {
                for (int k = 0; k < c->num_claves(p); ++k) {
                    glm::vec4 v = c->clave(p, k).valor;
                    c->poner_valor_clave(p, k, glm::vec4(glm::vec3(v) * proporcion, v.w));
                }
            }
        }
        nueva->agregar(nombre, c);
    }
    return nueva;
}

}  // namespace velmora
