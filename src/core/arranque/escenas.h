// The scenes the client opens by name: "boot" (start-up: the update check,
// then the world) and "mundo" (the world scene).
#pragma once

namespace motor {
class Arbol;
}

namespace velmora {

void registrar_escenas(motor::Arbol& arbol);

}  // namespace velmora
