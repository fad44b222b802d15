// ReproductorAnimacion: plays animation clips on the skeletons, blend shapes
// and 3D nodes under a root node (its parent unless told otherwise).
//
// Clips come from named libraries; the library "" is the default one, whose
// clips are named plainly ("correr"); the clips of another library are named
// "biblioteca/clip". Libraries and clips are shared, not copied.
//
// reproducir(nombre, mezcla, velocidad) starts a clip, cross-fading from the
// pose of the clip that was playing over `mezcla` seconds (the default
// cross-fade when negative). During the fade, what one clip does not drive
// comes from the rest pose. A clip that does not loop stops at its end,
// holding its last pose, and emits `termino`; a looping one (the flag is on
// the clip) goes on. buscar() moves within the current clip and, by default,
// poses the model at once (skeletons, attachments and shapes included).
// Asking for the clip already playing changes only its speed (a clip that had
// ended starts again). reproducir_sin_posar() starts a clip the same way but
// poses nothing: the next advance (the frame's) poses it, so a caller that
// asks for many clips at once (a snapshot's hit reactions) samples none, and
// an inactive player (a figure hidden by the level of detail) none at all.
//
// The player advances in its frame processing while active; avanzar() does
// the same by hand.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "motor/animacion/animacion.h"
#include "motor/animacion/esqueleto.h"
#include "motor/base/nodo.h"
#include "motor/base/senal.h"

namespace motor {

class MallaModelo;
class Nodo3D;

class ReproductorAnimacion : public Nodo {
public:
    explicit ReproductorAnimacion(std::string nombre = "ReproductorAnimacion");
    ~ReproductorAnimacion() override;

    // ---- libraries
    void agregar_biblioteca(std::string nombre, BibliotecaPtr b);
    bool quitar_biblioteca(std::string_view nombre);
    BibliotecaPtr biblioteca(std::string_view nombre = "") const;
    bool tiene_biblioteca(std::string_view nombre) const { return biblioteca(nombre) != nullptr; }
    std::vector<std::string> nombres_bibliotecas() const;
    bool tiene_animacion(std::string_view nombre) const { return animacion(nombre) != nullptr; }
    AnimacionPtr animacion(std::string_view nombre) const;
    // Every clip name, the default library's first.
    std::vector<std::string> lista_animaciones() const;

    // ---- what it drives
    void poner_raiz(Nodo* raiz);
    Nodo* raiz() const;

    // ---- playback
    // False (nothing changes) when there is no clip of that name.
    bool reproducir(std::string_view nombre, double mezcla = -1.0, double velocidad = 1.0);
    bool reproducir_sin_posar(std::string_view nombre, double mezcla = -1.0, double velocidad = 1.0);
    // Stops; the pose stays as it is.
    void detener();
    void buscar(double segundos, bool actualizar = true);
    // The clip last started ("" after detener).
    const std::string& actual() const { return _actual; }
    bool reproduciendo() const { return _clip && _corriendo; }
    double posicion() const { return _tiempo; }
    double duracion() const { return _clip ? _clip->duracion() : 0.0; }
    bool mezclando() const { return _previo != nullptr; }

    bool activo() const { return _activo; }
    void poner_activo(bool a) { _activo = a; }
    double mezcla_defecto() const { return _mezcla_defecto; }
    void poner_mezcla_defecto(double s) { _mezcla_defecto = s > 0.0 ? s : 0.0; }
    double velocidad() const { return _velocidad; }
    void poner_velocidad(double v) { _velocidad = v; }

    // The name of a clip that ended.
    Senal<std::string> termino;

    void avanzar(double delta);
    void procesar(double delta) override;

private:
    struct Destino;
    struct Muestra;

    // The clip of a name, logged once per name when missing.
    AnimacionPtr _clip_pedido(std::string_view nombre);
    // Starts the clip as reproducir() does; true when it is a new one to pose.
    bool _empezar(const AnimacionPtr& a, std::string_view nombre, double mezcla, double velocidad);
    void _preparar();
    void _aplicar(bool actualizar_esqueletos);
    void _mapear(const Animacion& a, std::vector<int>& mapa);
    int _destino_de(const PistaAnimacion& p);
    void _muestrear(const Animacion& a, const std::vector<int>& mapa, float t, std::vector<Muestra>& salida);

    std::vector<std::pair<std::string, BibliotecaPtr>> _bibliotecas;
    Ref<Nodo> _raiz;
    bool _raiz_propia = false;

    AnimacionPtr _clip;
    std::string _actual;
    double _tiempo = 0.0;
    bool _corriendo = false;
    AnimacionPtr _previo;
    double _tiempo_previo = 0.0;
    double _mezcla_total = 0.0;
    double _mezcla_t = 0.0;

    bool _activo = true;
    double _mezcla_defecto = 0.0;
    double _velocidad = 1.0;

    std::vector<Destino> _destinos;
    std::vector<int> _mapa_clip, _mapa_previo;
    std::vector<Muestra> _muestras_clip, _muestras_previo;
    bool _preparado = false;
    std::set<std::string> _faltantes_avisadas;
};

}  // namespace motor
