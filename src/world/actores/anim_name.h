// AnimName: the game's animation vocabulary, the clip names game code asks
// figures to play. A model must offer a clip under the name for a request to
// have an effect (Figura::animar).
#pragma once
#include <string>
#include <string_view>

namespace velmora {

using AnimName = std::string;

namespace anim {
inline constexpr std::string_view REPOSO = "reposo";
inline constexpr std::string_view REPOSO2 = "reposo2";
inline constexpr std::string_view CAMINAR = "caminar";
inline constexpr std::string_view CORRER = "correr";
inline constexpr std::string_view NADAR = "nadar";
inline constexpr std::string_view GOLPE = "golpe";
inline constexpr std::string_view GOLPE2 = "golpe2";
inline constexpr std::string_view PATADA = "patada";
inline constexpr std::string_view DISPARAR = "disparar";
inline constexpr std::string_view CONJURO = "conjuro";
inline constexpr std::string_view CONJURO2 = "conjuro2";
inline constexpr std::string_view DOLOR = "dolor";
inline constexpr std::string_view MORIR = "morir";
inline constexpr std::string_view SALTAR = "saltar";
inline constexpr std::string_view GIRAR = "girar";
inline constexpr std::string_view BLOQUEAR = "bloquear";
inline constexpr std::string_view G_SALUDAR = "g_saludar";
inline constexpr std::string_view G_FESTEJAR = "g_festejar";
inline constexpr std::string_view G_BAILAR = "g_bailar";
inline constexpr std::string_view G_REIR = "g_reir";
inline constexpr std::string_view G_CORAZON = "g_corazon";
inline constexpr std::string_view G_APLAUDIR = "g_aplaudir";
}  // namespace anim

}  // namespace velmora
