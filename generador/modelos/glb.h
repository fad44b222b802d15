// The generator's glTF binary writer. A model is described in plain arrays
// (bones with their rest poses, meshes with skin weights and blend shapes,
// materials by name, clips as per-bone keys) and written as one .glb file
// through tinygltf: the format the engine's model loader reads.
//
// Conventions of every generated model: metres, +y up, a figure faces -z
// (unless its family is built facing away); joints are root nodes of the
// scene (no armature node), each mesh node sits at the origin and is skinned
// to every bone of the model when it has weights. Clip keys are linear.
// Pure data in, bytes out; safe on any thread.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace gen::modelos {

struct HuesoGlb {
    std::string nombre;
    int padre = -1;  // an earlier bone, or -1
    glm::vec3 posicion{0.0f};  // rest pose relative to the parent
    glm::quat rotacion{1.0f, 0.0f, 0.0f, 0.0f};
};

struct MaterialGlb {
    std::string nombre;
    glm::vec4 color{1.0f};
    float metal = 0.0f;
    float aspereza = 0.8f;
    glm::vec3 emision{0.0f};
    bool doble_cara = false;
};

struct FormaGlb {
    std::string nombre;
    std::vector<glm::vec3> delta;  // one per vertex of the mesh
};

// One surface: a material and its triangles (indices into the mesh's vertices).
struct SuperficieGlb {
    int material = 0;
    std::vector<std::uint32_t> indices;
};

struct MallaGlb {
    std::string nombre;
    std::vector<glm::vec3> posiciones, normales;
    std::vector<glm::vec2> uv;                 // optional
    std::vector<glm::u16vec4> huesos;          // optional: skin joints
    std::vector<glm::vec4> pesos;              // with `huesos`
    std::vector<SuperficieGlb> superficies;
    std::vector<FormaGlb> formas;
    std::size_t triangulos() const;
};

struct PistaGlb {
    int hueso = 0;
    bool posicion = false;             // translation, else rotation
    std::vector<float> tiempos;
    std::vector<glm::vec4> valores;    // xyz, or quaternion xyzw
};

struct ClipGlb {
    std::string nombre;
    std::vector<PistaGlb> pistas;
};

struct EscenaGlb {
    std::vector<HuesoGlb> huesos;
    std::vector<MaterialGlb> materiales;
    std::vector<MallaGlb> mallas;
    std::vector<ClipGlb> clips;

    int material(const std::string& nombre, glm::vec4 color, float metal = 0.0f, float aspereza = 0.8f);
    int buscar_hueso(const std::string& nombre) const;
    std::size_t triangulos() const;
};

// The .glb bytes of a scene; empty when tinygltf refuses it.
std::string a_glb(const EscenaGlb& escena);

}  // namespace gen::modelos
