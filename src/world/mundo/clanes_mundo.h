// ClanesMundo: the world scene's glue of the clan founding form
// "clan_nuevo" (the people window's founding button, the side menu's
// "fundar") and of the clan wars panel "guerras" (the people window's
// "Guerras", the side menu's "guerras"), both on api/clan.php.
//
// Both take the clan status the people window holds: the founding form
// opens with its `req` (resets and zen asked; 1 and 0 when absent), the wars
// panel leaves the own clan (`clan.id`) out of its declare list. Opened from
// the side menu without a status held, "status" is asked first and the
// screen opens with its answer (offline: the sample clan). Opening either
// hides the people window.
//
// Founding: offline "Sin servidor no se puede fundar"; without a "clan" NPC
// within 5 tiles nothing is sent and the form tells where to go; the form
// waits while its request is out; a success hides it, plays "nivel" and
// tells "clan.created" as a world notice, and hands the new status to the
// people window. Wars: offline the sample wars record and "Sin servidor no
// hay guerras" for every action; online "wars" fills the panel and every
// action is followed by "wars". Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/paneles.h"

namespace velmora {

class ClanNuevo;
class Guerras;
class Mundo;

class ClanesMundo {
public:
    static constexpr const char* FUNDAR = "clan_nuevo";
    static constexpr const char* GUERRAS = "guerras";
    static constexpr double RADIO_NPC = 5.0;

    explicit ClanesMundo(Mundo& m);

    void abrir_fundar(const motor::Valor& req);
    void abrir_guerras(std::int64_t id_clan);
    // A wars request; an empty record asks "wars".
    void guerra(const motor::Valor& p);
    // The offline wars record: the sample clan (id 1) against another.
    static motor::Valor muestra_guerras(std::int64_t ahora_ms);

    ClanNuevo* fundar() const { return _fundar; }
    Guerras* guerras() const { return _guerras; }

private:
    void _fundar_pedido(const std::string& nombre, const std::string& etiqueta, const std::string& color);
    void _guerras_pedido(const std::string& accion, const motor::Valor& dato);
    // Runs `luego` with the held clan status, asking it first when none is held.
    void _con_estado(std::function<void(const motor::Valor&)> luego);

    Mundo& _m;
    ClanNuevo* _fundar = nullptr;
    Guerras* _guerras = nullptr;
};

}  // namespace velmora
