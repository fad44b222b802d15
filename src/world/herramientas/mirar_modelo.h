// MirarModelo (--mirar=<models>:<animation>:<tint>): stands models in a row
// 2.2 ahead of the hero (1.25 apart, turned to face back along +z) playing
// one animation on loop, to look at models, clips, dressing, weapon fits and
// bone layout in the running game. A name "persp/<body>/<piece>+<piece>"
// is the modular body persona_<body> wearing those pieces. The tint is
// several looks joined by "|", one look string of exactly four dots, or a
// skin and cloth colour "<skin>/<cloth>" ("-" keeps one). Its own switches
// (fits, bones, weapon, pause, looks, close camera, turn) come in the order
// given. The hero is hidden; the game goes on.
//
// Logs "[mirar] animaciones: …" for a single model and, with --mirar-huesos,
// "[huesos] <model> <bone> r=<half head> fig=(x, y, z) en_r=(x, y, z)": each
// bone's rest place in the figure and relative to the head in half-head units.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/color.h"
#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "world/herramientas/escena_herramientas.h"

namespace velmora {

class Figura;

class MirarModelo : public motor::Nodo {
public:
    static constexpr double ESPERA = 1.5;
    static constexpr float ENTRE = 1.25f, DELANTE = 2.2f;

    // What the switches ask, read once.
    struct Opciones {
        std::vector<std::string> modelos{"mob_zombi"};
        std::string anim = "golpe1";
        std::string tinte;
        std::vector<motor::Valor> calce_vara, calce_arco, calce_arco2;  // per figure, the last for the rest
        bool huesos = false;
        // Weapon ("arma", kind and tier) and pause ("pausa", seconds), in the order given.
        std::vector<std::pair<std::string, motor::Valor>> arma_y_pausa;
        std::optional<std::string> looks_json;  // --mirar-look=, the last one
        std::optional<float> cerca;             // distance of the close camera
        float alto = 1.15f;
        std::optional<float> giro;
    };
    static Opciones leer(const motor::Valor& miembros, const std::vector<std::pair<std::string, std::string>>& sw);

    MirarModelo(EscenaHerramientas& e, Opciones op);

    // Where figure i of n stands relative to the hero.
    static glm::vec3 lugar(int i, int n);
    // A fit record "x,y,z,rx,ry,rz[,scale]" as the figure reads it, or null.
    static motor::Valor calce(std::string_view texto, bool con_escala);
    // The tint of figure i: a look to dress it with, or skin and cloth colours.
    struct Tinte {
        motor::Valor look;
        std::optional<motor::Color> piel, ropa;
    };
    static Tinte tinte_de(const std::string& tinte, int i);
    static std::optional<motor::Color> color(std::string_view texto);
    // The bone lines of a mounted figure.
    static std::vector<std::string> lineas_huesos(const std::string& modelo, Figura& f);

    const std::vector<Figura*>& figuras() const { return _figuras; }

protected:
    void procesar(double delta) override;

private:
    void _armar();
    Figura* _figura(int i, int n);
    EscenaHerramientas& _e;
    Opciones _op;
    EsperaMundo _espera;
    bool _hecho = false;
    std::vector<Figura*> _figuras;
};

}  // namespace velmora
