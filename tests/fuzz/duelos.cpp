// The duel endpoint's answers as the duels window reads them: any record is
// put as it comes (a status, a week or a ranking by its keys), then as each
// of the three kinds, and every tab is drawn in both periods, also after
// paging far down the ranking.
#include <cstdint>
#include <memory>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "ui/pantallas/duelos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    static std::unique_ptr<velmora::Duelos> p;
    if (!p) {
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        p = std::make_unique<velmora::Duelos>();
        p->usar_grabador();
        p->reloj_s = [] { return std::int64_t{1'800'000'000}; };
        p->hay_video = [] { return true; };
    }
    p->abrir_duelos(d.entero("mi_id", 1));
    p->poner(d);
    p->poner(d.obtener("status"));
    p->poner(motor::Valor::de({{"semana", 1}, {"x", d.obtener("semana")}}));
    if (d.obtener("semana").es_dic()) p->poner(d.obtener("semana"));
    p->poner(motor::Valor::de({{"ranking", d.obtener("ranking")}}));
    (void)p->espera_s();
    (void)p->buscando();
    for (int s : {velmora::Duelos::SEMANA, velmora::Duelos::DUELO, velmora::Duelos::RANKING}) {
        p->solapa = s;
        p->_dibujar_ahora({1280, 720});
    }
    p->solapa = velmora::Duelos::SEMANA;
    motor::Evento e;
    e.tipo = motor::TipoEvento::RUEDA;
    e.dy = -1;
    for (int i = 0; i < 50; i++) p->_recibir(e);
    p->solapa = velmora::Duelos::RANKING;
    p->_dibujar_ahora({1280, 720});
    p->poner_visible(false);
    return 0;
}
