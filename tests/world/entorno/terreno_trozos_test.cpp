// Streaming of the ground chunks: the wanted set around a centre, near and
// far subdivisions, the per-frame budget on a fake clock, the hurry flag,
// frenar while tasks run, and placing of late results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "core/acceso_ajustes.h"
#include "core/catalogo/arte.h"
#include "core/quality.h"
#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::AjustesEntorno;
using velmora::Temas;
using velmora::Terreno;

namespace {

// A map of one code (paved floor is flat and cheap to build).
std::vector<std::string> lleno(int w, int h, char c = '5') {
    return std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), c));
}

struct Banco {
    motor::HilosTrabajo hilos{2};
    AjustesEntorno ajustes;
    std::int64_t reloj = 0, paso_reloj = 0;
    std::unique_ptr<Terreno> t = std::make_unique<Terreno>();

    explicit Banco(const std::vector<std::string>& filas, std::string_view tema = "meadow", int w = -1, int h = -1) {
        t->poner_hilos(&hilos);
        t->poner_ajustes([this] { return ajustes; });
        t->poner_reloj_us([this] { return reloj += paso_reloj; });
        t->configurar(apoyo::registro_mapa(filas, w, h, tema), Temas::colores(Temas::tema(tema)));
    }
    ~Banco() { t.reset(); }  // the terrain waits for its tasks before the pool goes
    // Every requested chunk placed.
    void colocar_todo() {
        t->frenar();
        for (int i = 0; i < 1000 && t->pedidos() > 0; ++i) t->recoger();
    }
};

}  // namespace

struct CasoConjunto {
    int w, h;
    float x, z;
    double distancia;
    int esperados;
};

TEST(TerrenoTrozos, WantedSetAroundACentre) {
    const CasoConjunto casos[] = {
        {512, 512, 256, 256, 82, 137}, {512, 512, 256, 256, 115, 225}, {512, 512, 256, 256, 58, 69},
        {512, 512, 256, 256, 46, 37},  {512, 512, 256, 256, 34, 37},   {256, 256, 0, 0, 82, 41},
        {256, 256, 255, 255, 82, 41},  {20, 10, 5, 5, 82, 2},          {256, 256, -500, -500, 82, 0},
        {0, 0, 0, 0, 82, 0},
    };
    for (const auto& c : casos) {
        Banco b(lleno(c.w, c.h), "meadow", c.w, c.h);
        b.ajustes.distancia = c.distancia;
        b.t->actualizar({c.x, 0.0f, c.z});
        EXPECT_EQ(b.t->pedidos(), c.esperados)
            << c.w << "x" << c.h << " at " << c.x << "," << c.z << " d " << c.distancia;
        b.t->frenar();
    }
}

TEST(TerrenoTrozos, TotalChunksAndAnEmptyMapIsReadyAtOnce) {
    EXPECT_EQ(Banco(lleno(256, 256)).t->total_trozos(), 256);
    EXPECT_EQ(Banco(lleno(17, 33)).t->total_trozos(), 6);
    Banco vacio({}, "meadow", 0, 0);
    EXPECT_EQ(vacio.t->total_trozos(), 0);
    vacio.t->actualizar({0, 0, 0});
    vacio.t->recoger();
    EXPECT_GE(vacio.t->cuantos(), std::min(20, vacio.t->total_trozos()));  // the loading screen's test
}

TEST(TerrenoTrozos, MovingWithinAChunkRequestsAndFreesNothing) {
    Banco b(lleno(256, 256));
    b.ajustes.distancia = 34;
    b.t->actualizar({64.5f, 0, 64.5f});
    b.colocar_todo();
    const int n = b.t->cuantos();
    ASSERT_GT(n, 0);
    b.t->actualizar({79.9f, 0, 64.9f});
    EXPECT_EQ(b.t->pedidos(), 0);
    EXPECT_EQ(b.t->cuantos(), n);
    // Into the next chunk: the far column goes, a new one is asked for.
    b.t->actualizar({80.0f, 0, 64.9f});
    EXPECT_GT(b.t->pedidos(), 0);
    EXPECT_LT(b.t->cuantos(), n);
}

TEST(TerrenoTrozos, AShorterViewDistanceFreesChunksWithoutMoving) {
    Banco b(lleno(512, 512), "meadow", 512, 512);
    b.ajustes.distancia = 115;
    b.t->actualizar({256, 0, 256});
    b.colocar_todo();
    ASSERT_EQ(b.t->cuantos(), 225);
    // The graphics level drops: the next frame holds the shorter distance's set.
    b.ajustes.distancia = 58;
    b.t->actualizar({256, 0, 256});
    EXPECT_EQ(b.t->cuantos(), 69);
    EXPECT_EQ(b.t->pedidos(), 0);
    // And back up: the missing ring is asked for at once.
    b.ajustes.distancia = 115;
    b.t->actualizar({256, 0, 256});
    EXPECT_EQ(b.t->pedidos(), 225 - 69);
    b.colocar_todo();
    EXPECT_EQ(b.t->cuantos(), 225);
}

TEST(TerrenoTrozos, NearChunksAreFineFarOnesCoarse) {
    Banco b(lleno(512, 512));
    b.t->actualizar({256, 0, 256});  // chunk (16, 16)
    b.colocar_todo();
    EXPECT_EQ(b.t->subdivisiones(16, 16), 2);
    EXPECT_EQ(b.t->subdivisiones(19, 16), 2);  // squared distance 9
    EXPECT_EQ(b.t->subdivisiones(19, 17), 1);  // 10
    const auto* m = b.t->trozo(16, 16);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->malla()->arreglos(0).num_vertices(), 33u * 33u);
    EXPECT_EQ(m->posicion(), glm::vec3(256, 0, 256));
    EXPECT_FALSE(m->proyecta_sombra());
    EXPECT_TRUE(m->suelo());  // drawn after what stands on it
    // On a phone every chunk is coarse.
    Banco movil(lleno(64, 64));
    movil.ajustes.movil = true;
    movil.t->actualizar({32, 0, 32});
    movil.colocar_todo();
    EXPECT_EQ(movil.t->subdivisiones(2, 2), 1);
}

TEST(TerrenoTrozos, BudgetPerFrameOnAFakeClock) {
    struct Caso {
        bool apurado, movil;
        int por_cuadro;
    };
    // The clock moves 1 ms at every reading; the first reading starts the frame.
    for (const Caso c : {Caso{false, false, 3}, Caso{true, false, 13}, Caso{false, true, 1}}) {
        Banco b(lleno(256, 256));
        b.ajustes.movil = c.movil;
        b.t->actualizar({128, 0, 128});
        b.t->frenar();
        const int pedidos = b.t->pedidos();
        ASSERT_GT(pedidos, 20);
        b.paso_reloj = 1000;
        b.t->apurado = c.apurado;
        b.t->recoger();
        EXPECT_EQ(b.t->cuantos(), c.por_cuadro) << "apurado " << c.apurado << " movil " << c.movil;
        EXPECT_EQ(b.t->pedidos(), pedidos - c.por_cuadro);
    }
}

TEST(TerrenoTrozos, HurryFlagClearsItselfWhenNothingIsLeft) {
    Banco b(lleno(64, 64));
    b.t->apurado = true;
    b.t->actualizar({32, 0, 32});
    b.t->recoger();
    b.t->frenar();
    while (b.t->pedidos() > 0) {
        EXPECT_TRUE(b.t->apurado);
        b.t->recoger();
    }
    b.t->recoger();
    EXPECT_FALSE(b.t->apurado);
}

TEST(TerrenoTrozos, FrenarWaitsForEveryTaskAndFinishedResultsStayReady) {
    Banco b(lleno(512, 512, '0'));  // grass: real relief, slower to build
    b.ajustes.distancia = 115;
    b.t->actualizar({256, 0, 256});
    b.t->frenar();
    const std::size_t listos = b.t->listos();
    EXPECT_EQ(static_cast<int>(listos), b.t->pedidos());  // every task has appended its result
    EXPECT_EQ(b.hilos.pendientes(), 0u);
    b.t->frenar();  // harmless twice
    EXPECT_EQ(b.t->listos(), listos);
    b.colocar_todo();
    EXPECT_EQ(b.t->cuantos(), 225);
}

TEST(TerrenoTrozos, ConfiguringANewMapDropsTheOldResults) {
    Banco b(lleno(512, 512, '0'));
    b.t->actualizar({256, 0, 256});  // tasks still running
    b.t->configurar(apoyo::registro_mapa(lleno(32, 32)), Temas::colores(Temas::tema("meadow")));
    EXPECT_EQ(b.t->listos(), 0u);
    EXPECT_EQ(b.t->pedidos(), 0);
    EXPECT_EQ(b.t->cuantos(), 0);
    b.t->actualizar({16, 0, 16});
    b.colocar_todo();
    EXPECT_EQ(b.t->cuantos(), 4);
    EXPECT_EQ(b.t->trozo(16, 16), nullptr);
}

TEST(TerrenoTrozos, ALateResultIsPlacedThenFreedAtTheNextChunkChange) {
    Banco b(lleno(512, 512));
    b.ajustes.distancia = 34;    // radius 3
    b.t->actualizar({8, 0, 8});  // chunk (0, 0): asks for (3, 0) among others
    b.t->frenar();
    b.t->actualizar({8, 0, 200});  // chunk (0, 12): (3, 0) is no longer wanted
    b.colocar_todo();
    EXPECT_NE(b.t->trozo(3, 0), nullptr);  // placed all the same
    b.t->actualizar({8, 0, 216});
    EXPECT_EQ(b.t->trozo(3, 0), nullptr);
}

TEST(TerrenoTrozos, WaterSurfaceOnlyAboveGroundThemes) {
    auto f = lleno(32, 32, '0');
    for (int y = 4; y < 10; ++y) f[static_cast<std::size_t>(y)].replace(4, 6, "222222");
    for (const char* tema : {"meadow", "sea"}) {
        Banco b(f, tema);
        b.t->actualizar({8, 0, 8});
        b.colocar_todo();
        const auto* m = b.t->trozo(0, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->malla()->num_superficies(), std::string(tema) == "sea" ? 1u : 2u) << tema;
        EXPECT_EQ(m->malla()->material(0), b.t->material_suelo());
        if (m->malla()->num_superficies() > 1) {
            EXPECT_EQ(m->malla()->material(1), b.t->material_agua());
        }
    }
}

// A chunk that draws fewer ground layers gets the ground program that leaves
// the others out; rock needs a slope, paths and paving their UV2 weights.
TEST(TerrenoTrozos, CadaTrozoTomaElSueloDeLasCapasQueUsa) {
    struct Caso {
        std::vector<glm::vec3> normales;
        std::vector<glm::vec2> pesos;
        int capas;
    };
    const glm::vec3 arriba(0, 1, 0), ladera = glm::normalize(glm::vec3(1.0f, 1.2f, 0.0f));
    for (const Caso& c : {Caso{{arriba, arriba}, {{0, 0}, {0, 0}}, 1}, Caso{{arriba, arriba}, {}, 1},
                          Caso{{arriba, arriba}, {{0, 0}, {0, 0.3f}}, 2}, Caso{{arriba, arriba}, {{0.5f, 0}, {0, 0}}, 2},
                          Caso{{arriba, ladera}, {{0, 0}, {0, 0}}, 3}, Caso{{arriba}, {{0, 0}, {0, 0}}, 3},
                          Caso{{arriba * 3.0f, arriba}, {{0, 0}}, 2},
                          Caso{{arriba, arriba}, {{0, 1}, {0, 1}}, velmora::Arte::SOLO_PISO},
                          Caso{{arriba, arriba}, {{0, 1}, {0, 0.5f}}, 2}, Caso{{arriba, ladera}, {{0, 1}, {0, 1}}, 3}}) {
        motor::ArreglosMalla a;
        a.posiciones = {glm::vec3(0.0f), glm::vec3(1.0f)};
        a.normales = c.normales;
        a.uv2 = c.pesos;
        EXPECT_EQ(Terreno::capas_usadas(a), c.capas) << c.normales.size() << " normales, " << c.pesos.size() << " pesos";
    }

    velmora::AjustesEnMemoria ajustes;
    velmora::Arte arte(ajustes);
    for (const auto& [codigo, capas] : {std::pair{'0', 1}, std::pair{'1', 2}, std::pair{'5', velmora::Arte::SOLO_PISO}}) {
        Banco b(lleno(32, 32, codigo));
        b.t->poner_arte(&arte);
        b.t->configurar(apoyo::registro_mapa(lleno(32, 32, codigo)), Temas::colores(Temas::tema("meadow")));
        b.t->actualizar({8, 0, 8});
        b.colocar_todo();
        const auto* m = b.t->trozo(0, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->malla()->material(0), arte.suelo("meadow", capas)) << codigo;
        EXPECT_NE(m->malla()->material(0), b.t->material_suelo()) << codigo;
    }
}

// A ground drawn without relief never reads tangents, so its chunks carry
// none; every other array is the one the relief ground gets.
TEST(TerrenoTrozos, SinRelieveElSueloNoLlevaTangentes) {
    velmora::AjustesEnMemoria ajustes;
    std::vector<motor::ArreglosMalla> suelos;
    for (const bool relieve : {true, false}) {
        velmora::Quality calidad(ajustes);
        calidad.relieve = relieve;
        velmora::Arte arte(ajustes);
        arte.poner_calidad(&calidad);
        Banco b(lleno(32, 32, '0'));
        b.t->poner_arte(&arte);
        b.t->configurar(apoyo::registro_mapa(lleno(32, 32, '0')), Temas::colores(Temas::tema("meadow")));
        b.t->actualizar({8, 0, 8});
        b.colocar_todo();
        const auto* m = b.t->trozo(0, 0);
        ASSERT_NE(m, nullptr);
        suelos.push_back(m->malla()->arreglos(0));
        EXPECT_EQ(suelos.back().tangentes.empty(), !relieve) << relieve;
        EXPECT_TRUE(suelos.back().valido()) << relieve;
    }
    EXPECT_EQ(suelos[0].tangentes.size(), suelos[0].num_vertices());
    EXPECT_EQ(suelos[1].posiciones, suelos[0].posiciones);
    EXPECT_EQ(suelos[1].normales, suelos[0].normales);
    EXPECT_EQ(suelos[1].colores, suelos[0].colores);
    EXPECT_EQ(suelos[1].uv, suelos[0].uv);
    EXPECT_EQ(suelos[1].uv2, suelos[0].uv2);
    EXPECT_EQ(suelos[1].indices, suelos[0].indices);
}
