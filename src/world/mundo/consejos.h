// Consejos: the one-time spoken tips and the heard events. A tip ("c_…",
// "nv_…", "ev_…") is shown by the guided tour, and the gate here makes sure
// each reaches a character once on this device: online only, up to level 20
// unless `siempre`, never after a reset, only once the onboarding has ended,
// and only when the tour is not running its steps. The tip is marked seen
// (settings section "consejos", key the character id, ids joined by ",")
// before it is shown, so one the tour cannot show is not tried again. Two
// watchers run in the frame loop: every 1 s the poison and quest-fulfilled
// tips (up to level 20), every 2 s from level 6 the player-killer tips and
// the first running event not yet heard ("eventos_oidos"), one per check and
// only while the tour is idle. decir_evento() speaks an event's tip at once,
// every time. Codes from the server are kept only when they are plain names.
//
// The tour belongs to the onboarding: it reaches this part through the
// Tutor interface, made on demand by crear_tutor; the onboarding step comes
// from paso_bienvenida. Until both are given no tip is shown and none is
// marked. Main thread only.
#pragma once
#include <functional>
#include <string>

namespace velmora {

class Mundo;

class Consejos {
public:
    static constexpr double CADA_CONSEJO = 1.0;
    static constexpr double CADA_EVENTO = 2.0;
    static constexpr int NIVEL_TOPE = 20;
    static constexpr int NIVEL_EVENTOS = 6;

    // What the gate needs of the guided tour.
    class Tutor {
    public:
        virtual ~Tutor() = default;
        virtual bool activa() const = 0;   // the guided tour runs its steps
        virtual bool ocupada() const = 0;  // it runs, a tip is on screen or tips wait
        virtual void consejo(const std::string& id) = 0;
        virtual void poner_idioma(const std::string& idioma) = 0;
        // The speaker name the tour gives a role ("" when it gives none).
        virtual std::string nombre_de(const std::string& rol) const = 0;
    };

    explicit Consejos(Mundo& m) : _m(m) {}

    // Shows the tip once per character; true when it was shown (and marked).
    bool consejo_una_vez(const std::string& id, bool siempre = false);
    void cuadro_consejos(double dt);
    void cuadro_eventos(double dt);
    void decir_evento(const std::string& codigo);

    // The tour, made now when it does not exist yet (null without a maker).
    Tutor* tutor();
    // The tour when it was made (never makes it).
    Tutor* tutor_si_hay() const { return _tutor; }

    // Whether an id is in a list of ids joined by ",".
    static bool en_lista(const std::string& lista, const std::string& id);

    // ---- set by the welcome part when the scene is made (BienvenidaMundo::conectar);
    // tests put a tour of their own. Empty: no tour, and the welcome counts as not done.
    std::function<Tutor*()> crear_tutor;
    std::function<std::string()> paso_bienvenida;  // "", "cartel", "guia" or "fin"

private:
    std::string _clave() const;
    std::string _leer(const char* seccion) const;
    void _agregar(const char* seccion, const std::string& id);
    void _hablar(Tutor& t, const std::string& id);

    Mundo& _m;
    Tutor* _tutor = nullptr;
    double _consejos_t = 0.0;
    double _eventos_t = 0.0;
};

}  // namespace velmora
