// VenderJunk: sells whole categories of unneeded bag items in one request,
// opened from the shop window's "Vender lo que no me sirve". The server
// counts, per category, how many bag items fall in it and what they fetch
// (poner); the player ticks categories and sells them together
// (vender_pedido with the keys). Which items fall in a category is the
// server's decision; the explanations are what the player is told.
//
// The panel lies on layer 60, above the shop window. It keeps its ticks for
// as long as it lives (the world scene keeps it). While a sale is out its
// button is greyed and the notice line reads "Vendiendo…", so a second tap
// cannot sell twice; the owner ends the wait with vendido() or fallo().
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class VenderJunk : public Pantalla {
public:
    static constexpr int ORDEN_VENTA = 60;

    struct Opcion {
        const char* clave;
        const char* titulo;
        const char* explicacion;
    };
    // The six categories in their order on screen.
    static const std::vector<Opcion>& OPCIONES();

    VenderJunk();

    // The counts: an object of {n, zen} by category key (other values: none).
    void poner(const motor::Valor& cats);
    // The sale's answer arrived: the wait ends (the owner hides the panel).
    void vendido();
    // A request failed: the wait ends and the text goes to the notice line.
    void fallo(const std::string& texto);

    motor::Senal<const std::vector<std::string>&> vender_pedido;

    // ---- read by the owner and tests
    bool marcada(const std::string& clave) const;
    std::int64_t cuantos(const std::string& clave) const;
    std::int64_t zen_de(const std::string& clave) const;
    std::pair<std::int64_t, std::int64_t> totales() const;  // items, zen of the ticked categories
    // The keys a sale sends: ticked, with items, in the order they were first ticked.
    std::vector<std::string> a_vender() const;
    bool vendiendo() const { return _vendiendo; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _marcar(const std::string& clave);
    motor::Valor _cats = motor::Valor::nuevo_dic();
    std::vector<std::pair<std::string, bool>> _marcadas;  // in the order the keys entered
    bool _vendiendo = false;
};

}  // namespace velmora
