// Ajustes: the settings panel "Ajustes", on the frame of Pantalla, with six
// tabs: "Imagen" (quality, view, camera, party invitations, shake, outline,
// performance line), "Sonido" (three volumes, the music switch, the
// fountain), "Juntar" (the assistant's gathering and automatic pickup),
// "Avisos" (push notices), "Opinar" (reports to the makers and their
// answers) and "Cuenta" (change character, sign out, appearance, the two
// deletions).
//
// What lives on the device it writes at once to the settings file through
// Cfg; what needs the server, the camera or a rebuilt scene it asks of the
// world scene with `pedido(accion, datos)`. The world scene makes it once,
// keeps it, sets `nombre_personaje` before each opening and answers the
// report with reporte_listo.
//
// Three text inputs (password, character name, opinion) are layers of their
// own over the panel, shown only while their tab is drawn; hiding the panel
// hides them, empties the password and the name and disarms both deletions.
//
// The services it reads (Cfg, Quality, Audio, the art style, the polling
// service's record and account, the clock) are those of the running game
// unless the owner or a test puts others with poner_fuentes(). Main thread.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace motor {
class ControlTexto;
class CampoTexto;
class AreaTexto;
}  // namespace motor

namespace velmora {

class Audio;
class Cfg;
class Quality;

class Ajustes : public Pantalla {
public:
    enum Solapa : int { IMAGEN = 0, SONIDO = 1, JUNTAR = 2, AVISOS = 3, OPINAR = 4, CUENTA = 5 };
    static constexpr int SOLAPAS = 6;
    static constexpr std::size_t MAX_CLAVE = 200;
    static constexpr std::size_t MAX_NOMBRE = 16;
    static constexpr std::size_t MAX_OPINION = 1500;
    static constexpr std::size_t MIN_OPINION = 8;
    static constexpr double DIST_DEFECTO = 12.0;

    struct TipoAviso {
        int bit;
        const char* titulo;
        const char* descripcion;
    };
    static const std::array<TipoAviso, 6> AVISOS_TIPOS;
    struct TipoReporte {
        const char* clave;
        const char* rotulo;
        Color color;
    };
    static const std::array<TipoReporte, 3> REP_TIPOS;
    static const std::array<const char*, 4> REP_ESTADOS;
    static const std::array<Color, 4> REP_ESTADO_COLOR;
    // The camera distances offered, and the party invitation choices.
    struct Distancia {
        const char* rotulo;
        double dist;
    };
    static const std::array<Distancia, 3> DISTANCIAS;
    static const std::array<const char*, 4> INVITACIONES;

    // What the panel reads of the running game, at each redraw or press.
    struct Fuentes {
        Cfg* cfg = nullptr;                    // null: Cfg::uno()
        Quality* calidad = nullptr;            // null: Quality::uno() (may be absent)
        Audio* audio = nullptr;                // null: Audio::uno() (may be absent)
        std::function<bool()> anime;           // the cartoon style is on
        std::function<bool()> basico;          // the compatibility renderer draws the world
        std::function<motor::Valor()> yo;      // the own record (reads `aj`)
        std::function<std::string()> usuario;  // the account's user name
        std::function<std::int64_t()> ahora;   // Unix seconds
    };

    Ajustes();
    ~Ajustes() override;
    void poner_fuentes(Fuentes f);

    // ---- set by the world scene
    std::string nombre_personaje;
    bool avisos_disp = false;
    motor::Valor avisos_info = motor::Valor::nuevo_dic();
    std::string rep_tipo;
    motor::Valor rep_lista = motor::Valor::nueva_lista();
    bool rep_fundador = true;
    bool rep_mandando = false;

    // Every request to the world scene (action, data record).
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // The world scene's answer to "reporte".
    void reporte_listo(bool ok, const motor::Valor& lista);
    // Runs the tab-change step (asks what the new tab shows, hides the inputs,
    // disarms); the world scene calls it after setting `solapa` itself.
    void solapa_elegida() { _solapa_cambio(); }

    // ---- read by the world scene and tests
    static std::string dias_juntar(std::int64_t aj, std::int64_t ahora);
    // The camera distance the choice lights (index into DISTANCIAS, or -1).
    static int distancia_lit(double dist, bool tercera);
    // How a "Calidad" button is lit (0–2 the tiers, 3 "Auto"): the tier the
    // game runs at, and "Auto" while automatic quality is on.
    enum class Luz { APAGADA, ELEGIDA };
    static Luz luz_calidad(int boton, int nivel, bool automatica);
    static std::string ayuda_opinion(const std::string& texto, const std::string& tipo);
    bool armado_pj() const { return _armado_pj; }
    bool armado_cuenta() const { return _armado_cuenta; }
    motor::CampoTexto& campo_clave() { return *_clave; }
    motor::CampoTexto& campo_nombre() { return *_nombre; }
    motor::AreaTexto& campo_opinion() { return *_opinion; }
    // The opinion text without spaces at the ends.
    std::string opinion() const;
    bool puede_mandar() const;
    bool puede_borrar_pj() const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;
    void al_cambiar_visibilidad() override;

private:
    Cfg* _cfg() const;
    Quality* _calidad() const;
    Audio* _audio() const;
    bool _anime() const;
    bool _basico() const;
    motor::Valor _yo() const;
    std::string _usuario() const;
    std::int64_t _ahora() const;
    motor::Valor _leer(std::string_view seccion, std::string_view clave, const motor::Valor& respaldo) const;
    void _escribir(std::string_view seccion, std::string_view clave, motor::Valor v);
    void _guardar();
    void _emitir(const std::string& accion, motor::Valor datos = motor::Valor::nuevo_dic());
    void _hacer_campos();
    void _ocultar_campos();
    void _poner_campo(motor::ControlTexto& c, const Rect& r);
    void _desarmar();

    // One tick: a box with "✓" when on and its label; both take the press.
    float _tilde(float x, float y, float ancho, std::string_view rotulo, bool si, std::string_view accion,
                 motor::Valor dato = {});
    float _titular(float x, float y, std::string_view t);

    // The tabs (ajustes_imagen.cpp, ajustes_juntar.cpp, ajustes_opinar.cpp, ajustes_cuenta.cpp).
    void _imagen(const Rect& r);
    void _sonido(const Rect& r);
    void _juntar(const Rect& r);
    void _avisos(const Rect& r);
    void _opinar(const Rect& r);
    void _cuenta(const Rect& r);
    bool _accion_imagen(const std::string& accion, const motor::Valor& dato);
    bool _accion_sonido(const std::string& accion, const motor::Valor& dato);
    bool _accion_otras(const std::string& accion, const motor::Valor& dato);
    bool _accion_cuenta(const std::string& accion, const motor::Valor& dato);
    // A volume row's value and its writer (0 effects, 1 music, 2 voices).
    double _volumen(int fila) const;
    void _poner_volumen(int fila, double v);

    Fuentes _f;
    motor::CampoTexto* _clave = nullptr;
    motor::CampoTexto* _nombre = nullptr;
    motor::AreaTexto* _opinion = nullptr;
    bool _armado_pj = false;
    bool _armado_cuenta = false;
    int _solapa_antes = IMAGEN;                  // the tab of the last change
    bool _cortando = false;                      // the opinion input is being cut back
    std::vector<motor::ControlTexto*> _puestos;  // the inputs placed by this drawing
};

}  // namespace velmora
