// ProgramaGL: a GLSL shader program (vertex + fragment) with named uniform
// setters. Sources are written for "#version 330 core" and kept compatible
// with GLSL ES 3.00: fuente_glsl_para() swaps the first line for the ES
// header (with default precisions) when the context is OpenGL ES, so the same
// files serve both. Compile and link failures come back as nothing, with the
// driver's log in a "[shader] <name>: ..." line.
// Main thread only, with the GL context current.
#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace motor {

// The source adapted to the current context (desktop GL or GLES).
std::string fuente_glsl_para(std::string_view fuente, bool es);
bool contexto_es_gles();
// The source with "#define <name> 1" after its version line for each of
// `definiciones` (names apart by spaces).
std::string fuente_con_definiciones(const std::string& fuente, std::string_view definiciones);
// Whether a GL context is current on this thread. GL objects outliving their
// context (caches emptied at exit, after the window closed) skip their delete
// calls: the context took its objects with it.
bool hay_contexto_gl();
// Compiles and links two texts as they stand (already in the context's GLSL
// form) on the context current on the calling thread. It touches no
// wrapper's counter or cache, so a worker with a context of its own may call
// it. 0 when a stage does not compile or the program does not link, with
// the driver's reason in `fallo` when given.
unsigned enlazar_textos(const std::string& vertices, const std::string& fragmentos, std::string* fallo = nullptr);

class ProgramaGL {
public:
    ~ProgramaGL();
    ProgramaGL(const ProgramaGL&) = delete;
    ProgramaGL& operator=(const ProgramaGL&) = delete;

    // `nombre` only names the program in log lines.
    static std::unique_ptr<ProgramaGL> compilar(std::string_view nombre, std::string_view vertices,
                                                std::string_view fragmentos);
    // The same in the GLSL ES 3.00 form (`es`) or the desktop form, whatever the
    // context is (a desktop context that accepts ES sources checks the ES form).
    static std::unique_ptr<ProgramaGL> compilar(std::string_view nombre, std::string_view vertices,
                                                std::string_view fragmentos, bool es);
    // From resource files ("shaders/lienzo.vert", "shaders/lienzo.frag").
    static std::unique_ptr<ProgramaGL> cargar(std::string_view ruta_vertices, std::string_view ruta_fragmentos);
    // The same with `definiciones` (names apart by spaces) defined as 1 in
    // both stages: one file, programs that leave out what they don't use.
    static std::unique_ptr<ProgramaGL> cargar(std::string_view ruta_vertices, std::string_view ruta_fragmentos,
                                              std::string_view definiciones);

    // Programs linked since start, and those still alive (each holds the
    // driver's compiled code: about 1.5 MB on a software renderer).
    static int enlazados();
    static int vivos();

    // The texts given to the driver (in the context's GLSL form), so that a
    // worker can compile the same program on a context of its own. Kept only
    // for programs linked while guardar_fuentes is on; turned off, every
    // kept text goes.
    struct Fuentes {
        std::string vertices, fragmentos;
        // Two stages' texts as compilar() sends them to a context of this kind
        // (`es`: GLSL ES): a worker linking them fills the driver's cache for it.
        static Fuentes para(std::string_view vertices, std::string_view fragmentos, bool es);
    };
    static void guardar_fuentes(bool si);
    std::shared_ptr<const Fuentes> fuentes() const;

    void usar() const;
    unsigned id() const { return _id; }
    const std::string& nombre() const { return _nombre; }

    // Location of a uniform (cached), -1 when the program has none by that name.
    int ubicacion(std::string_view uniforme) const;
    bool tiene(std::string_view uniforme) const { return ubicacion(uniforme) >= 0; }

    // Setters act on this program (it is made current). A missing name is ignored.
    void poner(std::string_view u, float v) const;
    void poner(std::string_view u, int v) const;
    void poner(std::string_view u, const glm::vec2& v) const;
    void poner(std::string_view u, const glm::vec3& v) const;
    void poner(std::string_view u, const glm::vec4& v) const;
    void poner(std::string_view u, const glm::mat3& v) const;
    void poner(std::string_view u, const glm::mat4& v) const;
    void poner_matrices(std::string_view u, const glm::mat4* v, int n) const;

private:
    ProgramaGL() = default;
    std::string _nombre;
    unsigned _id = 0;
    mutable std::unordered_map<std::string, int> _ubicaciones;
};

}  // namespace motor
