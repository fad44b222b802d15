#pragma once

namespace velmora {

enum class Calidad { BAJA, MEDIA, ALTA };

}  // namespace velmora
