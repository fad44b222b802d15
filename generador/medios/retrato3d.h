// Retrato3D: the head and shoulders of one of the game's models, rendered
// with the game's own 3D renderer into a square picture with a transparent
// background (the welcome story's class portraits). The model is read from
// models/<name>.glb (made earlier in the same run by the models family) and
// posed in the shared human idle; the camera frames its upper part so the
// head sits in the top half. Nothing when the model is missing or cannot be
// read, so the caller can paint a portrait instead. Main thread, with the
// painter's GL context.
#pragma once
#include <optional>
#include <string>

#include "motor/plataforma/imagen.h"

namespace gen::medios {

std::optional<motor::Imagen> retrato_de_modelo(const std::string& modelo, int lado);

// Draws `arriba` over `abajo` (same size, straight alpha).
void componer_encima(motor::Imagen& abajo, const motor::Imagen& arriba);

}  // namespace gen::medios
