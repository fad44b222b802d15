// A snapshot, as the server could send it, through the layers over the world
// that read it: the world overlay (events, duel, arena, invitations, the
// quest list), the side menu's badges from `pend`, the chat's incoming lines
// from the "chat" events, the minimap's party, clan and call from the own
// record; each then draws once on a recording canvas. The same bytes also go
// to the new-version notice as the update manifest's answer.
#include <cstdint>
#include <string>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "motor/plataforma/canal_http.h"
#include "ui/hud/aviso_version.h"
#include "ui/hud/cartel.h"
#include "ui/hud/chat.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"

namespace {

constexpr std::int64_t PARED = 1'800'000'000'000;
constexpr glm::vec2 TAM{1280, 720};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static const bool listo = [] {
        velmora::Estilo::poner_dispositivo({});
        velmora::SonidoHud::poner([](const std::string&, double, double) {});
        return true;
    }();
    (void)listo;
    const std::string texto(reinterpret_cast<const char*>(datos), n);

    velmora::AvisoVersion aviso;
    motor::RespuestaHttp r;
    r.estado = 200;
    r.cuerpo = texto;
    aviso.recibir_manifiesto(r);

    bool ok = false;
    const motor::Valor foto = motor::Valor::desde_json(texto, &ok);
    if (!ok) return 0;

    velmora::Cartel cartel;
    cartel.usar_grabador();
    cartel.reloj_unix_ms = [] { return PARED; };
    cartel.reloj_mono = [] { return 100.0; };
    cartel.ahora_srv = [] { return PARED; };
    cartel.leer_foto(foto);
    cartel.poner_misiones(foto.obtener("quests"));
    cartel._dibujar_ahora(TAM);
    (void)cartel.rival_duelo();
    (void)cartel.factor_furia();

    const motor::Valor me = foto.obtener("me");
    velmora::MenuLateral menu;
    menu.usar_grabador();
    menu.avisar_puntos(static_cast<int>(me.entero("points", 0)));
    menu.avisar_pend(me.obtener("pend"));
    menu._dibujar_ahora(TAM);

    velmora::Chat chat;
    chat.usar_grabador();
    const motor::Valor eventos = foto.lista("events");
    for (std::size_t i = 0; i < eventos.tam() && i < 100; ++i) chat.llego(eventos.en(i).obtener("d"));
    chat._dibujar_ahora(TAM);

    velmora::Minimapa mini;
    mini.usar_grabador();
    mini.yo = [&me] { return me; };
    mini.conectados = [&foto] { return foto.entero("on", 0); };
    mini.mapa_actual = me.texto("map");
    (void)mini.miembros();
    mini._dibujar_ahora(TAM);
    return 0;
}
