// Figura: the one class behind every animated character on screen: the hero,
// other players, monsters, companions, town NPCs, pets and mounts (each of
// those holds a Figura of its own), the title screen's preview and the
// developer viewers.
//
// A figure is a 3D node holding one model instance (the body, `cuerpo`), the
// model's animation player (`animador`) and a private copy of every material
// of the model on the game's character shader, grouped by material zone. It
// is built once from a model (montar) and reused through the node pools
// ("fig:<model>") with reiniciar(); a different model means a new figure.
// Body offsets (the swimming lift, the mounted seat) go to the body, never
// to the figure, so the figure's own transform is the character's place and
// facing (a figure faces its −z axis).
//
// animar() plays a clip of the vocabulary (anim_name.h) with a force flag and
// a lock: while the lock runs, unforced requests are refused; the attack
// clips of human figures start at their own offset and speed. golpear()
// flashes the figure and asks for its pain clip, which the next animation
// step starts posing (a snapshot striking many figures samples no clip). A
// figure hidden by the level of detail takes the pain as asked (its name
// and lock) without reaching its animation player: the clip starts when the
// figure shows again while the lock still runs, at the time it would have
// reached. Whether the body has a pain clip is read once per model mounted.
// Struck again before its next frame, a figure takes nothing more. Every frame the figure counts
// its lock down, eases its turn, its swimming pose and its hit flash, and
// beats its wings. Nothing here fails: a missing clip, skeleton,
// model or material leaves that feature out.
//
// A body with a far version (models/<model>_lod.glb, the same rig meshed
// coarser) draws that version beyond a range from the camera that grows with
// the graphics level (LEJOS); the range is read again when the level changes.
//
// Figure-wide tints, the hit flash and rim glows reach the body and the
// modular pieces (the materials list), never equipment or hung models.
// Main thread only.
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogo/vestible.h"
#include "motor/base/color.h"
#include "motor/base/vida.h"
#include "motor/escena3d/nodo3d.h"
#include "world/actores/anim_name.h"

namespace motor {
class Esqueleto;
class InstanciaMalla;
class MaterialShader;
class Modelo;
class ReproductorAnimacion;
}  // namespace motor

namespace velmora {

class Mascota;
class Montura;

class Figura : public motor::Nodo3D, public FiguraVestible {
public:
    using Mat = std::shared_ptr<motor::MaterialShader>;

    struct Zona {
        std::string_view prefijo, zona, receta;
    };
    // Material zones by the beginning of a surface material's name; the first row that matches wins.
    static constexpr std::array<Zona, 9> ZONAS = {{{"piel", "piel", "piel"},
                                                   {"pelo", "pelo", "pelo"},
                                                   {"ojos", "ojos", "ojos"},
                                                   {"ropa", "ropa", "tela"},
                                                   {"cuero", "cuero", "cuero"},
                                                   {"metal", "metal", "metal"},
                                                   {"capa", "capa", "capa"},
                                                   {"madera", "madera", "madera"},
                                                   {"magia", "magia", "magia"}}};
    struct Alias {
        std::string_view de, a;
    };
    // Clip names of the zm_ model pack -> vocabulary.
    static constexpr std::array<Alias, 9> ALIAS_ZM = {{{"Idle", "reposo"},
                                                       {"Walk", "caminar"},
                                                       {"Run", "correr"},
                                                       {"Punch", "golpe"},
                                                       {"Weapon", "golpe2"},
                                                       {"HitReact", "dolor"},
                                                       {"Death", "morir"},
                                                       {"Jump", "saltar"},
                                                       {"Wave", "reposo2"}}};
    static constexpr std::array<Alias, 1> REPOSO_EN_VEZ = {{{"fa_lobo", "reposo2"}}};
    static constexpr std::array<Alias, 1> GOLPE_EN_VEZ = {{{"fa_lobo", "correr"}}};
    struct Ataque {
        std::string_view clip;
        double inicio, velocidad;
    };
    static constexpr std::array<Ataque, 6> ATAQUES = {{{"golpe", 0.5, 1.6},
                                                       {"golpe2", 0.05, 1.25},
                                                       {"patada", 0.2, 1.4},
                                                       {"disparar", 0.0, 1.1},
                                                       {"conjuro", 0.35, 1.7},
                                                       {"conjuro2", 0.55, 1.8}}};
    struct Andar {
        std::string_view clip;
        double velocidad;  // ground speed (m/s) of the natural rate
    };
    static constexpr std::array<Andar, 3> ANDAR = {{{"caminar", 1.6}, {"correr", 5.2}, {"nadar", 4.2}}};
    static constexpr double MEZCLA = 0.15;
    static constexpr double MEZCLA_ATAQUE = 0.08;
    static constexpr double ALTO_NADO = 0.75;
    static constexpr double BLOQUEO_DOLOR = 0.55;

    struct Efecto {
        std::string_view tipo;
        int cantidad;
        double vida, velocidad, gravedad, tamano, radio, alto;
        bool orbita;
    };
    // Particle auras by kind (class kits, the shrine keeper, pets, golden monsters).
    static constexpr std::array<Efecto, 8> EFECTOS = {{{"destellos", 8, 1.6, 0.1, 0.05, 0.035, 0.4, 1.1, false},
                                                       {"chispas", 14, 1.2, 0.25, 0.55, 0.03, 0.3, 0.85, false},
                                                       {"hojas", 10, 2.2, 0.15, -0.2, 0.045, 0.45, 1.3, false},
                                                       {"runas", 12, 1.4, 0.2, 0.35, 0.035, 0.32, 0.9, false},
                                                       {"brasas", 14, 1.5, 0.2, 0.7, 0.03, 0.35, 0.5, false},
                                                       {"motas", 12, 2.4, 0.05, 0.1, 0.04, 0.5, 1.1, true},
                                                       {"chi", 12, 1.8, 0.12, 0.3, 0.03, 0.38, 0.7, true},
                                                       {"oro", 30, 1.6, 0.35, 0.5, 0.1, 0.65, 0.9, true}}};
    static const Efecto* efecto_de(std::string_view tipo);

    // True while the loaded map is under water (the world scene sets it on every map load).
    static inline bool bajo_agua = false;

    explicit Figura(std::string nombre = "Figura");
    ~Figura() override;

    // ---- building (once per figure)
    // Builds the figure from a model; false (nothing built) without a model
    // or when already mounted.
    bool montar(const std::shared_ptr<motor::Modelo>& modelo, std::string_view receta = "personaje",
                const motor::Color& tinte = motor::Color(1, 1, 1, 1));
    // The same from a model name (models/<nombre>.glb); false when the file is missing.
    bool montar_nombre(std::string_view modelo, std::string_view receta = "personaje",
                       const motor::Color& tinte = motor::Color(1, 1, 1, 1));

    std::string receta = "personaje";
    std::string modelo_nombre;
    std::string escena_ruta;
    motor::Nodo3D* cuerpo = nullptr;
    motor::ReproductorAnimacion* animador = nullptr;
    AnimName anim_actual;
    bool es_heroe = false;
    double lift_montado = 0.0;

    // Whether the shared human clips were merged in (movers drive the walking rhythm then).
    bool humana() const { return _humana; }

    // ---- animation
    void animar(std::string_view nombre, bool forzar = false, double bloqueo = 0.0);
    void reiniciar_anim();
    void en_bucle(std::string_view nombre, bool si);
    void ritmo_paso(double velocidad_suelo);
    void velocidad_anim(double v);
    AnimName golpe_monstruo() const;
    double bloqueo() const { return _bloqueo; }
    // The substitute of a model for its idle / its attack, empty for none.
    static std::string_view reposo_en_vez(std::string_view modelo);
    static std::string_view golpe_en_vez(std::string_view modelo);

    // ---- facing
    void mirar_hacia(glm::vec3 direccion);
    void plantar_giro(double angulo);
    bool girando() const { return _girando; }
    double giro_objetivo() const { return _giro_objetivo; }
    double yaw() const;

    // ---- materials
    void golpear(bool dolor = true);
    double destello_golpe() const { return _golpe; }
    void tinte(const motor::Color& c);
    void tintar_zona(std::string_view zona, const motor::Color& c);
    void dorar(bool si);
    void trazo();
    void brillo_contorno(const motor::Color& c, double fuerza, double pulso) override;
    const std::vector<Mat>& materiales() const { return _materiales; }
    const std::vector<Mat>& zona(std::string_view z) const;
    bool tiene_zona(std::string_view z) const { return !zona(z).empty(); }
    // The zone of a material name ("" for none).
    static std::string_view zona_de(std::string_view nombre_material);
    // The base colour a material carries (white when it has none).
    static motor::Color color_base(const motor::MaterialShader& m);

    // ---- particle aura (one per figure, the node "efecto_clase"; an empty
    // kind or one not in EFECTOS removes it; none on the lowest graphics level)
    void poner_efecto(std::string_view tipo, const motor::Color& color) override;
    const std::string& efecto_clave() const { return _efecto_clave; }

    // ---- equipment on bones
    struct Hueso {
        std::string_view ranura, hueso;
    };
    static constexpr std::array<Hueso, 3> HUESOS = {
        {{"arma", "RightHand"}, {"escudo", "LeftHand"}, {"alas", "Spine2"}}};
    // A fit of a hung model in its bone's frame (rotation in degrees, R = Ry · Rx · Rz).
    struct Calce {
        std::string_view nombre;
        glm::vec3 pos, giro;
        double escala;
    };
    static constexpr std::array<Calce, 6> CALCES = {{{"arma", {0, 0.04f, 0.02f}, {25, 0, -30}, 1.0},
                                                     {"arco", {0, 0.04f, 0}, {90, 180, 110}, 0.85},
                                                     {"arco_lleva", {0, 0.04f, 0}, {0, 90, 0}, 0.85},
                                                     {"vara", {0, 0.04f, 0.02f}, {205, 0, -30}, 1.0},
                                                     {"escudo", {0, 0.1f, 0.03f}, {0, 0, 90}, 0.7},
                                                     {"alas", {0, 0.1f, -0.14f}, {0, 0, 0}, 1.0}}};
    using PiezaKit = PiezaHueso;
    static bool es_arco(std::string_view modelo);
    static bool es_vara(std::string_view modelo);
    static bool es_libro(std::string_view modelo);
    static bool es_puno(std::string_view modelo);
    static std::string_view hueso_de(std::string_view ranura);
    static Calce calce_base(std::string_view nombre);
    static glm::mat4 matriz_calce(const Calce& c);
    // A fit with this figure's overrides (metadata "calce_arco", "calce_arco2", "calce_vara").
    Calce calce(std::string_view nombre) const;

    // Hangs a model on the slot's bone with its fit (an empty name empties the slot).
    void equipar(std::string_view ranura, std::string_view modelo,
                 const motor::Color& tinte = motor::Color(1, 1, 1, 1));
    // Hangs a free model on a bone: `metros` above 0 keeps its size in metres,
    // 0 sizes it to the head (accessories are modelled at unit radius).
    void colgar(std::string_view ranura, std::string_view modelo, std::string_view hueso,
                const motor::Color& tinte_tela, double metros, glm::vec3 desplazamiento = glm::vec3(0.0f));
    void poner_kit(const std::vector<PiezaHueso>& piezas, const motor::Color& tinte) override;
    void poner_accesorio(std::string_view modelo, std::string_view hueso, const motor::Color& tinte_tela) override;
    // The attachment of a slot / the hung model under it, nullptr when empty.
    motor::Nodo3D* equipo(std::string_view ranura) const;
    motor::Nodo3D* equipo_modelo(std::string_view ranura) const;
    bool tirando_arco() const {
        auto it = _equipo.find("arma");
        return it != _equipo.end() && it->second.tirando;
    }
    // The grip of a held model from a modular hand's bones (in the hand's frame).
    std::optional<glm::mat4> agarre_mano(std::string_view mano, std::string_view modelo, bool tirando);

    // ---- the look
    // Applies a whole look record (weapon, shield, wings, glows, ground aura,
    // pet, mount, then the appearance); an empty record changes nothing.
    void vestir(const motor::Valor& look);
    std::string_view modelo_vestido() const override { return modelo_nombre; }
    void tenir_aspecto(const motor::Color& piel, const motor::Color& ropa, const motor::Color& acento,
                       double luz) override;
    void poner_pelo(const motor::Color& color, std::string_view peinado) override;
    // The ground aura of a full set (made once, then shown or hidden), nullptr before.
    motor::Nodo3D* aura_suelo() const { return _aura; }
    // The vivid colour of a colour: its hue, saturation + 0.25 (at most 1), full value.
    static motor::Color vivo(const motor::Color& c);

    // ---- modular bodies (models named persona_*)
    bool es_modular() const { return modelo_nombre.rfind("persona_", 0) == 0; }
    void poner_colores_base(const motor::Color& piel, const motor::Color& pelo, std::string_view ojos) override;
    void poner_pieza(std::string_view ranura, std::string_view archivo, const motor::Color& tinte, double metal,
                     double aspereza, double brillo, int variante, const FinishParams& acabado) override;
    void quitar_pieza(std::string_view ranura) override;
    void poner_marca(std::string_view cual) override;
    void poner_formas_cara(const std::vector<std::string>& formas) override;
    motor::Color color_piel{1, 1, 1, 1};
    motor::Color color_pelo{0.33f, 0.22f, 0.14f, 1};
    motor::Color color_ojos{0.42f, 0.27f, 0.16f, 1};
    std::string ojos_cual = "brown";
    std::string marca_cual;
    std::vector<std::string> formas_cara;
    // The mesh instances of a slot's piece (empty when none).
    std::vector<motor::Nodo3D*> pieza(std::string_view ranura) const;
    const std::string& clave_pieza(std::string_view ranura) const;
    // The tint of a piece surface of a material type for a piece tint.
    motor::Color tinte_de_tipo(std::string_view tipo, const motor::Color& t) const;
    static constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 2>>, 5> ENCOGE = {{
        {"casco", {"cabeza", ""}},
        {"pecho", {"torso", "brazos_sup"}},
        {"brazos", {"antebrazos", "manos"}},
        {"piernas", {"muslos", "canillas"}},
        {"pies", {"pies", ""}},
    }};
    // Applies a finish record to a material (and stores its emission).
    static void aplicar_acabado(motor::MaterialShader& m, const FinishParams& a);
    // Writes a material's stored emission back ("emision_pz").
    static void restaurar_emision(motor::MaterialShader& m);

    // ---- skeleton, height, swimming
    motor::Esqueleto* esqueleto();
    double alto_extra() const;
    double nado() const { return _nado; }

    // ---- distance level of detail
    // Beyond this distance from the camera (world units) the body draws its
    // far version, by graphics level (BAJA, MEDIA, ALTA).
    static constexpr std::array<double, 3> LEJOS = {14.0, 22.0, 30.0};
    // On a software renderer, where every vertex is CPU work, the far
    // version comes sooner, the body casts its far version's shadow at
    // every distance, and held items cast none.
    static constexpr std::array<double, 3> LEJOS_SOFTWARE = {14.0, 14.0, 16.0};
    static double rango_lejos();
    static double rango_lejos(int nivel, bool software);
    // The body's meshes that carry a far version.
    std::size_t mallas_con_lejos() const { return _con_lejos.size(); }

    // ---- reuse
    void reiniciar();
    void desequipar_todo();

    // ---- mount and pet hooks
    void poner_montura(std::string_view codigo, int etapa);
    void poner_mascota(std::string_view codigo);
    Montura* montura() const;
    Mascota* mascota() const;
    bool montado() const { return montura() != nullptr; }

    void procesar(double delta) override;

private:
    void _dar_clips(motor::Esqueleto* esqueleto);
    void _materiales_cuerpo(const motor::Color& tinte);
    void _poner_material(motor::Nodo3D& n, std::size_t superficie, const Mat& m, std::string_view zona);
    // animar(); `posar` false leaves the new clip for the next animation step to pose.
    void _animar(std::string_view nombre, bool forzar, double bloqueo, bool posar);
    void _nadar(double delta);
    void _girar(double delta);
    void _bajar_golpe(double delta);
    bool _tiene_dolor();
    void _mostrar_dolor();
    void _desmontar();
    struct Puesto {
        motor::Ref<motor::Nodo3D> adjunto, nodo;
        std::string modelo;  // equipped model, or "model|tint" of a hung free model
        bool libre = false;
        bool tirando = false;
        bool con_base = false;
        glm::vec3 base_escala{1.0f}, base_giro{0.0f};
    };
    void _colocar(Puesto& p, std::string_view ranura);
    std::string hueso_de_puesto(const Puesto& p) const;
    void _soltar_puno(std::string_view ranura);
    void _vaciar_ranura(std::string_view ranura);
    void _materiales_equipo(motor::Nodo3D& nodo, const motor::Color& tinte);
    void _al_empezar_clip();
    bool _brillos_equipo(const motor::Valor& look);
    void _materiales_propios();
    void _encoger();
    void _quitar_de_lista(const std::vector<Mat>& mats);
    struct Pieza {
        std::vector<motor::Ref<motor::Nodo3D>> mallas;
        std::vector<Mat> materiales;
        std::string clave;
    };
    std::map<std::string, Pieza, std::less<>> _piezas;
    bool _cabeza_hecha = false;
    motor::Nodo3D* _aura = nullptr;
    void _batir_alas();
    void _montar_lejos();
    void _mirar_lejos();
    std::vector<motor::Ref<motor::InstanciaMalla>> _con_lejos;
    double _rango_lejos = -1.0;
    bool _sombra_lejos = false;

    bool _humana = false;
    std::vector<Mat> _materiales;
    std::map<std::string, std::vector<Mat>, std::less<>> _zonas;
    double _bloqueo = 0.0;
    double _golpe = 0.0;
    bool _golpeada = false;       // struck since the last frame
    bool _dolor_oculto = false;   // pain taken while hidden, its clip not started yet
    std::int8_t _con_dolor = -1;  // whether the body has a pain clip (-1: not read yet)
    double _giro_objetivo = 0.0;
    bool _girando = false;
    double _nado = 0.0;
    double _reloj_ms = 0.0;
    unsigned _numero = 0;  // unique per figure (phase offsets)
    glm::quat _giro_cuerpo{1, 0, 0, 0};
    motor::Esqueleto* _esqueleto = nullptr;
    bool _esqueleto_buscado = false;
    motor::Ref<motor::Nodo> _montura;
    motor::Ref<motor::Nodo> _mascota;
    motor::Ref<motor::Nodo> _efecto;
    std::string _efecto_clave;
    std::map<std::string, Puesto, std::less<>> _equipo;
};

}  // namespace velmora
