// Tween: values that move over time with an easing, for animation of the
// interface and the world. A tween is a list of steps run one after another
// (a step added after en_paralelo() runs together with the previous one):
// values handed to a setter (real, glm vectors, colours: any type with + - and
// * by a real), waits and calls. It may loop (a number of times or for ever),
// and ping-pong (every other loop runs backwards). It is bound to a node: it
// follows the node's pause mode and dies with it, and a setter is never called
// once the node is gone.
//
//   auto t = Tween::crear(nodo);
//   t->valor<float>([n](float a) { n->alfa = a; }, 0.f, 1.f, 0.4, Suavizado::SENO_ENTRA_SALE);
//   t->bucles().ida_y_vuelta();
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/vida.h"

namespace motor {

class Arbol;
class Nodo;

enum class Suavizado : std::uint8_t {
    LINEAL,
    SENO_ENTRA,
    SENO_SALE,
    SENO_ENTRA_SALE,
    CUAD_ENTRA,
    CUAD_SALE,
    CUAD_ENTRA_SALE,
    CUBICA_ENTRA,
    CUBICA_SALE,
    CUBICA_ENTRA_SALE,
    ATRAS_SALE,  // overshoots a little past the end and settles back
};

// The eased fraction of t in 0..1 (t outside is clamped); 0 gives 0, 1 gives 1.
double suavizar(Suavizado s, double t);

class Tween : public ConVida {
public:
    // A tween bound to `dueno`, run by the dueno's tree (or the current tree
    // when the node is not in one). It starts at the next frame step.
    static std::shared_ptr<Tween> crear(Nodo* dueno);
    // A tween of a tree, bound to any owner (nullptr: to nothing).
    static std::shared_ptr<Tween> crear(Arbol& arbol, const ConVida* dueno = nullptr);

    // ---- steps
    template <class T>
    Tween& valor(std::function<void(const T&)> poner, T desde, T hasta, double duracion,
                 Suavizado s = Suavizado::LINEAL) {
        return _paso(duracion, [poner = std::move(poner), desde, hasta, s](double k) {
            poner(desde + (hasta - desde) * static_cast<float>(suavizar(s, k)));
        });
    }
    // From the value the getter gives when the step starts.
    template <class T>
    Tween& valor_desde_actual(std::function<T()> leer, std::function<void(const T&)> poner, T hasta, double duracion,
                              Suavizado s = Suavizado::LINEAL) {
        auto desde = std::make_shared<T>();
        return _paso(
            duracion,
            [poner = std::move(poner), desde, hasta, s](double k) {
                poner(*desde + (hasta - *desde) * static_cast<float>(suavizar(s, k)));
            },
            [leer = std::move(leer), desde] { *desde = leer(); });
    }
    // A raw step: f gets the linear fraction 0..1 of the step.
    Tween& metodo(std::function<void(double)> f, double duracion) { return _paso(duracion, std::move(f)); }
    Tween& espera(double segundos) { return _paso(segundos, nullptr); }
    Tween& llamar(std::function<void()> f);
    // The next step runs together with the previous one.
    Tween& en_paralelo();
    // Every step runs together (until encadenar() is called).
    Tween& paralelo(bool p = true);
    Tween& encadenar();  // the next step runs after the previous ones

    // ---- running
    Tween& bucles(int veces = 0);        // 0: for ever; 1: once (the default)
    Tween& ida_y_vuelta(bool s = true);  // every other loop backwards
    Tween& velocidad(double v);          // time multiplier (1 by default)
    Tween& ignora_pausa(bool i = true);  // runs while the tree is paused
    Tween& ignora_escala(bool i = true); // real time instead of the tree's time scale

    void detener();  // ends it now; nothing more is set and `termino` is not emitted
    void retener(bool r) { _retenido = r; }  // holds it where it is
    bool activo() const { return _activo && _dueno_vivo(); }  // false once its owner is gone
    int bucle_actual() const { return _bucle; }
    double duracion() const;  // of one loop

    // Advances by dt seconds (the tree calls it; tests may call it directly).
    // False once the tween ended.
    bool avanzar(double dt);

    Senal<> termino;          // every loop done (never for endless loops)
    Senal<int> bucle_hecho;   // a loop ended (its index from 0)

private:
    struct Paso {
        double inicio = 0.0;
        double duracion = 0.0;
        std::function<void(double)> aplicar;  // null for waits and calls
        std::function<void()> al_empezar;     // calls, and capture of the start value
        bool empezado = false;
        bool hecho = false;
    };
    Tween& _paso(double duracion, std::function<void(double)> f, std::function<void()> al_empezar = nullptr);
    void _reiniciar_bucle();
    bool _dueno_vivo() const;
    bool _puede_correr() const;

    std::vector<Paso> _pasos;
    double _fin_grupo = 0.0;     // end of the steps so far
    double _inicio_grupo = 0.0;  // start of the last group
    bool _siguiente_paralelo = false;
    bool _todo_paralelo = false;
    double _t = 0.0;
    int _bucles = 1;
    int _bucle = 0;
    bool _ida_y_vuelta = false;
    double _velocidad = 1.0;
    bool _ignora_pausa = false;
    bool _ignora_escala = false;
    bool _activo = true;
    bool _retenido = false;
    TestigoVida _dueno;
    bool _atado = false;
    Ref<Arbol> _arbol;
    const Nodo* _nodo = nullptr;
};

}  // namespace motor
