// The interface icons family (drawn with the game's canvas, GL): the button
// base ui_iconos/base_boton.png, the round icons ui_iconos/boton_<id>.png of
// the side menu, the action buttons, the camera buttons and the buttons'
// action icons, the power icons ui_iconos/poder_<fx>.png for every effect
// kind of Audio's POR_EFECTO table and for PODERES_SIN_EFECTO, the item kind icons obj_<kind>.png and the
// potion pictures objeto_<name>.png.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generador/familia.h"

namespace gen::medios {

// The round interface icons, by the id after "boton_". The side menu, the
// action and camera buttons and the drawing style (not built yet) will own
// these names; until they land this is the one list of them.
inline constexpr std::array<std::string_view, 46> BOTONES = {
    // action buttons
    "atacar", "poder", "juntar", "bolsa", "comida", "auto", "montar", "golpe_mt", "pk",
    // side menu, its button and the close button
    "ficha", "ciudad", "gente", "amigos", "tareas", "ruleta", "asedio", "ranking", "vip", "guia", "diario", "duelo",
    "publicidad", "compartir", "mercado", "aspecto", "camara", "ajustes", "menu", "cerrar",
    // camera zoom
    "acercar", "alejar",
    // icons on panel buttons and on the NPC signs
    "portal", "misiones", "reset", "clan", "tienda", "baul", "creditos", "santuario", "eventos", "guerra", "gemas",
    "evolucion", "cripta", "avisos", "gestos"};

// The potion pictures of the item icons (objeto_<name>).
inline constexpr std::array<std::string_view, 6> POCIONES = {"potion_big", "potion_hp", "potion_mp",
                                                            "potion_antidote", "elixir", "potion"};

// Side of the round icons and of the kind icons, in pixels.
inline constexpr int LADO_BOTON = 192;
inline constexpr int LADO_OBJETO = 128;

// Powers named by the siege panel's hero and defence tables that are no
// effect kind of their own (the sorceress's fireball, the priestess's heal,
// the arcane turret, the spiked and the frost-rune gates): their icons are
// drawn like the effect kinds'.
inline constexpr std::array<std::string_view, 5> PODERES_SIN_EFECTO = {"fireball", "heal", "arcane", "pierce",
                                                                      "frost"};

// Every effect kind that has a power icon.
std::vector<std::string> efectos_con_icono();
// Every power icon (poder_<name>): the effect kinds, then PODERES_SIN_EFECTO.
std::vector<std::string> poderes_con_icono();
// Every file of the family, as resource paths.
std::vector<std::string> rutas_iconos();

bool hacer_iconos(const Contexto& c);

}  // namespace gen::medios
