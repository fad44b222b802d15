// MediosHistoria: the means every scene of the welcome story shares — the
// embers (steady emitters, the rain, bursts, their motion and drawing), the
// jagged line, the night sky with its 140 stars and hills, the glow rings
// around the flame, the placing of the fire rectangle, and a portrait
// shown inside a round medallion. The steady
// emitters and the rain add nothing while more than 320 embers live; bursts
// always add. At the low graphics level the steady emitters run at half
// rate. Everything works on the shared EstadoHistoria; nothing is kept here.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/color.h"
#include "ui/pantallas/historia_estado.h"

namespace motor {
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class MediosHistoria {
public:
    // The 140 stars of seed 7.
    static std::vector<Estrella> estrellas();
    // How many new items a rate gives this frame (the fraction by chance).
    static int cuantas(EstadoHistoria& s, double tasa);
    static void emitir(EstadoHistoria& s, double tasa, glm::vec2 c, glm::vec2 dispersion, glm::vec2 vel,
                       const motor::Color& color);
    static void lluvia(EstadoHistoria& s, double tasa);
    static void agregar(EstadoHistoria& s, const Brasa& b) { s.brasas.push_back(b); }
    static void mover_brasas(EstadoHistoria& s);
    static void dibujar_brasas(const EstadoHistoria& s, motor::Lienzo& l);
    // n + 1 points from a to b, the same for the same arguments.
    static std::vector<glm::vec2> quebrada(glm::vec2 a, glm::vec2 b, int n, float amplitud, float semilla);
    static void cielo(const EstadoHistoria& s, motor::Lienzo& l, float alfa);
    static void anillos(const EstadoHistoria& s, motor::Lienzo& l);
    // The fire rectangle of the scene, shaken; called at the end of every step.
    static void poner_fuego(EstadoHistoria& s);
    // A thin triangle from `o` with its middle at angle `a`, `ancho` radians wide and `largo` long.
    static void rayo_luz(motor::Lienzo& l, glm::vec2 o, float a, float ancho, float largo, const motor::Color& c);
    // The picture placed as textura_region(destino, origen) places it (origen
    // in texels), seen only inside the disc (centro, radio): where the disc
    // reaches past `destino` the picture goes on (clamped at its edges), so
    // the medallion is filled and nothing sticks out of its rim.
    static void retrato_en_disco(motor::Lienzo& l, const std::shared_ptr<motor::Textura>& t, const motor::Rect& destino,
                                 const motor::Rect& origen, glm::vec2 centro, float radio, const motor::Color& tinte);
};

}  // namespace velmora
