// Vecinos: what the actors and the combat controller use of the HUD, the chat,
// the action buttons and the world overlay. Those live in the interface layer
// above this one, so the world layer sees them only through these small
// interfaces: the HUD's classes implement them, the world scene hands them
// over, and tests pass fakes. Each call says what the callers rely on.
//
// Every pointer to one of these may be null (the logic-only world of the
// tests, a screen without a HUD); callers check.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"

namespace velmora {

// The HUD's floating numbers.
class NumerosFlotantes {
public:
    virtual ~NumerosFlotantes() = default;
    // A number that rises and fades near `pos`. A critical whole number gets
    // "!" after it. Kinds with colours of their own: "recibido", "cura",
    // "mascota", "nivel", "ahogo", "veneno", "escudo", "frio", "quemadura";
    // anything else draws as damage ("normal").
    virtual void numero(const glm::vec3& pos, std::string_view texto, bool critico,
                        std::string_view tipo) = 0;
};

// The chat's system lines.
class AvisosChat {
public:
    virtual ~AvisosChat() = default;
    // Appends a system line; an empty text adds nothing.
    virtual void aviso(std::string_view texto) = 0;
};

// The action buttons' cool-downs and states.
class BotonesAccion {
public:
    virtual ~BotonesAccion() = default;
    // The tables of `poner`.
    enum class Tabla { cantidad, puede, motivo, prendido };

    // A full cool-down of the button `id` lasting `segundos` (at least 0.2 s).
    // Ids used: "golpe_mt", "vida", "mana", "cura".
    virtual void enfriar_id(std::string_view id, double segundos) = 0;
    // The remaining cool-down fraction of "poder1".."poder3" (`n` 1..3),
    // limited to 0..1.
    virtual void enfriar_resto(int n, double fraccion) = 0;
    // The three power buttons in order, each a PowerButtonState record
    // (`fx`, `cd` in ms, `ok`, `por_que`) or an empty record (disabled, "elegí").
    virtual void poner_poderes(const std::array<motor::Valor, 3>& poderes) = 0;
    // Stores a value in one table; keys used: "vida", "mana", "cura",
    // "comida", "auto".
    virtual void poner(Tabla tabla, std::string_view clave, const motor::Valor& valor) = 0;
    // The remaining cool-down fraction of a button (0 when it is ready or
    // unknown).
    virtual double frio(std::string_view id) const = 0;
};

// The world overlay's duel state.
class EstadoDuelo {
public:
    virtual ~EstadoDuelo() = default;
    // True while the overlay holds a duel scoreboard whose `fin` is 0.
    virtual bool en_duelo() const = 0;
    // While a duel runs, the other fighter's id; 0 otherwise.
    virtual std::int64_t rival_duelo() const = 0;
    // The scoreboard's `start`: Unix ms at which the fight begins, 0 if none.
    virtual std::int64_t inicio_duelo() const = 0;
};

}  // namespace velmora
