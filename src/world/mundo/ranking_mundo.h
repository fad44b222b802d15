// RankingMundo: the world scene's glue of the top-players table, an
// own-frame panel under the node "ranking", opened by the key R and the side
// menu's "ranking" (its opener toggles: called while the table is shown it
// hides it, without a sound). Each opening marks the player's own row (the
// own record's name, "Derivud" without one); offline it shows the sample
// table (Muestras::tabla), online it posts api/ranking.php with no fields of
// its own and shows the answer. A failed request leaves an empty table and
// the failure's text on the panel's notice line (when it has one).
//
// The panel is Ranking; tests plug in a class of their own with usar<P>():
// P is made on first opening and must offer abrir(mi_nombre), poner(record)
// and the signal cerrar_pedido; decir(text) is used when P has it.
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;

class RankingMundo {
public:
    static constexpr const char* NOMBRE = "ranking";
    static constexpr const char* SIN_NOMBRE = "Derivud";

    // What the glue uses of the panel, bound when it is made.
    struct Panel {
        motor::Nodo* nodo = nullptr;
        std::function<void(const std::string& mi_nombre)> abrir;
        std::function<void(const motor::Valor& d)> poner;
        Paneles::Decir decir;  // empty when the panel has no notice line
    };

    explicit RankingMundo(Mundo& m);

    template <class P>
    void usar() {
        _hacer = [this]() -> Panel {
            auto p = std::make_unique<P>();
            motor::Senal<>& cerrar = p->cerrar_pedido;
            P* r = _reg.propia(std::move(p), NOMBRE, cerrar);
            Panel v;
            v.nodo = r;
            v.abrir = [r](const std::string& n) { r->abrir(n); };
            v.poner = [r](const motor::Valor& d) { r->poner(d); };
            if constexpr (requires { r->decir(std::string()); }) v.decir = [r](const std::string& t) { r->decir(t); };
            return v;
        };
        _registrar();
    }

    // The opener (toggles).
    void abrir();
    // The panel once made, else null.
    const Panel* panel() const { return _panel.nodo ? &_panel : nullptr; }

private:
    void _registrar();

    Mundo& _m;
    Paneles& _reg;                 // the scene's registry (usable in the templates above)
    const motor::ConVida* _dueno;  // the scene, owner of the panels' connections
    std::function<Panel()> _hacer;
    Panel _panel;
};

}  // namespace velmora
