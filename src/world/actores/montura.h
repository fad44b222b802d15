// Montura: the mount under a riding character. A 3D node, child of the
// rider's figure (it moves and turns with the rider), holding the mount's
// own Figura. The mount is scaled to a length per kind and stage, glows more
// with each stage, shows a ground aura and wings at high stages, walks, runs
// and stands when the rider asks, and every frame lifts the rider's body
// onto its saddle; the riding-pose modifier (Sentado) on the rider's
// skeleton leans the spine and folds the legs.
//
// Created and freed by the rider (Figura::poner_montura). A code without a
// row or model shows no mount (fig stays null). Main thread only.
#pragma once
#include <glm/glm.hpp>

#include <string>
#include <span>
#include <string_view>

#include "motor/base/caja_ejes.h"
#include "motor/base/color.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class Modelo;
}

namespace velmora {

class Figura;
class Sentado;

class Montura : public motor::Nodo3D {
public:
    struct Tipo {
        std::string_view codigo, modelo;
        double largo, encoge;
        std::string_view hueso;
        double sobre, adelante;
        motor::Color color;
        std::string_view alas, fx;
    };
    static const Tipo* tipo_de(std::string_view codigo);
    // Every row of the table, in table order (the generator draws a picture for each).
    static std::span<const Tipo> tipos();
    static double largo_de(std::string_view codigo);
    static double encoge_de(std::string_view codigo);
    static motor::Color color_de(std::string_view codigo);
    static std::string_view fx_de(std::string_view codigo);
    static bool siempre_alas(std::string_view codigo);
    static bool quieto_caminando(std::string_view codigo);
    // The model file of a code, nullptr without a row or file.
    static std::shared_ptr<motor::Modelo> escena_de(std::string_view codigo);

    explicit Montura(std::string nombre = "Montura");

    Figura* jinete = nullptr;
    Figura* fig = nullptr;
    std::string codigo;
    int etapa = -1;
    double alto_silla = 1.2;
    double cadera = 0.89;

    void poner(std::string_view codigo, int etapa, bool detalle);
    void animar(std::string_view nombre);
    void atacar();
    void sentar(Figura& jinete);
    void bajar();

    // The saddle in this node's space.
    glm::vec3 punto_silla();
    double escala_actual() const { return _escala; }
    bool caminando() const { return _caminando; }
    bool centrado() const { return _centrado >= 3; }
    motor::Nodo3D* aura() const { return _aura; }
    motor::Nodo3D* alas() const { return _alas; }
    Sentado* sentado() const { return _sentado; }
    const motor::CajaEjes& caja() const { return _caja; }

    void procesar(double delta) override;

private:
    void _medir();
    void _parado();
    void _poner_aura(bool detalle);
    void _colgar_alas();
    void _quitar_alas();

    int _hueso = -1;
    glm::mat4 _cadena{1.0f};
    int _centrado = 0;
    motor::CajaEjes _caja;
    double _escala = 1.0;
    bool _caminando = false;
    bool _quiere_alas = false;
    motor::Nodo3D* _aura = nullptr;
    motor::Nodo3D* _alas = nullptr;
    Sentado* _sentado = nullptr;
};

}  // namespace velmora
