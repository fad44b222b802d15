// One offscreen picture of every shape family of the effect shader, read
// back: visible in the middle of its life, additive (it only brightens the
// grey behind it) and dark at its end. VELMORA_FOTOS=<folder> also saves a
// sheet of all of them (efectos_familias.png) and the shows (efectos_shows.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "apoyo/guardar_foto.h"
#include "apoyo/escena_3d.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/efectos/efectos.h"
#include "world/efectos/invocaciones.h"

using namespace velmora;

namespace {

constexpr int L = 192;

void pegar(motor::Imagen& hoja, const motor::Imagen& im, int x0, int y0) {
    for (int y = 0; y < im.alto; ++y)
        for (int x = 0; x < im.ancho; ++x) std::copy_n(im.pixel(x, y), 4, hoja.pixel(x0 + x, y0 + y));
}

struct Lectura {
    int encendidos = 0;   // pixels clearly brighter than the background
    int oscurecidos = 0;  // pixels darker than the background (never, when additive)
    int maximo = 0;       // the largest rise of a channel
};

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
            r.oscurecidos += baja > 2;
            r.maximo = std::max(r.maximo, sube);
        }
    return r;
}

class EfectosImagen : public prueba::Escena3D {
protected:
    EfectosImagen() : prueba::Escena3D(L, L) {}
    void SetUp() override {
        prueba::Escena3D::SetUp();
        if (IsSkipped()) return;
        ent.color_fondo = {0.01f, 0.01f, 0.01f};
        ent.ambiente = glm::vec3(0.3f);
        fx = raiz->crear<Efectos>();
        fx->armar();
        ASSERT_TRUE(fx->material_base());
        fx->poner_camara(cam);
        fx->poner_nivel(Efectos::ALTA);
        fx->sembrar(3);
        cam->mirar_desde({0, 1.7f, 2.6f}, {0, 0.75f, 0});
        // The grey of the empty view: what the effects add to.
        fondo = dibujar().pixel(2, 2)[0];
        ASSERT_GT(fondo, 3);
    }
    Lectura leer(const motor::Imagen& im) const { return ::leer(im, fondo); }
    // Makes the effect, runs it to a share of its life, draws.
    motor::Imagen en(const std::function<void()>& hacer, double segundos) {
        hacer();
        fx->avanzar(0.0);
        for (double t = 0.0; t < segundos - 1e-9; t += 1.0 / 120.0) fx->avanzar(std::min(1.0 / 120.0, segundos - t));
        motor::Imagen im = dibujar();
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
    motor::Imagen hoja = motor::Imagen::llena(L * 4, L * 3, 0, 0, 0);
    int i = 0;
    for (const Familia& f : familias) {
        SCOPED_TRACE(f.nombre);
        const motor::Imagen medio = en([&] { f.hacer(*fx); }, f.dura * 0.35);
        const Lectura lm = leer(medio);
        EXPECT_GT(lm.encendidos, 150) << "hardly visible";
        EXPECT_EQ(lm.oscurecidos, 0) << "not additive: it darkens what lies behind";
        const motor::Imagen fin = en([&] { f.hacer(*fx); }, f.dura * 0.995);
        EXPECT_LT(leer(fin).maximo, 8) << "still lit at the end of its life";
        pegar(hoja, medio, (i % 4) * L, (i / 4) * L);
        ++i;
    }
    prueba::guardar_foto(hoja, "efectos_familias");
}

TEST_F(EfectosImagen, ElFantasmaDeUnaInvocacionSeVeYSeDesvanece) {
    fx->invocaciones().preparar({"fa_lobo"});
    if (!fx->invocaciones().preparado("fa_lobo")) GTEST_SKIP() << "sin models/fa_lobo.glb";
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
    EXPECT_EQ(leer(en(lobo, 0.0)).maximo, 0) << "a summon starts unseen and fades in";
}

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

}  // namespace
