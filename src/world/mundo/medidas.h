// Medidas: the developer measurements of --contar, run on the real scene
// when it takes its test screenshot, before the summary lines and the exit.
// Players never reach them.
// - contar_dibujos(): the drawn surfaces by branch of the scene (the first
//   node below the scene, or below the 3D view for the world's nodes): every
//   geometry node visible in the tree counts its mesh's surfaces (an
//   instanced mesh with no instances counts nothing, any other geometry 1);
//   a mesh node farther than 200 m from the camera is skipped. The 14
//   largest branches are printed as "[contar] <branch> <n>".
// - then, over many frames, the draw calls by part ("[partes] total …
//   interfaz … mundo …", each 2D layer of the scene that adds more than 2
//   calls, and what the decoration, the town, the terrain, the actors and the
//   hero cost) and the frame time by node ("[proc] total … ms", then each
//   node whose per-frame work costs more than 0.08 ms: the scene's children,
//   the global services, the scene itself). Nodes whose per-frame work is
//   already off are not measured (they cannot cost a frame anything).
// While they run they hide, show and switch off parts of the scene; they
// are meant for a run that quits right after. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace motor {
class Nodo;
}

namespace velmora {

class Mundo;

class Medidas {
public:
    static constexpr int MAS_RAMAS = 14;
    static constexpr double LEJOS_M = 200.0;
    static constexpr int CUADROS_DIBUJO = 12;
    static constexpr int CUADROS_TIEMPO = 30;
    static constexpr int PASADAS = 3;
    static constexpr double CAPA_MIN = 2.0;   // draw calls a layer must pass to be named
    static constexpr double PROC_MIN = 0.08;  // ms a node must pass to be named

    explicit Medidas(Mundo& m);

    // The branches and their counts, largest first (all of them; 14 are printed).
    std::vector<std::pair<std::string, int>> contar_dibujos();
    // The draw-call and frame-time measurements, one after the other; `listo`
    // runs when both are done.
    void medir(std::function<void()> listo);
    bool midiendo() const { return _midiendo; }
    bool hecho() const { return _hecho; }

    // ---- what is read: set to the game's own when the part is made (tests give their own)
    std::function<int()> llamadas;           // draw calls of the last drawn frame
    std::function<std::int64_t()> reloj_us;  // the engine's microsecond tick

private:
    using Medida = std::function<void(double)>;
    void _esperar_cuadros(int n, std::function<void()> cada, std::function<void()> luego);
    void _medir_dibujos(Medida luego);
    void _medir_tiempo(Medida luego);
    void _partes(std::function<void()> luego);
    void _partes_capas(std::vector<motor::Nodo*> capas, std::size_t i, double base, double mundo,
                       std::function<void()> luego);
    void _partes_mundo(std::size_t i, double base, std::function<void()> luego);
    void _proc(std::function<void()> luego);
    void _proc_nodo(std::vector<motor::Nodo*> nodos, std::size_t i, std::function<void()> luego);
    void _proc_pasada(std::vector<motor::Nodo*> nodos, std::size_t i, int hechas, double suma,
                      std::function<void()> luego);

    Mundo& _m;
    bool _midiendo = false;
    bool _hecho = false;
};

}  // namespace velmora
