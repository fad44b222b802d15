// EscenaPrueba: a stand-in world scene for the developer tools' tests: a
// plain 3D world node, an optional hero node, and what the tools asked for
// (the exit code).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/escena3d/nodo3d.h"
#include "world/herramientas/escena_herramientas.h"

namespace prueba {

class EscenaPrueba : public velmora::EscenaHerramientas {
public:
    EscenaPrueba() { heroe = raiz.crear<motor::Nodo3D>("heroe"); }

    motor::Nodo3D raiz{"mundo"};
    motor::Nodo3D* heroe = nullptr;
    bool esta_cargando = false;
    std::optional<int> codigo;
    std::vector<std::pair<std::string, std::string>> mirar;
    motor::Camara3D* cam = nullptr;

    motor::Nodo3D* nodo_heroe() override { return heroe; }
    velmora::Figura* figura_heroe() override { return nullptr; }
    const velmora::Terreno* terreno() override { return nullptr; }
    bool cargando() const override { return esta_cargando; }
    motor::Nodo3D* actores() override { return nullptr; }
    velmora::Efectos* efectos() override { return nullptr; }
    motor::Nodo* mundo() override { return &raiz; }
    motor::LuzSol* sol() override { return nullptr; }
    motor::Camara3D* camara() override { return cam; }
    const motor::Entorno3D* entorno() override { return nullptr; }
    const std::vector<std::pair<std::string, std::string>>& interruptores_mirar() const override { return mirar; }
    void terminar(int c) override { codigo = c; }
};

}  // namespace prueba
