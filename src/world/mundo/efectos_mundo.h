// EfectosMundo: the world scene's part that puts the effects node to use.
// It is the effects engine as the combat controller sees it (EfectosCombate:
// projectiles, the hero's casts and auras, power grades), and it gives the
// scene its two ways of showing an effect at an actor: a kind's effect
// (efecto_en) and a power's impact show (poder_en), each at the actor's
// figure, or at the hero for id 0 or an actor without a figure, sized by the
// figure's vertical scale but at least 0.6 (1 for the hero) and pointed along
// the way from the hero to it. It draws the powers other players cast, as
// the snapshot's events tell them. It also plays the level-up show: at the hero
// with the own record's evolution stage, and at another player's figure
// within 30 units with its look's stage.
//
// Everything does nothing while the effects node is not made yet (before the
// first world build). Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "world/actores/combate_escena.h"

namespace velmora {

class Efectos;
class Mundo;

class EfectosMundo : public EfectosCombate {
public:
    static constexpr float ESCALA_MINIMA = 0.6f;
    static constexpr float NIVEL_AJENO_HASTA = 30.0f;
    static constexpr float PODER_AJENO_HASTA = 35.0f;
    static constexpr float DEMORA_IMPACTO_AJENO = 0.25f;

    explicit EfectosMundo(Mundo& m);

    // The effects node (null before the first world build).
    Efectos* efectos() const;

    // ---- EfectosCombate
    double proyectil(std::string_view tipo, glm::vec3 desde, glm::vec3 hasta, double demora) override;
    bool hay_proyectil(std::string_view tipo) const override;
    int grado_de(std::string_view poder) const override;
    void poder_lanzado(std::string_view poder, int clase, glm::vec3 desde, glm::vec3 direccion, std::string_view efecto,
                       std::optional<glm::vec3> objetivo) override;
    // At the hero.
    void poder_aura(std::string_view poder, int clase) override;

    // ---- at an actor (id 0: the hero)
    void efecto_en(std::int64_t id, std::string_view tipo, double demora);
    // The impact show of a power for the hero's class; `principal` marks the
    // first of the impacts of one blow.
    void poder_en(std::int64_t id, std::string_view poder, std::string_view tipo, double demora, bool principal);

    // ---- another actor's power (a snapshot's "fx" record: by, fx, sk, tx, ty)
    // Drawn when the caster is not the own id, has a figure within
    // PODER_AJENO_HASTA of the hero, and the effect is a cast (not a state such
    // as "poison"): the caster plays its class's cast clip; without a power id
    // the effect shows at the target point; a strengthening power plays its
    // aura at the caster; any other its cast toward the target point and its
    // impact there (at the caster for a power that strikes around it) 0.25 s later.
    void poder_ajeno(const motor::Valor& d, std::int64_t yo);

    // ---- level-ups
    void subir_nivel_heroe();
    // Another player's: at its figure when it stands within NIVEL_AJENO_HASTA of the hero.
    // The figure it played at, or nullptr when it played nowhere.
    const Figura* subir_nivel_de(std::int64_t id);

private:
    struct Lugar {
        glm::vec3 donde;
        float escala;
        glm::vec3 hacia;  // from the hero (zero at the hero)
    };
    Lugar _lugar(std::int64_t id) const;

    Mundo& _m;
};

}  // namespace velmora
