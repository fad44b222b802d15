// Elenco: the model catalogue. It turns what the server and the look records
// name (a class number, a monster's sprite and code, an NPC's role, the
// weapon, shield and wing fields of a look record) into the name of a 3D model,
// and gives each model its scale, hover height, share of tint, facing and
// clip-name aliases, and each class its attack and cast animations.
//
// A model name N stands for the resource "models/N.glb". Only the bosses,
// festival monsters, tiered weapons and shields (and the skin variants of the
// appearance model) ask whether that resource exists; nothing here loads it.
// Every lookup has a fall-back and none fails; the tables are constant.
//
// Elenco is also a global service (Elenco::uno()) that holds, for the whole
// run, the guide catalogue of the server with the classes' skills
// (CatalogoGuia, catalogo_guia.h) and the shared human animations with their
// re-based copies (AnimacionesCompartidas, animaciones_compartidas.h).
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/animacion/animacion.h"
#include "motor/base/color.h"
#include "motor/base/nodo.h"
#include "motor/base/valor.h"

namespace motor {
class ConVida;
class Esqueleto;
}  // namespace motor

namespace velmora {

// The whole-body character models that several tables share. Each constant is
// one model file wherever it stands.
namespace cuerpos {
inline constexpr std::string_view PALADIN = "pj_golden_paladin";        // class 1 body, "Paladín dorado"
inline constexpr std::string_view ACORAZADO = "pj_armored_warrior";     // "Guerrero acorazado", kit bodies (male)
inline constexpr std::string_view CRUZADO = "pj_hooded_crusader";       // "Cruzado encapuchado"
inline constexpr std::string_view COMANDANTE = "pj_commander";
inline constexpr std::string_view BRUJA = "pj_pale_witch";
inline constexpr std::string_view GUARDIANA = "pj_sun_guardian";
inline constexpr std::string_view SOMBRA = "pj_night_shadow";
inline constexpr std::string_view CORSARIA = "pj_corsair";              // kit bodies (female)
inline constexpr std::string_view RASTREADOR = "pj_tracker";
inline constexpr std::string_view VANGUARDIA = "pj_vanguard";
inline constexpr std::string_view ESPADACHINA = "pj_swordswoman";
inline constexpr std::string_view MONJE = "pj_shadow_monk";
inline constexpr std::string_view SENOR_OSCURO = "pj_dark_lord";
inline constexpr std::string_view AMAZONA = "pj_amazon";
// Monster bodies.
inline constexpr std::string_view ESQUELETO = "pj_skeleton";
inline constexpr std::string_view MOMIA = "pj_mummy";
inline constexpr std::string_view CALAVERA = "pj_skull_ghost";
inline constexpr std::string_view BANDIDO = "pj_bandit";
inline constexpr std::string_view DUENDE = "pj_goblin";
inline constexpr std::string_view ORCO = "pj_orc";
inline constexpr std::string_view DEMONIO = "pj_demon";
inline constexpr std::string_view KRAKEN = "pj_kraken";
inline constexpr std::string_view OGRO = "pj_ogre";
}  // namespace cuerpos

class AnimacionesCompartidas;
class CatalogoGuia;
struct SkillInfo;

class Elenco : public motor::Nodo {
public:
    // ---- the service: the guide catalogue and the shared animations of the run
    Elenco();
    ~Elenco() override;
    // The instance registered in the running tree, or nullptr.
    static Elenco* uno();
    CatalogoGuia& guia_juego() { return *_guia; }
    AnimacionesCompartidas& animaciones() { return *_animaciones; }
    // Shorthands of the two.
    void bajar_guia(std::function<void()> listo = {}, const motor::ConVida* dueno = nullptr);
    const motor::Valor& guia() const;
    motor::Valor mapas() const;
    motor::Valor constante(std::string_view nombre, const motor::Valor& def = motor::Valor(0)) const;
    const std::vector<SkillInfo>& poderes_de(int clase) const;
    const SkillInfo* poder(std::string_view id) const;
    std::string clave_de_clase(int clase) const;
    void poderes_de_prueba();
    motor::BibliotecaPtr biblioteca_para(std::string_view modelo, const motor::Esqueleto* esqueleto);
    const motor::Esqueleto* esqueleto_fuente();


    struct Par {
        std::string_view clave;
        std::string_view valor;
    };
    struct Medida {
        std::string_view modelo;
        double valor;
    };
    struct AliasModelo {
        std::string_view modelo;
        std::array<Par, 6> clips;  // clip name in the file -> animation name
    };

    static constexpr int CLASE_POR_DEFECTO = 1;
    static constexpr int CLASES_N = 7;
    static constexpr std::array<std::string_view, CLASES_N> CLAVE_CLASE = {
        "knight", "wizard", "archer", "spellblade", "warlord", "summoner", "monk"};

    // Class number - 1 -> six whole-body models.
    static constexpr std::array<std::array<std::string_view, 6>, CLASES_N> CLASES = {{
        {cuerpos::PALADIN, cuerpos::ACORAZADO, cuerpos::CRUZADO, "pj_castle_guard_01", "pj_castle_guard_02",
         cuerpos::COMANDANTE},
        {"pj_ch39", cuerpos::BRUJA, cuerpos::GUARDIANA, cuerpos::SOMBRA, "pj_ch05", "pj_arissa"},
        {"pj_erika_archer", "pj_erika_archer_with_bow_arrow", cuerpos::CORSARIA, cuerpos::RASTREADOR,
         cuerpos::VANGUARDIA, "pj_ch34"},
        {cuerpos::ESPADACHINA, cuerpos::VANGUARDIA, "pj_ch40", cuerpos::ACORAZADO, cuerpos::MONJE, cuerpos::CRUZADO},
        {cuerpos::SENOR_OSCURO, cuerpos::AMAZONA, cuerpos::COMANDANTE, "pj_brute", "pj_castle_guard_02",
         cuerpos::PALADIN},
        {"pj_arissa", cuerpos::SOMBRA, "pj_ch05", cuerpos::BRUJA, cuerpos::GUARDIANA, "pj_ch39"},
        {cuerpos::MONJE, "pj_ch24", "pj_brute", cuerpos::ESPADACHINA, "pj_ch40", cuerpos::RASTREADOR},
    }};

    // Class number - 1 -> its two hit animations, alternated by the hit count.
    static constexpr std::array<std::array<std::string_view, 2>, CLASES_N> GOLPES = {{
        {"golpe", "golpe2"},
        {"conjuro", "conjuro2"},
        {"disparar", "disparar"},
        {"golpe", "golpe2"},
        {"golpe", "patada"},
        {"conjuro", "conjuro2"},
        {"patada", "golpe2"},
    }};
    // Class number - 1 -> its cast animation.
    static constexpr std::array<std::string_view, CLASES_N> CONJUROS = {
        "conjuro", "conjuro2", "conjuro", "conjuro", "conjuro", "conjuro2", "conjuro"};
    // Class number - 1 -> class wings (wing grade 2) and final wings (grade 3).
    static constexpr std::array<std::string_view, CLASES_N> ALAS_CLASE = {
        "ala_sf_hada", "ala_cristal", "ala_hada_blanca", "ala_mecha_roja", "ala_sf_demonio", "ala_cuero", "ala_pluma"};
    static constexpr std::array<std::string_view, CLASES_N> ALAS_FINAL = {
        "ala_sf_plumas", "ala_cuchillas", "ala_sf_colores", "ala_mecha", "ala_dragon_rosa", "ala_angel_oscuro",
        "ala_aguila"};
    // Class number - 1 -> wing colour for a man and for a woman.
    static constexpr std::array<std::array<std::string_view, 2>, CLASES_N> COLOR_ALA = {{
        {"#f2d27a", "#fff2d0"},
        {"#6f7dff", "#c49bff"},
        {"#5fd38a", "#b9f28f"},
        {"#d04a5a", "#ff8ac0"},
        {"#ff7a2e", "#ffb070"},
        {"#9a5aff", "#e07aff"},
        {"#36d6c8", "#9af0ff"},
    }};
    static constexpr std::string_view ALA_COMUN = "ala_cristal_comun";
    static constexpr std::string_view ALA_DEMONIO = "ala_demonio";

    static constexpr std::string_view NPC_POR_DEFECTO = "pj_peasant_man";
    static constexpr std::array<Par, 21> NPCS = {{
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
    static constexpr std::array<std::string_view, 3> NPCS_FLOJO = {"pj_peasant_man", "pj_castle_guard_01",
                                                                   "pj_ch39"};

    // Bosses: used only when the model exists.
    static constexpr std::array<Par, 11> JEFES = {{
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
    // Wings worn by monsters.
    static constexpr std::array<Par, 6> ALAS_JEFE = {{
        {"fallen_seraph", "ala_pluma"},
        {"harpy", "ala_pluma"},
        {"dawn_harpy", "ala_pluma"},
        {"winged_sentinel", "ala_pluma"},
        {"void_emperor", "ala_cuero"},
        {"shadow_lord", "ala_cuero"},
    }};
    // Festival monster families: used only when the model exists.
    static constexpr std::array<Par, 7> FESTIVAL = {{
        {"bunny", "zm_bunny"},
        {"owl", "zm_birb"},
        {"cactus", "zm_cactoro"},
        {"dragon", "zm_dino"},
        {"lantern", "zm_alien"},
        {"mimic", "zm_bluedemon"},
        {"snail", "zm_monkroose"},
    }};

    // Monster code -> model, without an existence check.
    static constexpr std::array<Par, 70> POR_CODIGO = {{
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

    // Sprite -> model, matched exactly.
    static constexpr std::array<Par, 74> MONSTRUOS = {{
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
    static constexpr std::string_view MONSTRUO_POR_DEFECTO = "mob_gomita";

    // Model -> scale factor (every other model 1.0).
    static constexpr std::array<Medida, 85> TAMANO = {{
        {"fa_elemental", 120.0}, {"fa_elemental2", 120.0},  // 120, not 1.20: the files are that small
        {"fa_dragon", 3.0}, {"fa_dragon_negro", 3.0},
        {cuerpos::KRAKEN, 1.7},
        {"pj_mutant", 1.55},
        {cuerpos::ORCO, 1.5},
        {cuerpos::OGRO, 1.45},
        {cuerpos::DEMONIO, 1.3},
        {"mob_acorazado", 1.25},
        {cuerpos::SENOR_OSCURO, 1.2}, {"mob_bestia", 1.2},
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

    // Model -> hover height in world units (every other model 0.0).
    static constexpr std::array<Medida, 18> FLOTA = {{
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
    // Stands below the ground line though it is in no table.
    static constexpr std::string_view DRAGON_SUR = "sf_dragon_sur";
    static constexpr double FLOTA_DRAGON_SUR = -3.5;

    // Models built facing away from their forward axis.
    static constexpr std::array<std::string_view, 2> DE_ESPALDAS = {"mob_imp", "mob_puglin"};
    // Models whose figure flaps.
    static constexpr std::array<std::string_view, 1> ALETEA = {"sf_dragon_sur"};
    // Clip names of a model's file -> animation names.
    static constexpr std::array<AliasModelo, 1> ALIAS_ANIM = {{
        {"an_arana_terror",
         {{{"warte_pose", "reposo"},
           {"walk_ani_vor", "caminar"},
           {"run_ani_vor", "correr"},
           {"Attack", "golpe"},
           {"Jump", "golpe2"},
           {"die", "morir"}}}},
    }};

    // Weapon kind -> prefix of its tiered files wp_<prefix>_<tier>.
    static constexpr std::array<Par, 6> PREFIJO_ARMA = {{
        {"sword", "sw"}, {"staff", "st"}, {"bow", "bw"}, {"scepter", "sc"}, {"book", "bk"}, {"fist", "ft"}}};
    struct ArmaGrande {
        std::string_view tipo;
        std::array<std::string_view, 3> modelos;  // low, middle, high tier
    };
    static constexpr std::array<ArmaGrande, 2> ARMA_GRANDE = {{
        {"sword", {"arma_daga", "arma_espada", "arma_espadon"}},
        {"axe", {"arma_hacha", "arma_hacha", "arma_hachon"}},
    }};
    // Weapon kind -> generic model.
    static constexpr std::array<Par, 12> ARMAS = {{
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
    static constexpr int TIER_ARMA_MAX = 12;
    static constexpr int TIER_ESCUDO_MAX = 9;
    static constexpr std::string_view ESCUDO_GENERICO = "arma_escudo";

    // ---- lookups (cheap, never fail, change nothing)

    // Entry `indice` (clamped to 0..5) of the class's bodies; class 1's row
    // for a number outside 1..7.
    static std::string modelo_de_clase(int clase, int indice = 0);
    // The class key ("knight" ...), class 1's for a number outside 1..7.
    static std::string_view clave_clase(int clase);
    // A player's body model: the appearance model's body of the look.
    static std::string cuerpo(int clase, const motor::Valor& look);
    static std::string modelo_de_monstruo(std::string_view sprite, std::string_view codigo = "");
    // The NPC body of a role, with the graphics level's count of distinct bodies.
    static std::string modelo_de_npc(std::string_view rol);
    static std::string modelo_de_npc(std::string_view rol, int cuerpos_distintos);
    static std::string arma_de(const motor::Valor& look);
    static std::string escudo_de(const motor::Valor& look);
    static int escalon_alas(const motor::Valor& look);
    static int clase_alas(const motor::Valor& look);
    static std::string ala_de(const motor::Valor& look);
    static motor::Color color_alas(const motor::Valor& look, bool mujer);
    static motor::Color tinte_de(std::string_view modelo, const motor::Color& color);
    static double escala_de(std::string_view modelo);
    static double flota_de(std::string_view modelo);
    static std::string golpe_de(int clase, long long n);
    static std::string conjuro_de(int clase);

    static bool de_espaldas(std::string_view modelo);
    static bool aletea(std::string_view modelo);
    // Wings of a monster code, empty for none.
    static std::string alas_de_jefe(std::string_view codigo);
    // The animation name a clip of a model's file also answers to; empty for none.
    static std::string alias_de(std::string_view modelo, std::string_view clip);

    // ---- what the catalogue asks of the world around it

    // Whether the model resource "models/<nombre>.glb" exists (loads nothing).
    static bool existe_modelo(std::string_view nombre);
    // Whether a resource path exists; by default the game's resources.
    static bool existe_recurso(std::string_view ruta);
    using Existe = std::function<bool(std::string_view ruta)>;
    // Replaces the resource check (tools and tests); empty restores the default.
    static void poner_existencia(Existe existe);
    // Replaces the source of the count of distinct bodies; empty restores the
    // default: `cuerpos_distintos` of the running Quality, no limit without one.
    static void poner_cuerpos_distintos(std::function<int()> fuente);
    // A look record's integer (numbers, booleans and numeric texts are read).
    static long long entero_de(const motor::Valor& registro, std::string_view clave, long long def);

private:
    std::unique_ptr<CatalogoGuia> _guia;
    std::unique_ptr<AnimacionesCompartidas> _animaciones;
};

}  // namespace velmora
