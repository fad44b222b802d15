// LugaresCiudad: the town directory, the panel titled "Ciudad". It lists the
// service NPCs of the current map, nearest to the hero first, each with its
// role's caption, a line of what it does (QUE_HACE, also the guide's
// fall-back description of an NPC) and "Ir". Away from the capital
// ("derivud") the capital's services this map lacks follow, greyed with
// " · en Derivud" and "Viajar", which leads to this map's travel NPC (or
// does nothing on a map without one). It sends no request: its one signal,
// ir_pedido, is the world scene's walk to that NPC, never with an empty record.
//
// On the panel frame (Pantalla): 720 × 640, paged by the frame's arrows. The
// rows are built at each opening from the list and position given then and
// are not refreshed while shown. (The world scene's special places are the
// part Lugares; this panel keeps the "Ciudad" name apart from it.)
// Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class LugaresCiudad : public Pantalla {
public:
    static constexpr const char* CAPITAL = "derivud";

    LugaresCiudad();

    // One row: the NPC (near rows) or, far, the role alone with the map's travel NPC.
    struct Fila {
        motor::Valor npc;  // the NPC's record; far rows: {role}
        float distancia = 0;
        bool lejos = false;
        motor::Valor portal;  // far rows: the travel NPC, empty when the map has none
    };

    // Keeps the map's NPCs, its id and the hero's (x, z) in tiles, builds the rows and opens.
    void abrir_con(const motor::Valor& lista, const std::string& codigo_mapa, glm::vec2 heroe);
    const std::vector<Fila>& filas() const { return _filas; }

    motor::Senal<const motor::Valor&> ir_pedido;

    // What a role's NPC does; empty for a role without a line.
    static std::string_view que_hace(std::string_view rol);
    // The capital's services, in the order the missing ones are listed.
    static const std::vector<std::string_view>& EN_DERIVUD();
    // The service type of a role, and its interface icon ("boton_gente" for a type without one).
    static std::string_view tipo_de(std::string_view rol);
    static std::string_view icono(std::string_view rol);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _armar();
    void _fila(const Fila& f, const Rect& r);

    motor::Valor _npcs = motor::Valor::nueva_lista();
    std::string _mapa;
    glm::vec2 _desde_donde{0, 0};
    std::vector<Fila> _filas;
};

}  // namespace velmora
