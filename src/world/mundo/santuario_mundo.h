// SantuarioMundo: the world scene's part for the shrine's blessings. The
// shrine panel ("santuario") opens by talking to an NPC of type "bless" and
// by the side menu's "santuario" (the nearest "bless" NPC at any distance).
// Offline it shows the sample shrine (Muestras::santuario) and a blessing
// only tells "Sin servidor no hay bendiciones"; online it posts
// api/sanctuary.php "info" at each opening and "bless" {npc, tipo} when the
// panel asks, hands every answer to the panel and a refusal's text ("No se
// pudo") to its notice line. An answer with `blessed` above 0 plays "magia",
// lights "holy" on the hero and tells "bless.done" with the percent and the
// minutes given. One blessing at a time: the panel's buttons stay inert
// until the answer, and a second request while one is out is not sent.
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;
class Santuario;

class SantuarioMundo {
public:
    static constexpr const char* NOMBRE = "santuario";
    static constexpr const char* ENDPOINT = "api/sanctuary.php";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no hay bendiciones";

    explicit SantuarioMundo(Mundo& m);

    void abrir_santuario(const std::string& npc);
    // "info" or "bless" ("" the short blessing, "largo" the long one).
    void santuario(const std::string& accion, const std::string& tipo = {});

    Santuario* panel() const { return _panel; }

private:
    Santuario* _hecho();
    void _respuesta(const motor::Valor& d);

    Mundo& _m;
    Santuario* _panel = nullptr;
    bool _bendiciendo = false;  // a "bless" is out
};

}  // namespace velmora
