// The shared human animation library: every clip of the game's animation
// vocabulary as keyframed motion on the human rig. The walk and the run are
// planted cycles: a support foot's toe stays put on the ground (height 0)
// while the figure moves forward at the clip's natural speed, so feet do not
// slide when the game plays them at that speed. Clips are in place (the game
// moves the figure); the idles breathe; attacks keep their strike after the
// start offset the figure skips.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "generador/modelos/rig.h"

namespace gen::modelos {

// The clip names of the animation vocabulary.
inline constexpr std::array<std::string_view, 22> NOMBRES_ANIM = {
    "reposo", "reposo2", "caminar", "correr", "nadar", "golpe", "golpe2", "patada", "disparar", "conjuro", "conjuro2",
    "dolor", "morir", "saltar", "girar", "bloquear", "g_saludar", "g_festejar", "g_bailar", "g_reir", "g_corazon",
    "g_aplaudir"};

struct Ciclo {
    float velocidad;  // m/s the figure moves at its natural rate
    float periodo;    // s, one full cycle (two steps)
    float apoyo;      // share of the cycle a foot is on the ground
};
inline constexpr Ciclo CICLO_CAMINAR{1.6f, 0.86f, 0.58f};
inline constexpr Ciclo CICLO_CORRER{5.2f, 0.62f, 0.32f};

// Every clip of NOMBRES_ANIM on a human rig (made by rig_humano).
std::vector<ClipGlb> clips_humanos(const Rig& rig);

}  // namespace gen::modelos
