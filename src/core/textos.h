// Textos: the game's texts. Texts that the server names by key (error keys,
// event lines, skill and quest names) and many of the client's own come from
// the text table datos/textos.json; texts written into the client are Spanish
// and passed as fallbacks. It also writes numbers with thousands separators,
// durations and clock times, and turns a system event of a snapshot into a
// chat line.
//
// The table is one JSON object: text key -> text. A text is either one text
// for every language or a record of texts by language ({"es": ..., "en": ...,
// "pt": ...}); a language without its own text takes the Spanish one.
// Texts may hold placeholders: a name in braces, such as {t} or {n}.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/lector_recursos.h"
#include "motor/base/nodo.h"
#include "motor/base/valor.h"

namespace velmora {

class Textos : public motor::Nodo {
public:
    static constexpr const char* RUTA = "datos/textos.json";
    // Text key of each class number 1 ... 7.
    static constexpr const char* CLAVE_CLASE[8] = {"", "knight", "wizard", "archer", "spellblade",
                                                    "warlord", "summoner", "monk"};

    // Loads the table for a language ("es", "en" or "pt") at once.
    explicit Textos(std::string idioma = "es", LectorRecursos lector = LectorRecursos::del_juego());
    // The instance registered in the running tree, or nullptr.
    static Textos* uno();

    const std::string& idioma() const { return _idioma; }
    std::size_t tam() const { return _tabla.size(); }

    // The text of a key with its placeholders filled from the entries of
    // `vars` (in their order); without the key, the fallback; without a
    // fallback, the key itself.
    std::string t(std::string_view clave, const motor::Valor& vars = motor::Valor(),
                  std::string_view respaldo = "") const;
    bool hay(std::string_view clave) const;
    // The same through the table of the running tree, for code that holds no
    // Textos; without a table, the fallback (else the key) with its
    // placeholders filled, as t() does for a key the table lacks.
    static std::string texto(std::string_view clave, const motor::Valor& vars = motor::Valor(),
                             std::string_view respaldo = "");

    // Fills the placeholders of a text: "{name}" becomes the entry's value.
    static std::string rellenar(std::string texto, const motor::Valor& vars);
    // A value as text: a whole real without decimals (3.0 as 3).
    static std::string como_texto(const motor::Valor& v);
    // A number as a player reads it, with a decimal comma: its own text (a
    // whole real without decimals), two decimals at most where that text is
    // long or in exponent form, trailing zeros dropped; 0 when not finite
    // ("12,5", "10", "0,3" for 0.1 + 0.2, "1234567").
    static std::string con_coma(double v);
    // An item's shown name: "Excelente " before an excellent one's, " +N"
    // after it when upgraded (plus above 0).
    static std::string nombre_objeto(std::string_view nombre, bool excelente, std::int64_t plus = 0);
    // 1234567 as "1.234.567".
    static std::string miles(std::int64_t n);
    // 3725 s as "1 h 02 min", 61 as "2 min", 59 as "59 s".
    static std::string duracion(std::int64_t segundos);
    // Local clock time "hh:mm" of a Unix time in seconds.
    static std::string hora(std::int64_t ts);

    // The chat line of the data of a "sys" event of a snapshot.
    std::string sistema(const motor::Valor& d) const;
    // Whether that line is also shown as a banner.
    static bool es_grande(const motor::Valor& d);

    // Shown name of a map id, for {map} of system lines: the start-up hands
    // over the catalogue's map names; without it the id itself shows.
    using NombreMapa = std::function<std::string(const std::string& id)>;
    void poner_nombre_mapa(NombreMapa f) { _nombre_mapa = std::move(f); }

private:
    void _cargar(const LectorRecursos& lector);

    std::string _idioma;
    std::unordered_map<std::string, std::string> _tabla;
    NombreMapa _nombre_mapa;
};

}  // namespace velmora
