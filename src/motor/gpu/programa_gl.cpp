/*
 * Turns a vertex and a fragment text into a linked GL program, held by a wrapper that sets
 * uniforms by name. Text flows one way: cargar reads the files and adds the definitions, compilar
 * rewrites the header for the kind of context, and enlazar_textos does the GL work. The counters
 * and the table of kept texts are plain globals without a lock, shared by compilar, the destructor
 * and the static accessors, so these must stay on one thread.
 */
#include "motor/gpu/programa_gl.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "motor/base/log.h"
#include "motor/plataforma/recurso_lienzo.h"

namespace motor {

// epoxy asks the context itself what it is, so one must be current on this thread.
bool contexto_es_gles() { return !epoxy_is_desktop_gl(); }

std::string fuente_glsl_para(std::string_view fuente, bool es) {
    std::string_view cuerpo = fuente;
    // Drop a leading "#version ..." line; the right one is put back below.
    std::size_t i = cuerpo.find_first_not_of(" \t\r\n");
    // The version line is matched after leading blanks. A text that is only that line, with no
    // newline, leaves an empty body.
    if (i != std::string_view::npos && cuerpo.substr(i, 8) == "#version") {
        std::size_t fin = cuerpo.find('\n', i);
        cuerpo = fin == std::string_view::npos ? std::string_view() : cuerpo.substr(fin + 1);
    }
    std::string s;
    if (es)
        s = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    else
        s = "#version 330 core\n";
    s.append("#line 2\n");
    s.append(cuerpo);
    return s;
}

namespace {

int g_enlazados = 0;
int g_vivos = 0;
bool g_guardar_fuentes = false;
// Texts by GL program id. The shared pointers let a reader keep a text after its entry is erased.
std::unordered_map<unsigned, std::shared_ptr<const ProgramaGL::Fuentes>>& fuentes_guardadas() {
    static std::unordered_map<unsigned, std::shared_ptr<const ProgramaGL::Fuentes>> f;
    return f;
}

// The length GL reports counts the closing null, so the string is filled to that size and trailing
// nulls and newlines are cut afterwards.
std::string registro_shader(GLuint s) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    std::string r(n > 0 ? n : 0, '\0');
    if (n > 0) glGetShaderInfoLog(s, n, nullptr, r.data());
    while (!r.empty() && (r.back() == '\0' || r.back() == '\n')) r.pop_back();
    return r;
}

std::string registro_programa(GLuint p) {
    GLint n = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
    std::string r(n > 0 ? n : 0, '\0');
    if (n > 0) glGetProgramInfoLog(p, n, nullptr, r.data());
    while (!r.empty() && (r.back() == '\0' || r.back() == '\n')) r.pop_back();
    return r;
}

// Gives 0 on failure with the shader already deleted, so the caller owns a non-zero id and nothing
// else. The log is read before the delete, since it goes with the object.
GLuint compilar_etapa(GLenum tipo, const std::string& s, std::string* fallo) {
    GLuint id = glCreateShader(tipo);
    const char* p = s.c_str();
    glShaderSource(id, 1, &p, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (fallo)
            *fallo = std::string("no compila el ") +
                     (tipo == GL_VERTEX_SHADER ? "shader de vértices" : "shader de fragmentos") + ": " +
                     registro_shader(id);
        glDeleteShader(id);
        return 0;
    }
    return id;
}

}  // namespace

std::unique_ptr<ProgramaGL> ProgramaGL::compilar(std::string_view nombre, std::string_view vertices,
                                                 std::string_view fragmentos) {
    return compilar(nombre, vertices, fragmentos, contexto_es_gles());
}

std::unique_ptr<ProgramaGL> ProgramaGL::compilar(std::string_view nombre, std::string_view vertices,
                                                 std::string_view fragmentos, bool es) {
    std::string n(nombre);
    Fuentes texto = Fuentes::para(vertices, fragmentos, es);
    std::string fallo;
    const GLuint p = enlazar_textos(texto.vertices, texto.fragmentos, &fallo);
    if (!p) {
        error(fmt("[shader] %s: %s", n.c_str(), fallo.c_str()));
        return nullptr;
    }
    std::unique_ptr<ProgramaGL> prog(new ProgramaGL());
    ++g_enlazados;
    ++g_vivos;
    prog->_nombre = std::move(n);
    prog->_id = p;
    // The texts are moved away only now that the link has finished with them. A program linked
    // while the switch is off gets no entry here.
    if (g_guardar_fuentes) fuentes_guardadas()[p] = std::make_shared<const Fuentes>(std::move(texto));
    return prog;
}

ProgramaGL::Fuentes ProgramaGL::Fuentes::para(std::string_view vertices, std::string_view fragmentos, bool es) {
    return {fuente_glsl_para(vertices, es), fuente_glsl_para(fragmentos, es)};
}

unsigned enlazar_textos(const std::string& vertices, const std::string& fragmentos, std::string* fallo) {
    GLuint v = compilar_etapa(GL_VERTEX_SHADER, vertices, fallo);
    if (!v) return 0;
    GLuint f = compilar_etapa(GL_FRAGMENT_SHADER, fragmentos, fallo);
    if (!f) {
        // The vertex stage has compiled by now and no program owns it yet, so it must be deleted
        // here.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A linked program keeps its own executable, so the stages can go whatever the link result. A
    // shader deleted while still attached would stay until the program went.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (fallo) *fallo = "no enlaza: " + registro_programa(p);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

std::unique_ptr<ProgramaGL> ProgramaGL::cargar(std::string_view ruta_v, std::string_view ruta_f) {
    return cargar(ruta_v, ruta_f, {});
}

std::string fuente_con_definiciones(const std::string& fuente, std::string_view definiciones) {
    std::string defs;
    std::size_t i = 0;
    // Takes one name per turn. For "A B" the first turn has a=0, b=1 and adds "#define A 1"; the
    // second has a=2 and no further space, so min() puts b at the end, 3. Trailing spaces end the
    // loop through the break.
    while (i < definiciones.size()) {
        const std::size_t a = definiciones.find_first_not_of(' ', i);
        if (a == std::string_view::npos) break;
        const std::size_t b = std::min(definiciones.find(' ', a), definiciones.size());
        defs.append("#define ").append(definiciones.substr(a, b - a)).append(" 1\n");
        i = b;
    }
    if (defs.empty()) return fuente;
    std::string_view cuerpo = fuente;
    const std::size_t v = cuerpo.find_first_not_of(" \t\r\n");
    if (v != std::string_view::npos && cuerpo.substr(v, 8) == "#version") {
        const std::size_t fin = cuerpo.find('\n', v);
        cuerpo = fin == std::string_view::npos ? std::string_view() : cuerpo.substr(fin + 1);
    }
    // GLSL wants the version ahead of the definitions, hence the cut and the new line. Writing the
    // desktop version here is enough: compilar passes the text through fuente_glsl_para, which
    // replaces it to suit the context.
    return "#version 330 core\n" + defs + std::string(cuerpo);
}

std::unique_ptr<ProgramaGL> ProgramaGL::cargar(std::string_view ruta_v, std::string_view ruta_f,
                                               std::string_view definiciones) {
    auto v = leer_texto_recurso_lienzo(ruta_v, "shader");
    auto f = leer_texto_recurso_lienzo(ruta_f, "shader");
    if (!v || !f) return nullptr;
    std::string nombre(ruta_f);
    // "shaders/lienzo.frag" with the definitions "A B" is logged as "shaders/lienzo [A B]", which
    // tells the programs of one file apart.
    if (auto punto = nombre.rfind('.'); punto != std::string::npos) nombre.resize(punto);
    if (!definiciones.empty()) nombre += " [" + std::string(definiciones) + "]";
    return compilar(nombre, fuente_con_definiciones(*v, definiciones), fuente_con_definiciones(*f, definiciones));
}

ProgramaGL::~ProgramaGL() {
    if (_id) --g_vivos;
    // GL may give a deleted id to a later program, so the kept text must leave the table along
    // with its program.
    if (_id && g_guardar_fuentes) fuentes_guardadas().erase(_id);
    if (_id && hay_contexto_gl()) glDeleteProgram(_id);
}

int ProgramaGL::enlazados() { return g_enlazados; }

void ProgramaGL::guardar_fuentes(bool si) {
    g_guardar_fuentes = si;
    // Texts already handed out by fuentes() survive this, as their holders share ownership.
    if (!si) fuentes_guardadas() = {};
}

std::shared_ptr<const ProgramaGL::Fuentes> ProgramaGL::fuentes() const {
    if (!g_guardar_fuentes) return nullptr;
    auto it = fuentes_guardadas().find(_id);
    return it == fuentes_guardadas().end() ? nullptr : it->second;
}
int ProgramaGL::vivos() { return g_vivos; }

bool hay_contexto_gl() { return SDL_GL_GetCurrentContext() != nullptr; }

void ProgramaGL::usar() const { glUseProgram(_id); }

int ProgramaGL::ubicacion(std::string_view u) const {
    auto it = _ubicaciones.find(std::string(u));
    // A missing name is cached as -1 like any other result, so the driver is asked only once per
    // name.
    if (it != _ubicaciones.end()) return it->second;
    std::string k(u);
    int loc = glGetUniformLocation(_id, k.c_str());
    _ubicaciones.emplace(std::move(k), loc);
    return loc;
}

// The location is checked before glUseProgram, so setting a name the program lacks leaves the
// current program unchanged. Matrices go with GL_FALSE because glm already stores them by columns,
// as GL expects.
#define VELMORA_PONER(TIPO, LLAMADA)                           \
    void ProgramaGL::poner(std::string_view u, TIPO v) const { \
        int l = ubicacion(u);                                  \
        if (l < 0) return;                                     \
        glUseProgram(_id);                                     \
        LLAMADA;                                               \
    }
VELMORA_PONER(float, glUniform1f(l, v))
VELMORA_PONER(int, glUniform1i(l, v))
VELMORA_PONER(const glm::vec2&, glUniform2fv(l, 1, glm::value_ptr(v)))
VELMORA_PONER(const glm::vec3&, glUniform3fv(l, 1, glm::value_ptr(v)))
VELMORA_PONER(const glm::vec4&, glUniform4fv(l, 1, glm::value_ptr(v)))
VELMORA_PONER(const glm::mat3&, glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(v)))
VELMORA_PONER(const glm::mat4&, glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v)))
#undef VELMORA_PONER

void ProgramaGL::poner_matrices(std::string_view u, const glm::mat4* v, int n) const {
    int l = ubicacion(u);
    // The count is tested before v[0] is touched, so an empty array may come with a null pointer.
    if (l < 0 || n <= 0) return;
    glUseProgram(_id);
    glUniformMatrix4fv(l, n, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace motor
