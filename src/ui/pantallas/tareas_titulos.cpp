// The names of title codes, for the whole game (name plates, the player card
// and the tasks window's Títulos tab).
#include <string>

#include "core/textos.h"
#include "ui/pantallas/misiones.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

std::string Tareas::nombre_titulo(const std::string& codigo) {
    if (codigo.starts_with("caz:"))
        return Textos::texto("tit.caz", motor::Valor::de({{"m", Misiones::nombre_mapa(codigo.substr(4))}}));
    if (codigo.starts_with("temp")) return Textos::texto("tit.temp", motor::Valor::de({{"n", codigo.substr(4)}}));
    return Textos::texto("tit." + codigo);
}

}  // namespace velmora
