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
inline constexpr std::string_view PALADIN = "pj_gold_caped_knight";     // class 1 body, "Paladín dorado"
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
inline constexpr std::string_view CABALLERO_NEGRO = "pj_horned_black_knight";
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
    static const std::array<std::string_view, CLASES_N> CLAVE_CLASE;

    // Class number - 1 -> six whole-body models.
    static const std::array<std::array<std::string_view, 6>, CLASES_N> CLASES;

    // Class number - 1 -> its two hit animations, alternated by the hit count.
    static const std::array<std::array<std::string_view, 2>, CLASES_N> GOLPES;
    // Class number - 1 -> its cast animation.
    static const std::array<std::string_view, CLASES_N> CONJUROS;
    // Class number - 1 -> class wings (wing grade 2) and final wings (grade 3).
    static const std::array<std::string_view, CLASES_N> ALAS_CLASE;
    static const std::array<std::string_view, CLASES_N> ALAS_FINAL;
    // Class number - 1 -> wing colour for a man and for a woman.
    static const std::array<std::array<std::string_view, 2>, CLASES_N> COLOR_ALA;
    static constexpr std::string_view ALA_COMUN = "ala_cristal_comun";
    static constexpr std::string_view ALA_DEMONIO = "ala_demonio";

    static constexpr std::string_view NPC_POR_DEFECTO = "pj_peasant_man";
    static const std::array<Par, 21> NPCS;
    static const std::array<std::string_view, 3> NPCS_FLOJO;

    // Bosses: used only when the model exists.
    static const std::array<Par, 11> JEFES;
    // Wings worn by monsters.
    static const std::array<Par, 6> ALAS_JEFE;
    // Festival monster families: used only when the model exists.
    static const std::array<Par, 7> FESTIVAL;

    // Monster code -> model, without an existence check.
    static const std::array<Par, 70> POR_CODIGO;

    // Sprite -> model, matched exactly.
    static const std::array<Par, 74> MONSTRUOS;
    static constexpr std::string_view MONSTRUO_POR_DEFECTO = "mob_gomita";

    // Model -> scale factor (every other model 1.0).
    static const std::array<Medida, 85> TAMANO;

    // Model -> hover height in world units (every other model 0.0).
    static const std::array<Medida, 18> FLOTA;
    // Stands below the ground line though it is in no table.
    static constexpr std::string_view DRAGON_SUR = "sf_dragon_sur";
    static constexpr double FLOTA_DRAGON_SUR = -3.5;

    // Models built facing away from their forward axis.
    static const std::array<std::string_view, 2> DE_ESPALDAS;
    // Models whose figure flaps.
    static const std::array<std::string_view, 1> ALETEA;
    // Clip names of a model's file -> animation names.
    static const std::array<AliasModelo, 1> ALIAS_ANIM;

    // Weapon kind -> prefix of its tiered files wp_<prefix>_<tier>.
    static const std::array<Par, 6> PREFIJO_ARMA;
    struct ArmaGrande {
        std::string_view tipo;
        std::array<std::string_view, 3> modelos;  // low, middle, high tier
    };
    static const std::array<ArmaGrande, 2> ARMA_GRANDE;
    // Weapon kind -> generic model.
    static const std::array<Par, 12> ARMAS;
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
