// The effects' content tables: the main recipe of each effect kind, the extra
// layers of a kind above the low level, and the projectile kinds.
#include "world/efectos/efectos.h"

namespace velmora {

namespace {

using M = MallaEfecto;
// Serves as a marker, not a quantity: fila() compares against this same constant exactly, so a row
// cannot ask for a disuelve or nucleo of -1.0. A negative number in another column, such as the
// -2.2 of "meteor" under sube, is an ordinary value and is copied as it stands.
constexpr float NO = -1.0f;  // a column left empty

// One row of the kinds' table, in the table's column order.
LayerRecipe fila(M malla, int forma, Rgb c, Rgb c2, float crece, float gira, float sube, float dura, float fuerza,
                 float alto, float escala, float temblor, float disuelve, float nucleo) {
    // Starts from the defaults LayerRecipe gives itself, so a field with no column here keeps its
    // default in all the rows.
    LayerRecipe r;
    r.malla = malla;
    r.forma = forma;
    r.c = c;
    r.c2 = c2;
    r.crece = crece;
    r.gira = gira;
    r.sube = sube;
    r.dura = dura;
    r.fuerza = fuerza;
    r.alto = alto;
    r.escala = escala;
    r.temblor = temblor;
    // An empty column leaves the default in place instead of overwriting it with -1. The "fire"
    // row passes 1.15 and NO, so it sets disuelve and keeps the default nucleo; "quake" passes NO
    // and 1.0, which does the reverse.
    if (disuelve != NO) r.disuelve = disuelve;
    if (nucleo != NO) r.nucleo = nucleo;
    return r;
}

}  // namespace

// Gives each mesh kind its text key. The views point at string literals, so callers may keep them.
// A new enumerator needs its own case here, otherwise it falls through to the last return.
std::string_view clave_malla(MallaEfecto m) {
    switch (m) {
        case M::CUADRO:
            return "cuadro";
        case M::ANILLO:
            return "anillo";
        case M::COLUMNA:
            return "columna";
        case M::PLANO:
            return "plano";
        case M::ESFERA:
            return "esfera";
    }
    // Reached for a value that matches no case; it then shares the key of CUADRO rather than
    // leaving the function without a result.
    return "cuadro";
}

// clang-format off
const std::array<Efectos::Receta, 21>& Efectos::RECETAS() {
    // Built on the first call and kept until the program ends, so pointers handed out by receta()
    // stay valid and no other file depends on initialisation order. The array size must follow the
    // row count: too many rows do not compile, but too few leave default rows at the end. The
    // numbers run in fila()'s parameter order: "fire" reads crece 1.9, gira 0, sube 1.1, dura
    // 0.62, fuerza 0.84, alto 0.1, escala 0.8, temblor 0.55, disuelve 1.15 and no nucleo.
    static const std::array<Receta, 21> t = {{
        {"slash",   fila(M::CUADRO,  0, {1.0f, 0.95f, 0.8f},  {1.0f, 0.55f, 0.25f}, 3.4f, 0.35f, 0.0f, 0.3f,  0.84f, 1.0f,  0.9f,  0.0f,  NO,    NO)},
        {"punch",   fila(M::ANILLO,  0, {1.0f, 0.88f, 0.62f}, {0.9f, 0.4f, 0.18f},  2.6f, 0.0f,  0.0f, 0.28f, 0.72f, 1.1f,  0.6f,  0.0f,  NO,    NO)},
        {"fire",    fila(M::COLUMNA, 0, {1.0f, 0.72f, 0.22f}, {0.85f, 0.12f, 0.03f}, 1.9f, 0.0f, 1.1f, 0.62f, 0.84f, 0.1f,  0.8f,  0.55f, 1.15f, NO)},
        {"meteor",  fila(M::COLUMNA, 0, {1.0f, 0.62f, 0.16f}, {0.7f, 0.08f, 0.02f}, 3.0f, 0.0f, -2.2f, 0.7f,  1.02f, 3.2f,  1.0f,  0.4f,  1.15f, NO)},
        {"ice",     fila(M::CUADRO,  0, {0.72f, 0.92f, 1.0f}, {0.2f, 0.45f, 0.85f}, 2.4f, -0.25f, 0.0f, 0.55f, 0.72f, 0.9f, 0.9f,  0.0f,  NO,    NO)},
        {"thunder", fila(M::COLUMNA, 0, {0.85f, 0.92f, 1.0f}, {0.35f, 0.45f, 1.0f}, 1.3f, 0.0f,  0.0f, 0.26f, 1.44f, 0.0f,  0.35f, 0.0f,  NO,    NO)},
        {"bolt",    fila(M::COLUMNA, 0, {0.8f, 0.9f, 1.0f},   {0.3f, 0.4f, 1.0f},   1.2f, 0.0f,  0.0f, 0.22f, 1.2f,  0.0f,  0.28f, 0.0f,  NO,    NO)},
        {"storm",   fila(M::ANILLO,  0, {0.78f, 0.86f, 1.0f}, {0.28f, 0.38f, 0.95f}, 4.2f, 1.2f, 0.0f, 0.75f, 0.66f, 0.15f, 1.2f,  0.0f,  NO,    NO)},
        {"holy",    fila(M::COLUMNA, 0, {1.0f, 0.96f, 0.72f}, {1.0f, 0.82f, 0.35f}, 1.6f, 0.0f,  1.4f, 0.8f,  0.72f, 0.0f,  0.75f, 0.0f,  NO,    NO)},
        {"buff",    fila(M::ANILLO,  0, {0.7f, 1.0f, 0.8f},   {0.2f, 0.75f, 0.45f}, 2.0f, 0.8f,  1.5f, 0.85f, 0.6f,  0.05f, 0.8f,  0.0f,  NO,    NO)},
        {"venom",   fila(M::COLUMNA, 0, {0.72f, 1.0f, 0.45f}, {0.2f, 0.55f, 0.12f}, 1.8f, 0.0f,  0.8f, 0.7f,  0.6f,  0.1f,  0.8f,  0.5f,  1.15f, NO)},
        {"curse",   fila(M::COLUMNA, 0, {0.72f, 0.42f, 1.0f}, {0.28f, 0.06f, 0.45f}, 1.7f, 0.0f, 0.9f, 0.75f, 0.6f,  0.1f,  0.8f,  0.45f, 1.15f, NO)},
        {"spirit",  fila(M::ANILLO,  0, {0.8f, 0.7f, 1.0f},   {0.35f, 0.22f, 0.7f}, 2.4f, -0.9f, 1.0f, 0.8f,  0.6f,  0.1f,  0.9f,  0.0f,  1.15f, NO)},
        {"whirl",   fila(M::ANILLO,  0, {1.0f, 0.86f, 0.6f},  {0.85f, 0.35f, 0.1f}, 3.6f, 1.6f,  0.0f, 0.45f, 0.72f, 0.6f,  1.0f,  0.0f,  NO,    NO)},
        {"quake",   fila(M::PLANO,   4, {0.95f, 0.75f, 0.45f}, {0.55f, 0.3f, 0.12f}, 3.6f, 0.0f, 0.0f, 0.55f, 1.1f,  0.05f, 1.0f,  0.0f,  NO,    1.0f)},
        {"nova",    fila(M::PLANO,   4, {1.0f, 0.86f, 0.62f}, {1.0f, 0.4f, 0.12f},  3.8f, 0.0f,  0.0f, 0.48f, 1.2f,  0.15f, 1.0f,  0.0f,  NO,    1.0f)},
        {"arrows",  fila(M::CUADRO,  0, {0.9f, 0.95f, 0.75f}, {0.45f, 0.6f, 0.3f},  2.0f, 0.0f,  0.0f, 0.32f, 0.6f,  1.0f,  0.7f,  0.0f,  NO,    NO)},
        {"shot",    fila(M::CUADRO,  0, {0.95f, 0.95f, 0.8f}, {0.6f, 0.55f, 0.3f},  1.8f, 0.0f,  0.0f, 0.28f, 0.66f, 1.0f,  0.6f,  0.0f,  NO,    NO)},
        {"rain",    fila(M::COLUMNA, 0, {0.75f, 0.88f, 1.0f}, {0.25f, 0.45f, 0.8f}, 2.2f, 0.0f, -1.8f, 0.7f,  0.6f,  2.6f,  1.0f,  0.0f,  NO,    NO)},
        {"charge",  fila(M::ANILLO,  0, {1.0f, 0.8f, 0.45f},  {0.8f, 0.3f, 0.08f},  2.2f, 0.6f,  0.0f, 0.4f,  0.66f, 0.5f,  0.8f,  0.0f,  NO,    NO)},
        {"curar",   fila(M::ANILLO,  0, {0.7f, 1.0f, 0.72f},  {0.2f, 0.7f, 0.35f},  1.6f, 0.0f,  1.6f, 0.8f,  0.54f, 0.05f, 0.7f,  0.0f,  NO,    NO)},
    }};
    return t;
}

const std::array<Efectos::Capas, 20>& Efectos::CAPAS() {
    using std::nullopt;
    // A nullopt means the kind has nothing in that column, which differs from black or zero. Each
    // row fills at least one of the three. Rgb is spelled out because a bare list of three numbers
    // does not build an optional colour. "punch" has a recipe but no row here, so callers must
    // expect a missing entry even for a kind that RECETAS knows.
    static const std::array<Capas, 20> t = {{
        {"fire",    Rgb(1.0f, 0.45f, 0.08f), Rgb(1.0f, 0.7f, 0.25f),  nullopt},
        {"meteor",  Rgb(1.0f, 0.35f, 0.05f), Rgb(1.0f, 0.75f, 0.3f),  0.25f},
        {"ice",     Rgb(0.45f, 0.8f, 1.0f),  Rgb(0.75f, 0.95f, 1.0f), nullopt},
        {"thunder", Rgb(0.55f, 0.65f, 1.0f), Rgb(0.9f, 0.95f, 1.0f),  0.12f},
        {"bolt",    nullopt,                 Rgb(0.85f, 0.92f, 1.0f), nullopt},
        {"storm",   nullopt,                 Rgb(0.8f, 0.88f, 1.0f),  0.3f},
        {"holy",    Rgb(1.0f, 0.85f, 0.4f),  Rgb(1.0f, 0.95f, 0.7f),  nullopt},
        {"venom",   Rgb(0.45f, 0.9f, 0.2f),  nullopt,                 nullopt},
        {"curse",   Rgb(0.55f, 0.2f, 0.9f),  Rgb(0.75f, 0.45f, 1.0f), nullopt},
        {"spirit",  nullopt,                 Rgb(0.8f, 0.7f, 1.0f),   nullopt},
        {"whirl",   Rgb(1.0f, 0.6f, 0.25f),  nullopt,                 0.15f},
        {"quake",   nullopt,                 Rgb(0.95f, 0.75f, 0.45f), 0.2f},
        {"nova",    Rgb(1.0f, 0.55f, 0.2f),  nullopt,                 0.18f},
        {"arrows",  nullopt,                 Rgb(0.95f, 1.0f, 0.8f),  nullopt},
        {"shot",    nullopt,                 Rgb(1.0f, 1.0f, 0.85f),  nullopt},
        {"rain",    Rgb(0.45f, 0.65f, 1.0f), nullopt,                 0.3f},
        {"charge",  Rgb(1.0f, 0.6f, 0.2f),   Rgb(1.0f, 0.85f, 0.5f),  nullopt},
        {"buff",    nullopt,                 Rgb(0.75f, 1.0f, 0.85f), nullopt},
        {"curar",   nullopt,                 Rgb(0.75f, 1.0f, 0.75f), nullopt},
        {"slash",   nullopt,                 Rgb(1.0f, 0.92f, 0.75f), nullopt},
    }};
    return t;
}

const std::array<Efectos::Viaje, 13>& Efectos::VIAJE() {
    // The keys are not a subset of the recipes' keys: "flecha" and "magia" exist only as
    // projectiles, while kinds such as "slash" or "quake" have a recipe and no row here. "flecha"
    // and "shot" hold equal values in two separate rows, so changing one leaves the other as it
    // was.
    static const std::array<Viaje, 13> t = {{
        {"flecha",  {1.0f, 0.95f, 0.75f}, {0.6f, 0.5f, 0.3f},   1.1f, 0.06f},
        {"shot",    {1.0f, 0.95f, 0.75f}, {0.6f, 0.5f, 0.3f},   1.1f, 0.06f},
        {"arrows",  {0.9f, 1.0f, 0.7f},   {0.4f, 0.6f, 0.3f},   1.0f, 0.07f},
        {"fire",    {1.0f, 0.65f, 0.2f},  {0.9f, 0.15f, 0.03f}, 0.9f, 0.3f},
        {"meteor",  {1.0f, 0.55f, 0.15f}, {0.8f, 0.1f, 0.02f},  1.2f, 0.4f},
        {"ice",     {0.7f, 0.92f, 1.0f},  {0.25f, 0.5f, 0.9f},  0.8f, 0.25f},
        {"bolt",    {0.85f, 0.92f, 1.0f}, {0.35f, 0.45f, 1.0f}, 1.4f, 0.1f},
        {"thunder", {0.85f, 0.92f, 1.0f}, {0.35f, 0.45f, 1.0f}, 1.4f, 0.12f},
        {"magia",   {0.6f, 0.75f, 1.0f},  {0.3f, 0.3f, 0.95f},  0.7f, 0.25f},
        {"curse",   {0.75f, 0.45f, 1.0f}, {0.3f, 0.06f, 0.5f},  0.8f, 0.28f},
        {"spirit",  {0.8f, 0.7f, 1.0f},   {0.35f, 0.22f, 0.7f}, 0.8f, 0.28f},
        {"venom",   {0.7f, 1.0f, 0.45f},  {0.2f, 0.55f, 0.12f}, 0.8f, 0.26f},
        {"holy",    {1.0f, 0.95f, 0.65f}, {1.0f, 0.75f, 0.3f},  0.8f, 0.26f},
    }};
    return t;
}
// clang-format on

const LayerRecipe* Efectos::receta(std::string_view kind) {
    // Walks the rows in order and returns the first whose kind matches exactly, case included; a
    // second row with the same kind would be unreachable. The result points into the static table,
    // so the caller must not free it.
    for (const auto& f : RECETAS())
        if (f.kind == kind) return &f.r;
    // An unknown kind is an ordinary outcome, so callers have to test the pointer before using it.
    return nullptr;
}

const Efectos::Capas* Efectos::capas(std::string_view kind) {
    // Returns the whole row, not one part of it, because each of its columns may be empty and the
    // caller has to test them one by one.
    for (const auto& f : CAPAS())
        if (f.kind == kind) return &f;
    return nullptr;
}

const Efectos::Viaje* Efectos::viaje(std::string_view kind) {
    // The same exact search over the projectile rows; a null result says that the kind has no
    // projectile entry, whatever the other two tables hold for it.
    for (const auto& f : VIAJE())
        if (f.kind == kind) return &f;
    return nullptr;
}

}  // namespace velmora
