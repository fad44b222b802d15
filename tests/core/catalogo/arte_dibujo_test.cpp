// The game's shaders drawn offscreen and read back: a lit sphere in each
// style (lit side brighter, the anime ink line darker than the surface), the
// ground with two layers blended by UV2, the water from shore to deep and a
// point light whose specular share scales its highlight alone.
// VELMORA_FOTOS=<folder> also saves each picture there as a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>
#include <fstream>

#include "apoyo/guardar_foto.h"
#include "apoyo/carpeta_temporal.h"
#include "apoyo/escena_3d.h"
#include "core/catalogo/arte.h"
#include "core/quality.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"

using namespace velmora;
using motor::Imagen;

namespace {

constexpr int W = 192, H = 192;
constexpr int ORILLA_Y = H - H / 4;  // the shallows just over the shore line in the water picture

int luma(const Imagen& im, int x, int y, int r = 1) {
    int s = 0, n = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            if (i < 0 || j < 0 || i >= im.ancho || j >= im.alto) continue;
            const std::uint8_t* p = im.pixel(i, j);
            s += (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
            ++n;
        }
    return n ? s / n : 0;
}

// A striped texture set for "madera" (its colour with see-through lines, a
// wavy normal map, an ARM picture) and a hair mask over the top half, as
// models/prueba_pelo.png.
void escribir_juego_y_pelo(CarpetaTemporal& tmp) {
    const int N = 32;
    Imagen c = Imagen::llena(N, N, 0, 0, 0), n = c, arm = c, pelo = c;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const bool raya = (x / 4 + y / 8) % 2 == 0;
            std::uint8_t* p = c.pixel(x, y);
            p[0] = raya ? 200 : 120, p[1] = raya ? 150 : 80, p[2] = raya ? 110 : 60;
            p[3] = x % 8 < 2 ? 90 : 255;  // see-through lines for the cut-out case
            std::uint8_t* q = n.pixel(x, y);
            q[0] = static_cast<std::uint8_t>(128 + 90 * std::sin(static_cast<float>(x) * 0.8f)), q[1] = 128;
            q[2] = 230, q[3] = 255;
            std::uint8_t* r = arm.pixel(x, y);
            r[0] = raya ? 255 : 150, r[1] = 200, r[2] = 0, r[3] = 255;
            std::uint8_t* h = pelo.pixel(x, y);
            h[0] = h[1] = h[2] = y < N / 2 ? 255 : 0, h[3] = 255;
        }
    for (auto& [ruta, im] : {std::pair<const char*, Imagen*>{"textures/medieval_wood_c.png", &c},
                             {"textures/medieval_wood_n.png", &n},
                             {"textures/medieval_wood_arm.png", &arm},
                             {"models/prueba_pelo.png", &pelo}}) {
        auto b = motor::SalidaImagen::png(*im);
        tmp.escribir(ruta, std::string(b->begin(), b->end()));
    }
}

// The largest channel difference between two pictures of one size.
int diferencia(const Imagen& x, const Imagen& y) {
    int peor = 0;
    for (std::size_t i = 0; i < x.pixeles.size() && i < y.pixeles.size(); ++i)
        peor = std::max(peor, std::abs(int(x.pixeles[i]) - int(y.pixeles[i])));
    return peor;
}

// The cases of the pruned main shader: each a material to start from, what
// it sets, a define it must keep out and one it must put in.
using Ajuste = std::function<void(motor::MaterialShader&)>;
struct CasoSuperficie {
    const char* nombre;
    int base;  // 0 the textured shared recipe, 1 a private copy of it, 2 a private copy of a figure's recipe
    Ajuste poner;
    const char* queda;  // the define of the feature the case uses: never left out
    const char* fuera;  // a define the program must leave out
};

std::vector<CasoSuperficie> casos_de_superficie(const motor::TexturaPtr& mascara) {
    return {
        {"receta con mapas y relieve", 0, nullptr, "SUP_SIN_RELIEVE", "SUP_SIN_ASPECTO"},
        {"sin relieve", 1, [](motor::MaterialShader& m) { m.poner("fuerza_relieve", 0.0f); }, "SUP_SIN_MAPAS",
         "SUP_SIN_RELIEVE"},
        {"sin rugosidad variable", 1, [](motor::MaterialShader& m) { m.poner("aspereza_varia", 0.0f); },
         "SUP_SIN_MAPAS", "SUP_SIN_GRABADO"},
        {"rugosidad variable", 2,
         [](motor::MaterialShader& m) {
             m.poner("aspereza", 0.15f);
             m.poner("aspereza_varia", 0.9f);
         },
         "SUP_SIN_VARIA", "SUP_SIN_GRABADO"},
        {"ropa y piel", 2,
         [](motor::MaterialShader& m) {
             m.poner_color("ropa_color", glm::vec4(0.9f, 0.15f, 0.1f, 0.72f));
             m.poner_color("piel_color", glm::vec4(0.2f, 0.9f, 0.1f, 0.85f));
         },
         "SUP_SIN_ASPECTO", "SUP_SIN_PELO"},
        {"luz del acento sin su color", 2,
         [](motor::MaterialShader& m) {
             m.poner_color("ropa_acento", glm::vec4(0.2f, 0.9f, 0.3f, 0.0f));
             m.poner("acento_luz", 3.0f);
         },
         "SUP_SIN_ASPECTO", "SUP_SIN_GRABADO"},
        {"pelo", 2,
         [mascara](motor::MaterialShader& m) {
             m.poner("con_pelo", true);
             m.poner("pelo_mapa", mascara);
             m.poner_color("pelo_color", glm::vec4(0.9f, 0.8f, 0.1f, 0.9f));
         },
         "SUP_SIN_PELO", "SUP_SIN_ASPECTO"},
        {"grabado", 1, [](motor::MaterialShader& m) { m.poner("grabado", 1.2f); }, "SUP_SIN_GRABADO", "SUP_SIN_FLUJO"},
        {"destello", 2, [](motor::MaterialShader& m) { m.poner("destello", 2.0f); }, "SUP_SIN_DESTELLO",
         "SUP_SIN_GRABADO"},
        {"flujo", 2, [](motor::MaterialShader& m) { m.poner("flujo", 2.0f); }, "SUP_SIN_FLUJO", "SUP_SIN_DESTELLO"},
        {"brillo propio de una receta", 0,
         [](motor::MaterialShader& m) {
             m.poner("emision_color", glm::vec3(0.0f, 1.0f, 0.0f));
             m.poner("emision_fuerza", 0.6f);
             m.poner("emision_borde", 0.5f);
         },
         "SUP_SIN_EMISION", "SUP_SIN_GRABADO"},
        {"brillo propio sin borde", 2,
         [](motor::MaterialShader& m) {
             m.poner("emision_color", glm::vec3(1.0f, 0.4f, 0.0f));
             m.poner("emision_fuerza", 0.8f);
             m.poner("emision_pulso", 1.5f);
         },
         "SUP_SIN_EMISION", "SUP_SIN_FLUJO"},
        {"golpe en una receta", 0, [](motor::MaterialShader& m) { m.poner("golpe", 1.0f); }, "SUP_SIN_GOLPE",
         "SUP_SIN_FLUJO"},
        {"corte por alfa", 1, [](motor::MaterialShader& m) { m.poner("alpha_corte", 0.5f); }, "SUP_SIN_CORTE",
         "SUP_SIN_ASPECTO"},
    };
}

class ArteDibujo : public prueba::Escena3D {
protected:
    ArteDibujo() : prueba::Escena3D(W, H) {}
    void SetUp() override {
        prueba::Escena3D::SetUp();
        if (IsSkipped()) return;
        calidad.contornos = calidad.texturas = calidad.relieve = true;
        calidad.capas_suelo = 3;
        ent.color_fondo = {0.0f, 0.0f, 0.0f};
        ent.ambiente = glm::vec3(0.18f, 0.2f, 0.24f);
        sol = raiz->crear<motor::LuzSol>("sol");
        sol->energia = 1.5f;
        sol->color = {1.0f, 0.96f, 0.9f};
    }
    std::unique_ptr<Arte> arte(bool anime) {
        Arte::Arranque a;
        a.argumento_anime = anime;
        auto x = std::make_unique<Arte>(ajustes, a);
        x->poner_calidad(&calidad);
        return x;
    }
    motor::InstanciaMalla* malla(motor::ArreglosMalla a, std::shared_ptr<motor::Material> m) {
        auto* i = raiz->crear<motor::InstanciaMalla>("malla");
        i->poner_malla(motor::Malla::desde(std::move(a)));
        i->poner_material(std::move(m));
        return i;
    }
    AjustesEnMemoria ajustes;
    Quality calidad{ajustes, VistaCalidad{}};
    motor::LuzSol* sol = nullptr;
};

}  // namespace

TEST_F(ArteDibujo, EsferaRealistaIluminada) {
    auto a = arte(false);
    malla(motor::primitivas::esfera(1.3f, 2.6f, 48, 24), a->mat("criatura", {0.8f, 0.45f, 0.3f, 1.0f}));
    sol->apuntar({-1.0f, -0.2f, -0.4f});  // light comes from +x
    Imagen im = dibujar();
    prueba::guardar_foto(im, "esfera_realista");
    int derecha = luma(im, W / 2 + 20, H / 2), izquierda = luma(im, W / 2 - 22, H / 2);
    EXPECT_GT(derecha, 60);
    EXPECT_GT(izquierda, 3) << "la cara en sombra recibe la luz del ambiente";
    EXPECT_GT(derecha, izquierda + 40);
    EXPECT_LT(luma(im, 2, 2), 3) << "fuera de la esfera queda el fondo";
}

// A point light of the realistic style: its diffuse light does not hang on
// its specular share, and the share scales only the highlight, linearly.
TEST_F(ArteDibujo, LaLuzPuntualRealistaEscalaSoloSuBrillo) {
    auto a = arte(false);
    auto m = a->mat("criatura", {0.55f, 0.5f, 0.45f, 1.0f});
    malla(motor::primitivas::esfera(1.3f, 2.6f, 48, 24), m);
    sol->energia = 0.0f;
    auto* l = raiz->crear<motor::LuzPunto>("luz");
    l->poner_posicion({1.6f, 0.9f, 2.2f});
    l->alcance = 8.0f;
    l->energia = 2.5f;
    auto con_parte = [&](float parte) {
        l->especular = parte;
        return dibujar();
    };
    const Imagen sin = con_parte(0.0f), una = con_parte(1.0f), dos = con_parte(2.0f);
    prueba::guardar_foto(dos, "esfera_luz_puntual");
    // The highlight: where one share adds the most.
    int bx = 0, by = 0, mejor = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int d = luma(una, x, y, 0) - luma(sin, x, y, 0);
            if (d > mejor) mejor = d, bx = x, by = y;
        }
    EXPECT_GT(bx, W / 2) << "el brillo mira hacia la luz";
    EXPECT_LT(by, H / 2);
    const int l0 = luma(sin, bx, by), l1 = luma(una, bx, by), l2 = luma(dos, bx, by);
    EXPECT_GT(l1, l0 + 8) << "una parte de brillo se ve";
    EXPECT_NEAR(l2 - l1, l1 - l0, 3) << "el brillo crece con su parte " << l0 << " " << l1 << " " << l2 << " en " << bx << "," << by;
    // Without any highlight the lit side still takes the light's diffuse share.
    EXPECT_GT(luma(sin, W / 2 + 22, H / 2 - 10), luma(sin, W / 2 - 30, H / 2 + 20) + 25);
    // Far from the highlight the share changes nothing.
    EXPECT_NEAR(luma(dos, W / 2 - 30, H / 2 + 20), luma(sin, W / 2 - 30, H / 2 + 20), 2);
}

TEST_F(ArteDibujo, EsferaAnimeConTrazo) {
    auto a = arte(true);
    auto m = a->mat("criatura", {0.4f, 0.75f, 0.5f, 1.0f});
    auto trazo = std::dynamic_pointer_cast<motor::MaterialShader>(m->siguiente_pasada());
    ASSERT_TRUE(trazo);
    // The pixel size of this view, as the graphics level tells registered outlines.
    trazo->poner("metro_por_px", static_cast<float>(2.0 * std::tan(cam->fov() * M_PI / 360.0) / H));
    trazo->poner("grosor_px", 3.0f);
    malla(motor::primitivas::esfera(1.3f, 2.6f, 48, 24), m);
    sol->apuntar({-1.0f, -0.2f, -0.4f});
    Imagen im = dibujar();
    prueba::guardar_foto(im, "esfera_anime");
    int derecha = luma(im, W / 2 + 20, H / 2), izquierda = luma(im, W / 2 - 22, H / 2);
    EXPECT_GT(derecha, izquierda + 30);
    // Flat bands: two points of the lit side differ little.
    EXPECT_NEAR(luma(im, W / 2 + 12, H / 2 - 6), luma(im, W / 2 + 20, H / 2 + 6), 14);
    // Along the middle row from the right edge: background, ink line, surface.
    int x = W - 1;
    while (x > W / 2 && luma(im, x, H / 2, 0) < 2) --x;
    ASSERT_GT(x, W / 2) << "no hay esfera";
    int linea = luma(im, x - 1, H / 2, 0);
    int superficie = luma(im, x - 9, H / 2, 0);
    EXPECT_GT(superficie, linea + 25) << "x=" << x;
    EXPECT_GT(linea, 0);
}

TEST_F(ArteDibujo, SueloDeDosCapas) {
    CarpetaTemporal tmp("arte-suelo");
    auto a = arte(false);
    motor::Texturas::global().vaciar();
    ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
    auto png = [&](const std::string& rel, std::uint8_t v) {
        auto b = motor::SalidaImagen::png(Imagen::llena(8, 8, v, v, v));
        tmp.escribir(rel, std::string(b->begin(), b->end()));
    };
    png("textures/grass_ground_c.png", 235);
    png("textures/stony_dirt_path_c.png", 70);
    auto suelo = a->suelo("meadow");
    motor::Recursos::global().usar_raiz("");
    // Left half: path weights (1, 0) → tierra; right half: (0, 0) → pasto.
    motor::ArreglosMalla p = motor::primitivas::plano({6.0f, 6.0f}, 24, 24);
    for (std::size_t i = 0; i < p.posiciones.size(); ++i) {
        p.colores.push_back({0.35f, 0.6f, 0.25f, 1.0f});
        p.uv2.push_back({p.posiciones[i].x < 0.0f ? 1.0f : 0.0f, 0.0f});
        p.uv[i] = glm::vec2(p.posiciones[i].x, p.posiciones[i].z) * 0.25f;
    }
    malla(std::move(p), suelo);
    cam->mirar_desde({0.0f, 5.0f, 0.5f}, {0.0f, 0.0f, 0.0f});
    sol->apuntar({0.2f, -1.0f, -0.3f});
    Imagen im = dibujar();
    motor::Texturas::global().vaciar();
    prueba::guardar_foto(im, "suelo");
    int pasto = luma(im, W / 2 + 40, H / 2, 3), tierra = luma(im, W / 2 - 40, H / 2, 3);
    EXPECT_GT(pasto, 40);
    EXPECT_GT(tierra, 5);
    EXPECT_GT(pasto, tierra + 25);
    // One layer only: the paths fall back to the grass layer.
    suelo->poner("capas", 1);
    Imagen una = dibujar();
    EXPECT_NEAR(luma(una, W / 2 + 40, H / 2, 3), luma(una, W / 2 - 40, H / 2, 3), 12);
}

// The ground program of a level leaves out the layers, relief and caustics
// the level does not draw; the picture must not change for it.
TEST_F(ArteDibujo, ElSueloDeCadaNivelSeVeComoElCompleto) {
    CarpetaTemporal tmp("arte-suelo-nivel");
    motor::Texturas::global().vaciar();
    auto png = [&](const std::string& rel, std::uint8_t v) {
        auto b = motor::SalidaImagen::png(Imagen::llena(8, 8, v, v, v));
        tmp.escribir(rel, std::string(b->begin(), b->end()));
    };
    png("textures/grass_ground_c.png", 235);
    png("textures/stony_dirt_path_c.png", 70);
    // Paths on the left half, paving at the back, a slope on the right for the rock layer.
    motor::ArreglosMalla p = motor::primitivas::plano({6.0f, 6.0f}, 24, 24);
    const glm::vec3 ladera = glm::normalize(glm::vec3(-1.6f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < p.posiciones.size(); ++i) {
        glm::vec3& v = p.posiciones[i];
        if (v.x > 0.0f) {
            v.y = v.x * 1.6f;
            p.normales[i] = ladera;
        }
        p.colores.push_back({0.35f, 0.6f, 0.25f, 1.0f});
        p.uv2.push_back({v.x < 0.0f ? 1.0f : 0.0f, v.z < 0.0f ? 0.6f : 0.0f});
        p.uv[i] = glm::vec2(v.x, v.z) * 0.25f;
    }
    auto* nodo = malla(std::move(p), nullptr);
    cam->mirar_desde({0.0f, 6.0f, 2.5f}, {0.0f, 0.0f, 0.0f});
    sol->apuntar({0.2f, -1.0f, -0.3f});
    struct Caso {
        int capas;
        bool relieve;
        const char* define;
    };
    for (const Caso k : {Caso{1, false, "SUELO_CAPA_UNICA"}, Caso{2, false, "SUELO_SIN_ROCA"},
                         Caso{2, true, "SUELO_SIN_ROCA"}, Caso{3, true, "SUELO_SIN_CAUSTICAS"}}) {
        SCOPED_TRACE(testing::Message() << "capas " << k.capas << " relieve " << k.relieve);
        calidad.capas_suelo = k.capas;
        calidad.relieve = k.relieve;
        auto a = arte(false);
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        auto suelo = a->suelo("meadow");
        motor::Recursos::global().usar_raiz("");
        EXPECT_NE(suelo->defines().find(k.define), std::string::npos) << suelo->defines();
        EXPECT_EQ(suelo->defines().find("SUELO_SIN_RELIEVE") == std::string::npos, k.relieve);
        nodo->poner_material(suelo);
        Imagen podado = dibujar();
        auto completo = suelo->copia_shader();
        completo->poner_defines("");
        nodo->poner_material(completo);
        Imagen entero = dibujar();
        ASSERT_EQ(podado.pixeles.size(), entero.pixeles.size());
        int peor = 0, cubiertos = 0;
        for (std::size_t i = 0; i < entero.pixeles.size(); ++i)
            peor = std::max(peor, std::abs(int(podado.pixeles[i]) - int(entero.pixeles[i])));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) cubiertos += luma(entero, x, y, 0) > 8;
        EXPECT_LE(peor, 2);
        EXPECT_GT(cubiertos, W * H / 2) << "el suelo no se dibujó";
        prueba::guardar_foto(podado, "suelo_capas_" + std::to_string(k.capas) + (k.relieve ? "_relieve" : ""));
    }
    motor::Texturas::global().vaciar();
}

// Land of plain grass drawn with the grass-only and the rockless ground of the
// high level, and paved land with the paving-only one, look as they do with
// the whole ground.
TEST_F(ArteDibujo, ElSueloDeMenosCapasSeVeIgualDondeNoLasUsa) {
    auto a = arte(false);
    cam->mirar_desde({0.0f, 5.0f, 2.0f}, {0.0f, 0.0f, 0.0f});
    sol->apuntar({0.2f, -1.0f, -0.3f});
    struct Caso {
        glm::vec2 pesos;
        int capas;
    };
    for (const Caso c : {Caso{{0, 0}, 1}, Caso{{0, 0}, 2}, Caso{{0, 1}, Arte::SOLO_PISO}}) {
        motor::ArreglosMalla p = motor::primitivas::plano({6.0f, 6.0f}, 24, 24);
        for (std::size_t i = 0; i < p.posiciones.size(); ++i) {
            p.colores.push_back({0.35f, 0.6f, 0.25f, 1.0f});
            p.uv2.push_back(c.pesos);
            p.uv[i] = glm::vec2(p.posiciones[i].x, p.posiciones[i].z) * 0.25f;
        }
        auto* nodo = malla(std::move(p), a->suelo("meadow"));
        const Imagen entero = dibujar();
        auto m = a->suelo("meadow", c.capas);
        EXPECT_NE(m, a->suelo("meadow")) << c.capas;
        nodo->poner_material(m);
        const Imagen menos = dibujar();
        nodo->poner_visible(false);
        int peor = 0;
        for (std::size_t i = 0; i < entero.pixeles.size(); ++i)
            peor = std::max(peor, std::abs(int(menos.pixeles[i]) - int(entero.pixeles[i])));
        EXPECT_LE(peor, 2) << c.capas;
        EXPECT_GT(luma(entero, W / 2, H / 2, 3), 20) << c.capas;
    }
}

TEST_F(ArteDibujo, AguaDeLaOrillaAlFondo) {
    auto a = arte(false);
    ent.color_fondo = {0.5f, 0.3f, 0.1f};  // the sand under the water shows through
    // As the terrain writes it: UV2.x is the shore distance, positive over the
    // water. A strip of land (O < 0) along the bottom edge of the picture, the
    // shore line just above it, deep water at the top (O = 4.4).
    motor::ArreglosMalla p = motor::primitivas::plano({8.0f, 8.0f}, 32, 32);
    for (auto& v : p.posiciones) {
        float o = (3.4f - v.z) * 0.6f;
        p.uv2.push_back({o, 0.0f});
        p.colores.push_back({0.2f, 0.5f, 0.7f, std::clamp(1.0f - std::fabs(o) / 0.45f, 0.0f, 1.0f)});
    }
    malla(std::move(p), a->agua(motor::Color(0.2f, 0.5f, 0.7f)));
    cam->mirar_desde({0.0f, 6.0f, 2.0f}, {0.0f, 0.0f, 0.0f});
    sol->apuntar({0.3f, -1.0f, 0.4f});
    Imagen im = dibujar();
    prueba::guardar_foto(im, "agua");
    const std::uint8_t* hondo = im.pixel(W / 2, H / 5);
    const std::uint8_t* orilla = im.pixel(W / 2, ORILLA_Y);
    // Deep water is drawn, opaque enough to hide the sand, and blue.
    EXPECT_GT(hondo[2], hondo[0] + 30) << "el agua honda es azul";
    EXPECT_GT(luma(im, W / 2, H / 5, 3), 10);
    // Deep water is darker and bluer than the shallows by the shore.
    EXPECT_GT(luma(im, W / 2, ORILLA_Y, 3), luma(im, W / 2, H / 5, 3) + 15);
    EXPECT_GT(hondo[2] * (orilla[0] + 1), orilla[2] * (hondo[0] + 1)) << "más azul en lo hondo que en la orilla";
    // On the land the water fades out: the sand shows as it is.
    const std::uint8_t* tierra = im.pixel(W / 2, H - 3);
    EXPECT_GT(tierra[0], tierra[2]) << "la arena de la orilla";
}

// Textured recipes: a colour picture with detail, bumps in the normal map and
// an ARM picture give a surface with visible detail, where the same recipe
// without its set is smooth.
TEST_F(ArteDibujo, TexturaDaDetalle) {
    CarpetaTemporal tmp("arte-tex");
    auto a = arte(false);
    motor::Texturas::global().vaciar();
    ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
    const int N = 64;
    Imagen c = Imagen::llena(N, N, 0, 0, 0), n = c, arm = c;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            bool raya = (x / 4 + y / 8) % 2 == 0;
            std::uint8_t* p = c.pixel(x, y);
            p[0] = raya ? 150 : 90, p[1] = raya ? 105 : 60, p[2] = raya ? 70 : 40, p[3] = 255;
            float s = std::sin(static_cast<float>(x) * 0.8f);
            std::uint8_t* q = n.pixel(x, y);
            q[0] = static_cast<std::uint8_t>(128 + 90 * s), q[1] = 128, q[2] = 230, q[3] = 255;
            std::uint8_t* r = arm.pixel(x, y);
            r[0] = raya ? 255 : 150, r[1] = 200, r[2] = 0, r[3] = 255;
        }
    for (auto& [suf, im] : {std::pair<const char*, Imagen*>{"_c", &c}, {"_n", &n}, {"_arm", &arm}}) {
        auto b = motor::SalidaImagen::png(*im);
        tmp.escribir(std::string("textures/medieval_wood") + suf + ".png", std::string(b->begin(), b->end()));
    }
    auto madera = a->mat("madera");
    motor::Recursos::global().usar_raiz("");
    ASSERT_TRUE(madera->logico("con_mapas"));
    auto lisa = a->instancia("madera");
    lisa->poner("con_mapas", false);
    auto* izq = malla(motor::primitivas::esfera(0.9f, 1.8f, 48, 24), madera);
    izq->poner_posicion({-1.0f, 0.0f, 0.0f});
    auto* der = malla(motor::primitivas::esfera(0.9f, 1.8f, 48, 24), lisa);
    der->poner_posicion({1.0f, 0.0f, 0.0f});
    sol->apuntar({-0.3f, -0.4f, -1.0f});
    Imagen im = dibujar();
    motor::Texturas::global().vaciar();
    prueba::guardar_foto(im, "texturas");
    auto variacion = [&](int cx) {
        int mn = 255, mx = 0;
        for (int y = H / 2 - 6; y <= H / 2 + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x) {
                int l = luma(im, x, y, 0);
                mn = std::min(mn, l);
                mx = std::max(mx, l);
            }
        return mx - mn;
    };
    int px = static_cast<int>(W * 0.5f / (2.0f * 5.0f * std::tan(cam->fov() * 3.14159f / 360.0f)) * 1.0f);
    EXPECT_GT(variacion(W / 2 - px), variacion(W / 2 + px) + 10);
    EXPECT_GT(luma(im, W / 2 - px, H / 2, 3), 10);
}

// The figure's and the finish's parameters on the main shader: each changes
// the picture the way it is meant to (a colour toward its hue, a glow brighter).
TEST_F(ArteDibujo, ParametrosDeLaFigura) {
    auto a = arte(false);
    auto m = a->instancia("criatura", {0.25f, 0.3f, 0.6f, 1.0f});  // blue cloth, not skin-coloured
    malla(motor::primitivas::esfera(1.3f, 2.6f, 48, 24), m);
    sol->apuntar({-0.3f, -0.4f, -1.0f});
    auto centro = [&] {
        Imagen im = dibujar();
        const std::uint8_t* p = im.pixel(W / 2, H / 2);
        return glm::ivec3(p[0], p[1], p[2]);
    };
    glm::ivec3 base = centro();
    m->poner_color("ropa_color", glm::vec4(0.9f, 0.15f, 0.1f, 0.72f));
    glm::ivec3 rojo = centro();
    EXPECT_GT(rojo.r, base.r + 30);
    EXPECT_LT(rojo.b, base.b);
    m->poner_color("ropa_color", glm::vec4(0.0f));
    m->poner_color("piel_color", glm::vec4(0.9f, 0.15f, 0.1f, 0.85f));
    EXPECT_NEAR(centro().r, base.r, 6) << "el azul no es piel";
    m->poner_color("piel_color", glm::vec4(0.0f));
    m->poner("golpe", 1.0f);
    glm::ivec3 golpe = centro();
    EXPECT_GT(golpe.r + golpe.g + golpe.b, base.r + base.g + base.b + 60);
    m->poner("golpe", 0.0f);
    m->poner("emision_color", glm::vec3(0.0f, 1.0f, 0.0f));
    m->poner("emision_fuerza", 0.6f);
    EXPECT_GT(centro().g, base.g + 40);
    m->poner("emision_borde", 1.0f);  // the glow moves to the rim: the centre faces the camera
    EXPECT_LT(centro().g, base.g + 20);
    m->poner("emision_fuerza", 0.0f);
    m->poner("flujo", 1.0f);
    m->poner("destello", 1.0f);
    m->poner("grabado", 1.0f);
    Imagen acabado = dibujar();
    prueba::guardar_foto(acabado, "acabado");
    EXPECT_GT(luma(acabado, W / 2, H / 2, 4), 3);
}

// The rim glow of an aura lights the rim of round shapes, and leaves a flat
// sheet seen nearly edge-on (a torn cape's piece) in its own colour: across
// such a sheet the whole surface is at a grazing angle, and the glow turned
// every piece flat white.
TEST_F(ArteDibujo, ElBrilloDelContornoNoBlanqueaUnaLaminaDeCanto) {
    auto a = arte(false);
    auto m = a->instancia("criatura", {0.5f, 0.08f, 0.07f, 1.0f});  // dark red cloth
    motor::EstadoRender e = m->estado();
    e.cull = motor::Cara::NINGUNA;  // a sheet shows both faces
    m->poner_estado(e);
    malla(motor::primitivas::esfera(1.2f, 2.4f, 64, 32), m)->poner_posicion({-1.5f, 0.0f, 0.0f});
    auto* lamina = malla(motor::primitivas::cuadro({2.4f, 2.4f}), m);
    lamina->poner_posicion({1.8f, 0.0f, 0.0f});
    lamina->rotar({0, 1, 0}, glm::radians(-78.0f));  // facing the camera at cos 78° ≈ 0.2
    sol->apuntar({-0.3f, -0.4f, -1.0f});
    // Mean colour of the sheet (the picture's right half) and of the sphere's
    // rim (the outer tenth of its radius), both found in the picture itself.
    struct Medida {
        glm::dvec3 lamina{0.0}, borde{0.0};
    };
    auto medir = [&] {
        const Imagen im = dibujar();
        auto figura = [&](int x, int y) {
            const std::uint8_t* p = im.pixel(x, y);
            return p[0] + p[1] + p[2] >= 30;
        };
        int x0 = W, x1 = -1, y0 = H, y1 = -1;
        Medida r;
        int nl = 0, nb = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!figura(x, y)) continue;
                const std::uint8_t* p = im.pixel(x, y);
                if (x >= W / 2) {
                    r.lamina += glm::dvec3(p[0], p[1], p[2]);
                    ++nl;
                } else {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        const glm::dvec2 c((x0 + x1) * 0.5, (y0 + y1) * 0.5);
        const double radio = (x1 - x0) * 0.5;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W / 2; ++x) {
                const double d = glm::length(glm::dvec2(x, y) - c);
                if (!figura(x, y) || d < radio * 0.9 || d > radio) continue;
                const std::uint8_t* p = im.pixel(x, y);
                r.borde += glm::dvec3(p[0], p[1], p[2]);
                ++nb;
            }
        if (nl) r.lamina /= static_cast<double>(nl);
        if (nb) r.borde /= static_cast<double>(nb);
        return r;
    };
    const Medida sin = medir();
    m->poner_color("emision_color", glm::vec4(1.0f, 0.957f, 0.847f, 1.0f));  // the "Luz" aura
    m->poner("emision_fuerza", 0.35f);
    m->poner("emision_borde", 1.0f);
    const Medida con = medir();
    prueba::guardar_foto(dibujar(), "brillo_contorno_lamina");
    ASSERT_GT(sin.lamina.r, 20.0) << "the sheet is in the picture";
    EXPECT_LT(con.lamina.g, con.lamina.r * 0.6) << "the sheet went from (" << sin.lamina.r << ", " << sin.lamina.g
                                                << ", " << sin.lamina.b << ") to (" << con.lamina.r << ", "
                                                << con.lamina.g << ", " << con.lamina.b << "): washed to white";
    EXPECT_GT(con.borde.g, sin.borde.g + 25.0) << "the round shape's rim lights up: " << sin.borde.g << " to "
                                               << con.borde.g;
}

// A main-shader material leaves out of its program what its parameters do not
// use, and the picture must not change for it: for each case a sphere drawn
// with the material's own program matches the whole program's within 2/255,
// the feature a case turns on shows (the whole program draws it differently
// without it), and the program keeps the feature the case uses.
TEST_F(ArteDibujo, LaSuperficiePodadaSeVeComoLaCompleta) {
    CarpetaTemporal tmp("arte-superficie");
    motor::Texturas::global().vaciar();
    escribir_juego_y_pelo(tmp);
    auto a = arte(false);
    ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
    auto madera = a->mat("madera", {0.9f, 0.8f, 0.7f, 1.0f});
    auto mascara = motor::Texturas::global().cargar("models/prueba_pelo.png");
    motor::Recursos::global().usar_raiz("");
    ASSERT_TRUE(madera->logico("con_mapas"));
    ASSERT_TRUE(mascara);
    auto* nodo = malla(motor::primitivas::esfera(1.4f, 2.8f, 48, 24), nullptr);
    sol->apuntar({-0.3f, -0.4f, -1.0f});
    const std::vector<CasoSuperficie> casos = casos_de_superficie(mascara);
    auto completo = [](const motor::MaterialShader& m) {
        auto e = m.copia_shader();
        e->poner_regla_defines(nullptr);
        e->poner_defines("");
        return e;
    };
    for (const CasoSuperficie& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::shared_ptr<motor::MaterialShader> m = k.base == 0   ? madera->copia_shader()
                                                   : k.base == 1 ? a->instancia("madera", {0.9f, 0.8f, 0.7f, 1.0f})
                                                                 : a->instancia("criatura", {0.25f, 0.3f, 0.6f, 1.0f});
        if (k.base == 1) {  // the copy of the textured recipe made above
            for (const char* t : {"mapa_color", "mapa_normal", "mapa_arm"}) m->poner(t, madera->textura(t));
            m->poner("con_mapas", true);
        }
        nodo->poner_material(completo(*m));
        const Imagen sin_ella = dibujar();
        if (k.poner) k.poner(*m);
        nodo->poner_material(m);
        const Imagen podado = dibujar();
        nodo->poner_material(completo(*m));
        const Imagen entero = dibujar();
        const std::string& d = m->defines();
        EXPECT_EQ(d.find(k.queda), std::string::npos) << d;
        EXPECT_NE(d.find(k.fuera), std::string::npos) << d;
        EXPECT_LE(diferencia(podado, entero), 2) << d;
        if (k.poner && std::string_view(k.nombre).substr(0, 4) != "sin ") {
            EXPECT_GT(diferencia(sin_ella, entero), 12) << "the case changes nothing";
        }
        EXPECT_GT(luma(entero, W / 2, H / 2, 3), 10) << "the sphere was not drawn";
        prueba::guardar_foto(podado, std::string("superficie_") + k.nombre);
    }
    motor::Texturas::global().vaciar();
}

// A shared recipe material, a private copy of it and a converted material
// draw with one program: the roughness noise, the glow and the hit flash stay
// in it, so none of them (set, changed or turned off) switches the program,
// and what is decided when a material is made or dressed is still left out.
TEST_F(ArteDibujo, LaRecetaYSusCopiasCompartenPrograma) {
    auto a = arte(false);
    auto compartida = a->mat("criatura");
    auto propia = a->instancia("criatura");
    motor::MaterialEstandar estandar;
    auto convertida = a->desde_estandar(estandar);
    EXPECT_EQ(compartida->defines(), propia->defines());
    for (const auto& m : {compartida, propia, convertida}) {
        for (const char* d : {"SUP_SIN_EMISION", "SUP_SIN_GOLPE", "SUP_SIN_VARIA"})
            EXPECT_EQ(m->defines().find(d), std::string::npos) << d << ": " << m->defines();
        EXPECT_NE(m->defines().find("SUP_SIN_GRABADO"), std::string::npos) << m->defines();
    }
    using Cambio = std::function<void(motor::MaterialShader&)>;
    const std::vector<std::pair<const char*, Cambio>> cambios = {
        {"golpe", [](motor::MaterialShader& m) { m.poner("golpe", 1.0f); }},
        {"brillo",
         [](motor::MaterialShader& m) {
             m.poner("emision_color", glm::vec3(0.2f, 0.9f, 0.3f));
             m.poner("emision_fuerza", 2.0f);
             m.poner("emision_borde", 0.6f);
         }},
        {"rugosidad", [](motor::MaterialShader& m) { m.poner("aspereza_varia", 0.7f); }},
        {"todo apagado",
         [](motor::MaterialShader& m) {
             m.poner("golpe", 0.0f);
             m.poner("emision_fuerza", 0.0f);
             m.poner("aspereza_varia", 0.0f);
         }},
    };
    const std::string antes = propia->defines();
    for (const auto& [nombre, cambio] : cambios) {
        cambio(*propia);
        EXPECT_EQ(propia->defines(), antes) << nombre << " switched the program";
    }
}

// Without the sun's shadow the programs leave the shadow lookups out: a box
// over a floor looks the same as with shadows on and nothing casting one,
// and casting one still darkens the floor.
TEST_F(ArteDibujo, SinSombraDelSolSeVeComoConSombraSinProyectores) {
    auto a = arte(false);
    auto* suelo = malla(motor::primitivas::caja(glm::vec3(6.0f, 0.2f, 6.0f)), a->mat("piedra"));
    suelo->poner_posicion({0.0f, -1.0f, 0.0f});
    auto* caja = malla(motor::primitivas::caja(glm::vec3(1.0f)), a->mat("criatura", {0.7f, 0.4f, 0.3f, 1.0f}));
    caja->poner_posicion({0.0f, 0.2f, 0.0f});
    cam->mirar_desde({0.0f, 5.0f, 5.0f}, {0.0f, -0.5f, 0.0f});
    sol->apuntar({0.3f, -1.0f, 0.2f});
    sol->resolucion = 512;
    sol->sombras = true;
    suelo->poner_proyecta_sombra(false);
    caja->poner_proyecta_sombra(false);
    const Imagen sin_proyectores = dibujar();
    sol->sombras = false;
    const Imagen sin_sombra = dibujar();
    int peor = 0;
    for (std::size_t i = 0; i < sin_sombra.pixeles.size(); ++i)
        peor = std::max(peor, std::abs(int(sin_sombra.pixeles[i]) - int(sin_proyectores.pixeles[i])));
    EXPECT_LE(peor, 2);
    sol->sombras = true;
    caja->poner_proyecta_sombra(true);
    const Imagen con_sombra = dibujar();
    prueba::guardar_foto(con_sombra, "sombra_de_la_caja");
    int oscurecidos = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) oscurecidos += luma(con_sombra, x, y, 0) + 20 < luma(sin_sombra, x, y, 0);
    EXPECT_GT(oscurecidos, 100) << "the box casts no shadow";
    EXPECT_GT(luma(sin_sombra, W / 2 + 40, H / 2 + 40, 2), 10) << "the floor was not drawn";
}
