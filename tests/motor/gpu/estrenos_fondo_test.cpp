// First draws made off the main thread, on a real window under the offscreen
// video driver: a draw told as plain data (formats, samplers, vertex layout,
// state), repeated by workers on contexts shared with the window's, and the
// way back to the main thread when no worker can be had.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "apoyo/ventana_prueba.h"
#include "motor/base/log.h"
#include "motor/gpu/dibujo_descrito.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/gpu/programa_gl.h"
#include "motor/plataforma/contexto_compartido.h"
#include "motor/plataforma/ventana.h"

using namespace motor;

namespace {

const char* VERTICES = R"(#version 330 core
layout(location = 0) in vec3 a_posicion;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in ivec4 a_huesos;
layout(location = 3) in vec4 a_copia;
layout(std140) uniform Cuadro { mat4 vista_proy; };
out vec2 v_uv;
void main() {
    v_uv = a_uv + vec2(a_huesos.xy) * 0.0;
    gl_Position = vista_proy * vec4(a_posicion + a_copia.xyz, 1.0);
}
)";

const char* FRAGMENTOS = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D mapa;
uniform sampler2DShadow sombra;
out vec4 color_salida;
void main() { color_salida = texture(mapa, v_uv) * texture(sombra, vec3(v_uv, 0.5)); }
)";

// The window, a program linked with its texts kept, and a draw set up on
// it: a half-float target with a depth-stencil buffer, a colour texture
// with mipmaps of a side that is not a power of two and a depth texture
// with comparison, an interleaved buffer, an integer attribute and an
// instanced one, alpha blending and front faces culled.
class Estrenos : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ventana.abrir(prueba::ventana_oculta())) GTEST_SKIP() << "sin ventana";
        ProgramaGL::guardar_fuentes(true);
        programa = ProgramaGL::compilar("prueba", VERTICES, FRAGMENTOS);
        ASSERT_TRUE(programa);
        preparar();
    }
    void TearDown() override {
        programa.reset();
        ProgramaGL::guardar_fuentes(false);
        ventana.cerrar();
    }

    void preparar() {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 16, 16, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glGenRenderbuffers(1, &profundidad);
        glBindRenderbuffer(GL_RENDERBUFFER, profundidad);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 16, 16);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, profundidad);
        programa->usar();
        programa->poner("mapa", 3);
        programa->poner("sombra", 5);
        glActiveTexture(GL_TEXTURE3);
        glGenTextures(1, &mapa);
        glBindTexture(GL_TEXTURE_2D, mapa);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 6, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glActiveTexture(GL_TEXTURE5);
        glGenTextures(1, &sombra);
        glBindTexture(GL_TEXTURE_2D, sombra);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 8, 8, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glActiveTexture(GL_TEXTURE0);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        GLuint b[2];
        glGenBuffers(2, b);
        const std::vector<unsigned char> ceros(4096, 0);
        glBindBuffer(GL_ARRAY_BUFFER, b[0]);
        glBufferData(GL_ARRAY_BUFFER, 4096, ceros.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        glVertexAttribIPointer(2, 4, GL_UNSIGNED_BYTE, 24, reinterpret_cast<void*>(20));
        glBindBuffer(GL_ARRAY_BUFFER, b[1]);
        glBufferData(GL_ARRAY_BUFFER, 4096, ceros.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttribDivisor(3, 1);
        for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    std::optional<DibujoDescrito> describir() { return DibujoDescrito::describir(*programa, false, true); }

    Ventana ventana;
    std::unique_ptr<ProgramaGL> programa;
    GLuint fbo = 0, color = 0, profundidad = 0, mapa = 0, sombra = 0, vao = 0;
};

const DibujoDescrito::Muestreo* muestreo(const DibujoDescrito& d, const std::string& n) {
    for (const auto& m : d.muestreos)
        if (m.nombre == n) return &m;
    return nullptr;
}

// Whether `listo` comes true within a few seconds, polling between frames as the game does.
bool llega(const std::function<bool()>& listo) {
    for (int i = 0; i < 1000 && !listo(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return listo();
}

}  // namespace

TEST_F(Estrenos, UnDibujoSeDescribeComoLoVeElDriver) {
    const auto d = describir();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->programa);
    EXPECT_NE(d->programa->fragmentos.find("sampler2DShadow"), std::string::npos);
    EXPECT_EQ(d->destino.color, GL_RGBA16F);
    EXPECT_EQ(d->destino.profundidad, GL_DEPTH24_STENCIL8);
    EXPECT_EQ(d->destino.muestras_color, 0);
    const auto* m = muestreo(*d, "mapa");
    const auto* s = muestreo(*d, "sombra");
    ASSERT_TRUE(m && s);
    EXPECT_EQ(m->unidad, 3);
    EXPECT_EQ(m->formato, GL_RGBA8);
    EXPECT_FALSE(m->ancho_pot);
    EXPECT_TRUE(m->alto_pot);
    EXPECT_TRUE(m->con_niveles);
    EXPECT_EQ(m->min, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(m->envolver_s, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(s->unidad, 5);
    EXPECT_EQ(s->formato, GL_DEPTH_COMPONENT24);
    EXPECT_EQ(s->comparar, GL_COMPARE_REF_TO_TEXTURE);
    EXPECT_FALSE(s->con_niveles);
    ASSERT_EQ(d->bloques.size(), 1u);
    EXPECT_EQ(d->bloques[0].nombre, "Cuadro");
    EXPECT_GE(d->bloques[0].bytes, 64);
    ASSERT_EQ(d->atributos.size(), 4u);
    EXPECT_EQ(d->atributos[1].desplazamiento, 12u);
    EXPECT_EQ(d->atributos[1].bufer, d->atributos[0].bufer);  // interleaved in one buffer
    EXPECT_TRUE(d->atributos[2].entero);
    EXPECT_EQ(d->atributos[2].tipo, GL_UNSIGNED_BYTE);
    EXPECT_NE(d->atributos[3].bufer, d->atributos[0].bufer);
    EXPECT_EQ(d->atributos[3].divisor, 1);
    EXPECT_TRUE(d->mezcla);
    EXPECT_EQ(d->mezcla_destino, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(d->cull);
    EXPECT_EQ(d->cara_cull, GL_FRONT);
    EXPECT_FALSE(d->escribe_profundidad);
    EXPECT_TRUE(d->instancias);
    // Describing changed no binding the next draw relies on.
    GLint activa = 0, tex = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activa);
    EXPECT_EQ(activa, GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    EXPECT_EQ(static_cast<GLuint>(tex), mapa);
    glActiveTexture(GL_TEXTURE0);
}

// The print tells apart what the driver compiles apart, and only that.
TEST_F(Estrenos, LaHuellaSigueLoQueElDriverCompila) {
    const auto a = describir();
    ASSERT_TRUE(a);
    EXPECT_EQ(describir()->huella(), a->huella());
    const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
        {"mezcla", [] { glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE); }},
        {"profundidad", [] { glDepthMask(GL_TRUE); }},
        {"filtro",
         [] {
             glActiveTexture(GL_TEXTURE3);
             glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
             glActiveTexture(GL_TEXTURE0);
         }},
        {"atributo", [] { glDisableVertexAttribArray(3); }},
    };
    for (const auto& [nombre, cambiar] : cambios) {
        cambiar();
        const auto b = describir();
        ASSERT_TRUE(b) << nombre;
        EXPECT_NE(b->huella(), a->huella()) << nombre;
        preparar();
    }
}

// What is not copied is not described: the main thread draws it itself.
TEST_F(Estrenos, LoQueNoSeCopiaNoSeDescribe) {
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"la ventana", [] { glBindFramebuffer(GL_FRAMEBUFFER, 0); }},
        {"la plantilla", [] { glEnable(GL_STENCIL_TEST); }},
        {"sin textos", [] { ProgramaGL::guardar_fuentes(false); }},
    };
    for (const auto& [nombre, cambiar] : casos) {
        cambiar();
        EXPECT_FALSE(describir()) << nombre;
        glDisable(GL_STENCIL_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }
    // Turned on again, only programs linked since have their texts.
    ProgramaGL::guardar_fuentes(true);
    EXPECT_FALSE(describir());
    programa = ProgramaGL::compilar("prueba", VERTICES, FRAGMENTOS);
    preparar();
    EXPECT_TRUE(describir());
}

// Workers repeat each described draw once, the same draw under two keys
// once in all; a draw that cannot be described counts as done at once.
TEST_F(Estrenos, LosHilosRepitenCadaDibujoUnaVez) {
    auto f = EstrenosFondo::abrir(ventana, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->hilos(), 2);
    EXPECT_EQ(f->estado(1), EstrenosFondo::Estado::NUEVO);
    f->encargar(1, describir());
    f->encargar(2, describir());
    f->encargar(3, std::nullopt);
    EXPECT_EQ(f->estado(3), EstrenosFondo::Estado::HECHO);
    f->encargar_programa(4, {programa->fuentes()->vertices, programa->fuentes()->fragmentos});
    EXPECT_TRUE(llega([&] { return f->en_curso() == 0; }));
    for (std::uint64_t k : {1, 2, 4}) EXPECT_EQ(f->estado(k), EstrenosFondo::Estado::HECHO) << k;
    EXPECT_EQ(f->repetidos(), 2);  // the draw once, the program once
    // The main thread's context stayed current and usable throughout.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), ventana.contexto());
    EXPECT_TRUE(describir());
}

// A repetition that fails (a program the worker cannot link) counts as done,
// with its log line, so that the main thread draws it itself.
TEST_F(Estrenos, UnaRepeticionQueFallaCuentaComoHecha) {
    auto f = EstrenosFondo::abrir(ventana, 1);
    ASSERT_TRUE(f);
    std::vector<std::string> lineas;
    poner_gancho_log([&](NivelLog, std::string_view l) { lineas.emplace_back(l); });
    auto d = describir();
    ASSERT_TRUE(d);
    d->programa = std::make_shared<const ProgramaGL::Fuentes>(ProgramaGL::Fuentes{"no es glsl", "tampoco"});
    f->encargar(7, std::move(d));
    EXPECT_TRUE(llega([&] { return f->estado(7) == EstrenosFondo::Estado::HECHO; }));
    poner_gancho_log(nullptr);
    EXPECT_EQ(f->repetidos(), 0);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NE(lineas[0].find("[render3d]"), std::string::npos);
}

// The window closing first stops the workers; what they held counts as done.
TEST_F(Estrenos, CerrarLaVentanaParaLosHilos) {
    auto f = EstrenosFondo::abrir(ventana, 2);
    ASSERT_TRUE(f);
    for (std::uint64_t k = 1; k <= 20; ++k) {
        auto d = describir();
        ASSERT_TRUE(d);
        d->mezcla_origen = k % 2 ? GL_ONE : GL_SRC_ALPHA;
        d->desplazamiento_unidades = static_cast<float>(k);  // twenty prints
        f->encargar(k, std::move(d));
    }
    programa.reset();
    ventana.cerrar();
    for (std::uint64_t k = 1; k <= 20; ++k) EXPECT_EQ(f->estado(k), EstrenosFondo::Estado::HECHO);
    f.reset();
}

// No shared context to be had: nothing, one line each, and the caller goes on.
TEST(EstrenosSinContexto, SinVentanaNoHayHilosYLoDice) {
    std::vector<std::string> lineas;
    poner_gancho_log([&](NivelLog, std::string_view l) { lineas.emplace_back(l); });
    Ventana cerrada;
    EXPECT_FALSE(ContextoCompartido::crear(cerrada));
    EXPECT_FALSE(EstrenosFondo::abrir(cerrada, 2));
    poner_gancho_log(nullptr);
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_NE(lineas[0].find("[ventana] sin contexto compartido"), std::string::npos);
    EXPECT_NE(lineas[2].find("hilo principal"), std::string::npos);
}

namespace {

// The values a context gives the generic attributes 1–7 when no array feeds them.
std::vector<float> valores_sueltos() {
    std::vector<float> v;
    for (GLuint i = 1; i <= 7; ++i) {
        GLfloat f[4] = {};
        GLuint u[4] = {};
        if (i == 6) {
            glGetVertexAttribIuiv(i, GL_CURRENT_VERTEX_ATTRIB, u);
            for (GLuint x : u) v.push_back(static_cast<float>(x));
        } else {
            glGetVertexAttribfv(i, GL_CURRENT_VERTEX_ATTRIB, f);
            v.insert(v.end(), f, f + 4);
        }
    }
    return v;
}

}  // namespace

// A mesh without some array (no uv, no bones here) is drawn with the values
// the renderer sets for them; a software renderer builds its vertex fetch
// for those values' types, so a repetition that left the worker's context
// with its defaults compiled another variant than the main thread's draw,
// which then compiled its own (60-80 ms for a skinned mesh).
TEST_F(Estrenos, UnaRepeticionLeeLosAtributosSueltosQueLeeElHiloPrincipal) {
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    DibujoDescrito::poner_atributos_sueltos();
    const std::vector<float> principal = valores_sueltos();
    auto d = describir();
    ASSERT_TRUE(d);
    for (const auto& a : d->atributos) EXPECT_TRUE(a.ubicacion != 1 && a.ubicacion != 2) << a.ubicacion;
    auto c = ContextoCompartido::crear(ventana);
    ASSERT_TRUE(c);
    std::vector<float> antes, despues;
    bool repetido = false;
    std::thread([&] {
        if (c->hacer_actual()) {
            antes = valores_sueltos();
            repetido = d->repetir();
            despues = valores_sueltos();
        }
        c->soltar();
    }).join();
    ASSERT_TRUE(repetido);
    EXPECT_NE(antes, principal);  // a fresh context's defaults are not the renderer's
    EXPECT_EQ(despues, principal);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), ventana.contexto());
}

// A draw into the window's own buffers is told only when asked, as one into
// a worker's own (its hidden window has the window's pixel format), apart
// from the same draw into a target; a worker repeats it there.
TEST_F(Estrenos, UnDibujoEnLaVentanaSeDescribeSoloCuandoSePide) {
    const auto en_objetivo = describir();
    ASSERT_TRUE(en_objetivo);
    EXPECT_FALSE(en_objetivo->destino.ventana);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const auto en_ventana = DibujoDescrito::describir(*programa, false, true, true);
    ASSERT_TRUE(en_ventana);
    EXPECT_TRUE(en_ventana->destino.ventana);
    EXPECT_NE(en_ventana->huella(), en_objetivo->huella());
    auto f = EstrenosFondo::abrir(ventana, 1);
    ASSERT_TRUE(f);
    f->encargar(1, en_ventana);
    EXPECT_TRUE(llega([&] { return f->en_curso() == 0; }));
    EXPECT_EQ(f->repetidos(), 1);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), ventana.contexto());
}
