// CambiarAspecto: the panel "Cambiar el aspecto", on the frame of Pantalla,
// where the player composes a new appearance for the current character and
// buys it with gems. The left column shows the character turning in a live
// 3D preview (VistaPrevia) dressed in the look being composed; the right one
// holds a selector for each appearance part of the tab ("Cuerpo", "Cara",
// "Pelo"), the price line and the button that confirms.
//
// The prices and the cost rule are Aspecto's; the panel adds only what the
// server says the account owns (poner_info). The world scene makes it once,
// opens it with abrir_con(clase, look), sends `pedido(ax)` to the server and
// answers with listo() or fallo(). While a change is out the button waits,
// so a second press never pays twice. A look that names no appearance starts
// the change from the class's default one, the body the world dresses it in.
//
// Pointer input over the preview (drag to turn, two fingers or the wheel to
// zoom) is taken before the frame's own handling. The preview renders only
// while the panel is shown. Main thread only.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/catalogo/aspecto.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class VistaPrevia;

class CambiarAspecto : public Pantalla {
public:
    enum Solapa : int { CUERPO = 0, CARA = 1, PELO = 2 };
    static constexpr int SEXO = -1;                    // the sex selector's part number
    static constexpr double GIRO = 0.785398163397448;  // π/4
    static constexpr double ZOOM = 0.34;
    static constexpr double ZOOM_RUEDA = 0.12;
    static constexpr double RAD_POR_PX = 0.012;
    static constexpr double CARA_FLECHA = 3.5, CARA_SOLAPA = 6.0;
    // The selectors of each tab, in reading order (two columns, row by row).
    static const std::vector<int>& selectores(int solapa);

    CambiarAspecto();
    ~CambiarAspecto() override;

    // ---- state
    int clase = 1;
    motor::Valor look = motor::Valor::nuevo_dic();
    std::vector<std::string> compradas;
    int gemas = -1;
    bool cambio_gratis = false;
    bool esperando = false;  // a change is out: the button waits

    void abrir_con(int clase, const motor::Valor& look);
    void poner_info(const motor::Valor& d);
    // A change went through: the new look is the baseline.
    void listo(const motor::Valor& nuevo_look, const motor::Valor& d);
    // A change failed (or could not leave): the notice, and the button is live again.
    void fallo(const std::string& motivo);

    // The chosen look string.
    motor::Senal<const std::string&> pedido;

    // ---- read by the world scene and tests
    const AppearanceParts& base() const { return _base; }
    const AppearanceParts& trabajo() const { return _trabajo; }
    void poner_trabajo(const AppearanceParts& p) {
        _trabajo = p;
        redibujar();
    }
    // Gems the working appearance costs now (the free change taken into account).
    int costo() const;
    // The text and action of the change button.
    std::pair<std::string, std::string> boton_cambiar() const;
    // The price label of a part's value ("gratis", "tuyo", "%d gemas").
    std::string etiqueta(int parte, int valor) const;
    // Steps a selector (the sex for SEXO) one option in a direction, wrapping.
    void paso(int parte, int dir);
    VistaPrevia* vista() const { return _vista; }
    int veces_puesta() const { return _puestas; }  // looks handed to the preview
    const Rect& rect_vista() const { return _rect_vista; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;
    void entrada_capa(motor::Evento& e) override;
    void al_cambiar_visibilidad() override;

private:
    bool _sobre_vista(glm::vec2 p) const;
    bool _puntero(motor::Evento& e, glm::vec2 p);
    void _selector(const Rect& r, int parte);
    void _columna_vista(const Rect& r);
    void _dar_vista();
    AppearanceParts _aspecto_de(const motor::Valor& lk) const;

    AppearanceParts _base{};
    AppearanceParts _trabajo{};
    VistaPrevia* _vista = nullptr;
    std::string _clave_vista;
    int _puestas = 0;
    Rect _rect_vista{};
    // Dragging: the finger that turns the preview (0 the mouse), the fingers down in order, the last pinch.
    std::optional<int> _arrastra;
    std::vector<std::pair<int, glm::vec2>> _dedos;
    float _dist_ultima = -1;
    float _raton_x = 0;
};

}  // namespace velmora
