// The town: where PlanoCiudad puts walls, towers, houses, ornaments and the
// fountain on a small map record; the missing-model line dropping a model's
// placements and occluders; the near occluder list; the fountain's murmur
// following the camera; and determinism on the test map. The models are the
// generator's (the build's resource folder).
#include "world/entorno/ciudad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "apoyo/captura_log.h"
#include "apoyo/contexto_gl.h"
#include "apoyo/guardar_foto.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/recursos.h"
#include "motor/sonido/clip.h"
#include "world/actores/figura.h"
#include "world/entorno/linea_vista.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/siembra.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::Ciudad;
using velmora::Colocacion;
using velmora::PlanoCiudad;
using velmora::Terreno;

namespace {

constexpr float PI = 3.14159265358979f;

// A 16 × 16 paved map with a wall square from (4, 4) to (11, 11) and one
// stray wall tile in the outer band at (1, 1).
motor::Valor mapa_chico(motor::Valor extra = motor::Valor::nuevo_dic(), char relleno = '5') {
    motor::Valor filas = motor::Valor::nueva_lista();
    for (int y = 0; y < 16; ++y) {
        std::string f(16, relleno);
        for (int x = 0; x < 16; ++x) {
            const bool borde = (x == 4 || x == 11) && y >= 4 && y <= 11;
            const bool arriba = (y == 4 || y == 11) && x >= 4 && x <= 11;
            if (borde || arriba) f[static_cast<std::size_t>(x)] = '8';
        }
        if (y == 1) f[1] = '8';
        filas.agregar(motor::Valor(f));
    }
    motor::Valor m = motor::Valor::de({{"id", "pueblo"}, {"w", 16}, {"h", 16}, {"theme", "meadow"}, {"tiles", filas}});
    for (const std::string& k : extra.claves()) m[k] = extra.obtener(k);
    return m;
}

std::unique_ptr<Terreno> terreno_de(const motor::Valor& mapa) {
    auto t = std::make_unique<Terreno>();
    t->configurar(mapa, velmora::Temas::colores(velmora::Temas::tema(mapa.texto("theme", "meadow"))));
    return t;
}

const std::vector<Colocacion>& de(const PlanoCiudad::Plano& p, std::string_view m) {
    static const std::vector<Colocacion> nada;
    auto it = p.find(m);
    return it == p.end() ? nada : it->second;
}

// A 48-tile town walled from tile 4 to 43, over nine blocks.
motor::Valor mapa_grande() {
    motor::Valor filas = motor::Valor::nueva_lista();
    for (int y = 0; y < 48; ++y) {
        std::string f(48, '5');
        for (int x = 0; x < 48; ++x)
            if (((x == 4 || x == 43) && y >= 4 && y <= 43) || ((y == 4 || y == 43) && x >= 4 && x <= 43))
                f[static_cast<std::size_t>(x)] = '8';
        filas.agregar(motor::Valor(f));
    }
    return motor::Valor::de({{"id", "grande"}, {"w", 48}, {"h", 48}, {"theme", "meadow"}, {"tiles", filas}});
}

bool hay_en(const std::vector<Colocacion>& v, float x, float z) {
    for (const Colocacion& c : v)
        if (std::abs(c.x - x) < 1e-4f && std::abs(c.z - z) < 1e-4f) return true;
    return false;
}

const Colocacion* en(const std::vector<Colocacion>& v, float x, float z) {
    for (const Colocacion& c : v)
        if (std::abs(c.x - x) < 1e-4f && std::abs(c.z - z) < 1e-4f) return &c;
    return nullptr;
}

float azar(int x, int y, int s) { return static_cast<float>(velmora::Siembra::azar(x, y, s)); }

motor::Valor con_adornos() {
    return motor::Valor::de(
        {{"houses",
          motor::Valor::lista_de({motor::Valor::lista_de({6, 6, "e"}), motor::Valor(3), motor::Valor::lista_de({7})})},
         {"deco",
          motor::Valor::lista_de({motor::Valor::lista_de({8, 8, "statue"}), motor::Valor::lista_de({9, 9, "cosa_rara"}),
                                  motor::Valor::lista_de({9, 7, "stall"}), motor::Valor::lista_de({1, 2})})},
         {"fountain", motor::Valor::lista_de({7, 9})}});
}

}  // namespace

TEST(PlanoCiudad, WallsTowersHousesOrnamentsAndFountain) {
    const motor::Valor mapa = mapa_chico(con_adornos());
    auto t = terreno_de(mapa);
    const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
    // Towers on the four corners, wall segments along the sides, nothing in the outer band.
    const auto& torres = de(p, "torre");
    ASSERT_EQ(torres.size(), 4u);
    EXPECT_TRUE(hay_en(torres, 4, 4) && hay_en(torres, 11, 4) && hay_en(torres, 4, 11) && hay_en(torres, 11, 11));
    const auto& muros = de(p, "muro");
    EXPECT_EQ(muros.size(), 24u);
    ASSERT_TRUE(en(muros, 6, 4) && en(muros, 4, 6));
    EXPECT_FLOAT_EQ(en(muros, 6, 4)->giro, 0.0f);    // east and west neighbours
    EXPECT_FLOAT_EQ(en(muros, 4, 6)->giro, PI / 2);  // north and south only
    EXPECT_FALSE(hay_en(muros, 1, 1));
    // Every piece stands 0.04 into the ground.
    for (const auto& [m, v] : p)
        for (const Colocacion& c : v) EXPECT_NEAR(c.y, t->altura(c.x, c.z) - 0.04f, 1e-5f) << m;
    // The one well-formed house stands at the middle of its 3 × 3 block.
    const std::string casa = "casa_" + std::to_string(static_cast<int>(std::floor(azar(6, 6, 77) * 3)) % 3);
    ASSERT_EQ(de(p, casa).size(), 1u);
    EXPECT_TRUE(hay_en(de(p, casa), 7, 7));
    EXPECT_FLOAT_EQ(de(p, casa)[0].giro, std::floor(azar(6, 6, 91) * 4) * PI / 2);  // the letter is ignored
    // Ornaments: a statue, an unknown kind as a crate, the stall; the short entry skipped.
    ASSERT_EQ(de(p, "ph_estatua").size(), 1u);
    EXPECT_NEAR(de(p, "ph_estatua")[0].escala, 0.9f + 0.25f * azar(8, 8, 71), 1e-5f);
    EXPECT_NEAR(de(p, "ph_estatua")[0].giro, azar(8, 8, 63) * 2 * PI, 1e-5f);
    EXPECT_TRUE(hay_en(de(p, "cajon"), 9, 9));
    EXPECT_TRUE(hay_en(de(p, "puesto"), 9, 7));
    ASSERT_EQ(de(p, "fuente").size(), 1u);
    EXPECT_TRUE(hay_en(de(p, "fuente"), 7.5f, 9));
}

// Rows that do not cover the map's size: past them every position reads as
// wall, but no wall piece stands there, so the town costs what its rows do.
TEST(PlanoCiudad, WhereTheRowsEndNoWallIsBuilt) {
    motor::Valor mapa = mapa_chico();
    mapa["w"] = 1000;
    mapa["h"] = 1000;
    auto t = terreno_de(mapa);
    const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
    EXPECT_EQ(de(p, "torre").size(), 4u);
    EXPECT_EQ(de(p, "muro").size(), 24u);
    EXPECT_EQ(t->casilla(500, 500), velmora::codigo(velmora::Casilla::MURALLA))
        << "the missing rows still read as wall";

    motor::Valor sin_filas =
        motor::Valor::de({{"id", "vacio"}, {"w", 1000}, {"h", 1000}, {"tiles", motor::Valor::nueva_lista()}});
    auto vacio = terreno_de(sin_filas);
    EXPECT_TRUE(PlanoCiudad::trazar(*vacio, sin_filas, false).empty());
}

TEST(PlanoCiudad, RealisticSetReplacesHousesStallsAndTowers) {
    const motor::Valor mapa = mapa_chico(con_adornos());
    auto t = terreno_de(mapa);
    const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, true);
    EXPECT_EQ(de(p, "torre").size(), 0u);
    EXPECT_EQ(de(p, "sfc_torre_c").size(), 4u);
    const std::string casa(PlanoCiudad::CASAS_SF()[static_cast<std::size_t>(std::floor(azar(6, 6, 53) * 6)) % 6]);
    ASSERT_EQ(de(p, casa).size(), 1u);
    EXPECT_FLOAT_EQ(de(p, casa)[0].giro, PI / 2);  // facing "e"
    const std::string puesto(PlanoCiudad::PUESTOS_SF()[static_cast<std::size_t>(std::floor(azar(9, 7, 29) * 3)) % 3]);
    ASSERT_TRUE(hay_en(de(p, puesto), 9, 7));
    EXPECT_FLOAT_EQ(en(de(p, puesto), 9, 7)->escala, 1.0f);
    EXPECT_FLOAT_EQ(en(de(p, puesto), 9, 7)->giro, azar(9, 7, 31) < 0.5f ? 0.0f : PI);
    EXPECT_EQ(de(p, "ph_estatua").size(), 1u);  // no replacement: the prop stays
}

TEST(PlanoCiudad, WithoutOrnamentsTheFountainStandsInTheMiddleOfThePavedFloor) {
    {
        const motor::Valor mapa = mapa_chico();
        auto t = terreno_de(mapa);
        const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
        ASSERT_EQ(de(p, "fuente").size(), 1u);
        // The mean of the paved tiles of this map (walls are not paved).
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (t->casilla(x, y) == 5) sx += x, sy += y, ++n;
        EXPECT_TRUE(hay_en(de(p, "fuente"), static_cast<float>(sx / n), static_cast<float>(sy / n)));
    }
    {
        // No paved tile: neither fountain nor props.
        const motor::Valor mapa = mapa_chico(motor::Valor::nuevo_dic(), '0');
        auto t = terreno_de(mapa);
        const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
        for (const char* m : {"fuente", "farol", "puesto", "barril", "cajon"}) EXPECT_EQ(de(p, m).size(), 0u) << m;
    }
}

// A fountain at the edges of what a number can say stands within the
// coordinates' bound, a finite place whose town block is a plain integer.
TEST(PlanoCiudad, AFountainFarBeyondTheMapIsHeldWithinTheBound) {
    struct Caso {
        const char* json;
        float x, z;
    };
    const Caso casos[] = {
        {"[1.0e66, 9]", 1.0e7f + 0.5f, 9.0f},
        {"[-1.0e300, 9]", -1.0e7f + 0.5f, 9.0f},
        {"[7, 1.7e308]", 7.5f, 1.0e7f},
        {"[9223372036854775807, -9223372036854775808]", 1.0e7f + 0.5f, -1.0e7f},
    };
    for (const Caso& c : casos) {
        motor::Valor extra = motor::Valor::nuevo_dic();
        extra["fountain"] = motor::Valor::desde_json(c.json);
        extra["deco"] =
            motor::Valor::desde_json(R"([[8, 8, "statue"]])");  // a record with ornaments places its fountain
        const motor::Valor mapa = mapa_chico(extra);
        auto t = terreno_de(mapa);
        const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
        ASSERT_EQ(de(p, "fuente").size(), 1u) << c.json;
        const Colocacion& f = de(p, "fuente")[0];
        EXPECT_FLOAT_EQ(f.x, c.x) << c.json;
        EXPECT_FLOAT_EQ(f.z, c.z) << c.json;
        EXPECT_TRUE(std::isfinite(f.y)) << c.json;
        EXPECT_EQ(Ciudad::bloque_de(f.x), static_cast<int>(std::floor(c.x / Ciudad::LADO_BLOQUE))) << c.json;
    }
}

TEST(PlanoCiudad, TheLabyrinthsWallTilesGetNoTownWalls) {
    const motor::Valor mapa = mapa_chico(motor::Valor::de({{"id", "laberinto"}}));
    auto t = terreno_de(mapa);
    const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
    EXPECT_TRUE(de(p, "torre").empty());
    EXPECT_TRUE(de(p, "muro").empty());
    EXPECT_EQ(de(p, "fuente").size(), 1u) << "the rest of the town as on any map";
}

TEST(PlanoCiudad, ArenaLayoutFromHouseTiles) {
    // A plus of house tiles on grass: the middle has four house neighbours (none free).
    motor::Valor filas = motor::Valor::nueva_lista();
    for (int y = 0; y < 9; ++y) {
        std::string f(9, '0');
        if (y == 4) f = "000666000";
        if (y == 3 || y == 5) f[4] = '6';
        if (y == 7) f[7] = '6';  // lone house tile: four free neighbours
        filas.agregar(motor::Valor(f));
    }
    const motor::Valor mapa = motor::Valor::de({{"w", 9},
                                                {"h", 9},
                                                {"theme", "arena"},
                                                {"tiles", filas},
                                                {"houses", motor::Valor::lista_de({motor::Valor::lista_de({1, 1})})}});
    auto t = terreno_de(mapa);
    const PlanoCiudad::Plano p = PlanoCiudad::trazar(*t, mapa, false);
    EXPECT_TRUE(hay_en(de(p, "ph_estatua"), 7, 7));
    EXPECT_FALSE(hay_en(de(p, "ph_estatua"), 4, 4));
    EXPECT_FALSE(hay_en(de(p, "torre"), 4, 4));  // no free neighbour: nothing
    // Arm ends have three free neighbours: towers.
    EXPECT_TRUE(hay_en(de(p, "torre"), 3, 4) && hay_en(de(p, "torre"), 4, 3));
    // Houses and fountain are not placed on an arena.
    for (const char* m : {"casa_0", "casa_1", "casa_2", "fuente"}) EXPECT_EQ(de(p, m).size(), 0u) << m;
}

TEST(PlanoCiudad, TheTestMapGivesTheSameTownEveryTime) {
    const motor::Valor mapa = velmora::MapaPrueba::generar(128, 128);
    auto t = terreno_de(mapa);
    const PlanoCiudad::Plano a = PlanoCiudad::trazar(*t, mapa, true), b = PlanoCiudad::trazar(*t, mapa, true);
    ASSERT_EQ(a.size(), b.size());
    std::size_t n = 0;
    for (const auto& [m, v] : a) {
        const auto& w = b.at(m);
        ASSERT_EQ(v.size(), w.size()) << m;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].x, w[i].x);
            EXPECT_EQ(v[i].z, w[i].z);
            EXPECT_EQ(v[i].giro, w[i].giro);
            EXPECT_EQ(v[i].escala, w[i].escala);
        }
        n += v.size();
    }
    EXPECT_GT(de(a, "sfc_torre_c").size() + de(a, "muro").size(), 40u);  // a walled town
    EXPECT_EQ(de(a, "fuente").size(), 1u);
    EXPECT_GT(n, 100u);
}

TEST(PlanoCiudad, HashValues) {
    EXPECT_DOUBLE_EQ(velmora::Siembra::azar(0, 0, 0), 0.0);
    EXPECT_NEAR(velmora::Siembra::azar(1, 0, 0), 0.26506204813855583, 1e-12);
    EXPECT_NEAR(velmora::Siembra::azar(10, 20, 77), 0.6388408347749568, 1e-12);
}

// ------------------------------------------------------------------ the node

namespace {

struct Pueblo {
    std::unique_ptr<Terreno> t;
    Ciudad c;
    std::string falta;  // a model that does not load
    velmora::AjustesEntorno ajustes;
    explicit Pueblo(const motor::Valor& mapa, std::string sin = "", int nivel = 0) : falta(std::move(sin)) {
        t = terreno_de(mapa);
        ajustes.nivel = nivel;
        c.poner_ajustes([this] { return ajustes; });
        c.poner_arte(nullptr);
        c.poner_existe([this](const std::string& r) {
            if (!falta.empty() && r == "models/" + falta + ".glb") return false;
            return motor::Recursos::global().existe(r);
        });
        c.poner_clip([](const std::string&) {
            motor::Clip::Pcm pcm;
            pcm.canales = 1;
            pcm.frecuencia = 22050;
            pcm.muestras.assign(2205, 0);
            return motor::Clip::desde_pcm(std::move(pcm));
        });
        c.hacer_figura = [](const std::string& n, const std::string&) { return std::make_unique<velmora::Figura>(n); };
        c.armar(t.get(), mapa);
    }
};

}  // namespace

TEST(Ciudad, AMissingModelIsLoggedAndDropsItsPlacementsAndOccluders) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    const motor::Valor mapa = mapa_chico(con_adornos());
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    Pueblo todo(mapa);
    EXPECT_EQ(log.contar_prefijo("[ciudad] falta el modelo"), 0);
    ASSERT_NE(todo.c.malla("torre"), nullptr);
    EXPECT_EQ(todo.c.malla("torre")->cuenta(), 4u);
    EXPECT_EQ(todo.c.malla("muro")->cuenta(), 24u);
    const std::size_t oclusores = todo.c.oclusores().size();

    Pueblo sin_torre(mapa, "torre");
    EXPECT_EQ(log.contar("[ciudad] falta el modelo torre"), 1);
    EXPECT_EQ(sin_torre.c.malla("torre"), nullptr);
    EXPECT_NE(sin_torre.c.malla("muro"), nullptr);
    EXPECT_EQ(sin_torre.c.oclusores().size(), oclusores - 4);
    EXPECT_EQ(sin_torre.c.cuantos(), todo.c.cuantos() - 4);

    // Without the fountain's stone its water still runs.
    Pueblo sin_fuente(mapa, "fuente");
    EXPECT_EQ(sin_fuente.c.malla("fuente"), nullptr);
    EXPECT_EQ(sin_fuente.c.aguas().size(), 1u);
    EXPECT_EQ(sin_fuente.c.aguas()[0]->num_hijos(), 5u);  // two discs, three veils
}

TEST(Ciudad, EachModelIsOneInstancedMeshAndRebuildsReplaceTheTown) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    Pueblo p(mapa_chico(con_adornos()));
    const motor::MallaInstanciada* m = p.c.malla("muro");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->material() != nullptr);                        // a recipe material
    EXPECT_TRUE(p.c.malla("ph_estatua")->material() == nullptr);  // its own materials
    const std::size_t hijos = p.c.num_hijos();
    p.c.armar(p.t.get(), mapa_chico(con_adornos()));
    EXPECT_EQ(p.c.num_hijos(), hijos);
    const motor::Valor pasto = mapa_chico(motor::Valor::nuevo_dic(), '0');
    p.t->configurar(pasto, velmora::Temas::colores(velmora::Temas::tema("meadow")));
    p.c.armar(p.t.get(), pasto);
    EXPECT_EQ(p.c.malla("fuente"), nullptr);
    EXPECT_TRUE(p.c.aguas().empty());
    EXPECT_FALSE(p.c.hay_murmullo());  // no fountain, no sound
}

TEST(Ciudad, ALevelChangePlacesThePropsAgainAndKeepsTheFiguresAndAddedOccluders) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    const motor::Valor mapa = mapa_chico(con_adornos());
    Pueblo p(mapa, "", 0);
    p.c.sumar_tapa(50, 50, 2, 3);
    const std::size_t figuras = p.c.figuras().size();
    ASSERT_FALSE(p.c.realista_armada());
    ASSERT_NE(p.c.malla("torre"), nullptr);
    p.c.seguir_nivel();  // nothing changed: nothing is placed again
    const motor::MallaInstanciada* torre = p.c.malla("torre");
    EXPECT_EQ(torre, p.c.malla("torre"));

    p.ajustes.nivel = 1;
    p.c.seguir_nivel();
    Pueblo media(mapa, "", 1);
    EXPECT_TRUE(p.c.realista_armada());
    EXPECT_EQ(p.c.malla("torre"), nullptr);
    EXPECT_EQ(p.c.cuantos(), media.c.cuantos());
    ASSERT_EQ(p.c.oclusores().size(), media.c.oclusores().size() + 1);
    EXPECT_FLOAT_EQ(p.c.oclusores().back().x, 50.0f);  // added after the build: kept
    EXPECT_EQ(p.c.figuras().size(), figuras);

    // Shadows off at the same model set: every prop follows.
    p.ajustes.sombras = false;
    p.c.seguir_nivel();
    ASSERT_NE(p.c.malla("muro"), nullptr);
    EXPECT_FALSE(p.c.malla("muro")->proyecta_sombra());
    EXPECT_EQ(p.c.cuantos(), media.c.cuantos());
}

TEST(Ciudad, NearOccludersAreRefreshedEveryTwoUnitsOrAfterAnAddedOne) {
    Pueblo p(mapa_chico());
    p.c.sumar_tapa(50, 50, 2, 3);
    p.c.acercar_tapan({30, 0, 50});  // 20 away: not near
    EXPECT_FALSE(p.c.tapa({50.5f, 1.0f, 50.5f}));
    p.c.acercar_tapan({40, 0, 50});  // moved 10: refreshed, 10 away: near
    EXPECT_TRUE(p.c.tapa({50.5f, 1.0f, 50.5f}));
    EXPECT_FALSE(p.c.tapa({50.5f, 3.5f, 50.5f}));  // above its top
    EXPECT_FALSE(p.c.tapa({52.5f, 1.0f, 50.0f}));  // outside its radius
    p.c.acercar_tapan({28, 0, 50});                // 12 away: no longer near
    EXPECT_FALSE(p.c.tapa({50.5f, 1.0f, 50.5f}));
    p.c.acercar_tapan({29.5f, 0, 50});  // moved less than 2: the list is kept
    p.c.sumar_tapa(35, 50, 1, 9);
    EXPECT_FALSE(p.c.tapa({35, 1, 50}));
    p.c.acercar_tapan({29.5f, 0, 50});  // the same point, but an occluder was added
    EXPECT_TRUE(p.c.tapa({35, 1, 50}));
}

TEST(Ciudad, TheMurmurFollowsTheCameraAndFadesAtItsOwnPace) {
    const motor::Valor mapa = mapa_chico(con_adornos());
    Pueblo p(mapa);
    ASSERT_TRUE(p.c.hay_murmullo());
    const glm::vec3 f = p.c.punto_murmullo();
    EXPECT_NEAR(f.x, 7.5f, 1e-5f);
    motor::Camara3D cam;
    cam.mirar_desde(f + glm::vec3(0, 0, 23), f);
    p.c.camara = [&cam] { return &cam; };
    p.c.volumen_efectos = [] { return 1.0; };
    p.c.ambiente = [] { return true; };
    for (int i = 0; i < 20; ++i) p.c.murmurar(0.1);
    EXPECT_NEAR(p.c.volumen_murmullo(), (30.0 - 23.0) / 14.0 * 0.55, 1e-6);  // 0.275
    EXPECT_TRUE(p.c.murmullo_sonando());
    // Turned away: down by 0.8 a second.
    cam.mirar_desde(f + glm::vec3(0, 0, 23), f + glm::vec3(0, 0, 50));
    p.c.murmurar(0.1);
    EXPECT_NEAR(p.c.volumen_murmullo(), 0.275 - 0.08, 1e-6);
    for (int i = 0; i < 4; ++i) p.c.murmurar(0.1);
    EXPECT_FALSE(p.c.murmullo_sonando());
    // Ambience off: silence even on screen.
    cam.mirar_desde(f + glm::vec3(0, 0, 10), f);
    p.c.ambiente = [] { return false; };
    for (int i = 0; i < 10; ++i) p.c.murmurar(0.1);
    EXPECT_EQ(p.c.volumen_murmullo(), 0.0);
}

TEST(Ciudad, ABigTownIsSplitIntoBlocksThatCoverOnlyTheirOwnTiles) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    // The ring crosses eight of the nine blocks.
    const motor::Valor mapa = mapa_grande();
    Pueblo p(mapa);
    const PlanoCiudad::Plano plano = PlanoCiudad::trazar(*p.t, mapa, false);
    ASSERT_FALSE(de(plano, "muro").empty());
    EXPECT_EQ(p.c.cuantos("muro"), static_cast<int>(de(plano, "muro").size()));
    EXPECT_EQ(p.c.cuantos("torre"), 4);

    int muros = 0;
    for (std::size_t i = 0; i < p.c.num_hijos(); ++i) {
        const auto* m = dynamic_cast<const motor::MallaInstanciada*>(p.c.hijo(i));
        if (!m || m->nombre() != "ciudad muro") continue;
        ++muros;
        const motor::CajaEjes caja = m->caja_global();
        EXPECT_LE(caja.max.x - caja.min.x, Ciudad::LADO_BLOQUE + 1.5f);
        EXPECT_LE(caja.max.z - caja.min.z, Ciudad::LADO_BLOQUE + 1.5f);
    }
    EXPECT_EQ(muros, 8);
}

// A piece with a far version draws it for a block beyond the level's range
// and the full piece within it; a piece of its own materials keeps its look
// and, on a software renderer, only casts the far version's shadow.
TEST(Ciudad, UnBloqueLejanoDibujaLaVersionLejanaYElCercanoLaEntera) {
    if (!motor::Recursos::global().existe("models/muro_lod.glb")) GTEST_SKIP() << "sin modelos generados";
    const motor::Valor mapa = mapa_chico(con_adornos());
    for (const bool software : {false, true})
        for (int nivel = 0; nivel <= 2; ++nivel) {
            Pueblo p(mapa, "", 0);
            p.ajustes.nivel = nivel;
            p.ajustes.software = software;
            p.c.seguir_nivel();
            const float rango = Ciudad::rango_lejos(nivel);
            EXPECT_FLOAT_EQ(rango, Ciudad::LEJOS[static_cast<std::size_t>(nivel)]);
            motor::MallaInstanciada* m = p.c.malla("muro");
            ASSERT_NE(m, nullptr);
            ASSERT_NE(m->malla_lejos(), nullptr);
            EXPECT_FLOAT_EQ(m->desde_lejos(), rango);
            EXPECT_EQ(m->sombra_lejos(), software);
            // One part, and fewer triangles than the full wall.
            EXPECT_EQ(m->malla_lejos()->num_superficies(), 1u);
            EXPECT_LT(m->malla_lejos()->num_elementos(0), m->malla()->num_elementos(0));
            const motor::CajaEjes caja = m->caja_global();
            auto dibuja = [&](float desde_caja) {
                motor::ColaRender cola;
                cola.camara = glm::vec3(caja.max.x + desde_caja, caja.centro().y, caja.centro().z);
                m->recolectar(cola);
                return cola.elementos().at(0).malla;
            };
            EXPECT_EQ(dibuja(rango - 0.5f), m->malla().get()) << nivel;
            EXPECT_EQ(dibuja(rango + 0.5f), m->malla_lejos().get()) << nivel;

            // Own materials: the far version only where it casts the shadow.
            int propias = 0;
            for (std::string_view modelo : PlanoCiudad::MODELOS()) {
                const motor::MallaInstanciada* e = p.c.malla(modelo);
                if (!e || !PlanoCiudad::materiales_propios(modelo)) continue;
                ++propias;
                EXPECT_EQ(e->malla_lejos() != nullptr, software) << modelo << " " << nivel;
                EXPECT_FLOAT_EQ(e->desde_lejos(), 0.0f) << modelo;
                EXPECT_EQ(e->sombra_lejos(), software) << modelo;
            }
            EXPECT_GT(propias, 0) << nivel;
        }
}

// A tower between the camera and the hero fades to its see-through goal at
// its own pace, and only it; when the hero steps out from behind, it comes
// back. The fade reaches the tower's instance as its colour's alpha.
TEST(Ciudad, WhatStandsBetweenTheCameraAndTheHeroFades) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    Pueblo p(mapa_chico(con_adornos()));
    const motor::MallaInstanciada* torres = p.c.malla("torre");
    ASSERT_NE(torres, nullptr);
    // The tower occluders come in the plan's order: find the first tower's.
    const auto& tapan = p.c.oclusores();
    std::size_t k = tapan.size();
    for (std::size_t i = 0; i < tapan.size(); ++i)
        if (std::fabs(tapan[i].x - torres->transformaciones()[3]) < 1e-4f &&
            std::fabs(tapan[i].z - torres->transformaciones()[11]) < 1e-4f)
            k = i;
    ASSERT_LT(k, tapan.size());
    const velmora::Oclusor t = tapan[k];
    motor::Camara3D cam;
    glm::vec3 heroe(t.x, 1.0f, t.z - t.radio - 3.0f);  // just behind the tower
    cam.mirar_desde({t.x, t.arriba + 2.0f, t.z + t.radio + 8.0f}, heroe);
    p.c.camara = [&cam] { return &cam; };
    p.c.heroe = [&heroe] { return std::optional<glm::vec3>(heroe); };
    p.c.velar(0.1);
    EXPECT_NEAR(p.c.transparencia(k), 0.25f, 1e-5f) << "2.5 a second";
    for (int i = 0; i < 10; ++i) p.c.velar(0.1);
    EXPECT_FLOAT_EQ(p.c.transparencia(k), Ciudad::VELO_META);
    EXPECT_NEAR(torres->color_instancia(0).a, 1.0f - Ciudad::VELO_META, 1e-5f);
    for (std::size_t i = 0; i < tapan.size(); ++i) {
        if (i != k && !velmora::LineaVista::corta(tapan[i], cam.posicion_global(), heroe)) {
            EXPECT_EQ(p.c.transparencia(i), 0.0f) << "occluder " << i << " is not in the way";
        }
    }
    // Out from behind, beside the tower: it comes back.
    heroe.x += t.radio + 6.0f;
    cam.mirar_desde({heroe.x, t.arriba + 2.0f, t.z + t.radio + 8.0f}, heroe);
    for (int i = 0; i < 10; ++i) p.c.velar(0.1);
    EXPECT_EQ(p.c.transparencia(k), 0.0f);
    EXPECT_FLOAT_EQ(torres->color_instancia(0).a, 1.0f);
}

// In a town split into blocks, each corner tower in turn stands between the
// camera and the hero: the fade reaches the instance of that very piece in
// its own block's mesh, and every instance of every block shows the
// transparency of the occluder standing where it stands.
TEST(Ciudad, TheFadeReachesThePieceInItsOwnBlock) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    Pueblo p(mapa_grande());
    const auto& tapan = p.c.oclusores();
    std::vector<const motor::MallaInstanciada*> piezas;
    for (std::size_t i = 0; i < p.c.num_hijos(); ++i)
        if (const auto* m = dynamic_cast<const motor::MallaInstanciada*>(p.c.hijo(i)))
            if (m->nombre().rfind("ciudad ", 0) == 0) piezas.push_back(m);
    motor::Camara3D cam;
    glm::vec3 heroe(0.0f);
    p.c.camara = [&cam] { return &cam; };
    p.c.heroe = [&heroe] { return std::optional<glm::vec3>(heroe); };
    int torres = 0;
    for (std::size_t k = 0; k < tapan.size(); ++k) {
        const velmora::Oclusor t = tapan[k];
        bool torre = false;  // the occluder of a tower instance
        for (const motor::MallaInstanciada* m : piezas)
            for (std::size_t j = 0; m->nombre() == "ciudad torre" && j < m->cuenta(); ++j)
                torre |= std::fabs(m->transformaciones()[j * 12 + 3] - t.x) < 1e-4f &&
                         std::fabs(m->transformaciones()[j * 12 + 11] - t.z) < 1e-4f;
        if (!torre) continue;
        ++torres;
        // From outside the corner toward the middle of the town.
        const glm::vec2 dentro = glm::normalize(glm::vec2(24.0f - t.x, 24.0f - t.z));
        heroe = glm::vec3(t.x + dentro.x * (t.radio + 1.5f), 1.0f, t.z + dentro.y * (t.radio + 1.5f));
        cam.mirar_desde({t.x - dentro.x * (t.radio + 8.0f), t.arriba + 1.0f, t.z - dentro.y * (t.radio + 8.0f)}, heroe);
        for (int i = 0; i < 12; ++i) p.c.velar(0.1);
        ASSERT_FLOAT_EQ(p.c.transparencia(k), Ciudad::VELO_META) << "tower " << k;
        int vistas = 0;
        for (const motor::MallaInstanciada* m : piezas)
            for (std::size_t j = 0; j < m->cuenta(); ++j) {
                const float x = m->transformaciones()[j * 12 + 3], z = m->transformaciones()[j * 12 + 11];
                float esperado = 1.0f;
                for (std::size_t o = 0; o < tapan.size(); ++o)
                    if (std::fabs(tapan[o].x - x) < 1e-4f && std::fabs(tapan[o].z - z) < 1e-4f)
                        esperado = 1.0f - p.c.transparencia(o);
                EXPECT_FLOAT_EQ(m->color_instancia(j).a, esperado)
                    << m->nombre() << " #" << j << " at " << x << "," << z;
                vistas += m->color_instancia(j).a < 1.0f && std::fabs(x - t.x) < 1e-4f && std::fabs(z - t.z) < 1e-4f;
            }
        EXPECT_EQ(vistas, 1) << "the tower's own instance fades";
    }
    EXPECT_EQ(torres, 4);
}

// Drawn on the GPU: a hero (a magenta block) standing behind a corner tower
// and its walls is hidden from the camera, and seen through them once they
// have faded.
TEST(Ciudad, ElHeroeTrasUnaTorreSeVeCuandoLaTorreSeDesvanece) {
    if (!motor::Recursos::global().existe("models/muro.glb")) GTEST_SKIP() << "sin modelos generados";
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    Pueblo p(mapa_chico(con_adornos()));
    const motor::MallaInstanciada* torres = p.c.malla("torre");
    ASSERT_NE(torres, nullptr);
    const velmora::Oclusor* t = nullptr;
    for (const velmora::Oclusor& o : p.c.oclusores())
        if (std::fabs(o.x - torres->transformaciones()[3]) < 1e-4f &&
            std::fabs(o.z - torres->transformaciones()[11]) < 1e-4f)
            t = &o;
    ASSERT_TRUE(t);
    const float suelo = torres->transformaciones()[7];
    glm::vec3 heroe(t->x, suelo + 1.0f, t->z - t->radio - 1.0f);
    auto marca = std::make_shared<motor::MaterialEstandar>();
    marca->editar().albedo = {1, 0, 1, 1};
    marca->editar().sin_sombreado = true;
    auto* cuerpo = p.c.crear<motor::InstanciaMalla>("heroe");
    cuerpo->poner_malla(motor::Malla::desde(motor::primitivas::caja({0.7f, 1.8f, 0.7f})));
    cuerpo->poner_material(marca);
    cuerpo->poner_posicion(heroe);
    p.c.crear<motor::LuzSol>("sol")->mirar_desde({3, 8, 4}, {0, 0, 0});
    auto* cam = p.c.crear<motor::Camara3D>("camara");
    cam->mirar_desde({t->x + 1.0f, suelo + 0.6f * (t->arriba - suelo), t->z + t->radio + 9.0f}, heroe);
    p.c.camara = [cam] { return cam; };
    p.c.heroe = [&heroe] { return std::optional<glm::vec3>(heroe); };
    motor::Renderizador3D r;
    ASSERT_TRUE(r.iniciar());
    auto vista = motor::VistaTextura::crear(256, 192);
    ASSERT_TRUE(vista);
    motor::Entorno3D ent;
    ent.color_fondo = {0.4f, 0.55f, 0.8f};
    ent.ambiente = glm::vec3(0.5f);
    auto dibujar = [&] {
        r.dibujar_en(*vista, p.c, *cam, ent, {});  // the first draw settles the transforms
        r.dibujar_en(*vista, p.c, *cam, ent, {});
        auto im = vista->leer();
        EXPECT_TRUE(im);
        return im ? *im : motor::Imagen{};
    };
    const motor::Imagen tapado = dibujar();
    for (int i = 0; i < 12; ++i) p.c.velar(0.1);
    const motor::Imagen visto = dibujar();
    // Without the town's pieces: the whole block.
    for (std::string_view m : PlanoCiudad::MODELOS())
        if (motor::MallaInstanciada* pieza = p.c.malla(m)) pieza->poner_visible(false);
    const motor::Imagen libre = dibujar();
    prueba::guardar_hoja("ciudad_torre_desvanecida", {&tapado, &visto, &libre});
    const int entero = prueba::contar_magenta(libre);
    ASSERT_GT(entero, 100) << "the block in the open";
    EXPECT_LT(prueba::contar_magenta(tapado), entero / 10) << "behind the tower it is hidden";
    EXPECT_GT(prueba::contar_magenta(visto), entero / 3) << "seen through the faded pieces";
}
