// Comercio: a trade between two players, face to face. The server holds the
// trade; the window shows its last record: the two tables of what each side
// puts (12 items and an amount of zen each), the zen steps, the own bag
// items that can be put, a quantity chooser for stacks and the buttons to
// confirm or cancel. Every step is pedido(action, fields) for the world
// scene to post; poner takes the answer, fallo a failed one.
//
// Only what can change hands is offered: bag items (`loc` "inv") not on the
// table yet, neither quest materials, gem materials nor errand items, no
// treasure map and no loaned trial item. One step at a time: while a step is
// out the buttons grey and the notice reads "…", so a double tap cannot put
// or confirm twice. "ok" names the version the player saw.
//
// Main thread only; made on the first open trade and kept.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class Comercio : public Pantalla {
public:
    static constexpr int MAX_MESA = 12;
    static constexpr int COLUMNAS_BOLSA = 12;

    Comercio();

    // A TradeState: takes `trade` when it is a record and `items_mios` when a
    // list; ends the wait of a step; titles the window with the other's name.
    void poner(const motor::Valor& estado);
    // A step failed: the wait ends and the text goes to the notice line.
    void fallo(const std::string& texto);
    // Own zen, set by the world scene.
    std::int64_t zen_mio = 0;

    // (action, fields): "put" {row, qty?}, "take" {row}, "zen" {amount}, "ok" {ver}, "cancel".
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- read by the owner and tests
    const motor::Valor& datos() const { return _datos; }
    std::int64_t ver() const { return _datos.entero("ver", 0); }
    // The bag items that may be put, in order.
    std::vector<ItemRecord> ofrecibles() const;
    // What a zen step sets the own table to.
    std::int64_t zen_paso(const std::string& paso) const;
    std::int64_t zen_mesa() const { return _datos.dic("me").entero("zen", 0); }
    bool esperando() const { return _esperando; }
    bool eligiendo() const { return _pila.has_value(); }
    int cantidad() const { return _cuanto; }
    // Whether an item may change hands at all.
    static bool comerciable(const ItemRecord& o);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _mesa(const Rect& r, bool mia);
    void _fila_zen(const Rect& r);
    void _bolsa(const Rect& r);
    void _elegidor(const Rect& r);
    void _mandar(const std::string& accion, motor::Valor campos);
    const ItemRecord* _buscar(std::int64_t id) const;

    motor::Valor _datos = motor::Valor::nuevo_dic();
    std::vector<ItemRecord> _bolsa_items;
    std::vector<ItemRecord> _mesa_mia, _mesa_suya;
    std::int64_t _elegido = -1;
    std::optional<ItemRecord> _pila;  // the stack under the quantity chooser
    int _cuanto = 1;
    bool _esperando = false;
};

}  // namespace velmora
