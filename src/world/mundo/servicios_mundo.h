// ServiciosMundo: the world scene's glue of the town's service panels and
// of the labyrinth's prize.
// - Adverts ("publicidad", side menu "publicidad"; abrir_publicidad_para(),
//   or the opener with a record holding `premio`, for another panel's
//   prize): the panel's requests go to
//   api/anuncios.php; offline every one is answered with a sample record and
//   nothing is sent. A refusal "err.ads_wait" is asked again 1.5 s later
//   with `intento` 1 … 10 before the panel sees it; "fallo" is a report
//   whose answer is ignored; after a "reward" the next snapshot is asked for.
// - Mount master ("maestro": NPC type "mounts", menu "maestro" with the
//   menu's NPC "v_mounts"): "status" on each opening; "craft", "evo_start",
//   "evo_finish" to api/monturas.php; "ride" through the riding routine
//   (whose answer reaches the panel while it is shown); "tienda" hides it
//   and opens the gem shop, also offline. Offline: "Sin servidor no hay
//   monturas".
// - Pet tamer ("domadora": NPC type "pets", menu "domadora" for the nearest
//   one anywhere): "list" on each opening; "curar" and "craft" to
//   api/mascotas.php. A refusal hands the panel its own last record back
//   first, then the text. Offline: "Sin servidor no hay mascotas".
// - The labyrinth's prize (`labp` of a snapshot's `me`): told once, as a
//   "bueno" notice with the sound "nivel" and chat lines, and the bag is
//   downloaded again; the server keeps sending it for a while, so it is told
//   again only after a snapshot without it.
// The bag after a change (`items`) reaches combat through the request
// routine's common keys. Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Domadora;
class MaestroMonturas;
class Mundo;
class Publicidad;

class ServiciosMundo {
public:
    static constexpr const char* ANUNCIOS = "api/anuncios.php";
    static constexpr const char* MONTURAS = "api/monturas.php";
    static constexpr const char* MASCOTAS = "api/mascotas.php";
    static constexpr const char* ESPERA = "err.ads_wait";
    static constexpr int REINTENTOS = 10;
    static constexpr double REINTENTO_S = 1.5;
    static constexpr const char* SIN_MONTURAS = "Sin servidor no hay monturas";
    static constexpr const char* SIN_MASCOTAS = "Sin servidor no hay mascotas";
    static constexpr const char* SALIDA_LABERINTO = "¡Encontraste la salida del Laberinto!";

    explicit ServiciosMundo(Mundo& m);

    void abrir_publicidad();
    void abrir_publicidad_para(const std::string& que);
    void publicidad_pedido(const std::string& accion, const motor::Valor& datos);

    void abrir_maestro(const std::string& npc);
    void maestro_pedido(const std::string& accion, const motor::Valor& datos);

    void abrir_domadora(const std::string& npc);
    void domadora_pedido(const std::string& accion, const motor::Valor& datos);

    // A snapshot's `me`: its `labp`, told once while the server keeps sending it.
    void foto(const motor::Valor& me);
    void premio_laberinto(const motor::Valor& p);

    Publicidad* publicidad() const { return _publicidad; }
    MaestroMonturas* maestro() const { return _maestro; }
    Domadora* domadora() const { return _domadora; }

private:
    Publicidad* _hacer_publicidad();
    void _duelo_sumado();

    Mundo& _m;
    Publicidad* _publicidad = nullptr;
    bool _con_duelo = false;
    MaestroMonturas* _maestro = nullptr;
    Domadora* _domadora = nullptr;
    bool _laberinto_dicho = false;
};

}  // namespace velmora
