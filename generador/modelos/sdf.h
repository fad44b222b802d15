// Signed-distance bodies: a model's shape as a blend of simple solids
// (tapered capsules, ellipsoids, rounded boxes; added with a smooth blend or
// carved away), each tied to a bone and a material, meshed by surface nets
// on a regular grid and skinned by distance to the solids' bones.
//
// A vertex takes the material of the nearest solid (a solid's `sobre` lets a
// trim win near it) and weights from every solid whose surface lies within
// `mezcla_piel` of the nearest one, by bone, the four largest kept. Normals
// come from the distance field's gradient; UVs are a box projection in
// metres, one plane per triangle (vertices on the seams between planes are
// copied, labels included). Pure data; safe on any thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "generador/modelos/glb.h"

namespace gen::modelos {

struct Solido {
    enum class Tipo { CAPSULA, ELIPSOIDE, CAJA };
    Tipo tipo = Tipo::CAPSULA;
    glm::vec3 a{0.0f}, b{0.0f};  // capsule ends; ellipsoid and box centre in `a`
    float ra = 0.05f, rb = 0.05f;  // capsule radii at a and b; box rounding in `ra`
    glm::vec3 radios{0.1f};        // ellipsoid radii, box half sizes (in the solid's frame)
    glm::quat giro{1, 0, 0, 0};    // ellipsoid and box frame
    float suave = 0.04f;           // blend radius with what was there
    bool resta = false;            // carves instead of adding
    int hueso = 0;                 // skin bone
    int hueso_b = -1;              // capsules: bone at end b (weights slide from a to b)
    int material = 0;
    float sobre = 0.0f;            // material priority near this solid (metres)
    int etiqueta = -1;             // free label per vertex (body zones for blend shapes)
    // Boxes: the least thickness on every axis, in grid steps of the mesh it
    // is meshed into (0: as given). A sheet thinner than about two steps
    // falls between the grid's samples and comes out in scraps, so a cape
    // meshed on a coarse grid for far views is made as thick as that grid needs.
    // `crece` tells, per axis of the box's frame, the side the added thickness
    // goes to (+1, −1; 0 both), so a sheet can grow away from the body it covers.
    float grosor_pasos = 0.0f;
    glm::vec3 crece{0.0f};
};

struct Cuerpo {
    std::vector<Solido> solidos;
    float distancia(glm::vec3 p) const;
    Solido& capsula(glm::vec3 a, glm::vec3 b, float ra, float rb, int hueso, int material, float suave = 0.04f);
    Solido& elipsoide(glm::vec3 c, glm::vec3 r, int hueso, int material, float suave = 0.04f,
                      glm::quat giro = {1, 0, 0, 0});
    Solido& caja(glm::vec3 c, glm::vec3 medios, float redondeo, int hueso, int material, float suave = 0.02f,
                 glm::quat giro = {1, 0, 0, 0});
};

struct OpcionesMalla {
    float paso = 0.03f;          // grid spacing, metres
    float mezcla_piel = 0.05f;   // skin blend distance
    float escala_uv = 1.0f;      // UV units per metre
    int max_huesos = 4;
};

// Distance of one solid, without blending.
float distancia_solido(const Solido& s, glm::vec3 p);

// The mesh of a body; `etiquetas` (when given) receives each vertex's label.
MallaGlb mallar(const Cuerpo& c, const std::string& nombre, const OpcionesMalla& o,
                std::vector<int>* etiquetas = nullptr);
// As mallar, on a coarser grid when the mesh would exceed `max_triangulos`.
MallaGlb mallar_con_tope(const Cuerpo& c, const std::string& nombre, OpcionesMalla o, std::size_t max_triangulos,
                         std::vector<int>* etiquetas = nullptr);

}  // namespace gen::modelos
