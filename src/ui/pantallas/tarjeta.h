// Tarjeta: the small card of another player, opened by a tap on that
// player's figure. It shows who the player is (class and level, resets, the
// worn title and medals, the clan in its colour) and offers the social
// actions. It decides only which buttons are live: the party invitation only
// for a player in no party (`pt` 0), the attack only when the hero may hit
// that player (then without the PK hint). Every button emits pedido with its
// action and the whole shown record; the world scene carries it out and
// answers through decir. Actions: "amigo", "seguir", "mensaje", "grupo",
// "comerciar", "duelo", "atacar".
//
// The record is the player's entry of the last snapshot, read with a default
// for every key. The box is 620 wide and as high as the record's lines and
// the buttons need (at most 360), so no empty band stands between them.
// Main thread only.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Tarjeta : public Pantalla {
public:
    static constexpr const char* PISTA_PK = "Para atacar hay que prender el modo PK (en la Ficha)";
    static constexpr float ALTO_MAX = 360;

    // The box's base height for a record: its lines and the buttons.
    static float alto_para(const motor::Valor& d);

    Tarjeta();

    // Shows the record; `pegar`: the hero may attack this player.
    void abrir_con(const motor::Valor& d, bool pegar);

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- the card's lines, as drawn (also for tests)
    // "<class> · nivel <lv>[ · <r> resets]".
    std::string renglon_clase() const;
    // "« <title> »[   ·   ]<md> medallas", empty without either.
    std::string renglon_logros() const;

    const motor::Valor& jugador() const { return _jugador; }
    bool puede_pegar() const { return _pegar; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    motor::Valor _jugador = motor::Valor::nuevo_dic();
    bool _pegar = false;
};

}  // namespace velmora
