// RetratosPiezas (--retratos-piezas=<list>|<folder>): the square item icons
// of armour pieces and weapons. Each record of the list file (a JSON array)
// stands alone in a 900 × 900 studio: a piece worn on the plain male body
// with everything else hidden, seen from its slot's camera, or a weapon's
// own model finished for its tier and turned to show its length. The
// picture's used rectangle, made square with a margin, is scaled to 256 ×
// 256 and written as <folder>/<code>.png (the folder is `retratos` of the
// user data folder unless given). Logs "[retratos] sin pieza: <code>
// <file>", "sin arma: <code> <model>", "vacío: <code>" for each record
// skipped and "[retratos] listo: %d" at the end.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/plataforma/imagen.h"
#include "world/herramientas/taller_fotos.h"

namespace velmora {

class RetratosPiezas : public TallerFotos {
public:
    static constexpr int LADO = 256;

    struct Hueco {
        int slot;
        const char* lugar;
        float alto, distancia, giro;  // giro: the figure's turn in degrees
    };
    static const Hueco* hueco(int slot);
    // The finish level of a weapon tier (tier × 15 / 12, halves up).
    static int nivel_arma(int tier);
    // The icon of a studio picture, or nothing when its used part is under 4 pixels.
    static std::optional<motor::Imagen> icono(const motor::Imagen& foto);
    // The weapon's turn in degrees (x, y, z).
    static glm::vec3 giro_arma(const std::string& modelo, float largo);

    RetratosPiezas(EscenaHerramientas& e, std::string lista_json, SalidaHerramienta salida);

protected:
    const char* _etiqueta() const override { return "retratos"; }
    bool _leer(const motor::Valor& lista) override;
    void _preparar(motor::Estudio& estudio) override;
    std::string _cierre() const override;

private:
    void _pieza(const motor::Valor& r);
    void _arma(const motor::Valor& r);
    void _soltar();
    void _icono(const std::string& codigo);
    motor::Nodo* _sujeto = nullptr;
    int _hechas = 0;
};

}  // namespace velmora
