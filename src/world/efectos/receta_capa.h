// Capa: a recipe written as its mesh, colours and keys in the order the show
// tables give them, e.g. Capa(PLANO, c, c2).forma(4).crece(2.2).dura(0.5).
// Private to the effects' shows and signature extras.
#pragma once
#include "world/efectos/efectos.h"

namespace velmora {

struct Capa {
    LayerRecipe r;
    Capa(MallaEfecto m, Rgb c, Rgb c2) {
        r.malla = m;
        r.c = c;
        r.c2 = c2;
    }
    Capa& forma(int v) {
        r.forma = v;
        return *this;
    }
    Capa& fuerza(float v) {
        r.fuerza = v;
        return *this;
    }
    Capa& crece(float v) {
        r.crece = v;
        return *this;
    }
    Capa& gira(float v) {
        r.gira = v;
        return *this;
    }
    Capa& sube(float v) {
        r.sube = v;
        return *this;
    }
    Capa& desvanece(float v) {
        r.desvanece = v;
        return *this;
    }
    Capa& temblor(float v) {
        r.temblor = v;
        return *this;
    }
    Capa& nucleo(float v) {
        r.nucleo = v;
        return *this;
    }
    Capa& dura(float v) {
        r.dura = v;
        return *this;
    }
    Capa& escala(float v) {
        r.escala = v;
        return *this;
    }
    Capa& alto(float v) {
        r.alto = v;
        return *this;
    }
    Capa& camara() {
        r.camara = true;
        return *this;
    }
    Capa& inclina(float v) {
        r.inclina = v;
        return *this;
    }
    Capa& corre(glm::vec3 v) {
        r.corre = v;
        return *this;
    }
    operator const LayerRecipe&() const { return r; }
};

}  // namespace velmora
