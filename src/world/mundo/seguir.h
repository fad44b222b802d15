// Seguir: the hero following another player, started from that player's
// card (the "seguir" opener, with the player's `id` and `n`). While
// following, every 0.6 s the hero walks to a point 1.5 tiles short of the
// player whenever they are more than 2.6 tiles apart; within that the hero
// stays. The follow ends when the player's figure is gone from the map
// ("%s se fue del mapa") or when the player moves the hero by hand (the
// stick or a tap on the ground: "Dejaste de seguir a …", told once).
// Starting drops the hero's target and switches the fighting assistant off.
//
// One per scene (Mundo::seguir()); its state is its own. Main thread only.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class Mundo;

class Seguir {
public:
    static constexpr double CADA = 0.6;    // seconds between follow steps
    static constexpr float LEJOS = 2.6f;   // tiles beyond which the hero walks
    static constexpr float ANTES = 1.5f;   // tiles short of the player the hero stops

    explicit Seguir(Mundo& m);

    void seguir(std::int64_t id, const std::string& nombre);
    // The player took the hero over; tells it once when following.
    void dejar_de_seguir();
    // The follow step, every frame.
    void cuadro(double dt);

    bool siguiendo() const { return _id != 0; }
    std::int64_t a_quien() const { return _id; }

private:
    Mundo& _m;
    std::int64_t _id = 0;
    std::string _nombre;
    double _t = 0.0;
};

}  // namespace velmora
