// TiendaMundo: the world scene's side of the NPC shop and the vault (one
// own-frame window, Mercado, node "mercado", in two modes), the smith's
// repair and the junk sale opened from the shop (VenderJunk, node
// "vender_junk"). It opens the window for the NPC talked to (opener
// "mercado", tab "1" the vault), fills it from api/shop.php or
// api/vault.php, asks a smith (an NPC id ending in "_smith") for the repair
// price, and sends each purchase, sale, deposit, withdrawal, set purchase,
// zen move, repair and bulk sale, every one carrying the NPC.
//
// Rules kept here, over the request routine of the panel registry:
// - only the latest opening fills the window: answers to an earlier one
//   (another NPC talked to meanwhile) are dropped; the shop's list is the
//   catalogue, never taken for the bag;
// - one money request of the window at a time; while it is out the window
//   greys its buttons, and a purchase shows its price taken off the carried
//   zen until the answer. Ses hears the carried zen only from answers (the
//   routine's common keys), so a failure leaves whatever the latest answer
//   or snapshot said;
// - an ok answer carrying `err` counts as failed for the item actions;
// - texts of an opening that never shows go out as world notices.
// Offline the window opens on the sample catalogue and bag and every action
// says "Sin servidor no se puede <action>". Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "motor/base/valor.h"
#include "world/mundo/muestras.h"
#include "ui/pantallas/mercado.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;
class VenderJunk;

class TiendaMundo {
public:
    static constexpr const char* NOMBRE = "mercado";
    static constexpr const char* NOMBRE_JUNK = "vender_junk";
    static constexpr std::int64_t ZEN_PRUEBA = Muestras::ZEN;
    static constexpr double RADIO_ENTRADA = 9.0;  // tiles: the NPC the entry switches open

    explicit TiendaMundo(Mundo& m);

    // Opens the window in a mode for an NPC id (empty: the nearest of the mode's kind within 9 tiles).
    void abrir_mercado(Mercado::Modo que_modo, const std::string& npc);

    Mercado* mercado() const { return _mercado; }
    VenderJunk* vender_junk() const { return _junk; }
    const std::string& npc() const { return _npc; }

private:
    using Ok = std::function<void(const motor::Valor&)>;
    using Fallo = std::function<void()>;
    // A request of the opening being made and its two handlers (either may be empty).
    struct DeApertura {
        Paneles::Pedido pedido;
        Ok ok;
        Fallo fallo;
        std::uint64_t apertura = 0;
    };

    void _crear();
    void _accion(const std::string& accion, std::int64_t fila);
    void _accion_fila(const std::string& accion, std::int64_t fila);
    void _zen_baul(const std::string& accion);
    void _set(const std::string& set);
    void _reparar(const std::string& accion);
    void _vender_de_una();
    void _vender_lo_marcado(const std::vector<std::string>& cats);
    void _abrir_tienda();
    void _abrir_baul();
    // Sends a request of the latest opening (see the header).
    void _de_apertura(DeApertura r);
    void _soltar(const std::string& clave);
    // The one shape of the window's money requests: the window waits, a failure
    // says why, `ok` runs after the wait ended. False when nothing left.
    bool _de_la_ventana(Paneles::Pedido p, Ok ok);
    Paneles::Pedido _pedido(const char* endpoint, const std::string& accion, motor::Valor datos) const;
    std::string _npc_cercano(Mercado::Modo modo) const;
    Fallo _avisar(const std::string& texto);

    Mundo& _m;
    Mercado* _mercado = nullptr;
    VenderJunk* _junk = nullptr;
    std::string _npc;
    std::uint64_t _apertura = 0;  // numbers each opening; answers of an earlier one are dropped
    std::map<std::string, DeApertura> _retenidos;  // by endpoint and action
};

}  // namespace velmora
