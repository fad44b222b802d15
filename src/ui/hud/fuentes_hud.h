// The sources from which the HUD reads the world: the snapshot's actors and
// the town's NPC figures. The world scene hands the HUD an adapter over its
// actor table and its town; tests hand fakes. Entries are read by index each
// frame and copied into small plain records whose texts point into the
// source's own storage: they are valid only until the source changes (the
// next snapshot), so the HUD never keeps them past the draw that read them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace velmora {

// One actor of the snapshot as the HUD sees it.
struct ActorHud {
    std::int64_t id = 0;
    bool con_figura = false;  // it has a figure
    bool visible = false;     // that figure is shown (the level of detail hides far ones)
    glm::vec3 pos{0.0f};      // the figure's feet
    float escala_y = 1.0f;    // the figure's vertical scale
    float alto_extra = 0.0f;  // extra height while mounted
    bool mob = false;         // a monster
    float hp = 1.0f;          // life fraction
    std::string_view nombre;
    int nivel = 0;
    std::string_view titulo;  // a player's title code, empty for others
};

class ActoresHud {
public:
    virtual ~ActoresHud() = default;
    virtual std::size_t cuantos() const = 0;
    // The i-th actor in the table's order; false past the end.
    virtual bool actor(std::size_t i, ActorHud& a) const = 0;
    // The actor of an id; false when there is none.
    virtual bool datos(std::int64_t id, ActorHud& a) const = 0;
};

// One NPC figure of the town that is shown.
struct FichaHud {
    glm::vec3 pos{0.0f};   // the figure's world position
    std::string_view rol;  // its role ("smith", "warp", "escondido", ...)
    bool con_nombre = false;
    std::string_view nombre;  // the record's `n`, when it has one
};

class PuebloHud {
public:
    virtual ~PuebloHud() = default;
    virtual std::size_t cuantas() const = 0;
    virtual bool ficha(std::size_t i, FichaHud& f) const = 0;
};

}  // namespace velmora
