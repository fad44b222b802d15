// RevisarPoses (--revisar-poses): finds the character and monster models
// whose walk or idle moves no bone. On its first frame every model file
// pj_*, mob_*, jefe_*, fa_* and heroe.glb of the resource folder models is
// mounted on a figure and checked, in this order: an animation player after
// mounting, a "caminar" or "reposo" clip, a skeleton, and a clip that turns
// some bone by at least 0.01 rad in its first 0.37 s. It logs
// "[tpose] revisados %d modelos, %d no animan:" and one line per fault
// ("[tpose]   <file>: <reason>"), then ends the program.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "motor/escena3d/nodo3d.h"

namespace motor {
class Modelo;
}

namespace velmora {

class EscenaHerramientas;

class RevisarPoses : public motor::Nodo3D {
public:
    static constexpr double AVANCE = 0.37;
    static constexpr double GIRO_MINIMO = 0.01;

    explicit RevisarPoses(EscenaHerramientas& e);

    static bool se_revisa(const std::string& archivo);
    // The fault of one model ("" when it animates); mounts it under `padre` and frees it.
    static std::string falta_de(motor::Nodo& padre, const std::shared_ptr<motor::Modelo>& modelo);
    // The summary and fault lines of a check.
    static std::vector<std::string> informe(int revisados, const std::vector<std::string>& faltas);

protected:
    void procesar(double delta) override;

private:
    EscenaHerramientas& _e;
    bool _hecho = false;
};

}  // namespace velmora
