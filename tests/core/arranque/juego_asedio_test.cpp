// The whole game against the loopback game server on a siege map: a
// character on a 63×63 grass map "asedio_t" with a fort of four gates and
// eight turret places; the plan hires a guardian and an archer and builds
// two crossbows at the north gate, whose reach (in this plan's rules) covers
// the north exit, so the wave is short: the game's clock runs by frames. With the siege's developer switches the
// first wave of four comes from the north after 1.5 s, the turrets kill it,
// "ola" n=1 is posted and paid, the screenshot is taken a second later and
// the game exits with 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/servidor_juego.h"
#include "apoyo/sitio_asedio.h"

namespace prueba {
namespace {

using V = motor::Valor;

using sitio::mapa_asedio;
using sitio::plan;
using sitio::yo;

TEST(JuegoAsedio, UnaOleadaGanadaContraElServidorYLaFotoDelFestejo) {
    ServidorJuego srv;
    ASSERT_TRUE(srv.en_marcha());
    srv.agregar_usuario("sitio", "clave");
    srv.responder("api/chars.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(V::de({{"ok", true}, {"characters", V::lista_de({yo()})}}));
    });
    srv.responder("api/state.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(V::de({{"ok", true}, {"me", yo()}, {"since", 1}, {"poll", 400}}));
    });
    srv.poner_mapa("asedio_t", mapa_asedio());
    srv.responder("api/asedio.php", [](const PeticionRecibida& p) {
        if (p.campo("action") == "estado") return RespuestaPrueba::json(plan());
        if (p.campo("action") == "ola") return RespuestaPrueba::json(sitio::pagada(1));
        return RespuestaPrueba::json(V::de({{"ok", true}}));
    });

    CarpetaTemporal casa;
    setenv("HOME", casa.ruta().c_str(), 1);
    setenv("XDG_DATA_HOME", (casa / "datos").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MUNDO_CLAVE", "clave", 1);
    const std::string orden = std::string("'") + VELMORA_EXE +
                              "' --sin-vsync -- --sin-actualizar --calidad=0 --servidor=" + srv.base() +
                              " --usuario=sitio --asedio-norte --asedio-ya --rastro-asedio --foto-festejo 2>&1";
    FILE* p = popen(orden.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string salida;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) salida += buf;
    const int st = pclose(p);
    unsetenv("MUNDO_CLAVE");
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << salida;
    EXPECT_NE(salida.find("[asedio] oleada 1 ganada: "), std::string::npos) << salida;
    EXPECT_NE(salida.find("[mundo] foto -> "), std::string::npos) << salida;
    EXPECT_EQ(salida.find("falta el modelo"), std::string::npos) << salida;
    std::size_t olas = 0;
    for (const auto& r : srv.recibidas("api/asedio.php")) {
        if (r.campo("action") != "ola") continue;
        ++olas;
        EXPECT_EQ(r.campo("n"), "1");
    }
    EXPECT_EQ(olas, 1u);
}

}  // namespace
}  // namespace prueba
