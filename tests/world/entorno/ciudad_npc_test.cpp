// The town's NPCs: figures on the map's spots (records only), picking within
// 70 pixels with ties to the first in list order and nothing behind the
// camera, the hidden errand NPC seen only within 40 units, kept while its
// key stays and replaced by a new key, and the cards of visible figures.
// The bodies are plain figures: the picking reads only their positions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "motor/escena3d/camara3d.h"
#include "world/actores/figura.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/nombre_llano.h"
#include "world/entorno/siembra.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::Ciudad;
using velmora::Terreno;

namespace {

constexpr float PI = 3.14159265358979f;

motor::Valor npc(int id, int x, int y, const char* rol = "smith") {
    return motor::Valor::de({{"id", id}, {"x", x}, {"y", y}, {"role", rol}, {"type", "shop"}});
}

struct Plaza {
    std::unique_ptr<Terreno> t = std::make_unique<Terreno>();
    Ciudad c;
    bool con_modelos = true;
    explicit Plaza(const motor::Valor& npcs) {
        motor::Valor filas = motor::Valor::nueva_lista();
        for (int y = 0; y < 40; ++y) filas.agregar(motor::Valor(std::string(40, '0')));
        const motor::Valor mapa =
            motor::Valor::de({{"w", 40}, {"h", 40}, {"theme", "meadow"}, {"tiles", filas}, {"npcs", npcs}});
        t->configurar(mapa, velmora::Temas::colores(velmora::Temas::tema("meadow")));
        velmora::AjustesEntorno a;
        a.nivel = 0;
        c.poner_ajustes([a] { return a; });
        c.poner_arte(nullptr);
        c.poner_existe([this](const std::string& r) { return con_modelos && r.rfind("models/", 0) == 0 && r.find("muro") == std::string::npos; });
        c.poner_cargar([](const std::string&) { return nullptr; });
        c.hacer_figura = [](const std::string& n, const std::string&) { return std::make_unique<velmora::Figura>(n); };
        c.armar(t.get(), mapa);
    }
};

// A camera 12 units south of and 8 above (20, 0, 20), looking at it.
std::unique_ptr<motor::Camara3D> camara() {
    auto cam = std::make_unique<motor::Camara3D>();
    cam->mirar_desde({20, 8, 32}, {20, 0, 20});
    return cam;
}

const glm::vec2 PANTALLA(1280, 720);

glm::vec2 donde(const motor::Camara3D& cam, const Ciudad& c, std::size_t i) {
    return cam.proyectar(c.figuras()[i]->posicion_global() + glm::vec3(0, 0.9f, 0), PANTALLA);
}

}  // namespace

TEST(CiudadNpc, FiguresStandOnTheirSpotsAndSkipWhatIsNotARecord) {
    Plaza p(motor::Valor::lista_de({npc(1, 10, 12), motor::Valor(5), motor::Valor("x"), npc(2, 30, 8)}));
    ASSERT_EQ(p.c.figuras().size(), 2u);
    const velmora::Figura* f = p.c.figuras()[0].get();
    EXPECT_EQ(f->nombre(), "npc_1");
    EXPECT_NEAR(f->posicion().x, 10.5f, 1e-5f);
    EXPECT_NEAR(f->posicion().z, 12.5f, 1e-5f);
    EXPECT_NEAR(f->posicion().y, p.t->altura(10.5f, 12.5f), 1e-5f);
    EXPECT_NEAR(f->giro_objetivo(), velmora::Siembra::azar(10, 12, 29) * 2 * PI, 1e-4);
    const auto fichas = p.c.fichas();
    ASSERT_EQ(fichas.size(), 2u);
    EXPECT_EQ(fichas[1].npc.ent("id"), 2);

    // Without models no NPC has a figure or a card.
    Plaza sin(motor::Valor::lista_de({npc(1, 10, 12)}));
    sin.con_modelos = false;
    sin.c.armar(sin.t.get(), motor::Valor::de({{"npcs", motor::Valor::lista_de({npc(1, 10, 12)})}}));
    EXPECT_TRUE(sin.c.figuras().empty());
    EXPECT_TRUE(sin.c.fichas().empty());
}

TEST(CiudadNpc, PickingWithinSeventyPixelsTiesToTheFirstAndNothingBehind) {
    // Two NPCs side by side at the same depth, one behind the camera.
    Plaza p(motor::Valor::lista_de({npc(1, 17, 19), npc(2, 21, 19), npc(3, 19, 40)}));
    ASSERT_EQ(p.c.figuras().size(), 3u);
    const auto camp = camara();
    const motor::Camara3D& cam = *camp;
    // Side by side on the same level, either side of the camera's line of sight.
    p.c.figuras()[0]->poner_posicion({18, 0, 20});
    p.c.figuras()[1]->poner_posicion({22, 0, 20});
    const glm::vec2 a = donde(cam, p.c, 0), b = donde(cam, p.c, 1);
    ASSERT_GT(glm::length(a - b), 60.0f);
    // The middle of the two is as far from each: the first in list order wins.
    const glm::vec2 medio = (a + b) * 0.5f;
    EXPECT_EQ(p.c.apuntar(cam, medio, PANTALLA, glm::length(a - medio) + 1).ent("id"), 1);
    // Near one of them.
    EXPECT_EQ(p.c.apuntar(cam, b + glm::vec2(20, -30), PANTALLA).ent("id"), 2);
    // 70 pixels or more from all: nothing.
    EXPECT_TRUE(p.c.apuntar(cam, a + glm::vec2(0, 70), PANTALLA).vacio());
    EXPECT_EQ(p.c.apuntar(cam, a + glm::vec2(0, 69), PANTALLA).ent("id"), 1);
    // The third stands behind the camera: wherever it would project, it is not picked.
    const glm::vec2 c = cam.proyectar(p.c.figuras()[2]->posicion_global() + glm::vec3(0, 0.9f, 0), PANTALLA);
    const motor::Valor r = p.c.apuntar(cam, c, PANTALLA);
    EXPECT_NE(r.ent("id", -1), 3);
    // A hidden figure cannot be picked.
    p.c.figuras()[0]->poner_visible(false);
    EXPECT_EQ(p.c.apuntar(cam, a, PANTALLA).ent("id", -1), -1);
    EXPECT_EQ(p.c.fichas().size(), 2u);
}

TEST(CiudadNpc, TheHiddenNpcShowsWithinFortyUnitsAndFollowsItsKey) {
    Plaza p(motor::Valor::lista_de({npc(1, 5, 5)}));
    p.c.poner_escondido("q7:0", "Mirta", 20, 20);
    ASSERT_EQ(p.c.figuras().size(), 2u);
    EXPECT_EQ(p.c.escondido_quest(), "q7:0");
    velmora::Figura* f = p.c.figuras()[1].get();
    EXPECT_EQ(f->nombre(), "npc_escondido");
    EXPECT_FALSE(f->visible());
    // It stands on the middle of its tile.
    EXPECT_FLOAT_EQ(f->posicion().x, 20.5f);
    EXPECT_FLOAT_EQ(f->posicion().z, 20.5f);
    // 41 units away: unseen, unpickable, no card.
    EXPECT_NEAR(p.c.ver_escondido({20.5f + 41, 0, 20.5f}), 41.0f, 1e-4f);
    EXPECT_FALSE(f->visible());
    EXPECT_EQ(p.c.fichas().size(), 1u);
    const auto camp = camara();
    const motor::Camara3D& cam = *camp;
    EXPECT_NE(p.c.apuntar(cam, donde(cam, p.c, 1), PANTALLA, 55).texto("id"), "escondido");
    // 40 units away: shown.
    p.c.ver_escondido({20, 0, 60});
    EXPECT_TRUE(f->visible());
    ASSERT_EQ(p.c.fichas().size(), 2u);
    const motor::Valor spot = p.c.apuntar(cam, donde(cam, p.c, 1), PANTALLA, 55);
    EXPECT_EQ(spot.texto("id"), "escondido");
    EXPECT_EQ(spot.texto("type"), "encargo");
    EXPECT_EQ(spot.texto("quest"), "q7:0");
    EXPECT_EQ(spot.texto("n"), "Mirta");
    // The same key keeps the same figure; a new key replaces it.
    const motor::TestigoVida f_vive = f->vida();
    p.c.poner_escondido("q7:0", "Mirta", 20, 20);
    EXPECT_TRUE(motor::vivo(f_vive));
    EXPECT_EQ(p.c.figuras()[1].get(), f);
    p.c.poner_escondido("q7:1", "Mirta", 22, 20);
    ASSERT_EQ(p.c.figuras().size(), 2u);
    // A new figure: the first is gone, or still there beside it (a freed
    // figure's address may be the new one's, so it alone tells nothing).
    EXPECT_TRUE(!motor::vivo(f_vive) || p.c.figuras()[1].get() != f);
    EXPECT_EQ(p.c.escondido_quest(), "q7:1");
    p.c.quitar_escondido();
    EXPECT_EQ(p.c.figuras().size(), 1u);
    EXPECT_EQ(p.c.escondido_quest(), "");
    EXPECT_EQ(p.c.ver_escondido({0, 0, 0}), -1.0f);
}

TEST(CiudadNpc, TheBlessingNpcGetsTheShrineAura) {
    Plaza p(motor::Valor::lista_de({npc(1, 5, 5, "bless"), npc(2, 8, 5)}));
    ASSERT_EQ(p.c.figuras().size(), 2u);
    auto tiene = [](velmora::Figura* f, const char* nombre) {
        bool hay = false;
        f->recorrer([&](motor::Nodo& n) { hay = hay || n.nombre() == nombre; });
        return hay;
    };
    EXPECT_TRUE(tiene(p.c.figuras()[0].get(), "aura_piso"));
    EXPECT_TRUE(tiene(p.c.figuras()[0].get(), "aura_anillo"));
    EXPECT_FALSE(tiene(p.c.figuras()[0].get(), "aura_haz"));  // the low tier stops at the floor glow
    EXPECT_FALSE(tiene(p.c.figuras()[1].get(), "aura_piso"));
}

TEST(CiudadNpc, OnlyPlainNamesBecomePaths) {
    for (const char* bueno : {"npc_herrero", "Guardia-2", "a"}) EXPECT_TRUE(velmora::nombre_llano(bueno)) << bueno;
    for (const char* malo : {"", "../ajustes", "a/b", "x.glb", "con espacio", "ñandú", "a\\b"})
        EXPECT_FALSE(velmora::nombre_llano(malo)) << malo;
    EXPECT_FALSE(velmora::nombre_llano(std::string(65, 'a')));
}
