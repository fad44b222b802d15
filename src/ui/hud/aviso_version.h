// AvisoVersion: tells a running player that a newer version of the game
// exists and leads to it. It asks the update server's manifest now and then
// (every 600 s, once 90 s after it is made, and when the app regains the
// focus a minute or more after the last check) on the builds that patch
// themselves, asks the store plugin on the store build, and listens for the
// server's refusal of an outdated client (red_error of Bus with
// "err.update_play" or "err.update_app"), which it honours on every build.
//
// A soft prompt can be put off ("Más tarde", remembered with its version
// for the run); a hard one, raised by a refusal, cannot, and once one has
// shown no more checks run. "Actualizar ahora" goes by the prompt's mode:
// the store plugin or the store page ("play"), a restart that installs the
// downloaded patch ("reiniciar"), the installer page ("instalador"), a
// reload of the web page ("web", only the web build can).
//
// The store plugin's soft prompt carries no version: it shows unless the
// player put off a prompt without a version before in this run (a
// versioned "Más tarde" does not hide it, nor the other way round).
//
// This Linux build is neither an exported nor a store nor a web build: it
// fetches nothing and finds no plugin; only a refusal shows the prompt.
//
// Layer 90, over the HUD and the panels, processing while the game is
// paused; while the prompt shows it takes every press. One HTTP channel,
// made on the first check (15 s time-out), reused; a new check cancels one
// still running; an answer that is not status 200 with a JSON object does
// nothing. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "motor/base/rect.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/plataforma/canal_http.h"
#include "ui/marco/estilo.h"

namespace velmora {

class Actualizador;
class PluginActualizar;

class AvisoVersion : public motor::Capa {
public:
    using Rect = motor::Rect;
    static constexpr int ORDEN = 90;
    static constexpr double CADA_S = 600.0;
    static constexpr double PRIMERA_S = 90.0;
    static constexpr std::int64_t FOCO_MS = 60000;
    static constexpr double ESPERA_S = 15.0;
    static constexpr double DEMORA_TIENDA_S = 1.5;
    static constexpr const char* MANIFIESTO = "descargas/vlm2/version.json";
    static constexpr const char* PAGINA = "descargar.php";
    static constexpr const char* PLAY_URL = "https://play.google.com/store/apps/details?id=com.velmora.juego";
    static constexpr const char* TITULO = "Hay una versión nueva del juego";
    static constexpr const char* DURO = "Esta versión ya no puede entrar al servidor. ";
    static constexpr const char* FALLO_REINICIO = "Cerrá el juego y volvé a abrirlo para actualizarlo.";
    static const char* texto_modo(std::string_view modo);

    AvisoVersion();
    ~AvisoVersion() override;

    // ---- the build and its services (empty: those of the running game)
    Actualizador* actualizador = nullptr;              // the running one (found in the tree when empty)
    std::function<std::string(std::string_view)> url;  // a server path → its address (Cfg::url)
    std::function<std::int64_t()> reloj_ms;            // monotonic ms
    std::function<PluginActualizar*()> plugin;         // the store plugin, or none

    // One check.
    void revisar();
    // The app regained the focus.
    void al_foco();
    // Shows the prompt.
    void mostrar(bool duro, std::string_view modo, std::string_view version = "");
    // The refusal of a failed request (red_error of Bus).
    void red_error(const std::string& clave);
    // The manifest's answer (the channel's callback; tools and tests too).
    void recibir_manifiesto(const motor::RespuestaHttp& r);
    // The prompt's buttons.
    void actualizar_ahora();
    void mas_tarde();

    // ---- read by tests
    bool mostrado() const { return visible(); }
    bool duro() const { return _duro; }
    const std::string& modo() const { return _modo; }
    const std::string& mensaje() const { return _mensaje; }
    bool con_mas_tarde() const { return _con_mas_tarde; }
    int revisiones() const { return _revisiones; }
    int pedidos() const { return _pedidos; }
    bool pidiendo() const { return _canal && _canal->ocupado(); }
    const ListaHits& botones() const { return _botones; }
    const Rect& caja() const { return _caja; }

    // The frame step and the press handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso(delta); }
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    Actualizador* _actualizador() const;
    PluginActualizar* _plugin();
    std::string _url(std::string_view camino) const;
    std::int64_t _ahora_ms() const;
    void _pulsar(const std::string& accion);

    motor::FuentePtr _fuente;
    std::unique_ptr<motor::CanalHttp> _canal;
    std::string _modo;
    std::string _mensaje;
    std::string _version;  // of the soft prompt on screen
    bool _duro = false;
    bool _con_mas_tarde = false;
    std::optional<std::string> _pospuesta;  // the version put off with "Más tarde"
    bool _plugin_conectado = false;
    std::int64_t _ultima_ms = 0;
    double _t = 0;
    double _siguiente = CADA_S;
    bool _primera_hecha = false;
    double _tienda_t = -1;  // seconds until the store update starts, < 0 none
    int _revisiones = 0;
    int _pedidos = 0;
    float _e = 1;
    float _e_armado = -1;  // the scale the prompt was built at
    Rect _caja;
    ListaHits _botones;
    std::string _sobre, _apretado;
};

}  // namespace velmora
