// The server's answers that the settings and appearance panels show: the
// appearance shop's information (`owned`, `gems`, `free_change`) and a
// change's new look (`look`) on the appearance panel, every tab drawn;
// the notice preferences (`bits`) and the own reports (`lista`: text,
// state, gems, reply, news) on the settings panel's "Avisos" and "Opinar".
#include <cstdint>
#include <memory>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/pantallas/ajustes.h"
#include "ui/pantallas/cambiar_aspecto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    static std::unique_ptr<velmora::CambiarAspecto> aspecto;
    static std::unique_ptr<velmora::Ajustes> ajustes;
    if (!aspecto) {
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        aspecto = std::make_unique<velmora::CambiarAspecto>();
        aspecto->usar_grabador();
        ajustes = std::make_unique<velmora::Ajustes>();
        ajustes->usar_grabador();
        velmora::Ajustes::Fuentes f;
        f.anime = [] { return false; };
        f.basico = [] { return false; };
        f.yo = [] { return motor::Valor::nuevo_dic(); };
        f.usuario = [] { return std::string("prueba"); };
        f.ahora = [] { return std::int64_t{0}; };
        ajustes->poner_fuentes(std::move(f));
    }
    aspecto->abrir_con(d.ent("cl", 1), d.obtener("look"));
    aspecto->poner_info(d);
    aspecto->listo(d.obtener("look"), d);
    for (int s = 0; s < 3; s++) {
        aspecto->solapa = s;
        aspecto->_dibujar_ahora({1280, 720});
    }
    aspecto->poner_visible(false);
    ajustes->avisos_disp = d.logico("disp");
    ajustes->avisos_info = d.copia();
    ajustes->rep_lista = d.obtener("lista");
    ajustes->reporte_listo(d.logico("ok"), d.obtener("lista"));
    ajustes->abrir();
    for (int s : {velmora::Ajustes::AVISOS, velmora::Ajustes::OPINAR}) {
        ajustes->solapa = s;
        ajustes->_dibujar_ahora({1280, 720});
    }
    ajustes->poner_visible(false);
    return 0;
}
