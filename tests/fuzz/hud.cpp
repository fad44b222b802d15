// The own record of a snapshot (`me`) through the HUD: the own panel with its
// bars, the status chips (fed time, trial equipment, buffs and their parts
// against the server clock `now`), and the name plates whose level colours
// weigh a monster's level `lv` against the own level and resets. The record
// reaches the HUD as in the game: the snapshot goes through the session, whose
// clock runs on (61 s a frame) from the server's `now`, and the HUD reads the
// own record and the server time from the session.
#include <cstdint>
#include <memory>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/arbol.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/escena3d/camara3d.h"
#include "net/ses.h"
#include "ui/hud/fuentes_hud.h"
#include "ui/hud/hud.h"

namespace {

// One monster in front of the camera, its level from the record.
struct UnActor : velmora::ActoresHud {
    int nivel = 0;
    std::size_t cuantos() const override { return 1; }
    bool actor(std::size_t i, velmora::ActorHud& a) const override { return i == 0 && datos(7, a); }
    bool datos(std::int64_t id, velmora::ActorHud& a) const override {
        if (id != 7) return false;
        a = velmora::ActorHud{};
        a.id = 7;
        a.con_figura = a.visible = true;
        a.pos = {0.0f, -1.5f, -10.0f};
        a.mob = true;
        a.nombre = "Lobo";
        a.nivel = nivel;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor foto = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    static motor::Camara3D cam;
    static UnActor actor;
    static std::unique_ptr<velmora::Hud> hud;
    static motor::Arbol arbol;
    static velmora::Ses* ses = nullptr;
    static std::int64_t reloj = 0;
    if (!hud) {
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        ses->poner_reloj([] { return reloj; });
        cam.mirar_desde({0, 0, 0}, {0, 0, -1});
        hud = std::make_unique<velmora::Hud>();
        hud->camara3d = &cam;
        hud->entidades = &actor;
        hud->capa_fija().usar_grabador();
        hud->capa_cuadro().usar_grabador();
    }
    // Each input starts from the same session: a sane server time and no own record.
    reloj = 0;
    ses->yo = motor::Valor::nuevo_dic();
    ses->aplicar(motor::Valor::de({{"now", std::int64_t{1'800'000'000'000}}}));
    ses->aplicar(foto);
    actor.nivel = static_cast<int>(foto.entero("lv", 0));
    hud->objetivo_cambio(7);
    for (int i = 0; i < 2; i++) {
        hud->capa_fija()._dibujar_ahora({1280, 720});
        hud->capa_cuadro()._dibujar_ahora({1280, 720});
        reloj += 61000;  // the server's clock moves on
    }
    return 0;
}
