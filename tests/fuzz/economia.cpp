// An answer of the economy's endpoints, as the server could send it, through
// every panel that reads one: the shop and vault window (its rows as the
// catalogue, the vault and the bag), the trade window, the player market,
// the gem shop, the junk sale's counts, the exchange's pieces, pet materials
// and barters, and the store's product list; each panel then draws once on a
// recording canvas.
#include <cstdint>
#include <string>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/canje.h"
#include "ui/pantallas/comercio.h"
#include "ui/pantallas/gemas.h"
#include "ui/pantallas/mercado.h"
#include "ui/pantallas/mercado_jugadores.h"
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

    velmora::Canje canje(d);  // the record read as the player's own too
    canje.usar_grabador();
    canje.abrir_con();
    for (int s = 0; s < 3; s++) {
        canje.elegir_solapa(s);
        canje.poner(d);
        canje.poner_mascotas(d);
        canje.poner_trueques(d);
        canje._dibujar_ahora(TAM);
    }
    for (const auto modo : {velmora::Mercado::Modo::TIENDA, velmora::Mercado::Modo::BAUL}) {
        velmora::Mercado m;
        m.usar_grabador();
        m.sets = d.lista("sets");
        m.mostrar(modo, d.obtener("items"), d.obtener("vault"), d.entero("zen", 0));
        m.reparar_zen = d.entero("total", -1);
        m._dibujar_ahora(TAM);
        m.refrescar(d.obtener("vault"), d.obtener("items"), d.entero("vault_zen", 0));
        m._dibujar_ahora(TAM);
    }

    velmora::Comercio trato;
    trato.usar_grabador();
    trato.abrir();
    trato.zen_mio = d.entero("zen", 0);
    trato.poner(d);
    trato._dibujar_ahora(TAM);
    (void)trato.ofrecibles();

    velmora::MercadoJugadores mj;
    mj.usar_grabador();
    mj.reloj_srv = [] { return std::int64_t{0}; };
    mj.abrir_con(d.texto("npc"));
    for (int s = 0; s < 3; s++) {
        mj.solapa = s;
        mj.poner(d, d.entero("row", -1));
        mj._dibujar_ahora(TAM);
    }

    velmora::Gemas gemas;
    gemas.usar_grabador();
    gemas.reloj_srv = [] { return std::int64_t{0}; };
    gemas.abrir_gemas(d.obtener("me"));
    gemas.poner(d);
    for (int s = 0; s < 6; s++) {
        gemas.solapa = s;
        gemas._dibujar_ahora(TAM);
    }
    return 0;
}
