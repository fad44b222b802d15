// BienvenidaMundo: the world scene's side of a new character's onboarding.
// Three stages, each remembered per character in the settings file (section
// "bienvenida", key the character's id): the voiced story (Bienvenida), the
// welcome card that offers a guided tour, and the tour (Tutorial), which
// ends by walking the hero to the quest giver for the first quest.
//
// At world entry empezar() decides: --tutorial starts the tour 1 s after
// the camera's entry move; --bienvenida forces the story; otherwise nothing
// starts offline, above level 2, after a reset or at the step "fin". An
// empty step (or the forced story) hides the HUD and plays the story; the
// steps "cartel" and "guia" play the entry move and show the card 1.2 s
// later. Online, when the own record is still empty at entry (the first
// snapshot is late), the choice waits for the first snapshot, which then
// plays the story or the entry move. The story's end stores "cartel", shows
// the HUD again and the card 0.4 s later (or quits 0.8 s later with
// --salir-tras-historia); the card's no stores "fin", its yes stores "guia"
// and walks the hero to the map's "guide" NPC, whose talk starts the tour
// (at once without such an NPC). The tour's end stores "fin" and walks the
// hero to the "quests" NPC, whose talk hands out the first quest.
//
// The story and the tour are plain layers made once per scene, both given
// the welcome script read once, at the first of them; when the scene goes
// while they hold the music low, they restore it. The tour finds
// the HUD's pieces through the practice line's rect_hud(), and tips reach
// it through the tips' gate (Consejos). Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "world/mundo/consejos.h"

namespace velmora {

class Bienvenida;
class Mundo;
class Tutorial;

class BienvenidaMundo {
public:
    static constexpr const char* SECCION = "bienvenida";
    static constexpr double CARTEL_TRAS_ENTRADA = 1.2;
    static constexpr double CARTEL_TRAS_HISTORIA = 0.4;
    static constexpr double SALIR_TRAS_HISTORIA = 0.8;
    static constexpr double TUTORIAL_TRAS_ENTRADA = 1.0;

    explicit BienvenidaMundo(Mundo& m);
    ~BienvenidaMundo();
    // Hooks the onboarding into the talk, the tips, the greetings and the daily reward.
    void conectar();

    // The story, the card or the tour is under way.
    bool bienvenida_activa() const;
    std::string clave_pj() const;
    std::string paso() const;
    void guardar(const std::string& paso);
    // The world entry's choice; true when a stage started (or waits for the first snapshot).
    bool empezar();
    void tutorial_empezar();
    void ocultar_hud(bool si);
    bool hud_oculto() const { return _hud_oculto; }
    // The first NPC of the map record of this type, or an empty record.
    static motor::Valor npc_de_tipo(const motor::Valor& mapa, std::string_view tipo);

    Bienvenida* bienvenida() const { return _bienvenida; }
    Tutorial* tutorial() const { return _tutorial; }
    bool esperando_primera_foto() const { return _esperando_yo; }

private:
    Bienvenida& _crear_bienvenida();
    Tutorial& _crear_tutorial();
    const motor::Valor& _guion();
    void _historia_terminada();
    void _cartel_respuesta(bool ir);
    void _tutorial_termino();
    void _primera_foto();
    void _mostrar_cartel();
    void _despues(double s, void (BienvenidaMundo::*f)());

    Mundo& _m;
    Bienvenida* _bienvenida = nullptr;
    Tutorial* _tutorial = nullptr;
    std::unique_ptr<Consejos::Tutor> _tutor;
    motor::Valor _guion_leido;
    bool _bienvenida_on = false;
    bool _hud_oculto = false;
    bool _esperando_yo = false;
    glm::vec3 _tut_desde{0.0f};
};

}  // namespace velmora
