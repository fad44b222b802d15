/*
 * Takes a store purchase from the plugin to the gems credited by the server. iniciar obtains the
 * plugin, and al_listo asks the server for the account and the pack ids and passes the ids to the
 * plugin. al_productos stores the products that precio and comprar look up, and al_compra sends
 * the purchase token to be credited. iniciar has to come first, because al_listo and comprar get
 * nowhere without a plugin.
 */
#include "ui/pantallas/pagos_play.h"

#include <cstdio>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/sistema.h"
#include "net/net.h"

namespace velmora {

namespace {
constexpr const char* ENDPOINT = "api/play_compra.php";
}  // namespace

bool PagosPlay::es_play() { return motor::Sistema::funciones().tienda; }

PagosPlay& PagosPlay::uno() {
    static PagosPlay p;
    return p;
}

void PagosPlay::iniciar() {
    if (!es_play() || _plugin) return;
    if (_disponible) {
        _propio = std::move(_disponible);
        // _plugin is a plain pointer, either to what _propio holds or to what buscar found; soltar
        // releases only the former.
        _plugin = _propio.get();
    } else {
        _plugin = PluginPagos::buscar();
    }
    if (_plugin) _plugin->iniciar();
}

void PagosPlay::soltar() {
    _plugin = nullptr;
    _propio.reset();
    _productos.clear();
    _cuenta.clear();
    _encendido = false;
}

void PagosPlay::al_listo() {
    Net* net = Net::uno();
    if (!_plugin || !net) return;
    net->pedir(ENDPOINT, motor::Valor::de({{"action", "info"}}), [this](bool ok, const ApiReply& d) {
        // The reply may come after soltar, so the plugin is tested again before it is used.
        if (!ok || !_plugin) return;
        _encendido = d.ent("on", 0) == 1;
        _cuenta = d.obtener("cuenta").como_texto();
        const motor::Valor packs = d.obtener("packs");
        std::string ids;
        if (packs.es_dic())
            for (const auto& par : *packs.como_dic()) ids += (ids.empty() ? "" : ",") + par.first;
        if (!ids.empty()) _plugin->productos(ids);
        _plugin->pendientes();
    });
}

void PagosPlay::al_productos(const std::string& json) {
    const motor::Valor l = motor::Valor::desde_json(json);
    if (l.es_lista())
        for (const motor::Valor& p : *l.como_lista()) _productos[p.obtener("id").como_texto()] = p;
    else
        std::fprintf(stderr, "[pagos] la tienda mandó productos que no son una lista\n");
    // The signal goes out even when the list could not be read. Products received earlier stay in
    // the table, and a repeated id is overwritten.
    productos_listos.emitir();
}

std::string PagosPlay::precio(const std::string& id) const {
    const auto it = _productos.find(id);
    return it == _productos.end() ? std::string() : it->second.obtener("precio").como_texto();
}

void PagosPlay::comprar(const std::string& id) {
    if (!_plugin) {
        aviso.emitir("Google Play no está disponible");
        return;
    }
    if (!_encendido) {
        aviso.emitir(Textos::texto("err.play_off"));
        return;
    }
    if (!_productos.count(id)) {
        aviso.emitir("Ese paquete todavía no está en Google Play");
        return;
    }
    _plugin->comprar(id, _cuenta);
}

void PagosPlay::al_compra(const std::string& id, const std::string& token) {
    aviso.emitir("Verificando la compra con Google…");
    _acreditar(id, token, 0);
}

void PagosPlay::_acreditar(const std::string& id, const std::string& token, int intento) {
    Net* net = Net::uno();
    if (!net) return;
    const motor::Valor datos = motor::Valor::de({{"action", "acreditar"}, {"product", id}, {"token", token}});
    net->pedir(ENDPOINT, datos, [this, id, token, intento](bool ok, const ApiReply& d) {
        if (ok) {
            acreditado.emitir(d.entero("gems", 0), d.entero("total", 0));
            return;
        }
        const std::string code = d.texto("code");
        motor::Arbol* arbol = motor::Arbol::actual();
        // Only these two codes are tried again, with the same token and a wait that grows by
        // ESPERA_S each time: one, two, three times that value. The first request is attempt 0, so
        // at most MAX_REINTENTOS + 1 are sent. Without a running tree there is no timer, and the
        // error is shown at once.
        if ((code == "err.red" || code == "err.play_verify") && intento < MAX_REINTENTOS && arbol) {
            arbol->despues(ESPERA_S * (intento + 1),
                           [this, id, token, intento] { _acreditar(id, token, intento + 1); });
            return;
        }
        const std::string error = d.texto("error");
        const Textos* tx = Textos::uno();
        // The server's own message comes first, then the text for its code, then the bare code if
        // no texts are loaded.
        aviso.emitir(!error.empty() ? error : tx ? tx->t(code) : code);
    });
}

}  // namespace velmora
