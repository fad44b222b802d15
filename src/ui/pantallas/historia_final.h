// EscenasFinal: the later scenes of the welcome story. "h3": a violet rift
// tears open in a void sky with a whirl, the six bosses rise as dark
// silhouettes and bolts strike after 1.6 s; "h3c": a burning city of seeded
// ruins under smoke, ash and sparks, a flag and the dragon's eight-frame
// flight with its wing beats; "h3d": the land of seed 5 with its mountains,
// a turning compass and the eleven places of the prophecy lighting from
// 0.7 s every 0.32 s with their routes from the town; "h4": the black
// clears in 1.6 s and the world shows; "h5": the final title with the
// hero's name and class over a low flame. Same shape as EscenasInicio: a
// step and a picture per scene on the shared EstadoHistoria; "h5" also
// draws its title on the front canvas.
#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"
#include "ui/pantallas/historia_estado.h"

namespace motor {
class Lienzo;
}

namespace velmora {

class EscenasFinal {
public:
    static constexpr std::string_view JEFES[6] = {"first_king", "void_emperor", "titan", "ice_queen", "lich", "kraken"};
    struct Lugar {
        std::string_view nombre;
        float x, y;
    };
    static const Lugar LUGARES_PROFECIA[11];
    static constexpr double DRAGON_FPS = 9.0;

    static bool paso(EstadoHistoria& s);
    static bool dibujar(EstadoHistoria& s, motor::Lienzo& l);
    // The final title of "h5" at the caption's alpha a (front canvas).
    static void titulo_final(EstadoHistoria& s, motor::Lienzo& l, float a);

    static motor::Rect rect_mapa(const EstadoHistoria& s);
    static glm::vec2 pos_lugar(const EstadoHistoria& s, int i);

private:
    static void _cielo_vacio(EstadoHistoria& s, motor::Lienzo& l);
    static void _remolino(EstadoHistoria& s, motor::Lienzo& l);
    static void _grieta(EstadoHistoria& s, motor::Lienzo& l);
    static void _jefes(EstadoHistoria& s, motor::Lienzo& l);
    static void _ruinas(EstadoHistoria& s, motor::Lienzo& l);
    static void _edificios(EstadoHistoria& s, motor::Lienzo& l, float k);
    static void _dragon(EstadoHistoria& s, motor::Lienzo& l);
    static void _profecia(EstadoHistoria& s, motor::Lienzo& l);
};

}  // namespace velmora
