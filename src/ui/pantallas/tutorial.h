// Tutorial: the guided tour and the voiced tips, a full-screen layer at
// order 35 that keeps working while the game is paused and is never hidden.
// - The tour: thirteen steps (PASOS) spoken by the guide Elara, each a
//   balloon with her portrait, a text typed with its clip
//   voz/<idioma>/<id>.ogg and, for most, a lit hole around a HUD piece
//   (rect_de) with an outline, a pulsing ring and a bouncing arrow on a
//   dimmed screen. A step ends by its next button, by the end of its voice
//   (1.2 s after the clip) when the table says so, or, on "e_mover", once
//   1.5 s have passed and the hero has walked more than 2.5 tiles
//   (caminado); "omitir" skips the rest. termino(completa) is sent once.
//   The balloon stands at the bottom, or at the top when the hole is low
//   (lugar_globo).
// - Tips (consejo): one balloon at a time with the portrait of its speaker
//   role, shown max(7, clip + 2.5) s, or max(7, characters ÷ 14) s without a
//   clip; asked while one shows or another voice speaks (otra_voz), it waits
//   in a queue (once). Asked during the tour, a tip is dropped.
// Presses on the next button (+8 px) and the skip text (+6 px) are taken;
// during the tour every other press is taken too, except on "e_mover"; a
// press on a tip's balloon brings the next tip. The music is lowered for
// the tour and restored at its end, and also when the layer leaves the
// scene during the tour. --tutorial-rapido moves every step on after 1.5 s,
// but for "e_mover", which still waits for a walk.
// Texts come from datos/bienvenida.json (groups "elara", "consejos",
// "niveles", "npcs", "eventos" in that order; "cartel" for the buttons;
// "hablan" for speaker names), read once at set-up unless given
// (poner_guion). Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/pantallas/bienvenida.h"

namespace motor {
class Textura;
}

namespace velmora {

class Tutorial : public motor::Capa {
public:
    static constexpr int ORDEN = 35;
    static constexpr int PASOS_N = 13;
    struct Paso {
        std::string_view id, clave;
        bool tras_voz;
    };
    static const std::array<Paso, PASOS_N> PASOS;
    static constexpr std::string_view GRUPOS[5] = {"elara", "consejos", "niveles", "npcs", "eventos"};

    Tutorial();
    ~Tutorial() override;

    // ---- set by the world scene
    std::string idioma = "es";
    std::function<motor::Rect(std::string_view clave)> rect_de;
    std::function<double()> caminado;
    std::function<bool()> otra_voz;

    void empezar(int desde = 0);
    void consejo(const std::string& id);
    bool activa() const { return _corriendo; }
    bool ocupada() const { return _corriendo || _consejo.has_value() || !_cola.empty(); }
    std::string nombre_de(const std::string& rol) const;
    // The script to use, as Bienvenida::leer_guion gives it (anything but a
    // record reads as an empty one). Given before set-up, the layer does not
    // read the file; given later, it is the script from then on.
    void poner_guion(motor::Valor guion);
    motor::Senal<bool> termino;

    // The text of an id in the language (else "es"), "" without a row.
    static std::string texto_de(const motor::Valor& datos, std::string_view id, const std::string& idioma);
    // The speaker role of an id's row ("" without one).
    static std::string rol_de(const motor::Valor& datos, std::string_view id);
    // How long a tip stays: with a clip of `voz` s, or by its characters.
    static double dura_consejo(double voz, int caracteres);
    // Where a step's balloon of size `tam` stands on a screen of size
    // `pantalla` (scale e): at the bottom, 26e above the lower edge, or at
    // 12 % of the height when the hole's centre is below 55 % of it or the
    // hole reaches below the line 10e above the bottom place.
    static motor::Rect lugar_globo(glm::vec2 pantalla, glm::vec2 tam, float e, const motor::Rect& hueco);

    // ---- the frame and what tests read
    void paso(double dt);
    int paso_actual() const { return _paso; }
    double tiempo() const { return _t; }
    const std::deque<std::string>& cola() const { return _cola; }
    std::optional<std::string> consejo_visible() const {
        return _consejo ? std::optional<std::string>(_consejo->texto) : std::nullopt;
    }
    double consejo_dura() const { return _consejo ? _consejo->dura : 0.0; }
    const motor::Rect& hueco() const { return _hueco; }
    const motor::Rect& rect_siguiente() const { return _r_siguiente; }
    const motor::Rect& rect_omitir() const { return _r_omitir; }
    const motor::Rect& rect_globo() const { return _r_globo; }
    const motor::Valor& datos() const { return _datos; }

    // ---- hooks (tests put their own; by default the game's audio and resources)
    Bienvenida::Voz voz;
    std::function<void(const std::string& nombre, double volumen)> sonar;
    std::function<void(bool bajar)> musica;
    std::function<std::optional<std::string>(std::string_view ruta)> leer;
    std::function<std::shared_ptr<motor::Textura>(const std::string& ruta)> imagen;

protected:
    void al_listo() override;
    void al_salir_arbol() override;
    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override;

private:
    struct Consejo {
        std::string texto;
        double visto = 0, dura = 7;
    };
    void _preparar();
    void _ir(int i);
    double _hablar(const std::string& id);
    void _terminar(bool completa);
    void _siguiente_consejo();
    void _bajar_musica(bool si);
    std::string _etiqueta(std::string_view clave) const;
    std::shared_ptr<motor::Textura> _retrato(const std::string& rol);

    // drawing (tutorial_dibujo.cpp)
    void _dibujar_paso(motor::Lienzo& l);
    void _flecha(motor::Lienzo& l, const motor::Rect& h);
    void _dibujar_consejo(motor::Lienzo& l);
    void _globo(motor::Lienzo& l, const motor::Rect& g, const std::string& texto, float a, bool botones);
    void _medallon(motor::Lienzo& l, const motor::Rect& g, float r, float a);
    float _compartido() const;

    motor::Valor _datos = motor::Valor::nuevo_dic();
    bool _preparada = false;
    bool _guion_dado = false;
    bool _corriendo = false;
    int _paso = -1;
    double _t = 0;
    double _largo_voz = 0;
    float _e = 1;
    motor::Rect _objetivo{}, _hueco{};
    motor::Rect _r_siguiente{}, _r_omitir{}, _r_globo{};
    std::optional<Consejo> _consejo;
    std::string _rol;
    std::deque<std::string> _cola;
    bool _musica_baja = false;
    bool _rapido = false;
    motor::FuentePtr _fuente, _letra_nombre;
    std::shared_ptr<motor::Textura> _elara;
    std::map<std::string, std::shared_ptr<motor::Textura>> _retratos;
};

}  // namespace velmora
