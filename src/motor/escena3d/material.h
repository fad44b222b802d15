// Materials of the 3D renderer. A material is a shared resource (held by
// shared_ptr): every mesh surface that names it draws with it. A user that
// wants to change a material for itself alone takes a copy (copia()); a copy
// keeps the very same next-pass object as the original, so an outline shared
// by many materials stays one object. Lower render priority draws first.
//
// MaterialShader draws with a shader of res/shaders loaded by name and named
// parameters; MaterialEstandar is the built-in lit material with common
// switches (albedo, textures, unshaded, vertex colour, transparency,
// billboards, ...).
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/gpu/sombreador.h"
#include "motor/base/valor.h"

namespace motor {

class Textura;

// What the renderer hands a material when it applies it to a program.
struct ContextoMaterial {
    const Textura* blanca = nullptr;  // bound where a texture is absent
    const Textura* normal_plana = nullptr;
};

class Material {
public:
    Material();
    Material(const Material& o);
    Material& operator=(const Material&) = delete;
    virtual ~Material();

    // A private copy; its next pass is the same object as this one's.
    virtual std::shared_ptr<Material> copia() const = 0;

    int prioridad() const { return _prioridad; }
    void poner_prioridad(int p);
    const std::shared_ptr<Material>& siguiente_pasada() const { return _siguiente; }
    void poner_siguiente_pasada(std::shared_ptr<Material> m);

    // Marks read by the game (for example the colour of an imported material).
    void poner_meta(std::string_view k, Valor v) { _meta[k] = std::move(v); }
    Valor meta(std::string_view k, const Valor& def = Valor()) const { return _meta.obtener(k, def); }
    bool tiene_meta(std::string_view k) const { return _meta.tiene(k); }

    // ---- renderer side
    virtual Sombreador* sombreador() const = 0;
    virtual EstadoRender estado() const = 0;
    virtual const std::string& defines() const;
    // The defines of a shadow pass that runs no fragment stage: those that
    // change only the fragment stage may be left out, so that materials
    // differing in them share one shadow program.
    virtual const std::string& defines_sombra() const { return defines(); }
    virtual void aplicar(ProgramaSombreador& p, const ContextoMaterial& c) const = 0;
    // Changes with every change of what aplicar() sends.
    std::uint64_t version() const { return _version; }

protected:
    void _cambio();

private:
    int _prioridad = 0;
    std::shared_ptr<Material> _siguiente;
    Valor _meta;
    std::uint64_t _version = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

class MaterialShader : public Material {
public:
    explicit MaterialShader(std::shared_ptr<Sombreador> s);
    // A new material on "shaders/<nombre>.glsl"; nullptr (logged) when the shader can't be loaded.
    static std::shared_ptr<MaterialShader> cargar(std::string_view nombre_shader);
    std::shared_ptr<Material> copia() const override;
    std::shared_ptr<MaterialShader> copia_shader() const;

    // Sets a parameter. A name the shader does not declare is kept but not
    // sent (with a warning once per material and name).
    void poner(std::string_view nombre, ValorUniforme v);
    void poner(std::string_view nombre, float v) { poner(nombre, ValorUniforme(v)); }
    void poner(std::string_view nombre, int v) { poner(nombre, ValorUniforme(v)); }
    void poner(std::string_view nombre, bool v) { poner(nombre, ValorUniforme(v)); }
    void poner(std::string_view nombre, glm::vec2 v) { poner(nombre, ValorUniforme(v)); }
    void poner(std::string_view nombre, glm::vec3 v) { poner(nombre, ValorUniforme(v)); }
    void poner(std::string_view nombre, glm::vec4 v) { poner(nombre, ValorUniforme(v)); }
    void poner(std::string_view nombre, std::shared_ptr<Textura> t) { poner(nombre, ValorUniforme(std::move(t))); }
    // Colours are RGBA (linear); on a vec3 parameter the alpha is dropped.
    void poner_color(std::string_view nombre, glm::vec4 c) { poner(nombre, ValorUniforme(c)); }
    void quitar(std::string_view nombre);
    // The value set on this material, else the shader's default (monostate when neither).
    ValorUniforme obtener(std::string_view nombre) const;
    bool tiene(std::string_view nombre) const;
    float real(std::string_view nombre, float def = 0.0f) const;
    int entero(std::string_view nombre, int def = 0) const;
    bool logico(std::string_view nombre, bool def = false) const;
    glm::vec4 vec4(std::string_view nombre, glm::vec4 def = glm::vec4(0.0f)) const;
    std::shared_ptr<Textura> textura(std::string_view nombre) const;

    const std::shared_ptr<Sombreador>& sombreador_ptr() const { return _sombreador; }
    // Render state: the shader's "#estado" unless replaced here.
    void poner_estado(const EstadoRender& e);
    void poner_defines(std::string d);
    // A rule that works more defines out of the material's own parameters
    // (for example what the material leaves out of its program), again after
    // every change: a feature a parameter turns on later is back in the
    // program for the next draw. They follow the ones of poner_defines.
    // The rule's defines may change the fragment stage only (a shadow pass
    // without one does without them). Copies keep the rule; nullptr drops it.
    using ReglaDefines = std::string (*)(const MaterialShader&);
    void poner_regla_defines(ReglaDefines r);
    ReglaDefines regla_defines() const { return _regla; }

    Sombreador* sombreador() const override { return _sombreador.get(); }
    EstadoRender estado() const override;
    const std::string& defines() const override;
    const std::string& defines_sombra() const override { return _defines; }
    void aplicar(ProgramaSombreador& p, const ContextoMaterial& c) const override;

private:
    std::shared_ptr<Sombreador> _sombreador;
    std::vector<ValorUniforme> _valores;  // one per declared uniform
    std::vector<std::pair<std::string, ValorUniforme>> _otros;
    bool _estado_propio = false;
    EstadoRender _estado;
    std::string _defines;
    ReglaDefines _regla = nullptr;
    mutable std::string _con_regla;
    mutable std::uint64_t _version_regla = ~0ull;
};

enum class Transparencia : std::uint8_t { OPACO, ALFA, CORTE_ALFA };
enum class Cartel : std::uint8_t { NO, SI, EJE_Y };  // billboard modes

struct PropiedadesEstandar {
    glm::vec4 albedo{1.0f};
    std::shared_ptr<Textura> textura_albedo;
    bool sin_sombreado = false;
    bool color_vertice = false;  // vertex colours multiply the albedo
    float aspereza = 1.0f;
    float metalico = 0.0f;
    float especular = 0.5f;
    std::shared_ptr<Textura> textura_orm;       // occlusion (r), roughness (g), metallic (b)
    std::shared_ptr<Textura> textura_aspereza;  // roughness in g
    std::shared_ptr<Textura> textura_metal;     // metallic in b
    std::shared_ptr<Textura> textura_normal;
    bool normal_activo = false;
    float escala_normal = 1.0f;
    bool emision_activa = false;
    glm::vec3 emision{0.0f};
    float energia_emision = 1.0f;
    std::shared_ptr<Textura> textura_emision;
    Transparencia transparencia = Transparencia::OPACO;
    float umbral_alfa = 0.5f;
    bool aditivo = false;  // additive blending (implies no depth write)
    Cara cull = Cara::ATRAS;
    Cartel cartel = Cartel::NO;
    bool sin_prueba_profundidad = false;
    bool sombra = true;
    glm::vec2 escala_uv{1.0f};
};

class MaterialEstandar : public Material {
public:
    MaterialEstandar();
    std::shared_ptr<Material> copia() const override;
    std::shared_ptr<MaterialEstandar> copia_estandar() const;

    const PropiedadesEstandar& props() const { return _p; }
    // Access for changes (marks the material as changed).
    PropiedadesEstandar& editar();
    // Shorthands.
    void poner_albedo(glm::vec4 c) { editar().albedo = c; }
    void poner_textura(std::shared_ptr<Textura> t) { editar().textura_albedo = std::move(t); }

    Sombreador* sombreador() const override;
    EstadoRender estado() const override;
    const std::string& defines() const override;
    void aplicar(ProgramaSombreador& p, const ContextoMaterial& c) const override;

private:
    PropiedadesEstandar _p;
    mutable std::string _defines;
    mutable std::uint64_t _defines_version = ~0ull;
};

// Converts a parameter value for a uniform of the given type (vec4 -> vec3 drops
// alpha, numbers convert among themselves); monostate when it can't.
ValorUniforme convertir_valor(const ValorUniforme& v, TipoUniforme t);

}  // namespace motor
