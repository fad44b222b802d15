// The new-version notice against manifests served by the loopback game
// server: soft prompts for an installer and for a patch, nothing for a
// manifest without a base or naming the failed patch, a refusal turning a
// soft prompt hard, "Más tarde", the timers, the store plugin, and this
// build, which fetches nothing.
#include <gtest/gtest.h>

#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/actualizador.h"
#include "core/cfg.h"
#include "core/plugin_actualizar.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/archivo_ini.h"
#include "motor/plataforma/sistema.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/aviso_version.h"

using motor::Valor;
using velmora::Actualizador;
using velmora::AvisoVersion;

namespace {

constexpr const char* RUTA = "descargas/vlm2/version.json";

class TiendaFalsa : public velmora::PluginActualizar {
public:
    void revisar() override { revisadas++; }
    void actualizar() override { actualizadas++; }
    int revisadas = 0, actualizadas = 0;
};

class Version : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        motor::ArchivoIni vacio;
        vacio.guardar(Actualizador::ESTADO);
        poner_build(true, false, false);
        aviso = std::make_unique<AvisoVersion>();
        aviso->usar_grabador();
        aviso->url = [this](std::string_view c) { return velmora::Cfg::unir_url(srv.base(), c); };
        aviso->reloj_ms = [this] { return reloj; };
        aviso->actualizador = act.get();
        motor::Sistema::poner_lanzador_url([this](const std::vector<std::string>& a) {
            abiertas.push_back(a.empty() ? "" : a.back());
            return true;
        });
    }
    void TearDown() override {
        aviso.reset();
        motor::Sistema::poner_lanzador_url(nullptr);
        act = std::make_unique<Actualizador>();  // back to this build's own
    }
    void poner_build(bool exportado, bool tienda, bool web) {
        Actualizador::Entorno e;
        e.exportado = exportado;
        e.tienda = tienda;
        e.web = web;
        e.sistema = "windows";
        e.relanzar = [this](const std::vector<std::string>&) { return relanza; };
        e.salir = [] {};
        act = std::make_unique<Actualizador>(e);
        if (aviso) aviso->actualizador = act.get();
    }
    void servir(const Valor& manifiesto, int estado = 200) { srv.responder(RUTA, estado, manifiesto.a_json()); }
    // One check, waited for until its answer arrived.
    void revisar() {
        aviso->revisar();
        ASSERT_TRUE(prueba::esperar_hasta([&] { return !aviso->pidiendo(); }, [&] { aviso->paso(0); }, 10));
    }

    prueba::CargadorFalso cargador;
    prueba::ServidorJuego srv;
    std::unique_ptr<Actualizador> act;
    std::unique_ptr<AvisoVersion> aviso;
    std::int64_t reloj = 0;
    bool relanza = true;
    std::vector<std::string> abiertas;
};

}  // namespace

TEST_F(Version, InstaladorAunqueHayaParcheNuevo) {
    servir(Valor::de({{"base", "2.5.0"}, {"version", "2.5.3"}}));
    revisar();
    ASSERT_EQ(srv.cuantas(RUTA), 1u);
    EXPECT_FALSE(srv.recibidas(RUTA)[0].campo("t").empty());  // no cache answers
    EXPECT_TRUE(aviso->mostrado());
    EXPECT_FALSE(aviso->duro());
    EXPECT_EQ(aviso->modo(), "instalador");
    EXPECT_EQ(aviso->mensaje(), "Versión 2.5.0. Hay que bajar el juego nuevo desde la página.");
    EXPECT_TRUE(aviso->con_mas_tarde());
    aviso->actualizar_ahora();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], velmora::Cfg::unir_url(srv.base(), "descargar.php"));
    EXPECT_TRUE(aviso->mostrado());  // it stays up
}

TEST_F(Version, ParcheNuevoParaEstaBase) {
    servir(Valor::de({{"base", Actualizador::BASE}, {"version", "2.4.7"}}));
    revisar();
    EXPECT_TRUE(aviso->mostrado());
    EXPECT_EQ(aviso->modo(), "reiniciar");
    EXPECT_EQ(aviso->mensaje(), "Versión 2.4.7. Se baja sola (unos pocos MB) al volver a abrir el juego.");
    // A restart that cannot be arranged leaves the prompt up with what to do.
    relanza = false;
    aviso->actualizar_ahora();
    EXPECT_EQ(aviso->mensaje(), AvisoVersion::FALLO_REINICIO);
    EXPECT_TRUE(aviso->mostrado());
}

TEST_F(Version, ManifiestosQueNoPidenNada) {
    struct Caso {
        const char* nombre;
        std::string cuerpo;
        int estado;
    } casos[] = {
        {"sin base", Valor::de({{"version", "9.9.9"}}).a_json(), 200},
        {"la misma", Valor::de({{"base", Actualizador::BASE}, {"version", Actualizador::BASE}}).a_json(), 200},
        {"parche fallido", Valor::de({{"base", Actualizador::BASE}, {"version", "2.4.5"}}).a_json(), 200},
        {"no es un objeto", "[1, 2]", 200},
        {"no es json", "<html>", 200},
        {"estado 500", Valor::de({{"base", "3.0.0"}}).a_json(), 500},
    };
    motor::ArchivoIni ini;
    ini.escribir("malo", "version", Valor("2.4.5"));
    ASSERT_TRUE(ini.guardar(Actualizador::ESTADO));
    for (const Caso& c : casos) {
        srv.responder(RUTA, c.estado, c.cuerpo);
        revisar();
        EXPECT_FALSE(aviso->mostrado()) << c.nombre;
    }
    EXPECT_EQ(srv.cuantas(RUTA), std::size(casos));
}

TEST_F(Version, UnRechazoVuelveDuroAlSuave) {
    servir(Valor::de({{"base", "2.6.0"}}));
    revisar();
    ASSERT_TRUE(aviso->mostrado());
    aviso->red_error("err.update_app");
    EXPECT_TRUE(aviso->duro());
    EXPECT_EQ(aviso->modo(), "reiniciar");
    EXPECT_TRUE(aviso->mensaje().starts_with("Esta versión ya no puede entrar al servidor. "));
    EXPECT_FALSE(aviso->con_mas_tarde());
    aviso->_dibujar_ahora({1920, 1080});
    EXPECT_EQ(aviso->botones().size(), 1u);
    const auto& l = static_cast<const motor::LienzoGrabador&>(aviso->lienzo());
    EXPECT_NE(l.buscar_texto("Actualizar ahora"), nullptr);
    EXPECT_EQ(l.buscar_texto("Más tarde"), nullptr);
    aviso->mas_tarde();
    EXPECT_TRUE(aviso->mostrado());  // a hard prompt cannot be closed
    // After a hard prompt no more checks go out, and soft prompts are dropped.
    revisar();
    EXPECT_EQ(srv.cuantas(RUTA), 1u);
    aviso->mostrar(false, "instalador", "9.0.0");
    EXPECT_TRUE(aviso->duro());
    aviso->red_error("err.otra_cosa");
    EXPECT_EQ(aviso->modo(), "reiniciar");
}

TEST_F(Version, MasTardeParaEsaVersion) {
    servir(Valor::de({{"base", Actualizador::BASE}, {"version", "2.4.8"}}));
    revisar();
    ASSERT_TRUE(aviso->mostrado());
    aviso->_dibujar_ahora({1920, 1080});
    ASSERT_EQ(aviso->botones().size(), 2u);
    // "Más tarde" by a press and a release on it.
    const glm::vec2 p = aviso->botones()[1].rect.centro();
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = true;
    e.x = p.x, e.y = p.y;
    aviso->tomar(e);
    EXPECT_TRUE(e.manejado);
    e.pulsado = false;
    e.manejado = false;
    aviso->tomar(e);
    EXPECT_FALSE(aviso->mostrado());
    revisar();
    EXPECT_FALSE(aviso->mostrado());
    servir(Valor::de({{"base", Actualizador::BASE}, {"version", "2.4.9"}}));
    revisar();
    EXPECT_TRUE(aviso->mostrado());
    EXPECT_TRUE(aviso->mensaje().starts_with("Versión 2.4.9. ")) << aviso->mensaje();
}

TEST_F(Version, RevisionesPorTiempoYFoco) {
    servir(Valor::de({{"version", "1"}}));
    reloj = 50000;
    aviso->al_foco();  // within the first minute: nothing
    aviso->paso(89);
    EXPECT_EQ(aviso->revisiones(), 0);
    reloj = 61000;
    aviso->al_foco();
    EXPECT_EQ(aviso->revisiones(), 1);
    aviso->al_foco();  // just checked
    EXPECT_EQ(aviso->revisiones(), 1);
    aviso->paso(1.5);  // 90 s after creation
    EXPECT_EQ(aviso->revisiones(), 2);
    aviso->paso(600 - 90.5);
    EXPECT_EQ(aviso->revisiones(), 3);
    aviso->paso(600);
    EXPECT_EQ(aviso->revisiones(), 4);
    ASSERT_TRUE(prueba::esperar_hasta([&] { return !aviso->pidiendo(); }, [&] { aviso->paso(0); }, 10));
}

TEST_F(Version, EstaVersionNoBajaNadaPeroObedeceElRechazo) {
    poner_build(false, false, false);  // a developer run, as this Linux build is
    servir(Valor::de({{"base", "9.0.0"}}));
    aviso->revisar();
    aviso->paso(91);
    EXPECT_FALSE(aviso->pidiendo());
    EXPECT_EQ(srv.cuantas(RUTA), 0u);
    aviso->red_error("err.update_play");
    EXPECT_TRUE(aviso->mostrado());
    EXPECT_TRUE(aviso->duro());
    EXPECT_EQ(aviso->modo(), "play");
    // No store plugin here: the button opens the store page.
    aviso->actualizar_ahora();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], AvisoVersion::PLAY_URL);
}

TEST_F(Version, LaWebNoBuscaYRechazaComoWeb) {
    poner_build(true, false, true);
    aviso->revisar();
    EXPECT_EQ(srv.cuantas(RUTA), 0u);
    EXPECT_FALSE(aviso->pidiendo());
    aviso->red_error("err.update_app");
    EXPECT_EQ(aviso->modo(), "web");
}

TEST_F(Version, TiendaConSuComplemento) {
    poner_build(true, true, false);
    aviso->plugin = [] { return static_cast<velmora::PluginActualizar*>(nullptr); };
    aviso->revisar();  // a store build without the plugin checks nothing
    EXPECT_EQ(srv.cuantas(RUTA), 0u);
    TiendaFalsa tienda;
    aviso->plugin = [&] { return static_cast<velmora::PluginActualizar*>(&tienda); };
    aviso->revisar();
    EXPECT_EQ(tienda.revisadas, 1);
    tienda.estado.emitir(true, 240);
    ASSERT_TRUE(aviso->mostrado());
    EXPECT_FALSE(aviso->duro());
    EXPECT_EQ(aviso->modo(), "play");
    EXPECT_EQ(aviso->mensaje(), AvisoVersion::texto_modo("play"));  // the store names no version
    aviso->actualizar_ahora();
    EXPECT_EQ(tienda.revisadas, 2);
    aviso->paso(1.0);
    EXPECT_EQ(tienda.actualizadas, 0);
    aviso->paso(0.6);  // 1.5 s later the store's own update starts
    EXPECT_EQ(tienda.actualizadas, 1);
    // Put off, a prompt without a version stays away for the run; a versioned one still comes.
    aviso->mas_tarde();
    tienda.estado.emitir(true, 241);
    EXPECT_FALSE(aviso->mostrado());
    aviso->mostrar(false, "instalador", "3.0.0");
    EXPECT_TRUE(aviso->mostrado());
    tienda.fallo.emitir("sin red");  // only a log line
    tienda.estado.emitir(false, 0);
    EXPECT_EQ(aviso->modo(), "instalador");
}
