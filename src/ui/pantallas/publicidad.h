// Publicidad: the panel "Premios", where a short rewarded video earns zen or
// a blessing, and where other panels send the player for an extra of their
// own (ver_para: a duel, a daily task, a chest, season points, a spin, a
// siege run). The advert itself belongs to the phone app's plugin; this
// build has none (admob() is null, preparar() does nothing), so every video
// asked for leaves the chooser up with SOLO_ANDROID on the notice line and
// sends nothing. What is asked of the server goes out as `pedido` (the
// status on opening; the start and the claim of a viewing where a plugin
// exists); the world scene answers with poner(accion, d) or fallo(t).
// No state is saved. Main thread only; made once and kept.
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

    Publicidad();

    // The platform's advert plugin: none on this build.
    static PluginAnuncios* admob();
    // Starts the plugin once per run; without one nothing happens (a later call tries again).
    static void preparar();

    // Opened from the side menu: asks for the status.
    void abrir_con();
    // Opened by another panel for its prize kind: asks for a video at once.
    void ver_para(const std::string& que);
    // The answer of "status", "start" or "reward".
    void poner(const std::string& accion, const motor::Valor& d);
    // The server refused: back to the chooser (or done for today) with the text.
    void fallo(const std::string& t);

    motor::Senal<const std::string&, const motor::Valor&> pedido;
    motor::Senal<> duelo_sumado;
    motor::Senal<const std::string&, const motor::Valor&> premio_cobrado;

    // ---- read by the owner and tests
    Estado estado = Estado::CARGANDO;
    motor::Valor info = motor::Valor::nuevo_dic();
    std::int64_t ganado = 0;
    std::string premio = "zen";

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _pedir_video();
    void _elegir(const Rect& r);
    void _fin(const Rect& r);
    std::string _titular() const;
    void _por_quedan();

    motor::Valor _bendicion = motor::Valor::nuevo_dic();
    static bool _iniciado;
};

}  // namespace velmora
