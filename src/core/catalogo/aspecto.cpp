/*
 * Holds the tables of what a character can wear and turns a set of choices, one row index per body
 * part, into prices, a dotted text form and a model name. A stored look enters through de_look,
 * which hands a current record to leer or converts an older one; both start from por_defecto. The
 * style decides which hairstyles apply and which parts are open, so leer settles it before the
 * other parts. costo joins precio and codigo to charge for changes, and texto writes the form that
 * leer reads back. The tables are compile-time constants, and looks and purchase codes store their
 * row positions.
 */
#include "core/catalogo/aspecto.h"

#include "motor/base/cadenas.h"

#include <algorithm>
#include <limits>

namespace velmora {

// ---- the tables

constexpr std::array<std::string_view, Aspecto::PARTES> Aspecto::LETRAS = {"e", "p", "t", "a", "x", "h", "c",
                                                                    "b", "o", "j", "k", "q", "r"};

// Runs parallel to LETRAS by part index: index 3 is "Aura" here and "a" there. A part added or
// moved in one table has to be added or moved at the same position in the other.
constexpr std::array<std::string_view, Aspecto::PARTES> Aspecto::NOMBRES_PARTE = {
        "Cuerpo", "Piel y rostro", "Ropa",  "Aura",   "Accesorio",     "Peinado", "Color de pelo",
        "Barba",  "Color de ojos", "Cejas", "Marcas", "Forma de ojos", "Rasgos"};

// The position of a row is its identity: looks store it, purchase codes embed it, and LEGADO and
// COMUNES point at it. Inserting a row in the middle would shift every later style onto a
// different body, so new rows belong at the end. Several rows share a model; de_look takes the
// first match, which is why the visible "pj_arissa" row at 2 has to stay ahead of the hidden ones
// at 25 and 33.
constexpr std::array<Aspecto::Opcion, 51> Aspecto::ESTILOS = {{
        {.n = "Cruzado encapuchado", .g = 80, .m = cuerpos::CRUZADO},
        {.n = "Guardia real", .g = 80, .m = "pj_castle_guard_01", .rc = "#3d5f9c73"},
        {.n = "Hechicera de negro", .g = 80, .m = "pj_arissa", .f = true, .rc = "#5a3a9a73"},
        {.n = "Sabio", .g = 80, .m = "pj_ch39", .rc = "#5a3a9a73"},
        {.n = "Arquera encapuchada", .g = 80, .m = "pj_erika_archer", .f = true, .rc = "#3f7e4273"},
        {.n = "Rastreador", .g = 80, .m = cuerpos::RASTREADOR, .rc = "#3f7e4273"},
        {.n = "Espadachina", .g = 80, .m = cuerpos::ESPADACHINA, .f = true, .rc = "#9a243673"},
        {.n = "Guerrero acorazado", .g = 80, .m = cuerpos::ACORAZADO, .rc = "#9a243673"},
        {.n = "Comandante", .g = 80, .m = cuerpos::COMANDANTE, .rc = "#9a6a2a73"},
        {.n = "Veterano", .g = 80, .m = "pj_castle_guard_02"},
        {.n = "Bruja pálida", .g = 80, .m = cuerpos::BRUJA, .f = true, .rc = "#40306e73"},
        {.n = "Bárbaro", .g = 100, .m = "pj_ch05"},
        {.n = "Luchador", .g = 80, .m = "pj_brute"},
        {.n = "Monje de las sombras", .g = 80, .m = cuerpos::MONJE, .rc = "#c07a2a73"},
        {.n = "Paladín dorado", .g = 150, .m = cuerpos::PALADIN},
        {.n = "Guardiana solar", .g = 200, .m = cuerpos::GUARDIANA, .f = true},
        {.n = "Sombra nocturna", .g = 200, .m = cuerpos::SOMBRA, .f = true},
        {.n = "Señor oscuro", .g = 150, .m = cuerpos::CABALLERO_NEGRO},
        {.n = "Corsaria", .g = 150, .m = cuerpos::CORSARIA, .f = true},
        {.n = "Vanguardia", .g = 150, .m = cuerpos::VANGUARDIA, .f = true},
        {.n = "Duende del bosque", .g = 120, .m = "pj_ch34"},
        {.n = "Místico", .g = 120, .m = "pj_ch40", .rc = "#40306e73"},
        {.n = "Mercenario", .g = 120, .m = "pj_ch24"},
        {.n = "Amazona", .g = 150, .m = cuerpos::AMAZONA, .f = true, .rc = "#3d5f9c73"},
        {.n = "Bailarina", .g = 120, .oculto = true, .m = "pj_ch03", .f = true},
        {.n = "Sacerdotisa blanca", .g = 100, .oculto = true, .m = "pj_arissa", .f = true, .rc = "#eef3fac0"},
        {.n = "Cazadora carmesí", .g = 100, .oculto = true, .m = "pj_erika_archer", .f = true, .rc = "#b0203ab8"},
        {.n = "Valquiria dorada", .g = 120, .oculto = true, .m = cuerpos::AMAZONA, .f = true, .rc = "#e8c050a8"},
        {.n = "Espadachina de jade", .g = 100, .oculto = true, .m = cuerpos::ESPADACHINA, .f = true,
         .rc = "#1f9a5cb8"},
        {.n = "Corsaria de medianoche", .g = 120, .oculto = true, .m = cuerpos::CORSARIA, .f = true,
         .rc = "#2a2a70c0"},
        {.n = "Bruja del pantano", .g = 100, .oculto = true, .m = cuerpos::BRUJA, .f = true, .rc = "#3f6e42c0"},
        {.n = "Sombra de sangre", .g = 150, .oculto = true, .m = cuerpos::SOMBRA, .f = true, .rc = "#a01e2ab0"},
        {.n = "Guardiana de plata", .g = 150, .oculto = true, .m = cuerpos::GUARDIANA, .f = true,
         .rc = "#dfe6f2b0"},
        {.n = "Hechicera de las llamas", .g = 100, .oculto = true, .m = "pj_arissa", .f = true, .rc = "#d0561eb8"},
        {.n = "Arquera de las nieves", .g = 100, .oculto = true, .m = "pj_erika_archer", .f = true,
         .rc = "#cfe2f2c0"},
        {.n = "Caballero", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "caballero"},
        {.n = "Caballera", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "caballero"},
        {.n = "Mago", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "mago"},
        {.n = "Maga", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "mago"},
        {.n = "Arquero", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "arquero"},
        {.n = "Arquera", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "arquero"},
        {.n = "Gladiador arcano", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "gladiador"},
        {.n = "Gladiadora arcana", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "gladiador"},
        {.n = "Señor de la guerra", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "guerra"},
        {.n = "Señora de la guerra", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "guerra"},
        {.n = "Invocador", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "invocador"},
        {.n = "Invocadora", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "invocador"},
        {.n = "Monje", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "monje"},
        {.n = "Monja guerrera", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "monje"},
        {.n = "Persona", .m = "persona_h", .base = true},
        {.n = "Persona", .m = "persona_m", .f = true, .base = true},
    }};

// Style row for classes 1 to 7 when a look has no "ax" text; class 3 gives row 4, "Arquera
// encapuchada". Its size also serves as the highest valid class in de_look and vestido_de_clase.
constexpr std::array<int, 7> Aspecto::LEGADO = {0, 2, 4, 6, 8, 10, 12};

// One pair per class, male style first and female second, the order gratis_de indexes. 49 and 50
// are the two "Persona" rows of ESTILOS, so these numbers must follow if those rows ever move.
constexpr std::array<std::array<int, 2>, 7> Aspecto::COMUNES = {{
        {49, 50}, {49, 50}, {49, 50}, {49, 50}, {49, 50}, {49, 50}, {49, 50}}};

// Every .kit name used in ESTILOS has a row here, and kit() matches it by exact text, so a rename
// has to be made in both tables. There are two piece slots per kit; a kit with one piece leaves
// the second slot empty.
constexpr std::array<Aspecto::Kit, 7> Aspecto::KITS = {{
        {"caballero", "#2f55a8", "#e0bc58", 0.0, "destellos", {{{"kit_capa", "Spine2"}, {}}}},
        {"mago", "#5a2fa8", "#7fd0ff", 0.0, "chispas", {{{"kit_tunica", "Hips"}, {"kit_faja", "Hips"}}}},
        {"arquero", "#2f7a36", "#d0a868", 0.0, "hojas", {{{"kit_carcaj", "Spine2"}, {}}}},
        {"gladiador", "#a8203a", "#ff5a78", 0.0, "runas", {{{"kit_tunica", "Hips"}, {}}}},
        {"guerra", "#7a3a1a", "#d8923e", 0.0, "brasas", {{{"kit_capa", "Spine2"}, {"kit_faja", "Hips"}}}},
        {"invocador", "#3a2a78", "#b894ff", 0.0, "motas", {{{"kit_tunica", "Hips"}, {"kit_libro", "Hips"}}}},
        {"monje", "#d0862a", "#f6e8c4", 0.0, "chi", {{{"kit_faja", "Hips"}, {"kit_mandil", "Hips"}}}},
    }};

// For the base bodies, .v becomes a model suffix in modelo(). "Morena" and "Oscura" share "af", so
// both lead to the same model name, while "Natural" and "Clara" have no suffix and keep the plain
// body.
constexpr std::array<Aspecto::Opcion, 6> Aspecto::PIELES = {{
        {.n = "Natural"},
        {.n = "Clara", .c = "#f1d0b5"},
        {.n = "Trigueña", .c = "#e2bc9c", .v = "me"},
        {.n = "Morena", .c = "#c99272", .v = "af"},
        {.n = "Oscura", .v = "af"},
        {.n = "Pálida", .c = "#efe4e4", .v = "as"},
    }};

// Row 0 has no price and is what a new look gets, because por_defecto leaves each part other than
// the style at index 0. The other part tables follow the same pattern, so their first row has to
// remain the free, neutral choice.
constexpr std::array<Aspecto::Opcion, 13> Aspecto::TRAJES = {{
        {.n = "El de siempre"},
        {.n = "Ceniza", .c = "#8a8e98"},
        {.n = "Vino", .c = "#7a2436"},
        {.n = "Azul", .c = "#34558f"},
        {.n = "Verde", .c = "#3f6e42"},
        {.n = "Marrón", .c = "#6b4a2e"},
        {.n = "Negro", .c = "#2a2a31"},
        {.n = "Carmesí", .g = 50, .c = "#c0283f"},
        {.n = "Real", .g = 50, .c = "#3552c8"},
        {.n = "Esmeralda", .g = 50, .c = "#1f9a5c"},
        {.n = "Noche", .g = 60, .c = "#3a2a60"},
        {.n = "Nieve", .g = 60, .c = "#eef3fa"},
        {.n = "Oro", .g = 90, .c = "#e8c050"},
    }};

constexpr std::array<Aspecto::Opcion, 16> Aspecto::AURAS = {{
        {.n = "Sin aura"},
        {.n = "Luz", .g = 30, .c = "#fff4d8"},
        {.n = "Cielo", .g = 30, .c = "#8ec9ff"},
        {.n = "Hoja", .g = 30, .c = "#9be07a"},
        {.n = "Brasa", .g = 30, .c = "#ff9a60"},
        {.n = "Lila", .g = 30, .c = "#c9a0ff"},
        {.n = "Ámbar", .g = 30, .c = "#ffc860"},
        {.n = "Hielo", .g = 30, .c = "#a0f0ff"},
        {.n = "Fuego", .g = 40, .c = "#ff4020"},
        {.n = "Zafiro", .g = 40, .c = "#2060ff"},
        {.n = "Amatista", .g = 40, .c = "#a040ff"},
        {.n = "Esmeralda", .g = 60, .c = "#20e070"},
        {.n = "Plata lunar", .g = 60, .c = "#e8f0ff"},
        {.n = "Rosa", .g = 40, .c = "#ff60c0"},
        {.n = "Turquesa", .g = 40, .c = "#20e0d0"},
        {.n = "Oro", .g = 80, .c = "#ffd040"},
    }};

constexpr std::array<Aspecto::Opcion, 7> Aspecto::ACCESORIOS = {{
        {.n = "Ninguno"},
        {.n = "Vincha", .m = "acc_vincha", .h = "Head", .tela = true},
        {.n = "Pañuelo", .m = "acc_panuelo", .h = "Neck", .tela = true},
        {.n = "Hombrera", .m = "acc_hombrera", .h = "LeftArm"},
        {.n = "Corona", .g = 80, .m = "acc_corona", .h = "Head"},
        {.n = "Cuernos", .g = 80, .m = "acc_cuernos", .h = "Head"},
        {.n = "Halo", .g = 100, .m = "acc_halo", .h = "Head"},
    }};

// The short hair list, used for styles that are not base bodies. Base bodies get the 58-row lists
// through lista_para, so the same hair index names different things depending on the style: 3 is
// "Trenza" here but "Despeinado" in PEINADOS_H.
constexpr std::array<Aspecto::Opcion, 6> Aspecto::PEINADOS = {{
        {.n = "El suyo"},
        {.n = "Cola de caballo", .m = "pei_cola"},
        {.n = "Rodete", .m = "pei_rodete"},
        {.n = "Trenza", .m = "pei_trenza"},
        {.n = "Dos colitas", .m = "pei_colitas"},
        {.n = "Cresta", .g = 40, .m = "pei_cresta"},
    }};

// .sust holds a row index within this table, and each one points at a visible row: "Largo" at 20
// refers to 24, "Largo lacio". Hidden rows keep their place so that indices already stored still
// name the same hairstyle; deleting one would shift all the rows after it.
constexpr std::array<Aspecto::Opcion, 58> Aspecto::PEINADOS_H = {{
        {.n = "Corto", .m = "pelo_corto"},
        {.n = "Rapado", .m = "pelo_rapado"},
        {.n = "Corto peinado", .m = "pelo_corto_peinado"},
        {.n = "Despeinado", .m = "pelo_despeinado"},
        {.n = "Corto de lado", .m = "pelo_corto_lado"},
        {.n = "Rodete de guerrero", .g = 40, .m = "pelo_rodete_guerrero"},
        {.n = "Cresta vikinga", .m = "pelo_cresta_vikinga"},
        {.n = "En puntas", .m = "pelo_puntas"},
        {.n = "Cresta corta", .m = "pelo_cresta_corta"},
        {.n = "Rapado al ras", .m = "pelo_rapado_ras"},
        {.n = "Rodete vikingo", .m = "pelo_rodete_vikingo"},
        {.n = "Coleta vikinga", .m = "pelo_coleta_vikinga"},
        {.n = "Corto desordenado", .m = "pelo_corto_desordenado"},
        {.n = "Revuelto", .m = "pelo_revuelto"},
        {.n = "Corto suave", .m = "pelo_corto_suave"},
        {.n = "Afro", .m = "pelo_afro"},
        {.n = "Afro redondo", .m = "pelo_afro_redondo"},
        {.n = "Cola", .m = "pelo_cola"},
        {.n = "Dos trenzas", .m = "pelo_dos_trenzas"},
        {.n = "Flequillo recto", .m = "pelo_flequillo_recto"},
        {.n = "Largo", .oculto = true, .m = "pelo_largo", .sust = 24},
        {.n = "Largo con flequillo", .m = "pelo_largo_flequillo"},
        {.n = "Largo de lado", .m = "pelo_largo_lado"},
        {.n = "Largo de princesa", .m = "pelo_largo_princesa"},
        {.n = "Largo lacio", .m = "pelo_largo_lacio"},
        {.n = "Largo liso", .m = "pelo_largo_liso"},
        {.n = "Largo oscuro", .m = "pelo_largo_oscuro"},
        {.n = "Largo rebelde", .oculto = true, .m = "pelo_largo_rebelde", .sust = 29},
        {.n = "Largo salvaje", .oculto = true, .m = "pelo_largo_salvaje", .sust = 44},
        {.n = "Largo suelto", .m = "pelo_largo_suelto"},
        {.n = "Media melena", .m = "pelo_media_melena"},
        {.n = "Melena", .m = "pelo_melena"},
        {.n = "Melena con flequillo", .m = "pelo_melena_flequillo"},
        {.n = "Melena curva", .m = "pelo_melena_curva"},
        {.n = "Melena curva con flequillo", .m = "pelo_melena_curva_flequillo"},
        {.n = "Melena de bruja", .m = "pelo_melena_bruja"},
        {.n = "Melena invertida", .m = "pelo_melena_invertida"},
        {.n = "Melena invertida con flequillo", .m = "pelo_melena_invertida_flequillo"},
        {.n = "Melena larga", .m = "pelo_melena_larga"},
        {.n = "Melena ondulada", .m = "pelo_melena_ondulada"},
        {.n = "Melena oriental", .oculto = true, .m = "pelo_melena_oriental", .sust = 41},
        {.n = "Melena recta", .m = "pelo_melena_recta"},
        {.n = "Melena rizada", .oculto = true, .m = "pelo_melena_rizada", .sust = 39},
        {.n = "Melena salvaje", .oculto = true, .m = "pelo_melena_salvaje", .sust = 45},
        {.n = "Ondas largas", .m = "pelo_ondas_largas"},
        {.n = "Ondas salvajes", .m = "pelo_ondas_salvajes"},
        {.n = "Recogido clásico", .m = "pelo_recogido_clasico"},
        {.n = "Rizos", .oculto = true, .m = "pelo_rizos", .sust = 15},
        {.n = "Rizos largos", .oculto = true, .m = "pelo_rizos_largos", .sust = 44},
        {.n = "Rodete con trenzas", .m = "pelo_rodete_trenzas"},
        {.n = "Rodete francés", .m = "pelo_rodete_frances"},
        {.n = "Rodete trenzado", .m = "pelo_rodete_trenzado"},
        {.n = "Selvático", .m = "pelo_selvatico"},
        {.n = "Trenza", .m = "pelo_trenza"},
        {.n = "Trenza francesa", .m = "pelo_trenza_francesa"},
        {.n = "Trenza larga", .m = "pelo_trenza_larga"},
        {.n = "Trenza suelta", .m = "pelo_trenza_suelta"},
        {.n = "Sin pelo"},
    }};

// Built at compile time from PEINADOS_H, which therefore has to be defined above it. The function
// sets the row order, so a hair index should be read through lista_para with the style it was
// chosen for, not carried from one list to the other.
constexpr std::array<Aspecto::Opcion, 58> Aspecto::PEINADOS_M = detalle_aspecto::ordenar_peinados(PEINADOS_H);

constexpr std::array<Aspecto::Opcion, 12> Aspecto::PELOS = {{
        {.n = "El suyo"},
        {.n = "Negro", .c = "#1c1614"},
        {.n = "Castaño", .c = "#5a3a24"},
        {.n = "Rubio", .c = "#d8b36a"},
        {.n = "Pelirrojo", .c = "#b0461e"},
        {.n = "Canoso", .c = "#c8c6c2"},
        {.n = "Azul", .g = 30, .c = "#3a6ad8"},
        {.n = "Rosa", .g = 30, .c = "#e070b0"},
        {.n = "Violeta", .g = 30, .c = "#8a4ad8"},
        {.n = "Verde", .g = 30, .c = "#3aa860"},
        {.n = "Plateado", .g = 40, .c = "#e8eef8"},
        {.n = "Fuego", .g = 40, .c = "#ff5a1e"},
    }};

constexpr std::array<Aspecto::Opcion, 10> Aspecto::BARBAS = {{
        {.n = "Sin barba"},
        {.n = "Desprolija", .m = "barba_desprolija"},
        {.n = "Desaliñada", .m = "barba_desalinada"},
        {.n = "Barba completa", .m = "barba_completa"},
        {.n = "Vikinga", .m = "barba_vikinga"},
        {.n = "De sabio", .m = "barba_sabio"},
        {.n = "De fauno", .m = "barba_fauno"},
        {.n = "Bigote", .m = "barba_bigote"},
        {.n = "Bigote vikingo", .m = "barba_bigote_vikingo"},
        {.n = "Bigote fino", .m = "barba_bigote_fino"},
    }};

// There is no "none" row here or in CEJAS: index 0 is already a real choice, brown eyes or natural
// brows, and that is what a look with missing fields ends up with.
constexpr std::array<Aspecto::Opcion, 10> Aspecto::OJOS = {{
        {.n = "Marrones", .t = "brown"},
        {.n = "Azules", .t = "blue"},
        {.n = "Verdes", .t = "green"},
        {.n = "Grises", .t = "grey"},
        {.n = "Miel", .t = "brownlight"},
        {.n = "Celestes", .t = "lightblue"},
        {.n = "Azul profundo", .g = 30, .t = "deepblue"},
        {.n = "Hielo", .g = 30, .t = "ice"},
        {.n = "Violetas", .g = 30, .t = "violet"},
        {.n = "Rojos", .g = 30, .t = "red"},
    }};

constexpr std::array<Aspecto::Opcion, 13> Aspecto::CEJAS = {{
        {.n = "Naturales", .m = "cejas_naturales"},
        {.n = "Finas", .m = "cejas_finas"},
        {.n = "Rectas", .m = "cejas_rectas"},
        {.n = "Arqueadas", .m = "cejas_arqueadas"},
        {.n = "Gruesas", .m = "cejas_gruesas"},
        {.n = "Cortas", .m = "cejas_cortas"},
        {.n = "Pobladas", .m = "cejas_pobladas"},
        {.n = "Suaves", .m = "cejas_suaves"},
        {.n = "Altas", .m = "cejas_altas"},
        {.n = "Severas", .m = "cejas_severas"},
        {.n = "Despeinadas", .m = "cejas_despeinadas"},
        {.n = "Delicadas", .m = "cejas_delicadas"},
        {.n = "Marcadas", .m = "cejas_marcadas"},
    }};

constexpr std::array<Aspecto::Opcion, 9> Aspecto::MARCAS = {{
        {.n = "Ninguna"},
        {.n = "Pecas", .t = "pecas"},
        {.n = "Cicatriz en la ceja", .t = "cicatriz_ceja"},
        {.n = "Cicatriz en la mejilla", .t = "cicatriz_mejilla"},
        {.n = "Cicatriz de batalla", .t = "cicatriz_batalla"},
        {.n = "Pintura de guerra", .t = "pintura_roja"},
        {.n = "Rayas azules", .t = "pintura_azul"},
        {.n = "Antifaz de ceniza", .g = 30, .t = "antifaz"},
        {.n = "Tatuaje vikingo", .g = 30, .t = "vikingo"},
    }};

constexpr std::array<Aspecto::Opcion, 6> Aspecto::FORMAS_OJOS = {{
        {.n = "Normales"},
        {.n = "Almendrados", .forma = "ojos_almendrados"},
        {.n = "Grandes", .forma = "ojos_grandes"},
        {.n = "Rasgados", .forma = "ojos_rasgados"},
        {.n = "Caídos", .forma = "ojos_caidos"},
        {.n = "Intensos", .forma = "ojos_intensos"},
    }};

constexpr std::array<Aspecto::Opcion, 6> Aspecto::RASGOS = {{
        {.n = "Clásicos"},
        {.n = "Nariz aguileña", .forma = "rasgos_aguilena"},
        {.n = "Nariz respingada", .forma = "rasgos_respingada"},
        {.n = "Mandíbula cuadrada", .forma = "rasgos_cuadrado"},
        {.n = "Mentón partido", .forma = "rasgos_partido"},
        {.n = "Nariz ancha", .forma = "rasgos_ancho"},
    }};

constexpr std::array<std::string_view, 30> Aspecto::SILABAS_INICIO = {
        "Al", "Bra", "Cael", "Dor", "El", "Fen", "Gar", "Hal", "Is", "Jor", "Ka", "Lor", "Mae", "Nor", "Or",
        "Pel", "Quin", "Ra", "Syl", "Tor", "Ul", "Val", "Wy", "Zar", "Ael", "Bel", "Cor", "Dra", "Eth", "Thal"};

constexpr std::array<std::string_view, 16> Aspecto::SILABAS_MEDIO = {
        "", "a", "e", "i", "o", "an", "en", "ar", "or", "ir", "el", "il", "ra", "ri", "do", "ga"};

constexpr std::array<std::string_view, 12> Aspecto::FINALES_HOMBRE = {
        "dor", "ric", "mir", "gar", "ion", "rus", "dan", "tor", "vin", "bert", "las", "rik"};

constexpr std::array<std::string_view, 12> Aspecto::FINALES_MUJER = {
        "ia", "wen", "ra", "na", "elle", "ys", "ina", "lia", "ra", "eth", "mira", "ya"};


namespace {

// Guards against a declared array size larger than the number of rows written. C++ accepts that
// and fills the tail with default rows, which would have no name; too many rows already fail to
// compile on their own.
constexpr bool nombres_completos(std::span<const OpcionAspecto> l) {
    for (const auto& o : l)
        if (o.n.empty()) return false;
    return true;
}
// Every female hairstyle found its male row (and so its model).
static_assert(nombres_completos(Aspecto::PEINADOS_M));
// Matters doubly for ESTILOS, since a blank tail row would become the last style, the one
// estilo_valido falls back to for indices that are too large.
static_assert(nombres_completos(Aspecto::ESTILOS));
static_assert(nombres_completos(Aspecto::PEINADOS_H));

// std::clamp requires lo <= hi. Callers pass size - 1 as the upper bound, so a table with no rows
// would give hi = -1 and undefined behaviour.
int fijar(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Turns any integer into a usable row: -1 becomes 0 and 60 becomes 50, the female base body. Code
// that treats a negative style as "none" has to test for it before calling this.
int estilo_valido(int e) { return fijar(e, 0, static_cast<int>(Aspecto::ESTILOS.size()) - 1); }

// The result is never null: classes run from 1, and a class outside the table, 0 included, gets
// the pair of class 1. Callers dereference it without checking.
const std::array<int, 2>* comunes_de(int clase) {
    if (clase >= 1 && clase <= static_cast<int>(Aspecto::COMUNES.size()))
        return &Aspecto::COMUNES[static_cast<std::size_t>(clase - 1)];
    return &Aspecto::COMUNES[0];
}

using motor::partir;

// A field read leniently: its digits in order, everything else skipped; a
// minus ahead of the first non-zero digit makes it negative.
int campo(std::string_view s) {
    // Wider than int so that the value can pass the int limit before it is capped below. For
    // example "12a3" gives 123, "0-5" gives -5, "5-3" gives 53, and a text without digits gives 0.
    long long v = 0;
    bool negativo = false, visto = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (c != '0') visto = true;
            // Digits are dropped once v reaches 1000000000, so v can't exceed 9999999999 however
            // long the text is, and the multiplication can't overflow.
            if (v < 1000000000LL) v = v * 10 + (c - '0');
        } else if (c == '-' && !visto) {
            negativo = true;
        }
    }
    // The cap comes before the narrowing cast, and the negative of the largest int still fits in
    // an int, so both signs convert without overflow.
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    return negativo ? -static_cast<int>(v) : static_cast<int>(v);
}

// A part beyond the end of a shorter record counts as 0, the first row of its list. This lets
// costo and texto take records with fewer than PARTES entries. i must not be negative.
int parte_en(std::span<const int> p, int i) {
    return i < static_cast<int>(p.size()) ? p[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

// ---------------------------------------------------------------- option lists

std::span<const Aspecto::Opcion> Aspecto::lista(int parte) {
    // The spans point into static tables, so they remain valid for the whole run. An unknown part
    // falls back to ACCESORIOS instead of an empty span, which keeps size - 1 at zero or above for
    // callers that clamp.
    switch (parte) {
        case Parte::ESTILO: return ESTILOS;
        case Parte::PIEL: return PIELES;
        case Parte::TRAJE: return TRAJES;
        case Parte::AURA: return AURAS;
        case Parte::ACCESORIO: return ACCESORIOS;
        case Parte::PEINADO: return PEINADOS;
        case Parte::PELO: return PELOS;
        case Parte::BARBA: return BARBAS;
        case Parte::OJOS: return OJOS;
        case Parte::CEJAS: return CEJAS;
        case Parte::MARCAS: return MARCAS;
        case Parte::FORMA_OJOS: return FORMAS_OJOS;
        case Parte::RASGOS: return RASGOS;
        default: return ACCESORIOS;
    }
}

// Only hair depends on the style. Use this instead of lista whenever the style is known: with a
// base body the hair index may go up to 57, but lista stops at 5.
std::span<const Aspecto::Opcion> Aspecto::lista_para(int parte, int estilo) {
    if (parte == Parte::PEINADO && es_base(estilo)) return es_mujer(estilo) ? std::span<const Opcion>(PEINADOS_M)
                                                                     : std::span<const Opcion>(PEINADOS_H);
    return lista(parte);
}

bool Aspecto::es_mujer(int estilo) { return ESTILOS[static_cast<std::size_t>(estilo_valido(estilo))].f; }

bool Aspecto::es_base(int estilo) { return ESTILOS[static_cast<std::size_t>(estilo_valido(estilo))].base; }

// A linear search over seven rows. The pointer refers to the static table, so the caller must not
// free it; a name that matches no kit gives nullptr.
const Aspecto::Kit* Aspecto::kit(std::string_view nombre) {
    for (const Kit& k : KITS)
        if (k.nombre == nombre) return &k;
    return nullptr;
}

// The bool picks the column of COMUNES: class 3 with mujer true gives 50, and with false 49.
int Aspecto::gratis_de(int clase, bool mujer) { return (*comunes_de(clase))[mujer ? 1 : 0]; }

// Starts with all parts at 0 and then sets the male base body of the class. leer and de_look build
// on this result, so whatever they can't read keeps these values.
AppearanceParts Aspecto::por_defecto(int clase) {
    AppearanceParts p{};
    p[Parte::ESTILO] = gratis_de(clase, false);
    return p;
}

// Clamps the value, so an out-of-range index yields the name of the nearest row: aura 99 gives
// "Oro", row 15. The style is needed because it decides which hair list the value refers to.
std::string Aspecto::nombre_para(int parte, int valor, int estilo) {
    auto l = lista_para(parte, estilo);
    return std::string(l[static_cast<std::size_t>(fijar(valor, 0, static_cast<int>(l.size()) - 1))].n);
}

// actual is the current style in both branches, never the current value of the requested part. A
// negative one means no style is known: the style list is then the male one, and other parts use
// the list that ignores style.
std::vector<int> Aspecto::opciones(int parte, int clase, int actual) {
    std::vector<int> r;
    if (parte == Parte::ESTILO) {
        const bool mujer = actual >= 0 && es_mujer(actual);
        const int libre = gratis_de(clase, mujer);
        // The free body goes first, ahead of table order. For class 1 and current style 25 the
        // result is 50, then 2, 4, 6, 10, 15, 16, 18, 19, 23 and 25.
        r.push_back(libre);
        for (int i = 0; i < static_cast<int>(ESTILOS.size()); ++i) {
            const Opcion& o = ESTILOS[static_cast<std::size_t>(i)];
            // Skipping libre prevents it from appearing twice, as it was already added above. The
            // sex test keeps the list to bodies of the same sex as the current one.
            if (i == libre || o.f != mujer) continue;
            // A hidden style is still offered to someone wearing it, so their current body doesn't
            // vanish from the choices.
            if (o.oculto && i != actual) continue;
            r.push_back(i);
        }
        return r;
    }
    // Returns row positions, not places in the visible list. With hidden rows left out the numbers
    // have gaps: for style 49 the hair options go from 19 straight to 21.
    auto l = actual < 0 ? lista(parte) : lista_para(parte, actual);
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
        if (!l[static_cast<std::size_t>(i)].oculto) r.push_back(i);
    return r;
}

// Parts ahead of BARBA are open to every style; from BARBA on they need a base body, and the beard
// also needs a male one. So style 49 may change everything, 50 everything but the beard, and 14
// only the earlier parts.
bool Aspecto::parte_libre(int parte, int estilo) {
    if (parte < 0 || parte >= PARTES) return false;
    if (parte < Parte::BARBA) return true;
    if (!es_base(estilo)) return false;
    return parte != Parte::BARBA || !es_mujer(estilo);
}

// ---------------------------------------------------------------- prices

int Aspecto::precio(int parte, int valor, int clase) {
    auto l = lista(parte);
    // An unknown value costs nothing instead of being clamped, so it is never charged at the price
    // of a neighbouring row.
    if (valor < 0 || valor >= static_cast<int>(l.size())) return 0;
    // Both base bodies of the class are free, whichever sex is worn. Class 0 means no class, and
    // the exemption is then skipped, because comunes_de would otherwise answer with the pair of
    // class 1.
    if (parte == Parte::ESTILO && clase != 0) {
        const auto& c = *comunes_de(clase);
        if (std::find(c.begin(), c.end(), valor) != c.end()) return 0;
    }
    return l[static_cast<std::size_t>(valor)].g;
}

// Part letter plus row index, so style 14 becomes "e14". The letters in LETRAS are all different,
// which keeps equal indices of two parts from sharing a code. Owned items are compared against
// this text, so changing a letter or moving a row would change what past purchases cover.
std::string Aspecto::codigo(int parte, int valor) {
    if (parte < 0 || parte >= PARTES) return {};
    return std::string(LETRAS[static_cast<std::size_t>(parte)]) + std::to_string(valor);
}

// Charges only for parts that differ from viejo, have a price and are not in compradas. Changing
// style 49 to 14 (150) and aura 0 to 8 (40) while owning "e14" costs 40. An empty viejo means
// there is no earlier look, so all parts are counted.
int Aspecto::costo(const AppearanceParts& p, const std::vector<std::string>& compradas, std::span<const int> viejo,
                   int clase) {
    const bool hay_viejo = !viejo.empty();
    // An unchanged look has to leave here with 0; otherwise it would reach the end with an empty
    // sum and be charged the flat change fee. An old record with fewer fields still counts as
    // equal if the parts it lacks are 0 in the new look.
    if (hay_viejo) {
        bool igual = true;
        for (int i = 0; i < PARTES; ++i) igual = igual && p[static_cast<std::size_t>(i)] == parte_en(viejo, i);
        if (igual) return 0;
    }
    int suma = 0;
    for (int i = 0; i < PARTES; ++i) {
        const int v = p[static_cast<std::size_t>(i)];
        if (hay_viejo && v == parte_en(viejo, i)) continue;
        const int g = precio(i, v, clase);
        if (g <= 0) continue;
        if (std::find(compradas.begin(), compradas.end(), codigo(i, v)) != compradas.end()) continue;
        suma += g;
    }
    // The look did change, but only to free or owned items, so the flat fee applies. A first look
    // made of free items stays at 0. The fee is never added on top of priced items.
    if (suma == 0 && hay_viejo) return CAMBIO_GEMAS;
    return suma;
}

// Anything other than a list gives an empty result, which costo treats as nothing owned. Entries
// that are not text, or are empty, are dropped; the rest are kept without checking that they are
// real codes, since an unknown one simply never matches.
std::vector<std::string> Aspecto::compradas_de(const motor::Valor& lista) {
    std::vector<std::string> r;
    if (!lista.es_lista()) return r;
    for (const motor::Valor& v : *lista.como_lista())
        if (v.es_texto() && !v.texto_ref().empty()) r.push_back(v.texto_ref());
    return r;
}

// ---------------------------------------------------------------- look string and record

AppearanceParts Aspecto::leer(std::string_view ax, int clase) {
    AppearanceParts p = por_defecto(clase);
    const auto campos = partir(ax, '.');
    // From 5 to PARTES fields are accepted, so shorter texts still load, with the parts they lack
    // left at 0. Any other count gives the default look of the class instead of a partial read.
    if (campos.size() < 5 || campos.size() > static_cast<std::size_t>(PARTES)) return p;
    // Must come before the loop, because lista_para needs the final style to choose the hair list.
    // Hair 20 stays 20 with style 49, but becomes 5 with style 14, whose list has six rows.
    p[Parte::ESTILO] = estilo_valido(campo(campos[0]));
    for (std::size_t i = 1; i < campos.size(); ++i) {
        const int ultimo = static_cast<int>(lista_para(static_cast<int>(i), p[Parte::ESTILO]).size()) - 1;
        p[i] = fijar(campo(campos[i]), 0, ultimo);
    }
    return p;
}

// Writes PARTES fields whatever the length of p, filling with 0, so leer accepts the field count.
// Values are written as given; the clamping to valid rows happens when the text is read.
std::string Aspecto::texto(std::span<const int> p) {
    std::string s;
    for (int i = 0; i < PARTES; ++i) {
        if (i) s += '.';
        s += std::to_string(parte_en(p, i));
    }
    return s;
}

// Order of preference: the "ax" text, then the older "ap" text, then the LEGADO style of the
// class. A class outside 1 to 7 keeps the body from por_defecto instead of a LEGADO one.
AppearanceParts Aspecto::de_look(const motor::Valor& look, int clase) {
    const std::string ax = look.texto("ax");
    if (!ax.empty()) return leer(ax, clase);
    AppearanceParts p = por_defecto(clase);
    if (clase >= 1 && clase <= static_cast<int>(LEGADO.size())) p[Parte::ESTILO] = LEGADO[static_cast<std::size_t>(clase - 1)];
    const std::string ap = look.texto("ap");
    if (ap.empty()) return p;
    const auto campos = partir(ap, '.');
    // Unlike leer, the older form must have exactly 5 fields. With any other count the LEGADO
    // style set above stands and the aura stays at 0.
    if (campos.size() != 5) return p;
    // The first field is a choice within the class, not a row of ESTILOS, so it goes through the
    // model name, which is then looked up in the table. If no row has that model, the LEGADO style
    // remains.
    const std::string modelo = Elenco::modelo_de_clase(clase, fijar(campo(campos[0]), 0, 5));
    for (int i = 0; i < static_cast<int>(ESTILOS.size()); ++i) {
        if (ESTILOS[static_cast<std::size_t>(i)].m == modelo) {
            p[Parte::ESTILO] = i;
            break;
        }
    }
    // Of the five old fields, only the first two are used, for body and aura; the other parts keep
    // index 0.
    p[Parte::AURA] = fijar(campo(campos[1]), 0, static_cast<int>(AURAS.size()) - 1);
    return p;
}

bool Aspecto::tiene_aspecto(const motor::Valor& look) {
    return !look.texto("ax").empty() || !look.texto("ap").empty();
}

// Fills in what a look lacks without overwriting what it has, working on a copy or, if look is not
// a dictionary, on a new one. Outside classes 1 to 7 nothing is added.
motor::Valor Aspecto::vestido_de_clase(const motor::Valor& look, int clase) {
    motor::Valor v = look.es_dic() ? look.copia() : motor::Valor::nuevo_dic();
    if (clase < 1 || clase > static_cast<int>(LEGADO.size())) return v;
    if (!v.tiene("cl")) v["cl"] = clase;
    // Writes the base body of the class as "ax". From then on de_look reads that text, so the look
    // shows style 49 and no longer the LEGADO style it would get with neither text present.
    if (!tiene_aspecto(v)) v["ax"] = texto(por_defecto(clase));
    return v;
}

// Only base bodies vary with skin: style 49 with skin 3 tries "persona_h_af". Other styles return
// their table model whatever the skin index.
std::string Aspecto::modelo(const AppearanceParts& p) {
    const Opcion& e = ESTILOS[static_cast<std::size_t>(estilo_valido(p[Parte::ESTILO]))];
    std::string m(e.m);
    if (e.base) {
        const Opcion& piel = PIELES[static_cast<std::size_t>(fijar(p[Parte::PIEL], 0, static_cast<int>(PIELES.size()) - 1))];
        if (!piel.v.empty()) {
            std::string variante = m + "_" + std::string(piel.v);
            // A variant is used only if Elenco knows it; otherwise the plain body is returned, so
            // a skin suffix with no matching model still gives the name of the base model.
            if (Elenco::existe_modelo(variante)) return variante;
        }
    }
    return m;
}

}  // namespace velmora
