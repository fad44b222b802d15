// MercadoJMundo: the world scene's side of the player market
// (MercadoJugadores) and of gestures. It opens the market, posts its
// requests to api/mercado.php and hands the answers back, keeps the
// potion cache in step after a purchase or a sale, and answers two local
// actions: the bag for the sell tab and the walk to the merchant.
//
// Lists: only the answer of the latest "lista" is shown (an earlier one that
// arrives late is dropped), and the list asked after a purchase, or after a
// refused one (with the list emptied first), carries the player's current
// group, search and order. A price suggestion is handed over with the row
// it was asked for. A read ("lista", "sugerir", "mias", "info") asked while
// one of its kind is out leaves when that one answers, with the latest
// fields; every other request a player asked for is sent at once, another
// "Retirar" while one is out included. Successful answers carrying `items`
// reach the potion cache and the shown bag through the request routine's
// common keys.
// Offline every request is answered with the sample settings. A gesture
// shows over the own figure and goes to api/gesto.php online ({g}); its
// answer is not looked at.
// Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class MercadoJugadores;
class Mundo;

class MercadoJMundo {
public:
    explicit MercadoJMundo(Mundo& m);

    // Opens for a merchant id ("" the buy tab, "v_market" the sell tab).
    void abrir_mercado_j(const std::string& npc_id);
    void pedido(const std::string& accion, const motor::Valor& datos);
    void hacer_gesto(const std::string& g);

    MercadoJugadores* panel() const { return _panel; }
    static motor::Valor muestra();

    // The actions that only read (a second one while one is out waits for it).
    static bool es_lectura(const std::string& accion);

private:
    void _mandar(const std::string& accion, const motor::Valor& datos);
    void _despues(const std::string& accion);
    void _respuesta(const std::string& accion, std::uint64_t n, std::int64_t fila, const motor::Valor& d);
    void _fallo(const std::string& accion, std::uint64_t n, const std::string& motivo);

    Mundo& _m;
    MercadoJugadores* _panel = nullptr;
    std::uint64_t _lista_n = 0;  // numbers the list requests; only the latest answer shows
    std::map<std::string, motor::Valor> _esperan;  // by action: the latest read held back
    std::set<std::string> _leyendo;                // reads out, by action
};

}  // namespace velmora
