// Chat: the chat log at the bottom left of the world and its one-line
// input. It shows what players say, by channel ("mapa", "clan", "party",
// "grito", "privado") and the game's own lines ("sistema"), each handed in
// by the world scene and other components (llego, aviso); it reads no
// snapshot and sends nothing itself: a typed line leaves through
// `enviar_pedido`, which the world scene posts to the server.
//
// Closed, it shows the last 4 lines over the joystick under a bar "tocá
// para hablar", and every line goes for good after 30 s (fading over its
// last 3 s); open, the last 12 lines on a panel with the input line under
// them, and nothing expires. The log keeps at most 60 lines. The chat's
// clock is the seconds since it was made, advanced by each frame's time.
//
// Layers: the log at order 8 (a full-screen canvas that lets presses
// through), the input line a text field at order 9 (at most 140
// characters, taken without surrounding blanks when sent). Keys come from
// the unhandled phase: Enter opens, Escape closes; a press on the closed
// bar opens. Main thread only.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "world/actores/vecinos.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class Chat : public motor::Capa, public AvisosChat {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN = 8;
    static constexpr std::size_t MAX_LINEAS = 60;
    static constexpr std::size_t VISIBLES_CERRADO = 4;
    static constexpr std::size_t VISIBLES_ABIERTO = 12;
    static constexpr double DURA_CERRADO = 30.0;
    static constexpr double DESVANECE = 3.0;
    static constexpr std::size_t MAX_CARACTERES = 140;
    static constexpr const char* MARCADOR = "decir algo…   (# clan, @ party, ! a todos)";

    struct Linea {
        double t = 0;
        std::string quien;
        std::string texto;
        std::string canal;
    };
    struct Canal {
        const char* nombre;
        Color color;
    };
    static const std::array<Canal, 6> COLORES;
    // The colour of a channel ("mapa"'s for a channel not in the table).
    static Color color_de(std::string_view canal);
    // The channel and speaker of an incoming ChatLine record.
    static Linea de_registro(const motor::Valor& d);

    Chat();
    ~Chat() override;

    // ---- lines
    void llego(const motor::Valor& d);
    void aviso(std::string_view texto) override;
    void agregar(std::string quien, std::string texto, std::string canal);

    // ---- open and close
    void escribir_a(std::string_view nombre);
    void abrir();
    void cerrar();
    void alternar();
    bool abierto() const { return _abierto; }

    // A line typed and sent (taken without surrounding blanks, never empty).
    motor::Senal<const std::string&> enviar_pedido;
    // The joystick's height above the bottom edge (the world scene hands it over); empty: 0.
    std::function<float()> alto_joystick;

    // ---- read by tests and the world scene
    const std::deque<Linea>& lineas() const { return _lineas; }
    double reloj() const { return _reloj; }
    motor::CampoTexto& campo() { return *_campo; }
    float escala() const { return _s; }
    // The closed log's bar (where a press opens the chat).
    const Rect& barra() const { return _barra; }
    // Where the log's lines stand: over its bar while closed, the open log's box
    // while typing (what the HUD keeps clear of its labels and status line).
    Rect zona_lineas() const;
    // The base line of the log for the screen last drawn.
    float base() const { return _base; }

    // The frame step and the key / press handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);
    // Lays the input line out for a screen size.
    void medir(glm::vec2 pantalla);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso(delta); }
    void entrada_sin_manejar(motor::Evento& e) override { tomar(e); }

private:
    void _enviado(const std::string& texto);
    void _dibujar_linea(motor::Lienzo& l, const Linea& ln, glm::vec2 pos, float alfa);

    motor::FuentePtr _fuente;
    motor::CampoTexto* _campo = nullptr;
    std::deque<Linea> _lineas;
    double _reloj = 0;
    bool _abierto = false;
    glm::vec2 _tam{0, 0};
    float _s = 1.0f;
    float _base = 0;
    Rect _barra;
    Rect _caja_abierta;  // the open log's box at the last drawing (empty while closed)
};

}  // namespace velmora
