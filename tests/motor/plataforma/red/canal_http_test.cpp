// One HTTP channel: transfers off the main thread, delivered by bombear().
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "motor/plataforma/canal_http.h"

using motor::CanalHttp;
using motor::PeticionHttp;
using motor::RespuestaHttp;
using prueba::RespuestaPrueba;
using prueba::ServidorJuego;

namespace {

// Pumps bombear() while it waits for `cond`. Callbacks therefore run on the test's own thread, and
// the tests can set plain variables in them without locks.
bool hasta(CanalHttp& c, const std::function<bool()>& cond, double segundos = 5.0) {
    return prueba::esperar_hasta(cond, [&] { c.bombear(); }, segundos);
}

// A callback that keeps the answer in `r` and marks `fin`.
CanalHttp::AlTerminar guardar(RespuestaHttp& r, bool& fin) {
    // Both are captured by reference, so they must outlive the transfer. `r` is filled before
    // `fin` is set, so a test that sees `fin` can read the answer.
    return [&r, &fin](const RespuestaHttp& x) {
        r = x;
        fin = true;
    };
}

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same path.
std::string archivo_temporal(const char* nombre) {
    return (std::filesystem::temp_directory_path() / (std::string("velmora-canal-") + std::to_string(::getpid()) + "-" + nombre))
        .string();
}

// A missing file reads as an empty string.
std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(CanalHttp, ElCallbackCorreSoloEnBombear) {
    ServidorJuego srv;
    srv.responder("hola", 200, "mundo", "text/plain");
    CanalHttp c;
    int llamadas = 0;
    RespuestaHttp r;
    PeticionHttp p;
    p.url = srv.base() + "hola";
    ASSERT_TRUE(c.pedir(p, [&](const RespuestaHttp& x) {
        ++llamadas;
        r = x;
    }));
    EXPECT_TRUE(c.ocupado());
    EXPECT_FALSE(c.pedir(p, [](const RespuestaHttp&) {})) << "one transfer at a time";
    ASSERT_TRUE(srv.esperar(1));
    // The server has already seen the request; the extra 50 ms give its answer time to arrive. The
    // count must still be 0, since only bombear() may deliver it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(llamadas, 0) << "nothing is delivered outside bombear()";
    ASSERT_TRUE(hasta(c, [&] { return llamadas == 1; }));
    EXPECT_EQ(r.resultado, 0);
    EXPECT_EQ(r.estado, 200);
    EXPECT_EQ(r.cuerpo, "mundo");
    EXPECT_FALSE(c.ocupado());
    // One more pump after delivery must not call the callback a second time.
    c.bombear();
    EXPECT_EQ(llamadas, 1);
}

TEST(CanalHttp, RechazaDireccionesYCabecerasPeligrosas) {
    CanalHttp c;
    // Returns whether pedir() accepts the request. Refusal happens before a transfer starts, which
    // is why the channel must still be free after these calls.
    auto intentar = [&](std::string url, std::vector<std::string> cab = {}) {
        PeticionHttp p;
        p.url = std::move(url);
        p.cabeceras = std::move(cab);
        return c.pedir(p, [](const RespuestaHttp&) {});
    };
    EXPECT_FALSE(intentar("file:///etc/passwd"));
    EXPECT_FALSE(intentar("ftp://127.0.0.1/"));
    EXPECT_FALSE(intentar("http://127.0.0.1/a b"));
    // A line break in the address would otherwise end the request line and add a header of its
    // own.
    EXPECT_FALSE(intentar("http://127.0.0.1/\r\nX: y"));
    // The address here is well formed, so only the header can cause the refusal: its line break
    // would turn one header into two.
    EXPECT_FALSE(intentar("http://127.0.0.1:1/", {"X-Token: a\r\nX-Admin: 1"}));
    EXPECT_FALSE(intentar("http://127.0.0.1:1/", {"sin dos puntos"}));
    EXPECT_FALSE(c.ocupado());
    EXPECT_TRUE(CanalHttp::cabecera_valida("X-Ver: 1.0"));
    // A header needs a name before the colon.
    EXPECT_FALSE(CanalHttp::cabecera_valida(": vacio"));
}

TEST(CanalHttp, CancelarNoLlamaNunca) {
    ServidorJuego srv;
    // The server holds its answer back, so the transfer is certain to be in flight when it is
    // cancelled.
    srv.retener(true);
    CanalHttp c;
    bool llamado = false;
    PeticionHttp p;
    p.url = srv.base() + "x";
    ASSERT_TRUE(c.pedir(p, [&](const RespuestaHttp&) { llamado = true; }));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    c.cancelar();
    EXPECT_FALSE(c.ocupado());
    srv.retener(false);
    // The channel takes a new transfer at once; only that one is delivered.
    srv.responder("y", 200, "nuevo", "text/plain");
    std::string cuerpo;
    p.url = srv.base() + "y";
    ASSERT_TRUE(c.pedir(p, [&](const RespuestaHttp& r) { cuerpo = r.cuerpo; }));
    // These pumps also give the cancelled transfer, whose answer the server has now let go, a
    // chance to be delivered by mistake; `llamado` shows that it was not.
    ASSERT_TRUE(hasta(c, [&] { return !cuerpo.empty(); }));
    EXPECT_EQ(cuerpo, "nuevo");
    EXPECT_FALSE(llamado);
}

// The answer is still held when the channel is destroyed, so the destructor has to abandon the
// transfer and not wait for it. The callback must not run, even with an error result.
TEST(CanalHttp, DestruirConUnaTransferenciaEnVueloNoCuelga) {
    ServidorJuego srv;
    srv.retener(true);
    auto c = std::make_unique<CanalHttp>();
    PeticionHttp p;
    p.url = srv.base() + "x";
    ASSERT_TRUE(c->pedir(p, [](const RespuestaHttp&) { ADD_FAILURE(); }));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    auto t0 = std::chrono::steady_clock::now();
    c.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
}

TEST(CanalHttp, DescargaAArchivoConProgreso) {
    ServidorJuego srv;
    std::string datos(3 * 1024 * 1024, '\0');
    // A pattern that makes lost or swapped bytes visible: 131 is odd, so the values go through all
    // 256 before repeating (0, 131, 6, 137...).
    for (std::size_t i = 0; i < datos.size(); ++i) datos[i] = static_cast<char>((i * 131) & 0xff);
    srv.responder("paquete.pck", 200, datos, "application/octet-stream");
    CanalHttp c;
    std::string ruta = archivo_temporal("descarga");
    PeticionHttp p;
    p.url = srv.base() + "paquete.pck";
    p.limite = 0;
    p.sin_datos = 5;
    RespuestaHttp r;
    bool fin = false;
    std::int64_t visto_total = 0;
    ASSERT_TRUE(c.descargar(p, ruta, guardar(r, fin)));
    ASSERT_TRUE(hasta(c, [&] {
        // The largest total seen is kept, because an early pump may come before the size is known.
        visto_total = std::max(visto_total, c.total());
        EXPECT_LE(c.bajados(), static_cast<std::int64_t>(datos.size()));
        return fin;
    }));
    EXPECT_EQ(r.resultado, 0) << r.error;
    EXPECT_EQ(r.estado, 200);
    // The bytes went to the file, so the answer carries only their count.
    EXPECT_TRUE(r.cuerpo.empty());
    EXPECT_EQ(r.bytes, static_cast<std::int64_t>(datos.size()));
    EXPECT_EQ(c.bajados(), static_cast<std::int64_t>(datos.size()));
    EXPECT_EQ(visto_total, static_cast<std::int64_t>(datos.size()));
    EXPECT_EQ(leer(ruta), datos);
    std::filesystem::remove(ruta);
}

TEST(CanalHttp, DescargaFallidaBorraElArchivo) {
    ServidorJuego srv;
    srv.responder("falta.pck", 404, "no hay", "text/plain");
    CanalHttp c;
    std::string ruta = archivo_temporal("fallida");
    {
        // An older file already lies at the target, so the check below shows that a failed
        // download leaves neither its own bytes nor the old ones.
        std::ofstream viejo(ruta);
        viejo << "viejo";
    }
    PeticionHttp p;
    p.url = srv.base() + "falta.pck";
    RespuestaHttp r;
    bool fin = false;
    ASSERT_TRUE(c.descargar(p, ruta, guardar(r, fin)));
    ASSERT_TRUE(hasta(c, [&] { return fin; }));
    // The server did answer, yet a 404 counts as a failed download: `resultado` tells the kind of
    // failure and `estado` keeps the status.
    EXPECT_EQ(r.resultado, CanalHttp::ERROR_HTTP);
    EXPECT_EQ(r.estado, 404);
    EXPECT_FALSE(std::filesystem::exists(ruta));

    // No server at all.
    p.url = "http://127.0.0.1:1/x";
    // Without this reset the next wait would end at once and check the answer of the first
    // download.
    fin = false;
    ASSERT_TRUE(c.descargar(p, ruta, guardar(r, fin)));
    ASSERT_TRUE(hasta(c, [&] { return fin; }));
    EXPECT_EQ(r.resultado, CanalHttp::SIN_CONEXION);
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

// The server takes the request and sends nothing. `limite` is 0, so the one-second `sin_datos` is
// the setting that has to end the transfer, well inside the ten seconds allowed.
TEST(CanalHttp, DescargaSinDatosSeCorta) {
    ServidorJuego srv;
    srv.retener(true);
    CanalHttp c;
    std::string ruta = archivo_temporal("muda");
    PeticionHttp p;
    p.url = srv.base() + "muda";
    p.limite = 0;
    p.sin_datos = 1;
    RespuestaHttp r;
    bool fin = false;
    ASSERT_TRUE(c.descargar(p, ruta, guardar(r, fin)));
    ASSERT_TRUE(hasta(c, [&] { return fin; }, 10));
    EXPECT_EQ(r.resultado, CanalHttp::TIEMPO_AGOTADO);
    EXPECT_FALSE(std::filesystem::exists(ruta));
    srv.retener(false);
}

}  // namespace
