// The start of the scene: what the switches set on the services, the
// developer sign-in against the loopback server (the password from the
// environment only, never in a log), the saved token going to the list,
// and credentials kept from unsafe addresses.
#include "world/mundo/inicio.h"

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/portada.h"
#include "world/entorno/terreno.h"
#include "world/mundo/titulo.h"

using motor::Valor;
using velmora::Inicio;

namespace {

class InicioTest : public prueba::EscenaMundo {};

TEST(DireccionSegura, Tabla) {
    struct {
        const char* base;
        bool segura;
    } casos[] = {
        {"https://velmora.example/", true}, {"HTTPS://X.example", true},     {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},        {"http://[::1]:9/", true},       {"http://velmora.example/", false},
        {"http://127.0.0.1.evil.example/", false}, {"http://localhost@evil.example/", false},
        {"ftp://127.0.0.1/", false},        {"https://", false},             {"", false},
    };
    for (auto& c : casos) EXPECT_EQ(velmora::Net::direccion_segura(c.base), c.segura) << c.base;
}

TEST_F(InicioTest, LosInterruptoresLleganALosServicios) {
    abrir_sin_mapa(true, {"--lag=150", "--fallos=20"});
    EXPECT_EQ(net->demora_prueba_ms, 150);
    EXPECT_EQ(net->fallos_prueba, 20);
    EXPECT_EQ(cfg->servidor, srv.base());
    EXPECT_TRUE(m->s.con_servidor);
}

TEST_F(InicioTest, ElFactorFisicoDeDesarrolloLlegaAlEstilo) {
    abrir_sin_mapa(false, {"--fisico=1.4"});
    EXPECT_FLOAT_EQ(velmora::Estilo::factor_pantalla(), 1.4f);
    EXPECT_FLOAT_EQ(velmora::Estilo::escala_ui(1080.0f), 1.4f);
    velmora::Estilo::poner_dispositivo(velmora::Estilo::dispositivo());  // the next test works it out again
}

TEST_F(InicioTest, EntradaDeDesarrolloEligeElPersonajeYPideSuMapa) {
    srv.agregar_usuario("ana", "clave-de-ana");
    // The account's characters, as the server lists them.
    srv.responder("api/chars.php", [](const prueba::PeticionRecibida&) {
        Valor l = Valor::lista_de({Valor::de({{"id", 5}, {"name", "Uno"}, {"map", "m1"}}),
                                   Valor::de({{"id", 6}, {"name", "Dos"}, {"map", "m2"}})});
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", l}}));
    });
    srv.poner_mapa("m2", Valor::de({{"id", "m2"}, {"w", 20}, {"h", 20}}));
    prueba::CapturaLog log;
    velmora::Mundo::Opciones op;
    op.argumentos = std::vector<std::string>{"--servidor=" + srv.base(), "--usuario=ana", "--pj=Dos"};
    op.exportado = false;
    op.clave = "clave-de-ana";  // as MUNDO_CLAVE gives it
    op.reloj = [this] { return ahora; };
    op.con_vista = false;
    arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
    arbol.paso(0.0);
    m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
    ASSERT_TRUE(m);
    ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; }));
    EXPECT_EQ(cfg->personaje, 6);
    EXPECT_EQ(m->s.mapa_id, "m2");
    auto login = srv.recibidas("api/login.php");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].campo("password"), "clave-de-ana");
    for (const auto& l : log.lineas()) EXPECT_EQ(l.find("clave-de-ana"), std::string::npos) << l;
}

TEST_F(InicioTest, DeLaEntradaAlMapaYLasFotosMuevenAlHeroe) {
    srv.agregar_usuario("ana", "clave-de-ana");
    srv.responder("api/chars.php", [](const prueba::PeticionRecibida&) {
        Valor l = Valor::lista_de({Valor::de({{"id", 5}, {"name", "Uno"}, {"map", "m1"}})});
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", l}}));
    });
    Valor filas = Valor::nueva_lista();
    for (int y = 0; y < 40; ++y) filas.agregar(std::string(40, '0'));
    srv.poner_mapa("m1", Valor::de({{"id", "m1"}, {"w", 40}, {"h", 40}, {"rows", filas}}));
    srv.encolar_foto(Valor::de({{"now", 5000}, {"me", Valor::de({{"id", 5}, {"map", "m1"}, {"x", 10}, {"y", 10}})}}));
    velmora::Mundo::Opciones op;
    op.argumentos = std::vector<std::string>{"--servidor=" + srv.base(), "--usuario=ana"};
    op.exportado = false;
    op.clave = "clave-de-ana";
    op.reloj = [this] { return ahora; };
    op.con_vista = false;
    arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
    arbol.paso(0.0);
    m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
    ASSERT_TRUE(m);
    ASSERT_TRUE(hasta([&] { return m->s.heroe != nullptr && srv.fotos_en_cola() == 0; }));
    ASSERT_TRUE(hasta([&] { return m->pos_heroe().x == 10.0f; }));
    // A later snapshot far away: the idle hero jumps there.
    srv.encolar_foto(Valor::de({{"now", 6000}, {"me", Valor::de({{"id", 5}, {"map", "m1"}, {"x", 30}, {"y", 25}})}}));
    ahora += 100;
    ASSERT_TRUE(hasta([&] { return m->pos_heroe().x == 30.0f; }));
    EXPECT_FLOAT_EQ(m->pos_heroe().z, 25.0f);
    // A tap's walk becomes a move order.
    ASSERT_TRUE(m->caminar_a({32, 25}));
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/move.php") == 1; }));
    EXPECT_EQ(srv.recibidas("api/move.php")[0].campo("char_id"), "5");
}

TEST_F(InicioTest, ConTokenGuardadoPideLaLista) {
    cfg->token = "tk-guardado";
    srv.responder("api/chars.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", Valor::nueva_lista()}}));
    });
    abrir_sin_mapa(true);
    // The title screen shows "Entrando…" for an instant and moves on to the (empty) list.
    velmora::Portada* p = m->titulo().portada();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->aviso, "Entrando…");
    ASSERT_TRUE(hasta([&] { return p->paso == velmora::Portada::Paso::PERSONAJES; }));
    EXPECT_EQ(p->aviso, "Creá tu primer personaje");
    EXPECT_EQ(srv.recibidas("api/chars.php").at(0).cabecera("X-Token"), "tk-guardado");
    cfg->token.clear();
}

// Every request path is appended to the base: a --servidor= with a query or
// a fragment is refused with a line, and the base stays the settings' one.
TEST_F(InicioTest, ServidorQueNoEsBaseNoSeUsa) {
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    abrir({"--servidor=" + srv.base() + "?q=1#"});
    EXPECT_EQ(cfg->servidor, srv.base());
    EXPECT_EQ(avisos.contar_prefijo("[mundo] --servidor= no es una dirección base válida"), 1);
}

TEST_F(InicioTest, SinHttpsNoSeMandaLaSesion) {
    cfg->token = "tk-guardado";
    prueba::CapturaLog log;
    abrir({"--servidor=http://velmora.example/"});
    EXPECT_TRUE(log.contiene("no es https"));
    EXPECT_EQ(net->en_cola(), 0u);
    EXPECT_EQ(net->canales_libres(), velmora::Net::MAX_CANALES);
    EXPECT_FALSE(ses->sondeando());
    cfg->token.clear();
}

}  // namespace
