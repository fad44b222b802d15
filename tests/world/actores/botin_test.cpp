// Ground loot: categories and gathering classes, which drops get markers,
// the jewel sound, labels, the near and tap look-ups, and the markers' motion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apoyo/captura_log.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/material.h"
#include "world/actores/botin.h"

using motor::Valor;
using velmora::Botin;

namespace {

// The base fields alone put a drop in no category; a test adds k, p, e or col through mas, and
// those are written last, so they can also replace a base field.
Valor gota(int id, int x, int y, std::initializer_list<std::pair<const char*, Valor>> mas = {}) {
    Valor d = Valor::de({{"id", id}, {"x", x}, {"y", y}, {"n", "Espada"}, {"c", "esp_1"}});
    for (auto& [k, v] : mas) d.poner(k, v);
    return d;
}

// Keeps the order of gotas, which matters because markers and the cut on large snapshots both go
// by list position.
Valor lista(std::vector<Valor> gotas) {
    Valor l = Valor::nueva_lista();
    for (auto& g : gotas) l.agregar(g);
    return l;
}

// Gives each test a Botin hung from a tree root, with its callbacks turned into plain lists the
// test can compare. The tree comes first because botin is created inside it, and the fixture never
// deletes that pointer itself.
class BotinTest : public ::testing::Test {
protected:
    void SetUp() override {
        botin = arbol.raiz()->crear<Botin>();
        // The factory ignores the colour and the flag it is given and returns a new material per
        // call, so nothing checked here depends on materials.
        botin->poner_material([](const motor::Color&, bool) { return std::make_shared<motor::MaterialEstandar>(); });
        botin->sonar = [this](const std::string& n, double v) { sonidos.push_back(n + "@" + std::to_string(v)); };
        botin->reri_dice = [this](std::string_view k) { frases.emplace_back(k); };
        // Reads the member on each call, so a test can move or remove the hero between two
        // updates.
        botin->posicion_heroe = [this] { return heroe; };
    }
    motor::Arbol arbol;
    Botin* botin = nullptr;
    std::vector<std::string> sonidos, frases;
    // An empty optional stands for having no hero.
    std::optional<glm::vec2> heroe = glm::vec2(0, 0);
};

}  // namespace

TEST(BotinCategorias, FirstRuleThatHolds) {
    struct Caso {
        Valor d;
        const char* categoria;
        const char* clase;
    };
    // The rows with two marks fix the precedence: e beats the jewel kind, and the jewel kind beats
    // p. A box is also known by its code, as "bx_oro" with kind "misc" shows. The gathering class
    // is a separate answer: an upgraded sword is still "comun", and a potion with e is "exc" as a
    // category but "pocion" for gathering.
    const Caso casos[] = {
        {Valor::de({{"e", 1}, {"k", "jewel"}}), "exc", "exc"},
        {Valor::de({{"k", "jewel"}, {"p", 2}}), "joya", "joya"},
        {Valor::de({{"k", "box"}}), "caja", "caja"},
        {Valor::de({{"c", "bx_oro"}, {"k", "misc"}}), "caja", "caja"},
        {Valor::de({{"k", "wings"}}), "especial", "especial"},
        {Valor::de({{"k", "qmat"}}), "especial", "especial"},
        {Valor::de({{"k", "sword"}, {"p", 3}}), "mejora", "comun"},
        {Valor::de({{"k", "sword"}, {"a", 1}}), "mejora", "comun"},
        {Valor::de({{"k", "sword"}}), "", "comun"},
        {Valor::de({{"k", "potion"}, {"e", 1}}), "exc", "pocion"},
        {Valor::nuevo_dic(), "", "comun"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Botin::categoria(c.d), c.categoria) << c.d.a_json();
        EXPECT_EQ(Botin::clase_juntar(c.d), c.clase) << c.d.a_json();
    }
    // Stops the test here on null, since the next line dereferences the result.
    ASSERT_NE(Botin::categoria_de("exc"), nullptr);
    EXPECT_EQ(Botin::categoria_de("exc")->prefijo, "★ ");
    EXPECT_FALSE(Botin::categoria_de("mejora")->halo);
    EXPECT_EQ(Botin::JUNTAR_CLASES().size(), 6u);
    // The field aj is the moment gathering ends, and that moment is already outside: with 1000,
    // 999 is active and 1000 is not. Without the field the answer is false even at 0.
    EXPECT_TRUE(Botin::junta_activa(Valor::de({{"aj", 1000}}), 999));
    EXPECT_FALSE(Botin::junta_activa(Valor::de({{"aj", 1000}}), 1000));
    EXPECT_FALSE(Botin::junta_activa(Valor::nuevo_dic(), 0));
}

TEST_F(BotinTest, FortyMarkersAtMostAndAFreedOneServesAWaitingDrop) {
    std::vector<Valor> g;
    // The x of each drop equals its id, so casilla_de tells the drops apart and none of them
    // stands on (0, 0), the answer for an unknown id.
    for (int i = 1; i <= 45; ++i) g.push_back(gota(i, i, 0));
    botin->actualizar(lista(g));
    EXPECT_EQ(botin->mostrados(), 40u);
    for (int i = 1; i <= 40; ++i) EXPECT_TRUE(botin->esta(i)) << i;
    for (int i = 41; i <= 45; ++i) EXPECT_FALSE(botin->esta(i)) << i;
    EXPECT_EQ(botin->casilla_de(43), glm::ivec2(43, 0)) << "listed drops are held even when not shown";

    g.erase(g.begin());  // drop 1 was picked up: its marker frees at the end of the update
    botin->actualizar(lista(g));
    EXPECT_FALSE(botin->esta(1));
    // The update looks for free markers before it releases that of drop 1, so for one update only
    // 39 are in use although five drops wait.
    EXPECT_EQ(botin->mostrados(), 39u);
    botin->actualizar(lista(g));  // and serves a waiting drop at the next one
    EXPECT_EQ(botin->mostrados(), 40u);
    EXPECT_TRUE(botin->esta(41));
    EXPECT_EQ(botin->casilla_de(1), glm::ivec2(0, 0)) << "a drop no longer listed is forgotten";
    EXPECT_EQ(botin->datos_de(1).tam(), 0u);
}

// A snapshot with a flood of drops keeps MAX_REGISTROS of them, in its order,
// says so once, and a drop at the 64-bit edge stands on a tile ten million away.
TEST_F(BotinTest, AFloodOfDropsIsCutAndHugeCoordinatesAreBounded) {
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    std::vector<Valor> g;
    // Ids follow list position starting at 1, so the id MAX_REGISTROS is the last drop kept and
    // the next one is the first cut.
    for (int i = 1; i <= 5000; ++i) g.push_back(gota(i, i % 50, 0));
    // These values still fit in 64 bits but are far beyond an int, so they must be bounded before
    // they become a tile.
    g[0]["x"] = Valor(9.2e18);
    g[0]["y"] = Valor(-9.2e18);
    const Valor l = lista(g);
    botin->actualizar(l);
    // The same flood again: the count of 1 below holds only if the warning is not repeated.
    botin->actualizar(l);
    EXPECT_EQ(botin->casilla_de(1), glm::ivec2(10'000'000, -10'000'000));
    EXPECT_TRUE(botin->datos_de(static_cast<int>(Botin::MAX_REGISTROS)).es_dic());
    EXPECT_EQ(botin->datos_de(static_cast<int>(Botin::MAX_REGISTROS) + 1).tam(), 0u);
    EXPECT_EQ(log.contar_prefijo("[botin] la foto trae 5000 objetos"), 1);
}

TEST_F(BotinTest, JewelsAreHeardOnceNearTheHeroAndNeverOnArrival) {
    const Valor joya = Valor::de({{"k", "jewel"}});
    botin->actualizar(lista({gota(1, 2, 2, {{"k", "jewel"}})}));
    EXPECT_TRUE(sonidos.empty()) << "drops already there when the map is entered stay silent";

    botin->actualizar(lista({gota(1, 2, 2, {{"k", "jewel"}}), gota(2, 20, 0, {{"k", "jewel"}})}));
    EXPECT_TRUE(sonidos.empty()) << "20 tiles away";

    // Drops 3 and 4 are both new and close, about 4.2 and 5.1 tiles off, yet together they give
    // one sound and one phrase.
    botin->actualizar(lista({gota(3, 3, 3, {{"k", "jewel"}}), gota(4, 1, 5, {{"k", "jewel"}})}));
    EXPECT_EQ(sonidos, (std::vector<std::string>{"joya@" + std::to_string(0.9)}));
    EXPECT_EQ(frases, (std::vector<std::string>{"joya"}));

    heroe.reset();  // no hero: heard wherever it falls
    botin->actualizar(lista({gota(5, 90, 90, {{"k", "jewel"}})}));
    EXPECT_EQ(sonidos.size(), 2u);

    botin->limpiar();
    // The hero is still unset, so drop 6 would be heard wherever it fell; the silence can come
    // only from limpiar.
    botin->actualizar(lista({gota(6, 0, 0, {{"k", "jewel"}})}));
    EXPECT_EQ(sonidos.size(), 2u) << "the first update after a map load is silent";
}

TEST_F(BotinTest, LabelsHalosAndPlacement) {
    botin->actualizar(lista({gota(1, 4, 7, {{"p", 3}, {"q", 2}}), gota(2, 0, 0, {{"e", 1}, {"k", "jewel"}}),
                             gota(3, 1, 1, {{"col", "#ff0000"}})}));
    std::map<std::string, Botin::Cartel> por_cat;
    // The three drops fall in three different categories, so the category can serve as key; the
    // size check below would catch two of them sharing one.
    for (auto& c : botin->carteles()) por_cat[c.cat] = c;
    ASSERT_EQ(por_cat.size(), 3u);
    EXPECT_EQ(por_cat["mejora"].txt, "Espada +3 x2");
    EXPECT_EQ(por_cat["mejora"].col, "#d8d2b0");
    EXPECT_TRUE(por_cat["mejora"].esp);
    EXPECT_EQ(por_cat["exc"].txt, "Excelente Espada");
    EXPECT_EQ(por_cat[""].txt, "Espada");
    EXPECT_EQ(por_cat[""].col, "#ff0000");
    EXPECT_FALSE(por_cat[""].esp);

    auto* m1 = botin->marcador_de(1);
    ASSERT_NE(m1, nullptr);
    // A marker stands at the centre of its tile, and the tile's y becomes the world's z: (4, 7)
    // gives x 4.5 and z 7.5.
    EXPECT_FLOAT_EQ(m1->posicion().x, 4.5f);
    EXPECT_FLOAT_EQ(m1->posicion().z, 7.5f);
    EXPECT_FLOAT_EQ(m1->posicion().y, Botin::ALTURA);
    EXPECT_FLOAT_EQ(m1->escala().x, 0.8f);
    // The "haz" child exists even on a marker without a halo and is merely hidden, so this look-up
    // can be dereferenced.
    EXPECT_FALSE(m1->buscar_como<motor::InstanciaMalla>("haz")->visible()) << "upgrades get no halo";
    auto* m2 = botin->marcador_de(2);
    EXPECT_TRUE(m2->buscar_como<motor::InstanciaMalla>("haz")->visible());
    EXPECT_FLOAT_EQ(botin->marcador_de(3)->escala().x, 0.6f);
    // The tree has not been stepped, so the marker is still at ALTURA without any bob and the
    // label is 0.78 above it.
    EXPECT_NEAR(por_cat["mejora"].pos.y, Botin::ALTURA + 0.78f, 1e-5f);
}

TEST_F(BotinTest, RecordsAreCopiesOfTheSnapshot) {
    Valor items = lista({gota(1, 4, 7)});
    botin->actualizar(items);
    // Changes the caller's list after the update, one number and one text; a record sharing data
    // with the list would show 99 or "otra".
    items[0].poner("x", 99);
    items[0].poner("n", "otra");
    EXPECT_EQ(botin->casilla_de(1), glm::ivec2(4, 7));
    EXPECT_EQ(botin->datos_de(1).texto("n"), "Espada");
}

TEST_F(BotinTest, NearIsStrictAndAroundIsInclusiveNearestFirst) {
    // Markers stand at (x + 0.5, y + 0.5).
    botin->actualizar(lista({gota(1, 2, 0), gota(2, 0, 1), gota(3, 10, 10)}));
    const glm::vec3 p(0.5f, 0.0f, 0.5f);
    // From the centre of tile (0, 0), drop 1 is 2 away and drop 2 is 1 away. Both are within 2.2,
    // so the nearer one wins over the one listed first.
    EXPECT_EQ(botin->cerca_de(p, 2.2f), 2);
    EXPECT_EQ(botin->cerca_de(glm::vec3(0.5f, 0, -1.7f), 2.2f), 0) << "exactly 2.2 away is outside";
    EXPECT_EQ(botin->ids_cerca(glm::vec3(0.5f, 0, -1.7f), 2.2f), (std::vector<int>{})) << "drop 2 is 3.2 away";
    // Drop 1 stands at (2.5, 0.5), so its distance is 0.5 + 1.7 = 2.2, right on the radius, and it
    // is included.
    EXPECT_EQ(botin->ids_cerca(glm::vec3(2.5f, 0, -1.7f), 2.2f), (std::vector<int>{1}));
    EXPECT_EQ(botin->ids_cerca(p, 7.0f), (std::vector<int>{2, 1}));
}

TEST_F(BotinTest, TapPicksTheMarkerUnderItAndNothingBehindTheCamera) {
    auto* cam = arbol.raiz()->crear<motor::Camara3D>("cam");
    cam->poner_posicion({0.5f, 3.0f, 8.0f});
    cam->mirar_a({0.5f, 0.0f, 0.5f}, {0, 1, 0});
    botin->actualizar(lista({gota(1, 0, 0), gota(2, 0, 20)}));  // 2 lies behind the camera
    const glm::vec2 tam(1280, 720);
    // Aims 0.45 above the marker's own position, then turns that point into the pixel a tap would
    // hit.
    const glm::vec2 sobre = cam->proyectar(botin->posicion_de(1).value() + glm::vec3(0, 0.45f, 0), tam);
    EXPECT_EQ(botin->apuntar(*cam, sobre, tam), 1);
    EXPECT_EQ(botin->apuntar(*cam, sobre + glm::vec2(200, 0), tam), 0);
    const glm::vec2 detras = cam->proyectar(botin->posicion_de(2).value(), tam);
    // Checks for "not 2" instead of 0, because the pixel projected from a point behind the camera
    // may fall on something in front.
    EXPECT_NE(botin->apuntar(*cam, detras, tam), 2);
}

TEST_F(BotinTest, MarkersSpinBobAndHalosBreatheOnTheGround) {
    botin->actualizar(lista({gota(5, 0, 0, {{"k", "box"}})}));
    auto* m = botin->marcador_de(5);
    auto* haz = m->buscar_como<motor::InstanciaMalla>("haz");
    // Both start beyond any height a marker can reach, so the first step replaces them.
    float min_y = 9, max_y = -9;
    // 300 steps of 1/60 s make 5 seconds, which must cover both ends of the bob for the limits
    // below to be met.
    for (int i = 0; i < 300; ++i) {
        arbol.paso(1.0 / 60.0);
        const float y = m->posicion().y;
        min_y = std::min(min_y, y);
        // The halo is a child of the marker, so its own height has to cancel the marker's: 0.04 -
        // y keeps it 0.04 above the ground.
        max_y = std::max(max_y, y);
        // The halo is held on the ground (height 0 here) whatever the bob.
        EXPECT_NEAR(haz->posicion().y, 0.04f - m->posicion().y, 1e-5f);
    }
    EXPECT_NEAR(max_y, Botin::ALTURA + Botin::VAIVEN, 0.01f);
    EXPECT_NEAR(min_y, Botin::ALTURA - Botin::VAIVEN, 0.01f);
    EXPECT_NE(haz->escala().x, 1.0f);
}
