// The landscape of the test map drawn offscreen through the game camera:
// terrain chunks, water, scattered props and grass. With VELMORA_FOTOS set
// to a folder the picture is also written there (paisaje_<theme>.png), to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "apoyo/guardar_foto.h"
#include "apoyo/contexto_gl.h"
#include "core/catalogo/arte.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/decorado.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/siembra.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using namespace velmora;

namespace {

// `mirar`, when given, sees the camera and the terrain after the drawing.
using Mirar = std::function<void(const motor::Camara3D&, const Terreno&)>;

// Builds the whole scene for one theme, waits for its chunks, draws one 480 × 270 frame and
// returns it, or an empty image if the view or the read-back fails. The caller must have made a GL
// context current. The hero's y is ignored and taken from the terrain.
motor::Imagen dibujar_paisaje(std::string_view tema, glm::vec3 heroe_en, float giro, int modo,
                              const Mirar& mirar = {}) {
    // Declared before the scene root, so it is destroyed after the terrain and scenery that hold a
    // pointer to it.
    motor::HilosTrabajo hilos(4);
    AjustesEnMemoria ajustes;
    AjustesEntorno nivel;  // medium
    motor::Nodo3D raiz("raiz");
    auto* terreno = raiz.crear<Terreno>();
    auto* decorado = raiz.crear<Decorado>();
    auto* heroe = raiz.crear<motor::Nodo3D>("heroe");
    auto* cam = raiz.crear<CamaraJuego>(ajustes);
    auto* sol = raiz.crear<motor::LuzSol>("sol");
    Arte arte(ajustes);
    terreno->poner_arte(&arte);
    decorado->poner_arte(&arte);
    terreno->poner_hilos(&hilos);
    // The settings are handed over as a callback that reads the local by reference, so `nivel`
    // must outlive the nodes too.
    terreno->poner_ajustes([&] { return nivel; });
    decorado->poner_hilos(&hilos);
    decorado->poner_ajustes([&] { return nivel; });

    const ThemeColours colores = Temas::colores(Temas::tema(tema));
    // The terrain must be configured first: the scenery is prepared from it, and the hero's height
    // is read from it just below.
    terreno->configurar(MapaPrueba::generar(256, 256, 20260913, tema), colores);
    decorado->preparar(terreno, tema);
    heroe_en.y = terreno->altura(heroe_en.x, heroe_en.z);
    heroe->poner_posicion(heroe_en);
    cam->objetivo = heroe;
    cam->terreno = terreno;
    cam->giro = giro;
    cam->poner_modo(modo, false);
    cam->plantar(heroe_en);
    terreno->actualizar(heroe_en);
    decorado->actualizar(heroe_en);
    terreno->frenar();
    decorado->frenar();
    terreno->apurado = decorado->apurado = true;
    // Collects finished work until neither side has requests pending. The cap of 400 rounds keeps
    // a request that never ends from hanging the test; the frame is then drawn with whatever has
    // arrived.
    for (int i = 0; i < 400 && (terreno->pedidos() > 0 || decorado->pedidos() > 0); ++i) {
        terreno->recoger();
        decorado->recoger();
    }
    sol->color = glm::vec3(colores.sol.r, colores.sol.g, colores.sol.b);
    sol->energia = 2.6f;
    // The theme gives the sun's angles in degrees; the pitch is negated so that a positive height
    // angle tilts the light downward.
    sol->poner_rotacion_euler({-glm::radians(colores.sol_angulo.x), glm::radians(colores.sol_angulo.y), 0.0f});

    motor::Entorno3D ent;
    ent.fondo = motor::Fondo::CIELO;
    ent.cielo.alto = {colores.cielo_alto.r, colores.cielo_alto.g, colores.cielo_alto.b};
    ent.cielo.horizonte = {colores.cielo_bajo.r, colores.cielo_bajo.g, colores.cielo_bajo.b};
    ent.ambiente = {colores.ambiente.r, colores.ambiente.g, colores.ambiente.b};
    ent.niebla = motor::ModoNiebla::DISTANCIA;
    ent.color_niebla = {colores.niebla.r, colores.niebla.g, colores.niebla.b};
    ent.niebla_inicio = 30.0f;
    ent.niebla_fin = 82.0f;
    ent.tonos = motor::MapeoTonos::FILMICO;

    motor::Renderizador3D r;
    // EXPECT is used because a fatal ASSERT needs a function returning void; the missing view is
    // therefore handled by hand below.
    EXPECT_TRUE(r.iniciar());
    auto vista = motor::VistaTextura::crear(480, 270);
    EXPECT_TRUE(vista);
    if (!vista) return {};
    r.dibujar_en(*vista, raiz, *cam->camara(), ent, {});
    auto im = vista->leer();
    EXPECT_TRUE(im);
    if (im) prueba::guardar_foto(*im, "paisaje_" + std::string(tema) + "_" + std::to_string(modo));
    // The callback has to run before returning, as the camera and terrain are locals of this
    // function.
    if (mirar) mirar(*cam->camara(), *terreno);
    return im ? *im : motor::Imagen{};
}

}  // namespace

// The hero stands at z 98, beyond the gate at 106, with the path leaving the town at the same x of
// 128.
TEST(Paisaje, TestMapOutsideTheNorthGate) {
    auto& c = prueba::ContextoGL::uno();
    if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
    c.hacer_actual();
    const motor::Imagen im = dibujar_paisaje("meadow", {128, 0, 98}, 0.0f, 0);
    ASSERT_FALSE(im.vacia());
    // Ground in the lower half: mostly green grass, and not one flat colour.
    int verdes = 0, distintos = 0;
    const std::uint8_t* ref = im.pixel(im.ancho / 2, im.alto * 3 / 4);
    for (int y = im.alto / 2; y < im.alto; y += 4) {
        for (int x = 0; x < im.ancho; x += 4) {
            const std::uint8_t* p = im.pixel(x, y);
            // Each comparison adds 0 or 1: a pixel is green when its green channel beats both
            // others.
            verdes += p[1] > p[0] && p[1] > p[2];
            distintos += std::abs(p[0] - ref[0]) + std::abs(p[1] - ref[1]) + std::abs(p[2] - ref[2]) > 30;
        }
    }
    // About one sample per 4 × 4 block: 33 × 120 = 3960, so over 1320 must be green and over 396
    // must differ from the reference pixel.
    const int muestras = (im.alto / 2 / 4) * (im.ancho / 4);
    EXPECT_GT(verdes, muestras / 3);
    EXPECT_GT(distintos, muestras / 10);
}

TEST(Paisaje, SnowFieldsBehindTheHeroWithTheSky) {
    auto& c = prueba::ContextoGL::uno();
    if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
    c.hacer_actual();
    const motor::Imagen im = dibujar_paisaje("snow", {60, 0, 60}, 2.3f, 1);
    ASSERT_FALSE(im.vacia());
    // The sky at the top is bluer than it is red; the ground below is not.
    const std::uint8_t* cielo = im.pixel(im.ancho / 2, 2);
    EXPECT_GT(cielo[2], cielo[0]);
    // One row at three quarters of the height, 120 samples, is compared with a pixel near the
    // bottom; a blank or flat ground would leave the count at 0.
    int distintos = 0;
    const std::uint8_t* ref = im.pixel(im.ancho / 2, im.alto - 4);
    for (int x = 0; x < im.ancho; x += 4) {
        const std::uint8_t* p = im.pixel(x, im.alto * 3 / 4);
        distintos += std::abs(p[0] - ref[0]) + std::abs(p[1] - ref[1]) + std::abs(p[2] - ref[2]) > 20;
    }
    EXPECT_GT(distintos, 5);
}

// Every generated prop in a row on a plain background, near form in front,
// far form behind: each covers pixels of its own.
TEST(Paisaje, EveryPropInARow) {
    auto& c = prueba::ContextoGL::uno();
    if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
    c.hacer_actual();
    std::vector<std::string> nombres = {"pasto"};
    // The names come from the sowing table, so a prop added there is tested here without touching
    // this list.
    for (const auto& r : Siembra::SIEMBRA) nombres.emplace_back(r.tipo);
    for (const char* m : {"sfa_roble", "sfa_arbol_b", "sfa_abedul_2", "sfa_pino_1", "sfa_arbol_a", "sfa_pino_2"})
        nombres.emplace_back(m);
    motor::Nodo3D raiz("raiz");
    auto* cam = raiz.crear<motor::Camara3D>("cam");
    auto* sol = raiz.crear<motor::LuzSol>("sol");
    sol->energia = 2.5f;
    sol->poner_rotacion_euler({-0.9f, 0.6f, 0.0f});
    // The row is centred on x = 0: 11 names, for example, would span 23 units, from -11.5 to 11.5.
    const float paso = 2.3f, ancho = paso * static_cast<float>(nombres.size() - 1);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        for (bool lod : {false, true}) {
            auto modelo = motor::Modelo::cargar("models/" + nombres[i] + (lod ? "_lod" : "") + ".glb");
            ASSERT_TRUE(modelo) << nombres[i];
            auto n = modelo->instanciar();
            n->poner_posicion({static_cast<float>(i) * paso - ancho / 2, 0.0f, lod ? -4.0f : 0.0f});
            // The root takes ownership of the instance, so `n` is empty after this line.
            raiz.agregar(std::move(n));
        }
    }
    cam->poner_fov(60);
    cam->poner_lejos(200);
    // The camera looks toward -z from z = 13, which puts the far forms at z = -4 behind the near
    // ones at z = 0.
    cam->mirar_desde({0, 3.5f, 13}, {0, 1.0f, -1});
    motor::Entorno3D ent;
    ent.color_fondo = {0.55f, 0.6f, 0.7f};
    ent.ambiente = {0.45f, 0.45f, 0.5f};
    ent.tonos = motor::MapeoTonos::FILMICO;
    motor::Renderizador3D r;
    ASSERT_TRUE(r.iniciar());
    auto vista = motor::VistaTextura::crear(1200, 300);
    ASSERT_TRUE(vista);
    r.dibujar_en(*vista, raiz, *cam, ent, {});
    auto im = vista->leer();
    ASSERT_TRUE(im);
    if (const char* carpeta = std::getenv("VELMORA_FOTOS")) {
        if (auto png = motor::SalidaImagen::png(*im)) {
            std::ofstream f(std::string(carpeta) + "/decorado_modelos.png", std::ios::binary);
            f.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        }
    }
    // Each near model's column holds pixels unlike the background.
    const std::uint8_t* fondo = im->pixel(2, 2);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const glm::vec2 pie = cam->proyectar({static_cast<float>(i) * paso - ancho / 2, 0.15f, 0.0f}, {1200, 300});
        int distintos = 0;
        // The window follows the projected foot: 100 pixels up, 4 down and 8 to each side, clamped
        // to the picture so that no read falls outside it.
        for (int y = std::max(0, static_cast<int>(pie.y) - 100); y < std::min(300, static_cast<int>(pie.y) + 4); ++y) {
            for (int x = std::max(0, static_cast<int>(pie.x) - 8); x < std::min(1200, static_cast<int>(pie.x) + 8);
                 ++x) {
                const std::uint8_t* p = im->pixel(x, y);
                distintos += std::abs(p[0] - fondo[0]) + std::abs(p[1] - fondo[1]) + std::abs(p[2] - fondo[2]) > 40;
            }
        }
        EXPECT_GT(distintos, 6) << nombres[i];
    }
}

// The pond north-east of the town in three themes, seen as the player sees
// it: deep in the middle it has its theme's water colour, darkened by the
// depth, not a pale grey sheet; where it is shallow it is lighter, with the
// bed showing through.
TEST(Paisaje, ElEstanqueTieneElAguaDeSuTema) {
    auto& c = prueba::ContextoGL::uno();
    if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
    c.hacer_actual();
    // Hue in degrees, from 0 to 360. Adding 6 before the fmod keeps reds that lean to blue
    // positive: (200, 50, 100) gives -0.33 + 6 = 5.67, or 340 degrees. Greys have no hue and
    // return 0, which also avoids dividing by zero.
    auto tono = [](const std::uint8_t* p) {
        const float r = p[0], g = p[1], b = p[2];
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d < 1) return 0.0f;
        if (mx == r) return 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
        if (mx == g) return 60.0f * ((b - r) / d + 2.0f);
        return 60.0f * ((r - g) / d + 4.0f);
    };
    // Brightness from 0 to 255 in whole numbers, weighted toward green as the eye is.
    auto luma = [](const std::uint8_t* p) { return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000; };
    motor::Imagen hoja;
    int fila = 0;
    for (const char* tema : {"meadow", "desert", "arena"}) {
        SCOPED_TRACE(tema);
        glm::vec2 hondo{0}, bajo{0};
        // The points to sample are chosen inside the callback, with the very camera that drew the
        // picture, so their screen positions match its pixels.
        const motor::Imagen im = dibujar_paisaje(tema, {156, 0, 149}, 0.0f, 0, [&](const motor::Camara3D& cam,
                                                                                   const Terreno& t) {
            // In the pond's box, the deepest bed and a shallow one (about
            // 0.15 under the surface), both on the screen.
            float mas_hondo = 1e9f, mejor_bajo = 1e9f;
            const glm::vec2 tam(480, 270);
            for (float z = 136; z <= 148; z += 0.25f)
                for (float x = 146; x <= 166; x += 0.25f) {
                    // The point is placed on the water's surface, since that is what the pixel
                    // shows; the bed under it only tells the depth.
                    const glm::vec3 p(x, Terreno::NIVEL_AGUA, z);
                    // A point behind the camera can still project to plausible coordinates, so it
                    // is dropped before projecting.
                    if (cam.esta_detras(p)) continue;
                    const glm::vec2 s = cam.proyectar(p, tam);
                    // A margin of 20 pixels keeps the samples off the picture's edge and makes the
                    // later pixel reads valid.
                    if (s.x < 20 || s.y < 20 || s.x > tam.x - 20 || s.y > tam.y - 20) continue;
                    const float h = t.altura(x, z);
                    // The lowest bed is the deepest water; its screen position is kept along with
                    // its height.
                    if (h < mas_hondo) mas_hondo = h, hondo = s;
                    const float cerca = std::fabs(h - (Terreno::NIVEL_AGUA - 0.15f));
                    if (cerca < mejor_bajo) mejor_bajo = cerca, bajo = s;
                }
            // With no pond point on the screen `mas_hondo` keeps its huge start value, so this
            // fails as it does for a pond that is too shallow.
            ASSERT_LT(mas_hondo, Terreno::NIVEL_AGUA - 0.6f) << "no pond on the screen";
        });
        ASSERT_FALSE(im.vacia());
        // The sheet is sized from the first picture, one band of its height for each of the three
        // themes.
        if (hoja.vacia()) hoja = motor::Imagen::llena(im.ancho, im.alto * 3, 0, 0, 0);
        for (int y = 0; y < im.alto; ++y)
            for (int x = 0; x < im.ancho; ++x) std::copy_n(im.pixel(x, y), 4, hoja.pixel(x, fila * im.alto + y));
        ++fila;
        const std::uint8_t* d = im.pixel(static_cast<int>(hondo.x), static_cast<int>(hondo.y));
        const std::uint8_t* b = im.pixel(static_cast<int>(bajo.x), static_cast<int>(bajo.y));
        // The theme's colour is converted to sRGB before scaling to bytes, so that it is compared
        // with the picture's pixels in the same encoding.
        const motor::Color agua = Temas::colores(Temas::tema(tema)).agua.a_srgb();
        const std::uint8_t a[3] = {static_cast<std::uint8_t>(agua.r * 255), static_cast<std::uint8_t>(agua.g * 255),
                                   static_cast<std::uint8_t>(agua.b * 255)};
        // Deep water: blue, of the theme's hue and near its brightness, not milky.
        EXPECT_GT(d[2] - d[0], 40) << "deep " << int(d[0]) << "," << int(d[1]) << "," << int(d[2]);
        EXPECT_LT(luma(d), luma(a) + 45) << "pale deep water";
        // The hues are subtracted without wrapping at 360, which works for blues, far from the
        // seam at red.
        EXPECT_LT(std::fabs(tono(d) - tono(a)), 25.0f) << "deep hue " << tono(d) << ", theme " << tono(a);
        // The shallows are lighter than the deep.
        EXPECT_GT(luma(b), luma(d) + 12) << "shallow " << int(b[0]) << "," << int(b[1]) << "," << int(b[2]);
    }
    prueba::guardar_foto(hoja, "estanque_tres_temas");
}
