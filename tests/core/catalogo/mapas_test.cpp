// Map names: the table's rows, the challenge tower's floors and the crypt's
// rooms, and the readable form of ids the table lacks.
#include "core/catalogo/mapas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using velmora::Mapas;

// Rows win first: torre_10 has one and keeps its full title, while torre_11 has none and is split
// into words. A floor number ends at the next underscore, so solo_3_b gives floor 3, and solo_
// keeps the title with nothing after it. In the readable form an underscore, an inner capital or
// the start of a number opens a new word: mapa2 becomes "Mapa 2", but nivel3b keeps "3b" together.
TEST(Mapas, NombreDeCadaClaseDeId) {
    const std::pair<const char*, const char*> casos[] = {
        {"derivud", "Derivud"},
        {"carmesi", "Carmesí"},
        {"vacio", "El Vacío"},
        {"torre_3", "Torre de la Gloria · piso 3"},
        {"torre_10", "Torre de la Gloria · piso 10"},
        {"torre_11", "Torre 11"},  // no row
        {"solo_7", "Torre del Desafío · piso 7"},
        {"solo_12", "Torre del Desafío · piso 12"},
        {"solo_", "Torre del Desafío · piso "},
        {"solo_3_b", "Torre del Desafío · piso 3"},
        {"cripta_4", "Cripta de Ónix · sala del jefe"},
        {"cripta_4_b", "Cripta de Ónix · sala del jefe"},
        {"cripta_1", "Cripta de Ónix · sala 1"},
        {"cripta_2", "Cripta de Ónix · sala 2"},
        {"asedio_norte", "Asedio Norte"},
        {"bosqueViejo", "Bosque Viejo"},
        {"mapa2", "Mapa 2"},
        {"nivel3b", "Nivel 3b"},
        {"ASEDIO_SUR", "Asedio Sur"},
        {"a__b", "A  B"},
        {"_x", " X"},
        {"", ""},
    };
    for (const auto& [id, nombre] : casos) EXPECT_EQ(Mapas::nombre_de(id), nombre) << id;
}

TEST(Mapas, TablaDeVeintiseisMapasSinRepetir) {
    ASSERT_EQ(Mapas::MAPAS.size(), 26u);
    EXPECT_EQ(Mapas::MAPAS.front().id, "derivud");
    EXPECT_EQ(Mapas::MAPAS[15].nombre, "El Laberinto");
    EXPECT_EQ(Mapas::MAPAS.back().id, "torre_10");
    std::set<std::string_view> ids;
    for (const Mapas::Fila& f : Mapas::MAPAS) {
        EXPECT_TRUE(ids.insert(f.id).second) << f.id;
        EXPECT_FALSE(f.descripcion.empty()) << f.id;
        // Addresses are compared, so fila must hand out the row inside the table and not a copy.
        EXPECT_EQ(Mapas::fila(f.id), &f);
    }
    EXPECT_EQ(Mapas::fila("asedio_norte"), nullptr);
}
