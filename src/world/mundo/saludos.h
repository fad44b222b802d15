// Saludos: the NPCs' spoken greetings and the world scene's one player of
// short voice clips. voz_corta() plays voz/<language>/<id>.ogg once: never
// two clips at a time (a clip asked while one speaks is refused, not
// queued), never while the guided tour is busy, never for an id that is not
// a plain name or a clip the resources lack; the greetings, the companion's
// lines and the hidden errand NPC's calls all speak through it. A greeting
// plays "s_<role>_<0..2>" at most once per 180 s per role (scene clock),
// cycling through the three from a random one per scene, and counts only
// when it was heard; the hidden NPC and a role a talk quest asks for are
// not greeted. The companion's clip ids come from the Spanish text of the
// rows of "reri" in datos/bienvenida.json, read once per scene (a missing
// or broken file leaves the lines unvoiced). Main thread only.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "motor/base/valor.h"

namespace motor {
class EmisorSonido;
}

namespace velmora {

class Mundo;

class Saludos {
public:
    static constexpr double PAUSA = 180.0;  // s between two greetings of one role

    explicit Saludos(Mundo& m);
    ~Saludos();

    // The greeting of an NPC record ({role, …}).
    void saludar(const motor::Valor& np);
    // Plays a short clip at this factor of the voice volume; true when it started.
    bool voz_corta(const std::string& id, double volumen);
    // The short-voice player speaks now.
    bool hablando() const;
    // The clip id of a companion's line ("" when none).
    std::string id_de_frase(const std::string& frase);
    // The phrase → clip id table ("_" marks it as read).
    const std::map<std::string, std::string>& ids_de_frase();
    // The table of a welcome script: the Spanish text of each row of "reri" → its id (plain names only).
    static std::map<std::string, std::string> tabla_de_frases(const motor::Valor& guion);

    // Whether the guided tour is busy: set by the welcome part when the scene is
    // made (BienvenidaMundo::conectar); empty: no tour.
    std::function<bool()> tour_ocupada;
    // Optional, for tests: plays the clip path at a linear volume, true when it
    // started (empty, as the game leaves it: the game's audio, with the resource
    // and overlap checks).
    std::function<bool(const std::string& ruta, double volumen)> tocar;

private:
    Mundo& _m;
    std::map<std::string, std::pair<double, int>> _saludado;  // role → [time s, next index]
    std::map<std::string, std::string> _frase_id;
    std::unique_ptr<motor::EmisorSonido> _voz;
};

}  // namespace velmora
