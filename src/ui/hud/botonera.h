// Botonera: the cluster of round action buttons at the bottom right during
// play: attack, three power slots, pick-up, bag, three potions, food, the
// fighting assistant, the powers panel, the mount, the mount's charge and
// the PK mode. A layer at order 6. It decides nothing: other components say
// what each button shows through its state tables (enabled, reason, hidden,
// picture, count, switched on, cool-down), and a press becomes `apretado`
// with the button's id for the world scene to route. Holding the attack
// button repeats "atacar_sigue" every 0.3 s.
//
// Layout at scale e = escala_ui of Estilo for the screen height (bounds 0.55
// and 1.35), placed again whenever the canvas size changes. A button without
// a placed square, or hidden, is neither drawn nor pressed. The layer is
// redrawn only when something it shows changes (a state entry, the pressed
// look, a running cool-down). Presses are taken from the input the layers
// above left: mouse events made from touches are dropped, the left mouse
// button counts as finger −1, and a press that hits a button is consumed;
// releases never are. Sounds go through the `sonar` hook (Audio by default).
// Main thread only.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "world/actores/vecinos.h"

namespace motor {
class Textura;
}

namespace velmora {

class Botonera : public motor::Capa, public BotonesAccion {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;
    template <class T>
    using TablaDe = std::map<std::string, T, std::less<>>;

    static constexpr int ORDEN = 6;
    static constexpr float RADIO = 64, RADIO_CHICO = 47, MARGEN = 26, SEPARACION = 12;
    static constexpr double REPETIR = 0.3;
    static constexpr std::array<std::string_view, 15> BOTONES = {"atacar", "poder1",  "poder2", "poder3",   "juntar",
                                                                 "bolsa",  "vida",    "mana",   "cura",     "comida",
                                                                 "auto",   "poderes", "montar", "golpe_mt", "pk"};

    // The picture name and the label of a button ("" when none).
    static std::string_view dibujo(std::string_view id);
    static std::string_view rotulo(std::string_view id);

    Botonera();

    // ---- public state tables (write through the setters, which redraw on change)
    // The cool-downs (the part still to run, 0 to 1) are read with frio().
    TablaDe<bool> puede, oculto, prendido;
    TablaDe<std::string> motivo;
    TablaDe<TexturaPtr> imagen;
    TablaDe<int> cantidad;

    motor::Senal<const std::string&> apretado;
    // Plays a sound (name, volume); by default Audio of the running game.
    std::function<void(const std::string&, double)> sonar;

    void poner_puede(std::string_view id, bool v);
    void poner_motivo(std::string_view id, std::string_view v);
    void poner_oculto(std::string_view id, bool v);
    void poner_imagen(std::string_view id, TexturaPtr t);
    void poner_cantidad(std::string_view id, std::optional<int> n);
    void poner_prendido(std::string_view id, bool v);
    void actualizar(bool hay_objetivo, bool hay_botin);

    // ---- BotonesAccion
    void enfriar_id(std::string_view id, double segundos) override;
    void enfriar_resto(int ranura, double fraccion) override;
    void poner_poderes(const std::array<motor::Valor, 3>& poderes) override;
    void poner(Tabla t, std::string_view clave, const motor::Valor& valor) override;
    double frio(std::string_view id) const override;

    // ---- layout and state read back
    // Places the buttons for a screen of this size (nothing when unchanged).
    void ajustar(glm::vec2 tam);
    // The placed square of a button (the guided tour points at them).
    std::optional<motor::Rect> rect(std::string_view id) const;
    glm::vec2 centro(std::string_view id) const;
    float radio(std::string_view id) const;
    float escala() const { return _escala; }
    const std::string& apretado_id() const { return _apretado; }
    double largo_frio(std::string_view id) const;
    std::string_view efecto_poder(int ranura) const { return _efecto[static_cast<std::size_t>(ranura - 1)]; }
    bool es_puede(std::string_view id) const;

    // The frame step (the tree calls it).
    void paso(double dt);
    // One input event (the layer system calls it through entrada_capa).
    void tomar(motor::Evento& e);

protected:
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    struct Circulo {
        glm::vec2 c{0.0f};
        float r = 0;
    };
    template <class T>
    bool _poner(TablaDe<T>& t, std::string_view id, const T& v);
    void _boton(motor::Lienzo& l, std::string_view id, const Circulo& k);
    void _sonar(const std::string& n, double v);

    std::map<std::string, Circulo, std::less<>> _circulos;
    std::vector<motor::Rect> _cajas_motivo;  // the reasons already drawn this frame
    glm::vec2 _tam{0.0f};
    float _escala = 1.0f;
    motor::FuentePtr _fuente;
    TablaDe<double> _frio;
    TablaDe<double> _largo;
    std::array<std::string, 3> _efecto;
    std::string _apretado;
    std::map<int, std::string> _dedos;
    double _sostener = 0.0;
};

}  // namespace velmora
