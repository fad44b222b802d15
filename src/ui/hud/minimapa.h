// Minimapa: where the hero is. A small square map at the top right, beside
// the side menu, centred on the hero and turned with the camera's `giro` so
// that the camera's view points up, with markers (town NPCs, monsters,
// players, party and clan members, ripe plants, the clan's call, the guide
// destination), a compass and the hero's arrow; above it the players
// online, under it the party and clan members on other maps. A tap on it
// (or Tab) opens the full map, north up over the whole screen; a tap on a
// place of the full map emits `ir_a` with that tile, a tap outside only
// closes it.
//
// The picture is one pixel per tile, RGB8, made by armar() from the
// terrain's tiles as shown (casilla_vista) and the theme's grass; it
// becomes a texture on the first drawing with a GL context. Without a
// terrain, or with a size of 0, nothing is drawn and taps pass through.
//
// One layer: order 5 while the small map shows, 14 while the full map does
// (the small map's part is clipped to its square). It redraws every 0.2 s;
// markers are gathered on each redraw, from hooks the world scene fills
// (the actors, the town's NPC figures, the plants) and from the own record
// of Ses (party and clan). Taps come in the first input phase, before the
// interface controls; presses the side menu claims (ocupa) are left alone.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"

namespace motor {
class Nodo3D;
class Textura;
}  // namespace motor

namespace velmora {

class CamaraJuego;
class MenuLateral;
class Terreno;
struct ThemeColours;

class Minimapa : public motor::Capa {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN_PEQUENO = 5;
    static constexpr int ORDEN_GRANDE = 14;
    static constexpr float LADO = 170;
    static constexpr float CASILLAS_VISTAS = 44.0f;
    static constexpr double REFRESCO = 0.2;

    // A point marker: tile units (world x and z), colour, radius (× scale).
    struct Marcador {
        glm::vec2 p{0, 0};
        Color color;
        float radio = 2.4f;
        bool escondido = false;  // the hidden courier: kept on the small map's edge
    };
    // What the world scene hands over of a town NPC figure and of a live actor.
    struct Npc {
        glm::vec2 p{0, 0};
        std::string rol;
    };
    struct Actor {
        glm::vec2 p{0, 0};  // latest server position (x, z)
        bool mob = false;
        bool muriendo = false;
        motor::Valor d;  // latest snapshot record
    };
    // A party or clan member from the own record.
    struct Miembro {
        std::string nombre;
        std::string mapa;
        glm::vec2 p{0, 0};   // tile centre
        bool grupo = false;  // party (else clan)
    };

    Minimapa();
    ~Minimapa() override;

    // ---- set by the world scene
    motor::Ref<CamaraJuego> camara;
    motor::Ref<motor::Nodo3D> heroe;
    motor::Ref<MenuLateral> menu;
    std::string mapa_actual;
    glm::vec2 destino{-1, -1};
    std::function<std::vector<Npc>()> npcs;
    std::function<std::vector<Actor>()> actores;
    // Ripe plants: (tile, ready) pairs; empty while the plants are not loaded.
    std::function<std::vector<std::pair<glm::ivec2, bool>>()> plantas;
    // Map id → name (empty: the id as a name).
    std::function<std::string(const std::string&)> nombre_mapa;
    // The own record and the players online (empty: Ses of the running game).
    std::function<motor::Valor()> yo;
    std::function<std::int64_t()> conectados;
    // True while a layer above takes every press (the new-version prompt, the
    // loading screen): taps are left alone then, though this layer sees input first.
    std::function<bool()> tapado;
    // The monotonic clock in ms the markers pulse with (empty: the engine's).
    std::function<std::int64_t()> reloj_ms;

    // Builds the picture from a terrain and its theme (nullptr: the default grass).
    void armar(const Terreno* t, const ThemeColours* tema);
    // Works the squares out again for a screen size (the menu's `medido` and size changes).
    void medir(glm::vec2 pantalla);
    void medir();

    Rect rect() const { return _pequeno; }
    bool grande() const { return _grande; }
    bool abierto() const { return _grande; }
    void abrir_grande(bool si);

    // A tile tapped on the full map.
    motor::Senal<glm::ivec2> ir_a;

    // ---- read by tests
    int ancho() const { return _ancho; }
    int alto() const { return _alto; }
    const std::vector<std::uint8_t>& imagen() const { return _bytes; }
    float escala() const { return _s; }
    const Rect& rect_grande() const { return _cuadro_grande; }
    // The full map's picture rectangle and its screen units per tile.
    Rect rect_imagen() const;
    float k_grande() const;
    // The turn of the small map (the camera's giro; 0 without a camera).
    float giro() const;
    std::vector<Marcador> marcadores() const;
    std::vector<Miembro> miembros() const;
    // Where a marker lands on the small map (screen pixels), and whether it shows there.
    glm::vec2 en_pequeno(glm::vec2 p) const;
    bool dentro_pequeno(glm::vec2 p, float margen) const;
    static Color color_casilla(int codigo, const Color& pasto_srgb);

    // The frame step and the tap handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso(delta); }
    void entrada(motor::Evento& e) override { tomar(e); }

private:
    // minimapa_dibujo.cpp
    void _dibujar_pequeno(motor::Lienzo& l);
    void _alrededor(motor::Lienzo& l);
    void _dibujar_grande(motor::Lienzo& l);
    void _brujula(motor::Lienzo& l, glm::vec2 c, float r, float a);
    void _flecha(motor::Lienzo& l, glm::vec2 c, float tam, glm::vec2 dir);
    void _estrella(motor::Lienzo& l, glm::vec2 c, float r);
    void _bandera(motor::Lienzo& l, glm::vec2 c, float tam);
    void _miembro(motor::Lienzo& l, glm::vec2 c, float r, const Miembro& m);
    glm::vec2 _al_borde(glm::vec2 off, float limite) const;
    glm::vec2 _frente_heroe() const;
    glm::vec2 _pos_heroe() const;
    motor::Valor _yo() const;
    std::string _nombre_mapa(const std::string& id) const;
    double _pulso() const;

    motor::FuentePtr _fuente;
    std::vector<std::uint8_t> _bytes;
    int _ancho = 0, _alto = 0;
    std::shared_ptr<motor::Textura> _textura;
    bool _textura_vieja = false;
    glm::vec2 _tam{0, 0};
    float _s = 1.0f;
    Rect _pequeno, _cuadro_grande;
    bool _grande = false;
    double _refresco = 0;
};

}  // namespace velmora
