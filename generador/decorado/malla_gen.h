// Low-poly mesh building for the generated props: flat-shaded parts (each
// triangle its own three vertices, so faces read crisply), one part per
// material, and a plain .glb writer for them. Part of the "decorado" family.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace gen::decorado {

// Small deterministic generator: the same seed always gives the same model.
class Dado {
public:
    explicit Dado(std::uint32_t semilla) : _s(semilla * 2654435761u + 1u) {}
    float real() {  // [0, 1)
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return static_cast<float>(_s & 0xFFFFFF) / 16777216.0f;
    }
    float entre(float a, float b) { return a + (b - a) * real(); }

private:
    std::uint32_t _s;
};

// One surface of a model: its material (name, base colour, roughness,
// seen from both sides) and its flat-shaded triangles.
struct Parte {
    std::string material;
    glm::vec4 color{1.0f};
    float aspereza = 0.9f;
    bool doble_cara = false;
    std::vector<glm::vec3> posiciones;
    std::vector<glm::vec3> normales;
    std::vector<glm::vec4> colores;

    // A triangle, counter-clockwise seen from its front, with a colour
    // shaded by `tono` (1 is the part's colour).
    void triangulo(glm::vec3 a, glm::vec3 b, glm::vec3 c, float tono = 1.0f);
};

struct ModeloGen {
    std::string nombre;
    // Texture coordinates projected on the box axes (world units times
    // `escala_uv`), for models drawn with textured recipe materials.
    bool uv_caja = false;
    float escala_uv = 0.5f;
    std::deque<Parte> partes;  // a deque: a part taken stays valid while others are added
    Parte& parte(const std::string& material, glm::vec4 color, float aspereza = 0.9f, bool doble = false);
};

// Shapes, added to a part. `lados` is the number of sides round the axis.
// A tapered tube from `base` up `alto`, radii r0 at the bottom and r1 at the top.
void tronco(Parte& p, Dado& d, glm::vec3 base, float alto, float r0, float r1, int lados,
            glm::vec3 inclina = {0, 0, 0});
// A cone standing on `base`.
void cono(Parte& p, Dado& d, glm::vec3 base, float radio, float alto, int lados, float arruga = 0.08f);
// A rough ball (an icosahedron, subdivided `nivel` times) squashed by `escala`.
void bola(Parte& p, Dado& d, glm::vec3 centro, glm::vec3 escala, int nivel, float arruga = 0.12f);
// A flat leaf or blade from `base` toward `punta`, `ancho` wide, bent by `curva` (seen from both sides).
void hoja(Parte& p, glm::vec3 base, glm::vec3 punta, float ancho, glm::vec3 curva, int tramos);

// The model as a binary glTF file (one mesh, one primitive per part).
std::string a_glb(const ModeloGen& m);

}  // namespace gen::decorado
