// Bus: the game-wide signals. Components far apart in the tree exchange these
// events without knowing each other. Every signal runs its listeners at once,
// in connection order, on the main thread; a listener bound to an owner is
// dropped with it. Records (accounts, player records, snapshots, chat lines)
// are motor::Valor.
#pragma once
#include <cstdint>
#include <string>

#include "motor/base/nodo.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"

namespace velmora {

class Bus : public motor::Nodo {
public:
    Bus() : motor::Nodo("Bus") {}

    // The instance registered in the running tree, or nullptr.
    static Bus* uno();

    using Texto = const std::string&;
    using Registro = const motor::Valor&;

    // Signed in: the account record.
    motor::Senal<Registro> entro;
    // Signed out.
    motor::Senal<> salio;
    // First `me` after a character was chosen: the player record.
    motor::Senal<Registro> personaje_listo;
    // A request failed: error key ("err.red", "err.formato", ...) and detail.
    motor::Senal<Texto, Texto> red_error;
    // The connection state changed: connected, latency in ms.
    motor::Senal<bool, int> red_estado;
    // The player is on another map: its id.
    motor::Senal<Texto> mapa_cambio;
    // The world of a map is built.
    motor::Senal<> mundo_listo;
    // A snapshot arrived (after the derived signals below).
    motor::Senal<Registro> foto_nueva;
    // Hit and mana points: hp, hp_max, mp, mp_max.
    motor::Senal<int, int, int, int> vida_cambio;
    // New level.
    motor::Senal<int> nivel_subio;
    // Experience and experience needed for the next level.
    motor::Senal<std::int64_t, std::int64_t> exp_cambio;
    // Money.
    motor::Senal<std::int64_t> zen_cambio;
    motor::Senal<> bolsa_cambio;
    // Damage shown on a target: target id, amount, critical, kind.
    motor::Senal<int, int, bool, Texto> dano;
    motor::Senal<int> murio;
    // A power was used: power key, world x and z.
    motor::Senal<Texto, double, double> poder_usado;
    // Short notice: text and kind ("bueno", "malo", "sys", "lugar"; anything else is the default gold).
    motor::Senal<Texto, Texto> aviso;
    // A chat line (the data of a snapshot's "chat" event).
    motor::Senal<Registro> chat;
    // Open / close a panel by name.
    motor::Senal<Texto, Registro> abrir_panel;
    motor::Senal<Texto> cerrar_panel;
    // The combat target changed (0: none).
    motor::Senal<int> objetivo_cambio;
    // Graphics tier and render scale changed.
    motor::Senal<int, double> calidad_cambio;
};

}  // namespace velmora
