// AvisosMundo: push notices on the phone while the game is closed. The
// server sends them; the device side registers the device: the phone app's
// plugin (PluginAvisos), or in the web build the hosting page's functions
// (PaginaWeb). A plain build has neither, so notices are never available
// there: nothing is asked at start-up, switching on does nothing, and the
// settings panel and the events herald show no toggles.
//
// Where they are: the start-up check (4 s into the scene, by the daily
// reward) clears the plugin's notices, registers again quietly when
// notices are on, or, once per device, from level 10 after the onboarding,
// asks 6 s later, after the spoken tip "c_avisos". The yes switches on: the
// plugin asks the phone's permission when it lacks it, then the device
// registers ("registrar") and the plugin gets the address and the token;
// in a browser the page subscribes with the server's key ("clave") and its
// result is read every 0.5 s, 61 times at most. A refused permission says
// so; other failures go to the diagnostic report only. Switching off tells
// the plugin and, with a stored token and a server, the server ("olvidar").
// The settings file's section "avisos" holds on, preguntado and token.
//
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class Ajustes;
class Heraldo;
class Mundo;
class PluginAvisos;

class AvisosMundo {
public:
    static constexpr const char* SECCION = "avisos";
    static constexpr const char* ENDPOINT = "api/avisos.php";
    static constexpr int TODOS = 63;  // every notice kind
    static constexpr int NIVEL_PREGUNTA = 10;
    static constexpr double ESPERA_PREGUNTA = 6.0;
    static constexpr double ESPERA_WEB = 0.5;
    static constexpr int LECTURAS_WEB = 60;  // reads after the first

    explicit AvisosMundo(Mundo& m) : _m(m) {}

    // Whether this device can receive notices (the plugin, or a web page that takes them).
    static bool avisos_disponibles();

    // The start-up check, the one question and switching on: nothing on a
    // device without notices.
    void al_entrar();
    void preguntar(bool hablado);
    void prender(bool preguntar);
    // The plugin's answer to the permission prompt.
    void permiso(bool si);
    // Off: the setting, and with a stored token and a server, "olvidar".
    void apagar();

    // The settings panel's "avisos_pref" (bits false) and "avisos_bits" (true).
    void preferencias(Ajustes* panel, bool bits, const motor::Valor& datos);

    // The herald just opened: it shows its toggles only with notices
    // available and a server; then they are filled from the player's
    // preferences ("pref": per event code, `on` 1 means warn me). A failed
    // "pref" leaves them as they were.
    void heraldo_avisos(Heraldo* h);
    // A herald toggle changed: the event codes switched on, in the herald's
    // order; `si` when the toggle was switched on (which switches notices on).
    void heraldo_avisar(const std::vector<std::string>& codigos, bool si = false);

private:
    bool _leer(const char* clave) const;
    void _escribir(const char* clave, motor::Valor v);
    std::string _token() const;
    void _despues(double s, std::function<void()> f);
    void _redibujar_ajustes();
    void _tras_consejo();
    void _preguntar_ya();
    void _anotar_android();
    void _esperar_web(int n);

    Mundo& _m;
    PluginAvisos* _escuchando = nullptr;  // the plugin whose permission answers are heard
};

}  // namespace velmora
