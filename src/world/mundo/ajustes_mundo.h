// AjustesMundo: the world scene's side of the settings panel (Ajustes). It
// makes the panel on first use (the key O, the side menu's "ajustes" and
// the switch --ajustes reach it through the registry's opener), and serves
// the panel's requests: the notice preferences (handed to AvisosMundo), the
// reports to the makers, the party preference, the camera, the appearance
// and the gem shop, the switch between the realistic and the anime view,
// going back to the character list, signing out, and deleting the character
// or the whole account. The view, character, sign-out and deletions end by
// rebuilding the scene; what must survive goes through Ses and Cfg.
//
// The deletions carry the player's password: they are sent only where the
// sign-in may send credentials (https, or http on this machine's loopback),
// else the panel says why and nothing leaves.
//
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Ajustes;
class Mundo;

class AjustesMundo {
public:
    static constexpr const char* PANEL = "ajustes";
    static constexpr const char* SIN_SEGURIDAD = "La conexión con el servidor no es segura: no se puede borrar";

    explicit AjustesMundo(Mundo& m);

    // Makes the panel when needed, names the character and opens it (on the
    // tab of --solapa= each time, when one was given).
    void abrir();
    // Every request of the panel, the view chooser and the scripted presses.
    void pedido(const std::string& accion, const motor::Valor& datos);
    Ajustes* panel() const { return _panel; }

    // The line about the device and the place that goes with a report.
    std::string diagnostico() const;

private:
    std::string _nombre_personaje() const;
    void _camara(const motor::Valor& datos);
    void _vista(bool anime);
    void _personaje();
    void _salir();
    void _reportes();
    void _reporte(const motor::Valor& datos);
    void _grupo(const motor::Valor& datos);
    void _borrar_pj(const motor::Valor& datos);
    void _borrar(const motor::Valor& datos);
    // Offline, or an unsafe address: the panel says why and false.
    bool _puede_borrar(const char* sin_servidor);

    Mundo& _m;
    Ajustes* _panel = nullptr;
};

}  // namespace velmora
