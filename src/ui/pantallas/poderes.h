// Poderes: the powers and assistant panel, titled "Poderes", with two tabs.
// "Poderes" lists every power of the hero's class in catalogue order, says
// which can be used and why not, and puts a power on one of the three power
// buttons of the action bar ("1", "2", "3"; a power already on another
// button swaps places with the chosen button's). "Ayudante" edits a copy of
// the auto-hunt assistant's settings (HelperSettings: the check boxes `ap`,
// `ac`, `bf`, the steppers `hp`, `mp`, `r` and the list `sk` of power slots),
// saves it and switches the assistant on or off; switched on, the panel asks
// to close.
//
// Everything goes through the combat component (Combate) given to
// abrir_con: its buttons, reasons, learned powers, the assistant's state and
// its saving (which posts the settings when there is a server). The panel
// sends no request of its own and holds the combat component only between
// abrir_con calls; the owner keeps both alive as long as the scene. Unsaved
// edits live until the next abrir_con. The powers come from the catalogue
// (Elenco); without them the first tab says "Bajando los poderes…" and the
// owner redraws the panel when the catalogue arrives.
//
// On the panel frame (Pantalla): 820 × 680, rows 92 high paged by the
// frame's arrows, wheel and drag. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Combate;
struct SkillInfo;

class Poderes : public Pantalla {
public:
    static constexpr int PODERES = 0;
    static constexpr int AYUDANTE = 1;
    static constexpr float ALTO_FILA = 92;

    // A stepper of the assistant: key, range, step and the format of its value.
    struct Paso {
        const char* clave;
        int minimo, maximo, paso;
        const char* formato;
        const char* texto;  // its label's text key
    };
    static const std::vector<Paso>& PASOS();

    Poderes();

    // Takes the combat component and the tab, copies the assistant's current
    // settings (dropping unsaved edits) and opens.
    void abrir_con(Combate& c, int cual = PODERES);

    // The hero's class, whose powers are listed (set by the owner before opening).
    int clase = 1;
    // The failure text of a refused save (the owner's common one); by default `error` or the fallback.
    std::function<std::string(const motor::Valor& respuesta, const std::string& por_defecto)> motivo;

    Combate* combate() const { return _combate; }
    const motor::Valor& ajustes() const { return _aj; }
    bool guardando() const { return _guardando; }

    // The powers of the class, in catalogue order (empty before the catalogue).
    std::vector<const SkillInfo*> lista() const;
    // A power may be put on a button: no reason, or mana alone.
    static bool colocable(std::string_view motivo);
    // The long reason shown instead of the buttons, from the short one.
    static std::string razon(std::string_view motivo);
    // The power's name from the text table ("skill.<id>").
    static std::string nombre(std::string_view id);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;

private:
    // poderes_dibujo.cpp
    void _tab_poderes(const Rect& r);
    void _fila(const SkillInfo& p, const Rect& r);
    void _tab_ayudante(const Rect& r);
    float _marcas(float x, float y, float ancho);
    float _pasos(float x, float y, float ancho);
    float _elegidos(float x, float y, float ancho, float abajo);
    void _pie(const Rect& r);

    // poderes.cpp
    void _poner(int n, const std::string& id);
    void _marcar(const std::string& clave);
    void _mover(const std::string& clave, int signo);
    void _elegir(int slot);
    void _guardar();
    void _prender();
    static std::string _t(std::string_view clave, const motor::Valor& vars = motor::Valor());

    Combate* _combate = nullptr;
    motor::Valor _aj = motor::Valor::nuevo_dic();
    bool _guardando = false;
};

}  // namespace velmora
