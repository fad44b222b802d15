// FigurasMudas and EscenaMuda: a siege run's figure sink and world scene that
// do nothing (every figure stands at one point, the hero at another), for the
// fuzz driver and the benchmarks, which run the fight without a view.
#pragma once
#include <optional>
#include <string>

#include "world/asedio/escena_asedio.h"

namespace prueba {

struct FigurasMudas : velmora::FigurasAsedio {
    void poner(const motor::Valor&, bool) override {}
    void mover(std::int64_t, double, double, double) override {}
    void vida(std::int64_t, double) override {}
    void pega(std::int64_t, glm::vec3, std::string_view) override {}
    void caer(std::int64_t, bool) override {}
    void quitar(std::int64_t) override {}
    void limpiar() override {}
    std::string preparar(const motor::Valor& t) override { return t.texto("s"); }
    std::optional<glm::vec3> posicion(std::int64_t) const override { return glm::vec3(30.0f, 0.0f, 30.0f); }
};

struct EscenaMuda : velmora::EscenaAsedio {
    bool hay_heroe() const override { return true; }
    glm::vec3 pos_heroe() const override { return {31.0f, 0.0f, 26.0f}; }
};

}  // namespace prueba
