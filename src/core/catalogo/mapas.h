// Mapas: the one table of map names and the one rule that turn a server map
// id into the name the player reads. Every component that names a map (chat
// and system lines, the overlay, the minimap, quests, the travel panel, the
// herald, the world scene's notices) reads it here; Textos gets nombre_de
// through its hook at start-up, since the core sits under the catalogue.
//
// MAPAS holds the 26 maps of the game in travel order: the world maps, the
// two arenas, the labyrinth and the ten floors of the event tower, each with
// its shown name and a one-line description. Ids it lacks are named by rule:
// the challenge tower's floors "solo_<n>", the crypt's rooms "cripta_<n>",
// and any other id (siege maps, maps the server adds later) made readable.
// Pure functions of constant data: any thread.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace velmora {

class Mapas {
public:
    struct Fila {
        std::string_view id, nombre, descripcion;
    };
    // The table, in travel order.
    static const std::span<const Fila> MAPAS;

    // The row of an id, or null.
    static const Fila* fila(std::string_view id);
    // The shown name of any map id: a challenge tower floor, a crypt room, a
    // row of MAPAS, else the id made readable.
    static std::string nombre_de(std::string_view id);
    // The id made readable: underscores become blanks, a word also breaks
    // where a lower-case letter meets a capital or a letter meets a digit,
    // and each word is a capital and lower-case letters ("asedio_norte" as
    // "Asedio Norte", "torre_11" as "Torre 11"; "" stays "").
    static std::string legible(std::string_view id);
};

}  // namespace velmora
