// Gemas: the gem shop, where the player spends gems (the premium currency)
// on VIP time, items, excellent items, armour sets and days of automatic
// pickup, and buys gem packs with real money (the web payment page, or the
// store on the store build through PagosPlay). Six tabs: VIP, Objetos,
// Excelentes, Sets, Juntar, Comprar.
//
// It draws the last status the server answered and turns taps into
// pedido(action, fields); the world scene posts them and hands answers back
// through poner and decir. Every buy button is enabled by its own
// rule, and none at a price of 0 (nothing is for sale free). Remaining times
// run on the server's clock (reloj_srv), not the device's. Only an answer
// ends the loading state: after a failed status the notice line says why
// and the body keeps "Preguntando…" (never a balance it was not told);
// opening on Excelentes with no list asks for it.
// Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class Gemas : public Pantalla {
public:
    enum Solapa { VIP = 0, OBJETOS = 1, EXCELENTES = 2, SETS = 3, JUNTAR = 4, COMPRAR = 5 };
    static std::string vip_nombre(std::int64_t tier);

    Gemas();

    // Keeps the player record, enters the loading state and opens on the last tab.
    void abrir_gemas(const motor::Valor& me);
    void poner(const motor::Valor& d);

    // Reference of the web payment order not yet credited ("" none); set by the world scene.
    std::string orden;
    // A purchase is out (set by the world scene): every buying button reads "…", greyed.
    bool comprando = false;
    // Server clock, Unix seconds (empty: the device's).
    std::function<std::int64_t()> reloj_srv;
    // Whether this is the store build, and the store's price text of a pack (PagosPlay).
    std::function<bool()> es_play;
    std::function<std::string(const std::string&)> precio_tienda;

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- read by the owner and tests
    const motor::Valor& yo() const { return _yo; }
    const motor::Valor& info() const { return _info; }
    std::int64_t gemas() const { return _info.entero("gems", 0); }
    bool cargando() const { return _cargando; }
    bool hay_excelentes() const { return _exc.es_dic(); }
    // The price in gems of an item for sale (0: not for sale).
    static std::int64_t precio_de(const ItemRecord& o);
    // The sets of the player's class.
    std::vector<motor::Valor> sets_propios() const;
    // The VIP plans in tier order (tiers without a plan left out): (tier, plan).
    std::vector<std::pair<int, motor::Valor>> planes() const;
    std::vector<std::string> lineas_plan(const motor::Valor& plan) const;
    std::int64_t ahora_s() const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;

private:
    void _vip(const Rect& r);
    void _items(const Rect& r, bool excelentes);
    void _tarjeta(const Rect& r, const ItemRecord& o, bool excelentes);
    void _sets(const Rect& r);
    void _juntar(const Rect& r);
    void _comprar(const Rect& r);
    // A buying button: enabled by `puede`; while a purchase is out it reads "…", greyed.
    void _boton_compra(const Rect& b, const std::string& t, const char* accion, bool puede, const motor::Valor& dato,
                       float tam = 15.0f);
    int _evo() const { return _yo.ent("evo", 0); }
    int _clase() const { return std::max(1, _yo.ent("class", 1)); }

    motor::Valor _info = motor::Valor::nuevo_dic();
    motor::Valor _exc;  // ExcellentList; null until asked
    std::vector<ItemRecord> _objetos, _excelentes;
    motor::Valor _yo = motor::Valor::nuevo_dic();
    int _elegido = -1;
    int _elegido_exc = -1;
    bool _cargando = false;
};

}  // namespace velmora
