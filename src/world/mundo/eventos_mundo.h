// EventosMundo: the world scene's glue of the events herald and of entering
// a timed event. The herald ("heraldo") opens by talking to an NPC of type
// "events", by the side menu's "eventos" and by a tap on the overlay's event
// banner (those two for the nearest "events" NPC at any distance). Offline
// it shows the sample schedule (Muestras::eventos) and sends nothing; online
// it posts api/events.php "status" and hands the answer to the panel, or the
// failure's text ("No se pudo") to its notice line. The speaker badge
// speaks the event's tip (Consejos); the notice toggles, shown only where
// the device takes push notices, are filled from and saved through
// AvisosMundo.
//
// entrar(code): the herald's "Entrar" and the quest guidance's tower entry.
// Offline "Sin servidor no se puede entrar"; without an "events" NPC within
// 5 tiles the text of "event.talk_herald"; else "enter" {code, npc}. Its
// texts go to the herald's notice line while the herald is shown; else to
// the status line and, so that the player sees them, a notice of kind
// "malo". A success hides the herald, plays "puerta" and tells the entry
// as a "bueno" notice; the move into the event's map comes with the
// snapshots. One entry at a time: while one is out the herald's enter
// buttons are inert and another press sends nothing.
//
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Heraldo;
class Mundo;

class EventosMundo {
public:
    static constexpr const char* NOMBRE = "heraldo";
    static constexpr const char* ENDPOINT = "api/events.php";
    static constexpr double RADIO_ENTRADA = 5.0;  // tiles from the herald to enter
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no se puede entrar";
    static constexpr const char* ADENTRO_TORRE =
        "¡Adentro! Tenés 25 minutos en la Torre del Desafío: subí todo lo que puedas";

    explicit EventosMundo(Mundo& m);

    void abrir_heraldo(const std::string& npc);
    void entrar(const std::string& codigo);

    Heraldo* heraldo() const { return _heraldo; }

private:
    Heraldo* _hecho();
    void _decir(const std::string& texto);
    void _entro(const std::string& codigo, const motor::Valor& d);
    void _avisar(bool si);

    Mundo& _m;
    Heraldo* _heraldo = nullptr;
};

}  // namespace velmora
