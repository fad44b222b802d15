// An answer of the economy's endpoints, as the server could send it, through
// every panel that reads one: the junk sale's counts, the exchange's pieces,
// pet materials and barters, and the store's product list; each panel then
// draws once on a recording canvas.
#include <cstdint>
#include <string>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/canje.h"
#include "ui/pantallas/pagos_play.h"
#include "ui/pantallas/vender_junk.h"

namespace {
constexpr glm::vec2 TAM{1280, 720};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static const bool listo = [] {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        return true;
    }();
    (void)listo;
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    velmora::PagosPlay::uno().al_productos(texto);

    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(texto, &ok);
    if (!ok) return 0;

    velmora::VenderJunk junk;
    junk.usar_grabador();
    junk.abrir();
    junk.poner(d.obtener("cats"));
    junk._dibujar_ahora(TAM);
    (void)junk.a_vender();

    velmora::Canje canje;
    canje.usar_grabador();
    canje.abrir_con();
    for (int s = 0; s < 3; s++) {
        canje.ir_a_solapa(s);
        canje.poner(d);
        canje.poner_mascotas(d);
        canje.poner_trueques(d);
        canje._dibujar_ahora(TAM);
    }
    return 0;
}
