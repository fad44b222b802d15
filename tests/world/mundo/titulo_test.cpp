// The title flow against the loopback game server: sign-in and registration
// from the title screen with their fields and failure texts, the list, the
// empty list, creating without playing, choosing and entering the map, the
// return to the list by switch, Google by the system's browser, and Google
// by the app's sign-in plugin (our stand-in) in each of its endings.
#include "world/mundo/titulo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/plataforma/cripto.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/teclas.h"
#include "ui/hud/botonera.h"
#include "ui/pantallas/creditos.h"
#include "ui/pantallas/portada.h"
#include "world/entorno/terreno.h"
#include "world/mundo/inicio.h"
#include "world/mundo/paneles.h"
#include "world/mundo/plataforma_prueba.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::Portada;
using Paso = velmora::Portada::Paso;

namespace {

class TituloTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        prueba::EscenaMundo::SetUp();
        srv.agregar_usuario("ana", "clave-de-ana");
        srv.poner_mapa("derivud", pasto(30, 30, "derivud"));
        motor::Sistema::poner_lanzador_url([this](const std::vector<std::string>& l) {
            abiertas.push_back(l.back());
            return navegador_ok;
        });
    }
    void TearDown() override {
        motor::Sistema::poner_lanzador_url(nullptr);
        cfg->token.clear();
    }
    Portada& portada() {
        Portada* p = m->titulo().portada();
        EXPECT_TRUE(p);
        return *p;
    }
    // Lists what the server holds for the user of the request's token.
    void personajes(Valor lista) {
        srv.responder("api/chars.php", [lista](const PeticionRecibida& p) {
            if (p.campo("action") == "create") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"id", 44}}));
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", lista}}));
        });
    }
    // The player's hands: frames drawn at a window size, so the screen's
    // areas are those on screen, and events sent through the tree's three
    // input phases as the window sends them.
    void cuadros(int n = 1) {
        for (int i = 0; i < n; i++) {
            arbol.paso(0.05);
            motor::SistemaCapas::global().preparar({1280, 720});
        }
    }
    bool hasta_en_pantalla(const std::function<bool()>& cond) {
        return hasta(
            [&] {
                motor::SistemaCapas::global().preparar({1280, 720});
                return cond();
            },
            0.05);
    }
    void clic(glm::vec2 p) {
        for (bool abajo : {true, false}) {
            motor::Evento e;
            e.tipo = motor::TipoEvento::BOTON_RATON;
            e.boton = 1;
            e.pulsado = abajo;
            e.x = p.x, e.y = p.y;
            arbol.enviar_evento(e);
        }
    }
    // A press on the area of an action (and datum), where it is drawn now.
    bool apretar(std::string_view accion, int dato = -99) {
        Portada& p = portada();
        for (const auto& h : p.botones())
            if (h.accion == accion && (dato == -99 || h.dato.a_int() == dato)) {
                const glm::vec2 d = p.lienzo_contenido().desplazamiento();
                clic({h.rect.x + h.rect.ancho / 2 + d.x, h.rect.y + h.rect.alto / 2 + d.y});
                cuadros();
                return true;
            }
        return false;
    }
    void escribir_en(motor::CampoTexto& c, const std::string& t) {
        const motor::Rect r = c.rect();
        clic({r.x + r.ancho / 2, r.y + r.alto / 2 + c.desplazamiento().y});
        motor::Evento e;
        e.tipo = motor::TipoEvento::TEXTO;
        e.texto = t;
        arbol.enviar_evento(e);
    }
    void tecla(int codigo) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TECLA;
        e.pulsado = true;
        e.codigo = codigo;
        arbol.enviar_evento(e);
    }
    // The scene with the developer sign-in, the password given as MUNDO_CLAVE gives it.
    void abrir_con_clave(std::vector<std::string> args, std::string clave) {
        velmora::Mundo::Opciones op;
        op.argumentos = std::move(args);
        op.exportado = false;
        op.clave = std::move(clave);
        op.reloj = [this] { return ahora; };
        op.con_vista = false;
        arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
        arbol.paso(0.0);
        m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
        ASSERT_TRUE(m);
    }
    // Every file of the user data folder that holds this text.
    static std::vector<std::string> archivos_con(const std::string& texto) {
        std::vector<std::string> r;
        std::error_code ec;
        for (const auto& f : std::filesystem::recursive_directory_iterator(motor::DatosUsuario::global().raiz(), ec)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str().find(texto) != std::string::npos) r.push_back(f.path().string());
        }
        return r;
    }
    // Signs in and plays character 5 (on "derivud" in the list) while every
    // map answer is held until the first snapshot, on `mapa_en_foto`, has
    // been read; then lets the answers go and plays on until the requests
    // are done. The world builds seen.
    int entrar_con_la_foto_antes_del_mapa(const std::string& mapa_en_foto) {
        personajes(
            Valor::lista_de({Valor::de({{"id", 5}, {"name", "Uno"}, {"class", 2}, {"level", 9}, {"map", "derivud"}})}));
        srv.encolar_foto(
            Valor::de({{"now", 5000}, {"me", Valor::de({{"id", 5}, {"map", mapa_en_foto}, {"x", 10}, {"y", 10}})}}));
        auto suelto = std::make_shared<std::atomic<bool>>(false);
        srv.responder("api/map.php", [suelto](const PeticionRecibida& q) {
            for (int i = 0; i < 5000 && !*suelto; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::string id = q.campo("map");
            Valor mapa = pasto(id == "prado" ? 31 : 30, 30, id);
            mapa["ok"] = true;
            return RespuestaPrueba::json(mapa);
        });
        abrir({"--servidor=" + srv.base()});
        int armados = 0;
        m->armado_listo.conectar([&armados] { ++armados; });
        portada().entrar_pedido.emitir("ana", "clave-de-ana");
        EXPECT_TRUE(hasta([&] { return portada().paso == Paso::PERSONAJES; }));
        portada().personaje_elegido.emitir(5);
        EXPECT_TRUE(hasta([&] { return !ses->yo.vacio(); }));
        EXPECT_FALSE(m->s.terreno) << "the map answer is still held";
        *suelto = true;
        EXPECT_TRUE(hasta([&] { return m->s.terreno != nullptr; }));
        for (int i = 0; i < 40; ++i) arbol.paso(0.05);
        EXPECT_TRUE(
            respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
        for (int i = 0; i < 10; ++i) arbol.paso(0.05);
        return armados;
    }
    std::vector<std::string> abiertas;
    bool navegador_ok = true;
};

Valor fila(int id, const char* n, const char* mapa = "derivud") {
    return Valor::de({{"id", id}, {"name", n}, {"class", 2}, {"level", 9}, {"map", mapa}});
}

}  // namespace

TEST_F(TituloTest, EntrarDesdeLaPortadaMuestraLaLista) {
    personajes(Valor::lista_de({fila(5, "Uno"), fila(6, "Dos")}));
    srv.responder("api/providers.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"online", 12}, {"providers", Valor::lista_de({Valor::de({{"id", "google"}})})}}));
    });
    prueba::CapturaLog log;
    abrir_sin_mapa(true);
    Portada& p = portada();
    EXPECT_TRUE(p.visible());
    EXPECT_EQ(p.paso, Paso::INGRESO);
    ASSERT_TRUE(hasta([&] { return p.conectados == 12; }));
    EXPECT_TRUE(p.google_ok);
    p.entrar_pedido.emitir("ana", "clave-de-ana");
    ASSERT_TRUE(hasta([&] { return p.paso == Paso::PERSONAJES; }));
    ASSERT_EQ(p.personajes.tam(), 2u);
    auto login = srv.recibidas("api/login.php");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].campo("username"), "ana");
    EXPECT_EQ(login[0].campo("password"), "clave-de-ana");
    EXPECT_EQ(cfg->token, srv.token_de("ana"));
    EXPECT_EQ(srv.recibidas("api/chars.php").at(0).campo("action"), "list");
    EXPECT_FALSE(ses->sondeando());  // nothing plays until a character is chosen
    for (const auto& l : log.lineas()) EXPECT_EQ(l.find("clave-de-ana"), std::string::npos) << l;
    ASSERT_TRUE(m->s.botonera);
    EXPECT_FALSE(m->s.botonera->visible());  // no action buttons under the title screen

    // Choosing one hides the title screen and enters its map.
    p.personaje_elegido.emitir(6);
    ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; }));
    EXPECT_FALSE(p.visible());
    EXPECT_TRUE(m->s.botonera->visible());
    EXPECT_EQ(cfg->personaje, 6);
    EXPECT_EQ(m->s.mapa_id, "derivud");
    EXPECT_TRUE(ses->sondeando());
}

TEST_F(TituloTest, CadaFalloConSuTexto) {
    struct Caso {
        RespuestaPrueba r;
        const char* texto;
    } casos[] = {
        {RespuestaPrueba::fallo("err.bad_login", "Clave mala"), "Clave mala"},
        {RespuestaPrueba::fallo("err.too_fast"), "Esperá unos segundos"},
        {RespuestaPrueba::fallo("err.session_expired"), "Se venció la sesión, entrá de nuevo"},
        {RespuestaPrueba{200, "<html>no</html>", "text/html", {}}, "El servidor contestó cualquier cosa"},
        {RespuestaPrueba::fallo("err.otra_cosa_rara"), "No se pudo entrar"},
    };
    abrir_sin_mapa(true);
    Portada& p = portada();
    for (const Caso& c : casos) {
        srv.responder("api/login.php", [r = c.r](const PeticionRecibida&) { return r; });
        p.decir("");
        p.entrar_pedido.emitir("ana", "x");
        EXPECT_TRUE(hasta([&] { return p.aviso == c.texto; })) << c.texto << " / " << p.aviso;
        EXPECT_EQ(p.paso, Paso::INGRESO);
    }
    // No answer at all.
    cfg->servidor = "http://127.0.0.1:1/";
    p.entrar_pedido.emitir("ana", "x");
    EXPECT_TRUE(hasta([&] { return p.aviso == "Sin conexión"; }, 0.016, 10.0)) << p.aviso;
    cfg->servidor = srv.base();
}

TEST_F(TituloTest, RegistroGuardaElTokenYMuestraLaListaVacia) {
    personajes(Valor::nueva_lista());
    srv.responder("api/register.php", [](const PeticionRecibida& q) {
        if (q.campo("username") == "ocupado") return RespuestaPrueba::fallo("err.taken", "Ese usuario ya existe");
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"token", "tk-nuevo"}, {"account", Valor::de({{"username", "nuevo"}})}}));
    });
    int entro = 0;
    bus->entro.conectar([&](const motor::Valor&) { ++entro; });
    abrir_sin_mapa(true);
    Portada& p = portada();
    p.registrar_pedido.emitir("ocupado", "a@b.c", "12345678");
    ASSERT_TRUE(hasta([&] { return p.aviso == "Ese usuario ya existe"; }));
    p.registrar_pedido.emitir("nuevo", "n@b.c", "clave larga");
    ASSERT_TRUE(hasta([&] { return p.paso == Paso::PERSONAJES; }));
    auto r = srv.recibidas("api/register.php").back();
    EXPECT_EQ(r.campo("username"), "nuevo");
    EXPECT_EQ(r.campo("email"), "n@b.c");
    EXPECT_EQ(r.campo("password"), "clave larga");
    EXPECT_EQ(cfg->token, "tk-nuevo");
    EXPECT_EQ(ses->cuenta.texto("username"), "nuevo");
    EXPECT_EQ(entro, 1);
    EXPECT_EQ(p.aviso, "Creá tu primer personaje");
    EXPECT_EQ(srv.recibidas("api/chars.php").back().cabecera("X-Token"), "tk-nuevo");
}

TEST_F(TituloTest, CrearNoEntraAJugarYLaListaVuelve) {
    Valor lista = Valor::lista_de({fila(3, "Viejo")});
    srv.responder("api/chars.php", [&lista](const PeticionRecibida& q) {
        if (q.campo("action") == "create") {
            lista.agregar(fila(44, "Nuevo"));
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"id", 44}}));
        }
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", lista.copia()}}));
    });
    cfg->token = "tk-guardado";
    abrir_sin_mapa(true);
    Portada& p = portada();
    ASSERT_TRUE(hasta([&] { return p.paso == Paso::PERSONAJES; }));
    p.ir_a(Paso::CREAR);
    const std::int64_t antes = cfg->personaje;
    p.crear_pedido.emitir("Nuevo", 3, "50.1.2.0.0.4.1.0.2.3.0.1.1");
    EXPECT_EQ(p.aviso, "Creando…");
    ASSERT_TRUE(hasta([&] { return p.paso == Paso::PERSONAJES && p.personajes.tam() == 2; }));
    auto c = srv.recibidas("api/chars.php");
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[1].campo("action"), "create");
    EXPECT_EQ(c[1].campo("name"), "Nuevo");
    EXPECT_EQ(c[1].campo("class"), "3");
    EXPECT_EQ(c[1].campo("ax"), "50.1.2.0.0.4.1.0.2.3.0.1.1");
    EXPECT_EQ(cfg->personaje, antes);  // not chosen
    EXPECT_FALSE(ses->sondeando());
    EXPECT_EQ(srv.cuantas("api/state.php"), 0u);
    EXPECT_TRUE(p.visible());
}

TEST_F(TituloTest, ListaQueFallaVuelveAlIngreso) {
    srv.responder("api/chars.php",
                  [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.session_expired"); });
    cfg->token = "tk-vencido";
    abrir_sin_mapa(true);
    Portada& p = portada();
    EXPECT_EQ(p.aviso, "Entrando…");
    ASSERT_TRUE(hasta([&] { return p.aviso == "Se venció la sesión, entrá de nuevo"; }));
    EXPECT_EQ(p.paso, Paso::INGRESO);
}

TEST_F(TituloTest, PortadaForzadaNoPideLaLista) {
    cfg->token = "tk-guardado";
    abrir_sin_mapa(true, {"--portada=registro"});
    EXPECT_EQ(portada().paso, Paso::REGISTRO);
    for (int i = 0; i < 10; i++) arbol.paso(0.016);
    EXPECT_EQ(srv.cuantas("api/chars.php"), 0u);
    // Offline with the list step forced: the sample characters, no map built.
    abrir({"--prueba", "--portada=personajes"});
    EXPECT_EQ(portada().paso, Paso::PERSONAJES);
    EXPECT_EQ(portada().personajes.tam(), 5u);
    EXPECT_EQ(m->s.terreno, nullptr);
}

// The chosen character's map is asked for at once, and the first snapshot
// may come before its answer. On that same map the snapshot asks for nothing
// more and the world is built once; on another map the newer map is the one
// built, once.
TEST_F(TituloTest, LaPrimeraFotoAntesDelMapaEnElMismoMapaNoLoPideOtraVez) {
    EXPECT_EQ(entrar_con_la_foto_antes_del_mapa("derivud"), 1);
    EXPECT_EQ(srv.cuantas("api/map.php"), 1u);
    EXPECT_EQ(m->s.mapa_id, "derivud");
}

TEST_F(TituloTest, LaPrimeraFotoAntesDelMapaEnOtroMapaArmaEseMapa) {
    EXPECT_EQ(entrar_con_la_foto_antes_del_mapa("prado"), 1);
    EXPECT_EQ(srv.cuantas("api/map.php"), 2u);
    EXPECT_EQ(m->s.mapa_id, "prado");
    EXPECT_EQ(m->s.terreno->ancho(), 31);
}

TEST_F(TituloTest, CambiarPjVuelveALaListaUnaVezSinEntrarDeNuevo) {
    personajes(Valor::lista_de({fila(5, "Uno")}));
    srv.encolar_foto(
        Valor::de({{"now", 5000}, {"me", Valor::de({{"id", 5}, {"map", "derivud"}, {"x", 10}, {"y", 10}})}}));
    const std::vector<std::string> args{"--servidor=" + srv.base(), "--cambiar-pj=5"};
    // The reload makes the scene again from the same command line, as the game's scene table does.
    arbol.registrar_escena("mundo", [this, args] {
        velmora::Mundo::Opciones op;
        op.argumentos = args;
        op.exportado = false;
        op.reloj = [this] { return ahora; };
        op.con_vista = false;
        return std::make_unique<velmora::Mundo>(std::move(op));
    });
    abrir(args);
    portada().entrar_pedido.emitir("ana", "clave-de-ana");
    ASSERT_TRUE(hasta([&] { return portada().paso == Paso::PERSONAJES; }));
    portada().personaje_elegido.emitir(5);
    ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; }));
    // Frame 5 of the built world: the scene reloads and shows the list again.
    velmora::Mundo* primero = m;
    ASSERT_TRUE(hasta([&] { return arbol.escena_actual() != primero; }));
    m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
    ASSERT_TRUE(m);
    ASSERT_TRUE(hasta([&] { return m->titulo().portada() && portada().paso == Paso::PERSONAJES; }));
    EXPECT_TRUE(ses->volver_a_lista);
    EXPECT_EQ(srv.cuantas("api/login.php"), 1u);
    // Playing again does not go back a second time.
    portada().personaje_elegido.emitir(5);
    ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; }));
    velmora::Mundo* segundo = m;
    for (int i = 0; i < 30; i++) arbol.paso(0.016);
    EXPECT_EQ(arbol.escena_actual(), segundo);
}

TEST_F(TituloTest, GoogleAbreElNavegadorConElHashYPregunta) {
    personajes(Valor::lista_de({fila(5, "Uno")}));
    srv.responder("api/providers.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"providers", Valor::lista_de({Valor::de({{"id", "google"}})})}}));
    });
    int listo_en = 3;
    srv.responder("api/oauth/poll.php", [&listo_en](const PeticionRecibida&) {
        if (--listo_en > 0) return RespuestaPrueba::json(Valor::de({{"ok", true}, {"ready", 0}}));
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"ready", 1}, {"token", "tk-google"}}));
    });
    abrir_sin_mapa(true);
    Portada& p = portada();
    // A tap before the providers answered asks first, then goes on.
    p.google_pedido.emitir();
    EXPECT_EQ(p.aviso, "Consultando…");
    ASSERT_TRUE(hasta([&] { return abiertas.size() == 1; }));
    const std::string codigo = m->titulo().google_codigo();
    ASSERT_EQ(codigo.size(), 64u);
    EXPECT_EQ(abiertas[0],
              cfg->url("api/oauth/start.php") + "?provider=google&app=" + motor::Cripto::sha256_texto(codigo));
    EXPECT_EQ(abiertas[0].find(codigo), std::string::npos);  // the code itself never goes to the browser
    EXPECT_EQ(p.aviso, "Elegí tu cuenta de Google en el navegador y volvé acá…");
    // Coming back to the window polls at once; then every 2 s.
    m->titulo().foco_vuelto();
    ASSERT_TRUE(
        respuestas([&] { return srv.cuantas("api/oauth/poll.php") == 1 && !m->titulo().google_preguntando(); }));
    EXPECT_EQ(srv.recibidas("api/oauth/poll.php")[0].campo("code"), codigo);
    ASSERT_TRUE(hasta([&] { return p.paso == Paso::PERSONAJES; }, 0.1, 10.0));
    EXPECT_EQ(srv.cuantas("api/oauth/poll.php"), 3u);
    EXPECT_EQ(cfg->token, "tk-google");
    EXPECT_TRUE(m->titulo().google_codigo().empty());
}

TEST_F(TituloTest, GooglePorElPluginEnCadaFinal) {
    using F = velmora::GooglePrueba::Final;
    struct Caso {
        const char* nombre;
        F final;
        std::string aviso;      // the title screen's line at the end (empty: on to the list)
        std::size_t abiertas;   // browser pages opened
        std::size_t id_tokens;  // posts of the plugin's token
        std::string diag;       // the report's reason, empty: none
    };
    const Caso casos[] = {
        {"account chosen", F::CUENTA, "", 0, 1, ""},  // on to the list, which shows no line
        {"cancelled", F::CANCELADA,
         "Cancelaste la entrada con Google. Si elegiste la cuenta y igual salió esto, tocá de nuevo: va por el "
         "navegador.",
         0, 0, "cancelado"},
        {"failed", F::FALLA, "Elegí tu cuenta de Google en el navegador y volvé acá…", 1, 0, "la ventanita no abrió"},
    };
    personajes(Valor::lista_de({fila(5, "Uno")}));
    srv.responder("api/providers.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true},
                                                {"google_client", "cliente-7"},
                                                {"providers", Valor::lista_de({Valor::de({{"id", "google"}})})}}));
    });
    srv.responder("api/oauth/google_id.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"token", "tk-plugin"}}));
    });
    velmora::PlataformaPrueba plataforma(velmora::PlataformaPrueba::Tipo::TIENDA);
    plataforma.instalar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma.google.final = c.final;
        plataforma.google.llamadas.clear();
        abiertas.clear();
        cfg->token.clear();
        abrir_sin_mapa(true);
        Portada& p = portada();
        srv.limpiar_recibidas();
        m->titulo().ver_si_hay_google();
        ASSERT_TRUE(hasta([&] { return p.google_ok; }));
        p.google_pedido.emitir();
        EXPECT_EQ(p.aviso, "Elegí tu cuenta de Google…");
        ASSERT_TRUE(hasta([&] {
            plataforma.atender();
            return c.final != F::CUENTA || p.paso == Paso::PERSONAJES;
        }));
        ASSERT_TRUE(respuestas([&] {
            return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES &&
                   srv.cuantas("api/diag.php") == (c.diag.empty() ? 0u : 1u);
        }));
        EXPECT_EQ(plataforma.google.llamadas, std::vector<std::string>{"entrar cliente-7"});
        if (c.aviso.empty()) {
            EXPECT_EQ(p.paso, Paso::PERSONAJES);
        } else {
            EXPECT_EQ(p.aviso, c.aviso);
        }
        EXPECT_EQ(abiertas.size(), c.abiertas);
        const auto q = srv.recibidas("api/oauth/google_id.php");
        ASSERT_EQ(q.size(), c.id_tokens);
        if (!q.empty()) {
            EXPECT_EQ(q[0].campo("id_token"), "id-prueba");
            EXPECT_EQ(cfg->token, "tk-plugin");
        }
        const auto d = srv.recibidas("api/diag.php");
        EXPECT_EQ(d.size(), c.diag.empty() ? 0u : 1u);
        if (!d.empty()) {
            EXPECT_EQ(d[0].campo("motivo"), c.diag);
        }
        if (c.final == F::CANCELADA) {
            // The next tap goes by the browser.
            p.google_pedido.emitir();
            EXPECT_EQ(abiertas.size(), 1u);
            EXPECT_EQ(plataforma.google.llamadas.size(), 1u);
        }
    }
}

TEST_F(TituloTest, GoogleSinNavegadorNoPreguntaYElCodigoSeVence) {
    srv.responder("api/providers.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"providers", Valor::lista_de({Valor::de({{"id", "google"}})})}}));
    });
    srv.responder("api/oauth/poll.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"ready", 0}}));
    });
    abrir_sin_mapa(true);
    Portada& p = portada();
    ASSERT_TRUE(hasta([&] { return p.google_ok; }));
    navegador_ok = false;
    p.google_pedido.emitir();
    EXPECT_EQ(p.aviso, "No se pudo abrir el navegador para entrar con Google");
    EXPECT_TRUE(m->titulo().google_codigo().empty());
    for (int i = 0; i < 200; i++) arbol.paso(0.016);
    EXPECT_EQ(srv.cuantas("api/oauth/poll.php"), 0u);
    // With a browser: after 10 minutes the code expires and polling stops.
    navegador_ok = true;
    p.google_pedido.emitir();
    ASSERT_FALSE(m->titulo().google_codigo().empty());
    ahora += velmora::Titulo::GOOGLE_VENCE_MS + 1;
    ASSERT_TRUE(hasta([&] { return m->titulo().google_codigo().empty(); }, 0.1, 10.0));
    EXPECT_EQ(p.aviso, "Se venció el tiempo. Tocá «Entrar con Google» de nuevo.");
    const std::size_t hechas = srv.cuantas("api/oauth/poll.php");
    for (int i = 0; i < 60; i++) arbol.paso(0.1);
    EXPECT_EQ(srv.cuantas("api/oauth/poll.php"), hechas);
}

TEST_F(TituloTest, SinGoogleEnElServidorNoSeAbreNada) {
    srv.responder("api/providers.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"providers", Valor::nueva_lista()}}));
    });
    abrir_sin_mapa(true);
    Portada& p = portada();
    p.google_pedido.emitir();
    ASSERT_TRUE(hasta([&] { return p.aviso == "Entrar con Google no está habilitado en el servidor"; }));
    EXPECT_TRUE(abiertas.empty());
}

TEST_F(TituloTest, SinHttpsNoSeAbreElNavegador) {
    abrir({"--servidor=http://velmora.example/"});
    Portada& p = portada();
    p.google_ok = true;
    p.google_pedido.emitir();
    p.olvide_pedido.emitir();
    EXPECT_TRUE(abiertas.empty());
    EXPECT_EQ(net->en_cola(), 0u);
}

// The whole way in, with only a mouse and a keyboard: sign in on the title
// screen, an account without characters, create one, see it on the list,
// play it and stand on its map.
TEST_F(TituloTest, DeLaPortadaAlMapaConRatonYTeclado) {
    prueba::CapturaLog log;
    abrir_sin_mapa(true);
    Portada& p = portada();
    cuadros(10);  // past the fade-in
    ASSERT_EQ(p.paso, Paso::INGRESO);
    escribir_en(p.campo_usuario(), "  ana ");
    tecla(motor::tecla::ENTER);  // no password yet: the focus moves on, nothing is sent
    cuadros();
    EXPECT_TRUE(p.campo_clave().tiene_foco());
    EXPECT_EQ(srv.cuantas("api/login.php"), 0u);
    escribir_en(p.campo_clave(), "clave-de-ana");
    ASSERT_TRUE(apretar("entrar"));
    ASSERT_TRUE(hasta_en_pantalla([&] { return p.paso == Paso::PERSONAJES; }));
    EXPECT_EQ(srv.recibidas("api/login.php").at(0).campo("username"), "ana");
    EXPECT_EQ(p.aviso, "Creá tu primer personaje");
    EXPECT_TRUE(p.campo_clave().texto().empty());  // not kept once the account is open
    EXPECT_EQ(cfg->ultimo_usuario, "ana");

    cuadros(10);
    ASSERT_TRUE(apretar("a_crear"));
    ASSERT_EQ(p.paso, Paso::CREAR);
    cuadros(10);
    ASSERT_TRUE(apretar("clase", 3));
    escribir_en(p.campo_nombre(), "Brisa");
    ASSERT_TRUE(apretar("crear"));
    ASSERT_TRUE(hasta_en_pantalla([&] { return p.paso == Paso::PERSONAJES && p.personajes.tam() == 1; }));
    const auto creado = srv.recibidas("api/chars.php");
    ASSERT_GE(creado.size(), 2u);
    EXPECT_EQ(creado[1].campo("action"), "create");
    EXPECT_EQ(creado[1].campo("name"), "Brisa");
    EXPECT_EQ(creado[1].campo("class"), "3");
    EXPECT_FALSE(ses->sondeando());  // created, not played

    cuadros(10);
    const std::int64_t id = p.personajes.en(0).entero("id", 0);
    ASSERT_TRUE(apretar("jugar", 0));
    ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; }));
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(cfg->personaje, id);
    EXPECT_EQ(m->s.mapa_id, "derivud");
    EXPECT_TRUE(ses->sondeando());
    for (const auto& l : log.lineas()) EXPECT_EQ(l.find("clave-de-ana"), std::string::npos) << l;
    EXPECT_EQ(archivos_con("clave-de-ana"), std::vector<std::string>{});
    EXPECT_FALSE(archivos_con("ana").empty());  // the settings were written: the search looks where they are
}

// The developer sign-in: the character by --pj= (the last switch that
// matches a name wins, no match plays the first), an empty account stops
// with its text; the title screen is never made and the password (from the
// environment only) is in no log line and no file.
TEST_F(TituloTest, EntradaDeDesarrolloPorInterruptores) {
    struct Caso {
        std::vector<std::string> pj;
        bool vacia;
        std::int64_t juega;  // 0: none
    } casos[] = {
        {{}, false, 5},
        {{"--pj=Dos"}, false, 6},
        {{"--pj=Nadie"}, false, 5},
        {{"--pj=Dos", "--pj=Uno"}, false, 5},
        {{"--pj=Dos", "--pj=Nadie"}, false, 6},
        {{"--pj=Uno"}, true, 0},
    };
    for (const Caso& c : casos) {
        const std::string quien = c.pj.empty() ? std::string("sin --pj=") : c.pj.back();
        personajes(c.vacia ? Valor::nueva_lista() : Valor::lista_de({fila(5, "Uno"), fila(6, "Dos")}));
        cfg->personaje = 0;
        prueba::CapturaLog log;
        const std::size_t mapas = srv.cuantas("api/map.php");
        std::vector<std::string> args{"--servidor=" + srv.base(), "--usuario=ana"};
        args.insert(args.end(), c.pj.begin(), c.pj.end());
        abrir_con_clave(args, "clave-de-ana");
        if (c.juega) {
            ASSERT_TRUE(hasta([&] { return m->s.terreno != nullptr; })) << quien;
            EXPECT_EQ(cfg->personaje, c.juega) << quien;
        } else {
            ASSERT_TRUE(hasta([&] { return log.contiene("[mundo] La cuenta no tiene personajes"); })) << quien;
            for (int i = 0; i < 10; i++) arbol.paso(0.016);
            EXPECT_EQ(m->s.terreno, nullptr);
            EXPECT_EQ(srv.cuantas("api/map.php"), mapas);
        }
        EXPECT_EQ(m->titulo().portada(), nullptr) << quien;
        EXPECT_EQ(srv.recibidas("api/login.php").back().campo("password"), "clave-de-ana");
        for (const auto& l : log.lineas()) EXPECT_EQ(l.find("clave-de-ana"), std::string::npos) << l;
        EXPECT_EQ(archivos_con("clave-de-ana"), std::vector<std::string>{}) << quien;
        ses->frenar_sondeo();
    }
}

// A panel shown over the title screen (the credits, a dialog) takes the
// presses: the screen reads none until it is gone; a hidden screen reads none.
TEST_F(TituloTest, UnPanelEncimaSeLlevaLasPulsaciones) {
    abrir_sin_mapa(true);
    Portada& p = portada();
    cuadros(10);
    auto* panel = m->crear<motor::Capa>(30, "panel");
    cuadros();
    ASSERT_TRUE(apretar("entrar"));
    EXPECT_EQ(p.aviso, "");
    panel->poner_visible(false);
    cuadros();
    ASSERT_TRUE(apretar("entrar"));
    EXPECT_EQ(p.aviso, "Falta el usuario o la clave");
    p.decir("");
    m->titulo().ocultar_portada();
    cuadros();
    motor::Evento e;
    e.tipo = motor::TipoEvento::BOTON_RATON;
    e.boton = 1;
    e.pulsado = true;
    e.x = 640, e.y = 360;
    EXPECT_FALSE(p.leer(e));
}

namespace {

// The title screen's credits button opens the credits over it: they are
// drawn above it and take the presses (the title screen's buttons beneath do
// not answer); closing them leaves the title screen as it was.
TEST_F(TituloTest, LosCreditosSeAbrenSobreLaPortadaYTomanSusToques) {
    abrir_sin_mapa(true);
    Portada& p = portada();
    cuadros(2);
    ASSERT_TRUE(apretar("creditos"));
    auto* c = dynamic_cast<velmora::Creditos*>(m->paneles().buscar("creditos"));
    ASSERT_TRUE(c && c->visible());
    EXPECT_GT(c->orden(), Portada::ORDEN);
    EXPECT_TRUE(p.visible());
    int pedidos = 0;
    p.entrar_pedido.conectar(m, [&](const std::string&, const std::string&) { pedidos++; });
    // The title screen's "Entrar" lies under the credits' box: the press is the credits'.
    ASSERT_TRUE(apretar("entrar"));
    EXPECT_EQ(pedidos, 0);
    EXPECT_EQ(p.paso, Paso::INGRESO);
    tecla(motor::tecla::ESCAPE);
    cuadros();
    EXPECT_FALSE(c->visible());
    EXPECT_TRUE(p.visible());
    EXPECT_EQ(p.paso, Paso::INGRESO);
    // In the world the same panel keeps the panels' order.
    p.poner_visible(false);
    m->s.portada_visible = false;
    ASSERT_TRUE(m->paneles().abrir("creditos", "creditos"));
    EXPECT_EQ(c->orden(), velmora::Pantalla::ORDEN);
    EXPECT_EQ(c->desde(), 0);
}

}  // namespace
