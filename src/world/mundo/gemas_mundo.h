// GemasMundo: the world scene's glue for the gem shop (node "gemas"). It
// opens the shop with the player record (the sample one when that is
// empty) and its status (offline a built-in one; online api/premium.php
// "status"), and turns the shop's requests into requests through the panel
// registry: gem packs by the web payment page (api/pay.php "create", then
// "check" from "Ya pagué: revisar"; a store build hands the pack to the
// store instead, PagosPlay::comprar) and the gem purchases of
// api/premium.php, whose answers go back to the shop with the text of what
// was bought. On the store build the store purchases' signals are heard from
// the start: a notice goes to the shown shop's notice line (else a short
// notice), the store's product list redraws it, and a credit plays "nivel",
// tells "¡Se acreditaron %s gemas!" (none for 0) and gives the shown shop
// its new balance.
//
// While one purchase is out, further buying actions send nothing (a
// double tap would buy twice) and the shop's buying buttons read "…",
// greyed. A payment page the system could not open
// says so and keeps the order, so "Ya pagué" still checks it.
//
// The shop is the game's Gemas, made on first use; the glue gives it the
// server clock in seconds (reloj_srv) and the store build's `es_play` and
// `precio_tienda`. A failed request goes to its decir(t): the shop keeps
// what it showed (a failed status keeps waiting). Main thread only.
#pragma once
#include <functional>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Gemas;
class Mundo;

class GemasTextos {
public:
    static constexpr const char* NOMBRE = "gemas";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no se puede comprar";
    // The offline shop status.
    static motor::Valor de_prueba();
    // The text of a purchase's answer by action ("" for "exc_list" and others).
    static std::string listo(const std::string& accion, const motor::Valor& d);
    // The actions that spend gems or money.
    static bool compra(const std::string& accion);
};

class GemasMundo {
public:
    explicit GemasMundo(Mundo& m);

    // Opens the shop with the player record (on tab `solapa` when given: "0" VIP) and asks its status.
    void abrir(const std::string& solapa = {});
    // One request of the shop.
    void gemas(const std::string& accion, const motor::Valor& datos);

    // The shop once made, else null.
    Gemas* panel() const { return _panel; }
    bool compra_fuera() const { return _fuera; }

private:
    Gemas& _hacer();
    void _pedir(const std::string& endpoint, const std::string& accion, const motor::Valor& datos,
                std::function<void(const motor::Valor&)> al_ok);
    void _pack(const motor::Valor& datos);
    void _check(const motor::Valor& datos);
    void _escuchar_tienda();
    void _compra_fuera(bool fuera);

    Mundo& _m;
    Gemas* _panel = nullptr;
    bool _fuera = false;  // a purchase is out
};

}  // namespace velmora
