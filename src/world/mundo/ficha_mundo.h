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
// The sheet is the game's Ficha, made on first opening. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class Ficha;
class Mundo;

class FichaMundo {
public:
    static constexpr const char* NOMBRE = "ficha";
    static constexpr const char* PK = "pk";
    static constexpr double RADIO_NPC = 5.0;

    explicit FichaMundo(Mundo& m);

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

    // The sheet once made, else null.
    Ficha* panel() const { return _panel; }

private:
    Ficha& _hecho();
    bool _visible() const;
    void _decir(const std::string& t, const std::string& tipo = "sys");
    void _foto(const motor::Valor& foto);

    Mundo& _m;
    Ficha* _panel = nullptr;
};

}  // namespace velmora
