// ReriVoz: chooses what the hero's companion, Reri, says. It holds his lines
// by category, keeps them from coming too often (one line per PAUSA seconds,
// except the important categories), never repeats a category's last line
// right away, and schedules idle chatter every three to six minutes.
//
// It shows and plays nothing: the world scene asks it for a line and speaks,
// shows and logs what it gets. Each line's exact text is also the key of its
// voice clip in the list "reri" of datos/bienvenida.json, so the two must
// agree word for word (a test checks it).
//
// Times are the caller's running clock in seconds. Main thread only.
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/base/azar.h"

namespace velmora {

class ReriVoz {
public:
    static constexpr double PAUSA = 25.0;
    static constexpr double CHARLA_MIN = 180.0, CHARLA_MAX = 360.0;

    struct Categoria {
        std::string_view nombre;
        std::span<const std::string_view> frases;
    };
    // Every category with its lines, in a fixed order.
    static std::span<const Categoria> FRASES();
    // The lines of a category (empty for an unknown one).
    static std::span<const std::string_view> frases_de(std::string_view categoria);
    // Categories that ignore the pause: "nivel", "muerte", "aparece".
    static bool importante(std::string_view categoria);

    // A seeded generator makes the choices repeatable (tests); by default the
    // choices are random.
    explicit ReriVoz(std::optional<std::uint64_t> semilla = std::nullopt);

    // A line of the category, or an empty text when nothing is to be said.
    std::string decir(std::string_view categoria, double ahora);
    // An idle line when one is due, else an empty text.
    std::string charla_si_toca(double ahora);

private:
    motor::Azar _azar;
    double _ultima = -999.0;
    std::map<std::string, std::string, std::less<>> _ultima_de;
    std::optional<double> _proxima_charla;
};

}  // namespace velmora
