/*
 * Turns one marked-up shader text into GL programs, one for each pair of variant bits and
 * definitions asked for. Loading pastes the includes, then _analizar sorts the lines into common,
 * vertex and fragment text and collects the render state and the uniforms. programa() has
 * fuente_etapa assemble both stages on first request, links them and keeps the result, failures
 * included. Files come through the replaceable lector(); the base text is read through it once and
 * kept, so a custom reader must be set before the first program is built.
 */
#include "motor/gpu/sombreador.h"

#include <epoxy/gl.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/gpu/programa_gl.h"
#include "motor/plataforma/recurso_lienzo.h"

namespace motor {

namespace {

constexpr int PRIMERA_UNIDAD_MATERIAL = 2;  // units 0 and 1 belong to the engine

std::optional<std::string> leer_de_recursos(std::string_view ruta) {
    return leer_texto_recurso_lienzo(std::string("shaders/") + std::string(ruta), "shader");
}

// Living inside the function, the reader is ready on first use, even from another file's static
// initialiser.
std::function<std::optional<std::string>(std::string_view)>& lector() {
    static std::function<std::optional<std::string>(std::string_view)> f = leer_de_recursos;
    return f;
}

// Weak pointers: the cache shares a shader among its users but does not keep it alive. An expired
// entry stays until cargar replaces it or the cache is emptied.
std::unordered_map<std::string, std::weak_ptr<Sombreador>>& cache() {
    static std::unordered_map<std::string, std::weak_ptr<Sombreador>> c;
    return c;
}

const std::string& base3d() {
    static std::string b;
    static bool leido = false;
    if (!leido) {
        // Set before the read, so a missing file is logged once and the base stays empty from then
        // on.
        leido = true;
        if (auto t = lector()("motor/base3d.glsl")) b = *t;
        else error("[shader] falta shaders/motor/base3d.glsl: los shaders 3D no compilarán");
    }
    return b;
}

// The numbers of a default value ("vec3(0.2, 1.0, 3)"): the constructor's
// name is skipped, and digits inside names are not numbers.
std::vector<float> numeros(const std::string& texto) {
    std::vector<float> r;
    std::string s = texto;
    // Cutting at the parenthesis drops the constructor's name; a plain "0.5" has none and is read
    // whole.
    if (auto a = s.find('('); a != std::string::npos) s = s.substr(a + 1);
    const char* p = s.c_str();
    while (*p) {
        if (std::isalpha(static_cast<unsigned char>(*p)) || *p == '_') {
            while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_') ++p;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.') {
            char* fin = nullptr;
            float v = std::strtof(p, &fin);
            // strtof leaves fin at p when there is no number, as with a lone sign, and the step
            // below then skips that character. After "1.0f" the scan resumes at the f, which is
            // passed over as a name.
            if (fin != p) {
                r.push_back(v);
                p = fin;
                continue;
            }
        }
        ++p;
    }
    return r;
}

ValorUniforme valor_por_defecto(TipoUniforme t, const std::string& texto) {
    if (texto.empty()) return {};
    // A bool has no digits to read, so it is settled before numeros(): any text without "true"
    // counts as false.
    if (t == TipoUniforme::LOGICO) return texto.find("true") != std::string::npos;
    auto n = numeros(texto);
    if (n.empty()) return {};
    // One number fills every component as in GLSL, so vec3(0.5) gives (0.5, 0.5, 0.5). With
    // several, the missing ones are 0: two numbers for a vec3 give (a, b, 0). Numbers beyond k are
    // ignored.
    auto vec = [&](int k) {
        glm::vec4 v(n.size() == 1 ? n[0] : 0.0f);
        for (int i = 0; i < k && i < static_cast<int>(n.size()); ++i) v[i] = n[i];
        if (n.size() == 1) v = glm::vec4(n[0]);
        return v;
    };
    switch (t) {
        case TipoUniforme::REAL: return n[0];
        // The number was read as a float and is cut toward zero: 2.7 gives 2.
        case TipoUniforme::ENTERO: return static_cast<int>(n[0]);
        case TipoUniforme::VEC2: return glm::vec2(vec(2));
        case TipoUniforme::VEC3: return glm::vec3(vec(3));
        case TipoUniforme::VEC4: return vec(4);
        default: return {};
    }
}

// On an unlisted type t is left unset, so callers may read it only after a true result.
bool tipo_de(const std::string& s, TipoUniforme& t) {
    if (s == "float") t = TipoUniforme::REAL;
    else if (s == "int") t = TipoUniforme::ENTERO;
    else if (s == "bool") t = TipoUniforme::LOGICO;
    else if (s == "vec2") t = TipoUniforme::VEC2;
    else if (s == "vec3") t = TipoUniforme::VEC3;
    else if (s == "vec4") t = TipoUniforme::VEC4;
    else if (s == "sampler2D") t = TipoUniforme::TEXTURA;
    else return false;
    return true;
}

// Pastes "#incluir" files (depth-limited against cycles).
bool expandir(std::string_view fuente, std::string& salida, int profundidad, const std::string& quien) {
    // Included text lands in the same output at the place of its directive, through recursion. On
    // failure the output is left half filled, and the caller has to discard it.
    std::istringstream in{std::string(fuente)};
    std::string linea;
    while (std::getline(in, linea)) {
        std::string t = recortar(linea, " \t\r");
        if (t.rfind("#incluir", 0) == 0) {
            auto a = t.find('"'), b = t.rfind('"');
            // A single quote mark is found from both ends, giving b == a, and is refused like a
            // missing one.
            if (a == std::string::npos || b <= a) {
                avisar("[shader] " + quien + ": #incluir sin nombre entre comillas");
                return false;
            }
            std::string nombre = t.substr(a + 1, b - a - 1);
            // The outer text has depth 0 and a file it includes depth 1, so nesting goes down to
            // depth 9 and an include found there is refused. A file that includes itself stops at
            // that point.
            if (profundidad > 8) {
                avisar("[shader] " + quien + ": inclusiones demasiado anidadas en " + nombre);
                return false;
            }
            auto otro = lector()(nombre);
            if (!otro) {
                avisar("[shader] " + quien + ": falta el archivo incluido " + nombre);
                return false;
            }
            if (!expandir(*otro, salida, profundidad + 1, quien)) return false;
            continue;
        }
        // The line goes out untrimmed and always with a newline, so a file without a final one
        // does not run into the text that follows its directive.
        salida += linea;
        salida += '\n';
    }
    return true;
}

}  // namespace

ProgramaSombreador::~ProgramaSombreador() = default;

void poner_lector_shaders(std::function<std::optional<std::string>(std::string_view)> f) {
    // An empty function brings back the resource reader, so lector() can always be called. Shaders
    // already loaded keep their text.
    lector() = f ? std::move(f) : std::function<std::optional<std::string>(std::string_view)>(leer_de_recursos);
}

std::shared_ptr<Sombreador> Sombreador::cargar(std::string_view nombre) {
    std::string n(nombre);
    auto& c = cache();
    if (auto it = c.find(n); it != c.end())
        if (auto s = it->second.lock()) return s;
    // Reached when the name is new or its last user has gone. A failure is not cached, so the next
    // call reads the file again.
    auto texto = lector()(n + ".glsl");
    if (!texto) return nullptr;
    auto s = desde_fuente(n, *texto);
    if (s) c[n] = s;
    return s;
}

std::shared_ptr<Sombreador> Sombreador::desde_fuente(std::string nombre, std::string_view fuente) {
    auto s = std::shared_ptr<Sombreador>(new Sombreador());
    s->_nombre = std::move(nombre);
    if (!s->_analizar(fuente)) return nullptr;
    return s;
}

// Only the lookup by name is forgotten: shaders in use live on with their holders, and the next
// cargar of the same name builds a separate object.
void Sombreador::vaciar_cache() { cache().clear(); }

namespace {

// A uniform declaration line: "uniform [precision] <type> <name> [= <default>];<rest>".
struct LineaUniforme {
    std::string tipo, nombre, valor, resto;
};

// Reads a declaration from left to right, i being the position shared by the two lambdas. u is
// written only on success, so a failed try leaves nothing behind. "uniform float x = 1.0; // c"
// gives type "float", name "x", value "1.0" and rest " // c". An array such as "uniform vec4
// a[4];" fails at the bracket, and _analizar then copies the line as it stands.
bool leer_linea_uniforme_desde(std::string_view l, bool con_precision, LineaUniforme& u) {
    std::size_t i = 0;
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    auto saltar = [&] {
        std::size_t a = i;
        while (i < l.size() && blanco(l[i])) ++i;
        return i > a;
    };
    auto palabra = [&] {
        std::size_t a = i;
        while (i < l.size() && (std::isalnum(static_cast<unsigned char>(l[i])) || l[i] == '_')) ++i;
        return l.substr(a, i - a);
    };
    saltar();
    if (palabra() != "uniform" || !saltar()) return false;
    if (con_precision) {
        std::string_view p = palabra();
        if ((p != "lowp" && p != "mediump" && p != "highp") || !saltar()) return false;
    }
    std::string_view tipo = palabra();
    if (tipo.empty() || !saltar()) return false;
    std::string_view nombre = palabra();
    if (nombre.empty()) return false;
    saltar();
    std::string_view valor;
    if (i < l.size() && l[i] == '=') {
        ++i;
        saltar();
        std::size_t fin = l.find(';', i);
        if (fin == std::string_view::npos) return false;
        valor = l.substr(i, fin - i);
        i = fin;
    }
    if (i >= l.size() || l[i] != ';') return false;
    u.tipo = std::string(tipo);
    u.nombre = std::string(nombre);
    u.valor = std::string(valor);
    u.resto = std::string(l.substr(i + 1));
    return true;
}

bool leer_linea_uniforme(std::string_view l, LineaUniforme& u) {
    // The reading with a precision word gives up on "uniform float x;", because float is not one,
    // and the second reading takes it.
    return leer_linea_uniforme_desde(l, true, u) || leer_linea_uniforme_desde(l, false, u);
}

}  // namespace

bool Sombreador::_analizar(std::string_view fuente) {
    std::string todo;
    if (!expandir(fuente, todo, 0, _nombre)) return false;
    std::istringstream in(todo);
    std::string linea;
    // Lines before the first mark go to the common text, which both stages receive. Each mark
    // switches the destination for the lines after it, and a repeated mark goes on adding to the
    // same stage.
    std::string* destino = &_comun;
    bool hay_v = false, hay_f = false;
    while (std::getline(in, linea)) {
        std::string t = recortar(linea, " \t\r");
        if (t == "#vertice") {
            destino = &_vertices;
            hay_v = true;
            continue;
        }
        if (t == "#fragmento") {
            destino = &_fragmentos;
            hay_f = true;
            continue;
        }
        if (t.rfind("#estado", 0) == 0) {
            // 7 is the length of "#estado". Words apply in order, so of two cull or blend words
            // the last one wins; an unknown word is reported and skipped.
            std::istringstream palabras(t.substr(7));
            std::string w;
            while (palabras >> w) {
                if (w == "cull_frente") _estado.cull = Cara::FRENTE;
                else if (w == "cull_atras") _estado.cull = Cara::ATRAS;
                else if (w == "sin_cull") _estado.cull = Cara::NINGUNA;
                else if (w == "mezcla_alfa") _estado.mezcla = Mezcla::ALFA;
                else if (w == "mezcla_aditiva") _estado.mezcla = Mezcla::ADITIVA;
                else if (w == "mezcla_multiplica") _estado.mezcla = Mezcla::MULTIPLICA;
                else if (w == "mezcla_premultiplicada") _estado.mezcla = Mezcla::PREMULTIPLICADA;
                else if (w == "sin_escribir_profundidad") _estado.escribe_profundidad = false;
                else if (w == "sin_prueba_profundidad") _estado.prueba_profundidad = false;
                else if (w == "sin_sombra") _estado.sombra = false;
                else if (w == "sombra_con_fragmento") _estado.sombra_con_fragmento = true;
                else avisar("[shader] " + _nombre + ": estado desconocido '" + w + "'");
            }
            destino->append("\n");  // keep line numbers
            continue;
        }
        LineaUniforme u;
        if (leer_linea_uniforme(linea, u)) {
            TipoUniforme tipo;
            // A name declared again, say in both stages, is listed once, with the type and default
            // of its first declaration. Types that tipo_de does not know stay out of the list,
            // though their line still reaches the shader.
            if (tipo_de(u.tipo, tipo) && indice_uniforme(u.nombre) < 0) {
                _uniformes.push_back({u.nombre, tipo, valor_por_defecto(tipo, recortar(u.valor, " \t\r"))});
            }
            // The declaration is rebuilt without precision or default, as GLSL ES 3.00 accepts no
            // initialisers on uniforms. "uniform float x = 0.5;" becomes "uniform float x;" and
            // 0.5 lives on only in _uniformes.
            destino->append("uniform " + u.tipo + " " + u.nombre + ";" + u.resto + "\n");
            continue;
        }
        destino->append(linea);
        destino->append("\n");
    }
    if (!hay_v || !hay_f) {
        avisar("[shader] " + _nombre + ": faltan las marcas #vertice y #fragmento");
        return false;
    }
    // Done after the whole text is read, so a blended shader casts no shadow wherever its #estado
    // words stand.
    if (_estado.mezcla != Mezcla::OPACA) _estado.sombra = false;
    return true;
}

const UniformeDeclarado* Sombreador::uniforme(std::string_view n) const {
    int i = indice_uniforme(n);
    // The pointer goes into _uniformes, so adding to that vector would invalidate it.
    return i < 0 ? nullptr : &_uniformes[static_cast<std::size_t>(i)];
}

int Sombreador::indice_uniforme(std::string_view n) const {
    for (std::size_t i = 0; i < _uniformes.size(); ++i)
        if (_uniformes[i].nombre == n) return static_cast<int>(i);
    return -1;
}

std::string Sombreador::fuente_etapa(bool vertices, std::uint32_t variante, const std::string& defines) const {
    // The order matters: the version must come first, and the definitions must precede the base
    // and the shader's own text for their #if tests to see them.
    std::string s = "#version 330 core\n";
    s += vertices ? "#define VERTICE 1\n" : "#define FRAGMENTO 1\n";
    // The engine's vertex variants (instances, skinning, blend shapes) leave
    // the fragment stage alone: programs that differ in them alone send the
    // driver the same fragment text, which it compiles once (its cache finds
    // it for the others).
    if (vertices && (variante & VARIANTE_INSTANCIAS)) s += "#define INSTANCIAS 1\n";
    if (vertices && (variante & VARIANTE_PIEL)) s += "#define PIEL 1\n";
    if (variante & VARIANTE_SOMBRA) s += "#define PASADA_SOMBRA 1\n";
    if (vertices && (variante & VARIANTE_FORMAS)) s += "#define FORMAS 1\n";
    if (variante & VARIANTE_SIN_SOMBRAS) s += "#define MOTOR_SIN_SOMBRAS 1\n";
    std::istringstream d(defines);
    std::string w;
    while (d >> w) s += "#define " + w + " 1\n";
    s += base3d();
    bool con_fragmento = _estado.sombra_con_fragmento || (variante & VARIANTE_SOMBRA_FRAGMENTO);
    // A shadow pass needs only depth, which comes from the vertex positions, so an empty main is
    // enough. The shader's own code is left out, so different shaders with the same definitions
    // send the same fragment text. A shader whose fragments decide the shadow, by its state or by
    // the variant bit, keeps its full code.
    if (!vertices && (variante & VARIANTE_SOMBRA) && !con_fragmento) {
        s += "void main() {}\n";
        return s;
    }
    s += _comun;
    s += vertices ? _vertices : _fragmentos;
    return s;
}

namespace {
// The definitions are compared as text, so "A B" and "B A" make two separate programs. No variant
// and no definitions gives "0|", which programa() leaves out of the logged name.
std::string clave_variante(std::uint32_t variante, const std::string& defines) {
    return std::to_string(variante) + "|" + defines;
}
}  // namespace

// Compiles nothing. A failed variant is not pending either, so a caller waiting for programs does
// not wait for it forever.
bool Sombreador::por_compilar(std::uint32_t variante, const std::string& defines) const {
    const std::string clave = clave_variante(variante, defines);
    return !_programas.count(clave) && !_fallidos.count(clave);
}

ProgramaSombreador* Sombreador::programa(std::uint32_t variante, const std::string& defines) {
    std::string clave = clave_variante(variante, defines);
    if (auto it = _programas.find(clave); it != _programas.end()) return it->second.get();
    // A failure is remembered so that a broken shader is compiled and logged once, not at every
    // draw that asks for it.
    if (_fallidos.count(clave)) return nullptr;
    std::string v = fuente_etapa(true, variante, defines);
    std::string f = fuente_etapa(false, variante, defines);
    std::string n = _nombre + (clave == "0|" ? "" : " [" + clave + "]");
    auto gl = ProgramaGL::compilar(n, v, f);
    if (!gl) {
        _fallidos[clave] = true;
        return nullptr;
    }
    auto p = std::make_unique<ProgramaSombreador>();
    GLuint id = gl->id();
    GLuint bloque = glGetUniformBlockIndex(id, "Cuadro");
    // The block is missing from programs that do not use it, and GL then returns the invalid
    // index.
    if (bloque != GL_INVALID_INDEX) glUniformBlockBinding(id, bloque, 0);
    // glUniform1i below acts on the current program, hence this call. The new program stays
    // current on return, which matters to callers that track the GL state.
    glUseProgram(id);
    // Names the program lacks or the driver optimised away give -1, which GL ignores when it is
    // passed to a glUniform call.
    p->loc_modelo = glGetUniformLocation(id, "m_modelo");
    p->loc_normal = glGetUniformLocation(id, "m_normal");
    p->loc_huesos = glGetUniformLocation(id, "motor_huesos");
    p->loc_num_huesos = glGetUniformLocation(id, "motor_num_huesos");
    p->loc_formas = glGetUniformLocation(id, "motor_pesos_formas");
    p->loc_num_formas = glGetUniformLocation(id, "motor_num_formas");
    p->loc_vertices_formas = glGetUniformLocation(id, "motor_vertices_formas");
    p->loc_claro = glGetUniformLocation(id, "motor_claro");
    p->loc_luces = glGetUniformLocation(id, "motor_luces");
    p->loc_num_luces = glGetUniformLocation(id, "motor_num_luces");
    // These are the two engine units that PRIMERA_UNIDAD_MATERIAL leaves free. Samplers keep their
    // unit in the program, so it is set once here.
    if (int l = glGetUniformLocation(id, "motor_sombras"); l >= 0) glUniform1i(l, 0);
    if (int l = glGetUniformLocation(id, "motor_formas"); l >= 0) glUniform1i(l, 1);
    int unidad = PRIMERA_UNIDAD_MATERIAL;
    // Both lists get one entry per declared uniform, so indice_uniforme() indexes them as well.
    // Only textures the program really uses take a unit: a colour, a used texture, an unused one
    // and another used one give -1, 2, -1, 3.
    for (const auto& u : _uniformes) {
        int l = glGetUniformLocation(id, u.nombre.c_str());
        p->loc_uniformes.push_back(l);
        if (u.tipo == TipoUniforme::TEXTURA && l >= 0) {
            glUniform1i(l, unidad);
            p->unidad_textura.push_back(unidad++);
        } else {
            p->unidad_textura.push_back(-1);
        }
    }
    p->gl = std::move(gl);
    // Taken before the move empties p. The map owns the object through a pointer, so this address
    // stays good when later variants are added.
    auto* r = p.get();
    _programas[clave] = std::move(p);
    return r;
}

}  // namespace motor
