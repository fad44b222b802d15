// The frame loop with scripted input: the offline screenshot counted in
// every frame with its log lines and a clean quit, scripted taps walking
// the hero, the developer walk, the offline sample line once, the debug line.
#include "world/mundo/cuadro.h"

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "motor/plataforma/entrada.h"
#include "core/acceso_ajustes.h"
#include "core/quality.h"
#include "ui/hud/joystick.h"
#include "ui/marco/pantalla.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/mundo/acceso.h"
#include "world/mundo/actores_mundo.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/armado.h"
#include "world/mundo/titulo.h"

namespace {

class CuadroTest : public prueba::EscenaMundo {};

TEST_F(CuadroTest, FotoSinServidorCuentaTodosLosCuadrosYSaleLimpio) {
    prueba::CapturaLog log;
    abrir({"--prueba", "--foto=5"});
    for (int i = 0; i < 3; ++i) arbol.paso(0.016);
    EXPECT_FALSE(log.contiene("[mundo] foto -> "));
    for (int i = 0; i < 6 && !arbol.saliendo(); ++i) arbol.paso(0.016);
    EXPECT_EQ(log.contar_prefijo("[mundo] foto -> "), 1);
    EXPECT_TRUE(log.contiene(" trozos="));
    EXPECT_EQ(log.contar_prefijo("[perf] dibujos="), 1);
    EXPECT_EQ(log.contar_prefijo("[red] "), 0);  // offline
    EXPECT_TRUE(arbol.saliendo());
    EXPECT_EQ(arbol.codigo_salida(), 0);
    EXPECT_TRUE(net->cerrada());
    EXPECT_EQ(srv.cuantas(), 0u);
}

TEST_F(CuadroTest, LaFotoLimpiaEscondeALosActoresYLaDePrensaNo) {
    struct {
        const char* interruptor;
        bool actores_visibles;
    } casos[] = {{"--foto-limpia", false}, {"--foto-prensa", true}, {"--pos=30x30", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.interruptor);
        abrir_sin_mapa(false, {c.interruptor});
        m->armado().arrancar(pasto(60, 60));
        arbol.paso(0.016);
        velmora::Entidades* e = m->actores().actores();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->visible(), c.actores_visibles);
    }
}

TEST_F(CuadroTest, UnToqueGuionadoCaminaAlHeroe) {
    prueba::CapturaLog log;
    abrir({"--prueba", "--tocar=640x620@3"});
    for (int i = 0; i < 5; ++i) {
        arbol.paso(0.016);
        motor::Entrada::global().entregar_inyectados(arbol);
    }
    EXPECT_TRUE(log.contiene("[prueba] toque en (640, 620)"));
    EXPECT_FALSE(m->s.camino.empty() && m->s.paso_t == 0.0);
    EXPECT_EQ(m->s.orden_n, 0);  // offline: nothing is sent
}

TEST_F(CuadroTest, UnApretarGuionadoDeNpcCaminaHastaEl) {
    prueba::CapturaLog log;
    abrir_sin_mapa(false, {"--pos=20x20", "--apretar=npc:herrero@4,npc:nadie@5,v:anime@5"});
    motor::Valor mapa = pasto(60, 60);
    mapa["npcs"] = motor::Valor::nueva_lista();
    mapa["npcs"].agregar(motor::Valor::de({{"id", "herrero"}, {"role", "smith"}, {"x", 40}, {"y", 30}}));
    m->armado().arrancar(mapa);
    // Up to the frame of the last press, and no further: the view switch
    // builds the scene again, and a finished build hands the notice on.
    for (int i = 0; i < 12 && !log.contiene("[prueba] apretar v:anime"); ++i) arbol.paso(0.016);
    ASSERT_TRUE(log.contiene("[prueba] apretar v:anime"));
    EXPECT_EQ(m->s.npc_destino, "herrero");
    ASSERT_FALSE(m->s.camino.empty());
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(41, 31));  // its tile centre, rounded away from zero
    EXPECT_TRUE(log.contiene("[prueba] no hay un NPC nadie en este mapa"));
    // "v:anime" is the settings' view switch: the scene is built again in that view.
    EXPECT_TRUE(m->s.rearmando);
    EXPECT_NE(ses->aviso_vista.find("anime"), std::string::npos);
    // The terrain of the scene on its way out may finish loading now: its
    // entry must leave the notice to the scene built next.
    m->acceso().entrada_al_mundo();
    EXPECT_NE(ses->aviso_vista.find("anime"), std::string::npos);
}

TEST_F(CuadroTest, AutoPrendeAlAyudanteTrasTreintaCuadrosUnaSolaVez) {
    abrir_sin_mapa(false, {"--auto"});
    m->armado().arrancar(pasto(60, 60));
    velmora::Combate* c = m->actores().combate();
    ASSERT_TRUE(c);
    while (m->s.cuadros_listo < 30) arbol.paso(0.016);
    EXPECT_FALSE(c->ayudante);
    arbol.paso(0.016);
    EXPECT_TRUE(c->ayudante);
    c->prender_ayudante(false);  // the player switches it off: it stays off
    for (int i = 0; i < 5; ++i) arbol.paso(0.016);
    EXPECT_FALSE(c->ayudante);
}

TEST_F(CuadroTest, ElJoystickPlaneaAntesDeAndarElPasoDelCuadro) {
    abrir_sin_mapa(false, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    ASSERT_TRUE(m->s.joystick && m->s.camara);
    m->s.camara->giro = 0.0f;
    m->s.joystick->activo = true;
    m->s.joystick->direccion = {1.0f, 0.0f};
    arbol.paso(0.05);
    ASSERT_FALSE(m->s.camino.empty());
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(26, 20));
    EXPECT_GT(m->pos_heroe().x, 20.0f);  // the first step is under way in the same frame
}

TEST_F(CuadroTest, BajoUnPanelLaVistaSeDibujaReducida) {
    velmora::AjustesEnMemoria ajustes;
    velmora::Quality* q = arbol.registrar_global("Quality", std::make_unique<velmora::Quality>(ajustes));
    abrir_sin_mapa(false, {"--pos=20x20"});  // the title screen is shown: it covers the world
    arbol.paso(0.016);
    EXPECT_TRUE(q->tapado());
    m->titulo().ocultar_portada();
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    EXPECT_FALSE(q->tapado());
    auto* panel = m->crear<velmora::Pantalla>();
    panel->poner_visible(true);
    arbol.paso(0.016);
    EXPECT_TRUE(q->tapado());
    panel->poner_visible(false);
    arbol.paso(0.016);
    EXPECT_FALSE(q->tapado());
}

TEST_F(CuadroTest, AndarSoloYLaLineaDeMuestraUnaVez) {
    int bienvenidas = 0;
    std::vector<motor::Valor> lineas;
    abrir_sin_mapa(false, {"--andar", "--pos=30x40"});
    m->chat_aviso.conectar([&](const std::string& t) { bienvenidas += t == "Bienvenido a Derivud"; });
    m->chat_linea.conectar([&](const motor::Valor& d) { lineas.push_back(d); });
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    ASSERT_FALSE(m->s.camino.empty());
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(30, 10));  // 30 rows up the map
    m->armado().arrancar(pasto(60, 60));                // a map change in the same scene
    for (int i = 0; i < 3; ++i) arbol.paso(0.016);
    EXPECT_EQ(bienvenidas, 1);
    // Three sample lines once: a plain one, a party one and a shout.
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lineas[0].entero("party", 0) + lineas[0].entero("shout", 0), 0);
    EXPECT_EQ(lineas[1].entero("party", 0), 1);
    EXPECT_EQ(lineas[2].entero("shout", 0), 1);
    EXPECT_NE(m->s.texto_hud.find("modo prueba"), std::string::npos);
}

}  // namespace
