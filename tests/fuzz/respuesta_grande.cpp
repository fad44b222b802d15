// A large panel answer through the request queue: the input, a JSON value,
// repeated in two lists and beside forty keys until the answer is past the
// size read on a worker, then handed to a callback that reads it as a panel
// does (keys, sizes, entries by number, a walk and a copy of a part) on the
// main thread. The first byte chooses success or failure (its lowest bit:
// ok true) and the HTTP status (the next bit: 500), so "1{...}" is a success.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "apoyo_fuzz.h"
#include "core/bus.h"
#include "motor/plataforma/canal_http.h"
#include "net/net.h"

namespace {

// Reads a value the way a panel reads an entry: a few keys, a few entries, a walk.
std::int64_t leer(const motor::Valor& v, int hondo) {
    std::int64_t r =
        static_cast<std::int64_t>(v.tam()) + v.entero("id") + static_cast<std::int64_t>(v.texto("name").size());
    if (hondo > 3) return r;
    r += leer(v.obtener("opt"), hondo + 1);
    for (std::size_t i = 0; i < 3; ++i) r += leer(v.en(i), hondo + 1);
    int vistos = 0;
    v.recorrer([&](const motor::Elemento& e) {
        if (++vistos < 8) r += e.a_entero() + static_cast<std::int64_t>(e.clave().size());
    });
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static velmora::Bus bus;
    static velmora::Net net;
    static bool cableado = false;
    if (!cableado) {
        cableado = true;
        net.poner_bus(&bus);
    }
    if (n == 0) return 0;
    const std::string valor(reinterpret_cast<const char*>(datos) + 1, n - 1);
    std::string lista = valor.empty() ? "0" : valor;
    const std::size_t pieza = lista.size() + 1;
    while (2 * lista.size() < velmora::Net::LECTURA_APARTE + pieza) lista += "," + (valor.empty() ? "0" : valor);
    std::string cuerpo = std::string("{\"ok\":") + (datos[0] & 1 ? "true" : "false");
    for (int i = 0; i < 40; ++i) cuerpo += ",\"k" + std::to_string(i) + "\":" + (valor.empty() ? "0" : valor);
    cuerpo += ",\"items\":[" + lista + "],\"ventas\":[" + lista + "]}";
    motor::RespuestaHttp r;
    r.estado = datos[0] & 2 ? 500 : 200;
    r.cuerpo = std::move(cuerpo);
    // The callback's state outlives this input: an answer still being read
    // when the pumping below gives up arrives during a later input.
    struct Estado {
        bool llego = false;
        std::int64_t suma = 0;
    };
    auto e = std::make_shared<Estado>();
    net.manejar_respuesta("api/tienda.php", std::move(r), [e](bool, const velmora::ApiReply& v) {
        e->llego = true;
        e->suma += leer(v, 0) + leer(v.lista("items"), 0) + v.entero("k39");
        e->suma += static_cast<std::int64_t>(v.lista("ventas").en(1).copia().tam());
    });
    for (int i = 0; i < 1000000 && !e->llego && net.leyendo() > 0; ++i) net.bombear();
    static std::atomic<std::int64_t> sumidero{0};
    sumidero.store(e->suma, std::memory_order_relaxed);
    return 0;
}
