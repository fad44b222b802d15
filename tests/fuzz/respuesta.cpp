// A game-server answer through the request queue's answer handling into the
// reply record, and, when it is a snapshot, through the session's aplicar.
#include <cstdint>
#include <string>

#include "apoyo_fuzz.h"
#include "core/bus.h"
#include "motor/plataforma/canal_http.h"
#include "net/net.h"
#include "net/ses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static velmora::Bus bus;
    static velmora::Net net;
    static velmora::Ses ses;
    static bool cableado = false;
    if (!cableado) {
        cableado = true;
        net.poner_bus(&bus);
        ses.poner_bus(&bus);
    }
    motor::RespuestaHttp r;
    r.estado = n > 0 && datos[0] == 'E' ? 500 : 200;
    r.cuerpo.assign(reinterpret_cast<const char*>(datos), n);
    bool llego = false;
    net.manejar_respuesta("api/state.php", std::move(r), [&](bool ok, const velmora::ApiReply& v) {
        llego = true;
        if (ok) ses.aplicar(v);
    });
    for (int i = 0; i < 100000 && !llego && net.leyendo() > 0; ++i) net.bombear();
    return 0;
}
