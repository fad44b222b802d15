// The rows of the credits (Creditos): what this build carries and where it
// comes from, as a content table of its own so that editing a line rebuilds
// one file.
#pragma once
#include <span>

#include "ui/pantallas/creditos.h"

namespace velmora {

std::span<const Creditos::Fila> creditos_del_juego();

}  // namespace velmora
