/*
 * Stores material parameters and turns them into what a draw needs: a shader, a string of defines,
 * a render state and the uniforms and textures sent by aplicar(). Both kinds of material share one
 * version counter; a change to what is sent takes a new number, and the cached defines are rebuilt
 * when their stored number no longer matches. MaterialShader keeps loosely typed values in step
 * with its shader's declared uniforms and converts them when they are read or sent, while
 * MaterialEstandar derives everything from one struct of properties.
 */
#include "motor/escena3d/material.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "motor/base/log.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura.h"

namespace motor {

namespace {
std::uint64_t g_version = 0;
// Counts for all materials together, so two materials don't share a number, and 0 is not handed
// out.
std::uint64_t nueva_version() { return ++g_version; }

void enlazar_textura(const Textura* t, int unidad, const ContextoMaterial& c) {
    // An absent texture becomes the context's white one; without that too, texture 0 is bound. The
    // unit is left active afterwards.
    if (!t) t = c.blanca;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unidad));
    glBindTexture(GL_TEXTURE_2D, t ? t->id() : 0);
}

// Writes to the program in use, so that must be the one loc belongs to. A value that can't be
// converted is sent as zero or false: a uniform keeps its last value in the program, and skipping
// it would let another material's value show through.
void enviar(int loc, TipoUniforme tipo, const ValorUniforme& v) {
    if (loc < 0) return;
    ValorUniforme c = convertir_valor(v, tipo);
    switch (tipo) {
        case TipoUniforme::REAL: glUniform1f(loc, std::holds_alternative<float>(c) ? std::get<float>(c) : 0.0f); break;
        case TipoUniforme::ENTERO: glUniform1i(loc, std::holds_alternative<int>(c) ? std::get<int>(c) : 0); break;
        case TipoUniforme::LOGICO: glUniform1i(loc, std::holds_alternative<bool>(c) && std::get<bool>(c) ? 1 : 0); break;
        case TipoUniforme::VEC2: {
            glm::vec2 x = std::holds_alternative<glm::vec2>(c) ? std::get<glm::vec2>(c) : glm::vec2(0.0f);
            glUniform2fv(loc, 1, glm::value_ptr(x));
            break;
        }
        case TipoUniforme::VEC3: {
            glm::vec3 x = std::holds_alternative<glm::vec3>(c) ? std::get<glm::vec3>(c) : glm::vec3(0.0f);
            glUniform3fv(loc, 1, glm::value_ptr(x));
            break;
        }
        case TipoUniforme::VEC4: {
            glm::vec4 x = std::holds_alternative<glm::vec4>(c) ? std::get<glm::vec4>(c) : glm::vec4(0.0f);
            glUniform4fv(loc, 1, glm::value_ptr(x));
            break;
        }
        // Textures are bound to a unit by enlazar_textura() instead.
        case TipoUniforme::TEXTURA: break;
    }
}
}  // namespace

ValorUniforme convertir_valor(const ValorUniforme& v, TipoUniforme t) {
    // Scalars convert among themselves by way of a float; vectors and textures fail here, so a
    // vector asked for as a number gives monostate.
    auto como_real = [&](float& r) {
        if (auto p = std::get_if<float>(&v)) r = *p;
        else if (auto p = std::get_if<int>(&v)) r = static_cast<float>(*p);
        else if (auto p = std::get_if<bool>(&v)) r = *p ? 1.0f : 0.0f;
        else return false;
        return true;
    };
    // Widens to four parts: a vec3 gets w = 1, a vec2 gets zeros, and a number fills all four, so
    // 0.5 becomes (0.5, 0.5, 0.5, 0.5). The smaller vector types are then cut from the front of
    // this.
    auto como_vec4 = [&](glm::vec4& r) {
        float f;
        if (auto p = std::get_if<glm::vec4>(&v)) r = *p;
        else if (auto p = std::get_if<glm::vec3>(&v)) r = glm::vec4(*p, 1.0f);
        else if (auto p = std::get_if<glm::vec2>(&v)) r = glm::vec4(*p, 0.0f, 0.0f);
        else if (como_real(f)) r = glm::vec4(f);
        else return false;
        return true;
    };
    float f = 0;
    glm::vec4 x;
    switch (t) {
        case TipoUniforme::REAL: if (como_real(f)) return f; break;
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        case TipoUniforme::ENTERO: if (como_real(f)) return static_cast<int>(f); break;
        case TipoUniforme::LOGICO: if (como_real(f)) return f != 0.0f; break;
        case TipoUniforme::VEC2: if (como_vec4(x)) return glm::vec2(x); break;
        case TipoUniforme::VEC3: if (como_vec4(x)) return glm::vec3(x); break;
        case TipoUniforme::VEC4: if (como_vec4(x)) return x; break;
        case TipoUniforme::TEXTURA:
            if (std::holds_alternative<std::shared_ptr<Textura>>(v)) return v;
            break;
    }
    return {};
}

// ------------------------------------------------------------------ Material

Material::Material() : _version(nueva_version()) {}
// The marks are copied, the next pass is shared. The fresh version also makes a derived class's
// copied defines cache count as old, since that still carries the original's number.
Material::Material(const Material& o)
    : _prioridad(o._prioridad), _siguiente(o._siguiente), _meta(o._meta.copia()), _version(nueva_version()) {}
Material::~Material() = default;

// Neither priority nor next pass takes a new version, as aplicar() sends neither.
void Material::poner_prioridad(int p) { _prioridad = p; }
void Material::poner_siguiente_pasada(std::shared_ptr<Material> m) {
    // A chain that comes back to this material would never end.
    for (Material* x = m.get(); x; x = x->_siguiente.get()) {
        // Catches the material itself as well as longer loops: with A followed by B, giving B the
        // next pass A walks A, then B, and is refused. The earlier next pass then stays. A null
        // argument skips the loop and clears it.
        if (x == this) {
            avisar("[material] una pasada siguiente no puede volver al mismo material");
            return;
        }
    }
    _siguiente = std::move(m);
}
const std::string& Material::defines() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string vacio;
    return vacio;
}
void Material::_cambio() { _version = nueva_version(); }

// ------------------------------------------------------------------ MaterialShader

MaterialShader::MaterialShader(std::shared_ptr<Sombreador> s) : _sombreador(std::move(s)) {
    // One slot per declared uniform, in the same order; a slot starts as monostate, which means
    // the shader's default applies.
    if (_sombreador) _valores.resize(_sombreador->uniformes().size());
}

std::shared_ptr<MaterialShader> MaterialShader::cargar(std::string_view nombre) {
    auto s = Sombreador::cargar(nombre);
    if (!s) {
        avisar("[material] no se pudo cargar el shader " + std::string(nombre));
        return nullptr;
    }
    return std::make_shared<MaterialShader>(std::move(s));
}

std::shared_ptr<Material> MaterialShader::copia() const { return copia_shader(); }
std::shared_ptr<MaterialShader> MaterialShader::copia_shader() const {
    return std::make_shared<MaterialShader>(*this);
}

void MaterialShader::poner(std::string_view nombre, ValorUniforme v) {
    int i = _sombreador ? _sombreador->indice_uniforme(nombre) : -1;
    if (i >= 0) {
        // Stored as given, whatever the declared type; conversion waits until the value is sent or
        // read.
        _valores[static_cast<std::size_t>(i)] = std::move(v);
    } else {
        // Undeclared names live in a small list searched in order. A name already there is
        // replaced and returns early, which is why the warning comes only once.
        for (auto& [k, x] : _otros) {
            if (k == nombre) {
                x = std::move(v);
                return;
            }
        }
        avisar("[material] el shader " + (_sombreador ? _sombreador->nombre() : std::string("?")) +
               " no tiene el parámetro " + std::string(nombre));
        _otros.emplace_back(std::string(nombre), std::move(v));
    }
    _cambio();
}

void MaterialShader::quitar(std::string_view nombre) {
    int i = _sombreador ? _sombreador->indice_uniforme(nombre) : -1;
    // Back to monostate, so a declared parameter falls back to the shader's default.
    if (i >= 0) _valores[static_cast<std::size_t>(i)] = {};
    std::erase_if(_otros, [&](auto& p) { return p.first == nombre; });
    _cambio();
}

ValorUniforme MaterialShader::obtener(std::string_view nombre) const {
    int i = _sombreador ? _sombreador->indice_uniforme(nombre) : -1;
    if (i >= 0) {
        const auto& v = _valores[static_cast<std::size_t>(i)];
        if (!std::holds_alternative<std::monostate>(v)) return v;
        return _sombreador->uniformes()[static_cast<std::size_t>(i)].defecto;
    }
    for (auto& [k, x] : _otros)
        if (k == nombre) return x;
    return {};
}

// Looks only at values set on this material: a parameter left at its shader default gives false
// here, though obtener() returns a value for it.
bool MaterialShader::tiene(std::string_view nombre) const {
    int i = _sombreador ? _sombreador->indice_uniforme(nombre) : -1;
    if (i >= 0) return !std::holds_alternative<std::monostate>(_valores[static_cast<std::size_t>(i)]);
    for (auto& [k, x] : _otros)
        if (k == nombre) return true;
    return false;
}

// def is used only when obtener() finds nothing or the value can't be converted. A default
// declared by the shader therefore wins over def; the same holds for entero(), logico() and
// vec4().
float MaterialShader::real(std::string_view n, float def) const {
    auto v = convertir_valor(obtener(n), TipoUniforme::REAL);
    return std::holds_alternative<float>(v) ? std::get<float>(v) : def;
}
int MaterialShader::entero(std::string_view n, int def) const {
    auto v = convertir_valor(obtener(n), TipoUniforme::ENTERO);
    return std::holds_alternative<int>(v) ? std::get<int>(v) : def;
}
bool MaterialShader::logico(std::string_view n, bool def) const {
    auto v = convertir_valor(obtener(n), TipoUniforme::LOGICO);
    return std::holds_alternative<bool>(v) ? std::get<bool>(v) : def;
}
glm::vec4 MaterialShader::vec4(std::string_view n, glm::vec4 def) const {
    auto v = convertir_valor(obtener(n), TipoUniforme::VEC4);
    return std::holds_alternative<glm::vec4>(v) ? std::get<glm::vec4>(v) : def;
}
std::shared_ptr<Textura> MaterialShader::textura(std::string_view n) const {
    auto v = obtener(n);
    auto p = std::get_if<std::shared_ptr<Textura>>(&v);
    return p ? *p : nullptr;
}

void MaterialShader::poner_estado(const EstadoRender& e) {
    _estado = e;
    // From here on estado() ignores the shader's state entirely, so e must be complete.
    _estado_propio = true;
    _cambio();
}
void MaterialShader::poner_defines(std::string d) {
    _defines = std::move(d);
    _cambio();
}
void MaterialShader::poner_regla_defines(ReglaDefines r) {
    _regla = r;
    // The new version makes defines() run the new rule at its next call.
    _cambio();
}

const std::string& MaterialShader::defines() const {
    if (!_regla) return _defines;
    // The rule runs once per version, on the first call after a change. The stored version starts
    // at the highest number, so the first call computes too.
    if (_version_regla != version()) {
        std::string d = _regla(*this);
        // Joined with a space only when both parts have text: "A" and "B" give "A B", while an
        // empty part adds no stray space.
        _con_regla = _defines.empty() ? std::move(d) : d.empty() ? _defines : _defines + " " + d;
        _version_regla = version();
    }
    return _con_regla;
}

EstadoRender MaterialShader::estado() const {
    if (_estado_propio) return _estado;
    return _sombreador ? _sombreador->estado() : EstadoRender{};
}

// Doesn't make the program current, unlike MaterialEstandar::aplicar(), so the caller must have
// done so. Declared uniforms, stored values, locations and texture units are all matched by the
// same index.
void MaterialShader::aplicar(ProgramaSombreador& p, const ContextoMaterial& c) const {
    if (!_sombreador) return;
    const auto& decl = _sombreador->uniformes();
    for (std::size_t i = 0; i < decl.size() && i < p.loc_uniformes.size(); ++i) {
        const auto& v = std::holds_alternative<std::monostate>(_valores[i]) ? decl[i].defecto : _valores[i];
        if (decl[i].tipo == TipoUniforme::TEXTURA) {
            // The program has no unit for this texture, so there is nothing to bind.
            if (p.unidad_textura[i] < 0) continue;
            auto t = std::get_if<std::shared_ptr<Textura>>(&v);
            // A value that holds no texture passes null, which binds the white one.
            enlazar_textura(t ? t->get() : nullptr, p.unidad_textura[i], c);
        } else {
            enviar(p.loc_uniformes[i], decl[i].tipo, v);
        }
    }
}

// ------------------------------------------------------------------ MaterialEstandar

namespace {
std::shared_ptr<Sombreador>& sombreador_estandar() {
    static std::shared_ptr<Sombreador> s;
    return s;
}
}  // namespace

MaterialEstandar::MaterialEstandar() = default;

std::shared_ptr<Material> MaterialEstandar::copia() const { return copia_estandar(); }
std::shared_ptr<MaterialEstandar> MaterialEstandar::copia_estandar() const {
    return std::make_shared<MaterialEstandar>(*this);
}

// The version changes before the caller writes, so use the reference at once and don't keep it: a
// later write through it would leave defines() on its old cached string.
PropiedadesEstandar& MaterialEstandar::editar() {
    _cambio();
    return _p;
}

Sombreador* MaterialEstandar::sombreador() const {
    auto& s = sombreador_estandar();
    // One shader serves every MaterialEstandar. A failed load is remembered, so later calls return
    // null without trying again.
    static bool intentado = false;
    if (!s && !intentado) {
        intentado = true;
        s = Sombreador::cargar("estandar");
    }
    return s.get();
}

EstadoRender MaterialEstandar::estado() const {
    EstadoRender e;
    e.cull = _p.cull;
    e.prueba_profundidad = !_p.sin_prueba_profundidad;
    // Additive is tested first and wins over the transparency mode. Either kind of blending stops
    // depth writes, so that surfaces behind can still be drawn after it.
    if (_p.aditivo) {
        e.mezcla = Mezcla::ADITIVA;
        e.escribe_profundidad = false;
    } else if (_p.transparencia == Transparencia::ALFA) {
        e.mezcla = Mezcla::ALFA;
        e.escribe_profundidad = false;
    }
    // Blended materials cast no shadow, whatever the switch says. Alpha cut-out stays unblended
    // and can cast one, but needs the fragment stage to drop the cut parts.
    e.sombra = _p.sombra && e.mezcla == Mezcla::OPACA;
    e.sombra_con_fragmento = _p.transparencia == Transparencia::CORTE_ALFA;
    return e;
}

// Tests the switches in a fixed order, so materials with the same switches give the same string.
// An albedo texture, ALFA and emission give "TEXTURA_ALBEDO TRANSPARENTE EMISION".
const std::string& MaterialEstandar::defines() const {
    if (_defines_version == version()) return _defines;
    std::string d;
    if (_p.textura_albedo) d += "TEXTURA_ALBEDO ";
    if (_p.color_vertice) d += "COLOR_VERTICE ";
    if (_p.sin_sombreado) d += "SIN_SOMBREADO ";
    if (_p.transparencia == Transparencia::CORTE_ALFA) d += "CORTE_ALFA ";
    if (_p.transparencia == Transparencia::ALFA || _p.aditivo) d += "TRANSPARENTE ";
    if (_p.aditivo) d += "ADITIVO ";
    if (_p.cartel == Cartel::SI) d += "CARTEL ";
    if (_p.cartel == Cartel::EJE_Y) d += "CARTEL_Y ";
    // Normal, roughness and metallic maps matter only to lighting, so an unshaded material leaves
    // their defines out. A combined ORM texture takes precedence over the separate ones.
    if (!_p.sin_sombreado) {
        if (_p.textura_normal && _p.normal_activo) d += "TEXTURA_NORMAL ";
        if (_p.textura_orm) d += "TEXTURA_ORM ";
        else if (_p.textura_aspereza || _p.textura_metal) d += "TEXTURA_RM ";
    }
    if (_p.emision_activa) d += "EMISION ";
    if (_p.emision_activa && _p.textura_emision) d += "TEXTURA_EMISION ";
    // Each define adds a trailing space; the last one is removed here, and the check guards
    // pop_back() on an empty string.
    if (!d.empty()) d.pop_back();
    _defines = std::move(d);
    _defines_version = version();
    return _defines;
}

void MaterialEstandar::aplicar(ProgramaSombreador& p, const ContextoMaterial& c) const {
    auto& g = *p.gl;
    // Must come first: the glUniform1i calls below write to the program in use.
    g.usar();
    g.poner("albedo", _p.albedo);
    g.poner("aspereza", _p.aspereza);
    g.poner("metalico", _p.metalico);
    g.poner("especular", _p.especular);
    // Colour and energy travel as one value: (1, 0.5, 0) at energy 2 is sent as (2, 1, 0).
    g.poner("emision", _p.emision * _p.energia_emision);
    g.poner("umbral_alfa", _p.umbral_alfa);
    g.poner("escala_normal", _p.escala_normal);
    g.poner("escala_uv", _p.escala_uv);
    // The ORM sampler is shared: it takes the combined texture, else the roughness one, else the
    // metallic one, in line with the TEXTURA_ORM and TEXTURA_RM defines.
    struct {
        const char* nombre;
        const Textura* t;
    } texs[] = {{"textura_albedo", _p.textura_albedo.get()},
                {"textura_orm", _p.textura_orm ? _p.textura_orm.get()
                                               : (_p.textura_aspereza ? _p.textura_aspereza.get() : _p.textura_metal.get())},
                {"textura_normal", _p.textura_normal.get()},
                {"textura_emision", _p.textura_emision.get()}};
    // Units 0 and 1 are left alone. The counter moves only for samplers the program has, so with
    // just albedo and emission present they get units 2 and 3.
    int unidad = 2;
    for (auto& t : texs) {
        int l = g.ubicacion(t.nombre);
        if (l < 0) continue;
        glUniform1i(l, unidad);
        // A sampler that is present but has no texture still gets the white one, so it doesn't
        // read what an earlier draw left on the unit.
        enlazar_textura(t.t, unidad, c);
        ++unidad;
    }
}

}  // namespace motor
