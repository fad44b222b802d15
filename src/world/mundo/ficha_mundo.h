// FichaMundo: the world scene's glue of the character sheet "ficha" (the key
// C and the side menu's "ficha"), of its stat points (api/stats.php) and of
// PK mode (api/pk.php), whose switch is also the action bar's "pk" button
// (the registry's opener "pk").
//
// The sheet: a toggle; it shows the player record of Ses (the offline sample
// player while that is empty) and every snapshot's record while shown.
// Points: "add" {stat, amount}, "auto" and "reset"; a success refreshes the
// sheet with a copy of the record holding the answer's `stats`, `base`,
// `points` (and after a reset `resets`, level 1 and experience 0), tells
// what was given out ("Repartido: +3 fuerza, +5 vitalidad"), and puts the
// points on the side menu's badge; the record itself waits for the next
// snapshot, which is not asked for early.
//
// PK mode: switching off is sent at once; switching on first asks on the
// shared dialog, with the losses, the hunting minutes and the quiet seconds
// of the catalogue's PK_EXP_LOSS, PK_HUNT_MIN and PK_MODE_OFF_MS (10 and 20,
// 60, 10000 by default); closing the dialog sends nothing. Clearing the name
// is tied to the nearest NPC within 5 tiles and pays in zen. Each answer
// updates `pkx` of the Ses record and the action bar's PK light, which
// follows every snapshot too. Texts go to the sheet while it is shown, else
// to a world notice (a switch pressed on the action bar has no sheet).
//
// The sheet's class plugs in with usar<P>(): P is an own-frame panel
// offering mostrar(me), refrescar(me), decir(text) and the signals
// cerrar_pedido, subir_pedido(stat, amount), auto_pedido, reset_pedido,
// pk_modo_pedido(on) and pk_limpiar_pedido; the game's Ficha is plugged in
// at construction. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;

class FichaMundo {
public:
    static constexpr const char* NOMBRE = "ficha";
    static constexpr const char* PK = "pk";
    static constexpr double RADIO_NPC = 5.0;

    struct Panel {
        motor::Nodo* nodo = nullptr;
        std::function<void(const motor::Valor&)> mostrar, refrescar;
        Paneles::Decir decir;
    };

    explicit FichaMundo(Mundo& m);

    template <class P>
    void usar() {
        _hacer = [this]() -> Panel {
            auto p = std::make_unique<P>();
            motor::Senal<>& cerrar = p->cerrar_pedido;
            P* r = _reg.propia(std::move(p), NOMBRE, cerrar);
            r->subir_pedido.conectar(_dueno, [this](const auto& stat, auto cuanto) {
                subir_atributo(std::string(stat), static_cast<int>(cuanto));
            });
            r->auto_pedido.conectar(_dueno, [this] { pedir_stats(motor::Valor::de({{"action", "auto"}})); });
            r->reset_pedido.conectar(_dueno, [this] { pedir_stats(motor::Valor::de({{"action", "reset"}})); });
            r->pk_modo_pedido.conectar(_dueno, [this](bool on) { pk_modo(on); });
            r->pk_limpiar_pedido.conectar(_dueno, [this] { pk_limpiar(); });
            Panel v;
            v.nodo = r;
            v.mostrar = [r](const motor::Valor& d) { r->mostrar(d); };
            v.refrescar = [r](const motor::Valor& d) { r->refrescar(d); };
            v.decir = [r](const std::string& t) { r->decir(t); };
            return v;
        };
        _reg.poner_abridor(NOMBRE, [this] { abrir(); });
    }

    // The sheet's opener (a toggle).
    void abrir();
    void subir_atributo(const std::string& atributo, int cuanto);
    // A points request: its fields with `action` ("add", "auto", "reset").
    void pedir_stats(motor::Valor pedido);
    // The switch: off at once, on after the question.
    void pk_modo(bool prender);
    void pk_modo_mandar(bool prender);
    void pk_limpiar();
    void refrescar_pk(const motor::Valor& d);
    // The action bar's PK light from `pkx` of the Ses record.
    void pk_en_botonera();

    // The two loss percentages of PK_EXP_LOSS (a list of three or more, or a record of "1" and "2").
    static std::pair<int, int> perdidas(const motor::Valor& exp_loss);
    // The six lines of the question.
    static std::vector<std::string> renglones_pk(const motor::Valor& exp_loss, std::int64_t caza_min,
                                                 std::int64_t apagar_ms);
    // "Repartido: +3 fuerza, +5 vitalidad (apuntando al …)", or "Listo".
    static std::string repartido(const motor::Valor& plan);

    const Panel* panel() const { return _panel.nodo ? &_panel : nullptr; }

private:
    bool _hecho();
    bool _visible() const;
    void _decir(const std::string& t, const std::string& tipo = "sys");
    void _foto(const motor::Valor& foto);

    Mundo& _m;
    Paneles& _reg;                 // the scene's registry (usable in the template above)
    const motor::ConVida* _dueno;  // the scene, owner of the panels' connections
    std::function<Panel()> _hacer;
    Panel _panel;
};

}  // namespace velmora
