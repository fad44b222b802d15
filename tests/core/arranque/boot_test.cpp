// The start-up scene against an update server on loopback: manifests, moves,
// the installer offer, patch downloads with their checks, restarts, the store.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <epoxy/gl.h>
#include "apoyo/captura_log.h"
#include "apoyo/contexto_gl.h"
#include "apoyo/escuchar.h"
#include "apoyo/esperar.h"
#include "apoyo/zip_prueba.h"
#include "apoyo/ventana_prueba.h"
#include "core/actualizador.h"
#include "core/arranque/boot.h"
#include "core/arranque/escenas.h"
#include "core/arranque/pantalla_boot.h"
#include "core/cfg.h"
#include "core/plugin_actualizar.h"
#include "motor/base/arbol.h"
#include "motor/base/azar.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/archivo_ini.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/cripto.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/carga.h"
#include "world/mundo/plataforma_prueba.h"

using motor::DatosUsuario;
using motor::Valor;
using velmora::Actualizador;
using velmora::Boot;
using velmora::Cfg;

namespace {

// The screenshot test at the end checks that red stays below 40 at pixel (2, 40), which rests on
// the picture this seed picks. Anything that changes the draws made before the background is
// chosen may need another seed.
constexpr std::uint64_t SEMILLA_FONDO_OSCURO = 1;

// An update server: a manifest, packs by name, a count of what was asked.
class ServidorVersiones {
public:
    // httplib tries the routes in the order they are added, so version.json has to come first: the
    // second pattern matches that name too and would count it as a pack and answer 404. The
    // handlers run on server threads, so what they share with the test is read and written under
    // `_m`.
    ServidorVersiones() {
        _srv.Get("/descargas/vlm2/version.json", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard<std::mutex> l(_m);
            _manifiestos++;
            // get_param_value gives an empty string when the query has no `t`, so a non-empty
            // value proves the scene sent one.
            _ultimo_t = q.get_param_value("t");
            r.status = _estado_manifiesto;
            r.set_content(_manifiesto, "application/json");
        });
        _srv.Get(R"(/descargas/vlm2/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) {
            std::string nombre = q.matches[1];
            std::unique_lock<std::mutex> l(_m);
            // Counted before the lookup, so a request for an unknown pack counts as well. A test
            // that expects 0 therefore proves that no pack was asked for, not merely that none was
            // served.
            _bajadas++;
            auto it = _packs.find(nombre);
            if (it == _packs.end()) {
                r.status = 404;
                return;
            }
            // A copy, because the slow provider below sends it after this handler has returned and
            // the lock is gone; the map entry may have been replaced by then.
            std::string datos = it->second;
            if (!_lento) {
                r.set_content(datos, "application/octet-stream");
                return;
            }
            // From here on the handler touches just its copy and the response. The provider takes
            // the mutex itself when httplib calls it to write the body.
            l.unlock();
            // Sends the first half, then holds until told to go on.
            r.set_content_provider(datos.size(), "application/octet-stream",
                                   [this, datos](size_t desde, size_t largo, httplib::DataSink& sink) {
                                       // The wait gives up after 10 s, so a test that fails before
                                       // calling soltar() can't hang the server. While it waits
                                       // the mutex is free and the counters can still be read.
                                       if (desde >= datos.size() / 2) {
                                           std::unique_lock<std::mutex> l2(_m);
                                           _cv.wait_for(l2, std::chrono::seconds(10), [this] { return _seguir; });
                                       }
                                       size_t n = std::min<size_t>(largo, 65536);
                                       // Cuts the piece so that it ends exactly at the half. With
                                       // 12582912 bytes the half is 6291456, reached after 96
                                       // pieces of 65536, and the next call is the one that waits;
                                       // the client then sees a steady 50 %.
                                       if (desde < datos.size() / 2) n = std::min(n, datos.size() / 2 - desde);
                                       return sink.write(datos.data() + desde, n);
                                   });
        });
        _srv.set_keep_alive_max_count(1);  // no idle connection holds stop() back
        // Listening begins last, once both routes and the connection limit are set. The port that
        // comes back is what base() puts in the address.
        _puerto = prueba::escuchar_en_hilo(_srv, _hilo);
    }
    ~ServidorVersiones() {
        // Has to come first: a provider still waiting at the half would hold up the shutdown for
        // as long as its 10 s last. The join then makes sure the server thread is done before the
        // mutex, the packs and the counters are destroyed.
        soltar();
        _srv.stop();
        if (_hilo.joinable()) _hilo.join();
    }
    // Ends in a slash. Tests that compare it with a followed move clean it first, since the scene
    // stores the cleaned form.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(_puerto) + "/"; }
    // May be called while the server runs; the next request gets the new text. A test can so start
    // the scene twice with different manifests.
    void manifiesto(const Valor& m, int estado = 200) { manifiesto_texto(m.a_json(), estado); }
    void manifiesto_texto(std::string t, int estado = 200) {
        std::lock_guard<std::mutex> l(_m);
        _manifiesto = std::move(t);
        _estado_manifiesto = estado;
    }
    void pack(const std::string& nombre, std::string datos) {
        std::lock_guard<std::mutex> l(_m);
        _packs[nombre] = std::move(datos);
    }
    void lento(bool s) { _lento = s; }
    void soltar() {
        {
            std::lock_guard<std::mutex> l(_m);
            // Set under the mutex so that a provider between its check and its wait can't miss the
            // signal. The flag stays set: later slow downloads from this server are no longer
            // held.
            _seguir = true;
        }
        _cv.notify_all();
    }
    int manifiestos() {
        std::lock_guard<std::mutex> l(_m);
        return _manifiestos;
    }
    int bajadas() {
        std::lock_guard<std::mutex> l(_m);
        return _bajadas;
    }
    std::string ultimo_t() {
        std::lock_guard<std::mutex> l(_m);
        return _ultimo_t;
    }

private:
    httplib::Server _srv;
    std::thread _hilo;
    int _puerto = 0;
    std::mutex _m;
    std::condition_variable _cv;
    std::string _manifiesto = "{}";
    int _estado_manifiesto = 200;
    std::map<std::string, std::string> _packs;
    // Atomic because lento() sets it from the test's thread without taking the mutex.
    std::atomic<bool> _lento{false};
    bool _seguir = false;
    int _manifiestos = 0, _bajadas = 0;
    std::string _ultimo_t;
};

// A store plugin that records calls and never answers unless told.
class TiendaPrueba : public velmora::PluginActualizar {
public:
    // Just counts, so the test decides when an answer comes by emitting `estado` or `fallo`
    // itself.
    void revisar() override { revisiones++; }
    void actualizar() override { actualizaciones++; }
    int revisiones = 0, actualizaciones = 0;
};

std::string pack_valido(const std::string& v) {
    ZipPrueba z;
    // The version is part of the content, so packs for two versions differ in their bytes and
    // therefore in their digest.
    z.agregar("datos/prueba_parche.txt", "parche " + v);
    return z.bytes();
}

class BootPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = DatosUsuario::global();
        // The patch folder, the settings file and the mounted packs outlive a test within the
        // process. Left over, a patch from one test would be mounted or remembered as bad in the
        // next.
        d.borrar_todo(Actualizador::CARPETA);
        d.borrar(Cfg::ARCHIVO);
        for (auto& p : motor::Recursos::global().paquetes()) motor::Recursos::global().desmontar_paquete(p);
        // Keeps the address, taken as the last argument of the command, instead of opening a
        // browser. Returning true tells the caller that the launch worked.
        motor::Sistema::poner_lanzador_url([this](const std::vector<std::string>& a) {
            urls.push_back(a.empty() ? "" : a.back());
            return true;
        });
    }
    void TearDown() override {
        // The tree goes first, while the launcher hook its scenes may call is still in place.
        arbol.reset();
        velmora::PluginActualizar::instalar(nullptr);
        // The hook captures the fixture, so it must not outlive it.
        motor::Sistema::poner_lanzador_url(nullptr);
        for (auto& p : motor::Recursos::global().paquetes()) motor::Recursos::global().desmontar_paquete(p);
    }

    // A running tree with the services the scene uses, as an updating build
    // (exported Windows) unless told otherwise.
    void arrancar(std::vector<std::string> args = {}, bool actualiza = true, bool tienda = false) {
        Actualizador::Entorno e;
        // Three kinds of build come out of the two flags. The default is an exported Windows
        // build; actualiza=false gives a Linux build that is not exported; tienda=true gives an
        // exported Android store build, whatever `actualiza` says.
        e.exportado = actualiza || tienda;
        e.tienda = tienda;
        e.sistema = tienda ? "android" : (actualiza ? "windows" : "linux");
        e.argumentos = {"velmora"};
        e.argumentos_usuario = std::move(args);
        // Stands in for starting a new process: the command line is recorded and the test chooses
        // through `relanzar_ok` whether it worked. `salir` likewise counts instead of ending the
        // test program.
        e.relanzar = [this](const std::vector<std::string>& a) {
            reinicios.push_back(a);
            return relanzar_ok;
        };
        e.salir = [this] { salidas++; };
        // A second call within one test replaces the running tree, as a new start of the game
        // would. Files on disk and the recorded `reinicios`, `urls` and `salidas` carry over.
        arbol = std::make_unique<motor::Arbol>();
        cfg = arbol->registrar_global("Cfg", std::make_unique<Cfg>());
        // Set before the scene is put in, so that its first request already goes to the loopback
        // server.
        cfg->servidor = servidor.base();
        act = arbol->registrar_global("Actualizador", std::make_unique<Actualizador>(e));
        // An empty node is enough for the world: en_mundo() goes by the name of the current scene.
        arbol->registrar_escena("mundo", [] { return std::make_unique<motor::Nodo>("mundo"); });
        arbol->cambiar_escena(std::make_unique<Boot>());
        arbol->paso(0.016);
        // The step before has already run the scene once. If that was enough to reach the world,
        // the cast yields null and `boot` is empty, so tests where this can happen check it before
        // use.
        boot = motor::Ref<Boot>(dynamic_cast<Boot*>(arbol->escena_actual()));
    }
    bool en_mundo() const { return arbol->escena_actual() && arbol->escena_actual()->nombre() == "mundo"; }
    // Runs frames until the condition holds or 8 s of real time pass.
    bool hasta(const std::function<bool()>& f, double dt = 0.016) {
        // Real time limits the wait because the answers come from other threads, while the scene's
        // own clock advances by `dt` a frame. Tests about the scene's timers step the tree
        // themselves with larger steps.
        return prueba::esperar_hasta(
            f, [&] { arbol->paso(dt); }, 8.0);
    }
    Valor manifiesto_parche(const std::string& v, const std::string& datos, std::int64_t tam = -1,
                            std::string sha = "") {
        // An empty digest means "work out the right one", and a negative size means the true size.
        // With the defaults the manifest describes `datos` correctly, and a test spoils just the
        // one value it is about.
        if (sha.empty()) sha = motor::Cripto::sha256_texto(datos);
        Valor entrada = Valor::de({{"parche", "parche-" + v + ".pck"},
                                   {"parche_size", tam < 0 ? static_cast<long long>(datos.size()) : tam},
                                   {"parche_sha256", sha}});
        // `base` equals the build's own base, so a newer `version` leads to a patch and not to the
        // installer offer. There is an entry for Windows alone.
        return Valor::de({{"base", Actualizador::BASE}, {"version", v}, {"windows", entrada}});
    }

    ServidorVersiones servidor;
    std::unique_ptr<motor::Arbol> arbol;
    Cfg* cfg = nullptr;
    Actualizador* act = nullptr;
    motor::Ref<Boot> boot;  // gone once the world scene replaced it
    std::vector<std::vector<std::string>> reinicios;
    bool relanzar_ok = true;
    int salidas = 0;
    std::vector<std::string> urls;
};

}  // namespace

TEST(BootDirecciones, AcceptableMoves) {
    struct Caso {
        const char* d;
        bool ok;
    };
    // Plain http passes for loopback hosts and https for others. Two of the refused cases show
    // that the host is compared whole: one merely begins with localhost, the other has the
    // loopback address as the user part before an @, with a different host after it.
    for (Caso c : {Caso{"https://juego.example/", true}, Caso{"http://127.0.0.1:8080", true},
                   Caso{"http://localhost/juego", true}, Caso{"http://juego.example", false},
                   Caso{"http://localhost.example.net", false}, Caso{"http://127.0.0.1@otro.example", false},
                   Caso{"ftp://127.0.0.1", false}, Caso{"https://", false}, Caso{"", false},
                   // What follows the base would land in a query, a fragment or parameters.
                   Caso{"https://juego.example/?q=1#", false}, Caso{"https://juego.example;x#y", false},
                   Caso{"https://juego.example/a#b", false}, Caso{"http://127.0.0.1:8080/?", false},
                   Caso{"https://juego example", false}, Caso{"https://juego.example:80a", false},
                   Caso{"https://[::1]:8443/juego", true}, Caso{"https://juego.example/v%C3%ADa", true}}) {
        // Cleaned before it is judged, so the slashes at the end of the accepted addresses play no
        // part in the result.
        EXPECT_EQ(Boot::direccion_aceptable(Boot::limpiar_direccion(c.d)), c.ok) << c.d;
    }
    // Both the blanks around the address and the whole run of slashes at its end go, not just the
    // last one.
    EXPECT_EQ(Boot::limpiar_direccion("  https://a.example///  "), "https://a.example");
    // Bytes over 1048576 with one decimal: 6291456 gives 6.0 and 12582912 gives 12.0, the pair the
    // half-way download test expects on screen.
    EXPECT_EQ(Boot::megas(6291456), "6.0");
    EXPECT_EQ(Boot::megas(12582912), "12.0");
}

TEST_F(BootPrueba, ABuildThatCannotPatchOpensTheWorldAtOnce) {
    // The manifest does offer a patch, so the count of 0 below shows that the build itself, not
    // the answer, kept the scene from asking.
    servidor.manifiesto(manifiesto_parche("2.4.1", pack_valido("2.4.1")));
    arrancar({}, /*actualiza=*/false);
    EXPECT_FALSE(boot && boot->con_pantalla());
    EXPECT_TRUE(hasta([&] { return en_mundo(); }));
    EXPECT_EQ(servidor.manifiestos(), 0);
}

TEST_F(BootPrueba, ScreenshotRunOfANonPatchingBuildFollowsAMoveButNeverDownloads) {
    ServidorVersiones nuevo;
    Valor m = manifiesto_parche("2.4.1", pack_valido("2.4.1"));
    m.poner("servidor", nuevo.base());
    servidor.manifiesto(m);
    // Both servers offer the patch and the new one really has the pack, so the lack of downloads
    // comes from the kind of build.
    nuevo.manifiesto(manifiesto_parche("2.4.1", pack_valido("2.4.1")));
    nuevo.pack("parche-2.4.1.pck", pack_valido("2.4.1"));
    arrancar({"--foto-boot=400"}, /*actualiza=*/false);
    ASSERT_TRUE(boot->con_pantalla());
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    EXPECT_EQ(cfg->servidor, Boot::limpiar_direccion(nuevo.base()));
    EXPECT_EQ(nuevo.bajadas(), 0);
    EXPECT_TRUE(reinicios.empty());
    EXPECT_FALSE(servidor.ultimo_t().empty());
    // The picture is still taken at frame 400 of the run, and the game quits.
    for (int i = 0; i < 420 && !arbol->saliendo(); i++) arbol->paso(0.016);
    // The frames spent on reaching the world count towards the 400, so 420 more are ample; the
    // loop stops as soon as the tree is quitting.
    EXPECT_TRUE(arbol->saliendo());
}

// The screenshot run of a build that cannot patch pictures the installer
// offer; nothing is opened, downloaded or restarted for it.
TEST_F(BootPrueba, ScreenshotRunOfANonPatchingBuildShowsTheInstallerOffer) {
    // Both numbers are far above the build's base, and there is no Windows entry: the offer needs
    // nothing more than `base` here.
    servidor.manifiesto(Valor::de({{"base", "9.0.0"}, {"version", "9.0.0"}, {"notas", "Mapas nuevos"}}));
    arrancar({"--foto-boot=400"}, /*actualiza=*/false);
    ASSERT_TRUE(boot->con_pantalla());
    ASSERT_TRUE(hasta([&] { return boot && boot->botones().size() == 2; }));
    EXPECT_NE(boot->titulo().find("9.0.0"), std::string::npos);
    EXPECT_NE(boot->estado().find("Mapas nuevos"), std::string::npos);
    // Some more frames, to show that the offer stays up by itself and the scene does not slip into
    // the world.
    for (int i = 0; i < 30; ++i) arbol->paso(0.016);
    EXPECT_FALSE(en_mundo());
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(reinicios.empty());
    EXPECT_EQ(servidor.bajadas(), 0);
}

// The three answers fail in different ways: a body that isn't JSON, valid JSON with an error
// status, and valid JSON that is an array and not an object. Each ends in the world with the usual
// start.
TEST_F(BootPrueba, NoAnswerOrNotJsonGoesOnWithoutAWord) {
    for (auto [cuerpo, estado] :
         {std::pair<std::string, int>{"<html>caído</html>", 200}, {"{}", 503}, {"[1,2]", 200}}) {
        servidor.manifiesto_texto(cuerpo, estado);
        arrancar();
        EXPECT_TRUE(hasta([&] { return en_mundo(); })) << cuerpo;
        EXPECT_TRUE(reinicios.empty());
    }
}

TEST_F(BootPrueba, SameAddressWithTrailingSlashIsNoMove) {
    Valor m = Valor::de({{"base", Actualizador::BASE}, {"version", Actualizador::BASE}});
    // base() already ends in a slash, so this address has two. It must count as the same server
    // once cleaned.
    m.poner("servidor", servidor.base() + "/");
    servidor.manifiesto(m);
    arrancar();
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    // One request in total: following the move would have asked the same server a second time.
    EXPECT_EQ(servidor.manifiestos(), 1);
    // The setting keeps its own spelling, slash included; it is not rewritten in the cleaned form
    // when there is no move.
    EXPECT_EQ(cfg->servidor, servidor.base());
}

TEST_F(BootPrueba, PlainHttpRemoteHostIsNoMove) {
    Valor m = Valor::de({{"base", Actualizador::BASE}, {"servidor", "http://juego.example/"}});
    servidor.manifiesto(m);
    arrancar();
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    // The refusal shows in the setting, which still points to the first server.
    EXPECT_EQ(cfg->servidor, servidor.base());
}

TEST_F(BootPrueba, MoveWhoseNewServerLacksBaseIsRefusedAndItsAnswerDecides) {
    ServidorVersiones nuevo;
    servidor.manifiesto(Valor::de({{"base", Actualizador::BASE}, {"servidor", nuevo.base()}}));
    // The new server answers without `base` but names a newer installer's notes: no
    // installer is offered since `base` is missing there.
    nuevo.manifiesto(Valor::de({{"version", "9.9.9"}, {"notas", "x"}}));
    arrancar();
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    // The new server is asked once before the move is accepted, and its answer is the one the rest
    // of the start goes by.
    EXPECT_EQ(nuevo.manifiestos(), 1);
    EXPECT_EQ(cfg->servidor, servidor.base());
    auto guardado = DatosUsuario::global().leer_texto(Cfg::ARCHIVO).value_or("");
    // Searched without its last slash, since a saved address would be in the cleaned form. A
    // settings file that doesn't exist reads as empty text and passes too.
    EXPECT_EQ(guardado.find(nuevo.base().substr(0, nuevo.base().size() - 1)), std::string::npos);
}

TEST_F(BootPrueba, AcceptedMoveIsSavedAndUsedForThePatch) {
    ServidorVersiones nuevo;
    const std::string datos = pack_valido("2.4.3");
    servidor.manifiesto(Valor::de({{"base", Actualizador::BASE}, {"servidor", nuevo.base()}}));
    nuevo.manifiesto(manifiesto_parche("2.4.3", datos));
    // The pack is put on the new server alone, so the restart can't happen unless the download
    // goes there.
    nuevo.pack("parche-2.4.3.pck", datos);
    arrancar();
    ASSERT_TRUE(hasta([&] { return !reinicios.empty(); }));
    EXPECT_EQ(cfg->servidor, Boot::limpiar_direccion(nuevo.base()));
    EXPECT_EQ(nuevo.bajadas(), 1);
    EXPECT_EQ(servidor.bajadas(), 0);
}

TEST_F(BootPrueba, ForcedServerFollowsNoMove) {
    ServidorVersiones otro;
    servidor.manifiesto(Valor::de({{"base", Actualizador::BASE}, {"servidor", otro.base()}}));
    // The forced address is the same server the settings name; what changes is that the move in
    // its manifest is ignored.
    arrancar({"--servidor=" + servidor.base()});
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    EXPECT_EQ(otro.manifiestos(), 0);
}

// A forced server that is no base (a query and fragment after it) is refused
// with a line; the settings' base is asked, as without the switch.
TEST_F(BootPrueba, ForcedServerThatIsNoBaseIsRefused) {
    servidor.manifiesto(Valor::de({{"base", Actualizador::BASE}}));
    // Has to exist before arrancar(), since the line is written while the scene starts.
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    arrancar({"--servidor=" + servidor.base() + "?q=1#"});
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    // The count is 1 because the settings' base is this same server, asked without the query and
    // fragment.
    EXPECT_EQ(servidor.manifiestos(), 1);
    EXPECT_EQ(avisos.contar_prefijo("[boot] --servidor= no es una dirección base válida"), 1);
}

TEST_F(BootPrueba, NewerBaseOffersTheInstallerAndNeverDownloads) {
    const std::string datos = pack_valido("2.9.1");
    Valor m = manifiesto_parche("2.9.1", datos);
    // A newer `base` takes precedence over the patch in the same manifest, even though the pack is
    // there to be fetched.
    m.poner("base", "2.9.0");
    m.poner("notas", "Nuevo mapa");
    servidor.manifiesto(m);
    servidor.pack("parche-2.9.1.pck", datos);
    arrancar();
    ASSERT_TRUE(hasta([&] { return !boot->botones().empty(); }));
    EXPECT_EQ(boot->titulo(), "Hay una versión nueva del juego: 2.9.0");
    EXPECT_NE(boot->estado().find("(el tuyo es el 2.4.0)"), std::string::npos);
    // The notes follow the scene's own sentence after a blank line.
    EXPECT_NE(boot->estado().find("\n\nNuevo mapa"), std::string::npos);
    ASSERT_TRUE(boot->pulsar("Bajar la versión nueva"));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], servidor.base() + "descargar.php");
    arbol->paso(0.016);
    EXPECT_FALSE(en_mundo());  // the scene waits for the player
    ASSERT_TRUE(boot->pulsar("Jugar con esta"));
    arbol->paso(0.016);
    EXPECT_TRUE(en_mundo());
    EXPECT_EQ(servidor.bajadas(), 0);
}

TEST_F(BootPrueba, GoodPatchIsInstalledAndTheGameRestarts) {
    const std::string datos = pack_valido("2.4.1");
    servidor.manifiesto(manifiesto_parche("2.4.1", datos));
    servidor.pack("parche-2.4.1.pck", datos);
    DatosUsuario::global().crear_carpeta(Actualizador::CARPETA);
    // A leftover from an older patch. Installing 2.4.1 has to clear it away, so that a single pack
    // remains in the folder.
    DatosUsuario::global().escribir_texto("actualizacion/parche-2.3.9.pck", "viejo");
    arrancar({"--hd"});
    EXPECT_TRUE(boot->hd());
    ASSERT_TRUE(hasta([&] { return !reinicios.empty(); }));
    EXPECT_EQ(boot->estado(), "¡Listo! Reiniciando el juego…");
    // The player's own switches follow a "--" after the program name, so the new process starts
    // with the same options.
    EXPECT_EQ(reinicios[0], (std::vector<std::string>{"velmora", "--", "--hd"}));
    EXPECT_EQ(salidas, 1);
    auto& d = DatosUsuario::global();
    EXPECT_TRUE(d.existe("actualizacion/parche-2.4.1.pck"));
    EXPECT_FALSE(d.existe("actualizacion/parche-2.3.9.pck"));
    // The download is written to a temporary file, which must be gone once the pack has its final
    // name.
    EXPECT_FALSE(d.existe(Boot::TEMPORAL));
    motor::ArchivoIni ini;
    ASSERT_TRUE(ini.cargar(Actualizador::ESTADO));
    EXPECT_EQ(ini.leer("parche", "version", Valor("")).a_texto(), "2.4.1");
}

TEST_F(BootPrueba, DamagedOrShortPatchIsRefused) {
    struct Caso {
        std::int64_t tam;
        std::string sha;
        const char* texto;
    };
    const std::string datos = pack_valido("2.4.1");
    // Here the digest is right and the declared size is 10 bytes too large, so it is the length
    // that gives the patch away.
    for (const Caso& c : {Caso{static_cast<std::int64_t>(datos.size()) + 10, "", "La actualización llegó incompleta."},
                          Caso{0, std::string(64, 'a'), "La actualización llegó dañada."}}) {
        servidor.manifiesto(manifiesto_parche("2.4.1", datos, c.tam, c.sha));
        servidor.pack("parche-2.4.1.pck", datos);
        arrancar();
        ASSERT_TRUE(hasta([&] { return boot->titulo() == "No se pudo actualizar"; })) << c.texto;
        EXPECT_EQ(boot->estado(),
                  std::string(c.texto) + " Se va a intentar de nuevo la próxima vez que abras el juego.");
        EXPECT_FALSE(boot->barra_visible());
        // Neither the temporary file nor a pack may stay behind, or the next start could take a
        // refused download for an installed one.
        EXPECT_FALSE(DatosUsuario::global().existe(Boot::TEMPORAL));
        EXPECT_FALSE(DatosUsuario::global().existe("actualizacion/parche-2.4.1.pck"));
        EXPECT_TRUE(reinicios.empty());
        ASSERT_TRUE(boot->pulsar("Jugar igual"));
        arbol->paso(0.016);
        EXPECT_TRUE(en_mundo());
    }
}

TEST_F(BootPrueba, MissingPackReportsTheStatus) {
    // No pack is added to the server, so the route answers 404. Size and digest are never reached.
    servidor.manifiesto(manifiesto_parche("2.4.1", "x"));
    arrancar();
    ASSERT_TRUE(hasta([&] { return boot->titulo() == "No se pudo actualizar"; }));
    // rfind with position 0 tests for a prefix; the sentence that follows the status is left open.
    EXPECT_EQ(boot->estado().rfind("No se pudo bajar la actualización (error 404).", 0), 0u);
}

TEST_F(BootPrueba, BadVersionAndPatchWithoutDigestDownloadNothing) {
    // The state file remembers 2.4.1 as a patch that failed to start.
    motor::ArchivoIni ini;
    ini.escribir("malo", "version", Valor("2.4.1"));
    DatosUsuario::global().crear_carpeta(Actualizador::CARPETA);
    ini.guardar(Actualizador::ESTADO);
    const std::string datos = pack_valido("2.4.1");
    servidor.pack("parche-2.4.1.pck", datos);
    // Manifest and pack are both good, so the remembered failure is the one thing that stops the
    // download.
    servidor.manifiesto(manifiesto_parche("2.4.1", datos));
    arrancar();
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    EXPECT_EQ(servidor.bajadas(), 0);

    // Another version, so that the memory of 2.4.1 no longer matters and the missing digest alone
    // is tested.
    Valor sin_digesto = manifiesto_parche("2.4.2", datos);
    Valor w = sin_digesto.dic("windows");
    // Emptied afterwards, because the helper replaces an empty digest with the right one.
    w.poner("parche_sha256", "");
    sin_digesto.poner("windows", w);
    servidor.manifiesto(sin_digesto);
    arrancar();
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    EXPECT_EQ(servidor.bajadas(), 0);
}

TEST_F(BootPrueba, VersionThatIsNoFileNameIsRefused) {
    const std::string datos = pack_valido("x");
    // The version becomes part of the pack's file name, where slashes and ".." would lead out of
    // the patch folder.
    Valor m = manifiesto_parche("2.5/../../x", datos);
    servidor.manifiesto(m);
    arrancar();
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    EXPECT_EQ(servidor.bajadas(), 0);
}

TEST_F(BootPrueba, BaseVersionWithAMountedPatchDropsItAndRestarts) {
    // Install 2.4.1 as a previous run would have, then start with it mounted.
    auto& d = DatosUsuario::global();
    d.crear_carpeta(Actualizador::CARPETA);
    const std::string datos = pack_valido("2.4.1");
    d.escribir_bytes("actualizacion/descarga.tmp", {reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size()});
    {
        Actualizador::Entorno e;
        e.exportado = true;
        e.sistema = "windows";
        Actualizador previo(e);
        // Installs through the real class, so the pack and the state file are just what an earlier
        // run leaves. `previo` is gone before the new run starts, which then finds them on disk.
        ASSERT_TRUE(previo.instalar("actualizacion/descarga.tmp", "2.4.1"));
    }
    // A version equal to the base means there is no patch for this base any more, so the one in
    // use has to go. A mounted pack can't simply be dropped mid-run, hence the restart.
    servidor.manifiesto(Valor::de({{"base", Actualizador::BASE}, {"version", Actualizador::BASE}}));
    arrancar();
    ASSERT_TRUE(act->con_parche());
    ASSERT_TRUE(hasta([&] { return !reinicios.empty(); }));
    EXPECT_EQ(boot->estado(), "Volviendo a la versión 2.4.0…");
    EXPECT_FALSE(d.existe("actualizacion/parche-2.4.1.pck"));
}

TEST_F(BootPrueba, RestartThatCannotBeArrangedAsksThePlayer) {
    const std::string datos = pack_valido("2.4.1");
    servidor.manifiesto(manifiesto_parche("2.4.1", datos));
    servidor.pack("parche-2.4.1.pck", datos);
    relanzar_ok = false;
    arrancar();
    ASSERT_TRUE(hasta([&] { return boot->titulo() == "Actualización lista"; }));
    EXPECT_EQ(boot->estado(), "Cerrá el juego y volvé a abrirlo para usar la versión nueva.");
    // The game must not quit when no new process was arranged: it would just vanish in front of
    // the player.
    EXPECT_EQ(salidas, 0);
    ASSERT_TRUE(boot->pulsar("Seguir así"));
    arbol->paso(0.016);
    EXPECT_TRUE(en_mundo());
}

TEST_F(BootPrueba, HalfwayProgressAndNotNowStopsTheDownload) {
    // The content is no valid pack, which doesn't matter: the download is stopped before any check
    // is made.
    const std::string datos(12582912, 'p');
    servidor.manifiesto(manifiesto_parche("2.4.1", datos));
    servidor.pack("parche-2.4.1.pck", datos);
    servidor.lento(true);
    arrancar();
    // The server holds at exactly half, so the bar comes to rest at 50 and the text compared below
    // doesn't change between frames.
    ASSERT_TRUE(hasta([&] { return boot->bajando() && boot->barra() >= 50.0; }));
    EXPECT_EQ(boot->titulo(), "Actualizando a la versión 2.4.1");
    EXPECT_EQ(boot->estado(), "Bajando la actualización 2.4.1…  6.0 de 12.0 MB");
    EXPECT_TRUE(DatosUsuario::global().existe(Boot::TEMPORAL));
    ASSERT_TRUE(boot->pulsar("Ahora no"));
    // Checked before the next frame: the press itself has to close and delete the partial file.
    EXPECT_FALSE(DatosUsuario::global().existe(Boot::TEMPORAL));
    arbol->paso(0.016);
    EXPECT_TRUE(en_mundo());
    // Lets the held provider go on now instead of leaving it to the destructor.
    servidor.soltar();
}

TEST_F(BootPrueba, StoreThatNeverAnswersHoldsTheGameEightSeconds) {
    TiendaPrueba tienda;
    velmora::PluginActualizar::instalar(&tienda);
    servidor.manifiesto(manifiesto_parche("2.4.1", pack_valido("2.4.1")));
    arrancar({}, false, /*tienda=*/true);
    ASSERT_TRUE(boot->solo_mudanza());
    EXPECT_EQ(boot->estado(), "Conectando…");
    // The store is asked once the manifest has been dealt with, and the eight seconds count from
    // there.
    ASSERT_TRUE(hasta([&] { return tienda.revisiones == 1; }));
    EXPECT_EQ(servidor.bajadas(), 0);
    // 15 × 0.5 is 7.5 s, still short of the limit; the 4 steps after it bring the sum to 9.5 s,
    // past it.
    for (int i = 0; i < 15; i++) arbol->paso(0.5);
    EXPECT_FALSE(en_mundo());
    for (int i = 0; i < 4; i++) arbol->paso(0.5);
    EXPECT_TRUE(en_mundo());
}

TEST_F(BootPrueba, StoreWithANewVersionStartsItsUpdate) {
    TiendaPrueba tienda;
    velmora::PluginActualizar::instalar(&tienda);
    arrancar({"--sin-actualizar"}, false, true);
    // With --sin-actualizar no manifest is waited for, so the store has already been asked in the
    // one step that arrancar() runs.
    ASSERT_EQ(tienda.revisiones, 1);
    EXPECT_EQ(servidor.manifiestos(), 0);
    tienda.estado.emitir(true, 240);
    EXPECT_EQ(tienda.actualizaciones, 1);
    EXPECT_EQ(boot->estado(), "Hay una versión nueva del juego…");
    // 20 s of scene time, well past the eight seconds that hold for a store that doesn't answer.
    for (int i = 0; i < 40; i++) arbol->paso(0.5);
    EXPECT_FALSE(en_mundo());  // once the store's update started, the game waits for it
    // A failure after the update began is what lets the game go on with the version it has.
    tienda.fallo.emitir("sin red");
    arbol->paso(0.016);
    EXPECT_TRUE(en_mundo());
}

// The store build's update check through our stand-in of the store's service,
// in each of its endings.
TEST_F(BootPrueba, StoreStandInEachEnding) {
    using R = velmora::ActualizarPrueba::Revision;
    using F = velmora::ActualizarPrueba::Final;
    struct Caso {
        const char* nombre;
        R revision;
        F final;
        std::vector<std::string> llamadas;
        bool al_mundo;  // the game goes on to the world within 2 s
    };
    const Caso casos[] = {
        {"up to date", R::AL_DIA, F::NADA, {"revisar"}, true},
        {"check failed", R::FALLA, F::NADA, {"revisar"}, true},
        {"update cancelled", R::NUEVA, F::CANCELADA, {"revisar", "actualizar"}, true},
        {"update failed", R::NUEVA, F::FALLA, {"revisar", "actualizar"}, true},
        {"update under way", R::NUEVA, F::NADA, {"revisar", "actualizar"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        velmora::ColaPrueba cola;
        velmora::ActualizarPrueba tienda(cola);
        tienda.revision = c.revision;
        tienda.codigo = 240;
        tienda.final = c.final;
        velmora::PluginActualizar::instalar(&tienda);
        arrancar({"--sin-actualizar"}, false, true);
        // 120 × 0.016 is 1.92 s, below the eight-second limit, so reaching the world here is due
        // to the store's answer and not to the scene giving up. The queue is served before each
        // frame so the scene sees the answers in that frame.
        for (int i = 0; i < 120 && !en_mundo(); i++) {
            cola.atender();
            arbol->paso(0.016);
        }
        // Compared in order and in full: `actualizar` may come only after `revisar`, and not at
        // all when there is nothing new or the check failed.
        EXPECT_EQ(tienda.llamadas, c.llamadas);
        EXPECT_EQ(en_mundo(), c.al_mundo);
        // The plugin and its queue die at the end of this pass, so the tree that uses them and the
        // global pointer to the plugin must be let go first.
        arbol.reset();
        velmora::PluginActualizar::instalar(nullptr);
    }
}

TEST_F(BootPrueba, ScreenDrawsThePanelAndItsButtonsAnswerAPress) {
    auto& gl = prueba::ContextoGL::uno();
    ASSERT_TRUE(gl.ok());
    // Drawing loads the pictures as textures, which needs a current GL context even though the
    // canvas only records the calls.
    gl.hacer_actual();
    Valor m = Valor::de({{"base", "2.9.0"}, {"version", "2.9.0"}});
    servidor.manifiesto(m);
    arrancar();
    ASSERT_TRUE(hasta([&] { return !boot->botones().empty(); }));
    auto* pantalla = boot->buscar_como<velmora::PantallaBoot>("PantallaBoot");
    ASSERT_NE(pantalla, nullptr);
    motor::LienzoGrabador l({1280, 720});
    pantalla->dibujar(l, {1280, 720});
    // Counts how many of the possible backgrounds are loaded, the single one and the named ones
    // alike, so the result doesn't depend on which was picked.
    auto fondos_en_cache = [] {
        std::vector<std::string> rutas{velmora::Carga::FONDO_UNICO};
        for (const char* n : velmora::Carga::FONDOS) rutas.push_back(velmora::Carga::ruta_fondo(n));
        int n = 0;
        for (const std::string& r : rutas) n += motor::Texturas::global().en_cache(r) != nullptr;
        return n;
    };
    EXPECT_EQ(fondos_en_cache(), 1) << "the screen shows one background";
    // The generated title picture stands where the drawn title would go.
    EXPECT_EQ(l.buscar_texto("VELMORA"), nullptr);
    EXPECT_FALSE(l.de_tipo(motor::TipoLlamada::TEXTURA).empty());
    EXPECT_NE(l.buscar_texto("Hay una versión nueva del juego: 2.9.0"), nullptr);
    EXPECT_NE(l.buscar_texto("versión 2.4.0"), nullptr);
    ASSERT_NE(l.buscar_texto("  Jugar con esta  "), nullptr);
    ASSERT_EQ(pantalla->rects_botones().size(), 2u);
    // The panel is centred and at most 760 × the screen factor (1.0 at 720) wide.
    const motor::Rect b = pantalla->rects_botones()[1];
    // On a width of 1280 a centred panel of 760 runs from 260 to 1020, and the button has to lie
    // strictly inside it.
    EXPECT_GT(b.x, (1280 - 760) / 2.0f);
    EXPECT_LT(b.x + b.ancho, (1280 + 760) / 2.0f);

    auto puntero = [&](bool abajo, glm::vec2 p) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::BOTON_RATON;
        e.boton = 1;
        e.pulsado = abajo;
        e.x = p.x;
        e.y = p.y;
        // Returns whether the screen took the event, which it marks on the event itself.
        pantalla->entrada_puntero(e);
        return e.manejado;
    };
    const glm::vec2 centro{b.x + b.ancho / 2, b.y + b.alto / 2};
    // Pressed on one button and released elsewhere: nothing happens.
    EXPECT_TRUE(puntero(true, centro));
    puntero(false, {5, 5});
    arbol->paso(0.016);
    ASSERT_FALSE(en_mundo());
    EXPECT_TRUE(puntero(true, centro));
    // Press and release on the same button make a click; the release carries it out, and the world
    // follows within the next frames.
    EXPECT_TRUE(puntero(false, centro));
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    // `boot` empties itself when the scene is destroyed. Waiting for that matters, since the
    // background is released with the scene and not when the world appears.
    ASSERT_TRUE(hasta([&] { return !boot; }));
    EXPECT_EQ(fondos_en_cache(), 0) << "the background goes with the boot screen";

    // The factor is the height over 720 within limits: 360 gives 0.5, raised to 0.8; 1080 gives
    // 1.5, times 1.3 with the flag on; 4000 gives about 5.6, cut to 2.2.
    EXPECT_FLOAT_EQ(velmora::PantallaBoot::factor(360, false), 0.8f);
    EXPECT_FLOAT_EQ(velmora::PantallaBoot::factor(1080, true), 1.5f * 1.3f);
    EXPECT_FLOAT_EQ(velmora::PantallaBoot::factor(4000, false), 2.2f);
}

TEST_F(BootPrueba, EightSecondsOfPlayConfirmThePatch) {
    auto& d = DatosUsuario::global();
    d.crear_carpeta(Actualizador::CARPETA);
    const std::string datos = pack_valido("2.4.1");
    d.escribir_bytes(Boot::TEMPORAL, {reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size()});
    {
        Actualizador::Entorno e;
        e.exportado = true;
        e.sistema = "windows";
        Actualizador previo(e);
        ASSERT_TRUE(previo.instalar(Boot::TEMPORAL, "2.4.1"));
    }
    servidor.manifiesto(manifiesto_parche("2.4.1", datos));  // nothing newer to do
    arrancar();
    velmora::registrar_escenas(*arbol);  // the game's own world scene
    ASSERT_TRUE(act->con_parche());
    auto sin_confirmar = [] {
        motor::ArchivoIni ini;
        ini.cargar(Actualizador::ESTADO);
        // Read from disk each time, as the next start would do. The default of -1 tells a missing
        // entry from a confirmed 0.
        return ini.leer("parche", "sin_confirmar", Valor(-1)).a_int(-1);
    };
    EXPECT_EQ(sin_confirmar(), 1);
    ASSERT_TRUE(hasta([&] { return en_mundo(); }));
    // 7.5 s in the world are not enough; the two steps after it make 8.5 s and the count returns
    // to 0.
    for (int i = 0; i < 15; i++) arbol->paso(0.5);
    EXPECT_EQ(sin_confirmar(), 1);
    for (int i = 0; i < 2; i++) arbol->paso(0.5);
    EXPECT_EQ(sin_confirmar(), 0);
}

// A --foto-boot= run through the real loop and an offscreen window: the
// picture saved at frame N is the start-up screen as drawn in that frame,
// with its framed panel and the gold fallback title (no logo picture here).
TEST_F(BootPrueba, ScreenshotRunSavesTheDrawnScreenAndQuits) {
    // The background is one of the generated pictures at random: a fixed seed
    // makes it the same picture on every run, whose top left is dark.
    motor::Azar::global().sembrar(SEMILLA_FONDO_OSCURO);
    Valor m = Valor::de({{"base", "2.9.0"}, {"version", "2.9.0"}});
    servidor.manifiesto(m);
    auto& d = DatosUsuario::global();
    d.borrar("foto.png");
    bool ultimo_verde = false;
    {
        motor::Ventana v;
        ASSERT_TRUE(v.abrir(prueba::ventana_oculta(640, 360)));
        // Set up by hand because arrancar() steps the tree itself, while here the real loop has to
        // drive it and draw.
        Actualizador::Entorno e;
        e.exportado = true;
        e.sistema = "windows";
        e.argumentos_usuario = {"--foto-boot=20"};
        auto a = std::make_unique<motor::Arbol>();
        {
            motor::Bucle bucle(*a, &v, &motor::Entrada::global());
            // An upper limit in case the run never quits by itself. The check for fewer than 40
            // frames below shows that the picture at frame 20 ended it.
            bucle.poner_max_cuadros(400);
            a->registrar_global("Cfg", std::make_unique<Cfg>())->servidor = servidor.base();
            a->registrar_global("Actualizador", std::make_unique<Actualizador>(e));
            a->registrar_escena("mundo", [] { return std::make_unique<motor::Nodo>("mundo"); });
            a->cambiar_escena(std::make_unique<Boot>());
            // A corner painted by frame parity, over everything: the picture
            // must be the last frame drawn, not an older buffer.
            bucle.agregar_dibujo(motor::ORDEN_2D + 1e6, [&](const motor::InfoDibujo& i) {
                // Remembers the colour of the latest frame: green on even frames, red on odd ones.
                // The picture is compared with it after the loop ends.
                ultimo_verde = (i.cuadro % 2) == 0;
                glEnable(GL_SCISSOR_TEST);
                // GL counts rows from the bottom, so this y puts the 8 × 8 square in the top left
                // corner, where the saved picture has its pixel (2, 2).
                glScissor(0, i.alto_px - 8, 8, 8);
                glClearColor(ultimo_verde ? 0.0f : 1.0f, ultimo_verde ? 1.0f : 0.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
            });
            bucle.correr();
            EXPECT_TRUE(a->saliendo());
            EXPECT_LT(a->cuadro(), 40u);
        }
        // The loop, which refers to the tree, is gone by now. The tree goes before the window
        // closes, so that what it holds on the GPU is released while the context still exists.
        a.reset();
        v.cerrar();
    }
    auto bytes = d.leer_bytes("foto.png");
    ASSERT_TRUE(bytes.has_value());
    auto png = motor::decodificar_imagen(*bytes, "foto.png");
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->ancho, 640);
    ASSERT_EQ(png->alto, 360);
    // Gold title pixels in the middle, the panel's orange frame and the dark
    // background around it.
    int oro = 0, marco = 0;
    for (int y = 0; y < png->alto; y++) {
        for (int x = 0; x < png->ancho; x++) {
            const std::uint8_t* p = png->pixel(x, y);
            if (p[0] > 200 && p[1] > 150 && p[2] < 150) oro++;
            if (p[0] > 120 && p[1] > 60 && p[1] < 150 && p[2] < 80) marco++;
        }
    }
    EXPECT_GT(oro, 100);
    EXPECT_GT(marco, 200);
    const std::uint8_t* esquina = png->pixel(2, 2);
    // Red and green are both checked, so a corner without the painted square can't pass on one
    // channel by chance.
    EXPECT_EQ(esquina[1] > 128, ultimo_verde);
    EXPECT_EQ(esquina[0] > 128, !ultimo_verde);
    // Row 40 lies below the painted square, so this pixel still shows the background.
    const std::uint8_t* fondo = png->pixel(2, 40);
    EXPECT_LT(fondo[0], 40);
    // With VLM_FOTO set in the environment, the picture is kept for a look.
    if (!std::getenv("VLM_FOTO")) d.borrar("foto.png");
}
