// SeccionesGuia: what each section of the game guide shows, built anew each
// time the section is chosen from the server's guide catalogue, the text
// table and the player record (class, level, resets). A section is a list
// of blocks, each a list whose first element is its kind: ["h", text],
// ["p", text], ["i", text], ["d", text] (highlighted), ["img", folder, name,
// ""] and ["imgs", [[folder, name, caption], …]] (at most 5 a row).
//
// Without a catalogue the catalogue's lists are simply absent and every
// named constant shows its fall-back. Tables (foods, plants) live in the
// .cpp (guia_secciones*.cpp, one file per group of sections). Main thread only.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/valor.h"

namespace velmora {

class SeccionesGuia {
public:
    // The blocks of a section key ("comida", "cazar", …); a key without content gives none.
    static motor::Valor armar(std::string_view clave, const motor::Valor& catalogo, const motor::Valor& yo);

    // A named constant of the catalogue's `c`, else the fall-back.
    static double constante(const motor::Valor& catalogo, std::string_view nombre, double def);
    // The same as a whole number, held to the range of an int.
    static int constante_entera(const motor::Valor& catalogo, std::string_view nombre, int def);
    // The hunting line of a map and whether the player may enter it.
    static std::string linea_mapa(const motor::Valor& mapa, const std::string& nombre);
    static bool mapa_abierto(const motor::Valor& mapa, int nivel, int resets);
    // Picture cells cut into rows of 5.
    static void filas(motor::Valor& bloques, const motor::Valor& celdas);

    static motor::Valor comida();
    static motor::Valor npc(const motor::Valor& catalogo);
    static motor::Valor cazar(const motor::Valor& catalogo, const motor::Valor& yo);
    static motor::Valor historia();
    static motor::Valor inicio(const motor::Valor& catalogo);
    static motor::Valor novedades(const motor::Valor& catalogo);
    static motor::Valor alas(const motor::Valor& catalogo, const motor::Valor& yo);
    static motor::Valor sets(const motor::Valor& catalogo, const motor::Valor& yo);
    static motor::Valor vip(const motor::Valor& catalogo);
    static motor::Valor eventos(const motor::Valor& catalogo);
    static motor::Valor asedio();
    static motor::Valor diarios();
    static motor::Valor avisos();
    static motor::Valor clase(const motor::Valor& catalogo, const motor::Valor& yo);
    static motor::Valor camino(const motor::Valor& catalogo);
    static motor::Valor mejoras(const motor::Valor& catalogo);
    static motor::Valor pvp(const motor::Valor& catalogo);
    static motor::Valor clanes(const motor::Valor& catalogo);
    static motor::Valor party(const motor::Valor& catalogo);
    static motor::Valor amigos();
};

}  // namespace velmora
