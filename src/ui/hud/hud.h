// Hud: the heads-up display drawn over the 3D view during play. A node with
// two full-screen layers at order 10 that let every press through: the
// fixed canvas (the own panel with its name, level, life, mana and
// experience bars and the row of status chips under it), redrawn when what
// it shows changes or every 0.2 s, and the per-frame canvas above it, redrawn
// every frame, with everything anchored to the world, in this order: the
// level banner, name plates with their speech bubbles, the gathering bar,
// gesture bubbles, NPC signs, loot labels, the target panel and the floating
// numbers. Other HUD layers (side menu, minimap, overlay, chat) are nodes of
// their own beside it.
//
// The world scene makes it once, at the first map assembly, keeps it across
// map changes and sets its references again at every assembly: the actor
// source, the town's NPC cards, the camera, the loot labels and the hero's
// position. Any of them may be absent: what needs an absent one is skipped
// that frame, silently. The own record is read afresh at every draw (`yo`
// of Ses unless a hook gives another); the bars follow vida_cambio,
// exp_cambio and objetivo_cambio of Bus from creation on.
//
// World labels (name plates and their bubbles, NPC signs, loot labels,
// gestures) give way to the interface: a label whose box would meet one of
// the screen rectangles of `zonas_controles` (the other HUD controls) is not
// drawn, nor one whose point `tapado` says the world hides from the camera.
//
// Lengths written "n e" are n pixels times the HUD scale e = escala_ui of
// Estilo for 1.2 times the canvas height, within 0.72 and 1.6, worked out
// again at the start of every draw. Floating numbers live in a ring of 48
// slots made once (no allocation per number). Ticks are milliseconds of the
// `reloj` hook (the engine's clock by default). Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/color.h"
#include "motor/base/nodo.h"
#include "motor/base/rect.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/hud/fuentes_hud.h"
#include "world/actores/botin.h"
#include "world/actores/vecinos.h"

namespace motor {
class Camara3D;
class Capa;
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class Bus;
class CamaraJuego;

class Hud : public motor::Nodo, public NumerosFlotantes {
public:
    using Color = motor::Color;
    using Rect = motor::Rect;

    static constexpr int ORDEN = 10;
    static constexpr double REDIBUJO_FIJO = 0.2;
    static constexpr int MAX_NUMEROS = 48;
    static constexpr float SUBE = 58.0f;
    static constexpr double DURA = 1.15;
    static constexpr double NIVEL_DURA = 2.8;
    static constexpr std::int64_t GESTO_DURA = 3200;

    // A buff the server names: shown name, detail ("%d" the percent; none), colour.
    struct Efecto {
        std::string_view clave, nombre, detalle;
        Color color;
    };
    static std::span<const Efecto> EFECTOS();
    static const Efecto* efecto(std::string_view clave);

    // NPC roles: the caption (OFICIOS) and the symbol (SIMBOLOS) of a role.
    struct Simbolo {
        std::string_view icono;
        bool con_disco;  // drawn small on a disc of this colour
        Color disco;
    };
    // The caption of a role; empty for a role without one.
    static std::string_view oficio(std::string_view rol);
    static const Simbolo* simbolo(std::string_view rol);
    // The 20 roles with a caption and a symbol, in the tables' order.
    static std::span<const std::string_view> ROLES();

    // A floating number slot.
    struct FloatingNumber {
        double t = -1.0;  // age in seconds, −1 free
        glm::vec3 pos{0.0f};
        std::string txt;
        Color col;
        float tam = 21.0f;
        bool crit = false;
    };

    // True for a fed state at 0 ms outside a safe zone.
    static bool con_hambre(const motor::Valor& yo);

    Hud();
    ~Hud() override;

    // ---- references, written by the world scene (all optional)
    const ActoresHud* entidades = nullptr;
    const PuebloHud* ciudad = nullptr;
    motor::Ref<CamaraJuego> camara;             // let go of when the camera is freed
    const motor::Camara3D* camara3d = nullptr;  // used while `camara` is absent (tools, tests)
    std::function<std::vector<Botin::Cartel>()> carteles;
    std::function<std::optional<glm::vec3>()> pos_heroe;
    // Screen rectangles of the other HUD controls, read once per frame (none: no control).
    std::function<std::vector<Rect>()> zonas_controles;
    // True when the world stands between the camera and the point (none: never).
    std::function<bool(glm::vec3)> tapado;

    // ---- hooks of the services (defaults: Ses, the engine's clock, none)
    std::function<const motor::Valor*()> yo;
    std::function<std::int64_t()> ahora_srv;
    std::function<std::int64_t()> reloj;
    // The shown name of a title code (by default the code as words).
    std::function<std::string(std::string_view)> nombre_titulo;
    // Draws a gesture's picture: canvas, key, centre, radius, alpha, age in s.
    using DibujoGesto = std::function<void(motor::Lienzo&, std::string_view, glm::vec2, float, float, double)>;
    DibujoGesto dibujar_gesto;
    // The banner's font (by default fonts/cinzel.woff2 at weight 700 through Carga).
    std::function<motor::FuentePtr()> fuente_titulo;

    // ---- gathering, written by the plant gathering
    float recoleccion = -1.0f;
    std::string recoleccion_txt;

    // ---- operations
    void numero(const glm::vec3& pos, std::string_view texto, bool critico, std::string_view tipo) override;
    void subir_nivel(int n, int evo);
    void decir_sobre(std::int64_t id, std::string_view texto, double segundos = 6.0);
    void gesto_sobre(std::int64_t id, std::string_view g);
    Rect rect_propio() const;

    // The Bus signals (connected at creation when Bus runs; tests call them).
    void conectar(Bus& bus);
    void vida_cambio(int hp, int hp_max, int mp, int mp_max);
    void exp_cambio(std::int64_t exp, std::int64_t necesita);
    void objetivo_cambio(std::int64_t id) { _blanco = id; }

    // The frame step (the tree calls it).
    void paso(double dt);

    // ---- read back (the world scene, tests)
    motor::Capa& capa_fija() { return *_fijo; }
    motor::Capa& capa_cuadro() { return *_cuadro; }
    float vida() const { return _vida; }
    float mana() const { return _mana; }
    float exp() const { return _exp; }
    float vida_suave() const { return _vida_suave; }
    std::int64_t blanco() const { return _blanco; }
    const FloatingNumber& numero_en(int i) const { return _numeros[static_cast<std::size_t>(i)]; }
    int prox_numero() const { return _prox_numero; }
    double reloj_nivel() const { return _nivel_t; }
    int nivel_banner() const { return _nivel_n; }
    int etapa_banner() const { return _nivel_evo; }
    float escala() const { return _escala; }
    std::size_t dichos() const { return _dichos.size(); }
    std::size_t gestos() const { return _gestos.size(); }
    int redibujos_fijos() const { return _redibujos_fijo; }

protected:
    void procesar(double delta) override { paso(delta); }

private:
    struct Dicho {
        std::string txt;
        std::int64_t fin = 0;
    };
    struct Gesto {
        std::string g;
        std::int64_t desde = 0;
    };
    struct Firma {
        float vida = -1, mana = -1, exp = -1, suave = -1;
        std::int64_t nivel = 0, hp = 0;
        std::string nombre;
        bool operator==(const Firma&) const = default;
    };

    // canvases
    void _dibujar_fijo(motor::Lienzo& l);
    void _dibujar_cuadro(motor::Lienzo& l);
    Firma _firma() const;
    // own panel and chips (hud.cpp)
    void _caja(motor::Lienzo& l, const Rect& r, bool vivo) const;
    void _propio(motor::Lienzo& l, const motor::Valor& yo);
    Color _color_vida(const motor::Valor& yo) const;
    void _chips(motor::Lienzo& l, const motor::Valor& yo, glm::vec2 desde);
    float _chip(motor::Lienzo& l, glm::vec2 p, std::string_view txt, const Color& col, const Color& fondo,
                bool comida) const;
    void _blanco_panel(motor::Lienzo& l);
    // numbers and banner (hud_numeros.cpp)
    void _numeros_dibujar(motor::Lienzo& l, const motor::Camara3D& cam);
    void _banner(motor::Lienzo& l);
    // plates, bubbles, loot labels (hud_rotulos.cpp)
    void _placas(motor::Lienzo& l, const motor::Camara3D& cam);
    void _burbuja(motor::Lienzo& l, glm::vec2 p, const std::string& txt);
    void _carteles(motor::Lienzo& l, const motor::Camara3D& cam);
    // NPC signs (hud_letreros.cpp)
    void _letreros(motor::Lienzo& l, const motor::Camara3D& cam);
    void _simbolo(motor::Lienzo& l, glm::vec2 c, float R, std::string_view rol, float a);
    void _cinta(motor::Lienzo& l, glm::vec2 c, std::string_view txt, int tf, float a);
    std::shared_ptr<motor::Textura> _icono(std::string_view nombre);
    // gestures and gathering (hud_gestos.cpp)
    void _dibujar_gestos(motor::Lienzo& l, const motor::Camara3D& cam);
    void _recoleccion(motor::Lienzo& l, const motor::Camara3D& cam);

    const motor::Camara3D* _cam() const;
    const motor::Valor* _yo() const;
    std::int64_t _ahora() const;
    bool _proyectar(const motor::Camara3D& cam, glm::vec3 p, glm::vec2& out) const;
    // True when a world label's box meets a control of this frame.
    bool _sobre_controles(const Rect& caja) const;
    bool _sobre_propio(const Rect& caja) const;  // over the own panel or its first row of chips
    bool _tapado(glm::vec3 p) const { return tapado && tapado(p); }

    motor::Capa* _fijo = nullptr;
    motor::Capa* _cuadro = nullptr;
    motor::FuentePtr _fuente;
    motor::FuentePtr _fuente_nivel;
    glm::vec2 _tam{0.0f};
    float _escala = 1.0f;
    std::vector<Rect> _zonas;  // zonas_controles of this frame
    Rect _zona_propia;         // the own panel and its first row of chips, this frame

    float _vida = 1.0f, _mana = 1.0f, _exp = 0.0f, _vida_suave = 1.0f;
    std::int64_t _blanco = 0;
    Firma _firma_fija;
    double _desde_fijo = 0.0;
    int _redibujos_fijo = 0;
    std::int64_t _pr_visto = 0, _pr_tick = 0;
    double _dt = 0.0;

    std::array<FloatingNumber, MAX_NUMEROS> _numeros;
    int _prox_numero = 0;
    double _nivel_t = -1.0;
    int _nivel_n = 0, _nivel_evo = 0;

    std::map<std::int64_t, Dicho> _dichos;
    std::map<std::int64_t, Gesto> _gestos;
    std::unordered_map<std::string, std::shared_ptr<motor::Textura>> _iconos;
};

}  // namespace velmora
