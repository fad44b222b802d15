// HeroeFigura: the hero as the game's animated character (Figura), seen
// through FiguraHeroe. The figure is built from the model of the hero's
// body (models/<body>.glb, else models/heroe.glb); crear() gives nothing
// when neither can be loaded, and the scene then uses its plain stand-in.
// The look is worn as a figure of the hero's class wears it (vestido_de_clase
// of Aspecto): a look without an appearance shows the class's default, as
// the character list and the creation preview show it.
#pragma once
#include <memory>
#include <string>

#include "world/mundo/figura_heroe.h"

namespace velmora {

class Figura;

class HeroeFigura : public FiguraHeroe {
public:
    // The figure of a class and look, or nothing (with the path tried in `ruta`).
    static std::unique_ptr<HeroeFigura> crear(int clase, const motor::Valor& look, std::string* ruta = nullptr);
    // The body model a class and look are built with (the common "heroe" when
    // the look's own model is not among the resources); kept as the figure's
    // metadata "modelo".
    static std::string modelo_de(int clase, const motor::Valor& look);

    void animar(const std::string& nombre, bool forzado = false, double bloqueo = 0.0) override;
    void mirar_hacia(glm::vec3 direccion) override;
    void ritmo_paso(float velocidad) override;
    float alto_extra() const override;
    void vestir(const motor::Valor& look) override;
    const std::string& animacion() const override;
    Figura* figura() const { return _figura; }

private:
    explicit HeroeFigura(int clase) : _clase(clase) {}
    int _clase;
    Figura* _figura = nullptr;
};

}  // namespace velmora
