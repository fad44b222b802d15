#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apoyo/contexto_gl.h"
#include "apoyo/escena_3d.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/ventana_prueba.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/base/log.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/sombreador.h"
#include "motor/escena3d/sprite3d.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/textura_gradiente.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/plataforma/ventana.h"

using namespace motor;

namespace {

constexpr int W = 128, H = 96;

using Pixel = std::array<int, 4>;

int luma(const Pixel& p) { return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000; }

// Mean colour of a square region of a read-back picture.
Pixel media(const Imagen& im, int cx, int cy, int r = 2) {
    long s[4] = {};
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= im.ancho || y >= im.alto) continue;
            const auto* p = im.pixel(x, y);
            for (int k = 0; k < 4; ++k) s[k] += p[k];
            ++n;
        }
    if (!n) return {0, 0, 0, 0};
    return {int(s[0] / n), int(s[1] / n), int(s[2] / n), int(s[3] / n)};
}

std::shared_ptr<MaterialEstandar> color(glm::vec4 c, bool sin_sombreado = false) {
    auto m = std::make_shared<MaterialEstandar>();
    m->editar().albedo = c;
    m->editar().sin_sombreado = sin_sombreado;
    return m;
}

class Render3D : public prueba::Escena3D {
protected:
    Render3D() : Escena3D(W, H) {}

    InstanciaMalla* malla(ArreglosMalla a, std::shared_ptr<Material> m, glm::vec3 pos = {0, 0, 0}) {
        auto* n = raiz->crear<InstanciaMalla>("malla");
        n->poner_malla(Malla::desde(std::move(a)));
        n->poner_material(std::move(m));
        n->poner_posicion(pos);
        return n;
    }

    // A sun straight overhead casting shadows on a map of 1024 a side.
    LuzSol* sol_cenital() {
        auto* sol = raiz->crear<LuzSol>("sol");
        sol->apuntar({0.0f, -1.0f, 0.0f});
        sol->sombras = true;
        sol->resolucion = 1024;
        return sol;
    }

    Imagen dibujar(const OpcionesVista& op = {}) {
        Imagen im = Escena3D::dibujar(op);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return im;
    }
};

TEST_F(Render3D, CajaIluminadaDelanteDeLaCamara) {
    ent.color_fondo = {0, 0, 0};
    ent.ambiente = glm::vec3(0.1f);
    auto* caja = malla(primitivas::caja(glm::vec3(1.5f)), color({1, 1, 1, 1}));
    caja->poner_rotacion_euler({0.5f, 0.6f, 0.0f});
    auto* sol = raiz->crear<LuzSol>("sol");
    sol->apuntar({-0.3f, -0.5f, -1.0f});
    Imagen im = dibujar();
    Pixel centro = media(im, W / 2, H / 2);
    Pixel esquina = media(im, 3, 3);
    EXPECT_GT(luma(centro), 60);
    EXPECT_LT(luma(esquina), 5);
    EXPECT_EQ(r.estadisticas().objetos, 1);
    EXPECT_EQ(r.estadisticas().llamadas, 1);
    EXPECT_EQ(r.estadisticas().primitivas, 12);

    // Without the sun only the ambient light is left.
    sol->poner_visible(false);
    Imagen sin_sol = dibujar();
    EXPECT_LT(luma(media(sin_sol, W / 2, H / 2)), luma(centro) - 30);
    EXPECT_GT(luma(media(sin_sol, W / 2, H / 2)), 5);
}

// The window has colour only: a scene drawn straight into a destination
// without depth still hides what stands behind, from its own targets' depth.
TEST_F(Render3D, EnUnDestinoSinProfundidadLoCercanoTapaLoLejano) {
    prueba::FboPrueba destino(W, H, false);
    ASSERT_TRUE(destino.ok());
    ent.color_fondo = {0, 0, 0};
    malla(primitivas::caja(glm::vec3(8.0f, 8.0f, 0.5f)), color({0, 0, 1, 1}, true), {0, 0, -3});  // first in the tree
    malla(primitivas::caja(glm::vec3(1.0f)), color({1, 0, 0, 1}, true));
    r.dibujar(*raiz, *cam, ent, {}, destino.id(), {W, H});
    const auto centro = destino.pixel(W / 2, H / 2);
    const auto arriba = destino.pixel(W / 2, 20);
    EXPECT_GT(centro[0], 150) << "the near box covers the centre";
    EXPECT_LT(centro[2], 60);
    EXPECT_GT(arriba[2], 150) << "the wall behind shows around it";
    EXPECT_LT(arriba[0], 60);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Render3D, SombraSobreUnPlano) {
    ent.ambiente = glm::vec3(0.15f);
    malla(primitivas::plano({200, 200}), color({1, 1, 1, 1}));
    auto* caja = malla(primitivas::caja(glm::vec3(1.0f)), color({1, 0, 0, 1}), {0, 1.5f, 0});
    sol_cenital();
    glm::vec2 tam(W, H);
    // Near the camera (first split) and farther away (second split), and past the shadow distance.
    struct Caso {
        float lejos;
        bool con_sombra;
    };
    for (Caso c : {Caso{6.0f, true}, Caso{25.0f, true}, Caso{70.0f, false}}) {
        caja->poner_proyecta_sombra(true);
        cam->poner_posicion({0, c.lejos, c.lejos});
        cam->mirar_a({0, 0, 0});
        // Straight under the box (the camera sees that spot past the box's bottom edge).
        glm::vec2 bajo = cam->proyectar({0.0f, 0.0f, 0.3f}, tam);
        glm::vec2 lejos = cam->proyectar({3.0f, 0.0f, 0.3f}, tam);
        Imagen im = dibujar();
        int sombra = luma(media(im, int(bajo.x), int(bajo.y), 0));
        int luz = luma(media(im, int(lejos.x), int(lejos.y), 0));
        if (c.con_sombra) {
            EXPECT_LT(sombra, luz - 60) << c.lejos << ": " << sombra << " " << luz;
        }
        else EXPECT_GT(sombra, luz - 15) << c.lejos << ": " << sombra << " " << luz;
        EXPECT_GT(r.estadisticas().llamadas_sombra, 0);

        // A box that casts no shadow leaves the plane lit.
        caja->poner_proyecta_sombra(false);
        Imagen sin = dibujar();
        EXPECT_GT(luma(media(sin, int(bajo.x), int(bajo.y), 0)), luz - 15) << c.lejos;
    }
}

// A frame whose sun casts no shadow asks for programs without the shadow
// lookups: they must not read the shadow map at all, or a software renderer
// still pays for them.
TEST_F(Render3D, SinSombraDelSolElProgramaNoLeeElMapaDeSombras) {
    const auto m = color({1, 1, 1, 1});
    Sombreador* s = m->sombreador();
    ASSERT_TRUE(s);
    for (const std::uint32_t v : {0u, static_cast<std::uint32_t>(VARIANTE_PIEL)}) {
        ProgramaSombreador* con = s->programa(v, m->defines());
        ProgramaSombreador* sin = s->programa(v | VARIANTE_SIN_SOMBRAS, m->defines());
        ASSERT_TRUE(con && sin) << v;
        EXPECT_GE(glGetUniformLocation(con->gl->id(), "motor_sombras"), 0) << v;
        EXPECT_EQ(glGetUniformLocation(sin->gl->id(), "motor_sombras"), -1) << v;
    }
}

// With a caster range, a box beyond it casts nothing while a near one still does.
TEST_F(Render3D, SoloLoCercanoProyectaSombra) {
    ent.ambiente = glm::vec3(0.15f);
    auto* plano = malla(primitivas::plano({200, 200}), color({1, 1, 1, 1}));
    plano->poner_proyecta_sombra(false);
    malla(primitivas::caja(glm::vec3(3.0f)), color({1, 0, 0, 1}), {0, 3.0f, 4.0f});
    malla(primitivas::caja(glm::vec3(3.0f)), color({0, 0, 1, 1}), {0, 3.0f, -12.0f});
    auto* sol = sol_cenital();
    cam->poner_posicion({0, 10.0f, 12.0f});
    cam->mirar_a({0, 0, -3.0f});
    const glm::vec2 tam(W, H);
    // Straight under each box, on its side towards the camera.
    const glm::vec2 bajo_cerca = cam->proyectar({0.0f, 0.0f, 5.2f}, tam);
    const glm::vec2 bajo_lejos = cam->proyectar({0.0f, 0.0f, -10.8f}, tam);
    const glm::vec2 libre = cam->proyectar({6.0f, 0.0f, -3.0f}, tam);
    struct Caso {
        float alcance;
        bool sombra_lejos;
        int proyectores;
    };
    for (const Caso c : {Caso{0.0f, true, 2}, Caso{16.0f, false, 1}}) {
        sol->alcance_proyectores = c.alcance;
        Imagen im = dibujar();
        const int luz = luma(media(im, int(libre.x), int(libre.y), 0));
        const int cerca = luma(media(im, int(bajo_cerca.x), int(bajo_cerca.y), 0));
        const int lejos = luma(media(im, int(bajo_lejos.x), int(bajo_lejos.y), 0));
        EXPECT_LT(cerca, luz - 60) << c.alcance << ": " << cerca << " " << luz;
        if (c.sombra_lejos) EXPECT_LT(lejos, luz - 60) << c.alcance << ": " << lejos << " " << luz;
        else EXPECT_GT(lejos, luz - 15) << c.alcance << ": " << lejos << " " << luz;
        // Each caster is drawn once per split it falls in: at most twice.
        EXPECT_GE(r.estadisticas().llamadas_sombra, c.proyectores) << c.alcance;
        EXPECT_LE(r.estadisticas().llamadas_sombra, 2 * c.proyectores) << c.alcance;
    }
}

// When no caster is in range the shadowing sun's programs still sample a
// shadow map: one cleared, so the frame looks as under a sun without shadows,
// with nothing left of the last frame's shadow, and the shadow comes back.
TEST_F(Render3D, SinProyectoresEnAlcanceElMapaDeSombrasEstaLimpio) {
    ent.ambiente = glm::vec3(0.15f);
    auto* plano = malla(primitivas::plano({200, 200}), color({1, 1, 1, 1}));
    plano->poner_proyecta_sombra(false);
    malla(primitivas::caja(glm::vec3(1.0f)), color({1, 0, 0, 1}), {0, 1.5f, 0});
    auto* sol = sol_cenital();
    cam->poner_posicion({0, 6.0f, 6.0f});
    cam->mirar_a({0, 0, 0});
    const glm::vec2 tam(W, H);
    const glm::vec2 bajo = cam->proyectar({0.0f, 0.0f, 0.3f}, tam);
    const glm::vec2 libre = cam->proyectar({3.0f, 0.0f, 0.3f}, tam);
    sol->sombras = false;
    const Imagen sin_sombras = dibujar();
    sol->sombras = true;
    // Out of range (the box is 7 m from the camera), in range, out again.
    for (const float alcance : {1.0f, 0.0f, 1.0f, 0.0f}) {
        sol->alcance_proyectores = alcance;
        const Imagen im = dibujar();
        const int luz = luma(media(im, int(libre.x), int(libre.y), 0));
        const int sombra = luma(media(im, int(bajo.x), int(bajo.y), 0));
        if (alcance > 0.0f) {
            EXPECT_EQ(r.estadisticas().llamadas_sombra, 0);
            EXPECT_GT(sombra, luz - 15) << "sombra que quedó: " << sombra << " " << luz;
            int peor = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    for (int k = 0; k < 3; ++k)
                        peor = std::max(peor, std::abs(im.pixel(x, y)[k] - sin_sombras.pixel(x, y)[k]));
            EXPECT_LE(peor, 2) << "distinto de un sol sin sombras";
        } else {
            EXPECT_LT(sombra, luz - 60) << sombra << " " << luz;
        }
    }
}

// A far mesh that only casts the shadow: the plane is dark under its wide
// slab, beyond the small box that is drawn, and the slab itself is not seen.
TEST_F(Render3D, LaSombraLejanaProyectaSinDibujarse) {
    ent.ambiente = glm::vec3(0.15f);
    auto* plano = malla(primitivas::plano({200, 200}), color({1, 1, 1, 1}));
    plano->poner_proyecta_sombra(false);
    auto* n = malla(primitivas::caja(glm::vec3(1.0f)), color({1, 0, 0, 1}), {0, 1.5f, 0});
    n->poner_malla_lejos(Malla::desde(primitivas::caja(glm::vec3(5.0f, 0.2f, 5.0f))), 0.0f);
    sol_cenital();
    cam->poner_posicion({0, 8.0f, 8.0f});
    cam->mirar_a({0, 0, 0});
    const glm::vec2 tam(W, H);
    const glm::vec2 bajo_losa = cam->proyectar({2.0f, 0.0f, 0.0f}, tam);  // under the slab, not the box
    const glm::vec2 losa = cam->proyectar({2.0f, 1.5f, 1.0f}, tam);     // where the slab would be seen
    const glm::vec2 libre = cam->proyectar({4.5f, 0.0f, -2.0f}, tam);
    for (const bool sombra_lejos : {false, true}) {
        n->poner_sombra_lejos(sombra_lejos);
        Imagen im = dibujar();
        const int luz = luma(media(im, int(libre.x), int(libre.y), 0));
        const int bajo = luma(media(im, int(bajo_losa.x), int(bajo_losa.y), 0));
        if (sombra_lejos) EXPECT_LT(bajo, luz - 60) << bajo << " " << luz;
        else EXPECT_GT(bajo, luz - 15) << bajo << " " << luz;
        const Pixel p = media(im, int(losa.x), int(losa.y), 0);
        EXPECT_LT(p[0], p[1] + 25) << "la losa no se dibuja: " << p[0] << " " << p[1];
        // The box is still drawn, red.
        const glm::vec2 caja = cam->proyectar({0.0f, 2.0f, 0.5f}, tam);
        const Pixel c = media(im, int(caja.x), int(caja.y), 0);
        EXPECT_GT(c[0], c[1] + 60) << sombra_lejos;
    }
}

// A blurred shadow has a wider soft edge; a depth bias longer than the
// caster lifts the shadow off.
TEST_F(Render3D, SombraConDesenfoqueYSesgo) {
    ent.ambiente = glm::vec3(0.15f);
    malla(primitivas::plano({200, 200}), color({1, 1, 1, 1}));
    malla(primitivas::caja(glm::vec3(2.0f)), color({1, 0, 0, 1}), {0, 1.5f, -2});
    auto* sol = raiz->crear<LuzSol>("sol");
    sol->apuntar({1.0f, -1.0f, 0.0f});  // the shadow falls on x from -0.5 to 3.5, beside the box
    sol->sombras = true;
    sol->resolucion = 128;  // big texels: an edge a few pixels wide on screen
    cam->poner_posicion({1.5f, 6, 3});
    cam->mirar_a({1.5f, 0, -2});
    glm::vec2 tam(W, H);
    // Pixels of partial shadow on a line across the shadow's far edge at x = 3.5.
    glm::vec2 bajo = cam->proyectar({2.5f, 0, -2}, tam), fuera = cam->proyectar({5.5f, 0, -2}, tam);
    auto penumbra = [&](const Imagen& im) {
        int sombra = luma(media(im, int(bajo.x), int(bajo.y), 0)), luz = luma(media(im, int(fuera.x), int(fuera.y), 0));
        int n = 0;
        for (int x = int(bajo.x); x <= int(fuera.x); ++x) {
            int l = luma(media(im, x, int(bajo.y), 0));
            n += l > sombra + 12 && l < luz - 12;
        }
        return n;
    };
    sol->desenfoque = 0.0f;
    int dura = penumbra(dibujar());
    sol->desenfoque = 8.0f;
    int suave = penumbra(dibujar());
    EXPECT_GT(suave, dura + 2) << dura << " " << suave;
    sol->desenfoque = 1.0f;
    int luz = luma(media(dibujar(), int(fuera.x), int(fuera.y), 0));
    EXPECT_LT(luma(media(dibujar(), int(bajo.x), int(bajo.y), 0)), luz - 60);
    sol->sesgo_profundidad = 8.0f;
    EXPECT_GT(luma(media(dibujar(), int(bajo.x), int(bajo.y), 0)), luz - 10);
}

TEST_F(Render3D, SombraDeUnRecorteAlfaSigueSuTextura) {
    ent.ambiente = glm::vec3(0.15f);
    cam->poner_posicion({0, 8, 0.01f});
    cam->mirar_a({0, 0, 0});
    malla(primitivas::plano({20, 20}), color({1, 1, 1, 1}));
    Imagen im_tex = Imagen::llena(2, 1, 255, 0, 0, 255);
    im_tex.pixel(1, 0)[3] = 0;  // the +x half is cut away
    OpcionesTextura op;
    op.filtro = FiltroTextura::CERCANO;
    auto hoja = std::make_shared<MaterialEstandar>();
    hoja->editar().textura_albedo = Textura::desde_imagen(im_tex, op);
    hoja->editar().transparencia = Transparencia::CORTE_ALFA;
    hoja->editar().cull = Cara::NINGUNA;
    // A level leaf 2 units up, 4 wide; the camera looks past it at the ground on both sides.
    malla(primitivas::plano({4, 4}), hoja, {0, 2, 0});
    sol_cenital();
    // The leaf hides the ground below it from the camera: look from the side instead.
    cam->poner_posicion({0, 1, 8});
    cam->mirar_a({0, 0, 0});
    glm::vec2 tam(W, H);
    glm::vec2 bajo_opaco = cam->proyectar({-1.0f, 0, 0}, tam), bajo_cortado = cam->proyectar({1.0f, 0, 0}, tam);
    glm::vec2 fuera = cam->proyectar({4.0f, 0, 0}, tam);
    Imagen im = dibujar();
    int opaco = luma(media(im, int(bajo_opaco.x), int(bajo_opaco.y), 0));
    int cortado = luma(media(im, int(bajo_cortado.x), int(bajo_cortado.y), 0));
    int luz = luma(media(im, int(fuera.x), int(fuera.y), 0));
    EXPECT_LT(opaco, luz - 60) << opaco << " " << cortado << " " << luz;
    EXPECT_GT(cortado, luz - 15) << opaco << " " << cortado << " " << luz;
}

TEST_F(Render3D, NieblaOscureceLoLejano) {
    ent.color_fondo = {0, 0, 0};
    ent.niebla = ModoNiebla::DENSIDAD;
    ent.color_niebla = {0, 0, 0};
    ent.densidad_niebla = 0.05f;
    cam->poner_posicion({0, 0, 0});
    cam->poner_lejos(500);
    malla(primitivas::caja(glm::vec3(1.0f)), color({1, 1, 1, 1}, true), {-1.0f, 0, -4});
    malla(primitivas::caja(glm::vec3(10.0f)), color({1, 1, 1, 1}, true), {10.0f, 0, -40});
    glm::vec2 tam(W, H);
    glm::vec2 cerca = cam->proyectar({-1.0f, 0, -3.5f}, tam);
    glm::vec2 lejos = cam->proyectar({10.0f, 0, -35}, tam);
    Imagen im = dibujar();
    int c = luma(media(im, int(cerca.x), int(cerca.y), 1));
    int l = luma(media(im, int(lejos.x), int(lejos.y), 1));
    EXPECT_GT(c, 180);
    EXPECT_LT(l, c - 80);
    EXPECT_GT(l, 0);
    // Without fog both are white.
    ent.niebla = ModoNiebla::NINGUNA;
    Imagen sin = dibujar();
    EXPECT_GT(luma(media(sin, int(lejos.x), int(lejos.y), 1)), 240);
}

// Five rows of five boxes, 2 units apart, in one instanced mesh.
MallaInstanciada* rejilla_de_cajas(Nodo3D& raiz, int N) {
    auto* mi = raiz.crear<MallaInstanciada>("props");
    mi->poner_malla(Malla::desde(primitivas::caja(glm::vec3(0.8f))));
    mi->poner_material(color({1, 1, 1, 1}, true));
    std::vector<float> t;
    for (int i = 0; i < N; ++i) {
        float x = float(i % 5) * 2 - 4, y = float(i / 5) * 2 - 4;
        float fila[12] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, 0};
        t.insert(t.end(), fila, fila + 12);
    }
    EXPECT_TRUE(mi->poner_transformaciones(t));
    return mi;
}

TEST_F(Render3D, InstanciasEnUnaLlamadaConCajaYDistancia) {
    ent.color_fondo = {0, 0, 0};
    cam->poner_posicion({0, 0, 12});
    const int N = 25;
    auto* mi = rejilla_de_cajas(*raiz, N);
    EXPECT_EQ(mi->cuenta(), static_cast<std::size_t>(N));
    mi->poner_color_instancia(0, {1, 0, 0, 1});
    Imagen im = dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 1);
    EXPECT_EQ(r.estadisticas().primitivas, 12 * N);
    glm::vec2 tam(W, H);
    for (int i = 0; i < N; ++i) {
        glm::vec2 s = cam->proyectar(glm::vec3(mi->transformacion_instancia(i)[3]), tam);
        Pixel p = media(im, int(s.x), int(s.y), 0);
        ASSERT_GT(p[0], 200) << "instancia " << i;
        if (i == 0) {
            EXPECT_LT(p[1], 40);  // its own colour
        }
        else EXPECT_GT(p[1], 200);
    }
    // A buffer that is not 12 reals an instance is refused and the old one kept.
    poner_gancho_log([](NivelLog, std::string_view) {});
    EXPECT_FALSE(mi->poner_transformaciones(std::vector<float>(13, 0.0f)));
    poner_gancho_log(nullptr);
    EXPECT_EQ(mi->cuenta(), static_cast<std::size_t>(N));

    // Bounds come from the instances (or from custom bounds).
    CajaEjes c = mi->caja();
    EXPECT_NEAR(c.min.x, -4.4f, 1e-4f);
    EXPECT_NEAR(c.max.y, 4.4f, 1e-4f);
    mi->poner_caja_propia(CajaEjes({100, 100, 100}, {101, 101, 101}));
    dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 0);  // culled by its custom bounds
    mi->quitar_caja_propia();
    mi->poner_fin_visibilidad(5.0f);
    dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 0);
    mi->poner_fin_visibilidad(50.0f);
    dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 1);
}

// A model drawn in many copies whose roof hides its wall from the camera:
// the roof goes first whatever the order of the model's surfaces, so the
// wall's hidden pixels fail the depth test unshaded; the picture is the same.
TEST_F(Render3D, LoQueTapaDeUnModeloInstanciadoSeDibujaAntes) {
    ent.color_fondo = {0, 0, 0};
    cam->poner_posicion({0, 0, 10});
    auto corrida = [](ArreglosMalla a, float z) {
        for (auto& p : a.posiciones) p.z += z;
        return a;
    };
    const ArreglosMalla pared = corrida(primitivas::caja({1.0f, 1.0f, 0.2f}), -1.0f);
    const ArreglosMalla techo = corrida(primitivas::caja({2.4f, 2.4f, 0.2f}), 1.0f);
    auto* mi = raiz->crear<MallaInstanciada>("casas");
    mi->poner_material(color({0.9f, 0.6f, 0.3f, 1}));
    std::vector<float> t;
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        const float fila[12] = {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, 0};
        t.insert(t.end(), fila, fila + 12);
    }
    ASSERT_TRUE(mi->poner_transformaciones(t));
    auto px_y_foto = [&](std::shared_ptr<Malla> m) {
        mi->poner_malla(std::move(m));
        dibujar();  // programs compiled outside the counted frame
        std::map<std::string, std::int64_t> d;
        poner_desglose_render(&d, false, true);
        dibujar();
        poner_desglose_render(nullptr);
        return std::pair(d["px casas"], dibujar());
    };
    const auto [px_techo, solo_techo] = px_y_foto(Malla::desde(techo));
    ASSERT_GT(px_techo, 3 * 15 * 15);  // three roofs of about 18 pixels a side
    for (bool techo_primero : {false, true}) {
        auto m = std::make_shared<Malla>();
        m->agregar_superficie(techo_primero ? techo : pared);
        m->agregar_superficie(techo_primero ? pared : techo);
        const auto [px, foto] = px_y_foto(m);
        EXPECT_EQ(px, px_techo) << "techo primero " << techo_primero;
        EXPECT_EQ(foto.pixeles, solo_techo.pixeles) << "techo primero " << techo_primero;
    }
}

TEST_F(Render3D, VistaConFondoTransparente) {
    malla(primitivas::esfera(1.0f, 2.0f), color({0, 1, 0, 1}));
    raiz->crear<LuzSol>("sol")->apuntar({0, 0, -1});
    ent.fondo = Fondo::CIELO;  // ignored with a transparent background
    OpcionesVista op;
    op.fondo_transparente = true;
    Imagen im = dibujar(op);
    EXPECT_EQ(media(im, 2, 2)[3], 0);
    EXPECT_EQ(media(im, W - 3, H - 3)[3], 0);
    Pixel c = media(im, W / 2, H / 2);
    EXPECT_EQ(c[3], 255);
    EXPECT_GT(c[1], 100);
    EXPECT_LT(c[0], 60);
    ASSERT_TRUE(vista->textura());
    EXPECT_EQ(vista->textura()->ancho(), W);
    // A half-transparent surface over nothing keeps its own colour with half alpha.
    auto velo = color({1, 0, 0, 0.5f}, true);
    velo->editar().transparencia = Transparencia::ALFA;
    malla(primitivas::cuadro({20, 20}), velo, {0, 0, 2});
    Pixel v = media(dibujar(op), 3, 3);
    EXPECT_GT(v[0], 245);
    EXPECT_NEAR(v[3], 128, 3);
    EXPECT_GE(r.estadisticas().memoria_texturas, std::int64_t(W) * H * 4);
}

TEST_F(Render3D, CieloProceduralYFondoPlano) {
    ent.fondo = Fondo::CIELO;
    ent.cielo.alto = {0, 0, 1};
    ent.cielo.horizonte = {1, 1, 1};
    ent.cielo.suelo = {0, 0, 0};
    cam->poner_fov(90);
    Imagen im = dibujar();
    Pixel arriba = media(im, W / 2, 1, 1), medio = media(im, W / 2, H / 2 - 3, 1), abajo = media(im, W / 2, H - 2, 1);
    EXPECT_GT(arriba[2], arriba[0] + 30);  // blue overhead
    EXPECT_GT(luma(medio), 200);            // white at the horizon
    EXPECT_LT(luma(abajo), luma(medio) - 100);
    ent.fondo = Fondo::COLOR;
    ent.color_fondo = {1, 0, 0};
    Pixel p = media(dibujar(), W / 2, 10);
    EXPECT_GT(p[0], 250);
    EXPECT_LT(p[1], 5);
}

// The sky is drawn only where no opaque item is (after them, at the far
// plane) or, when an opaque item does not test the depth, under everything;
// either way the picture is the same: the item over the sky, and a
// see-through item blended over the sky rather than over the clear colour.
TEST_F(Render3D, ElCieloQuedaDetrasDeLoOpacoYDebajoDeLoTransparente) {
    for (bool sin_prueba : {false, true}) {
        SCOPED_TRACE(sin_prueba ? "opaco sin prueba de profundidad" : "opaco corriente");
        for (Nodo* n : raiz->hijos())  // the camera stays; the last round's items go
            if (n != cam) raiz->soltar(n);
        ent.fondo = Fondo::CIELO;
        ent.color_fondo = {1, 0, 0};
        ent.cielo.alto = ent.cielo.horizonte = ent.cielo.suelo = {0, 0, 1};
        auto rojo = color({1, 0, 0, 1}, true);
        rojo->editar().sin_prueba_profundidad = sin_prueba;
        malla(primitivas::caja(glm::vec3(1.0f)), rojo);
        auto velo = color({1, 1, 1, 0.5f}, true);
        velo->editar().transparencia = Transparencia::ALFA;
        malla(primitivas::caja(glm::vec3(8.0f, 0.6f, 0.1f)), velo, {0, 1.6f, 1});
        Imagen im = dibujar();
        const Pixel centro = media(im, W / 2, H / 2), esquina = media(im, 3, H - 4), velado = media(im, 3, 20);
        EXPECT_GT(centro[0], 180) << "the box over the sky";
        EXPECT_LT(centro[2], 100);
        EXPECT_LT(esquina[0], 30) << "the sky, not the clear colour";
        EXPECT_GT(esquina[2], 180);
        // White half see-through over the blue sky: blue stays on top, red rises
        // (over the red clear colour red would be on top).
        EXPECT_GT(velado[2], velado[0] + 30) << "the see-through item blended over the sky";
        EXPECT_GT(velado[0], 100) << "the see-through item drawn";
    }
}

// The sun's glow on the sky: full at the sun, fading over the way out to
// sol_angulo_max from it (steeply with a small curve), nothing beyond.
TEST_F(Render3D, ElHaloDelSolSeApagaEnSuAnguloMaximo) {
    ent.fondo = Fondo::CIELO;
    ent.cielo.alto = ent.cielo.horizonte = ent.cielo.suelo = glm::vec3(0.05f);
    ent.cielo.sol_angulo_max = glm::radians(24.0f);
    ent.cielo.sol_curva = 0.08f;
    auto* sol = raiz->crear<LuzSol>("sol");
    sol->color = {1, 1, 1};
    sol->energia = 1.0f;
    sol->apuntar({0, 0, 1});  // towards the camera: the sun stands in the middle of the picture
    cam->poner_fov(90);
    // x of a point `grados` to the right of the middle, along the horizon.
    auto x_de = [](float grados) {
        return W / 2 + static_cast<int>(std::tan(glm::radians(grados)) / (4.0f / 3.0f) * (W / 2));
    };
    const Imagen im = dibujar();
    const int centro = luma(media(im, W / 2, H / 2, 0)), cerca = luma(media(im, x_de(2.5f), H / 2, 0)),
              lejos = luma(media(im, x_de(15.0f), H / 2, 0)), fuera = luma(media(im, x_de(30.0f), H / 2, 0));
    EXPECT_GT(centro, fuera + 100) << centro << " " << cerca << " " << lejos << " " << fuera;
    EXPECT_LT(cerca, centro);
    EXPECT_GT(cerca, lejos + 20);
    EXPECT_LT(lejos, fuera + 8);  // (1 - 0.6)^12.5: nearly nothing at 15 degrees
    ent.cielo.sol_angulo_max = 0.0f;  // no glow: the sky alone
    EXPECT_LT(luma(media(dibujar(), W / 2, H / 2, 0)), fuera + 4);
}

// The sun's disc alone (no glow), then disc and glow together: each sky
// program draws what its sky has.
TEST_F(Render3D, DiscoDelSolConYSinHalo) {
    ent.fondo = Fondo::CIELO;
    ent.cielo.alto = ent.cielo.horizonte = ent.cielo.suelo = glm::vec3(0.05f);
    ent.cielo.sol_angulo_max = 0.0f;
    ent.cielo.sol_curva = 0.08f;
    auto* sol = raiz->crear<LuzSol>("sol");
    sol->color = {1, 1, 1};
    sol->energia = 1.0f;
    sol->tamano_disco = glm::radians(8.0f);
    sol->apuntar({0, 0, 1});
    cam->poner_fov(90);
    auto x_de = [](float grados) {
        return W / 2 + static_cast<int>(std::tan(glm::radians(grados)) / (4.0f / 3.0f) * (W / 2));
    };
    Imagen im = dibujar();
    const int centro = luma(media(im, W / 2, H / 2, 0)), borde = luma(media(im, x_de(12.0f), H / 2, 0));
    EXPECT_GT(centro, 240);
    EXPECT_LT(borde, 90);  // past the disc: the sky's own colour
    ent.cielo.sol_angulo_max = glm::radians(30.0f);
    im = dibujar();
    EXPECT_GT(luma(media(im, W / 2, H / 2, 0)), 240);
    EXPECT_GT(luma(media(im, x_de(12.0f), H / 2, 0)), borde + 20);
}

TEST_F(Render3D, LuzPuntualIluminaCerca) {
    ent.color_fondo = {0, 0, 0};
    ent.ambiente = glm::vec3(0.0f);
    cam->poner_posicion({0, 8, 0.01f});
    cam->mirar_a({0, 0, 0});
    malla(primitivas::plano({20, 20}), color({1, 1, 1, 1}));
    auto* l = raiz->crear<LuzPunto>("luz");
    l->poner_posicion({-3, 1, 0});
    l->alcance = 4.0f;
    l->energia = 2.0f;
    l->color = {1, 0.5f, 0};
    glm::vec2 tam(W, H);
    glm::vec2 cerca = cam->proyectar({-3, 0, 0}, tam), lejos = cam->proyectar({3, 0, 0}, tam);
    Imagen im = dibujar();
    Pixel c = media(im, int(cerca.x), int(cerca.y));
    EXPECT_GT(c[0], 120);
    EXPECT_LT(c[2], 10);
    EXPECT_LT(luma(media(im, int(lejos.x), int(lejos.y))), 3);
}

// Each draw walks only the point lights that reach its box: a light whose
// range ends short of a wide plane's centre still lights the plane's edge,
// and items of one material, some within a light's range and some beyond,
// each get their own lights, frame after frame as the lights move.
TEST_F(Render3D, CadaDibujoRecorreLasLucesQueAlcanzanSuCaja) {
    ent.color_fondo = {0, 0, 0};
    ent.ambiente = glm::vec3(0.0f);
    cam->poner_posicion({0, 8, 0.01f});
    cam->mirar_a({0, 0, 0});
    auto m = color({1, 1, 1, 1});
    malla(primitivas::plano({20, 20}), m);
    malla(primitivas::caja(glm::vec3(1.0f)), m, {-3, 0.5f, -2});
    malla(primitivas::caja(glm::vec3(1.0f)), m, {-3, 0.5f, 2.5f});
    auto* borde = raiz->crear<LuzPunto>("borde");  // 4.6 from the plane's centre, 1 from its surface
    borde->poner_posicion({4.5f, 1, 0});
    borde->alcance = 4.0f;
    borde->energia = 2.0f;
    borde->color = {1, 0.5f, 0};
    auto* sobre = raiz->crear<LuzPunto>("sobre");  // over the first box only
    sobre->alcance = 2.0f;
    sobre->energia = 2.0f;
    sobre->color = {0, 0.5f, 1};
    const glm::vec2 tam(W, H);
    auto en = [&](glm::vec3 p) {
        const glm::vec2 q = cam->proyectar(p, tam);
        EXPECT_TRUE(q.x >= 2 && q.y >= 2 && q.x < W - 2 && q.y < H - 2);
        return std::pair<int, int>(int(q.x), int(q.y));
    };
    const auto [bx, by] = en({4.5f, 0, 0});
    const auto [cx, cy] = en({-3, 1, -2});
    const auto [ox, oy] = en({-3, 1, 2.5f});
    for (int vez = 0; vez < 3; ++vez) {
        const bool encima = vez != 1;  // the box's light goes away and comes back
        sobre->poner_posicion(encima ? glm::vec3(-3, 2, -2) : glm::vec3(-30, 2, -30));
        Imagen im = dibujar();
        const Pixel b = media(im, bx, by), c = media(im, cx, cy), o = media(im, ox, oy);
        EXPECT_GT(b[0], 100) << vez;
        EXPECT_LT(b[2], 10) << vez;
        if (encima) {
            EXPECT_GT(c[2], 100) << vez;
            EXPECT_LT(c[0], 10) << vez;
        } else {
            EXPECT_LT(luma(c), 3) << vez;
        }
        EXPECT_LT(luma(o), 3) << vez;
    }
}

TEST_F(Render3D, EscalaDeRenderMsaaYFxaa) {
    ent.color_fondo = {0, 0, 0};
    auto* caja = malla(primitivas::caja(glm::vec3(2.0f)), color({1, 1, 1, 1}, true));
    caja->poner_rotacion_euler({0, 0, 0.4f});
    // Pixels between black and white: only smoothed edges make them.
    auto intermedios = [](const Imagen& im) {
        int n = 0;
        for (std::size_t i = 0; i < im.pixeles.size(); i += 4) n += im.pixeles[i] > 30 && im.pixeles[i] < 220;
        return n;
    };
    const int sin_suavizar = intermedios(dibujar(OpcionesVista{1.0f, 0, false, false}));
    EXPECT_LE(sin_suavizar, 4);
    for (OpcionesVista op : {OpcionesVista{0.55f, 0, false, false}, OpcionesVista{1.0f, 4, false, false},
                             OpcionesVista{1.0f, 0, true, false}, OpcionesVista{0.5f, 4, true, false}}) {
        Imagen im = dibujar(op);
        EXPECT_GT(luma(media(im, W / 2, H / 2)), 240) << op.escala << " " << op.msaa << " " << op.fxaa;
        EXPECT_LT(luma(media(im, 2, 2)), 5);
        EXPECT_GT(intermedios(im), sin_suavizar + 10) << op.escala << " " << op.msaa << " " << op.fxaa;
    }
}

TEST_F(Render3D, SpriteConTamanoDePixel) {
    ent.color_fondo = {0, 0, 0};
    cam->poner_fov(60);
    auto im_tex = Imagen::llena(20, 10, 255, 255, 0, 255);
    auto* s = raiz->crear<Sprite3D>("sprite");
    s->poner_textura(Textura::desde_imagen(im_tex));
    s->poner_tamano_pixel(0.1f);  // 2 x 1 world units
    EXPECT_NEAR(s->tamano_mundo().x, 2.0f, 1e-5f);
    // Turned away, it still faces the camera.
    s->poner_rotacion_euler({0, 1.2f, 0});
    Imagen im = dibujar();
    glm::vec2 tam(W, H);
    glm::vec2 izq = cam->proyectar({-1, 0, 0}, tam), der = cam->proyectar({1, 0, 0}, tam);
    int ancho = 0;
    for (int x = 0; x < W; ++x) ancho += im.pixel(x, H / 2)[0] > 128;
    EXPECT_NEAR(ancho, der.x - izq.x, 2.5f);
    EXPECT_GT(media(im, W / 2, H / 2)[1], 240);
}

TEST_F(Render3D, BrilloSangraAlrededor) {
    ent.color_fondo = {0, 0, 0};
    auto m = std::make_shared<MaterialEstandar>();
    m->editar().albedo = {0, 0, 0, 1};
    m->editar().sin_sombreado = true;
    m->editar().emision_activa = true;
    m->editar().emision = {4, 4, 4};
    malla(primitivas::caja(glm::vec3(0.6f)), m);
    glm::vec2 borde = cam->proyectar({0.6f, 0, 0.3f}, glm::vec2(W, H));
    int sin = luma(media(dibujar(), int(borde.x) + 2, H / 2, 0));
    ent.brillo = true;
    ent.brillo_intensidad = 1.0f;
    int con = luma(media(dibujar(), int(borde.x) + 2, H / 2, 0));
    EXPECT_LT(sin, 5);
    EXPECT_GT(con, sin + 10);
}

// Bloom makes even a surface under the threshold glow; a soft-light glow
// brightens what is lit and leaves the black around it black.
TEST_F(Render3D, BrilloConBloomYLuzSuave) {
    ent.color_fondo = {0, 0, 0};
    ent.brillo = true;
    ent.brillo_intensidad = 1.0f;
    ent.brillo_umbral = 1.0f;
    auto* n = malla(primitivas::caja(glm::vec3(0.6f)), color({0.6f, 0.6f, 0.6f, 1}, true));
    glm::vec2 borde = cam->proyectar({0.6f, 0, 0.3f}, glm::vec2(W, H));
    int sin = luma(media(dibujar(), int(borde.x) + 2, H / 2, 0));
    ent.brillo_bloom = 1.0f;
    int con = luma(media(dibujar(), int(borde.x) + 2, H / 2, 0));
    EXPECT_LT(sin, 5);
    EXPECT_GT(con, sin + 10);

    ent.brillo_bloom = 0.0f;
    auto m = std::make_shared<MaterialEstandar>();
    m->editar().albedo = {0, 0, 0, 1};
    m->editar().sin_sombreado = true;
    m->editar().emision_activa = true;
    m->editar().emision = {4, 4, 4};
    n->poner_material(m);
    malla(primitivas::caja(glm::vec3(0.2f)), color({0.2f, 0.2f, 0.2f, 1}, true), {0.9f, 0, 0});  // a dim box in the glow
    glm::vec2 junto = cam->proyectar({0.9f, 0, 0.1f}, glm::vec2(W, H));
    Imagen suma = dibujar();
    ent.brillo_mezcla = MezclaBrillo::LUZ_SUAVE;
    Imagen suave = dibujar();
    ent.brillo = false;
    Imagen nada = dibujar();
    int y_negro = H / 2 + 12;  // black background below the boxes, still within the glow
    EXPECT_GT(luma(media(suma, int(borde.x) + 1, y_negro, 0)), luma(media(nada, int(borde.x) + 1, y_negro, 0)) + 5);
    EXPECT_LE(luma(media(suave, int(borde.x) + 1, y_negro, 0)), luma(media(nada, int(borde.x) + 1, y_negro, 0)) + 1);
    EXPECT_GT(luma(media(suave, int(junto.x), int(junto.y), 0)), luma(media(nada, int(junto.x), int(junto.y), 0)) + 5);
}

TEST_F(Render3D, MapeoDeTonosComprimeLoBrillante) {
    ent.color_fondo = {0, 0, 0};
    auto m = std::make_shared<MaterialEstandar>();
    m->editar().albedo = {0.8f, 0.8f, 0.8f, 1};
    m->editar().sin_sombreado = true;
    malla(primitivas::caja(glm::vec3(2.0f)), m);
    int lineal = luma(media(dibujar(), W / 2, H / 2));
    ent.tonos = MapeoTonos::REINHARD;
    int reinhard = luma(media(dibujar(), W / 2, H / 2));
    ent.tonos = MapeoTonos::LINEAL;
    ent.exposicion = 0.25f;
    int oscuro = luma(media(dibujar(), W / 2, H / 2));
    EXPECT_GT(lineal, 220);  // 0.8 linear is about 231 in sRGB
    EXPECT_LT(reinhard, lineal - 20);
    EXPECT_LT(oscuro, lineal - 60);
}

// Each view's tone program holds only what it turns on: every mode, with
// and without the colour adjustments, gives what the exact curves give
// (sRGB by its power law) within 2 levels, from near black to past white.
TEST_F(Render3D, CadaProgramaDeTonosDaLaCurvaExacta) {
    ent.color_fondo = {0, 0, 0};
    auto m = color({0, 0, 0, 1}, true);
    malla(primitivas::caja(glm::vec3(2.0f)), m);
    auto srgb = [](float c) {
        c = std::clamp(c, 0.0f, 1.0f);
        return c < 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    };
    auto aces = [](float c) { return (c * (2.51f * c + 0.03f)) / (c * (2.43f * c + 0.59f) + 0.14f); };
    ent.exposicion = 0.95f;
    ent.blanco = 3.2f;
    ent.luminosidad = 1.02f;
    ent.contraste = 1.06f;
    ent.saturacion = 1.16f;
    for (MapeoTonos modo : {MapeoTonos::LINEAL, MapeoTonos::REINHARD, MapeoTonos::FILMICO})
        for (bool ajustes : {false, true}) {
            ent.tonos = modo;
            ent.ajustes = ajustes;
            const glm::vec3 c(0.002f, 0.09f, 0.6f);  // dark, mid and light channels at once
            for (float k : {1.0f, 2.5f}) {
                m->editar().albedo = glm::vec4(c * k, 1.0f);
                const Pixel p = media(dibujar(), W / 2, H / 2, 0);
                glm::vec3 s;
                for (int i = 0; i < 3; ++i) {
                    float v = c[i] * k * ent.exposicion;
                    const float b = ent.blanco;
                    if (modo == MapeoTonos::REINHARD) v = v * (1 + v / (b * b)) / (1 + v);
                    if (modo == MapeoTonos::FILMICO) v = std::clamp(aces(v) / aces(b), 0.0f, 1.0f);
                    s[i] = srgb(v);
                }
                if (ajustes) {
                    s = (s * ent.luminosidad - 0.5f) * ent.contraste + 0.5f;
                    const float l = glm::dot(s, glm::vec3(0.299f, 0.587f, 0.114f));
                    s = glm::vec3(l) + (s - l) * ent.saturacion;
                }
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(p[i], std::clamp(s[i], 0.0f, 1.0f) * 255.0f, 2.0f)
                        << "modo " << int(modo) << " ajustes " << ajustes << " k " << k << " canal " << i;
            }
        }
}

// The passes after the scene: the tone mapping writes to the output itself
// unless FXAA follows it; the glow adds its threshold step and a blur each
// way (twice each way at half size on a hardware renderer, once at a quarter
// size on a software one).
TEST_F(Render3D, PasadasDePantallaSegunLoQueEstaEncendido) {
    ent.color_fondo = {0, 0, 0};
    malla(primitivas::caja(glm::vec3(1.0f)), color({1, 1, 1, 1}, true));
    dibujar();
    const bool software = es_adaptador_software(r.estadisticas().adaptador);
    const int brillo = software ? 3 : 5;
    struct Caso {
        bool brillo, fxaa;
        int msaa, pasadas;
    };
    for (const Caso& k : {Caso{false, false, 0, 1}, Caso{false, true, 0, 2}, Caso{true, false, 0, 1 + brillo},
                          Caso{true, true, 2, 2 + brillo}, Caso{false, false, 2, 1}}) {
        ent.brillo = k.brillo;
        OpcionesVista op;
        op.fxaa = k.fxaa;
        op.msaa = k.msaa;
        dibujar(op);
        EXPECT_EQ(r.estadisticas().pasadas_pantalla, k.pasadas)
            << k.brillo << " " << k.fxaa << " " << k.msaa;
    }
}

TEST_F(Render3D, MaterialPorSuperficieYPrioridad) {
    ent.color_fondo = {0, 0, 0};
    auto mm = std::make_shared<Malla>();
    auto izq = primitivas::caja(glm::vec3(1.0f));
    auto der = izq;
    for (auto& p : izq.posiciones) p.x -= 1.0f;
    for (auto& p : der.posiciones) p.x += 1.0f;
    mm->agregar_superficie(izq, color({1, 0, 0, 1}, true));
    mm->agregar_superficie(der, color({1, 0, 0, 1}, true));
    auto* n = raiz->crear<InstanciaMalla>("dos");
    n->poner_malla(mm);
    n->poner_material_superficie(1, color({0, 0, 1, 1}, true));
    glm::vec2 tam(W, H);
    glm::vec2 a = cam->proyectar({-1, 0, 0.5f}, tam), b = cam->proyectar({1, 0, 0.5f}, tam);
    Imagen im = dibujar();
    EXPECT_GT(media(im, int(a.x), int(a.y))[0], 240);
    EXPECT_GT(media(im, int(b.x), int(b.y))[2], 240);
    EXPECT_EQ(n->material_activo(0), mm->material(0).get());

    // Two overlapping alpha quads without depth writes: the higher priority draws last, on top.
    auto verde = color({0, 1, 0, 1}, true);
    auto rojo = color({1, 0, 0, 1}, true);
    for (auto& m : {verde, rojo}) {
        m->editar().transparencia = Transparencia::ALFA;
        m->editar().sin_prueba_profundidad = true;
    }
    n->poner_visible(false);
    malla(primitivas::cuadro({3, 3}), verde, {0, 0, 1});
    malla(primitivas::cuadro({3, 3}), rojo, {0, 0, 0});  // farther: drawn first by distance
    verde->poner_prioridad(0);
    rojo->poner_prioridad(1);
    Pixel p = media(dibujar(), W / 2, H / 2);
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 10);
    rojo->poner_prioridad(-1);
    p = media(dibujar(), W / 2, H / 2);
    EXPECT_GT(p[1], 240);
}

// Shader files are read through the reader hook: tests add their own file.
class LectorConPrueba {
public:
    explicit LectorConPrueba(std::string fuente) {
        poner_lector_shaders([fuente](std::string_view ruta) -> std::optional<std::string> {
            if (ruta == "prueba_parametros.glsl") return fuente;
            std::ifstream f(std::string(VELMORA_RES_DIR) + "/shaders/" + std::string(ruta));
            if (!f) return std::nullopt;
            std::stringstream s;
            s << f.rdbuf();
            return s.str();
        });
    }
    ~LectorConPrueba() {
        poner_lector_shaders(nullptr);
        Sombreador::vaciar_cache();
    }
};

const char* SHADER_PARAMETROS = R"(
// Test shader: the colour comes from parameters of every type.
uniform float rojo = 0.25;
uniform int verde_entero = 0;
uniform bool azul_si;
uniform vec2 par = vec2(0.0, 1.0);
uniform vec3 tres = vec3(0.0);
uniform vec4 tinte = vec4(1.0, 1.0, 1.0, 1.0);
uniform sampler2D mapa;
#vertice
void main() { gl_Position = m_vista_proy * motor_modelo() * vec4(a_posicion, 1.0); }
#fragmento
void main() {
    vec3 c = vec3(rojo, float(verde_entero) / 255.0, azul_si ? 1.0 : 0.0);
    c *= tinte.rgb * par.y;
    c += tres;
    c *= texture(mapa, vec2(0.5)).rgb;
    color_salida = vec4(c, 1.0);
}
)";

TEST_F(Render3D, MaterialShaderConParametrosDeCadaTipo) {
    LectorConPrueba lector(SHADER_PARAMETROS);
    auto m = MaterialShader::cargar("prueba_parametros");
    ASSERT_TRUE(m);
    const auto& u = m->sombreador_ptr()->uniformes();
    ASSERT_EQ(u.size(), 7u);
    EXPECT_FLOAT_EQ(m->real("rojo"), 0.25f);  // default from the file
    EXPECT_FALSE(m->tiene("rojo"));
    malla(primitivas::caja(glm::vec3(2.0f)), m);
    Pixel p = media(dibujar(), W / 2, H / 2);
    EXPECT_NEAR(p[0], 137, 6);  // 0.25 linear in sRGB
    EXPECT_LT(p[2], 3);

    m->poner("rojo", 1.0f);
    m->poner("verde_entero", 255);
    m->poner("azul_si", true);
    m->poner_color("tinte", {1.0f, 0.5f, 1.0f, 1.0f});
    p = media(dibujar(), W / 2, H / 2);
    EXPECT_GT(p[0], 250);
    EXPECT_NEAR(p[1], 188, 6);  // 0.5 linear
    EXPECT_GT(p[2], 250);

    m->poner("par", glm::vec2(0.0f, 0.0f));
    m->poner("tres", glm::vec3(0.0f, 0.0f, 0.5f));
    m->poner("mapa", Textura::desde_imagen(Imagen::llena(2, 2, 255, 255, 0, 255)));
    p = media(dibujar(), W / 2, H / 2);
    EXPECT_LT(p[2], 3);  // texture's blue is zero
    EXPECT_LT(p[0], 3);

    // A name the shader lacks is kept, warned about, and not sent.
    std::vector<std::string> avisos;
    poner_gancho_log([&](NivelLog, std::string_view l) { avisos.emplace_back(l); });
    m->poner("no_existe", 3.0f);
    poner_gancho_log(nullptr);
    EXPECT_EQ(avisos.size(), 1u);
    EXPECT_FLOAT_EQ(m->real("no_existe"), 3.0f);

    // Copies are private; they share the next pass object.
    auto contorno = MaterialShader::cargar("prueba_parametros");
    m->poner_siguiente_pasada(contorno);
    auto a = m->copia_shader(), b = m->copia_shader();
    a->poner("rojo", 0.0f);
    EXPECT_FLOAT_EQ(m->real("rojo"), 1.0f);
    EXPECT_FLOAT_EQ(b->real("rojo"), 1.0f);
    EXPECT_EQ(a->siguiente_pasada().get(), contorno.get());
    EXPECT_EQ(b->siguiente_pasada().get(), contorno.get());
    // A chain that loops back is refused.
    poner_gancho_log([](NivelLog, std::string_view) {});
    contorno->poner_siguiente_pasada(m);
    poner_gancho_log(nullptr);
    EXPECT_EQ(contorno->siguiente_pasada(), nullptr);
    // The next pass draws too.
    dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 2);
}

TEST_F(Render3D, ShaderMalFormadoOQueNoCompila) {
    std::vector<std::string> lineas;
    poner_gancho_log([&](NivelLog, std::string_view l) { lineas.emplace_back(l); });
    EXPECT_FALSE(Sombreador::desde_fuente("sin_marcas", "void main() {}"));
    EXPECT_FALSE(MaterialShader::cargar("no_hay_tal_shader"));
    auto s = Sombreador::desde_fuente("roto", "#vertice\nvoid main() { esto no compila }\n#fragmento\nvoid main() {}\n");
    ASSERT_TRUE(s);
    auto m = std::make_shared<MaterialShader>(s);
    malla(primitivas::caja(), m);
    dibujar();
    dibujar();
    poner_gancho_log(nullptr);
    EXPECT_EQ(r.estadisticas().llamadas, 0);  // skipped, the frame goes on
    int errores = 0;
    for (auto& l : lineas) errores += l.find("roto") != std::string::npos;
    EXPECT_EQ(errores, 1);  // logged once, not every frame
}

// Each blend word of a shader file over a blue background, with one colour
// (0.6, 0, 0) at alpha 0.5: alpha blend mixes, additive adds the weighted
// colour, premultiplied adds the colour as it comes and covers half of the
// blue, multiply darkens by it. Expected values are linear, read as sRGB.
TEST_F(Render3D, MezclasDeUnShaderSobreElFondo) {
    ent.color_fondo = {0, 0, 1};
    struct Caso {
        const char* palabra;
        int rojo, azul;
    } casos[] = {
        {"mezcla_alfa", 149, 188},
        {"mezcla_aditiva", 149, 255},
        {"mezcla_premultiplicada", 203, 188},
        {"mezcla_multiplica", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palabra);
        const std::string fuente = std::string("#estado sin_cull sin_escribir_profundidad ") + c.palabra +
                                   "\n#vertice\nvoid main() { gl_Position = m_vista_proy * motor_modelo() * "
                                   "vec4(a_posicion, 1.0); }\n#fragmento\nvoid main() { color_salida = "
                                   "vec4(0.6, 0.0, 0.0, 0.5); }\n";
        auto s = Sombreador::desde_fuente(c.palabra, fuente);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->estado().sombra);
        auto* n = malla(primitivas::cuadro({6, 6}), std::make_shared<MaterialShader>(s));
        const Pixel p = media(dibujar(), W / 2, H / 2, 1);
        EXPECT_NEAR(p[0], c.rojo, 4);
        EXPECT_LT(p[1], 3);
        EXPECT_NEAR(p[2], c.azul, 4);
        raiz->soltar(n);
    }
}

TEST_F(Render3D, PrecalentarCompilaLasVariantes) {
    LectorConPrueba lector(SHADER_PARAMETROS);
    auto m = MaterialShader::cargar("prueba_parametros");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->sombreador_ptr()->variantes_compiladas(), 0u);
    EXPECT_TRUE(r.precalentar(*m));
    EXPECT_GE(m->sombreador_ptr()->variantes_compiladas(), 2u);  // plain and instanced
}

TEST_F(Render3D, EstadisticasDeTiempoYAdaptador) {
    malla(primitivas::caja(), color({1, 1, 1, 1}));
    dibujar();
    r.esperar_gpu();
    EXPECT_FALSE(r.estadisticas().adaptador.empty());
    EXPECT_GE(r.estadisticas().gpu_ms, 0.0);
    EXPECT_GT(r.estadisticas().cpu_ms, 0.0);
    // Culling: a box behind the camera is not drawn.
    malla(primitivas::caja(), color({1, 1, 1, 1}), {0, 0, 20});
    dibujar();
    EXPECT_EQ(r.estadisticas().objetos, 1);
    EXPECT_EQ(r.estadisticas().descartados, 1);
}

TEST_F(Render3D, VariasVistasDeTamanosDistintos) {
    ent.color_fondo = {0, 0, 0};
    malla(primitivas::caja(glm::vec3(2.0f)), color({1, 1, 1, 1}, true));
    auto chica = VistaTextura::crear(32, 32);
    ASSERT_TRUE(chica);
    OpcionesVista op;
    op.fondo_transparente = true;
    dibujar();
    r.dibujar_en(*chica, *raiz, *cam, ent, op);
    std::int64_t memoria = r.estadisticas().memoria_texturas;
    // Drawing both again every frame keeps their targets: memory stays the same.
    for (int k = 0; k < 3; ++k) {
        dibujar();
        r.dibujar_en(*chica, *raiz, *cam, ent, op);
    }
    EXPECT_EQ(r.estadisticas().memoria_texturas, memoria);
    auto im = chica->leer();
    ASSERT_TRUE(im);
    EXPECT_EQ(media(*im, 16, 16)[3], 255);
    EXPECT_EQ(media(*im, 0, 0, 0)[3], 0);
    EXPECT_GT(luma(media(dibujar(), W / 2, H / 2)), 240);
}

TEST_F(Render3D, LosDestinosDeUnaVistaQueYaNoSeDibujaSeSueltan) {
    malla(primitivas::caja(glm::vec3(2.0f)), color({1, 1, 1, 1}, true));
    auto chica = VistaTextura::crear(64, 64);
    ASSERT_TRUE(chica);
    for (int k = 0; k < 12; ++k) dibujar();  // what earlier views left goes first
    const std::int64_t sola = r.estadisticas().memoria_texturas;
    r.dibujar_en(*chica, *raiz, *cam, ent, OpcionesVista{});
    EXPECT_GT(r.estadisticas().memoria_texturas, sola);
    // Only the big view from now on: the small one's targets go within a few draws.
    for (int k = 0; k < 12; ++k) dibujar();
    EXPECT_EQ(r.estadisticas().memoria_texturas, sola);
    // Without FXAA the tone mapping writes the destination itself: no 8-bit target of
    // the view's size; with FXAA there is one.
    OpcionesVista fxaa;
    fxaa.fxaa = true;
    dibujar(fxaa);
    EXPECT_GE(r.estadisticas().memoria_texturas, sola + std::int64_t(W) * H * 4);
}

TEST_F(Render3D, UnaVistaQueCambiaDeTamanoSueltaSusDestinosViejosEnSeguida) {
    malla(primitivas::caja(glm::vec3(2.0f)), color({1, 1, 1, 1}, true));
    for (int k = 0; k < 12; ++k) dibujar();  // what earlier views left goes first
    const std::int64_t entera = r.estadisticas().memoria_texturas;
    // The automatic scale steps down and up again: never two sets of one view at once.
    OpcionesVista mitad;
    mitad.escala = 0.5f;
    dibujar(mitad);
    EXPECT_LT(r.estadisticas().memoria_texturas, entera);
    dibujar();
    EXPECT_EQ(r.estadisticas().memoria_texturas, entera);
    // Another view keeps its own set while this one changes.
    auto chica = VistaTextura::crear(64, 64);
    ASSERT_TRUE(chica);
    r.dibujar_en(*chica, *raiz, *cam, ent, OpcionesVista{});
    const std::int64_t con_chica = r.estadisticas().memoria_texturas;
    dibujar(mitad);
    r.dibujar_en(*chica, *raiz, *cam, ent, OpcionesVista{});
    dibujar();
    r.dibujar_en(*chica, *raiz, *cam, ent, OpcionesVista{});
    EXPECT_EQ(r.estadisticas().memoria_texturas, con_chica);
    auto im = chica->leer();
    ASSERT_TRUE(im);
    EXPECT_GT(luma(media(*im, 32, 32)), 60) << "the small view still draws";
}

TEST_F(Render3D, ProyeccionCoincideConLoDibujado) {
    ent.color_fondo = {0, 0, 0};
    cam->poner_posicion({3, 4, 6});
    cam->mirar_a({0, 0, 0});
    const glm::vec3 puntos[] = {{0, 0, 0}, {1.5f, 0.5f, -1}, {-2, 1, 0.5f}};
    for (auto p : puntos) {
        auto* n = malla(primitivas::caja(glm::vec3(0.3f)), color({1, 1, 1, 1}, true), p);
        glm::vec2 s = cam->proyectar(p, glm::vec2(W, H));
        Imagen im = dibujar();
        EXPECT_GT(luma(media(im, int(s.x), int(s.y), 0)), 240);
        n->poner_visible(false);
    }
}

TEST_F(Render3D, PielMueveLosVertices) {
    ent.color_fondo = {0, 0, 0};
    auto a = primitivas::caja(glm::vec3(1.0f));
    a.huesos.assign(a.num_vertices(), glm::u16vec4(0, 1, 0, 0));
    a.pesos.assign(a.num_vertices(), glm::vec4(1, 0, 0, 0));
    auto* n = malla(a, color({1, 1, 1, 1}, true));
    glm::vec2 tam(W, H);
    glm::vec2 origen = cam->proyectar({0, 0, 0.5f}, tam), movido = cam->proyectar({1.5f, 0, 0.5f}, tam);
    Imagen quieto = dibujar();
    EXPECT_GT(luma(media(quieto, int(origen.x), int(origen.y), 0)), 240);  // no bones yet: as modelled
    n->huesos() = {glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 0, 0)), glm::mat4(1.0f)};
    Imagen im = dibujar();
    EXPECT_LT(luma(media(im, int(origen.x), int(origen.y), 0)), 5);
    EXPECT_GT(luma(media(im, int(movido.x), int(movido.y), 0)), 240);
    // Bones that carry the mesh far away need bounds of their own, or it is culled.
    n->huesos()[0] = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -30));
    n->poner_posicion({0, 0, 30});
    dibujar();
    EXPECT_EQ(r.estadisticas().objetos, 0);
    n->poner_caja_propia(CajaEjes({-1, -1, -31}, {1, 1, -29}));
    Imagen lejos = dibujar();
    EXPECT_EQ(r.estadisticas().objetos, 1);
    EXPECT_GT(luma(media(lejos, int(origen.x), int(origen.y), 0)), 240);
}

TEST_F(Render3D, ModosDelMaterialEstandar) {
    ent.color_fondo = {0, 0, 1};  // blue behind everything
    ent.ambiente = glm::vec3(0.0f);
    auto cuadro = [&](std::function<void(PropiedadesEstandar&)> f, glm::vec3 rot = {0, 0, 0}) {
        auto m = color({1, 0, 0, 1}, true);
        f(m->editar());
        auto* n = malla(primitivas::cuadro({6, 6}), m);
        n->poner_rotacion_euler(rot);
        return n;
    };
    struct Caso {
        const char* que;
        std::function<void(PropiedadesEstandar&)> f;
        glm::vec3 rot;
        Pixel min, max;  // channel limits at the centre
    };
    auto tex_medio = [] {
        Imagen im = Imagen::llena(2, 1, 255, 255, 255, 255);
        im.pixel(1, 0)[3] = 0;  // right half see-through
        OpcionesTextura op;
        op.filtro = FiltroTextura::CERCANO;
        return Textura::desde_imagen(im, op);
    }();
    const float MEDIA_VUELTA = 3.14159265f;
    std::vector<Caso> casos = {
        {"opaco", [](PropiedadesEstandar&) {}, {}, {250, 0, 0, 255}, {255, 5, 5, 255}},
        {"aditivo", [](PropiedadesEstandar& p) { p.aditivo = true; }, {}, {250, 0, 250, 255}, {255, 5, 255, 255}},
        {"alfa", [](PropiedadesEstandar& p) {
             p.transparencia = Transparencia::ALFA;
             p.albedo.a = 0.5f;
         }, {}, {150, 0, 150, 255}, {220, 5, 220, 255}},
        {"de espaldas", [](PropiedadesEstandar&) {}, {0, MEDIA_VUELTA, 0}, {0, 0, 250, 255}, {5, 5, 255, 255}},
        {"sin cull", [](PropiedadesEstandar& p) { p.cull = Cara::NINGUNA; }, {0, MEDIA_VUELTA, 0}, {250, 0, 0, 255},
         {255, 5, 5, 255}},
        {"cartel", [](PropiedadesEstandar& p) { p.cartel = Cartel::SI; }, {0, MEDIA_VUELTA, 0}, {250, 0, 0, 255},
         {255, 5, 5, 255}},
        {"cartel y", [](PropiedadesEstandar& p) { p.cartel = Cartel::EJE_Y; }, {0, 1.4f, 0}, {250, 0, 0, 255},
         {255, 5, 5, 255}},
        {"textura", [&](PropiedadesEstandar& p) { p.textura_albedo = tex_medio; }, {}, {250, 0, 0, 255},
         {255, 5, 5, 255}},
    };
    for (auto& c : casos) {
        auto* n = cuadro(c.f, c.rot);
        Pixel p = media(dibujar(), W / 2, H / 2, 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(p[k], c.min[k]) << c.que << " canal " << k;
            EXPECT_LE(p[k], c.max[k]) << c.que << " canal " << k;
        }
        raiz->soltar(n);
    }
    // Alpha scissor: the see-through half of the texture is cut away.
    auto* n = cuadro([&](PropiedadesEstandar& p) {
        p.textura_albedo = tex_medio;
        p.transparencia = Transparencia::CORTE_ALFA;
    });
    Imagen im = dibujar();
    EXPECT_GT(media(im, W / 2 - 10, H / 2)[0], 250);
    EXPECT_GT(media(im, W / 2 + 10, H / 2)[2], 250);
    EXPECT_LT(media(im, W / 2 + 10, H / 2)[0], 5);
    raiz->soltar(n);
    // Vertex colours multiply the albedo when switched on.
    auto a = primitivas::cuadro({6, 6});
    a.colores.assign(a.num_vertices(), glm::vec4(0, 1, 0, 1));
    auto m = color({1, 1, 1, 1}, true);
    malla(a, m);
    EXPECT_GT(media(dibujar(), W / 2, H / 2)[0], 250);
    m->editar().color_vertice = true;
    Pixel p = media(dibujar(), W / 2, H / 2);
    EXPECT_LT(p[0], 5);
    EXPECT_GT(p[1], 250);
}

TEST_F(Render3D, MapasDeNormalesYDeAsperezaYEmision) {
    ent.color_fondo = {0, 0, 0};
    ent.ambiente = glm::vec3(0.0f);
    auto* sol = raiz->crear<LuzSol>("sol");
    sol->apuntar({0, 0, -1});  // straight at the square
    auto m = color({1, 1, 1, 1});
    m->editar().especular = 0.0f;
    malla(primitivas::cuadro({4, 4}), m);
    int plano = luma(media(dibujar(), W / 2, H / 2));
    EXPECT_GT(plano, 240);
    // A normal map tilting every normal 60 degrees off the light: cos 60 = half the light.
    auto inclinada = Imagen::llena(2, 2, static_cast<std::uint8_t>(std::lround((0.866f * 0.5f + 0.5f) * 255)), 128,
                                   static_cast<std::uint8_t>(std::lround((0.5f * 0.5f + 0.5f) * 255)), 255);
    m->editar().textura_normal = Textura::desde_imagen(inclinada);
    m->editar().normal_activo = true;
    int torcido = luma(media(dibujar(), W / 2, H / 2));
    EXPECT_NEAR(torcido, 186, 12);  // 0.5 linear in sRGB
    m->editar().normal_activo = false;  // the texture alone does nothing
    EXPECT_GT(luma(media(dibujar(), W / 2, H / 2)), 240);
    // Occlusion in the red channel of an ORM texture darkens it.
    m->editar().textura_orm = Textura::desde_imagen(Imagen::llena(2, 2, 64, 255, 0, 255));
    EXPECT_LT(luma(media(dibujar(), W / 2, H / 2)), 170);
    // Emission adds its colour even in the dark.
    sol->poner_visible(false);
    m->editar().emision_activa = true;
    m->editar().emision = {0, 0, 1};
    Pixel e = media(dibujar(), W / 2, H / 2);
    EXPECT_GT(e[2], 250);
    EXPECT_LT(e[0], 5);
}

TEST_F(Render3D, NieblaPorDistancia) {
    ent.color_fondo = {0, 0, 0};
    ent.niebla = ModoNiebla::DISTANCIA;
    ent.color_niebla = {0, 1, 0};
    ent.niebla_inicio = 10.0f;
    ent.niebla_fin = 20.0f;
    auto* n = malla(primitivas::caja(glm::vec3(1.0f)), color({1, 0, 0, 1}, true));
    struct Caso {
        float z;
        int rojo_min, rojo_max;
    };
    // Distance from the camera to the front face: 5 - 0.5 - z.
    for (Caso c : {Caso{0.0f, 250, 255}, Caso{-11.0f, 150, 215}, Caso{-30.0f, 0, 5}}) {
        n->poner_posicion({0, 0, c.z});
        Pixel p = media(dibujar(), W / 2, H / 2, 0);
        EXPECT_GE(p[0], c.rojo_min) << c.z;
        EXPECT_LE(p[0], c.rojo_max) << c.z;
    }
}

// The depth curve thins distance fog near its start; looking into the sun the
// fog takes on the sun's light.
TEST_F(Render3D, NieblaConCurvaYDispersionDelSol) {
    ent.color_fondo = {0, 0, 0};
    ent.niebla = ModoNiebla::DISTANCIA;
    ent.color_niebla = {0, 0, 0};
    ent.niebla_inicio = 10.0f;
    ent.niebla_fin = 20.0f;
    auto* n = malla(primitivas::caja(glm::vec3(1.0f)), color({1, 1, 1, 1}, true), {0, 0, -11.0f});
    int recta = luma(media(dibujar(), W / 2, H / 2, 0));  // 55 % of the way: about 0.45 left
    ent.curva_niebla = 2.0f;                               // 0.55 squared: about 0.7 left
    int curva = luma(media(dibujar(), W / 2, H / 2, 0));
    EXPECT_GT(curva, recta + 20);
    ent.curva_niebla = 1.0f;

    // A sun shining at the camera (the view looks into it) lights the fog.
    n->poner_posicion({0, 0, -40.0f});
    auto* sol = raiz->crear<LuzSol>("sol");
    sol->apuntar({0, 0, 1});
    sol->color = {1, 0.5f, 0};
    int sin = luma(media(dibujar(), W / 2, H / 2, 0));
    ent.dispersion_sol = 0.5f;
    Pixel con = media(dibujar(), W / 2, H / 2, 0);
    EXPECT_LT(sin, 3);
    EXPECT_GT(con[0], 100);
    EXPECT_LT(con[2], 5);
    // Facing away from the sun the fog stays its own colour.
    sol->apuntar({0, 0, -1});
    EXPECT_LT(luma(media(dibujar(), W / 2, H / 2, 0)), 3);
}

// Brightness, contrast and saturation act on the tone-mapped picture, only
// when switched on.
TEST_F(Render3D, AjustesDeColorTrasLosTonos) {
    ent.color_fondo = {0, 0, 0};
    malla(primitivas::caja(glm::vec3(2.0f)), color({0.5f, 0.1f, 0.1f, 1}, true));
    Pixel base = media(dibujar(), W / 2, H / 2);
    ent.saturacion = 0.0f;
    ent.luminosidad = 0.5f;
    EXPECT_EQ(media(dibujar(), W / 2, H / 2), base);  // switched off
    ent.ajustes = true;
    ent.luminosidad = 1.0f;
    Pixel gris = media(dibujar(), W / 2, H / 2);
    EXPECT_NEAR(gris[0], gris[1], 2);
    EXPECT_NEAR(gris[1], gris[2], 2);
    EXPECT_NEAR(gris[0], luma(base), 3);
    ent.saturacion = 1.5f;
    Pixel vivo = media(dibujar(), W / 2, H / 2);
    EXPECT_GT(vivo[0] - vivo[1], base[0] - base[1] + 20);
    ent.saturacion = 1.0f;
    ent.luminosidad = 0.5f;
    EXPECT_NEAR(media(dibujar(), W / 2, H / 2)[0], base[0] / 2, 3);
    ent.luminosidad = 1.0f;
    ent.contraste = 2.0f;  // around mid grey: the dark channels go darker
    Pixel duro = media(dibujar(), W / 2, H / 2);
    EXPECT_LT(duro[1], base[1] - 20);
    EXPECT_GT(duro[0], base[0]);
}

// The filmic curve maps its white point to full white.
TEST_F(Render3D, FilmicoConPuntoBlanco) {
    ent.color_fondo = {0, 0, 0};
    malla(primitivas::caja(glm::vec3(2.0f)), color({0.8f, 0.8f, 0.8f, 1}, true));
    ent.tonos = MapeoTonos::FILMICO;
    ent.blanco = 6.0f;
    int lejano = luma(media(dibujar(), W / 2, H / 2));
    ent.blanco = 1.0f;
    int cercano = luma(media(dibujar(), W / 2, H / 2));
    EXPECT_GT(cercano, lejano + 12);
    ent.blanco = 0.8f;  // the surface itself is the white point
    EXPECT_GE(luma(media(dibujar(), W / 2, H / 2)), 253);
}

// A point light's specular share scales its highlight alone.
TEST_F(Render3D, LuzPuntualConBrilloEspecular) {
    ent.color_fondo = {0, 0, 0};
    ent.ambiente = glm::vec3(0.0f);
    cam->poner_posicion({0, 8, 0.01f});
    cam->mirar_a({0, 0, 0});
    auto m = color({0, 0, 0, 1});  // black: only the highlight shows
    m->editar().aspereza = 0.3f;
    malla(primitivas::plano({20, 20}), m);
    auto* l = raiz->crear<LuzPunto>("luz");
    l->poner_posicion({0, 1, 0});
    l->alcance = 4.0f;
    l->energia = 5.0f;
    glm::vec2 c = cam->proyectar({0, 0, 0}, glm::vec2(W, H));
    int lleno = luma(media(dibujar(), int(c.x), int(c.y)));
    l->especular = 0.25f;
    int cuarto = luma(media(dibujar(), int(c.x), int(c.y)));
    l->especular = 0.0f;
    int nada = luma(media(dibujar(), int(c.x), int(c.y)));
    EXPECT_GT(lleno, 100);
    EXPECT_LT(cuarto, lleno - 20);
    EXPECT_GT(cuarto, 20);
    EXPECT_LT(nada, 3);
}

// A picture stored in sRGB comes out as it was painted; read as plain data
// its mid grey would be taken for linear and show far lighter.
TEST_F(Render3D, TexturaSrgbSaleComoSePinto) {
    ent.color_fondo = {0, 0, 0};
    Imagen gris = Imagen::llena(4, 4, 128, 128, 128, 255);
    OpcionesTextura op;
    op.mipmaps = true;
    auto datos = Textura::desde_imagen(gris, op);
    op.srgb = true;
    auto foto = Textura::desde_imagen(gris, op);
    ASSERT_TRUE(datos && foto);
    EXPECT_FALSE(datos->srgb());
    EXPECT_TRUE(foto->srgb());
    auto m = color({1, 1, 1, 1}, true);
    m->editar().textura_albedo = foto;
    auto* n = malla(primitivas::caja(glm::vec3(2.0f)), m);
    EXPECT_NEAR(luma(media(dibujar(), W / 2, H / 2)), 128, 3);
    auto m2 = color({1, 1, 1, 1}, true);
    m2->editar().textura_albedo = datos;
    n->poner_material(m2);
    EXPECT_GT(luma(media(dibujar(), W / 2, H / 2)), 170);
}

TEST_F(Render3D, FormasDeMezclaPorPeso) {
    ent.color_fondo = {0, 0, 0};
    auto a = primitivas::caja(glm::vec3(1.0f));
    FormaMezcla derecha{"derecha", std::vector<glm::vec3>(a.num_vertices(), glm::vec3(1.5f, 0, 0)), {}};
    FormaMezcla arriba{"arriba", std::vector<glm::vec3>(a.num_vertices(), glm::vec3(0, 1.2f, 0)), {}};
    a.formas = {derecha, arriba};
    ASSERT_TRUE(a.valido());
    auto* n = malla(a, color({1, 1, 1, 1}, true));
    n->poner_caja_propia(CajaEjes({-3, -3, -1}, {3, 3, 1}));
    glm::vec2 tam(W, H);
    auto en = [&](glm::vec3 p) {
        glm::vec2 s = cam->proyectar(p, tam);
        return media(dibujar(), int(s.x), int(s.y), 0);
    };
    EXPECT_GT(luma(en({0, 0, 0.5f})), 240);  // no weights: as modelled
    n->pesos_formas() = {1.0f, 0.0f};
    EXPECT_LT(luma(en({0, 0, 0.5f})), 5);
    EXPECT_GT(luma(en({1.5f, 0, 0.5f})), 240);
    n->pesos_formas() = {1.0f, 1.0f};
    EXPECT_GT(luma(en({1.5f, 1.2f, 0.5f})), 240);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A shape of another length is refused.
    a.formas[0].posiciones.pop_back();
    EXPECT_FALSE(a.valido());
}

TEST_F(Render3D, NodosVaciosNoDibujanNiFallan) {
    ent.color_fondo = {0, 1, 0};
    raiz->crear<InstanciaMalla>("sin_malla");
    raiz->crear<MallaInstanciada>("sin_instancias")->poner_malla(Malla::desde(primitivas::caja()));
    raiz->crear<Sprite3D>("sin_textura");
    auto* l = raiz->crear<LuzPunto>("sin_alcance");
    l->alcance = 0.0f;
    auto* vacia = raiz->crear<InstanciaMalla>("malla_vacia");
    vacia->poner_malla(std::make_shared<Malla>());
    Imagen im = dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 0);
    EXPECT_GT(media(im, W / 2, H / 2)[1], 250);
    // A zero-sized target draws nothing.
    r.dibujar(*raiz, *cam, ent, {}, vista->fbo(), {0, 0});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Gradiente, LinealYRadial) {
    std::vector<ParadaGradiente> p = {{1.0f, {0, 0, 1, 0}}, {0.0f, {1, 0, 0, 1}}};  // unsorted on purpose
    Imagen l = imagen_gradiente_lineal(p, 11, 1);
    EXPECT_EQ(l.pixel(0, 0)[0], 255);
    EXPECT_EQ(l.pixel(10, 0)[2], 255);
    EXPECT_EQ(l.pixel(10, 0)[3], 0);
    EXPECT_NEAR(l.pixel(5, 0)[0], 128, 1);
    Imagen v = imagen_gradiente_lineal(p, 1, 5, true);
    EXPECT_EQ(v.pixel(0, 0)[0], 255);
    EXPECT_EQ(v.pixel(0, 4)[2], 255);
    // Floor glow: 0.9 at the centre, 0.35 at 55 %, 0 at the edge.
    std::vector<ParadaGradiente> r = {{0.0f, {1, 1, 1, 0.9f}}, {0.55f, {1, 1, 1, 0.35f}}, {1.0f, {1, 1, 1, 0}}};
    Imagen rad = imagen_gradiente_radial(r, 64);
    EXPECT_NEAR(rad.pixel(32, 32)[3], 229, 7);
    EXPECT_EQ(rad.pixel(0, 0)[3], 0);  // corner is past the edge
    EXPECT_LE(rad.pixel(63, 32)[3], 4);
    EXPECT_NEAR(color_gradiente(r, 0.55f).a, 0.35f, 1e-5f);
    EXPECT_EQ(color_gradiente({}, 0.3f), glm::vec4(1.0f));
}

}  // namespace

#include "motor/escena3d/vista3d.h"

namespace {

TEST(Vista3D, DibujaSuArbolPorSuCamaraActual) {
    auto& c = prueba::ContextoGL::uno();
    if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
    c.hacer_actual();
    Vista3D v;
    v.entorno.color_fondo = {0, 0, 0};
    v.opciones.fondo_transparente = true;
    auto destino = std::shared_ptr<VistaTextura>(VistaTextura::crear(32, 32));
    ASSERT_TRUE(destino);
    v.poner_destino(destino);
    EXPECT_FALSE(v.dibujar_ahora());  // no camera yet
    auto* caja = v.crear<InstanciaMalla>("caja");
    caja->poner_malla(Malla::desde(primitivas::caja()));
    caja->poner_material(color({1, 1, 0, 1}, true));
    auto* lejos = v.crear<Camara3D>("lejos");
    lejos->poner_posicion({0, 0, 50});
    auto* cerca = v.crear<Camara3D>("cerca");
    cerca->poner_posicion({0, 0, 2});
    cerca->hacer_actual();
    ASSERT_TRUE(v.dibujar_ahora());
    auto im = destino->leer();
    ASSERT_TRUE(im);
    Pixel p = media(*im, 16, 16);
    EXPECT_GT(p[0], 250);
    EXPECT_GT(p[1], 250);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(media(*im, 0, 0, 0)[3], 0);  // the near camera fills only the middle
    EXPECT_EQ(v.estadisticas().llamadas, 1);
}

}  // namespace

// A floor seen from above with things standing on it, of several programs.
// The floor's centre is nearer the camera than what stands on it, so by
// distance alone it would be drawn first and shaded under all of them.
class SueloYEncima : public Render3D {
protected:
    void SetUp() override {
        Render3D::SetUp();
        if (IsSkipped()) return;
        cam->poner_posicion({0.0f, 6.0f, 6.0f});
        cam->mirar_a({0.0f, 0.0f, 1.0f});
        auto* sol = raiz->crear<LuzSol>("sol");
        sol->apuntar({-0.3f, -1.0f, -0.4f});
        suelo = malla(primitivas::plano({80.0f, 80.0f}), color({0.3f, 0.6f, 0.2f, 1}), {0, 0, 6});
        suelo->poner_nombre("suelo");
        auto lisa = color({0.8f, 0.2f, 0.1f, 1});
        auto sin_luz = color({0.1f, 0.3f, 0.9f, 1}, true);
        auto de_vertice = color({1, 1, 1, 1});
        de_vertice->editar().color_vertice = true;
        struct Cosa {
            std::shared_ptr<MaterialEstandar> m;
            glm::vec3 pos, tam;
        };
        const Cosa cosas[] = {{lisa, {0, 1, -2}, {2, 2, 2}},
                              {sin_luz, {-2.5f, 0.5f, 0}, {1, 1, 1}},
                              {de_vertice, {2.0f, 1.5f, -5}, {1.5f, 3, 1.5f}},
                              {lisa, {-1.0f, 0.4f, -0.2f}, {0.8f, 0.8f, 0.8f}}};
        int k = 0;
        for (const Cosa& c : cosas)
            malla(primitivas::caja(c.tam), c.m, c.pos)->poner_nombre("caja " + std::to_string(++k));
    }

    std::map<std::string, std::int64_t> px_de_un_cuadro() {
        std::map<std::string, std::int64_t> d;
        poner_desglose_render(&d, false, true);
        dibujar();
        poner_desglose_render(nullptr);
        return d;
    }

    InstanciaMalla* suelo = nullptr;
};

TEST_F(SueloYEncima, ElSueloSeDibujaDespuesYNoSombreaLoTapado) {
    suelo->poner_suelo(true);
    dibujar();  // programs compiled outside the counted frame
    const auto d = px_de_un_cuadro();
    const std::int64_t px_suelo = d.at("px suelo"), px_cajas = d.at("px caja");
    ASSERT_GT(px_cajas, W * H / 20);
    // The floor fills the view: every pixel is shaded once, by the floor or by a box.
    EXPECT_EQ(px_suelo + px_cajas, W * H);
}

// Drawn first (unmarked, it is the nearest) or last, the floor gives the same picture.
TEST_F(SueloYEncima, ElOrdenNoCambiaNingunPixel) {
    for (int msaa : {0, 2}) {
        OpcionesVista op;
        op.msaa = msaa;
        suelo->poner_suelo(false);
        const Imagen antes = dibujar(op);
        suelo->poner_suelo(true);
        const Imagen despues = dibujar(op);
        ASSERT_EQ(antes.pixeles.size(), despues.pixeles.size());
        int distintos = 0;
        for (std::size_t i = 0; i < antes.pixeles.size(); ++i) distintos += antes.pixeles[i] != despues.pixeles[i];
        EXPECT_EQ(distintos, 0) << "msaa " << msaa;
    }
}

// A view warming up under a budget that one compile exhausts: its four
// programs come a few a frame, each drawn once (a draw is made or counted as
// waiting), and none again while warming; a mesh whose program and material
// were met is sent to the GPU without a draw. Without a budget every draw is
// made at once, a program never met included.
// A software driver builds a draw's vertex fetch for each set of vertex
// attributes: warming up, a mesh whose attributes no earlier draw of its
// program and material had is a first draw too, while a mesh like one
// already drawn is only sent to the GPU.
TEST_F(Render3D, AlCalentarOtrosAtributosSonOtroEstreno) {
    auto s = Sombreador::desde_fuente(
        "estreno_atributos",
        "#estado sin_sombra\n#vertice\nvoid main() { gl_Position = m_vista_proy * motor_modelo() * "
        "vec4(a_posicion, 1.0); }\n#fragmento\nvoid main() { color_salida = vec4(1.0); }\n");
    ASSERT_TRUE(s);
    auto m = std::make_shared<MaterialShader>(s);
    auto coloreado = primitivas::cuadro({0.4f, 0.4f});
    coloreado.colores.assign(coloreado.num_vertices(), glm::vec4(1.0f));
    malla(primitivas::cuadro({0.4f, 0.4f}), m, {-1.0f, 0, 0});
    InstanciaMalla* igual = malla(primitivas::cuadro({0.3f, 0.3f}), m, {0, 0, 0});
    malla(coloreado, m, {1.0f, 0, 0});
    OpcionesVista calentando;
    calentando.presupuesto_estrenos_ms = 1e6;
    dibujar(calentando);
    EXPECT_EQ(r.estadisticas().llamadas, 2);
    EXPECT_EQ(r.estadisticas().estrenos_pendientes, 0);
    EXPECT_TRUE(igual->malla()->en_gpu(0));
    dibujar(calentando);
    EXPECT_EQ(r.estadisticas().llamadas, 0);
    dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 3);
}

TEST_F(Render3D, AlCalentarSoloPrimerosDibujosYConPresupuesto) {
    const float colores[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    std::shared_ptr<Material> primero;
    for (int i = 0; i < 4; ++i) {
        const std::string fuente = motor::fmt(
            "#estado sin_sombra\n#vertice\nvoid main() { gl_Position = m_vista_proy * motor_modelo() * "
            "vec4(a_posicion, 1.0); }\n#fragmento\nvoid main() { color_salida = vec4(%.1f, %.1f, %.1f, 1.0); }\n",
            colores[i][0], colores[i][1], colores[i][2]);
        auto s = Sombreador::desde_fuente("estreno" + std::to_string(i), fuente);
        ASSERT_TRUE(s);
        auto m = std::make_shared<MaterialShader>(s);
        if (!primero) primero = m;
        malla(primitivas::cuadro({0.8f, 0.8f}), m, {-1.5f + i * 1.0f, 0, 0});
    }
    InstanciaMalla* gemela = malla(primitivas::cuadro({0.2f, 0.2f}), primero, {-1.5f, -1.0f, 0});
    OpcionesVista calentando;
    calentando.presupuesto_estrenos_ms = 1e-6;
    int cuadros = 0, dibujos = 0, esperaban = 5;
    do {
        dibujar(calentando);
        ++cuadros;
        dibujos += r.estadisticas().llamadas;
        EXPECT_LE(r.estadisticas().llamadas + r.estadisticas().estrenos_pendientes, esperaban) << "cuadro " << cuadros;
        EXPECT_EQ(r.estrenos_pendientes(), r.estadisticas().estrenos_pendientes);
        esperaban = r.estadisticas().estrenos_pendientes;
    } while (esperaban > 0 && cuadros < 20);
    EXPECT_GT(cuadros, 2);  // spread over several frames
    EXPECT_EQ(esperaban, 0);
    EXPECT_EQ(dibujos, 4);  // each once
    EXPECT_TRUE(gemela->malla()->en_gpu(0));
    dibujar(calentando);
    EXPECT_EQ(r.estadisticas().llamadas, 0);

    auto otro = Sombreador::desde_fuente(
        "estreno_sin_presupuesto",
        "#vertice\nvoid main() { gl_Position = m_vista_proy * motor_modelo() * vec4(a_posicion, 1.0); }\n"
        "#fragmento\nvoid main() { color_salida = vec4(1.0); }\n");
    ASSERT_TRUE(otro);
    malla(primitivas::cuadro({0.3f, 0.3f}), std::make_shared<MaterialShader>(otro), {0, 1, 0});
    const Imagen im = dibujar();
    EXPECT_EQ(r.estadisticas().llamadas, 6);
    EXPECT_EQ(r.estadisticas().estrenos_pendientes, 0);
    EXPECT_EQ(r.estrenos_pendientes(), 0);  // that of the last view drawn with a budget
    bool visto[4] = {};  // red, green, blue, yellow along the middle row
    for (int x = 0; x < W; ++x) {
        const auto* p = im.pixel(x, H / 2);
        const int r = p[0], g = p[1], b = p[2];
        visto[0] |= r > g + 60 && r > b + 60;
        visto[1] |= g > r + 60 && g > b + 60;
        visto[2] |= b > r + 60 && b > g + 60;
        visto[3] |= r > b + 60 && g > b + 60 && std::abs(r - g) < 40;
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(visto[i]) << i;
}

// A view warming up is hidden: it makes its first draws into targets a few
// pixels a side of the same formats and samples, and a small shadow map, so
// that a loading screen does not hold the view's whole targets besides the
// compiles it waits for. At the high level's size (1280 x 720, 2 samples,
// glow, a shadowing sun): the frame it shows draws into targets of its whole
// size again, and its picture is that of a view that never warmed up. A view
// that warms up again (a world built again) keeps the targets it has: freed
// and made again, the driver's large blocks would stay in the heap.
TEST_F(Render3D, AlCalentarDibujaEnDestinosChicosYAlMostrarseEnLosSuyos) {
    constexpr int ANCHO = 1280, ALTO = 720;
    ent.brillo = true;
    ent.ambiente = glm::vec3(0.15f);
    malla(primitivas::plano({40, 40}), color({1, 1, 1, 1}));
    malla(primitivas::caja(glm::vec3(1.0f)), color({4, 0.5f, 0.2f, 1}), {0, 1.5f, 0});  // bright: it glows
    sol_cenital();
    cam->poner_posicion({0, 6, 6});
    cam->mirar_a({0, 0, 0});
    OpcionesVista alta;
    alta.msaa = 2;
    OpcionesVista calentando = alta;
    calentando.presupuesto_estrenos_ms = 1e-6;
    auto objetivos = [](const Renderizador3D& q) {
        return q.estadisticas().memoria_texturas - Textura::memoria_total();
    };

    Renderizador3D nunca;
    ASSERT_TRUE(nunca.iniciar());
    auto suya = VistaTextura::crear(ANCHO, ALTO);
    ASSERT_TRUE(suya);
    nunca.dibujar_en(*suya, *raiz, *cam, ent, alta);
    const auto esperada = suya->leer();
    ASSERT_TRUE(esperada);
    const std::int64_t enteros = objetivos(nunca);
    // The multisampled scene with its depth and the resolved scene, at least.
    EXPECT_GE(enteros, std::int64_t(ANCHO) * ALTO * (8 * 2 + 4 * 2 + 8));

    // One first draw a frame: while any waits, the targets are small; the
    // frame that leaves none waiting makes the whole ones for the next.
    auto vista_alta = VistaTextura::crear(ANCHO, ALTO);
    ASSERT_TRUE(vista_alta);
    int cuadros = 0, llamadas = 0, sombras = 0;
    do {
        r.dibujar_en(*vista_alta, *raiz, *cam, ent, calentando);
        llamadas += r.estadisticas().llamadas;
        sombras += r.estadisticas().llamadas_sombra;
        if (r.estadisticas().estrenos_pendientes > 0) {
            EXPECT_LT(objetivos(r), 1 << 20) << "warming up holds targets of the view's size, frame " << cuadros;
        }
    } while (r.estadisticas().estrenos_pendientes > 0 && ++cuadros < 20);
    EXPECT_GT(cuadros, 1);
    EXPECT_GT(sombras, 0);
    EXPECT_GT(llamadas, sombras);
    EXPECT_EQ(objetivos(r), enteros);

    r.dibujar_en(*vista_alta, *raiz, *cam, ent, alta);
    EXPECT_EQ(objetivos(r), enteros);
    const auto vista = vista_alta->leer();
    ASSERT_TRUE(vista);
    ASSERT_EQ(vista->pixeles.size(), esperada->pixeles.size());
    int distintos = 0;
    for (std::size_t i = 0; i < vista->pixeles.size(); ++i) distintos += vista->pixeles[i] != esperada->pixeles[i];
    EXPECT_EQ(distintos, 0);
    // The glow's passes ran, and the shadow is in the picture compared.
    EXPECT_GT(r.estadisticas().pasadas_pantalla, 1);
    const glm::vec2 bajo = cam->proyectar({0.0f, 0.0f, 0.3f}, glm::vec2(ANCHO, ALTO));
    const glm::vec2 lejos = cam->proyectar({6.0f, 0.0f, 0.3f}, glm::vec2(ANCHO, ALTO));
    EXPECT_LT(luma(media(*vista, int(bajo.x), int(bajo.y))), luma(media(*vista, int(lejos.x), int(lejos.y))) - 60);

    r.dibujar_en(*vista_alta, *raiz, *cam, ent, calentando);
    EXPECT_EQ(objetivos(r), enteros);
}

// With the workers held (a world loading, a title warming its preview), a
// view with a budget hands its programs and first draws to them and makes
// each draw here once compiled there: nothing drawn while they work, every
// draw made once in the end, and the picture drawn after is the whole one.
// On a window of the game's own kind: the workers share its context.
TEST(Render3DConHilos, LosEstrenosPasanPorLosHilosYSeHacenUnaVez) {
    Ventana v;
    if (!v.abrir(prueba::ventana_oculta())) GTEST_SKIP() << "sin ventana";
    {
        Renderizador3D r;
        ASSERT_TRUE(r.iniciar());
        auto fondo = r.estrenos_en_fondo();
        ASSERT_TRUE(fondo);
        EXPECT_EQ(r.estrenos_en_fondo(), fondo);  // the live ones while held
        Nodo3D raiz("raiz");
        auto* cam = raiz.crear<Camara3D>("camara");
        cam->poner_posicion({0, 0, 5});
        const float colores[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        for (int i = 0; i < 4; ++i) {
            auto s = Sombreador::desde_fuente(
                "hilos" + std::to_string(i),
                motor::fmt("#estado sin_sombra\n#vertice\nvoid main() { gl_Position = m_vista_proy * motor_modelo() * "
                           "vec4(a_posicion, 1.0); }\n#fragmento\nvoid main() { color_salida = vec4(%.1f, %.1f, "
                           "%.1f, 1.0); }\n",
                           colores[i][0], colores[i][1], colores[i][2]));
            ASSERT_TRUE(s);
            auto* n = raiz.crear<InstanciaMalla>("malla");
            n->poner_malla(Malla::desde(primitivas::cuadro({0.8f, 0.8f})));
            n->poner_material(std::make_shared<MaterialShader>(s));
            n->poner_posicion({-1.5f + i * 1.0f, 0, 0});
        }
        auto vista = VistaTextura::crear(W, H);
        ASSERT_TRUE(vista);
        Entorno3D ent;
        OpcionesVista calentando;
        calentando.presupuesto_estrenos_ms = 1e6;  // no cap: only the workers hold draws back
        r.dibujar_en(*vista, raiz, *cam, ent, calentando);
        EXPECT_EQ(r.estadisticas().llamadas, 0);
        EXPECT_EQ(r.estadisticas().estrenos_pendientes, 4);
        int dibujos = 0, cuadros = 0;
        while (r.estadisticas().estrenos_pendientes > 0 && cuadros < 1000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            r.dibujar_en(*vista, raiz, *cam, ent, calentando);
            dibujos += r.estadisticas().llamadas;
            ++cuadros;
        }
        EXPECT_EQ(r.estadisticas().estrenos_pendientes, 0);
        EXPECT_EQ(dibujos, 4);
        EXPECT_EQ(fondo->repetidos(), 8);  // four programs linked, four draws made
        r.dibujar_en(*vista, raiz, *cam, ent, calentando);
        EXPECT_EQ(r.estadisticas().llamadas, 0);  // none left to make
        r.dibujar_en(*vista, raiz, *cam, ent, OpcionesVista{});
        EXPECT_EQ(r.estadisticas().llamadas, 4);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const auto im = vista->leer();
        ASSERT_TRUE(im);
        bool visto[4] = {};
        for (int x = 0; x < W; ++x) {
            const std::size_t k = (static_cast<std::size_t>(H / 2) * W + x) * 4;
            const int rr = im->pixeles[k], g = im->pixeles[k + 1], b = im->pixeles[k + 2];
            visto[0] |= rr > g + 60 && rr > b + 60;
            visto[1] |= g > rr + 60 && g > b + 60;
            visto[2] |= b > rr + 60 && b > g + 60;
            visto[3] |= rr > b + 60 && g > b + 60 && std::abs(rr - g) < 40;
        }
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(visto[i]) << i;
    }
    v.cerrar();
}
