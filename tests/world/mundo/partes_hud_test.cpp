// The HUD and the on-screen controls in the world scene: made at the start
// and at the first assembly, zoom presses reaching the camera, the joystick
// walking the hero, button presses routed, numbers and NPC cards.
#include "world/mundo/partes_hud.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "escena_mundo.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/hud/botonera.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/gestos.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/hud/ranking_dragon.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/armado.h"
#include "world/mundo/gestos_mundo.h"
#include "world/mundo/paneles.h"

namespace {

// Checks the HUD parts in a world scene that opens with no map and the hero at tile 30,30, so each
// test decides when the first map arrives by calling arrancar. Input is played by building touch
// events with toque and handing them straight to a control; the effect is then read in the scene's
// shared state, m->s, such as the camera, the walking path or the frame count. Changes that take
// time need a step first, of the whole scene with arbol.paso or of one control with its own paso.
class PartesHudTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false, {"--pos=30x30"});
    }
    // A press and a release built without dedo both belong to finger 0, which is what lets a
    // release end the drag that the press began.
    static motor::Evento toque(glm::vec2 p, bool pulsado, int dedo = 0) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = pulsado;
        e.dedo = dedo;
        e.x = p.x, e.y = p.y;
        return e;
    }
};

}  // namespace

TEST_F(PartesHudTest, ControlesAlEmpezarYHudAlArmar) {
    ASSERT_TRUE(m->s.botonera);
    ASSERT_TRUE(m->s.joystick);
    ASSERT_TRUE(m->s.botones_camara);
    EXPECT_FALSE(m->s.hud) << "no world yet";
    motor::Valor mapa = pasto(60, 60);
    mapa["npcs"] = motor::Valor::lista_de({motor::Valor::de({{"x", 32}, {"y", 30}, {"role", "smith"}})});
    m->armado().arrancar(mapa);
    ASSERT_TRUE(m->s.hud);
    EXPECT_EQ(m->s.hud->camara.get(), m->s.camara);
    ASSERT_TRUE(m->s.hud->ciudad);
    // The cards are the town's NPC figures, where they stand (the tile's centre).
    ASSERT_EQ(m->s.hud->ciudad->cuantas(), 1u);
    velmora::FichaHud f;
    ASSERT_TRUE(m->s.hud->ciudad->ficha(0, f));
    EXPECT_EQ(f.rol, "smith");
    // 32 + 0.5 and 30 + 0.5 have exact float forms, so these can be compared with == and need no
    // tolerance.
    EXPECT_EQ(f.pos.x, 32.5f);
    EXPECT_EQ(f.pos.z, 30.5f);
    // The pointer is kept to compare identity after the second map: the HUD must be the same
    // object while its cards go from one to none.
    velmora::Hud* primero = m->s.hud;
    m->armado().arrancar(pasto(40, 40, "otro"));
    EXPECT_EQ(m->s.hud, primero) << "kept across map changes";
    EXPECT_EQ(m->s.hud->ciudad->cuantas(), 0u);
    // The scene's floating numbers reach the HUD's ring.
    m->numero.emitir({30, 1, 30}, "25", true, "normal");
    // The text went out as 25 with the flag true and lands in slot 0 with a ! added.
    EXPECT_EQ(m->s.hud->numero_en(0).txt, "25!");
}

TEST_F(PartesHudTest, LosBotonesDeZoomMuevenLaCamara) {
    m->armado().arrancar(pasto(60, 60));
    ASSERT_TRUE(m->s.camara);
    velmora::BotonesCamara& bc = *m->s.botones_camara;
    // The buttons hang from whatever rectangle this hook returns, so replacing it takes the real
    // minimap out of the test. A step follows each change before rect is asked.
    bc.rect_minimapa = [] { return std::optional<motor::Rect>(); };
    bc.paso(0.016);
    EXPECT_FALSE(bc.rect("alejar")) << "no minimap square: no zoom buttons";
    bc.rect_minimapa = [] { return std::optional<motor::Rect>(motor::Rect{1000, 58, 170, 170}); };
    bc.paso(0.016);
    ASSERT_TRUE(bc.rect("alejar"));
    bc.sonar = [](const std::string&, double) {};
    const float antes = m->s.camara->distancia;
    motor::Evento e = toque(bc.rect("alejar")->centro(), true);
    bc.tomar(e);
    EXPECT_TRUE(e.manejado);
    // One press adds 1.8, cut at the camera's own maximum: from 10 with a maximum of 11 the
    // expected distance is 11, not 11.8.
    EXPECT_NEAR(m->s.camara->distancia, std::min(antes + 1.8f, m->s.camara->dist_max()), 1e-4);
    // The way back starts from the distance really reached, which may have been cut, so the second
    // press must take off a full 1.8 from here.
    const float lejos = m->s.camara->distancia;
    e = toque(bc.rect("acercar")->centro(), true);
    bc.tomar(e);
    EXPECT_NEAR(m->s.camara->distancia, lejos - 1.8f, 1e-4);
}

TEST_F(PartesHudTest, ElJoystickCaminaYLosBotonesVanASuDestino) {
    m->armado().arrancar(pasto(60, 60));
    std::vector<std::string> acciones, paneles;
    m->accion.conectar([&](const std::string& a) { acciones.push_back(a); });
    // These openers stand in for the real panels and only note the name. Each one copies p,
    // because the loop variable changes, but shares the one list.
    for (const char* p : {"poderes", "bolsa"})
        m->paneles().poner_abridor(p, [&paneles, p] { paneles.push_back(p); });
    velmora::Joystick& j = *m->s.joystick;
    motor::Evento e = toque(j.centro() + glm::vec2(j.radio(), 0), true);
    j.tomar(e);
    ASSERT_TRUE(j.activo);
    arbol.paso(0.016);
    EXPECT_FALSE(m->s.camino.empty()) << "the stick to the right walks the hero";
    e = toque(j.centro(), false);
    j.tomar(e);
    EXPECT_FALSE(j.activo);
    // One tile may stay in the path, since a hero caught between two tiles still has to reach the
    // next one.
    EXPECT_LE(m->s.camino.size(), 1u) << "released: stops at the next tile";

    m->partes_hud().boton("poder2");
    m->partes_hud().boton("vida");
    m->partes_hud().boton("bolsa");
    m->partes_hud().boton("auto");
    EXPECT_EQ(acciones, (std::vector<std::string>{"poder2", "vida", "auto"}));
    // Without a catalogue the second power button is empty: it opens the powers panel.
    EXPECT_EQ(paneles, (std::vector<std::string>{"poderes", "bolsa"}));
    // The attack and pick-up buttons follow the hooks every frame.
    bool objetivo = false;
    // The hook reads objetivo by reference, so flipping the local changes its answer; the button
    // catches up on the next step.
    m->partes_hud().hay_objetivo = [&] { return objetivo; };
    arbol.paso(0.016);
    EXPECT_FALSE(m->s.botonera->es_puede("atacar"));
    objetivo = true;
    arbol.paso(0.016);
    EXPECT_TRUE(m->s.botonera->es_puede("atacar"));
}

TEST_F(PartesHudTest, NumerosYSubidaDePrueba) {
    abrir_sin_mapa(false, {"--pos=30x30", "--numeros", "--subir=2"});
    m->armado().arrancar(pasto(60, 60));
    ASSERT_TRUE(m->s.hud);
    while (m->s.cuadros_listo < 39) arbol.paso(0.016);
    // Frame 39 has written nothing and frame 40 has written both numbers, which ties the pair to
    // that exact frame.
    EXPECT_EQ(m->s.hud->prox_numero(), 0);
    arbol.paso(0.016);
    ASSERT_EQ(m->s.cuadros_listo, 40);
    ASSERT_EQ(m->s.hud->prox_numero(), 2) << "two numbers every 40 frames";
    EXPECT_EQ(m->s.hud->numero_en(0).txt, "1843!");
    EXPECT_EQ(m->s.hud->numero_en(1).txt, "612");
    EXPECT_NEAR(m->s.hud->numero_en(0).pos.y, m->pos_heroe().y + 1.6f, 1e-4f);
    while (m->s.cuadros_listo < 150) arbol.paso(0.016);
    // The 2 of --subir=2 comes back twice, as the banner's stage and as evo in the session's
    // record.
    EXPECT_EQ(m->s.hud->nivel_banner(), 25);
    EXPECT_EQ(m->s.hud->etapa_banner(), 2);
    EXPECT_EQ(ses->yo.ent("evo", 0), 2);
}

// The world labels give way to the gestures button (and its wheel while
// open) and to the world boss's board once it is drawn.
TEST_F(PartesHudTest, LasEtiquetasEvitanElBotonDeGestosYElTableroDelJefe) {
    m->armado().arrancar(pasto(60, 60));
    ASSERT_TRUE(m->s.hud && m->s.hud->zonas_controles);
    velmora::Gestos* g = m->gestos_mundo().gestos();
    velmora::RankingDragon* d = m->gestos_mundo().ranking_dragon();
    ASSERT_TRUE(g && d);
    // Looks for a zone equal in all four numbers, so the HUD must hand over the controls'
    // rectangles unchanged. The list is asked for again on each call and shows the state of that
    // moment.
    auto tiene = [&](const motor::Rect& r) {
        for (const motor::Rect& z : m->s.hud->zonas_controles())
            if (z.x == r.x && z.y == r.y && z.ancho == r.ancho && z.alto == r.alto) return true;
        return false;
    };
    g->tam_pantalla = [] { return glm::vec2(1280, 720); };
    EXPECT_TRUE(tiene(g->rect_boton()));
    g->usar_grabador();
    g->poner_abierto(true);
    g->paso(0.3);
    prueba::grabado(*g, {1280, 720});
    ASSERT_GT(g->rects_entradas()[0].ancho, 0.0f);
    for (const motor::Rect& r : g->rects_entradas()) EXPECT_TRUE(tiene(r)) << "the open wheel's entries";
    // No boss up: the board draws nothing and takes no room.
    d->usar_grabador();
    prueba::grabado(*d, {1280, 720});
    // Counted with the wheel still open, so its zones are in both counts and the one extra is the
    // board alone.
    const std::size_t sin_jefe = m->s.hud->zonas_controles().size();
    d->foto(motor::Valor::de({{"jm", motor::Valor::de({{"n", "Jefe"}, {"hp", 50}, {"max", 100}})}}));
    prueba::grabado(*d, {1280, 720});
    ASSERT_GT(d->rect().ancho, 0.0f);
    EXPECT_TRUE(tiene(d->rect()));
    EXPECT_EQ(m->s.hud->zonas_controles().size(), sin_jefe + 1);
}
