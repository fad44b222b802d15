// A snapshot through the world boss's board: its `jm` record (name, life and
// maximum, the ranking rows, the own place and damage, the boss's tile) read
// with defaults, drawn on a recording canvas, eased over a few frames and
// pressed on its button; and the gesture codes of its "emo" events drawn as
// icons and turned into clips.
#include <cstdint>
#include <memory>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "ui/hud/gestos.h"
#include "ui/hud/ranking_dragon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor foto = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    static std::unique_ptr<velmora::RankingDragon> d;
    if (!d) {
        d = std::make_unique<velmora::RankingDragon>();
        d->usar_grabador();
        d->sonar = [](const std::string&, double) {};
    }
    d->foto(foto);
    for (int i = 0; i < 3; ++i) d->paso(0.25);
    d->_dibujar_ahora({1280, 720});
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = true;
    e.x = d->rect_boton().centro().x;
    e.y = d->rect_boton().centro().y;
    d->tomar(e);
    const motor::Valor evs = foto.lista("ev");
    motor::LienzoGrabador l({1280, 720});
    for (std::size_t i = 0; i < evs.tam() && i < 16; ++i) {
        const std::string g = evs.en(i).dic("d").texto("g");
        velmora::Gestos::dibujar(l, g, {100, 100}, 20, 1, static_cast<double>(i));
        (void)velmora::Gestos::clip(g, [](std::string_view c) { return c.size() % 2 == 0; });
    }
    return 0;
}
