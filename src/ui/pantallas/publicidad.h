// Publicidad: the panel "Premios", where a short rewarded video earns zen or
// a blessing, and where other panels send the player for an extra of their
// own (ver_para: a duel, a daily task, a chest, season points, a spin, a
// siege run). The advert itself belongs to the phone app's plugin (admob(),
// found through PluginAnuncios::buscar); without one every video asked for
// leaves the chooser up with SOLO_ANDROID on the notice line and sends
// nothing. With one, a viewing is bound to a server ticket: "start" gets the
// ticket, the plugin shows the advert with it, and "reward" claims it once
// the plugin reported the reward and the close. An advert that does not load
// within ESPERA_VIDEO seconds (counted while shown) gives up with SIN_VIDEO;
// a plugin failure is reported to the server ("fallo") and, while a video
// was being looked for or shown, told by its load code.
// What is asked of the server goes out as `pedido`; the world scene answers
// with poner(accion, d) or fallo(t). No state is saved. Main thread only
// (the plugin's signals too); made once and kept.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class PluginAnuncios;

class Publicidad : public Pantalla {
public:
    enum class Estado { CARGANDO, LISTO, BUSCANDO, COBRANDO, FIN, SIN, GOOGLE };

    static constexpr double ESPERA_VIDEO = 20.0;
    static constexpr const char* SIN_VIDEO = "Ahora no hay videos disponibles. Probá de nuevo en un rato.";
    static constexpr const char* SOLO_ANDROID = "Los videos con premio están en la app de Android (Google Play).";
    static constexpr const char* CERRADO_ANTES = "El video se cerró antes de terminar: esta vez no hay premio.";
    // The game's rewarded unit, and the ad network's published sample unit.
    static constexpr const char* UNIDAD = "ca-app-pub-4817305529106244/7263014859";
    static constexpr const char* UNIDAD_PRUEBA = "ca-app-pub-3940256099942544/5224354917";

    Publicidad();

    // The platform's advert plugin, or none.
    static PluginAnuncios* admob();
    // Starts the plugin once per run with UNIDAD_PRUEBA (debug builds) or
    // UNIDAD; without one nothing happens (a later call tries again).
    static void preparar();
    // The notice of a plugin failure, by the load code in its reason.
    static std::string texto_fallo(const std::string& motivo);
    // Forgets that the plugin was started (tests: each installs its own).
    static void olvidar_inicio() { _iniciado = false; }

    // Opened from the side menu: asks for the status.
    void abrir_con();
    // Opened by another panel for its prize kind: asks for a video at once.
    void ver_para(const std::string& que);
    // The answer of "status", "start" or "reward".
    void poner(const std::string& accion, const motor::Valor& d);
    // The server refused: back to the chooser (or done for today) with the text.
    void fallo(const std::string& t);
    // Counts the wait for an advert (called every frame while shown).
    void avanzar(double delta);

    motor::Senal<const std::string&, const motor::Valor&> pedido;
    motor::Senal<> duelo_sumado;
    motor::Senal<const std::string&, const motor::Valor&> premio_cobrado;

    // ---- read by the owner and tests
    Estado estado = Estado::CARGANDO;
    motor::Valor info = motor::Valor::nuevo_dic();
    std::int64_t ganado = 0;
    std::string premio = "zen";
    bool es_prueba() const { return _es_prueba; }

protected:
    void procesar(double delta) override;
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _pedir_video();
    void _conectar(PluginAnuncios& p);
    void _empezar();
    void _mostrar();
    void _al_cerrado();
    void _al_fallo(const std::string& motivo);
    void _elegir(const Rect& r);
    void _fin(const Rect& r);
    std::string _titular() const;
    void _por_quedan();

    motor::Valor _bendicion = motor::Valor::nuevo_dic();
    double _t = 0.0;
    bool _es_prueba = false;
    std::string _boleto;
    bool _premio_google = false;
    PluginAnuncios* _conectado = nullptr;  // the plugin whose signals reach this panel
    static bool _iniciado;
};

}  // namespace velmora
