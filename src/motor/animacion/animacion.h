// Animation clips and libraries.
//
// An Animacion is a clip: a length, a loop flag and tracks. A track drives one
// thing: the position, rotation or scale of a bone, or the weight of a blend
// shape. Its path names the node and the thing: "Esqueleto:Hips" (the bone
// "Hips" of the skeleton node "Esqueleto"), "Cuerpo:encoge_pies" (a blend
// shape of the mesh node "Cuerpo"); the part after the first ':' is the bone
// or shape, and an empty node part means the first skeleton or mesh found.
// Keys are kept in time order; rotations are quaternions stored as (x, y, z, w).
//
// A path without ':' names a plain 3D node whose own transform the track drives.
//
// Clips are shared (shared_ptr): every player and library that holds a clip
// holds the same object, so the loop flag set on it is seen by all of them.
// copia() makes an independent deep copy.
//
// A BibliotecaAnimacion is a named, ordered set of clips; the same clip may
// be in it under two names. A name is found through an index kept by every
// change, so a lookup (several per figure and frame) costs the same for a
// library of a few clips and one of the merged human set.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace motor {

enum class TipoPista : std::uint8_t { POSICION, ROTACION, ESCALA, FORMA };
enum class Interpolacion : std::uint8_t { PASO, LINEAL };

struct ClaveAnimacion {
    float tiempo = 0.0f;
    glm::vec4 valor{0.0f};  // xyz for positions and scales, xyzw for rotations, x for shape weights
};

struct PistaAnimacion {
    TipoPista tipo = TipoPista::ROTACION;
    std::string ruta;
    Interpolacion interpolacion = Interpolacion::LINEAL;
    std::vector<ClaveAnimacion> claves;

    // The part of the path before the first ':' (the whole path when there is none).
    std::string_view nodo() const;
    // The bone or shape: the part after the first ':' ("" when there is none).
    std::string_view objetivo() const;
};

class Animacion {
public:
    explicit Animacion(std::string nombre = {}) : _nombre(std::move(nombre)) {}

    const std::string& nombre() const { return _nombre; }
    void poner_nombre(std::string n) { _nombre = std::move(n); }
    float duracion() const { return _duracion; }
    void poner_duracion(float d) { _duracion = d > 0.0f ? d : 0.0f; }
    bool bucle() const { return _bucle; }
    void poner_bucle(bool b) { _bucle = b; }

    // ---- tracks
    int num_pistas() const { return static_cast<int>(_pistas.size()); }
    const PistaAnimacion& pista(int i) const { return _pistas.at(static_cast<std::size_t>(i)); }
    int agregar_pista(TipoPista tipo, std::string ruta, Interpolacion interp = Interpolacion::LINEAL);
    void quitar_pista(int i);
    // -1 when missing.
    int buscar_pista(std::string_view ruta, TipoPista tipo) const;
    // The track of a bone (or shape) by the part of the path after ':'.
    int buscar_pista_objetivo(std::string_view objetivo, TipoPista tipo) const;
    void poner_ruta(int pista, std::string ruta);

    // ---- keys
    int num_claves(int pista) const;
    ClaveAnimacion clave(int pista, int i) const;
    // Inserts a key in time order (replacing one at the same time); gives its index.
    int insertar_clave(int pista, float tiempo, glm::vec4 valor);
    int insertar_clave(int pista, float tiempo, glm::quat q) {
        return insertar_clave(pista, tiempo, glm::vec4(q.x, q.y, q.z, q.w));
    }
    int insertar_clave(int pista, float tiempo, glm::vec3 v) {
        return insertar_clave(pista, tiempo, glm::vec4(v, 0.0f));
    }
    void poner_valor_clave(int pista, int i, glm::vec4 valor);
    void quitar_clave(int pista, int i);
    // Every key of a track at once (sorted by time here).
    void poner_claves(int pista, std::vector<ClaveAnimacion> claves);

    // ---- sampling; `t` in seconds, wrapped when looping, else clamped to the clip.
    glm::vec4 muestrear(int pista, float t) const;
    glm::quat muestrear_rotacion(int pista, float t) const;
    float tiempo_en_clip(float t) const;

    std::shared_ptr<Animacion> copia() const { return std::make_shared<Animacion>(*this); }

    static glm::quat a_cuaternion(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }

private:
    bool _pista_valida(int p) const { return p >= 0 && p < num_pistas(); }

    std::string _nombre;
    float _duracion = 0.0f;
    bool _bucle = false;
    std::vector<PistaAnimacion> _pistas;
};

using AnimacionPtr = std::shared_ptr<Animacion>;

class BibliotecaAnimacion {
public:
    std::size_t num_animaciones() const { return _clips.size(); }
    bool vacia() const { return _clips.empty(); }
    bool tiene(std::string_view nombre) const { return _indice(nombre) >= 0; }
    AnimacionPtr obtener(std::string_view nombre) const;
    // Adds (or replaces) a clip under a name; the clip itself is shared, not copied.
    void agregar(std::string nombre, AnimacionPtr clip);
    bool quitar(std::string_view nombre);
    bool renombrar(std::string_view de, std::string nuevo);
    // Names in the order they were added.
    std::vector<std::string> nombres() const;
    const std::vector<std::pair<std::string, AnimacionPtr>>& clips() const { return _clips; }

    // Adds every clip of `otra` whose name this one lacks (the clips are shared).
    // Gives how many were added.
    int fusionar(const BibliotecaAnimacion& otra);
    // A library of deep copies of every clip (a clip held under two names is
    // copied once, and the copy stays under both).
    std::shared_ptr<BibliotecaAnimacion> copia_profunda() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    int _indice(std::string_view nombre) const;
    void _reindexar();
    std::vector<std::pair<std::string, AnimacionPtr>> _clips;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> _por_nombre;  // name -> place in _clips
};

using BibliotecaPtr = std::shared_ptr<BibliotecaAnimacion>;

}  // namespace motor
