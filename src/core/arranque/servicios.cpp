/*
 * Holds the fixed order of the global services and a factory for each, and fills the tree from
 * them. servicios_del_juego builds the registry and crear walks the order, adding each name the
 * tree lacks. The list in orden() decides when a service is created, whatever the order of
 * registration, so a service can count on the names ahead of it being in the tree already.
 */
#include "core/arranque/servicios.h"

#include <algorithm>

#include "core/acceso_ajustes.h"
#include "core/actualizador.h"
#include "core/audio.h"
#include "core/bus.h"
#include "core/catalogo/arte.h"
#include "core/catalogo/elenco.h"
#include "core/catalogo/mapas.h"
#include "core/cfg.h"
#include "net/net.h"
#include "net/ses.h"
#include "core/pool.h"
#include "core/quality.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"

namespace velmora {

const std::vector<std::string>& RegistroServicios::orden() {
    static const std::vector<std::string> ORDEN = {
        "Actualizador", "Cfg", "Bus", "Net", "Ses", "Textos", "Audio", "Quality", "Pool", "Elenco", "Arte", "Perfil",
    };
    return ORDEN;
}

bool RegistroServicios::es_servicio(std::string_view nombre) {
    const auto& o = orden();
    return std::find(o.begin(), o.end(), nombre) != o.end();
}

// Names outside orden() are refused because crear would never reach them. Registering a name again
// replaces its factory, so the last one wins.
bool RegistroServicios::registrar(std::string_view nombre, FabricaServicio f) {
    if (!es_servicio(nombre)) {
        motor::error("[servicios] no hay un servicio llamado " + std::string(nombre));
        return false;
    }
    if (!f) {
        motor::error("[servicios] fábrica vacía para " + std::string(nombre));
        return false;
    }
    for (auto& [n, fab] : _fabricas) {
        if (n == nombre) {
            fab = std::move(f);
            return true;
        }
    }
    _fabricas.emplace_back(std::string(nombre), std::move(f));
    return true;
}

bool RegistroServicios::tiene(std::string_view nombre) const {
    return std::any_of(_fabricas.begin(), _fabricas.end(), [&](const auto& p) { return p.first == nombre; });
}

void RegistroServicios::crear(motor::Arbol& arbol) const {
    for (const std::string& nombre : orden()) {
        // A global that is already there is kept, so a caller can put its own in first, and a
        // second call adds nothing.
        if (arbol.global(nombre)) continue;
        std::unique_ptr<motor::Nodo> n;
        auto it = std::find_if(_fabricas.begin(), _fabricas.end(), [&](const auto& p) { return p.first == nombre; });
        if (it != _fabricas.end()) {
            n = it->second();
            if (!n) motor::avisar("[servicios] " + nombre + " no se pudo crear; queda vacío");
        }
        // A plain node takes the name when there is no factory, as for "Perfil" here, or when the
        // factory gave null. Finding a node under a name therefore does not prove its class.
        if (!n) n = std::make_unique<motor::Nodo>(nombre);
        // The node's own name is made to match the name it is registered under, whatever its
        // constructor chose.
        n->poner_nombre(nombre);
        arbol.registrar_global(nombre, std::move(n));
    }
}

RegistroServicios servicios_del_juego() {
    RegistroServicios r;
    // One line per service whose class has been built.
    r.registrar("Actualizador", [] { return std::make_unique<Actualizador>(); });
    r.registrar("Cfg", [] { return std::make_unique<Cfg>(); });
    r.registrar("Bus", [] { return std::make_unique<Bus>(); });
    r.registrar("Net", [] { return std::make_unique<Net>(); });
    r.registrar("Ses", [] { return std::make_unique<Ses>(); });
    // System lines name maps as everything else does.
    r.registrar("Textos", [] {
        // The language is read when the factory runs, not when it is registered; by then crear has
        // passed "Cfg", which stands earlier in the order.
        auto t = std::make_unique<Textos>(AccesoAjustes::del_juego().idioma());
        t->poner_nombre_mapa([](const std::string& id) { return Mapas::nombre_de(id); });
        return t;
    });
    r.registrar("Audio", [] { return std::make_unique<Audio>(); });
    // --sinvsync lifts the frame cap that phones get by tier.
    r.registrar("Quality", [] {
        return std::make_unique<Quality>(AccesoAjustes::del_juego(), VistaCalidad::del_juego(),
                                         motor::Sistema::tiene_argumento("--sinvsync"));
    });
    r.registrar("Pool", [] { return std::make_unique<Pool>(); });
    r.registrar("Elenco", [] { return std::make_unique<Elenco>(); });
    r.registrar("Arte", [] { return std::make_unique<Arte>(); });
    return r;
}

void crear_servicios(motor::Arbol& arbol) { servicios_del_juego().crear(arbol); }

}  // namespace velmora
