// The names of title codes, for the whole game (name plates, the player card
// and the tasks window's Títulos tab).
#include <string>

#include "core/textos.h"
#include "ui/pantallas/misiones.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

namespace {
std::string del_texto(const std::string& clave, const motor::Valor& vars = {}) {
    const Textos* t = Textos::uno();
    return t ? t->t(clave, vars) : Textos::rellenar(clave, vars);
}
}  // namespace

std::string Tareas::nombre_titulo(const std::string& codigo) {
    if (codigo.starts_with("caz:"))
        return del_texto("tit.caz", motor::Valor::de({{"m", Misiones::nombre_mapa(codigo.substr(4))}}));
    if (codigo.starts_with("temp")) return del_texto("tit.temp", motor::Valor::de({{"n", codigo.substr(4)}}));
    return del_texto("tit." + codigo);
}

}  // namespace velmora
