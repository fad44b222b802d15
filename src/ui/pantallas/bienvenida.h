// Bienvenida: the voiced story a new character sees on its first entry,
// then the welcome card. A layer at order 40 over the 3D view, updated also
// while the game is paused, in two phases:
// - the story ("historia"): the rows of "historia" in datos/bienvenida.json
//   played in order, each scene drawn procedurally (EscenasInicio,
//   EscenasFinal over the means of MediosHistoria) with its clip
//   voz/<idioma>/<id>.ogg (no Spanish fall-back), its sounds, letterbox
//   bars, its spaced title and its narration typed with the clip, and a
//   skip control at the top right. A scene lasts max(C + 1.1, 3.2 + 0.055 L)
//   seconds with a clip of C seconds, 3.5 + 0.06 L without (L characters of
//   narration). A press after 0.8 s of a scene goes to the next; a press on
//   the skip box (grown by 10 px) ends the story. The end fades out at 1.4 a
//   second and then sends historia_terminada.
// - the card ("cartel", CartelBienvenida): presses count after 0.5 s, on
//   the go button or the no link grown by 8 px (go first); the answer hides
//   the layer and sends cartel_respuesta.
// The music is lowered for the story and restored when the story or the
// card ends, and also when the layer leaves the scene holding it low.
// While shown the layer takes every press over the whole screen.
//
// Switches read here: --escena=<N> (start scene; a negative N starts at 0),
// --historia-espera=<S>, --sin-saltar, --auto-ir. The data is read once,
// at set-up, unless a script was given (poner_guion: the world scene reads
// the file once for the story and the tour); a missing or broken file
// leaves it empty (the story fades out at once; texts show their keys).
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "ui/pantallas/historia_estado.h"

namespace motor {
class Textura;
}

namespace velmora {

class Bienvenida : public motor::Capa {
public:
    static constexpr int ORDEN = 40;
    static constexpr const char* DATOS = "datos/bienvenida.json";
    static constexpr double ANTES_DE_TOCAR = 0.8;  // s of a scene before a press moves on
    static constexpr double ANTES_DE_CARTEL = 0.5;
    static constexpr double AUTO_IR = 2.0;

    Bienvenida();
    ~Bienvenida() override;

    // ---- set before the layer enters the scene
    std::string idioma = "es";
    std::string nombre;
    int clase = 1;

    void historia();
    void cartel();
    void saltar();
    bool activa() const { return !_fase.empty(); }
    std::string id_de(int i) const;
    std::string txt(std::string_view clave) const;

    motor::Senal<int> escena;
    motor::Senal<> historia_terminada;
    motor::Senal<bool> cartel_respuesta;

    // The welcome script: the file as a JSON object, an empty one when missing or broken.
    static motor::Valor leer_guion(const std::optional<std::string>& texto);
    // The script to use, as leer_guion gives it (anything but a record reads
    // as an empty one). Given before set-up, the layer does not read the
    // file; given later, it is the script from then on.
    void poner_guion(motor::Valor guion);
    // What a script given to poner_guion stands for: itself when a record, an empty one otherwise.
    static motor::Valor guion_dado(motor::Valor guion);
    // The poster text under `clave` of a script in a language, its "es" one
    // when that language has none, the key itself when neither has it.
    static std::string texto_cartel(const motor::Valor& datos, const std::string& idioma, std::string_view clave);
    // A story row's narration in a language, its "es" one when it has none.
    static std::string narracion(const motor::Valor& fila, const std::string& idioma);
    // The scene duration for a clip of C seconds (0: none) and L characters.
    static double duracion_de(double clip, int caracteres);

    // ---- the frame (the tree calls it through procesar) and what tests read
    void paso(double dt);
    const std::string& fase() const { return _fase; }
    int indice() const { return _indice; }
    double largo_voz() const { return _largo_voz; }
    bool desvaneciendo() const { return _fundido >= 0; }
    // Characters of the narration shown now.
    int escritos() const;
    EstadoHistoria& estado() { return _s; }
    const motor::Rect& rect_saltar() const { return _r_saltar; }
    const motor::Rect& rect_ir() const { return _r_ir; }
    const motor::Rect& rect_no() const { return _r_no; }
    const motor::Valor& datos() const { return _datos; }

    // ---- hooks (tests put their own; by default the game's audio and resources)
    struct Voz {
        std::function<double(const std::string& ruta)> tocar;  // length in s, 0 when there is no clip
        std::function<void()> detener;
        std::function<bool()> sonando;
        std::function<double()> posicion;
    };
    Voz voz;
    // The game's own: a voice player of Audio, the music, the resources, the interface's pictures.
    static Voz voz_del_juego();
    static void musica_del_juego(bool bajar);
    static std::optional<std::string> leer_del_juego(std::string_view ruta);
    static std::shared_ptr<motor::Textura> imagen_del_juego(const std::string& ruta);
    std::function<void(const std::string& nombre, double volumen, double tono)> sonar;
    std::function<void(bool bajar)> musica;
    std::function<std::optional<std::string>(std::string_view ruta)> leer;
    std::function<std::shared_ptr<motor::Textura>(const std::string& ruta)> imagen;
    std::function<std::int64_t()> reloj_ms;

protected:
    void al_listo() override;
    void al_salir_arbol() override;
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override;

private:
    void _preparar();
    void _ir_a_escena(int i);
    void _sonidos_de(const std::string& id);
    double _tocar_voz(const std::string& id);
    void _terminar_historia();
    void _fin_de_fundido();
    void _cerrar_cartel(bool ir);
    void _tocar(glm::vec2 p);
    void _bajar_musica(bool si);
    void _leyenda(motor::Lienzo& l);
    void _saltar_control(motor::Lienzo& l);
    bool _tiene(std::string_view interruptor) const;
    std::string _valor(std::string_view prefijo) const;

    EstadoHistoria _s;
    motor::Valor _datos = motor::Valor::nuevo_dic();
    std::string _fase;
    int _indice = -1;
    double _largo_voz = 0;
    double _fundido = -1;
    std::int64_t _espera_hasta = 0;
    int _primera = 0;
    bool _preparada = false;
    bool _guion_dado = false;
    bool _musica_baja = false;
    bool _sin_saltar = false;
    bool _auto_ir = false;
    std::shared_ptr<motor::Textura> _retrato;
    motor::Rect _r_saltar{}, _r_ir{}, _r_no{};
};

}  // namespace velmora
