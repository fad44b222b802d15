/*
 * Maps classes, monsters, roles and equipment to the names of models, clips, wings and weapons,
 * through constant tables that are indexed or searched in order. Lookups go from the specific to
 * the general and end in a generic model, an empty text or a neutral number, depending on the
 * question. For some choices existe_modelo decides whether to go on to the next one. Looks arrive
 * as records whose numbers may be text, which entero_de reads. The replaceable sources for file
 * existence and for the number of distinct bodies are shared state behind one mutex; the tables
 * are constant and need no lock.
 */
#include "core/catalogo/elenco.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "core/catalogo/aspecto.h"
#include "core/quality.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

// ---- the tables

constexpr std::array<std::string_view, Elenco::CLASES_N> Elenco::CLAVE_CLASE = {
        "knight", "wizard", "archer", "spellblade", "warlord", "summoner", "monk"};

// Rows follow the class number minus one, columns the body index 0 to 5. modelo_de_clase clamps
// that index with a literal 5, so a change in the number of columns has to reach that line too.
constexpr std::array<std::array<std::string_view, 6>, Elenco::CLASES_N> Elenco::CLASES = {{
        {cuerpos::PALADIN, cuerpos::ACORAZADO, cuerpos::CRUZADO, "pj_castle_guard_01", "pj_castle_guard_02",
         cuerpos::COMANDANTE},
        {"pj_ch39", cuerpos::BRUJA, cuerpos::GUARDIANA, cuerpos::SOMBRA, "pj_ch05", "pj_arissa"},
        {"pj_erika_archer", "pj_erika_archer_with_bow_arrow", cuerpos::CORSARIA, cuerpos::RASTREADOR,
         cuerpos::VANGUARDIA, "pj_ch34"},
        {cuerpos::ESPADACHINA, cuerpos::VANGUARDIA, "pj_ch40", cuerpos::ACORAZADO, cuerpos::MONJE, cuerpos::CRUZADO},
        {cuerpos::CABALLERO_NEGRO, cuerpos::AMAZONA, cuerpos::COMANDANTE, "pj_brute", "pj_castle_guard_02",
         cuerpos::PALADIN},
        {"pj_arissa", cuerpos::SOMBRA, "pj_ch05", cuerpos::BRUJA, cuerpos::GUARDIANA, "pj_ch39"},
        {cuerpos::MONJE, "pj_ch24", "pj_brute", cuerpos::ESPADACHINA, "pj_ch40", cuerpos::RASTREADOR},
    }};

// Two attack clips per class, which golpe_de alternates by the parity of its counter; a row with
// the same name twice, as for the archer, repeats one clip.
constexpr std::array<std::array<std::string_view, 2>, Elenco::CLASES_N> Elenco::GOLPES = {{
        {"golpe", "golpe2"},
        {"conjuro", "conjuro2"},
        {"disparar", "disparar"},
        {"golpe", "golpe2"},
        {"golpe", "patada"},
        {"conjuro", "conjuro2"},
        {"patada", "golpe2"},
    }};

// One casting clip per class; the position has to match the class order of CLAVE_CLASE.
constexpr std::array<std::string_view, Elenco::CLASES_N> Elenco::CONJUROS = {
        "conjuro", "conjuro2", "conjuro", "conjuro", "conjuro", "conjuro2", "conjuro"};

// Wing models for step 2 of escalon_alas, in the class order of CLAVE_CLASE.
constexpr std::array<std::string_view, Elenco::CLASES_N> Elenco::ALAS_CLASE = {
        "ala_sf_hada", "ala_cristal", "ala_hada_blanca", "ala_mecha_roja", "ala_sf_demonio", "ala_cuero", "ala_pluma"};

// Wing models for step 3 of escalon_alas, in the same class order.
constexpr std::array<std::string_view, Elenco::CLASES_N> Elenco::ALAS_FINAL = {
        "ala_sf_plumas", "ala_cuchillas", "ala_sf_colores", "ala_mecha", "ala_dragon_rosa", "ala_angel_oscuro",
        "ala_aguila"};

// The first colour is used when mujer is false, the second when it is true. Transparency is not
// part of the table: color_alas sets it by wing step.
constexpr std::array<std::array<std::string_view, 2>, Elenco::CLASES_N> Elenco::COLOR_ALA = {{
        {"#f2d27a", "#fff2d0"},
        {"#6f7dff", "#c49bff"},
        {"#5fd38a", "#b9f28f"},
        {"#d04a5a", "#ff8ac0"},
        {"#ff7a2e", "#ffb070"},
        {"#9a5aff", "#e07aff"},
        {"#36d6c8", "#9af0ff"},
    }};

// Read when more than 8 distinct bodies are allowed; a role missing here gets NPC_POR_DEFECTO.
constexpr std::array<Elenco::Par, 21> Elenco::NPCS = {{
        {"smith", "pj_brute"},
        {"sage", "pj_ch39"},
        {"herald", "pj_castle_guard_02"},
        {"vault", cuerpos::MONJE},
        {"alchemist", "pj_peasant_man"},
        {"ranger", cuerpos::CORSARIA},
        {"quest", "pj_arissa"},
        {"bless", cuerpos::CRUZADO},
        {"exchange", "pj_ch24"},
        {"guide", cuerpos::ESPADACHINA},
        {"gems", cuerpos::VANGUARDIA},
        {"market", cuerpos::ACORAZADO},
        {"beasts", "pj_erika_archer"},
        {"warp", cuerpos::GUARDIANA},
        {"crypt", cuerpos::SOMBRA},
        {"mounts", cuerpos::COMANDANTE},
        {"clan", "pj_castle_guard_01"},
        {"siege", cuerpos::PALADIN},
        {"mage", cuerpos::BRUJA},
        {"duel", cuerpos::AMAZONA},
        {"escondido", cuerpos::MONJE},  // the hidden NPC looks like the vault keeper
    }};

// The few bodies that the roles share at 8 distinct bodies or fewer. modelo_de_npc picks with a
// remainder by 3, which has to match the size of this table.
constexpr std::array<std::string_view, 3> Elenco::NPCS_FLOJO = {"pj_peasant_man", "pj_castle_guard_01",
                                                                   "pj_ch39"};

// Searched by monster code before the other tables. A row counts only when its model file exists;
// otherwise the search goes on, so ash_wyrm still reaches its row in POR_CODIGO.
constexpr std::array<Elenco::Par, 11> Elenco::JEFES = {{
        {"first_king", "jefe_rey"},
        {"fallen_seraph", "jefe_paladin"},
        {"frost_monarch", "jefe_paladin"},
        {"blood_champion", "jefe_paladin"},
        {"void_emperor", "jefe_espectro"},
        {"shadow_lord", "jefe_espectro"},
        {"titan", "fa_elemental2"},
        {"ash_wyrm", "sf_dragon"},
        {"astral_devourer", "fa_dragon_negro"},
        {"crimson_dragon", "fa_dragon"},
        {"dragon_sur", "sf_dragon_sur"},
    }};

// Keyed by monster code like JEFES, but independent of it: harpy has wings here and no row there,
// while titan has a row there and no wings.
constexpr std::array<Elenco::Par, 6> Elenco::ALAS_JEFE = {{
        {"fallen_seraph", "ala_pluma"},
        {"harpy", "ala_pluma"},
        {"dawn_harpy", "ala_pluma"},
        {"winged_sentinel", "ala_pluma"},
        {"void_emperor", "ala_cuero"},
        {"shadow_lord", "ala_cuero"},
    }};

// Keys are the family part of a festival code. If the model file is missing, the monster's sprite
// decides instead.
constexpr std::array<Elenco::Par, 7> Elenco::FESTIVAL = {{
        {"bunny", "zm_bunny"},
        {"owl", "zm_birb"},
        {"cactus", "zm_cactoro"},
        {"dragon", "zm_dino"},
        {"lantern", "zm_alien"},
        {"mimic", "zm_bluedemon"},
        {"snail", "zm_monkroose"},
    }};

// Looks chosen by monster code, ahead of the sprite: the code wraith gives zp_fantasma, though the
// sprite of the same name gives mob_sombra in MONSTRUOS. These rows are used without asking
// whether the file exists.
constexpr std::array<Elenco::Par, 70> Elenco::POR_CODIGO = {{
        {"fire_imp", "mob_imp"},
        {"frost_goblin", "mob_puglin"},
        {"meadow_frog", "zm_frog"},
        {"claw_raptor", "zm_dino"},
        {"young_yeti", "zm_yeti"},
        {"elder_yeti", "zm_yeti"},
        {"glacier_yeti", "zm_yeti"},
        {"peak_yeti", "zm_yeti"},
        {"fishman", "zm_fish"},
        {"shadow_assassin", "zm_ninja"},
        {"corrupt_shroom", "zm_mushroomking"},
        {"mushling", "zm_mushroomking"},
        {"lesser_demon", "zm_demon"},
        {"walking_cactus", "zm_cactoro"},
        {"nomad", "zm_tribal"},
        {"cursed_gladiator", "zm_orc_skull"},
        {"ice_spider", "an_arana_terror"},
        {"tomb_spider", "an_arana_terror"},
        {"dawn_wasp", "an_arana_terror"},
        {"gold_beetle", "an_arana_terror"},
        {"beetle", "zp_arana"},
        {"spider", "zp_arana"},
        {"storm_wasp", "zp_arana"},
        {"crab", "zp_cangrejo"},
        {"wolf", "zp_lobo"},
        {"beast_v", "zp_lobo"},
        {"beast_v_alfa", "zp_lobo"},
        {"gold_wolf", "zp_lobo"},
        {"wraith", "zp_fantasma"},
        {"snow_spirit", "zp_fantasma"},
        {"living_shadow", "zp_calavera"},
        {"null_wraith", "zp_calavera"},
        {"wandering_skull", "zp_calavera"},
        {"young_dragon", "zp_dragon"},
        {"dawn_wyrm", "zp_dragon_evo"},
        {"coral_lionfish", "zp_pez_leon"},
        {"spiny_puffer", "zp_pez_globo"},
        {"deep_angler", "zp_pez_abisal"},
        {"blade_fish", "zp_pez_espada"},
        {"skeleton", "zp_esqueleto"},
        {"fallen_knight", "zp_esqueleto_espada"},
        {"meadow_wasp", "zp_avispa"},
        {"meadow_snake", "zp_serpiente"},
        {"dune_snake", "zp_serpiente"},
        {"crypt_bat", "zp_murcielago"},
        {"shadow_bat", "zp_murcielago"},
        {"storm_bee", "zp_abeja"},
        {"dawn_beetle", "zp_abejon"},
        {"ice_queen", cuerpos::BRUJA},
        {"siren", cuerpos::ESPADACHINA},
        {"rogue_mage", cuerpos::MONJE},
        {"gold_yeti", cuerpos::ORCO},
        {"gold_skeleton", cuerpos::ESQUELETO},
        {"gold_gargoyle", cuerpos::KRAKEN},
        {"gold_scorpion", cuerpos::DEMONIO},
        {"gold_griffin", "jefe_espectro"},
        {"gold_knight", "jefe_paladin"},
        {"mountain_orc", "sf_troll"},
        {"arena_beast", "sf_minotauro"},
        {"golem", "sf_golem"},
        {"sphinx", "sf_golem"},
        {"magma_golem", "sf_golem"},
        {"crystal_golem", "sf_golem"},
        {"radiant_golem", "sf_golem"},
        {"eternal_golem", "sf_golem"},
        {"ash_wyrm", "sf_dragon"},
        {"winter_wyrm", "sf_dragon"},
        {"eternity_spider", "sf_aracne"},
        {"abyss_horror", "sf_ojo"},
        {"nebula_horror", "sf_ojo"},
    }};

// Keys are sprite names, compared whole and with their case. A sprite without a row here goes to
// parecido, which matches pieces of the name.
constexpr std::array<Elenco::Par, 74> Elenco::MONSTRUOS = {{
        {"skeleton", cuerpos::ESQUELETO},
        {"zombie", "mob_zombi"},
        {"mummy", cuerpos::MOMIA},
        {"lich", cuerpos::SOMBRA},
        {"wraith", "mob_sombra"},
        {"icedevil", "mob_sombra"},
        {"skullghost", cuerpos::CALAVERA},
        {"bandit", cuerpos::BANDIDO},
        {"goblin", cuerpos::DUENDE},
        {"orc", cuerpos::ORCO},
        {"knightmob", "pj_castle_guard_01"},
        {"mage", "pj_ch39"},
        {"ninja", "pj_ch24"},
        {"tribal", "mob_tripon"},
        {"sprite", "pj_ch34"},
        {"fishman", "mob_apestado"},
        {"frogman", "mob_engendro"},
        {"mushroom", "mob_engendro"},
        {"mushling", "mob_engendro"},
        {"demon", cuerpos::DEMONIO},
        {"devil", "mob_bestia"},
        {"imp", "mob_diablillo"},
        {"gargoyle", "mob_centinela"},
        {"yeti", "pj_mutant"},
        {"yeti2", "pj_mutant"},
        {"kraken", cuerpos::KRAKEN},
        {"harpy", "pj_ch03"},
        {"alien", "pj_ch04"},
        {"worm", "mob_desollado"},
        {"spikeblob", "mob_carronero"},
        {"wolf", "fa_lobo"},
        {"zhusky", "fa_lobo"},
        {"zfox", "fa_zorro"},
        {"zbull", "fa_toro"},
        {"zstag", "fa_ciervo"},
        {"zdeer", "fa_ciervo"},
        {"zhorse", "fa_caballo"},
        {"zwhorse", "fa_caballo"},
        {"zalpaca", "fa_camello"},
        {"bl_bunny", "fa_conejo"},
        {"zrat", "fa_conejo"},
        {"bl_piggy", "fa_chancho"},
        {"zcrest", "fa_cocodrilo"},
        {"zviper", "fa_cocodrilo"},
        {"zraptor", "fa_leona"},
        {"raptor", "fa_leona"},
        {"ztrex", "fa_oso"},
        {"ztrike", "fa_rinoceronte"},
        {"zstego", "fa_rinoceronte"},
        {"zlongneck", "fa_jirafa"},
        {"shark", "fa_tiburon"},
        {"zgshark", "fa_tiburon"},
        {"zswordfish", "fa_pez"},
        {"zpiranha", "fa_pez"},
        {"zlionfish", "fa_pez"},
        {"zpuffer", "fa_pez"},
        {"zangler", "fa_pez"},
        {"eel", "fa_pez"},
        {"griffin", "fa_halcon"},
        {"bl_owl", "fa_halcon"},
        {"bat", "fa_cuervo"},
        {"dragon", "fa_dragon"},
        {"bl_dragonling", "fa_dragon"},
        {"golem", "fa_elemental"},
        {"bl_totem", "fa_elemental2"},
        {"slime", "mob_gomita"},
        {"bl_pudding", "mob_gomita"},
        {"spider", "mob_arania"},
        {"zspider", "mob_arania"},
        {"scorpion", "mob_arania"},
        {"beetle", "mob_arania"},
        {"bee", "mob_arania"},
        {"zwasp", "mob_arania"},
        {"crab", "mob_arania"},
    }};

// Scale factors, with 1.0 for a model not listed. The keys are model names, so sprites and codes
// that share a model also share its factor.
constexpr std::array<Elenco::Medida, 85> Elenco::TAMANO = {{
        {"fa_elemental", 120.0}, {"fa_elemental2", 120.0},  // 120, not 1.20: the files are that small
        {"fa_dragon", 3.0}, {"fa_dragon_negro", 3.0},
        {cuerpos::KRAKEN, 1.7},
        {"pj_mutant", 1.55},
        {cuerpos::ORCO, 1.5},
        {cuerpos::OGRO, 1.45},
        {cuerpos::DEMONIO, 1.3},
        {"mob_acorazado", 1.25},
        {cuerpos::CABALLERO_NEGRO, 1.2}, {"mob_bestia", 1.2},
        {"pj_brute", 1.15}, {"mob_centinela", 1.15}, {"mob_imp", 1.15},
        {"mob_puglin", 1.0}, {"an_arana_terror", 1.0}, {"sf_troll", 1.0}, {"sf_golem", 1.0},
        {"sf_minotauro", 1.0}, {"sf_dragon", 1.0}, {"sf_aracne", 1.0}, {"sf_ojo", 1.0}, {"sf_halcon", 1.0},
        {"sf_dragon_sur", 1.0},
        {"pj_ch03", 0.95}, {"mob_engendro", 0.95},
        {"mob_diablillo", 0.9},
        {cuerpos::DUENDE, 0.8},
        {"pj_ch34", 0.75}, {"fa_conejo", 0.75},
        {"zp_esqueleto_espada", 0.65},
        {"fa_chancho", 0.61},
        {"fa_rinoceronte", 0.56},
        {"fa_jabali", 0.55}, {"fa_oso", 0.55}, {"fa_oso_blanco", 0.55},
        {"fa_tigre", 0.52},
        {"fa_ciervo", 0.49},
        {"fa_toro", 0.46}, {"fa_leon", 0.46}, {"fa_leona", 0.46},
        {"zp_dragon", 0.45}, {"zp_dragon_evo", 0.45},
        {"fa_cocodrilo", 0.43}, {"fa_pez", 0.43},
        {"zp_cangrejo", 0.4}, {"zp_lobo", 0.4}, {"zp_pez_globo", 0.4}, {"fa_zorro", 0.4}, {"fa_caballo", 0.4},
        {"zp_pez_abisal", 0.38}, {"zp_pez_espada", 0.38},
        {"fa_cuervo", 0.37},
        {"zp_abeja", 0.36},
        {"zp_pez_leon", 0.33},
        {"zm_yeti", 0.32}, {"zp_serpiente", 0.32},
        {"fa_jirafa", 0.31},
        {"zm_orc", 0.3}, {"zm_orc_skull", 0.3}, {"zp_esqueleto", 0.3}, {"zp_avispa", 0.3}, {"zp_abejon", 0.3},
        {"fa_tiburon", 0.3},
        {"zm_frog", 0.28}, {"zm_bluedemon", 0.28}, {"zm_tribal", 0.28}, {"fa_lobo", 0.28}, {"fa_camello", 0.28},
        {"fa_halcon", 0.28},
        {"zm_monkroose", 0.27}, {"zm_demon", 0.27}, {"zm_ninja", 0.27},
        {"zm_bunny", 0.26}, {"zm_birb", 0.26}, {"zm_dino", 0.26},
        {"zm_alien", 0.25},
        {"zm_mushroomking", 0.24}, {"zm_cactoro", 0.24}, {"zm_fish", 0.24},
        {"zp_arana", 0.22}, {"zp_murcielago", 0.22},
        {"zp_fantasma", 0.2}, {"zp_calavera", 0.2},
    }};

// Floating heights by model, 0.0 when not listed. As in TAMANO, the key is the final model name,
// not the sprite or the code.
constexpr std::array<Elenco::Medida, 18> Elenco::FLOTA = {{
        {"fa_halcon", 1.5}, {"sf_halcon", 1.5},
        {"fa_cuervo", 1.3}, {"zp_murcielago", 1.3},
        {"zp_dragon", 1.2},
        {"zp_dragon_evo", 1.0}, {"zp_avispa", 1.0}, {"zp_abeja", 1.0},
        {"zp_abejon", 0.9},
        {"fa_pez", 0.8}, {"zp_pez_leon", 0.8}, {"zp_pez_globo", 0.8}, {"zp_pez_abisal", 0.8},
        {"zp_pez_espada", 0.8},
        {"fa_tiburon", 0.7},
        {"zp_fantasma", 0.6}, {"zp_calavera", 0.6},
        {"sf_ojo", 0.4},
    }};

// Whole names, not prefixes. tinte_de consults this list too, so adding a mob_ model here also
// softens its tint.
constexpr std::array<std::string_view, 2> Elenco::DE_ESPALDAS = {"mob_imp", "mob_puglin"};

constexpr std::array<std::string_view, 1> Elenco::ALETEA = {"sf_dragon_sur"};

// Each pair goes from the clip name given to alias_de to the name it returns, such as walk_ani_vor
// to caminar.
constexpr std::array<Elenco::AliasModelo, 1> Elenco::ALIAS_ANIM = {{
        {"an_arana_terror",
         {{{"warte_pose", "reposo"},
           {"walk_ani_vor", "caminar"},
           {"run_ani_vor", "correr"},
           {"Attack", "golpe"},
           {"Jump", "golpe2"},
           {"die", "morir"}}}},
    }};

// The middle part of the tiered weapon names: staff at tier 1 is looked for as wp_st_1. A type
// without a row here has no tiered name.
constexpr std::array<Elenco::Par, 6> Elenco::PREFIJO_ARMA = {{
        {"sword", "sw"}, {"staff", "st"}, {"bow", "bw"}, {"scepter", "sc"}, {"book", "bk"}, {"fist", "ft"}}};

// The three models stand for tiers up to 3, 4 to 8, and 9 upwards, as arma_de picks them; the axe
// keeps one model for the first two.
constexpr std::array<Elenco::ArmaGrande, 2> Elenco::ARMA_GRANDE = {{
        {"sword", {"arma_daga", "arma_espada", "arma_espadon"}},
        {"axe", {"arma_hacha", "arma_hacha", "arma_hachon"}},
    }};

// Last choice of arma_de, by weapon type alone; it serves types such as spear, which have neither
// a tiered prefix nor a row in ARMA_GRANDE.
constexpr std::array<Elenco::Par, 12> Elenco::ARMAS = {{
        {"sword", "arma_espada"},
        {"staff", "arma_baston"},
        {"bow", "arma_arco"},
        {"scepter", "arma_cetro"},
        {"book", "arma_libro"},
        {"fist", "arma_garras"},
        {"axe", "arma_hacha"},
        {"dagger", "arma_daga"},
        {"greatsword", "arma_espadon"},
        {"spear", "arma_lanza"},
        {"greataxe", "arma_hachon"},
        {"polearm", "arma_lanza"},
    }};


namespace {

// Every row of a fixed-size table is written: a short initializer list would
// leave empty rows at the end without a word from the compiler.
template <typename T, std::size_t N>
constexpr bool completa(const std::array<T, N>& t) {
    for (const auto& f : t) {
        // The kind of row is told by its fields: pairs need key and value, measures need a model
        // name, and the rest are plain texts. A measure's number is not checked, since a number
        // has no empty state.
        if constexpr (requires { f.clave; }) {
            if (f.clave.empty() || f.valor.empty()) return false;
        } else if constexpr (requires { f.modelo; }) {
            if (f.modelo.empty()) return false;
        } else {
            if (f.empty()) return false;
        }
    }
    return true;
}
// Evaluated by the compiler: JEFES declared with 12 rows but given 11 would end in an empty key
// and stop the build. A new table is covered once it has its own line here.
static_assert(completa(Elenco::NPCS));
static_assert(completa(Elenco::JEFES));
static_assert(completa(Elenco::ALAS_JEFE));
static_assert(completa(Elenco::FESTIVAL));
static_assert(completa(Elenco::POR_CODIGO));
static_assert(completa(Elenco::MONSTRUOS));
static_assert(completa(Elenco::TAMANO));
static_assert(completa(Elenco::FLOTA));
static_assert(completa(Elenco::ARMAS));
static_assert(completa(Elenco::PREFIJO_ARMA));
static_assert(completa(Elenco::CLAVE_CLASE));
static_assert(completa(Elenco::CONJUROS));
static_assert(completa(Elenco::ALAS_CLASE));
static_assert(completa(Elenco::ALAS_FINAL));

// Guards the two replaceable functions below. Readers copy the function under the lock and call
// the copy after releasing it.
std::mutex g_mutex;
Elenco::Existe g_existe;
std::function<int()> g_cuerpos;

// The first match wins, so the order of rows would matter if a key were repeated. The pointer
// leads into a constant table and needs no release; nullptr means no row.
template <std::size_t N>
const Elenco::Par* buscar(const std::array<Elenco::Par, N>& t, std::string_view clave) {
    for (const auto& p : t)
        if (p.clave == clave) return &p;
    return nullptr;
}

// The same search over measures, by model name; the callers supply the neutral number when it
// gives nullptr.
template <std::size_t N>
const Elenco::Medida* buscar_medida(const std::array<Elenco::Medida, N>& t, std::string_view modelo) {
    for (const auto& m : t)
        if (m.modelo == modelo) return &m;
    return nullptr;
}

// substr shortens itself to the length of s, so a text shorter than the prefix compares unequal
// instead of being read past its end.
bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Turns classes 1 to CLASES_N into rows counted from 0; any other number, 0 and negatives
// included, uses the row of CLASE_POR_DEFECTO.
int indice_clase(int clase) { return (clase >= 1 && clase <= Elenco::CLASES_N) ? clase - 1 : Elenco::CLASE_POR_DEFECTO - 1; }

// Changes A to Z alone, whatever the locale; the bytes of accented letters in UTF-8 pass
// unchanged.
std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Code points of a UTF-8 text; a byte that starts no valid sequence counts as itself.
template <typename F>
void por_punto(std::string_view s, F&& f) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the length: 0 means 1 byte, 110 means 2, 1110 means 3 and 11110
        // means 4. A continuation byte or another pattern gives 0 and is handed over alone.
        int largo = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text fails here, before the loop could read bytes
        // beyond it.
        bool ok = largo > 0 && i + largo <= s.size();
        // Keeps the payload bits of the first byte; each later byte adds six. For the bytes C3 B1
        // it starts with 3, and 3 × 64 + 49 gives 241, the letter ñ.
        char32_t cp = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k < largo; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            f(static_cast<char32_t>(b));
            // One byte forward, not largo, so the bytes after a broken lead are examined afresh
            // and none is skipped.
            ++i;
        } else {
            f(cp);
            i += largo;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- world around

void Elenco::poner_existencia(Existe existe) {
    // An empty function brings back the default check in existe_recurso.
    std::lock_guard l(g_mutex);
    g_existe = std::move(existe);
}

void Elenco::poner_cuerpos_distintos(std::function<int()> fuente) {
    // An empty function hands the decision back to Quality in modelo_de_npc.
    std::lock_guard l(g_mutex);
    g_cuerpos = std::move(fuente);
}

bool Elenco::existe_recurso(std::string_view ruta) {
    // Calling the copy outside the lock lets the function itself use poner_existencia or ask for
    // another resource; with the mutex held, that second lock from the same thread would not be
    // allowed.
    Existe e;
    {
        std::lock_guard l(g_mutex);
        e = g_existe;
    }
    if (e) return e(ruta);
    return motor::Recursos::global().existe(ruta);
}

bool Elenco::existe_modelo(std::string_view nombre) {
    // Without this an empty name would ask for models/.glb.
    if (nombre.empty()) return false;
    return existe_recurso("models/" + std::string(nombre) + ".glb");
}

// A number may be stored as text: "12" gives 12, while "", "12a" and a number too large for long
// long give def. Other kinds of value are left to a_entero.
long long Elenco::entero_de(const motor::Valor& registro, std::string_view clave, long long def) {
    motor::Valor v = registro.obtener(clave);
    if (v.es_texto()) {
        const std::string& s = v.texto_ref();
        if (s.empty()) return def;
        char* fin = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would make a good number look wrong.
        errno = 0;
        long long n = std::strtoll(s.c_str(), &fin, 10);
        // A text without digits leaves fin at the start, and trailing characters leave it short of
        // the end; both count as no number.
        if (fin == s.c_str() || *fin != '\0' || errno != 0) return def;
        return n;
    }
    return v.a_entero(def);
}

// ---------------------------------------------------------------- lookups

std::string Elenco::modelo_de_clase(int clase, int indice) {
    // Both arguments are brought into range: index 9 gives the last body, -1 the first, and an
    // unknown class the row of the default one.
    return std::string(CLASES[indice_clase(clase)][std::clamp(indice, 0, 5)]);
}

std::string_view Elenco::clave_clase(int clase) { return CLAVE_CLASE[indice_clase(clase)]; }

std::string Elenco::cuerpo(int clase, const motor::Valor& look) {
    return Aspecto::modelo(Aspecto::de_look(look, clase));
}

namespace {

// Guesses from pieces of the sprite's name, in lower case. The order of the groups decides when
// several match: wolfman gives fa_lobo, since wolf is tried before man, and deadman gives the
// skeleton, not the bandit. An empty result leaves the default to modelo_de_monstruo.
std::string parecido(std::string_view sprite) {
    const std::string s = minusculas(sprite);
    auto tiene = [&](std::string_view k) { return s.find(k) != std::string::npos; };
    for (auto k : {"snake", "worm", "snail", "squid", "toad", "frog"})
        if (tiene(k)) return "mob_gomita";
    // Order matters inside the table as well: dragonfish gives fa_dragon because dragon stands
    // before fish. A new short key can capture longer names that contain it, so its place has to
    // be chosen with the later rows in mind.
    static constexpr std::array<Elenco::Par, 26> PARES = {{
        {"wolf", "fa_lobo"},       {"fox", "fa_zorro"},        {"bull", "fa_toro"},
        {"deer", "fa_ciervo"},     {"stag", "fa_ciervo"},      {"horse", "fa_caballo"},
        {"raptor", "fa_leona"},    {"lion", "fa_leon"},        {"tiger", "fa_tigre"},
        {"bear", "fa_oso"},        {"trex", "fa_oso"},         {"trike", "fa_rinoceronte"},
        {"stego", "fa_rinoceronte"}, {"rat", "fa_conejo"},     {"bunny", "fa_conejo"},
        {"piggy", "fa_chancho"},   {"boar", "fa_jabali"},      {"alpaca", "fa_camello"},
        {"bat", "fa_cuervo"},      {"owl", "fa_halcon"},       {"griffin", "fa_halcon"},
        {"dragon", "fa_dragon"},   {"shark", "fa_tiburon"},    {"fish", "fa_pez"},
        {"eel", "fa_pez"},         {"piranha", "fa_pez"},
    }};
    static_assert(completa(PARES));
    for (const auto& p : PARES)
        if (tiene(p.clave)) return std::string(p.valor);
    for (auto k : {"spider", "wasp", "bee", "beetle", "scorpion", "crab"})
        if (tiene(k)) return "mob_arania";
    for (auto k : {"ghost", "skull", "dead", "bone"})
        if (tiene(k)) return std::string(cuerpos::ESQUELETO);
    for (auto k : {"man", "men", "tribal", "ninja", "bandit", "thief"})
        if (tiene(k)) return std::string(cuerpos::BANDIDO);
    for (auto k : {"golem", "totem", "rock"})
        if (tiene(k)) return "fa_elemental";
    return {};
}

}  // namespace

// Goes from exact to vague: boss code, monster code, festival family, whole sprite, pieces of the
// sprite, default. The code gold_wolf therefore gives zp_lobo whatever the sprite is, and a new
// row in an early table hides the later ones for that code.
std::string Elenco::modelo_de_monstruo(std::string_view sprite, std::string_view codigo) {
    if (const Par* j = velmora::buscar(JEFES, codigo); j && existe_modelo(j->valor)) return std::string(j->valor);
    if (const Par* p = velmora::buscar(POR_CODIGO, codigo)) return std::string(p->valor);
    if (empieza(codigo, "fest_")) {
        std::string_view resto = codigo.substr(5);
        // Takes the text up to the next underscore, or the whole rest when there is none, since
        // substr accepts npos as a length: fest_owl_2 and fest_owl both give owl. An empty family,
        // as in fest__a, skips the table.
        std::string_view familia = resto.substr(0, resto.find('_'));
        if (!familia.empty())
            if (const Par* f = velmora::buscar(FESTIVAL, familia); f && existe_modelo(f->valor)) return std::string(f->valor);
    }
    if (const Par* m = velmora::buscar(MONSTRUOS, sprite)) return std::string(m->valor);
    std::string p = parecido(sprite);
    if (!p.empty()) return p;
    return std::string(MONSTRUO_POR_DEFECTO);
}

std::string Elenco::modelo_de_npc(std::string_view rol) {
    // The function set by poner_cuerpos_distintos outranks the running Quality; it is copied out
    // so that it runs without the mutex held.
    std::function<int()> fuente;
    {
        std::lock_guard l(g_mutex);
        fuente = g_cuerpos;
    }
    if (fuente) return modelo_de_npc(rol, fuente());
    // The running graphics level; without one every role keeps its own body.
    const Quality* q = Quality::uno();
    // 1000 just has to exceed the limit of 8 in the overload below.
    return modelo_de_npc(rol, q ? q->cuerpos_distintos : 1000);
}

std::string Elenco::modelo_de_npc(std::string_view rol, int cuerpos_distintos) {
    if (cuerpos_distintos <= 8) {
        // The body is computed from the role's text, so a role gets the same one each time. For
        // duel h runs 100, 226, 128, 88, and 88 % 3 = 1 picks pj_castle_guard_01; an empty role
        // stays at 0 and gets the first body.
        long long h = 0;
        // The remainder after each character keeps h below 997, so the product cannot overflow.
        por_punto(rol, [&](char32_t cp) { h = (h * 31 + static_cast<long long>(cp)) % 997; });
        return std::string(NPCS_FLOJO[static_cast<std::size_t>(h % 3)]);
    }
    if (const Par* p = velmora::buscar(NPCS, rol)) return std::string(p->valor);
    return std::string(NPC_POR_DEFECTO);
}

std::string Elenco::arma_de(const motor::Valor& look) {
    const std::string w = look.texto("w");
    if (w.empty()) return {};
    // Kept as read: the tiered name clamps its own copy, so a sword at tier 0 is looked for as
    // wp_sw_1, and the size table below compares thresholds.
    const long long tier = entero_de(look, "wt", 1);
    if (const Par* p = velmora::buscar(PREFIJO_ARMA, w)) {
        std::string candidato =
            "wp_" + std::string(p->valor) + "_" + std::to_string(std::clamp<long long>(tier, 1, TIER_ARMA_MAX));
        // When the tiered model is absent, the type goes on to ARMA_GRANDE and then to ARMAS.
        if (existe_modelo(candidato)) return candidato;
    }
    // A sword at tier 3 gives arma_daga, at 4 arma_espada and at 9 arma_espadon.
    for (const auto& g : ARMA_GRANDE)
        if (g.tipo == w) return std::string(g.modelos[tier >= 9 ? 2 : tier >= 4 ? 1 : 0]);
    if (const Par* a = velmora::buscar(ARMAS, w)) return std::string(a->valor);
    return {};
}

std::string Elenco::escudo_de(const motor::Valor& look) {
    const long long st = entero_de(look, "st", 0);
    // Zero, a negative or a missing st means no shield. Above that, a tier over TIER_ESCUDO_MAX
    // uses the highest name, and an absent file gives the generic shield.
    if (st <= 0) return {};
    std::string tiered = "wp_sh_" + std::to_string(std::clamp<long long>(st, 1, TIER_ESCUDO_MAX));
    if (existe_modelo(tiered)) return tiered;
    return std::string(ESCUDO_GENERICO);
}

// A g of 1 to 10 gives step 1, 11 gives 2, 14 gives 4, and the other values above 11, such as 12,
// 13 or 15, give 3. ala_de and color_alas rely on the result staying within 0 to 4.
int Elenco::escalon_alas(const motor::Valor& look) {
    const long long g = entero_de(look, "g", 0);
    if (g <= 0) return 0;
    if (g <= 10) return 1;
    if (g == 11) return 2;
    if (g == 14) return 4;
    return 3;
}

int Elenco::clase_alas(const motor::Valor& look) {
    // cl is read when gc is missing, zero or negative. A number above CLASES_N becomes the last
    // class here, unlike in indice_clase, which turns it into the default one.
    long long c = entero_de(look, "gc", 0);
    if (c <= 0) c = entero_de(look, "cl", 1);
    return static_cast<int>(std::clamp<long long>(c, 1, CLASES_N));
}

std::string Elenco::ala_de(const motor::Valor& look) {
    const auto c = static_cast<std::size_t>(clase_alas(look) - 1);
    switch (escalon_alas(look)) {
        case 1: return std::string(ALA_COMUN);
        case 2: return std::string(ALAS_CLASE[c]);
        case 3: return std::string(ALAS_FINAL[c]);
        case 4: return std::string(ALA_DEMONIO);
        // Step 0 means no wings, so there is no model to name.
        default: return {};
    }
}

motor::Color Elenco::color_alas(const motor::Valor& look, bool mujer) {
    // Indexed by the wing step, so it needs one entry for each of 0 to 4; step 0 is fully
    // transparent.
    static constexpr std::array<float, 5> ALFA = {0.0f, 0.9f, 0.78f, 0.55f, 0.7f};
    const auto& c = COLOR_ALA[static_cast<std::size_t>(clase_alas(look) - 1)];
    // White stands in when the text does not parse as a colour. With gc 2, g 12 and mujer true the
    // result is #c49bff with alpha 0.55.
    motor::Color color = motor::Color::desde_hex(c[mujer ? 1 : 0]).value_or(motor::Color(1, 1, 1));
    color.a = ALFA[static_cast<std::size_t>(escalon_alas(look))];
    return color;
}

// Names with fa_ or pj_ mix white with the colour at a share of 0.2, the next group at 0.3, and
// other names take the colour whole. mob_imp and mob_puglin enter the second group through
// de_espaldas, as their prefix would leave them in the last.
motor::Color Elenco::tinte_de(std::string_view modelo, const motor::Color& color) {
    float parte = 1.0f;
    if (empieza(modelo, "fa_") || empieza(modelo, "pj_"))
        parte = 0.2f;
    else if (de_espaldas(modelo) || empieza(modelo, "zm_") || empieza(modelo, "zp_") || empieza(modelo, "an_"))
        parte = 0.3f;
    else
        return color;
    return motor::Color(1.0f, 1.0f, 1.0f, 1.0f).mezcla(color, parte);
}

double Elenco::escala_de(std::string_view modelo) {
    const Medida* m = buscar_medida(TAMANO, modelo);
    return m ? m->valor : 1.0;
}

double Elenco::flota_de(std::string_view modelo) {
    // Answered before the search, so a row for this model in FLOTA would have no effect.
    if (modelo == DRAGON_SUR) return FLOTA_DRAGON_SUR;
    const Medida* m = buscar_medida(FLOTA, modelo);
    return m ? m->valor : 0.0;
}

std::string Elenco::golpe_de(int clase, long long n) {
    // In C++ -1 % 2 is -1, which would index before the row; adding 2 and taking the remainder
    // again gives 1.
    const long long i = ((n % 2) + 2) % 2;
    return std::string(GOLPES[indice_clase(clase)][static_cast<std::size_t>(i)]);
}

std::string Elenco::conjuro_de(int clase) { return std::string(CONJUROS[indice_clase(clase)]); }

bool Elenco::de_espaldas(std::string_view modelo) {
    return std::find(DE_ESPALDAS.begin(), DE_ESPALDAS.end(), modelo) != DE_ESPALDAS.end();
}

bool Elenco::aletea(std::string_view modelo) {
    return std::find(ALETEA.begin(), ALETEA.end(), modelo) != ALETEA.end();
}

std::string Elenco::alas_de_jefe(std::string_view codigo) {
    const Par* p = velmora::buscar(ALAS_JEFE, codigo);
    return p ? std::string(p->valor) : std::string();
}

// The clip name is compared exactly, case included: Attack gives golpe, attack gives nothing. An
// empty result means there is no alias for that model and clip.
std::string Elenco::alias_de(std::string_view modelo, std::string_view clip) {
    for (const auto& a : ALIAS_ANIM)
        if (a.modelo == modelo)
            for (const auto& c : a.clips)
                if (c.clave == clip) return std::string(c.valor);
    return {};
}

}  // namespace velmora
