// Boot: the start-up scene. Before the world scene opens it asks the update
// server what has to happen: follow a move of the game server, offer a new
// installer, download, verify and install a patch pack and restart, or drop
// an installed patch. The store build only follows a move and lets the store
// check for a new version. When nothing is to be done, or anything fails, it
// hands over to the world scene and the player plays the version at hand.
//
// While it works it shows a framed screen with the logo, a title, a progress
// bar, a status line and buttons (drawn on a 2D layer by PantallaBoot).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/plataforma/canal_http.h"
#include "motor/base/nodo.h"
#include "motor/base/valor.h"

namespace velmora {

class Actualizador;
class PantallaBoot;

class Boot : public motor::Nodo {
public:
    static constexpr const char* MANIFIESTO = "descargas/vlm2/version.json";
    static constexpr const char* CARPETA_DESCARGAS = "descargas/vlm2/";
    static constexpr const char* PAGINA = "descargar.php";
    static constexpr const char* TEMPORAL = "actualizacion/descarga.tmp";
    static constexpr const char* ESCENA_MUNDO = "mundo";
    static constexpr double ESPERA = 6.0;          // time-out of each manifest request, s
    static constexpr double PAUSA_REINICIO = 0.8;  // the restart text shows this long, s
    static constexpr double ESPERA_TIENDA = 8.0;   // a silent store does not hold the game, s

    struct Boton {
        std::string texto;
        std::function<void()> accion;
    };

    Boot();
    ~Boot() override;

    void al_listo() override;
    void procesar(double delta) override;

    // ---- what the screen shows (read by PantallaBoot and by tests)
    bool con_pantalla() const { return _con_pantalla; }
    const std::string& titulo() const { return _titulo; }
    const std::string& estado() const { return _estado; }
    bool barra_visible() const { return _barra_visible; }
    double barra() const { return _barra; }
    const std::vector<Boton>& botones() const { return _botones; }
    // An answer to the manifest request handed in by other means (a tool, the
    // fuzz driver): decided on as if the update server had sent it; the
    // request in flight, if any, is dropped.
    void recibir_manifiesto(const motor::RespuestaHttp& r);
    // Presses the button with that text (the screen's buttons and tests).
    bool pulsar(std::string_view texto);
    double tiempo() const { return _t; }
    bool hd() const { return _hd; }

    // ---- state, for tests and the developer overlay
    const std::string& base_en_uso() const { return _base; }
    bool solo_mudanza() const { return _solo_mudanza; }
    bool bajando() const { return _bajando; }
    bool siguio() const { return _siguio; }  // handed over to the world scene

    // A server address is acceptable for a move: https, or plain http to
    // this machine's loopback host. `direccion` is already trimmed.
    static bool direccion_aceptable(std::string_view direccion);
    // Trimmed of spaces and trailing "/".
    static std::string limpiar_direccion(std::string_view d);
    // "6.0" for 6291456 bytes.
    static std::string megas(std::int64_t bytes);

private:
    void _empezar();
    void _construir_pantalla();
    bool _pedir_manifiesto(const std::string& base);
    void _llego_manifiesto(const motor::RespuestaHttp& r);
    void _manejar_manifiesto(const motor::Valor& m);
    void _intentar_mudanza(const std::string& nueva);
    void _llego_mudanza(const std::string& nueva, const motor::RespuestaHttp& r);
    void _bajar(const std::string& version, std::int64_t tam, const std::string& sha, const std::string& archivo);
    void _llego_descarga(const motor::RespuestaHttp& r);
    void _revisar_descarga();
    void _reiniciar_con(const std::string& texto);
    void _reiniciar_ahora();
    void _ofrecer_instalador(const std::string& base, const std::string& notas);
    void _fallar(const std::string& texto);
    void _revisar_tienda();
    void _terminar_tienda();
    void _seguir();
    void _borrar_temporal();
    void _despues(double segundos, std::function<void()> f);
    Actualizador* _actualizador() const;

    // screen
    bool _con_pantalla = false;
    std::string _titulo;
    std::string _estado;
    bool _barra_visible = false;
    double _barra = 0.0;
    std::vector<Boton> _botones;
    bool _hd = false;
    PantallaBoot* _pantalla = nullptr;

    // state
    std::string _base;              // base address in use
    bool _forzada = false;          // set by --servidor=: no move is followed
    bool _mudando = false;          // a move is being tried
    bool _solo_mudanza = false;     // store-only mode
    std::optional<motor::Valor> _primer_manifiesto;
    struct Descarga {
        std::string version;
        std::int64_t tam = 0;
        std::string sha;
    } _descarga;
    bool _bajando = false;
    bool _por_revisar = false;            // the downloaded pack is checked on the next frame
    std::uint64_t _revisar_tras_cuadro = 0;
    bool _tienda_revisada = false;  // the store check ran
    bool _tienda_terminada = false;
    bool _siguio = false;
    int _foto_cuadro = 0;           // --foto-boot=N, 0 when not asked
    double _t = 0.0;

    std::unique_ptr<motor::CanalHttp> _canal;     // manifests
    std::unique_ptr<motor::CanalHttp> _canal_bajada;
};

}  // namespace velmora
