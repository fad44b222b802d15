// Rig: the skeleton of a generated model, built from joint positions in model
// space, and the poses and clips made on it.
//
// Bones are oriented the way the game's code expects of a rig: each bone's
// +y axis points at its main child (a leaf keeps its parent's direction), so
// turning a thigh's y axis turns the leg. Clips are written in "identity rig"
// terms: a pose gives each bone's rotation relative to its parent in model
// axes (as if every rest rotation were the identity), plus an offset of the
// root; `muestrear` turns that into keys of the real bones
// (local = parent rest⁻¹ · A · rest), so clip code never deals with bone
// frames. Pure data; safe on any thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "generador/modelos/glb.h"

namespace gen::modelos {

struct Pose {
    glm::vec3 raiz{0.0f};            // offset of the root bone from its rest position
    std::vector<glm::quat> local;    // per bone, relative to the parent, model axes
};

// Globals of a pose in model space.
struct PoseGlobal {
    std::vector<glm::vec3> pos;
    std::vector<glm::quat> giro;
};

class Rig {
public:
    struct Hueso {
        std::string nombre;
        int padre = -1;
        glm::vec3 pos{0.0f};                       // rest position, model space
        glm::quat giro{1.0f, 0.0f, 0.0f, 0.0f};    // rest rotation, model space
        bool marco_propio = false;
    };

    int agregar(const std::string& nombre, int padre, glm::vec3 pos);
    int buscar(const std::string& nombre) const;  // -1 when missing
    int n() const { return static_cast<int>(_h.size()); }
    const Hueso& hueso(int i) const { return _h[static_cast<std::size_t>(i)]; }
    const std::vector<Hueso>& huesos() const { return _h; }
    // Gives a bone its own rest frame (y and z axes in model space) instead of
    // the one `orientar` works out.
    void poner_marco(int i, glm::vec3 y, glm::vec3 z);
    // Works out every rest rotation (call once every bone is in).
    void orientar();

    std::vector<HuesoGlb> a_glb() const;
    Pose reposo() const;
    PoseGlobal globales(const Pose& p) const;
    // The global rotation of a bone's parent in pose `p` (identity for a root).
    glm::quat giro_padre(const Pose& p, int i) const;
    // Real local rotation of a bone for an identity-rig rotation A.
    glm::quat local_real(int i, const glm::quat& a) const;
    // Real local translation of a bone in pose `p` (the root moves).
    glm::vec3 posicion_real(int i, const Pose& p) const;

private:
    std::vector<Hueso> _h;
};

// A clip sampled from a pose function at `fps` over `duracion` seconds; a
// bone that does not move gets one key. `con_posicion`: the root's position
// is keyed too.
ClipGlb muestrear(const Rig& rig, const std::string& nombre, float duracion, const std::function<Pose(float)>& pose,
                  float fps = 24.0f, bool con_posicion = true);

// ---- helpers for clip code

glm::quat eje(glm::vec3 e, float grados);
// Rotation from angles in degrees about x, then y, then z of model space (applied z·y·x).
glm::quat euler(float x, float y, float z);
float suave(float t);  // smoothstep on 0..1, clamped
float mezcla(float a, float b, float t);

// A clip built from key poses: between two keys every bone turns by the
// short arc, eased.
struct ClavePose {
    float t;
    Pose pose;
};
Pose interpolar(const std::vector<ClavePose>& claves, float t);

// Two-bone chain solve: turns bones `a` and `b` (children in a row, `c` the
// end) so that `c` reaches `objetivo` (model space), bending towards `polo`;
// `polo_reposo` is the bending side at rest; `giro_final` is the global
// rotation the end bone takes (model space).
void resolver_cadena(const Rig& rig, Pose& p, int a, int b, int c, glm::vec3 objetivo, glm::vec3 polo,
                     glm::vec3 polo_reposo, const glm::quat& giro_final);

}  // namespace gen::modelos
