// DetalleObjeto: the bag's item card. For the selected item it draws the
// name, "EXCELENTE", the trial lines, the class line, the comparison with the
// piece worn in the same slot (and, beside the card, a box with that piece),
// the extra lines (cure, mana, pet, wear, courier parcel and treasure map,
// requirements, value) and the action buttons along its bottom, registering
// the buttons in the caller's hit list.
//
// The rules of what a card shows are plain functions (botones, extras, alto)
// so that every screen and test reads the same rule. No state; main thread.
#pragma once
#include <string>
#include <vector>

#include "motor/base/rect.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class DetalleObjeto {
public:
    // A card button: caption and action ("subir" enters the jewel mode).
    struct Boton {
        std::string texto;
        std::string accion;
        bool operator==(const Boton&) const = default;
    };
    static constexpr const char* USABLES[] = {"potion", "scroll", "box", "skill"};
    static constexpr const char* JOYAS[] = {"jw_bless", "jw_soul", "jw_chaos", "jw_life"};
    static constexpr const char* SUBIBLES[] = {"weapon", "armor", "shield", "wings"};
    static bool usable(const ItemRecord& o);
    static bool es_joya(const ItemRecord& o);
    static bool subible(const ItemRecord& o);

    // The buttons of an item's card, in order.
    static std::vector<Boton> botones(const ItemRecord& o);
    // The card's extra lines, without those the compare rows already show.
    static std::vector<std::string> extras(const ItemRecord& o);
    // The piece to compare with: the worn one of the item's slot, unless the item is itself worn.
    static const ItemRecord* comparar_con(const ItemRecord& o, const std::vector<ItemRecord>& todos);
    // The card's size at scale e inside a frame of width `ancho_marco`.
    static motor::Rect tam(const ItemRecord& o, const ItemRecord* puesto, int clase, float ancho_marco, float e);

    // Draws the card with its bottom right corner at `esquina`; the buttons go to `hits`.
    // Returns the area it covers (the card and the worn piece's box).
    static motor::Rect dibujar(motor::Lienzo& l, const motor::Fuente& f, glm::vec2 esquina, float ancho_marco, float e,
                               const ItemRecord& o, const ItemRecord* puesto, int clase, bool activos, ListaHits& hits);

private:
    static float _cabeza(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& r, float e, const ItemRecord& o,
                         const ItemRecord* puesto, int clase);
    static void _puesto(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& r, float e, const ItemRecord& p);
};

// The name with " +N" when upgraded.
std::string nombre_con_mas(const ItemRecord& o, const std::string& sin_nombre = "?");

}  // namespace velmora
