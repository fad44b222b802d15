// Decorado: models by graphics level and theme, streaming of big zones and
// grass zones, per-frame budgets, and determinism on the test map. The
// models are the generator's (the build's resource folder).
#include "world/entorno/decorado.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apoyo/captura_log.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::AjustesEntorno;
using velmora::Decorado;
using velmora::Terreno;

namespace {

struct Banco {
    motor::HilosTrabajo hilos{2};
    AjustesEntorno ajustes;
    std::int64_t reloj = 0, paso_reloj = 0;
    std::unique_ptr<Terreno> t = std::make_unique<Terreno>();
    std::unique_ptr<Decorado> d = std::make_unique<Decorado>();

    explicit Banco(std::string_view tema = "meadow", int nivel = 1) {
        ajustes.nivel = nivel;
        ajustes.pasto = nivel == 0 ? 0.0 : (nivel == 1 ? 0.6 : 1.0);
        ajustes.distancia = nivel == 0 ? 58 : (nivel == 1 ? 82 : 115);
        t->poner_hilos(&hilos);
        d->poner_hilos(&hilos);
        d->poner_ajustes([this] { return ajustes; });
        d->poner_reloj_us([this] { return reloj += paso_reloj; });
        t->configurar(velmora::MapaPrueba::generar(256, 256, 20260913, tema),
                      velmora::Temas::colores(velmora::Temas::tema(tema)));
        d->preparar(t.get(), tema);
    }
    ~Banco() {
        d.reset();
        t.reset();
    }
    void colocar_todo() {
        d->frenar();
        for (int i = 0; i < 1000 && d->pedidos() > 0; ++i) d->recoger();
    }
};

// Every transform of every placed node, by node name.
std::map<std::string, std::vector<float>> instancias(const Decorado& d) {
    std::map<std::string, std::vector<float>> r;
    for (std::size_t i = 0; i < d.num_hijos(); ++i) {
        if (auto* m = dynamic_cast<motor::MallaInstanciada*>(d.hijo(i))) r[m->nombre()] = m->transformaciones();
    }
    return r;
}

}  // namespace

TEST(Decorado, ModelsByLevelAndTheme) {
    {
        Banco b("meadow", 0);  // low: no tree set, no detail kinds, far meshes everywhere
        EXPECT_EQ(b.d->modelo("arbol_0"), "arbol_0");
        for (const char* k : velmora::Siembra::SOLO_CON_DETALLE) EXPECT_EQ(b.d->modelo(k), "") << k;
        EXPECT_EQ(b.d->tipos().size(), 7u);
        EXPECT_TRUE(b.d->tiene_malla("arbol_0"));
        EXPECT_FALSE(b.d->tiene_malla_lejos("arbol_0"));  // the "_lod" mesh is the mesh
    }
    {
        Banco b("meadow", 1);
        EXPECT_EQ(b.d->modelo("arbol_0"), "sfa_roble");
        EXPECT_EQ(b.d->modelo("arbol_2"), "sfa_abedul_2");
        EXPECT_EQ(b.d->modelo("arbusto_0"), "arbusto_0");
        EXPECT_EQ(b.d->tipos().size(), 12u);
        EXPECT_TRUE(b.d->tiene_malla_lejos("ph_roca_0"));
        ASSERT_TRUE(b.d->malla_pasto());
    }
    {
        Banco b("snow", 2);
        EXPECT_EQ(b.d->modelo("arbol_0"), "sfa_pino_1");
        Banco movil("snow", 1);
        movil.ajustes.movil = true;
        movil.d->preparar(movil.t.get(), "snow");
        EXPECT_EQ(movil.d->modelo("arbol_0"), "arbol_0");  // phones get the set only at the high level
        movil.ajustes.nivel = 2;
        movil.d->preparar(movil.t.get(), "snow");
        EXPECT_EQ(movil.d->modelo("arbol_0"), "sfa_pino_1");
    }
    {
        Banco b("desert", 2);  // a theme without a tree set
        EXPECT_EQ(b.d->modelo("arbol_0"), "arbol_0");
    }
    {
        Banco b("sea", 1);
        EXPECT_EQ(b.d->modelo("arbol_1"), "sub_alga");
        EXPECT_EQ(b.d->modelo("ph_rama"), "sub_alga");
        EXPECT_EQ(b.d->modelo("arbusto_1"), "sub_coral");
        EXPECT_EQ(b.d->modelo("ph_roca_1"), "ph_roca_1");
    }
}

TEST(Decorado, WarnsOfAModelThatCannotBeLoaded) {
    Banco b;
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    b.d->poner_existe([](const std::string& ruta) { return ruta != "models/ph_rama_lod.glb"; });
    b.d->poner_cargar(
        [](const std::string& ruta) { return ruta == "models/ph_rama.glb" ? nullptr : motor::Modelo::cargar(ruta); });
    b.d->preparar(b.t.get(), "meadow");
    EXPECT_TRUE(log.contiene("[decorado] falta el modelo ph_rama"));
    EXPECT_FALSE(b.d->tiene_malla("ph_rama"));
    EXPECT_EQ(log.contar_prefijo("[decorado]"), 1);
    // A model that does not exist is left out without a word.
    log.vaciar();
    b.d->poner_cargar(nullptr);
    b.d->poner_existe([](const std::string& ruta) { return ruta.find("ph_mata") == std::string::npos; });
    b.d->preparar(b.t.get(), "meadow");
    EXPECT_FALSE(b.d->tiene_malla("ph_mata"));
    EXPECT_EQ(log.contar_prefijo("[decorado]"), 0);
}

TEST(Decorado, ZonesAroundTheHeroNearAndFar) {
    Banco b("meadow", 1);            // view distance 82: radius 3 zones
    b.d->actualizar({128, 0, 128});  // zone (4, 4)
    b.colocar_todo();
    int zonas = 0;
    for (int zz = 0; zz < 8; ++zz)
        for (int zx = 0; zx < 8; ++zx) zonas += b.d->zona(zx, zz) != nullptr;
    EXPECT_EQ(zonas, 7 * 7);  // the whole 7 × 7 square: zones 1 … 7 of the map's 8
    EXPECT_FALSE(b.d->lejos(5, 5));
    EXPECT_TRUE(b.d->lejos(6, 4));
    // Grass: the 21 zones of the 5 × 5 square without corners.
    int pasto = 0;
    for (int zz = 0; zz < 16; ++zz)
        for (int zx = 0; zx < 16; ++zx) pasto += b.d->zona_pasto(zx, zz) != nullptr;
    EXPECT_EQ(pasto, 21);
    // A far zone keeps its far form after the hero walks into it.
    b.d->actualizar({200, 0, 140});  // zone (6, 4)
    b.colocar_todo();
    EXPECT_TRUE(b.d->lejos(6, 4));
    const auto* z = b.d->zona(1, 4);
    EXPECT_EQ(z, nullptr);  // out of the square now
    // Far props cast no shadows; all are visible to the view distance plus 8.
    ASSERT_NE(b.d->zona(6, 4), nullptr);
    for (auto* n : *b.d->zona(6, 4)) {
        EXPECT_FALSE(n->proyecta_sombra()) << n->nombre();
        EXPECT_FLOAT_EQ(n->fin_visibilidad(), 90.0f);
        EXPECT_GT(n->cuenta(), 0u);
    }
    EXPECT_EQ(b.d->cuantas(), static_cast<int>(b.d->num_hijos()));
}

// On a software renderer a near zone's props cast their far mesh's shadow
// and draw the full mesh; a hardware renderer keeps the full mesh's shadow.
TEST(Decorado, EnSoftwareLaZonaCercanaProyectaLaSombraDeSuMallaLejana) {
    for (const bool software : {false, true}) {
        Banco b("meadow", 2);
        b.ajustes.software = software;
        b.d->actualizar({128, 0, 128});
        b.colocar_todo();
        ASSERT_FALSE(b.d->lejos(4, 4));
        ASSERT_NE(b.d->zona(4, 4), nullptr);
        int con_lejana = 0;
        for (auto* n : *b.d->zona(4, 4)) {
            if (!n->proyecta_sombra()) continue;
            const std::string tipo = n->nombre().substr(0, n->nombre().find(' '));
            const bool tiene = b.d->tiene_malla_lejos(tipo);
            EXPECT_EQ(n->sombra_lejos(), software && tiene) << n->nombre();
            if (n->sombra_lejos()) {
                ++con_lejana;
                EXPECT_NE(n->malla_lejos(), n->malla()) << n->nombre();
                EXPECT_FLOAT_EQ(n->desde_lejos(), 0.0f);  // never drawn in the near mesh's place
            }
        }
        if (software) EXPECT_GT(con_lejana, 0);
        else EXPECT_EQ(con_lejana, 0);
    }
}

TEST(Decorado, ALevelChangeTakesEffectWithoutMoving) {
    Banco b("meadow", 2);
    b.d->actualizar({128, 0, 128});
    b.colocar_todo();
    ASSERT_NE(b.d->zona_pasto(8, 8), nullptr);
    // Down to the low level, as the automatic adjustment does.
    Banco baja("meadow", 0);
    b.ajustes = baja.ajustes;
    b.d->actualizar({128, 0, 128});
    b.colocar_todo();
    baja.d->actualizar({128, 0, 128});
    baja.colocar_todo();
    EXPECT_EQ(b.d->zona_pasto(8, 8), nullptr);
    EXPECT_EQ(b.d->cuantas(), baja.d->cuantas());
    EXPECT_EQ(instancias(*b.d), instancias(*baja.d));
    for (const auto& t : baja.d->tipos()) EXPECT_EQ(b.d->modelo(t.tipo), baja.d->modelo(t.tipo)) << t.tipo;
    EXPECT_EQ(b.d->tipos().size(), baja.d->tipos().size());
}

TEST(Decorado, SameMapSameInstancesOnEveryRun) {
    Banco a, b;
    for (Banco* x : {&a, &b}) {
        x->d->actualizar({128, 0, 128});
        x->colocar_todo();
    }
    const auto ia = instancias(*a.d), ib = instancias(*b.d);
    EXPECT_GT(ia.size(), 40u);
    EXPECT_EQ(ia, ib);
}

TEST(Decorado, NoGrassWithoutDensityAndNoDetailAtLow) {
    Banco b("meadow", 0);
    b.d->actualizar({128, 0, 128});
    b.colocar_todo();
    EXPECT_EQ(b.d->zona_pasto(8, 8), nullptr);
    for (std::size_t i = 0; i < b.d->num_hijos(); ++i) {
        const std::string n = b.d->hijo(i)->nombre();
        EXPECT_NE(n.rfind("pasto", 0), 0u) << n;
        EXPECT_NE(n.rfind("ph_rama", 0), 0u) << n;
    }
    // Density falling to 0 while running frees the grass at the next update.
    Banco m("meadow", 1);
    m.d->actualizar({128, 0, 128});
    m.colocar_todo();
    EXPECT_NE(m.d->zona_pasto(8, 8), nullptr);
    m.ajustes.pasto = 0;
    m.d->actualizar({128, 0, 128});
    EXPECT_EQ(m.d->zona_pasto(8, 8), nullptr);
}

TEST(Decorado, BudgetsOnAFakeClockAndTheHurryFlag) {
    Banco b("meadow", 2);
    b.d->actualizar({128, 0, 128});
    b.d->frenar();
    b.paso_reloj = 1000;  // 1 ms a reading
    b.d->recoger();
    // 3 ms for big zones (2 placed), then grass until 4.8 ms from the same start (1 more reading ends big zones).
    int zonas = 0, pasto = 0;
    for (std::size_t i = 0; i < b.d->num_hijos(); ++i) {
        const std::string n = b.d->hijo(i)->nombre();
        (n.rfind("pasto", 0) == 0 ? pasto : zonas) += 1;
    }
    EXPECT_EQ(pasto, 1);
    b.d->apurado = true;
    b.paso_reloj = 0;
    b.d->recoger();
    EXPECT_EQ(b.d->pedidos(), 0);
    EXPECT_TRUE(b.d->apurado);
    b.d->recoger();
    EXPECT_FALSE(b.d->apurado);
}
