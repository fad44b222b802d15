// AvisosMundo: push notices on the phone while the game is closed. The
// server sends them; the device side (a platform plugin or the hosting web
// page) registers the device. This build has neither, so notices are never
// available here: nothing is asked at start-up, switching on does nothing,
// and the settings panel and the events herald show no toggles. What does
// work everywhere: the settings file's section "avisos" (on, preguntado,
// token), switching off (with a stored token and a server, the server
// forgets the device), the notice kinds of the settings panel and the
// herald's list of events to warn for, both saved on the server.
//
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class Ajustes;
class Mundo;

class AvisosMundo {
public:
    static constexpr const char* SECCION = "avisos";
    static constexpr const char* ENDPOINT = "api/avisos.php";
    static constexpr int TODOS = 63;  // every notice kind

    explicit AvisosMundo(Mundo& m) : _m(m) {}

    // Whether this device can receive notices: not on this build.
    static bool avisos_disponibles() { return false; }

    // The start-up check, the one question and switching on: nothing on a
    // device without notices.
    void al_entrar();
    void preguntar(bool hablado);
    void prender(bool preguntar);
    // Off: the setting, and with a stored token and a server, "olvidar".
    void apagar();

    // The settings panel's "avisos_pref" (bits false) and "avisos_bits" (true).
    void preferencias(Ajustes* panel, bool bits, const motor::Valor& datos);

    // The herald: whether it shows its toggles (notices available and a server).
    bool heraldo_con_avisos() const;
    // A herald toggle changed: the event codes switched on, in the herald's order.
    void heraldo_avisar(const std::vector<std::string>& codigos);

private:
    Mundo& _m;
};

}  // namespace velmora
