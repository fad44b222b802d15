// The voices family: voz/<lang>/<id>.ogg for every spoken line of the data
// files, in es, en and pt, read aloud by espeak-ng and encoded as OGG Vorbis.
// The lines are the rows of the welcome script datos/bienvenida.json: the
// story's scenes ("historia"), the tour's and the tips' groups ("elara",
// "consejos", "niveles", "npcs", "eventos"), the companion's lines
// ("reri") and the NPCs' greetings with the hidden errand NPC's calls
// ("saludos"); each row gives its "id" and one text per language code. A row
// without text in a language gets no clip in it (the game takes that as
// silence), and so does a data file that is not there yet. espeak-ng runs as
// a program with an argument vector (no shell), the text handed over in a
// file, so no text can be taken for an option; ids that are not plain names
// (letters, digits, "_", "-") are refused, so no id can leave voz/<lang>/.
#pragma once
#include <string>
#include <vector>

#include "generador/familia.h"

namespace gen::medios {

inline constexpr const char* GUION = "datos/bienvenida.json";

struct Linea {
    std::string id;
    std::string idioma;
    std::string texto;
};

// The spoken lines of a welcome script's JSON text; bad JSON or rows give a
// log line and are skipped.
std::vector<Linea> lineas_de_guion(const std::string& json);
// Whether an id may name a clip file.
bool id_valido(const std::string& id);
// Speaks one line into OGG Vorbis bytes; empty on failure (logged).
std::string hablar(const Linea& l);

// Makes the clips of every line (in parallel); false when any failed.
bool hacer_voces_de(const Contexto& c, const std::vector<Linea>& lineas);
bool hacer_voces(const Contexto& c);

}  // namespace gen::medios
