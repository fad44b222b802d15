/*
 * Ties the action bar's two mount buttons to the hero's look and turns a ride order into a server
 * request. Both botones() and montar() read the look afresh from the actors part, and neither
 * writes to it. A successful answer goes out through the signal `respuesta`, and the buttons
 * follow once the look itself has changed.
 */
#include "world/mundo/montura_mundo.h"

#include "core/audio.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "world/actores/montura.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

MonturaMundo::MonturaMundo(Mundo& m) : _m(m) {
    // The mount button and its key reach riding through the routing table.
    _m.paneles().poner_abridor("montar", [this] { montar(-1); });
}

// Offline the result is 1, so evolution locks nothing there; with a server but no session yet it
// is 0, which locks the mount.
int MonturaMundo::_evolucion() const {
    if (!_m.s.con_servidor) return 1;
    const Ses* ses = Ses::uno();
    return ses ? ses->yo.ent("evo", 0) : 0;
}

void MonturaMundo::botones() {
    Botonera* b = _m.s.botonera;
    if (!b) return;
    const motor::Valor look = _m.actores().heroe_look();
    const std::string mt = look.texto("mt");
    const bool monta = look.ent("mon") == 1;
    const int evo = _evolucion();
    // Holds every input the lines below use, such as "mt_corcel|1|2"; a new input must join it or
    // its changes will not be drawn.
    std::string clave = mt + "|" + (monta ? "1" : "0") + "|" + std::to_string(evo);
    if (clave == _clave) return;
    _clave = std::move(clave);
    b->poner_puede("montar", evo >= 1 && !mt.empty());
    b->poner_motivo("montar", evo < 1 ? "evolución 1" : mt.empty() ? "sin montura" : "");
    b->poner_prendido("montar", monta);
    b->poner_puede("golpe_mt", monta);
    b->poner_oculto("montar", mt.empty());
    b->poner_oculto("golpe_mt", !monta);
    b->poner_imagen("montar", Iconos::textura_objeto(mt.empty() ? MONTURA_DEFECTO : mt, "mount").first);
    b->poner_imagen("golpe_mt", Iconos3D::de_poder(Montura::fx_de(mt)));
}

void MonturaMundo::montar(int si) {
    const motor::Valor look = _m.actores().heroe_look();
    if (_m.s.con_servidor && _evolucion() < 1) return _m.aviso(SIN_EVOLUCION);
    if (look.texto("mt").empty()) return _m.aviso(SIN_MONTURA);
    if (si < 0) si = look.ent("mon") == 1 ? 0 : 1;
    // Offline the refusals above are still shown, but a valid order ends here silently.
    if (!_m.s.con_servidor) return;
    Paneles::Pedido p;
    p.endpoint = "api/monturas.php";
    p.accion = "ride";
    p.datos = motor::Valor::de({{"on", si}});
    p.pronto = true;
    _m.paneles().pedir(
        nullptr, std::move(p),
        [this, si](const motor::Valor& d) {
            if (Audio* a = Audio::uno()) a->sonar("nivel", si == 1 ? 0.6 : 0.4);
            respuesta.emitir(d);
        },
        [this](const motor::Valor&, const std::string& motivo) { _m.aviso(motivo); });
}

}  // namespace velmora
