/*
 * Opens the Poderes panel over the combat part held by ActoresMundo. The constructor registers an
 * opener that turns the requested tab into a call of abrir(), which makes the panel on first use
 * and refreshes its class each time.
 */
#include "world/mundo/poderes_mundo.h"

#include <memory>

#include "core/catalogo/elenco.h"
#include "motor/base/log.h"
#include "ui/pantallas/poderes.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

PoderesMundo::PoderesMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) {
        // Any tab other than "1", also an empty one, opens PODERES.
        abrir(a.solapa == "1" ? Poderes::AYUDANTE : Poderes::PODERES);
    });
}

void PoderesMundo::abrir(int cual) {
    Combate* c = _m.actores().combate();
    if (!c) {
        motor::avisar("[mundo] poderes: todavía no hay con quién pelear");
        return;
    }
    if (!_panel) {
        _panel = _m.paneles().nueva(std::make_unique<Poderes>(), NOMBRE);
        // With _panel still null, the next opening tries again.
        if (!_panel) return;
        _panel->motivo = [](const motor::Valor& d, const std::string& por_defecto) {
            return Paneles::motivo(d, por_defecto);
        };
    }
    _panel->clase = _m.actores().clase();
    if (Elenco* e = Elenco::uno(); e && _m.s.con_servidor) {
        Poderes* p = _panel;
        e->bajar_guia([p] { p->redibujar(); }, p);
    }
    _panel->abrir_con(*c, cual);
}

}  // namespace velmora
