// largos: prints the length and the arm and leg peaks of the shared human
// attack clips (models/anim_humano.glb), one line per clip.
#include <cstdio>

#include "core/arranque/herramienta_dev.h"
#include "motor/animacion/animacion.h"
#include "motor/animacion/modelo.h"
#include "motor/base/log.h"
#include "world/herramientas/largos.h"

int main(int argc, char** argv) {
    return velmora::correr_tarea_dev(argc, argv, "largos", [] {
        auto m = motor::Modelo::cargar("models/anim_humano.glb");
        if (!m || !m->animaciones()) {
            motor::error("[largos] no se pudo leer models/anim_humano.glb");
            return 1;
        }
        for (const std::string& l : velmora::Largos::lineas(*m->animaciones())) std::printf("%s\n", l.c_str());
        return 0;
    });
}
