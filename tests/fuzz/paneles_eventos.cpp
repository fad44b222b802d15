// The server's answers that the event and service panels show, each drawn
// after it is handed over: the herald's schedule (`now`, `events` with their
// leaders and lucky maps), the mount master's and the pet tamer's records,
// the adverts' answers to each action and the advert plugin's failure
// reasons (the raw input), the prize wheel's state and spin
// (stepped to its stop), and the travel panel's catalogue and player record.
#include <cstdint>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/pantallas/domadora.h"
#include "ui/pantallas/heraldo.h"
#include "ui/pantallas/maestro_monturas.h"
#include "ui/pantallas/portal.h"
#include "ui/pantallas/publicidad.h"
#include "ui/pantallas/ruleta.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    (void)velmora::Publicidad::texto_fallo(std::string(reinterpret_cast<const char*>(datos), n));
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    auto& h = fuzz::grabando<velmora::Heraldo>();
    h.abrir_con("1");
    h.avisos_disp = d.logico("disp");
    h.poner(d);
    h._dibujar_ahora({1280, 720});
    auto& mm = fuzz::grabando<velmora::MaestroMonturas>();
    mm.abrir_con("1");
    mm.poner(d);
    mm._dibujar_ahora({1280, 720});
    auto& dm = fuzz::grabando<velmora::Domadora>();
    dm.abrir_con("1");
    dm.poner(d);
    dm._dibujar_ahora({1280, 720});
    auto& pub = fuzz::grabando<velmora::Publicidad>();
    for (const char* a : {"status", "start", "reward"}) {
        pub.poner(a, d);
        pub._dibujar_ahora({1280, 720});
    }
    auto& r = fuzz::grabando<velmora::Ruleta>();
    r.abrir();
    r.poner(d);
    for (int k = 0; k < 8 && r.girando(); k++) r.avanzar(0.7);
    r._dibujar_ahora({1280, 720});
    auto& p = fuzz::grabando<velmora::Portal>();
    p.mostrar(d.obtener("mapas"), d.obtener("yo"));
    p.marcar(d.texto("marca"));
    p._dibujar_ahora({1280, 720});
    return 0;
}
