// The server's records that the invitations, the milestone banner and the
// welcome-back card read: the invitation state (merged answer after answer,
// with its prizes and a collected-visits record), the milestone events
// (queued, stepped through their ten seconds, pressed and drawn) and the
// snapshot's welcome-back record turned into the card's lines.
#include <cstdint>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "ui/hud/festejo.h"
#include "ui/hud/sonido_hud.h"
#include "ui/pantallas/compartir.h"
#include "world/mundo/compartir_mundo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::SonidoHud::poner([](const std::string&, double, double) {});

    auto& c = fuzz::grabando<velmora::Compartir>();
    c.copiar = [](std::string_view) { return false; };
    c.abrir_enlace = [](std::string_view) { return true; };
    c.abrir();
    c.poner(d);
    c.poner(d.obtener("otra"));
    c.paso(0.5);
    c._dibujar_ahora({1280, 720});
    (void)c.direccion_mensajes();
    (void)c.direccion_red();

    auto& f = fuzz::grabando<velmora::Festejo>();
    f.poner(d);
    const motor::Valor ev = d.obtener("eventos");
    for (std::size_t i = 0; i < ev.tam() && i < 64; i++) f.poner(ev.en(i));
    f._dibujar_ahora({1280, 720});
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = true;
    const motor::Rect b = f.boton_felicitar({1280, 720});
    e.x = b.x + b.ancho / 2, e.y = b.y + b.alto / 2;
    f.tomar(e);
    for (int k = 0; k < 4; k++) f.paso(3.0);
    f._dibujar_ahora({1280, 720});

    const motor::Valor v = d.obtener("vuelve");
    (void)velmora::CompartirMundo::intro_bienvenida(v);
    (void)velmora::CompartirMundo::renglones_bienvenida(v);
    velmora::SonidoHud::poner(nullptr);
    return 0;
}
