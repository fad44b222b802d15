// lagos: prints the lake cell of the offline test map's ground noise nearest
// to the town ("LAGO (x, y) d").
#include <cstdio>

#include "core/arranque/herramienta_dev.h"
#include "world/herramientas/lagos.h"

int main(int argc, char** argv) {
    return velmora::correr_tarea_dev(argc, argv, "lagos", [] {
        std::printf("%s\n", velmora::Lagos::linea(velmora::Lagos::buscar()).c_str());
        return 0;
    });
}
