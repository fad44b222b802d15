// CanjeMundo: the world scene's glue of the exchange NPC's panel "canje"
// (opened by talking to an NPC of type "canje" and by the side menu's
// "canje"): pieces traded for a prize, pet materials and the pet's level,
// and barters. Every request goes to api/canje.php through the registry's
// request routine (a second press of an action still out is not sent):
// - pieces: "status" and "trade" {ids}; offline the panel gets an empty
//   record (no pieces, 5 asked). A failed "trade" asks "status" again; a
//   successful one asks for the next snapshot.
// - pets: "mascotas", "mat_buy" {pet: code}, "pet_up"; offline the pet tab
//   gets an empty record. A bought material and a raised level are told on
//   the notice line with the sound "nivel" at 0.9; after any pet action but
//   "mascotas" (whatever its answer) the next snapshot is asked for and the
//   pet tab asked again, so it always shows the server's state.
// - barters: "trueques" and "trocar" {id, veces}; offline the barter tab gets
//   an empty list. A failed "trocar" asks "trueques" once; a successful one
//   asks for the next snapshot.
// Failures end the panel's wait with the reason (fallo), its record stays.
//
// Opening: abrir_con() (the first tab, "status"); when `en_comida` was set
// (the quest guidance walked the player here for a food quest) it is
// cleared and the barter tab opens on the group "comida"; then every
// --solapa=N of the developer switches chooses tab N. A tab chosen by the
// glue is followed by that tab's request.
//
// The panel class plugs in with usar<P>(): P derives from Pantalla and offers
// abrir_con(), poner(d), poner_mascotas(d), poner_trueques(d), fallo(t), the
// member `solapa`, the signals pedido(accion, ids),
// pedido_mascota(accion, codigo), pedido_trueque(accion, id, veces),
// poner_grupo(grupo) and ir_a_solapa(n) (choose a tab and ask for it; without
// it the glue sets `solapa` and asks itself). The game's Canje is plugged in
// at construction. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;

class CanjeMundo {
public:
    static constexpr const char* NOMBRE = "canje";
    static constexpr int SOLAPA_TRUEQUES = 2;

    struct Panel {
        Pantalla* pantalla = nullptr;
        std::function<void()> abrir_con;
        std::function<void(const motor::Valor&)> poner, poner_mascotas, poner_trueques;
        std::function<void(const std::string&)> fallo;
        // Chooses a tab (and the barter group, "" none); true when the panel
        // ran its own tab hook (which asks for the tab itself).
        std::function<bool(int, const std::string&)> solapa;
    };

    explicit CanjeMundo(Mundo& m);

    template <class P>
    void usar() {
        _hacer = [this]() -> Panel {
            P* r = _reg.nueva(std::make_unique<P>(), NOMBRE);
            r->pedido.conectar(_dueno, [this](const std::string& a, const auto& ids) { pedido(a, lista_de(ids)); });
            r->pedido_mascota.conectar(
                _dueno, [this](const std::string& a, const auto& c) { pedido_mascota(a, std::string(c)); });
            r->pedido_trueque.conectar(_dueno, [this](const std::string& a, const auto& id, int veces) {
                pedido_trueque(a, motor::Valor(id), veces);
            });
            Panel v;
            v.pantalla = r;
            v.abrir_con = [r] { r->abrir_con(); };
            v.poner = [r](const motor::Valor& d) { r->poner(d); };
            v.poner_mascotas = [r](const motor::Valor& d) { r->poner_mascotas(d); };
            v.poner_trueques = [r](const motor::Valor& d) { r->poner_trueques(d); };
            v.fallo = [r](const std::string& t) { r->fallo(t); };
            v.solapa = [r](int n, const std::string& grupo) {
                if constexpr (requires { r->poner_grupo(grupo); })
                    if (!grupo.empty()) r->poner_grupo(grupo);
                if constexpr (requires { r->ir_a_solapa(n); }) {
                    r->ir_a_solapa(n);
                    return true;
                } else {
                    r->solapa = n;
                    r->redibujar();
                    return false;
                }
            };
            return v;
        };
        _reg.poner_abridor(NOMBRE, [this] { abrir(); });
    }

    // The opener.
    void abrir();
    // The panel's chosen ids as a list record (a record passes as it is).
    template <class L>
    static motor::Valor lista_de(const L& ids) {
        if constexpr (std::is_same_v<L, motor::Valor>) {
            return ids;
        } else {
            motor::Valor l = motor::Valor::nueva_lista();
            for (const auto& id : ids) l.agregar(motor::Valor(id));
            return l;
        }
    }
    // The panel's three requests.
    void pedido(const std::string& accion, const motor::Valor& ids);
    void pedido_mascota(const std::string& accion, const std::string& codigo);
    void pedido_trueque(const std::string& accion, const motor::Valor& id, int veces);

    // Set by the quest guidance: the next opening shows the food barters.
    bool en_comida = false;

    const Panel* panel() const { return _panel.pantalla ? &_panel : nullptr; }

private:
    bool _hecho();
    void _solapa(int n, const std::string& grupo);
    bool _pedir(const std::string& accion, motor::Valor datos, bool pronto, Paneles::AlOk al_ok,
                Paneles::AlFallo al_fallo);

    Mundo& _m;
    Paneles& _reg;                 // the scene's registry (usable in the templates above)
    const motor::ConVida* _dueno;  // the scene, owner of the panels' connections
    std::function<Panel()> _hacer;
    Panel _panel;
};

}  // namespace velmora
