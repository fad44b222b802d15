// The HUD's folder (src/ui/hud/) holds the elements drawn over the world
// while the player plays. The elements of this file group are standalone
// layers: the side menu (MenuLateral), the minimap (Minimapa), the world
// overlay (Cartel), the chat (Chat) and the new-version notice
// (AvisoVersion). Each draws on its own layer at its own order and is made,
// fed and hung in the tree by the world scene; none reaches for another
// except through what the world scene hands it. They may include the
// engine, the core services, the network, the catalogue, the world's lower
// parts and the interface framework (ui/marco); never the panels or the
// world scene.
//
// MenuLateral: the round menu button at the top right corner and the panel
// of 18 screen buttons that folds out to its left (4 columns, 5 rows).
// Choosing a button closes the panel and emits `apretado` with the
// button's id; the world scene opens that screen (until the screens exist
// it logs the press). Badges on the menu button and on the buttons say
// that something waits: unspent points, a daily reward, a duel to play,
// the counters of the own record's `pend`.
//
// Layout: the scale e is escala_ui of the screen height within 0.6..1.5;
// it and every rectangle are worked out at creation and again whenever the
// screen size changes, and `medido` goes out after each layout (the minimap
// places itself again). Drawing happens only on change, and about 12 times
// a second while a badge is up (the badges move).
//
// Presses come from the interface phase (layers above, panels, have had
// them first): Escape closes the open panel; the menu button toggles it;
// while open, a press on a button chooses it (the first in table order
// whose hit circle holds the point), any other press closes it; every
// press that the menu acts on is consumed, releases never are. ocupa()
// tells the minimap and the zoom buttons, which see presses earlier, which
// points to leave alone. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"

namespace velmora {

class MenuLateral : public motor::Capa {
public:
    using Rect = motor::Rect;
    static constexpr int ORDEN = 12;
    static constexpr int COLUMNAS = 4;
    static constexpr double LATIDO = 0.083;                    // s between badge redraws
    static constexpr std::int64_t MAX_CUENTA = 1'000'000'000;  // a badge counter beyond this counts as this

    struct Boton {
        const char* id;
        const char* rotulo;
        const char* icono;
    };
    static const std::array<Boton, 18> BOTONES;

    MenuLateral();

    // A button of the panel was chosen: its id.
    motor::Senal<const std::string&> apretado;
    // After every layout.
    motor::Senal<> medido;

    // ---- badge state (the world scene passes it on every snapshot)
    void avisar_puntos(int n);
    void avisar_pend(const motor::Valor& d);
    void avisar_diario(bool si);
    void avisar_duelos(bool si);

    bool ocupa(glm::vec2 pos) const;
    void plegar();
    bool abierto() const { return _abierto; }
    // The width the menu takes from the screen's right edge.
    float ancho_ocupado() const { return _ancho_ocupado; }

    // Lays the menu out for a screen size (creation and size changes call it).
    void medir(glm::vec2 pantalla);

    // ---- read by tests and the guided tour
    float escala() const { return _e; }
    const Rect& rect_boton() const { return _boton; }
    const Rect& rect_panel() const { return _panel; }
    glm::vec2 centro_boton(std::size_t i) const;
    const std::map<std::string, std::string, std::less<>>& pend() const { return _pend; }
    int puntos() const { return _puntos; }
    // The badge text of the closed menu button ("" for none).
    std::string insignia_menu() const;
    // The badge text of a panel button ("" for none).
    std::string insignia_de(std::string_view id) const;
    const std::string& apretado_ahora() const { return _apretado; }
    int redibujos() const { return _redibujos; }

    // The frame step and the press handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }
    void procesar(double delta) override { paso(delta); }

private:
    bool _con_insignias() const;
    void _dibujar_boton_menu(motor::Lienzo& l);
    void _dibujar_panel(motor::Lienzo& l);
    void _pulsar(glm::vec2 p);

    motor::FuentePtr _fuente;
    glm::vec2 _tam{0, 0};
    float _e = 1.0f;
    Rect _boton, _panel;
    float _ancho_ocupado = 0;
    bool _abierto = false;
    int _puntos = 0;
    bool _diario = false;
    bool _duelos = false;
    std::map<std::string, std::string, std::less<>> _pend;
    std::string _apretado;
    double _latido = 0;
    int _redibujos = 0;
};

}  // namespace velmora
