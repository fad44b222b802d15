#include "motor/escena3d/renderizador3d.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <unordered_set>

#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/frustum.h"
#include "motor/gpu/gl3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/base/log.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/orden_opacos.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/dibujo_descrito.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/sombreador.h"
#include "motor/gpu/textura.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/ventana.h"

namespace motor {

namespace {

constexpr int MAX_LUCES = 8;
constexpr int MAX_HUESOS = 64;
constexpr int CONSULTAS = 3;

// The per-frame block as the shaders see it (std140: only mat4, vec4 and ivec4 members).
struct BloqueCuadro {
    glm::mat4 vista, proy, vista_proy, sombra[2];
    glm::vec4 camara_pos, sol_dir, sol_color, ambiente, niebla_color, niebla_param, sombra_param, pantalla;
    glm::vec4 luces_pos[MAX_LUCES], luces_color[MAX_LUCES];
    glm::ivec4 num_luces;
    glm::vec4 extra;
    glm::vec4 luces_extra[MAX_LUCES];
};
static_assert(sizeof(BloqueCuadro) == 5 * 64 + 8 * 16 + 16 * 16 + 16 + 16 + 8 * 16, "std140 layout of Cuadro");

// A render target: colour texture (or multisampled renderbuffer) and optional depth.
struct Objetivo {
    GLuint fbo = 0, color = 0, color_rb = 0, prof = 0;
    int ancho = 0, alto = 0, muestras = 0;
    GLenum formato = 0;
    bool con_prof = false;
    std::size_t bytes = 0;

    void liberar() {
        if (hay_contexto_gl()) {
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (color) glDeleteTextures(1, &color);
            if (color_rb) glDeleteRenderbuffers(1, &color_rb);
            if (prof) glDeleteRenderbuffers(1, &prof);
        }
        fbo = color = color_rb = prof = 0;
        gl3d::sumar_bytes(-static_cast<std::ptrdiff_t>(bytes));
        bytes = 0;
        ancho = alto = 0;
    }

    bool asegurar(int w, int h, GLenum formato_, int ms, bool depth) {
        if (fbo && w == ancho && h == alto && formato_ == formato && ms == muestras && depth == con_prof) return true;
        liberar();
        ancho = w;
        alto = h;
        formato = formato_;
        muestras = ms;
        con_prof = depth;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        std::size_t bpp = formato_ == GL_RGBA16F ? 8 : 4;
        if (ms > 0) {
            glGenRenderbuffers(1, &color_rb);
            glBindRenderbuffer(GL_RENDERBUFFER, color_rb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, ms, formato_, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_rb);
        } else {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(formato_), w, h, 0, GL_RGBA,
                         formato_ == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        }
        std::size_t b = static_cast<std::size_t>(w) * h * bpp * std::max(ms, 1);
        if (depth) {
            glGenRenderbuffers(1, &prof);
            glBindRenderbuffer(GL_RENDERBUFFER, prof);
            if (ms > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, ms, GL_DEPTH24_STENCIL8, w, h);
            else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, prof);
            b += static_cast<std::size_t>(w) * h * 4 * std::max(ms, 1);
        }
        bytes = b;
        gl3d::sumar_bytes(static_cast<std::ptrdiff_t>(b));
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) {
            error(fmt("[render3d] destino %dx%d (muestras %d) incompleto", w, h, ms));
            liberar();
        }
        return ok;
    }
};

// The targets of one view size: several views (the world, a character
// preview, the portrait renderer) drawn every frame each keep their own.
struct Objetivos {
    Objetivo escena_ms, escena, brillo_a, brillo_b, ldr;
    glm::ivec2 tam{0};
    int muestras = 0;
    std::uint64_t uso = 0;
    unsigned destino = 0;  // the framebuffer of the view that drew into them last
    std::size_t bytes() const { return escena_ms.bytes + escena.bytes + brillo_a.bytes + brillo_b.bytes + ldr.bytes; }
    ~Objetivos() {
        escena_ms.liberar();
        escena.liberar();
        brillo_a.liberar();
        brillo_b.liberar();
        ldr.liberar();
    }
};
constexpr std::size_t MAX_JUEGOS_OBJETIVOS = 4;
// A set no view has drawn into for this many draws is freed (a preview that
// closed): only the sets in use stay in memory. A view that changes size (the
// automatic scale, a resized window) lets its old set go at once, before the
// new one is made, so the two are never held together.
constexpr std::uint64_t DIBUJOS_SIN_USO = 8;
// The shadow map's side on a renderer in software: every texel is CPU work.
constexpr int LADO_SOMBRA_SOFTWARE = 1024;
// Draws sent to a renderer in software at a time (its binned triangles are
// memory held until drawn; at the low level a frame held about 15 MB more).
constexpr int DIBUJOS_POR_ENVIO = 20;
// Workers making first draws beside the main thread: each compiles one
// program at a time and holds the driver's memory for it meanwhile (with
// three, a cold start's peak is about what it was with the compiles on the
// main thread, and the medium and high levels' first start is shorter than
// with two).
constexpr int HILOS_ESTRENOS = 3;
// A hidden view warming up (a budget of first draws) draws into targets of
// the same formats and samples, this many pixels a side or a few more, and a
// shadow map of LADO_SOMBRA_ENSAYO: the driver compiles the same variants
// there, and the loading screen, under which a cold start compiles most,
// does not hold the whole size of the view's targets besides.
constexpr int LADO_ENSAYO = 32;
constexpr int LADO_SOMBRA_ENSAYO = 256;
// A side for those targets: a software renderer compiles a variant for
// power-of-two sides and another for the rest, so the side keeps its kind,
// and so does the glow's side (the side over `divisor`).
int lado_de_ensayo(int lado, int divisor, int minimo) {
    if (lado <= minimo) return lado;
    auto potencia = [](int n) { return (n & (n - 1)) == 0; };
    for (int m = minimo; m < lado; ++m)
        if (potencia(m) == potencia(lado) &&
            potencia(std::max(m / divisor, 1)) == potencia(std::max(lado / divisor, 1)))
            return m;
    return lado;
}
std::map<std::string, std::int64_t>* g_desglose = nullptr;
bool g_desglose_pasadas = false, g_desglose_fragmentos = false;
std::clock_t g_marca = 0;

// Tools: the CPU time (all threads) since the last mark, once the GPU is done.
void marcar_paso(const char* paso) {
    if (!g_desglose || !g_desglose_pasadas) return;
    glFinish();
    const std::clock_t t = std::clock();
    if (paso)
        (*g_desglose)[std::string("µs ") + paso] += static_cast<std::int64_t>(t - g_marca) * 1000000 / CLOCKS_PER_SEC;
    g_marca = t;
}

struct Dibujo {
    const ElementoRender* e = nullptr;
    const Material* m = nullptr;
    ProgramaSombreador* p = nullptr;
    EstadoRender estado;
    int prioridad = 0;
    float dist = 0.0f;
    int banda = 0;
    bool suelo = false;
    std::uint32_t orden = 0;
    std::uint32_t luces = 0;  // bit k: the frame's point light k can reach the item
};

PuestoOpaco puesto(const Dibujo& d) { return {d.prioridad, d.suelo, d.banda, d.p, d.m, d.dist, d.orden}; }

float distancia_a_caja(const CajaEjes& c, glm::vec3 p) {
    if (c.vacia()) return 0.0f;
    glm::vec3 q = glm::clamp(p, c.min, c.max);
    return glm::length(p - q);
}

// The frame's point lights (centre, range) that can light some point of an
// item, as bits. A light lights a point nearer than its range (the shaders
// skip it beyond); a skinned or blended mesh moves out of its resting box,
// so its box is taken as large again on every side.
std::uint32_t luces_que_alcanzan(const ElementoRender& e, const glm::vec4* luces, int n) {
    if (n <= 0) return 0;
    if (e.caja.vacia()) return (1u << n) - 1u;
    CajaEjes caja = e.caja;
    if (e.huesos || e.pesos_formas) {
        const glm::vec3 t = caja.max - caja.min;
        const float margen = std::max({t.x, t.y, t.z});
        caja.min -= glm::vec3(margen);
        caja.max += glm::vec3(margen);
    }
    std::uint32_t m = 0;
    for (int k = 0; k < n; ++k)
        if (distancia_a_caja(caja, glm::vec3(luces[k])) < luces[k].w * 1.001f + 0.01f) m |= 1u << k;
    return m;
}

bool proyecta_sombra(const LuzSol& sol, const ElementoRender& e, glm::vec3 camara) {
    return sol.alcance_proyectores <= 0.0f || distancia_a_caja(e.caja, camara) <= sol.alcance_proyectores;
}

void recolectar_arbol(Nodo& n, ColaRender& cola) {
    if (!n.visible()) return;
    if (auto* n3 = dynamic_cast<Nodo3D*>(&n)) n3->recolectar(cola);
    for (std::size_t i = 0; i < n.num_hijos(); ++i) recolectar_arbol(*n.hijo(i), cola);
}

// What a view's tone pass does, one program each (tonos.frag).
constexpr int TONOS_REINHARD = 1, TONOS_FILMICO = 2, TONOS_BRILLO_SUMA = 4, TONOS_BRILLO_SUAVE = 8, TONOS_RECTO = 16,
              TONOS_AJUSTES = 32;

glm::vec3 aces(glm::vec3 c) { return (c * (2.51f * c + 0.03f)) / (c * (2.43f * c + 0.59f) + 0.14f); }

// What one frame's steps hand each other.
struct Cuadro {
    glm::ivec2 tam{0}, interno{0};
    unsigned destino = 0;  // the framebuffer drawn into at the end
    int muestras = 0;
    bool ensayo = false;  // a hidden view warming up: small targets of the same formats
    Objetivos* O = nullptr;
    float aspecto = 1.0f;
    glm::mat4 vista{1.0f}, proy{1.0f};
    Frustum fr{glm::mat4(1.0f)};
    glm::vec3 cam_pos{0.0f};
    const LuzSol* sol = nullptr;
    bool con_sombras = false;
    BloqueCuadro bq{};
    BloqueCuadro bq_sombra[2]{};
};

}  // namespace

struct Renderizador3D::Impl {
    bool listo = false;
    // Sky programs: none, the sun's disc, its glow, both (cielo.frag).
    std::unique_ptr<ProgramaGL> cielos[4];
    std::unique_ptr<ProgramaGL> brillo_umbral, brillo_desenfoque, final_;
    // Tone programs by what a view turns on (see tonos.frag), made on first use.
    std::map<int, std::unique_ptr<ProgramaGL>> tonos;
    int pasadas = 0;  // full-screen passes after the scene, this frame
    GLuint vao_vacio = 0, ubo = 0;
    GLint alineacion = 256;
    std::size_t paso_ubo = 0;
    std::shared_ptr<Textura> blanca, normal_plana;
    std::shared_ptr<Material> defecto;
    ContextoMaterial ctx;

    GLuint fbo_sombra = 0, tex_sombra = 0;
    int res_sombra = 0;
    std::size_t bytes_sombra = 0;

    std::vector<std::unique_ptr<Objetivos>> juegos;
    std::uint64_t usos = 0;
    GLenum formato_escena = GL_RGBA16F;
    bool software = false;  // the adapter draws in software (llvmpipe and the like)

    Objetivos& objetivos_para(glm::ivec2 tam, int muestras, unsigned destino) {
        ++usos;
        std::erase_if(juegos, [this, tam, muestras, destino](const std::unique_ptr<Objetivos>& j) {
            if (j->tam == tam && j->muestras == muestras) return false;
            return j->destino == destino || usos - j->uso > DIBUJOS_SIN_USO;
        });
        for (auto& j : juegos)
            if (j->tam == tam && j->muestras == muestras) {
                j->uso = usos;
                j->destino = destino;
                return *j;
            }
        if (juegos.size() >= MAX_JUEGOS_OBJETIVOS) {
            auto viejo = std::min_element(juegos.begin(), juegos.end(),
                                          [](auto& a, auto& b) { return a->uso < b->uso; });
            juegos.erase(viejo);
        }
        juegos.push_back(std::make_unique<Objetivos>());
        auto& j = *juegos.back();
        j.tam = tam;
        j.muestras = muestras;
        j.uso = usos;
        j.destino = destino;
        return j;
    }

    GLuint consultas[CONSULTAS] = {};
    bool pendiente[CONSULTAS] = {};
    int consulta = 0;
    bool con_tiempos = false;
    int ultima_consulta = -1;

    ColaRender cola;
    std::vector<Dibujo> opacos, transparentes, sombras;

    // The budget of first draws of this frame's view (ms; 0: none), the time
    // they took so far, the draws left for later; and those of the last view with a budget.
    double presupuesto = 0.0, gastado = 0.0;
    int pendientes = 0, pendientes_presupuesto = 0, muestras_cuadro = 0;
    bool agotado() const { return presupuesto > 0.0 && gastado >= presupuesto; }
    static double ms_desde(std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    }
    // What the driver compiles for: the program, the material (its textures'
    // formats and samplers), the render state and the mesh's set of vertex
    // attributes (its vertex fetch). Kept for the renderer's life.
    std::unordered_set<std::uint64_t> dibujados;
    // The workers for first draws while someone holds them; those of this frame's view with a budget.
    std::weak_ptr<EstrenosFondo> fondo;
    std::shared_ptr<EstrenosFondo> fondo_cuadro;
    bool sin_fondo = false;  // no shared context could be made: not tried again
    std::uint64_t clave_dibujo(const Dibujo& d, bool pasada_sombra) const {
        const EstadoRender& e = d.estado;
        const std::uint64_t estado = static_cast<std::uint64_t>(e.cull) | static_cast<std::uint64_t>(e.mezcla) << 2 |
                                     static_cast<std::uint64_t>(e.escribe_profundidad) << 5 |
                                     static_cast<std::uint64_t>(e.prueba_profundidad) << 6 |
                                     static_cast<std::uint64_t>(pasada_sombra) << 7 |
                                     static_cast<std::uint64_t>(muestras_cuadro) << 8 |
                                     static_cast<std::uint64_t>(d.e->malla->atributos(d.e->superficie)) << 12;
        std::uint64_t h = std::hash<const void*>{}(d.p) * 0x9E3779B97F4A7C15ull;
        h ^= std::hash<const void*>{}(d.m) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        return h ^ (estado * 0xC2B2AE3D27D4EB4Full);
    }

    // State cache within a frame.
    const ProgramaSombreador* prog = nullptr;
    const Material* mat = nullptr;
    EstadoRender est_actual;
    bool est_valido = false;

    ~Impl() {
        juegos.clear();
        gl3d::sumar_bytes(-static_cast<std::ptrdiff_t>(bytes_sombra));
        if (hay_contexto_gl()) {
            if (vao_vacio) glDeleteVertexArrays(1, &vao_vacio);
            if (ubo) glDeleteBuffers(1, &ubo);
            if (fbo_sombra) glDeleteFramebuffers(1, &fbo_sombra);
            if (tex_sombra) glDeleteTextures(1, &tex_sombra);
            for (auto q : consultas)
                if (q) glDeleteQueries(1, &q);
        }
    }

    std::size_t bytes_objetivos() const {
        std::size_t b = bytes_sombra;
        for (auto& j : juegos) b += j->bytes();
        return b;
    }

    int lado_sombra(int pedido) const { return std::clamp(pedido, 256, software ? LADO_SOMBRA_SOFTWARE : 4096); }
    void asegurar_sombra(int res) {
        res = lado_sombra(res);
        if (tex_sombra && res == res_sombra) return;
        if (!fbo_sombra) glGenFramebuffers(1, &fbo_sombra);
        if (!tex_sombra) glGenTextures(1, &tex_sombra);
        glBindTexture(GL_TEXTURE_2D, tex_sombra);
        // Both splits side by side in one depth texture, 16 bits a texel:
        // over the light's depth range (the shadow distance and what stands
        // towards the sun) a step is a few millimetres, far below the biases.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, res * 2, res, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_sombra);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_sombra, 0);
        GLenum nada = GL_NONE;
        glDrawBuffers(1, &nada);
        glReadBuffer(GL_NONE);
        gl3d::sumar_bytes(-static_cast<std::ptrdiff_t>(bytes_sombra));
        bytes_sombra = static_cast<std::size_t>(res) * 2 * res * 2;
        gl3d::sumar_bytes(static_cast<std::ptrdiff_t>(bytes_sombra));
        res_sombra = res;
    }

    void poner_estado(const EstadoRender& e, bool pasada_sombra) {
        if (est_valido && e == est_actual) return;
        if (pasada_sombra || e.cull == Cara::NINGUNA) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(e.cull == Cara::ATRAS ? GL_BACK : GL_FRONT);
        }
        if (e.prueba_profundidad) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthMask(e.escribe_profundidad || pasada_sombra ? GL_TRUE : GL_FALSE);
        switch (pasada_sombra ? Mezcla::OPACA : e.mezcla) {
            case Mezcla::OPACA: glDisable(GL_BLEND); break;
            case Mezcla::ALFA:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Mezcla::ADITIVA:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case Mezcla::MULTIPLICA:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
                break;
            case Mezcla::PREMULTIPLICADA:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
        }
        est_actual = e;
        est_valido = true;
    }

    // `sin_sol_sombra`: the sun casts no shadow this frame, so the program
    // leaves the shadow lookups out.
    ProgramaSombreador* programa_para(const Material& m, const ElementoRender& e, bool sombra,
                                      bool sin_sol_sombra = false) {
        Sombreador* s = m.sombreador();
        if (!s) return nullptr;
        std::uint32_t v = sin_sol_sombra && !sombra ? VARIANTE_SIN_SOMBRAS : 0u;
        if (e.instancias) v |= VARIANTE_INSTANCIAS;
        if (e.huesos && e.malla->con_huesos(e.superficie)) v |= VARIANTE_PIEL;
        if (sombra) v |= VARIANTE_SOMBRA;
        if (sombra && m.estado().sombra_con_fragmento) v |= VARIANTE_SOMBRA_FRAGMENTO;
        if (e.pesos_formas && e.malla->num_formas(e.superficie) > 0) v |= VARIANTE_FORMAS;
        const bool sin_fragmento = sombra && !m.estado().sombra_con_fragmento && !s->estado().sombra_con_fragmento;
        const std::string& defines = sin_fragmento ? m.defines_sombra() : m.defines();
        if (presupuesto <= 0.0 || !s->por_compilar(v, defines)) return s->programa(v, defines);
        if (fondo_cuadro && !enlazado_en_fondo(*s, v, defines)) {
            ++pendientes;
            return nullptr;
        }
        if (agotado()) {
            ++pendientes;
            return nullptr;
        }
        const auto t0 = std::chrono::steady_clock::now();
        ProgramaSombreador* p = s->programa(v, defines);
        gastado += ms_desde(t0);
        return p;
    }

    // A program not linked yet is linked by the workers first: the main
    // thread's link then comes from the driver's cache.
    bool enlazado_en_fondo(const Sombreador& s, std::uint32_t v, const std::string& defines) {
        const std::uint64_t clave =
            std::hash<std::string>{}(defines) ^ (std::hash<const void*>{}(&s) * 0x9E3779B97F4A7C15ull + v);
        switch (fondo_cuadro->estado(clave)) {
            case EstrenosFondo::Estado::HECHO:
                return true;
            case EstrenosFondo::Estado::EN_CURSO:
                return false;
            case EstrenosFondo::Estado::NUEVO:
                break;
        }
        fondo_cuadro->encargar_programa(
            clave, ProgramaGL::Fuentes::para(s.fuente_etapa(true, v, defines), s.fuente_etapa(false, v, defines),
                                             contexto_es_gles()));
        return false;
    }

    // A mesh not on the GPU yet goes there now, within the budget.
    void enviar_malla(const ElementoRender& e) {
        if (e.malla->en_gpu(e.superficie)) return;
        if (agotado()) {
            ++pendientes;
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (e.instancias) e.instancias->vao(*e.malla, e.superficie);
        else e.malla->vao(e.superficie);
        gastado += ms_desde(t0);
    }

    void dibujar_uno(const Dibujo& d, bool pasada_sombra, EstadisticasRender& est) {
        const ElementoRender& e = *d.e;
        ProgramaSombreador* p = d.p;
        // A view warming up (with a budget) is hidden: it makes first draws
        // only, and sends the meshes of the others to the GPU.
        const std::uint64_t clave = clave_dibujo(d, pasada_sombra);
        const bool estreno = !dibujados.count(clave);
        if (presupuesto > 0.0 && !estreno) return enviar_malla(e);
        if (estreno && agotado()) {
            ++pendientes;
            return;
        }
        // Handed to the workers: drawn here once they have compiled it.
        const EstrenosFondo::Estado en_fondo =
            estreno && fondo_cuadro ? fondo_cuadro->estado(clave) : EstrenosFondo::Estado::HECHO;
        if (en_fondo == EstrenosFondo::Estado::EN_CURSO) {
            ++pendientes;
            return;
        }
        const auto t_estreno = estreno ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        if (p != prog) {
            glUseProgram(p->gl->id());
            prog = p;
            mat = nullptr;
        }
        if (mat != d.m || p->ultimo_material != d.m || p->ultima_version != d.m->version()) {
            d.m->aplicar(*p, ctx);
            p->ultimo_material = d.m;
            p->ultima_version = d.m->version();
            mat = d.m;
        }
        poner_estado(d.estado, pasada_sombra);
        if (p->loc_modelo >= 0) glUniformMatrix4fv(p->loc_modelo, 1, GL_FALSE, glm::value_ptr(e.modelo));
        if (p->loc_claro >= 0) {
            const glm::vec4 claro = e.instancias ? e.instancias->claro() : glm::vec4(0.0f);
            glUniform4fv(p->loc_claro, 1, glm::value_ptr(claro));
        }
        if (p->loc_num_luces >= 0 && p->ultimas_luces != d.luces) {
            GLint indices[MAX_LUCES];
            GLsizei n = 0;
            for (int k = 0; k < MAX_LUCES; ++k)
                if (d.luces & (1u << k)) indices[n++] = k;
            if (n && p->loc_luces >= 0) glUniform1iv(p->loc_luces, n, indices);
            glUniform1i(p->loc_num_luces, n);
            p->ultimas_luces = d.luces;
        }
        if (p->loc_normal >= 0) {
            glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(e.modelo)));
            glUniformMatrix3fv(p->loc_normal, 1, GL_FALSE, glm::value_ptr(n));
        }
        if (e.huesos && p->loc_huesos >= 0) {
            int n = static_cast<int>(std::min<std::size_t>(e.huesos->size(), MAX_HUESOS));
            glUniformMatrix4fv(p->loc_huesos, n, GL_FALSE, glm::value_ptr((*e.huesos)[0]));
            if (p->loc_num_huesos >= 0) glUniform1i(p->loc_num_huesos, n);
        }
        if (e.pesos_formas && p->loc_formas >= 0) {
            std::size_t nf = std::min({e.pesos_formas->size(), e.malla->num_formas(e.superficie), MAX_FORMAS_MEZCLA});
            if (nf) glUniform1fv(p->loc_formas, static_cast<GLsizei>(nf), e.pesos_formas->data());
            if (p->loc_num_formas >= 0) glUniform1i(p->loc_num_formas, static_cast<GLint>(nf));
            if (p->loc_vertices_formas >= 0)
                glUniform1i(p->loc_vertices_formas, static_cast<GLint>(e.malla->num_vertices(e.superficie)));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, e.malla->textura_formas(e.superficie));
        }
        GLuint vao = e.instancias ? e.instancias->vao(*e.malla, e.superficie) : e.malla->vao(e.superficie);
        if (!vao) return;
        glBindVertexArray(vao);
        GLsizei n = static_cast<GLsizei>(e.malla->num_elementos(e.superficie));
        GLsizei copias = e.instancias ? static_cast<GLsizei>(e.instancias->cuenta()) : 1;
        bool idx = e.malla->indexada(e.superficie);
        if (en_fondo == EstrenosFondo::Estado::NUEVO) {
            auto descrito = DibujoDescrito::describir(*p->gl, idx, e.instancias != nullptr);
            const bool encargado = descrito.has_value();
            fondo_cuadro->encargar(clave, std::move(descrito));
            if (encargado) {
                gastado += ms_desde(t_estreno);
                ++pendientes;
                return;
            }
        }
        GLuint consulta_px = 0;
        if (g_desglose && g_desglose_fragmentos && !pasada_sombra) {
            glFinish();
            g_marca = std::clock();
            glGenQueries(1, &consulta_px);
            glBeginQuery(GL_SAMPLES_PASSED, consulta_px);
        }
        if (e.instancias) {
            if (idx) glDrawElementsInstanced(GL_TRIANGLES, n, GL_UNSIGNED_INT, nullptr, copias);
            else glDrawArraysInstanced(GL_TRIANGLES, 0, n, copias);
        } else {
            if (idx) glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, nullptr);
            else glDrawArrays(GL_TRIANGLES, 0, n);
        }
        if (estreno) {
            dibujados.insert(clave);
            gastado += ms_desde(t_estreno);
        }
        ++est.llamadas;
        if (pasada_sombra) ++est.llamadas_sombra;
        est.primitivas += static_cast<std::int64_t>(n / 3) * copias;
        // A renderer in software holds every triangle binned since the last
        // flush until its raster threads have drawn them: sent in parts, the
        // first parts are drawn and freed while the rest is still being built.
        if (software && est.llamadas % DIBUJOS_POR_ENVIO == 0) glFlush();
        if (g_desglose) {
            std::string nombre = e.nodo ? e.nodo->nombre() : std::string("?");
            if (nombre.rfind("ciudad", 0) != 0) nombre = nombre.substr(0, nombre.find(' '));
            (*g_desglose)[pasada_sombra ? "sombra " + nombre : nombre] += static_cast<std::int64_t>(n / 3) * copias;
            (*g_desglose)[(pasada_sombra ? "llamadas sombra " : "llamadas ") + nombre] += 1;
            if (consulta_px) {
                glEndQuery(GL_SAMPLES_PASSED);
                GLuint64 px = 0;
                glGetQueryObjectui64v(consulta_px, GL_QUERY_RESULT, &px);
                glDeleteQueries(1, &consulta_px);
                (*g_desglose)["px " + nombre] += static_cast<std::int64_t>(px);
                (*g_desglose)["µs dibujo " + nombre] +=
                    static_cast<std::int64_t>(std::clock() - g_marca) * 1000000 / CLOCKS_PER_SEC;
            }
        }
    }

    void pantalla_completa() {
        glBindVertexArray(vao_vacio);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // The tone program of a set of TONOS_* bits; nullptr (logged) when it fails.
    ProgramaGL* programa_tonos(int clave) {
        auto it = tonos.find(clave);
        if (it != tonos.end()) return it->second.get();
        std::string d;
        if (clave & TONOS_REINHARD) d += " REINHARD";
        if (clave & TONOS_FILMICO) d += " FILMICO";
        if (clave & TONOS_BRILLO_SUMA) d += " BRILLO_SUMA";
        if (clave & TONOS_BRILLO_SUAVE) d += " BRILLO_SUAVE";
        if (clave & TONOS_RECTO) d += " RECTO";
        if (clave & TONOS_AJUSTES) d += " AJUSTES";
        auto p = ProgramaGL::cargar("shaders/motor/pantalla.vert", "shaders/motor/tonos.frag", d);
        if (p) {
            p->poner("u_escena", 0);
            p->poner("u_brillo", 1);
        }
        return tonos.emplace(clave, std::move(p)).first->second.get();
    }

    // The steps of a frame (defined below, in their order).
    bool empezar_tiempo(EstadisticasRender& est);
    void terminar_tiempo();
    bool preparar_objetivos(Cuadro& c, const Entorno3D& ent, const OpcionesVista& op);
    void recolectar(Nodo& raiz, const Camara3D& camara, const Entorno3D& ent, Cuadro& c);
    void clasificar(Cuadro& c, EstadisticasRender& est);
    void reiniciar_atributos();
    void preparar_sombras(const Camara3D& camara, Cuadro& c);
    void subir_bloques(const Cuadro& c);
    void pasada_sombras(const Cuadro& c, EstadisticasRender& est);
    void dibujar_cielo(const Cuadro& c, const Entorno3D& ent, bool detras);
    void pasada_principal(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op, EstadisticasRender& est);
    void pasada_brillo(const Cuadro& c, const Entorno3D& ent);
    void pasada_tonos(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op, bool con_brillo,
                      unsigned fbo_destino);
    void pasada_final(const Cuadro& c, unsigned fbo_destino);
    void pasadas_de_pantalla(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op, unsigned fbo_destino);
    void adelantar_objetivos(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op);
};

Renderizador3D::Renderizador3D() : _i(std::make_unique<Impl>()) {}
Renderizador3D::~Renderizador3D() = default;

bool Renderizador3D::listo() const { return _i->listo; }

int Renderizador3D::estrenos_pendientes() const { return _i->pendientes_presupuesto; }

std::shared_ptr<EstrenosFondo> Renderizador3D::estrenos_en_fondo() {
    auto& I = *_i;
    if (auto f = I.fondo.lock()) return f;
    Ventana* v = Ventana::actual();
    if (I.sin_fondo || !v || !v->contexto()) return nullptr;
    std::shared_ptr<EstrenosFondo> f = EstrenosFondo::abrir(*v, HILOS_ESTRENOS);
    I.sin_fondo = !f;
    I.fondo = f;
    return f;
}

bool es_adaptador_software(std::string_view adaptador) {
    std::string a;
    for (char ch : adaptador) a += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::string_view s : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software"})
        if (a.find(s) != std::string::npos) return true;
    return false;
}

std::string adaptador_gl() {
    if (!hay_contexto_gl()) return {};
    const auto* r = glGetString(GL_RENDERER);
    return r ? std::string(reinterpret_cast<const char*>(r)) : std::string();
}

bool dibuja_en_software() {
    static int visto = -1;
    if (visto < 0) {
        const std::string a = adaptador_gl();
        if (!a.empty()) visto = es_adaptador_software(a) ? 1 : 0;
    }
    return visto > 0;
}

void poner_desglose_render(std::map<std::string, std::int64_t>* d, bool pasadas, bool fragmentos) {
    g_desglose = d;
    g_desglose_pasadas = pasadas;
    g_desglose_fragmentos = fragmentos;
}

const std::shared_ptr<Material>& Renderizador3D::material_defecto() const { return _i->defecto; }

Renderizador3D& Renderizador3D::global() {
    static Renderizador3D* r = new Renderizador3D();  // lives as long as the GL driver
    return *r;
}

bool Renderizador3D::iniciar() {
    auto& I = *_i;
    if (I.listo) return true;
    if (!hay_contexto_gl()) {
        error("[render3d] no hay contexto GL");
        return false;
    }
    const char* cielos[4] = {"", "DISCO", "HALO", "DISCO HALO"};
    for (int k = 0; k < 4; ++k)
        I.cielos[k] = ProgramaGL::cargar("shaders/motor/pantalla.vert", "shaders/motor/cielo.frag", cielos[k]);
    if (const auto* r = glGetString(GL_RENDERER)) _est.adaptador = reinterpret_cast<const char*>(r);
    I.software = es_adaptador_software(_est.adaptador);
    // On a software renderer the glow is made at a quarter of the view's size
    // from the mean of each 4 x 4 block: a sixteenth of the pixels to blur.
    I.brillo_umbral = ProgramaGL::cargar("shaders/motor/pantalla.vert", "shaders/motor/brillo.frag",
                                         I.software ? "UMBRAL CUATRO_TOMAS" : "UMBRAL");
    I.brillo_desenfoque = ProgramaGL::cargar("shaders/motor/pantalla.vert", "shaders/motor/brillo.frag");
    I.final_ = ProgramaGL::cargar("shaders/motor/pantalla.vert", "shaders/motor/final.frag");
    if (!I.cielos[0] || !I.cielos[1] || !I.cielos[2] || !I.cielos[3] || !I.brillo_umbral || !I.brillo_desenfoque || !I.final_ || !I.programa_tonos(0)) {
        error("[render3d] faltan los programas de pantalla");
        return false;
    }
    I.final_->poner("u_imagen", 0);
    I.brillo_umbral->poner("u_fuente", 0);
    I.brillo_desenfoque->poner("u_fuente", 0);
    glGenVertexArrays(1, &I.vao_vacio);
    glGenBuffers(1, &I.ubo);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &I.alineacion);
    if (I.alineacion <= 0) I.alineacion = 256;
    std::size_t a = static_cast<std::size_t>(I.alineacion);
    I.paso_ubo = (sizeof(BloqueCuadro) + a - 1) / a * a;
    glBindBuffer(GL_UNIFORM_BUFFER, I.ubo);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(I.paso_ubo * 3), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    const std::uint8_t b[4] = {255, 255, 255, 255};
    const std::uint8_t n[4] = {128, 128, 255, 255};
    I.blanca = Textura::desde_bytes(1, 1, FormatoPixel::RGBA8, b);
    I.normal_plana = Textura::desde_bytes(1, 1, FormatoPixel::RGBA8, n);
    I.ctx.blanca = I.blanca.get();
    I.ctx.normal_plana = I.normal_plana.get();
    I.defecto = std::make_shared<MaterialEstandar>();
    if (!I.defecto->sombreador()) {
        error("[render3d] no se pudo cargar el shader estándar");
        return false;
    }
    // GLES offers timer queries only through an extension with entry points
    // of its own; there the GPU time stays unknown.
    I.con_tiempos = epoxy_is_desktop_gl();
    if (I.con_tiempos) glGenQueries(CONSULTAS, I.consultas);
    I.listo = true;
    return true;
}

void Renderizador3D::dibujar_en(VistaTextura& vista, Nodo& raiz, const Camara3D& camara, const Entorno3D& entorno,
                                const OpcionesVista& op) {
    dibujar(raiz, camara, entorno, op, vista.fbo(), vista.tamano());
}

void Renderizador3D::esperar_gpu() {
    auto& I = *_i;
    if (!I.con_tiempos || I.ultima_consulta < 0 || !I.pendiente[I.ultima_consulta]) return;
    GLuint64 ns = 0;
    glGetQueryObjectui64v(I.consultas[I.ultima_consulta], GL_QUERY_RESULT, &ns);
    I.pendiente[I.ultima_consulta] = false;
    _est.gpu_ms = static_cast<double>(ns) / 1e6;
}

void Renderizador3D::dibujar(Nodo& raiz, const Camara3D& camara, const Entorno3D& ent, const OpcionesVista& op,
                             unsigned fbo_destino, glm::ivec2 tam) {
    auto& I = *_i;
    if (!I.listo || tam.x <= 0 || tam.y <= 0) return;
    auto t0 = std::chrono::steady_clock::now();
    std::string adaptador = std::move(_est.adaptador);
    double gpu_previo = _est.gpu_ms;
    _est = {};
    _est.adaptador = std::move(adaptador);
    _est.gpu_ms = gpu_previo;

    const bool midiendo = I.empezar_tiempo(_est);
    Cuadro c;
    c.tam = tam;
    c.destino = fbo_destino;
    if (!I.preparar_objetivos(c, ent, op)) {
        if (midiendo) glEndQuery(GL_TIME_ELAPSED);
        return;
    }
    I.presupuesto = std::max(op.presupuesto_estrenos_ms, 0.0);
    I.fondo_cuadro = I.presupuesto > 0.0 ? I.fondo.lock() : nullptr;
    I.gastado = 0.0;
    I.pendientes = 0;
    I.muestras_cuadro = c.muestras;
    marcar_paso(nullptr);
    I.recolectar(raiz, camara, ent, c);
    I.clasificar(c, _est);
    I.reiniciar_atributos();
    if (c.con_sombras) I.preparar_sombras(camara, c);
    I.subir_bloques(c);
    marcar_paso("preparar");
    if (c.con_sombras) I.pasada_sombras(c, _est);
    marcar_paso("sombras");
    I.pasada_principal(c, ent, op, _est);
    I.pasadas_de_pantalla(c, ent, op, fbo_destino);
    _est.pasadas_pantalla = I.pasadas;
    _est.estrenos_pendientes = I.pendientes;
    if (I.presupuesto > 0.0) I.pendientes_presupuesto = I.pendientes;
    if (c.ensayo && I.pendientes == 0) I.adelantar_objetivos(c, ent, op);
    I.fondo_cuadro.reset();
    if (midiendo) I.terminar_tiempo();
    _est.memoria_texturas = Textura::memoria_total() + static_cast<std::int64_t>(I.bytes_objetivos());
    _est.cpu_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// ---- the steps of a frame, in order

// GPU timer: read the oldest finished query, start this frame's. With every
// query still waiting for the GPU the frame goes untimed.
bool Renderizador3D::Impl::empezar_tiempo(EstadisticasRender& est) {
    if (!con_tiempos) return false;
    for (int k = 0; k < CONSULTAS; ++k) {
        int q = (consulta + k) % CONSULTAS;
        if (!pendiente[q]) continue;
        GLuint hecho = 0;
        glGetQueryObjectuiv(consultas[q], GL_QUERY_RESULT_AVAILABLE, &hecho);
        if (hecho) {
            GLuint64 ns = 0;
            glGetQueryObjectui64v(consultas[q], GL_QUERY_RESULT, &ns);
            est.gpu_ms = static_cast<double>(ns) / 1e6;
            pendiente[q] = false;
        }
    }
    if (pendiente[consulta]) return false;
    glBeginQuery(GL_TIME_ELAPSED, consultas[consulta]);
    return true;
}

void Renderizador3D::Impl::terminar_tiempo() {
    glEndQuery(GL_TIME_ELAPSED);
    pendiente[consulta] = true;
    ultima_consulta = consulta;
    consulta = (consulta + 1) % CONSULTAS;
}

// The render targets of this view size and sample count.
bool Renderizador3D::Impl::preparar_objetivos(Cuadro& c, const Entorno3D& ent, const OpcionesVista& op) {
    float escala = std::clamp(op.escala, 0.25f, 2.0f);
    c.interno = glm::ivec2(std::max(1, static_cast<int>(std::lround(c.tam.x * escala))),
                           std::max(1, static_cast<int>(std::lround(c.tam.y * escala))));
    int muestras = op.msaa >= 8 ? 8 : op.msaa >= 4 ? 4 : op.msaa >= 2 ? 2 : 0;
    if (muestras) {
        GLint maximo = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maximo);
        muestras = std::min(muestras, static_cast<int>(maximo));
    }
    c.muestras = muestras;
    const int divisor_brillo = software ? 4 : 2;
    c.ensayo = op.presupuesto_estrenos_ms > 0.0;
    if (c.ensayo) {
        // A view that already has its targets (a world built again) keeps
        // them: freed and made again, the driver's large blocks would come
        // back from the heap and stay there.
        const bool tiene = std::any_of(juegos.begin(), juegos.end(), [&](const std::unique_ptr<Objetivos>& j) {
            return j->destino == c.destino && j->muestras == muestras && j->tam == c.interno;
        });
        if (!tiene)
            c.interno = {lado_de_ensayo(c.interno.x, divisor_brillo, LADO_ENSAYO),
                         lado_de_ensayo(c.interno.y, divisor_brillo, LADO_ENSAYO)};
    }
    Objetivos& O = objetivos_para(c.interno, muestras, c.destino);
    c.O = &O;
    const glm::ivec2 interno = c.interno;
    // Float targets keep light above 1 for glow and tone mapping; a driver
    // that can't draw into them (some GLES ones) gets 8-bit targets instead.
    auto hacer = [&](GLenum f) {
        bool r = true;
        if (muestras) r &= O.escena_ms.asegurar(interno.x, interno.y, f, muestras, true);
        else O.escena_ms.liberar();
        r &= O.escena.asegurar(interno.x, interno.y, f, 0, muestras == 0);
        if (ent.brillo) {
            glm::ivec2 m = glm::max(interno / divisor_brillo, glm::ivec2(1));
            r &= O.brillo_a.asegurar(m.x, m.y, f, 0, false);
            r &= O.brillo_b.asegurar(m.x, m.y, f, 0, false);
        } else if (O.brillo_a.fbo) {
            O.brillo_a.liberar();
            O.brillo_b.liberar();
        }
        return r;
    };
    bool ok = hacer(formato_escena);
    if (!ok && formato_escena == GL_RGBA16F) {
        avisar("[render3d] sin destinos de coma flotante: la escena se dibuja en 8 bits");
        formato_escena = GL_RGBA8;
        ok = hacer(formato_escena);
    }
    // Without FXAA the tone mapping writes straight to the destination: no 8-bit target.
    if (op.fxaa) ok &= O.ldr.asegurar(interno.x, interno.y, GL_RGBA8, 0, false);
    else if (O.ldr.fbo) O.ldr.liberar();
    return ok;
}

// What the tree holds, the camera's matrices, the sun, the nearest point
// lights and the frame's uniform block.
void Renderizador3D::Impl::recolectar(Nodo& raiz, const Camara3D& camara, const Entorno3D& ent, Cuadro& c) {
    cola.vaciar();
    cola.camara = camara.posicion_global();
    recolectar_arbol(raiz, cola);
    c.aspecto = static_cast<float>(c.tam.x) / static_cast<float>(c.tam.y);
    c.vista = camara.vista();
    c.proy = camara.proyeccion(c.aspecto);
    c.fr = Frustum(c.proy * c.vista);
    c.cam_pos = camara.posicion_global();
    const glm::vec3 cam_pos = c.cam_pos;

    for (auto* s : cola.soles())
        if (s) {
            c.sol = s;
            break;
        }
    std::vector<const LuzPunto*> luces;
    for (auto* l : cola.luces()) {
        if (l->energia <= 0.0f || l->alcance <= 0.0f) continue;
        if (!c.fr.ve_esfera(l->posicion_global(), l->alcance)) continue;
        luces.push_back(l);
    }
    std::sort(luces.begin(), luces.end(), [&](auto* a, auto* b) {
        return glm::length(a->posicion_global() - cam_pos) < glm::length(b->posicion_global() - cam_pos);
    });
    if (luces.size() > MAX_LUCES) luces.resize(MAX_LUCES);

    BloqueCuadro& bq = c.bq;
    bq = {};
    bq.vista = c.vista;
    bq.proy = c.proy;
    bq.vista_proy = c.proy * c.vista;
    bq.camara_pos = glm::vec4(cam_pos, 0.0f);
    bq.ambiente = glm::vec4(ent.ambiente * ent.energia_ambiente, 1.0f);
    if (c.sol) {
        bq.sol_dir = glm::vec4(-c.sol->direccion(), 0.0f);
        bq.sol_color = glm::vec4(c.sol->color * c.sol->energia, 1.0f);
    }
    bq.niebla_color = glm::vec4(ent.color_niebla, ent.niebla == ModoNiebla::DENSIDAD    ? 1.0f
                                                  : ent.niebla == ModoNiebla::DISTANCIA ? 2.0f
                                                                                        : 0.0f);
    bq.niebla_param = glm::vec4(ent.densidad_niebla, ent.niebla_inicio, ent.niebla_fin, ent.niebla_maxima);
    bq.extra = glm::vec4(std::max(ent.curva_niebla, 0.01f), std::max(ent.dispersion_sol, 0.0f), 1.0f, 0.0f);
    bq.pantalla = glm::vec4(c.interno.x, c.interno.y, 1.0f / c.interno.x, 1.0f / c.interno.y);
    for (std::size_t k = 0; k < luces.size(); ++k) {
        bq.luces_pos[k] = glm::vec4(luces[k]->posicion_global(), luces[k]->alcance);
        bq.luces_color[k] = glm::vec4(luces[k]->color * luces[k]->energia, std::max(luces[k]->atenuacion, 0.01f));
        bq.luces_extra[k] = glm::vec4(std::max(luces[k]->especular, 0.0f), 0.0f, 0.0f, 0.0f);
    }
    bq.num_luces = glm::ivec4(static_cast<int>(luces.size()), 0, 0, 0);
}

// Visible items into the opaque and see-through lists (one entry per
// material pass), casters into the shadow list; both lists sorted.
void Renderizador3D::Impl::clasificar(Cuadro& c, EstadisticasRender& est) {
    opacos.clear();
    transparentes.clear();
    sombras.clear();
    std::uint32_t orden = 0;
    const bool sin_sol_sombra = !(c.sol && c.sol->sombras);
    for (const auto& e : cola.elementos()) {
        if (!e.malla || e.superficie >= e.malla->num_superficies()) continue;
        bool visible = !e.solo_sombra && c.fr.ve(e.caja);
        if (visible && e.fin_visibilidad > 0.0f && distancia_a_caja(e.caja, c.cam_pos) > e.fin_visibilidad)
            visible = false;
        const Material* base = e.material ? e.material : defecto.get();
        if (visible) {
            ++est.objetos;
            float dist = glm::length((e.caja_orden.vacia() ? e.caja : e.caja_orden).centro() - c.cam_pos);
            const int banda = banda_distancia(dist);
            const std::uint32_t alcanzan = luces_que_alcanzan(e, c.bq.luces_pos, c.bq.num_luces.x);
            for (const Material* m = base; m; m = m->siguiente_pasada().get()) {
                Dibujo d;
                d.e = &e;
                d.m = m;
                d.p = programa_para(*m, e, false, sin_sol_sombra);
                if (!d.p) continue;
                d.estado = m->estado();
                d.prioridad = m->prioridad();
                d.dist = dist;
                d.banda = banda;
                d.suelo = e.suelo;
                d.orden = orden++;
                d.luces = alcanzan;
                (d.estado.mezcla == Mezcla::OPACA ? opacos : transparentes).push_back(d);
            }
        } else if (!e.solo_sombra) {
            ++est.descartados;
        }
        // Shadow casters are culled per split later, and by their distance here.
        if (c.sol && c.sol->sombras && e.sombra && proyecta_sombra(*c.sol, e, c.cam_pos)) {
            EstadoRender es = base->estado();
            if (es.sombra) {
                Dibujo d;
                d.e = &e;
                d.m = base;
                d.p = programa_para(*base, e, true);
                d.estado = es;
                if (d.p) sombras.push_back(d);
            }
        }
    }
    // What hides comes first, the ground last, programs grouped within a band of distance.
    std::sort(opacos.begin(), opacos.end(),
              [](const Dibujo& a, const Dibujo& b) { return antes_opaco(puesto(a), puesto(b)); });
    std::sort(transparentes.begin(), transparentes.end(), [](const Dibujo& a, const Dibujo& b) {
        if (a.prioridad != b.prioridad) return a.prioridad < b.prioridad;
        if (a.dist != b.dist) return a.dist > b.dist;
        return a.orden < b.orden;
    });
    // A shadowing sun with no caster in range still gets its map, cleared (all
    // lit) and bound: its programs sample it, and drawing them once with the
    // unit empty is a state the driver has not seen, which costs a software
    // renderer a new compile of every program (seconds, on the first frames
    // after the world shows, which have no caster in range yet).
    c.con_sombras = c.sol && c.sol->sombras;
}

// Generic attribute values for arrays a mesh lacks, and a fresh state cache.
void Renderizador3D::Impl::reiniciar_atributos() {
    glBindVertexArray(0);
    DibujoDescrito::poner_atributos_sueltos();
    prog = nullptr;
    mat = nullptr;
    est_valido = false;
}

// The sun's two shadow splits: a light view around each slice of the view,
// snapped to whole texels, and their place in the shadow atlas.
void Renderizador3D::Impl::preparar_sombras(const Camara3D& camara, Cuadro& c) {
    const LuzSol& sol = *c.sol;
    BloqueCuadro& bq = c.bq;
    const int lado = lado_sombra(sol.resolucion);
    asegurar_sombra(!c.ensayo ? lado : tex_sombra ? res_sombra : lado_de_ensayo(lado, 1, LADO_SOMBRA_ENSAYO));
    int res = res_sombra;
    float fin = std::min(sol.distancia_sombra, camara.lejos());
    float corte = fin * std::clamp(sol.division, 0.05f, 0.95f);
    glm::vec3 dir = sol.direccion();
    glm::mat4 inv_vista = glm::inverse(c.vista);
    float t = std::tan(glm::radians(camara.fov()) * 0.5f);
    glm::vec3 arriba = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 vista_proy_sombra[2];
    float texel_primera = 0.0f;  // world size of a texel of the first split
    for (int s = 0; s < 2; ++s) {
        float z0 = s == 0 ? camara.cerca() : corte;
        float z1 = s == 0 ? corte : fin;
        glm::vec3 esquinas[8];
        glm::vec3 centro(0.0f);
        for (int k = 0; k < 8; ++k) {
            float z = (k & 4) ? z1 : z0;
            glm::vec3 v(((k & 1) ? 1.0f : -1.0f) * z * t * c.aspecto, ((k & 2) ? 1.0f : -1.0f) * z * t, -z);
            esquinas[k] = glm::vec3(inv_vista * glm::vec4(v, 1.0f));
            centro += esquinas[k] / 8.0f;
        }
        float radio = 0.0f;
        for (auto& e : esquinas) radio = std::max(radio, glm::length(e - centro));
        radio = std::ceil(radio * 16.0f) / 16.0f;
        if (s == 0) texel_primera = 2.0f * radio / static_cast<float>(res);
        float atras = radio + 80.0f;  // casters up to this far towards the sun
        glm::mat4 lv = glm::lookAt(centro - dir * atras, centro, arriba);
        glm::mat4 lp = glm::ortho(-radio, radio, -radio, radio, 0.0f, atras + radio);
        // Snap to whole texels so that the shadow edges do not crawl as the camera moves.
        glm::mat4 lvp = lp * lv;
        glm::vec4 o = lvp * glm::vec4(0, 0, 0, 1);
        float mitad = res * 0.5f;
        glm::vec2 desp = glm::vec2(std::round(o.x * mitad), std::round(o.y * mitad)) / mitad - glm::vec2(o);
        lp[3][0] += desp.x;
        lp[3][1] += desp.y;
        vista_proy_sombra[s] = lp * lv;
        glm::mat4 atlas(1.0f);
        atlas[0][0] = 0.25f;
        atlas[1][1] = 0.5f;
        atlas[2][2] = 0.5f;
        atlas[3] = glm::vec4(0.25f + 0.5f * s, 0.5f, 0.5f, 1.0f);
        bq.sombra[s] = atlas * vista_proy_sombra[s];
    }
    bq.sol_dir.w = 1.0f;
    bq.sombra_param = glm::vec4(corte, fin, 1.0f / (res * 2.0f),
                                std::max(sol.sesgo, 0.0f) + std::max(sol.sesgo_normal, 0.0f) * texel_primera);
    bq.extra.z = std::max(sol.desenfoque, 0.0f);
    bq.extra.w = std::max(sol.sesgo_profundidad, 0.0f);
    for (int s = 0; s < 2; ++s) {
        c.bq_sombra[s] = bq;
        c.bq_sombra[s].vista_proy = vista_proy_sombra[s];
    }
}

void Renderizador3D::Impl::subir_bloques(const Cuadro& c) {
    glBindBuffer(GL_UNIFORM_BUFFER, ubo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(BloqueCuadro), &c.bq);
    if (!c.con_sombras) return;
    glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(paso_ubo), sizeof(BloqueCuadro), &c.bq_sombra[0]);
    glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(paso_ubo * 2), sizeof(BloqueCuadro), &c.bq_sombra[1]);
}

void Renderizador3D::Impl::pasada_sombras(const Cuadro& c, EstadisticasRender& est) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_sombra);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f / 256.0f);  // the constant part as it was in 24 bits
    for (int s = 0; s < 2; ++s) {
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, ubo, static_cast<GLintptr>(paso_ubo * (1 + s)), sizeof(BloqueCuadro));
        glViewport(res_sombra * s, 0, res_sombra, res_sombra);
        Frustum fs(c.bq_sombra[s].vista_proy);
        for (const auto& d : sombras)
            if (fs.ve(d.e->caja)) dibujar_uno(d, true, est);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    est_valido = false;
}

void Renderizador3D::Impl::dibujar_cielo(const Cuadro& c, const Entorno3D& ent, bool detras) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (detras) {
        // At the far plane, where the depth still holds its clear value.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthRange(1.0, 1.0);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    const float tamano = c.sol ? std::max(c.sol->tamano_disco, 0.0f) : 0.0f;
    const float halo = c.sol ? std::max(ent.cielo.sol_angulo_max, 0.0f) : 0.0f;
    auto& p = *cielos[(tamano > 0.0f ? 1 : 0) + (halo > tamano ? 2 : 0)];
    p.usar();
    p.poner("u_inversa", glm::inverse(c.proy * glm::mat4(glm::mat3(c.vista))));
    p.poner("u_alto", ent.cielo.alto);
    p.poner("u_horizonte", ent.cielo.horizonte);
    p.poner("u_suelo", ent.cielo.suelo);
    p.poner("u_curva", std::max(ent.cielo.curva, 0.01f));
    p.poner("u_sol_dir", c.sol ? -c.sol->direccion() : glm::vec3(0, 1, 0));
    p.poner("u_sol_color", c.sol ? c.sol->color * c.sol->energia : glm::vec3(0.0f));
    p.poner("u_sol_tamano", tamano);
    p.poner("u_sol_cosenos", glm::vec2(std::cos(tamano), std::cos(tamano * 0.6f)));
    p.poner("u_sol_halo", halo);
    p.poner("u_sol_curva", std::max(ent.cielo.sol_curva, 0.01f));
    pantalla_completa();
    if (detras) {
        glDepthRange(0.0, 1.0);
        glDepthFunc(GL_LESS);
    }
    glDepthMask(GL_TRUE);
    prog = nullptr;
    est_valido = false;
}

// Background, sky, then the opaque and see-through lists into the scene target.
void Renderizador3D::Impl::pasada_principal(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op,
                                            EstadisticasRender& est) {
    const Objetivo& destino = c.muestras ? c.O->escena_ms : c.O->escena;
    glBindFramebuffer(GL_FRAMEBUFFER, destino.fbo);
    glViewport(0, 0, c.interno.x, c.interno.y);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    if (op.fondo_transparente) glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    else glClearColor(ent.color_fondo.r, ent.color_fondo.g, ent.color_fondo.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The sky goes after the opaque items, only on the pixels none of them
    // covered (a software renderer pays for every covered pixel drawn twice),
    // unless an opaque item leaves the depth unwritten.
    const bool cielo = !op.fondo_transparente && ent.fondo == Fondo::CIELO;
    const bool cielo_detras = cielo && std::all_of(opacos.begin(), opacos.end(), [](const Dibujo& d) {
                                  return d.estado.escribe_profundidad && d.estado.prueba_profundidad;
                              });
    if (cielo && !cielo_detras) dibujar_cielo(c, ent, false);
    marcar_paso("limpiar");
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, ubo, 0, sizeof(BloqueCuadro));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.con_sombras ? tex_sombra : 0);
    for (const auto& d : opacos) dibujar_uno(d, false, est);
    marcar_paso("opacos");
    if (cielo_detras) dibujar_cielo(c, ent, true);
    marcar_paso("cielo");
    for (const auto& d : transparentes) dibujar_uno(d, false, est);
    marcar_paso("transparentes");
    glBindVertexArray(0);
    glUseProgram(0);
}

// Bright parts at half size, blurred twice each way; on a software renderer
// at a quarter size, blurred once each way with taps 1.118 times as far
// apart: the same spread on screen (about 7 output pixels) for a sixteenth
// of the work.
void Renderizador3D::Impl::pasada_brillo(const Cuadro& c, const Entorno3D& ent) {
    Objetivos& O = *c.O;
    auto& u = *brillo_umbral;
    u.usar();
    glBindFramebuffer(GL_FRAMEBUFFER, O.brillo_a.fbo);
    glViewport(0, 0, O.brillo_a.ancho, O.brillo_a.alto);
    glBindTexture(GL_TEXTURE_2D, O.escena.color);
    u.poner("u_umbral", ent.brillo_umbral);
    u.poner("u_bloom", std::clamp(ent.brillo_bloom, 0.0f, 1.0f));
    u.poner("u_texel_fuente", glm::vec2(1.0f / O.escena.ancho, 1.0f / O.escena.alto));
    pantalla_completa();
    ++pasadas;
    auto& b = *brillo_desenfoque;
    b.usar();
    const glm::vec2 texel(1.0f / O.brillo_a.ancho, 1.0f / O.brillo_a.alto);
    const int vueltas = software ? 1 : 2;
    for (int k = 0; k < vueltas; ++k) {
        const float paso = software ? 1.118f : static_cast<float>(1 + k);
        glBindFramebuffer(GL_FRAMEBUFFER, O.brillo_b.fbo);
        glBindTexture(GL_TEXTURE_2D, O.brillo_a.color);
        b.poner("u_direccion", glm::vec2(texel.x * paso, 0.0f));
        pantalla_completa();
        glBindFramebuffer(GL_FRAMEBUFFER, O.brillo_a.fbo);
        glBindTexture(GL_TEXTURE_2D, O.brillo_b.color);
        b.poner("u_direccion", glm::vec2(0.0f, texel.y * paso));
        pantalla_completa();
        pasadas += 2;
    }
}

// Tone mapping with the glow into the 8-bit target.
void Renderizador3D::Impl::pasada_tonos(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op,
                                        bool con_brillo, unsigned fbo_destino) {
    Objetivos& O = *c.O;
    int clave = 0;
    if (ent.tonos == MapeoTonos::REINHARD) clave |= TONOS_REINHARD;
    if (ent.tonos == MapeoTonos::FILMICO) clave |= TONOS_FILMICO;
    if (con_brillo) clave |= ent.brillo_mezcla == MezclaBrillo::LUZ_SUAVE ? TONOS_BRILLO_SUAVE : TONOS_BRILLO_SUMA;
    if (op.fondo_transparente) clave |= TONOS_RECTO;
    if (ent.ajustes) clave |= TONOS_AJUSTES;
    ProgramaGL* p = programa_tonos(clave);
    if (!p) p = programa_tonos(0);  // made at start: the picture without the view's choices
    auto& t = *p;
    t.usar();
    // Without FXAA this is the last pass: up to the destination's size, bilinear.
    if (op.fxaa) {
        glBindFramebuffer(GL_FRAMEBUFFER, O.ldr.fbo);
        glViewport(0, 0, c.interno.x, c.interno.y);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_destino);
        glViewport(0, 0, c.tam.x, c.tam.y);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, con_brillo ? O.brillo_a.color : blanca->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, O.escena.color);
    t.poner("u_brillo_fuerza", con_brillo ? ent.brillo_intensidad : 0.0f);
    t.poner("u_exposicion", ent.exposicion);
    const float blanco = std::max(ent.blanco, 0.01f);
    t.poner("u_blanco", blanco);
    t.poner("u_aces_blanco", aces(glm::vec3(blanco)));
    t.poner("u_ajustes", glm::vec3(ent.luminosidad, ent.contraste, ent.saturacion));
    pantalla_completa();
    ++pasadas;
}

// Up to the destination's size through FXAA.
void Renderizador3D::Impl::pasada_final(const Cuadro& c, unsigned fbo_destino) {
    auto& f = *final_;
    f.usar();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_destino);
    glViewport(0, 0, c.tam.x, c.tam.y);
    glBindTexture(GL_TEXTURE_2D, c.O->ldr.color);
    f.poner("u_texel", glm::vec2(1.0f / c.interno.x, 1.0f / c.interno.y));
    pantalla_completa();
    ++pasadas;
}

// Resolve the samples, then glow, tone mapping and, with FXAA, the final pass.
void Renderizador3D::Impl::pasadas_de_pantalla(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op,
                                               unsigned fbo_destino) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (c.muestras) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, c.O->escena_ms.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, c.O->escena.fbo);
        glBlitFramebuffer(0, 0, c.interno.x, c.interno.y, 0, 0, c.interno.x, c.interno.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        marcar_paso("resolver muestras");
    }
    glActiveTexture(GL_TEXTURE0);
    pasadas = 0;
    const bool con_brillo = ent.brillo && ent.brillo_intensidad > 0.0f;
    if (con_brillo) pasada_brillo(c, ent);
    marcar_paso("brillo");
    pasada_tonos(c, ent, op, con_brillo, fbo_destino);
    marcar_paso("tonos");
    if (op.fxaa) pasada_final(c, fbo_destino);
    marcar_paso("final");
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A view warming up with no first draw left shows next: its targets of the
// whole size (and the shadow map's) are made now and cleared, which is when
// the driver touches their memory, so the frame it shows does not pay for it.
void Renderizador3D::Impl::adelantar_objetivos(const Cuadro& c, const Entorno3D& ent, const OpcionesVista& op) {
    OpcionesVista entera = op;
    entera.presupuesto_estrenos_ms = 0.0;
    Cuadro e;
    e.tam = c.tam;
    e.destino = c.destino;
    if (preparar_objetivos(e, ent, entera)) {
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glBindFramebuffer(GL_FRAMEBUFFER, e.muestras ? e.O->escena_ms.fbo : e.O->escena.fbo);
        glViewport(0, 0, e.interno.x, e.interno.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (e.muestras) {
            glBindFramebuffer(GL_FRAMEBUFFER, e.O->escena.fbo);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    if (c.con_sombras) {
        asegurar_sombra(lado_sombra(c.sol->resolucion));
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_sombra);
        glViewport(0, 0, res_sombra * 2, res_sombra);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, c.destino);
}

bool Renderizador3D::precalentar(const Material& m) {
    if (!iniciar()) return false;
    auto copia = m.copia();
    Nodo3D raiz("precalentado");
    auto caja = Malla::desde(primitivas::caja(glm::vec3(0.02f)));
    auto* a = raiz.crear<InstanciaMalla>("simple");
    a->poner_malla(caja);
    a->poner_material(copia);
    auto* b = raiz.crear<MallaInstanciada>("instancias");
    b->poner_malla(caja);
    b->poner_material(copia);
    b->poner_cuenta(1);
    auto* sol = raiz.crear<LuzSol>("sol");
    sol->sombras = copia->estado().sombra;
    sol->resolucion = 256;
    sol->apuntar({0.3f, -1.0f, 0.2f});
    auto* cam = raiz.crear<Camara3D>("camara");
    cam->poner_posicion({0.0f, 0.0f, 1.0f});
    auto vista = VistaTextura::crear(4, 4);
    if (!vista) return false;
    EstadisticasRender guardadas = _est;
    dibujar_en(*vista, raiz, *cam, Entorno3D{}, OpcionesVista{});
    bool ok = _est.llamadas >= 2;
    _est = guardadas;
    return ok;
}

}  // namespace motor
