// One offscreen picture of every shape family of the effect shader, read
// back: visible in the middle of its life, additive (it only brightens the
// grey behind it) and dark at its end. VELMORA_FOTOS=<folder> also saves a
// sheet of all of them (efectos_familias.png) and the shows (efectos_shows.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "apoyo/guardar_foto.h"
#include "apoyo/escena_3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/efectos/efectos.h"
#include "world/efectos/invocaciones.h"

using namespace velmora;

namespace {

// Side in pixels of the square test picture and of one cell in the saved sheets. The counts of lit
// pixels are out of 192 * 192 = 36864, so "more than 150" is under half a percent of the picture.
constexpr int L = 192;

// Copies four bytes per pixel with no clipping, so the caller must keep the whole of im inside
// hoja.
void pegar(motor::Imagen& hoja, const motor::Imagen& im, int x0, int y0) {
    for (int y = 0; y < im.alto; ++y)
        for (int x = 0; x < im.ancho; ++x) std::copy_n(im.pixel(x, y), 4, hoja.pixel(x0 + x, y0 + y));
}

// Hue in degrees (0 red, 120 green, 240 blue) and saturation (0..1) of a colour.
struct Tono {
    // The hue stays 0 for a grey, the same as for red, so it means something only when sat is
    // above 0.
    float hue = 0, sat = 0;
};
Tono tono(glm::vec3 c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    Tono t;
    t.sat = mx > 0 ? d / mx : 0;
    // A grey leaves here because the hue formulas divide by d, which would be zero.
    if (d <= 1e-6f) return t;
    // Adding 6 before the fmod keeps hues between magenta and red positive: (1, 0, 0.5) gives -0.5
    // + 6 = 5.5, so 330 degrees and not -30.
    if (mx == c.r) t.hue = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (mx == c.g) t.hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    else t.hue = 60.0f * ((c.r - c.g) / d + 4.0f);
    return t;
}
// Goes the shorter way round the wheel: 350 and 10 differ by 340, which becomes 20. Both hues must
// lie in 0..360.
float distancia_hue(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

// Rise and fall are judged per channel, so one pixel can count both as lit and as darkened.
struct Lectura {
    int encendidos = 0;   // pixels clearly brighter than the background
    int oscurecidos = 0;  // pixels darker than the background (never, when additive)
    int maximo = 0;       // the largest rise of a channel
};

// Compares the three colour channels with one grey level, which fits only a background whose
// channels are equal. With fondo 25, a pixel (60, 25, 20) rises by 35 and falls by 5: it adds one
// to both counts and makes maximo at least 35.
Lectura leer(const motor::Imagen& im, int fondo) {
    Lectura r;
    for (int y = 0; y < im.alto; ++y)
        for (int x = 0; x < im.ancho; ++x) {
            const std::uint8_t* p = im.pixel(x, y);
            int sube = 0, baja = 0;
            for (int c = 0; c < 3; ++c) {
                sube = std::max(sube, p[c] - fondo);
                baja = std::max(baja, fondo - p[c]);
            }
            r.encendidos += sube > 24;
            // A fall of one or two levels is tolerated; three or more count as darkening.
            r.oscurecidos += baja > 2;
            r.maximo = std::max(r.maximo, sube);
        }
    return r;
}

// Draws one effects node over an almost black, even grey. A test makes its effects through en(),
// which returns the picture and then runs the node empty, so that several pictures can follow each
// other in one test.
class EfectosImagen : public prueba::Escena3D {
protected:
    EfectosImagen() : prueba::Escena3D(L, L) {}
    void SetUp() override {
        prueba::Escena3D::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be asked
        // for here before the scene is used.
        if (IsSkipped()) return;
        ent.color_fondo = {0.01f, 0.01f, 0.01f};
        ent.ambiente = glm::vec3(0.3f);
        fx = raiz->crear<Efectos>();
        fx->armar();
        ASSERT_TRUE(fx->material_base());
        fx->poner_camara(cam);
        fx->poner_nivel(Efectos::ALTA);
        fx->sembrar(3);
        // The camera is placed before the grey is measured, and no effect has been made yet, so
        // the corner pixel is pure background.
        cam->mirar_desde({0, 1.7f, 2.6f}, {0, 0.75f, 0});
        // The grey of the empty view: what the effects add to.
        fondo = dibujar().pixel(2, 2)[0];
        // With a grey of 2 or less no channel could fall by more than 2, and the check for
        // darkening could never fail.
        ASSERT_GT(fondo, 3);
    }
    // The member hides the free function of the same name, so the call needs the :: to reach the
    // version with two arguments.
    Lectura leer(const motor::Imagen& im) const { return ::leer(im, fondo); }
    // Makes the effect, runs it to a share of its life, draws.
    motor::Imagen en(const std::function<void()>& hacer, double segundos) {
        // The zero step gives new layers their first update even when segundos is 0. After it the
        // clock moves by 1/120 s with a shortened last step: 0.12 s is 14 full steps and one of
        // about 0.0033 s. The 1e-9 keeps rounding from adding a tiny extra step.
        hacer();
        fx->avanzar(0.0);
        for (double t = 0.0; t < segundos - 1e-9; t += 1.0 / 120.0) fx->avanzar(std::min(1.0 / 120.0, segundos - t));
        motor::Imagen im = dibujar();
        // Empties the node after the picture is taken, or the next picture would show leftovers.
        // The limits, 8 s for the layers and then 4 s for the summons, keep a layer that does not
        // end from hanging the test.
        for (int i = 0; i < 400 && !fx->capas_vivas().empty(); ++i) fx->avanzar(0.02);
        for (int i = 0; i < 200 && !fx->invocaciones().vivas().empty(); ++i) fx->avanzar(0.02);
        return im;
    }
    Efectos* fx = nullptr;
    int fondo = 0;
};

struct Familia {
    const char* nombre;
    std::function<void(Efectos&)> hacer;
    double dura;  // life of its layers
};

TEST_F(EfectosImagen, CadaFormaSeVeSumaLuzYSeApagaAlFinal) {
    const Rgb c(1.0f, 0.7f, 0.3f), c2(0.9f, 0.2f, 0.6f);
    // Returns a function that builds the recipe when it is called. The inner lambda copies its
    // values because m, forma, alto and escala are gone once capa returns.
    auto capa = [&](MallaEfecto m, int forma, float alto, float escala) {
        return [=](Efectos& e) {
            LayerRecipe r;
            r.malla = m;
            r.forma = forma;
            r.c = c;
            r.c2 = c2;
            r.fuerza = 1.2f;
            r.crece = 1.4f;
            r.dura = 1.0f;
            r.alto = alto;
            r.escala = escala;
            r.desvanece = 1.4f;
            r.camara = m == MallaEfecto::CUADRO;
            e._capa(r, {0, 0, 0}, 1.0f, {0, 0, -1});
        };
    };
    const Familia familias[] = {
        {"0 cuadro", capa(MallaEfecto::CUADRO, 0, 0.9f, 0.8f), 1.0},
        {"0 anillo", capa(MallaEfecto::ANILLO, 0, 0.4f, 1.0f), 1.0},
        {"0 columna", capa(MallaEfecto::COLUMNA, 0, 0.8f, 0.9f), 1.0},
        {"1 sigilo", capa(MallaEfecto::PLANO, 1, 0.05f, 1.2f), 1.0},
        {"2 corte", capa(MallaEfecto::CUADRO, 2, 0.9f, 0.9f), 1.0},
        {"3 chispa",
         [&](Efectos& e) {
             e.orbitas(8, {0, 0, 0}, c, c2, 0.8f, 0.7f, 1.0f, 0.5f, 0.25f);
         },
         1.0},
        {"4 onda", capa(MallaEfecto::PLANO, 4, 0.05f, 1.0f), 1.0},
        {"5 rayo", capa(MallaEfecto::COLUMNA, 5, 0.8f, 1.2f), 1.0},
        {"6 orbe",
         [&](Efectos& e) {
             e._astro({0, 0, 0}, c, c2, 0.9f, 0.6f, 1.0f, 0.0f);
         },
         1.05},
        {"8 estela",
         [&](Efectos& e) {
             e.estela({0, 0, 0}, {0, 0, 1}, c, c2, 1.4f, 0.5f, 0.0f, 0.55f, 0.0f, false, 1.0f);
         },
         1.0},
        {"9 estallido",
         [&](Efectos& e) {
             e.estallido({0, 0, 0}, c, c2, 1.2f, 0.0f, 9.0f, 0.9f, 1.0f);
         },
         1.0},
        {"10 llama",
         [&](Efectos& e) {
             e.llama({0, 0, 0}, c, c2, 1.4f, 0.0f, 1.0f);
         },
         1.0},
    };
    // Twelve families fill the 4 by 3 sheet exactly; a thirteenth would be pasted below its last
    // row.
    motor::Imagen hoja = motor::Imagen::llena(L * 4, L * 3, 0, 0, 0);
    int i = 0;
    for (const Familia& f : familias) {
        SCOPED_TRACE(f.nombre);
        const motor::Imagen medio = en([&] { f.hacer(*fx); }, f.dura * 0.35);
        const Lectura lm = leer(medio);
        EXPECT_GT(lm.encendidos, 150) << "hardly visible";
        EXPECT_EQ(lm.oscurecidos, 0) << "not additive: it darkens what lies behind";
        // The effect is made again because en() has run the first one out. The picture is taken
        // just before the end, at 0.995 of the life, while the layers should still be drawn: an
        // empty view would say nothing about their fading.
        const motor::Imagen fin = en([&] { f.hacer(*fx); }, f.dura * 0.995);
        EXPECT_LT(leer(fin).maximo, 8) << "still lit at the end of its life";
        pegar(hoja, medio, (i % 4) * L, (i / 4) * L);
        ++i;
    }
    prueba::guardar_foto(hoja, "efectos_familias");
}

TEST_F(EfectosImagen, ElFantasmaDeUnaInvocacionSeVeYSeDesvanece) {
    fx->invocaciones().preparar({"fa_lobo"});
    // The model is an optional asset here: without it the test is skipped, not failed.
    if (!fx->invocaciones().preparado("fa_lobo")) GTEST_SKIP() << "sin models/fa_lobo.glb";
    // Looks from the side at z = -1, the middle between the two points z = 1 and z = -3 given to
    // the summon.
    cam->mirar_desde({2.6f, 1.2f, -0.6f}, {-0.9f, 0.5f, -1.0f});
    auto lobo = [&] {
        fx->invocaciones().invocar("fa_lobo", 1, {-0.9f, 0, 1.0f}, {-0.9f, 0, -3.0f}, {0.85f, 0.9f, 1.0f},
                                   {0.45f, 0.25f, 0.9f}, 1.0f);
    };
    const motor::Imagen medio = en(lobo, 0.4);
    const Lectura lm = leer(medio);
    EXPECT_GT(lm.encendidos, 100);
    EXPECT_EQ(lm.oscurecidos, 0);
    prueba::guardar_foto(medio, "efectos_fantasma");
    EXPECT_LT(leer(en(lobo, 0.999)).maximo, 8);
    // At 0.0 s only the zero step has run, so the summon exists but must not raise a single
    // channel by even one level.
    EXPECT_EQ(leer(en(lobo, 0.0)).maximo, 0) << "a summon starts unseen and fades in";
}

// Checks only that each show is plainly visible 0.12 s after it starts; the eight pictures fill
// the 4 by 2 sheet.
TEST_F(EfectosImagen, LosEspectaculos) {
    cam->mirar_desde({0, 3.0f, 5.5f}, {0, 0.9f, 0});
    motor::Imagen hoja = motor::Imagen::llena(L * 4, L * 2, 0, 0, 0);
    const std::function<void()> shows[] = {
        [&] {
            fx->lanzar("fire", {0, 0, 0}, 1.0f, {0, 0, -1});
        },
        [&] {
            fx->lanzar("thunder", {0, 0, 0});
        },
        [&] {
            fx->lanzar("nova", {0, 0, 0});
        },
        [&] {
            fx->lanzar("slash", {0, 0, 0}, 1.0f, {0.4f, 0, 1});
        },
        [&] {
            fx->poder_lanzado("w_prism", 2, {0, 0, 0}, {0, 0, -1}, "ice");
        },
        [&] {
            fx->poder_impacto("l_emperor", 5, "meteor", {0, 0, 0}, 1.0f, {0, 0, -1}, 0.0f, true);
        },
        [&] {
            fx->poder_aura("g_x", 4, {0, 0, 0});
        },
        [&] {
            fx->subir_nivel({0, 0, 0}, 2);
        },
    };
    int i = 0;
    for (const auto& s : shows) {
        const motor::Imagen im = en(s, 0.12);
        EXPECT_GT(leer(im).encendidos, 150) << i;
        pegar(hoja, im, (i % 4) * L, (i / 4) * L);
        ++i;
    }
    prueba::guardar_foto(hoja, "efectos_shows");
}

// Fire, ice, thunder and curse side by side over a sunlit meadow, through the
// world's tone mapping and glow: where each changes the picture most, the
// colour seen has the hue of its table colours (read as the display colours
// they are), not a pale wash of white or the ground's green.
TEST_F(EfectosImagen, LosTiposSeDistinguenSobreElPradoAlSol) {
    // These settings replace the dark scene of SetUp, but fondo still holds its old grey. That is
    // why this test compares pixels with its own empty picture and does not call leer().
    ent.color_fondo = {0.45f, 0.62f, 0.85f};
    ent.ambiente = glm::vec3(0.3f, 0.32f, 0.35f);
    ent.tonos = motor::MapeoTonos::FILMICO;
    ent.blanco = 3.2f;
    ent.exposicion = 0.95f;
    ent.brillo = true;
    ent.brillo_intensidad = 0.55f;
    ent.brillo_bloom = 0.05f;
    ent.brillo_umbral = 1.05f;
    ent.brillo_mezcla = motor::MezclaBrillo::LUZ_SUAVE;
    auto* sol = raiz->crear<motor::LuzSol>("sol");
    sol->mirar_desde({3, 6, 2}, {0, 0, 0});
    sol->energia = 1.5f;
    auto prado = std::make_shared<motor::MaterialEstandar>();
    prado->editar().albedo = {0.2f, 0.45f, 0.06f, 1.0f};
    auto* suelo = raiz->crear<motor::InstanciaMalla>("prado");
    suelo->poner_malla(motor::Malla::desde(motor::primitivas::plano({40, 40})));
    suelo->poner_material(prado);
    cam->mirar_desde({0, 2.4f, 3.6f}, {0, 0.8f, 0});
    // Drawn once the sun and ground are in place and before any effect, as the pixel by pixel
    // reference for the four kinds.
    const motor::Imagen vacio = dibujar();
    // The ground is a bright grass green, as in the meadow at noon.
    const std::uint8_t* g = vacio.pixel(L / 2, L - 8);
    // Guards the premise: the hues below are meant to stand out against a green ground, so the
    // test stops if the ground is not clearly green.
    ASSERT_GT(g[1], 120);
    ASSERT_GT(g[1], g[0] + 30);

    const char* tipos[] = {"fire", "ice", "thunder", "curse"};
    motor::Imagen hoja = motor::Imagen::llena(L * 4, L, 0, 0, 0);
    std::vector<float> vistos;
    int i = 0;
    for (const char* kind : tipos) {
        SCOPED_TRACE(kind);
        // The recipe supplies both the life that sets the moment of the picture and the two
        // colours expected in it. It stays null when the table lacks the kind, and the assert then
        // ends the test.
        const Efectos::Receta* rec = nullptr;
        for (const auto& r : Efectos::RECETAS())
            if (r.kind == kind) rec = &r;
        ASSERT_TRUE(rec);
        const float vida = 0.3f;
        const motor::Imagen im = en([&] { fx->lanzar(kind, {0, 0, 0}, 1.0f, {0, 0, -1}); }, rec->r.dura * vida);
        pegar(hoja, im, i++ * L, 0);
        // Pixels by how much the effect changed them; the colour seen is the
        // mean of the most changed third.
        std::vector<std::pair<int, glm::vec3>> cambiados;
        for (int y = 0; y < L; ++y)
            for (int x = 0; x < L; ++x) {
                const std::uint8_t* p = im.pixel(x, y);
                const std::uint8_t* q = vacio.pixel(x, y);
                // Sum of the changes of three channels, 765 at most; the limit of 45 is an average
                // of 15 levels per channel. Darker counts as much as brighter here.
                const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
                if (d > 45) cambiados.push_back({d, glm::vec3(p[0], p[1], p[2]) / 255.0f});
            }
        EXPECT_GT(cambiados.size(), 80u) << "hardly visible";
        // Skipping leaves vistos one short, and the size check after the loop then stops the test
        // before a missing hue is read.
        if (cambiados.empty()) continue;
        std::sort(cambiados.begin(), cambiados.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // At least one pixel is taken: with two changed pixels 2 / 3 is 0, and the mean below
        // would divide by zero.
        const std::size_t n = std::max<std::size_t>(1, cambiados.size() / 3);
        glm::vec3 suma(0.0f);
        for (std::size_t k = 0; k < n; ++k) suma += cambiados[k].second;
        const Tono visto = tono(suma / static_cast<float>(n));
        // Smooth step of the sampled share of life: 0.3 gives 0.09 * 2.4 = 0.216, so the expected
        // colour lies about a fifth of the way from c to c2.
        const float k = vida * vida * (3.0f - 2.0f * vida);
        const Tono tabla = tono(glm::mix(rec->r.c, rec->r.c2, k));
        EXPECT_LT(distancia_hue(visto.hue, tabla.hue), 40.0f) << "seen hue " << visto.hue << ", table " << tabla.hue;
        // The limit is relative, so a paler table colour asks for less: a table saturation of 0.8
        // needs more than 0.24 in the picture.
        EXPECT_GT(visto.sat, 0.3f * tabla.sat) << "washed out: saturation " << visto.sat << " of " << tabla.sat;
        vistos.push_back(visto.hue);
    }
    prueba::guardar_foto(hoja, "efectos_tipos_prado");
    // Fire, ice and curse lie far apart on the colour wheel.
    ASSERT_EQ(vistos.size(), 4u);
    // The indices follow tipos: 0 fire, 1 ice, 3 curse. Thunder, index 2, is checked against its
    // own table colours but not against the others.
    EXPECT_GT(distancia_hue(vistos[0], vistos[1]), 90.0f);
    EXPECT_GT(distancia_hue(vistos[0], vistos[3]), 90.0f);
    EXPECT_GT(distancia_hue(vistos[1], vistos[3]), 45.0f);
}

}  // namespace
