// Correccion: what a snapshot does to the world scene. Every snapshot of
// the polling service (foto_nueva of Bus) reaches llego_foto, which applies
// the hero's death, the path the server walks the hero along, the
// snapshot's events, the look, the tower's progress, the one-time tips
// the own record calls for (market, siege, food, hunger), and last the
// correction of the hero's position against the server's:
//   - agreement: within CORRECCION (1.6 tiles) nothing happens;
//   - claim: an idle hero farther off asks the server for a path to where it
//     stands (at most twice in a row, within 16 tiles);
//   - slide: otherwise the server's tile becomes the path, one step;
//   - jump: an idle hero beyond CORRECCION_LEJOS (12), any hero beyond
//     CORRECCION_PORTAL (45, even with an old snapshot), or a forced jump
//     (after a death) beyond 1.5 tiles is put at the server's position.
// Old snapshots (Ordenes::foto_vieja) never claim, slide or take a path.
#pragma once
#include <cstdint>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Correccion {
public:
    static constexpr double SALTO_FORZADO = 1.5;
    static constexpr double RECLAMO_MAX = 16.0;
    static constexpr std::int64_t MUERTE_RECIENTE_MS = 15000;

    explicit Correccion(Mundo& m) : _m(m) {}

    void llego_foto(const motor::Valor& foto);
    void murio();
    void contar_perdida(const motor::Valor& info);
    void acordar_casilla(int x, int y);

private:
    void _consejos(const motor::Valor& me);
    void _corregir(const motor::Valor& me, bool vieja, bool srv_camina, bool acuerdan);

    Mundo& _m;
};

}  // namespace velmora
