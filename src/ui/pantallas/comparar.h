// Comparar: the client's reading of an item's record into lines: its stat
// rows, the compare rows against the piece worn in the same slot with the
// overall verdict by power score, the class line, the requirement line and
// the trial (loaned item) lines. The bag, the shops, the market, the
// exchange and the gem shop draw items with it; COLOR_PRUEBA marks loaned
// items on every screen. The server decides what an item does: these lines
// only read its record.
//
// All static. The one state is the cache of trial deadlines (item id ->
// the `pv` last seen and the local deadline), kept for the run and shared by
// every screen: a trial counts down on the local clock from the first time
// a given `pv` is seen for an id and restarts when an answer brings another.
// Tests put their own clock with poner_reloj. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/base/color.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

// One class bit of item masks and its shown name.
struct ClaseItem {
    int bit;
    const char* nombre;
};
// Class number n has the bit 2^(n-1); the seven together (127) mean every class.
inline constexpr ClaseItem CLASES[7] = {
    {1, "Caballero"},           {2, "Mago"},       {4, "Arquero"}, {8, "Espadachín"},
    {16, "Señor de la guerra"}, {32, "Invocador"}, {64, "Monje"}};
inline constexpr int TODAS_LAS_CLASES = 127;
inline constexpr motor::Color COLOR_PRUEBA{1.0f, 0.45f, 0.85f};

class Comparar {
public:
    static constexpr motor::Color VERDE{0.52f, 0.94f, 0.58f};
    static constexpr motor::Color ROJO{1.0f, 0.42f, 0.38f};

    // A stat row: the key two items are compared by, label, value, unit.
    struct Fila {
        std::string clave;
        std::string etiqueta;
        int valor = 0;
        std::string unidad;
        bool operator==(const Fila&) const = default;
    };
    // A compare row: the text and its difference against the worn piece.
    using Renglon = std::pair<std::string, int>;
    using Linea = std::pair<std::string, motor::Color>;

    static bool es_prueba(const ItemRecord& o) { return o.pv > 0; }
    static int prueba_quedan(const ItemRecord& o);
    static int prueba_lleva(const ItemRecord& o);
    static std::string duracion(std::int64_t segundos);
    // The three trial lines; none for an item that is not on trial.
    static std::vector<std::string> renglones_prueba(const ItemRecord& o);
    // The class line, or nothing when the item gets none.
    static std::optional<Linea> para_quien(const ItemRecord& o, int clase_propia);
    static std::string pide(const ItemRecord& o);
    static std::vector<Fila> numeros(const ItemRecord& o);
    static std::vector<Renglon> renglones(const ItemRecord& nuevo, const ItemRecord& puesto);
    static int poder(const ItemRecord& o) { return o.pw; }
    // The compare rows and the verdict at (x, y) within `ancho`, sizes × e;
    // with no worn piece, the plain stat lines. Returns the height used.
    static float dibujar(motor::Lienzo& l, const motor::Fuente& f, float x, float y, float ancho, float e,
                         const ItemRecord& nuevo, const ItemRecord& puesto);
    // The height dibujar would use.
    static float alto(const ItemRecord& nuevo, const ItemRecord& puesto);

    // The clock of the trial countdown, Unix seconds (nullptr: the system's).
    static void poner_reloj(std::function<double()> reloj);
    static double ahora();
};

}  // namespace velmora
