#include "world/mundo/avisos_mundo.h"

#include "core/cfg.h"
#include "ui/pantallas/ajustes.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

void AvisosMundo::al_entrar() {
    if (!_m.s.con_servidor || !avisos_disponibles()) return;
}

void AvisosMundo::preguntar(bool /*hablado*/) {
    if (!_m.s.con_servidor || !avisos_disponibles()) return;
}

void AvisosMundo::prender(bool /*preguntar*/) {
    // Registering needs the device side, which this build does not have.
    if (!avisos_disponibles()) return;
}

void AvisosMundo::apagar() {
    Cfg* cfg = Cfg::uno();
    if (!cfg) return;
    cfg->escribir(SECCION, "on", false);
    const std::string token = cfg->leer(SECCION, "token", "").a_texto();
    if (token.empty() || !_m.s.con_servidor) return;
    // The token stays in the file: a later registration sends it back.
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "olvidar";
    p.datos = motor::Valor::de({{"t", token}});
    _m.paneles().pedir(
        nullptr, std::move(p), [](const motor::Valor&) {}, [](const motor::Valor&, const std::string&) {});
}

void AvisosMundo::preferencias(Ajustes* panel, bool bits, const motor::Valor& datos) {
    if (!panel) return;
    panel->avisos_disp = avisos_disponibles();
    if (!_m.s.con_servidor) {
        panel->redibujar();
        return;
    }
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = bits ? "guardar" : "pref";
    if (bits) p.datos = motor::Valor::de({{"bits", datos.ent("bits", TODOS)}});
    _m.paneles().pedir(
        panel, std::move(p),
        [panel](const motor::Valor& d) {
            panel->avisos_info = d.copia();
            panel->redibujar();
        },
        [](const motor::Valor&, const std::string&) {});
}

bool AvisosMundo::heraldo_con_avisos() const { return avisos_disponibles() && _m.s.con_servidor; }

void AvisosMundo::heraldo_avisar(const std::vector<std::string>& codigos) {
    if (!_m.s.con_servidor) return;
    std::string lista;
    for (const std::string& c : codigos) lista += (lista.empty() ? "" : ",") + c;
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "guardar";
    p.datos = motor::Valor::de({{"eventos", lista}});
    _m.paneles().pedir(
        nullptr, std::move(p), [](const motor::Valor&) {}, [](const motor::Valor&, const std::string&) {});
    // Switching on from a toggle needs the device side, absent here.
}

}  // namespace velmora
