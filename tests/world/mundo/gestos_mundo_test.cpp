// Gesture playback and the world boss's board in the world scene, against
// the loopback game server: a gesture chosen on the layer plays on the hero,
// shows its bubble and is posted; another player's "emo" plays on his
// figure, the own echo does nothing; the board walks to the boss only on the
// capital's map; --gesto= offline opens the menu and sends nothing; and every
// class's generated hero carries the six gesture clips.
#include "world/mundo/gestos_mundo.h"

#include <gtest/gtest.h>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/hud/gestos.h"
#include "ui/hud/hud.h"
#include "ui/hud/ranking_dragon.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/eventos.h"
#include "world/mundo/heroe_figura.h"

using motor::Valor;

namespace {

// Every gesture post is answered with ok, so the tests can tell a gesture that was sent from one
// that only played by counting requests to api/gesto.php. Other players' gestures are fed in as
// event lists built with ev().
class GestosMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/gesto.php", [](const prueba::PeticionRecibida&) {
            return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
        });
    }
    velmora::GestosMundo& gm() { return m->gestos_mundo(); }
    // Null both when there is no hero and when the hero is not a HeroeFigura, so tests assert it
    // before reading animations.
    velmora::Figura* heroe() {
        auto* h = dynamic_cast<velmora::HeroeFigura*>(m->s.heroe);
        return h ? h->figura() : nullptr;
    }
    // Builds one server event: its kind under t and its data under d.
    static Valor ev(const char* t, Valor d) { return Valor::de({{"t", t}, {"d", d}}); }
};

TEST_F(GestosMundoTest, UnGestoElegidoBailaMuestraLaBurbujaYSeAvisa) {
    abrir_en_linea();
    ses->yo = Valor::de({{"id", 7}, {"name", "Aria"}});
    velmora::Gestos* g = gm().gestos();
    ASSERT_TRUE(g) << "made at the first build";
    ASSERT_TRUE(gm().ranking_dragon());
    ASSERT_TRUE(heroe()) << "the hero is the plain stand-in: its model was not generated";
    ASSERT_TRUE(m->s.hud && m->s.hud->dibujar_gesto) << "the HUD's bubbles draw the gesture icons";
    g->usar_grabador();
    // The size given here matches the one used for drawing below, so the entry rectangles and the
    // tap share the same coordinates.
    g->tam_pantalla = [] { return glm::vec2(1280, 720); };
    g->poner_abierto(true);
    g->paso(0.3);
    // Draws the menu once before the entry rectangles are read for the tap.
    prueba::grabado(*g, {1280, 720});
    // Entry 2 is the dance, as both the clip played and the posted name confirm.
    motor::Evento e = prueba::toque(g->rects_entradas()[2].centro());
    g->tomar(e);
    EXPECT_EQ(heroe()->anim_actual, "g_bailar");
    // The dance holds the hero for 4 seconds, well beyond the second choice made below.
    EXPECT_DOUBLE_EQ(heroe()->bloqueo(), 4.0);
    EXPECT_EQ(m->s.hud->gestos(), 1u);
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/gesto.php") == 1; }));
    EXPECT_EQ(srv.recibidas("api/gesto.php")[0].campo("g"), "bailar");
    // A second choice during the cool-down sends nothing more.
    g->poner_abierto(true);
    g->paso(0.3);
    prueba::grabado(*g, {1280, 720});
    motor::Evento otro = prueba::toque(g->rects_entradas()[0].centro());
    g->tomar(otro);
    // The condition is never true, so this simply runs 0.3 s in steps of 0.016, giving an unwanted
    // second post time to reach the server before the count is read.
    hasta([] { return false; }, 0.016, 0.3);
    EXPECT_EQ(srv.cuantas("api/gesto.php"), 1u);
}

TEST_F(GestosMundoTest, UnEmoDeOtroAnimaSuFiguraYElPropioNada) {
    // Registered before the scene opens, so that both globals are already there when the snapshot
    // brings in the other player.
    arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    abrir_sin_mapa(true, {"--pos=10x10"});
    m->armado().arrancar(pasto(30, 30));
    ses->yo = Valor::de({{"id", 7}, {"level", 4}});
    velmora::Entidades* ent = m->actores().actores();
    // The snapshot places player 9 four tiles from the hero's 10x10 start; his figure is what the
    // later event must animate.
    ent->aplicar_foto(Valor::desde_json(R"({"players":[{"id":9,"n":"Otra","c":2,"x":14,"y":10,"hp":1}]})"));
    velmora::Figura* otra = ent->figura(9);
    ASSERT_TRUE(otra && heroe());
    const std::string antes = heroe()->anim_actual;
    // Id 7 is the session's own player, so this is the echo of a gesture already shown: neither a
    // bubble nor a change of clip may follow.
    m->eventos().procesar(Valor::lista_de({ev("emo", Valor::de({{"id", 7}, {"g", "reir"}}))}));
    EXPECT_EQ(m->s.hud->gestos(), 0u) << "the own gesture showed when it was made";
    EXPECT_EQ(heroe()->anim_actual, antes);
    // One batch with two cases: 9 has a figure, which plays the clip and gets a bubble, while 44
    // has none and adds only a bubble, making 2.
    m->eventos().procesar(Valor::lista_de({ev("emo", Valor::de({{"id", 9}, {"g", "saludar"}})),
                                           ev("emo", Valor::de({{"id", 44}, {"g", "bailar"}}))}));
    EXPECT_EQ(otra->anim_actual, "g_saludar");
    EXPECT_TRUE(otra->animador->animacion("g_saludar")->bucle());
    EXPECT_EQ(m->s.hud->gestos(), 2u) << "a figure not on the map still gets its bubble entry";
    // Playing someone else's gesture must not post it back to the server.
    EXPECT_EQ(srv.cuantas("api/gesto.php"), 0u);
}

TEST_F(GestosMundoTest, ElTableroCaminaAlDragonSoloEnDerivud) {
    abrir_sin_mapa(true, {"--pos=5x5"});
    m->armado().arrancar(pasto(40, 40));
    velmora::RankingDragon* d = gm().ranking_dragon();
    ASSERT_TRUE(d);
    // The grass map built without an explicit id is not "derivud", so the board's request to go is
    // ignored.
    d->ir.emitir({20, 17});
    EXPECT_TRUE(m->s.camino.empty()) << "another map: the press does nothing more";
    m->armado().arrancar(pasto(40, 40, "derivud"));
    // Building a second map keeps the same board, so the pointer and its connections stay valid; a
    // second board would leave d stale.
    EXPECT_EQ(gm().ranking_dragon(), d) << "made once";
    d->ir.emitir({20, 17});
    ASSERT_FALSE(m->s.camino.empty());
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(20, 17));
}

TEST_F(GestosMundoTest, ElInterruptorHaceElGestoConElMenuAbiertoYNadaSale) {
    abrir({"--prueba", "--gesto=bailar"});
    ASSERT_TRUE(gm().gestos());
    EXPECT_FALSE(gm().gestos()->abierto());
    ASSERT_TRUE(m->s.hud && m->s.hud->dibujar_gesto);
    std::vector<std::string> burbujas;
    // Replaces the HUD's drawing hook, already checked to be set, so the bubbles drawn are
    // collected by name.
    m->s.hud->dibujar_gesto = [&](motor::Lienzo&, std::string_view g, glm::vec2, float, float, double) {
        burbujas.emplace_back(g);
    };
    int cuadros = 0;
    // Counts frames until the menu opens by itself, giving up after 8 s.
    ASSERT_TRUE(hasta(
        [&] {
            ++cuadros;
            return gm().gestos()->abierto();
        },
        0.016, 8.0));
    // One call is left out of the count, so 126 calls make 125 steps of 0.016, exactly 2 s. The
    // tolerance of 0.05 allows about three frames.
    EXPECT_NEAR((cuadros - 1) * 0.016, velmora::GestosMundo::PRUEBA_EN, 0.05) << "2 s after the first build";
    ASSERT_TRUE(heroe());
    EXPECT_EQ(heroe()->anim_actual, "g_bailar");
    EXPECT_EQ(m->s.hud->gestos(), 1u);
    // Offline the HUD's own figure is its sample record's: the bubble shows over the hero.
    m->s.hud->capa_cuadro().usar_grabador();
    prueba::grabado(m->s.hud->capa_cuadro(), {1280, 720});
    EXPECT_EQ(burbujas, std::vector<std::string>{"bailar"});
    EXPECT_EQ(srv.cuantas("api/gesto.php"), 0u);
}

TEST_F(GestosMundoTest, ElHeroeDeCadaClaseTieneLosSeisGestos) {
    for (int clase = 1; clase <= 7; ++clase) {
        // Builds each hero from a test look for its class, without opening a scene.
        auto h = velmora::HeroeFigura::crear(clase, velmora::Armado::look_de_prueba(clase, "", 0));
        ASSERT_TRUE(h && h->figura() && h->figura()->animador) << clase;
        // Walks the menu's own list, so a gesture added there is required of all seven classes
        // without touching this test.
        for (const velmora::Gestos::Dato& g : velmora::Gestos::lista())
            EXPECT_TRUE(h->figura()->animador->tiene_animacion(g.anim)) << clase << " " << g.anim;
    }
}

}  // namespace
