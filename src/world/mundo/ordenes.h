// Ordenes: every walk the player asks for goes through here. A target tile
// becomes a tile path (Ruta), the path becomes the hero's walked path at
// once, and the same path goes to the server as a move order
// ("api/move.php" at the front of the request queue, with `path`, `sq` and
// `client`). Move and attack orders share one sequence number; while any is
// out, and for every snapshot whose poll left before the last answer,
// snapshots count as old so the correction does not pull the hero back.
// A failed move order is sent again with what is left to walk, up to three
// times in a row; "err.blocked" and "err.dead" are not sent again. Also the
// chat line ("api/chat.php").
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"
#include "world/mundo/estado.h"

namespace velmora {

class Mundo;

class Ordenes {
public:
    static constexpr int LAB_VISTA = 6;
    static constexpr int MAX_PASOS = 40;
    static constexpr int MAX_REINTENTOS = 3;
    static constexpr std::int64_t ABANDONO_MS = 5000;

    explicit Ordenes(Mundo& m) : _m(m) {}

    // Walks to the ground under a screen point.
    void ir_a(glm::vec2 pantalla);
    // Plans a walk to a tile; true when a path was set and announced.
    bool caminar_a(glm::ivec2 hasta);
    // The tile being entered when walking, else the hero's nearest tile.
    glm::ivec2 casilla_heroe() const;
    // Cuts the path to the tile being entered and tells the server.
    void frenar_en_casilla();
    // Tells the server a path (now, or when the move order in flight is answered).
    void avisar_ruta(const Casillas& camino);
    int orden_salio();
    void orden_llego();
    // Whether a snapshot must not move the hero.
    bool foto_vieja(const motor::Valor& foto);
    void mandar_chat(const std::string& texto);
    // The labyrinth's short sight: the reachable tile within LAB_VISTA of the
    // start nearest to a far target.
    glm::ivec2 meta_laberinto(glm::ivec2 inicio, glm::ivec2 meta) const;

private:
    void _mandar_ruta(const Casillas& camino);

    Mundo& _m;
};

}  // namespace velmora
