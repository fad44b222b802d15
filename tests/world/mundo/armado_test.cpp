// Map loading and world assembly: the offline test map, the hero's start,
// the latest map request wins over older answers, a failed map is asked
// again with a growing wait and then offers the way back, and the camera's
// saved zoom.
#include "world/mundo/armado.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "apoyo/contexto_gl.h"
#include "apoyo/ventana_prueba.h"
#include "escena_mundo.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/cierre.h"
#include "motor/plataforma/guardia_salida.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/carga.h"
#include "world/actores/figura.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/decorado.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/correccion.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/heroe_figura.h"

using motor::Valor;

namespace {

class ArmadoTest : public prueba::EscenaMundo {};

TEST_F(ArmadoTest, SinServidorArmaElMapaDePruebaConElHeroeEnSuSalida) {
    int listos = 0;
    bus->mundo_listo.conectar([&] { ++listos; });
    abrir({"--prueba"});
    ASSERT_TRUE(m->s.terreno);
    EXPECT_EQ(m->s.terreno->ancho(), 256);
    EXPECT_FALSE(m->s.cargando);
    EXPECT_EQ(listos, 1);
    ASSERT_TRUE(m->s.heroe);
    EXPECT_FLOAT_EQ(m->pos_heroe().x, 128.0f);
    EXPECT_FLOAT_EQ(m->pos_heroe().z, 132.0f);  // spawn: centre + 4 rows
    EXPECT_EQ(srv.cuantas(), 0u);               // no request leaves
    ASSERT_TRUE(m->s.camara);
    EXPECT_EQ(m->s.camara->objetivo, m->s.heroe);
}

TEST_F(ArmadoTest, ElMapaDePruebaSeSiembraYUnSegundoArmadoNoDejaTareasDelPrimero) {
    abrir({"--prueba"});
    ASSERT_TRUE(m->s.decorado);
    EXPECT_EQ(m->s.decorado->nombre(), "decorado");
    ASSERT_TRUE(hasta([&] { return m->s.decorado->cuantas() > 0; }, 0.016, 20.0));
    // A new map while the first one's tasks may still run: same node, new plants.
    velmora::Decorado* antes = m->s.decorado;
    m->armado().arrancar(pasto(40, 40, "otro"));
    EXPECT_EQ(m->s.decorado, antes);
    ASSERT_TRUE(hasta([&] { return m->s.decorado->cuantas() > 0; }, 0.016, 20.0));
}

TEST_F(ArmadoTest, UnMapaDeMarHaceNadarALasFigurasYAlSalirDejanDeNadar) {
    abrir_sin_mapa(false);
    Valor mar = pasto(20, 20, "costa");
    mar["theme"] = "sea";
    m->armado().arrancar(mar);
    EXPECT_TRUE(velmora::Figura::bajo_agua);
    EXPECT_TRUE(m->s.submarino);
    m->armado().arrancar(pasto(20, 20, "pradera"));
    EXPECT_FALSE(velmora::Figura::bajo_agua);
    EXPECT_FALSE(m->s.submarino);
}

TEST_F(ArmadoTest, SinServidorElHeroeSeVisteConElAspectoDeMuestraYSuMontura) {
    abrir({"--prueba", "--clase=3", "--montura=mt_huargo"});
    auto* h = dynamic_cast<velmora::HeroeFigura*>(m->s.heroe);
    ASSERT_TRUE(h) << "the hero is the plain stand-in: its model was not generated";
    EXPECT_TRUE(h->figura()->equipo_modelo("arma"));  // the sample look's bow
    EXPECT_TRUE(h->figura()->montado());
}

// The map may answer before the first snapshot: the hero then stands at the
// map's centre, a guess. That snapshot puts it on the server's tile; it never
// asks the server to walk the hero to the guess (here into a keep's middle).
TEST_F(ArmadoTest, SinLaCasillaDelServidorLaPrimeraFotoPoneAlHeroeSinPedirCamino) {
    abrir_sin_mapa(true);
    ses->yo = Valor::nuevo_dic();
    m->armado().arrancar(pasto(63, 63));
    ASSERT_TRUE(m->s.heroe);
    EXPECT_FLOAT_EQ(m->pos_heroe().z, 31.0f);
    ++ahora;
    m->correccion().llego_foto(
        Valor::de({{"me", Valor::de({{"x", 31}, {"y", 36}})}, {"now", 1000000}, {"_salio", ahora}}));
    EXPECT_FLOAT_EQ(m->pos_heroe().x, 31.0f);
    EXPECT_FLOAT_EQ(m->pos_heroe().z, 36.0f);
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_FALSE(m->s.forzar_salto);
    ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
    EXPECT_EQ(srv.cuantas("api/move.php"), 0u);
}

TEST_F(ArmadoTest, PosDeDesarrolloYRegistroSinTema) {
    abrir_sin_mapa(false, {"--pos=7x9"});
    Valor r = pasto(20, 20);
    r.borrar("theme");
    m->armado().arrancar(r);
    EXPECT_FLOAT_EQ(m->pos_heroe().x, 7.0f);
    EXPECT_FLOAT_EQ(m->pos_heroe().z, 9.0f);
    EXPECT_EQ(m->s.tema.pasto_a, velmora::Temas::colores(velmora::Temas::tema("meadow")).pasto_a);
}

TEST_F(ArmadoTest, SoloLaRespuestaDelUltimoMapaPedido) {
    abrir_sin_mapa(true);
    // The title screen's question for the sign-in providers is answered before holding answers back.
    ASSERT_TRUE(respuestas(
        [&] { return srv.cuantas("api/providers.php") == 1 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
    srv.poner_mapa("a", Valor::de({{"id", "a"}, {"w", 20}, {"h", 20}}));
    srv.poner_mapa("b", Valor::de({{"id", "b"}, {"w", 30}, {"h", 30}}));
    prueba::CapturaLog log;
    srv.retener(true);
    m->armado().cargar_mapa("a");
    ASSERT_TRUE(srv.esperar_retenidas(1));
    m->armado().cargar_mapa("b");
    ASSERT_TRUE(srv.esperar_retenidas(2));
    srv.soltar(1);  // the answer for "a" comes first
    ASSERT_TRUE(respuestas([&] { return log.contiene("descartada"); }));
    EXPECT_FALSE(m->s.terreno);
    srv.retener(false);
    ASSERT_TRUE(respuestas([&] { return m->s.terreno != nullptr; }));
    EXPECT_EQ(m->s.mapa_id, "b");
    EXPECT_EQ(m->s.terreno->ancho(), 30);
}

TEST_F(ArmadoTest, ElMismoMapaDosVecesSeArmaDosVecesSinDano) {
    abrir_sin_mapa(true);
    srv.poner_mapa("c", Valor::de({{"id", "c"}, {"w", 20}, {"h", 20}}));
    int listos = 0;
    m->armado_listo.conectar([&] { ++listos; });
    srv.retener(true);
    m->armado().cargar_mapa("c");
    m->armado().cargar_mapa("c");
    ASSERT_TRUE(srv.esperar_retenidas(2));
    srv.retener(false);
    ASSERT_TRUE(respuestas([&] { return listos == 2; }));
    EXPECT_EQ(m->s.mapa_id, "c");
}

TEST_F(ArmadoTest, UnMapaQueFallaSePideOtraVezYLuegoOfreceVolver) {
    abrir_sin_mapa(true);
    prueba::CapturaLog log;
    m->armado().cargar_mapa("nada");
    // 1, 2 and 4 s of waiting between the requests, then no more.
    const std::size_t esperadas[] = {1, 2, 3, 4};
    double t = 0;
    for (std::size_t n : esperadas) {
        ASSERT_TRUE(hasta([&] { return srv.cuantas("api/map.php") == n && !m->s.mapa_en_vuelo; }, 0.05))
            << "pedido " << n << " a los " << t << " s";
    }
    for (int i = 0; i < 200; ++i) arbol.paso(0.05);  // 10 s more
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/map.php"), 4u);
    EXPECT_TRUE(m->armado().puede_volver());
    EXPECT_TRUE(log.contiene("volver a la lista de personajes"));
    EXPECT_TRUE(m->s.cargando);
    // The way back: the scene reloads showing the list.
    m->armado().volver_a_lista();
    EXPECT_TRUE(ses->volver_a_lista);
    EXPECT_TRUE(m->s.rearmando);
}

TEST_F(ArmadoTest, UnMapaQueVuelveAlSegundoIntentoArmaElMundo) {
    abrir_sin_mapa(true);
    int pedidos = 0;
    srv.responder("api/map.php", [&](const prueba::PeticionRecibida&) {
        return ++pedidos == 1 ? prueba::RespuestaPrueba::fallo("err.servidor", "", 500)
                              : prueba::RespuestaPrueba::json(Valor::de({{"ok", true}, {"w", 20}, {"h", 20}}));
    });
    m->armado().cargar_mapa("d");
    ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; }, 0.05));
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(m->s.mapa_id, "d");
    EXPECT_FALSE(m->s.cargando);
}

// A map wider than the terrain takes (a width at the 64-bit edge among them)
// is refused with one line, not asked for again, and offers the way back.
TEST_F(ArmadoTest, UnMapaMasGrandeQueElMayorSeRechazaConUnaLinea) {
    abrir_sin_mapa(true);
    srv.responder("api/map.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(
            Valor::desde_json(R"({"ok": true, "id": "ancho", "w": 9223372036854775807, "h": 48, "rows": []})"));
    });
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    m->armado().cargar_mapa("ancho");
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/map.php") == 1 && !m->s.mapa_en_vuelo; }, 0.05));
    for (int i = 0; i < 40; ++i) arbol.paso(0.05);
    EXPECT_FALSE(m->s.terreno);
    EXPECT_EQ(srv.cuantas("api/map.php"), 1u);
    EXPECT_EQ(log.contar_prefijo("[mundo] el mapa ancho mide 10000000 × 48 casillas"), 1);
    EXPECT_TRUE(m->armado().puede_volver());
    // Built directly (the offline path), it is refused all the same.
    m->armado().arrancar(Valor::de({{"id", "x"}, {"w", 4097}, {"h", 10}}));
    EXPECT_FALSE(m->s.terreno);
}

TEST_F(ArmadoTest, ElZoomGuardadoSobreviveAlModo) {
    cfg->escribir("camara", "dist", Valor(17.5));
    cfg->escribir("camara", "modo", Valor(2));
    abrir({"--prueba"});
    ASSERT_TRUE(m->s.camara);
    EXPECT_FLOAT_EQ(m->s.camara->distancia, 17.5f);
    EXPECT_EQ(m->s.camara->modo, 2);
    EXPECT_NEAR(m->s.camara->inclinacion, glm::radians(60.0f), 1e-4f);
    EXPECT_DOUBLE_EQ(cfg->leer("camara", "dist").a_real(), 17.5);
    cfg->escribir("camara", "modo", Valor(0));
    cfg->escribir("camara", "dist", Valor(12.0));
}

TEST_F(ArmadoTest, ElSueloEnElCieloNoDaPunto) {
    abrir({"--prueba", "--camincl=5"});
    ASSERT_TRUE(m->s.camara);
    glm::vec3 cielo = m->acceso().suelo_en({640, 5});
    EXPECT_FALSE(std::isfinite(cielo.x));
    glm::vec3 suelo = m->acceso().suelo_en({640, 700});
    ASSERT_TRUE(std::isfinite(suelo.x));
    EXPECT_NEAR(suelo.y, m->s.terreno->altura(suelo.x, suelo.z), 0.05f);
}

// A map of more than LEER_APARTE tiles: its ground is read on a worker while
// the frames go on (the first frame after the answer builds nothing), then
// the world is built from it; a map that arrives meanwhile is built after it.
TEST_F(ArmadoTest, UnMapaGrandeSeLeeAparteMientrasSiguenLosCuadros) {
    int listos = 0;
    bus->mundo_listo.conectar([&] { ++listos; });
    abrir_sin_mapa(false);
    ASSERT_FALSE(m->s.terreno);
    const int lado = 1100;
    ASSERT_GT(std::int64_t{lado} * lado, velmora::Armado::LEER_APARTE);
    m->armado().arrancar(pasto(lado, lado, "grande"));
    EXPECT_TRUE(m->armado().leyendo());
    EXPECT_EQ(listos, 0);
    m->armado().arrancar(pasto(30, 30, "despues"));  // waits for the large one
    arbol.paso(0.016);
    ASSERT_TRUE(hasta([&] { return listos == 2; }, 0.016, 60.0));
    EXPECT_FALSE(m->armado().leyendo());
    ASSERT_TRUE(m->s.terreno);
    EXPECT_EQ(m->s.terreno->ancho(), 30);
    EXPECT_EQ(m->s.mapa.texto("id"), "despues");
    ASSERT_TRUE(m->s.heroe);
    EXPECT_NEAR(m->pos_heroe().y, m->s.terreno->altura(m->pos_heroe().x, m->pos_heroe().z), 0.05f);
}

// Once a large map's ground is read, the rest of its world is built one step
// a frame with the loading screen up: the ground, then the hero, then the
// camera, then the town, and the world is ready last; no two of them in the
// same frame.
// A small map is built whole in one frame: a close of the window that comes
// as the build starts is seen between its steps, where the quit guard's
// countdown starts, not when the frame ends; the world is still built whole.
TEST_F(ArmadoTest, UnCierreDuranteElArmadoDeUnCuadroSeVeEntreSusPasos) {
    std::atomic<int> terminada{-1};
    motor::GuardiaSalida guardia(30.0, [&](int c) { terminada = c; });
    guardia.escuchar();
    const motor::OpcionesVentana o = prueba::ventana_oculta();
    motor::Ventana v;
    ASSERT_TRUE(v.abrir(o));
    motor::Bucle bucle(arbol, &v);
    abrir_sin_mapa(false);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Past the window look's own spacing, so that the first look between steps reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(motor::MIRAR_CADA_MS + 10));
    EXPECT_FALSE(motor::GuardiaSalida::pedida());
    m->armado().arrancar(pasto(40, 40, "cierre"));
    EXPECT_TRUE(motor::GuardiaSalida::pedida());
    EXPECT_TRUE(m->s.heroe);
    EXPECT_EQ(terminada.load(), -1);
    SDL_FlushEvent(SDL_QUIT);
}

TEST_F(ArmadoTest, ElMundoDeUnMapaGrandeSeArmaUnPasoPorCuadro) {
    int listos = 0;
    bus->mundo_listo.conectar([&] { ++listos; });
    abrir_sin_mapa(false);
    m->armado().arrancar(pasto(1100, 1100, "grande"));
    int cuadro = 0, suelo = -1, heroe = -1, camara = -1, pueblo = -1, listo = -1;
    auto marcar = [&](int& donde, bool hay) {
        if (hay && donde < 0) donde = cuadro;
    };
    for (; cuadro < 20000 && listos == 0; ++cuadro) {
        arbol.paso(0.016);
        marcar(suelo, m->s.terreno != nullptr);
        marcar(heroe, m->s.heroe != nullptr);
        marcar(camara, m->s.camara != nullptr);
        marcar(pueblo, m->s.ciudad != nullptr);
        marcar(listo, listos > 0);
        if (listos == 0) {
            EXPECT_TRUE(m->s.cargando) << "cuadro " << cuadro;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(listos, 1);
    EXPECT_GE(suelo, 0);
    EXPECT_LT(suelo, heroe);
    EXPECT_LT(heroe, camara);
    EXPECT_LT(camara, pueblo);
    EXPECT_LT(pueblo, listo);
    EXPECT_FALSE(m->armado().leyendo());
    EXPECT_FALSE(m->s.cargando);
}

}  // namespace

namespace {

// A quit frees every world node under the view while the loading screen may
// still be fading: the screen's count of ground chunks must see the ground gone.
TEST_F(ArmadoTest, LaPantallaDeCargaSobreviveAlSueloQueSeVaAlSalir) {
    auto& gl = prueba::ContextoGL::uno();
    ASSERT_TRUE(gl.ok());
    gl.hacer_actual();
    abrir({"--prueba"}, true);
    ASSERT_TRUE(m->s.carga);
    ASSERT_TRUE(m->s.terreno);
    ASSERT_TRUE(m->s.carga->con_terreno());
    velmora::Carga* carga = m->s.carga;
    m->acceso().salir_prolijo();
    EXPECT_EQ(m->s.terreno, nullptr);
    // Frames go on until the scene quits; the screen keeps stepping meanwhile.
    for (int i = 0; i < 3; ++i) arbol.paso(0.016);
    carga->paso(0.1);  // counts chunks of a ground that is gone (the sanitizer build reads it)
    EXPECT_FALSE(m->s.terreno);
}

}  // namespace

namespace {

// The workers that compile the level's first draws live from the start of a
// build until the loading screen lets the world be seen, and not a frame
// longer: their contexts and compiled code are freed (and the heap given back)
// before the world's first whole frames, which set the start's memory peak.
TEST_F(ArmadoTest, LosHilosDeEstrenosTerminanCuandoLaCargaDejaVerElMundo) {
    motor::Ventana v;
    ASSERT_TRUE(v.abrir(prueba::ventana_oculta()));
    abrir({"--prueba"}, true);
    ASSERT_TRUE(m->s.carga);
    std::weak_ptr<motor::EstrenosFondo> hilos = motor::Renderizador3D::global().estrenos_en_fondo();
    if (hilos.expired()) GTEST_SKIP() << "no shared context on this machine";
    int liberado = -1;
    for (int i = 0; i < 2000 && liberado < 0; ++i) {
        EXPECT_FALSE(hilos.expired()) << "cuadro " << i;
        arbol.paso(0.05);
        if (m->s.carga->liberada()) liberado = i;
    }
    ASSERT_GE(liberado, 0);
    EXPECT_TRUE(hilos.expired());  // let go in the release's own frame
}

}  // namespace
