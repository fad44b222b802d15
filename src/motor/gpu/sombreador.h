// Sombreador: a shader of the 3D renderer, a resource "shaders/<name>.glsl".
// One file holds both stages:
//
//   // lines before the first marker are common to both stages
//   #estado cull_frente mezcla_aditiva     (optional render state words;
//                                           mezcla_alfa, _aditiva, _multiplica, _premultiplicada)
//   #incluir "otro.glsl"                    (pastes shaders/otro.glsl)
//   uniform vec4 tinte = vec4(1.0);         (material parameter with its default)
//   #vertice
//   void main() { ... }
//   #fragmento
//   void main() { ... }
//
// The engine's part (vertex inputs, the per-frame block, lights, fog, shadows:
// shaders/motor/base3d.glsl) is put before the file. A vertex stage calls
// motor_vertice() (blend shapes and skinning applied) and motor_modelo()
// (node times instance transform), then writes gl_Position with
// m_vista_proy, which is the light's in the shadow pass; a fragment stage
// writes color_salida (linear, alpha kept) and may call motor_luz() and
// motor_niebla(). Uniforms declared in the
// file are the material's parameters; their "= value" defaults are taken out
// of the GLSL (GLSL ES forbids them) and applied by the renderer to every
// material that leaves them unset. Variants (instancing, skinning, the shadow
// pass, blend shapes, a material's own defines) are compiled on first use and kept.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace motor {

class Textura;
class ProgramaGL;

using ValorUniforme =
    std::variant<std::monostate, float, int, bool, glm::vec2, glm::vec3, glm::vec4, std::shared_ptr<Textura>>;

enum class TipoUniforme : std::uint8_t { REAL, ENTERO, LOGICO, VEC2, VEC3, VEC4, TEXTURA };

struct UniformeDeclarado {
    std::string nombre;
    TipoUniforme tipo = TipoUniforme::REAL;
    ValorUniforme defecto;  // monostate when the file gives none (zero, or no texture)
};

enum class Cara : std::uint8_t { ATRAS, FRENTE, NINGUNA };  // which faces are culled
// PREMULTIPLICADA: the colour comes already multiplied by its coverage
// (ONE, ONE_MINUS_SRC_ALPHA): alpha 0 adds light, alpha 1 covers what is
// behind; the target's alpha is kept, as with ADITIVA.
enum class Mezcla : std::uint8_t { OPACA, ALFA, ADITIVA, MULTIPLICA, PREMULTIPLICADA };

struct EstadoRender {
    Cara cull = Cara::ATRAS;
    Mezcla mezcla = Mezcla::OPACA;
    bool escribe_profundidad = true;
    bool prueba_profundidad = true;
    bool sombra = true;                 // may cast shadows (opaque only)
    bool sombra_con_fragmento = false;  // the shadow pass runs the file's fragment stage
    bool operator==(const EstadoRender&) const = default;
};

// Engine variant bits.
enum VarianteSombreador : std::uint32_t {
    VARIANTE_INSTANCIAS = 1u,
    VARIANTE_PIEL = 2u,
    VARIANTE_SOMBRA = 4u,
    VARIANTE_FORMAS = 8u,  // blend shapes
    // The shadow pass runs the fragment stage (alpha scissor), asked by the material.
    VARIANTE_SOMBRA_FRAGMENTO = 16u,
    // No sun shadow this frame: motor_sombra is 1 without its lookups (a
    // software renderer pays for the branch that skips them).
    VARIANTE_SIN_SOMBRAS = 32u,
};

// A compiled variant with what the renderer needs at hand.
struct ProgramaSombreador {
    std::unique_ptr<ProgramaGL> gl;
    int loc_modelo = -1;
    int loc_normal = -1;
    int loc_huesos = -1;
    int loc_num_huesos = -1;
    int loc_formas = -1;  // blend-shape weights
    int loc_num_formas = -1;
    int loc_vertices_formas = -1;
    int loc_claro = -1;  // an instanced mesh's see-through point
    int loc_luces = -1;  // the point lights that reach the draw, and how many
    int loc_num_luces = -1;
    std::uint32_t ultimas_luces = ~0u;  // the light set last handed to this program
    std::vector<int> loc_uniformes;  // per declared uniform, in order
    std::vector<int> unidad_textura;  // per declared uniform: texture unit, or -1
    // The renderer skips re-applying a material already applied to this program.
    const void* ultimo_material = nullptr;
    std::uint64_t ultima_version = 0;
    ~ProgramaSombreador();
};

class Sombreador {
public:
    // The shader "shaders/<nombre>.glsl", shared and cached by name; nullptr
    // (with a warning) when the file is missing or malformed.
    static std::shared_ptr<Sombreador> cargar(std::string_view nombre);
    // From source text (built-in shaders and tests).
    static std::shared_ptr<Sombreador> desde_fuente(std::string nombre, std::string_view fuente);
    // Forgets the cache (already handed-out shaders stay alive).
    static void vaciar_cache();

    const std::string& nombre() const { return _nombre; }
    const std::vector<UniformeDeclarado>& uniformes() const { return _uniformes; }
    const UniformeDeclarado* uniforme(std::string_view n) const;
    int indice_uniforme(std::string_view n) const;
    const EstadoRender& estado() const { return _estado; }
    const std::string& fuente_vertices() const { return _vertices; }
    const std::string& fuente_fragmentos() const { return _fragmentos; }
    const std::string& comun() const { return _comun; }

    // The compiled variant (GL thread); nullptr when it does not compile
    // (logged once per variant).
    ProgramaSombreador* programa(std::uint32_t variante, const std::string& defines = {});
    // Whether programa() would compile now (neither compiled nor failed yet).
    bool por_compilar(std::uint32_t variante, const std::string& defines = {}) const;
    std::size_t variantes_compiladas() const { return _programas.size(); }

    // Sources of a variant as sent to the driver (for tests and tools). The
    // engine's vertex variants (INSTANCIAS, PIEL, FORMAS) are defined in the
    // vertex stage only.
    std::string fuente_etapa(bool vertices, std::uint32_t variante, const std::string& defines) const;

private:
    bool _analizar(std::string_view fuente);
    std::string _nombre;
    std::string _comun, _vertices, _fragmentos;
    std::vector<UniformeDeclarado> _uniformes;
    EstadoRender _estado;
    std::unordered_map<std::string, std::unique_ptr<ProgramaSombreador>> _programas;
    std::unordered_map<std::string, bool> _fallidos;
};

// Reads the text of "shaders/<ruta>" (hook for tests; nullptr: back to the resources).
void poner_lector_shaders(std::function<std::optional<std::string>(std::string_view ruta)> f);

}  // namespace motor
