// The server's answers that the social panels show: the player record and
// the clan status on the people window (both tabs), the friends lists and a
// bag on the friends window (both tabs and the gift chooser), the wars
// status on the wars panel (every tab), the player record with the
// founding requirements on the founding form, the clan status, missions,
// events and clan table on the clan window (every tab), and the party
// finder's record on the finder (both tabs).
#include <cstdint>
#include <memory>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/pantallas/amigos.h"
#include "ui/pantallas/clan_nuevo.h"
#include "ui/pantallas/clan_panel.h"
#include "ui/pantallas/gente.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/guerras.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    static std::unique_ptr<velmora::Gente> gente;
    static std::unique_ptr<velmora::Amigos> amigos;
    static std::unique_ptr<velmora::Guerras> guerras;
    static std::unique_ptr<velmora::ClanNuevo> fundar;
    static std::unique_ptr<velmora::ClanPanel> clan;
    static std::unique_ptr<velmora::Grupos> grupos;
    if (!gente) {
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        gente = std::make_unique<velmora::Gente>();
        amigos = std::make_unique<velmora::Amigos>();
        guerras = std::make_unique<velmora::Guerras>();
        fundar = std::make_unique<velmora::ClanNuevo>();
        clan = std::make_unique<velmora::ClanPanel>();
        grupos = std::make_unique<velmora::Grupos>();
        for (motor::Capa* c : {static_cast<motor::Capa*>(gente.get()), static_cast<motor::Capa*>(amigos.get()),
                               static_cast<motor::Capa*>(guerras.get()), static_cast<motor::Capa*>(fundar.get()),
                               static_cast<motor::Capa*>(clan.get()), static_cast<motor::Capa*>(grupos.get())})
            c->usar_grabador();
        clan->ahora_ms = [] { return std::int64_t{1'800'000'000'000}; };
        amigos->ahora_ms = [] { return std::int64_t{1'800'000'000'000}; };
        guerras->reloj_s = [] { return std::int64_t{1'800'000'000}; };
    }
    gente->mostrar(d.obtener("me"));
    gente->poner_clan(d.obtener("clan_status"));
    for (auto s : {velmora::Gente::Solapa::GRUPO, velmora::Gente::Solapa::CLAN}) {
        gente->solapa = s;
        gente->_dibujar_ahora({1280, 720});
    }
    gente->poner_visible(false);

    amigos->abrir();
    amigos->bolsa = d.obtener("items");
    amigos->poner(d);
    for (int s : {velmora::Amigos::AMIGOS, velmora::Amigos::PEDIDOS}) {
        amigos->solapa = s;
        amigos->_dibujar_ahora({1280, 720});
    }
    (void)velmora::Amigos::candidatos(d.obtener("items"));
    amigos->poner_visible(false);

    guerras->abrir_guerras(d.entero("mi_clan", 1));
    guerras->poner(d);
    for (int s : {velmora::Guerras::AHORA, velmora::Guerras::DECLARAR, velmora::Guerras::ANTERIORES}) {
        guerras->solapa = s;
        guerras->_dibujar_ahora({1280, 720});
    }
    guerras->poner_visible(false);

    const motor::Valor req = d.dic("req");
    fundar->abrir_form(d.obtener("me"), req.entero("create_resets", 1), req.entero("create_zen", 0));
    fundar->_dibujar_ahora({1280, 720});
    (void)velmora::ClanNuevo::fallo(d.texto("name"), d.texto("tag"), d.entero("resets"), d.entero("zen"), 1, 0);
    fundar->poner_visible(false);

    clan->abrir_con(d.obtener("clan_status"), 0);
    clan->poner("missions", d.obtener("missions"));
    clan->poner("events", d.obtener("events"));
    clan->poner("rank", d.obtener("rank"));
    for (int s = 0; s < 5; s++) {
        clan->solapa = s;
        clan->_dibujar_ahora({1280, 720});
    }
    clan->poner_visible(false);

    grupos->abrir_grupos();
    grupos->poner(d);
    for (int s : {velmora::Grupos::JUGADORES, velmora::Grupos::ABIERTOS}) {
        grupos->solapa = s;
        grupos->_dibujar_ahora({1280, 720});
    }
    grupos->poner_visible(false);
    return 0;
}
