// A panel's answers through the world scene's glue as the game runs it: a
// panel opened from the menu (Rutas::menu, the entry every button and key
// goes through), its requests sent by the one request routine
// (Paneles::pedir) to a game server on loopback that answers every endpoint
// with the input, and the answers handled by the panel's glue part (the
// common keys, the part's own handler, the snapshot asked after), with a
// frame after each. The input is the answer record; its "_panel" names the
// menu entry (else one is taken from the input's length), so one seed per
// panel reaches each. The world and its panels stay between inputs; the
// panels are hidden after each.
#include <chrono>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "apoyo/mundo_fuzz.h"
#include "apoyo/servidor_juego.h"
#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "net/net.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

constexpr const char* PANELES[] = {
    "ficha",  "portal",  "gente",     "clan",       "misiones", "evolucion",      "santuario", "eventos",    "duelos",
    "guia",   "gemas",   "guerras",   "fundar",     "creditos", "poderes",        "ayudante",  "clan_panel", "ajustes",
    "grupos", "aspecto", "maestro",   "publicidad", "ciudad",   "diario",         "canje",     "vip",        "domadora",
    "tareas", "ruleta",  "compartir", "amigos",     "mercado",  "mercado_vender", "cripta",    "asedio",     "ranking"};

// The server answers every endpoint with the current input.
struct Respuesta {
    std::mutex m;
    std::string cuerpo;
};

Respuesta& respuesta() {
    static Respuesta r;
    return r;
}

prueba::ServidorJuego& servidor() {
    static prueba::ServidorJuego srv;
    static const bool listo = [] {
        srv.responder_resto([](const prueba::PeticionRecibida&) {
            std::lock_guard<std::mutex> g(respuesta().m);
            prueba::RespuestaPrueba r;
            r.cuerpo = respuesta().cuerpo;
            return r;
        });
        return true;
    }();
    (void)listo;
    return srv;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    bool ok = false;
    const motor::Valor v = motor::Valor::desde_json(texto, &ok);
    if (!ok || !v.es_dic()) return 0;
    prueba::ServidorJuego& srv = servidor();
    if (!srv.en_marcha()) return 0;
    fuzz::MundoFuzz& w = fuzz::MundoFuzz::uno(srv.base());
    {
        std::lock_guard<std::mutex> g(respuesta().m);
        respuesta().cuerpo = std::string(texto);
    }
    std::string panel = v.texto("_panel");
    bool conocido = false;
    for (const char* p : PANELES) conocido = conocido || panel == p;
    if (!conocido) panel = PANELES[n % std::size(PANELES)];
    velmora::Paneles& paneles = w.mundo().paneles();
    w.mundo().rutas().menu(panel);
    // The answers and the requests they lead to, each followed by a frame (at most half a second).
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (int i = 0;
         i < 2 || ((paneles.en_vuelo() > 0 || w.net().en_cola() > 0) && std::chrono::steady_clock::now() < fin); ++i) {
        if (i >= 2) std::this_thread::sleep_for(std::chrono::microseconds(200));
        w.paso(0.05);
    }
    for (velmora::Pantalla* p : paneles.nuevas()) velmora::Paneles::esconder(p);
    srv.limpiar_recibidas();
    return 0;
}
