// Portada: the title screen, the first thing an online player sees. It
// leads through four steps (sign-in, registration, the account's character
// list and the creation of a new character) and draws all of it itself on
// layers at order 20, above the world's 3D view and the panels (15); it is
// not a panel of Pantalla. It checks what the player types and then emits a
// request signal; it never talks to the server. The world scene makes it
// once, connects its signals, sends the requests and answers with decir (a
// notice), poner_personajes (the list) and ir_a (the next step); it shows
// and hides the screen as a whole.
//
// Layers, lowest first: this node (the background, which also swallows the
// presses nothing else took), the drawing canvas (content, faded in and
// slid by the step change and the keyboard lift) and the four text fields.
// The screen reads presses itself in the first input phase, before the
// fields see them; a press that hits no area goes on, so a field under it
// takes the focus. While hidden, or while `tapada` says a panel is shown
// over it, it reads nothing.
//
// Passwords: the password field is masked (it never copies to the
// clipboard); the password travels exactly as typed in entrar_pedido or
// registrar_pedido and is never stored or logged here. The field is emptied
// once the account's list is shown. The last user name is kept in the
// settings (ultimo_usuario of Cfg).
//
// The character steps, the class table, the selectors and the preview panel
// are in portada_personajes.cpp; the background, title and account steps'
// drawing in portada_dibujo.cpp. Developer switches read from `argumentos`:
// "--crear-ax=<look>" and "--crear-solapa=<n>" on entering the creation step.
// Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/catalogo/aspecto.h"
#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"

namespace motor {
class CampoTexto;
class Lienzo;
class LienzoGrabador;
class Textura;
struct Evento;
}  // namespace motor

namespace velmora {

class VistaPrevia;

class Portada : public motor::Capa {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;

    static constexpr int ORDEN = 20;
    static constexpr double FUNDIDO = 0.35;  // s of the fade-in after a step change
    static constexpr float DESLIZ = 18;      // px the content slides up while fading in
    static constexpr double ONDA = 0.45;     // s a ripple lives
    static constexpr double VITRINA = 6.0;   // s each showcase class stays
    static constexpr std::int64_t DOBLE_MS = 450;
    static constexpr double PRESENTACION = 2.6;  // s of the class presentation overlay
    static constexpr int BRASAS = 46;
    // Caption size of a button that names none of its own, and of the tabs:
    // large enough to stay readable (11 px) at the smallest scale, 0.6.
    static constexpr float LETRA_BOTON = 22;
    static constexpr float LETRA_SOLAPA = 19;

    enum class Paso { INGRESO, PERSONAJES, CREAR, REGISTRO };

    // One class of the creation grid.
    struct Clase {
        int id;
        const char* n;  // name
        const char* d;  // line
        int nivel;      // level another character must have; 0 none
        Color c;        // class colour
    };
    static const std::array<Clase, 7> CLASES;
    // A class number missing from the table is shown as class 1.
    static const Clase& clase(int id);
    static const char* arma_clase(int id);
    // The look tabs: label and the parts of their selectors (-1 the sex).
    struct Solapa {
        const char* etiqueta;
        std::vector<int> partes;
    };
    static const std::array<Solapa, 4> SOLAPA_PARTES;
    // Five made-up characters shown by the developer switch "--portada=personajes".
    static motor::Valor de_prueba();

    Portada();
    ~Portada() override;

    // ---- public state
    Paso paso = Paso::INGRESO;
    motor::Valor personajes = motor::Valor::nueva_lista();
    std::string aviso;
    int conectados = 0;
    bool google_ok = false;  // written by the world scene; the screen never reads it

    // ---- requests (handled by the world scene)
    motor::Senal<const std::string&, const std::string&> entrar_pedido;  // user, password
    motor::Senal<const std::string&, const std::string&, const std::string&>
        registrar_pedido;  // user, e-mail, password
    motor::Senal<> google_pedido;
    motor::Senal<> olvide_pedido;
    motor::Senal<> creditos_pedido;
    motor::Senal<std::int64_t> personaje_elegido;
    motor::Senal<const std::string&, int, const std::string&> crear_pedido;  // name, class, look string

    void ir_a(Paso p);
    void decir(std::string_view t);
    void poner_personajes(const motor::Valor& lista);

    // ---- what the owner sets
    std::vector<std::string> argumentos;                     // the user switches (default: the run's own)
    std::function<bool()> tapada;                            // a panel is shown over the screen
    std::function<void(const std::string&, double)> sonido;  // default: Audio of the running game
    std::function<std::int64_t()> reloj_ms;                  // default: the engine's clock
    // Height in window pixels of the on-screen keyboard now shown; default the
    // platform's (none on desktop, so the content never lifts there).
    std::function<float()> alto_teclado;

    // ---- the per-frame step and input (the tree calls them; tests too)
    void paso_cuadro(double dt);
    // Reads one input event as the first input phase does; true when handled.
    bool leer(motor::Evento& e);

    // ---- read by tests and the owner
    const ListaHits& botones() const { return _hits; }
    float escala() const { return _e; }
    const Rect& columna() const { return _col; }
    const Rect& rect_vista() const { return _vista_r; }
    glm::vec2 tam() const { return _tam; }
    motor::CampoTexto& campo_usuario() { return *_usuario; }
    motor::CampoTexto& campo_clave() { return *_clave; }
    motor::CampoTexto& campo_nombre() { return *_nombre; }
    motor::CampoTexto& campo_correo() { return *_correo; }
    VistaPrevia& vista() { return *_vista; }
    motor::Capa& lienzo_contenido() { return *_capa; }
    float subida() const { return _subida; }
    int fila() const { return _fila; }
    int clase_elegida() const { return _clase; }
    int solapa() const { return _solapa; }
    const AppearanceParts& look() const { return _look; }
    int vitrina() const { return _vitrina; }
    double presentacion() const { return _pres_t; }
    // Measures the layout for a screen size (done by the drawing when the size changes).
    void medir(glm::vec2 tam);
    // Draws the content canvas now at this size and gives it (tests: after usar_grabador on it).
    motor::Lienzo& dibujar_contenido(glm::vec2 tam);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso_cuadro(delta); }
    void entrada(motor::Evento& e) override { leer(e); }

private:
    struct Onda {
        glm::vec2 p;
        double edad;
    };

    // portada.cpp
    void _hacer_campos();
    void _colocar_campos();
    void _subir_por_teclado(double dt);
    bool _pulsar(glm::vec2 pantalla);
    void _accion(const std::string& a, const motor::Valor& dato);
    void _confirmar();
    void _registrar();
    void _sonar(const std::string& n, double v);
    std::int64_t _ahora_ms() const;
    motor::CampoTexto* _campo_con_foco() const;

    // portada_dibujo.cpp
    void _dibujar(motor::Lienzo& l);
    void _fondo(motor::Lienzo& l);
    void _titulo(motor::Lienzo& l);
    float _centro_logo(float centro, float ancho) const;
    void _ingreso(motor::Lienzo& l);
    void _registro(motor::Lienzo& l);
    void _boton_google(motor::Lienzo& l, const Rect& r);
    void _pie(motor::Lienzo& l);
    void _boton(motor::Lienzo& l, const Rect& r, std::string_view t, const Color& c, std::string_view accion,
                motor::Valor dato = {}, float tam = LETRA_BOTON);
    void _texto(motor::Lienzo& l, glm::vec2 p, std::string_view t, float tam, const Color& c, bool centrado = false,
                const motor::Fuente* f = nullptr);

    // portada_personajes.cpp
    int _clase_mostrada() const;
    void _dibujar_vista(motor::Lienzo& l);
    void _refrescar_vista();
    void _lista(motor::Lienzo& l);
    void _fila_personaje(motor::Lienzo& l, const Rect& r, int i, float k);
    void _crear(motor::Lienzo& l);
    void _clases(motor::Lienzo& l, float y);
    void _nombre_clase(motor::Lienzo& l, const Rect& r, std::string_view n, const Color& col);
    void _selector(motor::Lienzo& l, const Rect& r, int parte);
    void _overlay_presentacion(motor::Lienzo& l);
    void _preparar_crear();
    void _presentar();
    void _jugar(int i);
    bool _accion_personajes(const std::string& a, const motor::Valor& dato);
    void _paso_aspecto(int parte, int paso);
    bool _gestos_vista(motor::Evento& e, glm::vec2 local);

    // ---- layers and controls (children)
    motor::Capa* _capa = nullptr;
    motor::CampoTexto* _usuario = nullptr;
    motor::CampoTexto* _clave = nullptr;
    motor::CampoTexto* _nombre = nullptr;
    motor::CampoTexto* _correo = nullptr;
    VistaPrevia* _vista = nullptr;

    // ---- clocks, layout and input
    double _reloj = 0, _reloj_paso = 0;
    float _e = 1;
    glm::vec2 _tam{0, 0};
    Rect _col, _vista_r;
    ListaHits _hits;
    std::vector<Onda> _ondas;
    float _subida = 0;
    float _opacidad = 1;
    int _vitrina = 0;
    double _vitrina_t = 0;

    // ---- art (loaded on first use)
    bool _arte = false;
    std::shared_ptr<motor::Textura> _llama, _logo, _halo;
    motor::FuentePtr _fuente, _letra_titulo;

    // ---- character steps
    int _fila = 0;
    int _clase = 1;
    AppearanceParts _look{};
    int _solapa = 0;
    int _toque_fila = -1;
    std::int64_t _toque_ms = 0;
    std::string _clave_vista;
    double _pres_t = -1;
    bool _girando = false;
    bool _cara_larga = false;  // "--crear-solapa=" of 2 or more: a long face close-up
};

}  // namespace velmora
