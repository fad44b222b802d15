// The siege's answers as its panel and HUD show them: a SiegeInfo merged
// into the panel and drawn on each of its four tabs (with every defence
// site chosen in turn and a hero being replaced), the same record as a
// run's summary, and as a wave's reward on the HUD's card over a run whose
// upgrades came from it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "ui/hud/asedio_hud.h"
#include "ui/pantallas/asedio_panel.h"
#include "world/asedio/asedio.h"

namespace {

velmora::AsedioPanel& panel() {
    static std::unique_ptr<velmora::AsedioPanel> p;
    if (!p) {
        p = std::make_unique<velmora::AsedioPanel>();
        p->usar_grabador();
    }
    return *p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    auto& p = panel();
    p.datos = motor::Valor::nuevo_dic();
    p.abrir_como(d.texto("modo", "capitan"));
    p.lugares_video = d.dic("lugares");
    p.poner(d);
    for (int s = 0; s < 4; ++s) {
        p.solapa = s;
        p._dibujar_ahora({1280, 720});
    }
    // Every site chosen in turn, and each hero's "Cambiar por otro", by a tap on it.
    for (int s : {velmora::AsedioPanel::DEFENSAS, velmora::AsedioPanel::HEROES}) {
        p.solapa = s;
        p._dibujar_ahora({1280, 720});
        const velmora::ListaHits hits = p.botones();
        for (const auto& h : hits) {
            if (h.accion != "sel" && h.accion != "cambiar") continue;
            motor::Evento e;
            e.tipo = motor::TipoEvento::TOQUE;
            e.pulsado = true;
            e.x = h.rect.centro().x, e.y = h.rect.centro().y;
            p._recibir(e);
            p._dibujar_ahora({1280, 720});
        }
    }
    p.mostrar_resumen(d);
    p._dibujar_ahora({1280, 720});
    velmora::Asedio run;
    run.s.mejoras = velmora::SiegeUpgrades::leer(d.dic("mejoras"));
    velmora::AsedioHud hud;
    hud.usar_grabador();
    hud.poner(&run);
    run.premio_ola.emitir(d);
    hud._dibujar_ahora({1280, 720});
    return 0;
}
