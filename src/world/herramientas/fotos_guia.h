// FotosGuia (--fotos-guia=<list>|<folder>): the guide's portraits. For each
// entry of the list file's lists, in the order n (NPC roles), c (classes at
// their four stages), x (models; "oro:" makes them golden), s (armour sets),
// v (free views), cabezas (head shots from two sides) and m (monsters), one
// figure stands alone in the studio, framed by its skeleton (or by its
// meshes when the first picture is nearly empty or nearly full), and is
// written as lossy WebP under <folder>/<list>/<name>.webp. The folder is
// `guia` of the user data folder unless given. Logs "[fotos-guia] sin
// modelo: <name>" for each entry skipped and "[fotos-guia] listo: %d
// imágenes en %s" at the end.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/caja_ejes.h"
#include "world/herramientas/taller_fotos.h"

namespace velmora {

class Figura;

class FotosGuia : public TallerFotos {
public:
    static constexpr double GIRO = -25.0;  // the default turn, which stands for -30

    // One picture to take.
    struct Foto {
        std::string modelo, receta = "personaje";
        glm::ivec2 tam{200, 240};
        std::string salida;  // "c/knight_2" (without .webp)
        motor::Valor datos;  // the look to dress with, or a monster's data
        bool espalda = false;
        double giro = GIRO;
        double factor = 1.0;
    };
    struct Cabeza {
        std::string modelo = "persona_h", n = "x";
        motor::Valor look;
    };

    FotosGuia(EscenaHerramientas& e, std::string lista_json, SalidaHerramienta salida);

    // The look of a class record at a stage.
    static motor::Valor look_de_clase(const motor::Valor& registro, int etapa);
    static motor::Valor look_de_set(const motor::Valor& registro);
    // The figure's turn in degrees.
    static double giro_figura(bool espalda, double giro);
    // The pictures of a list file, in order, and its head records.
    static std::vector<Foto> fotos(const motor::Valor& lista, std::vector<Cabeza>* cabezas = nullptr);
    // The framed size and camera distance for a box.
    struct Encuadre {
        glm::vec3 desde, mira;
    };
    static Encuadre encuadrar(const motor::CajaEjes& caja, glm::ivec2 tam, double factor);
    static motor::CajaEjes caja_esqueleto(Figura& f, bool* ok);
    static motor::CajaEjes caja_mallas(motor::Nodo& n);
    static bool tamano_fijo(std::string_view modelo, glm::vec2* medida = nullptr);

protected:
    const char* _etiqueta() const override { return "fotos-guia"; }
    bool _leer(const motor::Valor& lista) override;
    void _preparar(motor::Estudio& estudio) override;
    std::string _cierre() const override;

private:
    void _foto(const Foto& f);
    void _cabeza(const Cabeza& c);
    void _lado(const Cabeza& c, bool a);
    void _encuadrar_y_tomar(const Foto& f, bool por_mallas);
    Figura* _nueva_figura(const std::string& modelo, const std::string& receta);
    Figura* _fig = nullptr;
    int _hechas = 0;
};

}  // namespace velmora
