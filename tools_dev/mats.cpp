// mats: prints the mesh and material names of every player model of the
// class table, one line per model.
#include <cstdio>

#include "core/arranque/herramienta_dev.h"
#include "world/herramientas/mats.h"

int main(int argc, char** argv) {
    return velmora::correr_tarea_dev(argc, argv, "mats", [] {
        for (const std::string& l : velmora::Mats::lineas()) std::printf("%s\n", l.c_str());
        return 0;
    });
}
