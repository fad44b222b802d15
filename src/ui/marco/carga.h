// Carga: the loading screen that covers the world while a map is built: a
// slideshow of background pictures with a slow zoom and cross-fades, rising
// embers, the animated logo, a status line, a progress bar and rotating
// tips. A layer at order 100 that takes every press while shown (its fade
// included). Progress is the count of terrain chunks built, read through an
// injected ConteoTrozos (the world scene hands in its terrain's counts);
// the screen releases (signal `listo`) once MIN_TROZOS chunks, or all the
// map has, are built and what else it was told to wait for is done (the
// world's first draws), or ESPERA_MAX seconds after the start once a terrain
// is set, then fades out in 0.45 s and hides. A new empezar() during the
// fade cancels it and keeps the screen up for the new build.
//
// The world scene makes one instance, shows and hides it directly (hidden
// and stopped while the title screen is up), sets the terrain before
// empezar(), and shows its progress messages with decir(). The per-frame
// step runs while the game is paused. Developer switch "--foto-carga=S":
// the screen only redraws and, S seconds in, saves foto.png in the user
// data folder and quits, never releasing.
//
// Its static drawing services are shared with the start-up scene, the
// title screen and others: the interface fonts at a weight, the soft glow
// picture, the animated game logo and the names of the background pictures.
// Missing art is skipped piece by piece (no pictures: the dark fill; no
// title picture: the title text; no fonts: the default font).
//
// Of the background pictures only the one on screen and the next are held
// decoded: the next is asked for in the background when its turn comes near
// (waited for if still pending when it starts to fade in), the one that
// went off screen is let go, and all are let go when the screen hides.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/plataforma/imagen.h"

namespace motor {
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class Terreno;

class Carga : public motor::Capa {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;

    static constexpr int ORDEN = 100;
    static constexpr int MIN_TROZOS = 6;
    static constexpr double ESPERA_MAX = 25.0;
    static constexpr double POR_FONDO = 7.0;
    static constexpr double POR_CONSEJO = 5.0;
    static constexpr double DESVANECER = 0.45;
    static constexpr int BRASAS = 18;
    static constexpr const char* PREPARANDO = "Preparando el mundo…";

    // Background pictures, in order; the picture of a name is
    // ui_iconos/fondos/<name>.jpg, and FONDO_UNICO stands in when none exists.
    static constexpr std::array<const char*, 5> FONDOS = {"jefe", "volcan", "nieve", "montura", "ciudad"};
    static constexpr const char* FONDO_UNICO = "ui_iconos/fondo_carga.jpg";
    static std::string ruta_fondo(std::string_view nombre);
    // The tips, shown POR_CONSEJO seconds each in this order.
    static const std::vector<std::string>& consejos();

    // The font file at `ruta` with its "wght" axis set to `peso` (and the
    // interface's fall-back fonts after it), cached; none when there is no
    // such file.
    static motor::FuentePtr letra(std::string_view ruta, int peso);

    // A soft white glow, 128 × 128: opaque at the centre, alpha 0.35 at 0.4 of
    // the radius (half the side), transparent at the radius and beyond. Made
    // on the first call, the same picture afterwards.
    static TexturaPtr halo();
    static const motor::Imagen& imagen_halo();

    // Draws the animated logo for `t` seconds since it appeared, centred on
    // `centro`, the title picture `ancho` wide; gives the y of the title's
    // bottom edge, or 0 (drawing nothing) without a title picture.
    static float dibujar_logo(motor::Lienzo& lienzo, const TexturaPtr& llama, const TexturaPtr& titulo,
                              const TexturaPtr& halo, double t, glm::vec2 centro, float ancho);

    // ---- the screen
    // What the screen reads of the terrain: chunks built and placed so far,
    // and the chunks of the whole map (at least 1). Both on the main thread.
    struct ConteoTrozos {
        std::function<int()> cuantos;
        std::function<int()> total;
    };

    Carga();
    ~Carga() override;

    void poner_terreno(ConteoTrozos c);
    // The counts of the world's terrain (none once that terrain is freed).
    void poner_terreno(Terreno& t);
    void quitar_terreno();
    // Besides the chunks, the release waits for `hecho` to be true (none: nothing else).
    void poner_espera(std::function<bool()> hecho);
    bool con_terreno() const { return static_cast<bool>(_trozos.cuantos); }

    // Starts waiting for the terrain; only keeps running when shown and not yet released.
    void empezar();
    void decir(std::string_view t);
    // Emitted once per start when the screen releases the world (hides Nodo::listo on purpose).
    motor::Senal<> listo;

    // The per-frame step (also called by the tree, pause or not).
    void paso(double delta);

    const std::string& estado() const { return _estado; }
    float progreso() const { return _progreso; }
    double tiempo() const { return _t; }
    bool liberada() const { return _liberada; }
    // Background pictures held decoded now (at most the one on screen and the next).
    std::size_t fotos_en_memoria() const;
    bool desvaneciendo() const { return _desvanecer >= 0; }
    // The tip shown at time t and its opacity.
    static int consejo_en(double t);
    static float opacidad_consejo(double t);

    // "--foto-carga=S" of the user switches (0: none, also for a bad number).
    static double leer_foto_carga(const std::vector<std::string>& argumentos);
    // Puts S in place of the switch (tests); read once otherwise, on the first step.
    void poner_foto_carga(double s);
    // What the switch does at S seconds: by default, save foto.png once the frame is drawn, then quit.
    std::function<void()> sacar_foto;

protected:
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override;

private:
    struct Brasa {
        float x, y, velocidad, tam, fase;
    };
    void _cargar_arte();
    void _dibujar_fondos(motor::Lienzo& l, glm::vec2 tam);
    void _dibujar_foto(motor::Lienzo& l, glm::vec2 tam, std::size_t i, double edad, float alfa);
    void _dibujar_brasas(motor::Lienzo& l, glm::vec2 tam, float e);
    float _dibujar_logo(motor::Lienzo& l, glm::vec2 tam, float e);
    void _dibujar_pie(motor::Lienzo& l, glm::vec2 tam, float e, float abajo);
    void _liberar();
    void _foto_por_defecto();
    // Background `i`: its picture, loaded now when not held; asked for in the
    // background; and every picture let go but the two given.
    const TexturaPtr& _foto(std::size_t i);
    void _pedir_foto(std::size_t i);
    void _soltar_fotos(std::size_t salvo_a, std::size_t salvo_b);

    ConteoTrozos _trozos;
    std::function<bool()> _espera;
    std::string _estado = PREPARANDO;
    float _progreso = 0;
    double _t = 0;
    bool _liberada = false;
    double _desvanecer = -1;  // seconds into the fade; -1 when none runs
    bool _foto_leida = false;
    double _foto_s = 0;
    bool _foto_hecha = false;

    bool _arte_listo = false;
    std::vector<std::string> _rutas_fotos;  // the background pictures that exist, in order
    std::vector<TexturaPtr> _fotos;         // per path: held while on screen or next
    std::size_t _primera = 0;
    TexturaPtr _llama, _titulo, _halo;
    motor::FuentePtr _letra600, _letra500;
    std::vector<Brasa> _brasas;
};

}  // namespace velmora
