// Esqueleto: the bones of an animated model. Each bone has a name, a parent
// (or none), a rest pose and a current pose, both relative to the parent
// bone; global poses are in the skeleton's own space (the space of this
// node).
//
// Each frame the animation writes the current poses; then the skeleton's
// modifiers (ModificadorEsqueleto children, in tree order) adjust a copy of
// them, and the result is the final pose the meshes are skinned with and the
// bone attachments (AdjuntoHueso children) follow. Modifiers work on that
// copy only, so what they change is gone the next frame: they start again
// from the animated pose.
//
// The final pose is worked out when it is read after a change, and at least
// once a frame (the skeleton processes late, after the animation players).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "motor/escena3d/nodo3d.h"

namespace motor {

// A bone pose relative to its parent: translation, rotation, scale.
struct PoseHueso {
    glm::vec3 posicion{0.0f};
    glm::quat rotacion{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 escala{1.0f};

    glm::mat4 matriz() const;
    static PoseHueso desde_matriz(const glm::mat4& m);
    // Interpolation: positions and scales linearly, rotations by the short arc.
    static PoseHueso mezclar(const PoseHueso& a, const PoseHueso& b, float t);
};

class Esqueleto : public Nodo3D {
public:
    // After the animation players (default 0) and game code.
    static constexpr int PRIORIDAD = 500;

    explicit Esqueleto(std::string nombre = "Esqueleto");

    // Adds a bone; its parent must be an earlier bone or -1. Gives its index,
    // or -1 (logged) for a bad parent or a name already taken.
    int agregar_hueso(std::string nombre, int padre, const PoseHueso& reposo = {});
    int num_huesos() const { return static_cast<int>(_huesos.size()); }
    int buscar_hueso(std::string_view nombre) const;  // -1 when missing
    const std::string& nombre_hueso(int i) const;
    int padre_hueso(int i) const;
    std::vector<int> hijos_hueso(int i) const;

    // ---- rest pose (relative to the parent bone)
    const PoseHueso& reposo(int i) const;
    void poner_reposo(int i, const PoseHueso& p);
    // Rest pose of a bone in the skeleton's space.
    const glm::mat4& reposo_global(int i) const;

    // ---- current pose (what the animation writes)
    const PoseHueso& pose(int i) const;
    void poner_pose(int i, const PoseHueso& p);
    void poner_pose_posicion(int i, glm::vec3 p);
    void poner_pose_rotacion(int i, glm::quat q);
    void poner_pose_escala(int i, glm::vec3 e);
    // Every bone back to its rest pose.
    void reiniciar_poses();

    // ---- final pose (after the modifiers), in the skeleton's space
    const glm::mat4& pose_global(int i) const;
    // Final pose relative to the parent bone.
    const PoseHueso& pose_final(int i) const;
    // Works the final pose out now (modifiers, global poses, attachments).
    void actualizar() const;
    // The final pose is to be worked out again (a modifier changed its settings).
    void marcar_cambio() { _tocar(); }
    // Changes each time the final pose is worked out again.
    std::uint64_t version() const { return _version; }

    // ---- for modifiers, inside ModificadorEsqueleto::modificar
    PoseHueso& pose_en_curso(int i) { return _final[static_cast<std::size_t>(i)]; }
    // Global pose of a bone from the poses being modified (walks the parents).
    glm::mat4 global_en_curso(int i) const;

    void procesar(double delta) override;

private:
    struct Hueso {
        std::string nombre;
        int padre = -1;
        PoseHueso reposo;
    };
    bool _valido(int i) const { return i >= 0 && i < num_huesos(); }
    void _tocar() { _sucio = true; }

    std::vector<Hueso> _huesos;
    std::unordered_map<std::string, int> _por_nombre;
    std::vector<PoseHueso> _pose;
    mutable std::vector<PoseHueso> _final;
    mutable std::vector<glm::mat4> _global;
    mutable std::vector<glm::mat4> _reposo_global;
    mutable bool _reposo_sucio = true;
    mutable bool _sucio = true;
    mutable bool _actualizando = false;
    mutable std::uint64_t _version = 0;
    double _delta = 0.0;
    bool _habia_modificadores = false;  // a modifier taken away leaves its change to undo
};

// A skeleton modifier: a child node of the skeleton that adjusts the final
// pose every frame after the animation (a closed fist, a look-at). Inactive
// modifiers are skipped.
class ModificadorEsqueleto : public Nodo {
public:
    explicit ModificadorEsqueleto(std::string nombre = "Modificador") : Nodo(std::move(nombre)) {}
    bool activo() const { return _activo; }
    void poner_activo(bool a);
    // Changes poses through esqueleto.pose_en_curso(i). `delta`: seconds of the frame.
    virtual void modificar(Esqueleto& esqueleto, double delta) = 0;

private:
    bool _activo = true;
};

// A node that follows one bone of its parent skeleton: its transform is the
// bone's final global pose. Children hung on it (a weapon) follow the bone.
class AdjuntoHueso : public Nodo3D {
public:
    explicit AdjuntoHueso(std::string hueso = {}, std::string nombre = "AdjuntoHueso");
    const std::string& hueso() const { return _hueso; }
    void poner_hueso(std::string h);
    // The bone's index in the parent skeleton, -1 when missing.
    int indice() const;
    // Takes the bone's pose now (the skeleton does it whenever its pose is worked out).
    void seguir(const Esqueleto& e);
    void al_entrar_arbol() override;

private:
    std::string _hueso;
    mutable int _indice = -2;  // -2: not resolved
    mutable const Esqueleto* _visto = nullptr;
};

}  // namespace motor
